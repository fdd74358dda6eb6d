// The player body in a real window (under Xvfb in CI) on the stand-in isles,
// with the baked sheets and the real HUD: keys go through SDL's own event
// queue as the player's would, and the body walks, wades in the pool, dashes,
// swings the three-step combo and picks up an item lying by it. Each picture
// is kept under ISLES_TEST_TMP/world_window for a look. Skipped when no
// display can be had.
#include <cmath>
#include <string>

#include "hud/hud.hpp"
#include "support/test_isle_world.hpp"
#include "services/input_manager.hpp"
#include "support/window_fixture.hpp"
#include "world/player.hpp"
#include "world/sprite2d.hpp"

namespace {

using eng::Vec2;

class PlayerWindow : public WindowTest {
protected:
    // Twice the canvas: the body's pixels show as 2 by 2 in the pictures.
    PlayerWindow() : WindowTest("world_window", "Isles player", 2) {}
    void SetUp() override {
        WindowTest::SetUp();
        if (!window_ok()) return;
        Game.title_shown = false;
        TestIsleWorld::register_in(app->tree());
        world = static_cast<TestIsleWorld*>(app->start_scene(GameCore::SCENE_GARDEN));
        ASSERT_TRUE(world && world->hud && world->player);
        body = world->player;
        // From the title straight into play, past the input block its closing leaves.
        frames(2);
        ASSERT_EQ(world->hud->menu, "title");
        world->hud->_set_menu("");
        frames(4);
        for (int i = 0; i < 120 && Game._tick_ms() < Game.input_block_until; ++i) frames(1);
        ASSERT_FALSE(body->frozen);
    }

    using WindowTest::push_key;
    void push_key(SDL_Scancode sc, bool down) { WindowTest::push_key(sc, SDL_GetKeyFromScancode(sc), down); }
    // Keys held together for n frames, then let go.
    void hold(std::initializer_list<SDL_Scancode> keys, int n) {
        for (SDL_Scancode k : keys) push_key(k, true);
        frames(n);
        for (SDL_Scancode k : keys) push_key(k, false);
        frames(1);
    }
    void tap(SDL_Scancode k) { hold({k}, 2); }
    // The pointer over a world point, so the swings aim there.
    void point_at(Vec2 wp) {
        const Vec2 canvas = world->cam.world_to_screen(wp);
        SDL_Event m{};
        m.type = SDL_MOUSEMOTION;
        m.motion.x = int(canvas.x * 2);
        m.motion.y = int(canvas.y * 2);
        ASSERT_EQ(SDL_PushEvent(&m), 1) << SDL_GetError();
        frames(1);
    }
    TestIsleWorld* world = nullptr;
    player* body = nullptr;
};

TEST_F(PlayerWindow, WalksWadesDashesSwingsAndPicksUpADrop) {
    const Vec2 start = body->pos_f;
    shot("0_idle");

    // Walking right and down the slope: a diagonal-down view facing right.
    hold({SDL_SCANCODE_D, SDL_SCANCODE_S}, 24);
    EXPECT_GT(body->pos_f.x, start.x + 15);
    EXPECT_GT(body->pos_f.y, start.y + 8);
    EXPECT_EQ(body->view, 0);
    EXPECT_EQ(body->face, 1);
    hold({SDL_SCANCODE_A}, 20);
    EXPECT_EQ(body->view, 4);
    EXPECT_EQ(body->face, -1);
    push_key(SDL_SCANCODE_W, true);
    frames(10);
    EXPECT_EQ(body->view, 3);
    EXPECT_TRUE(body->moving);
    shot("1_walking_up");
    push_key(SDL_SCANCODE_W, false);
    frames(2);

    // Into the pool at the isle's east: half speed, the legs under the water.
    body->place({350, 200});
    frames(2);
    const double x0 = body->pos_f.x;
    push_key(SDL_SCANCODE_D, true);
    frames(50);
    EXPECT_TRUE(body->in_water);
    EXPECT_DOUBLE_EQ(body->sink, 1.0);
    EXPECT_EQ(body->sprite()->region->size.y, 42.0);
    shot("2_wading");
    push_key(SDL_SCANCODE_D, false);
    frames(2);
    EXPECT_LT(body->pos_f.x - x0, 75.0 * 52 / 60.0 - 10);   // slowed by the water

    // A dash once the talent is learned: afterimages beside the body.
    Game.talent_lv["dash"] = 1;
    body->place({270, 190});
    frames(2);
    push_key(SDL_SCANCODE_D, true);
    frames(2);
    const double before_dash = body->pos_f.x;
    tap(SDL_SCANCODE_LSHIFT);
    EXPECT_TRUE(body->is_dashing());
    EXPECT_FALSE(body->ghosts.empty());
    shot("3_dashing");
    frames(8);
    push_key(SDL_SCANCODE_D, false);
    frames(2);
    EXPECT_GT(body->pos_f.x - before_dash, 40.0);

    // The three swings of the combo, aimed down-right by the pointer.
    body->place({300, 180});
    frames(30);
    point_at(body->pos_f + Vec2{40, 20});
    push_key(SDL_SCANCODE_SPACE, true);
    frames(2);
    ASSERT_TRUE(body->is_swinging());
    EXPECT_EQ(body->step, 0);
    frames(4);
    shot("4_swing_0");
    int most = 0;
    for (int f = 0; f < 40; ++f) {
        frames(1);
        most = std::max(most, body->step);
        if (body->step == 2 && body->swing_t > 0.1 && body->swing_t < 0.13) shot("5_swing_2");
    }
    push_key(SDL_SCANCODE_SPACE, false);
    frames(30);
    EXPECT_EQ(most, 2) << "holding the key runs through the combo";
    EXPECT_LT(body->stamina, 100.0);

    // A swing toward the pointer in each view of the sheet.
    struct Aim {
        Vec2 at;
        int view, face;
        const char* name;
    };
    const Aim aims[] = {{{40, 0}, 4, 1, "8_swing_sideways"},   {{40, 30}, 0, 1, "8_swing_diagonal_down"},
                        {{0, 40}, 2, 1, "8_swing_down"},        {{0, -40}, 3, 1, "8_swing_up"},
                        {{-40, -30}, 1, -1, "8_swing_diagonal_up_left"}};
    for (const Aim& a : aims) {
        body->stamina = 100;
        point_at(body->pos_f + a.at);
        tap(SDL_SCANCODE_SPACE);
        ASSERT_TRUE(body->is_swinging()) << a.name;
        EXPECT_EQ(body->view, a.view) << a.name;
        EXPECT_EQ(body->face, a.face) << a.name;
        frames(4);
        shot(a.name);
        frames(40);
    }

    // An item tossed beside the body lands, rests and flies into the bag.
    ASSERT_TRUE(Game.basket.empty());
    body->place({300, 200});
    frames(2);
    world->_spawn_drop(body->pos_f + Vec2{40, -10}, "log");
    ASSERT_EQ(world->drops.size(), 1u);
    frames(6);
    shot("6_drop_in_the_air");
    for (int f = 0; f < 90 && !world->drops.empty(); ++f) {
        if (world->drops.front().state == DropState::State::Rest) break;
        frames(1);
    }
    hold({SDL_SCANCODE_D}, 20);
    frames(30);
    EXPECT_TRUE(world->drops.empty());
    EXPECT_EQ(Game.basket, std::vector<ItemId>{"log"});
    EXPECT_TRUE(Game.ground.empty());

    // Laid down from the bag it is held: it lies there, with the prompt, until
    // the use key picks it up.
    world->drop_items({"log"});
    Game.basket.clear();
    frames(40);
    ASSERT_EQ(world->drops.size(), 1u);
    shot("7_held_with_prompt");
    tap(SDL_SCANCODE_E);
    frames(20);
    EXPECT_TRUE(world->drops.empty());
    EXPECT_EQ(Game.basket, std::vector<ItemId>{"log"});
}

}  // namespace
