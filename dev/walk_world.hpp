#pragma once
// What the walk runs move and read of a world scene: the player's exact
// position and its collision move, the scene's walk test and size. The
// live one wraps the current world scene; tests give a grid of their own.
#include <memory>
#include <string>

#include "engine/core/math.hpp"

namespace eng { class Node; }

class WalkWorld {
public:
    virtual ~WalkWorld() = default;
    virtual std::string name() const = 0;
    // The player's exact position, and setting it alone (no camera, no drawing).
    virtual eng::Vec2 pos() const = 0;
    virtual void set_pos(eng::Vec2 p) = 0;
    // The player's own collision move, sliding and all.
    virtual void move_by(eng::Vec2 v) = 0;
    virtual bool can_stand(eng::Vec2 p) = 0;
    // The world's size in pixels.
    virtual int ww() const = 0;
    virtual int wh() const = 0;

    // The world scene `scene` as the walk runs see it; null when it is none or has no player.
    static std::unique_ptr<WalkWorld> live(eng::Node* scene);
};
