#include "world/shadow_group.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "world/shadow_node.hpp"

void ShadowGroup::_draw2d(eng::Canvas& c) {
    if (alpha <= 0.0) return;
    // Every member goes into the group's own picture as an opaque silhouette
    // in the tint, and the picture is laid over once at the group's opacity.
    // Inside it the order of the members does not show, so they are drawn by
    // what they draw from (shapes, then the sprites of each page): few runs.
    _order.clear();
    const eng::Rect2 view = cam ? transform_rect(local_transform().inverse(), cam->view_rect()).grow(margin)
                                : eng::Rect2{};
    for (Node2D* n : kids2d()) {
        if (!n->visible) continue;
        if (cam) {
            const auto b = n->tree_bounds();
            if (b && !b->intersects(view)) continue;
        }
        ShadowNode* s = n->as_shadow();
        _order.push_back({s ? reinterpret_cast<uintptr_t>(s->draw_source()) : 0, n});
    }
    std::stable_sort(_order.begin(), _order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const auto before = c.shader();
    const int id = c.begin_group(eng::Color(1, 1, 1, float(alpha)), composite);
    c.push_modulate(eng::Color(tint.r, tint.g, tint.b, id ? 1.0f : float(alpha)));
    c.set_shader(caster_mat);
    for (auto& [src, n] : _order) n->draw_tree(c);
    c.set_shader(before);
    c.pop_modulate();
    if (id) c.end_group();
}
