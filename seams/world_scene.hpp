#pragma once
// What Game, the HUD seams and the film player ask of the current scene when
// it is a world scene. The world scenes derive from this beside eng::Node;
// any other scene simply is not one.
#include <array>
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

// A tree record of the isles as the developer runs read it (the scene keeps
// its own records; this is a copy of the fields the runs pick by).
struct TreeView {
    eng::Vec2 pos;
    int v = 0;                      // 1-3 a palm by size, 4 and up the other trees
    std::array<int, 3> sl{};        // the three bunch stages: 0 none, 1 unripe, 2 ripe
    int hp = 0, hp_max = 0;         // hp_max 0: not choppable
    bool felled = false, dead = false;
    double burn = 0.0;              // fuel seconds while burning
    std::string isle;
    bool palm() const { return v >= 1 && v <= 3; }
    bool ripe() const { return sl[0] == 2 || sl[1] == 2 || sl[2] == 2; }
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
    // While the place where the player sells is shut, the hour it opens;
    // nothing where nothing is sold, or while it is open.
    virtual std::optional<double> sale_opens_at() const { return std::nullopt; }

    // --- what the HUD, the front menu, the backpack and the player body ask;
    // a scene that cannot answers nothing, and calling is always safe.
    // The world point under a canvas point, through the camera; nothing for a
    // scene without one.
    virtual std::optional<eng::Vec2> screen_to_world(eng::Vec2 /*screen*/) const { return std::nullopt; }
    // The title screen's pointer moved or pressed over the world behind it.
    virtual void attract_pointer(eng::Vec2 /*screen*/) {}
    // A click on the title backdrop that hit no button, at a world point.
    virtual void attract_poke(eng::Vec2 /*wp*/) {}
    // Where the current goal is worked on, and the guided target; nothing when none.
    virtual std::optional<eng::Vec2> quest_point() const { return std::nullopt; }
    virtual std::optional<eng::Vec2> guide_point() const { return std::nullopt; }
    // Where the quest marker stood on the screen in the last frame drawn,
    // with the point it shows, so the HUD's cards can keep off it.
    virtual std::optional<eng::Rect2> marker_screen_rect() const { return std::nullopt; }
    // Lays items from the bag on the ground round the player; false when the
    // scene cannot, and the items are then not taken from the bag.
    virtual bool can_drop_items() const { return false; }
    virtual void drop_items(const std::vector<std::string>& /*ids*/) {}
    // The scene plans a guide path (the quest journal offers guiding).
    virtual bool can_update_guide() const { return false; }
    virtual void _update_guide(double /*delta*/) {}
    // Touch aim toward the nearest thing worth a swing from a point, as an
    // angle; nothing when the scene has none to offer.
    virtual std::optional<double> assist_aim(eng::Vec2 /*from*/) { return std::nullopt; }
    // The graphics settings changed (the light object calls it after its own update).
    virtual void gfx_changed() {}
    // Puts the player body at a world point at once (continuing a saved
    // player in the scene already running); false when the scene has none.
    virtual bool place_player(eng::Vec2 /*p*/) { return false; }
    // Where a saved position continues in this scene: itself when the player
    // can stand there, else the nearest ground or the player's own place. A
    // saved position is outside input and may lie in the sea or off the map.
    virtual eng::Vec2 resume_point(eng::Vec2 p) { return p; }

    // --- what the developer runs (dev/) pick in a scene; a scene answers
    // nothing for what it lacks, and a run that needs it ends saying so.
    // A point of the scene by the name of its field: the isles' "home_pt",
    // "truck", "pon", "dock", "darma_pt", "mill_pt", "bench", "giant",
    // "ulin_pt"; the harbour city's "sell_pt", "shop_pt", "spawn_pt".
    virtual std::optional<eng::Vec2> dev_point(const std::string& /*key*/) const { return std::nullopt; }
    // The world point of tile coordinates (the harbour city's t2s).
    virtual std::optional<eng::Vec2> tile_point(double /*ti*/, double /*tj*/) const { return std::nullopt; }
    // The scene's tree records in list order (the isles' trees).
    virtual std::vector<TreeView> dev_trees() const { return {}; }

    // The current scene of the tree as a world scene, or null.
    static WorldScene* of(eng::Node* scene);
    static WorldScene* current(eng::SceneTree* tree);
};
