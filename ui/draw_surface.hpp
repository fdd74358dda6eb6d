#pragma once
// A full-canvas drawing surface: a node that draws through the callback it
// is given, every frame, on its parent's layer. It takes no input.
#include <functional>
#include <utility>

#include "engine/node/node.hpp"

class DrawSurface : public eng::Node {
public:
    explicit DrawSurface(std::string name, std::function<void(eng::Canvas&)> draw)
        : eng::Node(std::move(name)), draw_(std::move(draw)) {}
    void _draw(eng::Canvas& c) override {
        if (draw_) draw_(c);
    }

private:
    std::function<void(eng::Canvas&)> draw_;
};
