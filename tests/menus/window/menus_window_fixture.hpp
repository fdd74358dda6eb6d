#pragma once
// The front menus in a real window (under Xvfb in CI): the program's start as
// far as the menus see it, keys and typed letters pushed through SDL's own
// event queue as a player would press them, and pictures kept under
// ISLES_TEST_TMP/menus_window. Skipped when no display can be had.
#include <filesystem>
#include <string>

#include "hud/hud.hpp"
#include "menus/front_menu.hpp"
#include "support/temp_dir.hpp"
#include "support/test_isle_world.hpp"
#include "engine/io/config_file.hpp"
#include "support/window_fixture.hpp"

// The pixel checks of these runs, within 3 steps.
inline ::testing::AssertionResult px_near(const eng::Image& img, eng::Vec2 p, eng::Color want, int tol = 3) {
    return px_rgb_near(img, p, want, tol);
}

class MenusWindow : public WindowTest {
protected:
    MenusWindow() : WindowTest("menus_window", "Isles menus") {}
    void SetUp() override {
        WindowTest::SetUp();
        if (!window_ok()) return;
        dir = test_case_dir("menus_window");
        use_frame_clock();
        Game.no_quit = true;
        TestIsleWorld::register_in(app->tree());
        start_run();
    }

    // A start of the program as far as the menus see it: a fresh run state,
    // the settings and the last player read from the user folder, and the
    // first world scene, which opens the title.
    void start_run() {
        Game._reset_state();
        Game.profile = -1;
        Game.profile_name.clear();
        Game.title_shown = false;
        Game.welcomed = true;
        Game._dev_mode = false;
        Game._cfg_skipped = false;
        Game.paused = Game.attract = false;
        Game._quit_done = false;
        Game.assets.clear_textures();
        Game.assets.clear_json();
        Game.lang = "en";
        Game._setup_text();
        Game.set_user_dir((dir / "user").string());
        Game._startup_profiles(false);
        app->start_scene(GameCore::SCENE_GARDEN);
        frames(2);
    }

    Hud* hud() const {
        auto* w = dynamic_cast<TestIsleWorld*>(app->tree().current_scene());
        return w ? w->hud : nullptr;
    }
    FrontMenu& front() const { return *static_cast<FrontMenu*>(hud()->front()); }
    std::string menu() const { return hud() ? hud()->menu : std::string("?"); }

    // A letter typed: the key and the text the system makes of it.
    void type(char ch) {
        const SDL_Scancode sc = ch >= 'a' && ch <= 'z' ? SDL_Scancode(SDL_SCANCODE_A + (ch - 'a'))
                                                       : SDL_SCANCODE_SPACE;
        push_key(sc, SDL_Keycode(ch), true);
        SDL_Event t{};
        t.type = SDL_TEXTINPUT;
        t.text.text[0] = ch;
        t.text.text[1] = 0;
        ASSERT_EQ(SDL_PushEvent(&t), 1) << SDL_GetError();
        frames(1);
        push_key(sc, SDL_Keycode(ch), false);
        frames(1);
    }
    void enter() { key(SDL_SCANCODE_RETURN, SDLK_RETURN); }
    void esc() { key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE); }
    void down() { key(SDL_SCANCODE_S, SDLK_s); }
    void right() { key(SDL_SCANCODE_D, SDLK_d); }
    std::filesystem::path dir;
};

