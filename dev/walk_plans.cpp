// Walk fuzz and walkability maps.

#include "dev/dev_plans.hpp"

bool dev_plans::walk(dev_shot& d, DevScene*, const DevChoice& c) { return d.not_built(c); }
bool dev_plans::collmap(dev_shot& d, DevScene*, const DevChoice& c) { return d.not_built(c); }
bool dev_plans::spots(dev_shot& d, DevScene*, const DevChoice& c) { return d.not_built(c); }
