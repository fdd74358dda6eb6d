// The stress tester.

#include "dev/dev_plans.hpp"

bool dev_plans::stress(dev_shot& d, DevScene*, const DevChoice& c) { return d.not_built(c); }
