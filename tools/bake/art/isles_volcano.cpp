// The volcanoes: 4 frames of 176x128 with the feet at (88, 116). Frames 0-2
// are the live cone of BARA, its crater (at (0, -104) from the feet) and a
// lava tongue flickering through the cycle; frame 3 is the cold, grown-over
// cone of CADAS. The base ellipse (66x22 round (0, -12)) is the solid part.
#include "tools/bake/art.hpp"
#include "tools/bake/art/isles_plants.hpp"

namespace bake::isles {
namespace {

constexpr int VW = 176, VH = 128;
constexpr float CX = 88, TOP = 13, BASE_Y = 104, BASE_RX = 66, BASE_RY = 22;

// Half the cone's width at a row: a concave flank from the crater rim down
// to the base ellipse.
float half_width(float y) {
    const float t = std::clamp((y - TOP) / (BASE_Y - TOP), 0.0f, 1.0f);
    // A shoulder part way down gives the cone a less perfect outline.
    const float shoulder = 3.5f * std::exp(-std::pow((t - 0.55f) / 0.12f, 2.0f));
    return 13 + (BASE_RX - 13) * std::pow(t, 1.55f) + shoulder + 1.2f * draw::vnoise(0, y, 6.0f, 299);
}

// Is (x, y) on the cone: inside the flanks above the base line, or inside the
// front half of the base ellipse below it.
bool on_cone(float x, float y) {
    if (y < TOP) return false;
    const float dx = x - CX;
    if (y <= BASE_Y) return std::fabs(dx) <= half_width(y);
    const float u = dx / BASE_RX, v = (y - BASE_Y) / BASE_RY;
    return u * u + v * v <= 1.0f;
}

Img cone(int frame) {
    const bool cold = frame == 3;
    Img im(VW, VH);
    for (int y = 0; y < VH; ++y)
        for (int x = 0; x < VW; ++x) {
            const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
            if (!on_cone(fx, fy)) continue;
            const float w = half_width(std::min(fy, BASE_Y));
            const float u = std::clamp((fx - CX) / w, -1.0f, 1.0f);   // across the flank
            const float t = std::clamp((fy - TOP) / (BASE_Y - TOP), 0.0f, 1.2f);   // down the flank
            // Gullies run from the rim down the slope, fanning out: a ridge
            // pattern in the flank's own angle, wavering with height.
            const float ang = std::asin(u) + 0.12f * std::sin(fy * 0.15f + u * 3.0f);
            const float g = std::sin(ang * 11.0f + draw::vnoise(fx, fy, 9.0f, 300) * 2.0f);
            const float steep = 0.55f - 0.25f * t;
            float l = draw::lit({u * 1.1f + g * 0.3f, -steep, std::sqrt(std::max(0.05f, 1 - u * u)) * 0.7f}, 0.15f);
            l += (draw::rnd(x, y, 301) - 0.5f) * 0.06f;
            // BARA is bare rock and ash down to the ash plain it stands on.
            // CADAS is grown over from below its rim down to a skirt of grey
            // scree, where it meets the stony ground round its foot.
            const float n = draw::vnoise(fx, fy, 4.0f, 302);
            const bool scree = t > 0.86f + (n - 0.5f) * 0.12f;
            const bool plant = cold && !scree && t > 0.3f + (n - 0.5f) * 0.25f + (g > 0.5f ? 0.08f : 0.0f);
            uint32_t c;
            if (plant) c = LEAF[std::clamp(draw::band(l, 4) - (g < -0.4f ? 1 : 0), 1, 3)];
            else if (cold) c = STONE[std::clamp(1 + draw::band(l, 4) - (g < -0.3f ? 1 : 0), 1, 4)];
            else c = BASALT[std::clamp(1 + draw::band(l, 5) - (g < -0.3f ? 1 : 0), 1, 5)];
            im.set(x, y, c);
        }
    // Ash and scree streaks just below the rim of BARA.
    if (!cold) {
        for (int y = int(TOP); y < int(TOP) + 26; ++y)
            for (int x = 0; x < VW; ++x) {
                const int k = BASALT.find(im.at(x, y));
                if (k >= 0 && draw::rnd(x / 2, y / 3, 310) < 0.18f) im.set(x, y, ASH[std::min(4, k)]);
            }
    }
    // The crater: a dark mouth in the flattened top, its far rim lit.
    draw::each_in_ellipse(CX, TOP + 1, 13, 4.2f, [&](int x, int y, float u, float v) {
        uint32_t c;
        if (v < -0.35f) c = cold ? STONE[3] : BASALT[4];                                 // the far rim's inner wall, lit
        else c = cold ? LEAF[1] : BASALT[0];
        if (!cold && v > -0.2f && u * u + (v - 0.2f) * (v - 0.2f) < 0.35f) {
            // Lava in the throat: its brightness steps with the frame.
            const float f = draw::rnd(x, y, 320 + uint32_t(frame));
            const int base = 3 + (frame == 1 ? 1 : 0);
            c = LAVA[std::clamp(base + (f > 0.7f ? 1 : f < 0.2f ? -1 : 0), 2, 5)];
        }
        if (cold && v > 0.0f && u * u + v * v < 0.4f) c = TEALPAINT[2];                 // a small crater lake
        im.set(x, y, c);
    });
    // The near rim.
    for (int x = int(CX) - 13; x <= int(CX) + 13; ++x) {
        const float u = (float(x) + 0.5f - CX) / 13.0f;
        const int y = int(TOP + 1 + 4.2f * std::sqrt(std::max(0.0f, 1 - u * u)));
        im.set(x, y, cold ? STONE[4] : ASH[2]);
    }
    // BARA's lava tongue down a gully on the shaded flank, its glow moving
    // down the tongue from frame to frame.
    if (!cold) {
        float x = CX + 4;
        for (int y = int(TOP) + 5; y < int(TOP) + 46; ++y) {
            x += 0.32f + 0.25f * std::sin(float(y) * 0.4f);
            const int step = (y - int(TOP)) / 5;
            const bool hot = (step + frame) % 3 == 0;
            const float width = 1.6f - 0.02f * float(y - int(TOP));
            for (int dx = 0; dx < int(std::ceil(width)); ++dx)
                im.set(int(x) + dx, y, LAVA[hot ? 4 : (y - int(TOP) < 25 ? 3 : 2)]);
            if (hot && y % 2 == 0) im.set(int(x) - 1, y, LAVA[2]);
        }
        // Embers on the rim that come and go.
        for (int k = 0; k < 5; ++k) {
            const int ex = int(CX) - 9 + k * 4 + frame, ey = int(TOP) + (k % 2);
            if ((k + frame) % 2 == 0) im.set(ex, ey, LAVA[5]);
        }
    }
    // CADAS's forest: small rounded crowns over its green slopes.
    if (cold) {
        draw::Rng rng(330u);
        std::vector<Blob> clumps;
        for (int k = 0; k < 40; ++k) {
            const float py = rng.range(TOP + 30, BASE_Y + 4);
            const float px = CX + rng.range(-1.0f, 1.0f) * (half_width(std::min(py, BASE_Y)) - 6);
            if (!on_cone(px, py + 3) || LEAF.find(im.at(int(px), int(py))) < 0) continue;   // on the green only
            clumps.push_back({px, py, rng.range(2.5f, 4.5f), rng.range(2.0f, 3.5f), py});
        }
        Img trees(VW, VH);
        FoliageStyle st;
        st.mx = CX; st.my = 70; st.mrx = 80; st.mry = 50;
        st.hi = 3;
        paint_foliage(trees, clumps, {}, st, 340);
        draw::outline_fn(trees, [](uint32_t, int, int) { return LEAF[0]; });
        im.paste(trees, 0, 0);
    }
    // The outline: ink over the sky, the dark of the rock or leaves at the foot.
    draw::outline_fn(im, [&](uint32_t c, int, int dy) {
        if (dy < 0) return LEAF.find(c) >= 0 ? LEAF[0] : BASALT[0];   // along the base edge
        return draw::INK;
    });
    return im;
}

}  // namespace
}  // namespace bake::isles

BAKE_ART(isles_volcano) {
    using namespace bake::isles;
    sink.add("volcano", bake::draw::hstrip({cone(0), cone(1), cone(2), cone(3)}));
}
