#pragma once
// The isles in a real window (under Xvfb in CI) with the baked art, a new
// player of the test's own and input through SDL's own event queue; each
// picture taken is kept under ISLES_TEST_TMP/<folder>. Skipped without a
// display.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/game_host.hpp"
#include "hud/hud.hpp"
#include "scenes/garden.hpp"
#include "scenes/garden_systems.hpp"
#include "support/temp_dir.hpp"
#include "support/window_fixture.hpp"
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

class GardenWindowFixture : public WindowTest {
protected:
    // folder: where the pictures and the player's files go; with_host: the
    // save asks a running program where the player stands.
    GardenWindowFixture(const char* folder, bool with_host) : WindowTest(folder), with_host_(with_host), dir{folder} {}

    void SetUp() override {
        WindowTest::SetUp();
        if (!window_ok()) return;
        if (with_host_) Game.host = &host;
        // A player of our own in a folder of our own.
        Game.set_user_dir(dir.path + "/user");
        Game._startup_profiles(false);
        Game.create_profile(0, "UJI");
        Game.use_profile(0);
        Game._reset_state();
        Game.flags.insert("opening");   // the opening talk is the HUD's own run
        Garden::register_in(app->tree());
        start();
    }

    void start() {
        g = static_cast<Garden*>(app->start_scene(GameCore::SCENE_GARDEN));
        ASSERT_TRUE(g && g->hud);
        frames(3);
        if (!g->hud->menu.empty()) g->hud->_set_menu("");
        frames(2);
    }
    void push_key(Keys k, bool down) { WindowTest::push_key(k.sc, k.sym, down); }
    void key(Keys k) { WindowTest::key(k.sc, k.sym); }
    using WindowTest::key;
    using WindowTest::push_key;
    // The canvas point of a world point this frame.
    eng::Vec2 on_screen(eng::Vec2 wp) const {
        return wp - g->to_world({0, 0});
    }
    // The pointer over a world point.
    void mouse_to(eng::Vec2 wp) { WindowTest::mouse_to(on_screen(wp)); }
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
    // (plain) or the time runs out; true when there. The body is the
    // current scene's, so a walk in the city after the crossing works too.
    bool walk_to(eng::Vec2 to, double near = 4, int max_frames = 60 * 20) {
        auto body = [this]() -> player* {
            auto* w = dynamic_cast<world_base*>(app->tree().current_scene());
            return w ? w->player : nullptr;
        };
        bool held[4] = {false, false, false, false};
        const Keys ks[4] = {K_LEFT, K_RIGHT, K_UP, K_DOWN};
        auto set = [&](int i, bool on) {
            if (held[i] == on) return;
            push_key(ks[i], on);
            held[i] = on;
        };
        for (int f = 0; f < max_frames && body(); ++f) {
            const eng::Vec2 d = to - body()->pos_f;
            if (d.length() <= near) break;
            set(0, d.x < -1.5);
            set(1, d.x > 1.5);
            set(2, d.y < -1.5);
            set(3, d.y > 1.5);
            frames(1);
        }
        for (int i = 0; i < 4; ++i) set(i, false);
        frames(3);
        return body() && (to - body()->pos_f).length() <= near;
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

    bool with_host_;
    TempDir dir;
    GameHost host;
    Garden* g = nullptr;
};
