// garden.json written for review: fixed points first, then one tree, fern
// or rock per line, so a change to the world reads as a short diff.
#include <cmath>
#include <cstdio>

#include "tools/bake/world/world.hpp"

namespace world {

namespace {

std::string num(double v) {
    char b[32];
    if (std::floor(v) == v && std::fabs(v) < 1e9) std::snprintf(b, sizeof b, "%d", int(v));
    else std::snprintf(b, sizeof b, "%.2f", v);
    return b;
}

// Puts the separator before each item except the first, so an empty list gives "[]".
std::string list(std::initializer_list<double> v) {
    std::string s = "[";
    bool first = true;
    for (double x : v) {
        s += (first ? "" : ", ") + num(x);
        first = false;
    }
    return s + "]";
}

}  // namespace

// Builds the text by hand to control key order and line breaks, which keeps unchanged entries
// identical between runs.
std::string garden_json(const garden::Data& d) {
    std::string o = "{\n";
    // The comma after a fixed entry is valid because the isles array always follows.
    auto key = [&](const char* k, const std::string& v, bool comma = true) {
        o += std::string("  \"") + k + "\": " + v + (comma ? ",\n" : "\n");
    };
    auto pt = [](garden::Vec p) { return list({p.x, p.y}); };
    key("w", num(d.w));
    key("h", num(d.h));
    key("map_scale", num(d.map_scale));
    key("off", pt(d.off));
    key("truck", pt(d.truck));
    key("angkong", pt(d.angkong));
    key("pondok", list({d.pondok.x, d.pondok.y, d.pondok_anchor.x, d.pondok_anchor.y}));
    key("boat", pt(d.boat));
    key("dock", pt(d.dock));
    key("dock_lamp", pt(d.dock_lamp));
    key("spawn", pt(d.spawn));
    // Without a mill the key is left out entirely rather than written as null.
    if (d.mill) key("mill", list({d.mill->x, d.mill->y, d.mill->ox, d.mill->oy, d.mill->fw}));
    o += "  \"isles\": [\n";
    for (size_t i = 0; i < d.isles.size(); ++i) {
        const auto& r = d.isles[i];
        // JSON allows no comma after the last element, so each loop compares i + 1 with the size.
        o += "    [\"" + r.name + "\", " + num(r.cx) + ", " + num(r.cy) + ", " + num(r.rx) + ", " + num(r.ry) + "]" +
             (i + 1 < d.isles.size() ? ",\n" : "\n");
    }
    o += "  ],\n  \"trees\": [\n";
    for (size_t i = 0; i < d.trees.size(); ++i) {
        const auto& t = d.trees[i];
        o += "    {\"v\": " + num(t.v) + ", \"x\": " + num(t.x) + ", \"y\": " + num(t.y);
        // Optional fields appear only where they apply: sl for v from 1 to 3, wl when above zero.
        // A tree with v 5, x 10.5, y 20 and wl 0 becomes {"v": 5, "x": 10.50, "y": 20}.
        if (t.v >= 1 && t.v <= 3) o += ", \"sl\": " + list({double(t.sl[0]), double(t.sl[1]), double(t.sl[2])});
        if (t.wl > 0) o += ", \"wl\": " + num(t.wl);
        o += std::string("}") + (i + 1 < d.trees.size() ? ",\n" : "\n");
    }
    o += "  ],\n  \"ferns\": [\n";
    // With no ferns the loop adds nothing and the brackets around it still form a valid empty
    // array.
    for (size_t i = 0; i < d.ferns.size(); ++i) o += "    " + pt(d.ferns[i]) + (i + 1 < d.ferns.size() ? ",\n" : "\n");
    o += "  ],\n  \"rocks\": [\n";
    for (size_t i = 0; i < d.rocks.size(); ++i)
        o += "    " + list({d.rocks[i].x, d.rocks[i].y, double(d.rocks[i].frame)}) + (i + 1 < d.rocks.size() ? ",\n" : "\n");
    o += "  ]\n}\n";
    return o;
}

}  // namespace world
