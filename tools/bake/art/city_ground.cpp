// The harbour city's ground and scene data: port_bg (with the shadows of
// houses, props and street trees painted in, for the graphics levels that
// cast no live shadows), port_bg_flat (the same without them), port_water
// (the water mask) and port.json. The ground is traced on the street grid
// like the houses: the town's paving at height 0, the quay wall and the
// pier's deck and piles down to the harbour's surface 9 px below.
#include <cstdio>
#include <deque>
#include <sstream>

#include "tools/bake/art.hpp"
#include "tools/bake/art/city_houses.hpp"
#include "tools/bake/art/city_props.hpp"
#include "tools/bake/art/city_trees.hpp"

namespace {

using namespace bake::city;
using bake::Img;

// ---- what covers the ground --------------------------------------------------------------

constexpr double QUAY_FACE_TJ = port::BOLLARD_TJ1;   // the quay wall drops from the bollard row's edge
constexpr double EAST_QUAY_TI = 38.3;                // the land's east end, past the last bollard
constexpr double EAST_SHORE_TJ = 18.8;               // beyond the east houses the harbour comes in
constexpr double NORTH_FRONT_TJ = 4.6;               // the north row's fronts
constexpr double KERB_N = 5.66, ROAD_N = 5.74, ROAD_S = 7.28, KERB_S = 7.36;
constexpr double PARK_TI = -2.55;                    // west of the north row: the park
constexpr double BACK_LANE_TJ = -1.0;                // the lane behind the north row; the hill beyond

double frac(double v) { return v - std::floor(v); }

bool is_yard(double ti, double tj) {
    // west of the steps, south of the main street: gardens behind the homes
    if (tj <= port::WEST_STEP_TJ) return false;
    for (const port::Step& s : port::WEST_STEPS)
        if (ti < s.ti && tj < s.tj) return true;
    return false;
}

uint32_t pick(const Ramp& r, int tone, double n) { return r[tone + (n < 0.12 ? -1 : n > 0.9 ? 1 : 0)]; }

// Square pavers of `size` tiles with 1 px joints.
uint32_t pavers(const Ramp& r, double ti, double tj, double size, uint32_t seed, int tone = 3) {
    const double a = ti / size, b = tj / size;
    const int ia = int(std::floor(a)), ib = int(std::floor(b));
    if (frac(a) < 0.5 / 16 / size * 2 || frac(b) < 0.5 / 16 / size * 2) return r[tone - 2];
    const double n = rnd(ia, ib, seed);
    return r[tone + (n < 0.18 ? -1 : n > 0.92 ? 1 : 0)];
}

uint32_t cobbles(const Ramp& r, double ti, double tj, uint32_t seed) {
    const double a = ti * 5.0, b = tj * 5.0 + (int(std::floor(ti * 5.0)) % 2) * 0.5;
    const double fa = frac(a), fb = frac(b);
    if (fa < 0.16 || fb < 0.16) return r[1];
    const double n = rnd(int(std::floor(a)), int(std::floor(b)), seed);
    if (fa < 0.34 && fb < 0.34) return r[4];   // the lit rim of each stone
    return r[2 + (n < 0.3 ? 0 : 1)];
}

// The forest on the hill over the town, seen from above: crowns of leaves in
// a jittered grid of screen cells, each lit from the upper left, the gaps dark.
uint32_t canopy(int x, int y) {
    const double cw = 11, chh = 8;
    const int cx = int(std::floor(x / cw)), cy = int(std::floor(y / chh));
    double best = -1e9, lit = 0;
    int which = 0;
    for (int j = cy - 1; j <= cy + 1; ++j)
        for (int i = cx - 1; i <= cx + 1; ++i) {
            const double ox = (i + 0.2 + 0.6 * rnd(i, j, 61)) * cw, oy = (j + 0.2 + 0.6 * rnd(i, j, 62)) * chh;
            const double r = 5.5 + 3.0 * rnd(i, j, 63);
            const double dx = x + 0.5 - ox, dy = (y + 0.5 - oy) * 1.25, d2 = dx * dx + dy * dy;
            if (d2 > r * r) continue;
            const double z = std::sqrt(r * r - d2) + oy * 0.05;
            if (z <= best) continue;
            best = z, which = int(hash3(i, j, 64) % 3);
            const double nx = dx / r, ny = dy / r, nz = std::sqrt(std::max(0.0, 1 - nx * nx - ny * ny));
            lit = std::clamp((-0.55 * nx - 0.6 * ny + 0.58 * nz + 0.25) / 1.25, 0.0, 1.0);
        }
    if (best < -1e8) return LEAVES_DEEP[0];
    const double n = rnd(x / 2, y / 2, 65) * 0.2 - 0.1;
    const Ramp& r = which == 0 ? LEAVES : LEAVES_DEEP;
    return r[int(std::floor(std::clamp(lit * 0.92 + n, 0.0, 0.999) * r.n()))];
}

uint32_t grass(double ti, double tj, int x, int y, uint32_t seed) {
    const double n = smooth_noise(ti * 3, tj * 3, 1.0, seed) * 0.6 + rnd(x, y, seed) * 0.4;
    if (rnd(x, y, seed + 9) < 0.012) return hex(0xf6efe0);   // a daisy
    if (rnd(x, y, seed + 10) < 0.006) return hex(0xf7c552);
    if (rnd(x, y, seed + 11) < 0.05) return GRASS[4];   // a lit blade here and there
    return GRASS[n < 0.3 ? 1 : n < 0.7 ? 2 : 3];
}

// Flat things lying on the quay and the street, painted into the ground:
// coils of rope by the bollards, a net drying, the truck's loading bay, drains.
uint32_t decal(double ti, double tj, int x, int y) {
    for (double b : {5.0, 17.0, 23.0, 32.0}) {
        const double d = std::hypot(ti - (b + 0.75), tj - 22.95);
        if (d < 0.27) {
            if (d < 0.08) return PAVE_GREY[1];
            const int ring = int(std::floor(d * 28));
            return ring % 2 ? hex(0xb08c62) : hex(0x866246);
        }
    }
    if (ti > 0.3 && ti < 2.7 && tj > 22.15 && tj < 23.15) {
        const double edge = smooth_noise(ti * 6, tj * 6, 1.0, 51) * 0.35;
        const double inset = std::min(std::min(ti - 0.3, 2.7 - ti), std::min(tj - 22.15, 23.15 - tj));
        if (inset > edge * 0.5) {
            if (frac(ti * 7 + tj * 3) < 0.22 || frac(tj * 7 - ti * 3) < 0.22) return hex(0x2e4a4a);
            if (rnd(x, y, 52) < 0.05) return hex(0xf08a2e);   // a float
        }
    }
    // the loading bay round the parked truck
    const double li0 = 25.0, li1 = 28.2, lj0 = 19.1, lj1 = 20.9;
    if (ti > li0 && ti < li1 && tj > lj0 && tj < lj1) {
        const double e = std::min(std::min(ti - li0, li1 - ti), std::min(tj - lj0, lj1 - tj));
        if (e < 0.07) return hex(0xf7c552);
        if (e > 0.25 && smooth_noise(ti * 3, tj * 3, 1.0, 53) > 0.72) return PAVE_GREY[1];   // oil
    }
    // drains in the kerbs
    if (tj > ROAD_S - 0.12 && tj < ROAD_S && frac((ti + 1.5) / 6.0) < 0.05) return (int(std::floor(ti * 16)) % 2) ? INK : ASPHALT[0];
    return 0;
}

uint32_t ground_colour(double ti, double tj, int x, int y) {
    if (const uint32_t d = decal(ti, tj, x, y)) return d;
    // the kerb stones of the quay's edge, with the bollards on them
    if (tj > port::QUAY && ti <= EAST_QUAY_TI) {
        const int blk = int(std::floor(ti / 0.75));
        if (tj < port::QUAY + 0.07) return KERB[5];
        if (frac(ti / 0.75) < 0.06) return KERB[2];
        return KERB[3 + (rnd(blk, 0, 41) < 0.3 ? 1 : 0)];
    }
    if (ti > port::LAND_TI_MAX && ti <= EAST_QUAY_TI && tj > EAST_SHORE_TJ) return KERB[frac(tj / 0.75) < 0.06 ? 2 : 3];
    // north of the main street: the park, the alleys between the houses,
    // the back lane and, beyond the back row, the green hill over the town
    if (tj < NORTH_FRONT_TJ || (ti < PARK_TI && tj < port::LAND_TJ_MIN)) {
        if (ti < PARK_TI) {
            if (tj > port::LAND_TJ_MIN - 0.28 || ti > PARK_TI - 0.28) {
                // the park's low hedge
                const double n = rnd(x / 2, y / 2, 5);
                return LEAVES_DEEP[(tj > port::LAND_TJ_MIN - 0.14 || ti > PARK_TI - 0.14) ? 1 : (n < 0.5 ? 3 : 4)];
            }
            // a gravel path through the grass
            const double path = std::fabs(tj - (1.2 + 1.6 * std::sin(ti * 0.5)));
            if (path < 0.35) return pick(PAVE_SAND, 3, rnd(x, y, 6));
            return grass(ti, tj, x, y, 7);
        }
        if (tj < BACK_LANE_TJ) {
            // the hill over the town: a stair up between the back row's houses,
            // a path along its foot, bushes and long grass
            if (std::fabs(ti - 23.5) < 0.4 && tj > -14) return (frac(tj / 0.4) < 0.3) ? PAVE_GREY[1] : PAVE_GREY[3];
            const double foot = tj - (-6.7 - 0.5 * std::sin(ti * 0.4));
            if (std::fabs(foot) < 0.3) return pick(PAVE_SAND, 3, rnd(x, y, 28));
            if (foot > 0) return grass(ti, tj, x, y, 27);   // a strip of lawn behind the houses
            return canopy(x, y);
        }
        return cobbles(COBBLE, ti, tj, 8);
    }
    // the main street
    if (tj < KERB_N) return pavers(PAVE_WARM, ti, tj, 0.5, 11);
    if (tj < ROAD_N) return KERB[tj < KERB_N + 0.04 ? 5 : 3];
    if (tj < ROAD_S) {
        // zebra crossings by the depot and by the plaza
        for (double c : {12.9, 23.0})
            if (std::fabs(ti - c) < 0.55 && frac((tj - ROAD_N) / 0.39) < 0.5 && tj > ROAD_N + 0.1 && tj < ROAD_S - 0.1)
                return hex(0xd9d2c5);
        // the centre line, dashed
        if (std::fabs(tj - 6.5) < 0.035 && frac(ti / 1.2) < 0.5) return hex(0xe8b56b);
        // manhole covers
        for (double c : {4.2, 16.6, 28.4, 39.5}) {
            const double d = std::hypot(ti - c, (tj - 6.85) * 1.0);
            if (d < 0.2) return d > 0.14 ? ASPHALT[0] : ((int(std::floor(ti * 16)) + int(std::floor(tj * 16))) % 3 ? ASPHALT[4] : ASPHALT[2]);
        }
        const double n = smooth_noise(ti * 4, tj * 4, 1.0, 12) * 0.5 + rnd(x, y, 13) * 0.5;
        // worn wheel tracks along both lanes
        const bool track = std::fabs(tj - 6.0) < 0.07 || std::fabs(tj - 6.3) < 0.07 || std::fabs(tj - 6.7) < 0.07 || std::fabs(tj - 7.0) < 0.07;
        return ASPHALT[(n < 0.25 ? 1 : n < 0.8 ? 2 : 3) + (track ? 1 : 0)];
    }
    if (tj < KERB_S) return KERB[tj < ROAD_S + 0.04 ? 5 : 3];
    if (tj <= port::WEST_STEP_TJ) {
        return pavers(PAVE_WARM, ti, tj, 0.5, 11);
    }
    // gardens behind the homes on the steps, with a hedge along the land
    if (is_yard(ti, tj)) {
        bool edge = false;
        for (const port::Step& s : port::WEST_STEPS)
            if (tj < s.tj && ti < s.ti && ti > s.ti - 0.26) edge = true;
        if (tj < port::WEST_STEP_TJ + 0.26) edge = true;
        for (size_t i = 1; i < port::WEST_STEPS.size(); ++i) {
            const port::Step& s = port::WEST_STEPS[i - 1];
            if (tj < s.tj && tj > s.tj - 0.26 && ti < port::WEST_STEPS[i].ti + 0.0 && false) edge = true;
        }
        if (edge) return LEAVES_DEEP[rnd(x / 2, y / 2, 14) < 0.5 ? 2 : 3];
        const double p = smooth_noise(ti * 1.5, tj * 1.5, 1.0, 15);
        if (p > 0.62) return pavers(PAVE_SAND, ti, tj, 0.6, 16, 3);
        return grass(ti, tj, x, y, 17);
    }
    // east, past the land's end
    if (ti > port::LAND_TI_MAX) {
        if (ti > 42.9) return grass(ti, tj, x, y, 18);
        return pavers(PAVE_WARM, ti, tj, 0.5, 19);
    }
    // the quay: big slabs, with a painted line along the edge
    const bool quay = tj >= 18.6 || (ti < 2.3 && tj >= 18.3);
    if (quay) {
        if (tj > port::QUAY - 0.16 && tj < port::QUAY - 0.1) return hex(0xf7c552);
        const double a = ti / 1.0, b = tj / 1.0;
        if (frac(a) < 0.04 || frac(b) < 0.05) return PAVE_GREY[1];
        const double n = rnd(int(std::floor(a)), int(std::floor(b)), 20);
        const double s = rnd(x, y, 21);
        if (s < 0.04) return PAVE_GREY[2];
        return PAVE_GREY[n < 0.3 ? 2 : n < 0.85 ? 3 : 4];
    }
    // the side street west of the depot
    if (ti < 12.0) {
        if (std::fabs(ti - 11.7) < 0.06) return COBBLE[0];   // the gutter
        return cobbles(COBBLE, ti, tj, 22);
    }
    // the depot's yard in front of it, and the pavement round its north side
    if (ti < 19.8) {
        if (tj < 9.0) return pavers(PAVE_WARM, ti, tj, 0.5, 11);
        const double a = ti / 1.5, b = tj / 1.5;
        if (frac(a) < 0.03 || frac(b) < 0.03) return PAVE_SAND[1];
        if (smooth_noise(ti * 2, tj * 2, 1.0, 23) > 0.78) return PAVE_SAND[2];   // oil and wear
        return pick(PAVE_SAND, 3, rnd(x, y, 24));
    }
    // the plaza: brick courses along ti, rings round the column and the fountain
    if (tj < 8.22) return KERB[3];
    for (int k = 0; k < 2; ++k) {
        const port::Round& r = port::ROUND[size_t(k)];
        const double d = std::hypot(ti - r.ti, tj - r.tj);
        const double r0 = r.r + 0.45, r1 = r.r + 0.75;
        if (d >= r0 && d < r1) return d < r0 + 0.06 || d > r1 - 0.06 ? PAVE_GREY[2] : PAVE_WARM[4];
        if (d < r0) return pavers(PAVE_WARM, ti, tj, 0.35, 25, 4);
    }
    // squares of a tile, light and warm by turns, each of four slabs
    const int si = int(std::floor(ti)), sj = int(std::floor(tj));
    const bool light_sq = ((si + sj) % 2) == 0;
    const double a = ti / 0.5, b = tj / 0.5;
    if (frac(a) < 0.06 || frac(b) < 0.06) return PAVE_WARM[2];
    const double n = rnd(int(std::floor(a)), int(std::floor(b)), 26);
    if (light_sq) return PAVE_SAND[n < 0.15 ? 3 : n > 0.9 ? 5 : 4];
    return PAVE_WARM[n < 0.15 ? 3 : n > 0.9 ? 5 : 4];
}

// ---- the traced ground ------------------------------------------------------------------------

struct GroundPx {
    uint32_t c = 0;
    bool water = false;   // the harbour's surface shows here
    bool face = false;    // a quay wall or the pier's side
};

bool has_ground(double ti, double tj) {
    if (ti <= EAST_QUAY_TI) return tj <= QUAY_FACE_TJ;
    return tj <= EAST_SHORE_TJ;
}

bool on_pier(double ti, double tj) {
    return ti >= port::PIER_TI0 && ti <= port::PIER_TI1 && tj >= QUAY_FACE_TJ - 0.01 && tj <= port::PIER_TJ_END;
}

GroundPx trace_ground(int x, int y) {
    const Iso w{double(OX + 16), double(OY)};
    const Sight s = sight(w, x, y);
    GroundPx g;
    // the paving, nearest of all where it is
    {
        const P3 p = s.at(s.Y / 8.0);
        if (has_ground(p.ti, p.tj)) {
            g.c = ground_colour(p.ti, p.tj, x, y);
            return g;
        }
    }
    // the pier: its deck, its near sides and its piles, over the water
    double best = -1e18;
    uint32_t col = 0;
    {
        BoxS deck{port::PIER_TI0, port::PIER_TI1, QUAY_FACE_TJ, port::PIER_TJ_END, -2, 0};
        Hit h;
        if (deck.hit(s, h)) {
            best = h.s;
            if (h.face == TOP) {
                // boards across the pier, 0.3 tiles each, two long beams showing at the joints
                const double b = (h.p.tj - QUAY_FACE_TJ) / 0.3;
                const int ib = int(std::floor(b));
                if (frac(b) < 0.12) col = PLANK[1];
                else if (std::fabs(h.p.ti - port::PIER_TI0 - 0.3) < 0.05 || std::fabs(h.p.ti - port::PIER_TI1 + 0.3) < 0.05)
                    col = PLANK[2];   // nail rows over the beams
                else col = PLANK[3 + (rnd(ib, int(std::floor(h.p.ti * 2)), 31) < 0.25 ? 1 : 0)];
            } else {
                col = WOOD_DARK[h.face == SIDE_I ? 2 : 3];
                g.face = true;
            }
        }
        for (double pj = QUAY_FACE_TJ + 0.5; pj < port::PIER_TJ_END; pj += 1.35)
            for (double pi : {port::PIER_TI0 + 0.12, port::PIER_TI1 - 0.12}) {
                CylS pile{pi, std::min(pj, port::PIER_TJ_END - 0.12), 0.12, WATER_H - 1, -2, false};
                Hit hp;
                if (pile.hit(s, hp) && hp.s > best) {
                    best = hp.s;
                    col = tone(WOOD_DARK, 0.25 + 0.6 * light(hp.n, 0.5));
                    g.face = true;
                }
            }
        {
            CylS pile{port::PIER_TI1 - 0.12, port::PIER_TJ_END - 0.12, 0.12, WATER_H - 1, -2, false};
            Hit hp;
            if (pile.hit(s, hp) && hp.s > best) best = hp.s, col = tone(WOOD_DARK, 0.25 + 0.6 * light(hp.n, 0.5)), g.face = true;
        }
    }
    // the quay walls
    auto wall = [&](double s_hit, P3 p, bool side_i) {
        if (s_hit <= best) return;
        if (p.h < WATER_H || p.h > 0) return;
        best = s_hit;
        const double along = side_i ? p.tj : p.ti;
        const int row = int(std::floor(-p.h / 3.0));
        const double blk = (along + (row % 2) * 0.35) / 0.7;
        const int d = int(std::floor(-p.h));
        g.face = true;
        if (d >= int(-WATER_H) - 1) { col = hex(0x1c3a36); return; }   // weed at the waterline
        if (d >= int(-WATER_H) - 3) { col = QUAYWALL[1]; return; }     // wet stone
        if (int(std::floor(-p.h)) % 3 == 0 || frac(blk) < 0.08) { col = QUAYWALL[side_i ? 0 : 1]; return; }
        col = QUAYWALL[(side_i ? 2 : 3) + (rnd(int(std::floor(blk)), row, 32) < 0.3 ? 1 : 0)];
    };
    {
        // +tj face of the quay (all of the town's south edge), and past the east houses
        const double sj = 2 * QUAY_FACE_TJ + s.X;
        const P3 p = s.at(sj);
        if (p.ti <= EAST_QUAY_TI) wall(sj, p, false);
        const double se = 2 * EAST_SHORE_TJ + s.X;
        const P3 pe = s.at(se);
        if (pe.ti > EAST_QUAY_TI) wall(se, pe, false);
        // +ti face at the east end of the quay
        const double si = 2 * EAST_QUAY_TI - s.X;
        const P3 pi = s.at(si);
        if (pi.tj > EAST_SHORE_TJ && pi.tj <= QUAY_FACE_TJ) wall(si, pi, true);
    }
    if (best > -1e17) {
        g.c = col;
        return g;
    }
    // the harbour: calm, darker in the lee of the quay and under the pier,
    // with short light streaks along the swell
    const P3 p = s.at((s.Y + WATER_H) / 8.0);
    g.water = true;
    // long, slow swells: thin darker bands across the harbour
    const double sw = smooth_noise((p.ti - p.tj) * 0.08, (p.ti + p.tj) * 0.9, 1.0, 33);
    int tone = (sw > 0.46 && sw < 0.52) ? 2 : 3;
    if (p.tj < QUAY_FACE_TJ + 0.5 || (p.ti > EAST_QUAY_TI && p.tj < EAST_SHORE_TJ + 0.5)) tone = 2;
    if (p.ti > port::PIER_TI0 - 0.6 && p.ti < port::PIER_TI1 && p.tj > QUAY_FACE_TJ && p.tj < port::PIER_TJ_END + 0.3) tone = 1;
    g.c = WATER[tone];
    // glints: short light dashes along the screen, sparse
    const int sx = int(std::floor((x + (y % 3) * 2) / 4.0));
    const double r = rnd(sx, y, 34);
    if (r < 0.03 && tone >= 2) g.c = WATER[4];
    else if (r > 0.993 && tone >= 3) g.c = WATER[5];
    return g;
}

// ---- painted shadows --------------------------------------------------------------------------

struct Shade {
    std::vector<uint8_t> m = std::vector<uint8_t>(size_t(MAP_W) * MAP_H, 0);
    void poly(const std::vector<V2>& pts) {
        fill_poly(MAP_W, MAP_H, pts, [&](int x, int y) { m[size_t(y) * MAP_W + size_t(x)] = 1; });
    }
    // The ground shadow of solid points: their convex hull, each laid along the sun.
    void solid(const std::vector<P3>& pts) {
        std::vector<V2> g;
        const Iso w{double(OX + 16), double(OY)};
        for (const P3& p : pts) {
            const double gx = w.x({p.ti, p.tj, 0}), gy = w.y({p.ti, p.tj, 0});
            g.push_back({gx + p.h * LEAN_X, gy + p.h * LEAN_Y});
        }
        poly(convex_hull(g));
    }
    void box(double ti0, double ti1, double tj0, double tj1, double h0, double h1) {
        solid({{ti0, tj0, h0}, {ti1, tj0, h0}, {ti0, tj1, h0}, {ti1, tj1, h0}, {ti0, tj0, h1}, {ti1, tj0, h1}, {ti0, tj1, h1}, {ti1, tj1, h1}});
    }
    void round(double ci, double cj, double r, double h0, double h1) {
        std::vector<P3> pts;
        for (int k = 0; k < 24; ++k) {
            const double a = k * M_PI / 12;
            pts.push_back({ci + r * std::cos(a), cj + r * std::sin(a), h0});
            pts.push_back({ci + r * std::cos(a), cj + r * std::sin(a), h1});
        }
        solid(pts);
    }
    // A strip 2 px wide from the ground to h.
    void post(double ti, double tj, double h) {
        const port::Vec b = t2s(ti, tj);
        poly({{b.x - 1, b.y}, {b.x + 1, b.y}, {b.x + 1 + h * LEAN_X, b.y + h * LEAN_Y}, {b.x - 1 + h * LEAN_X, b.y + h * LEAN_Y}});
    }
    // A sprite's frame laid on the ground from its foot.
    void sprite(const Img& frame, double foot_x, double foot_y, int fx, int fy) {
        for (int y = 0; y < frame.h; ++y)
            for (int x = 0; x < frame.w; ++x) {
                if ((frame.at(x, y) & 0xffu) < 128) continue;
                const double h = fy - y, dx = x - fx;
                const double gx = foot_x + dx + h * LEAN_X, gy = foot_y + h * LEAN_Y;
                const int ix = int(std::floor(gx)), iy = int(std::floor(gy));
                for (int k = 0; k < 2; ++k)
                    if (ix + k >= 0 && iy >= 0 && ix + k < MAP_W && iy < MAP_H) m[size_t(iy) * MAP_W + size_t(ix + k)] = 1;
            }
    }
};

void house_shadow(Shade& sh, const House& h) {
    // the ten points of the scene's house shadow
    const auto& ht = height_of(h);
    const double he = ht.wall - port::EAVE_DROP, hr = ht.wall + ht.roof, bm = (h.tj0 + h.tj1) / 2;
    const double a0 = h.ti0 - port::EAVE_TI, a1 = h.ti1 + port::EAVE_TI, b0 = h.tj0 - port::EAVE_TJ, b1 = h.tj1 + port::EAVE_TJ;
    sh.solid({{h.ti0, h.tj0, 0}, {h.ti1, h.tj0, 0}, {h.ti1, h.tj1, 0}, {h.ti0, h.tj1, 0}, {a0, b0, he}, {a1, b0, he}, {a1, b1, he},
              {a0, b1, he}, {h.ti0 - 0.3, bm, hr}, {h.ti1 + 0.3, bm, hr}});
}

void prop_shadows(Shade& sh) {
    using namespace port;
    sh.round(ROUND[0].ti, ROUND[0].tj, ROUND[0].r, 0, COLUMN_H);
    sh.round(ROUND[1].ti, ROUND[1].tj, ROUND[1].r, 0, FOUNTAIN_RIM_H);
    sh.post(ROUND[1].ti, ROUND[1].tj, FOUNTAIN_POST_H);
    for (int k = 0; k < 2; ++k) {
        const Box& f = FEET[size_t(k)];
        sh.box(f.ti0, f.ti0 + STALL_W, f.tj0, f.tj0 + STALL_D, 0, STALL_COUNTER_H);
        for (double pi : {f.ti0, f.ti0 + STALL_W})
            for (double pj : {f.tj0, f.tj0 + STALL_D}) sh.post(pi, pj, STALL_POST_H);
        const double r0 = f.ti0 - STALL_ROOF_BEFORE, r1 = f.ti0 + STALL_ROOF_TI, q0 = f.tj0 - STALL_ROOF_BEFORE, q1 = f.tj0 + STALL_ROOF_TJ;
        // the roof plane alone (a flat solid of four points)
        std::vector<V2> g;
        for (const P3& p : std::vector<P3>{{r0, q1, STALL_ROOF_NEAR_H}, {r1, q1, STALL_ROOF_NEAR_H}, {r1, q0, STALL_ROOF_FAR_H}, {r0, q0, STALL_ROOF_FAR_H}}) {
            const port::Vec b = t2s(p.ti, p.tj);
            g.push_back({b.x + p.h * LEAN_X, b.y + p.h * LEAN_Y});
        }
        sh.poly(g);
    }
    for (int k = 3; k < 7; ++k) {
        const Box& f = FEET[size_t(k)];
        sh.box(f.ti0, f.ti1, f.tj0, f.tj1, 0, FEET_H[size_t(k)]);
    }
    sh.box(CRATE_STACK.ti0, CRATE_STACK.ti1, CRATE_STACK.tj0, CRATE_STACK.tj1, 0, CRATE_STACK_H);
    sh.box(FEET[7].ti0, FEET[7].ti1, FEET[7].tj0, FEET[7].tj1, 0, FEET_H[7]);
    sh.post(ROUND[2].ti, ROUND[2].tj, DIAL_POST_H);
    {
        // the dial: a ring of twelve points round its height
        std::vector<V2> g;
        const port::Vec b = t2s(ROUND[2].ti, ROUND[2].tj);
        for (int k = 0; k < 12; ++k) {
            const double a = k * M_PI / 6, dx = DIAL_R * std::cos(a), h = DIAL_H + DIAL_R * std::sin(a);
            g.push_back({b.x + dx + h * LEAN_X, b.y + h * LEAN_Y});
        }
        sh.poly(convex_hull(g));
    }
    sh.box(FEET[2].ti0, FEET[2].ti1, FEET[2].tj0, FEET[2].tj1, 0, BENCH_SEAT_H);
    sh.box(BENCH_BACK.ti0, BENCH_BACK.ti1, BENCH_BACK.tj0, BENCH_BACK.tj1, 0, BENCH_BACK_H);
}

// ---- port.json ----------------------------------------------------------------------------------

std::string num(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", v);
    std::string s = b;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}
port::Vec px(Tile t) {
    const port::Vec p = t2s(t);
    return {std::round(p.x), std::round(p.y)};
}
std::string pt(port::Vec p) { return "[" + num(p.x) + ", " + num(p.y) + "]"; }

}  // namespace

BAKE_ART(city_ground) {
    // ---- the data ----
    std::vector<std::pair<std::string, port::Vec>> decor;
    const StallsCut cut = stalls_cut();
    decor.push_back({"pdec_stalls", {double(cut.x), double(cut.y)}});
    for (const Prop& p : decor_props()) decor.push_back({p.name, {double(p.rect.x), double(p.rect.y)}});

    std::ostringstream js;
    js << "{\n";
    js << "  \"ox\": " << OX << ",\n  \"oy\": " << OY << ",\n  \"w\": " << MAP_W << ",\n  \"h\": " << MAP_H << ",\n";
    js << "  \"sell\": " << pt(px(SELL)) << ",\n";
    js << "  \"spawn\": " << pt(px(SPAWN)) << ",\n";
    js << "  \"clerk\": " << pt(px(CLERK)) << ",\n";
    js << "  \"truck\": " << pt(px(TRUCK)) << ",\n";
    js << "  \"decor\": [\n";
    for (size_t i = 0; i < decor.size(); ++i)
        js << "    [\"" << decor[i].first << "\", " << num(decor[i].second.x) << ", " << num(decor[i].second.y) << "]" << (i + 1 < decor.size() ? "," : "") << "\n";
    js << "  ],\n  \"buildings\": [\n";
    for (size_t i = 0; i < houses().size(); ++i) {
        const House& h = houses()[i];
        const Rect r = rect_of(house_extent(h));
        js << "    [\"" << h.name << "\", " << r.x << ", " << r.y << ", " << num(h.ti0) << ", " << num(h.ti1) << ", " << num(h.tj0) << ", "
           << num(h.tj1) << "]" << (i + 1 < houses().size() ? "," : "") << "\n";
    }
    js << "  ],\n  \"trees\": [\n";
    for (size_t i = 0; i < street_trees().size(); ++i) {
        const TreeAt& t = street_trees()[i];
        const port::Vec f = px({t.ti, t.tj});
        js << "    [" << num(f.x) << ", " << num(f.y) << ", " << t.variant << "]" << (i + 1 < street_trees().size() ? "," : "") << "\n";
    }
    js << "  ],\n  \"tree_frames\": " << TREE_FRAMES << ",\n  \"lamps\": [\n";
    for (size_t i = 0; i < lamp_tiles().size(); ++i)
        js << "    " << pt(px(lamp_tiles()[i])) << (i + 1 < lamp_tiles().size() ? "," : "") << "\n";
    const Rect fr = ferry_rect();
    const double boat_x = fr.x + fr.w / 2, boat_y = fr.y + fr.h / 2;
    const double sort_y = std::round(t2s((BOAT_TI0 + BOAT_TI1) / 2, (BOAT_TJ0 + BOAT_TJ1) / 2).y);
    js << "  ],\n  \"boat\": [" << num(boat_x) << ", " << num(boat_y) << ", " << num(sort_y) << "]\n}\n";
    sink.add_file("port.json", js.str());

    // ---- the pictures ----
    Img flat(MAP_W, MAP_H), water(MAP_W, MAP_H);
    std::vector<uint8_t> is_water(size_t(MAP_W) * MAP_H, 0);
    for (int y = 0; y < MAP_H; ++y)
        for (int x = 0; x < MAP_W; ++x) {
            const GroundPx g = trace_ground(x, y);
            flat.set(x, y, g.c);
            is_water[size_t(y) * MAP_W + size_t(x)] = g.water;
        }
    // a line of foam where the harbour meets a wall
    Img foam = flat;
    for (int y = 1; y < MAP_H; ++y)
        for (int x = 0; x < MAP_W; ++x)
            if (is_water[size_t(y) * MAP_W + size_t(x)] && !is_water[size_t(y - 1) * MAP_W + size_t(x)] && rnd(x / 3, y, 35) < 0.75)
                foam.set(x, y, WATER[5]);
    flat = foam;

    // the distance of each water pixel from anything that is not water (4-neighbour steps)
    std::vector<int> dist(size_t(MAP_W) * MAP_H, 1 << 20);
    std::deque<int> q;
    for (int i = 0; i < MAP_W * MAP_H; ++i)
        if (!is_water[size_t(i)]) dist[size_t(i)] = 0, q.push_back(i);
    while (!q.empty()) {
        const int i = q.front();
        q.pop_front();
        const int x = i % MAP_W, y = i / MAP_W;
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= MAP_W || ny >= MAP_H) continue;
            const int j = ny * MAP_W + nx;
            if (dist[size_t(j)] > dist[size_t(i)] + 1) dist[size_t(j)] = dist[size_t(i)] + 1, q.push_back(j);
        }
    }
    for (int y = 0; y < MAP_H; ++y)
        for (int x = 0; x < MAP_W; ++x) {
            const size_t i = size_t(y) * MAP_W + size_t(x);
            if (!is_water[i]) {
                water.set(x, y, bake::rgba(0, 0, 0, 255));
                continue;
            }
            // red: the water level, rising over the first pixels off a wall; green: distance x 4
            const int d = dist[i];
            const int red = std::min(255, 120 + d * 45);
            water.set(x, y, bake::rgba(uint8_t(red), uint8_t(std::min(255, d * 4)), 0, 255));
        }

    // ---- painted shadows ----
    Shade sh;
    for (const House& h : houses()) house_shadow(sh, h);
    prop_shadows(sh);
    for (int v = 1; v <= 3; ++v) {
        const Img f0 = tree_frame(v, 0);
        for (const TreeAt& t : street_trees())
            if (t.variant == v) {
                const port::Vec f = px({t.ti, t.tj});
                sh.sprite(f0, f.x, f.y, TREE_FOOT_X, TREE_FOOT_Y);
            }
    }
    Img shaded = flat;
    for (int y = 0; y < MAP_H; ++y)
        for (int x = 0; x < MAP_W; ++x)
            if (sh.m[size_t(y) * MAP_W + size_t(x)]) shaded.set(x, y, shadowed(flat.at(x, y)));

    sink.add("port_bg", std::move(shaded));
    sink.add("port_bg_flat", std::move(flat));
    sink.add("port_water", std::move(water));
}
