#pragma once
// Stands in for the isles scene until the world scenes are written: a world
// scene on the world framework with a plain sea, a small isle and the home
// isle's name, the player body walking, wading, swinging and dashing on it,
// items on its ground, and the real HUD over it. Game
// and the film player see a world scene (cursor, close request, film queue),
// so the whole start-up and frame loop run against it. The use key talks to
// PAK DARMA as the isles will: his welcome first, which completes the first
// goal, then his advice for the goal at hand. At the dock the use key sails
// to the harbour city.
#include "world/world_base.hpp"

namespace eng { class SceneTree; }

class PlaceholderWorld : public world_base {
public:
    PlaceholderWorld();
    void _ready() override;
    void _process(double delta) override;
    void draw_ground(eng::Canvas& c) override;
    // The pick-up prompt over items lying within reach, else the boat's at the dock.
    void draw_over(eng::Canvas& c) override;
    bool can_stand(eng::Vec2 p) override;
    bool water_at(eng::Vec2 p) override;
    // The film points of the home isle; the other isles are not here, so
    // films skip the shots that name them.
    std::optional<eng::Vec2> cine_point(const std::string& key) const override;
    // Registers the stand-in under the isles scene's key.
    static void register_in(eng::SceneTree& tree);
};
