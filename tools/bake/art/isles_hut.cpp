// The hut (pondok): a bamboo field hut on stilts with a thatched roof, the
// door and porch on its lower-left face. The image's anchor (its ground point
// in the picture) is HUT_AX, HUT_AY of isles_anchors.hpp; the scene data's
// "pondok" entry must carry it. Footprint from the ground point: front (0, 0), left (-57.6, -28.8),
// back (-6.4, -54.4), right (51.2, -25.6); the door point (-62, -8) lies in
// front of the porch steps and the lamp at (6, -20) hangs under the eave.
#include "tools/bake/art.hpp"
#include "tools/bake/art/isles_anchors.hpp"
#include "tools/bake/art/isles_build.hpp"

namespace bake::isles {
namespace {

constexpr P HUT_ANCHOR{float(HUT_AX), float(HUT_AY)};

Img pondok() {
    Img im(HUT_W, HUT_H);
    const Iso iso{HUT_ANCHOR};
    const float U0 = -3.6f, V0 = -3.2f;        // the footprint: u from U0 to 0, v from V0 to 0
    const float FLOOR = 8, WALL = 22, EAVE = 24, RIDGE = 42;
    const float wu0 = -3.4f, wu1 = -0.2f, wv0 = -3.0f, wv1 = -0.2f;   // the walls, set in from the floor's edge

    // Stilts under the floor (front row; the back ones hide behind them).
    auto post = [&](float u, float v, float h0, float h1, int w) {
        const P b = iso.at(u, v, h0), t = iso.at(u, v, h1);
        for (int y = int(t.y); y <= int(b.y); ++y)
            for (int k = 0; k < w; ++k) im.set(int(b.x) - w / 2 + k, y, PLANK[k == 0 ? 3 : k == w - 1 ? 1 : 2]);
    };
    for (float u : {-3.5f, -1.8f, -0.1f}) post(u, -0.1f, 0, FLOOR, 3);
    for (float v : {-1.6f, -3.1f}) post(-0.1f, v, 0, FLOOR, 3);
    // The floor platform: its edge beams along both front faces.
    wall_v(im, iso, 0, U0, 0, FLOOR - 2, FLOOR, [&](float, float h) { return PLANK[h > FLOOR - 1 ? 3 : 2]; });
    wall_u(im, iso, 0, V0, 0, FLOOR - 2, FLOOR, [&](float, float h) { return PLANK[h > FLOOR - 1 ? 2 : 1]; });
    // The floor's rim in front of the walls.
    plane(im, iso, iso.top(U0, 0, V0, 0, FLOOR), FLOOR, 0, 0, [&](float u, float v) {
        return PLANK[(int(std::floor((u - v) * 4)) % 3 == 0) ? 2 : 3];
    });

    // Walls: the lit lower-left face and the shaded lower-right one.
    wall_v(im, iso, wv1, wu0, wu1, FLOOR, WALL, [&](float u, float h) { return weave(u * 16, h, 2); });
    wall_u(im, iso, wu1, wv0, wv1, FLOOR, WALL, [&](float v, float h) { return weave(-v * 16, h, 1); });
    // Corner posts of the frame.
    post(wu1, wv1, FLOOR, WALL + 1, 2);
    post(wu0, wv1, FLOOR, WALL + 1, 2);
    post(wu1, wv0, FLOOR, WALL + 1, 2);
    // The door on the lower-left face: a dark opening with a cloth half drawn.
    wall_v(im, iso, wv1, -2.85f, -2.05f, FLOOR, FLOOR + 13, [&](float u, float h) {
        if (u < -2.78f || u > -2.12f || h > FLOOR + 12.2f) return PLANK[1];     // the frame
        if (u < -2.5f && h > FLOOR + 4) return CLOTH_RUST[2 + (int(std::floor(u * 16)) % 2 ? 0 : 1)];
        return draw::hex(0x2a1e22);
    });
    // A window on the lower-right face with its prop-up shutter.
    wall_u(im, iso, wu1, -2.3f, -1.3f, FLOOR + 5, FLOOR + 11, [&](float v, float h) {
        if (v < -2.24f || v > -1.36f || h < FLOOR + 5.8f || h > FLOOR + 10.2f) return PLANK[1];
        return draw::hex(0x2a1e22);
    });

    // The porch before the door and its steps down to the ground.
    const float pu0 = -2.95f, pu1 = -1.9f, pv1 = 0.85f;   // inside the walking box in front of the door
    wall_v(im, iso, pv1, pu0, pu1, FLOOR - 2, FLOOR, [&](float, float h) { return PLANK[h > FLOOR - 1 ? 3 : 2]; });
    wall_u(im, iso, pu1, 0, pv1, FLOOR - 2, FLOOR, [&](float, float) { return PLANK[1]; });
    plane(im, iso, iso.top(pu0, pu1, 0, pv1, FLOOR), FLOOR, 0, 0, [&](float u, float) {
        return PLANK[int(std::floor(u * 8)) % 2 ? 3 : 4];
    });
    post(pu0 + 0.1f, pv1 - 0.05f, 0, FLOOR, 2);
    post(pu1 - 0.1f, pv1 - 0.05f, 0, FLOOR, 2);
    for (int k = 0; k < 2; ++k) {   // two steps down toward the door point
        const float v = pv1 + 0.08f + 0.08f * float(k), h = FLOOR - 3 - 2.5f * float(k);
        plane(im, iso, iso.top(-2.62f, -2.3f, v - 0.08f, v, h), h, 0, 0, [&](float, float) { return PLANK[4]; });
        wall_v(im, iso, v, -2.62f, -2.3f, h - 2.5f, h, [&](float, float) { return PLANK[2]; });
    }

    // The roof: a thatched gable whose ridge runs from the door's face to the
    // back, so the sunlit slope faces up-left and the shaded one down-right.
    const float ridge_u = -1.8f, eave_l = -3.7f, eave_r = 0.3f;
    const float rv0 = 0.1f, rv1 = -3.5f;         // the front and back gable overhangs
    const float k = (RIDGE - EAVE) / (ridge_u - eave_l);
    auto thatch = [&](float across, float along, int base) {
        // Rows of thatch laid from the eave up, with straw streaks along them.
        const int row = int(std::floor(across / 3.0f));
        const float n = draw::rnd(int(std::floor(along)) + row * 7, row, 501);
        int t = base;
        if (std::fmod(across, 3.0f) < 1.0f) t -= 1;
        else if (n > 0.85f) t += 1;
        else if (n < 0.08f) t -= 1;
        if (across < 1.0f) t = 1;   // the eave's ragged underside
        return THATCH[t];
    };
    // The roof behind the gable wall goes first; the wall; then the overhang,
    // which is in front of it.
    auto roof = [&](bool front) {
        auto keep = [&](float v) { return front ? v >= wv1 : v < wv1; };
        plane(im, iso,
              {iso.at(eave_l, rv0, EAVE), iso.at(ridge_u, rv0, RIDGE), iso.at(ridge_u, rv1, RIDGE),
               iso.at(eave_l, rv1, EAVE)},
              RIDGE - k * ridge_u, k, 0,
              [&](float u, float v) { return keep(v) ? thatch((u - eave_l) * 16, v * 16, 4) : draw::CLEAR; });
        plane(im, iso,
              {iso.at(eave_r, rv0, EAVE), iso.at(ridge_u, rv0, RIDGE), iso.at(ridge_u, rv1, RIDGE),
               iso.at(eave_r, rv1, EAVE)},
              RIDGE + k * ridge_u, -k, 0,
              [&](float u, float v) { return keep(v) ? thatch((eave_r - u) * 16, v * 16, 2) : draw::CLEAR; });
    };
    roof(false);
    // The gable wall above the door: a bamboo triangle.
    draw::each_in_poly({iso.at(wu0, wv1, WALL), iso.at(wu1, wv1, WALL), iso.at(ridge_u, wv1, RIDGE - 2)},
                       [&](int x, int y) {
                           const float u = (float(x) + 0.5f - iso.o.x) / 16.0f + wv1;
                           const float h = iso.o.y + 8 * (u + wv1) - (float(y) + 0.5f);
                           im.set(x, y, weave(u * 16, h, 1));
                       });
    roof(true);
    // The bargeboards along the front gable and the ridge cap.
    const P gl = iso.at(eave_l, rv0, EAVE), gt = iso.at(ridge_u, rv0, RIDGE), gr = iso.at(eave_r, rv0, EAVE);
    draw::each_on_line(int(gl.x), int(gl.y), int(gt.x), int(gt.y), [&](int x, int y, float) {
        im.set(x, y, PLANK[3]); im.set(x, y + 1, PLANK[2]);
    });
    draw::each_on_line(int(gt.x), int(gt.y), int(gr.x), int(gr.y), [&](int x, int y, float) {
        im.set(x, y, PLANK[2]); im.set(x, y + 1, PLANK[1]);
    });
    const P rb = iso.at(ridge_u, rv1, RIDGE);
    draw::each_on_line(int(gt.x), int(gt.y), int(rb.x), int(rb.y), [&](int x, int y, float) {
        im.set(x, y, THATCH[5]); im.set(x, y + 1, THATCH[3]);
    });
    // The crossed ridge poles that stick up over the gable.
    im.set(int(gt.x) - 1, int(gt.y) - 1, PLANK[3]); im.set(int(gt.x) - 2, int(gt.y) - 2, PLANK[3]);
    im.set(int(gt.x) + 1, int(gt.y) - 1, PLANK[2]); im.set(int(gt.x) + 2, int(gt.y) - 2, PLANK[2]);

    // The lamp under the eave, where the scene puts its glow (6, -20).
    const P lamp{HUT_ANCHOR.x + 6, HUT_ANCHOR.y - 20};
    im.set(int(lamp.x), int(lamp.y) - 3, METAL[1]);
    im.set(int(lamp.x), int(lamp.y) - 2, METAL[2]);
    draw::rect(im, int(lamp.x) - 1, int(lamp.y) - 1, 3, 3, draw::hex(0xf7c552));
    im.set(int(lamp.x), int(lamp.y), draw::hex(0xfff3c0));

    draw::outline(im, draw::INK);
    return im;
}

}  // namespace
}  // namespace bake::isles

BAKE_ART(isles_hut) { sink.add("pondok", bake::isles::pondok()); }
