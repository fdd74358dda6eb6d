#pragma once
// The vertices and indices of a planned canvas, in canvas pixels, one index
// range per batch. The GL painter uploads them as they are; kept apart from
// GL so its cost can be measured and its output tested without a context.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/video/draw_plan.hpp"

namespace eng {

struct DrawVertex {
    float x, y;        // canvas pixels, after the request's transform
    float u, v;        // texture coordinate; NO_TEXEL for shapes under the sprite shader
    float r, g, b, a;  // straight-alpha colour or modulation
    float wx, wy;      // position with the canvas view taken out (world)
};

class DrawGeometry {
public:
    static constexpr float NO_TEXEL = -2.f;

    void build(const std::vector<DrawCmd>& cmds, const DrawPlan& plan);

    std::vector<DrawVertex> verts;
    std::vector<uint32_t> idx;
    std::vector<uint32_t> batch_first;               // per batch, first index; one extra at the end
    std::vector<std::shared_ptr<Texture>> batch_tex; // per batch: its texture (null: white)

private:
    std::vector<uint32_t> poly_tmp_;
};

}  // namespace eng
