// The forest kinds of the isles (tree_4 ... tree_9) and the shared stump.
// Each sheet is 4 sway frames of 40x56 with the foot at (20, 52); the crown
// sways by one pixel at its top while the trunk stands still. Crowns are
// about 32 px wide and reach about 46 px above the foot, the size the fire
// code fits its flames to.
#include "tools/bake/art.hpp"
#include "tools/bake/art/isles_plants.hpp"

namespace bake::isles {
namespace {

constexpr int FW = 40, FH = 56;
constexpr int SWAY[4] = {0, 1, 0, -1};

// Shifts for a blob list: clumps above `line` sway with the frame, the rest stay.
std::vector<int> sway_shift(const std::vector<Blob>& blobs, int frame, float line) {
    std::vector<int> s;
    for (const Blob& b : blobs) s.push_back(b.y < line ? SWAY[frame] : 0);
    return s;
}

// ---- kind 4: round tree ----------------------------------------------------------

Img round_tree(int frame) {
    Img im(FW, FH);
    paint_trunk(im, {20, 53}, {19.5f, 46}, {21, 34}, 6.5f, 3.5f, BARK, 41);
    for (auto [x, y] : {std::pair{16, 52}, {17, 51}, {24, 52}, {23, 51}, {15, 53}, {25, 53}}) im.set(x, y, BARK[2]);
    paint_branch(im, {20, 40}, {13, 31}, BARK);
    paint_branch(im, {21, 38}, {28, 30}, BARK);
    draw::shift_tones(im, 0, 37, FW, 4, BARK, -1);
    std::vector<Blob> blobs = {
        {20, 27, 15, 11, -30, 1, 1},   // dark inside
        {18, 15, 7, 5, 0},  {26, 17, 6, 5, 0},  {11, 19, 6, 5, 0},
        {8, 26, 6, 6, 1},   {16, 23, 8, 7, 2},  {27, 24, 8, 7, 2},  {33, 29, 5, 5, 1},
        {11, 33, 6, 5, 3},  {21, 34, 6, 4, 4},  {30, 34, 5, 4, 3},  {7, 31, 4, 3, 2},
    };
    FoliageStyle st;
    st.glint = 0.3f;
    st.cap = 0.72f;
    st.mx = 20; st.my = 25; st.mrx = 16; st.mry = 13;
    paint_foliage(im, blobs, sway_shift(blobs, frame, 24), st, 4000);
    plant_outline(im, {&LEAF, &BARK});
    return im;
}

// ---- kind 5: ironwood ------------------------------------------------------------

// Tall and straight, with a dark red trunk flared into buttresses and a dense,
// tiered crown of small dark leaves.
Img ironwood(int frame) {
    Img im(FW, FH);
    paint_trunk(im, {20, 53}, {20, 40}, {20.5f, 20}, 5.0f, 3.0f, IRONBARK, 51);
    // Buttress roots.
    for (auto [x, y] : {std::pair{16, 53}, {17, 52}, {17, 51}, {23, 53}, {23, 52}, {24, 53}, {15, 53}, {25, 53}})
        im.set(x, y, IRONBARK[2]);
    im.set(17, 53, IRONBARK[3]); im.set(18, 52, IRONBARK[3]);
    paint_branch(im, {20, 27}, {12, 21}, IRONBARK);
    paint_branch(im, {21, 25}, {29, 19}, IRONBARK);
    paint_branch(im, {20, 33}, {26, 29}, IRONBARK);
    draw::shift_tones(im, 0, 20, FW, 16, IRONBARK, -1);
    std::vector<Blob> blobs = {
        {20, 17, 13, 11, -30, 1, 1},
        // top tier
        {19, 6, 6, 4, 0}, {25, 8, 5, 3, 0}, {13, 9, 5, 3, 0},
        // middle tier
        {9, 15, 6, 4, 1}, {17, 13, 7, 4, 2}, {26, 14, 7, 4, 2}, {32, 16, 4, 3, 1},
        // lower tier
        {7, 22, 5, 3, 2}, {15, 21, 7, 4, 3}, {25, 21, 7, 4, 3}, {33, 23, 4, 3, 2},
        // a low branch's clump
        {28, 28, 5, 3, 4}, {12, 27, 4, 3, 4},
    };
    FoliageStyle st;
    st.ramp = &LEAF_DEEP;
    st.glint = 0.25f;
    st.cap = 0.7f;
    st.rim = 0.7f;
    st.mx = 20; st.my = 15; st.mrx = 16; st.mry = 13;
    paint_foliage(im, blobs, sway_shift(blobs, frame, 14), st, 5000);
    plant_outline(im, {&LEAF_DEEP, &IRONBARK});
    return im;
}

// ---- kinds 6 and 9: pines --------------------------------------------------------

// One tier of needles: a drooping triangle with a ragged lower edge, lit
// from the left; tiers are drawn bottom first and each throws shade on the
// tier below it.
void pine_tier(Img& im, float cx, float top, float bottom, float half, uint32_t seed) {
    Img tier(im.w, im.h);
    const int y0 = int(top), y1 = int(bottom) + 2;
    for (int y = y0; y <= y1; ++y) {
        const float v = std::clamp((float(y) + 0.5f - top) / (bottom - top), 0.0f, 1.2f);
        const float hw = half * std::min(1.0f, v) + 0.6f;
        for (int x = int(cx - hw - 1); x <= int(cx + hw + 1); ++x) {
            const float u = (float(x) + 0.5f - cx) / std::max(hw, 1.0f);
            if (std::fabs(u) > 1) continue;
            // The lower edge droops toward the sides and is cut into tufts.
            const float edge = bottom + 1.5f * u * u + (draw::rnd(x / 2, 0, seed) < 0.5f ? 1.0f : 0.0f);
            if (float(y) > edge) continue;
            // Needles run down and out from the middle: streaks along that slope.
            const int streak = x + (u < 0 ? y : -y);
            const float n = draw::rnd(streak, 0, seed + 1) - 0.5f;
            const float l = draw::lit({u * 0.95f, -0.3f + 0.6f * v, 0.65f}, 0.3f) + n * 0.14f;
            int t = 1 + draw::band(l, 4);
            if (float(y) > edge - 1.0f) t = std::max(1, t - 1);          // the tuft's underside
            else if (u < -0.2f && float(x) < cx - hw + 1.5f) t += 1;    // lit left rim
            tier.set(x, y, PINE[std::clamp(t, 1, 5)]);
        }
    }
    // The shade this tier throws on the tier below.
    for (int x = 0; x < im.w; ++x) {
        int last = -1;
        for (int y = 0; y < im.h; ++y)
            if (tier.opaque(x, y)) last = y;
        if (last < 0) continue;
        for (int y = last + 1; y <= last + 2; ++y) {
            const int k = PINE.find(im.at(x, y));
            if (k >= 1) im.set(x, y, PINE[std::max(1, k - (y == last + 1 ? 2 : 1))]);
        }
    }
    im.paste(tier, 0, 0);
}

struct PineShape {
    float top, bottom, width;   // the top tier's tip, the lowest tier's edge, the lowest tier's half width
    int tiers;
    float trunk_top;
};

Img pine(int frame, const PineShape& ps, uint32_t seed) {
    Img im(FW, FH);
    paint_trunk(im, {20, 53}, {20, 50}, {20, ps.trunk_top}, 4.0f, 2.5f, BARK, seed);
    for (auto [x, y] : {std::pair{17, 53}, {23, 53}}) im.set(x, y, BARK[2]);
    const float step = (ps.bottom - ps.top) / float(ps.tiers + 1);
    for (int i = 0; i < ps.tiers; ++i) {
        // i = 0 is the lowest tier; higher tiers are smaller and sway more.
        const float k = float(i) / float(ps.tiers - 1 > 0 ? ps.tiers - 1 : 1);
        const float bottom = ps.bottom - step * float(i);
        const float top = i == ps.tiers - 1 ? ps.top : bottom - step * 1.7f;
        const float half = ps.width * (1.0f - 0.6f * k);
        const float sway = (k > 0.5f ? 1.0f : 0.0f) * float(SWAY[frame]);
        pine_tier(im, 20 + sway, top, bottom, half, seed + uint32_t(i) * 31u);
    }
    // A bright tip.
    const int tipx = 20 + SWAY[frame];
    im.set(tipx, int(ps.top) - 1, PINE[4]);
    plant_outline(im, {&PINE, &BARK});
    return im;
}

// ---- kind 7: banana plant --------------------------------------------------------

// A broad leaf along a curve from its base: lit on its upper half, with a
// pale midrib and the torn slits banana leaves get.
void banana_leaf(Img& im, P a, P c, P b, float width, uint32_t seed) {
    const int n = 40;
    for (int i = 0; i <= n; ++i) {
        const float t = float(i) / float(n);
        const P p = draw::bezier(a, c, b, t);
        const P q = draw::bezier(a, c, b, std::min(1.0f, t + 0.02f));
        float dx = q.x - p.x, dy = q.y - p.y;
        const float len = std::max(0.001f, std::sqrt(dx * dx + dy * dy));
        dx /= len; dy /= len;
        // Across the leaf: the side nearer the sky is its upper side.
        float nx = -dy, ny = dx;
        if (ny > 0) { nx = -nx; ny = -ny; }
        const float w = width * std::sin(std::min(1.0f, t * 1.15f) * 3.14159f) * (t < 0.1f ? t * 10 : 1);
        for (float s = -w; s <= w; s += 0.5f) {
            const int x = int(std::floor(p.x + nx * s)), y = int(std::floor(p.y + ny * s));
            // Torn slits: narrow gaps across one half of the leaf.
            const int slit = int(t * 13.0f);
            if (t > 0.25f && std::fabs(s) > 1.0f && draw::rnd(slit, s > 0 ? 1 : 2, seed) < 0.35f &&
                std::fmod(t * 13.0f, 1.0f) < 0.16f)
                continue;
            const float side = s / std::max(w, 0.5f);   // +1 upper edge, -1 lower edge
            int tone = side > 0.35f ? 4 : side > -0.4f ? 3 : 2;
            if (t > 0.8f) tone -= 1;
            if (std::fabs(s) < 0.5f) tone = side >= 0 ? 4 : 3;   // the midrib
            if (im.opaque(x, y) && FROND.find(im.at(x, y)) > tone && std::fabs(s) >= 0.5f) continue;
            im.set(x, y, FROND[tone]);
        }
    }
}

Img banana(int frame) {
    Img im(FW, FH);
    const int sw = SWAY[frame];
    // The leaves behind the stem first.
    banana_leaf(im, {20, 27}, {12, 10}, {4.0f + float(sw), 16}, 3.8f, 71);
    banana_leaf(im, {21, 27}, {29, 8}, {35.0f + float(sw), 14}, 3.8f, 72);
    banana_leaf(im, {20, 26}, {19, 6}, {13.0f + float(sw), 5}, 3.4f, 73);
    // The stem: a green-brown pseudo-stem of leaf sheaths.
    static const Ramp STEM{0x1e2a22, 0x3c4a2a, 0x5e6e36, 0x8a9a48, 0xb5c94a};
    paint_trunk(im, {20, 53}, {20, 42}, {20, 26}, 5.0f, 3.5f, STEM, 77);
    for (int y = 30; y < 52; y += 5) im.set(19, y, DRYLEAF[1]);   // dry sheath edges
    // The fruit: a hanging bunch of green bananas and the purple heart below.
    static const Ramp HEART{0x2a1626, 0x4e2440, 0x7a3450, 0xa04a5e};
    draw::line(im, 22, 27, 26, 31, STEM[2]);
    draw::line(im, 26, 31, 26, 40, STEM[2]);
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 3; ++k) {
            const int x = 24 + k * 2 - (r % 2), y = 31 + r * 2;
            im.set(x, y, BANANA[2 + (k == 0 ? 1 : 0)]);
            im.set(x + 1, y, BANANA[k == 2 ? 1 : 2]);
            im.set(x, y + 1, BANANA[1]);
        }
    draw::ellipse(im, 26.5f, 41.5f, 1.6f, 2.4f, HEART[2]);
    im.set(26, 40, HEART[3]);
    im.set(27, 43, HEART[1]);
    // The leaves in front.
    banana_leaf(im, {19, 28}, {9, 24}, {4.0f + float(sw), 33}, 4.0f, 74);
    banana_leaf(im, {21, 28}, {33, 22}, {36.0f + float(sw), 29}, 3.8f, 75);
    // An old leaf hanging dry down the stem.
    banana_leaf(im, {19, 29}, {15, 34}, {13, 44}, 1.6f, 76);
    draw::shift_tones(im, 10, 36, 10, 10, FROND, -1);
    for (int y = 38; y < 45; ++y)
        for (int x = 10; x < 19; ++x)
            if (FROND.find(im.at(x, y)) >= 0) im.set(x, y, DRYLEAF[1 + (x + y) % 2]);
    plant_outline(im, {&FROND, &STEM, &BANANA, &HEART, &DRYLEAF});
    return im;
}

// ---- kind 8: shrub ---------------------------------------------------------------

// A low, twiggy bush: cut for kindling sticks.
Img shrub(int frame) {
    Img im(FW, FH);
    // Twigs poking out of the leaves.
    paint_branch(im, {18, 50}, {9, 33}, BARK);
    paint_branch(im, {22, 50}, {31, 34}, BARK);
    paint_branch(im, {20, 50}, {21, 30}, BARK);
    std::vector<Blob> blobs = {
        {20, 44, 14, 7, -30, 1, 1},
        {11, 45, 6, 5, 2}, {20, 46, 7, 5, 3}, {29, 46, 6, 5, 2},
        {14, 39, 6, 5, 1}, {25, 39, 6, 5, 1}, {20, 35, 5, 4, 0},
        {7, 49, 4, 3, 3},  {33, 49, 4, 3, 3}, {9, 41, 3, 3, 0}, {31, 41, 3, 3, 0},
    };
    FoliageStyle st;
    st.glint = 0.3f;
    st.cap = 0.72f;
    st.mx = 20; st.my = 41; st.mrx = 15; st.mry = 10;
    paint_foliage(im, blobs, sway_shift(blobs, frame, 40), st, 8000);
    // The twig tips stay visible above the leaves.
    for (auto [x, y] : {std::pair{9, 33}, {10, 34}, {31, 34}, {30, 35}, {21, 30}, {21, 31}})
        im.set(x + (y < 36 ? SWAY[frame] : 0), y, BARK[3]);
    // A few small pale flowers.
    for (auto [x, y] : {std::pair{13, 41}, {24, 37}, {28, 44}, {17, 46}}) {
        im.set(x, y, draw::hex(0xefe6d2));
        im.set(x + 1, y + 1, draw::hex(0xd9d2c5));
    }
    plant_outline(im, {&LEAF, &BARK});
    return im;
}

// ---- scenery kinds (cannot be felled) -------------------------------------------------

// tree_10: a dead snag, grey and bare, for burnt peat and the ash of the volcano.
Img snag(int frame) {
    Img im(FW, FH);
    static const Ramp DEAD{0x231f2b, 0x3b3440, 0x5a5058, 0x7a7070, 0x9a908a};
    const int sw = SWAY[frame];
    paint_trunk(im, {20, 53}, {21, 38}, {19, 16}, 5.0f, 2.0f, DEAD, 1001);
    for (auto [x, y] : {std::pair{16, 53}, {17, 52}, {24, 53}, {23, 52}}) im.set(x, y, DEAD[2]);
    const std::pair<P, P> limbs[] = {{{20, 34}, {9, 24}}, {{20, 30}, {31, 20}}, {{19, 24}, {12, 12}},
                                     {{20, 22}, {27, 10}}, {{12, 27}, {6, 22}}, {{28, 23}, {34, 21}}};
    for (const auto& [a, b] : limbs) {
        const P tip{b.x + float(b.y < 20 ? sw : 0), b.y};
        draw::each_on_line(int(a.x), int(a.y), int(tip.x), int(tip.y), [&](int x, int y, float t) {
            im.set(x, y, DEAD[t < 0.5f ? 3 : 2]);
        });
    }
    // A stub of a broken top.
    im.set(19, 15, DEAD[3]); im.set(20, 14, DEAD[2]);
    plant_outline(im, {&DEAD});
    return im;
}

// tree_11: a screw pine of the shore, on stilt roots, with tufts of long
// spiky leaves.
Img pandan(int frame) {
    Img im(FW, FH);
    const int sw = SWAY[frame];
    // Stilt roots fanning down to the sand.
    for (auto [x0, x1] : {std::pair{18, 12}, {20, 20}, {22, 28}, {19, 15}, {21, 25}})
        draw::line(im, x0, 42, x1, 53, PALMBARK[x1 < 20 ? 3 : 2]);
    paint_trunk(im, {20, 43}, {19, 34}, {21, 24}, 4.0f, 3.0f, PALMBARK, 1101);
    paint_branch(im, {20, 30}, {12, 22}, PALMBARK);
    paint_branch(im, {21, 28}, {29, 20}, PALMBARK);
    // Three tufts of sword leaves.
    auto tuft = [&](P c, float size, int tone) {
        for (int k = 0; k < 7; ++k) {
            const float a = -3.14159f * (0.02f + 0.96f * float(k) / 6.0f);
            const float len = size * (0.8f + 0.2f * std::sin(float(k) * 1.7f));
            const float side = std::fabs(std::cos(a));
            const P tip{c.x + std::cos(a) * len + float(sw) * (side < 0.6f ? 1.0f : 0.0f),
                        c.y + std::sin(a) * len * 1.1f + side * side * 6.0f};
            draw::each_on_line(int(c.x), int(c.y), int(tip.x), int(tip.y), [&](int x, int y, float t) {
                im.set(x, y, FROND[std::clamp(tone + (t < 0.3f ? 0 : 1) - (k > 4 ? 1 : 0), 1, 5)]);
            });
        }
    };
    tuft({12, 22}, 9, 2);
    tuft({29, 20}, 9, 2);
    tuft({21, 23}, 11, 3);
    plant_outline(im, {&FROND, &PALMBARK});
    return im;
}

// ---- the stump -------------------------------------------------------------------

// One cut stump for every kind: bark sides, splayed roots and a pale cut
// face with its rings. Charred stumps are the same picture tinted by the code.
Img stump() {
    Img im(FW, FH);
    // Roots.
    for (auto [a, b] : {std::pair{P{15, 50}, P{11, 53}}, {P{25, 50}, P{29, 53}}, {P{18, 51}, P{16, 54}},
                        {P{23, 51}, P{25, 54}}})
        draw::line(im, int(a.x), int(a.y), int(b.x), int(b.y), BARK[2]);
    paint_trunk(im, {20, 53}, {20, 49}, {20, 45}, 11.0f, 10.0f, BARK, 91);
    // The cut face, seen from a little above.
    draw::each_in_ellipse(20, 45, 5.6f, 2.4f, [&](int x, int y, float u, float v) {
        const float r = std::sqrt(u * u + v * v);
        int t = r > 0.82f ? 1 : r > 0.5f ? 2 : r > 0.25f ? 1 : 3;
        if (u < -0.3f && v < 0 && t == 2) t = 3;
        im.set(x, y, CUT[t]);
    });
    im.set(20, 45, CUT[0]);
    // A splinter left standing at the back.
    im.set(23, 43, BARK[3]); im.set(23, 42, BARK[2]); im.set(24, 43, BARK[2]);
    plant_outline(im, {&BARK, &CUT});
    return im;
}

// ---- fern and rocks ----------------------------------------------------------------

// A fern: a low spray of fronds from one root, 22x13 with the foot at (11, 11);
// frame 1 is the sway.
Img fern(int frame) {
    Img im(22, 13);
    const int sw = frame == 1 ? 1 : 0;
    // Fronds from the root to their tips, back ones first; each is a stalk
    // with a leaflet on both sides at every step, the longer leaflets in its
    // middle third, lit on the side that faces the sun.
    struct F { int x0, y0, x1, y1; int tone; };
    const F fronds[] = {{10, 11, 4, 3, -1}, {11, 11, 12, 2, -1}, {12, 11, 17, 3, -1},
                        {10, 11, 2, 7, 0},  {12, 11, 19, 7, 0},  {10, 11, 7, 3, 0}, {12, 11, 15, 3, 0}};
    for (const F& f : fronds) {
        const int x1 = f.x1 + (f.y1 < 6 ? sw : 0);
        const float dx = float(x1 - f.x0), dy = float(f.y1 - f.y0);
        const float len = std::max(1.0f, std::hypot(dx, dy));
        const float nx = -dy / len, ny = dx / len;   // one side of the stalk
        int k = 0;
        draw::each_on_line(f.x0, f.y0, x1, f.y1, [&](int x, int y, float t) {
            ++k;
            const int reach = (t > 0.25f && t < 0.75f && k % 2 == 0) ? 2 : 1;
            for (int side = -1; side <= 1; side += 2) {
                if (t > 0.92f) break;
                const float sx = nx * float(side), sy = ny * float(side);
                const bool sunny = sx + sy < 0;   // this side faces up-left
                for (int r = 1; r <= reach; ++r) {
                    const int px = x + int(std::lround(sx * float(r))), py = y + int(std::lround(sy * float(r))) + (r == 2 ? 1 : 0);
                    if (im.opaque(px, py) && f.tone < 0) continue;
                    im.set(px, py, LEAF[std::clamp((sunny ? 4 : 2) + f.tone - (r == 2 ? 1 : 0), 1, 4)]);
                }
            }
            im.set(x, y, LEAF[std::clamp(3 + f.tone + (t < 0.3f ? 0 : 1), 1, 4)]);
        });
    }
    plant_outline(im, {&LEAF});
    return im;
}

// Rocks: faceted stones lit from the upper left, with a crack or two and a
// cap of moss; 32x24 frames with the foot at (16, 21).
void stone(Img& im, std::vector<Blob> blobs, uint32_t seed, float moss) {
    const draw::BlobField f = draw::light_blobs(im.w, im.h, blobs);
    for (int y = 0; y < im.h; ++y)
        for (int x = 0; x < im.w; ++x) {
            const draw::BlobPixel& p = f.at(x, y);
            if (p.blob < 0) continue;
            // Facets: the light is taken from a coarse grid of the surface, so
            // each stone shows a few flat planes rather than a smooth ball.
            const float fu = std::round(p.u * 2.5f) / 2.5f, fv = std::round(p.v * 2.5f) / 2.5f;
            const float fz = std::sqrt(std::max(0.05f, 1 - fu * fu - fv * fv));
            float l = draw::lit({fu, fv, fz}, 0.35f) + (draw::rnd(x, y, seed) - 0.5f) * 0.08f;
            int t = 1 + draw::band(l, 4);
            // Moss on the top, where rain and light fall.
            if (p.v < -0.35f && draw::vnoise(float(x), float(y), 3.0f, seed + 5) < moss) {
                im.set(x, y, LEAF[l > 0.7f ? 3 : l > 0.45f ? 2 : 1]);
                continue;
            }
            im.set(x, y, STONE[t]);
        }
}

void crack(Img& im, std::vector<std::pair<int, int>> pts) {
    for (size_t i = 0; i + 1 < pts.size(); ++i)
        draw::each_on_line(pts[i].first, pts[i].second, pts[i + 1].first, pts[i + 1].second, [&](int x, int y, float) {
            if (STONE.find(im.at(x, y)) >= 2) im.set(x, y, STONE[1]);
        });
}

Img rock(int frame) {
    Img im(32, 24);
    if (frame == 0) {            // one big boulder
        stone(im, {{15, 14, 10, 7, 0}, {10, 16, 6, 5, 2}, {22, 16, 6, 4, 1}, {18, 10, 6, 4, -1}}, 2100, 0.3f);
        crack(im, {{19, 9}, {18, 13}, {20, 16}});
    } else if (frame == 1) {     // a pair with a pebble
        stone(im, {{12, 15, 8, 6, 0}, {9, 17, 4, 3, 2}}, 2200, 0.35f);
        stone(im, {{22, 17, 6, 4, 3}}, 2300, 0.0f);
        stone(im, {{27, 20, 2.5f, 1.8f, 4}}, 2400, 0.0f);
        crack(im, {{11, 11}, {13, 14}});
    } else {                     // a low, flat slab and a stone on it
        stone(im, {{16, 17, 13, 5, 0}, {10, 18, 6, 3, 1}}, 2500, 0.5f);
        stone(im, {{20, 12, 5, 4, 2}}, 2600, 0.0f);
        crack(im, {{7, 17}, {10, 19}, {14, 19}});
    }
    // A dark contact line where the stone meets the ground.
    for (int x = 0; x < im.w; ++x) {
        int last = -1;
        for (int y = 0; y < im.h; ++y)
            if (im.opaque(x, y)) last = y;
        if (last >= 0 && STONE.find(im.at(x, last)) >= 0) im.set(x, last, STONE[1]);
    }
    plant_outline(im, {&STONE, &LEAF});
    return im;
}

}  // namespace
}  // namespace bake::isles

BAKE_ART(isles_forest) {
    using namespace bake::isles;
    std::vector<bake::Img> f;
    for (int i = 0; i < 4; ++i) f.push_back(round_tree(i));
    sink.add("tree_4", bake::draw::hstrip(f));
    auto sheet = [&](const char* name, auto paint) {
        std::vector<bake::Img> frames;
        for (int i = 0; i < 4; ++i) frames.push_back(paint(i));
        sink.add(name, bake::draw::hstrip(frames));
    };
    sheet("tree_5", ironwood);
    sheet("tree_6", [](int i) { return pine(i, {5, 46, 15, 5, 38}, 600); });
    sheet("tree_7", banana);
    sheet("tree_8", shrub);
    sheet("tree_9", [](int i) { return pine(i, {23, 48, 10, 3, 42}, 900); });
    sink.add("stump", stump());
    sheet("tree_10", snag);
    sheet("tree_11", pandan);
    sink.add("fern", bake::draw::hstrip({fern(0), fern(1)}));
    sink.add("rock", bake::draw::hstrip({rock(0), rock(1), rock(2)}));
}
