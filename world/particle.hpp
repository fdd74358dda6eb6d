#pragma once
// One effect particle of a world scene's list `parts`. The bursts of the
// world framework and the scenes' own sparks, embers and flames are all
// particles; "low" ones lie on the ground (drawn under the sprites, tinted
// by the hour), the others float over everything, untinted.
#include <string>

#include "engine/core/math.hpp"

struct Particle {
    std::string kind = "dot";   // "dot", "puff", "spark", "star", "ring", "coin"
    eng::Vec2 p;                // world position
    eng::Vec2 v;                // velocity, px/s
    double g = 0.0;             // gravity, px/s^2 (negative rises)
    double drag = 0.0;          // velocity lost per second, as a rate
    double t = 0.0;             // age, s
    double life = 0.5;          // s
    double s = 1.0;             // size in px (radius for puffs and rings)
    double grow = 0.0;          // size added per second
    eng::Color c;
    bool low = false;

    bool dead() const { return t >= life; }
    // Opacity now: full, fading over the last 40 % of its life.
    double alpha() const;
    void step(double delta);
};
