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

// A player walks straight at a person or a thing until his body meets its
// footprint, then steps back a little: from every side the use key answers
// there, and it does not reach across the yard.
class GardenReach : public GardenSites {
public:
    // Where a walk from `from` straight toward `to` comes to a stop.
    eng::Vec2 walk_into(eng::Vec2 from, eng::Vec2 to) {
        put(from);
        for (int i = 0; i < 600; ++i) {
            const eng::Vec2 d = to - g->player->pos_f;
            if (d.length() < 1) break;
            const eng::Vec2 before = g->player->pos_f;
            g->player->move_by(d.normalized());
            if ((g->player->pos_f - before).length() < 0.05) break;
        }
        return g->player->pos_f;
    }
    // For each of 16 ways in: the stop, `back` px back along the way in, and
    // whether `near` holds there. Ways that start off the ground, or that
    // slide past instead of stopping, are left out.
    struct Way {
        int k;
        eng::Vec2 stop;
        bool near;
    };
    std::vector<Way> ways_in(eng::Vec2 to, double back, const std::function<bool()>& near) {
        std::vector<Way> out;
        for (int k = 0; k < 16; ++k) {
            const eng::Vec2 dir{std::cos(k * M_PI / 8), std::sin(k * M_PI / 8)};
            const eng::Vec2 from = to + dir * 70.0;
            if (!g->can_stand(from)) continue;
            const eng::Vec2 stop = walk_into(from, to);
            const eng::Vec2 off = (stop - to);
            // A walk that slid round the footprint, or stopped at something
            // else on the way, says nothing of this side.
            if (off.length() < 1 || off.length() > 18 || off.normalized().dot(dir) < 0.8) continue;
            const eng::Vec2 at = stop + dir * back;
            if (!g->can_stand(at)) continue;
            put(at);
            out.push_back({k, at, near()});
        }
        return out;
    }
};

TEST_F(GardenReach, PakDarmaAndTheBenchAnswerFromEverySide) {
    ASSERT_TRUE(g->darma_placed);
    ASSERT_TRUE(g->bench);
    auto site_is = [&](const char* k) {
        return [this, k] {
            g->_update_sites(0);
            return g->_site.k == k;
        };
    };
    struct Case {
        const char* what;
        eng::Vec2 at;
        std::function<bool()> near;
        int min_ways;
    } cases[] = {
        {"PAK DARMA", g->darma_pt, [this] { return g->_near_darma(); }, 6},
        // Toward the middle of the bench, and toward each of its long ends.
        {"bench middle", *g->bench + eng::Vec2(1, 0), site_is("bench"), 6},
        {"bench east end", *g->bench + Garden::BENCH_FEET.back(), site_is("bench"), 4},
        {"bench west end", *g->bench + Garden::BENCH_FEET.front(), site_is("bench"), 4},
    };
    for (const Case& c : cases) {
        const auto in = ways_in(c.at, Garden::REACH - 3, c.near);
        EXPECT_GE(int(in.size()), c.min_ways) << c.what;
        for (const Way& w : in)
            EXPECT_TRUE(w.near) << c.what << ": from way " << w.k << ", standing at " << w.stop.x << "," << w.stop.y;
        // Well beyond the reach and the radius, nothing answers.
        for (const Way& w : ways_in(c.at, 40, c.near)) EXPECT_FALSE(w.near) << c.what << " far along way " << w.k;
    }
}

TEST_F(GardenReach, ThePackingBenchAnswersFromThePathBesideTheHandCart) {
    // The path from the hut comes in past the hand cart, to the bench's east end.
    ASSERT_TRUE(g->bench);
    const eng::Vec2 end = *g->bench + Garden::BENCH_FEET.back();
    const eng::Vec2 stop = walk_into(g->_stand_near(end + (g->angk - end).normalized() * 60.0, 20), end);
    put(stop);
    g->_update_sites(0);
    EXPECT_EQ(g->_site.k, "bench");
    eng::Canvas c;
    g->tree()->draw(c);
    EXPECT_NE(over_text().find("PACKING BENCH"), std::string::npos);
}

TEST_F(GardenReach, ThePierAnswersOnItsPlanksAndInTheShallowsBesideIt) {
    ASSERT_FALSE(g->_dock_cells.empty());
    // Every standable point of shallow water within 12 px of the side of a
    // dock plank is at the boat.
    int beside = 0;
    for (int64_t key : g->_dock_cells) {
        const eng::Vec2 p{double((key >> 32) * 4 + 2), double(int32_t(key & 0xffffffff) * 4 + 2)};
        for (double dx : {-12.0, -8.0, 8.0, 12.0}) {
            const eng::Vec2 q = p + eng::Vec2(dx, 0);
            if (g->kind_at(q) != 3 || !g->can_stand(q)) continue;
            put(q);
            ++beside;
            EXPECT_TRUE(g->_near_dock()) << "wading at " << q.x << "," << q.y;
        }
    }
    EXPECT_GT(beside, 20);
    // Out in the shallows, away from the pier, the boat is out of reach.
    put(g->dock + eng::Vec2(0, -300));
    EXPECT_FALSE(g->_near_dock());
}

TEST_F(GardenReach, ABrokenBridgeIsMendedFromTheEdgesOfItsBreak) {
    int checked = 0;
    for (const BridgeRecord& b : g->_bridges) {
        if (b.built) continue;
        // Where the quest marker points, and the planks right before the break.
        std::vector<eng::Vec2> spots = {b.ga, b.gb};
        const eng::Vec2 dir = (b.b - b.a).normalized();
        for (double s = 0; s < 1; s += 0.01) {
            const eng::Vec2 p = b.a + (b.b - b.a) * s;
            if (g->_bridge_gap_cell(Garden::_cell4(p + dir * 4))) {
                if (g->can_stand(p)) spots.push_back(p);
                break;
            }
        }
        for (double s = 1; s > 0; s -= 0.01) {
            const eng::Vec2 p = b.a + (b.b - b.a) * s;
            if (g->_bridge_gap_cell(Garden::_cell4(p - dir * 4))) {
                if (g->can_stand(p)) spots.push_back(p);
                break;
            }
        }
        for (eng::Vec2 p : spots) {
            if (!g->can_stand(p)) continue;
            put(p);
            Game.basket.clear();
            g->_update_sites(0);
            EXPECT_EQ(g->_site.k, "bridge") << b.isle << " at " << p.x << "," << p.y;
            ++checked;
        }
    }
    EXPECT_GE(checked, 10);
}
