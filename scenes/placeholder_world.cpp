#include "scenes/placeholder_world.hpp"

#include <algorithm>
#include <memory>
#include <string>

#include "core/game.hpp"
#include "engine/input/input.hpp"
#include "engine/node/scene_tree.hpp"
#include "engine/video/canvas.hpp"
#include "hud/hud.hpp"

PlaceholderWorld::PlaceholderWorld() : eng::Node("Garden") {
    layer = 1;
    auto h = std::make_unique<Hud>();
    h->label = "LINDUNG";
    h->show_tool = true;
    h->hint = Hud::CONTROL_HINT;
    hud = static_cast<Hud*>(add_child_node(std::move(h)));
}

HudIface* PlaceholderWorld::hud_iface() { return hud; }

void PlaceholderWorld::_process(double /*delta*/) {
    eng::Input* in = eng::Input::current();
    if (!hud || !in || !in->map().has_action("interact")) return;
    if (!hud->menu.empty() || Game.is_busy() || Game._tick_ms() < Game.input_block_until) return;
    if (!in->is_action_just_pressed("interact")) return;
    if (Game.goal == 0) hud->talk("intro", [] { Game.set_flag("darma"); });
    else hud->talk("hint" + std::to_string(std::clamp(Game.goal, 1, 32)));
}

void PlaceholderWorld::_draw(eng::Canvas& c) {
    c.rect({0, 0, double(GameCore::VW), double(GameCore::VH)}, eng::Color::hex("2b6c8a"));
    Game.draw_text_centered(c, GameCore::VW / 2.0, GameCore::VH / 2.0 - 4, "LINDUNG", GameCore::CREAM,
                            GameCore::INK);
}

void PlaceholderWorld::register_in(eng::SceneTree& tree) {
    if (!tree.has_scene(GameCore::SCENE_GARDEN))
        tree.register_scene(GameCore::SCENE_GARDEN, [] { return std::make_unique<PlaceholderWorld>(); });
}
