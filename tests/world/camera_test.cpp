// The world camera: the clamp, films, the shake, the slow return after the
// title backdrop, pixel snapping and the inverse of the view.
#include "support/world_fixture.hpp"

#include <cmath>

namespace {

// One row of the clamp table. The view is 640 by 360, so at zoom 1 the camera centre must stay 320
// by 180 px from each world edge, and at zoom 2 only 160 by 90.
struct ClampCase {
    const char* what;
    int ww, wh;
    eng::Vec2 player;
    double zoom;   // 0: no film
    eng::Vec2 film_at;
    // Expected camera centre. For the player at (990, 590) in a 1000 by 600 world it is (1000 -
    // 320, 600 - 180) = (680, 420).
    eng::Vec2 want;
};

TEST_F(WorldTest, CameraClampKeepsTheViewInsideTheWorldAtEachZoom) {
    const ClampCase cases[] = {
        {"small world, top-left stays at the view's corner", 400, 300, {200, 150}, 0, {}, {320, 180}},
        {"narrow world, tall", 500, 900, {250, 450}, 0, {}, {320, 444}},
        {"player at the top-left corner", 1000, 600, {10, 10}, 0, {}, {320, 180}},
        {"player at the bottom-right corner", 1000, 600, {990, 590}, 0, {}, {680, 420}},
        {"middle of the world", 1000, 600, {500, 306}, 0, {}, {500, 300}},
        {"zoom-in film near the corner: half sizes 160 by 90", 1000, 600, {500, 300}, 2, {5, 5}, {160, 90}},
        {"zoom-in film far corner", 1000, 600, {500, 300}, 2, {995, 595}, {840, 510}},
        {"zoom-in film inside", 1000, 600, {500, 300}, 2, {400, 200}, {400, 200}},
    };
    for (const ClampCase& k : cases) {
        SCOPED_TRACE(k.what);
        TestWorld* tw = make([&](TestWorld& t) { t.empty = true; });
        tw->WW = k.ww;
        tw->WH = k.wh;
        // The world size changes after make, so the camera limits have to be set to match it.
        tw->cam.set_limits(0, 0, k.ww, k.wh);
        tw->stand_anywhere = true;
        tw->player->place(k.player);
        // The follow point starts on its target, 6 px above the player, so one step shows the
        // clamp alone and no part of a glide. In the middle case 306 - 6 gives the expected 300.
        tw->cam_f = k.player + eng::Vec2{0, -6};
        films.playing = k.zoom > 0;
        films.z = k.zoom > 0 ? k.zoom : 1.0;
        films.at = k.film_at;
        step();
        EXPECT_NEAR(tw->cam.position().x, k.want.x, 1e-9);
        EXPECT_NEAR(tw->cam.position().y, k.want.y, 1e-9);
        EXPECT_DOUBLE_EQ(tw->cam.zoom(), films.z);
        // The films object outlives the case, and the next make must not start with this film
        // still playing.
        films.playing = false;
    }
}

TEST_F(WorldTest, TwoBumpsWithinATenthOfASecondRestartTheShake) {
    make([](TestWorld& t) { t.empty = true; });
    step();
    EXPECT_EQ(w->cam.offset(), (eng::Vec2{0, 0}));
    w->bump_shake();
    step(0.02);
    EXPECT_EQ(w->cam.offset(), (eng::Vec2{0, 1})) << "first the camera goes a pixel down";
    step(0.04);
    EXPECT_EQ(w->cam.offset(), (eng::Vec2{0, -1})) << "then a pixel up";
    w->bump_shake();
    step(0.02);
    EXPECT_EQ(w->cam.offset(), (eng::Vec2{0, 1})) << "a second bump starts it over";
    // With the step before, these add up to 0.11 s since the second bump, by which time the shake
    // has run out and its timer is below zero.
    step(0.04);
    step(0.05);
    EXPECT_EQ(w->cam.offset(), (eng::Vec2{0, 0}));
    EXPECT_LT(w->shake_t, 0);

    Game.shake_on = false;
    w->bump_shake();
    step(0.02);
    EXPECT_EQ(w->cam.offset(), (eng::Vec2{0, 0})) << "the game setting switches shaking off";
}

// The fraction of the way the follow point moves in one frame gives its rate.
double follow_rate(TestWorld* w, WorldTest& t, double dt) {
    // Measures the rate by running one real frame, so each call advances the world by dt and
    // leaves the follow point moved. The player has to stand still meanwhile.
    const eng::Vec2 target = w->player->pos_f + eng::Vec2{0, -6};
    w->cam_f = target + eng::Vec2{100, 0};
    t.step(dt);
    const double moved = 100.0 - (w->cam_f.x - target.x);
    // The follow covers 1 - exp(-rate * dt) of the distance, and this solves that for the rate. At
    // rate 6 and dt 0.1 it moves 45.12 of the 100 px, and -ln(0.5488) / 0.1 gives 6 again.
    return -std::log(1.0 - moved / 100.0) / dt;
}

TEST_F(WorldTest, AfterTheTitleTheCameraFollowsSlowlyAndReachesTheNormalRateIn1_6Seconds) {
    make([](TestWorld& t) { t.empty = true; });
    EXPECT_NEAR(follow_rate(w, *this, DT), 6.0, 1e-6);
    Game.attract = true;
    step(DT, 30);
    Game.attract = false;
    // The switch happens inside the frame, before the follow: the timer is full.
    const double first = follow_rate(w, *this, DT);
    // The 1.6 s timer has already lost one DT when the follow reads it. A DT of 0.016 would leave
    // a weight of 0.99 and a rate of 6 - 4.2 * 0.99 = 1.842.
    EXPECT_NEAR(first, eng::lerp(6.0, 1.8, (1.6 - DT) / 1.6), 1e-6);
    // The first measurement used up one DT, so this brings the time since the title to 0.8 s, half
    // of the timer.
    step(0.8 - DT);
    const double mid = follow_rate(w, *this, DT);
    EXPECT_GT(mid, first);
    EXPECT_LT(mid, 6.0);
    step(0.8);
    EXPECT_NEAR(follow_rate(w, *this, DT), 6.0, 1e-6);
}

TEST_F(WorldTest, PxSnapRoundsToWholeScreenPixelsAtEachScale) {
    make([](TestWorld& t) { t.empty = true; });
    struct Case { double scale; eng::Vec2 in, out; };
    // Values are scaled, rounded and scaled back: at scale 2, 10.3 becomes 20.6, then 21, then
    // 10.5. Halves go away from zero, as -3.5 to -4 and 5.5 * 3 = 16.5 to 17 show.
    const Case cases[] = {
        {1, {10.4, 10.6}, {10, 11}},       {1, {-3.5, 2.49}, {-4, 2}},
        {2, {10.2, 10.3}, {10, 10.5}},     {2, {10.74, -0.26}, {10.5, -0.5}},
        {3, {1.0 / 3 + 0.1, 0.2}, {1.0 / 3, 1.0 / 3}}, {3, {5.5, 7.9}, {5 + 2.0 / 3, 8}},
    };
    for (const Case& k : cases) {
        w->px_scale = k.scale;
        const eng::Vec2 s = w->px_snap(k.in);
        EXPECT_NEAR(s.x, k.out.x, 1e-12) << k.scale;
        EXPECT_NEAR(s.y, k.out.y, 1e-12) << k.scale;
        // Snapped twice is snapped once.
        EXPECT_NEAR(w->px_snap(s).x, s.x, 1e-12);
        EXPECT_NEAR(w->px_snap(s).y, s.y, 1e-12);
    }
    w->px_scale = 0.0;   // never below 1
    EXPECT_EQ(w->px_snap({2.4, 2.6}), (eng::Vec2{2, 3}));
}

TEST_F(WorldTest, PlacingThePlayerTakesTheCameraAlongWithoutAGlide) {
    make([](TestWorld& t) { t.empty = true; });
    step();
    WorldScene* s = WorldScene::current(tree.get());
    ASSERT_TRUE(s->place_player({420.4, 260.6}));
    EXPECT_EQ(w->player->pos_f, (eng::Vec2{420.4, 260.6}));
    // The exact point stays in pos_f, while position holds it rounded to whole pixels.
    EXPECT_EQ(w->player->position, (eng::Vec2{420, 261}));
    step();
    EXPECT_NEAR(w->cam.position().x, 420, 1e-9);
    // 260.6 - 6 = 254.6, which snaps to 255. Reaching it in a single step shows that the follow
    // point moved with the player.
    EXPECT_NEAR(w->cam.position().y, 255, 1e-9);
    // A point that is not finite is refused and leaves the player where it was.
    EXPECT_FALSE(s->place_player({NAN, 3}));
    EXPECT_EQ(w->player->pos_f, (eng::Vec2{420.4, 260.6}));
}

TEST_F(WorldTest, ScreenToWorldUndoesTheCameraAndItsZoom) {
    make([](TestWorld& t) { t.empty = true; });
    w->stand_anywhere = true;
    w->player->place({450, 256});
    w->cam_f = {450, 250};
    step();
    EXPECT_EQ(w->cam.position(), (eng::Vec2{450, 250}));
    // The inverse is camera + (screen - (320, 180)) / zoom, here 450 - 320 and 250 - 180.
    EXPECT_EQ(w->screen_to_world({0, 0}).value(), (eng::Vec2{130, 70}));
    EXPECT_EQ(w->screen_to_world({320, 180}).value(), (eng::Vec2{450, 250}));
    films.playing = true;
    films.z = 2.0;
    films.at = {400, 200};
    step();
    // At zoom 2 the half view shrinks to 160 by 90, so this corner is (400 - 160, 200 - 90).
    EXPECT_EQ(w->screen_to_world({0, 0}).value(), (eng::Vec2{240, 110}));
    EXPECT_EQ(w->screen_to_world({640, 360}).value(), (eng::Vec2{560, 290}));
}

}  // namespace
