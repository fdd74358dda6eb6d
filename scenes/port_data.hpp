#pragma once
// The harbour city's scene data: port.json read into typed records, and a
// check of it and of the images it names, for the city scene to run at
// set-up before it builds anything.
//
//     port::Data data;
//     const port::Report r = port::check(Game.read_json("port"),
//                                        port::sizes_in(eng::paths::assets_root()), data);
//     for (const auto& f : r.failures) log::error("Data kota salah: " + f.text());
//     if (r.fatal()) { ...leave for the title or stay on the isles... }
//
// `sizes` answers the pixel size of an image by its name (nullopt when there
// is none); `port::sizes_in(folder)` reads them from the PNG headers in an
// assets folder (Game.tex would answer 16x16 for a missing image, so ask the
// folder). The check reads headers only: a few dozen small reads.
// A fatal failure is one the scene cannot be built on (a key missing or of
// the wrong type, a name reaching outside the assets folder, a frame count
// the animation would divide by, a background of the wrong size); the rest
// are layout rules the fixed tables of scenes/port_tables.hpp expect of the
// data and pictures, which a hand edit may break without breaking the scene.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "scenes/port_tables.hpp"

namespace port {

struct Decor {
    std::string image;   // one sliced piece, or "pdec_stalls" cut in three
    Vec at;              // the image's top-left
};

struct Building {
    std::string image;
    Vec at;                               // the image's top-left
    double ti0 = 0, ti1 = 0, tj0 = 0, tj1 = 0;   // the footprint in tiles
};

struct StreetTree {
    Vec foot;
    std::string variant;   // the image is "ptree_" + variant
    std::string image() const { return "ptree_" + variant; }
};

struct Boat {
    double x = 0, sprite_y = 0, sort_y = 0;
};

struct Data {
    double ox = 400, oy = -40;
    int w = 0, h = 0;
    Vec sell, spawn, clerk, truck;
    std::vector<Decor> decor;
    std::vector<Building> buildings;
    std::vector<StreetTree> trees;
    int tree_frames = 4;
    std::vector<Vec> lamps;
    Boat boat;

    Vec t2s(double ti, double tj) const { return port::t2s(ox, oy, ti, tj); }
    Vec t2s(Tile t) const { return port::t2s(ox, oy, t.ti, t.tj); }
    Tile s2t(Vec p) const { return port::s2t(ox, oy, p); }
};

struct Failure {
    std::string name;     // the rule or key, e.g. "data.decor", "image.port_bg.size"; stable
    std::string detail;   // what was found
    bool fatal = true;
    std::string text() const { return name + ": " + detail; }
};

struct Report {
    std::vector<Failure> failures;
    bool ok() const { return failures.empty(); }
    bool fatal() const;
    bool has(const std::string& name) const;
};

// Reads port.json. Every key is required. A missing or mistyped key, or a
// bad entry of a list, gives a fatal Failure named "data.<key>" (the detail
// names the entry); the record keeps its default or skips that entry.
std::vector<Failure> parse(const nlohmann::ordered_json& j, Data& out);

struct Size {
    int w = 0, h = 0;
    bool operator==(const Size&) const = default;
};
using SizeOf = std::function<std::optional<Size>(const std::string& name)>;

// The sprites the city loads by fixed names, with the size the scene's
// frame addressing needs (0 = any).
struct Sprite {
    const char* name;
    int w, h;
};
extern const std::vector<Sprite> FIXED_SPRITES;
constexpr int STALLS_MIN_W = 168, STALLS_MIN_H = 149;   // pdec_stalls is cut at fixed rectangles
constexpr int TREE_FRAME_W = 40, TREE_FRAME_H = 56, TREE_FRAMES = 4;

// Checks parsed data and the images: background sizes, the names and sizes
// of every image named by the data, the fixed sprites, and the layout rules
// (see port_data.cpp for the list of names). `sizes` may be empty: then only
// the data itself is checked.
Report validate(const Data& d, const SizeOf& sizes);

// parse, then validate when nothing fatal was found.
Report check(const nlohmann::ordered_json& j, const SizeOf& sizes, Data& out);

// Image sizes from PNG headers in an assets folder. A name that would reach
// outside the folder, or a file that is not a PNG, counts as missing.
SizeOf sizes_in(const std::string& dir);

// The walk rules that follow from the data and the fixed tables alone
// (margins, land, houses, boxes and round bases, bollards, the 7 by 4 px
// blocks of trees and lamps); the scene adds the truck, cars and people.
bool can_stand_fixed(const Data& d, Vec p);

}  // namespace port
