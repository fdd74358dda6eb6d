// The isles' own systems in a real window (under Xvfb in CI) with the baked
// art: the land at each harm stage, trees on fire, a broken bridge mended
// with the player's wood, the mill's workers, the elder tree with NEK IJAH,
// PAK BAHAR across his bridge, and BARA erupted with its ash. Each picture
// is kept under ISLES_TEST_TMP/garden_systems_window. Skipped without a display.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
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

class GardenSystemsWindow : public ::testing::Test {
protected:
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
            const std::string d = std::string(tmp) + "/garden_systems_window";
            std::filesystem::create_directories(d);
            img.save_png(d + "/" + name + ".png");
        }
        return img;
    }

    TempDir dir{"garden_systems_window"};
    std::unique_ptr<eng::App> app;
    std::optional<testing_doubles::SyntheticInputOnly> only_pushed;
    Garden* g = nullptr;
    std::vector<std::string> logged;
};


TEST_F(GardenSystemsWindow, DryLandFireABridgeTheMillTheElderAndTheVolcano) {
    GardenSystems& s = g->sys();
    const eng::Vec2 view = g->home_pt + eng::Vec2(60, 40);
    ASSERT_TRUE(g->can_stand(view));
    g->place_player(view);
    frames(10);
    // 1. The land at each harm stage, from the story's share alone.
    eng::Image prev;
    const int goal_of_stage[5] = {0, 12, 15, 20, 28};
    for (int st = 0; st < 5; ++st) {
        Game.goal = goal_of_stage[st];
        ASSERT_EQ(Game.harm_stage(), st);
        frames(4);
        EXPECT_EQ(s.harm->harm_seen(), st);
        eng::Image img = shot("harm_stage_" + std::to_string(st));
        if (st > 0) EXPECT_NE(img.bytes(), prev.bytes());
        prev = img;
    }
    EXPECT_TRUE(Game.has_flag("hs4")) << "the stages reached while playing were announced";
    Game.goal = 12;
    frames(4);

    // 2. Three trees near the player catch fire; their flames grow.
    int lit = 0;
    for (TreeRecord& t : g->trees) {
        if (lit >= 3) break;
        // In the view: the camera centres on the player.
        const eng::Vec2 d = t.pos - view;
        if (t.felled || t.v < 1 || t.v > 9 || std::abs(d.x) > 220 || d.y < -40 || d.y > 120) continue;
        if (s.fire->ignite(t.idx)) ++lit;
    }
    ASSERT_EQ(lit, 3);
    frames(240);
    EXPECT_EQ(s.fire->burning().size(), 3u);
    shot("fire");
    for (int i : s.fire->burning()) s.fire->douse(i, true);
    EXPECT_EQ(Game.stats.get("doused"), 3);
    frames(30);

    // 3. The bridge to RIMBA: broken, then mended with the player's wood.
    Game.goal = 11;
    Game.stats["earned"] = 40000;   // past every chapter's level
    ASSERT_EQ(Game.goal_locked(), 0);
    const IslesBridges::Record* rb = nullptr;
    int bi = -1;
    for (size_t i = 0; i < s.bridges->bridges.size(); ++i)
        if (s.bridges->bridges[i].isle == "RIMBA") {
            rb = &s.bridges->bridges[i];
            bi = int(i);
        }
    ASSERT_TRUE(rb);
    ASSERT_FALSE(rb->built);
    EXPECT_FALSE(g->can_stand(rb->mid)) << "the gap cannot be stood on";
    const eng::Vec2 dir = (rb->b - rb->a).normalized();
    const eng::Vec2 at = rb->a + dir * 12;
    g->place_player(at);
    frames(10);
    shot("bridge_gap");
    Game.bag_lv = 3;
    for (int i = 0; i < 12; ++i) Game.basket.push_back("log");
    frames(2);
    ASSERT_EQ(g->_site.k, "bridge");
    EXPECT_EQ(g->_site.b, bi);
    use();
    EXPECT_TRUE(Game.bridge_done("RIMBA"));
    EXPECT_TRUE(rb->built);
    frames(60);
    EXPECT_TRUE(g->can_stand(rb->mid)) << "the way is open";
    shot("bridge_mended");

    // 4. The mill repaired with three workers at work.
    if (g->has_mill()) {
        Game.flags.insert("mill");
        Game.mill_workers = 3;
        Game.clock_h = 9.0;
        g->place_player(g->mill_pt + eng::Vec2(-40, 60));
        frames(60 * 6);
        EXPECT_EQ(s.mill->workers.size(), 3u);
        shot("mill_workers");
    }

    // 5. The elder tree with NEK IJAH beside it.
    ASSERT_TRUE(g->has_giant);
    ASSERT_TRUE(g->ulin_pt);
    g->place_player(*g->ulin_pt + eng::Vec2(30, 20));
    frames(20);
    shot("elder_tree");

    // 6. PAK BAHAR across the TELUK bridge.
    auto bahar = s.regions->npcs.find("bahar");
    ASSERT_NE(bahar, s.regions->npcs.end());
    EXPECT_EQ(g->isle_name(bahar->second), "TELUK");
    g->place_player(bahar->second + eng::Vec2(-30, 10));
    frames(20);
    shot("pak_bahar");

    // 7. BARA erupted: the plume, sparks and ash over the view.
    Game.goal = 28;
    Game.flags.insert("erupted");
    Game.flags.insert("ash_seen");
    const eng::Vec2 bara = IslesVolcanoes::VOLC.at("BARA");
    // West of the cone, so the crater and its plume stand in the view.
    g->place_player(g->_stand_near(bara + eng::Vec2(-130, -30), 90));
    frames(60 * 4);
    EXPECT_EQ(IslesVolcanoes::level(), 3);
    EXPECT_FALSE(s.volc->ash.empty());
    shot("volcano_ash");
}
