#pragma once
// The city's props, modelled on the fixed boxes and round bases they stand
// on: the two market stalls and the bench (one image, cut in three by the
// scene), the plaza's column, the fountain, the depot's scale with its dial,
// the crates, the depot counter, the quay's bollards and the boats moored
// along it. Each prop gives its solids and the world rectangle its picture
// covers; city_props.cpp paints them and city_ground.cpp writes where they go.
#include <cmath>
#include <string>
#include <vector>

#include "tools/bake/art/city_layout.hpp"
#include "tools/bake/art/city_look.hpp"

namespace bake::city {

inline const Ramp LEAVES_POT{0x173a35, 0x22603f, 0x2f8a3e, 0x58b548, 0x8fd14f};

// ---- shared shaders -------------------------------------------------------------------

// Planks along one face coordinate: boards of `w` px with dark joints.
inline uint32_t planks(const Ramp& r, int tone, double along_px, double across, uint32_t seed, int w = 3) {
    const int b = int(std::floor(along_px)) / w;
    if (int(std::floor(along_px)) % w == 0) return r[tone - 1];
    const double n = rnd(b, int(std::floor(across * 0.25)), seed);
    return r[tone + (n < 0.2 ? -1 : n > 0.85 ? 1 : 0)];
}

// Tone of a face by the convention of the whole game: tops brightest, fronts
// (+tj, facing down-left) lit, sides (+ti, facing down-right) in shade.
inline int face_tone(const Hit& h, int top, int front, int side) {
    if (h.face == TOP) return top;
    if (h.face == SIDE_J) return front;
    if (h.face == SIDE_I) return side;
    const double l = light(h.n);
    return int(std::round(side + (top - side) * l));
}

inline uint32_t round_tone(const Ramp& r, const Hit& h, double lo = 0.1, double hi = 0.95) {
    if (h.face == TOP) return r[r.n() - 2];
    return tone(r, lo + (hi - lo) * light(h.n, 0.5));
}

// A footprint box of the tables, raised from h0 to h1.
inline BoxS raise(const port::Box& b, double h0, double h1) { return {b.ti0, b.ti1, b.tj0, b.tj1, h0, h1}; }

// ---- market stalls and the bench (pdec_stalls) ------------------------------------------------

struct StallLook {
    const Ramp* cloth;   // the canopy's stripes
    const Ramp* paint;   // the counter's painted front
    bool tools;          // the tool seller's wares, or fruit and cloth
};

// The canopies are drawn a shade inside the shadow's plane (0.06 tiles, a
// pixel) at the back and the right: the scene cuts the two stalls from
// rectangles 92 px apart, and the full plane would cross from one into the other.
constexpr double DRAWN_ROOF_BEFORE = port::STALL_ROOF_BEFORE - 0.06, DRAWN_ROOF_TI = port::STALL_ROOF_TI - 0.06;
// The seller stands behind the stall (MANG UJANG at the tables' KEEPER, an
// idler behind the fruit stall), under the canopy's back edge as the shadow
// plane has it; seen from the street the whole canopy would hide them. The
// painted canopy stops this far inside the stall's back edge instead, low
// enough that the seller's head and shoulders show over it.
constexpr double DRAWN_ROOF_BACK = 0.8;

inline std::vector<Part> stall_parts(const port::Box& f, const StallLook& look, uint32_t seed) {
    std::vector<Part> parts;
    const double ti0 = f.ti0, tj0 = f.tj0, ti1 = f.ti0 + port::STALL_W, tj1 = f.tj0 + port::STALL_D;
    const Ramp* paint = look.paint;
    // the counter
    parts.push_back(box(1, {ti0, ti1, tj0 + 0.25, tj1, 0, port::STALL_COUNTER_H}, [paint, seed, ti0](const Hit& h) {
        if (h.face == TOP) {
            // the counter top: boards
            return planks(WOOD, 4, (h.p.ti - ti0) * 16, h.p.tj * 16, seed);
        }
        const int y = int(h.p.h);
        if (y >= 7) return WOOD[h.face == SIDE_I ? 2 : 4];   // the top's edge
        if (y < 1) return WOOD_DARK[2];
        const int tone = h.face == SIDE_I ? 2 : 4;
        const double along = h.face == SIDE_J ? (h.p.ti - ti0) * 16 : h.p.tj * 16;
        if (int(along) % 5 == 0) return (*paint)[tone - 2];
        return (*paint)[tone];
    }));
    // goods on the counter
    Rng rng(seed);
    for (int k = 0; k < 5; ++k) {
        const double gi = ti0 + 0.25 + k * 0.42, gj = tj0 + 0.55 + rng.range(-0.1, 0.15);
        if (look.tools) {
            // blades and sickles laid out, handles toward the buyer
            const double len = rng.range(0.25, 0.35);
            parts.push_back(box(2, {gi, gi + 0.09, gj, gj + len, 9, 10}, [](const Hit& h) {
                return h.face == TOP ? WOOD[4] : WOOD[2];
            }));
            parts.push_back(box(2, {gi - 0.03, gi + 0.12, gj - 0.2, gj, 9, 10.5}, [](const Hit& h) {
                return h.face == TOP ? hex(0xd9d2c5) : hex(0x8497a8);
            }));
        } else {
            static const uint32_t fruit[] = {0xf08a2e, 0xf7c552, 0x58b548, 0xd9502a, 0xa878b8};
            const uint32_t c = hex(fruit[rng.irange(0, 4)]);
            parts.push_back(box(2, {gi, gi + 0.3, gj - 0.15, gj + 0.2, 9, 11}, [c](const Hit& h) {
                if (h.face == TOP) return ((int(h.p.ti * 16) + int(h.p.tj * 16)) % 3 == 0) ? darker(c, 0.2) : c;
                return darker(c, h.face == SIDE_I ? 0.45 : 0.2);
            }));
        }
    }
    // wares hung from the canopy's front beam, where the buyer sees them
    // (the seller stands behind the counter, so nothing stands at the back)
    for (int k = 0; k < 6; ++k) {
        const double wi = ti0 + 0.2 + k * 0.36, wj = tj1 + 0.08;
        if (look.tools) {
            // blades on short handles, steel and wood by turns
            parts.push_back(box(3, {wi, wi + 0.06, wj, wj + 0.06, 16, port::STALL_ROOF_NEAR_H - 3}, [](const Hit& h) {
                return h.face == SIDE_I ? WOOD[2] : WOOD[4];
            }));
            parts.push_back(box(3, {wi - 0.03, wi + 0.1, wj, wj + 0.05, 13, 17}, [k](const Hit& h) {
                const bool steel = k % 2 == 0;
                if (h.face == SIDE_I) return steel ? hex(0x8497a8) : hex(0x5e4233);
                return steel ? (h.p.h > 15.5 ? hex(0xf6efe0) : hex(0xd9d2c5)) : hex(0x866246);
            }));
        } else {
            // cloth lengths in bright colours
            static const uint32_t cloth[] = {0xd9502a, 0xf7c552, 0x4fa6b0, 0xefe6d2, 0xa878b8, 0x58b548};
            const uint32_t c = hex(cloth[k]);
            parts.push_back(box(3, {wi, wi + 0.22, wj, wj + 0.04, 14, port::STALL_ROOF_NEAR_H - 3}, [c](const Hit& h) {
                const bool fold = int(std::floor(h.p.h)) % 4 == 0;
                return h.face == SIDE_I ? darker(c, 0.4) : (fold ? darker(c, 0.15) : c);
            }));
        }
    }
    // the canopy: one slanted plane, high at the front, with a scalloped valance
    const double r0 = ti0 - DRAWN_ROOF_BEFORE, r1 = ti0 + DRAWN_ROOF_TI;
    const double q_far = tj0 - DRAWN_ROOF_BEFORE, q1 = tj0 + port::STALL_ROOF_TJ;
    const double q0 = tj0 + DRAWN_ROOF_BACK;
    const double hn = port::STALL_ROOF_NEAR_H;
    // the plane's height where the painted canopy stops
    const double hf = port::STALL_ROOF_FAR_H + (hn - port::STALL_ROOF_FAR_H) * (q0 - q_far) / (q1 - q_far);
    // four corner posts, the back pair under the canopy's back edge
    for (double pi : {ti0, ti1 - 0.09})
        for (double pj : {q0, tj1 - 0.09})
            parts.push_back(box(4, {pi, pi + 0.09, pj, pj + 0.09, 0, pj == q0 ? hf : port::STALL_ROOF_FAR_H},
                                [](const Hit& h) { return WOOD[h.face == SIDE_I ? 1 : 3]; }));
    const Ramp* cloth = look.cloth;
    parts.push_back(plane(5, {{r0, q1, hn}, {r1, q1, hn}, {r1, q0, hf}, {r0, q0, hf}}, [cloth, r0](const Hit& h) {
        const int s = int(std::floor((h.p.ti - r0) * 16)) / 5;
        return (s % 2) ? (*cloth)[4] : hex(0xf6efe0);
    }));
    parts.push_back(plane(5, {{r0, q1, hn - 3}, {r1, q1, hn - 3}, {r1, q1, hn}, {r0, q1, hn}}, [cloth, r0, hn](const Hit& h) {
        const int x = int(std::floor((h.p.ti - r0) * 16));
        if (h.p.h < hn - 2 && x % 5 == 2) return CLEAR;
        return ((x / 5) % 2) ? (*cloth)[3] : hex(0xcfc6b8);
    }));
    parts.push_back(plane(5, {{r1, q1, hn}, {r1, q0, hf}, {r1, q0, hf - 2}, {r1, q1, hn - 3}}, [cloth](const Hit&) {
        return (*cloth)[1];
    }));
    return parts;
}

inline std::vector<Part> bench_parts() {
    std::vector<Part> parts;
    const port::Box& f = port::FEET[2];
    const port::Box& b = port::BENCH_BACK;
    // seat slab on two iron legs, a back of two rails
    parts.push_back(box(1, {f.ti0, f.ti1, f.tj0 + 0.08, f.tj1, port::BENCH_SEAT_H - 2, port::BENCH_SEAT_H}, [](const Hit& h) {
        if (h.face == TOP) return (int(std::floor(h.p.tj * 16 * 2)) % 2) ? WOOD[4] : WOOD[3];
        return WOOD[h.face == SIDE_I ? 1 : 2];
    }));
    for (double li : {f.ti0 + 0.1, f.ti1 - 0.2})
        parts.push_back(box(2, {li, li + 0.1, f.tj0 + 0.12, f.tj1 - 0.05, 0, port::BENCH_SEAT_H - 2}, [](const Hit& h) {
            return IRON[h.face == SIDE_I ? 2 : 4];
        }));
    for (double rh : {9.0, 13.0})
        parts.push_back(box(3, {b.ti0, b.ti1, b.tj0, b.tj1 + 0.02, rh, rh + 2.5}, [](const Hit& h) {
            return h.face == TOP ? WOOD[5] : WOOD[h.face == SIDE_I ? 1 : 3];
        }));
    for (double li : {b.ti0 + 0.1, b.ti1 - 0.2})
        parts.push_back(box(2, {li, li + 0.1, b.tj0, b.tj1 + 0.02, port::BENCH_SEAT_H - 2, port::BENCH_BACK_H}, [](const Hit& h) {
            return IRON[h.face == SIDE_I ? 2 : 4];
        }));
    return parts;
}

// ---- the plaza's column and the fountain --------------------------------------------------------

inline std::vector<Part> column_parts() {
    std::vector<Part> parts;
    const port::Round& c = port::ROUND[0];
    const double H = port::COLUMN_H;
    // two steps, a drum with a clock toward the square, a cornice and a little dome
    parts.push_back(cyl(1, {c.ti, c.tj, c.r, 0, 3, true}, [](const Hit& h) { return round_tone(WALL_STONE, h, 0.2, 0.95); }));
    parts.push_back(cyl(2, {c.ti, c.tj, c.r * 0.86, 3, 6, true}, [](const Hit& h) { return round_tone(WALL_CREAM, h, 0.15, 0.9); }));
    const double ci = c.ti, cj = c.tj;
    parts.push_back(cyl(3, {c.ti, c.tj, c.r * 0.7, 6, H - 10, false}, [ci, cj](const Hit& h) {
        const double l = light(h.n, 0.5);
        const int y = int(h.p.h);
        // the clock on the face toward the camera (+ti, +tj)
        const double a = h.u - std::atan2(1.0, 1.0) * 1.0;   // angle from the camera's side
        const double cx = a * 0.7 * 22.6 * 0.5, cy = y - 27.5;
        const double rr = std::hypot(cx, cy * 1.0);
        if (rr < 6.5) {
            if (rr > 5.2) return hex(0x5e4233);
            if (std::fabs(cx) < 0.7 && cy > 0 && cy < 4.5) return INK;          // the hour hand
            if (std::fabs(cy) < 0.7 && cx > 0 && cx < 3.5) return INK;          // the minute hand
            return hex(0xf6efe0);
        }
        if (y == 12 || y == 13) return tone(WALL_BRICK, 0.2 + 0.7 * l);        // a band
        if (y % 6 == 0) return tone(WALL_CREAM, 0.05 + 0.75 * l);              // stone courses
        return tone(WALL_CREAM, 0.15 + 0.85 * l);
    }));
    parts.push_back(cyl(4, {c.ti, c.tj, c.r * 0.84, H - 10, H - 7, true}, [](const Hit& h) { return round_tone(WALL_STONE, h, 0.2, 1.0); }));
    // the dome in rings, each a little smaller
    for (int k = 0; k < 4; ++k) {
        const double r = c.r * (0.66 - k * 0.14), h0 = H - 7 + k * 1.75;
        parts.push_back(cyl(5, {c.ti, c.tj, r, h0, h0 + 1.75, true}, [](const Hit& h) { return round_tone(SHUT_BLUE, h, 0.15, 1.0); }));
    }
    return parts;
}

inline std::vector<Part> fountain_parts() {
    std::vector<Part> parts;
    const port::Round& c = port::ROUND[1];
    const double ci = c.ti, cj = c.tj, r = c.r;
    // the basin's rim, its inner wall and the water
    parts.push_back(cyl(1, {ci, cj, r, 0, port::FOUNTAIN_RIM_H, false}, [](const Hit& h) {
        const int y = int(h.p.h);
        const double l = light(h.n, 0.5);
        if (y >= 5) return tone(WALL_WHITE, 0.4 + 0.6 * l);
        if ((int(std::floor(h.u * 6)) + 100) % 2 == 0 && y < 4 && y > 0) return tone(WALL_STONE, 0.1 + 0.7 * l);
        return tone(WALL_STONE, 0.2 + 0.8 * l);
    }));
    parts.push_back({1,
                     [ci, cj, r](const Sight& s, Hit& hit) {
                         // the rim's top ring
                         const double sv = (port::FOUNTAIN_RIM_H + s.Y) / 8.0;
                         const P3 p = s.at(sv);
                         const double d = std::hypot(p.ti - ci, p.tj - cj);
                         if (d > r || d < r - 0.16) return false;
                         hit.s = sv, hit.p = p, hit.n = {0, 0, 1}, hit.face = TOP;
                         return true;
                     },
                     [](const Hit&) { return WALL_WHITE[5]; }});
    parts.push_back(cyl(2, {ci, cj, r - 0.16, 2, 4, true}, [ci, cj](const Hit& h) {
        // the water: ripples in rings round the spout
        const double d = std::hypot(h.p.ti - ci, h.p.tj - cj);
        const int ring = int(d * 9);
        if (h.face != TOP) return WATER[2];
        if (ring % 3 == 0 && d > 0.25) return hex(0x9ad6c8);
        return d > 0.85 ? WATER[3] : WATER[4];
    }));
    // the spout post and its bowl, and the falling water
    parts.push_back(cyl(3, {ci, cj, 0.13, 2, port::FOUNTAIN_POST_H - 2, true}, [](const Hit& h) { return round_tone(WALL_STONE, h, 0.2, 1.0); }));
    parts.push_back(cyl(4, {ci, cj, 0.34, port::FOUNTAIN_POST_H - 3, port::FOUNTAIN_POST_H - 1, true}, [](const Hit& h) {
        if (h.face == TOP) return hex(0x9ad6c8);
        return round_tone(WALL_WHITE, h, 0.3, 1.0);
    }));
    parts.push_back(cyl(5, {ci, cj, 0.07, port::FOUNTAIN_POST_H - 1, port::FOUNTAIN_POST_H + 2, true}, [](const Hit&) {
        return hex(0xcbeada);
    }));
    return parts;
}

// A bunch of palm fruit: dark stalk and spikes, fruit red at the heart and orange where ripe and lit.
inline Part ffb_part(int id, double ci, double cj, double base, double r, uint32_t seed) {
    return ball(id, {ci, cj, base + r * 0.8, r}, [seed](const Hit& h) {
        const double l = light(h.n, 0.4);
        const int fx = int(std::floor(h.p.ti * 48)), fy = int(std::floor(h.p.tj * 48 + h.p.h * 2));
        const double q = rnd(fx / 2, fy / 2, seed);
        if (q < 0.22) return hex(0x3d2a26);                     // spikes and stalk between the fruit
        if (l > 0.72) return q > 0.8 ? hex(0xf7c552) : hex(0xf08a2e);
        if (l > 0.4) return q > 0.6 ? hex(0xf08a2e) : hex(0xd9502a);
        return q > 0.5 ? hex(0xa82a22) : hex(0x6e2418);
    });
}

// ---- the depot's scale, crates and counter --------------------------------------------------------

inline std::vector<Part> scale_parts() {
    std::vector<Part> parts;
    const port::Box& f = port::FEET[7];
    // the platform: a steel plate with a chequered top and hazard edges
    parts.push_back(box(1, raise(f, 0, port::FEET_H[7]), [f](const Hit& h) {
        if (h.face == TOP) {
            const double ei = std::min(h.p.ti - f.ti0, f.ti1 - h.p.ti), ej = std::min(h.p.tj - f.tj0, f.tj1 - h.p.tj);
            if (std::min(ei, ej) < 0.12) {
                const int st = int(std::floor((h.p.ti + h.p.tj) * 4));
                return (st % 2) ? hex(0xf7c552) : INK;
            }
            const int x = int(std::floor(h.p.ti * 8)), y = int(std::floor(h.p.tj * 8));
            return ((x + y) % 2) ? METAL[3] : METAL[4];
        }
        return METAL[h.face == SIDE_I ? 1 : 2];
    }));
    // palm fruit bunches waiting on the plate: knobbly heaps of red-orange fruit
    Rng rng(77);
    for (int k = 0; k < 4; ++k) {
        const double bi = f.ti0 + 0.6 + k * 0.62 + rng.range(-0.1, 0.1), bj = f.tj0 + 0.55 + rng.range(0, 0.55);
        parts.push_back(ffb_part(2 + k, bi, bj, 3, 4.2 + rng.range(0, 0.8), 40u + uint32_t(k)));
    }
    // the dial on its post, turned toward the square
    const port::Round& d = port::ROUND[2];
    parts.push_back(cyl(3, {d.ti, d.tj, d.r, 0, port::DIAL_POST_H, false}, [](const Hit& h) { return round_tone(IRON, h, 0.2, 1.0); }));
    parts.push_back(cyl(3, {d.ti, d.tj, d.r + 0.1, 0, 2, true}, [](const Hit& h) { return round_tone(IRON, h, 0.2, 1.0); }));
    const double di = d.ti, dj = d.tj;
    parts.push_back({4,
                     [di, dj](const Sight& s, Hit& hit) {
                         // a disc in the plane facing the camera: ti - tj fixed through the post
                         const double X0 = di - dj;
                         const double dx = (s.X - X0) * 16.0;   // screen px from the post
                         const double sp = (di + dj) + 0.08;    // just in front of the post
                         const P3 p = s.at(sp);
                         const double dy = p.h - port::DIAL_H;
                         if (dx * dx + dy * dy > port::DIAL_R * port::DIAL_R + 1) return false;
                         hit.s = sp, hit.p = p, hit.face = PLANE, hit.u = dx, hit.v = dy;
                         return true;
                     },
                     [](const Hit& h) {
                         const double rr = std::hypot(h.u, h.v);
                         if (rr > port::DIAL_R - 1.2) return hex(0xa85a32);
                         if (std::fabs(h.u - h.v * 0.6) < 0.6 && h.v > -1 && h.v < 4.5) return hex(0xd9502a);   // the needle
                         if (rr < 1) return INK;
                         const int tick = int(std::round(std::atan2(h.v, h.u) / (M_PI / 6)));
                         if (rr > port::DIAL_R - 2.5 && std::fabs(std::atan2(h.v, h.u) - tick * M_PI / 6) < 0.12) return INK;
                         return hex(0xf6efe0);
                     }});
    return parts;
}

inline uint32_t crate_px(const Hit& h, uint32_t seed) {
    const int tone = h.face == TOP ? 5 : h.face == SIDE_J ? 4 : 2;
    const double along = h.face == SIDE_J ? h.p.ti * 16 : h.face == SIDE_I ? h.p.tj * 16 : h.p.ti * 16;
    const double up = h.face == TOP ? h.p.tj * 16 : h.p.h;
    const int a = int(std::floor(along)), u = int(std::floor(up));
    if (h.face != TOP && (u % 11 == 0 || u % 11 == 10)) return WOOD[tone - 2];   // top and bottom battens
    if (h.face != TOP && (a % 16 == 0)) return WOOD[tone - 2];
    if (a % 4 == 0) return WOOD[tone - 1];
    return WOOD[tone - (rnd(a / 4, u / 6, seed) < 0.25 ? 1 : 0)];
}

inline std::vector<Part> crates_parts() {
    std::vector<Part> parts;
    const port::Box& a = port::FEET[3];
    const port::Box& b = port::FEET[4];
    const port::Box& s = port::CRATE_STACK;
    parts.push_back(box(1, raise(a, 0, port::FEET_H[3]), [](const Hit& h) { return crate_px(h, 1); }));
    parts.push_back(box(2, raise(b, 0, port::FEET_H[4]), [](const Hit& h) { return crate_px(h, 2); }));
    parts.push_back(box(3, raise(s, port::FEET_H[3], port::CRATE_STACK_H), [](const Hit& h) {
        uint32_t c = crate_px(h, 3);
        // a stencilled mark on the front
        if (h.face == SIDE_J) {
            const int x = int(std::floor(h.p.ti * 16)) % 16, y = int(h.p.h);
            if (y >= 14 && y <= 17 && x >= 5 && x <= 9 && !(y == 15 && x == 7)) c = hex(0xa82a22);
        }
        return c;
    }));
    return parts;
}

inline std::vector<Part> counter_parts() {
    std::vector<Part> parts;
    for (int k = 0; k < 2; ++k) {
        const port::Box& f = port::FEET[size_t(5 + k)];
        const double H = port::FEET_H[size_t(5 + k)];
        // a wooden table with a closed front, a cloth on its top
        parts.push_back(box(1 + k, raise(f, 0, H), [f, H, k](const Hit& h) {
            if (h.face == TOP) {
                const double e = std::min(std::min(h.p.ti - f.ti0, f.ti1 - h.p.ti), std::min(h.p.tj - f.tj0, f.tj1 - h.p.tj));
                if (e < 0.07) return hex(0xb08c62);
                return (int(std::floor((h.p.ti + h.p.tj) * 6)) % 3 == 0) ? hex(0x9ad6c8) : hex(0x4fa6b0);
            }
            const int y = int(h.p.h);
            if (y >= int(H) - 1) return h.face == SIDE_I ? hex(0x357890) : hex(0x4fa6b0);   // the cloth's hem
            return planks(WOOD, h.face == SIDE_I ? 2 : 4, h.face == SIDE_J ? h.p.ti * 16 : h.p.tj * 16, h.p.h, 9u + uint32_t(k));
        }));
    }
    const port::Box& t = port::FEET[5];
    // the ledger, a cash box and a lamp on the first table
    parts.push_back(box(3, {t.ti0 + 0.3, t.ti0 + 0.75, t.tj0 + 0.35, t.tj0 + 0.75, 8, 9}, [](const Hit& h) {
        if (h.face == TOP) return (int(std::floor(h.p.ti * 16)) % 4 == 0) ? hex(0x7a3b24) : hex(0xf6efe0);
        return hex(0x7a3b24);
    }));
    parts.push_back(box(4, {t.ti1 - 0.45, t.ti1 - 0.1, t.tj0 + 0.3, t.tj0 + 0.6, 8, 11}, [](const Hit& h) {
        if (h.face == TOP) return hex(0x6aa2a8);
        return h.face == SIDE_I ? hex(0x24506a) : hex(0x357890);
    }));
    const port::Box& u = port::FEET[6];
    // baskets of loose fruit on the second
    parts.push_back(cyl(5, {u.ti0 + 0.45, u.tj0 + 0.55, 0.28, 8, 11, true}, [](const Hit& h) {
        if (h.face == TOP) return ((int(std::floor(h.p.ti * 24)) + int(std::floor(h.p.tj * 24))) % 2) ? hex(0xf08a2e) : hex(0xd9502a);
        return (int(std::floor(h.p.h)) % 2) ? hex(0xb08c62) : hex(0x866246);
    }));
    return parts;
}

// ---- bollards and moored boats --------------------------------------------------------------------

inline std::vector<Part> bollard_parts(double ti, double tj) {
    std::vector<Part> parts;
    parts.push_back(cyl(1, {ti, tj, 0.12, 0, 5, false}, [](const Hit& h) { return round_tone(IRON, h, 0.1, 1.0); }));
    parts.push_back(cyl(2, {ti, tj, 0.17, 4, 6, true}, [](const Hit& h) {
        if (h.face == TOP) return IRON[5];
        return round_tone(IRON, h, 0.2, 1.0);
    }));
    return parts;
}

// A clay pot with a small fan palm.
inline std::vector<Part> pot_parts(double ti, double tj) {
    std::vector<Part> parts;
    parts.push_back(cyl(1, {ti, tj, 0.16, 0, 5, true}, [](const Hit& h) {
        if (h.face == TOP) return SOIL[1];
        const int y = int(std::floor(h.p.h));
        if (y == 4) return ROOF_CLAY[4];
        return tone(ROOF_CLAY, 0.15 + 0.75 * light(h.n, 0.5));
    }));
    const double off[][3] = {{0, 0, 9}, {-0.12, 0.1, 7.5}, {0.14, -0.05, 8}, {0.02, 0.16, 6.5}};
    int k = 0;
    for (const auto& o : off)
        parts.push_back(ball(2 + k++, {ti + o[0], tj + o[1], o[2], 3.2}, [](const Hit& h) {
            return tone(LEAVES_POT, 0.1 + 0.85 * light(h.n, 0.4));
        }));
    return parts;
}

// A harbour buoy, red and white in bands, floating.
inline std::vector<Part> buoy_parts(double ti, double tj) {
    std::vector<Part> parts;
    parts.push_back(cyl(1, {ti, tj, 0.19, WATER_H - 1, WATER_H + 4, true}, [](const Hit& h) {
        if (h.face == TOP) return hex(0xf6efe0);
        const int band = int(std::floor((h.p.h - WATER_H) / 2.0));
        const double l = light(h.n, 0.5);
        return (band % 2) ? tone(WALL_WHITE, 0.25 + 0.75 * l) : tone(SHUT_RED, 0.2 + 0.8 * l);
    }));
    parts.push_back(cyl(2, {ti, tj, 0.05, WATER_H + 4, WATER_H + 9, true}, [](const Hit& h) {
        return h.p.h > WATER_H + 8 ? hex(0xf7c552) : IRON[3];
    }));
    return parts;
}

// A short striped rail on two posts across a pavement, where the walkable street ends.
inline std::vector<Part> barrier_parts(double tj) {
    std::vector<Part> parts;
    const double ti = port::LAND_TI_MAX + 0.14;
    for (double pj : {tj - 0.28, tj + 0.2})
        parts.push_back(box(1, {ti, ti + 0.1, pj, pj + 0.08, 0, 11}, [](const Hit& h) {
            return IRON[h.face == SIDE_I ? 2 : 4];
        }));
    parts.push_back(box(2, {ti - 0.01, ti + 0.11, tj - 0.3, tj + 0.3, 7, 10}, [](const Hit& h) {
        const int s = int(std::floor((h.p.tj + h.p.ti) * 10));
        const bool red = s % 2 == 0;
        if (h.face == TOP) return red ? hex(0xd9502a) : hex(0xf6efe0);
        return red ? hex(h.face == SIDE_I ? 0xa82a22 : 0xd9502a) : hex(h.face == SIDE_I ? 0xcfc6b8 : 0xf6efe0);
    }));
    return parts;
}

// A small wooden boat whose keel runs along ti (along the quay), bow to +ti.
struct BoatLook {
    const Ramp* hull;
    const Ramp* stripe;
    bool awning;
};
inline std::vector<Part> hull_parts_ti(double i0, double i1, double cj, double half, double deck_h, const BoatLook& look) {
    std::vector<Part> parts;
    const double wl = WATER_H, g = deck_h;
    const double bow = i1, stern = i0, body1 = i1 - (i1 - i0) * 0.28;
    const Ramp* hull = look.hull;
    const Ramp* stripe = look.stripe;
    auto side_shade = [hull, stripe, g, wl](const Hit& h) {
        const int y = int(std::floor(h.p.h - wl));
        const int top = int(std::floor(g - wl));
        if (y >= top - 1) return hex(0xefe6d2);   // the gunwale
        if (y == top - 3 || y == top - 4) return (*stripe)[3];
        const int tone = h.face == PLANE ? int(std::round(1 + 3 * light(h.n))) : 3;
        return (*hull)[tone];
    };
    // the near side (+tj), the bow's near face and the transom
    parts.push_back(plane(1, {{stern, cj + half, g}, {body1, cj + half, g}, {body1, cj + half * 0.7, wl}, {stern + 0.1, cj + half * 0.7, wl}}, side_shade));
    parts.push_back(plane(1, {{body1, cj + half, g}, {bow, cj, g + 1.5}, {bow - 0.15, cj, wl}, {body1, cj + half * 0.7, wl}}, side_shade));
    parts.push_back(plane(1, {{body1, cj - half, g}, {bow, cj, g + 1.5}, {bow - 0.15, cj, wl}, {body1, cj - half * 0.7, wl}}, side_shade));
    // the deck inside the gunwale
    parts.push_back(plane(2, {{stern + 0.1, cj - half + 0.1, g - 2}, {body1, cj - half + 0.1, g - 2}, {bow - 0.25, cj, g - 1}, {body1, cj + half - 0.1, g - 2}, {stern + 0.1, cj + half - 0.1, g - 2}},
                          [](const Hit& h) { return planks(WOOD, 4, h.p.tj * 16 * 1.5, h.p.ti, 5, 2); }));
    parts.push_back(plane(3, {{stern, cj - half, g}, {stern, cj + half, g}, {stern, cj + half, g - 2}, {stern, cj - half, g - 2}},
                          [hull](const Hit&) { return (*hull)[2]; }));
    if (look.awning) {
        const double a0 = stern + 0.25, a1 = stern + (i1 - i0) * 0.45;
        for (double pj : {cj - half + 0.12, cj + half - 0.18})
            for (double pi : {a0, a1 - 0.06})
                parts.push_back(box(4, {pi, pi + 0.06, pj, pj + 0.06, g - 2, g + 9}, [](const Hit&) { return WOOD[2]; }));
        parts.push_back(plane(5, {{a0 - 0.05, cj + half, g + 9}, {a1 + 0.05, cj + half, g + 9}, {a1 + 0.05, cj - half, g + 10}, {a0 - 0.05, cj - half, g + 10}},
                              [stripe](const Hit& h) { return (int(std::floor(h.p.ti * 16)) / 4 % 2) ? (*stripe)[4] : hex(0xefe6d2); }));
    }
    return parts;
}

// The boat to the isles: it lies along the pier (its keel along tj), bow to the open sea.
inline std::vector<Part> ferry_parts() {
    std::vector<Part> parts;
    const double j0 = BOAT_TJ0, j1 = BOAT_TJ1, ci = (BOAT_TI0 + BOAT_TI1) / 2, half = (BOAT_TI1 - BOAT_TI0) / 2;
    const double wl = WATER_H, g = WATER_H + 8;
    const double body1 = j1 - (j1 - j0) * 0.26;
    auto side = [g, wl](const Hit& h) {
        const int y = int(std::floor(h.p.h - wl));
        const int top = int(std::floor(g - wl));
        if (y >= top - 1) return hex(0xf6efe0);
        if (y == top - 3) return hex(0xf08a2e);
        if (y == top - 4) return hex(0xefe6d2);
        if (y <= 1) return SHUT_BLUE[0];
        return SHUT_BLUE[h.face == PLANE ? int(std::round(1 + 2.5 * light(h.n))) : 2];
    };
    // the near side (+ti), the bow and the stern
    parts.push_back(plane(1, {{ci + half, j0, g}, {ci + half, body1, g}, {ci + half * 0.72, body1, wl}, {ci + half * 0.72, j0 + 0.12, wl}}, side));
    parts.push_back(plane(1, {{ci + half, body1, g}, {ci, j1 + 0.15, g + 4}, {ci, j1 - 0.25, wl}, {ci + half * 0.72, body1, wl}}, side));
    parts.push_back(plane(1, {{ci - half, body1, g}, {ci, j1 + 0.15, g + 4}, {ci, j1 - 0.25, wl}, {ci - half * 0.72, body1, wl}}, side));
    parts.push_back(plane(2, {{ci - half + 0.1, j0 + 0.1, g - 2}, {ci - half + 0.1, body1, g - 2}, {ci, j1 - 0.2, g + 1}, {ci + half - 0.1, body1, g - 2}, {ci + half - 0.1, j0 + 0.1, g - 2}},
                          [](const Hit& h) { return planks(WOOD, 4, h.p.ti * 16 * 1.5, h.p.tj, 8, 2); }));
    // the stern's transom with its name plate
    parts.push_back(plane(3, {{ci - half, j0, g}, {ci + half, j0, g}, {ci + half, j0, g - 2}, {ci - half, j0, g - 2}},
                          [](const Hit&) { return SHUT_BLUE[1]; }));
    // the wheelhouse: walls, windows and a dark roof
    const double w0 = j0 + 0.35, w1 = j0 + 1.7, h0 = g - 2, h1 = g + 12;
    parts.push_back(box(4, {ci - half + 0.2, ci + half - 0.2, w0, w1, h0, h1}, [w0, w1](const Hit& h) {
        const int y = int(std::floor(h.p.h));
        if (h.face == TOP) return WALL_WHITE[4];
        const double along = h.face == SIDE_J ? h.p.ti : h.p.tj;
        const int a = int(std::floor(along * 16));
        if (y >= int(WATER_H) + 13 && y <= int(WATER_H) + 17 && a % 7 > 1) return GLASS[h.face == SIDE_J ? 3 : 2];
        (void)w0, (void)w1;
        return WALL_WHITE[h.face == SIDE_I ? 2 : 4];
    }));
    parts.push_back(box(5, {ci - half + 0.12, ci + half - 0.1, w0 - 0.15, w1 + 0.12, h1, h1 + 2}, [](const Hit& h) {
        if (h.face == TOP) return IRON[4];
        return IRON[h.face == SIDE_I ? 2 : 3];
    }));
    // a mast light and a tyre fender on the pier side
    parts.push_back(cyl(6, {ci, w0 + 0.4, 0.05, h1 + 2, h1 + 8, true}, [](const Hit& h) {
        return h.p.h > WATER_H + 8 + 12 + 6 ? hex(0xf7c552) : IRON[3];
    }));
    return parts;
}

// ---- where each prop's picture goes ----------------------------------------------------------------

// The points a prop's picture can reach, for its rectangle.
inline std::vector<P3> box_extent(double ti0, double ti1, double tj0, double tj1, double h0, double h1) {
    return {{ti0, tj0, h1}, {ti1, tj0, h1}, {ti0, tj1, h1}, {ti1, tj1, h1}, {ti0, tj0, h0}, {ti1, tj0, h0}, {ti0, tj1, h0}, {ti1, tj1, h0}};
}
inline std::vector<P3> round_extent(double ci, double cj, double r, double h0, double h1) {
    std::vector<P3> pts;
    for (int k = 0; k < 16; ++k) {
        const double a = k * M_PI / 8;
        pts.push_back({ci + r * std::cos(a), cj + r * std::sin(a), h0});
        pts.push_back({ci + r * std::cos(a), cj + r * std::sin(a), h1});
    }
    return pts;
}
inline std::vector<P3> join(std::vector<P3> a, const std::vector<P3>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline std::vector<P3> stall_extent(const port::Box& f) {
    const double r0 = f.ti0 - DRAWN_ROOF_BEFORE, r1 = f.ti0 + DRAWN_ROOF_TI;
    const double q0 = f.tj0 - DRAWN_ROOF_BEFORE, q1 = f.tj0 + port::STALL_ROOF_TJ;
    return join(box_extent(f.ti0, f.ti0 + port::STALL_W, f.tj0, f.tj0 + port::STALL_D, 0, 0),
                {{r0, q1, port::STALL_ROOF_NEAR_H}, {r1, q1, port::STALL_ROOF_NEAR_H}, {r0, q0, port::STALL_ROOF_FAR_H},
                 {r1, q0, port::STALL_ROOF_FAR_H}, {r0, q1, port::STALL_ROOF_NEAR_H - 3}, {r1, q1, port::STALL_ROOF_NEAR_H - 3}});
}
inline std::vector<P3> bench_extent() {
    const port::Box& f = port::FEET[2];
    return box_extent(f.ti0, f.ti1, port::BENCH_BACK.tj0, f.tj1, 0, port::BENCH_BACK_H);
}

// A decor entry: image name, world top-left, and how it is painted.
struct Prop {
    std::string name;
    Rect rect;
    std::vector<Part> parts;
};

// The three pieces of pdec_stalls sit at fixed offsets in one image.
struct StallsCut {
    int x = 0, y = 0;    // the decor point: the image's top-left in the world
    bool fits = false;
};
constexpr int STALLS_W = 168, STALLS_H = 149;
constexpr Rect STALL_PIECES[3] = {{0, 0, 80, 62}, {92, 50, 76, 68}, {47, 113, 38, 36}};

// The opaque bounds, in the world, of a prop traced over a generous rectangle
// (its outline ring included).
inline Rect drawn_bounds(const std::vector<P3>& ext, const std::vector<Part>& parts) {
    const Rect r = rect_of(ext, 4);
    Traced t = trace(r.w, r.h, iso_at(r.x, r.y), parts);
    outline(t.img);
    int x0 = r.w, y0 = r.h, x1 = -1, y1 = -1;
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x)
            if (t.img.opaque(x, y)) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    if (x1 < 0) return {r.x, r.y, 0, 0};
    return {r.x + x0, r.y + y0, x1 - x0 + 1, y1 - y0 + 1};
}

inline const StallLook TOOL_STALL{&CLOTH_BLUE, &SHUT_BLUE, true};      // "the blue stall"
inline const StallLook FRUIT_STALL{&CLOTH_ORANGE, &SHUT_RED, false};

inline std::vector<Part> stall_piece_parts(int i) {
    if (i == 0) return stall_parts(port::FEET[0], TOOL_STALL, 5);
    if (i == 1) return stall_parts(port::FEET[1], FRUIT_STALL, 6);
    return bench_parts();
}

// The decor point of pdec_stalls: where each drawn piece lies inside the
// rectangle the scene cuts for it, with a clear pixel round it where it can.
inline StallsCut stalls_cut() {
    const Rect rs[3] = {drawn_bounds(stall_extent(port::FEET[0]), stall_piece_parts(0)),
                        drawn_bounds(stall_extent(port::FEET[1]), stall_piece_parts(1)),
                        drawn_bounds(bench_extent(), stall_piece_parts(2))};
    int x0 = -1000000, x1 = 1000000, y0 = -1000000, y1 = 1000000;
    for (int i = 0; i < 3; ++i) {
        const Rect& p = STALL_PIECES[i];
        // origin + p.x <= r.x and r.x + r.w <= origin + p.x + p.w
        x0 = std::max(x0, rs[i].x + rs[i].w - p.x - p.w);
        x1 = std::min(x1, rs[i].x - p.x);
        y0 = std::max(y0, rs[i].y + rs[i].h - p.y - p.h);
        y1 = std::min(y1, rs[i].y - p.y);
    }
    StallsCut s;
    s.fits = x0 <= x1 && y0 <= y1;
    s.x = (x0 + x1) / 2;
    s.y = (y0 + y1) / 2;
    return s;
}


}  // namespace bake::city

namespace bake::city {

// Every decor entry but the stalls, in the order port.json lists them.
inline std::vector<Prop> decor_props() {
    std::vector<Prop> out;
    auto add = [&](const std::string& name, const std::vector<P3>& ext, std::vector<Part> parts) {
        out.push_back({name, rect_of(ext), std::move(parts)});
    };
    const port::Round& col = port::ROUND[0];
    add("pdec_column", round_extent(col.ti, col.tj, col.r, 0, port::COLUMN_H), column_parts());
    const port::Round& fo = port::ROUND[1];
    add("pdec_fountain", join(round_extent(fo.ti, fo.tj, fo.r, 0, port::FOUNTAIN_RIM_H), round_extent(fo.ti, fo.tj, 0.34, 0, port::FOUNTAIN_POST_H + 2)),
        fountain_parts());
    const port::Box& sc = port::FEET[7];
    const port::Round& di = port::ROUND[2];
    add("pdec_scale",
        join(box_extent(sc.ti0, sc.ti1, sc.tj0, sc.tj1, 0, 10),
             {{di.ti - 0.3, di.tj + 0.3, port::DIAL_H + port::DIAL_R + 1}, {di.ti + 0.3, di.tj - 0.3, port::DIAL_H - port::DIAL_R - 1},
              {di.ti, di.tj, 0}}),
        scale_parts());
    const port::Box& c4 = port::FEET[3];
    const port::Box& c5 = port::FEET[4];
    add("pdec_crates", join(box_extent(c4.ti0, c4.ti1, c4.tj0, c4.tj1, 0, port::FEET_H[3]), box_extent(c5.ti0, c5.ti1, c5.tj0, c5.tj1, 0, port::CRATE_STACK_H)),
        crates_parts());
    const port::Box& t6 = port::FEET[5];
    const port::Box& t7 = port::FEET[6];
    add("pdec_counter", join(box_extent(t6.ti0, t6.ti1, t6.tj0, t6.tj1, 0, 12), box_extent(t7.ti0, t7.ti1, t7.tj0, t7.tj1, 0, 12)), counter_parts());
    for (const Tile& b : bollard_tiles()) add("pdec_bollard", round_extent(b.ti, b.tj, 0.17, 0, 6), bollard_parts(b.ti, b.tj));
    // where the player's street ends east: striped posts across both pavements
    for (double tj : {5.38, 7.7})
        add("pdec_barrier", box_extent(port::LAND_TI_MAX + 0.12, port::LAND_TI_MAX + 0.26, tj - 0.3, tj + 0.3, 0, 12), barrier_parts(tj));
    // potted palms by the shop doors, inside the strip the houses block
    for (const House& h : houses())
        if (h.tj0 > 0.5 && h.tj0 < 1.0 && (h.kind == Kind::shop || h.kind == Kind::tall))
            add("pdec_pot", round_extent(h.ti0 + 0.3, h.tj1 + 0.15, 0.3, 0, 14), pot_parts(h.ti0 + 0.3, h.tj1 + 0.15));
    // buoys out in the harbour
    for (const Tile& b : std::vector<Tile>{{6.0, 29.5}, {24.0, 30.0}, {33.0, 27.0}})
        add("pdec_buoy", round_extent(b.ti, b.tj, 0.2, WATER_H - 1, WATER_H + 9), buoy_parts(b.ti, b.tj));
    // boats moored along the quay
    static const BoatLook looks[] = {{&SHUT_GREEN, &CLOTH_RED, true}, {&CLOTH_RED, &CLOTH_BLUE, false}, {&WALL_YELLOW, &SHUT_BLUE, true}};
    struct Moored {
        const char* name;
        double i0, i1, cj;
        int look;
    };
    static const Moored boats[] = {{"pdec_boat_1", 2.6, 6.6, 24.75, 0},
                                   {"pdec_boat_2", 21.2, 24.6, 24.7, 1},
                                   {"pdec_boat_3", -4.0, -0.6, 24.7, 2},
                                   {"pdec_boat_4", 8.0, 11.4, 33.2, 1}};
    for (const Moored& m : boats)
        add(m.name, box_extent(m.i0, m.i1, m.cj - 0.5, m.cj + 0.5, WATER_H, WATER_H + 18),
            hull_parts_ti(m.i0, m.i1, m.cj, 0.45, WATER_H + 6, looks[m.look]));
    return out;
}

inline Rect ferry_rect() {
    Rect r = rect_of(box_extent(BOAT_TI0, BOAT_TI1, BOAT_TJ0 - 0.1, BOAT_TJ1 + 0.3, WATER_H, WATER_H + 8 + 12 + 9));
    r.w += r.w % 2;   // even, so the centre the scene draws it round is a whole pixel
    r.h += r.h % 2;
    return r;
}

}  // namespace bake::city
