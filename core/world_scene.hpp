#pragma once
// What Game, the HUD seams and the film player ask of the current scene when
// it is a world scene. The world scenes derive from this beside eng::Node;
// any other scene simply is not one.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/math.hpp"

namespace eng { class Node; class SceneTree; }
class HudIface;

// What the HUD shows of the player body each frame: stamina, the swing, and
// the dash's cooldown (the fraction of it still to run) and cost.
struct PlayerGauge {
    double stamina = 100.0;
    bool swinging = false;
    double dash_wait = 0.0;
    bool dashing = false;
    double dash_cost = 0.0;
};

class WorldScene {
public:
    virtual ~WorldScene() = default;
    // The scene's HUD; null while it has none.
    virtual HudIface* hud_iface() { return nullptr; }
    // The player body is there, and where it stands.
    virtual bool has_player() const { return false; }
    virtual std::optional<eng::Vec2> player_position() const { return std::nullopt; }
    // A film camera point by key; nothing for keys the scene does not know.
    virtual std::optional<eng::Vec2> cine_point(const std::string& /*key*/) const { return std::nullopt; }
    // Tick time (Game._tick_ms) at which the scene last drew a key prompt, so
    // something to use is in reach; nothing while it never drew one.
    virtual std::optional<int64_t> prompt_ms() const { return std::nullopt; }
    // The player body's gauges for the HUD; nothing while there is no body.
    virtual std::optional<PlayerGauge> player_gauge() const { return std::nullopt; }
    // The scene has map data (the isles): the minimap shows and the map opens.
    virtual bool has_map() const { return false; }

    // The current scene of the tree as a world scene, or null.
    static WorldScene* of(eng::Node* scene);
    static WorldScene* current(eng::SceneTree* tree);
};
