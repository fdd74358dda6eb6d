// Play checks.

#include "dev/dev_plans.hpp"

bool dev_plans::touchtest(dev_shot& d, DevScene*, const DevChoice& c) { return d.not_built(c); }
bool dev_plans::work2(dev_shot& d, DevScene*, const DevChoice& c) { return d.not_built(c); }
bool dev_plans::toolbreak(dev_shot& d, DevScene*, const DevChoice& c) { return d.not_built(c); }
bool dev_plans::ui10(dev_shot& d, DevScene*, const DevChoice& c) { return d.not_built(c); }
bool dev_plans::npcs(dev_shot& d, DevScene*, const DevChoice& c) { return d.not_built(c); }
bool dev_plans::carbump(dev_shot& d, DevScene*, const DevChoice& c) { return d.not_built(c); }
bool dev_plans::toasts(dev_shot& d, DevScene*, const DevChoice& c) { return d.not_built(c); }
