#pragma once
// Where everything of the harbour city stands. The fixed tables of the scene
// (scenes/port_tables.hpp) say where the land ends, which boxes the stalls,
// crates and scale stand on and how tall each house is; this file adds what
// the tables leave to the picture: the size of the map and its grid origin,
// each house's far corners and look, the street trees, lamps, bollards and
// boats, the truck, the counter and the landing. The painters draw to these
// numbers and the ground painter writes them into port.json.
#include <string>
#include <vector>

#include "scenes/port_tables.hpp"
#include "tools/bake/art/city_draw.hpp"

namespace bake::city {

using port::Tile;

// The map: the street grid from ti - tj = -27 to +40 and ti + tj = -1 to 64,
// the back row's roofs above and the harbour below.
constexpr int OX = 440, OY = 60, MAP_W = 1120, MAP_H = 620;

inline port::Vec t2s(double ti, double tj) { return port::t2s(OX, OY, ti, tj); }
inline port::Vec t2s(Tile t) { return port::t2s(OX, OY, t.ti, t.tj); }

// The projection of an image whose top-left is at world pixel (x, y).
inline Iso iso_at(int x, int y) { return {double(OX + 16 - x), double(OY - y)}; }

// Painted shadows fall where the game's fixed low-level sun lays them: a
// point h px up lands h * LEAN from its foot.
constexpr double LEAN_X = 0.42, LEAN_Y = 0.3;

constexpr double WATER_H = -9;   // the harbour's surface below the quay

// ---- houses ---------------------------------------------------------------------------

enum class Kind { shop, tall, house, office, warehouse, market };

struct House {
    const char* name;       // the image
    double ti0, ti1, tj0, tj1;
    Kind kind;
    uint32_t seed;
    const char* sign;       // painted on the front, "" for none
};

// (ti0, tj0) of every row of port::BLD_H, with the far corners the picture gives them.
inline const std::vector<House>& houses() {
    static const std::vector<House> h{
        // north front row: shops on the main street, fronts at tj 4.6
        {"pbld_n1", -2, 2.6, 0.8, 4.6, Kind::shop, 11, "KOPI"},
        {"pbld_n2", 3.5, 8.1, 0.8, 4.6, Kind::shop, 12, "TOKO"},
        {"pbld_n3", 9, 13.6, 0.8, 4.6, Kind::shop, 13, "ROTI"},
        {"pbld_n4", 14.5, 19.1, 0.8, 4.6, Kind::tall, 14, "HOTEL"},
        {"pbld_n5", 20, 24.6, 0.8, 4.6, Kind::shop, 15, "OBAT"},
        {"pbld_n6", 25.5, 30.1, 0.8, 4.6, Kind::office, 16, "BANK"},
        {"pbld_n7", 31, 35.6, 0.8, 4.6, Kind::shop, 17, "WARUNG"},
        {"pbld_n8", 36.5, 41.1, 0.8, 4.6, Kind::shop, 18, "KAIN"},
        // north back row, seen over the front row
        {"pbld_b1", 6, 11, -5.5, -1.2, Kind::tall, 21, ""},
        {"pbld_b2", 12, 17, -5.5, -1.2, Kind::house, 22, ""},
        {"pbld_b3", 18, 23, -5.5, -1.2, Kind::tall, 23, ""},
        {"pbld_b4", 24, 29, -5.5, -1.2, Kind::house, 24, ""},
        {"pbld_b5", 30, 35, -5.5, -1.2, Kind::tall, 25, ""},
        // west: homes on the steps, fronts to the side street and the quay
        {"pbld_w1", -2.5, 1.6, 8.6, 13.0, Kind::house, 31, ""},
        {"pbld_w2", -2, 1.95, 14, 17.95, Kind::house, 32, ""},
        {"pbld_w3", 2.4, 6.15, 8.4, 12.15, Kind::house, 33, ""},
        {"pbld_w4", -7.5, -3.55, 15.5, 19.45, Kind::house, 34, ""},
        {"pbld_w5", -8, -3.3, 10.5, 14.5, Kind::house, 35, ""},
        // east, on the land's end
        {"pbld_e1", 38.5, 42.3, 9, 13.0, Kind::office, 41, ""},
        {"pbld_e2", 38.5, 42.5, 14.5, 18.4, Kind::market, 42, "IKAN"},
        // the depot's warehouse
        {"pbld_depot", 12, 19.4, 9, 15.9, Kind::warehouse, 51, "DEPOT SAWIT"},
    };
    return h;
}

inline const port::HouseHeight& height_of(const House& h) {
    static const port::HouseHeight none{0, 0, port::BLD_WALL_DEFAULT, port::BLD_ROOF_DEFAULT};
    const port::HouseHeight* r = port::house_height(h.ti0, h.tj0);
    return r ? *r : none;
}

// The corners a house's picture can reach: the walls, the roof with its
// eaves and ridge, and room above for chimneys and tanks.
constexpr double HOUSE_TOP_ROOM = 10;
inline std::vector<P3> house_extent(const House& h) {
    const auto& ht = height_of(h);
    const double he = ht.wall - port::EAVE_DROP, hr = ht.wall + ht.roof;
    const double a0 = h.ti0 - port::EAVE_TI, a1 = h.ti1 + port::EAVE_TI;
    const double b0 = h.tj0 - port::EAVE_TJ, b1 = h.tj1 + port::EAVE_TJ, bm = (h.tj0 + h.tj1) / 2;
    return {{h.ti0, h.tj0, 0},     {h.ti1, h.tj0, 0},   {h.ti0, h.tj1, 0},  {h.ti1, h.tj1, 0},
            {a0, b0, he},          {a1, b0, he},        {a0, b1, he},       {a1, b1, he},
            {a0, bm, hr + HOUSE_TOP_ROOM}, {a1, bm, hr + HOUSE_TOP_ROOM}};
}

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};
// The world rectangle that holds every point, with room for the outline.
inline Rect rect_of(const std::vector<P3>& pts, int pad = 2) {
    const Iso w{double(OX + 16), double(OY)};
    double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
    for (const P3& p : pts) {
        x0 = std::min(x0, w.x(p));
        x1 = std::max(x1, w.x(p));
        y0 = std::min(y0, w.y(p));
        y1 = std::max(y1, w.y(p));
    }
    const int ix = int(std::floor(x0)) - pad, iy = int(std::floor(y0)) - pad;
    return {ix, iy, int(std::ceil(x1)) + pad + 1 - ix, int(std::ceil(y1)) + pad + 1 - iy};
}

// ---- people, counters and the boat -------------------------------------------------------------

constexpr Tile SELL{20.2, 18.5};       // in front of the depot counter's tables
constexpr Tile CLERK{20.4, 16.1};      // BU WULAN behind them
constexpr Tile SPAWN{13.9, 28.2};      // the landing on the pier, by the boat's gangway
constexpr Tile TRUCK{26.5, 20.0};      // parked on the quay by the depot, over the walk probe
// The boat lies along the pier's east side, bow to the open sea.
constexpr double BOAT_TI0 = 14.95, BOAT_TI1 = 16.35, BOAT_TJ0 = 25.6, BOAT_TJ1 = 29.8;

// ---- street trees and lamps ----------------------------------------------------------------

struct TreeAt {
    double ti, tj;
    int variant;   // ptree_1 shade tree, ptree_2 coconut palm, ptree_3 frangipani
};
inline const std::vector<TreeAt>& street_trees() {
    static const std::vector<TreeAt> t{
        // the plaza and the square by the depot
        {21.3, 9.4, 1}, {35.9, 9.3, 1}, {36.9, 13.9, 3}, {28.6, 16.9, 3}, {22.4, 15.6, 3},
        // palms along the quay promenade
        {0.6, 20.7, 2}, {5.8, 20.6, 2}, {22.2, 20.8, 2}, {31.6, 20.6, 2}, {36.2, 20.7, 2},
        // the side street west of the depot
        {3.3, 15.2, 1}, {8.4, 17.2, 3},
        // the park north-west of the main street and the yards on the steps
        {-6.2, 2.6, 1}, {-9.6, 3.9, 1}, {-4.3, -0.6, 3}, {-7.5, 3.8, 2},
        {-5.6, 9.3, 3}, {-0.4, 13.5, 1}, {-11.2, 12.4, 1}, {-10.8, 17.6, 3},
        // beyond the east houses
        {44.4, 12.2, 1}, {45.2, 16.8, 3},
        // the hill behind the back row
        {3.0, -3.0, 1}, {37.5, -3.5, 1}, {39.0, -1.6, 3},
    };
    return t;
}

inline const std::vector<Tile>& lamp_tiles() {
    static const std::vector<Tile> l{
        // the main street's south kerb (clear of the east-bound cars and the walkers)
        {1.5, 7.38}, {9.5, 7.38}, {17.5, 7.38}, {25.5, 7.38}, {33.5, 7.38},
        // along the quay edge, between the bollards
        {3.5, 23.0}, {9.5, 23.0}, {18.5, 23.0}, {24.5, 23.0}, {30.5, 23.0}, {36.5, 23.0},
        // the pier head (right on its corner, so no sliver of plank is left
        // between lamp and water), the plaza and the side street
        {14.69, 30.56}, {25.0, 14.7}, {32.6, 9.5}, {7.0, 12.9},
    };
    return l;
}

// Bollards on the quay edge at ti = 2 + 3k, none in front of the pier.
inline std::vector<Tile> bollard_tiles() {
    std::vector<Tile> b;
    for (int k = -2; 2 + 3 * k <= 38; ++k) {
        const double ti = 2 + 3 * k;
        if (ti > port::BOLLARD_GAP_TI0 && ti < port::BOLLARD_GAP_TI1) continue;
        b.push_back({ti, (port::BOLLARD_TJ0 + port::BOLLARD_TJ1) / 2});
    }
    return b;
}

}  // namespace bake::city
