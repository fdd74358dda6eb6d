/*
 * Ages one particle, applying gravity and drag to its velocity before moving it, and derives its
 * opacity.
 */
#include "world/particle.hpp"

#include <algorithm>
#include <cmath>

double Particle::alpha() const {
    if (life <= 0) return 0.0;
    const double u = t / life;
    // At 80 % of its life this gives 0.5.
    return std::clamp((1.0 - u) / 0.4, 0.0, 1.0);
}

void Particle::step(double delta) {
    t += delta;
    v.y += g * delta;
    if (drag > 0) v *= std::exp(-drag * delta);
    p += v * delta;
    s = std::max(0.0, s + grow * delta);
}
