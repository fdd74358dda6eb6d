#pragma once
// The vertices and indices of a planned canvas, in canvas pixels, one index
// range per batch. The GL painter uploads them as they are; kept apart from
// GL so its cost can be measured and its output tested without a context.
//
// Atlas views are mapped onto their page here: texture coordinates are the
// page's. Each vertex also carries the source rectangle of its request in
// those coordinates (u0, v0, u1, v1), so a shader can keep its samples
// inside the sprite or find where in the sprite a fragment lies.
//
// A group's composite is one quad over the group's bounds (whole canvas
// pixels, inside the canvas), with texture coordinates into the group's
// picture (canvas position / canvas size) and its colour premultiplied.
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
    float ru0, rv0, ru1, rv1;   // the request's source rectangle in texture coordinates (0 for shapes)
};

class DrawGeometry {
public:
    static constexpr float NO_TEXEL = -2.f;

    // canvas_w, canvas_h: the canvas size, for the coordinates of group pictures.
    void build(const std::vector<DrawCmd>& cmds, const DrawPlan& plan, int canvas_w = 640, int canvas_h = 360);

    std::vector<DrawVertex> verts;
    std::vector<uint32_t> idx;
    std::vector<uint32_t> batch_first;               // per batch, first index; one extra at the end
    std::vector<std::shared_ptr<Texture>> batch_tex; // per batch: its texture (null: white; a page for views)
    std::vector<Rect2> group_bounds;                 // per plan group: its bounds in canvas pixels

private:
    std::vector<uint32_t> poly_tmp_;
};

}  // namespace eng
