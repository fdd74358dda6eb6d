#pragma once
// What Game, the HUD seams and the film player ask of the current scene when
// it is a world scene. The world scenes derive from this beside eng::Node;
// any other scene simply is not one.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace eng { class Node; class SceneTree; class Texture; }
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

// One isle of the map: its name ("" for an unnamed rock) and its ellipse
// in world pixels. Row i of MapPoints::isles is the isle of mask id i + 1.
struct MapIsle {
    std::string name;
    double cx = 0, cy = 0, rx = 0, ry = 0;
};

// What the map screen and the minimap show of a world that has a map. Points
// are in world pixels; a map pixel covers `scale` of them. The mill and the
// elder tree are absent at the zero point.
struct MapPoints {
    std::shared_ptr<eng::Texture> tex;    // the map image
    std::shared_ptr<eng::Texture> mask;   // r: isle id / 255, g: water class, b: shore distance * 8 / 255
    double scale = 1.0;
    eng::Vec2 player, home, boat, mill, elder;
    std::vector<eng::Vec2> gaps, fires;
    std::optional<eng::Vec2> quest, guide;
    std::vector<eng::Vec2> guide_path;
    std::vector<MapIsle> isles;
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
    // The ids of the items lying on this scene's ground; nothing for a scene
    // that keeps no ground items.
    virtual std::optional<std::vector<std::string>> drop_ids() const { return std::nullopt; }
    // The map data of a world that has a map; nothing elsewhere.
    virtual std::optional<MapPoints> map_points() const { return std::nullopt; }

    // The current scene of the tree as a world scene, or null.
    static WorldScene* of(eng::Node* scene);
    static WorldScene* current(eng::SceneTree* tree);
};
