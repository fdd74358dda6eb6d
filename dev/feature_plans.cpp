// Feature plans of the early versions.

#include "dev/dev_plans.hpp"

bool dev_plans::v27(dev_shot& d, DevScene*, const DevChoice& c) { return d.not_built(c); }
bool dev_plans::v25(dev_shot& d, DevScene*, const DevChoice& c) { return d.not_built(c); }
bool dev_plans::v24(dev_shot& d, DevScene*, const DevChoice& c) { return d.not_built(c); }
bool dev_plans::v23(dev_shot& d, DevScene*, const DevChoice& c) { return d.not_built(c); }
bool dev_plans::v21(dev_shot& d, DevScene*, const DevChoice& c) { return d.not_built(c); }
bool dev_plans::ripehint(dev_shot& d, DevScene*, const DevChoice& c) { return d.not_built(c); }
