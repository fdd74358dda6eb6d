// Films and the title backdrop: what they hide, when it comes back, and the
// camera tour between the attract stops.
#include "support/world_fixture.hpp"

#include <cmath>

#include "world/player.hpp"

namespace {

TEST_F(WorldTest, AFilmHidesPlayerAndHudAndTheyReturnTheFrameAfter) {
    make();
    step();
    ASSERT_TRUE(w->player->visible);
    films.playing = true;
    films.at = {300, 200};
    step();
    EXPECT_FALSE(w->player->visible);
    EXPECT_FALSE(w->hud_node->visible);
    EXPECT_FALSE(w->player_shadow->visible);
    EXPECT_EQ(w->cam.position(), (eng::Vec2{320, 200})) << "the film camera, clamped to the world";
    // The follow point stays at the player so the camera does not sweep afterwards.
    EXPECT_EQ(w->cam_f, (w->player->pos_f + eng::Vec2{0, -6}));
    step(DT, 5);
    films.playing = false;
    step();
    EXPECT_TRUE(w->player->visible);
    EXPECT_TRUE(w->hud_node->visible);
    EXPECT_TRUE(w->player_shadow->visible);
    EXPECT_FALSE(w->film_hidden());
}

TEST_F(WorldTest, AFilmThatBeganOnTheTitleBackdropStillGivesThePlayerBack) {
    make();
    Game.attract = true;
    step(DT, 10);
    ASSERT_FALSE(w->player->visible);
    films.playing = true;   // a film starts while the title shows
    step(DT, 3);
    EXPECT_FALSE(w->hud_node->visible);
    Game.attract = false;   // the title goes during the film
    step(DT, 3);
    EXPECT_FALSE(w->player->visible) << "not while the film runs";
    films.playing = false;
    step();
    EXPECT_TRUE(w->player->visible);
    EXPECT_TRUE(w->hud_node->visible);
}

TEST_F(WorldTest, TheTourStartsAtTheStopNearestTheCameraAndHoldsThere) {
    make([](TestWorld& t) {
        t.empty = true;
        t.stops = {{100, 100}, {700, 100}, {420, 240}, {700, 400}};
    });
    step();
    Game.attract = true;
    step();
    // The camera stood near the third stop: its hold begins at 2 x 16 s.
    EXPECT_NEAR(w->_att_t, 32.0 + DT, 1e-9);
    EXPECT_FALSE(w->player->visible);
    // Once the blend is done the camera rests on the stop plus the framing, with a slow drift.
    step(DT, int(2.0 / DT));
    const eng::Vec2 want = w->stops[2] + w->att_frame;
    EXPECT_NEAR(w->cam.position().x, want.x, 6.5);
    EXPECT_NEAR(w->cam.position().y, want.y, 4.5);
    EXPECT_DOUBLE_EQ(w->_att_blend, 1.0);
}

TEST_F(WorldTest, WithOneStopTheTourRestsWithAGentleDrift) {
    make([](TestWorld& t) {
        t.empty = true;
        t.stops = {{400, 240}};
    });
    Game.attract = true;
    step();
    double lo_x = 1e9, hi_x = -1e9;
    for (int i = 0; i < int(40.0 / 0.1); ++i) {
        step(0.1);
        if (w->_att_blend < 1.0) continue;
        lo_x = std::min(lo_x, w->cam.position().x);
        hi_x = std::max(hi_x, w->cam.position().x);
    }
    const double cx = 400 + w->att_frame.x;
    EXPECT_GE(lo_x, cx - 5.5);
    EXPECT_LE(hi_x, cx + 5.5);
    EXPECT_GT(hi_x - lo_x, 4.0) << "it drifts";
}

TEST_F(WorldTest, AttHideNodesAreHiddenDuringTheTourAndRestoredSkippingFreedOnes) {
    make();
    step();
    ASSERT_EQ(w->people.size(), 2u);
    Node2D* keep = w->people[0];
    Node2D* gone = w->people[1];
    keep->visible = true;
    Game.attract = true;
    step();
    EXPECT_FALSE(keep->visible);
    EXPECT_FALSE(gone->visible);
    // A node placed during the tour is caught too.
    auto* late = w->ysort->add_child<Node2D>("late");
    late->add_to_group("att_hide");
    step();
    EXPECT_FALSE(late->visible);
    gone->queue_free();
    step();
    Game.attract = false;
    step();
    EXPECT_TRUE(keep->visible);
    EXPECT_TRUE(late->visible);
    EXPECT_TRUE(w->player->visible);
    EXPECT_EQ(w->att_ptr, world_base::NO_POINTER);
}

TEST_F(WorldTest, PeopleAndTheirShadowsMadeByTheWorldLeaveTheTourToTheLandscape) {
    make();
    step();
    Node2D* man = w->add_npc(test_world::NPC_KIND, {420, 300});
    ShadowEllipse* shade = w->add_npc_shadow(eng::Vec2{423, 300});
    ASSERT_TRUE(man->visible);
    ASSERT_TRUE(shade->visible);
    Game.attract = true;
    step();
    EXPECT_FALSE(man->visible);
    EXPECT_FALSE(shade->visible);
    Game.attract = false;
    step();
    EXPECT_TRUE(man->visible);
    EXPECT_TRUE(shade->visible);
}

TEST_F(WorldTest, ThePointerOnTheTitleGivesItsWorldPointAndTurnsTheCameraToward) {
    make([](TestWorld& t) {
        t.empty = true;
        t.stops = {{400, 240}};
    });
    Game.attract = true;
    step(DT, 200);
    const eng::Vec2 rest = w->cam.position();
    w->attract_pointer({640, 360});
    EXPECT_EQ(w->att_ptr, w->to_world({640, 360}));
    EXPECT_EQ(w->_att_par_tgt, (eng::Vec2{1, 1}));
    step(DT, 120);
    EXPECT_GT(w->cam.position().x, rest.x + 5);
    EXPECT_GT(w->cam.position().y, rest.y + 2);
    // After 4 s without movement the pull fades back.
    step(0.1, 100);
    EXPECT_LT(std::hypot(w->_att_par.x, w->_att_par.y), 0.5);
}

}  // namespace
