// The isles' own systems wired into the scene on the baked isles: the elder
// tree and NEK IJAH, the bridges with their gaps, the region people on their
// isles, fires burning down to charred stumps, the dry look following the
// harm stage, the mill's workers, the guide path, and the points the map,
// the marker and the films ask for.
#include "scenes/garden_fixture.hpp"
#include "scenes/garden_systems.hpp"
#include "world/shadow_ellipse.hpp"
#include "world/sprite2d.hpp"

using eng::Vec2;

TEST_F(GardenTest, TheSystemsPlaceTheirThingsOnTheBakedIsles) {
    make();
    GardenSystems& s = g->sys();
    // The elder tree on RIMBA, NEK IJAH beside it, no tree in its ellipse.
    ASSERT_TRUE(g->has_giant);
    EXPECT_EQ(g->isle_name(g->giant), "RIMBA");
    ASSERT_TRUE(g->ulin_pt);
    EXPECT_LT((*g->ulin_pt - (g->giant + Vec2(-48, 16))).length(), 49);
    for (const TreeRecord& t : g->trees) EXPECT_FALSE(g->_near_giant(t.pos, 1.0));
    // Five broken bridges, each with a gap no one can stand in.
    ASSERT_EQ(g->_bridges.size(), 5u);
    for (size_t i = 0; i < g->_bridges.size(); ++i) {
        const BridgeRecord& b = g->_bridges[i];
        EXPECT_FALSE(b.built) << b.isle;
        EXPECT_FALSE(s.bridges->bridges[i].gap.empty()) << b.isle;
        EXPECT_FALSE(g->can_stand(b.mid)) << b.isle;
        EXPECT_TRUE(g->_bridge_gap_cell(Garden::_cell4(b.mid))) << b.isle;
    }
    auto m = g->map_points();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->gaps.size(), 5u);
    EXPECT_EQ(m->elder, g->giant);
    // The region people stand on their own isles.
    ASSERT_EQ(g->_rnpc.size(), 4u);
    for (const RegionSpot& r : g->_rnpc) EXPECT_EQ(g->isle_name(r.pt), r.isle) << r.id;
    // The mill and its yard, and no tree inside the yard.
    ASSERT_TRUE(g->has_mill());
    EXPECT_EQ(g->mill_pt, s.mill->mill + Vec2(-53, -11));
    for (const TreeRecord& t : g->trees) EXPECT_FALSE(g->_in_mill_yard(t.pos));
    // The films' points.
    EXPECT_EQ(g->cine_point("karang"), Vec2(g->data.isles[2].cx, g->data.isles[2].cy));
    for (const BridgeRecord& b : g->_bridges) EXPECT_EQ(g->cine_point("bridge_" + b.isle), b.mid) << b.isle;
    EXPECT_FALSE(g->cine_point("nowhere").has_value());
}

TEST_F(GardenTest, TheQuestPointOfABridgeGoalIsItsFirstPlankEnd) {
    Game.goal = 11;
    make();
    const BridgeRecord* rimba = nullptr;
    for (const BridgeRecord& b : g->_bridges)
        if (b.isle == "RIMBA") rimba = &b;
    ASSERT_TRUE(rimba);
    EXPECT_EQ(g->quest_point(), rimba->ga);
}

TEST_F(GardenTest, AFireLeftAloneLeavesACharredStumpAndCountsAgainstTheIsle) {
    Game._dev_mode = true;   // no random fires
    make();
    TreeRecord* t = find([](const TreeRecord& r) { return !r.felled && r.v == 4 && r.isle == "LINDUNG"; });
    ASSERT_TRUE(t);
    GardenSystems& s = g->sys();
    ASSERT_TRUE(s.fire->ignite(t->idx));
    step(2);
    EXPECT_GT(t->burn, 0);
    EXPECT_EQ(g->map_points()->fires.size(), 1u);
    step(31 * 4, 0.25);
    EXPECT_TRUE(t->felled);
    EXPECT_TRUE(t->charred);
    EXPECT_EQ(Game.stats.get("burned"), 1);
    EXPECT_EQ(Game.stats.get(IsleStat::key(IsleStat::BURNED, "LINDUNG")), 1);
    EXPECT_TRUE(Game.tree_states.at(t->key).charred);
}

TEST_F(GardenTest, TheDryLookFollowsTheHarmStage) {
    make();
    ASSERT_TRUE(g->bg->material) << "the dry material sits on the background";
    Game.goal = 20;   // harm stage 3
    step(2);
    EXPECT_EQ(g->_harm_seen, 3);
    auto& u = g->bg->material->uniforms();
    ASSERT_TRUE(u.count("dry"));
    EXPECT_FLOAT_EQ(std::get<float>(u.at("dry")), 0.7f);
}

TEST_F(GardenTest, HiredWorkersWalkOutToAForestTree) {
    Game.flags.insert("mill");
    Game.mill_workers = 2;
    Game.clock_h = 9.0;
    make();
    step(60 * 3);
    GardenSystems& s = g->sys();
    ASSERT_EQ(s.mill->workers.size(), 2u);
    EXPECT_DOUBLE_EQ(Game.workers_live > 0 ? 1.0 : 0.0, 1.0);
    int out = 0;
    for (const auto& w : s.mill->workers) out += (w.st == "go" || w.st == "chop") ? 1 : 0;
    EXPECT_GT(out, 0);
}

TEST_F(GardenTest, AGuidedTargetGetsAPathOnTheGrid) {
    make();
    Game.guide = "darma";
    g->place_player(g->home_pt + Vec2(200, 60));
    step(60);
    EXPECT_TRUE(g->sys().guide->grid_ready());
    const auto& p = g->sys().guide->path();
    ASSERT_GE(p.size(), 2u);
    EXPECT_EQ(p.front(), g->player->pos_f);
}

TEST_F(GardenTest, TheYardsLogPileShadowShowsOnlyWithThePile) {
    Game.mill_logs = 0;
    make();
    step(3);
    const Sprite2D* pile = g->sys().pile();
    const ShadowEllipse* sh = g->sys().pile_shadow();
    ASSERT_NE(pile, nullptr);
    ASSERT_NE(sh, nullptr);
    // An empty yard: no pile, and no shadow lying east of the mill on its own.
    EXPECT_FALSE(pile->visible);
    EXPECT_FALSE(sh->visible);
    for (int logs : {10, GameCore::MILL_LOGS}) {
        Game.mill_logs = logs;
        step(3);
        EXPECT_TRUE(pile->visible) << logs << " logs";
        EXPECT_TRUE(sh->visible) << logs << " logs";
    }
}
