// The guide: the isle under a point, the quest and guide points by goal, the
// grid built in slices under a fake clock and rebuilt after a mend, the
// diagonal rule, blocked ends, partial paths and arrival.
#include <gtest/gtest.h>

#include "support/isles_fixture.hpp"

using eng::Vec2;

namespace {

struct GuideTest : IslesTest {
    void SetUp() override {
        IslesTest::SetUp();
        w.fill_rect(0, 0, w.W, w.H, 1);   // all grass
    }
    // A clock that moves one millisecond each time it is read.
    void ticking_clock(IslesGuide& g) {
        g.clock_ms = [this] { return clock_now += 1.0; };
    }
    double clock_now = 0;
};

}  // namespace

TEST_F(IslesTest, IsleNamePicksTheNearestEllipseAndFallsBackToLindung) {
    const std::vector<garden::IsleRow> rows = {{"LINDUNG", 100, 100, 80, 40}, {"RIMBA", 300, 100, 60, 40}, {"", 100, 300, 40, 20}};
    struct Case { Vec2 p; const char* want; } cases[] = {
        {{100, 100}, "LINDUNG"}, {{300, 100}, "RIMBA"},
        {{205, 100}, "LINDUNG"},   // (105/80)^2 = 1.72 vs (95/60)^2 = 2.5
        {{235, 100}, "RIMBA"},     // (135/80)^2 = 2.85 vs (65/60)^2 = 1.17
        {{100, 300}, "LINDUNG"},   // an unnamed rock counts as LINDUNG
        {{2000, 2000}, "LINDUNG"}, // far from everything
    };
    for (auto& c : cases) EXPECT_EQ(IslesGuide::isle_name(rows, c.p), c.want) << c.p.x << "," << c.p.y;
}

TEST_F(IslesTest, QuestPointsFollowTheGoalTable) {
    IslesGuide::Points pts;
    pts.player = {0, 0};
    pts.darma = {10, 10};
    pts.home = {20, 20};
    pts.dock = {30, 30};
    pts.isles = {{"LINDUNG", 0, 0, 100, 50}, {"TELUK", 500, 0, 100, 50}, {"RAWA", 900, 0, 100, 50}};
    pts.bridges = {{"RIMBA", {40, 40}, false}};
    IslesTree palm;
    palm.pos = {50, 0};
    palm.v = 2;
    palm.ripe = true;
    IslesTree oak;
    oak.pos = {60, 0};
    oak.v = 4;
    oak.hp = oak.hp_max = 5;
    IslesTree teluk = oak;
    teluk.pos = {480, 0};
    teluk.isle = "TELUK";
    IslesTree fire_rawa = oak;
    fire_rawa.pos = {910, 0};
    fire_rawa.isle = "RAWA";
    fire_rawa.burning = true;
    pts.trees = {palm, oak, teluk, fire_rawa};

    struct Case { int goal; std::function<void()> setup; std::optional<Vec2> want; const char* why; } cases[] = {
        {0, nullptr, Vec2(10, 10), "PAK DARMA at the start"},
        {29, nullptr, Vec2(10, 10), "PAK DARMA for the dry talk"},
        {1, nullptr, Vec2(50, 0), "the ripe palm"},
        {11, nullptr, Vec2(40, 40), "the RIMBA bridge's first plank end"},
        {16, nullptr, Vec2(910, 0), "the burning tree"},
        {19, nullptr, Vec2(480, 0), "a TELUK forest tree"},
        {25, nullptr, Vec2(910, 0), "a burning RAWA tree"},
        {28, nullptr, Vec2(20, 20), "the hut"},
        {5, nullptr, Vec2(60, 0), "goal 5 with no wood: the nearest forest tree"},
        {5, [] { for (int i = 0; i < 4; ++i) Game.basket.push_back("log"); }, Vec2(30, 30), "goal 5 with 4 wood: the dock"},
        {5, [] { for (int i = 0; i < 3; ++i) Game.basket.push_back("log"); }, Vec2(60, 0), "goal 5 with 3 wood: still the tree"},
        {2, [] { for (int i = 0; i < 3; ++i) Game.basket.push_back("ffb"); }, Vec2(30, 30), "goal 2 with 3 bunches: the dock"},
        {32, nullptr, std::nullopt, "all goals done before the ending"},
        {32, [] { Game.flags.insert("ended"); }, Vec2(20, 20), "after the ending: the hut"},
        {22, [] { Game.choices["landai"] = "green"; Game.basket.push_back("log"); }, Vec2(0, 0), "no PESISIR row: none"},
        {19, [] { Game.choices["karang"] = "green"; }, Vec2(500, 0), "karang green without PAK BAHAR: TELUK's centre"},
        {7, nullptr, Vec2(50, 0), "goal 7: the ripe palm"},
        {3, nullptr, Vec2(30, 30), "any other goal: the dock"},
    };
    for (auto& c : cases) {
        fresh_game();
        Game.goal = c.goal;
        if (c.setup) c.setup();
        auto got = IslesGuide::quest_point(pts);
        if (std::string(c.why) == "no PESISIR row: none") {
            EXPECT_FALSE(got.has_value()) << c.why;
            continue;
        }
        ASSERT_EQ(got.has_value(), c.want.has_value()) << c.why;
        if (got) {
            EXPECT_EQ(*got, *c.want) << c.why;
        }
    }

    // With no fire at goal 16 the quest point is none.
    fresh_game();
    Game.goal = 16;
    pts.trees.pop_back();
    EXPECT_FALSE(IslesGuide::quest_point(pts).has_value());
    // A placed region person is the point of the meeting goal.
    Game.goal = 18;
    pts.npcs["bahar"] = {505, 5};
    EXPECT_EQ(IslesGuide::quest_point(pts), Vec2(505, 5));
}

TEST_F(IslesTest, GuidePointsByTarget) {
    IslesGuide::Points pts;
    pts.darma = {1, 1};
    pts.bench = Vec2(5, 5);
    pts.elder = Vec2(9, 9);
    struct Case { const char* guide; std::optional<Vec2> want; } cases[] = {
        {"darma", Vec2(1, 1)}, {"side:mentor", Vec2(1, 1)}, {"side:mill", std::nullopt},
        {"side:pack", Vec2(5, 11)}, {"side:elder", Vec2(9, 9)}, {"nothing", std::nullopt}};
    for (auto& c : cases) {
        Game.guide = c.guide;
        EXPECT_EQ(IslesGuide::guide_point(pts), c.want) << c.guide;
    }
    pts.ulin = Vec2(7, 7);
    Game.guide = "side:elder";
    EXPECT_EQ(IslesGuide::guide_point(pts), Vec2(7, 7));
}

TEST_F(GuideTest, TheGridBuildsInSlicesAndResumesWhereItStopped) {
    IslesGuide g(w);
    ticking_clock(g);
    // 480 / 8 = 60 columns, 320 / 8 = 40 rows. With the clock moving 1 ms per
    // reading, a 3 ms slice builds 3 rows (one reading at the start, one after each row).
    EXPECT_FALSE(g.build_step(3.0));
    EXPECT_EQ(g.build_row(), 3);
    EXPECT_FALSE(g.grid_ready());
    EXPECT_FALSE(g.build_step(3.0));
    EXPECT_EQ(g.build_row(), 6);
    int slices = 2;
    while (!g.build_step(3.0)) ++slices;
    EXPECT_EQ(slices + 1, 14);   // 40 rows, 3 a slice
    EXPECT_TRUE(g.grid_ready());
    EXPECT_EQ(g.signature(), "0");
    EXPECT_EQ(g.cols(), 60);
    EXPECT_EQ(g.rows(), 40);
}

TEST_F(GuideTest, AMendedBridgeWaitsForAFullRebuildBeforeThePathCrossesIt) {
    // Two grass halves split by a sea channel with a gap of planks across it.
    w.fill_rect(200, 0, 80, w.H, 4);
    w.fill_rect(200, 150, 80, 20, 5);
    bool gap = true;
    w.gap_test = [&](Vec2 p) { return gap && p.x >= 220 && p.x < 260 && p.y >= 150 && p.y < 170; };
    IslesGuide g(w);
    ticking_clock(g);
    w.player = {100, 160};
    Game.guide = "darma";
    const Vec2 target(380, 160);
    double t = 10;
    for (int i = 0; i < 200 && !g.grid_ready(); ++i) g.update(1.0 / 60, target, t += 1.0 / 60);
    ASSERT_TRUE(g.grid_ready());
    for (int i = 0; i < 30; ++i) g.update(1.0 / 60, target, t += 1.0 / 60);
    ASSERT_FALSE(g.path().empty());
    // Unreachable: the path ends on this side of the gap.
    EXPECT_LT(g.path().back().x, 230);

    // Mend: the signature changes; the next plans rebuild first, 6 ms a frame.
    gap = false;
    w.mended_n = 1;
    g.update(0.4, target, t += 0.4);
    EXPECT_GE(g.build_row(), 0) << "a rebuild started";
    EXPECT_LT(g.path().back().x, 230) << "the old path stays until the rebuild is done";
    for (int i = 0; i < 200 && !g.grid_ready(); ++i) g.update(1.0 / 60, target, t += 1.0 / 60);
    for (int i = 0; i < 30; ++i) g.update(1.0 / 60, target, t += 1.0 / 60);
    EXPECT_EQ(g.signature(), "1");
    ASSERT_FALSE(g.path().empty());
    EXPECT_EQ(g.path().back(), target);
}

TEST_F(GuideTest, DiagonalsAreRefusedBesideASolidCell) {
    // A solid block whose corner the diagonal would cut.
    w.fill_rect(48, 40, 8, 8, 4);   // cell (6, 5) solid
    IslesGuide g(w);
    while (!g.build_step(100)) {}
    ASSERT_TRUE(g.cell_solid(6, 5));
    // From cell (5, 5) to (6, 6): the straight diagonal passes by (6, 5).
    auto path = g.plan(Vec2(44, 44), Vec2(52, 52));
    ASSERT_GE(path.size(), 3u) << "a detour through (5, 6), not the diagonal";
    EXPECT_EQ(path[1], Vec2(44, 52));
}

TEST_F(GuideTest, BlockedEndsMoveToTheNearestOpenCellAndThePointIsReachedOnlyFromNearby) {
    w.fill_rect(160, 160, 80, 80, 4);   // a pond of 10 by 10 cells
    IslesGuide g(w);
    while (!g.build_step(100)) {}
    // The pond's middle: the nearest open cell is 5 rings out, (244, 164),
    // more than 40 px from the point, so the point itself is not appended.
    auto mid = g.plan(Vec2(40, 180), Vec2(204, 204));
    ASSERT_FALSE(mid.empty());
    EXPECT_EQ(mid.back(), Vec2(244, 164));
    EXPECT_TRUE(g.path_ok(mid.back()));
    // Near the pond's edge it is.
    auto edge = g.plan(Vec2(40, 180), Vec2(164, 180));
    ASSERT_FALSE(edge.empty());
    EXPECT_EQ(edge.back(), Vec2(164, 180));
    EXPECT_EQ(edge.front(), Vec2(40, 180)) << "the first point is the player's exact position";
}

TEST_F(GuideTest, ArrivalClearsTheGuideInTheSameFrameBeforePlanning) {
    IslesGuide g(w);
    int changed = 0;
    auto conn = Game.guide_changed.connect([&] { ++changed; });
    Game.guide = "darma";
    w.player = {100, 100};
    g.update(1.0 / 60, Vec2(120, 105), 1.0);   // ground distance (20, 10) -> 28
    EXPECT_EQ(Game.guide, "");
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(w.arrivals, 1);
    EXPECT_TRUE(g.path().empty());
    EXPECT_FALSE(g.grid_ready()) << "no plan was made";
}

TEST_F(GuideTest, NoGuidePointClearsThePathAndARefusedSideQuestClearsTheGuide) {
    IslesGuide g(w);
    Game.guide = "side:mill";
    g.update(1.0 / 60, std::nullopt, 1.0);
    EXPECT_TRUE(g.path().empty());
    Game.guide = "side:no_such_quest";
    g.update(1.0 / 60, Vec2(300, 300), 1.0);
    EXPECT_EQ(Game.guide, "");
}

TEST_F(GuideTest, ThePathIsSmoothedWithTheLineTest) {
    IslesGuide g(w);
    // A clock that stands still: the search ends within its first slice
    // however slow the build, so the path is there after one update.
    g.clock_ms = [] { return 0.0; };
    while (!g.build_step(100)) {}
    Game.guide = "darma";
    w.player = {20, 20};
    g.update(1.0 / 60, Vec2(400, 250), 5.0);
    ASSERT_EQ(g.path().size(), 2u) << "open grass: one straight line";
    EXPECT_TRUE(g.clear_line(Vec2(20, 20), Vec2(400, 250)));
    w.add_solid({200, 130}, {30, 30});
    EXPECT_FALSE(g.clear_line(Vec2(20, 20), Vec2(400, 250)));
}

TEST_F(GuideTest, ASearchTowardAnUnreachableTargetRunsInSlicesAndEndsNearest) {
    // The target stands on an islet ringed by deep water.
    w.fill_ellipse({380, 160}, 60, 60, 4);
    w.fill_ellipse({380, 160}, 20, 20, 1);
    IslesGuide g(w);
    ticking_clock(g);
    while (!g.build_step(1000)) {}
    Game.guide = "darma";
    w.player = {40, 160};
    int frames = 0;
    g.update(1.0 / 60, Vec2(380, 160), 5.0);
    while (g.searching() && frames < 100) {
        g.update(1.0 / 60, Vec2(380, 160), 5.0);
        ++frames;
    }
    EXPECT_GT(g.search_slices(), 2) << "the search went on over several frames";
    ASSERT_FALSE(g.path().empty());
    // It ends on the ring's outer shore, more than 40 px from the target, which is not appended.
    const double d = g.path().back().distance_to(Vec2(380, 160));
    EXPECT_GT(d, 55);
    EXPECT_LT(d, 70);
}
