/*
 * Turns a harbour city's JSON into typed records, then measures those records and the images they
 * name against fixed layout tables. The combined check parses first and goes on to validation only
 * when nothing fatal was found, so in that order validation can rely on a map size within range
 * and a tree frame count of at least 1. Failures are gathered in a list, so one run can report
 * many at once. Image sizes arrive through a callback, while the walking test behind the landing
 * and counter rules reads nothing but the data and the tables.
 */
#include "scenes/port_data.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <fstream>

#include "engine/io/paths.hpp"

// Failure names, each used by one rule:
//   data.<key>            a key missing, of the wrong type or with a bad entry (fatal)
//   name.<key>            an image name from the data that would reach outside the assets folder (fatal)
//   image.<name>.missing  an image the city loads is not there (fatal for the three backgrounds)
//   image.<name>.size     an image of the wrong size (fatal for the backgrounds and pdec_stalls)
//   tree_frames           the street trees animate over 4 frames
//   building.footprint    a footprint with ti1 < ti0 or tj1 < tj0
//   building.height       a footprint whose (ti0, tj0) has no wall and roof row
//   inside.<key>          a point of the data off the map
//   grid.fit              a fixed point of the tables off the map (ox, oy or the size is off)
//   spawn.stand           the landing is not standable
//   sell.reach, shop.reach  no standable point within reach of the depot or shop counter
//   clerk.near            the clerk stands too far from the depot counter for her prompt and turning
//   boat.near             the boat is not moored by the landing

namespace port {

namespace {

using Json = nlohmann::ordered_json;

// Booleans and numeric strings are refused. NaN has to be stopped here because every ordering test
// on it is false, so it would pass later checks such as ti1 < ti0 unnoticed.
std::optional<double> number(const Json& j) {
    if (!j.is_number()) return std::nullopt;
    const double v = j.get<double>();
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

// A whole number within [lo, hi].
std::optional<int> integer(const Json& j, int lo, int hi) {
    // Judged as a double, so 4.0 is taken as 4 and 4.5 is refused. The range test comes before the
    // cast because converting a double that does not fit an int is undefined.
    const auto v = number(j);
    if (!v || *v != std::floor(*v) || *v < lo || *v > hi) return std::nullopt;
    return int(*v);
}

// [x, y, ...] with n finite numbers from position `from`.
bool numbers(const Json& j, size_t from, size_t n, double* out) {
    // Entries beyond from + n are ignored, so a caller that wants an exact length tests the size
    // itself. When this returns false, out may already be partly written.
    if (!j.is_array() || j.size() < from + n) return false;
    for (size_t i = 0; i < n; ++i) {
        const auto v = number(j[from + i]);
        if (!v) return false;
        out[i] = *v;
    }
    return true;
}

std::optional<Vec> point(const Json& j) {
    double v[2];
    if (!j.is_array() || j.size() != 2 || !numbers(j, 0, 2, v)) return std::nullopt;
    return Vec{v[0], v[1]};
}

// Lists carry their length because a wrong count is itself a ground for refusal: a building with
// five entries is reported as "a list of 5".
std::string kind_of(const Json& j) {
    if (j.is_null()) return "null";
    if (j.is_boolean()) return "a boolean";
    if (j.is_number()) return "a number";
    if (j.is_string()) return "a text";
    if (j.is_array()) return "a list of " + std::to_string(j.size());
    return "an object";
}

// A variant is the tail of "ptree_<variant>": a plain word.
bool plain_word(const std::string& s) {
    // The ASCII ranges are spelled out so the answer does not depend on the locale. Dots and
    // slashes fall outside them, so a variant cannot add a folder or an extension to the image
    // name.
    if (s.empty() || s.size() > 32) return false;
    return std::all_of(s.begin(), s.end(), [](unsigned char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
    });
}

bool safe_name(const std::string& s) { return s.size() <= 200 && eng::paths::is_safe_relative_name(s); }

constexpr int MAP_MIN = 64, MAP_MAX = 8192;
constexpr size_t LIST_MAX = 4096;   // more entries than any city needs: a runaway file

}  // namespace

bool Report::fatal() const {
    return std::any_of(failures.begin(), failures.end(), [](const Failure& f) { return f.fatal; });
}

bool Report::has(const std::string& name) const {
    return std::any_of(failures.begin(), failures.end(), [&](const Failure& f) { return f.name == name; });
}

// The car sheet's 336 px hold six frames of 56 px, which fits the car set-up's addressing of two
// directions per colour for colours 0 to 2.
const std::vector<Sprite> FIXED_SPRITES{
    {"lamp", 8, 40},   {"car", 336, 40},   {"truck", 64, 52},  {"port_boat", 0, 0}, {"npc_1", 192, 20},
    {"npc_2", 192, 20}, {"npc_3", 192, 20}, {"npc_4", 192, 20}, {"npc_5", 192, 20},
};

// The record is reset first, so one that is reused keeps no entries from an earlier load. After
// that each reader either stores a checked value or adds a failure and leaves the default
// standing.
std::vector<Failure> parse(const Json& j, Data& out) {
    out = Data{};
    std::vector<Failure> fails;
    auto fail = [&](const std::string& key, const std::string& detail) { fails.push_back({"data." + key, detail, true}); };
    if (!j.is_object()) {
        fail("file", "port.json is " + kind_of(j) + ", not an object");
        return fails;
    }
    if (j.empty()) {   // what read_json gives for a missing or broken file
        fail("file", "port.json is missing, empty or not JSON");
        return fails;
    }
    // The member, or a failure naming it.
    auto need = [&](const char* key) -> const Json* {
        // The returned pointer refers into j itself. Null means the failure is already recorded,
        // so callers simply skip the key.
        auto it = j.find(key);
        if (it == j.end()) {
            fail(key, "missing");
            return nullptr;
        }
        return &*it;
    };
    auto real = [&](const char* key, double& v) {
        if (const Json* m = need(key)) {
            if (auto n = number(*m)) v = *n;
            else fail(key, "is " + kind_of(*m) + ", not a number");
        }
    };
    auto size = [&](const char* key, int& v) {
        if (const Json* m = need(key)) {
            // A refused number is quoted as it stands, because "a number" alone would not tell the
            // reader that 32 is too small.
            if (auto n = integer(*m, MAP_MIN, MAP_MAX)) v = *n;
            else fail(key, "must be a whole number of pixels from " + std::to_string(MAP_MIN) + " to " +
                               std::to_string(MAP_MAX) + ", is " + (m->is_number() ? m->dump() : kind_of(*m)));
        }
    };
    auto pt = [&](const char* key, Vec& v) {
        if (const Json* m = need(key)) {
            if (auto p = point(*m)) v = *p;
            else fail(key, "must be [x, y], is " + kind_of(*m));
        }
    };
    // A list whose entries each go through `entry`, which answers "" or what is wrong.
    auto list = [&](const char* key, auto&& entry) {
        const Json* m = need(key);
        if (!m) return;
        if (!m->is_array()) return fail(key, "must be a list, is " + kind_of(*m));
        // Tested before the walk, so an oversized list costs one failure rather than thousands.
        if (m->size() > LIST_MAX) return fail(key, "has " + std::to_string(m->size()) + " entries, more than " +
                                                       std::to_string(LIST_MAX));
        // The loop goes on after a bad entry, so one pass names them all. The entry callbacks push
        // only after their own checks, so a refused entry leaves nothing in the record.
        for (size_t i = 0; i < m->size(); ++i) {
            const std::string why = entry((*m)[i]);
            if (!why.empty()) fail(key, "entry " + std::to_string(i) + ": " + why);
        }
    };

    real("ox", out.ox);
    real("oy", out.oy);
    size("w", out.w);
    size("h", out.h);
    pt("sell", out.sell);
    pt("spawn", out.spawn);
    pt("clerk", out.clerk);
    pt("truck", out.truck);
    list("decor", [&](const Json& e) -> std::string {
        double v[2];
        // The order of these tests matters: e[0] is looked at only once e is known to be a list of
        // three, since indexing a const list past its end is undefined.
        if (!e.is_array() || e.size() != 3 || !e[0].is_string() || !numbers(e, 1, 2, v))
            return "must be [image, x, y], is " + kind_of(e);
        out.decor.push_back({e[0].get<std::string>(), {v[0], v[1]}});
        return "";
    });
    list("buildings", [&](const Json& e) -> std::string {
        double v[6];
        if (!e.is_array() || e.size() != 7 || !e[0].is_string() || !numbers(e, 1, 6, v))
            return "must be [image, x, y, ti0, ti1, tj0, tj1], is " + kind_of(e);
        // The four footprint numbers come as both ti bounds, then both tj bounds, not as two
        // corners.
        out.buildings.push_back({e[0].get<std::string>(), {v[0], v[1]}, v[2], v[3], v[4], v[5]});
        return "";
    });
    list("trees", [&](const Json& e) -> std::string {
        double v[2];
        if (!e.is_array() || e.size() != 3 || !numbers(e, 0, 2, v)) return "must be [x, y, variant], is " + kind_of(e);
        std::string variant;
        // Whole numbers become text, so 3 and "3" both lead to the image "ptree_3". Whether a word
        // is acceptable as part of a name is left to validate.
        if (e[2].is_string()) variant = e[2].get<std::string>();
        else if (auto n = integer(e[2], 0, 999999)) variant = std::to_string(*n);
        else return "the variant must be a whole number or a word, is " + kind_of(e[2]);
        out.trees.push_back({{v[0], v[1]}, variant});
        return "";
    });
    if (const Json* m = need("tree_frames")) {
        // The range accepted here is wider than what the city animates: a count of 6 parses, and
        // validate then reports it as a failure that is not fatal.
        if (auto n = integer(*m, 1, 64)) out.tree_frames = *n;
        else fail("tree_frames", "must be a whole number from 1 to 64, is " + (m->is_number() ? m->dump() : kind_of(*m)));
    }
    list("lamps", [&](const Json& e) -> std::string {
        auto p = point(e);
        if (!p) return "must be [x, y], is " + kind_of(e);
        out.lamps.push_back(*p);
        return "";
    });
    if (const Json* m = need("boat")) {
        double v[3];
        if (m->is_array() && m->size() == 3 && numbers(*m, 0, 3, v)) out.boat = {v[0], v[1], v[2]};
        else fail("boat", "must be [x, sprite y, sort y], is " + kind_of(*m));
    }
    return fails;
}

// Works in two spaces: the margins and the tree and lamp blocks are in screen pixels, the rest in
// tiles after s2t. Any single rule is enough to refuse the point, so the order of the rules
// affects cost, not the answer.
bool can_stand_fixed(const Data& d, Vec p) {
    if (p.x < MARGIN_X || p.x > d.w - MARGIN_X || p.y < MARGIN_TOP || p.y > d.h - MARGIN_BOTTOM) return false;
    const Tile t = d.s2t(p);
    if (!land(t)) return false;
    for (const Building& b : d.buildings)
        if (Box{b.ti0, b.ti1, b.tj0, b.tj1}.contains(t, BLD_GROW)) return false;
    for (const Box& f : FEET)
        if (f.contains(t, FOOT_GAP)) return false;
    for (const Round& r : ROUND)
        if (std::hypot(t.ti - r.ti, t.tj - r.tj) < r.r + FOOT_GAP) return false;
    if (on_bollard(t)) return false;
    // The 7 by 4 px blocks of trees and lamps, tested at p and 4 px to each side.
    auto blocked = [&](Vec q) {
        const double qx = std::floor(q.x), qy = std::floor(q.y);
        auto in = [&](Vec f) {
            // Both points are floored, so whole pixels are compared: a foot at (100, 200) covers x
            // 97 to 103 and y 198 to 201.
            const double fx = std::floor(f.x), fy = std::floor(f.y);
            return qx >= fx - 3 && qx <= fx + 3 && qy >= fy - 2 && qy <= fy + 1;
        };
        for (const StreetTree& tr : d.trees)
            if (in(tr.foot)) return true;
        for (const Vec& l : d.lamps)
            if (in(l)) return true;
        return false;
    };
    // The side samples give the player some width: with a foot at x 100, pixels 93 to 107 are
    // refused on the rows it covers. The samples lie 4 px apart and the block is 7 px wide, so
    // nothing slips between them.
    return !blocked(p) && !blocked(p + Vec{4, 0}) && !blocked(p - Vec{4, 0});
}

Report validate(const Data& d, const SizeOf& sizes) {
    Report r;
    auto fail = [&](const std::string& name, const std::string& detail, bool fatal) {
        r.failures.push_back({name, detail, fatal});
    };
    auto size_text = [](Size s) { return std::to_string(s.w) + "x" + std::to_string(s.h); };
    const Size map{d.w, d.h};

    // ---- images -------------------------------------------------------------
    if (sizes) {
        for (const char* bg : {"port_bg", "port_bg_flat", "port_water"}) {
            const auto s = sizes(bg);
            if (!s) fail(std::string("image.") + bg + ".missing", "no image", true);
            else if (*s != map)
                fail(std::string("image.") + bg + ".size", "is " + size_text(*s) + ", the map is " + size_text(map), true);
        }
        for (const Sprite& sp : FIXED_SPRITES) {
            const auto s = sizes(sp.name);
            // A missing sprite is reported once as missing and never also as the wrong size,
            // because s may only be read when it holds a value.
            if (!s) fail(std::string("image.") + sp.name + ".missing", "no image", false);
            else if (sp.w > 0 && *s != Size{sp.w, sp.h})
                fail(std::string("image.") + sp.name + ".size",
                     "is " + size_text(*s) + ", expected " + size_text({sp.w, sp.h}), false);
        }
    }
    std::vector<std::string> seen;   // each named image is looked at once
    auto named = [&](const std::string& key, const std::string& name, auto&& rule) {
        // The name is judged before the callback is consulted, so a bad name is reported even when
        // no callback was given. Refused names are not remembered, so each entry that uses one
        // gets its own failure.
        if (!safe_name(name)) {
            fail("name." + key, "\"" + name + "\" is not a name inside the assets folder", true);
            return;
        }
        if (!sizes || std::find(seen.begin(), seen.end(), name) != seen.end()) return;
        seen.push_back(name);
        const auto s = sizes(name);
        rule(s);
    };
    for (const Decor& e : d.decor)
        named("decor", e.image, [&](std::optional<Size> s) {
            // This is a minimum, not an exact size, so extra pixels to the right or below do no
            // harm. A missing sheet and one that is too small share the same fatal failure.
            if (e.image == "pdec_stalls") {
                if (!s || s->w < STALLS_MIN_W || s->h < STALLS_MIN_H)
                    fail("image.pdec_stalls.size",
                         (s ? "is " + size_text(*s) : std::string("is missing")) + ", its three pieces need " +
                             size_text({STALLS_MIN_W, STALLS_MIN_H}),
                         true);
            } else if (!s) {
                fail("image." + e.image + ".missing", "no image (decor)", false);
            }
        });
    for (const Building& b : d.buildings)
        named("buildings", b.image, [&](std::optional<Size> s) {
            if (!s) fail("image." + b.image + ".missing", "no image (building)", false);
        });
    for (const StreetTree& t : d.trees) {
        // Tested on the bare variant before the image name is built from it; a refused tree skips
        // the lookup altogether.
        if (!plain_word(t.variant)) {
            fail("name.trees", "variant \"" + t.variant + "\" is not a plain word", true);
            continue;
        }
        named("trees", t.image(), [&](std::optional<Size> s) {
            // The wanted width follows the data's own count: 4 frames ask for 160x56 and 6 ask for
            // 240x56. A sheet that agrees with its data passes here, and the count itself is
            // judged once after the loop.
            const Size want{TREE_FRAME_W * d.tree_frames, TREE_FRAME_H};
            if (!s) fail("image." + t.image() + ".missing", "no image (street tree)", false);
            else if (*s != want)
                fail("image." + t.image() + ".size",
                     "is " + size_text(*s) + ", " + std::to_string(d.tree_frames) + " frames of 40x56 are " +
                         size_text(want),
                     false);
        });
    }
    if (d.tree_frames != TREE_FRAMES)
        fail("tree_frames", "is " + std::to_string(d.tree_frames) + "; the street trees sway over 4 frames", false);

    // ---- houses -------------------------------------------------------------
    for (size_t i = 0; i < d.buildings.size(); ++i) {
        const Building& b = d.buildings[i];
        const std::string which = "building " + std::to_string(i) + " (" + b.image + ")";
        // Equal bounds pass; only reversed ones are reported.
        if (b.ti1 < b.ti0 || b.tj1 < b.tj0) fail("building.footprint", which + " has its corners the wrong way round", false);
        // The row is looked up by the footprint's (ti0, tj0) corner, so moving a house in the data
        // means its table row has to follow.
        if (!house_height(b.ti0, b.tj0))
            fail("building.height", which + " at (" + std::to_string(b.ti0) + ", " + std::to_string(b.tj0) +
                                        ") has no wall and roof row; its shadow would be 30 and 20 px",
                 false);
    }

    // ---- the map ------------------------------------------------------------
    auto on_map = [&](Vec p) { return p.x >= 0 && p.y >= 0 && p.x < d.w && p.y < d.h; };
    auto inside = [&](const std::string& key, Vec p) {
        // The far edges are exclusive: on a map 800 px wide, x 799.5 is on it and 800 is off.
        if (!on_map(p))
            fail("inside." + key, "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") is off the " +
                                      size_text(map) + " map",
                 false);
    };
    inside("sell", d.sell);
    inside("spawn", d.spawn);
    inside("clerk", d.clerk);
    inside("truck", d.truck);
    inside("boat", {d.boat.x, d.boat.sprite_y});
    for (const StreetTree& t : d.trees) inside("trees", t.foot);
    for (const Vec& l : d.lamps) inside("lamps", l);
    {
        // These points are fixed in tiles and reach the screen through ox and oy, so a changed
        // origin in the data can push them off the map although no table was touched. Lanes are
        // represented by their two ends.
        std::vector<std::pair<std::string, Tile>> fixed{{"shop", SHOP}, {"keeper", KEEPER}, {"scale", SCALE},
                                                        {"square light", SQUARE_LIGHT}};
        for (const Tile& t : IDLERS) fixed.push_back({"idler", t});
        for (const FilmPoint& f : FILM_TILES) fixed.push_back({std::string("film point ") + f.key, f.t});
        for (const Lane& l : WALKER_LANES) {
            fixed.push_back({"walker lane end", {l.a, l.tj}});
            fixed.push_back({"walker lane end", {l.b, l.tj}});
        }
        for (const auto& [what, t] : fixed)
            if (!on_map(d.t2s(t)))
                fail("grid.fit", what + " at tile (" + std::to_string(t.ti) + ", " + std::to_string(t.tj) +
                                     ") is off the map with ox " + std::to_string(d.ox) + ", oy " + std::to_string(d.oy),
                     false);
    }

    // ---- where the player must be able to stand ----------------------------------
    if (!can_stand_fixed(d, d.spawn)) fail("spawn.stand", "the landing is not standable", false);
    // Some standable point within reach: rings of 4 px, 24 directions.
    auto reachable = [&](Vec c, double reach) {
        // The radius stays below reach: 46 px is searched up to a ring of 44, and 52 up to 48. The
        // first ring has radius 0, so the counter point itself is tried too.
        for (double rr = 0; rr < reach; rr += 4)
            for (int k = 0; k < 24; ++k) {
                const double a = k * M_PI / 12.0;
                // Height is halved to match the flattened ground: a ring of 40 reaches 40 px
                // sideways but only 20 px up or down.
                const Vec p = c + Vec{std::cos(a) * rr, std::sin(a) * rr * 0.5};   // ground distance rr
                if (can_stand_fixed(d, p)) return true;
            }
        return false;
    };
    if (!reachable(d.sell, 46)) fail("sell.reach", "no standable point within 46 px of the depot counter", false);
    if (!reachable(d.t2s(SHOP), 52)) fail("shop.reach", "no standable point within 52 px of the shop counter", false);
    if (const double far = iso_dist(d.clerk, d.sell); far > 60) {
        // A clerk placed far off any city is still said as a distance, not as an int it does not fit.
        char b[32];
        // snprintf cuts the text to fit b, so a huge distance loses digits instead of running past
        // the buffer.
        std::snprintf(b, sizeof b, "%.0f", std::floor(far));
        fail("clerk.near", std::string("BU WULAN stands ") + b + " px from the depot counter (at most 60)", false);
    }
    // Measured as a plain screen distance, unlike the clerk's, and from the boat's sort_y rather
    // than the y its sprite is placed at.
    if (std::hypot(d.boat.x - d.spawn.x, d.boat.sort_y - d.spawn.y) > 96)
        fail("boat.near", "the boat lies more than 96 px from the landing", false);
    return r;
}

Report check(const Json& j, const SizeOf& sizes, Data& out) {
    Report r;
    r.failures = parse(j, out);
    // parse marks every failure fatal, so going past this line means its list was empty. On an
    // early return, out holds defaults wherever a key was refused, so callers must ask fatal()
    // before using it.
    if (r.fatal()) return r;
    Report v = validate(out, sizes);
    r.failures.insert(r.failures.end(), v.failures.begin(), v.failures.end());
    return r;
}

SizeOf sizes_in(const std::string& dir) {
    // The folder is captured by value, so the returned function may outlive the string passed in.
    return [dir](const std::string& name) -> std::optional<Size> {
        // Tested here as well, since the function can be called without validate having judged the
        // name first.
        if (!safe_name(name)) return std::nullopt;
        std::ifstream in(dir + "/" + name + ".png", std::ios::binary);
        // 24 bytes reach just far enough: 8 of signature, 4 of chunk length, 4 of chunk type, then
        // width and height at 16 and 20. A shorter file fails the read and counts as missing.
        unsigned char b[24];
        if (!in.read(reinterpret_cast<char*>(b), sizeof b)) return std::nullopt;
        static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        if (!std::equal(sig, sig + 8, b) || std::string(reinterpret_cast<char*>(b + 12), 4) != "IHDR") return std::nullopt;
        auto be = [&](int at) {
            // PNG stores its numbers high byte first, so 00 00 01 50 reads as 336. The casts come
            // before the shifts because a plain byte would widen to a signed int, which a shift by
            // 24 can overflow.
            return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | uint32_t(b[at + 3]);
        };
        const uint32_t w = be(16), h = be(20);
        // The upper limit also guarantees that the casts to int below keep the value.
        if (w == 0 || h == 0 || w > 1u << 20 || h > 1u << 20) return std::nullopt;
        return Size{int(w), int(h)};
    };
}

}  // namespace port
