#pragma once
// A real window (under Xvfb in CI) with the stand-in isles, the real HUD and
// the baked art; keys and clicks go through SDL's own event queue, and each
// picture taken is kept under ISLES_TEST_TMP/hud_window. Skipped when no
// display can be had.

#include "hud/hud.hpp"
#include "support/test_isle_world.hpp"
#include "engine/io/paths.hpp"
#include "support/window_fixture.hpp"

// The pixel checks of these runs, within 2 steps.
inline ::testing::AssertionResult px_is(const eng::Image& img, eng::Vec2 p, eng::Color want, int tol = 2) {
    return px_rgb_near(img, p, want, tol);
}

class HudWindow : public WindowTest {
protected:
    HudWindow() : WindowTest("hud_window", "Isles HUD") {}
    void SetUp() override {
        WindowTest::SetUp();
        if (!window_ok()) return;
        use_frame_clock();
        Game.title_shown = false;
        TestIsleWorld::register_in(app->tree());
        world = static_cast<TestIsleWorld*>(app->start_scene(GameCore::SCENE_GARDEN));
        ASSERT_TRUE(world && world->hud);
        hud = world->hud;
    }

    // From the title into play. The front menu's own ways there (a new
    // player, CONTINUE) are the menus window run's; here the HUD's switch
    // takes the HUD straight to play, as CONTINUE ends.
    void to_play() {
        ASSERT_EQ(hud->menu, "title");
        hud->_set_menu("");
        frames(4);
    }

    TestIsleWorld* world = nullptr;
    Hud* hud = nullptr;
};
