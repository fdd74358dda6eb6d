// Fires: burning down after exactly 30 s, rain putting fires out without
// credit, spreading only to near neighbours, the random-fire and peat-fire
// timers by stage and goal, direction words and the flame strength.
#include <gtest/gtest.h>

#include "support/isles_fixture.hpp"

using eng::Vec2;

namespace {
// The player stands at the origin, so a tree on the positive x axis lies due east and its x is its
// distance.
struct FireTest : IslesTest {
    void SetUp() override {
        IslesTest::SetUp();
        w.player = {0, 0};
    }
};
}  // namespace

TEST_F(FireTest, AFireLeftAloneBurnsExactlyThirtySecondsToACharredStump) {
    w.add_tree({200, 0}, 4);
    IslesFire f(w);
    ASSERT_TRUE(f.ignite(0));
    EXPECT_FALSE(f.ignite(0)) << "already burning";
    // 119 steps of 0.25 s make 29.75 s, one step short of the end; the update after the loop
    // reaches 30. Quarters add up exactly in floating point, so no rounding shifts the last step.
    for (int i = 0; i < 119; ++i) f.update(0.25, i * 0.25);
    EXPECT_TRUE(w.charred_trees.empty());
    EXPECT_GT(f.state(0).burn, 0);
    f.update(0.25, 30);
    EXPECT_EQ(w.charred_trees, std::vector<int>{0});
    EXPECT_EQ(f.state(0).burn, 0);
    EXPECT_TRUE(f.burning().empty());
    EXPECT_FALSE(f.ignite(0)) << "a felled stump does not burn";
}

TEST_F(FireTest, RainPutsEveryFireOutAtOnceWithoutCredit) {
    for (int i = 0; i < 3; ++i) w.add_tree({200.0 + 100 * i, 0}, 4);
    IslesFire f(w);
    for (int i = 0; i < 3; ++i) f.ignite(i);
    w.rain_k = 0.5;
    // A single frame is enough: rain ends the fires outright and does not wear them down.
    f.update(1.0 / 60, 0);
    EXPECT_TRUE(f.burning().empty());
    EXPECT_TRUE(w.doused_trees.empty());
    EXPECT_TRUE(w.charred_trees.empty());
    // The player's blade does get credit.
    w.rain_k = 0;
    // A doused tree is still standing, so it can be lit again, unlike a charred one.
    f.ignite(1);
    // The second argument asks for credit, and only then does the tree land in doused_trees.
    f.douse(1, true);
    EXPECT_EQ(w.doused_trees, std::vector<int>{1});
}

TEST_F(FireTest, FireSpreadsOnlyWithinReachAndOneNeighbourATry) {
    int near_lit = 0;
    // Spreading is random and a single run may light nothing, so the reach is checked in every run
    // but the spread itself is asked of the twelve seeds together.
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        FakeIsles fw;
        fw.player = {0, 0};
        fw.add_tree({300, 0}, 4);
        fw.add_tree({350, 0}, 4);   // 50 px away
        fw.add_tree({300, 53}, 4);  // 53 px away
        // It is also about 80 px from the tree at (300, 53) and 110 px from the one at (350, 0),
        // so fire passed on through them cannot reach it either.
        fw.add_tree({240, 0}, 4);   // 60 px away: never
        IslesFire f(fw, seed);
        f.ignite(0);
        // 28 s ends the run before the first tree's 30 s are up.
        for (int i = 0; i < 28 * 4; ++i) {
            const size_t before = f.burning().size();
            f.update(0.25, i * 0.25);
            EXPECT_LE(f.burning().size(), before + 3) << "each burning tree lights at most one";
            EXPECT_EQ(f.state(3).burn, 0) << "60 px is beyond reach";
        }
        near_lit += (f.state(1).burn > 0 || fw.charred_trees.size() > 1) ? 1 : 0;
    }
    EXPECT_GT(near_lit, 0);
}

TEST_F(FireTest, RandomFireTimersByStageAndGoal) {
    for (int i = 0; i < 8; ++i) w.add_tree({200.0 + 20 * i, 0}, 4);
    // Stage 1: no random fires, and the timer does not run.
    Game.goal = 12;
    IslesFire f(w);
    f.update(5.0, 0);
    // Still the starting value after 5 s, so a fire does not come at once when the stage rises.
    EXPECT_DOUBLE_EQ(f.fire_cd, 20.0);
    EXPECT_TRUE(f.burning().empty());

    // Goals 15, 20 and 28 fall in harm stages 2, 3 and 4, and the wait shortens with each. Goal 16
    // has its own much shorter wait of 14 to 20 s.
    struct Case { int goal; double lo, hi; } cases[] = {{15, 144.5, 212.5}, {20, 102, 150}, {28, 76.5, 112.5}, {16, 14, 20}};
    for (auto& c : cases) {
        fresh_game();
        FakeIsles fw;
        fw.player = {0, 0};
        for (int i = 0; i < 8; ++i) fw.add_tree({200.0 + 20 * i, 0}, 4);
        Game.goal = c.goal;
        IslesFire g(fw);
        // One update of 0.02 s takes the timer past zero, so a fire is lit and fire_cd then holds
        // the newly drawn wait.
        g.fire_cd = 0.01;
        g.update(0.02, 0);
        EXPECT_GE(g.fire_cd, c.lo) << c.goal;
        EXPECT_LE(g.fire_cd, c.hi) << c.goal;
        ASSERT_EQ(g.burning().size(), 1u) << c.goal;
        ASSERT_EQ(fw.banners.size(), 1u);
        // The eight trees stand at x 200 to 340 on the player's own row, so whichever one is
        // picked lies east.
        EXPECT_EQ(fw.banners[0].title, "FIRE TO THE EAST");
        EXPECT_EQ(fw.banners[0].sub, "FOLLOW THE RED ARROW");
        EXPECT_DOUBLE_EQ(g.fire_note, 40);
        // The banner pause is still running: the next fire comes without one.
        if (c.goal == 16) {
            g.fire_cd = 0.01;
            g.update(0.02, 0);
            EXPECT_EQ(g.burning().size(), 2u) << "goal 16 keeps up to 3 burning";
            EXPECT_EQ(fw.banners.size(), 1u);
        } else {
            g.fire_cd = 0.01;
            g.update(0.02, 0);
            EXPECT_EQ(g.burning().size(), 1u) << "one fire at a time outside goal 16";
        }
    }
}

TEST_F(FireTest, NoRandomFiresInDeveloperModeInRainOrWhileNotPlaying) {
    w.add_tree({200, 0}, 4);
    Game.goal = 20;
    // Each case breaks one condition alone, at a goal and timer that would otherwise light a fire.
    struct Case { std::function<void()> set; } cases[] = {
        {[] { Game._dev_mode = true; }}, {[this] { w.rain_k = 0.2; }}, {[this] { w.live = false; }}};
    for (auto& c : cases) {
        fresh_game();
        Game.goal = 20;
        // w is shared by the three cases, so its rain and live marks are put back by hand. c.set()
        // comes after all the resets, which would undo it.
        w.rain_k = 0;
        w.live = true;
        c.set();
        IslesFire f(w);
        f.fire_cd = 0.01;
        f.update(0.02, 0);
        EXPECT_TRUE(f.burning().empty());
    }
}

TEST_F(FireTest, PeatFiresOnlyAroundThePlayerOnRawaDuringItsGoal) {
    w.rows = {{"LINDUNG", 0, 0, 100, 50}, {"RAWA", 1000, 0, 300, 150}};
    for (int i = 0; i < 5; ++i) w.add_tree({1100.0 + 30 * i, 0}, 4, "RAWA");
    Game.goal = 25;
    w.player = {0, 0};   // on LINDUNG
    IslesFire f(w);
    // The two updates add up to 6 s, well under the 20 s random-fire timer, so the fire seen below
    // comes from the peat timer.
    f.update(3.0, 0);
    EXPECT_TRUE(f.burning().empty());
    // The middle of RAWA; its trees at x 1100 to 1220 are all east of here, as the banner says.
    w.player = {1000, 0};
    f.update(3.0, 0);
    ASSERT_EQ(f.burning().size(), 1u);
    ASSERT_EQ(w.banners.size(), 1u);
    EXPECT_EQ(w.banners[0].title, "THE PEAT IS BURNING - EAST");
    // The timer has been drawn again, for a wait of 5 to 8 s.
    EXPECT_GE(f.gam_cd, 5.0);
    EXPECT_LE(f.gam_cd, 8.0);
}

TEST_F(FireTest, DirectionWordsAndFlameStrength) {
    w.player = {100, 100};
    w.add_tree({0, 0}, 4);
    IslesFire f(w);
    // y grows downward, so (200, 200) seen from (100, 100) is south-east. (130, 110) is about 32
    // px away, too near for a direction.
    struct Case { Vec2 p; const char* want; } cases[] = {
        {{130, 110}, "RIGHT HERE"}, {{200, 100}, "EAST"}, {{200, 200}, "SOUTH-EAST"}, {{100, 200}, "SOUTH"},
        {{0, 200}, "SOUTH-WEST"}, {{0, 100}, "WEST"}, {{0, 0}, "NORTH-WEST"}, {{100, 0}, "NORTH"}, {{200, 0}, "NORTH-EAST"}};
    for (auto& c : cases) EXPECT_EQ(f.dir_name(c.p), c.want);
    EXPECT_EQ(f.flame_k(0), 0.0);
    f.ignite(0);
    // burn counts the seconds left. The flame starts at a quarter, is full with 27 s left and is
    // down to half with 2.5 s left.
    EXPECT_DOUBLE_EQ(f.flame_k(0), 0.25);
    f.restore(0, 27, 5);
    EXPECT_DOUBLE_EQ(f.flame_k(0), 1.0);
    f.restore(0, 2.5, 5);
    EXPECT_DOUBLE_EQ(f.flame_k(0), 0.5);
    f.restore(0, 99, 5);
    EXPECT_DOUBLE_EQ(f.state(0).burn, 30.0) << "an old save's burn is clamped";
}
