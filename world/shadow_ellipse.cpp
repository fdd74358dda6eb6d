#include "world/shadow_ellipse.hpp"

#include <cmath>
#include <vector>

void ShadowEllipse::draw_shadow(eng::Canvas& c) {
    if (rx <= 0 || ry <= 0) return;
    // Small ellipses are a handful of pixels: a few segments keep them round.
    const int n = rx + ry > 20 ? 20 : 12;
    std::vector<eng::Vec2> pts;
    pts.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * M_PI * i / n;
        pts.push_back({rx * std::cos(a), ry * std::sin(a)});
    }
    c.polygon(pts, eng::Color{});
}
