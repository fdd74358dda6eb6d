#pragma once
// A shadow given by its shape: a flat polygon on the ground (a cart's
// shade), a footprint raised to a height (a house seen as a box), or a solid
// of points at heights (roofs, cars); the last two are laid along the sun as
// the hull of their points and of those points moved by their height.
#include <string>
#include <vector>

#include "world/shadow_node.hpp"

struct Point3 {
    double x = 0, y = 0, h = 0;
};

class ShadowShape : public ShadowNode {
public:
    enum class Kind { Flat, Box, Solid };
    ShadowShape(Kind k, std::vector<Point3> pts, int min_level_, std::string name = "ShadowShape")
        : ShadowNode(std::move(name), min_level_), kind(k), points(std::move(pts)) {}

    Kind kind;
    // Local points: for Flat and Box the footprint (h of Box points is the
    // box height), for Solid the corners at their heights.
    std::vector<Point3> points;
    // The polygon drawn, in local coordinates, rebuilt by lay().
    std::vector<eng::Vec2> poly;

    // Lays the shape along the sun's lean (ground offset per pixel of height).
    void lay(eng::Vec2 lean);
    void follow_sun(eng::Vec2 lean) override {
        if (kind != Kind::Flat) lay(lean);
    }
    void draw_shadow(eng::Canvas& c) override;
    std::optional<eng::Rect2> local_bounds() const override;

    // The convex hull, counter-clockwise, without repeated points.
    static std::vector<eng::Vec2> hull(std::vector<eng::Vec2> pts);
};
