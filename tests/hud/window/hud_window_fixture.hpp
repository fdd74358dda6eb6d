#pragma once
// A real window (under Xvfb in CI) with the stand-in isles, the real HUD and
// the baked art; keys and clicks go through SDL's own event queue, and each
// picture taken is kept under ISLES_TEST_TMP/hud_window. Skipped when no
// display can be had.
#include "build_paths.hpp"
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game.hpp"
#include "engine/app/app.hpp"
#include "engine/core/log.hpp"
#include "engine/image/image.hpp"
#include "engine/io/paths.hpp"
#include "hud/hud.hpp"
#include "support/test_isle_world.hpp"
#include "services/input_manager.hpp"
#include "testing/synthetic_input.hpp"

inline uint32_t rgba_of(eng::Color c) { return c.rgba8() | 0xffu; }

inline ::testing::AssertionResult px_is(const eng::Image& img, eng::Vec2 p, eng::Color want, int tol = 2) {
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

class HudWindow : public ::testing::Test {
protected:
    void SetUp() override {
        eng::log::set_sink([this](const eng::log::Entry& e) { logged.push_back(e.message); });
        eng::AppOptions o;
        app = std::make_unique<eng::App>(o);
        eng::AppConfig cfg;
        cfg.vsync = false;
        cfg.audio = false;
        cfg.title = "Isles HUD";
        // One canvas pixel a window pixel: the pictures are the canvas as drawn.
        cfg.window_w = 640;
        cfg.window_h = 360;
        cfg.assets_dir = std::string(ISLES_DATA_DIR) + "/assets";
        app->init(cfg);
        if (app->headless()) GTEST_SKIP() << "no display with OpenGL here";
        only_pushed.emplace();
        use_frame_clock();
        Game._reset_state();
        Game.assets.clear_textures();
        Game.assets.clear_json();
        Game.lang = "en";
        Game._setup_text();
        Game.title_shown = false;
        Game.welcomed = true;
        Game._dev_mode = false;
        Game.paused = Game.attract = false;
        eng::SceneTree& tree = app->tree();
        tree.add_autoload(&Game);
        Game.make_input_manager();
        Game.inp->_mobile = false;
        Game.inp->setup();
        Game.inp->attach(app->input(), &app->devices());
        Game.inp->set_scheme("kb");
        Game._started = true;
        TestIsleWorld::register_in(tree);
        world = static_cast<TestIsleWorld*>(app->start_scene(GameCore::SCENE_GARDEN));
        ASSERT_TRUE(world && world->hud);
        hud = world->hud;
    }
    void TearDown() override {
        if (app && !app->headless()) {
            app->tree().set_scene(nullptr);
            app->tree().remove_autoload(&Game);
            Game._end_services();
        }
        Game._started = false;
        Game.title_shown = false;
        Game.paused = Game.attract = false;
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

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame_no;
            app->step_frame(1.0 / 60);
        }
    }
    // A key pressed and let go through SDL's event queue, as the player would.
    void key(SDL_Scancode sc, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = sc;
        e.key.keysym.sym = sym;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        frames(2);
        e.type = SDL_KEYUP;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        frames(2);
    }
    void use() { key(SDL_SCANCODE_E, SDLK_e); }
    // A click at a canvas point (the window is the canvas, pixel for pixel).
    void click(eng::Vec2 p, uint8_t button = SDL_BUTTON_LEFT) {
        SDL_Event m{};
        m.type = SDL_MOUSEMOTION;
        m.motion.x = int(p.x);
        m.motion.y = int(p.y);
        ASSERT_EQ(SDL_PushEvent(&m), 1) << SDL_GetError();
        frames(1);
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = button;
        e.button.x = int(p.x);
        e.button.y = int(p.y);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        frames(2);
        e.type = SDL_MOUSEBUTTONUP;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        frames(2);
    }
    // From the title into play. The front menu's own ways there (a new
    // player, CONTINUE) are the menus window run's; here the HUD's switch
    // takes the HUD straight to play, as CONTINUE ends.
    void to_play() {
        ASSERT_EQ(hud->menu, "title");
        hud->_set_menu("");
        frames(4);
    }
    eng::Image shot(const std::string& name) {
        eng::Image img = app->capture();
        if (const char* tmp = std::getenv("ISLES_TEST_TMP"); tmp && *tmp) {
            const std::string dir = std::string(tmp) + "/hud_window";
            std::filesystem::create_directories(dir);
            img.save_png(dir + "/" + name + ".png");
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
    TestIsleWorld* world = nullptr;
    Hud* hud = nullptr;
    std::vector<std::string> logged;
};
