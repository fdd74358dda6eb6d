/*
 * Turns an outline into index triples. The signed area gives the winding, and that sign is
 * multiplied into the later turn tests so both windings share the same code. An outline that
 * passes the turn test becomes a fan; otherwise ears are cut from a ring of indices until three
 * points remain.
 */
#include "engine/video/tessellate.hpp"

#include <cmath>

namespace eng {

namespace {

// Twice the signed area of the triangle o, a, b: (0,0), (1,0), (0,1) gives 1, and swapping the
// last two gives -1.
double cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool in_triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c, double sign) {
    // Points on an edge count as inside, so touching outlines do not make bad ears.
    return cross(a, b, p) * sign >= 0 && cross(b, c, p) * sign >= 0 && cross(c, a, p) * sign >= 0;
}

}  // namespace

bool triangulate_polygon(const std::vector<Vec2>& pts, std::vector<uint32_t>& out) {
    size_t n = pts.size();
    if (n >= 2 && pts.front() == pts.back()) --n;   // closed outline
    if (n < 3) return false;
    double area = 0;
    for (size_t i = 0; i < n; ++i) {
        const Vec2& a = pts[i];
        const Vec2& b = pts[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    // Written as a negated comparison so that a NaN area is refused as well.
    if (!(std::abs(area) > 1e-12)) return false;
    const double sign = area > 0 ? 1.0 : -1.0;

    bool convex = true;
    for (size_t i = 0; i < n && convex; ++i)
        if (cross(pts[i], pts[(i + 1) % n], pts[(i + 2) % n]) * sign < 0) convex = false;
    if (convex) {
        // Four points give (0, 1, 2) and (0, 2, 3).
        for (uint32_t i = 1; i + 1 < n; ++i) {
            out.push_back(0);
            out.push_back(i);
            out.push_back(i + 1);
        }
        return true;
    }

    // The ring holds indices into pts, so erasing from it leaves the emitted indices valid.
    std::vector<uint32_t> ring(n);
    for (uint32_t i = 0; i < n; ++i) ring[i] = i;
    size_t start = out.size();
    size_t guard = 0;
    size_t i = 0;
    while (ring.size() > 3) {
        size_t m = ring.size();
        uint32_t ia = ring[(i + m - 1) % m], ib = ring[i % m], ic = ring[(i + 1) % m];
        Vec2 a = pts[ia], b = pts[ib], c = pts[ic];
        bool ear = cross(a, b, c) * sign > 0;
        if (ear) {
            for (size_t k = 0; k < m && ear; ++k) {
                uint32_t p = ring[k];
                if (p == ia || p == ib || p == ic) continue;
                // A point lying exactly on a corner, as when an outline visits a place twice,
                // would count as inside and block the ear.
                if (pts[p] == a || pts[p] == b || pts[p] == c) continue;
                if (in_triangle(pts[p], a, b, c, sign)) ear = false;
            }
        }
        if (ear) {
            out.push_back(ia);
            out.push_back(ib);
            out.push_back(ic);
            ring.erase(ring.begin() + long(i % m));
            guard = 0;
            if (i >= ring.size()) i = 0;
            continue;
        }
        // Collinear middle points carry no area: drop them.
        if (std::abs(cross(a, b, c)) < 1e-12) {
            ring.erase(ring.begin() + long(i % m));
            guard = 0;
            if (i >= ring.size()) i = 0;
            continue;
        }
        i = (i + 1) % m;
        // guard counts failed tries since the last removal; past m, every corner of the ring has
        // been tried in vain.
        if (++guard > m) {
            // A self-crossing outline has no clean ears left; finish with a fan
            // so something still shows rather than nothing.
            for (size_t k = 1; k + 1 < ring.size(); ++k) {
                out.push_back(ring[0]);
                out.push_back(ring[k]);
                out.push_back(ring[k + 1]);
            }
            return true;
        }
    }
    if (std::abs(cross(pts[ring[0]], pts[ring[1]], pts[ring[2]])) > 0) {
        out.push_back(ring[0]);
        out.push_back(ring[1]);
        out.push_back(ring[2]);
    }
    return out.size() > start;
}

}  // namespace eng
