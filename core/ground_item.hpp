#pragma once
#include <cstdint>
#include <string>

#include "core/run_keys.hpp"

// One item lying in a world scene, kept across scene changes and saved.
struct GroundItem {
    ItemId id;
    std::string area = "garden";   // scene key: "garden" or "port"
    double x = 0.0, y = 0.0;
    bool hold = true;              // laid down from the bag: no automatic pick-up yet
    bool first_pickup = false;     // counts as "picked" when it enters the bag
    // Which record this is for the rest of the run, so a picked-up item takes
    // its own record out of the list and not one of equal contents. Every new
    // record gets the next number; a copy keeps its original's. Never saved.
    uint64_t key = next_key();
    static uint64_t next_key() {
        static uint64_t last = 0;
        return ++last;
    }
    // Equal contents, as the save holds them; which record it is does not count.
    bool operator==(const GroundItem& o) const {
        return id == o.id && area == o.area && x == o.x && y == o.y && hold == o.hold && first_pickup == o.first_pickup;
    }
};
