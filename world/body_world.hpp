#pragma once
// What the player body and the items on the ground ask of the world scene
// they are in: the standing and water tests, pixel snapping, the aim help of
// the touch scheme, the mouse in world pixels, effects, floating texts, key
// prompts and sounds, the scene's area and size, and where items are drawn.
// The world scene base answers through WorldBody; every answer has a neutral
// default so a body can also live in a bare test world.
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/math.hpp"

namespace eng { class Canvas; }
class Node2D;
class ShadowEllipse;

class BodyWorld {
public:
    virtual ~BodyWorld() = default;

    // Walk test: a body may stand at p.
    virtual bool can_stand(eng::Vec2 /*p*/) const { return true; }
    // Wading water at p (the body sinks in and walks at half speed).
    virtual bool water_at(eng::Vec2 /*p*/) const { return false; }
    // A world point snapped to whole screen pixels.
    virtual eng::Vec2 px_snap(eng::Vec2 v) const { return {std::round(v.x), std::round(v.y)}; }
    // The aim the scene suggests for a body at `from` in the touch scheme, as
    // an angle of (dx, 2 dy); nothing where the scene has no suggestion.
    virtual std::optional<double> assist_aim(eng::Vec2 /*from*/) { return std::nullopt; }
    // A canvas point (0..640, 0..360) in world pixels.
    virtual eng::Vec2 screen_to_world(eng::Vec2 screen) const { return screen; }

    // Effects: a burst of particles of a kind ("dust", "pickup", ...) at a
    // world point, and a floating text rising from one.
    virtual void burst(const std::string& /*kind*/, eng::Vec2 /*at*/) {}
    virtual void add_float(eng::Vec2 /*at*/, const std::string& /*text*/, eng::Color /*col*/) {}
    // One key prompt: "E " and the text, pointing down at center.
    virtual void draw_key_prompt(eng::Canvas& /*c*/, eng::Vec2 /*center*/, const std::string& /*text*/) {}
    // An effect sound, at its own volume plus vol_db.
    virtual void play(const std::string& name, double vol_db = 0.0);

    // The scene's area as items on the ground record it: "garden" or "port".
    virtual std::string area() const { return "garden"; }
    // The world's size in pixels (WW, WH).
    virtual eng::Vec2 world_size() const { return {640.0, 360.0}; }

    // Where items on the ground are drawn: the depth-sorted layer their nodes
    // go under, and a contact shadow of radii 5 by 2 on the ground at p. A
    // bare world draws nothing and gives neither.
    virtual Node2D* item_layer() { return nullptr; }
    virtual ShadowEllipse* add_item_shadow(eng::Vec2 /*p*/) { return nullptr; }
};
