#pragma once
// Drawing buildings on the slanted grid: faces painted pixel by pixel with the
// face's own coordinates (along it and up it), so wall weaves, planks and
// thatch rows line up with the face they are on.
#include <functional>
#include <vector>

#include "tools/bake/art/draw.hpp"
#include "tools/bake/art/isles_look.hpp"

namespace bake::isles {

using draw::Iso;
using draw::P;

// f(u, h) -> colour (CLEAR skips) for the wall at fixed v running along u.
inline void wall_v(Img& im, const Iso& iso, float v, float u0, float u1, float h0, float h1,
                   const std::function<uint32_t(float u, float h)>& f) {
    draw::each_in_poly(iso.face_v(v, u0, u1, h0, h1), [&](int x, int y) {
        const float u = (float(x) + 0.5f - iso.o.x) / 16.0f + v;
        const float h = iso.o.y + 8 * (u + v) - (float(y) + 0.5f);
        const uint32_t c = f(u, h);
        if (draw::solid(c)) im.set(x, y, c);
    });
}

// f(v, h) for the wall at fixed u running along v.
inline void wall_u(Img& im, const Iso& iso, float u, float v0, float v1, float h0, float h1,
                   const std::function<uint32_t(float v, float h)>& f) {
    draw::each_in_poly(iso.face_u(u, v0, v1, h0, h1), [&](int x, int y) {
        const float v = u - (float(x) + 0.5f - iso.o.x) / 16.0f;
        const float h = iso.o.y + 8 * (u + v) - (float(y) + 0.5f);
        const uint32_t c = f(v, h);
        if (draw::solid(c)) im.set(x, y, c);
    });
}

// f(u, v) for a polygon lying in the plane h = a + b u + c v (roofs, floors).
inline void plane(Img& im, const Iso& iso, const std::vector<P>& poly, float a, float b, float c,
                  const std::function<uint32_t(float u, float v)>& f) {
    draw::each_in_poly(poly, [&](int x, int y) {
        const float A = (float(x) + 0.5f - iso.o.x) / 16.0f;   // u - v
        const float v = ((float(y) + 0.5f) - iso.o.y - 8 * A + a + b * A) / (16 - b - c);
        const float u = A + v;
        const uint32_t col = f(u, v);
        if (draw::solid(col)) im.set(x, y, col);
    });
}

// Woven bamboo walls (gedek) and the straw of thatch.
inline const Ramp BAMBOO{0x4a3a2e, 0x7a6244, 0xa48a5c, 0xc8ac74, 0xe2ca92};

// A weave: small diagonal chequers, one tone apart, around the face's tone.
inline uint32_t weave(float s, float h, int tone) {
    const int a = int(std::floor(s / 2.0f)), b = int(std::floor(h / 2.0f));
    return BAMBOO[tone + ((a + b) & 1)];
}

}  // namespace bake::isles
