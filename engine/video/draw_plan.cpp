#include "engine/video/draw_plan.hpp"

#include <algorithm>

namespace eng {

namespace {

void add(std::vector<DrawBatch>& batches, const DrawCmd& c, uint32_t k) {
    const Texture* tex = draw_cmd_textured(c) ? c.texture.get() : nullptr;
    const ShaderProgram* sh = c.shader.get();
    if (!batches.empty()) {
        DrawBatch& b = batches.back();
        bool same_state = b.shader == sh && b.clipped == c.clipped && (!c.clipped || b.clip == c.clip);
        if (same_state) {
            if (draw_cmd_any_texture(c) || b.texture == tex) {
                ++b.count;
                return;
            }
            // A run of shapes only takes the first texture that comes along.
            if (!b.texture && !sh) {
                b.texture = tex;
                ++b.count;
                return;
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

}  // namespace

void DrawPlan::build(const std::vector<DrawCmd>& cmds) {
    order.clear();
    batches.clear();
    order.reserve(cmds.size());
    // One pass when the layers already come in order (the usual case); a
    // second, after the sort, only when they do not.
    bool sorted = true;
    int last_layer = 0;
    for (uint32_t i = 0; i < cmds.size(); ++i) {
        const DrawCmd& c = cmds[i];
        // A glyph or sprite without a texture has nothing to draw.
        if (draw_cmd_textured(c) && !c.texture) continue;
        if (!order.empty() && last_layer > c.layer) sorted = false;
        last_layer = c.layer;
        if (sorted) add(batches, c, uint32_t(order.size()));
        order.push_back(i);
    }
    if (sorted) return;
    std::stable_sort(order.begin(), order.end(),
                     [&](uint32_t a, uint32_t b) { return cmds[a].layer < cmds[b].layer; });
    batches.clear();
    for (uint32_t k = 0; k < order.size(); ++k) add(batches, cmds[order[k]], k);
}

}  // namespace eng
