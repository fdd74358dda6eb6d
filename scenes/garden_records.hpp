#pragma once
// The plain records of the isles scene: trees and palms, elliptic obstacles,
// the interaction site, hens, leaves, footprints, ripples, swing trails,
// butterflies and fireflies. They hold no logic; the scene (scenes/garden.hpp)
// owns and updates them.
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/run_keys.hpp"
#include "engine/core/math.hpp"
#include "engine/video/canvas.hpp"

class Node2D;
class Sprite2D;
class ProjectedShadow;
class Reflection;
class ShadowEllipse;
struct Occluder;

// One tree or palm of the isles, in scene-data order.
struct TreeRecord {
    eng::Vec2 pos;                 // the foot
    int v = 0;                     // 1-3 palm, 4-9 forest, other values scenery
    std::string isle;
    bool wana = false;             // stands on RIMBA, the forest isle
    TreeKey key;
    int idx = 0;                   // position in the scene's list
    int phase = 0;                 // sway frame offset
    int hp = 0, hp_max = 0;        // 0 for palms and scenery
    std::array<int, 3> sl{0, 0, 0};          // bunch stages: 0 none, 1 unripe, 2 ripe
    std::array<double, 3> tm{0, 0, 0};       // seconds to each slot's next stage
    int cut = 0;                   // cut power gathered on the current ripe bunch (not saved)
    bool dead = false;             // unproductive palm
    bool felled = false;
    double regrow = 0.0;           // seconds until a stump regrows; 1e9 never
    bool charred = false;
    bool bare = false;
    double burn = 0.0, spread = 0.0;   // fire fuel left and time to the next spread
    double shake = 0.0;
    double hp_show = 0.0;
    bool brushed = false;
    // Has a TreeState in Game.tree_states that the frame keeps current.
    bool stored = false;
    Node2D* node = nullptr;
    Sprite2D* base = nullptr;      // "tree_%d", 4 sway frames
    Sprite2D* stump = nullptr;
    std::array<Sprite2D*, 3> fruit{nullptr, nullptr, nullptr};
    ProjectedShadow* shadow = nullptr;
    Occluder* occ = nullptr;
    Reflection* refl = nullptr;
    // The running fall: seconds since it began, below 0 when none, and its side.
    double fall_t = -1.0;
    int fall_side = 1;
    bool fall_by_worker = false;
    // The grow-in after regrowth or planting: seconds since it began, its
    // length and starting scale; below 0 when none.
    double grow_t = -1.0, grow_len = 0.5, grow_from = 0.4;

    bool is_palm() const { return v >= 1 && v <= 3; }
};

// One elliptic obstacle; `t` is set for trees, whose ellipse shrinks while felled.
struct ObstacleEllipse {
    eng::Vec2 pos;
    double rx = 0, ry = 0;
    const TreeRecord* t = nullptr;
};

// The one place the use key serves this frame; k empty for none.
struct InteractSite {
    std::string k;          // "pick", "bridge", "bench", "ulin", "eseed", "npc", "plant", "stump"
    int b = -1;             // bridge index for "bridge"
    std::string id;         // region person for "npc"
    TreeRecord* t = nullptr;   // the stump for "plant" and "stump"
    bool empty() const { return k.empty(); }
};

struct Hen {
    std::string kind = "chicken";   // or "chick"
    eng::Vec2 pos, home, tgt;
    double wait = 1.0, panic = 0.0, hop = 0.0;
    int face = 1;
    bool up = false;
    double flip_cd = 0.0, stk = 0.0, at = 0.0;
    int w = 14, h = 13;
    Node2D* node = nullptr;
    Sprite2D* spr = nullptr;
    ShadowEllipse* sh = nullptr;
};

// A falling leaf or wood chip.
struct Leaf {
    eng::Vec2 p, v;
    double t = 0.0;
    double gy = 0.0;
    eng::Color c;
};

struct Footprint {
    eng::Vec2 p;
    double t = 0.0;
    bool wet = false, soil = false;
    double life = 3.0;
};

struct Ripple {
    eng::Vec2 p;
    double t = 0.0;
};

struct SwingTrail {
    eng::Vec2 p;
    double a = 0.0;
    int s = 0;
    double t = 0.0;
};

struct Butterfly {
    Sprite2D* spr = nullptr;
    eng::Vec2 home;
    double ph = 0.0, sp = 0.7;
};

struct Firefly {
    eng::Vec2 p;
    double ph = 0.0, sp = 1.0;
};

// A broken bridge: its plank ends, the gap ends (27 and 73 per cent of the
// way), its middle, whether it is mended, and the 4-px cells of its gap.
struct BridgeRecord {
    std::string isle;
    eng::Vec2 a, b, ga, gb, mid;
    bool built = false;
    std::set<int64_t> gap;
};

// A placed region person: where they stand and on which isle.
struct RegionSpot {
    std::string id;
    eng::Vec2 pt;
    std::string isle;
};
