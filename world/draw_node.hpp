#pragma once
// A drawing node: its drawing is a callback, called each frame the node is
// drawn (the world's ground, fx, glow, overlay and rain layers).
#include <functional>
#include <string>

#include "world/node2d.hpp"

class DrawNode : public Node2D {
public:
    explicit DrawNode(std::string name = "Draw", std::function<void(eng::Canvas&)> fn = {})
        : Node2D(std::move(name)), on_draw(std::move(fn)) {}
    std::function<void(eng::Canvas&)> on_draw;
    void _draw2d(eng::Canvas& c) override {
        if (on_draw) on_draw(c);
    }
    // A callback may draw anywhere.
    bool draws_nothing() const override { return false; }
};
