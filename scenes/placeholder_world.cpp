#include "scenes/placeholder_world.hpp"

#include <memory>

#include "core/game.hpp"
#include "engine/node/scene_tree.hpp"
#include "engine/video/canvas.hpp"

PlaceholderWorld::PlaceholderWorld() : eng::Node("Garden") { layer = 1; }

void PlaceholderWorld::_draw(eng::Canvas& c) {
    c.rect({0, 0, double(GameCore::VW), double(GameCore::VH)}, eng::Color::hex("2b6c8a"));
    Game.draw_text_centered(c, GameCore::VW / 2.0, GameCore::VH / 2.0 - 4, "LINDUNG", GameCore::CREAM,
                            GameCore::INK);
}

void PlaceholderWorld::register_in(eng::SceneTree& tree) {
    if (!tree.has_scene(GameCore::SCENE_GARDEN))
        tree.register_scene(GameCore::SCENE_GARDEN, [] { return std::make_unique<PlaceholderWorld>(); });
}
