#pragma once
#include <string>

#include "core/run_keys.hpp"

// One item lying in a world scene, kept across scene changes and saved.
struct GroundItem {
    ItemId id;
    std::string area = "garden";   // scene key: "garden" or "port"
    double x = 0.0, y = 0.0;
    bool hold = true;              // laid down from the bag: no automatic pick-up yet
    bool first_pickup = false;     // counts as "picked" when it enters the bag
    bool operator==(const GroundItem&) const = default;
};
