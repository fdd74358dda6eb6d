/*
 * Turns recorded draw commands into an index list and the runs that each become one draw call.
 * DrawPlan::build first sorts the commands into a main list and one member list per group, then
 * emits the groups' runs, and last the main runs. All of them are appended to the same order and
 * batches vectors, so a run's first is the length of order when it was opened. Layers decide only
 * the sorting: one run may span several layers and keeps the layer of its first command.
 */
#include "engine/video/draw_plan.hpp"

#include <algorithm>

#include "engine/video/texture.hpp"

namespace eng {

namespace {

// Extends the last batch by c or opens a new one. Only batches from floor on may be extended,
// which keeps a group's members out of the runs made before it. k is the position c will take in
// order, so the caller must push it right after.
void add(std::vector<DrawBatch>& batches, size_t floor, const DrawCmd& c, uint32_t k) {
    const Texture* tex = draw_cmd_textured(c) ? c.texture->draw_texture() : nullptr;
    const ShaderProgram* sh = c.shader.get();
    const bool composite = c.kind == DrawKind::Group;
    if (batches.size() > floor && !composite) {
        DrawBatch& b = batches.back();
        bool same_state = b.group == 0 && b.shader == sh && b.clipped == c.clipped && (!c.clipped || b.clip == c.clip);
        if (same_state) {
            if (draw_cmd_any_texture(c) || b.texture == tex) {
                ++b.count;
                return;
            }
            // A run of shapes only takes the first texture that comes along.
            if (!b.texture && !sh) {
                // Rectangle, glyph of page A, rectangle gives one batch of three with texture A; a
                // glyph of page B then opens another. With a custom shader this is barred, because
                // its shapes sample the white texture.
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
    nb.group = composite ? c.group : 0;
    batches.push_back(nb);
}

bool by_layer_sorted(const std::vector<DrawCmd>& cmds, const std::vector<uint32_t>& ids) {
    for (size_t i = 1; i < ids.size(); ++i)
        if (cmds[ids[i - 1]].layer > cmds[ids[i]].layer) return false;
    return true;
}

}  // namespace

void DrawPlan::build(const std::vector<DrawCmd>& cmds, int first_layer, int last_layer) {
    order.clear();
    batches.clear();
    groups.clear();
    main_first = 0;
    order.reserve(cmds.size());
    auto in_range = [&](const DrawCmd& c) { return c.layer >= first_layer && c.layer <= last_layer; };

    // Groups are rare: the common frame takes the one-pass path below.
    bool any_group = false;
    for (const DrawCmd& c : cmds)
        if (c.group) {
            any_group = true;
            break;
        }

    std::vector<uint32_t>& main = main_;
    main.clear();
    main.reserve(cmds.size());
    std::vector<int> slot;                       // group id -> index into members, -1 when not in range
    std::vector<std::vector<uint32_t>> members;
    for (uint32_t i = 0; i < cmds.size(); ++i) {
        const DrawCmd& c = cmds[i];
        // A glyph or sprite without a texture has nothing to draw.
        if (draw_cmd_textured(c) && !c.texture) continue;
        if (any_group && c.kind == DrawKind::Group) {
            if (slot.size() <= c.group) slot.resize(size_t(c.group) + 1, -1);
            if (in_range(c)) {
                slot[c.group] = int(members.size());
                members.emplace_back();
                main.push_back(i);
            }
            continue;
        }
        // Members go by their composite alone: their own layers are not tested against the range,
        // and they are dropped when the composite lies outside it or has not come yet.
        if (any_group && c.group) {
            // The group's place in the passes is where it began.
            if (c.group < slot.size() && slot[c.group] >= 0) members[size_t(slot[c.group])].push_back(i);
            continue;
        }
        if (in_range(c)) main.push_back(i);
    }

    // UINT32_MAX marks a group that collected no members; the main loop then skips its composite.
    std::vector<uint32_t> composite_of(members.size(), UINT32_MAX);
    if (any_group) {
        for (uint16_t id = 1; id < slot.size(); ++id) {
            if (slot[id] < 0) continue;
            auto& m = members[size_t(slot[id])];
            if (m.empty()) continue;
            if (!by_layer_sorted(cmds, m))
                std::stable_sort(m.begin(), m.end(),
                                 [&](uint32_t a, uint32_t b) { return cmds[a].layer < cmds[b].layer; });
            DrawGroupPlan g;
            g.id = id;
            g.first_batch = uint32_t(batches.size());
            const size_t floor = batches.size();
            for (uint32_t i : m) {
                add(batches, floor, cmds[i], uint32_t(order.size()));
                order.push_back(i);
            }
            g.batch_count = uint32_t(batches.size()) - g.first_batch;
            composite_of[size_t(slot[id])] = uint32_t(groups.size());
            groups.push_back(g);
        }
    }

    main_first = uint32_t(batches.size());
    if (!by_layer_sorted(cmds, main))
        std::stable_sort(main.begin(), main.end(), [&](uint32_t a, uint32_t b) { return cmds[a].layer < cmds[b].layer; });
    for (uint32_t i : main) {
        const DrawCmd& c = cmds[i];
        if (c.kind == DrawKind::Group) {
            uint32_t gi = composite_of[size_t(slot[c.group])];
            if (gi == UINT32_MAX) continue;   // nothing in the group: nothing to draw
            // Set before add() runs: a composite never joins a run, so its batch will land at
            // exactly this index.
            groups[gi].composite_batch = uint32_t(batches.size());
        }
        add(batches, main_first, c, uint32_t(order.size()));
        order.push_back(i);
    }
}

}  // namespace eng
