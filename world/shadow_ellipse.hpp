#pragma once
// A contact shadow: a filled ellipse on the ground under a person, a rock or
// a cart, shown at every shadow level.
#include <string>
#include <vector>

#include "world/shadow_node.hpp"

class ShadowEllipse : public ShadowNode {
public:
    ShadowEllipse(double rx_, double ry_, std::string name = "ShadowEllipse")
        : ShadowNode(std::move(name), 0), rx(rx_), ry(ry_) {}
    double rx, ry;
    void draw_shadow(eng::Canvas& c) override;
    std::optional<eng::Rect2> local_bounds() const override { return eng::Rect2(-rx, -ry, 2 * rx, 2 * ry); }

private:
    std::vector<eng::Vec2> _pts;
};
