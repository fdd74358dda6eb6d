// The isles' world data and its check: the baked world passes, and a table of
// small breakages of it each fails naming the rule broken. Reading garden.json
// names every bad key and never throws; the terrain kinds classify as the
// scene reads them.
#include "build_paths.hpp"
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "scenes/garden_data.hpp"
#include "scenes/garden_files.hpp"

namespace {

using garden::Vec;

// The macro is a string literal; wrapping it in std::string is what lets + join the path.
const std::string ASSETS = std::string(ISLES_DATA_DIR) + "/assets";

// Loaded on first use and then shared by the tests in this program. It's returned const, so a test
// that wants to break something works on the copy in Fx.
const garden::Files& world() {
    static garden::Files f = garden::load_files(ASSETS);
    return f;
}

// The report on the unbroken world. Its plan also tells the breakages where the elder tree, the
// shed, the bridges and the characters stand, so they can aim at them.
const garden::Report& base() {
    static garden::Report r = garden::validate(world().data, world().images);
    return r;
}

// Puts each failure on a line of its own for the assertion messages, with " (none)" for an empty
// list.
std::string names(const std::vector<garden::Failure>& fs) {
    std::string s;
    for (const auto& f : fs) s += "\n  " + f.name + ": " + f.detail;
    return s.empty() ? " (none)" : s;
}

TEST(GardenWorld, TheBakedWorldPassesEveryRule) {
    EXPECT_TRUE(world().parse_failures.empty()) << names(world().parse_failures);
    EXPECT_TRUE(base().ok()) << names(base().failures);
    // What the searches found is where the world means it to be.
    const auto& p = base().plan;
    // These stay empty when a search finds no place. Stopping here keeps *p.giant below from
    // reading an empty value.
    ASSERT_TRUE(p.giant && p.ulin && p.bench && p.shed && p.pile && p.darma);
    EXPECT_TRUE(p.bench_on_rings);
    EXPECT_EQ(garden::isle_name(world().data.isles, *p.giant), "RIMBA");
    EXPECT_EQ(p.bridges.size(), 5u);
    EXPECT_EQ(p.npcs.size(), 4u);
    EXPECT_TRUE(p.skipped_trees.empty());
}

// A copy of the baked world to break in one place.
struct Fx {
    // The picture members of im are pointers, so after this copy they still point at the shared
    // world's pixels. A breakage must call own_bg, own_water or own_mask before it writes to them.
    garden::Data d = world().data;
    garden::Images im = world().images;
    // Hold the private pixels that im points to after an own_ call, so the Fx must outlive
    // validate. Copying an Fx would leave the copy's im pointing into the first one's buffers.
    std::vector<uint8_t> bg, water, mask;
    // The plan of the unbroken world, so places read from it don't move while a breakage changes
    // the terrain.
    const garden::Plan& plan = base().plan;

    // Paints a disc lying on the ground, which the screen shows flattened: the box scanned reaches
    // r sideways but only r / 2 up and down, plus a pixel, and ground_dist settles each pixel.
    // With r = 10 that is 11 pixels to each side and 6 up and down. The kinds painted in these
    // cases are 1 and 2 for land, 3 for shallows, 4 for deep water and 5 for planks.
    void disc(Vec c, double r, uint8_t k) {
        for (int y = int(c.y - r / 2) - 1; y <= int(c.y + r / 2) + 1; ++y)
            for (int x = int(c.x - r) - 1; x <= int(c.x + r) + 1; ++x)
                if (garden::ground_dist(Vec(x, y), c) <= r) im.kind.set(x, y, k);
    }
    // Both corners are included, so 0 to 7 paints eight rows.
    void rect(int x0, int y0, int x1, int y1, uint8_t k) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) im.kind.set(x, y, k);
    }
    // Every plank of the bridge to the isle becomes deep water.
    void drop_bridge(const char* isle) {
        const auto& b = bridge(isle);
        // The ends may lie in either order, hence min and max. The margin of 14 takes in planks
        // beside and beyond the line between them, and since only kind 5 is changed the shores
        // inside the box stay as they were.
        const int x0 = int(std::min(b.a.x, b.b.x)) - 14, x1 = int(std::max(b.a.x, b.b.x)) + 14;
        const int y0 = int(std::min(b.a.y, b.b.y)) - 14, y1 = int(std::max(b.a.y, b.b.y)) + 14;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (im.kind.at(x, y) == 5) im.kind.set(x, y, 4);
    }
    const garden::Bridge& bridge(const char* isle) const {
        for (const auto& b : plan.bridges)
            if (b.isle == isle) return b;
        // ASSERT can't be used in a function that returns a value, so the failure is recorded and
        // another bridge is handed back to let the case finish.
        ADD_FAILURE() << "no bridge to " << isle;
        return plan.bridges.front();
    }
    // Copies the picture, four bytes to a pixel, and points im at the copy. Writing to the
    // returned bytes then leaves the world shared with the other tests untouched.
    uint8_t* own_bg() {
        bg.assign(im.bg_rgba, im.bg_rgba + size_t(im.bg.w) * size_t(im.bg.h) * 4);
        im.bg_rgba = bg.data();
        return bg.data();
    }
    uint8_t* own_water() {
        water.assign(im.water_rgba, im.water_rgba + size_t(im.water.w) * size_t(im.water.h) * 4);
        im.water_rgba = water.data();
        return water.data();
    }
    uint8_t* own_mask() {
        mask.assign(im.mask_rgba, im.mask_rgba + size_t(im.mask.w) * size_t(im.mask.h) * 4);
        im.mask_rgba = mask.data();
        return mask.data();
    }
    // The isle is worked out from d.isles as it stands at the time of the call, so a case that
    // moves isles first would get other names here.
    void keep_trees(const std::function<bool(const garden::Tree&, const std::string&)>& keep) {
        std::vector<garden::Tree> t;
        for (const auto& tr : d.trees)
            if (keep(tr, garden::isle_name(d.isles, Vec(tr.x, tr.y)))) t.push_back(tr);
        d.trees = t;
    }
    // Pushes the tree directly into the data, past the checks that parse makes, so that it's
    // validate that has to object.
    void add_tree(Vec p, int v = 4) {
        garden::Tree t;
        t.v = v;
        t.x = p.x;
        t.y = p.y;
        d.trees.push_back(t);
    }
};

// want is the rule that must appear in the report, and breakit makes the one change that should
// trip it. The same rule may have several rows.
struct Case {
    const char* want;
    std::function<void(Fx&)> breakit;
};

// Reads the optional mill without a check, so it relies on the baked world having one.
Vec mill_of(const Fx& f) { return {f.d.mill->x, f.d.mill->y}; }

// A local static, because the table's size and names are needed while the tests are being
// registered. The breakages themselves run later, inside the tests, so listing the cases doesn't
// load the world.
const std::vector<Case>& cases() {
    static const std::vector<Case> c = {
        {"isles.rows", [](Fx& f) { std::swap(f.d.isles[1], f.d.isles[2]); }},
        {"isles.rows", [](Fx& f) { f.d.isles.push_back({"KARANG", 100, 100, 50, 50}); }},
        {"isles.lindung_centre", [](Fx& f) { f.d.isles[0].cx += 24; }},
        {"images.garden_bg.size", [](Fx& f) { f.im.bg.h -= 56; }},
        {"images.garden_water.size", [](Fx& f) { f.im.water = {}; }},
        {"images.map_hd.size", [](Fx& f) { f.d.map_scale = 10; }},
        {"images.map_mask.size", [](Fx& f) { f.im.mask.w += 1; }},
        {"images.garden_kind.size", [](Fx& f) { f.d.w += 8; }},
        {"images.garden_kind.colours", [](Fx& f) { f.im.impure_kind_px = 3; }},
        // A ford of shallows from LINDUNG to RIMBA beside the bridge.
        {"isles.separation", [](Fx& f) {
             // t runs from -0.2 to 1.2, which carries the ford a fifth of the bridge's length past
             // both ends so that it surely meets land. The offset of 22 keeps it down-screen of
             // the planks.
             const auto& b = f.bridge("RIMBA");
             for (double t = -0.2; t <= 1.2; t += 0.01) f.disc(b.a + (b.b - b.a) * t + Vec(0, 22), 10, 3);
         }},
        // RIMBA's ellipse reaching over LINDUNG's west names part of it RIMBA.
        {"isles.ellipses", [](Fx& f) { f.d.isles[1] = {"RIMBA", 1150, 800, 300, 200}; }},
        {"isles.land", [](Fx& f) { f.d.isles[6] = {"CADAS", 3150, 60, 40, 30}; }},
        {"volcano.BARA", [](Fx& f) { f.disc(garden::VOLCANO_BARA + Vec(0, -12), 70, 4); }},
        {"volcano.CADAS", [](Fx& f) { f.d.isles[6].cx = 900; }},
        {"dock.planks", [](Fx& f) { f.d.dock = f.d.home() + Vec(0, 60); }},
        {"dock.arrival", [](Fx& f) { f.disc(f.d.dock + Vec(-6, -2), 3, 4); }},
        {"dock.size", [](Fx& f) { f.rect(int(f.d.dock.x) - 200, int(f.d.dock.y) + 4, int(f.d.dock.x) + 200, int(f.d.dock.y) + 250, 5); }},
        // Planks from the dock on to the PESISIR bridge: the dock's scan swallows it.
        {"dock.bridge", [](Fx& f) {
             // Discs are laid from the dock to the middle of the bridge. Steps of 0.002 make about
             // 500 of them, close enough together to overlap into one unbroken strip.
             const auto& b = f.bridge("PESISIR");
             const Vec m = (b.a + b.b) * 0.5;
             for (double t = 0; t <= 1; t += 0.002) f.disc(f.d.dock + (m - f.d.dock) * t, 5, 5);
         }},
        {"boat.water", [](Fx& f) { f.d.boat = f.d.home(); }},
        {"dock_lamp", [](Fx& f) { f.d.dock_lamp = f.d.dock + Vec(0, 200); }},
        {"bridge.TELUK", [](Fx& f) { f.drop_bridge("TELUK"); }},
        {"bridge.reach", [](Fx& f) { f.drop_bridge("RAWA"); }},
        // Land just up-screen of the BARA gap: no sea to sample there.
        {"bridge.BARA.sea", [](Fx& f) {
             // y grows downwards, so the strip from 30 to 8 above the midpoint lies up-screen of
             // the bridge and leaves the planks alone.
             const auto& b = f.bridge("BARA");
             const Vec m = (b.a + b.b) * 0.5;
             f.rect(int(m.x) - 50, int(m.y) - 30, int(m.x) + 50, int(m.y) - 8, 2);
         }},
        {"bridge.BARA.sea_flat", [](Fx& f) {
             const auto& b = f.bridge("BARA");
             const Vec m = (b.a + b.b) * 0.5;
             uint8_t* px = f.own_bg();
             // Only the blue byte changes. (x + y) % 3 * 20 gives 0, 20 or 40, so neighbouring
             // pixels run 100, 120, 140 and the sample can't be called flat, though the terrain
             // kinds still say sea.
             for (int y = int(m.y) - 40; y < int(m.y); ++y)
                 for (int x = int(m.x) - 60; x < int(m.x) + 60; ++x) px[(size_t(y) * f.im.bg.w + x) * 4 + 2] = uint8_t(100 + (x + y) % 3 * 20);
         }},
        // Names swapped: the south-east bridge now leads to "PESISIR".
        {"bridge.PESISIR.direction", [](Fx& f) { std::swap(f.d.isles[3].name, f.d.isles[4].name); }},
        {"bridge.RAWA.landing", [](Fx& f) {
             // (b.b - b.a) / b.len is the unit direction from a to b, so the disc is centred 10
             // pixels beyond the isle's end, where the landing should be.
             const auto& b = f.bridge("RAWA");
             f.disc(b.b + (b.b - b.a) / b.len * 10, 16, 4);
         }},
        // A short second plank patch on RIMBA: the scan keeps the longer, the other stays whole.
        {"bridge.RIMBA.extra", [](Fx& f) {
             const Vec c{f.d.isles[1].cx - 60, f.d.isles[1].cy + 40};
             f.rect(int(c.x), int(c.y), int(c.x) + 64, int(c.y) + 7, 5);
         }},
        // A whole plank walk beside the broken BARA bridge.
        {"bridge.bypass", [](Fx& f) {
             // Eight rows of planks, 24 to 31 pixels below the bridge's start and 20 longer at
             // each end, give a second way over that makes the gap in the broken bridge pointless.
             const auto& b = f.bridge("BARA");
             f.rect(int(b.a.x) - 20, int(b.a.y) + 24, int(b.b.x) + 20, int(b.a.y) + 31, 5);
         }},
        // A plank floor of more than 9000 cells laid over LINDUNG, which has no bridge of its own.
        {"planks.size", [](Fx& f) { f.rect(1300, 700, 1820, 1000, 5); }},
        {"spawn", [](Fx& f) { f.d.spawn = {40, 40}; }},
        {"home", [](Fx& f) { f.disc(f.d.home(), 3, 4); }},
        {"darma", [](Fx& f) { f.disc(f.d.home() + Vec(-26, 12), 64, 3); }},
        {"hens", [](Fx& f) { f.d.off = {-4000, -4000}; }},
        {"hens.near_home", [](Fx& f) { f.d.off = f.d.off + Vec(660, -40); }},
        {"bench", [](Fx& f) {
             const Vec h = f.d.home();
             f.rect(int(h.x) - 400, int(h.y) - 170, int(h.x) + 400, int(h.y) + 170, 2);
         }},
        {"pondok.land", [](Fx& f) { f.disc(f.d.pondok + Vec(-6, -53), 12, 4); }},
        {"truck.land", [](Fx& f) { f.d.truck = {40, 40}; }},
        {"angkong.land", [](Fx& f) { f.d.angkong = {40, 40}; }},
        {"mill.isle", [](Fx& f) { f.d.mill->x = f.d.isles[4].cx; f.d.mill->y = f.d.isles[4].cy; }},
        {"mill.east", [](Fx& f) { f.d.mill->x = f.d.pondok.x - 160; }},
        {"mill.land", [](Fx& f) { f.disc(mill_of(f) + Vec(-40, -20), 10, 4); }},
        {"mill.door", [](Fx& f) { f.disc(mill_of(f) + Vec(-53, -11), 3, 4); }},
        {"mill.shed", [](Fx& f) {
             // The same flood as in the mill.pile row below. It takes the room from both the shed
             // and the pile, and each row checks that its own rule gets named.
             const Vec m = mill_of(f);
             f.rect(int(m.x) - 300, int(m.y) - 150, int(m.x) + 300, int(m.y) + 150, 3);
         }},
        {"mill.pile", [](Fx& f) {
             const Vec m = mill_of(f);
             f.rect(int(m.x) - 300, int(m.y) - 150, int(m.x) + 300, int(m.y) + 150, 3);
         }},
        {"elder.place", [](Fx& f) {
             const auto& r = f.d.isles[1];
             f.rect(int(r.cx) - 330, int(r.cy) - 190, int(r.cx) + 250, int(r.cy) + 170, 3);
         }},
        {"elder.isle", [](Fx& f) { f.d.isles[1].cx = 1616; f.d.isles[1].cy = 906; }},
        // Shallows all round NEK IJAH's place, the elder tree's own probes kept as land.
        {"elder.ulin", [](Fx& f) {
             // The order matters: the disc covers the tree's surroundings first, and the nine
             // points are then set back to land. Done the other way round, the disc would wipe
             // them out and the elder tree itself would lose its place.
             const Vec g = *f.plan.giant;
             f.disc(g + Vec(-48, 16), 110, 3);
             for (Vec o : {Vec{0, 0}, Vec{-54, 0}, Vec{54, 0}, Vec{0, -26}, Vec{0, 28}, Vec{-46, 20}, Vec{-34, -16},
                           Vec{34, 16}, Vec{34, -16}})
                 f.im.kind.set(int(g.x + o.x), int(g.y + o.y), 1);
         }},
        {"npc.bahar", [](Fx& f) {
             // Goes 34 pixels inland from the bridge's far end and floods a radius of 130 around
             // it, leaving no dry spot near the landing.
             const auto& b = f.bridge("TELUK");
             f.disc(b.b + (b.b - b.a) / b.len * 34, 130, 3);
         }},
        {"npc.guntur", [](Fx& f) {
             const auto& b = f.bridge("BARA");
             // Starts 34 pixels past the landing, and the disc is then centred 0.6 of the way from
             // there to a point beside the volcano. This local base hides the function base()
             // inside the lambda.
             const Vec base = b.b + (b.b - b.a) / b.len * 34;
             f.disc(base + (garden::VOLCANO_BARA + Vec(-40, 26) - base) * 0.6, 130, 3);
         }},
        {"trees.kind", [](Fx& f) { f.add_tree(f.d.home() + Vec(200, 40), 0); }},
        {"trees.sl", [](Fx& f) {
             // One tree is enough, so the loop stops at the first of kind 3 or lower.
             for (auto& t : f.d.trees)
                 if (t.v <= 3) { t.sl = {3, 0, 0}; break; }
         }},
        {"trees.keys", [](Fx& f) { f.add_tree(Vec(f.d.trees[0].x + 0.4, f.d.trees[0].y + 0.3), f.d.trees[0].v); }},
        {"trees.land", [](Fx& f) { f.add_tree({60, 60}); }},
        {"trees.elder", [](Fx& f) { f.add_tree(*f.plan.giant + Vec(20, 0)); }},
        {"trees.clearing", [](Fx& f) { f.add_tree(f.plan.npcs[0].second + Vec(0, 16)); }},
        {"trees.yard", [](Fx& f) { f.add_tree(*f.plan.shed + Vec(1, 0)); }},
        {"trees.volcano", [](Fx& f) { f.add_tree(garden::VOLCANO_BARA + Vec(0, 8)); }},
        {"ferns.land", [](Fx& f) { f.d.ferns.push_back({60, 60}); }},
        {"ferns.skipped", [](Fx& f) { f.d.ferns.push_back(*f.plan.giant); }},
        {"rocks.land", [](Fx& f) { f.d.rocks.push_back({60, 60, 1}); }},
        {"rocks.skipped", [](Fx& f) { f.d.rocks.push_back({f.plan.npcs[1].second.x, f.plan.npcs[1].second.y + 16, 0}); }},
        {"grove.palms", [](Fx& f) { f.keep_trees([](const garden::Tree& t, const std::string& is) { return t.v > 3 || is != "LINDUNG"; }); }},
        {"grove.ripe", [](Fx& f) {
             // Gives all trees the same sl, so none is left to satisfy the rule.
             for (auto& t : f.d.trees) t.sl = {0, 1, 0};
         }},
        {"trees.lindung", [](Fx& f) {
             f.keep_trees([](const garden::Tree& t, const std::string& is) { return is != "LINDUNG" || t.v <= 3; });
         }},
        {"trees.rimba", [](Fx& f) {
             // || stops at the first true part, so kept counts only RIMBA trees of kinds other
             // than 7. The first 19 of those stay, which must be too few, while kind 7 and the
             // other isles lose nothing.
             int kept = 0;
             f.keep_trees([&](const garden::Tree& t, const std::string& is) { return is != "RIMBA" || t.v == 7 || ++kept <= 19; });
         }},
        {"trees.bananas", [](Fx& f) {
             // Changing the kind rather than removing the trees keeps their number and places, so
             // only the lack of kind 7 is new.
             for (auto& t : f.d.trees)
                 if (t.v == 7) t.v = 4;
         }},
        {"trees.teluk", [](Fx& f) { f.keep_trees([](const garden::Tree&, const std::string& is) { return is != "TELUK"; }); }},
        {"trees.pesisir", [](Fx& f) {
             f.keep_trees([](const garden::Tree& t, const std::string& is) { return is != "PESISIR" || t.v <= 3; });
         }},
        {"trees.rawa", [](Fx& f) { f.keep_trees([](const garden::Tree&, const std::string& is) { return is != "RAWA"; }); }},
        {"trees.kind9", [](Fx& f) {
             for (auto& t : f.d.trees)
                 if (t.v == 9) t.v = 6;
         }},
        {"trees.stumps", [](Fx& f) { f.keep_trees([](const garden::Tree& t, const std::string&) { return t.v <= 3; }); }},
        {"trees.scout", [](Fx& f) { f.keep_trees([](const garden::Tree& t, const std::string&) { return t.v > 3; }); }},
        {"map_mask.ids", [](Fx& f) {
             // i steps over whole pixels of four bytes, so px[i] is the red byte. Here that clears
             // the ids; the next case clears px[i + 1], the green byte, for the water.
             uint8_t* px = f.own_mask();
             for (size_t i = 0; i < f.mask.size(); i += 4) px[i] = 0;
         }},
        {"map_mask.water", [](Fx& f) {
             uint8_t* px = f.own_mask();
             for (size_t i = 0; i < f.mask.size(); i += 4) px[i + 1] = 0;
         }},
        {"garden_water.levels", [](Fx& f) {
             // A single level over the whole picture leaves no variation for the rule to find.
             uint8_t* px = f.own_water();
             for (size_t i = 0; i < f.water.size(); i += 4) px[i] = 128;
         }},
        {"garden_bg.deep", [](Fx& f) {
             // Red, green and blue all become 90, a plain grey in which the deep sea no longer
             // stands out.
             uint8_t* px = f.own_bg();
             for (size_t i = 0; i < f.bg.size(); i += 4) px[i] = px[i + 1] = px[i + 2] = 90;
         }},
        {"garden_bg.grass", [](Fx& f) {
             uint8_t* px = f.own_bg();
             // With red at 150 and green at 90, no pixel is greener than it is red; blue stays as
             // it was.
             for (size_t i = 0; i < f.bg.size(); i += 4) {
                 px[i] = 150;
                 px[i + 1] = 90;
             }
         }},
    };
    return c;
}

// The parameter is an index into cases(), so each row runs and fails as a test of its own.
class Breakage : public ::testing::TestWithParam<size_t> {};

TEST_P(Breakage, FailsNamingTheRule) {
    const Case& c = cases()[GetParam()];
    // If the unbroken world already failed, a rule could be reported without the breakage having
    // caused it, and the row would prove nothing.
    ASSERT_TRUE(base().ok()) << "the baked world must pass first:" << names(base().failures);
    Fx f;
    c.breakit(f);
    const garden::Report r = garden::validate(f.d, f.im);
    // Other rules may fail as well, since one flood can take the place of several things. Only the
    // wanted name has to be among them.
    EXPECT_TRUE(r.has(c.want)) << "want " << c.want << ", got:" << names(r.failures);
}

INSTANTIATE_TEST_SUITE_P(Table, Breakage, ::testing::Range<size_t>(0, cases().size()),
                         [](const ::testing::TestParamInfo<size_t>& i) {
                             // Test names must be unique and made of letters, digits and
                             // underscores. The index separates rows with the same rule: the first
                             // two become 0_isles_rows and 1_isles_rows.
                             std::string n = std::to_string(i.param) + "_" + cases()[i.param].want;
                             // The cast in the check matters because isalnum is undefined for
                             // negative values, which a plain char can hold.
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// --- reading garden.json ----------------------------------------------------------

const char* MINIMAL = R"({"w": 64, "h": 48, "truck": [1, 2], "angkong": [3, 4], "pondok": [5, 6, 7, 8],
  "boat": [9, 10], "dock": [11, 12], "dock_lamp": [13, 14], "spawn": [15, 16], "trees": [], "ferns": []})";

TEST(GardenParse, AMinimalFileReadsWithTheDefaults) {
    garden::Data d;
    auto bad = garden::parse(nlohmann::ordered_json::parse(MINIMAL), d);
    EXPECT_TRUE(bad.empty()) << names(bad);
    EXPECT_EQ(d.w, 64);
    // The four numbers of pondok are its position (5, 6) followed by its anchor (7, 8).
    EXPECT_EQ(d.pondok_anchor, Vec(7, 8));
    // home isn't stored in the file but follows from pondok, 62 to the left and 8 up: (5, 6) gives
    // (-57, -2).
    EXPECT_EQ(d.home(), Vec(5 - 62, 6 - 8));
    EXPECT_EQ(d.map_scale, 8);
    EXPECT_EQ(d.off, Vec());
    EXPECT_FALSE(d.mill);
    EXPECT_TRUE(d.isles.empty() && d.rocks.empty());
}

TEST(GardenParse, EachBadKeyIsNamedAndTheRestStillReads) {
    struct Row {
        const char* key;
        const char* value;   // JSON put in place of the key's value
        const char* want;
    };
    // Each row is a mistake the reader must refuse rather than repair: text isn't turned into a
    // number, 3200.5 isn't rounded, and an isle of zero width isn't accepted. A tree of kind 1
    // must bring its sl, while one of kind 4 may leave it out but not give it half.
    const Row rows[] = {
        {"w", "\"3200\"", "data.w"},
        {"w", "3200.5", "data.w"},
        {"h", "-4", "data.h"},
        {"truck", "[1]", "data.truck"},
        {"spawn", "{\"x\": 1}", "data.spawn"},
        {"pondok", "[1, 2, 3]", "data.pondok"},
        {"off", "\"here\"", "data.off"},
        {"map_scale", "0", "data.map_scale"},
        {"isles", "[[\"A\", 1, 2, 0, 3]]", "data.isles"},
        {"isles", "[[1, 2, 3, 4, 5]]", "data.isles"},
        {"trees", "[{\"v\": 1, \"x\": 1, \"y\": 2}]", "data.trees"},
        {"trees", "[{\"v\": 1.5, \"x\": 1, \"y\": 2, \"sl\": [0, 0, 0]}]", "data.trees"},
        {"trees", "[{\"v\": 4, \"x\": 1, \"y\": 2, \"sl\": [1, 2]}]", "data.trees"},
        {"trees", "{\"v\": 4}", "data.trees"},
        {"ferns", "[[1]]", "data.ferns"},
        {"rocks", "[[1, 2]]", "data.rocks"},
        {"rocks", "[[1, 2, 2e49]]", "data.rocks"},   // a frame no int holds
        {"rocks", "[[1, 2, -2e49]]", "data.rocks"},
        {"mill", "[1, 2, 3]", "data.mill"},
        {"dock", "null", "data.dock"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.key) + " = " + r.value);
        auto j = nlohmann::ordered_json::parse(MINIMAL);
        // Replaces the key, or adds it where MINIMAL has none, as with off, map_scale, isles,
        // rocks and mill.
        j[r.key] = nlohmann::ordered_json::parse(r.value);
        garden::Data d;
        auto bad = garden::parse(j, d);
        // Exactly one, so a bad value is neither reported twice nor allowed to spoil the keys
        // after it.
        ASSERT_EQ(bad.size(), 1u) << names(bad);
        EXPECT_EQ(bad[0].name, r.want);
        EXPECT_EQ(d.boat, Vec(9, 10));   // the other keys still read
    }
    garden::Data d;
    auto missing = garden::parse(nlohmann::ordered_json::object(), d);
    // Only the required keys are listed. The minimal file above reads cleanly without the others.
    for (const char* k : {"data.w", "data.h", "data.truck", "data.angkong", "data.pondok", "data.boat", "data.dock",
                          "data.dock_lamp", "data.spawn", "data.trees", "data.ferns"})
        EXPECT_TRUE(std::any_of(missing.begin(), missing.end(), [&](const garden::Failure& f) { return f.name == k; })) << k;
    // at(0) throws on an empty list, which fails the test instead of reading past the end.
    EXPECT_EQ(garden::parse(nlohmann::ordered_json::array(), d).at(0).name, "data.file");
}

TEST(GardenParse, ARunawayListReadsItsFirstEntriesAndSaysHowManyWent) {
    for (const char* key : {"trees", "ferns", "rocks"}) {
        SCOPED_TRACE(key);
        auto j = nlohmann::ordered_json::parse(MINIMAL);
        auto& list = j[key] = nlohmann::ordered_json::array();
        // 5000 entries against a limit of 4096 leave 904 over, the number looked for in the
        // message below.
        for (int i = 0; i < 5000; ++i) {
            // nlohmann's json turns a braced list of pairs that each start with a string into an
            // object, so this adds a tree with named keys. {i, 7} starts with a number and stays
            // an array.
            if (std::string(key) == "trees") list.push_back({{"v", 4}, {"x", i}, {"y", 7}});
            else if (std::string(key) == "ferns") list.push_back({i, 7});
            else list.push_back({i, 7, 0});
        }
        garden::Data d;
        auto bad = garden::parse(j, d);
        // The whole surplus makes one failure, not one for each entry left out.
        ASSERT_EQ(bad.size(), 1u) << names(bad);
        EXPECT_EQ(bad[0].name, std::string("data.") + key);
        EXPECT_NE(bad[0].detail.find("904 are left out"), std::string::npos) << bad[0].detail;
        const size_t n = std::string(key) == "trees" ? d.trees.size() : std::string(key) == "ferns" ? d.ferns.size() : d.rocks.size();
        EXPECT_EQ(n, 4096u);
    }
}

TEST(GardenParse, APointFarOffTheWorldIsSaidAsItIs) {
    auto j = nlohmann::ordered_json::parse(MINIMAL);
    j["trees"] = nlohmann::ordered_json::parse(R"([{"v": 2, "x": 3e30, "y": -4e30}])");
    garden::Data d;
    auto bad = garden::parse(j, d);
    ASSERT_EQ(bad.size(), 1u) << names(bad);
    // 3e30 is far beyond what an int can hold, so the message has to print the number itself and
    // not a converted one.
    EXPECT_NE(bad[0].detail.find("(3e+30, -4e+30)"), std::string::npos) << bad[0].detail;
}

TEST(GardenParse, ACheckOfNothingNamesTheImagesAndDoesNotCrash) {
    garden::Data d;
    garden::parse(nlohmann::ordered_json::parse(MINIMAL), d);
    // The images here have no pixels and no size. validate must report that before it looks
    // anything up in them.
    const garden::Report r = garden::validate(d, garden::Images{});
    EXPECT_TRUE(r.has("images.garden_kind.size"));
    EXPECT_TRUE(r.has("isles.rows"));
}

// --- terrain kinds and isle names -------------------------------------------------------

TEST(GardenKinds, ColoursClassifyFirstMatchWins) {
    struct Row {
        uint8_t r, g, b, want;
    };
    // Rows sit on both sides of each limit. Blue above 204 is 3 and from 52 to 204 is 4; red above
    // 204 is 2 and from 77 to 204 is 5; the rest is 1, whatever the green. Blue is tested first,
    // so (255, 0, 255) is 3 and even (255, 0, 128) is 4 despite its full red.
    const Row rows[] = {
        {0, 0, 255, 3}, {0, 0, 205, 3}, {0, 0, 204, 4}, {0, 0, 128, 4}, {0, 0, 52, 4}, {0, 0, 51, 1},
        {255, 0, 0, 2}, {205, 0, 0, 2}, {204, 0, 0, 5}, {128, 0, 0, 5}, {77, 0, 0, 5},  {76, 0, 0, 1},
        {0, 0, 0, 1},   {255, 0, 255, 3}, {255, 0, 128, 4}, {0, 255, 0, 1},
    };
    for (const Row& r : rows) EXPECT_EQ(garden::Kinds::classify(r.r, r.g, r.b), r.want) << int(r.r) << "," << int(r.g) << "," << int(r.b);
    // Three pixels by two, which classify as 1, 2, 4 in the top row and 1, 3, 5 in the bottom one.
    const uint8_t px[] = {0, 0, 0, 255, 255, 0, 0, 255, 0, 0, 128, 255, 10, 0, 0, 255, 0, 0, 255, 255, 128, 0, 0, 255};
    // Starts at -1 so that a count that was not written can't pass for a result.
    int impure = -1;
    const garden::Kinds k = garden::Kinds::from_rgba(px, 3, 2, &impure);
    EXPECT_EQ(impure, 1);   // the near-black (10, 0, 0)
    EXPECT_EQ(k.at(1, 0), 2);
    EXPECT_EQ(k.at(2, 1), 5);
    // Out of the image it reads the nearest edge pixel, like the scene's kind_at.
    EXPECT_EQ(k.at(Vec(-40, -3)), 1);
    EXPECT_EQ(k.at(Vec(99, 99)), 5);
    // NaN can't be clamped by ordinary comparisons, so it needs its own answer: here x counts as 0
    // while y keeps its 1.
    EXPECT_EQ(k.at(Vec(NAN, 1)), k.at(0, 1));
    // An empty map has no edge pixel to fall back on and reads as deep water.
    EXPECT_EQ(garden::Kinds().at(Vec(1, 1)), 4);
}

TEST(GardenKinds, TheIsleIsTheSmallestNormalisedDistance) {
    const std::vector<garden::IsleRow> rows = {{"A", 0, 0, 100, 50}, {"B", 300, 0, 100, 100}, {"", 0, 600, 50, 50}};
    // Each offset is divided by the isle's radius and squared. At x = 150 both A and B give 1.5
    // squared.
    EXPECT_EQ(garden::isle_name(rows, {150, 0}), "A");      // 2.25 against 2.25: the first row keeps it
    // At x = 160, A gives 1.6 squared = 2.56 and B gives 1.4 squared = 1.96, so B is nearer.
    EXPECT_EQ(garden::isle_name(rows, {160, 0}), "B");
    EXPECT_EQ(garden::isle_name(rows, {0, 600}), "LINDUNG");  // an empty name
    // B is the nearest here, at 27 squared + 30 squared = 1629, yet its name isn't used: a point
    // this far from all the isles counts as LINDUNG.
    EXPECT_EQ(garden::isle_name(rows, {3000, 3000}), "LINDUNG");
    EXPECT_EQ(garden::isle_name({}, {1, 1}), "LINDUNG");
}

}  // namespace
