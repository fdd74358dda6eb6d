#pragma once
// The isles' world generator. From the layout (assets/src/world/layout.json:
// the seed, isle shapes, fixed points, bridges, paths and planting zones) it
// makes the terrain and from that every world file the isles scene loads:
// garden.json, garden_kind, garden_bg, garden_water, map_hd and map_mask.
// Steps: layout -> terrain (land, water, kinds, planks) -> placement (trees,
// ferns, rocks, kept clear of everything the scene's searches will put down)
// -> pictures. The same layout and seed always give the same bytes.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "scenes/garden_data.hpp"
#include "tools/bake/image.hpp"

namespace world {

using Vec = garden::Vec;

struct Ellipse {
    double cx = 0, cy = 0, rx = 1, ry = 1;
    double e(Vec p) const {   // normalised distance, 1 on the rim
        const double dx = (p.x - cx) / rx, dy = (p.y - cy) / ry;
        return std::sqrt(dx * dx + dy * dy);
    }
};

enum class Biome { Home, Forest, Hills, Shore, Peat, Volcano, Cold };

struct IsleSpec {
    garden::IsleRow row;            // the row written to garden.json
    std::vector<Ellipse> lobes;     // the land is their union, roughened by noise,
    std::vector<Ellipse> cuts;      // less these: bays
    double noise = 0.15;            // coast roughness, in lobe radii
    double noise_scale = 160;       // px per noise cell of the coast
    double warp = 40;               // px the coast is pushed about by a second noise: bays and capes
    double beach[2] = {4, 14};      // sand width range, px
    double shallow[2] = {12, 30};   // shallow-water width range, px
    Biome biome = Biome::Home;
};

// A straight run of planks from one isle to another: a bridge (broken until
// mended) or a walkway (always whole).
struct PlankRun {
    std::string to;
    Vec from, dir;                  // a point on the home shore's land, and the heading
    double width = 14;              // across, px
};

struct DockSpec {
    Vec from;                       // on land; the pier runs south from the shore
    double length = 64, width = 14; // pier over the water
    double head_w = 40, head_h = 20;
    Vec boat, lamp;                 // offsets from the dock point (the head's centre)
};

struct PathSpec {
    double width = 10;
    std::vector<Vec> pts;
};

struct Hill {
    double cx = 0, cy = 0, r = 100, h = 1;
};

struct Scatter {
    std::string what;               // "tree", "fern" or "rock"
    std::string isle;
    std::optional<Ellipse> zone;    // within the isle; whole isle when absent
    int count = 0;
    double spacing = 30;            // ground distance to others of the same layer
    std::vector<std::pair<int, double>> kinds;   // tree kinds and weights
    double ripe = 0, unripe = 0;    // palms: chance of each slot starting ripe / unripe
    double shore_min = 12, shore_max = 1e9;      // distance to water, px
    bool sand = true;               // may stand on open ground (kind 2)
};

struct Layout {
    uint64_t seed = 1;
    int w = 0, h = 0;
    double map_scale = 8;
    std::vector<IsleSpec> isles;
    Vec off, truck, angkong, spawn;
    double pondok[4] = {0, 0, 0, 0};
    std::optional<garden::Mill> mill;
    std::vector<PlankRun> bridges, walkways;
    DockSpec dock;
    std::vector<PathSpec> paths;
    std::vector<Ellipse> yards, ponds;
    std::vector<Ellipse> beds;      // tilled garden beds (centre and half sizes of a box)
    std::vector<Hill> hills;
    std::vector<Scatter> scatter;
};

// Reads the layout; false with the reason on a missing or malformed key.
bool parse_layout(const std::string& text, Layout& out, std::string& err);

// Painting materials of the ground, one per pixel.
enum Mat : uint8_t {
    M_DEEP, M_SHALLOW, M_POOL, M_SAND, M_GRASS, M_FOREST, M_FOREST_SOIL, M_HILL, M_ROCK, M_DUNE,
    M_SEDGE, M_PEAT, M_ASH, M_SCRUB, M_STONE, M_SOIL, M_YARD, M_BED, M_PLANK, M_COUNT
};

struct Run {
    Vec a, b;           // centre line, a on the home side
    double hw = 7;      // half width across, px
    int type = 0;       // 0 bridge, 1 walkway, 2 dock
};

struct Terrain {
    int W = 0, H = 0;
    std::vector<int8_t> owner;      // isle index of land pixels, -1 water
    std::vector<int8_t> near;       // water pixels: isle of the nearest land
    std::vector<float> dist;        // land: px to water; water: px to land
    std::vector<float> height;      // hills, 0 elsewhere
    std::vector<float> sw;          // water pixels: width of the shallows there
    std::vector<uint8_t> mat;
    garden::Kinds kind;
    std::vector<Run> runs;
    size_t at(int x, int y) const { return size_t(y) * size_t(W) + size_t(x); }
};

struct World {
    Layout layout;
    Terrain t;
    garden::Data data;              // what garden.json holds
};

// Inside a plank run's rectangle.
bool inside_run(const Run& r, Vec p);

// Terrain and fixed points; errors name what the layout asks that cannot be built.
bool build_terrain(World& w, std::string& err);
// Trees, ferns and rocks, clear of the places the scene's searches pick.
void place_props(World& w, const garden::Plan& plan);

struct Pictures {
    bake::Img kind, bg, water, map, mask;
};
Pictures paint(const World& w);

// garden.json as reviewable text: one list entry per line.
std::string garden_json(const garden::Data& d);

}  // namespace world
