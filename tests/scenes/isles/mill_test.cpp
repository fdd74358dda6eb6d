// The mill yard and its workers: the footprint, the yard plan keeping clear
// of the door lane, workers going through their day, a full mill holding a
// load, two workers never sharing a tree, and the bounded path search.
#include <gtest/gtest.h>

#include "support/isles_fixture.hpp"

using eng::Vec2;

namespace {
struct MillTest : IslesTest {
    void SetUp() override {
        IslesTest::SetUp();
        w.resize(1200, 800);
        w.fill_rect(0, 0, w.W, w.H, 1);
        mill_row = garden::Mill{600, 400, 100, 150, 160};
        w.player = {50, 50};
        Game.clock_h = 9.0;   // work
    }
    garden::Mill mill_row;
    void run(IslesMill& m, double secs, double dt = 1.0 / 30) {
        for (double t = 0; t < secs; t += dt) m.update(dt, false);
    }
};
}  // namespace

TEST_F(MillTest, FootprintAndDoor) {
    IslesMill m(w, mill_row);
    EXPECT_EQ(m.mill_pt, Vec2(547, 389));
    EXPECT_TRUE(m.in_mill({600 - 16, 400 - 24}, 0));
    EXPECT_FALSE(m.in_mill({600 + 10, 400 + 10}, 0));
    EXPECT_TRUE(m.in_mill({600 + 2, 400 + 1}, 0.3)) << "the margin widens it";
    IslesMill none(w, std::nullopt);
    EXPECT_FALSE(none.in_mill({600, 400}, 5));
    none.update(1, false);
    EXPECT_DOUBLE_EQ(Game.workers_live, 0.0) << "a scene without a mill leaves the passive income alone";
}

TEST_F(MillTest, TheYardPlanKeepsOffTheDoorLaneAndTheHome) {
    IslesMill m(w, mill_row);
    m.plan_yard({100, 100}, {150, 100}, {300, 300}, {360, 300});
    ASSERT_TRUE(m.shed_at.has_value());
    ASSERT_TRUE(m.pile_at.has_value());
    EXPECT_GE(m.shed_at->distance_to(*m.pile_at), 70);
    EXPECT_TRUE(m.in_yard(*m.shed_at));
    EXPECT_FALSE(m.in_yard({10, 10}));
    ASSERT_TRUE(m.bench.has_value());
    EXPECT_GT(m.bench->distance_to({300, 300}), 100);
    // Water everywhere: nothing fits.
    FakeIsles sea;
    sea.resize(1200, 800);
    IslesMill wet(sea, mill_row);
    wet.plan_yard({100, 100}, {150, 100}, {300, 300}, {360, 300});
    EXPECT_FALSE(wet.shed_at || wet.pile_at || wet.bench);
}

TEST_F(MillTest, AWorkerChopsCarriesAndSellsIntoTheStock) {
    Game.mill_workers = 1;
    w.add_tree({700, 480}, 4);
    IslesMill m(w, mill_row);
    m.plan_yard({100, 100}, {150, 100}, {300, 300}, {360, 300});
    run(m, 1.2);
    ASSERT_EQ(m.workers.size(), 1u);
    EXPECT_EQ(m.workers[0].st, "go");
    EXPECT_EQ(m.workers[0].tree, 0);
    run(m, 20);
    EXPECT_TRUE(w.trees[0].felled);
    EXPECT_EQ(w.blows.size(), 5u);
    run(m, 20);
    EXPECT_EQ(Game.stats.get("yard"), 2);
    EXPECT_EQ(Game.mill_stock, 2.0 * Game.item_price("log", Game.MILL_RATE));
    EXPECT_TRUE(Game.mill_cargo.empty());
    EXPECT_EQ(m.workers[0].st, "rest");
}

TEST_F(MillTest, AFullMillHoldsTheLoadAndASavedLoadResumesSelling) {
    Game.mill_workers = 1;
    Game.mill_cargo[0] = 3;
    Game.mill_stock = Game.mill_cap();   // full
    IslesMill m(w, mill_row);
    run(m, 2);
    ASSERT_EQ(m.workers.size(), 1u);
    EXPECT_EQ(m.workers[0].st, "sell");
    EXPECT_EQ(m.workers[0].load, 3);
    EXPECT_EQ(Game.mill_cargo[0], 3);
    Game.mill_stock = 0;   // the player collects
    run(m, 1);
    EXPECT_TRUE(Game.mill_cargo.empty());
    EXPECT_EQ(Game.stats.get("yard"), 3);
}

TEST_F(MillTest, TwoWorkersNeverShareATreeAndSkipTheNearAndRimba) {
    Game.mill_workers = 2;
    w.add_tree({650, 460}, 4);
    w.add_tree({660, 470}, 4).wana = true;           // RIMBA: never
    w.add_tree({50, 60}, 4);                          // beside the player: not chosen
    w.add_tree({560, 470}, 4);
    IslesMill m(w, mill_row);
    run(m, 4);
    ASSERT_EQ(m.workers.size(), 2u);
    EXPECT_NE(m.workers[0].tree, m.workers[1].tree);
    for (auto& wk : m.workers) {
        EXPECT_NE(wk.tree, 1);
        EXPECT_NE(wk.tree, 2);
    }
}

TEST_F(MillTest, WorkersFollowTheClock) {
    Game.mill_workers = 2;
    Game.clock_h = 18.0;   // off: inside from the start
    IslesMill m(w, mill_row);
    run(m, 0.1);
    ASSERT_EQ(m.workers.size(), 2u);
    for (auto& wk : m.workers) EXPECT_EQ(wk.st, "inside");
    auto labels = m.status_labels();
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels[0].second, "WORKERS RESTING 2");
    Game.clock_h = 23.0;
    EXPECT_EQ(m.status_labels()[0].second, "WORKERS ASLEEP 2");
    // Morning: out one by one.
    Game.clock_h = 7.5;
    run(m, 0.9);
    EXPECT_EQ(m.workers[0].st, "rest");
    EXPECT_EQ(m.workers[1].st, "inside");
    run(m, 1.5);
    EXPECT_EQ(m.workers[1].st, "rest");
    // Lunch: to the yard slots, labelled.
    Game.clock_h = 12.5;
    run(m, 6);
    for (auto& wk : m.workers) EXPECT_EQ(wk.st, "off");
    labels = m.status_labels();
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels[0].second, "LUNCH");
}

TEST_F(MillTest, ThePathSearchGoesAroundAWallAndIsBounded) {
    IslesMill m(w, mill_row);
    w.fill_rect(500, 100, 10, 400, 4);   // a wall of water with a way round its top
    auto path = m.worker_path({450, 200}, {560, 200});
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back(), Vec2(560, 200));
    bool above = false;
    for (auto& p : path) above = above || p.y < 100;
    EXPECT_TRUE(above);
    // A box of more than 40000 cells (far-apart ends) gives no path at once.
    FakeIsles big;
    big.resize(4000, 2000);
    big.fill_rect(0, 0, big.W, big.H, 1);
    IslesMill mb(big, mill_row);
    EXPECT_TRUE(mb.worker_path({100, 100}, {3800, 1800}).empty());
}

TEST_F(MillTest, TheChimneySmokesWhileTheMillRunsAndEveryPuffAgesOut) {
    IslesMill m(w, mill_row);
    run(m, 2);
    EXPECT_TRUE(m.puffs.empty()) << "a broken mill does not smoke";
    Game.flags.insert("mill");
    run(m, 2.2, 0.05);
    EXPECT_EQ(m.puffs.size(), 4u) << "one puff every 0.55 s";
    // Fire smoke in the same list ages out with it, with or without a mill.
    IslesMill none(w, std::nullopt);
    none.add_puff({10, 10}, 0, 5, true);
    none.update(3.0, false);
    EXPECT_EQ(none.puffs.size(), 1u);
    none.update(0.3, false);
    EXPECT_TRUE(none.puffs.empty());
}

TEST_F(MillTest, AWorkerWaitsASecondForThePlayerInItsWayAndGivesUpABurningTree) {
    Game.mill_workers = 1;
    w.add_tree({760, 520}, 4);
    IslesMill m(w, mill_row);
    m.plan_yard({100, 100}, {150, 100}, {300, 300}, {360, 300});
    run(m, 1.2);
    ASSERT_EQ(m.workers[0].st, "go");
    // The player steps right in front of the worker.
    auto& wk = m.workers[0];
    const Vec2 dir = (wk.goal - wk.p).normalized();
    w.player = wk.p + dir * 6;
    const Vec2 at = wk.p;
    run(m, 0.9);
    EXPECT_EQ(m.workers[0].p, at) << "turned toward the player, waiting";
    run(m, 1.0);
    EXPECT_NE(m.workers[0].p, at) << "after a second it walks on";
    // The tree catches fire: back to rest for half a second.
    w.player = {50, 50};
    w.trees[0].burning = true;
    run(m, 1.0 / 30);
    EXPECT_EQ(m.workers[0].st, "rest");
    EXPECT_EQ(m.workers[0].tree, -1);
}
