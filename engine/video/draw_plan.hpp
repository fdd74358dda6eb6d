#pragma once
// The order and grouping in which a painter draws a canvas: requests sorted by
// layer (stable, so equal layers keep their order), then cut into runs that
// share texture, shader and clip. Each run is one draw call. Shared by the GL
// and null painters so both report the same figures.
//
// A plan may take a range of layers only (a render pass). Sprites of one
// atlas page count as one texture. A canvas group (Canvas::begin_group)
// becomes runs of its own, drawn into the group's picture first, and one
// run for the composite where the group began; a group with no members in
// the plan draws nothing at all.
#include <climits>
#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/video/canvas.hpp"

namespace eng {

struct DrawBatch {
    uint32_t first = 0;       // into DrawPlan::order
    uint32_t count = 0;
    const Texture* texture = nullptr;        // null: the white texture (shapes); an atlas page for views
    const ShaderProgram* shader = nullptr;   // null: the sprite shader
    bool clipped = false;
    Rect2 clip;
    int layer = 0;
    uint16_t group = 0;       // nonzero: draws the picture of this group (one request)
};

struct DrawGroupPlan {
    uint16_t id = 0;
    uint32_t first_batch = 0, batch_count = 0;   // the members' runs
    uint32_t composite_batch = 0;                // the run that draws the group's picture
};

struct DrawPlan {
    std::vector<uint32_t> order;   // indices into the canvas's commands: group members first
    std::vector<DrawBatch> batches;   // the groups' runs first, then the main runs from main_first
    std::vector<DrawGroupPlan> groups;
    uint32_t main_first = 0;
    void build(const std::vector<DrawCmd>& cmds, int first_layer = INT_MIN, int last_layer = INT_MAX);

private:
    std::vector<uint32_t> main_;   // scratch, kept to spare an allocation a frame
};

inline bool draw_cmd_textured(const DrawCmd& c) {
    return c.kind == DrawKind::Texture || c.kind == DrawKind::Glyph;
}

// Under the sprite shader a shape (rectangle, line, polygon, circle) ignores the
// texture (its vertices say "no texel"), so it joins whatever run it falls in:
// boxes and the text on them stay one draw call. A run of shapes alone uses
// the 1x1 white texture. Under a custom shader shapes sample the white texture.
inline bool draw_cmd_any_texture(const DrawCmd& c) {
    return !draw_cmd_textured(c) && !c.shader && c.kind != DrawKind::Group;
}

}  // namespace eng
