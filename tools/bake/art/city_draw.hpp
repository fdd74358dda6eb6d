#pragma once
// Drawing kit for the harbour city. Houses, stalls and props are modelled
// as a few solids on the city's tile grid (boxes, slanted planes, upright
// cylinders) and traced one pixel at a time through the game's own
// projection, x = 16 (ti - tj), y = 8 (ti + tj) - h, so every edge that runs
// along the grid comes out as a clean two-to-one step and every picture
// lines up with the background painted on the same grid. Each surface is
// coloured by a small shader of its own (bricks, planks, windows) from the
// point it was hit, lit from the game's sun on the upper left, and the
// result is outlined. Nothing blends or antialiases; noise is seeded.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "tools/bake/art/draw.hpp"
#include "tools/bake/image.hpp"

namespace bake::city {

// The game's colour basics, ramps and seeded noise come from the shared kit.
using draw::CLEAR;
using draw::hex;
using draw::INK;
using draw::mix32;
using draw::Ramp;
using draw::Rng;
using draw::rnd;
inline bool opaque(uint32_t c) { return draw::solid(c); }
inline uint32_t hash3(int x, int y, uint32_t seed) { return draw::hash2(x, y, seed); }
inline double smooth_noise(double x, double y, double cell, uint32_t seed) {
    return draw::vnoise(float(x), float(y), float(cell), seed);
}
// The tone of a ramp for a light value 0..1.
inline uint32_t tone(const Ramp& r, double l) { return r[int(std::floor(std::clamp(l, 0.0, 0.999) * r.n()))]; }

inline int ch(uint32_t c, int s) { return int((c >> s) & 0xffu); }
inline uint32_t rgb(int r, int g, int b) {
    return bake::rgba(uint8_t(std::clamp(r, 0, 255)), uint8_t(std::clamp(g, 0, 255)), uint8_t(std::clamp(b, 0, 255)));
}
// The tone a cast shadow gives a ground colour: darker and cooler.
inline uint32_t shadowed(uint32_t c, double k = 1.0) {
    const double t = 0.36 * k;
    const int r = ch(c, 24), g = ch(c, 16), b = ch(c, 8);
    return rgb(int(r + (0x2a - r) * t * 1.15), int(g + (0x24 - g) * t * 1.1), int(b + (0x48 - b) * t));
}

// ---- the grid in 3D ------------------------------------------------------------------

struct P3 {
    double ti = 0, tj = 0, h = 0;
};
inline P3 operator+(P3 a, P3 b) { return {a.ti + b.ti, a.tj + b.tj, a.h + b.h}; }
inline P3 operator-(P3 a, P3 b) { return {a.ti - b.ti, a.tj - b.tj, a.h - b.h}; }
inline P3 operator*(P3 a, double k) { return {a.ti * k, a.tj * k, a.h * k}; }

// One tile is about 22.6 px of ground (the ground distance of (16, 8)); light
// and normals are worked out in that metric so a wall and a roof compare fairly.
constexpr double TILE_PX = 22.627;
struct N3 {
    double x = 0, y = 0, z = 1;   // along ti, along tj, up; unit length in the metric above
};
inline N3 normal_of(P3 a, P3 b, P3 c) {
    const double ux = (b.ti - a.ti) * TILE_PX, uy = (b.tj - a.tj) * TILE_PX, uz = b.h - a.h;
    const double vx = (c.ti - a.ti) * TILE_PX, vy = (c.tj - a.tj) * TILE_PX, vz = c.h - a.h;
    N3 n{uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx};
    const double l = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    if (l > 0) n = {n.x / l, n.y / l, n.z / l};
    // Face the camera, which sits toward +ti, +tj and up.
    if (n.x + n.y + n.z * 16.0 / TILE_PX * 1.0 < 0) n = {-n.x, -n.y, -n.z};
    return n;
}

// The sun of the game, from the upper left of the screen and high: walls that
// face down-left (+tj) take light, walls that face down-right (+ti) are in shade.
inline N3 sun() {
    const double x = -0.62, y = 0.2, z = 0.76, l = std::sqrt(x * x + y * y + z * z);
    return {x / l, y / l, z / l};
}
// 0..1 with a wrap so shaded faces keep some tone.
inline double light(N3 n, double wrap = 0.35) {
    const N3 s = sun();
    const double d = n.x * s.x + n.y * s.y + n.z * s.z;
    return std::clamp((d + wrap) / (1 + wrap), 0.0, 1.0);
}

// The projection onto an image whose tile origin (0, 0, 0) is at pixel (bx, by).
struct Iso {
    double bx = 0, by = 0;
    double x(P3 p) const { return bx + 16.0 * (p.ti - p.tj); }
    double y(P3 p) const { return by + 8.0 * (p.ti + p.tj) - p.h; }
};

// The line of sight through a pixel centre: all points with ti - tj = X and
// 8 (ti + tj) - h = Y; s = ti + tj runs toward the camera.
struct Sight {
    double X, Y;
    P3 at(double s) const { return {(s + X) * 0.5, (s - X) * 0.5, 8.0 * s - Y}; }
};
inline Sight sight(const Iso& iso, int px, int py) {
    return {(px + 0.5 - iso.bx) / 16.0, py + 0.5 - iso.by};
}

// What a sight line met.
struct Hit {
    double s = -1e18;
    P3 p;
    N3 n;
    int face = 0;   // which face of the solid (see each solid)
    double u = 0, v = 0;   // face coordinates where the solid gives them
};

// ---- solids ------------------------------------------------------------------------------

enum Face : int { TOP = 1, SIDE_I = 2, SIDE_J = 3, ROUND_SIDE = 4, PLANE = 5, BOTTOM_FACE = 6 };

// An upright box; its visible faces are the top, the +ti side and the +tj side.
struct BoxS {
    double ti0, ti1, tj0, tj1, h0, h1;
    bool hit(const Sight& sg, Hit& out) const {
        bool any = false;
        auto take = [&](double s, int face, N3 n, double u, double v) {
            if (s > out.s) {
                out.s = s;
                out.p = sg.at(s);
                out.n = n;
                out.face = face;
                out.u = u;
                out.v = v;
                any = true;
            }
        };
        {   // top
            const double s = (h1 + sg.Y) / 8.0;
            const P3 p = sg.at(s);
            if (p.ti >= ti0 && p.ti <= ti1 && p.tj >= tj0 && p.tj <= tj1) take(s, TOP, {0, 0, 1}, p.ti, p.tj);
        }
        {   // +ti side: ti = ti1
            const double s = 2 * ti1 - sg.X;
            const P3 p = sg.at(s);
            if (p.tj >= tj0 && p.tj <= tj1 && p.h >= h0 && p.h <= h1) take(s, SIDE_I, {1, 0, 0}, p.tj, p.h);
        }
        {   // +tj side: tj = tj1
            const double s = 2 * tj1 + sg.X;
            const P3 p = sg.at(s);
            if (p.ti >= ti0 && p.ti <= ti1 && p.h >= h0 && p.h <= h1) take(s, SIDE_J, {0, 1, 0}, p.ti, p.h);
        }
        return any;
    }
};

// A flat convex polygon (3 or more corners, in order).
struct PlaneS {
    std::vector<P3> pts;
    bool hit(const Sight& sg, Hit& out) const {
        if (pts.size() < 3) return false;
        // plane through pts[0] with normal nn (in tile/px units)
        const P3 a = pts[0], b = pts[1], c = pts[2];
        const P3 u = b - a, v = c - a;
        const double nx = u.tj * v.h - u.h * v.tj, ny = u.h * v.ti - u.ti * v.h, nz = u.ti * v.tj - u.tj * v.ti;
        // p(s) = (X/2, -X/2, -Y) + s (1/2, 1/2, 8)
        const double dn = nx * 0.5 + ny * 0.5 + nz * 8.0;
        if (std::fabs(dn) < 1e-9) return false;
        const P3 o{sg.X * 0.5, -sg.X * 0.5, -sg.Y};
        const double s = (nx * (a.ti - o.ti) + ny * (a.tj - o.tj) + nz * (a.h - o.h)) / dn;
        if (s <= out.s) return false;
        const P3 p = sg.at(s);
        // inside: the same side of every edge, in the plane's dominant projection
        const double ax = std::fabs(nx) * TILE_PX, ay = std::fabs(ny) * TILE_PX, az = std::fabs(nz) * TILE_PX * TILE_PX;
        auto proj = [&](P3 q, double& x, double& y) {
            if (az >= ax && az >= ay) x = q.ti, y = q.tj;
            else if (ax >= ay) x = q.tj, y = q.h;
            else x = q.ti, y = q.h;
        };
        double px, py;
        proj(p, px, py);
        int sign = 0;
        for (size_t i = 0; i < pts.size(); ++i) {
            double x0, y0, x1, y1;
            proj(pts[i], x0, y0);
            proj(pts[(i + 1) % pts.size()], x1, y1);
            const double cr = (x1 - x0) * (py - y0) - (y1 - y0) * (px - x0);
            if (std::fabs(cr) < 1e-12) continue;
            const int sg2 = cr > 0 ? 1 : -1;
            if (sign == 0) sign = sg2;
            else if (sg2 != sign) return false;
        }
        out.s = s;
        out.p = p;
        out.n = normal_of(a, b, c);
        out.face = PLANE;
        return true;
    }
};

// An upright cylinder round (ci, cj) of radius r tiles from h0 to h1, with its top.
struct CylS {
    double ci, cj, r, h0, h1;
    bool top = true;
    bool hit(const Sight& sg, Hit& out) const {
        bool any = false;
        // side: ((s + X)/2 - ci)^2 + ((s - X)/2 - cj)^2 = r^2, the nearer root
        const double A = 0.5, p0 = sg.X * 0.5 - ci, q0 = -sg.X * 0.5 - cj;
        const double a = 2 * A * A, b = 2 * A * (p0 + q0), c = p0 * p0 + q0 * q0 - r * r;
        const double disc = b * b - 4 * a * c;
        if (disc >= 0) {
            const double s = (-b + std::sqrt(disc)) / (2 * a);
            const P3 p = sg.at(s);
            if (p.h >= h0 && p.h <= h1 && s > out.s) {
                double nx = p.ti - ci, ny = p.tj - cj;
                const double l = std::hypot(nx, ny);
                if (l > 0) nx /= l, ny /= l;
                out.s = s;
                out.p = p;
                out.n = {nx, ny, 0};
                out.face = ROUND_SIDE;
                out.u = std::atan2(ny, nx);
                out.v = p.h;
                any = true;
            }
        }
        if (top) {
            const double s = (h1 + sg.Y) / 8.0;
            const P3 p = sg.at(s);
            if (std::hypot(p.ti - ci, p.tj - cj) <= r && s > out.s) {
                out.s = s;
                out.p = p;
                out.n = {0, 0, 1};
                out.face = TOP;
                out.u = p.ti - ci;
                out.v = p.tj - cj;
                any = true;
            }
        }
        return any;
    }
};

// A ball round (ci, cj, ch) of radius r px (the ground counted in the metric above).
struct BallS {
    double ci, cj, ch, r;
    bool hit(const Sight& sg, Hit& out) const {
        // p(s) = o + s d in metric units
        const double ox = sg.X * 0.5 * TILE_PX, oy = -sg.X * 0.5 * TILE_PX, oz = -sg.Y;
        const double dx = 0.5 * TILE_PX, dy = 0.5 * TILE_PX, dz = 8.0;
        const double cx = ci * TILE_PX, cy = cj * TILE_PX;
        const double fx = ox - cx, fy = oy - cy, fz = oz - ch;
        const double a = dx * dx + dy * dy + dz * dz, b = 2 * (fx * dx + fy * dy + fz * dz), c = fx * fx + fy * fy + fz * fz - r * r;
        const double disc = b * b - 4 * a * c;
        if (disc < 0) return false;
        const double s = (-b + std::sqrt(disc)) / (2 * a);
        if (s <= out.s) return false;
        out.s = s;
        out.p = sg.at(s);
        out.n = {(fx + s * dx) / r, (fy + s * dy) / r, (fz + s * dz) / r};
        out.face = ROUND_SIDE;
        return true;
    }
};

// A solid with a shader: the colour of a hit, or CLEAR to let the sight go on.
struct Part {
    int id = 0;   // parts with different ids get an edge line between them
    std::function<bool(const Sight&, Hit&)> shape;
    std::function<uint32_t(const Hit&)> shade;
};

inline Part box(int id, BoxS b, std::function<uint32_t(const Hit&)> sh) {
    return {id, [b](const Sight& s, Hit& h) { return b.hit(s, h); }, std::move(sh)};
}
inline Part plane(int id, std::vector<P3> pts, std::function<uint32_t(const Hit&)> sh) {
    PlaneS p{std::move(pts)};
    return {id, [p](const Sight& s, Hit& h) { return p.hit(s, h); }, std::move(sh)};
}
inline Part cyl(int id, CylS c, std::function<uint32_t(const Hit&)> sh) {
    return {id, [c](const Sight& s, Hit& h) { return c.hit(s, h); }, std::move(sh)};
}

inline Part ball(int id, BallS b, std::function<uint32_t(const Hit&)> sh) {
    return {id, [b](const Sight& s, Hit& h) { return b.hit(s, h); }, std::move(sh)};
}

// Which part and face each pixel shows, kept for the outline pass.
struct Traced {
    Img img;
    std::vector<int> id;     // part id, -1 for none
    std::vector<int> face;   // part id * 8 + face
    int at_id(int x, int y) const { return (x < 0 || y < 0 || x >= img.w || y >= img.h) ? -1 : id[size_t(y * img.w + x)]; }
    int at_face(int x, int y) const {
        return (x < 0 || y < 0 || x >= img.w || y >= img.h) ? -1 : face[size_t(y * img.w + x)];
    }
};

// Traces every pixel of a w x h image: the nearest opaque hit of any part wins.
inline Traced trace(int w, int h, const Iso& iso, const std::vector<Part>& parts) {
    Traced t{Img(w, h), std::vector<int>(size_t(w * h), -1), std::vector<int>(size_t(w * h), -1)};
    struct Cand {
        Hit hit;
        size_t part;
    };
    std::vector<Cand> cands;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Sight sg = sight(iso, x, y);
            cands.clear();
            for (size_t i = 0; i < parts.size(); ++i) {
                Hit hh;
                if (parts[i].shape(sg, hh)) cands.push_back({hh, i});
            }
            std::sort(cands.begin(), cands.end(), [](const Cand& a, const Cand& b) { return a.hit.s > b.hit.s; });
            for (const Cand& c : cands) {
                const uint32_t col = parts[c.part].shade(c.hit);
                if (!opaque(col)) continue;
                t.img.set(x, y, col);
                t.id[size_t(y * w + x)] = parts[c.part].id;
                t.face[size_t(y * w + x)] = parts[c.part].id * 8 + c.hit.face;
                break;
            }
        }
    return t;
}

// ---- finishing ------------------------------------------------------------------------------

// A 1-px ring of `ink` around every opaque shape (4-neighbours).
inline void outline(Img& im, uint32_t ink = INK) { draw::outline(im, ink); }

// Darkens one side of every boundary between different parts, so stacked
// solids read apart: the pixel of the part lower on the screen, or farther right, is kept.
inline uint32_t darker(uint32_t c, double k) {
    return rgb(int(ch(c, 24) * (1 - k) + 0x1f * k), int(ch(c, 16) * (1 - k) + 0x1a * k), int(ch(c, 8) * (1 - k) + 0x30 * k));
}
inline void part_edges(Traced& t, double k = 0.45, bool faces_too = false) {
    Img src = t.img;
    for (int y = 0; y < t.img.h; ++y)
        for (int x = 0; x < t.img.w; ++x) {
            const int me = faces_too ? t.at_face(x, y) : t.at_id(x, y);
            if (me < 0) continue;
            const int up = faces_too ? t.at_face(x, y - 1) : t.at_id(x, y - 1);
            const int lf = faces_too ? t.at_face(x - 1, y) : t.at_id(x - 1, y);
            if ((up >= 0 && up != me) || (lf >= 0 && lf != me)) t.img.set(x, y, darker(src.at(x, y), k));
        }
}

// ---- flat shapes for the ground -----------------------------------------------------------------

struct V2 {
    double x = 0, y = 0;
};
// Even-odd polygon fill by pixel centres.
inline void fill_poly(int w, int h, const std::vector<V2>& pts, const std::function<void(int, int)>& plot) {
    if (pts.size() < 3) return;
    double y0 = 1e18, y1 = -1e18;
    for (const V2& p : pts) y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    const int ya = std::max(0, int(std::floor(y0))), yb = std::min(h - 1, int(std::ceil(y1)));
    std::vector<double> xs;
    for (int y = ya; y <= yb; ++y) {
        const double cy = y + 0.5;
        xs.clear();
        for (size_t i = 0; i < pts.size(); ++i) {
            const V2 a = pts[i], b = pts[(i + 1) % pts.size()];
            if ((a.y <= cy && b.y > cy) || (b.y <= cy && a.y > cy)) xs.push_back(a.x + (cy - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {
            const int xa = std::max(0, int(std::ceil(xs[i] - 0.5))), xb = std::min(w - 1, int(std::floor(xs[i + 1] - 0.5)));
            for (int x = xa; x <= xb; ++x) plot(x, y);
        }
    }
}

inline std::vector<V2> convex_hull(std::vector<V2> p) {
    std::sort(p.begin(), p.end(), [](V2 a, V2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (p.size() < 3) return p;
    auto cross = [](V2 o, V2 a, V2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    std::vector<V2> hull(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
        hull[k++] = p[i];
    }
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], p[i - 1]) <= 0) --k;
        hull[k++] = p[i - 1];
    }
    hull.resize(k - 1);
    return hull;
}

// Pixels of a small letter grid onto an image: each letter maps to a colour, '.' and ' ' skip.
inline void stamp(Img& im, int x0, int y0, const std::vector<std::string>& rows,
                  const std::function<uint32_t(char)>& colour, bool mirror = false) {
    for (size_t j = 0; j < rows.size(); ++j)
        for (size_t i = 0; i < rows[j].size(); ++i) {
            const char c = rows[j][i];
            if (c == '.' || c == ' ') continue;
            const uint32_t col = colour(c);
            if (!opaque(col)) continue;
            const int w = int(rows[j].size());
            im.set(x0 + (mirror ? w - 1 - int(i) : int(i)), y0 + int(j), col);
        }
}

}  // namespace bake::city
