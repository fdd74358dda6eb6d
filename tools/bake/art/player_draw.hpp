#pragma once
// Drawing kit for the player's sheets. The figure is posed in a small 3D
// frame of its own (forward, right, up), seen through the game's slanted
// camera (ground depth at half height), and rasterised into a 64x64 cell
// with a depth buffer: head and torso are hand-drawn fills per view, limbs,
// blade and smear are strokes between posed joints. An outline pass then
// rings the silhouette in ink and separates parts that overlap, so every
// view and frame comes out of the same parts and stays consistent.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/bake/image.hpp"

namespace bake::pdraw {

constexpr int CELL = 64;
constexpr int FOOT_X = 30, FOOT_Y = 52;   // the cell pixel that stands on the world point
constexpr float PI = 3.14159265358979f;

// ---- vectors in the figure's frame: a forward, b to its right, z up --------
struct V3 {
    float a = 0, b = 0, z = 0;
};
inline V3 operator+(V3 p, V3 q) { return {p.a + q.a, p.b + q.b, p.z + q.z}; }
inline V3 operator-(V3 p, V3 q) { return {p.a - q.a, p.b - q.b, p.z - q.z}; }
inline V3 operator*(V3 p, float k) { return {p.a * k, p.b * k, p.z * k}; }
inline float dot(V3 p, V3 q) { return p.a * q.a + p.b * q.b + p.z * q.z; }
inline V3 cross(V3 p, V3 q) { return {p.b * q.z - p.z * q.b, p.z * q.a - p.a * q.z, p.a * q.b - p.b * q.a}; }
inline float len(V3 p) { return std::sqrt(dot(p, p)); }
inline V3 unit(V3 p) {
    const float l = len(p);
    return l > 1e-6f ? p * (1.0f / l) : V3{1, 0, 0};
}
inline V3 lerp(V3 p, V3 q, float t) { return p + (q - p) * t; }
// A direction by yaw (degrees, 0 forward, +90 to the right) and pitch (degrees up).
inline V3 dir_of(float yaw, float pitch) {
    const float y = yaw * PI / 180.0f, p = pitch * PI / 180.0f;
    return {std::cos(p) * std::cos(y), std::cos(p) * std::sin(y), std::sin(p)};
}

// ---- materials and their tone ramps (0 light .. 3 deep) --------------------
enum Mat : uint8_t { NONE = 0, INK, SKIN, HAIR, BAND, SHIRT, PANTS, BOOT, POLE, BLADE, SMEAR, STUB, N_MAT };

inline bool solid(uint8_t m) { return m != NONE && m != SMEAR; }

struct Ramps {
    std::array<std::array<uint32_t, 4>, N_MAT> c{};
    uint32_t of(uint8_t m, uint8_t tone) const { return c[m][std::min<int>(tone, 3)]; }
};

// ---- the cell being drawn --------------------------------------------------
struct Px {
    uint8_t mat = NONE, tone = 0, grp = 0;
    float dep = 1e9f;
};

struct Cell {
    std::vector<Px> px = std::vector<Px>(size_t(CELL * CELL));
    static bool inside(int x, int y) { return x >= 0 && y >= 0 && x < CELL && y < CELL; }
    Px& at(int x, int y) { return px[size_t(y * CELL + x)]; }
    const Px& at(int x, int y) const { return px[size_t(y * CELL + x)]; }
    // Nearer (smaller depth) wins; a tie goes to the later part.
    void put(int x, int y, uint8_t mat, uint8_t tone, float dep, uint8_t grp) {
        if (!inside(x, y)) return;
        Px& p = at(x, y);
        if (p.mat != NONE && dep > p.dep + 0.2f) return;
        p = {mat, tone, grp, dep};
    }
};

// A part's pixels, gathered before they go into the cell so the part can be
// shaded by its own edges (lit on the upper left, shaded on the lower right).
struct Mask {
    std::vector<float> dep = std::vector<float>(size_t(CELL * CELL), 1e9f);
    std::vector<uint8_t> on = std::vector<uint8_t>(size_t(CELL * CELL), 0);
    bool has(int x, int y) const { return Cell::inside(x, y) && on[size_t(y * CELL + x)]; }
    void add(int x, int y, float d) {
        if (!Cell::inside(x, y)) return;
        const size_t i = size_t(y * CELL + x);
        on[i] = 1;
        dep[i] = std::min(dep[i], d);
    }
    // Commits with tones from the part's own edges: 0 on the lit edge, 2 on
    // the shaded edge, 1 inside and where a pixel is both (thin ends).
    void commit(Cell& cell, uint8_t mat, uint8_t grp, uint8_t lit = 0, uint8_t mid = 1, uint8_t shade = 2) const {
        for (int y = 0; y < CELL; ++y)
            for (int x = 0; x < CELL; ++x) {
                if (!has(x, y)) continue;
                const bool l = !has(x - 1, y) || !has(x, y - 1);
                const bool s = !has(x + 1, y) || !has(x, y + 1);
                const uint8_t t = (l && !s) ? lit : (s && !l) ? shade : mid;
                cell.put(x, y, mat, t, dep[size_t(y * CELL + x)], grp);
            }
    }
    void commit_flat(Cell& cell, uint8_t mat, uint8_t tone, uint8_t grp) const {
        for (int y = 0; y < CELL; ++y)
            for (int x = 0; x < CELL; ++x)
                if (has(x, y)) cell.put(x, y, mat, tone, dep[size_t(y * CELL + x)], grp);
    }
};

// ---- the camera: one of the five sheet views --------------------------------
// Views as the sheet rows: 0 diagonal down, 1 diagonal up, 2 down, 3 up,
// 4 sideways; every one faces right (the game mirrors for left).
struct View {
    int row = 4;
    float fx = 1, fd = 0;   // facing on the ground: x right, d away from the camera
    float rx = 0, rd = -1;  // the figure's right hand side
    float ox = 0, oy = 0;   // whole-figure shift in the cell (lunge, crouch)

    static View of(int row) {
        View v;
        v.row = row;
        const float s = std::sqrt(0.5f);
        switch (row) {
            case 0: v.fx = s, v.fd = -s; break;
            case 1: v.fx = s, v.fd = s; break;
            case 2: v.fx = 0, v.fd = -1; break;
            case 3: v.fx = 0, v.fd = 1; break;
            default: v.fx = 1, v.fd = 0; break;
        }
        v.rx = v.fd;
        v.rd = -v.fx;
        return v;
    }
    // Cell position and depth of a point of the figure (z = 0 on the ground).
    void project(V3 p, float& sx, float& sy, float& depth) const {
        const float x = p.a * fx + p.b * rx, d = p.a * fd + p.b * rd;
        sx = float(FOOT_X) + ox + x;
        sy = float(FOOT_Y) + oy - p.z - 0.5f * d;
        depth = d;
    }
};

inline int rnd(float v) { return int(std::floor(v + 0.5f)); }

// A stroke from p to q with a square brush of w pixels.
inline void stroke(Mask& m, const View& v, V3 p, V3 q, int w) {
    float x0, y0, d0, x1, y1, d1;
    v.project(p, x0, y0, d0);
    v.project(q, x1, y1, d1);
    const int n = std::max(1, int(std::ceil(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0)) * 2.0f)));
    const float o = (w - 1) * 0.5f;
    for (int i = 0; i <= n; ++i) {
        const float t = float(i) / float(n);
        const float x = x0 + (x1 - x0) * t - o, y = y0 + (y1 - y0) * t - o, d = d0 + (d1 - d0) * t;
        const int ix = rnd(x), iy = rnd(y);
        for (int j = 0; j < w; ++j)
            for (int k = 0; k < w; ++k) m.add(ix + k, iy + j, d);
    }
}

// ---- hand-drawn fills ------------------------------------------------------
// A fill template: rows of letters, placed with its anchor column and row on
// a cell point. Letters name a material and tone (see `tpl_px`).
struct Tpl {
    std::vector<std::string> rows;
    int ax = 0, ay = 0;   // the anchor inside the template
};

inline bool tpl_px(char c, uint8_t& mat, uint8_t& tone) {
    switch (c) {
        case 'K': mat = INK, tone = 0; return true;
        case 'j': mat = HAIR, tone = 0; return true;
        case 'h': mat = HAIR, tone = 1; return true;
        case 'H': mat = HAIR, tone = 2; return true;
        case 's': mat = SKIN, tone = 0; return true;
        case 'S': mat = SKIN, tone = 1; return true;
        case 'z': mat = SKIN, tone = 2; return true;
        case 'Z': mat = SKIN, tone = 3; return true;
        case 'o': mat = BAND, tone = 0; return true;
        case 'r': mat = BAND, tone = 1; return true;
        case 'R': mat = BAND, tone = 2; return true;
        case 'c': mat = SHIRT, tone = 0; return true;
        case 'b': mat = SHIRT, tone = 1; return true;
        case 'B': mat = SHIRT, tone = 2; return true;
        case 'n': mat = SHIRT, tone = 3; return true;
        case 'q': mat = PANTS, tone = 0; return true;
        case 'p': mat = PANTS, tone = 1; return true;
        case 'P': mat = PANTS, tone = 2; return true;
        case 'k': mat = BOOT, tone = 1; return true;
        default: return false;
    }
}

// Stamps a template; each pixel's depth is a rounded front surface of
// half-width `rad` around the template's anchor column, plus `dep0`.
inline void stamp(Cell& cell, const Tpl& t, int x, int y, float dep0, float rad, uint8_t grp) {
    for (size_t j = 0; j < t.rows.size(); ++j)
        for (size_t i = 0; i < t.rows[j].size(); ++i) {
            uint8_t mat, tone;
            if (!tpl_px(t.rows[j][i], mat, tone)) continue;
            const float dx = float(int(i) - t.ax);
            const float front = -std::sqrt(std::max(0.0f, rad * rad - dx * dx));
            cell.put(x + int(i) - t.ax, y + int(j) - t.ay, mat, tone, dep0 + front, grp);
        }
}

// ---- outline and colour ----------------------------------------------------
// Which part groups get a dark line where one lies in front of the other.
struct Groups {
    // grp ids used by the figure
    enum : uint8_t { BODY = 1, HEAD, LEG_FAR, LEG_NEAR, ARM_FAR, ARM_NEAR, TOOL, TAIL, SMEARG };
};

inline bool separates(uint8_t back, uint8_t front) {
    using G = Groups;
    if (back == front) return false;
    if (back == G::TAIL || front == G::TAIL) return false;       // the scarf hugs the head
    if (back == G::SMEARG || front == G::SMEARG) return false;
    if (back == G::TOOL || front == G::TOOL) return false;       // hands grip the pole
    if (back == G::HEAD && front == G::BODY) return false;
    return true;
}

// Rings the silhouette in ink and darkens a back part where a part in front
// of it borders it. Smear pixels neither cast nor block the ring.
inline void outline(Cell& cell) {
    const Cell before = cell;
    auto solid_at = [&](int x, int y) { return Cell::inside(x, y) && solid(before.at(x, y).mat); };
    static const int N4[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int y = 0; y < CELL; ++y)
        for (int x = 0; x < CELL; ++x) {
            const Px& p = before.at(x, y);
            if (!solid(p.mat)) {
                for (auto& n : N4)
                    if (solid_at(x + n[0], y + n[1])) {
                        cell.at(x, y) = {INK, 0, 0, -1e9f};
                        break;
                    }
                continue;
            }
            if (p.mat == INK || p.mat == BLADE || p.mat == STUB) continue;
            for (auto& n : N4) {
                if (!solid_at(x + n[0], y + n[1])) continue;
                const Px& q = before.at(x + n[0], y + n[1]);
                if (q.mat == INK) continue;
                if (separates(p.grp, q.grp) && q.dep < p.dep - 0.5f) {
                    cell.at(x, y).tone = 3;
                    break;
                }
            }
        }
}

// The blade tiers are recoloured from the steel pixels outward (5 px), so a
// light blade or smear pixel with no steel that near would stay iron-grey on
// a better blade: such a pixel is drawn as steel itself.
inline void steel_reach(Cell& cell, int reach = 5) {
    auto steel = [&](int x, int y) {
        if (!Cell::inside(x, y)) return false;
        const Px& p = cell.at(x, y);
        return (p.mat == BLADE || p.mat == SMEAR) && p.tone >= 2;
    };
    for (int y = 0; y < CELL; ++y)
        for (int x = 0; x < CELL; ++x) {
            Px& p = cell.at(x, y);
            if ((p.mat != BLADE && p.mat != SMEAR) || p.tone >= 2) continue;
            bool near = false;
            for (int dy = -reach; dy <= reach && !near; ++dy)
                for (int dx = -reach; dx <= reach && !near; ++dx) near = steel(x + dx, y + dy);
            if (!near) p.tone = 2;
        }
}

inline Img to_img(const Cell& cell, const Ramps& ramps) {
    Img out(CELL, CELL);
    for (int y = 0; y < CELL; ++y)
        for (int x = 0; x < CELL; ++x) {
            const Px& p = cell.at(x, y);
            if (p.mat != NONE) out.set(x, y, ramps.of(p.mat, p.tone));
        }
    return out;
}

}  // namespace bake::pdraw
