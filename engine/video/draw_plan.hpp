#pragma once
// The order and grouping in which a painter draws a canvas: requests sorted by
// layer (stable, so equal layers keep their order), then cut into runs that
// share texture, shader and clip. Each run is one draw call. Shared by the GL
// and null painters so both report the same figures.
#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/video/canvas.hpp"

namespace eng {

struct DrawBatch {
    uint32_t first = 0;       // into DrawPlan::order
    uint32_t count = 0;
    const Texture* texture = nullptr;        // null: the white texture (shapes)
    const ShaderProgram* shader = nullptr;   // null: the sprite shader
    bool clipped = false;
    Rect2 clip;
    int layer = 0;
};

struct DrawPlan {
    std::vector<uint32_t> order;   // indices into the canvas's commands
    std::vector<DrawBatch> batches;
    void build(const std::vector<DrawCmd>& cmds);
};

inline bool draw_cmd_textured(const DrawCmd& c) {
    return c.kind == DrawKind::Texture || c.kind == DrawKind::Glyph;
}

// Under the sprite shader a shape (rectangle, line, polygon, circle) ignores the
// texture (its vertices say "no texel"), so it joins whatever run it falls in:
// boxes and the text on them stay one draw call. A run of shapes alone uses
// the 1x1 white texture. Under a custom shader shapes sample the white texture.
inline bool draw_cmd_any_texture(const DrawCmd& c) { return !draw_cmd_textured(c) && !c.shader; }

}  // namespace eng
