#pragma once
// The isles' scene data: garden.json read into typed records, the terrain
// kinds of garden_kind, and a check of both against every rule the isles
// scene's set-up leans on (fixed points in code, bridge finding, placement
// searches, tree counts the goals need). The bake runs the same check on the
// generated world, so a failure here means hand edits or a stale data folder.
//
// Use at scene set-up (the game still starts on failures; they are only logged):
//
//     garden::Data data;
//     for (auto& f : garden::parse(game.read_json("garden"), data)) log::error(...);
//     garden::Images im;
//     im.kind = garden::Kinds::from_rgba(kind_img.bytes().data(), kind_img.width(), kind_img.height(),
//                                        &im.impure_kind_px);
//     im.bg = {bg.width(), bg.height()};          // sizes of the other images, and
//     im.bg_rgba = bg.bytes().data();             // their pixels where still at hand (optional)
//     ...
//     for (auto& f : garden::validate(data, im).failures)
//         log::error("Data pulau salah: " + f.name + ": " + f.detail);
//
// Distances follow the game's ground rule (the vertical offset doubled)
// unless a comment says plain. Nothing here depends on the engine beyond its
// point type, so the bake can build it too.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.hpp"

namespace garden {

using Vec = eng::Vec2;

// One row of `isles`: a name and the ellipse `isle_name` measures against.
struct IsleRow {
    std::string name;
    double cx = 0, cy = 0, rx = 1, ry = 1;
};

struct Tree {
    int v = 0;              // 1-3 palm, 4-9 forest, 10 and up scenery
    double x = 0, y = 0;    // the foot
    std::array<int, 3> sl{0, 0, 0};   // starting bunch stages (palms), 2 = ripe
    double wl = 0;          // water line of a reflection, 0 for none
};

struct Rock {
    double x = 0, y = 0;
    int frame = 0;
};

struct Mill {
    double x = 0, y = 0;    // front foot point
    double ox = 0, oy = 0;  // top-left of the picture = foot - (ox, oy)
    double fw = 0;          // width of one of the two looks
};

// garden.json as typed records; keys absent from the file keep these defaults.
struct Data {
    int w = 0, h = 0;
    Vec off, truck, angkong, pondok, pondok_anchor, boat, dock, dock_lamp, spawn;
    std::vector<IsleRow> isles;
    double map_scale = 8;
    std::vector<Tree> trees;
    std::vector<Vec> ferns;
    std::vector<Rock> rocks;
    std::optional<Mill> mill;

    Vec home() const { return pondok + Vec(-62, -8); }   // the hut door
};

struct Failure {
    std::string name;     // the rule, e.g. "bridge.TELUK.sea"; stable, tests and logs use it
    std::string detail;   // what was found, with a place where there is one
};

// Reads garden.json. Each missing or mistyped required key, and each bad entry
// of a list, gives a Failure named "data.<key>"; the record keeps its default
// (or skips the entry), so set-up can go on with the rest.
std::vector<Failure> parse(const nlohmann::ordered_json& j, Data& out);

// Terrain kinds 1-5 (grass, open ground, shallow, deep, planks), one byte per pixel.
class Kinds {
public:
    Kinds() = default;
    Kinds(int w, int h, uint8_t fill = 4);
    // Classifies garden_kind's pixels, first match wins: blue > 0.8 shallow,
    // blue > 0.2 deep, red > 0.8 open ground, red > 0.3 planks, else grass.
    // `impure`, when given, counts pixels that are none of the five pure colours.
    static Kinds from_rgba(const uint8_t* rgba, int w, int h, int* impure = nullptr);
    static uint8_t classify(uint8_t r, uint8_t g, uint8_t b);
    int width() const { return w_; }
    int height() const { return h_; }
    bool empty() const { return w_ == 0 || h_ == 0; }
    // The kind under p, clamped to the image like the scene's `kind_at`; 4 when empty.
    uint8_t at(Vec p) const;
    uint8_t at(int x, int y) const;
    void set(int x, int y, uint8_t k);
    const std::vector<uint8_t>& bytes() const { return k_; }
private:
    int w_ = 0, h_ = 0;
    std::vector<uint8_t> k_;
};

struct Size {
    int w = 0, h = 0;
    bool operator==(const Size&) const = default;
};

// What `validate` reads of the five images. The pixel pointers are RGBA8 rows
// owned by the caller and only read during the call; a null pointer skips the
// checks that need those pixels (the size checks still run).
struct Images {
    Kinds kind;
    int impure_kind_px = 0;
    Size bg, water, map, mask;   // garden_bg, garden_water, map_hd, map_mask
    const uint8_t* bg_rgba = nullptr;
    const uint8_t* water_rgba = nullptr;
    const uint8_t* mask_rgba = nullptr;
};

// A bridge as the scene's bridge scan finds it.
struct Bridge {
    std::string isle;
    Vec a, b;               // plank cell centres nearest and farthest from LINDUNG's centre
    double len = 0;         // plain distance a-b
    int cells = 0;
    std::vector<int> gap;   // gap cells, as cell x + cell y * cells across
    int sea_samples = 0;    // deep-water samples beside the gap
};

// Where the scene's own searches land on this data; filled as far as `validate` got.
struct Plan {
    std::optional<Vec> giant, ulin;          // elder tree, NEK IJAH
    std::optional<Vec> shed, pile, bench;    // mill yard and packing bench
    bool bench_on_rings = false;             // the yard plan's ring search found the bench
    std::optional<Vec> darma;
    std::vector<int> dock_cells;
    std::vector<Bridge> bridges;
    std::vector<std::pair<std::string, Vec>> npcs;   // region character id and standing point
    std::vector<Vec> clearings;              // points whose clearing keeps trees, ferns and rocks out
    std::vector<Vec> hens;
    std::vector<int> skipped_trees;          // indices the scene would not place
};

struct Report {
    std::vector<Failure> failures;
    Plan plan;
    bool ok() const { return failures.empty(); }
    bool has(const std::string& name) const;
};

// Checks the data and images against the isles' rules; see the .cpp for the list of names.
Report validate(const Data& d, const Images& im);

// The isle a point belongs to, by the smallest normalised ellipse distance;
// "LINDUNG" for empty names and points far from every row.
std::string isle_name(const std::vector<IsleRow>& rows, Vec p);

// Ground distance: the length of (dx, 2 dy).
double ground_dist(Vec a, Vec b);

// The rows the data must have, in this order (map ids 1-7 and the dry slots).
extern const std::array<const char*, 7> ISLE_ORDER;
// The volcano foot points fixed in code.
extern const Vec VOLCANO_BARA, VOLCANO_CADAS;
extern const Vec LINDUNG_CENTRE;

}  // namespace garden
