#pragma once
// The isles in a real window (under Xvfb in CI) with the baked art, a new
// player of the test's own and input through SDL's own event queue; each
// picture taken is kept under ISLES_TEST_TMP/<folder>. Skipped without a
// display.
#include "build_paths.hpp"
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game.hpp"
#include "app/game_host.hpp"
#include "engine/app/app.hpp"
#include "engine/core/log.hpp"
#include "engine/image/image.hpp"
#include "engine/io/paths.hpp"
#include "hud/hud.hpp"
#include "scenes/garden.hpp"
#include "scenes/garden_systems.hpp"
#include "services/input_manager.hpp"
#include "support/temp_dir.hpp"
#include "testing/synthetic_input.hpp"
#include "world/player.hpp"
#include "world/sprite2d.hpp"

namespace {

// The world is the canvas at 1:1 and the camera follows the player, so a
// world point shows at its offset from the camera's top-left corner.
struct Keys {
    SDL_Scancode sc;
    SDL_Keycode sym;
};
constexpr Keys K_LEFT{SDL_SCANCODE_A, SDLK_a}, K_RIGHT{SDL_SCANCODE_D, SDLK_d}, K_UP{SDL_SCANCODE_W, SDLK_w},
    K_DOWN{SDL_SCANCODE_S, SDLK_s};

}  // namespace

class GardenWindowFixture : public ::testing::Test {
protected:
    // folder: where the pictures and the player's files go; with_host: the
    // save asks a running program where the player stands.
    GardenWindowFixture(const char* folder, bool with_host) : folder_(folder), with_host_(with_host), dir{folder} {}

    void SetUp() override {
        eng::log::set_sink([this](const eng::log::Entry& e) { logged.push_back(e.message); });
        eng::AppOptions o;
        app = std::make_unique<eng::App>(o);
        eng::AppConfig cfg;
        cfg.vsync = false;
        cfg.audio = false;
        cfg.title = "Isles";
        cfg.window_w = 640;
        cfg.window_h = 360;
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
        if (with_host_) Game.host = &host;
        // A player of our own in a folder of our own.
        Game.set_user_dir(dir.path + "/user");
        Game._startup_profiles(false);
        Game.create_profile(0, "UJI");
        Game.use_profile(0);
        Game._reset_state();
        Game.flags.insert("opening");   // the opening talk is the HUD's own run
        Garden::register_in(tree);
        start();
    }
    void TearDown() override {
        if (app && !app->headless()) {
            app->tree().set_scene(nullptr);
            app->tree().remove_autoload(&Game);
            Game._end_services();
        }
        Game._started = false;
        Game.host = nullptr;
        Game.title_shown = false;
        Game.paused = Game.attract = false;
        Game.profile = -1;
        Game.set_user_dir("");
        Game.assets.clear_textures();
        Game.assets.clear_json();
        Game._set_font("", {});
        Game.texture_source = nullptr;
        Game._reset_state();
        only_pushed.reset();
        app.reset();
        eng::log::set_sink(nullptr);
    }

    void start() {
        g = static_cast<Garden*>(app->start_scene(GameCore::SCENE_GARDEN));
        ASSERT_TRUE(g && g->hud);
        frames(3);
        if (!g->hud->menu.empty()) g->hud->_set_menu("");
        frames(2);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) app->step_frame(1.0 / 60);
    }
    void push_key(Keys k, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = k.sc;
        e.key.keysym.sym = k.sym;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void key(Keys k) {
        push_key(k, true);
        frames(2);
        push_key(k, false);
        frames(2);
    }
    void use() { key({SDL_SCANCODE_E, SDLK_e}); }
    // The canvas point of a world point this frame.
    eng::Vec2 on_screen(eng::Vec2 wp) const {
        return wp - g->to_world({0, 0});
    }
    void mouse_to(eng::Vec2 wp) {
        const eng::Vec2 s = on_screen(wp);
        SDL_Event m{};
        m.type = SDL_MOUSEMOTION;
        m.motion.x = int(std::round(s.x));
        m.motion.y = int(std::round(s.y));
        ASSERT_EQ(SDL_PushEvent(&m), 1) << SDL_GetError();
        frames(1);
    }
    // One swing aimed at a world point: the pointer there, a left click.
    void swing_at(eng::Vec2 wp) {
        mouse_to(wp);
        const eng::Vec2 s = on_screen(wp);
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = int(std::round(s.x));
        e.button.y = int(std::round(s.y));
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        frames(2);
        e.type = SDL_MOUSEBUTTONUP;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        // The swing runs out and the combo lapses, so each swing starts it anew.
        frames(50);
    }
    // Walks by held keys toward a world point until within `near` px
    // (plain) or the time runs out; true when there.
    bool walk_to(eng::Vec2 to, double near = 4, int max_frames = 60 * 20) {
        bool held[4] = {false, false, false, false};
        const Keys ks[4] = {K_LEFT, K_RIGHT, K_UP, K_DOWN};
        auto set = [&](int i, bool on) {
            if (held[i] == on) return;
            push_key(ks[i], on);
            held[i] = on;
        };
        bool there = false;
        for (int f = 0; f < max_frames; ++f) {
            const eng::Vec2 d = to - g->player->pos_f;
            if (d.length() <= near) {
                there = true;
                break;
            }
            set(0, d.x < -1.5);
            set(1, d.x > 1.5);
            set(2, d.y < -1.5);
            set(3, d.y > 1.5);
            frames(1);
        }
        for (int i = 0; i < 4; ++i) set(i, false);
        frames(3);
        return there || (to - g->player->pos_f).length() <= near;
    }
    // A straight way the body can walk: every 2 px of the line and the
    // probes around the feet are standable.
    bool clear_line(eng::Vec2 a, eng::Vec2 b) {
        const int n = int((b - a).length() / 2) + 1;
        for (int i = 0; i <= n; ++i) {
            const eng::Vec2 p = a + (b - a) * (double(i) / n);
            for (eng::Vec2 o : {eng::Vec2{0, 0}, eng::Vec2{5, 0}, eng::Vec2{-5, 0}, eng::Vec2{0, 2}, eng::Vec2{0, -4}})
                if (!g->can_stand(p + o)) return false;
        }
        return true;
    }
    eng::Image shot(const std::string& name) {
        eng::Image img = app->capture();
        if (const char* tmp = std::getenv("ISLES_TEST_TMP"); tmp && *tmp) {
            const std::string d = std::string(tmp) + "/" + folder_;
            std::filesystem::create_directories(d);
            img.save_png(d + "/" + name + ".png");
        }
        return img;
    }

    std::string folder_;
    bool with_host_;
    TempDir dir;
    GameHost host;
    std::unique_ptr<eng::App> app;
    std::optional<testing_doubles::SyntheticInputOnly> only_pushed;
    Garden* g = nullptr;
    std::vector<std::string> logged;
};
