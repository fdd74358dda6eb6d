#pragma once
// A short text that rises from a world point and fades: "+1", "TIMBER!".
#include <string>

#include "engine/core/math.hpp"

struct FloatText {
    static constexpr double LIFE = 0.9;   // s
    static constexpr double RISE = 16.0;  // px over its life
    eng::Vec2 p;
    std::string text;
    eng::Color col;
    double t = 0.0;
};
