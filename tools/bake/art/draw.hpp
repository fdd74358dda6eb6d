#pragma once
// Drawing helpers for the painters: whole-pixel shapes, light ramps, lit
// blob clusters, outlines, seeded noise and letter grids, all on bake::Img.
// Nothing blends or antialiases: the art is 1x pixel art. Everything is
// deterministic, so two bakes give the same bytes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "tools/bake/image.hpp"

namespace bake::draw {

// ---- colours ------------------------------------------------------------------

// An opaque colour from 0xRRGGBB.
constexpr uint32_t hex(uint32_t rgb) { return (rgb << 8) | 0xffu; }
constexpr bool solid(uint32_t c) { return (c & 0xffu) != 0u; }
constexpr uint32_t CLEAR = 0u;
constexpr uint32_t INK = hex(0x1f1a24);

// Tones of one material, darkest first. Shade tones lean cool, light ones warm.
struct Ramp {
    std::vector<uint32_t> c;
    Ramp() = default;
    Ramp(std::initializer_list<uint32_t> rgb) {
        for (uint32_t v : rgb) c.push_back(hex(v));
    }
    int n() const { return int(c.size()); }
    uint32_t operator[](int i) const { return c.empty() ? CLEAR : c[size_t(std::clamp(i, 0, n() - 1))]; }
    uint32_t darkest() const { return (*this)[0]; }
    uint32_t lightest() const { return (*this)[n() - 1]; }
    // The index of an exact tone, or -1.
    int find(uint32_t col) const {
        for (int i = 0; i < n(); ++i)
            if (c[size_t(i)] == col) return i;
        return -1;
    }
};

// ---- light --------------------------------------------------------------------

struct V3 {
    float x = 0, y = 0, z = 0;
};
inline V3 normalize(V3 v) {
    const float l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return l > 0 ? V3{v.x / l, v.y / l, v.z / l} : V3{0, 0, 1};
}
inline float dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The one sun of the game: from the upper left and a little in front
// (screen y grows downward, z toward the viewer).
inline V3 sun() { return normalize({-0.62f, -0.72f, 0.62f}); }

// Light on a surface 0..1: wrapped so shaded sides keep some tone.
inline float lit(V3 normal, float wrap = 0.45f) {
    const float d = dot(normalize(normal), sun());
    return std::clamp((d + wrap) / (1.0f + wrap), 0.0f, 1.0f);
}

// The tone of a ramp of n tones for a light value; `bias` moves the bands.
inline int band(float light, int n, float bias = 0.0f) {
    return std::clamp(int(std::floor((light + bias) * float(n))), 0, n - 1);
}

// ---- seeded randomness ----------------------------------------------------------

inline uint32_t mix32(uint32_t x) {
    x ^= x >> 16; x *= 0x7feb352du;
    x ^= x >> 15; x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}
inline uint32_t hash2(int x, int y, uint32_t seed) {
    return mix32(uint32_t(x) * 0x9e3779b1u ^ mix32(uint32_t(y) * 0x85ebca77u ^ mix32(seed)));
}
// A value in [0, 1) fixed by (x, y, seed).
inline float rnd(int x, int y, uint32_t seed) { return float(hash2(x, y, seed) >> 8) / 16777216.0f; }

// Smooth value noise in [0, 1) at a scale of `cell` pixels.
inline float vnoise(float x, float y, float cell, uint32_t seed) {
    const float fx = x / cell, fy = y / cell;
    const int ix = int(std::floor(fx)), iy = int(std::floor(fy));
    float tx = fx - float(ix), ty = fy - float(iy);
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const float a = rnd(ix, iy, seed), b = rnd(ix + 1, iy, seed);
    const float c = rnd(ix, iy + 1, seed), d = rnd(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// A small seeded generator for placing things (splitmix64).
struct Rng {
    uint64_t s;
    explicit Rng(uint64_t seed) : s(seed * 0x9e3779b97f4a7c15ull + 0x632be59bd9b4e019ull) {}
    uint32_t next() {
        uint64_t z = (s += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return uint32_t((z ^ (z >> 31)) >> 32);
    }
    float uni() { return float(next() >> 8) / 16777216.0f; }
    float range(float a, float b) { return a + (b - a) * uni(); }
    int irange(int a, int b) { return a + int(next() % uint32_t(b - a + 1)); }   // a..b inclusive
    bool chance(float p) { return uni() < p; }
};

// ---- shapes (pixel centres decide what is inside) ----------------------------------

inline void put(Img& im, int x, int y, uint32_t c) { im.set(x, y, c); }

inline void rect(Img& im, int x, int y, int w, int h, uint32_t c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) im.set(i, j, c);
}

// Calls f(x, y, u, v) for every pixel inside the ellipse, with (u, v) its
// place in the unit disc (u right, v down).
template <class F>
void each_in_ellipse(float cx, float cy, float rx, float ry, F&& f) {
    if (rx <= 0 || ry <= 0) return;
    const int x0 = int(std::floor(cx - rx)), x1 = int(std::ceil(cx + rx));
    const int y0 = int(std::floor(cy - ry)), y1 = int(std::ceil(cy + ry));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float u = (float(x) + 0.5f - cx) / rx, v = (float(y) + 0.5f - cy) / ry;
            if (u * u + v * v <= 1.0f) f(x, y, u, v);
        }
}

inline void ellipse(Img& im, float cx, float cy, float rx, float ry, uint32_t c) {
    each_in_ellipse(cx, cy, rx, ry, [&](int x, int y, float, float) { im.set(x, y, c); });
}

struct P {
    float x = 0, y = 0;
};

// Calls f(x, y) for every pixel whose centre lies inside the polygon (even-odd).
template <class F>
void each_in_poly(const std::vector<P>& pts, F&& f) {
    if (pts.size() < 3) return;
    float y0 = pts[0].y, y1 = pts[0].y;
    for (const P& p : pts) { y0 = std::min(y0, p.y); y1 = std::max(y1, p.y); }
    for (int y = int(std::floor(y0)); y <= int(std::ceil(y1)); ++y) {
        const float sy = float(y) + 0.5f;
        std::vector<float> xs;
        for (size_t i = 0; i < pts.size(); ++i) {
            const P a = pts[i], b = pts[(i + 1) % pts.size()];
            if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
                xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(xs.begin(), xs.end());
        for (size_t k = 0; k + 1 < xs.size(); k += 2)
            for (int x = int(std::ceil(xs[k] - 0.5f)); float(x) + 0.5f < xs[k + 1]; ++x) f(x, y);
    }
}

inline void poly(Img& im, const std::vector<P>& pts, uint32_t c) {
    each_in_poly(pts, [&](int x, int y) { im.set(x, y, c); });
}

// Calls f(x, y, t) for each pixel of a one-pixel line, t from 0 to 1.
template <class F>
void each_on_line(int x0, int y0, int x1, int y1, F&& f) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    const int steps = std::max(dx, -dy);
    int err = dx + dy, x = x0, y = y0, k = 0;
    for (;;) {
        f(x, y, steps ? float(k) / float(steps) : 0.0f);
        if (x == x1 && y == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x += sx; }
        if (e2 <= dx) { err += dx; y += sy; }
        ++k;
    }
}

inline void line(Img& im, int x0, int y0, int x1, int y1, uint32_t c) {
    each_on_line(x0, y0, x1, y1, [&](int x, int y, float) { im.set(x, y, c); });
}

// A point on a quadratic curve from a through control b to c.
inline P bezier(P a, P b, P c, float t) {
    const float s = 1 - t;
    return {s * s * a.x + 2 * s * t * b.x + t * t * c.x, s * s * a.y + 2 * s * t * b.y + t * t * c.y};
}

// ---- the slanted ground grid ----------------------------------------------------
// Buildings stand on a 2:1 grid: one step of u goes (16, 8) on screen, one step
// of v goes (-16, 8), and h lifts straight up, all from an origin pixel.
struct Iso {
    P o;
    P at(float u, float v, float h = 0) const { return {o.x + 16 * (u - v), o.y + 8 * (u + v) - h}; }
    // A face of the box u0..u1 x v0..v1 x h0..h1 as a polygon.
    std::vector<P> face_v(float v, float u0, float u1, float h0, float h1) const {   // a face along u (v fixed)
        return {at(u0, v, h0), at(u1, v, h0), at(u1, v, h1), at(u0, v, h1)};
    }
    std::vector<P> face_u(float u, float v0, float v1, float h0, float h1) const {   // a face along v (u fixed)
        return {at(u, v0, h0), at(u, v1, h0), at(u, v1, h1), at(u, v0, h1)};
    }
    std::vector<P> top(float u0, float u1, float v0, float v1, float h) const {
        return {at(u0, v0, h), at(u1, v0, h), at(u1, v1, h), at(u0, v1, h)};
    }
};

// ---- lit blobs ------------------------------------------------------------------

// A lumpy mass (a crown, a bush, a rock) as a cluster of ellipsoids. Each pixel
// takes the normal of the blob nearest the viewer there, so every clump is lit
// on its own and the clumps read as separate masses.
struct Blob {
    float x = 0, y = 0, rx = 4, ry = 4;
    float z = 0;           // depth bonus: a higher z sits in front
    float flat = 1.0f;     // below 1 the blob bulges less (flatter light)
    int tag = 0;           // the painter's own mark (material, part)
};

struct BlobPixel {
    int blob = -1;         // index into the blob list, -1 for empty
    float light = 0;       // 0..1
    float u = 0, v = 0;    // place inside the blob's unit disc
};

struct BlobField {
    int w = 0, h = 0;
    std::vector<BlobPixel> px;
    const BlobPixel& at(int x, int y) const {
        static const BlobPixel none{};
        if (x < 0 || y < 0 || x >= w || y >= h) return none;
        return px[size_t(y) * size_t(w) + size_t(x)];
    }
    bool on(int x, int y) const { return at(x, y).blob >= 0; }
};

inline BlobField light_blobs(int w, int h, const std::vector<Blob>& blobs) {
    BlobField f;
    f.w = w; f.h = h;
    f.px.assign(size_t(w) * size_t(h), BlobPixel{});
    std::vector<float> depth(size_t(w) * size_t(h), -1e9f);
    for (size_t i = 0; i < blobs.size(); ++i) {
        const Blob& b = blobs[i];
        each_in_ellipse(b.x, b.y, b.rx, b.ry, [&](int x, int y, float u, float v) {
            if (x < 0 || y < 0 || x >= w || y >= h) return;
            const float nz = std::sqrt(std::max(0.0f, 1.0f - u * u - v * v));
            const float d = b.z + nz * std::min(b.rx, b.ry);
            const size_t k = size_t(y) * size_t(w) + size_t(x);
            if (d <= depth[k]) return;
            depth[k] = d;
            f.px[k] = {int(i), lit({u * b.flat, v * b.flat, std::max(nz, 0.05f)}), u, v};
        });
    }
    return f;
}

// ---- outlines -----------------------------------------------------------------

// Adds a one-pixel ring outside the opaque shape; each ring pixel takes
// colour_of(inner neighbour colour, dx, dy) of the first opaque neighbour
// found (left, right, up, down, then the diagonals when asked).
template <class F>
void outline_fn(Img& im, F&& colour_of, bool diagonals = false) {
    static const int D4[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    static const int DD[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    const Img src = im;
    for (int y = 0; y < im.h; ++y)
        for (int x = 0; x < im.w; ++x) {
            if (src.opaque(x, y)) continue;
            bool done = false;
            for (const auto& d : D4) {
                if (src.opaque(x + d[0], y + d[1])) {
                    im.set(x, y, colour_of(src.at(x + d[0], y + d[1]), d[0], d[1]));
                    done = true;
                    break;
                }
            }
            if (done || !diagonals) continue;
            for (const auto& d : DD)
                if (src.opaque(x + d[0], y + d[1])) {
                    im.set(x, y, colour_of(src.at(x + d[0], y + d[1]), d[0], d[1]));
                    break;
                }
        }
}

inline void outline(Img& im, uint32_t c, bool diagonals = false) {
    outline_fn(im, [c](uint32_t, int, int) { return c; }, diagonals);
}

// Outlines with the darkest tone of the ramp that holds the neighbour's colour,
// INK for colours of no ramp.
inline void outline_ramps(Img& im, const std::vector<const Ramp*>& ramps, uint32_t fallback = INK,
                          bool diagonals = false) {
    outline_fn(im, [&](uint32_t c, int, int) {
        for (const Ramp* r : ramps)
            if (r->find(c) >= 0) return r->darkest();
        return fallback;
    }, diagonals);
}

// ---- pictures -----------------------------------------------------------------

inline Img flip_h(const Img& src) {
    Img out(src.w, src.h);
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) out.set(src.w - 1 - x, y, src.at(x, y));
    return out;
}

// Frames of one size side by side, left to right.
inline Img hstrip(const std::vector<Img>& frames) {
    if (frames.empty()) return Img();
    Img out(frames[0].w * int(frames.size()), frames[0].h);
    for (size_t i = 0; i < frames.size(); ++i) out.paste(frames[i], int(i) * frames[0].w, 0);
    return out;
}

// Replaces colours by a table; others stay.
inline void recolor(Img& im, const std::map<uint32_t, uint32_t>& table) {
    for (uint32_t& c : im.px) {
        auto it = table.find(c);
        if (it != table.end()) c = it->second;
    }
}

// Moves every pixel of the rectangle that holds a tone of the ramp by `steps`
// tones (negative: darker), e.g. the shade a crown throws on its trunk.
inline void shift_tones(Img& im, int x, int y, int w, int h, const Ramp& r, int steps) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            const int k = r.find(im.at(i, j));
            if (k >= 0) im.set(i, j, r[k + steps]);
        }
}

// A colour table for letter grids written in code; '.' is always clear.
using Letters = std::map<char, uint32_t>;

// Stamps a letter grid with its top-left at (x, y); '.' and ' ' leave the
// pixel as it is, letters missing from the table are drawn magenta so a
// fault shows on the sheet (and fails the tests that check colours).
inline void stamp(Img& im, const std::vector<std::string>& rows, const Letters& letters, int x, int y,
                  bool mirror = false) {
    for (size_t j = 0; j < rows.size(); ++j) {
        const std::string& r = rows[j];
        for (size_t i = 0; i < r.size(); ++i) {
            const char ch = r[i];
            if (ch == '.' || ch == ' ') continue;
            auto it = letters.find(ch);
            const uint32_t c = it == letters.end() ? hex(0xff00ff) : it->second;
            const int px = mirror ? x + int(r.size()) - 1 - int(i) : x + int(i);
            im.set(px, y + int(j), c);
        }
    }
}

inline Img grid(const std::vector<std::string>& rows, const Letters& letters) {
    size_t w = 0;
    for (const auto& r : rows) w = std::max(w, r.size());
    Img im(int(w), int(rows.size()));
    stamp(im, rows, letters, 0, 0);
    return im;
}

}  // namespace bake::draw
