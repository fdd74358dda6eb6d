#include "world/shadow_ellipse.hpp"

#include <array>
#include <cmath>
#include <vector>

namespace {

// The unit circle in n steps, made once: hundreds of contact shadows a frame.
template <int N>
const std::array<eng::Vec2, N>& circle() {
    static const std::array<eng::Vec2, N> pts = [] {
        std::array<eng::Vec2, N> a{};
        for (int i = 0; i < N; ++i) a[size_t(i)] = eng::Vec2::from_angle(2.0 * M_PI * i / N);
        return a;
    }();
    return pts;
}

}  // namespace

void ShadowEllipse::draw_shadow(eng::Canvas& c) {
    if (rx <= 0 || ry <= 0) return;
    // Small ellipses are a handful of pixels: a few segments keep them round.
    _pts.clear();
    auto fill = [&](const auto& unit) {
        for (const eng::Vec2& u : unit) _pts.push_back({rx * u.x, ry * u.y});
    };
    if (rx + ry > 20) fill(circle<20>());
    else fill(circle<12>());
    c.polygon(_pts, eng::Color{});
}
