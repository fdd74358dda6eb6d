#pragma once
// A water reflection: the caster's current frame mirrored about a water
// line, drawn on the reflections layer over the water (the reflection
// shader ripples it and keeps it to the water mask). Trees standing by the
// shore and the wading player have one.
#include <memory>
#include <string>

#include "engine/video/shader.hpp"
#include "world/node2d.hpp"
#include "world/sprite2d.hpp"

class Reflection : public Node2D {
public:
    Reflection(eng::NodeRef<Sprite2D> caster_, double width_, int rows_, std::string name = "Reflection")
        : Node2D(std::move(name)), caster(caster_), width(width_), rows(rows_) {}

    eng::NodeRef<Sprite2D> caster;
    double width;       // frame width taken from the caster
    int rows;           // at most this many rows above the line are mirrored
    double left = 0.0;  // world x of the frame's left edge
    double line = 0.0;  // world y of the water line: the mirror
    std::shared_ptr<eng::ShaderProgram> material;

    // The caster's frame rows mirrored: source (texture pixels) and where they land.
    bool parts(eng::Rect2& src, eng::Rect2& dst, bool& flip_h) const;
    void _draw2d(eng::Canvas& c) override;
    std::optional<eng::Rect2> local_bounds() const override {
        return eng::Rect2(left, line, width, double(rows));
    }
    void collect(SortContext&, const eng::Transform2D&, eng::Color) override {}
};
