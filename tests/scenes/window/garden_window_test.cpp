// The isles in a real window (under Xvfb in CI) with the baked art: a new
// player walks from the hut to a ripe palm, harvests it, picks the bunches
// up, fells a forest tree, saves, comes back from the save and finds the
// stump. Keys and the mouse go through SDL's own event queue; each picture
// taken is kept under ISLES_TEST_TMP/garden_window. Skipped without a display.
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
#include "core/game_host.hpp"
#include "engine/app/app.hpp"
#include "engine/core/log.hpp"
#include "engine/image/image.hpp"
#include "engine/io/paths.hpp"
#include "hud/hud.hpp"
#include "scenes/garden.hpp"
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

class GardenWindow : public ::testing::Test {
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
        // The save asks the running program where the player stands.
        Game.host = &host;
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
            const std::string d = std::string(tmp) + "/garden_window";
            std::filesystem::create_directories(d);
            img.save_png(d + "/" + name + ".png");
        }
        return img;
    }

    TempDir dir{"garden_window"};
    GameHost host;
    std::unique_ptr<eng::App> app;
    std::optional<testing_doubles::SyntheticInputOnly> only_pushed;
    Garden* g = nullptr;
    std::vector<std::string> logged;
};

TEST_F(GardenWindow, FromTheHutToAPalmAndAFelledTreeThatSurvivesTheSave) {
    const eng::Vec2 hut = g->home_pt + eng::Vec2(8, 6);
    // 1. Start at the hut door.
    ASSERT_TRUE(g->can_stand(hut));
    g->player->place(hut);
    frames(10);
    shot("01_hut");
    // 2. The nearest palm the body can walk straight to, made ripe.
    TreeRecord* palm = nullptr;
    eng::Vec2 palm_stand;
    double best = 1e9;
    for (TreeRecord& t : g->trees) {
        if (!t.is_palm() || t.felled || t.dead) continue;
        const eng::Vec2 stand = t.pos + eng::Vec2(-22, 0);
        const double d = (stand - hut).length();
        if (d < 60 || d > best || !clear_line(hut, stand)) continue;
        best = d;
        palm = &t;
        palm_stand = stand;
    }
    ASSERT_TRUE(palm) << "no palm in a straight walk from the hut";
    palm->sl = {2, 2, 2};
    g->_refresh_fruit(*palm);
    ASSERT_TRUE(walk_to(palm_stand, 3)) << "stuck at " << g->player->pos_f.x << "," << g->player->pos_f.y;
    shot("02_at_palm");
    // 3. Harvest: swings until one bunch drops.
    const size_t bag0 = Game.basket.size();
    const size_t ground0 = Game.ground.size();
    for (int i = 0; i < 6 && Game.ground.size() == ground0 && Game.basket.size() == bag0; ++i)
        swing_at(palm->pos + eng::Vec2(0, -2));
    EXPECT_EQ(palm->sl[0], 0) << "the ripe bunch was cut";
    shot("03_harvested");
    // 4. Pick up: the bunches fly to the bag once the player is near them
    //    (a toss may land beyond the pick-up reach: then a step toward it).
    frames(30);
    for (const GroundItem& gi : Game.ground)
        if (gi.id == "ffb" && !gi.hold) {
            walk_to({gi.x - 6, gi.y}, 14, 60 * 4);
            break;
        }
    frames(90);
    EXPECT_GT(Game.count_units("ffb"), 0) << "bunches in the bag";
    shot("04_picked_up");
    walk_to(palm_stand, 3);
    // 5. A forest tree near by, felled.
    TreeRecord* tree_ = nullptr;
    eng::Vec2 tree_stand;
    best = 1e9;
    for (TreeRecord& t : g->trees) {
        if (t.is_palm() || t.felled || t.hp_max <= 0 || t.wana) continue;
        const eng::Vec2 stand = t.pos + eng::Vec2(-22, 0);
        const double d = (stand - g->player->pos_f).length();
        if (d > best || !clear_line(g->player->pos_f, stand)) continue;
        best = d;
        tree_ = &t;
        tree_stand = stand;
    }
    ASSERT_TRUE(tree_) << "no forest tree in a straight walk";
    ASSERT_TRUE(walk_to(tree_stand, 3));
    const TreeKey key = tree_->key;
    for (int i = 0; i < 12 && !tree_->felled; ++i) swing_at(tree_->pos + eng::Vec2(0, -2));
    ASSERT_TRUE(tree_->felled);
    frames(60);
    shot("05_felled");
    EXPECT_TRUE(tree_->stump->visible);
    // 6. Save, and come back from the save as a continuing player does.
    const eng::Vec2 saved_at = g->player->pos_f;
    ASSERT_TRUE(Game.save_game());
    const int ffb = Game.count_units("ffb");
    Game._reset_state();
    EXPECT_TRUE(Game.tree_states.empty());
    Game._load_save();
    ASSERT_EQ(Game.tree_states.count(key), 1u);
    EXPECT_TRUE(Game.tree_states[key].stump);
    EXPECT_EQ(Game.count_units("ffb"), ffb);
    Game.spawn_pos = Game.resume_position;
    app->tree().change_scene(GameCore::SCENE_GARDEN);
    frames(3);
    g = static_cast<Garden*>(app->tree().current_scene());
    ASSERT_TRUE(g);
    frames(10);
    // 7. The stump is there, where the player stands.
    TreeRecord* back = nullptr;
    for (TreeRecord& t : g->trees)
        if (t.key == key) back = &t;
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->felled);
    EXPECT_TRUE(back->stump->visible);
    EXPECT_FALSE(back->base->visible);
    EXPECT_LT((g->player->pos_f - saved_at).length(), 1.0);
    EXPECT_LT((back->pos - g->player->pos_f).length(), 60);
    shot("06_stump_after_load");
    // 8. The same place by night, back at the hut: lamps, fireflies, the sleep prompt.
    Game.clock_h = 21.0;
    g->player->place(g->home_pt + eng::Vec2(8, 6));
    frames(40);
    shot("07_hut_by_night");
    EXPECT_TRUE(g->_can_sleep());
}
