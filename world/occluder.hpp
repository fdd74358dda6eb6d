#pragma once
// Something that can stand in front of the player (a tree, a shed): while
// the player's body is inside its rectangle and its feet are above the sort
// line, the node fades to see-through, and back when the player comes out.
#include "engine/core/math.hpp"
#include "engine/node/node.hpp"
#include "world/node2d.hpp"

struct Occluder {
    static constexpr double SEE_THROUGH = 0.42;   // opacity while the player is behind
    static constexpr double RATE = 10.0;          // fade speed, per second

    eng::Rect2 rect;        // world pixels
    double sort_y = 0.0;    // the feet line: the player is behind while above it
    bool on = true;         // the scene's switch (off for a felled tree)
    eng::NodeRef<Node2D> node;   // what fades
    double alpha = 1.0;     // current opacity
    bool behind = false;    // the player is behind it this frame

    // One frame: whether a body box with feet at feet_y is behind, and the fade.
    void update(const eng::Rect2& body, double feet_y, double delta);
};
