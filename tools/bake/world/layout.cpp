// Reading the world layout: plain JSON, every key named in the error when it
// is missing or of the wrong shape.
#include <map>

#include <nlohmann/json.hpp>

#include "tools/bake/world/world.hpp"

namespace world {

namespace {

using Json = nlohmann::json;

// Reading never stops at a fault. Each helper records the problem through bad() and hands back a
// usable default, so parse_layout can run straight through and look at ok() once at the end. Later
// checks may therefore see zeros and empty strings left by an earlier fault.
struct Reader {
    std::string err;
    bool ok() const { return err.empty(); }
    void bad(const std::string& where, const std::string& what) {
        // Only the first error is kept, because the ones after it are often just results of the
        // defaults that the first one left behind.
        if (err.empty()) err = where + ": " + what;
    }
    double num(const Json& j, const std::string& where) {
        if (!j.is_number()) {
            bad(where, "a number is needed");
            return 0;
        }
        return j.get<double>();
    }
    // The result has exactly n entries, zeros on failure, so callers may index v[0] to v[n - 1]
    // without a check of their own.
    std::vector<double> nums(const Json& j, size_t n, const std::string& where) {
        std::vector<double> v(n, 0);
        if (!j.is_array() || j.size() != n) {
            bad(where, std::to_string(n) + " numbers are needed");
            return v;
        }
        for (size_t i = 0; i < n; ++i) v[i] = num(j[i], where);
        return v;
    }
    Vec pt(const Json& j, const std::string& where) {
        auto v = nums(j, 2, where);
        return {v[0], v[1]};
    }
    // Order is centre x, centre y, radius x, radius y. The ok() test skips the radius check once
    // something has failed, since the radii may then be default zeros.
    Ellipse ell(const Json& j, const std::string& where) {
        auto v = nums(j, 4, where);
        if (ok() && (v[2] <= 0 || v[3] <= 0)) bad(where, "radii must be above 0");
        return {v[0], v[1], v[2], v[3]};
    }
    const Json& key(const Json& j, const char* k, const std::string& where) {
        // The function returns a reference, so the value for a missing key has to outlive the
        // call. A null is handy there: a range-for over it runs zero times, and another key() on
        // it just reports again, which bad() ignores.
        static const Json null;
        if (!j.is_object() || !j.contains(k)) {
            bad(where, std::string("key \"") + k + "\" is missing");
            return null;
        }
        // The contains() test above must come first: operator[] on a const Json may not be used
        // with an absent key.
        return j[k];
    }
    std::string str(const Json& j, const std::string& where) {
        if (!j.is_string()) {
            bad(where, "a text is needed");
            return {};
        }
        return j.get<std::string>();
    }
    void range(const Json& j, double out[2], const std::string& where) {
        auto v = nums(j, 2, where);
        out[0] = v[0];
        out[1] = v[1];
    }
};

// An unknown name is recorded in r and Home is returned only to keep the reading going; the error
// still makes parse_layout fail.
Biome biome_of(const std::string& s, Reader& r, const std::string& where) {
    static const std::map<std::string, Biome> m = {{"home", Biome::Home},   {"forest", Biome::Forest}, {"hills", Biome::Hills},
                                                   {"shore", Biome::Shore}, {"peat", Biome::Peat},     {"volcano", Biome::Volcano},
                                                   {"cold", Biome::Cold}};
    auto it = m.find(s);
    if (it == m.end()) {
        r.bad(where, "unknown biome \"" + s + "\"");
        return Biome::Home;
    }
    return it->second;
}

}  // namespace

// L is filled while reading, so after a false return it may be partly filled. Lists are appended
// to and not cleared, which means L should come in empty. On success err is set to the empty
// string.
bool parse_layout(const std::string& text, Layout& L, std::string& err) {
    // The false argument turns off exceptions: broken text gives a discarded value, which the next
    // line tests for.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        err = "not valid JSON";
        return false;
    }
    Reader r;
    // Numbers pass through a double, so whole seeds are exact up to 2^53.
    L.seed = uint64_t(r.num(r.key(j, "seed", "layout"), "seed"));
    L.w = int(r.num(r.key(j, "w", "layout"), "w"));
    L.h = int(r.num(r.key(j, "h", "layout"), "h"));
    L.map_scale = r.num(r.key(j, "map_scale", "layout"), "map_scale");
    // Both limits are inclusive: 64 and 8192 pass, 63 and 8193 do not.
    if (r.ok() && (L.w < 64 || L.h < 64 || L.w > 8192 || L.h > 8192)) r.bad("layout", "w and h must be 64 to 8192");
    for (const auto& i : r.key(j, "isles", "layout")) {
        IsleSpec s;
        const std::string name = r.str(r.key(i, "name", "isles"), "isles.name");
        // The isle's name goes into every later error, as in "isles.foo.row: 4 numbers are
        // needed". That is why the name is read before the rest.
        const std::string at = "isles." + name;
        auto row = r.nums(r.key(i, "row", at), 4, at + ".row");
        s.row = {name, row[0], row[1], row[2], row[3]};
        for (const auto& l : r.key(i, "lobes", at)) s.lobes.push_back(r.ell(l, at + ".lobes"));
        // Cuts are optional, and a missing key is no error. The same pattern below leaves warp at
        // the value IsleSpec starts with.
        if (i.contains("cuts"))
            for (const auto& l : i["cuts"]) s.cuts.push_back(r.ell(l, at + ".cuts"));
        s.noise = r.num(r.key(i, "noise", at), at + ".noise");
        s.noise_scale = r.num(r.key(i, "noise_scale", at), at + ".noise_scale");
        if (i.contains("warp")) s.warp = r.num(i["warp"], at + ".warp");
        r.range(r.key(i, "beach", at), s.beach, at + ".beach");
        r.range(r.key(i, "shallow", at), s.shallow, at + ".shallow");
        s.biome = biome_of(r.str(r.key(i, "biome", at), at + ".biome"), r, at + ".biome");
        if (r.ok() && s.lobes.empty()) r.bad(at, "an isle needs lobes");
        L.isles.push_back(s);
    }
    // If "points" is missing, p is the null from key() and each lookup below fails quietly behind
    // the first error.
    const Json& p = r.key(j, "points", "layout");
    L.off = r.pt(r.key(p, "off", "points"), "points.off");
    L.truck = r.pt(r.key(p, "truck", "points"), "points.truck");
    L.angkong = r.pt(r.key(p, "angkong", "points"), "points.angkong");
    L.spawn = r.pt(r.key(p, "spawn", "points"), "points.spawn");
    auto pon = r.nums(r.key(p, "pondok", "points"), 4, "points.pondok");
    for (int k = 0; k < 4; ++k) L.pondok[k] = pon[size_t(k)];
    if (p.is_object() && p.contains("mill")) {
        auto m = r.nums(p["mill"], 5, "points.mill");
        L.mill = garden::Mill{m[0], m[1], m[2], m[3], m[4]};
    }
    // Bridges and walkways share one format. k serves both as the JSON key and as the start of the
    // error names.
    auto runs = [&](const char* k, std::vector<PlankRun>& out) {
        for (const auto& b : r.key(j, k, "layout")) {
            PlankRun run;
            run.to = r.str(r.key(b, "to", k), std::string(k) + ".to");
            const std::string at = std::string(k) + "." + run.to;
            run.from = r.pt(r.key(b, "from", at), at + ".from");
            run.dir = r.pt(r.key(b, "dir", at), at + ".dir");
            run.width = r.num(r.key(b, "width", at), at + ".width");
            if (r.ok() && run.dir.length() <= 0) r.bad(at, "dir must not be zero");
            // The file may give dir at any length above zero, since only the direction is kept:
            // [3, 4] becomes [0.6, 0.8].
            run.dir = run.dir.normalized();
            out.push_back(run);
        }
    };
    runs("bridges", L.bridges);
    runs("walkways", L.walkways);
    const Json& d = r.key(j, "dock", "layout");
    L.dock.from = r.pt(r.key(d, "from", "dock"), "dock.from");
    L.dock.length = r.num(r.key(d, "length", "dock"), "dock.length");
    L.dock.width = r.num(r.key(d, "width", "dock"), "dock.width");
    auto head = r.nums(r.key(d, "head", "dock"), 2, "dock.head");
    L.dock.head_w = head[0];
    L.dock.head_h = head[1];
    L.dock.boat = r.pt(r.key(d, "boat", "dock"), "dock.boat");
    L.dock.lamp = r.pt(r.key(d, "lamp", "dock"), "dock.lamp");
    for (const auto& pa : r.key(j, "paths", "layout")) {
        PathSpec ps;
        ps.width = r.num(r.key(pa, "width", "paths"), "paths.width");
        for (const auto& q : r.key(pa, "pts", "paths")) ps.pts.push_back(r.pt(q, "paths.pts"));
        if (r.ok() && ps.pts.size() < 2) r.bad("paths", "a path needs two points");
        L.paths.push_back(ps);
    }
    for (const auto& y : r.key(j, "yards", "layout")) L.yards.push_back(r.ell(y, "yards"));
    for (const auto& y : r.key(j, "ponds", "layout")) L.ponds.push_back(r.ell(y, "ponds"));
    // Beds may be left out, whereas yards and ponds must be present, if only as empty lists.
    if (j.contains("beds"))
        for (const auto& y : j["beds"]) L.beds.push_back(r.ell(y, "beds"));
    // Four plain numbers; unlike ell(), nothing here asks for the last two to be above 0.
    for (const auto& h : r.key(j, "hills", "layout")) {
        auto v = r.nums(h, 4, "hills");
        L.hills.push_back({v[0], v[1], v[2], v[3]});
    }
    for (const auto& s : r.key(j, "scatter", "layout")) {
        Scatter sc;
        sc.what = r.str(r.key(s, "what", "scatter"), "scatter.what");
        sc.isle = r.str(r.key(s, "isle", "scatter"), "scatter.isle");
        const std::string at = "scatter." + sc.what + "." + sc.isle;
        if (r.ok() && sc.what != "tree" && sc.what != "fern" && sc.what != "rock") r.bad(at, "what is tree, fern or rock");
        if (s.contains("zone")) sc.zone = r.ell(s["zone"], at + ".zone");
        sc.count = int(r.num(r.key(s, "count", at), at + ".count"));
        sc.spacing = r.num(r.key(s, "spacing", at), at + ".spacing");
        if (sc.what == "tree") {
            const Json& k = r.key(s, "kinds", at);
            // JSON keys are text, so the kind number is parsed out of the key: "7": 2.5 becomes
            // {7, 2.5}. Json objects are sorted by key as text, which puts "10" ahead of "2" in
            // sc.kinds.
            if (k.is_object())
                for (auto it = k.begin(); it != k.end(); ++it) sc.kinds.push_back({std::atoi(it.key().c_str()), r.num(it.value(), at + ".kinds")});
            if (r.ok() && sc.kinds.empty()) r.bad(at, "a tree scatter needs kinds");
        }
        // The remaining keys are optional, and an absent one leaves the default of Scatter in
        // place.
        if (s.contains("ripe")) sc.ripe = r.num(s["ripe"], at + ".ripe");
        if (s.contains("unripe")) sc.unripe = r.num(s["unripe"], at + ".unripe");
        if (s.contains("shore_min")) sc.shore_min = r.num(s["shore_min"], at + ".shore_min");
        if (s.contains("shore_max")) sc.shore_max = r.num(s["shore_max"], at + ".shore_max");
        if (s.contains("sand")) sc.sand = s["sand"].is_boolean() && s["sand"].get<bool>();
        L.scatter.push_back(sc);
    }
    err = r.err;
    return r.ok();
}

}  // namespace world
