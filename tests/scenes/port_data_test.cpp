// The city's data check: the committed port.json and the baked images pass
// it whole, and each small breakage of a copy fails naming the key or rule,
// fatal where the scene could not be built on it; the walk rules it shares
// with the scene hold at the places the tables fix.
#include "build_paths.hpp"
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "scenes/port_data.hpp"

namespace {

using Json = nlohmann::ordered_json;

const std::string ASSETS = std::string(ISLES_DATA_DIR) + "/assets";
// The JSON is read from the source tree and the pictures from the data folder, so the tests check
// that the two agree.
const std::string COMMITTED = std::string(ISLES_SOURCE_DIR) + "/assets/src/city/port.json";

Json load_json(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    // With exceptions off, bad text gives a discarded value instead of a throw. A file that cannot
    // be opened reads as empty text and ends the same way, so the is_object() checks in the tests
    // catch both.
    return Json::parse(ss.str(), nullptr, false);
}

std::string names(const port::Report& r) {
    std::string s;
    for (const auto& f : r.failures) s += "\n  " + f.text() + (f.fatal ? " (fatal)" : "");
    return s.empty() ? " none" : s;
}

// The pointer leads into the report's own list. It holds only while that report lives and its
// failures are not changed, so callers keep the report in a named variable.
const port::Failure* find(const port::Report& r, const std::string& name) {
    for (const auto& f : r.failures)
        if (f.name == name) return &f;
    return nullptr;
}

TEST(PortData, CommittedDataAndBakedImagesPass) {
    const Json j = load_json(COMMITTED);
    ASSERT_TRUE(j.is_object()) << COMMITTED;
    port::Data d;
    port::Report r = port::check(j, port::sizes_in(ASSETS), d);
    // The truck and PAK DARMA's sheet come with the isles' art; until it is in
    // the data folder their absence is the only thing allowed to show.
    std::erase_if(r.failures, [](const port::Failure& f) {
        // The failure is dropped only when the file really cannot be opened. If the picture is
        // there and still reported missing, the failure stays and the test fails.
        for (const char* n : {"truck", "npc_3"})
            if (f.name == std::string("image.") + n + ".missing" && !std::ifstream(ASSETS + "/" + n + ".png")) return true;
        return false;
    });
    EXPECT_TRUE(r.ok()) << "failures:" << names(r);
    EXPECT_EQ(d.w, 1120);
    EXPECT_EQ(d.tree_frames, 4);
    EXPECT_FALSE(d.buildings.empty());
    // every house of the wall and roof table has its picture
    for (const auto& row : port::BLD_H) {
        bool found = false;
        // Houses are matched by their ti0 and tj0 corner alone, with a small tolerance because
        // both sides are floating-point numbers.
        for (const auto& b : d.buildings) found |= std::fabs(b.ti0 - row.ti0) < 1e-9 && std::fabs(b.tj0 - row.tj0) < 1e-9;
        EXPECT_TRUE(found) << "no house at (" << row.ti0 << ", " << row.tj0 << ")";
    }
}

// One breakage: edit changes a copy of the good data, failure is the exact name that must then be
// reported, and fatal says whether that failure must stop the scene from being built.
struct Case {
    const char* what;
    std::function<void(Json&)> edit;
    const char* failure;
    bool fatal;
};

// Entries with a wrong shape are reported as data.* and picture names that are not plain as
// name.*, and both are fatal here. Data that can be read but breaks a placement rule is not. So 0
// tree frames fails as data.tree_frames and is fatal, while 3 frames fails as tree_frames and is
// not. A width of 1000 is sound as a number and fails only against the background picture, since
// the map is 1120 wide.
const Case CASES[] = {
    {"a key missing", [](Json& j) { j.erase("ox"); }, "data.ox", true},
    {"the boat missing", [](Json& j) { j.erase("boat"); }, "data.boat", true},
    {"a size as text", [](Json& j) { j["w"] = "1120"; }, "data.w", true},
    {"a size not whole", [](Json& j) { j["h"] = 620.5; }, "data.h", true},
    {"a size beyond reason", [](Json& j) { j["w"] = 100000; }, "data.w", true},
    {"a null origin", [](Json& j) { j["oy"] = nullptr; }, "data.oy", true},
    {"a point of one number", [](Json& j) { j["sell"] = Json::array({483}); }, "data.sell", true},
    {"a point of texts", [](Json& j) { j["spawn"] = Json::array({"a", "b"}); }, "data.spawn", true},
    {"a short decor entry", [](Json& j) { j["decor"][0] = Json::array({"pdec_stalls", 1}); }, "data.decor", true},
    {"decor not a list", [](Json& j) { j["decor"] = Json::object(); }, "data.decor", true},
    {"a decor name climbing out", [](Json& j) { j["decor"][1][0] = "../../secrets"; }, "name.decor", true},
    {"an absolute decor name", [](Json& j) { j["decor"][1][0] = "/etc/passwd"; }, "name.decor", true},
    {"a building without its footprint", [](Json& j) { j["buildings"][0].erase(6); }, "data.buildings", true},
    {"a building name climbing out", [](Json& j) { j["buildings"][0][0] = "x/../../y"; }, "name.buildings", true},
    {"a tree variant with a path", [](Json& j) { j["trees"][0][2] = "1/../../x"; }, "name.trees", true},
    {"a tree variant not whole", [](Json& j) { j["trees"][0][2] = 1.5; }, "data.trees", true},
    {"no tree frames", [](Json& j) { j["tree_frames"] = 0; }, "data.tree_frames", true},
    {"three tree frames", [](Json& j) { j["tree_frames"] = 3; }, "tree_frames", false},
    {"lamps not a list", [](Json& j) { j["lamps"] = 3; }, "data.lamps", true},
    {"a runaway lamp list", [](Json& j) { j["lamps"] = Json::array(); for (int i = 0; i < 5000; ++i) j["lamps"].push_back({10, 10}); }, "data.lamps", true},
    {"a boat of two numbers", [](Json& j) { j["boat"] = Json::array({1, 2}); }, "data.boat", true},
    {"a map size the pictures lack", [](Json& j) { j["w"] = 1000; }, "image.port_bg.size", true},
    {"a house off its table row", [](Json& j) { j["buildings"][0][3] = -2.2; }, "building.height", false},
    {"a footprint turned round", [](Json& j) { std::swap(j["buildings"][2][3], j["buildings"][2][4]); }, "building.footprint", false},
    {"the landing in the harbour", [](Json& j) { j["spawn"] = Json::array({100, 560}); }, "spawn.stand", false},
    {"the depot counter out at sea", [](Json& j) { j["sell"] = Json::array({100, 560}); }, "sell.reach", false},
    {"the clerk wandered off", [](Json& j) { j["clerk"] = Json::array({900, 300}); }, "clerk.near", false},
    {"a decor image that is not there", [](Json& j) { j["decor"][1][0] = "pdec_nothing"; }, "image.pdec_nothing.missing", false},
    {"a lamp off the map", [](Json& j) { j["lamps"][0] = Json::array({5000, 10}); }, "inside.lamps", false},
    {"an origin that throws the tables off the map", [](Json& j) { j["ox"] = 2000; }, "grid.fit", false},
};

TEST(PortData, EachBreakageFailsNamingItsKey) {
    const Json good = load_json(COMMITTED);
    ASSERT_TRUE(good.is_object());
    const port::SizeOf sizes = port::sizes_in(ASSETS);
    for (const Case& c : CASES) {
        // Each case starts from a fresh copy, so breakages never add up and a failure can only
        // come from the case's own edit.
        Json j = good;
        c.edit(j);
        port::Data d;
        const port::Report r = port::check(j, sizes, d);
        const port::Failure* f = find(r, c.failure);
        // Other failures may come along with the expected one, so the test looks for the name and
        // not for a count. It has to stop here when there is none, as the lines below read through
        // the pointer.
        ASSERT_NE(f, nullptr) << c.what << ": no failure named " << c.failure << "; got:" << names(r);
        EXPECT_EQ(f->fatal, c.fatal) << c.what << ": " << f->text();
        // This works as "if the case is fatal, the whole report is too". For a case that is not
        // fatal both sides are the same and the line holds whatever the report says.
        EXPECT_EQ(r.fatal(), c.fatal || r.fatal()) << c.what;
        EXPECT_FALSE(f->detail.empty()) << c.what;
    }
}

TEST(PortData, AClerkFarOffIsSaidAtHerDistance) {
    Json j = load_json(COMMITTED);
    ASSERT_TRUE(j.is_object());
    // 3e12 px is far beyond what a 32-bit int can hold, about 2.1e9. A distance forced into one
    // could come out negative, which is why the text may not contain a minus sign.
    j["clerk"] = Json::array({3e12, 300});
    port::Data d;
    const port::Failure* f = nullptr;
    const port::Report r = port::check(j, port::sizes_in(ASSETS), d);
    f = find(r, "clerk.near");
    ASSERT_NE(f, nullptr) << names(r);
    EXPECT_EQ(f->detail.find('-'), std::string::npos) << f->detail;
    EXPECT_NE(f->detail.find("px from the depot counter"), std::string::npos) << f->detail;
}

TEST(PortData, WholeFilesThatAreNotData) {
    // An empty object counts as no data as well, just like a list, a text or null. No picture
    // sizes are given, so the single failure has to come from the file's shape.
    for (const Json& j : {Json::array(), Json::object(), Json("port"), Json(nullptr)}) {
        port::Data d;
        const port::Report r = port::check(j, {}, d);
        EXPECT_TRUE(r.has("data.file")) << j.dump() << ":" << names(r);
        EXPECT_TRUE(r.fatal());
        EXPECT_EQ(r.failures.size(), 1u) << "one clear line, not one per key:" << names(r);
    }
}

TEST(PortData, ImageSizesAndNames) {
    // the stalls image is cut at fixed rectangles, so a smaller one is fatal
    const Json good = load_json(COMMITTED);
    port::SizeOf real = port::sizes_in(ASSETS);
    // Stands in front of the real lookup: one name gets a false size and all others pass through,
    // so the stalls picture is the only thing changed.
    port::SizeOf small = [real](const std::string& n) -> std::optional<port::Size> {
        if (n == "pdec_stalls") return port::Size{100, 100};
        return real(n);
    };
    port::Data d;
    port::Report r = port::check(good, small, d);
    ASSERT_TRUE(r.has("image.pdec_stalls.size")) << names(r);
    EXPECT_TRUE(r.fatal());
    // a missing background is fatal, a missing car sheet is not
    port::SizeOf gaps = [real](const std::string& n) -> std::optional<port::Size> {
        if (n == "port_water" || n == "car") return std::nullopt;
        return real(n);
    };
    r = port::check(good, gaps, d);
    ASSERT_TRUE(r.has("image.port_water.missing")) << names(r);
    ASSERT_TRUE(r.has("image.car.missing")) << names(r);
    // Goes through the whole report, not just the two names above: any other failure that turns up
    // must be non-fatal as well.
    for (const auto& f : r.failures) EXPECT_EQ(f.fatal, f.name == "image.port_water.missing") << f.text();
    // names that reach out of the folder are never looked up
    EXPECT_FALSE(real("../assets/port_bg").has_value());
    EXPECT_FALSE(real("/port_bg").has_value());
    // The plain name is the counter-check. "../assets/port_bg" would lead back to this same
    // existing picture, so its refusal above comes from the form of the name and not from a
    // missing file.
    EXPECT_TRUE(real("port_bg").has_value());
}

TEST(PortData, WalkRulesAtTheTablesPlaces) {
    port::Data d;
    // parse() needs no pictures. It returns the list of failures, so empty means that d is filled
    // and can be used below.
    ASSERT_TRUE(port::parse(load_json(COMMITTED), d).empty());
    struct Spot {
        const char* what;
        double ti, tj;
        bool stand;
    };
    // Many places come in pairs on both sides of an edge. At tj = 10 the ground begins between ti
    // 6.3 and 6.9; at tj = 19 it begins between -3.5 and -3.0. Past the quay edge only the pier
    // can be walked on: 13.5 is on it and 15.5 is beside it.
    const Spot spots[] = {
        {"the main street", 20.0, 6.5, true},
        {"the north pavement", 22.3, 5.3, true},
        {"inside a north house", 22.0, 3.0, false},
        {"west of the first step", 6.3, 10.0, false},
        {"east of the first step", 6.9, 10.0, true},
        {"west of the second step", 2.0, 15.0, false},
        {"the quay by the west houses", -3.0, 19.0, true},
        {"west of the third step", -3.5, 19.0, false},
        {"the quay promenade", 20.0, 22.0, true},
        {"past the quay edge", 20.0, 23.5, false},
        {"the pier", 13.5, 27.0, true},
        {"past the pier's end", 13.5, 31.0, false},
        {"beside the pier", 15.5, 26.0, false},
        {"past the east end", 38.4, 10.0, false},
        {"on the depot scale", 16.0, 18.4, false},
        {"beside the depot scale", 16.0, 19.8, true},
        {"in the plaza's column", 23.6, 12.3, false},
        {"in the fountain", 31.0, 15.6, false},
        {"at the tool stall's counter", 27.4, 13.0, true},
        {"in the tool stall", 27.4, 11.5, false},
        {"inside the depot", 15.0, 12.0, false},
    };
    // The table is in tiles, but the walk rule takes a point on the map in pixels, so t2s()
    // converts each place first.
    for (const Spot& s : spots)
        EXPECT_EQ(port::can_stand_fixed(d, d.t2s(s.ti, s.tj)), s.stand) << s.what << " (" << s.ti << ", " << s.tj << ")";
    // a street tree blocks its 7 by 4 px at the foot, and 4 px either side of a point tests it
    ASSERT_FALSE(d.trees.empty());
    const port::Vec foot = d.trees.front().foot;
    EXPECT_FALSE(port::can_stand_fixed(d, foot));
    // Half the trunk's 7 px is 3.5, and the 4 px tested beside the point make 7.5. A point 6 px
    // away is therefore still blocked.
    EXPECT_FALSE(port::can_stand_fixed(d, foot + port::Vec{6, 0}));
    // bollards stand at ti = 2 + 3k on the quay's edge row, none before the pier
    EXPECT_TRUE(port::on_bollard({5.0, 23.5}));
    // k may be negative: 2 + 3 * (-1) = -1. A remainder taken without care for negative numbers
    // would miss the bollards on this side.
    EXPECT_TRUE(port::on_bollard({-1.0, 23.5}));
    EXPECT_FALSE(port::on_bollard({6.5, 23.5}));
    // 14 = 2 + 3 * 4 fits the spacing, yet there is none, because the pier begins here. 6.5 above
    // fails for lying halfway between 5 and 8, and 23.2 below for being off the row.
    EXPECT_FALSE(port::on_bollard({14.0, 23.5}));
    EXPECT_FALSE(port::on_bollard({5.0, 23.2}));
    // the grid and its inverse
    const port::Tile t = d.s2t(d.t2s(12.25, -3.5));
    // A fractional and a negative coordinate are used so that rounding to whole tiles, or a lost
    // sign, would show on the way back.
    EXPECT_NEAR(t.ti, 12.25, 1e-9);
    EXPECT_NEAR(t.tj, -3.5, 1e-9);
}

}  // namespace
