#pragma once
// Light of the hour for the world, lamps, the HUD clock and the rain.
#include <string>

#include "engine/core/math.hpp"

struct EnvLight {
    eng::Color mul;           // tint to multiply the world by, alpha 1
    double light = 0.0;       // lamps and night glow, 0-1
    std::string icon = "sun";
    std::string icon_prev = "sun";
    double icon_t = 1.0;
    double rain = 0.0;
    double cloud = 0.0;
};
