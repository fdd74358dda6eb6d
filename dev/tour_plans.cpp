// Scene walk-throughs and debug pictures.

#include "dev/dev_plans.hpp"

bool dev_plans::tour(dev_shot& d, DevScene*, const DevChoice& c) { return d.not_built(c); }
bool dev_plans::wx(dev_shot& d, DevScene*, const DevChoice& c) { return d.not_built(c); }
bool dev_plans::cinedbg(dev_shot& d, DevScene*, const DevChoice& c) { return d.not_built(c); }
bool dev_plans::dust(dev_shot& d, DevScene*, const DevChoice& c) { return d.not_built(c); }
bool dev_plans::story(dev_shot& d, DevScene*, const DevChoice& c) { return d.not_built(c); }
bool dev_plans::title(dev_shot& d, DevScene*, const DevChoice& c) { return d.not_built(c); }
