#pragma once
// A small world scene for the window runs of the HUD, the front menus and the
// player body: a plain sea, one small isle with the home isle's name and a
// shallow pool, the player body walking, wading, swinging and dashing on it,
// items on its ground, and the real HUD over it, registered under the isles
// scene's key. Game and the film player see a world scene (cursor, close
// request, film queue), so the whole start-up and frame loop run against it
// without the isles' data. The use key picks up items lying close, sails to
// KELABU from the dock, else talks
// to PAK DARMA as the isles do: his welcome first, which completes the first
// goal, then his advice for the goal at hand.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/game.hpp"
#include "engine/input/input.hpp"
#include "engine/node/scene_tree.hpp"
#include "engine/video/canvas.hpp"
#include "hud/hud.hpp"
#include "world/player.hpp"
#include "world/world_base.hpp"

class TestIsleWorld : public world_base {
public:
    static constexpr eng::Vec2 ISLE{320, 190};
    static constexpr double ISLE_RX = 150, ISLE_RY = 70;
    // A shallow pool on the isle, where the body wades.
    static constexpr eng::Vec2 POOL{400, 200};
    static constexpr double POOL_RX = 30, POOL_RY = 13;
    // The dock where the boat to KELABU leaves.
    static constexpr eng::Vec2 DOCK{400, 232};
    static constexpr double DOCK_NEAR = 40;
    static bool near_dock(eng::Vec2 p) { return std::hypot(p.x - DOCK.x, 2 * (p.y - DOCK.y)) < DOCK_NEAR; }
    static double ell(eng::Vec2 p, eng::Vec2 c, double rx, double ry) {
        const double dx = (p.x - c.x) / rx, dy = (p.y - c.y) / ry;
        return dx * dx + dy * dy;
    }

    TestIsleWorld() : world_base("Garden") {}

    void _ready() override {
        setup_world("", GameCore::VW, GameCore::VH, "LINDUNG", true);
        hud->hint = Hud::CONTROL_HINT;
        // Back from the city, the player steps off the boat at the dock.
        player->place(Game.spawn_tag == "dock" ? DOCK + eng::Vec2{-6, -2} : ISLE);
        if (Game.spawn_pos) {
            if (can_stand(*Game.spawn_pos)) player->place(*Game.spawn_pos);
            Game.spawn_pos.reset();
        }
        Game.spawn_tag.clear();
        cam_f = player->pos_f + eng::Vec2{0, -6};
        // What the body tells the scene, answered as the isles answer it.
        connect(player->stepped, [this](eng::Vec2 p, bool) { on_walk_step(p); });
        connect(player->footfall, [this] {
            Game.sfx(ell(player->pos_f, ISLE, ISLE_RX - 6, ISLE_RY - 6) < 1.0 ? "step_grass" : "step_soil");
        });
        connect(player->dashed, [this](eng::Vec2 at) {
            burst("dashpuff", at);
            burst("pickup", at + eng::Vec2{0, -6});
            Game.record_mentor_dash();
        });
        update_common(0.0);
    }

    void _process(double delta) override {
        player->frozen = Game.is_busy() || Game.attract || !hud->menu.empty();
        player->tick(delta);
        if (!Game.attract) _update_drops(delta);
        eng::Input* in = eng::Input::current();
        if (in && in->map().has_action("interact") && hud->menu.empty() && !Game.is_busy() &&
            Game._tick_ms() >= Game.input_block_until && in->is_action_just_pressed("interact")) {
            // Items lying close go first, as on the isles.
            if (!Game.basket_full() && !_held_near().empty()) _pick_held();
            else if (near_dock(player->pos_f)) Game.travel(GameCore::SCENE_PORT, "dock");
            else if (Game.goal == 0) hud->talk("intro", [] { Game.set_flag("darma"); });
            else hud->talk("hint" + std::to_string(std::clamp(Game.goal, 1, 32)));
        }
        update_common(delta);
    }

    bool can_stand(eng::Vec2 p) override { return ell(p, ISLE, ISLE_RX - 8, ISLE_RY - 6) < 1.0; }

    bool water_at(eng::Vec2 p) override { return ell(p, POOL, POOL_RX, POOL_RY) < 1.0; }

    // The pick-up prompt over items lying within reach.
    void draw_over(eng::Canvas& c) override {
        if (Game.attract) return;
        const std::vector<DropState*> near = Game.basket_full() ? std::vector<DropState*>{} : _held_near();
        if (!near.empty()) _draw_pickup_prompt(c, near);
        else if (hud->menu.empty() && !Game.is_busy() && near_dock(player->pos_f))
            draw_key_prompt(c, player->pos_f + eng::Vec2{0, -44}, "TO KELABU");
    }

    void draw_ground(eng::Canvas& c) override {
        c.rect({0, 0, double(WW), double(WH)}, eng::Color::hex("2b6c8a"));
        auto ellipse = [&](eng::Vec2 at, double rx, double ry, eng::Color col) {
            std::vector<eng::Vec2> pts;
            for (int i = 0; i < 40; ++i) {
                const double a = 2 * M_PI * i / 40;
                pts.push_back(at + eng::Vec2{rx * std::cos(a), ry * std::sin(a)});
            }
            c.polygon(pts, col);
        };
        ellipse(ISLE, ISLE_RX + 4, ISLE_RY + 3, eng::Color::hex("e8d9a8"));
        ellipse(ISLE, ISLE_RX - 6, ISLE_RY - 6, eng::Color::hex("58b548"));
        ellipse(POOL, POOL_RX + 2, POOL_RY + 1, eng::Color::hex("3f8f6a"));
        ellipse(POOL, POOL_RX, POOL_RY, eng::Color::hex("5fb3c4"));
        Game.draw_text_centered(c, ISLE.x, ISLE.y - ISLE_RY + 14, "LINDUNG", GameCore::CREAM, GameCore::INK);
        c.rect({DOCK.x - 8, DOCK.y - 3, 40, 8}, eng::Color::hex("7a3b24"));
    }

    // Registers the test world under the isles scene's key.
    static void register_in(eng::SceneTree& tree) {
        if (!tree.has_scene(GameCore::SCENE_GARDEN))
            tree.register_scene(GameCore::SCENE_GARDEN, [] { return std::make_unique<TestIsleWorld>(); });
    }
};
