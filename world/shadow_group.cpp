#include "world/shadow_group.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/video/texture.hpp"
#include "world/projected_shadow.hpp"

namespace {

// What a shadow draws from: the white texture for shapes, else the page (or
// picture) of its caster's frame.
uintptr_t source_of(Node2D* n) {
    auto* p = dynamic_cast<ProjectedShadow*>(n);
    if (!p) return 0;
    Sprite2D* s = p->caster.get();
    const eng::Texture* t = s && s->texture ? s->texture.get() : p->texture.get();
    return t ? reinterpret_cast<uintptr_t>(t->draw_texture()) : 0;
}

}  // namespace

void ShadowGroup::_draw2d(eng::Canvas& c) {
    if (alpha <= 0.0) return;
    // Every member goes into the group's own picture as an opaque silhouette
    // in the tint, and the picture is laid over once at the group's opacity.
    // Inside it the order of the members does not show, so they are drawn by
    // what they draw from: shapes, then the sprites of each page, few runs.
    _order.clear();
    const eng::Rect2 view = cam ? transform_rect(local_transform().inverse(), cam->view_rect()).grow(margin)
                                : eng::Rect2{};
    for (const auto& k : children()) {
        if (!k->visible) continue;
        auto* n = dynamic_cast<Node2D*>(k.get());
        if (!n) continue;
        if (cam) {
            const auto b = n->tree_bounds();
            if (b && !b->intersects(view)) continue;
        }
        _order.push_back({source_of(n), n});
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
