// Menu and profile checks.

#include "dev/dev_plans.hpp"

bool dev_plans::front(dev_shot& d, DevScene*, const DevChoice& c) { return d.not_built(c); }
bool dev_plans::profstress(dev_shot& d, DevScene*, const DevChoice& c) { return d.not_built(c); }
bool dev_plans::attract(dev_shot& d, DevScene*, const DevChoice& c) { return d.not_built(c); }
bool dev_plans::welcome(dev_shot& d, DevScene*, const DevChoice& c) { return d.not_built(c); }
bool dev_plans::menutest(dev_shot& d, DevScene*, const DevChoice& c) { return d.not_built(c); }
bool dev_plans::gfxfps(dev_shot& d, DevScene*, const DevChoice& c) { return d.not_built(c); }
bool dev_plans::gfxtest(dev_shot& d, DevScene*, const DevChoice& c) { return d.not_built(c); }
