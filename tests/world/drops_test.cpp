// Items on the ground: where they land, how far the player reaches them, the
// toss and its bounces, the full bag, restoring a scene's items and taking a
// record out by identity.
#include <cmath>
#include <numbers>

#include "engine/os/rng.hpp"
#include "body_fixture.hpp"

namespace {

using eng::Vec2;
using State = DropState::State;

class DropsTest : public BodyTest {
protected:
    player p;
    Drops drops{&grid, &p};
    const Vec2 HOME{200, 150};

    void SetUp() override {
        BodyTest::SetUp();
        make_body(p, HOME);
    }
    // A record lying at the player + offset, resting, as a restored scene has it.
    GroundItem& lay(const std::string& id, Vec2 offset, bool hold, bool first = true) {
        GroundItem rec;
        rec.id = id;
        rec.x = HOME.x + offset.x;
        rec.y = HOME.y + offset.y;
        rec.hold = hold;
        rec.first_pickup = first;
        Game.ground.push_back(rec);
        return Game.ground.back();
    }
    void update(double seconds) {
        const int n = int(std::lround(seconds / DT));
        for (int i = 0; i < n; ++i) drops._update_drops(DT);
    }
    void fill_bag(int free_slots) {
        Game.basket.assign(size_t(Game.bag_cap() - free_slots), "stick");
    }
};

// ---------------------------------------------------------------------------
// Reach
// ---------------------------------------------------------------------------

struct ReachCase {
    int reach;
    Vec2 offset;
    bool near;       // in _held_near (R + 6)
    bool released;   // a held item lets go (beyond R + 14)
    bool flies;      // a free item flies to the bag (within R)
};

class ReachTest : public DropsTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(ReachTest, TheRadiiOfPickUpNearnessAndReleaseGrowWithLongReach) {
    const ReachCase& c = GetParam();
    if (c.reach > 0) Game.talent_lv["reach"] = c.reach;
    EXPECT_DOUBLE_EQ(Drops::radius(), c.reach ? 50.4 : 36.0);
    lay("log", c.offset, true);
    lay("log", c.offset, false);
    drops._restore_ground();
    ASSERT_EQ(drops.drops.size(), 2u);
    EXPECT_EQ(drops._held_near().size(), c.near ? 2u : 0u);
    drops._update_drops(DT);
    EXPECT_EQ(!Game.ground[0].hold, c.released);
    EXPECT_EQ(!drops.drops[0].hold, c.released);
    EXPECT_EQ(drops.drops[0].state, State::Rest);   // never picked in the frame it lets go
    EXPECT_EQ(drops.drops[1].state == State::Fly, c.flies);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReachTest,
    ::testing::Values(
        // 20 px straight below counts 40: outside R, inside the nearness.
        ReachCase{0, {0, 20}, true, false, false}, ReachCase{0, {35, 0}, true, false, true},
        ReachCase{0, {41, 0}, true, false, false}, ReachCase{0, {43, 0}, false, false, false},
        ReachCase{0, {50, 0}, false, false, false}, ReachCase{0, {0, 25.5}, false, true, false},
        ReachCase{1, {50, 0}, true, false, true}, ReachCase{1, {0, 28}, true, false, false},
        ReachCase{1, {57, 0}, false, false, false}, ReachCase{1, {64, 0}, false, false, false},
        ReachCase{1, {65, 0}, false, true, false}),
    [](const auto& info) {
        const ReachCase& c = info.param;
        return case_name("reach " + std::to_string(c.reach) + " at " + std::to_string(int(c.offset.x)) + " " +
                         std::to_string(int(c.offset.y * 10)) + " tenths down");
    });

TEST_F(DropsTest, ItemsLaidFromTheBagWaitUntilThePlayerHasWalkedAwayAndBack) {
    drops.drop_items({"ffb", "log", "seed"});
    ASSERT_EQ(Game.ground.size(), 3u);
    // Round the player at 0.6 rad and a third of a turn apart, 16 by 8 px out.
    for (int i = 0; i < 3; ++i) {
        const double a = 0.6 + 2.0 * std::numbers::pi * i / 3.0;
        EXPECT_NEAR(Game.ground[size_t(i)].x, HOME.x + 16 * std::cos(a), 1e-9);
        EXPECT_NEAR(Game.ground[size_t(i)].y, HOME.y + 8 * std::sin(a), 1e-9);
        EXPECT_TRUE(Game.ground[size_t(i)].hold);
        EXPECT_FALSE(Game.ground[size_t(i)].first_pickup);
        EXPECT_EQ(Game.ground[size_t(i)].area, "garden");
    }
    update(2.0);
    EXPECT_TRUE(Game.basket.empty());
    EXPECT_EQ(drops.drops.size(), 3u);

    p.place(HOME + Vec2{80, 0});   // beyond R + 14 of every one
    update(0.1);
    p.place(HOME);
    update(0.5);
    EXPECT_EQ(Game.basket, (std::vector<ItemId>{"seed", "log", "ffb"}));   // last entry first
    EXPECT_TRUE(drops.drops.empty());
    EXPECT_TRUE(Game.ground.empty());
    EXPECT_EQ(Game.stats.get("picked"), 0);   // they came from the bag
    EXPECT_EQ(Game.save_requests, 1);          // one save for the frame they arrived in
    EXPECT_EQ(grid.count_sounds("pickup"), 3);
    EXPECT_EQ(grid.count(grid.floats, "+1"), 3);
}

TEST_F(DropsTest, TheUseKeyPicksUpHeldItemsAtOnceAsManyAsThereIsRoom) {
    drops.drop_items({"ffb", "log", "seed"});
    update(1.0);
    std::vector<DropState*> near = drops._held_near();
    ASSERT_EQ(near.size(), 3u);
    eng::Canvas c;
    drops._draw_pickup_prompt(c, near);
    ASSERT_EQ(grid.prompts.size(), 1u);
    EXPECT_EQ(grid.prompts[0].what, "PICK UP 3");
    double mx = 0, my = 0;
    for (const GroundItem& g : Game.ground) mx += g.x / 3, my += g.y / 3;
    EXPECT_NEAR(grid.prompts[0].at.x, mx, 1e-9);
    EXPECT_NEAR(grid.prompts[0].at.y, std::min(my, p.position.y) - 30.0, 1e-9);

    fill_bag(1);
    drops._pick_held();
    update(0.5);
    EXPECT_EQ(int(Game.basket.size()), Game.bag_cap());
    EXPECT_EQ(Game.basket.back(), "ffb");   // the first of the nearby ones
    EXPECT_EQ(Game.ground.size(), 2u);
    // Full: every press says so.
    drops._pick_held();
    drops._pick_held();
    EXPECT_EQ(grid.count(grid.floats, "BAG FULL"), 2);
    EXPECT_EQ(grid.count_sounds("deny"), 2);
    EXPECT_EQ(Game.ground.size(), 2u);
}

// ---------------------------------------------------------------------------
// Tossing and bouncing
// ---------------------------------------------------------------------------

TEST_F(DropsTest, ADroppedItemBouncesTwiceWithOneThudAndOneDust) {
    drops.drop_items({"log"});
    ASSERT_EQ(drops.drops.size(), 1u);
    EXPECT_EQ(drops.drops[0].state, State::Air);
    int landings = 0;
    double last_z = drops.drops[0].z;
    for (int f = 0; f < 120; ++f) {
        drops._update_drops(DT);
        const DropState& d = drops.drops[0];
        if (last_z > 0.0 && d.z == 0.0) ++landings;
        last_z = d.z;
        EXPECT_EQ(d.sprite_offset().y, -13.0 - std::round(d.z));
    }
    EXPECT_EQ(landings, 2);
    EXPECT_EQ(drops.drops[0].state, State::Rest);
    EXPECT_EQ(grid.count_sounds("thud"), 1);
    EXPECT_EQ(grid.count(grid.bursts, "dust"), 1);
}

TEST_F(DropsTest, ATossIntoAWallTurnsBackDampedAndTheItemStaysHiddenThroughItsDelay) {
    eng::Rng::global().seed(7);
    // Walls close on both sides of where it lands, so it reaches one.
    grid.wall(0, 0, 194, 300);
    grid.wall(206, 0, 400, 300);
    p.place({200, 100});   // far off, so nothing is picked up
    drops._spawn_drop({200, 140}, "ffb", 0.5);
    ASSERT_EQ(drops.drops.size(), 1u);
    DropState& d = drops.drops[0];
    EXPECT_EQ(d.state, State::Air);
    EXPECT_DOUBLE_EQ(d.z, 30.0);   // bunches fall from the crown
    EXPECT_FALSE(d.visible);
    const Vec2 start{d.x, d.gy};
    update(0.45);
    EXPECT_FALSE(d.visible);
    EXPECT_EQ(Vec2(d.x, d.gy), start);
    EXPECT_TRUE(grid.sounds.empty());

    const double vx0 = d.vx;
    bool turned = false;
    for (int f = 0; f < 240 && d.state == State::Air; ++f) {
        const double before = d.vx;
        drops._update_drops(DT);
        if (before * d.vx < 0.0 && std::abs(d.vx) <= std::abs(before) * 0.4 + 1e-9) turned = true;
        EXPECT_TRUE(grid.can_stand({d.x, d.gy}));
        EXPECT_DOUBLE_EQ(Game.ground[0].x, d.x);
    }
    EXPECT_TRUE(d.visible);
    EXPECT_NE(vx0, 0.0);
    EXPECT_TRUE(turned);
    EXPECT_EQ(d.state, State::Rest);
    EXPECT_TRUE(Game.ground[0].first_pickup);
    EXPECT_FALSE(Game.ground[0].hold);
}

// ---------------------------------------------------------------------------
// A full bag
// ---------------------------------------------------------------------------

TEST_F(DropsTest, TwoItemsAndOneFreeSlotTheSecondGoesBackAndKeepsItsRecordWithOneWarning) {
    fill_bag(1);
    lay("log", {-10, 0}, false);
    lay("hard", {10, 0}, false);
    drops._restore_ground();
    drops._update_drops(DT);
    ASSERT_EQ(drops.drops[0].state, State::Fly);
    ASSERT_EQ(drops.drops[1].state, State::Fly);
    update(1.0);
    EXPECT_EQ(Game.basket.back(), "hard");   // the last entry arrives first
    ASSERT_EQ(drops.drops.size(), 1u);
    EXPECT_EQ(drops.drops[0].state, State::Rest);
    EXPECT_EQ(Vec2(drops.drops[0].x, drops.drops[0].gy), HOME + Vec2(-10, 0));
    ASSERT_EQ(Game.ground.size(), 1u);
    EXPECT_EQ(Game.ground[0].id, "log");
    EXPECT_EQ(grid.count(grid.floats, "BAG FULL"), 1);
    EXPECT_EQ(grid.count_sounds("deny"), 1);
    EXPECT_EQ(Game.stats.get("picked"), 1);

    // The bag changes: the next full bag warns once more.
    Game.basket.pop_back();
    Game.basket.push_back("stick");
    Game.basket_changed.emit();
    update(0.5);
    EXPECT_EQ(grid.count(grid.floats, "BAG FULL"), 2);
}

TEST_F(DropsTest, NothingIsPickedUpWhileTheGameIsBusy) {
    lay("log", {5, 0}, false);
    drops._restore_ground();
    Game._busy = true;
    update(0.5);
    EXPECT_TRUE(Game.basket.empty());
    Game._busy = false;
    update(0.5);
    EXPECT_EQ(Game.basket.size(), 1u);
}

// ---------------------------------------------------------------------------
// Restoring and identity
// ---------------------------------------------------------------------------

TEST_F(DropsTest, RestoreLaysOnlyThisAreasItemsAndMovesThoseThatCannotLieWhereTheyWere) {
    grid.wall(300, 100, 340, 140);
    p.place({100, 250});   // far from all of them
    GroundItem a = lay("log", {0, 0}, true);
    GroundItem b = lay("ffb", {10, 0}, true);
    Game.ground.back().area = "port";
    GroundItem c = lay("seed", {20, 0}, true);   // no area: the isles
    GroundItem d = lay("hard", {120, -30}, true);   // inside the wall
    GroundItem e = lay("pine", {9999, 0}, true);   // outside the world
    GroundItem f = lay("stick", {0, 0}, true);
    Game.ground.back().x = NAN;
    drops._restore_ground();
    drops._restore_ground();   // a second call lays nothing twice

    ASSERT_EQ(drops.drops.size(), 5u);
    ASSERT_EQ(Game.ground.size(), 6u);   // nothing lost
    std::vector<ItemId> ids;
    for (const DropState& s : drops.drops) {
        ids.push_back(s.id);
        EXPECT_EQ(s.state, State::Rest);
        EXPECT_TRUE(grid.can_stand({s.x, s.gy})) << s.id;
        EXPECT_EQ(s.at, Vec2(s.x, s.gy).round());
    }
    EXPECT_EQ(ids, (std::vector<ItemId>{"log", "seed", "hard", "pine", "stick"}));
    EXPECT_TRUE(grid.sounds.empty());   // restored items lie silent

    // Where they lie now is written back into the records, so it is saved.
    for (const GroundItem& g : Game.ground) {
        EXPECT_TRUE(std::isfinite(g.x) && std::isfinite(g.y)) << g.id;
        if (g.area == "garden") {
            EXPECT_TRUE(grid.can_stand({g.x, g.y})) << g.id;
        }
    }
    EXPECT_EQ(Game.ground[0].x, a.x);   // standable points stay as they were
    EXPECT_EQ(Game.ground[1].x, b.x);
    EXPECT_EQ(Game.ground[2].x, c.x);
    EXPECT_NEAR(Game.ground[3].x, d.x, 64.0);   // the nearest ring out of the wall
    EXPECT_NE(Vec2(Game.ground[3].x, Game.ground[3].y), Vec2(d.x, d.y));
    EXPECT_LE(Game.ground[4].x, 400.0);
    EXPECT_EQ(Vec2(Game.ground[5].x, Game.ground[5].y), p.pos_f);
    EXPECT_TRUE(logged("di luar dunia"));
    EXPECT_TRUE(logged("tanpa tempat"));
    (void)e;
    (void)f;

    // The city lays the one record of its own.
    BodyGrid city;
    city.where = "port";
    Drops port(&city, &p);
    port._restore_ground();
    ASSERT_EQ(port.drops.size(), 1u);
    EXPECT_EQ(port.drops[0].id, "ffb");
}

TEST_F(DropsTest, APickedUpItemTakesItsOwnRecordAndNotAnEqualOne) {
    const GroundItem first = lay("log", {0, 5}, true);
    const GroundItem second = lay("log", {0, 5}, true);
    ASSERT_NE(first.key, second.key);
    drops._restore_ground();
    ASSERT_EQ(drops.drops.size(), 2u);
    // Only the second one goes, as the use key would send it.
    DropState& d = drops.drops[1];
    d.state = State::Fly;
    d.t = 0.0;
    d.from = {d.x, d.gy};
    update(0.5);
    EXPECT_EQ(Game.basket, std::vector<ItemId>{"log"});
    ASSERT_EQ(Game.ground.size(), 1u);
    EXPECT_EQ(Game.ground[0].key, first.key);
    ASSERT_EQ(drops.drops.size(), 1u);
    EXPECT_EQ(drops.record_of(drops.drops[0]), &Game.ground[0]);

    // A record gone from the run takes its item with it, and nothing enters the bag.
    Game.ground.clear();
    drops.drops[0].state = State::Fly;
    update(0.5);
    EXPECT_TRUE(drops.drops.empty());
    EXPECT_EQ(Game.basket.size(), 1u);
}

TEST_F(DropsTest, ADropSpotIsTheFirstStandablePointOfTheRingsOrTheFallback) {
    grid.blocked = [](Vec2 q) { return q.x > 199.0; };
    // Ring 1 from the right round toward down: (4, 0), (2.8, 1.4), (0, 2) are
    // all blocked; (-2.8, 1.4) is the first free one.
    const Vec2 spot = drops._drop_spot({200, 100}, {1, 1});
    EXPECT_NEAR(spot.x, 200 - 4 * std::cos(std::numbers::pi / 4), 1e-9);
    EXPECT_NEAR(spot.y, 100 + 2 * std::sin(std::numbers::pi / 4), 1e-9);
    EXPECT_EQ(drops._drop_spot({150, 100}, {1, 1}), Vec2(150, 100));
    EXPECT_EQ(drops._drop_spot({300, 100}, {1, 1}), Vec2(1, 1));   // nothing within 64 px
    EXPECT_EQ(drops._drop_spot({NAN, 100}, {1, 1}), Vec2(1, 1));
}

TEST_F(DropsTest, UnknownItemsAreNeverLaidDown) {
    drops.drop_items({"log", "gold_bar"});
    drops._spawn_drop({200, 150}, "box_gold");
    EXPECT_EQ(Game.ground.size(), 1u);
    EXPECT_EQ(drops.drops.size(), 1u);
    EXPECT_TRUE(logged("gold_bar"));
}

}  // namespace
