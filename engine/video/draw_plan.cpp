#include "engine/video/draw_plan.hpp"

#include <algorithm>

namespace eng {

void DrawPlan::build(const std::vector<DrawCmd>& cmds) {
    order.clear();
    batches.clear();
    order.reserve(cmds.size());
    bool sorted = true;
    for (uint32_t i = 0; i < cmds.size(); ++i) {
        const DrawCmd& c = cmds[i];
        // A glyph or sprite without a texture has nothing to draw.
        if (draw_cmd_textured(c) && !c.texture) continue;
        if (!order.empty() && cmds[order.back()].layer > c.layer) sorted = false;
        order.push_back(i);
    }
    if (!sorted) {
        std::stable_sort(order.begin(), order.end(),
                         [&](uint32_t a, uint32_t b) { return cmds[a].layer < cmds[b].layer; });
    }
    for (uint32_t k = 0; k < order.size(); ++k) {
        const DrawCmd& c = cmds[order[k]];
        const Texture* tex = draw_cmd_textured(c) ? c.texture.get() : nullptr;
        const ShaderProgram* sh = c.shader.get();
        const bool any = draw_cmd_any_texture(c);
        if (!batches.empty()) {
            DrawBatch& b = batches.back();
            bool same_state = b.shader == sh && b.clipped == c.clipped && (!c.clipped || b.clip == c.clip);
            if (same_state) {
                if (any || b.texture == tex) {
                    ++b.count;
                    continue;
                }
                // A run of shapes only takes the first texture that comes along.
                if (!b.texture && !sh) {
                    b.texture = tex;
                    ++b.count;
                    continue;
                }
            }
        }
        DrawBatch nb;
        nb.first = k;
        nb.count = 1;
        nb.texture = tex;
        nb.shader = sh;
        nb.clipped = c.clipped;
        nb.clip = c.clip;
        nb.layer = c.layer;
        batches.push_back(nb);
    }
}

}  // namespace eng
