// The isles' interaction sites, prompts and the use key; planting; the
// ripening hint; pokes on the title backdrop; aim assist.
#include <memory>

#include "engine/video/canvas.hpp"
#include "scenes/garden_fixture.hpp"
#include "world/sprite2d.hpp"

namespace {

constexpr eng::Vec2 SEA{120, 1780};

}  // namespace

class GardenSites : public GardenTest {
public:
    void SetUp() override {
        GardenTest::SetUp();
        make();
    }
    // Every glyph drawn on the overlay layer, in order.
    std::string over_text() {
        eng::Canvas c;
        tree->draw(c);
        std::string s;
        for (const auto& d : c.commands())
            if (d.kind == eng::DrawKind::Glyph && d.layer == world_base::LAYER_OVER && d.glyph < 128)
                s.push_back(char(d.glyph));
        return s;
    }
    TreeRecord& lone(int v, eng::Vec2 p = SEA) {
        TreeRecord* t = find([&](const TreeRecord& r) { return r.v == v && !r.wana && r.pos.x > 200 && !r.felled; });
        EXPECT_TRUE(t);
        t->pos = p;
        t->node->position = p;
        return *t;
    }
    TreeRecord& stump_at(int v, eng::Vec2 p, double regrow) {
        TreeRecord& t = lone(v, p);
        t.felled = true;
        t.regrow = regrow;
        g->_remember_tree(t);
        return t;
    }
};

TEST_F(GardenSites, StumpTextsByRegrowth) {
    TreeRecord& t = lone(4);
    struct Case {
        double regrow;
        const char* text;
    };
    for (const Case& c : {Case{125.2, "REGROWS IN 2:06"}, Case{60, "REGROWS IN 1:00"}, Case{0.01, "REGROWS IN 0:01"},
                          Case{0, "STEP BACK TO LET IT REGROW"}, Case{1e8, "NEEDS A FOREST SEEDLING"},
                          Case{1e9, "NEEDS A FOREST SEEDLING"}}) {
        t.regrow = c.regrow;
        EXPECT_EQ(g->_stump_text(t), c.text) << c.regrow;
    }
}

TEST_F(GardenSites, AStumpSiteTakesTheSeedlingTheGoalAsksFor) {
    TreeRecord& t = stump_at(4, SEA, 300);
    put(SEA + eng::Vec2(10, 4));
    struct Case {
        int goal, seeds, fseeds;
        const char* site;
        bool forest;
    };
    for (const Case& c : {Case{5, 0, 0, "stump", false}, Case{5, 2, 0, "stump", false}, Case{5, 0, 1, "plant", true},
                          Case{14, 2, 1, "plant", false}, Case{14, 0, 1, "plant", true},
                          Case{15, 2, 0, "plant", false}}) {
        Game.goal = c.goal;
        Game.basket.clear();
        for (int i = 0; i < c.seeds; ++i) Game.basket.push_back("seed");
        for (int i = 0; i < c.fseeds; ++i) Game.basket.push_back("fseed");
        g->_update_sites(0);
        EXPECT_EQ(g->_site.k, c.site) << c.goal << " " << c.seeds << " " << c.fseeds;
        if (g->_site.k == "plant") {
            EXPECT_EQ(g->_site.t, &t);
            EXPECT_EQ(g->_use_fseed(), c.forest);
        }
    }
    // Too far, or too far to the side.
    put(SEA + eng::Vec2(0, 14));
    g->_update_sites(0);
    EXPECT_TRUE(g->_site.empty());
}

TEST_F(GardenSites, TheStumpPromptShowsAndTheUseKeyStillReachesFixedPlaces) {
    // A stump beside the dock: its regrowth shows, the use key boards the boat.
    TreeRecord& t = stump_at(4, g->dock + eng::Vec2(0, -8), 61);
    put(g->dock + eng::Vec2(6, -4));
    Game.tree_states[t.key].regrow = 61;
    g->_update_sites(0);
    ASSERT_EQ(g->_site.k, "stump");
    const std::string s = over_text();
    EXPECT_NE(s.find("REGROWS IN 1:0"), std::string::npos) << s;
    EXPECT_EQ(s.find("TO KELABU"), std::string::npos) << "only the site's prompt is drawn";
    EXPECT_FALSE(g->_use_site());
    EXPECT_TRUE(g->_near_dock());
}

TEST_F(GardenSites, PlantingAPalmOnAStump) {
    TreeRecord& t = stump_at(4, SEA, 300);
    put(SEA + eng::Vec2(10, 4));
    Game.goal = 14;
    Game.basket = {"seed", "seed"};
    g->_update_sites(0);
    ASSERT_EQ(g->_site.k, "plant");
    const int saves = Game.save_requests;
    ASSERT_TRUE(g->_use_site());
    EXPECT_EQ(t.v, 1);
    EXPECT_FALSE(t.felled);
    EXPECT_EQ(Game.count_units("seed"), 1);
    EXPECT_EQ(Game.stats.get("planted"), 1);
    EXPECT_EQ(Game.stats.get("p_" + t.isle), 1);
    EXPECT_EQ(Game.planted_at, std::vector<TreeKey>{t.key});
    EXPECT_GT(Game.save_requests, saves);
    EXPECT_TRUE(t.fruit[0]);
    // The young palm has its own state (its slots), not the stump's.
    ASSERT_EQ(Game.tree_states.count(t.key), 1u);
    EXPECT_FALSE(Game.tree_states[t.key].stump);
    // The grove banner came with the first palm.
    auto banner = [&](const std::string& t) {
        if (g->hud->toasts._banner == t) return true;
        for (const auto& b : g->hud->toasts._banner_q)
            if (b.title == t) return true;
        return false;
    };
    EXPECT_TRUE(banner("THE COMMON FOREST IS NOW YOUR GROVE"));
}

TEST_F(GardenSites, NoPalmSeedlingIsRefusedWithAHint) {
    TreeRecord& t = stump_at(4, SEA, 300);
    Game.goal = 15;
    Game.basket = {"seed"};
    put(SEA + eng::Vec2(10, 4));
    g->_update_sites(0);
    Game.basket.clear();
    ASSERT_TRUE(g->_use_site());
    EXPECT_TRUE(t.felled);
    EXPECT_EQ(g->floats.back().text, "NEED A PALM SEEDLING");
    EXPECT_EQ(g->hud->hint, "@SEED GET SEEDLINGS IN KELABU");
}

TEST_F(GardenSites, ABurnedPalmBecomesAForestPlotForGood) {
    TreeRecord& p = lone(2);
    const TreeKey key = p.key;
    p.felled = true;
    p.charred = true;
    p.regrow = 1e9;
    g->_remember_tree(p);
    Game.planted_at.push_back(key);
    Game.basket = {"fseed"};
    g->_plant_forest(p);
    EXPECT_EQ(p.v, 4);
    EXPECT_EQ(p.hp, 6);
    EXPECT_FALSE(p.felled);
    EXPECT_TRUE(Game.forest_plots.count(key));
    EXPECT_TRUE(Game.planted_at.empty());
    EXPECT_EQ(Game.stats.get("fplanted"), 1);
    EXPECT_EQ(g->floats.back().text, "A FOREST TREE AGAIN");
    // Built again (a save and load, or a trip away): still a round tree.
    tree->set_scene(nullptr);
    make();
    const TreeRecord* back = find([&](const TreeRecord& t) { return t.key == key; });
    ASSERT_TRUE(back);
    EXPECT_EQ(back->v, 4);
    EXPECT_EQ(back->hp_max, 6);
    EXPECT_FALSE(back->felled);
}

TEST_F(GardenSites, SleepingHoursEndAtHalfPastFive) {
    const eng::Vec2 at = g->home_pt + eng::Vec2(10, 0);
    put(at);
    ASSERT_TRUE(g->_near_home());
    ASSERT_FALSE(g->_near_darma());
    Game.clock_h = 5 + 29.0 / 60;
    g->_update_sites(0);
    EXPECT_NE(over_text().find("SLEEP TILL MORNING"), std::string::npos);
    Game.clock_h = 5.5;
    const std::string s = over_text();
    EXPECT_NE(s.find("HOME - SLEEP HERE AT NIGHT"), std::string::npos) << s;
    g->_interact();
    EXPECT_FALSE(Game.is_busy()) << "nothing happens at the hut by day";
    Game.clock_h = 18.0;
    EXPECT_TRUE(g->_can_sleep());
    g->player->stamina = 20;
    g->_interact();
    EXPECT_DOUBLE_EQ(g->player->stamina, 100);
    EXPECT_TRUE(Game.is_busy());
}

TEST_F(GardenSites, AnywhereOnTheDockPlanksIsNearTheDock) {
    ASSERT_FALSE(g->_dock_cells.empty());
    // The plank cell farthest from the dock point.
    eng::Vec2 far = g->dock;
    for (int64_t key : g->_dock_cells) {
        const eng::Vec2 p{double((key >> 32) * 4 + 2), double(int32_t(key & 0xffffffff) * 4 + 2)};
        if (std::hypot(p.x - g->dock.x, 2 * (p.y - g->dock.y)) > std::hypot(far.x - g->dock.x, 2 * (far.y - g->dock.y)))
            far = p;
    }
    put(far);
    EXPECT_TRUE(g->_near_dock());
    EXPECT_EQ(g->kind_at(far), 5);
    put(g->dock + eng::Vec2(0, 300));
    EXPECT_FALSE(g->_near_dock());
}

TEST_F(GardenSites, PakDarmaWelcomesFirstThenAdvises) {
    put(g->darma_pt + eng::Vec2(12, 4));
    ASSERT_TRUE(g->_near_darma());
    g->_interact();
    EXPECT_EQ(g->hud->menu, "talk");
    g->hud->_set_menu("");
    Game.goal = 3;
    g->_interact();
    EXPECT_EQ(g->hud->menu, "darma");
}

TEST_F(GardenSites, RipeningHintTimes) {
    TreeRecord& p = lone(1);
    p.dead = false;
    p.sl = {0, 0, 0};
    p.tm = {12, 12, 12};
    EXPECT_DOUBLE_EQ(g->_ripe_eta(p), 109.5);
    p.sl = {0, 1, 0};
    p.tm = {12, 30, 12};
    EXPECT_DOUBLE_EQ(g->_ripe_eta(p), 30);
    p.sl = {0, 1, 2};
    EXPECT_DOUBLE_EQ(g->_ripe_eta(p), 0);
    p.sl = {0, 0, 0};
    p.tm = {12, 12, 12};
    put(SEA + eng::Vec2(20, 6));
    step(20);   // the hint fades in
    p.tm = {12, 12, 12};
    EXPECT_NE(over_text().find("RIPE IN 1:50"), std::string::npos);
    Game.weather = "rain";
    p.tm = {12, 12, 12};
    EXPECT_NE(over_text().find("RIPE IN 0:55"), std::string::npos);
    p.sl = {2, 0, 0};
    EXPECT_EQ(over_text().find("RIPE IN"), std::string::npos);
}

TEST_F(GardenSites, PokesOnTheTitleBackdrop) {
    // Hens out of the way.
    for (Hen& h : g->hens) h.pos = {3000, 100};
    TreeRecord& t = lone(4);
    const eng::Vec2 crown = t.pos + eng::Vec2(0, -30);
    g->attract_poke(crown + eng::Vec2(29, 0));
    EXPECT_DOUBLE_EQ(t.shake, 0.32);
    t.shake = 0;
    const size_t parts = g->parts.size();
    g->attract_poke(crown + eng::Vec2(31, 0));
    EXPECT_DOUBLE_EQ(t.shake, 0.0);
    EXPECT_GT(g->parts.size(), parts) << "a spark instead";
    // The vertical counts 0.8.
    g->attract_poke(crown + eng::Vec2(0, 36));
    EXPECT_DOUBLE_EQ(t.shake, 0.32);
    // A hen within 26 px comes first.
    t.shake = 0;
    Hen& h = g->hens[0];
    h.pos = crown + eng::Vec2(10, 0);
    g->attract_poke(crown);
    EXPECT_DOUBLE_EQ(h.panic, 0.7);
    EXPECT_DOUBLE_EQ(t.shake, 0.0);
}

TEST_F(GardenSites, AimAssistTurnsTowardTheNearestThingWorthASwing) {
    TreeRecord& a = lone(4, SEA);
    TreeRecord& p = lone(1, SEA + eng::Vec2(0, 14));
    p.sl = {0, 0, 0};
    const eng::Vec2 from = SEA + eng::Vec2(-30, -2);
    auto aim = g->assist_aim(from);
    ASSERT_TRUE(aim);
    EXPECT_NEAR(*aim, 0.0, 1e-9);
    // A ripe palm nearer wins; a stump does not count.
    a.felled = true;
    EXPECT_FALSE(g->assist_aim(from));
    p.sl = {2, 0, 0};
    aim = g->assist_aim(SEA + eng::Vec2(0, 2));
    ASSERT_TRUE(aim);
    EXPECT_NEAR(*aim, M_PI / 2, 1e-9);
    EXPECT_FALSE(g->assist_aim(SEA + eng::Vec2(-60, 0)));
}

TEST_F(GardenSites, WaitingCallsDieWithTheScene) {
    auto calls = std::make_shared<int>(0);
    g->_after(0.1, [calls] { ++*calls; });
    tree->set_scene(nullptr);
    g = nullptr;
    make();
    step(20);
    EXPECT_EQ(*calls, 0);
    g->_after(0.1, [calls] { ++*calls; });
    step(10);
    EXPECT_EQ(*calls, 1);
}

TEST_F(GardenSites, ALongBridgeIsMendedFromEitherEdgeOfItsBreakAsFromItsEnds) {
    BridgeRecord b;
    b.isle = "TELUK";
    b.a = SEA + eng::Vec2(-80, 0);
    b.b = SEA + eng::Vec2(220, 0);
    b.ga = b.a + (b.b - b.a) * 0.27;   // 1 px right of SEA
    b.gb = b.a + (b.b - b.a) * 0.73;   // 139 px right of SEA
    g->_bridges.push_back(b);
    struct Case {
        eng::Vec2 at;
        std::string site;
    };
    const std::vector<Case> cases = {
        {b.a, "bridge"},                        // the near plank end
        {SEA + eng::Vec2(-9, 0), "bridge"},     // at the near edge of the break, 71 px from the end
        {b.gb + eng::Vec2(8, 0), "bridge"},     // at the far edge
        {SEA + eng::Vec2(70, 0), ""},           // out in the middle of the break
        {b.b + eng::Vec2(40, 0), "bridge"},     // by the far end
    };
    for (const Case& c : cases) {
        put(c.at);
        g->_update_sites(0);
        EXPECT_EQ(g->_site.k, c.site) << c.at.x;
    }
}

TEST_F(GardenSites, SitesInTheirPriority) {
    put(SEA);
    BridgeRecord b;
    b.isle = "TELUK";
    b.a = SEA + eng::Vec2(10, 0);
    b.b = SEA + eng::Vec2(300, 0);
    // The scene's own bridges come first in the list, far from here.
    const size_t bi = g->_bridges.size();
    g->_bridges.push_back(b);
    g->bench = SEA + eng::Vec2(0, -4);
    g->ulin_pt = SEA + eng::Vec2(-6, 0);
    g->_rnpc.push_back({"bahar", SEA + eng::Vec2(5, 0), "TELUK"});
    stump_at(4, SEA + eng::Vec2(8, 4), 100);
    Game.basket = {"fseed"};
    auto site = [&] {
        g->_update_sites(0);
        return g->_site.k;
    };
    // Items laid down close by come first, unless the bag is full.
    g->drop_items({"log"});
    for (int i = 0; i < 60; ++i) g->_update_drops(GardenTest::DT);
    ASSERT_FALSE(g->_held_near().empty());
    EXPECT_EQ(site(), "pick");
    Game.basket = {"ffb", "ffb", "ffb", "ffb", "fseed"};
    ASSERT_TRUE(Game.basket_full());
    EXPECT_EQ(site(), "bridge");
    g->ground_items.drops.clear();
    Game.ground.clear();
    Game.basket = {"fseed"};
    EXPECT_EQ(site(), "bridge");
    // A closed bridge refuses and keeps the wood.
    Game.goal = 0;
    ASSERT_FALSE(Game.bridge_open("TELUK"));
    EXPECT_TRUE(g->_use_site());
    EXPECT_EQ(g->floats.back().text, "NOT YET");
    g->_bridges[bi].built = true;
    EXPECT_EQ(site(), "bench");
    g->bench.reset();
    EXPECT_EQ(site(), "ulin");
    g->ulin_pt.reset();
    EXPECT_EQ(site(), "npc");
    EXPECT_EQ(g->_site.id, "bahar");
    g->_rnpc.clear();
    EXPECT_EQ(site(), "plant");
    // A mended bridge's gap is walkable again; a broken one's is not.
    g->_bridges[bi].gap.insert(Garden::_cell4(SEA + eng::Vec2(0, -100)));
    EXPECT_FALSE(g->_bridge_gap_cell(Garden::_cell4(SEA + eng::Vec2(0, -100))));
    g->_bridges[bi].built = false;
    EXPECT_TRUE(g->_bridge_gap_cell(Garden::_cell4(SEA + eng::Vec2(1, -99))));
}

TEST_F(GardenSites, MillLabelsAndTourStopOnlyOnceTheMillStands) {
    put(SEA);
    // As before the mill's and the elder tree's builders ran.
    g->_mill_built = false;
    g->has_giant = false;
    auto stops = g->attract_points();
    EXPECT_EQ(stops.size(), 3u) << "hut, spawn and dock: no mill, no elder tree yet";
    EXPECT_EQ(over_text().find("OLD MILL"), std::string::npos);
    g->_mill_built = true;
    g->mill_pt = SEA + eng::Vec2(100, 0);
    Game.mill_logs = 7;
    const std::string s = over_text();
    EXPECT_NE(s.find("OLD MILL"), std::string::npos) << s;
    EXPECT_NE(s.find("LOGS 7/30"), std::string::npos) << s;
    stops = g->attract_points();
    ASSERT_EQ(stops.size(), 4u);
    EXPECT_EQ(stops[2], g->mill_pt + eng::Vec2(0, -50));
}
