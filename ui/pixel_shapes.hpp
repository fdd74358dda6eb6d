#pragma once
// Round shapes built from whole-pixel rows, so discs and rings stay crisp
// pixel art at every window scale (the canvas's own circles are smooth
// polygons).
#include <cmath>

#include "engine/core/math.hpp"
#include "engine/video/canvas.hpp"

namespace pix {

// A filled disc: one rectangle per pixel row, each as wide as the circle
// is at the row's middle.
inline void disc(eng::Canvas& c, eng::Vec2 ctr, double r, eng::Color col) {
    if (!(r > 0)) return;
    const double cx = std::round(ctr.x), cy = std::round(ctr.y);
    const int n = int(std::ceil(r));
    for (int i = -n; i < n; ++i) {
        const double m = i + 0.5;
        if (m * m >= r * r) continue;
        const double half = std::round(std::sqrt(r * r - m * m));
        if (half <= 0) continue;
        c.rect({cx - half, cy + i, 2 * half, 1}, col);
    }
}

// A ring of the given width whose outer edge is at radius r.
inline void ring(eng::Canvas& c, eng::Vec2 ctr, double r, double width, eng::Color col) {
    if (!(r > 0)) return;
    const double cx = std::round(ctr.x), cy = std::round(ctr.y);
    const double r2 = std::max(0.0, r - width);
    const int n = int(std::ceil(r));
    for (int i = -n; i < n; ++i) {
        const double m = i + 0.5;
        if (m * m >= r * r) continue;
        const double outer = std::round(std::sqrt(r * r - m * m));
        const double inner = m * m < r2 * r2 ? std::round(std::sqrt(r2 * r2 - m * m)) : 0.0;
        if (outer <= inner) continue;
        if (inner <= 0) {
            c.rect({cx - outer, cy + i, 2 * outer, 1}, col);
        } else {
            c.rect({cx - outer, cy + i, outer - inner, 1}, col);
            c.rect({cx + inner, cy + i, outer - inner, 1}, col);
        }
    }
}

}  // namespace pix
