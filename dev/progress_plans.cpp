// Progress plans.

#include "dev/dev_plans.hpp"

bool dev_plans::v212(dev_shot& d, DevScene*, const DevChoice& c) { return d.not_built(c); }
bool dev_plans::v215(dev_shot& d, DevScene*, const DevChoice& c) { return d.not_built(c); }
bool dev_plans::v210(dev_shot& d, DevScene*, const DevChoice& c) { return d.not_built(c); }
bool dev_plans::probe(dev_shot& d, DevScene*, const DevChoice& c) { return d.not_built(c); }
bool dev_plans::work(dev_shot& d, DevScene*, const DevChoice& c) { return d.not_built(c); }
bool dev_plans::v29(dev_shot& d, DevScene*, const DevChoice& c) { return d.not_built(c); }
bool dev_plans::v28(dev_shot& d, DevScene*, const DevChoice& c) { return d.not_built(c); }
