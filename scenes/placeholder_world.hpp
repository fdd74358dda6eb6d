#pragma once
// Stands in for the isles scene until the world scenes are written: a plain
// sea with the home isle's name and the real HUD over it, but no player. It
// is a world scene for Game (the cursor, the close request and the film
// queue ask it), so the whole start-up and frame loop run against it. The
// use key talks to PAK DARMA as the isles will: his welcome first, which
// completes the first goal, then his advice for the goal at hand.
#include "core/world_scene.hpp"
#include "engine/node/node.hpp"

namespace eng { class SceneTree; }
class Hud;

class PlaceholderWorld : public eng::Node, public WorldScene {
public:
    PlaceholderWorld();
    void _process(double delta) override;
    void _draw(eng::Canvas& c) override;
    HudIface* hud_iface() override;
    // Registers the stand-in under the isles scene's key.
    static void register_in(eng::SceneTree& tree);

    Hud* hud = nullptr;
};
