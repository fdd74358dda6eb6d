#pragma once
// Stands in for the isles scene until the world scenes are written: a plain
// sea with the home isle's name, no player and no HUD. It is a world scene
// for Game (the cursor, the close request and the film queue ask it), so the
// whole start-up and frame loop run against it.
#include "core/world_scene.hpp"
#include "engine/node/node.hpp"

namespace eng { class SceneTree; }

class PlaceholderWorld : public eng::Node, public WorldScene {
public:
    PlaceholderWorld();
    void _draw(eng::Canvas& c) override;
    // Registers the stand-in under the isles scene's key.
    static void register_in(eng::SceneTree& tree);
};
