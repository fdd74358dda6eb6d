/*
 * Runs a one-isle scene on the shared world base: set-up places the player at the isle's centre,
 * and every frame settles whether the player may move, ticks the player, handles the interact key
 * and then runs the common update. One centre and one pair of radii drive both the drawn ellipses
 * and the walking test, so picture and footing change together.
 */
#include "scenes/placeholder_world.hpp"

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

namespace {
constexpr eng::Vec2 ISLE{320, 190};
constexpr double ISLE_RX = 150, ISLE_RY = 70;
}  // namespace

PlaceholderWorld::PlaceholderWorld() : world_base("Garden") {}

void PlaceholderWorld::_ready() {
    setup_world("", GameCore::VW, GameCore::VH, "LINDUNG", true);
    hud->hint = Hud::CONTROL_HINT;
    player->place(ISLE);
    cam_f = player->pos_f + eng::Vec2{0, -6};
    update_common(0.0);
}

void PlaceholderWorld::_process(double delta) {
    // Decided before the tick, so the flag the player carries into it belongs to this frame.
    player->frozen = Game.is_busy() || Game.attract || !hud->menu.empty();
    player->tick(delta);
    eng::Input* in = eng::Input::current();
    if (in && in->map().has_action("interact") && hud->menu.empty() && !Game.is_busy() &&
        Game._tick_ms() >= Game.input_block_until && in->is_action_just_pressed("interact")) {
        // Any later goal picks its text by number, held to 1 through 32, so goal 40 still asks for
        // "hint32".
        if (Game.goal == 0) hud->talk("intro", [] { Game.set_flag("darma"); });
        else hud->talk("hint" + std::to_string(std::clamp(Game.goal, 1, 32)));
    }
    update_common(delta);
}

bool PlaceholderWorld::can_stand(eng::Vec2 p) {
    // Footing ends 142 px across and 64 px down from the centre, just within the grass drawn at
    // 144 and 64.
    const double dx = (p.x - ISLE.x) / (ISLE_RX - 8), dy = (p.y - ISLE.y) / (ISLE_RY - 6);
    return dx * dx + dy * dy < 1.0;
}

void PlaceholderWorld::draw_ground(eng::Canvas& c) {
    c.rect({0, 0, double(WW), double(WH)}, eng::Color::hex("2b6c8a"));
    auto ellipse = [&](double rx, double ry, eng::Color col) {
        std::vector<eng::Vec2> pts;
        for (int i = 0; i < 40; ++i) {
            const double a = 2 * M_PI * i / 40;
            pts.push_back(ISLE + eng::Vec2{rx * std::cos(a), ry * std::sin(a)});
        }
        c.polygon(pts, col);
    };
    ellipse(ISLE_RX + 4, ISLE_RY + 3, eng::Color::hex("e8d9a8"));
    ellipse(ISLE_RX - 6, ISLE_RY - 6, eng::Color::hex("58b548"));
    Game.draw_text_centered(c, ISLE.x, ISLE.y - ISLE_RY + 14, "LINDUNG", GameCore::CREAM, GameCore::INK);
}

void PlaceholderWorld::register_in(eng::SceneTree& tree) {
    // A scene already registered under the key stays in place, so a second call changes nothing.
    if (!tree.has_scene(GameCore::SCENE_GARDEN))
        tree.register_scene(GameCore::SCENE_GARDEN, [] { return std::make_unique<PlaceholderWorld>(); });
}
