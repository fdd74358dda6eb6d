#pragma once
// The front menus in a real window (under Xvfb in CI): the program's start as
// far as the menus see it, keys and typed letters pushed through SDL's own
// event queue as a player would press them, and pictures kept under
// ISLES_TEST_TMP/menus_window. Skipped when no display can be had.
#include "build_paths.hpp"
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/game.hpp"
#include "engine/app/app.hpp"
#include "engine/core/log.hpp"
#include "engine/image/image.hpp"
#include "engine/io/config_file.hpp"
#include "engine/node/scene_tree.hpp"
#include "hud/hud.hpp"
#include "menus/front_menu.hpp"
#include "support/test_isle_world.hpp"
#include "services/input_manager.hpp"
#include "support/temp_dir.hpp"
#include "testing/synthetic_input.hpp"


inline uint32_t rgba_of(eng::Color c) { return c.rgba8() | 0xffu; }

inline ::testing::AssertionResult px_near(const eng::Image& img, eng::Vec2 p, eng::Color want, int tol = 3) {
    const uint32_t got = img.rgba(int(p.x), int(p.y)), w = rgba_of(want);
    for (int s = 8; s < 32; s += 8) {
        const int a = int((got >> s) & 0xff), b = int((w >> s) & 0xff);
        if (std::abs(a - b) > tol) {
            char buf[96];
            std::snprintf(buf, sizeof buf, "pixel (%g,%g) is %08x, want %08x", p.x, p.y, got, w);
            return ::testing::AssertionFailure() << buf;
        }
    }
    return ::testing::AssertionSuccess();
}

class MenusWindow : public ::testing::Test {
protected:
    void SetUp() override {
        eng::log::set_sink([this](const eng::log::Entry& e) { logged.push_back(e.message); });
        dir = test_case_dir("menus_window");
        eng::AppOptions o;
        app = std::make_unique<eng::App>(o);
        eng::AppConfig cfg;
        cfg.vsync = false;
        cfg.audio = false;
        cfg.title = "Isles menus";
        // One canvas pixel a window pixel: the pictures are the canvas as drawn.
        cfg.window_w = 640;
        cfg.window_h = 360;
        cfg.assets_dir = std::string(ISLES_DATA_DIR) + "/assets";
        app->init(cfg);
        if (app->headless()) GTEST_SKIP() << "no display with OpenGL here";
        only_pushed.emplace();
        use_frame_clock();
        eng::SceneTree& tree = app->tree();
        tree.add_autoload(&Game);
        Game.make_input_manager();
        Game.inp->_mobile = false;
        Game.inp->setup();
        Game.inp->attach(app->input(), &app->devices());
        Game.inp->set_scheme("kb");
        Game._started = true;
        Game.no_quit = true;
        TestIsleWorld::register_in(tree);
        start_run();
    }
    void TearDown() override {
        for (Uint32 t : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL})
            SDL_EventState(t, SDL_ENABLE);
        if (app && !app->headless()) {
            app->tree().set_scene(nullptr);
            app->tree().remove_autoload(&Game);
            Game._end_services();
        }
        Game._started = false;
        Game.no_quit = false;
        Game._quit_done = false;
        Game.title_shown = false;
        Game.welcomed = false;
        Game.paused = Game.attract = false;
        Game.profile = -1;
        Game.profile_name.clear();
        Game.set_user_dir("");
        Game.assets.clear_textures();
        Game.assets.clear_json();
        Game._set_font("", {});
        Game.texture_source = nullptr;
        Game._reset_state();
        Game.tick_source = nullptr;
        only_pushed.reset();
        app.reset();
        eng::log::set_sink(nullptr);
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

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame_no;
            app->step_frame(1.0 / 60);
        }
    }
    void push_key(SDL_Scancode sc, SDL_Keycode sym, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = sc;
        e.key.keysym.sym = sym;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // A key pressed and let go through SDL's event queue, as the player would.
    void key(SDL_Scancode sc, SDL_Keycode sym) {
        push_key(sc, sym, true);
        frames(2);
        push_key(sc, sym, false);
        frames(2);
    }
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
    void use() { key(SDL_SCANCODE_E, SDLK_e); }
    void enter() { key(SDL_SCANCODE_RETURN, SDLK_RETURN); }
    void esc() { key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE); }
    void down() { key(SDL_SCANCODE_S, SDLK_s); }
    void right() { key(SDL_SCANCODE_D, SDLK_d); }
    eng::Image shot(const std::string& name) {
        eng::Image img = app->capture();
        const char* tmp = std::getenv("ISLES_TEST_TMP");
        if (tmp && *tmp) {
            const std::string d = std::string(tmp) + "/menus_window";
            std::filesystem::create_directories(d);
            img.save_png(d + "/" + name + ".png");
        }
        return img;
    }

    std::unique_ptr<eng::App> app;
    std::optional<testing_doubles::SyntheticInputOnly> only_pushed;
    // Time as the frames tell it, a 60th of a second each, so a close's input
    // block, a fling's window and a toast's life mean the same on a loaded
    // machine as on an idle one.
    int frame_no = 0;
    void use_frame_clock() {
        Game.tick_source = [this] { return int64_t(1000000) + int64_t(frame_no) * 1000 / 60; };
    }
    std::filesystem::path dir;
    std::vector<std::string> logged;
};

