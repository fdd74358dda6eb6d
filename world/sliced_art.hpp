#pragma once
// A picture cut into 4-px columns, each sorted by its own ground line, so
// that a house or a cart is in front of what stands behind its near corner
// and behind what stands before its far side. Empty columns are left out and
// each column keeps only its opaque rows.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/video/shader.hpp"
#include "engine/video/texture.hpp"
#include "world/node2d.hpp"

class SlicedArt : public Node2D {
public:
    static constexpr int SLICE = 4;

    struct Column {
        eng::Rect2 dst;   // world pixels (the node stays at the origin)
        eng::Rect2 src;   // texture pixels
        double key = 0.0;
    };

    // Cuts the region of the texture placed with its top-left at `top_left`;
    // key_at(world x of the column's middle, world y of its lowest opaque row + 1)
    // gives each column's depth key.
    SlicedArt(std::shared_ptr<eng::Texture> tex, eng::Rect2 region, eng::Vec2 top_left,
              const std::function<double(double mid_x, double foot_y)>& key_at, std::string name = "Sliced");

    std::shared_ptr<eng::Texture> texture;
    eng::Rect2 region;
    eng::Vec2 top_left;
    std::shared_ptr<eng::ShaderProgram> material;

    const std::vector<Column>& columns() const { return cols_; }

    void _draw2d(eng::Canvas& c) override;
    void collect(SortContext& list, const eng::Transform2D& parent, eng::Color parent_mod) override;
    std::optional<eng::Rect2> local_bounds() const override { return bounds_; }

private:
    std::vector<Column> cols_;
    eng::Rect2 bounds_;
};
