#pragma once
// Something drawn into the shadow group: a flat silhouette in the shadow
// colour, composited once with the group's opacity. Each shadow has the
// lowest shadow level it shows at; the light object turns it on and off by
// the graphics settings, while the scene keeps its own switch (visible).
#include <string>

#include "world/node2d.hpp"

class ShadowNode : public Node2D {
public:
    explicit ShadowNode(std::string name = "Shadow", int min_level_ = 0)
        : Node2D(std::move(name)), min_level(min_level_) {}
    int min_level = 0;
    // Set by the light object from the shadow level (and the sun).
    bool enabled = true;
    // Moves with this node (a car, a person), at follow's position + follow_offset.
    void set_follow(Node2D* n, eng::Vec2 offset);
    eng::NodeRef<Node2D> follow;
    bool following = false;
    eng::Vec2 follow_offset;
    // Hidden with its follower (a hidden person casts nothing).
    bool hide_with_follow = true;

    // Takes the follower's place; false when the follower is gone or hidden.
    bool track();
    ShadowNode* as_shadow() override { return this; }
    void _draw2d(eng::Canvas& c) final;
    virtual void draw_shadow(eng::Canvas& c) = 0;
    // Lays the shadow along the sun's lean (ground offset per pixel of height).
    virtual void follow_sun(eng::Vec2 /*lean*/) {}
    // What it draws from (shapes: null, the white texture), so the group can
    // draw the shadows of one page together.
    virtual const void* draw_source() const { return nullptr; }
    void collect(SortContext&, const eng::Transform2D&, eng::Color) override {}
};
