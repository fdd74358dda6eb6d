// The stress tester (--stress): the driver's child, so it runs in
// developer mode beside the driver and writes nothing into its output folder.

#include "dev/dev_plans.hpp"
#include "dev/dev_stress.hpp"

bool dev_plans::stress(dev_shot& d, DevScene*, const DevChoice&) {
    auto opts = dev_stress::read_options(d.args());
    // Deferred: the driver is still entering the tree while it sets its run up.
    d.call_deferred([&d, opts] { d.add_child<dev_stress>(d, opts); });
    return true;
}
