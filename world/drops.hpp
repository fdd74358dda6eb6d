#pragma once
// Items lying on the ground of a world scene: tossed out of trees and
// trunks, laid down from the bag, bouncing, resting, picked up when the
// player comes close, and restored when a scene of their area starts.
//
// Every item has its saved record in Game.ground (GroundItem) and, while
// its scene is loaded, an entry here (DropState) with its motion and what
// the scene draws of it. An entry finds its record by the record's key, so
// two records of equal contents are never mixed up.
//
// The world scene base owns one of these (`ground_items`) and forwards
// drop_items, _spawn_drop, _restore_ground, _update_drops, _held_near,
// _pick_held, _draw_pickup_prompt and _drop_spot to it; `drops` of the
// scene is this list.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/game.hpp"
#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"
#include "engine/node/node.hpp"

namespace eng {
class Canvas;
class Texture;
}  // namespace eng
class BodyWorld;
class Node2D;
class ShadowEllipse;
class Sprite2D;
class player;

struct DropState {
    enum class State { Air, Rest, Fly };

    ItemId id;
    uint64_t record = 0;     // key of its GroundItem in Game.ground
    size_t _hint = 0;        // where the record stood when last found
    double x = 0.0, gy = 0.0;
    double z = 0.0;          // height above the ground, px
    double vx = 0.0;         // px/s
    double vz = 0.0;         // px/s, up is positive
    State state = State::Rest;
    double t = 0.0;          // s since the flight began
    eng::Vec2 from;
    bool thud = false;       // the landing sound and dust were given
    double delay = 0.0;      // s still hidden and frozen
    bool hold = false;

    // What is drawn of it: a node under the world's item layer at the rounded
    // ground point (`at`), shown once the delay has run out, with the 16 by
    // 16 sprite above it, and the 5 by 2 shadow beside it (not while flying).
    // A bare world gives no nodes; the rest still holds.
    eng::Vec2 at;
    bool visible = true;
    std::shared_ptr<eng::Texture> texture;
    eng::NodeRef<Node2D> node;
    eng::NodeRef<Sprite2D> spr;
    eng::NodeRef<ShadowEllipse> sh;
    eng::Vec2 sprite_offset() const;
    eng::Vec2 shadow_pos() const { return at + eng::Vec2{1.0, 0.0}; }
    bool shadow_visible() const { return visible && state != State::Fly; }
    static constexpr eng::Vec2 SHADOW_RADII{5.0, 2.0};
};

class Drops {
public:
    static constexpr double GRAVITY = 250.0;
    static constexpr double BOUNCE = 0.42;
    static constexpr double SLIDE_KEEP = 0.55;
    static constexpr double REST_SPEED = 18.0;
    static constexpr double RELEASE_MARGIN = 14.0;
    static constexpr double NEAR_MARGIN = 6.0;
    static inline const eng::Color FULL_COLOR = eng::Color::hex("f08a2e");

    // The scene's world answers the standing tests and shows the effects;
    // the player body is where items fly to. Either may be set later.
    explicit Drops(BodyWorld* world = nullptr, const ::player* body = nullptr);
    ~Drops();
    Drops(const Drops&) = delete;
    Drops& operator=(const Drops&) = delete;

    BodyWorld* world = nullptr;
    const ::player* body = nullptr;
    std::vector<DropState> drops;
    // The bag-full warning of the automatic pick-up was shown since the bag
    // last changed (every basket_changed clears it).
    bool _full_warned = false;

    // Pick-up radius with the "reach" talent.
    static double radius();
    // Ground distance to the player, the vertical part doubled.
    double dist(eng::Vec2 p) const;

    void drop_items(const std::vector<ItemId>& ids);
    void _spawn_drop(eng::Vec2 source, const ItemId& id, double delay = 0.0);
    void _restore_ground();
    void _update_drops(double delta);
    std::vector<DropState*> _held_near();
    void _pick_held();
    void _draw_pickup_prompt(eng::Canvas& c, const std::vector<DropState*>& nearby);
    eng::Vec2 _drop_spot(eng::Vec2 preferred, eng::Vec2 fallback) const;

    // The record of an entry in Game.ground, or null when it is not there.
    GroundItem* record_of(DropState& d);

private:
    void _create_drop(const GroundItem& rec, double height, double vx, double vz, double delay);
    void _start_flight(DropState& d);
    void _warn_full();
    // Puts the entry's nodes where its state says.
    void _place(DropState& d);
    void _free_nodes(DropState& d);
    bool _stands(eng::Vec2 p) const;
    eng::Vec2 _pos_f() const;
    eng::Vec2 _position() const;
    eng::Connection _bag_conn;
};
