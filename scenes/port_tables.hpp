#pragma once
// The harbour city's fixed geometry: the tile grid, the shape of the
// walkable town, the boxes and round bases that props stand on, the wall and
// roof heights of each house, the lanes of the street life and the fixed
// points. The city's picture (tools/bake/art/city_*) is painted to these
// numbers and the scene's walk rules and shadows use them, so the two can
// only agree if both read them from here. A different picture needs its own
// tables with the same meaning.
//
// Header only and free of the engine beyond its point type, so the bake can
// include it too.
#include <array>
#include <cmath>

#include "engine/core/math.hpp"

namespace port {

using Vec = eng::Vec2;

// A position on the tile grid: ti grows to the lower right, tj to the lower left.
struct Tile {
    double ti = 0, tj = 0;
};

// Diamonds of 32 by 16 pixels; (ox, oy) is the grid origin from port.json.
inline Vec t2s(double ox, double oy, double ti, double tj) {
    return {ox + 16.0 + (ti - tj) * 16.0, oy + (ti + tj) * 8.0};
}
inline Tile s2t(double ox, double oy, Vec p) {
    const double fx = (p.x - ox - 16.0) / 32.0, fy = (p.y - oy) / 16.0;
    return {fx + fy, fy - fx};
}
// Ground distance between two screen points: the length of (dx, 2 dy).
inline double iso_dist(Vec a, Vec b) { return std::hypot(b.x - a.x, 2.0 * (b.y - a.y)); }

// ---- the walkable town ---------------------------------------------------------

constexpr double LAND_TJ_MIN = 5.1;    // the north building line of the main street
constexpr double LAND_TI_MAX = 38.0;   // the east end
constexpr double WEST_STEP_TJ = 8.02;  // the west steps start south of the main street
struct Step {
    double ti, tj;   // no land west of ti while north of tj
};
constexpr std::array<Step, 3> WEST_STEPS{{{6.5, 12.5}, {2.3, 18.3}, {-3.2, 19.8}}};
constexpr double QUAY = 23.3;          // the quay edge; south of it only the pier
constexpr double PIER_TI0 = 12.25, PIER_TI1 = 14.75, PIER_TJ_END = 30.7;
constexpr double PIER_WOOD_TJ = 23.8;  // planks (wood footsteps) beyond this row
constexpr double OPEN_WATER_TJ = 25.5; // fish and ripples beyond this row
constexpr double NEAR_BOAT_TJ = 24.6;  // the boat counts as near anywhere beyond this row

inline bool land(Tile t) {
    if (t.tj < LAND_TJ_MIN || t.ti > LAND_TI_MAX) return false;
    if (t.tj > WEST_STEP_TJ)
        for (const Step& s : WEST_STEPS)
            if (t.ti < s.ti && t.tj < s.tj) return false;
    if (t.tj <= QUAY) return true;
    return t.ti >= PIER_TI0 && t.ti <= PIER_TI1 && t.tj <= PIER_TJ_END;
}

// Bollards along the quay edge at ti = 2 + 3k, none in front of the pier.
constexpr double BOLLARD_TJ0 = 23.3, BOLLARD_TJ1 = 23.8, BOLLARD_HALF = 0.22;
constexpr double BOLLARD_GAP_TI0 = 11.5, BOLLARD_GAP_TI1 = 15.5;
inline bool on_bollard(Tile t) {
    if (!(t.tj > BOLLARD_TJ0 && t.tj < BOLLARD_TJ1)) return false;
    if (!(t.ti < BOLLARD_GAP_TI0 || t.ti > BOLLARD_GAP_TI1)) return false;
    const double m = std::fmod(t.ti - 0.5, 3.0);
    const double f = m < 0 ? m + 3.0 : m;
    return std::fabs(f - 1.5) < BOLLARD_HALF;
}

// ---- props that block walking ------------------------------------------------------

// A tile rectangle ti0..ti1 by tj0..tj1.
struct Box {
    double ti0, ti1, tj0, tj1;
    bool contains(Tile t, double grow = 0) const {
        return t.ti > ti0 - grow && t.ti < ti1 + grow && t.tj > tj0 - grow && t.tj < tj1 + grow;
    }
};

constexpr double FOOT_GAP = 0.2;   // the fixed boxes and round bases are grown by this
constexpr std::array<Box, 8> FEET{{
    {26.3, 28.5, 10.9, 12.1},     // 1 the tool shop stall (blue)
    {32.6, 34.8, 11.3, 12.5},     // 2 the second stall
    {33.4, 34.8, 16.15, 16.65},   // 3 the bench: a 7 px seat with a thin 15 px back
    {9.6, 10.6, 18.7, 19.7},      // 4 a crate, 11 px
    {10.8, 11.8, 19.0, 20.0},     // 5 a crate, 11 px
    {19.3, 20.5, 16.4, 17.7},     // 6 the depot counter's first table, 8 px; snug to the depot, no gap between
    {20.6, 21.7, 16.9, 18.0},     // 7 its second table, 8 px
    {14.5, 17.5, 17.4, 19.4},     // 8 the depot scale platform, 3 px
}};
// The height of what stands on each box, in pixels.
constexpr std::array<double, 8> FEET_H{9, 9, 7, 11, 11, 8, 8, 3};

struct Round {
    double ti, tj, r;
};
constexpr std::array<Round, 3> ROUND{{
    {23.6, 12.3, 0.98},   // the plaza's round column, 47 px
    {31.0, 14.6, 1.16},   // the fountain: a 6 px basin with a 15 px spout post
    {14.33, 19.6, 0.12},  // the scale's dial post, 30 px, dial round 33 px up
}};

// Shadow shapes of the fixed props beyond the boxes above (heights in pixels).
constexpr double COLUMN_H = 47, FOUNTAIN_RIM_H = 6, FOUNTAIN_POST_H = 15;
constexpr double STALL_COUNTER_H = 9, STALL_POST_H = 22;
constexpr double STALL_ROOF_NEAR_H = 27, STALL_ROOF_FAR_H = 21;
constexpr double STALL_ROOF_BEFORE = 0.3, STALL_ROOF_TI = 2.45, STALL_ROOF_TJ = 1.45;
constexpr double STALL_W = 2.2, STALL_D = 1.2;
constexpr Box CRATE_STACK{10.1, 11.05, 18.8, 19.75};   // the crate stacked on rows 4 and 5
constexpr double CRATE_STACK_H = 21;
constexpr double DIAL_POST_H = 30, DIAL_H = 33, DIAL_R = 7;
constexpr Box BENCH_BACK{33.4, 34.8, 16.12, 16.2};
constexpr double BENCH_SEAT_H = 7, BENCH_BACK_H = 15;

// ---- houses ------------------------------------------------------------------------

struct HouseHeight {
    double ti0, tj0, wall, roof;
};
constexpr std::array<HouseHeight, 21> BLD_H{{
    // north front row, on the main street
    {-2, 0.8, 26, 20}, {3.5, 0.8, 28, 22}, {9, 0.8, 28, 22}, {14.5, 0.8, 44, 22},
    {20, 0.8, 28, 22}, {25.5, 0.8, 44, 22}, {31, 0.8, 26, 20}, {36.5, 0.8, 28, 22},
    // north back row
    {6, -5.5, 44, 22}, {12, -5.5, 28, 22}, {18, -5.5, 46, 22}, {24, -5.5, 28, 22}, {30, -5.5, 44, 22},
    // west, on the steps
    {-2.5, 8.6, 26, 20}, {-2, 14, 26, 20}, {2.4, 8.4, 28, 22}, {-7.5, 15.5, 26, 20}, {-8, 10.5, 28, 22},
    // east
    {38.5, 9, 26, 20}, {38.5, 14.5, 28, 22},
    // the centre: the depot's warehouse
    {12, 9, 54, 24},
}};
constexpr double BLD_MATCH = 0.05;       // a footprint's (ti0, tj0) picks its row within this
constexpr double BLD_WALL_DEFAULT = 30, BLD_ROOF_DEFAULT = 20;
constexpr double BLD_GROW = 0.32;        // footprints block walking grown by this
constexpr double EAVE_TI = 0.3, EAVE_TJ = 0.4, EAVE_DROP = 3;   // the roof's overhang

// The row of a footprint, or null.
inline const HouseHeight* house_height(double ti0, double tj0) {
    for (const HouseHeight& h : BLD_H)
        if (std::fabs(h.ti0 - ti0) <= BLD_MATCH && std::fabs(h.tj0 - tj0) <= BLD_MATCH) return &h;
    return nullptr;
}

// ---- fixed points (tile positions; screen offsets where the scene adds one) ----------

constexpr Tile SHOP{27.4, 13.0};         // the tool shop counter
constexpr Tile KEEPER{27.2, 10.6};       // MANG UJANG, behind the stall
constexpr Tile SCALE{16.0, 18.4};        // the depot scale, 6 px up
constexpr double SCALE_UP = 6;
constexpr Tile SQUARE_LIGHT{16.5, 16.6}; // 8 px up
constexpr double SQUARE_LIGHT_UP = 8;
constexpr std::array<Tile, 2> IDLERS{{{33.6, 10.9}, {24.25, 19.45}}};
constexpr Tile TRUCK_PROBE{26.5, 20.0};  // the developer walk probe "truck"

// Walker lanes: tj and the ti range they pace.
struct Lane {
    double tj, a, b;
};
constexpr std::array<Lane, 6> WALKER_LANES{{
    {21.6, 3.0, 25.5}, {22.3, 3.0, 25.5}, {17.9, 29.8, 31.4},
    {7.66, -3.0, 34.5}, {5.36, -3.0, 38.0}, {7.66, 10.0, 34.5},
}};
// Cars: the main street's two lanes and where they wrap.
constexpr double CAR_TJ_EAST = 6.85, CAR_TJ_WEST = 6.15;
constexpr double CAR_TI_MIN = -9, CAR_TI_MAX = 41;
constexpr double CAR_HALF_TI = 0.85, CAR_HALF_TJ = 0.425;   // the car's drawn footprint

// Film camera points on the grid.
struct FilmPoint {
    const char* key;
    Tile t;
};
constexpr std::array<FilmPoint, 4> FILM_TILES{{
    {"street", {14, 7.65}}, {"plaza", {22, 12}}, {"east", {30, 7.65}}, {"far", {36.7, 15}},
}};

// The map margins the walk test keeps.
constexpr double MARGIN_X = 8, MARGIN_TOP = 24, MARGIN_BOTTOM = 5;

}  // namespace port
