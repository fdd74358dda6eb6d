#pragma once
// The game in a real window (under Xvfb in CI), as the window tests share it:
// the engine's app at one canvas pixel a window pixel (or a whole multiple),
// so a picture is the canvas as drawn; the game as its autoload on a fresh run in English with
// the keyboard scheme; keys, letters and clicks pushed through SDL's own
// event queue as a player would press them, with nothing else let in; each
// picture taken kept under ISLES_TEST_TMP/<folder>. Skipped when no display
// with OpenGL can be had.
//
// A fixture derives, sets what its run needs after WindowTest::SetUp (and
// returns when `window_ok()` is false), and undoes its own parts before
// WindowTest::TearDown, which ends the services and resets the game.
#include "build_paths.hpp"
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdio>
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
#include "engine/node/scene_tree.hpp"
#include "services/input_manager.hpp"
#include "testing/synthetic_input.hpp"

// A colour as the window's pictures hold it, opaque.
inline uint32_t rgba_of(eng::Color c) { return c.rgba8() | 0xffu; }

// A pixel of a picture against a colour, red, green and blue within `tol`
// steps of 255 (the window's pictures are opaque).
inline ::testing::AssertionResult px_rgb_near(const eng::Image& img, eng::Vec2 p, eng::Color want, int tol) {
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

class WindowTest : public ::testing::Test {
protected:
    // folder: where the pictures go under ISLES_TEST_TMP; title: the window's;
    // scale: window pixels a canvas pixel (2: a 1280x720 window).
    explicit WindowTest(std::string folder, std::string title = "Isles", int scale = 1)
        : folder_(std::move(folder)), title_(std::move(title)), scale_(scale) {}

    void SetUp() override {
        eng::log::set_sink([this](const eng::log::Entry& e) { logged.push_back(e.message); });
        eng::AppOptions o;
        app = std::make_unique<eng::App>(o);
        eng::AppConfig cfg;
        cfg.vsync = false;
        cfg.audio = false;
        cfg.title = title_;
        cfg.window_w = 640 * scale_;
        cfg.window_h = 360 * scale_;
        cfg.assets_dir = std::string(ISLES_DATA_DIR) + "/assets";
        app->init(cfg);
        if (app->headless()) GTEST_SKIP() << "no display with OpenGL here";
        only_pushed.emplace();
        Game._reset_state();
        Game.assets.clear_textures();
        Game.assets.clear_json();
        Game.lang = "en";
        Game._setup_text();
        Game.title_shown = true;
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
    }
    void TearDown() override {
        for (Uint32 t : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL})
            SDL_EventState(t, SDL_ENABLE);
        if (window_ok()) {
            app->tree().set_scene(nullptr);
            app->tree().remove_autoload(&Game);
            Game._end_services();
        }
        Game._started = false;
        Game.no_quit = false;
        Game._quit_done = false;
        Game.host = nullptr;
        Game.title_shown = false;
        Game.welcomed = false;
        Game.paused = Game.attract = false;
        Game.profile = -1;
        Game.profile_name.clear();
        Game.set_user_dir("");
        Game.assets.clear_textures();
        Game.assets.clear_json();
        Game._set_font("", {});
        Game.player_sheets.source = nullptr;
        Game._reset_state();
        Game.tick_source = nullptr;
        only_pushed.reset();
        app.reset();
        eng::log::set_sink(nullptr);
    }

    bool window_ok() const { return app && !app->headless(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame_no;
            app->step_frame(1.0 / 60);
        }
    }
    void seconds(double s) { frames(int(s * 60)); }
    // Time as the frames tell it, a 60th of a second each, so a close's input
    // block, a fling's window and a toast's life mean the same on a loaded
    // machine as on an idle one.
    void use_frame_clock() {
        Game.tick_source = [this] { return int64_t(1000000) + int64_t(frame_no) * 1000 / 60; };
    }

    void push_key(SDL_Scancode sc, SDL_Keycode sym, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = sc;
        e.key.keysym.sym = sym;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // A key pressed and let go, two frames each.
    void key(SDL_Scancode sc, SDL_Keycode sym) {
        push_key(sc, sym, true);
        frames(2);
        push_key(sc, sym, false);
        frames(2);
    }
    // A key held for n frames.
    void hold(SDL_Scancode sc, SDL_Keycode sym, int n) {
        push_key(sc, sym, true);
        frames(n);
        push_key(sc, sym, false);
        frames(2);
    }
    void use() { key(SDL_SCANCODE_E, SDLK_e); }
    // The pointer moved to a canvas point (the window is the canvas).
    void mouse_to(eng::Vec2 p) {
        SDL_Event m{};
        m.type = SDL_MOUSEMOTION;
        m.motion.x = int(std::round(p.x));
        m.motion.y = int(std::round(p.y));
        ASSERT_EQ(SDL_PushEvent(&m), 1) << SDL_GetError();
        frames(1);
    }
    // A button pressed and let go at a canvas point (its whole pixel), the
    // pointer there first.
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
    // The window's picture now, kept under ISLES_TEST_TMP/<folder>/<name>.png.
    eng::Image shot(const std::string& name) {
        eng::Image img = app->capture();
        if (const char* tmp = std::getenv("ISLES_TEST_TMP"); tmp && *tmp) {
            const std::string d = std::string(tmp) + "/" + folder_;
            std::filesystem::create_directories(d);
            img.save_png(d + "/" + name + ".png");
        }
        return img;
    }

    std::unique_ptr<eng::App> app;
    std::optional<testing_doubles::SyntheticInputOnly> only_pushed;
    int frame_no = 0;
    std::vector<std::string> logged;

private:
    std::string folder_, title_;
    int scale_ = 1;
};
