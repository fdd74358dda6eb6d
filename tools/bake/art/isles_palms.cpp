// The oil palms of the isles: tree_1 (young, low), tree_2 and tree_3 (tall),
// each 4 sway frames of 40x56 with the foot at (20, 52), and their bunch
// overlays tree_<v>_u (unripe) and tree_<v>_r (ripe): 3 frames, one per
// slot, drawn where the crown moves least (at the frond bases) because the
// overlays do not sway. Only frond tips move, by one pixel.
#include "tools/bake/art.hpp"
#include "tools/bake/art/isles_plants.hpp"

namespace bake::isles {
namespace {

constexpr int FW = 40, FH = 56;
constexpr int SWAY[4] = {0, 1, 0, -1};

// The rough palm trunk: a cylinder scaled with the stubs of old frond bases.
void palm_trunk(Img& im, P base, P top, float w0, float w1, uint32_t seed) {
    paint_trunk(im, base, {(base.x + top.x) * 0.5f, (base.y + top.y) * 0.5f}, top, w0, w1, PALMBARK, seed);
    const int y0 = int(top.y), y1 = int(base.y);
    for (int y = y0; y <= y1; ++y) {
        int left = -1;
        for (int x = 0; x < im.w; ++x) {
            const int k = PALMBARK.find(im.at(x, y));
            if (k < 0) continue;
            if (left < 0) left = x;
            // Scales of old frond bases, set like bricks: a shade line under
            // each row of scales, seams between them, a lit lip at their foot.
            const int j = y - y0, i = x - left, row = j / 3;
            if (j % 3 == 0) im.set(x, y, PALMBARK[std::max(1, k - 1)]);
            else if ((i + 2 * (row % 2)) % 4 == 0) im.set(x, y, PALMBARK[std::max(1, k - 1)]);
            else if (j % 3 == 2 && k >= 2) im.set(x, y, PALMBARK[std::min(4, k + 1)]);
        }
    }
    (void)seed;
}

// The crown's heart: the dark mass of frond bases where the bunches sit.
void crown_heart(Img& im, P c, float rx, float ry) {
    draw::each_in_ellipse(c.x, c.y, rx, ry, [&](int x, int y, float u, float v) {
        const float l = draw::lit({u, v, 0.6f});
        im.set(x, y, l > 0.62f ? PALMBARK[3] : l > 0.4f ? PALMBARK[2] : PALMBARK[1]);
    });
}

struct PalmShape {
    P crown;                       // the crown's heart, where the fronds start
    float trunk_w0, trunk_w1;      // 0: no trunk (a young palm)
    float heart_rx, heart_ry;
    std::vector<Frond> back, front;
};

// Fronds are laid out on the full 40 px; drawn pulled in a little so their
// tips and leaflets keep clear of the frame's edges.
Frond inset(Frond f) {
    f.tip.x = 20 + (f.tip.x - 20) * 0.82f;
    f.tip.y = std::max(f.tip.y, 3.0f);
    return f;
}

Img palm(const PalmShape& s, int frame, uint32_t seed) {
    Img im(FW, FH);
    const int sw = SWAY[frame];
    for (const Frond& f : s.back) paint_frond(im, s.crown, inset(f), sw, seed++);
    if (s.trunk_w0 > 0) palm_trunk(im, {20, 53}, {s.crown.x, s.crown.y + 2}, s.trunk_w0, s.trunk_w1, seed);
    else palm_trunk(im, {20, 53}, {20, s.crown.y + 2}, 7.0f, 6.0f, seed);   // a young palm's stout bole
    crown_heart(im, s.crown, s.heart_rx, s.heart_ry);
    for (const Frond& f : s.front) paint_frond(im, s.crown, inset(f), sw, seed++);
    plant_outline(im, {&FROND, &PALMBARK, &DRYLEAF});
    return im;
}

const PalmShape& shape(int kind) {
    static const PalmShape young{
        {20, 45}, 0, 0, 3.0f, 2.0f,
        {{{5, 33}, 5, 3.0f, -1}, {{15, 24}, 3, 2.6f, -1}, {{26, 24}, 3, 2.6f, -1}, {{35, 33}, 5, 3.0f, -1}},
        {{{1, 42}, 6, 3.2f, 0}, {{39, 42}, 6, 3.2f, 0}, {{9, 28}, 4, 2.8f, 0}, {{31, 28}, 4, 2.8f, 0},
         {{20, 27}, 2, 2.4f, 0}, {{6, 51}, 3, 2.4f, 0}, {{34, 51}, 3, 2.4f, 0}}};
    static const PalmShape mid{
        {20, 32}, 5.0f, 4.5f, 3.5f, 2.5f,
        {{{6, 22}, 4, 3.5f, -1}, {{18, 17}, 2, 3.0f, -1}, {{30, 19}, 3, 3.0f, -1}, {{36, 24}, 4, 3.5f, -1},
         {{1, 29}, 5, 3.6f, -1}},
        {{{0, 35}, 7, 4.2f, 0}, {{39, 33}, 7, 4.2f, 0}, {{11, 21}, 4, 3.2f, 0}, {{27, 21}, 4, 3.2f, 0},
         {{4, 44}, 4, 3.5f, 0}, {{36, 44}, 4, 3.5f, 0}, {{13, 44}, 2, 2.6f, 0}, {{27, 44}, 2, 2.6f, 0},
         {{7, 48}, -2, 2.6f, 0, true}}};
    static const PalmShape tall{
        {20, 16}, 6.0f, 5.0f, 4.0f, 3.0f,
        {{{5, 5}, 4, 4.0f, -1}, {{17, 0}, 2, 3.5f, -1}, {{27, 1}, 2, 3.5f, -1}, {{36, 6}, 4, 4.0f, -1},
         {{1, 13}, 5, 4.0f, -1}, {{39, 12}, 5, 4.0f, -1}},
        {{{0, 21}, 8, 4.5f, 0}, {{39, 20}, 8, 4.5f, 0}, {{10, 4}, 4, 3.5f, 0}, {{30, 4}, 4, 3.5f, 0},
         {{3, 30}, 5, 4.0f, 0}, {{37, 30}, 5, 4.0f, 0}, {{13, 30}, 2, 3.0f, 0}, {{27, 30}, 2, 3.0f, 0},
         {{8, 35}, -2, 2.6f, 0, true}, {{33, 34}, -2, 2.6f, 0, true}}};
    return kind == 1 ? young : kind == 2 ? mid : tall;
}

// ---- bunches ---------------------------------------------------------------------

// A bunch of fruitlets packed round, a little spiky at its rim.
void bunch(Img& im, P c, float r, const Ramp& ramp, uint32_t seed) {
    draw::each_in_ellipse(c.x, c.y, r, r * 0.9f, [&](int x, int y, float u, float v) {
        float l = draw::lit({u, v, std::sqrt(std::max(0.0f, 1 - u * u - v * v))}, 0.4f);
        if ((x + y) % 2 == 0) l += 0.08f;   // fruitlets: a checker of bumps
        l += (draw::rnd(x, y, seed) - 0.5f) * 0.1f;
        int t = l > 0.72f ? 4 : l > 0.36f ? 3 : 2;
        if ((x + y) % 2 == 1 && l < 0.3f) t = 1;   // the dark tips of fruitlets in shade
        im.set(x, y, ramp[t]);
    });
    im.set(int(c.x - r * 0.4f), int(c.y - r * 0.45f), ramp[5]);   // one glint
    // A dark rim on the shade side only: on the sunlit side the bunch sits
    // against the dark heart of the crown, which outlines it already.
    draw::outline_fn(im, [&](uint32_t c2, int dx, int dy) {
        return (dx < 0 || dy < 0) && ramp.find(c2) >= 0 ? ramp[0] : draw::CLEAR;
    });
}

// The three slots of each kind: left, front and right of the crown's heart.
std::vector<P> slots(int kind) {
    const P c = shape(kind).crown;
    const float s = kind == 1 ? 3.5f : kind == 2 ? 4.5f : 5.0f;
    return {{c.x - s, c.y + 1.5f}, {c.x + 0.5f, c.y + 3.0f}, {c.x + s + 1, c.y + 1.5f}};
}

Img bunch_sheet(int kind, const Ramp& ramp, uint32_t seed) {
    const float r = kind == 1 ? 2.3f : kind == 2 ? 2.7f : 3.1f;
    std::vector<Img> frames;
    for (const P& p : slots(kind)) {
        Img im(FW, FH);
        bunch(im, p, r, ramp, seed++);
        frames.push_back(im);
    }
    return draw::hstrip(frames);
}

}  // namespace
}  // namespace bake::isles

BAKE_ART(isles_palms) {
    using namespace bake::isles;
    for (int kind = 1; kind <= 3; ++kind) {
        std::vector<bake::Img> frames;
        for (int i = 0; i < 4; ++i) frames.push_back(palm(shape(kind), i, 100u * uint32_t(kind)));
        const std::string n = "tree_" + std::to_string(kind);
        sink.add(n, bake::draw::hstrip(frames));
        sink.add(n + "_u", bunch_sheet(kind, UNRIPE, 300u + uint32_t(kind)));
        sink.add(n + "_r", bunch_sheet(kind, RIPE, 400u + uint32_t(kind)));
    }
}
