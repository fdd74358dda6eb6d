/*
 * Turns a shape's points into the polygon that is drawn as its shadow. follow_sun() calls lay()
 * for raised shapes, which shifts each point by lean times its height and stores the hull in poly;
 * draw_shadow() and local_bounds() then only read poly. After a change to points, poly is stale
 * until lay() runs again.
 */
#include "world/shadow_shape.hpp"

#include <algorithm>
#include <cmath>

std::vector<eng::Vec2> ShadowShape::hull(std::vector<eng::Vec2> p) {
    std::sort(p.begin(), p.end(), [](eng::Vec2 a, eng::Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    p.erase(std::unique(p.begin(), p.end()), p.end());
    if (p.size() < 3) return p;
    auto cross = [](eng::Vec2 o, eng::Vec2 a, eng::Vec2 b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<eng::Vec2> h(2 * p.size());
    // k counts the corners kept. The first pass builds one side of the hull from left to right; a
    // turn that is straight or goes the wrong way drops the middle point.
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    // The way back starts at the second-last point, and t keeps it from popping the first side.
    for (size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    // The return pass ends on the starting point again, so the last entry is dropped.
    h.resize(k - 1);
    return h;
}

void ShadowShape::lay(eng::Vec2 lean) {
    if (kind == Kind::Flat) {
        poly.clear();
        for (const Point3& q : points) poly.push_back({q.x, q.y});
        return;
    }
    std::vector<eng::Vec2> all;
    all.reserve(points.size() * 2);
    for (const Point3& q : points) {
        const eng::Vec2 base{q.x, q.y};
        if (kind == Kind::Box) {
            all.push_back(base);
            all.push_back(base + lean * q.h);
        } else {
            all.push_back(base + lean * q.h);
        }
    }
    poly = hull(std::move(all));
}

void ShadowShape::draw_shadow(eng::Canvas& c) {
    // follow_sun() skips flat shapes, so they are laid here at the first drawing.
    if (poly.empty() && !points.empty() && kind == Kind::Flat) lay({});
    if (poly.size() >= 3) c.polygon(poly, eng::Color{});
}

std::optional<eng::Rect2> ShadowShape::local_bounds() const {
    if (poly.empty()) return eng::Rect2{};
    double x0 = poly[0].x, y0 = poly[0].y, x1 = x0, y1 = y0;
    for (auto q : poly) {
        x0 = std::min(x0, q.x); y0 = std::min(y0, q.y);
        x1 = std::max(x1, q.x); y1 = std::max(y1, q.y);
    }
    return eng::Rect2(x0, y0, x1 - x0, y1 - y0);
}
