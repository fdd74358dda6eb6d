// The old mill of LINDUNG and its yard: "mill" (the broken look on the left,
// the repaired one on the right, each MILL_FW wide), "sawshed" (2 frames, the
// saw running) and "logpile" (4 yard stages).
//
// The mill's scene data entry is [x, y, MILL_OX, MILL_OY, MILL_FW] (see
// isles_anchors.hpp): its foot (the front ground corner) sits at (MILL_OX,
// MILL_OY) of each look. From the
// foot the footprint runs to (-80, -40), (-22.4, -68.8) and (57.6, -28.8);
// the door is at (-53, -11) on the lower-left face, the chimney top at
// (-19, -139) and the lit window at (8, -24).
#include "tools/bake/art.hpp"
#include "tools/bake/art/isles_anchors.hpp"
#include "tools/bake/art/isles_build.hpp"

namespace bake::isles {
namespace {


// Corrugated tin: ridges every 2 px across the slope, rust in patches.
uint32_t tin(float across, float along, int base, bool rusty, uint32_t seed) {
    int t = base + ((int(std::floor(along)) % 2 == 0) ? 1 : 0);
    if (std::fmod(across, 6.0f) < 1.0f) t -= 1;   // the sheet laps
    const float r = draw::vnoise(along, across, 5.0f, seed);
    if (rusty && r > 0.6f) return CLOTH_RUST[std::clamp(t - 1, 0, 3)];
    return METAL[std::clamp(t, 1, 4)];
}

inline const Ramp BRICK{0x3a1e22, 0x6e3226, 0x8e4430, 0xa85a3a, 0xc07a52};

// Brick: courses of 3 px, bonds staggered every other course.
uint32_t brick(float s, float h, int tone, bool worn, uint32_t seed) {
    const int course = int(std::floor(h / 3.0f));
    const int bx = int(std::floor((s + float(course % 2) * 3) / 6.0f));
    if (std::fmod(h, 3.0f) < 1.0f || std::fmod(s + float(course % 2) * 3, 6.0f) < 1.0f) return BRICK[tone - 1];
    int t = tone + (draw::rnd(bx, course, seed) < 0.25f ? -1 : 0);
    if (worn && draw::rnd(bx, course, seed + 1) < 0.12f) return STONE[2];
    return BRICK[std::clamp(t, 1, 4)];
}

Img mill_look(bool fixed) {
    Img im(MILL_FW, MILL_H);
    const Iso iso{{float(MILL_OX), float(MILL_OY)}};
    const float U0 = -5.0f, V0 = -3.6f, WALL = 32, EAVE = 34, RIDGE = 56;
    const uint32_t seed = fixed ? 9100u : 9200u;
    const Ramp& wood = PLANK;

    // A low brick plinth, then plank walls above it.
    wall_v(im, iso, 0, U0, 0, 0, WALL, [&](float u, float h) {
        if (h < 6) return brick(u * 16, h, 3, !fixed, seed);
        const int board = int(std::floor((h - 6) / 4.0f));
        int t = (std::fmod(h - 6, 4.0f) < 1.0f) ? 2 : 3;
        if (!fixed && draw::rnd(int(std::floor(u * 3)), board, seed + 3) < 0.1f) return draw::hex(0x2a1e22);   // a board gone
        if (!fixed && draw::rnd(int(std::floor(u * 6)), board, seed + 4) < 0.25f) t -= 1;                   // weathered
        return wood[t];
    });
    wall_u(im, iso, 0, V0, 0, 0, WALL, [&](float v, float h) {
        if (h < 6) return brick(-v * 16, h, 2, !fixed, seed);
        int t = (std::fmod(h - 6, 4.0f) < 1.0f) ? 1 : 2;
        if (!fixed && draw::rnd(int(std::floor(-v * 3)), int(h / 4), seed + 5) < 0.1f) return draw::hex(0x2a1e22);
        return wood[t];
    });
    // Corner posts.
    auto post = [&](float u, float v, float h0, float h1) {
        const P b = iso.at(u, v, h0), t = iso.at(u, v, h1);
        draw::rect(im, int(b.x) - 1, int(t.y), 3, int(b.y - t.y), wood[1]);
        draw::rect(im, int(b.x) - 1, int(t.y), 1, int(b.y - t.y), wood[3]);
    };
    post(0, 0, 6, WALL + 1);
    post(U0, 0, 6, WALL + 1);
    post(0, V0, 6, WALL + 1);
    // The big sliding door on the lower-left face, round the door point (-53, -11).
    wall_v(im, iso, 0, -3.0f, -1.7f, 0, 22, [&](float u, float h) {
        if (h > 21 || u < -2.94f || u > -1.76f) return wood[1];
        if (!fixed && u > -2.3f) return draw::hex(0x2a1e22);                // hanging open, dark inside
        const bool brace = std::fabs((u + 2.35f) * 16 - (h - 11) * 0.9f) < 1.0f;   // a diagonal brace
        return brace ? wood[1] : wood[std::fmod(u * 16, 4.0f) < 1 ? 2 : 3];
    });
    // Windows on the long face, and the lit one on the short face (8, -24).
    for (float u : {-4.3f, -1.0f})
        wall_v(im, iso, 0, u, u + 0.55f, 14, 24, [&](float uu, float h) {
            if (h < 14.8f || h > 23.2f || uu < u + 0.06f || uu > u + 0.49f) return wood[1];
            if (!fixed) return (std::fmod(h, 3.0f) < 1.5f) ? wood[2] : draw::hex(0x2a1e22);   // boarded over
            return (uu < u + 0.2f && h > 19) ? draw::hex(0x9ad6c8) : draw::hex(0x3a5a6a);
        });
    wall_u(im, iso, 0, -0.85f, -0.25f, 14, 24, [&](float v, float h) {
        if (h < 14.8f || h > 23.2f || v < -0.79f || v > -0.31f) return wood[1];
        if (!fixed) return (std::fmod(h, 3.0f) < 1.5f) ? wood[1] : draw::hex(0x2a1e22);
        return (v > -0.55f && h < 19) ? draw::hex(0xfff3c0) : draw::hex(0xf7c552);   // lamplight
    });

    // The roof: a gable along u, tin sheets; the lit slope faces down-left.
    const float ru0 = U0 - 0.15f, ru1 = 0.15f, rvf = 0.2f, rvb = V0 - 0.1f, rvr = V0 / 2;
    const float kf = (RIDGE - EAVE) / (rvf - rvr);
    // The gable end above the short face.
    draw::each_in_poly({iso.at(0, 0, WALL), iso.at(0, V0, WALL), iso.at(0, rvr, RIDGE - 2)}, [&](int x, int y) {
        const float v = 0 - (float(x) + 0.5f - iso.o.x) / 16.0f;
        int t = std::fmod(-v * 16, 4.0f) < 1 ? 1 : 2;
        im.set(x, y, wood[t]);
    });
    // A round vent in the gable.
    {
        const P c = iso.at(0, rvr, 44);
        draw::ellipse(im, c.x, c.y, 3, 3, fixed ? wood[1] : draw::hex(0x2a1e22));
        if (fixed) draw::ellipse(im, c.x, c.y, 2, 2, draw::hex(0x3a5a6a));
    }
    // The back slope (a sliver behind the ridge), then the front slope.
    plane(im, iso,
          {iso.at(ru0, rvr, RIDGE), iso.at(ru1, rvr, RIDGE), iso.at(ru1, rvb, EAVE), iso.at(ru0, rvb, EAVE)},
          RIDGE - kf * rvr, 0, kf, [&](float u, float v) { return tin((v - rvb) * 16, u * 16, 1, !fixed, seed + 6); });
    plane(im, iso,
          {iso.at(ru0, rvf, EAVE), iso.at(ru1, rvf, EAVE), iso.at(ru1, rvr, RIDGE), iso.at(ru0, rvr, RIDGE)},
          EAVE + kf * rvf, 0, -kf, [&](float u, float v) {
              const float across = (rvf - v) * 16, along = u * 16;
              if (!fixed) {
                  // Holes where sheets have blown away, the rafters showing through.
                  const float hole = draw::vnoise(along, across, 9.0f, seed + 7);
                  if (hole > 0.68f) return std::fmod(along, 8.0f) < 2.0f ? wood[1] : draw::hex(0x2a1e22);
              }
              return tin(across, along, 2, !fixed, seed + 8);
          });
    // Ridge cap and eave line.
    {
        const P a = iso.at(ru0, rvr, RIDGE), b = iso.at(ru1, rvr, RIDGE);
        draw::each_on_line(int(a.x), int(a.y), int(b.x), int(b.y), [&](int x, int y, float) {
            im.set(x, y, METAL[4]); im.set(x, y + 1, METAL[2]);
        });
        const P c = iso.at(ru0, rvf, EAVE), d = iso.at(ru1, rvf, EAVE);
        draw::each_on_line(int(c.x), int(c.y), int(d.x), int(d.y), [&](int x, int y, float) { im.set(x, y, METAL[1]); });
        const P e = iso.at(ru1, rvf, EAVE), f = iso.at(ru1, rvr, RIDGE), g = iso.at(ru1, rvb, EAVE);
        draw::each_on_line(int(e.x), int(e.y), int(f.x), int(f.y), [&](int x, int y, float) { im.set(x, y, wood[2]); });
        draw::each_on_line(int(f.x), int(f.y), int(g.x), int(g.y), [&](int x, int y, float) { im.set(x, y, wood[1]); });
    }

    // The brick chimney behind the roof, its top at (-19, -139) from the foot.
    {
        const float cu = -2.74f, cv = -1.56f, top = fixed ? 104.6f : 86.0f;
        const P b = iso.at(cu, cv, RIDGE - 8), t = iso.at(cu, cv, top);
        const int x0 = int(std::lround(b.x)) - 4;
        for (int y = int(t.y); y < int(b.y); ++y)
            for (int x = x0; x < x0 + 9; ++x) {
                const float s = float(x - x0), h = b.y - float(y);
                int tone = s < 2 ? 4 : s > 6 ? 2 : 3;
                uint32_t c = brick(s + 3, h, tone, !fixed, seed + 9);
                if (!fixed && y < int(t.y) + 3 && draw::rnd(x, y, seed + 10) < 0.5f) continue;   // crumbled top
                im.set(x, y, c);
            }
        if (fixed) {   // a rim round the top
            draw::rect(im, x0 - 1, int(t.y) - 1, 11, 2, STONE[3]);
            draw::rect(im, x0 - 1, int(t.y) - 1, 11, 1, STONE[4]);
        }
    }
    // Weeds at the foot of the broken mill; a fresh step before the repaired door.
    if (!fixed) {
        draw::Rng rng(seed + 11);
        for (int k = 0; k < 26; ++k) {
            const float u = rng.range(U0 + 0.2f, -0.1f);
            const P p = iso.at(u, 0.05f, 0);
            const int hgt = rng.irange(2, 6);
            for (int y = 0; y < hgt; ++y) im.set(int(p.x) + (y > 2 ? rng.irange(-1, 1) : 0), int(p.y) - y, LEAF[2 + (y % 2)]);
        }
        for (int k = 0; k < 10; ++k) {
            const float v = rng.range(V0 + 0.2f, -0.1f);
            const P p = iso.at(0.05f, v, 0);
            for (int y = 0; y < rng.irange(2, 5); ++y) im.set(int(p.x), int(p.y) - y, LEAF[2 + (y % 2)]);
        }
    } else {
        plane(im, iso, iso.top(-2.9f, -1.8f, 0, 0.35f, 2), 2, 0, 0, [&](float, float) { return STONE[4]; });
        wall_v(im, iso, 0.35f, -2.9f, -1.8f, 0, 2, [&](float, float) { return STONE[2]; });
    }
    draw::outline(im, draw::INK);
    return im;
}

// ---- saw shed: 80x76 frames, feet at (30, 71) --------------------------------------------

Img sawshed(int frame) {
    Img im(80, 76);
    const Iso iso{{31, 70}};   // the posts stand at the feet + (1, -1)
    const float U0 = -1.5f, V0 = -2.75f, ROOF_BACK = 30, ROOF_FRONT = 26;
    auto post = [&](float u, float v, float h1) {
        const P b = iso.at(u, v, 0), t = iso.at(u, v, h1);
        draw::rect(im, int(b.x) - 1, int(t.y), 2, int(b.y - t.y) + 1, PLANK[2]);
        draw::rect(im, int(b.x) - 1, int(t.y), 1, int(b.y - t.y) + 1, PLANK[3]);
    };
    post(U0, V0, ROOF_BACK);
    post(U0, 0, ROOF_BACK);
    // Sawdust on the ground under the bench.
    draw::each_in_ellipse(iso.at(-0.75f, -1.375f).x, iso.at(-0.75f, -1.375f).y + 2, 18, 6, [&](int x, int y, float u, float v) {
        if (draw::rnd(x, y, 9300) < 0.45f - 0.4f * (u * u + v * v)) im.set(x, y, CUT[draw::rnd(x, y, 9301) < 0.6f ? 1 : 2]);
    });
    // The saw bench: a heavy table along v with a log on it and the round blade.
    const float bu0 = -0.75f, bu1 = -0.1f, bv0 = -2.2f, bv1 = -0.55f, bh = 9;
    for (float v : {bv0 + 0.1f, bv1 - 0.1f}) {
        const P b = iso.at(bu1 - 0.05f, v, 0), t = iso.at(bu1 - 0.05f, v, bh);
        draw::rect(im, int(b.x) - 1, int(t.y), 2, int(b.y - t.y) + 1, PLANK[1]);
    }
    plane(im, iso, iso.top(bu0, bu1, bv0, bv1, bh), bh, 0, 0, [&](float, float v) {
        return PLANK[int(std::floor(v * 8)) % 2 ? 3 : 4];
    });
    wall_u(im, iso, bu1, bv0, bv1, bh - 2, bh, [&](float, float) { return PLANK[1]; });
    wall_v(im, iso, bv1, bu0, bu1, bh - 2, bh, [&](float, float) { return PLANK[2]; });
    // The log being cut, lying along the bench.
    for (float v = bv0 - 0.2f; v <= bv1 + 0.3f; v += 0.02f) {
        const P c = iso.at(-0.45f, v, bh + 3);
        draw::ellipse(im, c.x, c.y, 2.6f, 2.6f, BARK[2]);
        im.set(int(c.x), int(c.y) - 2, BARK[3]);
    }
    {
        const P c = iso.at(-0.45f, bv1 + 0.3f, bh + 3);
        draw::ellipse(im, c.x, c.y, 2.4f, 2.4f, CUT[2]);
        im.set(int(c.x), int(c.y), CUT[0]);
    }
    // The round blade standing in the log; frame 1 turns its teeth.
    {
        const P c = iso.at(-0.2f, -1.3f, bh + 5);
        draw::each_in_ellipse(c.x, c.y, 5, 5, [&](int x, int y, float u, float v) {
            const float d = std::sqrt(u * u + v * v), a = std::atan2(v, u);
            const int tooth = int(std::floor((a + 3.14159f) / 3.14159f * 6 + float(frame) * 0.5f)) % 2;
            if (d > 0.8f && tooth) return;
            im.set(x, y, d < 0.3f ? METAL[1] : (u + v < 0 ? METAL[4] : METAL[3]));
        });
        if (frame == 1)   // sawdust flying off the blade
            for (auto [dx, dy] : {std::pair{6, -2}, {8, -4}, {7, 1}, {10, -1}}) im.set(int(c.x) + dx, int(c.y) + dy, CUT[3]);
    }
    post(0, V0, ROOF_FRONT + 2);
    post(0, 0, ROOF_FRONT);
    // A lean-to roof of tin, high at the back and low at the front.
    const float ub = U0 - 0.2f, uf = 0.1f;
    const float k = (ROOF_BACK - ROOF_FRONT) / (0 - U0);               // the fall of the roof per unit of u
    const float hb = ROOF_BACK + k * 0.2f, hf = ROOF_FRONT - k * 0.2f;  // its heights at the overhangs
    plane(im, iso, {iso.at(ub, 0.2f, hb), iso.at(uf, 0.2f, hf), iso.at(uf, V0, hf), iso.at(ub, V0, hb)},
          hf + k * uf, -k, 0, [&](float u, float v) {
              return tin((0.2f - u) * 16, v * 16, 2, false, 9400);
          });
    {
        const P a = iso.at(uf, 0.2f, hf), b = iso.at(uf, V0, hf);
        draw::each_on_line(int(a.x), int(a.y), int(b.x), int(b.y), [&](int x, int y, float) {
            im.set(x, y + 1, METAL[1]);
        });
    }
    draw::outline(im, draw::INK);
    return im;
}

// ---- log pile: 48x36 frames, feet at (4, 31), one frame per yard stage ----------------------

struct Log {
    float u, h;   // across the pile and up; every log runs along v
    float v0, v1;
};

void log_along_v(Img& im, const Iso& iso, const Log& l, float r) {
    // The body, far end first, so the near end's cut face sits on top.
    for (float v = l.v1; v <= l.v0; v += 0.02f) {
        const P c = iso.at(l.u, v, l.h + r);
        draw::each_in_ellipse(c.x, c.y, r, r, [&](int x, int y, float, float vv) {
            im.set(x, y, BARK[vv < -0.45f ? 4 : vv < 0.2f ? 3 : vv < 0.7f ? 2 : 1]);
        });
    }
    const P c = iso.at(l.u, l.v0, l.h + r);
    draw::each_in_ellipse(c.x, c.y, r, r, [&](int x, int y, float u, float v) {
        const float d = std::sqrt(u * u + v * v);
        im.set(x, y, d > 0.75f ? CUT[0] : d > 0.4f ? CUT[2] : (u + v < 0 ? CUT[3] : CUT[1]));
    });
}

Img logpile(int stage) {
    Img im(48, 36);
    const Iso iso{{4, 31}};
    const float r = 2.4f;
    // Logs along v with their cut ends lined up facing the lower left, rows
    // side by side in u, each layer resting in the grooves of the one below;
    // the pile stays low enough to fit over its foot.
    std::vector<Log> logs;
    auto layer = [&](int n, int level, float len) {
        const float u0 = 0.2f - 0.16f * float(level);
        for (int i = 0; i < n; ++i) {
            const float u = u0 - 0.32f * float(i);
            const float v0 = u - 0.15f - 0.04f * float((i + level) % 2);
            logs.push_back({u, 4.2f * float(level), v0, v0 - len + 0.08f * float((i + level) % 3)});
        }
    };
    const int rows[4][3] = {{2, 0, 0}, {3, 1, 0}, {3, 2, 0}, {3, 2, 1}};
    for (int level = 0; level < 3; ++level) layer(rows[stage - 1][level], level, level == 2 ? 1.4f : 1.8f);
    std::stable_sort(logs.begin(), logs.end(), [](const Log& a, const Log& b) { return a.u + a.h * 0.02f < b.u + b.h * 0.02f; });
    for (const Log& l : logs) log_along_v(im, iso, l, r);
    draw::outline(im, draw::INK);
    return im;
}

}  // namespace
}  // namespace bake::isles

BAKE_ART(isles_mill) {
    using namespace bake::isles;
    sink.add("mill", bake::draw::hstrip({mill_look(false), mill_look(true)}));
    sink.add("sawshed", bake::draw::hstrip({sawshed(0), sawshed(1)}));
    sink.add("logpile", bake::draw::hstrip({logpile(1), logpile(2), logpile(3), logpile(4)}));
}
