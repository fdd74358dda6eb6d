#pragma once
// The street trees: four sway frames of 40x56 with the foot at (20, 52).
//   ptree_1  a broad shade tree (angsana) for the plaza and the side street
//   ptree_2  a coconut palm for the quay
//   ptree_3  a frangipani, low and forked, with cream flowers
// Crowns are clusters of lit balls (the game's sun on the upper left), the
// leaves in the game's leaf colours; only the crown sways, by a pixel.
// The ground painter lays their shadows from the same frames.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/bake/art/city_draw.hpp"

namespace bake::city {

constexpr int TREE_W = 40, TREE_H = 56, TREE_FOOT_X = 20, TREE_FOOT_Y = 52, TREE_FRAMES = 4;

inline const Ramp LEAVES{0x173a35, 0x22603f, 0x2f8a3e, 0x58b548, 0x8fd14f};
inline const Ramp LEAVES_DEEP{0x142e2f, 0x1c4c3c, 0x266e40, 0x2f8a3e, 0x58b548};
inline const Ramp FROND{0x173a35, 0x22603f, 0x2f8a3e, 0x58b548, 0x8fd14f, 0xb5c94a};
inline const Ramp BARK{0x2a1e22, 0x3d2a26, 0x5e4233, 0x866246, 0xb08c62};
inline const Ramp PALMBARK{0x2a2024, 0x45383a, 0x665446, 0x8a7358, 0xae9672};
inline const uint32_t LEAF_EDGE = hex(0x142a2a);

struct Ball {
    double x, y, r;
};

// Light on a ball's surface at pixel (x, y), or -1 outside; z is the depth toward the viewer.
inline double ball_light(const Ball& b, double x, double y, double& z) {
    const double dx = x - b.x, dy = y - b.y, d2 = dx * dx + dy * dy;
    if (d2 > b.r * b.r) return -1;
    const double dz = std::sqrt(b.r * b.r - d2);
    z = dz + b.y * 0.01;   // lower balls sit in front
    const double nx = dx / b.r, ny = dy / b.r, nz = dz / b.r;
    const double lx = -0.55, ly = -0.62, lz = 0.56;
    return std::clamp((nx * lx + ny * ly + nz * lz + 0.3) / 1.3, 0.0, 1.0);
}

// Paints a crown of balls with leafy texture; `sway` shifts it sideways.
inline void crown(Img& im, const std::vector<Ball>& balls, const Ramp& leaves, double sway, uint32_t seed) {
    double top = 1e9, bottom = -1e9;
    for (const Ball& b : balls) top = std::min(top, b.y - b.r), bottom = std::max(bottom, b.y + b.r);
    for (int y = 0; y < im.h; ++y)
        for (int x = 0; x < im.w; ++x) {
            double best = -1e9, lit = -1;
            int which = -1;
            for (size_t i = 0; i < balls.size(); ++i) {
                Ball b = balls[i];
                b.x += sway * std::clamp((TREE_FOOT_Y - b.y) / 40.0, 0.0, 1.0);
                double z;
                const double l = ball_light(b, x + 0.5, y + 0.5, z);
                if (l >= 0 && z > best) best = z, lit = l, which = int(i);
            }
            if (which < 0) continue;
            // the crown's underside sits in its own shade
            lit -= 0.32 * std::clamp((y - top) / std::max(1.0, bottom - top), 0.0, 1.0) - 0.08;
            // leaf clumps: a little noise moves the bands, so the edges break up
            const double n = rnd(x / 2, y / 2, seed + uint32_t(which)) * 0.22 - 0.11 + rnd(x, y, seed) * 0.08;
            int tone = int(std::floor(std::clamp(lit + n, 0.0, 0.999) * leaves.n()));
            im.set(x, y, leaves[tone]);
        }
}

// A line of pixels of width w between two points (a trunk or a branch).
inline void limb(Img& im, double x0, double y0, double x1, double y1, double w0, double w1, const Ramp& bark) {
    const int n = int(std::ceil(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0)) * 2)) + 1;
    for (int i = 0; i <= n; ++i) {
        const double t = double(i) / n, x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t, w = w0 + (w1 - w0) * t;
        const int xa = int(std::floor(x - w / 2 + 0.5)), xb = xa + std::max(1, int(std::round(w))) - 1;
        for (int xx = xa; xx <= xb; ++xx) {
            // lit on the left edge, shaded on the right
            const int tone = xx == xa ? 3 : xx == xb ? 1 : 2;
            if (!opaque(im.at(xx, int(std::floor(y))))) im.set(xx, int(std::floor(y)), bark[tone]);
        }
    }
}

// Outlines with a dark edge, leaves in deep green and wood in ink.
inline void tree_outline(Img& im) {
    Img src = im;
    for (int y = 0; y < im.h; ++y)
        for (int x = 0; x < im.w; ++x) {
            if (src.opaque(x, y)) continue;
            int n = 0;
            uint32_t any = 0;
            for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
                if (src.opaque(x + dx, y + dy)) ++n, any = src.at(x + dx, y + dy);
            if (!n) continue;
            const bool leafy = (ch(any, 16) > ch(any, 24) + 10);
            im.set(x, y, leafy ? LEAF_EDGE : INK);
        }
}

inline const double SWAY[TREE_FRAMES] = {0, 1, 0, -1};

inline Img tree_frame(int variant, int frame) {
    Img im(TREE_W, TREE_H);
    const double sw = SWAY[frame % TREE_FRAMES];
    const double fx = TREE_FOOT_X, fy = TREE_FOOT_Y;
    if (variant == 2) {
        // coconut palm: a leaning ringed trunk, fronds from the top, nuts under them
        const double topx = fx + 4 + sw, topy = 12;
        for (int y = int(fy); y >= int(topy); --y) {
            const double t = (fy - y) / (fy - topy);
            const double x = fx + (topx - fx) * (t * t * 0.7 + t * 0.3);
            const int xa = int(std::floor(x - 1));
            for (int xx = xa; xx < xa + 3; ++xx) {
                const int tone = xx == xa ? 3 : xx == xa + 2 ? 1 : 2;
                im.set(xx, y, (y % 3 == 0) ? PALMBARK[tone - 1] : PALMBARK[tone]);
            }
        }
        // fronds: arched ribs out from the crown with leaflets either side,
        // shorter toward the tips; the ones behind are darker
        struct Frond {
            double a, len, lift;
        };
        const Frond fronds[] = {{3.0, 15, 0.2}, {2.3, 14, 0.5}, {-2.55, 13, 0.9}, {-1.6, 12, 1.0},
                                {-0.7, 14, 0.7}, {0.05, 16, 0.25}, {0.75, 15, 0.1}, {1.55, 11, 0.4}};
        for (const Frond& fr : fronds) {
            const bool behind = std::sin(fr.a) < -0.3;
            for (int i = 1; i <= int(fr.len); ++i) {
                const double t = i / fr.len;
                const double x = topx + std::cos(fr.a) * i + sw * t;
                const double y = topy - fr.lift * i * (1 - t) * 0.9 + std::max(0.0, std::sin(fr.a)) * i * 0.45 + t * t * 9;
                const int px = int(std::floor(x)), py = int(std::floor(y));
                const int base = behind ? 2 : 3;
                im.set(px, py, FROND[base - 1]);
                // leaflets hang from the rib, longest in the middle
                const int leaf = int(std::round(3.2 * std::sin(t * 3.14159) + 0.4));
                for (int k = 1; k <= leaf; ++k) {
                    const int tone = std::clamp(base + 1 - (k > 1 ? 1 : 0) - (t > 0.75 ? 1 : 0), 0, 5);
                    im.set(px - (std::cos(fr.a) > 0 ? 0 : 0), py + k, FROND[tone]);
                    if (i % 2 == 0) im.set(px + (std::cos(fr.a) > 0 ? -1 : 1), py + k - 1, FROND[std::max(0, tone - 1)]);
                }
            }
        }
        // the heart of the crown
        for (int dy = -2; dy <= 1; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (dx * dx + dy * dy * 2 <= 5) im.set(int(std::floor(topx)) + dx, int(std::floor(topy)) + dy, FROND[dy < 0 ? 4 : 3]);
        for (auto [cx, cy] : {std::pair{-1.5, 3.0}, {1.5, 3.5}, {0.0, 5.0}}) {
            const int x = int(std::floor(topx + cx)), y = int(std::floor(topy + cy));
            im.set(x, y, hex(0x7a5a2a));
            im.set(x + 1, y, hex(0x5e4233));
            im.set(x, y + 1, hex(0x5e4233));
        }
    } else if (variant == 3) {
        // frangipani: a short trunk forking into four limbs, clumps at their tips
        limb(im, fx, fy, fx, fy - 10, 3.2, 2.8, BARK);
        const std::vector<std::pair<double, double>> tips{{-10, -28}, {-3, -34}, {6, -33}, {12, -25}};
        for (auto [tx, ty] : tips) limb(im, fx, fy - 9, fx + tx * 0.85 + sw * 0.5, fy + ty + 4, 2.2, 1.2, BARK);
        std::vector<Ball> balls;
        for (auto [tx, ty] : tips) {
            balls.push_back({fx + tx, fy + ty, 6.5});
            balls.push_back({fx + tx * 0.7 + 2, fy + ty + 4, 4.5});
        }
        crown(im, balls, LEAVES, sw, 303);
        // cream flowers with gold hearts on the lit tops
        Rng rng(33 + uint32_t(frame) * 0);
        for (int i = 0; i < 14; ++i) {
            const auto& b = balls[size_t(rng.irange(0, int(balls.size()) - 1))];
            const int x = int(std::floor(b.x + sw * std::clamp((TREE_FOOT_Y - b.y) / 40.0, 0.0, 1.0) + rng.range(-b.r * 0.8, b.r * 0.4)));
            const int y = int(std::floor(b.y + rng.range(-b.r * 0.8, b.r * 0.2)));
            if (!opaque(im.at(x, y))) continue;
            im.set(x, y, hex(0xf6efe0));
            if (opaque(im.at(x + 1, y))) im.set(x + 1, y, hex(0xf7c552));
        }
    } else {
        // shade tree: a stout trunk, two big limbs and a broad, lumpy crown
        limb(im, fx, fy, fx - 0.5, fy - 16, 4.2, 3.6, BARK);
        limb(im, fx - 0.5, fy - 15, fx - 7 + sw * 0.3, fy - 27, 2.6, 1.6, BARK);
        limb(im, fx - 0.5, fy - 15, fx + 7 + sw * 0.3, fy - 26, 2.6, 1.6, BARK);
        std::vector<Ball> balls{{fx - 9, fy - 30, 8.5}, {fx + 8, fy - 31, 9},  {fx, fy - 37, 10},
                                {fx - 3, fy - 27, 8},   {fx + 12, fy - 26, 5.5}, {fx - 13, fy - 25, 5},
                                {fx + 3, fy - 44, 6.5}, {fx - 6, fy - 42, 6}};
        crown(im, balls, LEAVES, sw, 101);
    }
    tree_outline(im);
    return im;
}

inline Img tree_sheet(int variant) {
    Img sheet(TREE_W * TREE_FRAMES, TREE_H);
    for (int f = 0; f < TREE_FRAMES; ++f) sheet.paste(tree_frame(variant, f), f * TREE_W, 0);
    return sheet;
}

}  // namespace bake::city
