// The player body: the swing combo and its buffer, stamina, moving against
// walls, dashing, freezing, facing, wading and the frame the sprite shows.
#include <cmath>
#include <cstdio>
#include <numbers>

#include "body_fixture.hpp"

namespace {

using eng::Vec2;

class PlayerTest : public BodyTest {
protected:
    player p;
    std::vector<eng::Connection> conns;

    bool body_free(Vec2 at) const {
        if (!grid.can_stand(at)) return false;
        for (Vec2 o : player::_BODY)
            if (!grid.can_stand(at + o)) return false;
        return true;
    }
};

// ---------------------------------------------------------------------------
// The combo
// ---------------------------------------------------------------------------

struct ComboCase {
    const char* name;
    std::vector<double> presses;     // seconds at which the swing key is tapped
    double hold_to;                  // the key is held from 0 until then (0: never)
    double run_for;
    std::vector<std::pair<double, int>> starts;   // (when, step) of every swing begun
};

// Which combo step a swing sound belongs to.
int step_of_db(double db) { return db < -1.0 ? 1 : db > 1.0 ? 2 : 0; }

const ComboCase COMBO[] = {
    {"a lone press swings step 0 once", {0.0}, 0.0, 1.2, {{0.0, 0}}},
    {"a press within half a second of the end goes on to step 1", {0.0, 0.64}, 0.0, 1.2, {{0.0, 0}, {0.64, 1}}},
    {"a press later than that starts at step 0 again", {0.0, 0.9}, 0.0, 1.5, {{0.0, 0}, {0.9, 0}}},
    {"the third swing ends the combo", {0.0, 0.45, 0.8, 1.3}, 0.0, 2.0, {{0.0, 0}, {0.45, 1}, {0.8, 2}, {1.3, 0}}},
    {"a press before the link moment chains on at the link", {0.0, 0.05}, 0.0, 1.0, {{0.0, 0}, {0.183, 1}}},
    {"holding the key swings on and on", {0.0}, 1.0, 1.0,
     {{0.0, 0}, {0.183, 1}, {0.317, 2}, {0.733, 0}, {0.917, 1}}},
};

class ComboTest : public PlayerTest, public ::testing::WithParamInterface<ComboCase> {};

TEST_P(ComboTest, SwingsBeginWhenAndAtTheStepTheTableSays) {
    const ComboCase& c = GetParam();
    make_body(p, {200, 150});
    std::vector<std::pair<double, int>> got;
    const int frames = int(std::lround(c.run_for / DT));
    for (int f = 0; f < frames; ++f) {
        const double t = f * DT;
        BodyInput in;
        for (double at : c.presses)
            if (at >= t - 1e-9 && at < t + DT - 1e-9) in.swing = in.swing_down = true;
        if (t < c.hold_to) in.swing_down = true;
        const size_t before = grid.sounds.size();
        p.tick_with(DT, in);
        for (size_t i = before; i < grid.sounds.size(); ++i)
            if (grid.sounds[i].name == "swing") got.emplace_back(t, step_of_db(grid.sounds[i].db));
    }
    ASSERT_EQ(got.size(), c.starts.size()) << c.name;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].first, c.starts[i].first, 2.01 * DT) << c.name << ", swing " << i;
        EXPECT_EQ(got[i].second, c.starts[i].second) << c.name << ", swing " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ComboTest, ::testing::ValuesIn(COMBO),
                         [](const auto& info) { return case_name(info.param.name); });

TEST_F(PlayerTest, PipsShowTheStepWhileSwingingThenTheNextOneUntilTheComboTimeRunsOut) {
    make_body(p, {200, 150});
    p.tick_with(DT, press("swing"));
    EXPECT_EQ(p.combo_shown(), 1);
    run(p, {}, 0.36);   // the first swing is over
    EXPECT_FALSE(p.is_swinging());
    EXPECT_EQ(p.combo_shown(), 1);   // step 1 is next
    run(p, {}, 0.5);
    EXPECT_EQ(p.combo_shown(), 0);
}

TEST_F(PlayerTest, EachSwingHitsOnceAtItsHitMomentAndTheBrokenBladeOnlyHits) {
    make_body(p, {200, 150});
    std::vector<double> hits, slashes;
    double t = 0.0;
    conns.push_back(p.swing_hit.connect([&](Vec2 at, double) {
        hits.push_back(t);
        EXPECT_EQ(at, p.pos_f);
    }));
    conns.push_back(p.slashed.connect([&](int, Vec2, double) { slashes.push_back(t); }));
    for (int f = 0; f < 30; ++f, t += DT) p.tick_with(DT, f == 0 ? press("swing") : BodyInput{});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0], 0.105, DT);
    EXPECT_EQ(slashes, hits);

    Game.tool_dur = 0;   // the blade is broken
    hits.clear();
    slashes.clear();
    run(p, {}, 1.0);
    for (int f = 0; f < 30; ++f, t += DT) p.tick_with(DT, f == 0 ? press("swing") : BodyInput{});
    EXPECT_EQ(hits.size(), 1u);
    EXPECT_TRUE(slashes.empty());
}

TEST_F(PlayerTest, UseKeyEndsASwingAndADashEndsItKeepingTheComboGoing) {
    make_body(p, {200, 150});
    p.tick_with(DT, press("swing"));
    p.tick_with(DT, press("interact"));
    EXPECT_FALSE(p.is_swinging());
    EXPECT_EQ(p._next, 1);

    Game.talent_lv["dash"] = 1;
    run(p, {}, 1.0);
    p.tick_with(DT, press("swing"));
    ASSERT_TRUE(p.is_swinging());
    p.tick_with(DT, press("dash"));
    EXPECT_TRUE(p.is_dashing());
    EXPECT_FALSE(p.is_swinging());
    EXPECT_EQ(p._next, 1);
    EXPECT_NEAR(p._keep, player::COMBO_KEEP, DT + 1e-9);
}

// ---------------------------------------------------------------------------
// Stamina
// ---------------------------------------------------------------------------

TEST_F(PlayerTest, TooLittleStaminaForgetsThePressAndStaminaComesBackAfterItsWait) {
    make_body(p, {200, 150});
    const double cost = Game.swing_cost();
    p.stamina = cost - 1.0;
    BodyInput held = press("swing");
    p.tick_with(DT, held);
    EXPECT_FALSE(p.is_swinging());
    EXPECT_DOUBLE_EQ(p._buf, 0.0);
    EXPECT_FALSE(p._held);
    // Still holding, and the stamina grows past the cost: the press is gone.
    held.swing = false;
    run(p, held, 0.5);
    EXPECT_GT(p.stamina, cost);
    EXPECT_FALSE(p.is_swinging());
    EXPECT_EQ(grid.count_sounds("swing"), 0);

    // A swing spends its cost, then nothing comes back for 0.7 s, then 24 a second.
    run(p, {}, 5.0);
    EXPECT_DOUBLE_EQ(p.stamina, 100.0);
    p.tick_with(DT, press("swing"));
    EXPECT_NEAR(p.stamina, 100.0 - cost, 1e-9);
    run(p, {}, 0.6);
    EXPECT_NEAR(p.stamina, 100.0 - cost, 1e-9);
    run(p, {}, 0.35);   // 0.1 s past the wait, give or take a frame
    EXPECT_NEAR(p.stamina, 100.0 - cost + 24.0 * 0.25, 24.0 * 1.5 * DT);

    // Second wind refills a fifth faster per level.
    Game.talent_lv["wind"] = 1;
    p.stamina = 50.0;
    p._stam_wait = 0.0;
    run(p, {}, 0.5);
    EXPECT_NEAR(p.stamina, 50.0 + 24.0 * 1.2 * 0.5, 1e-6);
}

// ---------------------------------------------------------------------------
// Moving against walls
// ---------------------------------------------------------------------------

TEST_F(PlayerTest, ANullOrBrokenMoveChangesNothingAndAZeroFrameIsHarmless) {
    make_body(p, {200, 150});
    grid.wall(195, 140, 196, 160);   // a probe is wedged, so every path of the move is tried
    p.move_by({0, 0});
    p.move_by({NAN, 1});
    p.move_by({INFINITY, 0});
    EXPECT_EQ(p.pos_f, Vec2(200, 150));
    Game.talent_lv["dash"] = 1;
    p.tick_with(DT, press("dash"));   // along the aim, without a step of walking
    ASSERT_TRUE(p.is_dashing());
    for (int i = 0; i < 5; ++i) p.tick_with(0.0, walk({1, 0}));
    p.tick_with(NAN, walk({NAN, 1}));
    EXPECT_TRUE(std::isfinite(p.pos_f.x) && std::isfinite(p.pos_f.y));
    EXPECT_EQ(p.pos_f, Vec2(200, 150));
    EXPECT_TRUE(std::isfinite(p.sprite()->offset.x) && std::isfinite(p.sprite()->offset.y));
}

TEST_F(PlayerTest, AWalkIntoASlantedWallSlidesAlongIt) {
    // The shore runs along (0.894, -0.447): x + 2y >= 400 is water.
    grid.blocked = [](Vec2 q) { return q.x + 2.0 * q.y >= 400.0; };
    make_body(p, {100, 140});
    run(p, walk({0, 1}), 0.4);   // reaches the shore
    const Vec2 at = p.pos_f;
    run(p, walk({0, 1}), 0.5);
    // Along the shore, at the part of the walk that points along it.
    const Vec2 moved = p.pos_f - at;
    EXPECT_NEAR(moved.x, -2.0 * moved.y, 0.05 * moved.length());
    EXPECT_NEAR(moved.length(), 0.447 * 75.0 * 0.75 * 0.5, 1.0);
    EXPECT_TRUE(body_free(p.pos_f));
}

TEST_F(PlayerTest, AHeadOnWalkIntoACornerGetsRoundIt) {
    grid.wall(100, 100, 140, 140);
    make_body(p, {80, 101});   // the lower probes catch the block's top-left corner
    bool overlapped = false;
    for (int f = 0; f < 60; ++f) {
        p.tick_with(DT, walk({1, 0}));
        overlapped = overlapped || !body_free(p.pos_f);
    }
    EXPECT_FALSE(overlapped);
    EXPECT_GT(p.pos_f.x, 115.0);   // past the corner, walking along the top
    EXPECT_LT(p.pos_f.y, 98.0);
}

TEST_F(PlayerTest, AWedgedBodyWalksOutByItsFeetUntilItIsFree) {
    grid.wall(100, 0, 110, 300);
    make_body(p, {98, 150});   // the right probes are deep inside the wall
    ASSERT_FALSE(body_free(p.pos_f));
    run(p, walk({-1, 0}), 0.2);
    EXPECT_LT(p.pos_f.x, 85.0);
    EXPECT_TRUE(body_free(p.pos_f));
    // Free again, all probes count: the body stops short of the wall.
    run(p, walk({1, 0}), 1.0);
    EXPECT_TRUE(body_free(p.pos_f));
    EXPECT_GT(p.pos_f.x, 93.0);
    EXPECT_LT(p.pos_f.x, 95.0);
}

struct TunnelCase {
    const char* name;
    bool dash;
    double dt;
};

class TunnelTest : public PlayerTest, public ::testing::WithParamInterface<TunnelCase> {};

TEST_P(TunnelTest, NothingPassesAWallTwoPixelsThick) {
    const TunnelCase& c = GetParam();
    grid.wall(100, 0, 102, 300);
    Game.talent_lv["dash"] = 3;
    make_body(p, {80, 150});
    for (int i = 0; i < 6; ++i) {
        p.tick_with(c.dt, c.dash ? press("dash", {1, 0}) : walk({1, 0}));
        run(p, walk({1, 0}), 0.6, c.dt);
        p.stamina = 100.0;
    }
    EXPECT_LT(p.pos_f.x + 5.0, 100.0) << c.name;
    EXPECT_GT(p.pos_f.x, 90.0) << c.name;   // it did reach the wall
}

INSTANTIATE_TEST_SUITE_P(Table, TunnelTest,
                         ::testing::Values(TunnelCase{"dash at 60 fps", true, 1.0 / 60.0},
                                           TunnelCase{"dash in long frames", true, 0.1},
                                           TunnelCase{"dash in one frame", true, 0.16},
                                           TunnelCase{"walk in long frames", false, 0.25}),
                         [](const auto& info) { return case_name(info.param.name); });

// ---------------------------------------------------------------------------
// Dash and frozen
// ---------------------------------------------------------------------------

TEST_F(PlayerTest, ADashNeedsItsTalentCostsStaminaAndLeavesFadingAfterimages) {
    // The afterimages go into the layer that holds the body.
    Node2D layer;
    player& b = *layer.add_child<player>();
    make_body(b, {100, 150});
    b.tick_with(DT, press("dash"));
    EXPECT_FALSE(b.is_dashing());   // not learned

    Game.talent_lv["dash"] = 1;
    std::vector<Vec2> dashes;
    conns.push_back(b.dashed.connect([&](Vec2 at) { dashes.push_back(at); }));
    b.tick_with(DT, press("dash"));   // along the aim, to the right
    ASSERT_TRUE(b.is_dashing());
    EXPECT_EQ(dashes, std::vector<Vec2>{Vec2(100, 150)});
    EXPECT_DOUBLE_EQ(b.stamina, 100.0 - Game.dash_stamina());
    EXPECT_DOUBLE_EQ(b.dash_wait(), 1.0);
    size_t most = 0;
    while (b.is_dashing()) {
        b.tick_with(DT, {});
        most = std::max(most, b.ghosts.size());
        for (const Afterimage& g : b.ghosts) {
            EXPECT_EQ(g.position.y, b.position.y - 1.0);   // sorted just behind the body
            ASSERT_TRUE(g.node.get());
            EXPECT_EQ(g.node->parent(), &layer);
            // drawn on the body's row, 1 px lower in the layer's order
            EXPECT_EQ(g.node->position.y + g.node->offset.y, b.position.y + b.sprite()->offset.y);
            EXPECT_FLOAT_EQ(g.node->modulate.g, 0.84f);
            EXPECT_LE(g.node->modulate.a, float(Afterimage::ALPHA));
        }
    }
    EXPECT_EQ(layer.children().size(), 1 + b.ghosts.size());
    EXPECT_NEAR(b.pos_f.x - 100.0, 48.0, 5.1);   // 300 px/s for 0.16 s, in whole frames
    EXPECT_GE(most, 4u);
    run(b, {}, Afterimage::LIFE + DT);
    EXPECT_TRUE(b.ghosts.empty());
    EXPECT_EQ(layer.children().size(), 1u);   // only the body is left
    // Cooling down: a second press too soon does nothing.
    b._dash_cd = 0.2;
    b.tick_with(DT, press("dash", {1, 0}));
    EXPECT_FALSE(b.is_dashing());
}

TEST_F(PlayerTest, WhileFrozenARunningDashAndSwingFinishAndNothingNewStarts) {
    Game.talent_lv["dash"] = 1;
    make_body(p, {100, 150});
    p.tick_with(DT, press("dash", {1, 0}));
    p.frozen = true;
    run(p, press("dash", {1, 0}), 0.3);
    EXPECT_GT(p.pos_f.x, 140.0);   // the dash ran its course
    EXPECT_FALSE(p.is_dashing());
    EXPECT_EQ(grid.count_sounds("swing"), 1);   // and no second one began

    p.frozen = false;
    run(p, {}, 1.0);
    int hits = 0;
    conns.push_back(p.swing_hit.connect([&](Vec2, double) { ++hits; }));
    p.tick_with(DT, press("swing"));
    p.frozen = true;
    BodyInput mash = press("swing");
    for (int f = 0; f < 40; ++f) p.tick_with(DT, mash);
    EXPECT_EQ(hits, 1);
    EXPECT_FALSE(p.is_swinging());
    p.frozen = false;
    run(p, {}, 0.5);
    EXPECT_FALSE(p.is_swinging());   // nothing was buffered while frozen
    EXPECT_EQ(hits, 1);
}

TEST_F(PlayerTest, UnarmedTheSwingKeyDoesNothingButTheDashWorks) {
    Game.talent_lv["dash"] = 1;
    make_body(p, {100, 150}, false);
    run(p, press("swing"), 0.5);
    EXPECT_FALSE(p.is_swinging());
    EXPECT_EQ(grid.count_sounds("swing"), 0);
    p.tick_with(DT, press("dash", {0, 1}));
    EXPECT_TRUE(p.is_dashing());
    EXPECT_EQ(p.sprite()->texture, Game.tex("player_unarmed"));
}

TEST_F(PlayerTest, InputIsIgnoredUntilTheBlockRunsOut) {
    Game.talent_lv["dash"] = 1;
    make_body(p, {100, 150});
    Game.input_block_until = Game._tick_ms() + 200;
    p.tick_with(DT, press("swing"));
    p.tick_with(DT, press("dash", {1, 0}));
    EXPECT_FALSE(p.is_swinging());
    EXPECT_FALSE(p.is_dashing());
}

// ---------------------------------------------------------------------------
// Aim and facing
// ---------------------------------------------------------------------------

struct FaceCase {
    Vec2 dir;
    int face_before;
    int view, face;
};

class FacingTest : public PlayerTest, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(FacingTest, TheSectorOfTheWalkPicksTheRowAndTheMirror) {
    const FaceCase& c = GetParam();
    make_body(p, {200, 150});
    p.face = c.face_before;
    p.tick_with(DT, walk(c.dir.normalized()));
    EXPECT_EQ(p.view, c.view) << c.dir.x << "," << c.dir.y;
    EXPECT_EQ(p.face, c.face) << c.dir.x << "," << c.dir.y;
    EXPECT_EQ(p.up, c.view == 1 || c.view == 3);
    EXPECT_EQ(p.sprite()->flip_h, c.face == -1);
    EXPECT_EQ(p.sprite()->offset.x, c.face == -1 ? -33.0 : -30.0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FacingTest,
    ::testing::Values(FaceCase{{1, 0}, -1, 4, 1}, FaceCase{{1, 1}, -1, 0, 1}, FaceCase{{0, 1}, -1, 2, -1},
                      FaceCase{{0, 1}, 1, 2, 1}, FaceCase{{-1, 1}, 1, 0, -1}, FaceCase{{-1, 0}, 1, 4, -1},
                      FaceCase{{-1, -1}, 1, 1, -1}, FaceCase{{0, -1}, -1, 3, -1}, FaceCase{{0, -1}, 1, 3, 1},
                      FaceCase{{1, -1}, -1, 1, 1}, FaceCase{{1, 0.3}, -1, 4, 1}, FaceCase{{1, 0.5}, -1, 0, 1}),
    [](const auto& info) {
        const FaceCase& c = info.param;
        char buf[64];
        std::snprintf(buf, sizeof buf, "walk %g %g facing %s", c.dir.x, c.dir.y, c.face_before > 0 ? "right" : "left");
        return case_name(buf);
    });

TEST_F(PlayerTest, AimFollowsTheMouseThePadOrTheTouchHelp) {
    Game.dev_aim.reset();
    make_body(p, {200, 150});
    BodyInput in;
    in.has_mouse = true;
    in.mouse = {200, 140};   // 10 px straight up
    p.tick_with(DT, in);
    EXPECT_NEAR(p.aim, -std::numbers::pi / 2, 1e-9);
    in.mouse = {210, 155};   // the vertical part counts double
    p.tick_with(DT, in);
    EXPECT_NEAR(p.aim, std::atan2(10.0, 10.0), 1e-9);
    in.mouse = p.position + Vec2{1, 1};   // too close to mean anything
    p.tick_with(DT, in);
    EXPECT_NEAR(p.aim, std::atan2(10.0, 10.0), 1e-9);

    Game.use_pad = true;
    in.right_stick = {0.3, 0};   // inside its dead zone: the walk decides
    in.move = {0, -0.5};
    p.tick_with(DT, in);
    EXPECT_NEAR(p.aim, -std::numbers::pi / 2, 1e-9);
    in.right_stick = {-0.8, 0};
    p.tick_with(DT, in);
    EXPECT_NEAR(p.aim, std::numbers::pi, 1e-9);

    Game.use_pad = false;
    Game.use_touch = true;
    grid.aim_help = 0.25;
    in.move = {};
    p.tick_with(DT, in);
    EXPECT_DOUBLE_EQ(p.aim, 0.25);
    Game.dev_aim = 1.5;
    p.tick_with(DT, in);
    EXPECT_DOUBLE_EQ(p.aim, 1.5);
}

// ---------------------------------------------------------------------------
// Steps, water and the frame shown
// ---------------------------------------------------------------------------

TEST_F(PlayerTest, StepsEverySixPixelsOnAlternateSidesAndNoneInWater) {
    make_body(p, {100, 150});
    std::vector<std::pair<Vec2, bool>> steps;
    conns.push_back(p.stepped.connect([&](Vec2 at, bool wet) { steps.emplace_back(at, wet); }));
    int falls = 0;
    conns.push_back(p.footfall.connect([&] { ++falls; }));
    run(p, walk({1, 0}), 1.0);
    ASSERT_NEAR(double(steps.size()), 75.0 / 6.0, 1.0);
    EXPECT_NEAR(steps[0].first.y, 150.0 - 1.5, 1e-9);   // the first step on side -1
    EXPECT_NEAR(steps[1].first.y, 150.0 + 1.5, 1e-9);
    EXPECT_FALSE(steps[0].second);
    EXPECT_EQ(falls, 4);   // one each 0.24 s

    // Into a pond: half speed, no prints, and the legs sink out of sight.
    grid.pond(180, 0, 240, 300);
    p.place({182, 150});
    steps.clear();
    falls = 0;
    run(p, walk({1, 0}), 1.0);
    EXPECT_TRUE(p.in_water);
    EXPECT_DOUBLE_EQ(p.sink, 1.0);
    EXPECT_NEAR(p.pos_f.x - 182.0, 75.0 * 0.5, 1.0);
    EXPECT_TRUE(steps.empty());
    EXPECT_LE(falls, 1);   // only while the water was still below the knees
    EXPECT_EQ(p.sprite()->region->size.y, 42.0);
    // The cut of the wading legs is where the water line crosses the body.
    for (double s : {0.1, 0.5, 0.8, 1.0}) {
        p.sink = s;
        p._apply();
        const eng::Rect2 r = p.sprite()->dest_rect();
        EXPECT_DOUBLE_EQ(p.position.y + r.end().y, p.waterline_y()) << s;
    }

    // Out again: the next prints within 0.9 s are wet ones.
    p.place({241, 150});
    p.sink = 0.0;
    run(p, walk({1, 0}), 0.5);
    ASSERT_FALSE(steps.empty());
    EXPECT_TRUE(steps.front().second);
    run(p, walk({1, 0}), 1.0);
    EXPECT_FALSE(steps.back().second);
}

TEST_F(PlayerTest, TheFrameFollowsIdleWalkAndEachSwingMomentAndTheThirdSwingHops) {
    make_body(p, {200, 150});
    EXPECT_LT(p.sprite()->region->pos.x, 4 * 64.0);   // idle frames 0-3
    run(p, walk({1, 0}), 0.3);
    const int walk_frame = int(p.sprite()->region->pos.x / 64);
    EXPECT_GE(walk_frame, 4);
    EXPECT_LE(walk_frame, 9);
    EXPECT_EQ(p.sprite()->region->pos.y, 4 * 64.0);   // sideways row

    // Step 2 standing, at 0.07 s: past one moment, in its wind-up.
    p.step = 2;
    p.swing_t = 0.07;
    p.moving = false;
    p._apply();
    EXPECT_EQ(p.sprite()->region->pos.x, (10 + 14 + 1) * 64.0);
    const double hop = std::round(5.0 * std::sin(std::numbers::pi * 0.07 / 0.135));
    EXPECT_EQ(p.sprite()->offset.y, -52.0 - hop);
    EXPECT_GT(hop, 0.0);
    // While walking the swing takes its frames from the two walking blocks.
    p.moving = true;
    p._anim_t = 0.13;
    p._apply();
    EXPECT_EQ(p.sprite()->region->pos.x, (10 + 2 * player::BLOCK + 14 + 1) * 64.0);
    // The last moment of a swing still shows its last frame.
    p.moving = false;
    p.step = 1;
    p.swing_t = 0.2349;
    p._apply();
    EXPECT_EQ(p.sprite()->region->pos.x, (10 + 8 + 5) * 64.0);
    EXPECT_EQ(p.sprite()->offset.y, -52.0);   // no hop outside the third swing
}

TEST_F(PlayerTest, TheSheetChangesWithTheBladeLook) {
    make_body(p, {200, 150});
    const auto iron = p.sprite()->texture;
    EXPECT_EQ(p._tool_seen, 0);
    Game.tool_lv = 1;
    p.tick_with(DT, {});
    EXPECT_EQ(p._tool_seen, 1);
    EXPECT_NE(p.sprite()->texture, iron);
    Game.tool_dur = 0;
    p.tick_with(DT, {});
    EXPECT_EQ(p._tool_seen, -2);
    EXPECT_EQ(p.sprite()->texture, Game.player_tex(true));
}

TEST_F(PlayerTest, PlaceTeleportsToTheRoundedPointAndRefusesNonsense) {
    make_body(p, {200.4, 150.6});
    EXPECT_EQ(p.pos_f, Vec2(200.4, 150.6));
    EXPECT_EQ(p.position, Vec2(200, 151));
    p.place({NAN, 3});
    EXPECT_EQ(p.pos_f, Vec2(200.4, 150.6));
    EXPECT_TRUE(logged("tidak terhingga"));
}

}  // namespace
