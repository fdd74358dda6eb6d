#pragma once
// Plant drawing shared by the isles' tree painters: leafy crowns built from
// lit clumps, bark trunks and the selective outline every plant gets.
#include <vector>

#include "tools/bake/art/draw.hpp"
#include "tools/bake/art/isles_look.hpp"

namespace bake::isles {

using draw::Blob;
using draw::P;

// A leafy mass: clumps lit one by one by the sun, with a little leaf texture
// fixed to each clump (so it travels with the clump when the crown sways).
// `shift` moves every clump sideways by its own amount (one entry per blob,
// or none). `top_tones` caps the brightest tone used.
struct FoliageStyle {
    const Ramp* ramp = &LEAF;
    float bias = 0.0f;       // moves the light bands up (brighter) or down
    float speck = 0.25f;     // noise on the clump light, for a ragged leaf edge between tones
    float glint = 0.0f;      // share of the brightest band that takes the top tone
    int lo = 1, hi = 4;      // ramp range for shaded..lit clumps
    // The whole mass, lit as one: it sets each clump's base tone, so the shade
    // side stays dark however bright its clumps are.
    float mx = 20, my = 24, mrx = 16, mry = 14;
    float rim = 0.82f;       // how far out a clump's shade rim starts
    float cap = 0.78f, shade = 0.42f;   // a clump's own light above / below these shifts a tone
};

// The blob's shift, 0 when none is given.
inline int i_shift(const std::vector<int>& shift, int i) {
    return i >= 0 && size_t(i) < shift.size() ? shift[size_t(i)] : 0;
}

inline void paint_foliage(Img& im, std::vector<Blob> blobs, const std::vector<int>& shift,
                          const FoliageStyle& st, uint32_t seed) {
    for (size_t i = 0; i < blobs.size() && i < shift.size(); ++i) blobs[i].x += float(shift[i]);
    const draw::BlobField f = draw::light_blobs(im.w, im.h, blobs);
    const int span = st.hi - st.lo + 1;
    for (int y = 0; y < im.h; ++y)
        for (int x = 0; x < im.w; ++x) {
            const draw::BlobPixel& p = f.at(x, y);
            if (p.blob < 0) continue;
            if (blobs[size_t(p.blob)].tag == 1) {   // the crown's dark inside, seen through gaps
                im.set(x, y, (*st.ramp)[draw::rnd(x, y, seed) < 0.3f ? st.lo - 1 : st.lo]);
                continue;
            }
            const int sx = i_shift(shift, p.blob);
            // Clump-local coordinates keep the texture still on the clump.
            const int lx = x - sx, ly = y;
            const uint32_t s = seed + uint32_t(p.blob) * 7919u;
            // Each clump takes a base tone from where it sits on the whole
            // mass, then a lit cap and a shade rim from its own roundness.
            const Blob& bl = blobs[size_t(p.blob)];
            const float gu = (bl.x - float(sx) - st.mx) / st.mrx, gv = (bl.y - st.my) / st.mry;
            const float gz = std::sqrt(std::max(0.05f, 1.0f - std::min(0.95f, gu * gu + gv * gv)));
            const float g = draw::lit({gu, gv, gz}, 0.3f) + st.bias;
            int t = st.lo + draw::band(g, span - 1);
            const float n = draw::rnd(lx, ly, s);
            const float l = p.light + (n - 0.5f) * st.speck;
            if (l > st.cap) t += 1;
            else if (l < st.shade || p.u * 0.7f + p.v > st.rim) t -= 1;
            t = std::clamp(t, st.lo, st.hi);
            if (t == st.hi && st.glint > 0 && draw::rnd(lx + 101, ly, s) < st.glint && p.u < -0.1f && p.v < -0.1f)
                t = st.hi + 1;
            im.set(x, y, (*st.ramp)[t]);
        }
}

// A tapering trunk from `base` up to `top`, bent through `mid`, lit from the
// left; `w0` and `w1` are the widths at the base and the top.
inline void paint_trunk(Img& im, P base, P mid, P top, float w0, float w1, const Ramp& bark, uint32_t seed,
                        int lo = 1, int hi = 4) {
    const int y0 = int(std::floor(top.y)), y1 = int(std::ceil(base.y));
    for (int y = y0; y <= y1; ++y) {
        // t along the trunk from the base (0) to the top (1), found by the row.
        const float t = std::clamp((base.y - float(y)) / std::max(1.0f, base.y - top.y), 0.0f, 1.0f);
        const P c = draw::bezier(base, mid, top, t);
        const float hw = (w0 + (w1 - w0) * t) * 0.5f;
        const int xa = int(std::floor(c.x - hw + 0.5f)), xb = int(std::floor(c.x + hw - 0.5f));
        for (int x = xa; x <= xb; ++x) {
            const float u = xb > xa ? (float(x - xa) / float(xb - xa)) * 2 - 1 : 0;   // -1 left .. 1 right
            float l = draw::lit({u, 0.0f, std::sqrt(std::max(0.0f, 1 - u * u))});
            // Bark streaks running along the trunk.
            const float n = draw::vnoise(float(x - int(c.x)) * 3.0f, float(y), 3.0f, seed);
            l += (n - 0.5f) * 0.35f;
            const int tn = std::clamp(lo + draw::band(l, hi - lo + 1), lo, hi);
            im.set(x, y, bark[tn]);
        }
    }
}

// A branch: a line of bark, lit on its upper side.
inline void paint_branch(Img& im, P a, P b, const Ramp& bark, int thick = 1) {
    draw::each_on_line(int(a.x), int(a.y), int(b.x), int(b.y), [&](int x, int y, float) {
        im.set(x, y, bark[3]);
        if (thick > 1) im.set(x, y + 1, bark[1]);
    });
}

struct Frond {
    P tip;          // where the frond ends
    float arch;     // how far the middle lifts above the straight line (px)
    float leaf;     // leaflet length at the frond's middle
    int tone;       // 0 lit front frond, -1 a frond further back
    bool dry = false;   // an old frond hanging brown
    const Ramp* ramp = &FROND;
    float hang = 0.9f;  // how much the lower leaflets droop (palms hang, ferns spread)
};

// One pinnate frond (a palm's or a fern's): a curved stalk with leaflets,
// the upper row short and swept toward the tip, the lower row hanging; only
// the tip moves with `sway`.
inline void paint_frond(Img& im, P base, const Frond& f, int sway, uint32_t seed) {
    const Ramp& R = *f.ramp;
    // The frond's own curve; only its outer half swings with `sway`, so the
    // part near its base (where bunches sit) stays put.
    const P tip0 = f.tip;
    const P mid{(base.x + tip0.x) * 0.5f, (base.y + tip0.y) * 0.5f - f.arch};
    auto at = [&](float t) {
        P p = draw::bezier(base, mid, tip0, t);
        const float k = std::max(0.0f, (t - 0.5f) * 2.0f);
        p.x += float(sway) * k * k;
        return p;
    };
    const P tip = tip0;
    const float len = std::hypot(tip.x - base.x, tip.y - base.y);
    const int n = std::max(8, int(len * 2.2f));
    for (int i = 0; i <= n; ++i) {
        const float t = float(i) / float(n);
        const P p = at(t);
        const P q = at(std::min(1.0f, t + 0.03f));
        float dx = q.x - p.x, dy = q.y - p.y;
        const float dl = std::max(0.001f, std::hypot(dx, dy));
        dx /= dl; dy /= dl;
        // Leaflets past the frond's bare base, the two rows taking turns: the
        // upper row short and swept toward the tip, the lower row hanging.
        if (t > 0.12f && i % 2 == 0) {
            const bool upper = i % 4 == 0;
            float ux = -dy, uy = dx;             // the normal that points up
            if (uy > 0) { ux = -ux; uy = -uy; }
            const float L = f.leaf * std::sqrt(std::sin(3.14159f * std::min(1.0f, t * 1.05f))) * (1.0f - 0.3f * t);
            float lx, ly, Lk;
            if (upper) { lx = dx * 0.75f + ux * 0.55f; ly = dy * 0.75f + uy * 0.55f + 0.25f; Lk = L * 0.7f; }
            else { lx = dx * 0.35f - ux * 0.45f; ly = dy * 0.35f - uy * 0.45f + f.hang; Lk = L; }
            const float ll = std::max(0.001f, std::hypot(lx, ly));
            lx /= ll; ly /= ll;
            Lk *= 0.85f + 0.3f * draw::rnd(i, 0, seed);
            const int steps = std::max(1, int(std::round(Lk)));
            for (int k = 1; k <= steps; ++k) {
                const int x = int(std::floor(p.x + lx * float(k))), y = int(std::floor(p.y + ly * float(k)));
                int tone = (upper ? 4 : 3) + f.tone;
                if (k == steps && !upper) tone -= 1;   // hanging tips darken into the shade below
                if (t > 0.85f) tone -= 1;
                im.set(x, y, f.dry ? DRYLEAF[std::clamp(tone - 1, 1, 4)] : R[std::clamp(tone, 1, 5)]);
            }
        }
    }
    // The stalk on top of its leaflets.
    for (int i = 0; i <= n; ++i) {
        const float t = float(i) / float(n);
        const P p = at(t);
        const int tone = (t < 0.5f ? 4 : 3) + f.tone;
        im.set(int(std::floor(p.x)), int(std::floor(p.y)),
               f.dry ? DRYLEAF[std::clamp(tone - 1, 1, 4)] : R[std::clamp(tone, 1, 5)]);
    }
}

// The plants' outline: a dark ring in the darkest tone of the neighbour's
// ramp, one step lighter on the sunlit upper-left side so the lit edge reads
// softer than the shade edge.
inline void plant_outline(Img& im, const std::vector<const Ramp*>& ramps) {
    draw::outline_fn(im, [&](uint32_t c, int dx, int dy) {
        for (const Ramp* r : ramps)
            if (r->find(c) >= 0) return (dx > 0 || dy > 0) && r->find(c) >= 3 ? (*r)[1] : (*r)[0];
        return draw::INK;
    });
}

}  // namespace bake::isles
