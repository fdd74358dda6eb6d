#pragma once
// What the isles' systems read of one tree record of the scene: the guide's
// nearest-tree searches, the fires, the workers and the palms' health. The
// scene fills these from its own records; tests make them by hand.
#include <string>

#include "engine/core/math.hpp"

struct IslesTree {
    eng::Vec2 pos;
    int v = 0;              // 1-3 palm, 4-9 forest
    bool felled = false;
    bool dead = false;      // an unproductive palm
    bool burning = false;
    bool ripe = false;      // a palm with a ripe bunch
    bool plantable = false; // a stump a seedling may go on
    int hp = 0, hp_max = 0;
    bool wana = false;      // stands on RIMBA
    std::string isle;

    bool palm() const { return v >= 1 && v <= 3; }
    bool standing() const { return !felled; }
    bool choppable() const { return !felled && v >= 4 && hp_max > 0 && hp > 0; }
};
