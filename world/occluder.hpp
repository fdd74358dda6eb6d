#pragma once
// Something that can stand in front of the player (a tree, a shed): while
// the player's body is inside its rectangle and its feet are above the sort
// line, the node opens around the player (the see-through program), and
// closes again when the player comes out. Without the program the node
// fades as a whole instead.
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/node/node.hpp"
#include "engine/video/shader.hpp"
#include "world/node2d.hpp"

struct Occluder {
    static constexpr double RATE = 10.0;          // easing of the opening, per second
    static constexpr double FADE_TO = 0.42;       // opacity of a whole-node fade (no program)
    static constexpr double RADIUS = 17.0;        // world pixels of the opening

    eng::Rect2 rect;        // world pixels
    double sort_y = 0.0;    // the feet line: the player is behind while above it
    bool on = true;         // the scene's switch (off for a felled tree)
    eng::NodeRef<Node2D> node;   // what opens
    double amount = 0.0;    // 0 solid .. 1 fully open
    bool behind = false;    // the player is behind it this frame
    // The see-through material while open, and what each part drew with before.
    std::shared_ptr<eng::ShaderProgram> material;
    std::vector<std::pair<eng::NodeRef<Node2D>, std::shared_ptr<eng::ShaderProgram>>> saved;

    // One frame: whether a body box with feet at feet_y is behind, and the easing.
    void update(const eng::Rect2& body, double feet_y, double delta);
    // Shows the opening around a world point (puts the material on, or takes it off when closed).
    void apply(eng::Vec2 center, const std::shared_ptr<eng::ShaderProgram>& see_through);
};
