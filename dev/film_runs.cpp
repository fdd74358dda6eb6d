// Film runs, journal thumbnails, movie and trailer capture.

#include "dev/dev_plans.hpp"

bool dev_plans::films(dev_shot& d, DevScene*, const DevChoice& c) { return d.not_built(c); }
bool dev_plans::banners(dev_shot& d, DevScene*, const DevChoice& c) { return d.not_built(c); }
bool dev_plans::movie(dev_shot& d, DevScene*, const DevChoice& c) { return d.not_built(c); }
