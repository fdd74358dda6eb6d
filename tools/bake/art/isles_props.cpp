// Props of the isles: the truck (shared with the city), the hand cart, the
// moored boat and the packing bench.
#include "tools/bake/art.hpp"
#include "tools/bake/art/isles_build.hpp"

namespace bake::isles {
namespace {

// A wheel seen from the side: tyre, rim and hub, lit from the upper left.
void wheel(Img& im, float cx, float cy, float r) {
    draw::each_in_ellipse(cx, cy, r, r, [&](int x, int y, float u, float v) {
        const float d = std::sqrt(u * u + v * v);
        uint32_t c;
        if (d > 0.62f) c = (u + v < -0.7f) ? METAL[2] : METAL[1];     // the tyre, its lit shoulder
        else if (d > 0.32f) c = (u + v < 0) ? METAL[4] : METAL[3];    // the rim
        else c = METAL[2];                                            // the hub
        im.set(x, y, c);
    });
}

// ---- truck: 64x52, feet at (32, 40), facing right ------------------------------------

Img truck() {
    Img im(64, 52);
    const Ramp& P = TEALPAINT;
    // The cargo bed: the far board's inside over the floor, then the near side.
    draw::rect(im, 3, 14, 36, 9, PLANK[1]);
    for (int x = 3; x < 39; x += 6) draw::rect(im, x, 14, 1, 9, PLANK[0]);        // the far board's posts
    for (int y = 15; y < 23; y += 3) draw::rect(im, 4, y, 34, 1, PLANK[2]);         // its slats
    draw::rect(im, 3, 13, 36, 1, PLANK[3]);                                         // the far rim
    // A couple of sacks riding in the bed.
    draw::ellipse(im, 14, 21, 6, 4, CANVAS[2]);
    draw::ellipse(im, 13, 20, 4, 2.5f, CANVAS[3]);
    draw::ellipse(im, 25, 22, 5, 3.5f, CANVAS[1]);
    draw::ellipse(im, 24, 21, 3, 2, CANVAS[2]);
    // The near side: planks between posts.
    for (int y = 23; y < 37; ++y)
        for (int x = 2; x < 40; ++x) {
            int t = (y - 23) % 4 == 3 ? 1 : 2;
            if ((y - 23) % 4 == 0) t = 3;
            if (x % 9 == 2) t = 1;
            im.set(x, y, PLANK[t]);
        }
    draw::rect(im, 2, 23, 38, 1, PLANK[4]);                                         // the near rim in the sun
    // Chassis and mudguards.
    draw::rect(im, 2, 37, 58, 3, METAL[1]);
    draw::rect(im, 2, 37, 58, 1, METAL[2]);
    // The cab: a flat-nosed box with its door and window.
    for (int y = 8; y < 37; ++y)
        for (int x = 40; x < 61; ++x) {
            const float u = float(x - 40) / 20.0f;
            int t = u < 0.15f ? 3 : u > 0.85f ? 1 : 2;
            if (y < 10) t = 4;                                                       // the roof's sunlit edge
            im.set(x, y, P[t]);
        }
    draw::rect(im, 40, 6, 20, 2, P[4]);                                              // the roof seen from above
    draw::rect(im, 42, 6, 16, 1, P[3]);
    // Window: the glass shows the sky, one glint.
    draw::rect(im, 43, 11, 13, 9, draw::hex(0x2a4a5e));
    draw::rect(im, 44, 12, 11, 7, draw::hex(0x4a7a8e));
    for (int k = 0; k < 4; ++k) im.set(46 + k, 12 + k, draw::hex(0x9ad6c8));
    // Door seam, handle, step.
    draw::rect(im, 42, 21, 1, 15, P[0]);
    draw::rect(im, 56, 21, 1, 15, P[0]);
    draw::rect(im, 44, 23, 3, 1, METAL[4]);
    draw::rect(im, 43, 35, 12, 2, METAL[2]);
    // A white band along the cab, as the trucks of the isles are painted.
    draw::rect(im, 40, 29, 21, 2, CANVAS[3]);
    // Bumper and the headlamp where the scene puts its light (26, -2).
    draw::rect(im, 58, 36, 4, 4, METAL[3]);
    draw::rect(im, 58, 36, 4, 1, METAL[4]);
    draw::rect(im, 58, 37, 3, 2, draw::hex(0xf7c552));
    im.set(59, 37, draw::hex(0xfff3c0));
    // Wheels, with the mudguard arch over each.
    for (int cx : {12, 50}) {
        draw::rect(im, cx - 7, 35, 14, 2, METAL[1]);
        wheel(im, float(cx), 42, 5.5f);
    }
    draw::outline(im, draw::INK);
    return im;
}

// ---- hand cart: feet at (15, 14) -----------------------------------------------------

Img angkong() {
    Img im(31, 18);
    // Handles reaching back to the left, down to their resting legs.
    draw::line(im, 1, 9, 9, 6, PLANK[3]);
    draw::line(im, 1, 10, 9, 7, PLANK[1]);
    draw::rect(im, 2, 10, 1, 4, PLANK[1]);
    // The box: far board, floor, near board.
    draw::rect(im, 8, 3, 20, 3, PLANK[1]);
    draw::rect(im, 8, 2, 20, 1, PLANK[3]);
    draw::ellipse(im, 17, 5, 5, 2.5f, CANVAS[2]);    // a sack in the box
    draw::ellipse(im, 16, 4, 3, 1.5f, CANVAS[3]);
    for (int y = 6; y < 12; ++y)
        for (int x = 7; x < 29; ++x) im.set(x, y, PLANK[(y - 6) % 3 == 0 ? 3 : (x % 7 == 0 ? 1 : 2)]);
    draw::rect(im, 7, 6, 22, 1, PLANK[4]);
    // The one big wheel under the middle and the front prop.
    wheel(im, 17, 13, 4.5f);
    draw::rect(im, 26, 12, 1, 4, PLANK[1]);
    draw::outline(im, draw::INK);
    return im;
}

// ---- the moored boat: centred on its point ---------------------------------------------

Img boat() {
    Img im(64, 30);
    // The hull from the side: the bow rises to the right, a stern post at the left.
    auto top = [](float x) { return 14.0f - (x > 44 ? (x - 44) * 0.45f : 0) - (x < 8 ? (8 - x) * 0.3f : 0); };
    const float water = 25;
    for (int x = 3; x < 62; ++x) {
        const float t = top(float(x));
        // The keel line curves up at both ends.
        const float bot = x > 50 ? water - (float(x) - 50) * 0.9f : x < 8 ? water - (8 - float(x)) * 0.7f : water;
        for (int y = int(t); y < int(bot); ++y) {
            const float d = float(y) - t;
            uint32_t c;
            if (d < 1) c = PLANK[4];                          // the gunwale in the sun
            else if (d < 4) c = CANVAS[3];                    // a white band
            else if (d < 5) c = REDPAINT[3];                  // a red stripe
            else c = CLOTH_DENIM[d > 8 ? 2 : 3];              // a deep blue hull, darker to the water
            if (x < 5 || (x > 58)) c = PLANK[2];
            im.set(x, y, c);
        }
    }
    // The deck seen from above, just over the gunwale.
    for (int x = 8; x < 52; ++x) {
        const int t = int(top(float(x)));
        im.set(x, t - 1, PLANK[3]);
        im.set(x, t - 2, PLANK[2]);
    }
    // A canopy on four poles over the middle, and an outboard motor at the stern.
    draw::rect(im, 18, 3, 22, 3, CANVAS[1]);
    draw::rect(im, 18, 2, 22, 1, CANVAS[3]);
    draw::rect(im, 19, 6, 1, 6, PLANK[1]);
    draw::rect(im, 38, 6, 1, 6, PLANK[1]);
    draw::rect(im, 22, 6, 1, 5, PLANK[0]);
    draw::rect(im, 35, 6, 1, 5, PLANK[0]);
    draw::rect(im, 1, 10, 5, 5, METAL[2]);
    draw::rect(im, 1, 10, 5, 1, METAL[3]);
    draw::rect(im, 3, 15, 1, 7, METAL[1]);
    // An eye painted on the bow.
    im.set(54, 17, CANVAS[4]);
    im.set(55, 17, draw::INK);
    draw::outline(im, draw::INK);
    // The waterline: a pale ripple hugging the hull.
    for (int x = 4; x < 56; ++x)
        if (!im.opaque(x, int(water))) im.set(x, int(water), draw::hex(0x9ad6c8));
    return im;
}

// ---- packing bench: feet at (33, 35), running up and right along (2, -1) -----------------

Img packbench() {
    Img im(76, 48);
    const Iso iso{{33, 35}};
    // The bench lies along v from 0.95 (its lower-left end) to -1.7 (upper right).
    const float v0 = -1.75f, v1 = 1.0f, u0 = -0.35f, u1 = 0.35f, top_h = 11;
    auto leg = [&](float u, float v) {
        const P b = iso.at(u, v, 0), t = iso.at(u, v, top_h);
        draw::rect(im, int(b.x) - 1, int(t.y), 2, int(b.y - t.y) + 1, PLANK[1]);
        im.set(int(b.x) - 1, int(t.y), PLANK[2]);
    };
    for (float v : {v0 + 0.15f, -0.4f, v1 - 0.15f}) leg(u1 - 0.1f, v);
    // A low shelf between the legs with a stack of flat boxes.
    plane(im, iso, iso.top(u0 + 0.1f, u1 - 0.05f, v0 + 0.2f, v1 - 0.2f, 4), 4, 0, 0,
          [&](float, float v) { return PLANK[int(std::floor(v * 6)) % 2 ? 1 : 2]; });
    // The top: boards along the bench and its front edge.
    plane(im, iso, iso.top(u0, u1, v0, v1, top_h), top_h, 0, 0, [&](float u, float v) {
        const int board = int(std::floor((u - u0) * 5));
        int t = board % 2 ? 3 : 4;
        if (draw::rnd(int(std::floor(v * 8)), board, 88) < 0.15f) t -= 1;
        return PLANK[t];
    });
    wall_u(im, iso, u1, v0, v1, top_h - 2, top_h, [&](float, float h) { return PLANK[h > top_h - 1 ? 2 : 1]; });
    wall_v(im, iso, v1, u0, u1, top_h - 2, top_h, [&](float, float) { return PLANK[2]; });
    for (float v : {v0 + 0.15f, v1 - 0.15f}) leg(u1 - 0.05f, v);
    // On the bench: a crate of ripe fruit, a packed box tied with cord, a sack.
    auto box = [&](float uc, float vc, float su, float sv, float h0, float h1, const Ramp& r) {
        plane(im, iso, iso.top(uc - su, uc + su, vc - sv, vc + sv, h1), h1, 0, 0,
              [&](float, float) { return r[3]; });
        wall_u(im, iso, uc + su, vc - sv, vc + sv, h0, h1, [&](float, float h) { return r[h > h1 - 1 ? 2 : 1]; });
        wall_v(im, iso, vc + sv, uc - su, uc + su, h0, h1, [&](float, float h) { return r[h > h1 - 1 ? 3 : 2]; });
    };
    box(0, -1.2f, 0.28f, 0.32f, top_h, top_h + 6, PLANK);            // the fruit crate
    for (auto [dx, dy] : {std::pair{-2, 0}, {1, -1}, {3, 1}, {0, 2}}) {
        const P c = iso.at(0, -1.2f, top_h + 6);
        draw::ellipse(im, c.x + float(dx), c.y + float(dy), 2.2f, 1.8f, RIPE[3]);
        im.set(int(c.x) + dx - 1, int(c.y) + dy - 1, RIPE[4]);
    }
    box(0.02f, -0.2f, 0.26f, 0.3f, top_h, top_h + 5, CANVAS);         // a packed box
    box(0.02f, -0.2f, 0.2f, 0.24f, top_h + 5, top_h + 9, CANVAS);     // and another on it
    {
        const P a = iso.at(0.28f, -0.2f, top_h + 7), b = iso.at(0.28f, -0.2f, top_h);
        draw::line(im, int(a.x), int(a.y), int(b.x), int(b.y), RIPE[1]);   // the cord
    }
    {
        const P s = iso.at(0, 0.6f, top_h);                              // a sack slumped at the end
        draw::ellipse(im, s.x, s.y - 3, 5, 3.5f, CANVAS[1]);
        draw::ellipse(im, s.x - 1, s.y - 4, 3, 2, CANVAS[2]);
    }
    draw::outline(im, draw::INK);
    return im;
}

}  // namespace
}  // namespace bake::isles

BAKE_ART(isles_props) {
    using namespace bake::isles;
    sink.add("truck", truck());
    sink.add("angkong", angkong());
    sink.add("garden_boat", boat());
    sink.add("packbench", packbench());
}
