// A new player's first trip in a real window (under Xvfb in CI), on the real
// isles: up to PAK DARMA from below, to the packing bench from the path
// beside the hand cart, down the pier from the land into the shallows beside
// it and aboard; in KELABU after the depot's hours, the coach and the scale
// say when it opens; the first sale in the morning completes the goal, the
// next chapter's film plays, and the goal's toast shows after it; then the
// boat home. Each picture is kept under ISLES_TEST_TMP/new_player_window.
#include "scenes/window/garden_window_fixture.hpp"

#include "scenes/port_scene.hpp"
#include "scenes/port_tables.hpp"
#include "story/cinema.hpp"

namespace {

class NewPlayerWindow : public GardenWindowFixture {
protected:
    NewPlayerWindow() : GardenWindowFixture("new_player_window", false) {}
    void SetUp() override {
        GardenWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The film player as start-up makes it, so the chapter's film runs.
        films = Game.add_child<Cinema>();
        Game.cinema = films;
        PortScene::register_in(app->tree());
    }
    PortScene* city() { return dynamic_cast<PortScene*>(app->tree().current_scene()); }
    world_base* world() { return dynamic_cast<world_base*>(app->tree().current_scene()); }
    Hud* hud() { return world() ? world()->hud : nullptr; }
    // Holds a move key until `stop` holds or the frames run out; true when it held.
    bool hold(Keys k, int max_frames, const std::function<bool()>& stop) {
        push_key(k, true);
        bool done = false;
        for (int f = 0; f < max_frames && !(done = stop()); ++f) frames(1);
        push_key(k, false);
        frames(2);
        return done || stop();
    }
    void read_talk() {
        for (int i = 0; i < 80 && hud() && hud()->menu == "talk"; ++i) {
            frames(6);
            use();
        }
        frames(20);
    }
    Cinema* films = nullptr;
};

}  // namespace

TEST_F(NewPlayerWindow, FromTheStartThroughTheFirstSaleAndBack) {
    Game.clock_h = 9.0;
    frames(10);
    ASSERT_TRUE(g->darma_placed);
    shot("01_start");

    // 1. PAK DARMA from below: walking straight up at him, the prompt shows
    //    before the player's back meets his feet, while the sprites touch.
    const eng::Vec2 below = g->_stand_near(g->darma_pt + eng::Vec2(0, 44), 12);
    ASSERT_TRUE(walk_to(below, 3)) << "could not reach the point below PAK DARMA";
    ASSERT_FALSE(g->_near_darma());
    double first_dy = -1;
    hold(K_UP, 120, [&] {
        if (first_dy < 0 && g->_near_darma()) first_dy = g->player->pos_f.y - g->darma_pt.y;
        return g->player->pos_f.y - g->darma_pt.y < 20;
    });
    EXPECT_GT(first_dy, 17) << "the prompt showed only once the player was nearly on top of him";
    ASSERT_TRUE(g->_near_darma());
    frames(4);
    shot("02_darma_from_below");
    use();
    ASSERT_EQ(g->hud->menu, "talk");
    shot("03_darma_talk");
    read_talk();
    EXPECT_EQ(Game.goal, 1);

    // The harvest is staged: three bunches in the bag, the goal to sell them.
    Game.stats["picked"] = 3;
    Game.basket = {"ffb", "ffb", "ffb"};
    Game.check_goals();
    frames(2);
    ASSERT_EQ(Game.goal, 2);
    g->hud->_set_menu("");
    frames(20);

    // 2. The packing bench from the path side, past the hand cart, to its east end.
    ASSERT_TRUE(g->bench);
    const eng::Vec2 end = *g->bench + Garden::BENCH_FEET.back();
    const eng::Vec2 path = g->_stand_near(end + (g->angk - end).normalized() * 50.0, 16);
    // (Brought to the path; the last steps are walked.)
    g->place_player(path);
    frames(10);
    walk_to(end, 2, 120);   // stops against the bench
    g->_update_sites(0);
    EXPECT_EQ(g->_site.k, "bench") << "at " << g->player->pos_f.x << "," << g->player->pos_f.y;
    frames(4);
    shot("04_bench_from_the_path");

    // 3. The pier from the land: off its one plank into the shallows beside it.
    eng::Vec2 foot = g->dock;
    for (int64_t key : g->_dock_cells) {
        const eng::Vec2 p{double((key >> 32) * 4 + 2), double(int32_t(key & 0xffffffff) * 4 + 2)};
        if (p.y < foot.y) foot = p;
    }
    const eng::Vec2 land = g->_stand_near(foot + eng::Vec2(0, -26), 16);
    g->place_player(land);
    frames(10);
    eng::Vec2 wade = foot + eng::Vec2(-12, 22);
    ASSERT_EQ(g->kind_at(wade), 3) << "shallows beside the pier";
    ASSERT_TRUE(walk_to(wade, 3)) << "could not wade beside the pier";
    EXPECT_TRUE(g->_near_dock()) << "waist-deep beside the pier, the boat must answer";
    frames(4);
    shot("05_pier_from_the_land");

    // 4. After the depot's hours, aboard for KELABU.
    Game.clock_h = 20.5;
    frames(2);
    use();
    EXPECT_TRUE(Game.is_busy());
    for (int i = 0; i < 240 && !city(); ++i) frames(1);
    ASSERT_TRUE(city()) << "the boat did not reach the city";
    frames(60);
    ASSERT_TRUE(hud());
    EXPECT_EQ(hud()->_co_id, "sell");
    EXPECT_EQ(hud()->coach.closed_until(), std::optional<double>(6.0));
    shot("06_kelabu_after_hours");

    // The scale the coach names: the opening hour shows beside it too.
    const port::Box& box = port::FEET[PortScene::SCALE_FOOT];
    eng::Vec2 at_scale;
    bool found = false;
    for (double tj = box.tj0; tj <= box.tj1 && !found; tj += 0.1) {
        at_scale = city()->t2s(box.ti1 + 0.45, tj);
        found = city()->can_stand(at_scale) && PortScene::_iso_dist(at_scale, city()->sell_pt) >= PortScene::DEPOT_NEAR;
    }
    ASSERT_TRUE(found);
    world()->place_player(at_scale + eng::Vec2(0, 30));
    frames(10);
    walk_to(at_scale, 3, 240);
    EXPECT_TRUE(city()->near_depot());
    EXPECT_FALSE(city()->depot_open());
    frames(4);
    shot("07_scale_closed");

    // 5. Morning: the first sale completes the goal; the chapter's film plays.
    Game.clock_h = 6.5;
    frames(30);
    use();
    EXPECT_TRUE(city()->_selling);
    for (int i = 0; i < 600 && !films->active(); ++i) frames(1);
    ASSERT_TRUE(films->active()) << "the next chapter's film did not start";
    EXPECT_EQ(Game.goal, 3);
    frames(60);
    shot("08_chapter_film");
    films->_finish();
    for (int i = 0; i < 240 && (films->active() || Game.is_busy()); ++i) frames(1);
    ASSERT_FALSE(films->active());
    // BU WULAN's words after the first sale come first; the goal's toast,
    // kept through the film, shows whole when she is done.
    ASSERT_FALSE(hud()->toasts._banner_q.empty());
    EXPECT_EQ(hud()->toasts._banner_q.front().title, "GOAL COMPLETE");
    frames(20);
    shot("09_after_film");
    read_talk();
    if (hud()->menu != "") hud()->_set_menu("");
    for (int i = 0; i < 60 && !hud()->toasts.showing(); ++i) frames(1);
    ASSERT_TRUE(hud()->toasts.showing());
    EXPECT_EQ(hud()->toasts._banner, "GOAL COMPLETE");
    frames(20);
    shot("10_goal_after_film");
    for (int i = 0; i < 400 && hud()->toasts._banner == "GOAL COMPLETE"; ++i) frames(1);
    frames(20);
    shot("11_next_toast");
    frames(20);

    // 6. Back to the boat and home.
    world()->place_player(city()->spawn_pt);
    frames(30);
    use();
    for (int i = 0; i < 240 && !dynamic_cast<Garden*>(app->tree().current_scene()); ++i) frames(1);
    ASSERT_TRUE(dynamic_cast<Garden*>(app->tree().current_scene())) << "the boat did not reach the isles";
    g = dynamic_cast<Garden*>(app->tree().current_scene());
    frames(60);
    shot("12_home_again");
    for (const auto& l : logged) {
        EXPECT_EQ(l.find("Gambar tidak ada"), std::string::npos) << l;
        EXPECT_EQ(l.find("JSON rusak"), std::string::npos) << l;
    }
}
