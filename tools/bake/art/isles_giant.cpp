// The elder tree of RIMBA ("giant"): two frames of 112x144, the standing
// tree and its stump, feet at (56, 136). An emergent forest giant: a tall
// buttressed trunk and an umbrella crown spanning about 90-126 px above the
// feet (where the scene drops its crown leaves), with vines and a fern or
// two on its limbs.
#include "tools/bake/art.hpp"
#include "tools/bake/art/isles_plants.hpp"

namespace bake::isles {
namespace {

constexpr int GW = 112, GH = 144;
constexpr float FX = 56, FY = 136;

// A buttress root: a thin wall of wood running out from the trunk's foot.
void buttress(Img& im, float side, float reach, float height, float back) {
    const int n = int(reach);
    for (int i = 0; i <= n; ++i) {
        const float t = float(i) / reach;
        const float x = FX + side * (6 + float(i));
        const float top = FY - height * (1 - t) * (1 - t) - 1;
        const float bottom = FY + 2 - back * t;
        for (int y = int(top); y <= int(bottom); ++y) {
            // The face toward the sun is the left one; the ridge line is lit.
            const bool ridge = y <= int(top) + 1;
            int tone = side < 0 ? 3 : 2;
            if (ridge) tone += 1;
            if (y > bottom - 2) tone -= 1;
            im.set(int(x), y, BARK[std::clamp(tone, 1, 4)]);
        }
    }
}

Img standing() {
    Img im(GW, GH);
    // Buttresses behind, then the trunk, then those in front.
    buttress(im, -1, 22, 26, 6);
    buttress(im, 1, 26, 30, 7);
    paint_trunk(im, {FX, FY + 1}, {FX - 1, 96}, {FX + 1, 46}, 17, 10, BARK, 7001);
    buttress(im, -1, 14, 18, -2);
    buttress(im, 1, 12, 14, -3);
    // Limbs into the crown.
    // Limbs forking up into the crown from the top of the trunk.
    for (auto [a, b] : {std::pair{P{FX - 2, 58}, P{34, 40}}, {P{FX + 2, 56}, P{80, 38}},
                        {P{FX - 1, 54}, P{46, 30}}, {P{FX + 1, 52}, P{66, 28}}}) {
        paint_branch(im, a, b, BARK, 2);
        paint_branch(im, {a.x + (b.x < a.x ? 1 : -1), a.y}, {b.x + (b.x < a.x ? 1 : -1), b.y}, BARK, 1);
    }
    // Bark detail: deep vertical fissures and a few lit knots.
    for (int y = 48; y < int(FY); ++y)
        for (int x = 40; x < 74; ++x) {
            const int k = BARK.find(im.at(x, y));
            if (k < 1) continue;
            if (draw::vnoise(float(x) * 4.0f, float(y), 6.0f, 7100) < 0.22f) im.set(x, y, BARK[std::max(1, k - 1)]);
        }
    draw::shift_tones(im, 0, 46, GW, 14, BARK, -1);   // the crown's shade on the trunk top
    // The crown: a broad umbrella of big clumps, lit from the upper left.
    std::vector<Blob> blobs = {
        {56, 28, 50, 18, -60, 1, 1},                                    // the dark inside
        {30, 30, 14, 9, 0}, {50, 24, 16, 10, 2}, {72, 26, 15, 9, 1}, {92, 32, 11, 8, 0},
        {14, 36, 9, 7, -1}, {38, 14, 12, 8, -2}, {60, 12, 12, 7, -2}, {80, 16, 10, 7, -2},
        {22, 22, 9, 7, -2}, {96, 22, 7, 6, -3},
        {26, 42, 10, 6, 3}, {46, 40, 12, 6, 4}, {66, 40, 12, 6, 4}, {86, 42, 10, 6, 3},
        {8, 44, 6, 5, 1},   {104, 42, 6, 5, 1},
    };
    FoliageStyle st;
    st.ramp = &LEAF_DEEP;
    st.lo = 1; st.hi = 4;
    st.glint = 0.25f;
    st.cap = 0.7f;
    st.mx = 56; st.my = 26; st.mrx = 54; st.mry = 24;
    paint_foliage(im, blobs, {}, st, 7200);
    // Vines hanging from the limbs, and ferns perched on them.
    for (auto [x, y0, len] : {std::tuple{28, 44, 22}, {39, 45, 34}, {77, 46, 28}, {90, 46, 16}, {63, 46, 12}}) {
        for (int y = y0; y < y0 + len; ++y) {
            const int dx = int(std::lround(std::sin(float(y) * 0.35f + float(x)) * 0.8f));
            im.set(x + dx, y, LEAF[(y % 5 == 0) ? 3 : 2]);
            if (y % 6 == 3) im.set(x + dx + 1, y, LEAF[3]);
        }
    }
    for (auto [x, y] : {std::pair{36, 47}, {79, 45}}) {
        Frond f{{float(x - 5), float(y - 3)}, 1, 1.2f, 0};
        f.ramp = &LEAF; f.hang = 0.3f;
        paint_frond(im, {float(x), float(y)}, f, 0, 7300);
        f.tip = {float(x + 5), float(y - 3)};
        paint_frond(im, {float(x), float(y)}, f, 0, 7301);
    }
    plant_outline(im, {&LEAF_DEEP, &LEAF, &BARK});
    return im;
}

// The felled elder: a wide stump on its buttresses, the cut face pale with rings.
Img stump() {
    Img im(GW, GH);
    buttress(im, -1, 20, 22, 5);
    buttress(im, 1, 24, 24, 6);
    paint_trunk(im, {FX, FY + 1}, {FX, FY - 12}, {FX, FY - 24}, 22, 19, BARK, 7401);
    buttress(im, -1, 12, 15, -2);
    buttress(im, 1, 11, 12, -3);
    // The cut face: rings round a dark heart, a splintered lip at the back.
    const float cy = FY - 25;
    draw::each_in_ellipse(FX, cy, 10.5f, 4.2f, [&](int x, int y, float u, float v) {
        const float r = std::sqrt(u * u + v * v);
        int t = int(r * 9) % 2 ? 1 : 2;
        if (r > 0.88f) t = 0;
        if (u < -0.2f && v < 0.1f && t == 2) t = 3;
        if (r < 0.15f) t = 0;
        im.set(x, y, CUT[t]);
    });
    for (int k = 0; k < 6; ++k) {
        const int x = int(FX) + 2 + k * 2, h = 2 + (k * 5) % 4;
        for (int y = 0; y < h; ++y) im.set(x, int(cy) - 4 - y, BARK[y == h - 1 ? 4 : 3]);
    }
    // New shoots at the foot.
    for (auto [x, y] : {std::pair{38, 134}, {76, 133}}) {
        im.set(x, y - 1, LEAF[3]); im.set(x - 1, y - 2, LEAF[4]); im.set(x + 1, y - 2, LEAF[3]);
    }
    plant_outline(im, {&BARK, &CUT, &LEAF});
    return im;
}

}  // namespace
}  // namespace bake::isles

BAKE_ART(isles_giant) {
    using namespace bake::isles;
    sink.add("giant", bake::draw::hstrip({standing(), stump()}));
}
