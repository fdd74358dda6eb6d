#include "world/shadow_group.hpp"

void ShadowGroup::_draw2d(eng::Canvas& c) {
    if (alpha <= 0.0) return;
    // Every member goes into the group's own picture as an opaque silhouette
    // in the tint; the picture is laid over once at the group's opacity.
    const auto before = c.shader();
    const int id = c.begin_group(eng::Color(1, 1, 1, float(alpha)), composite);
    c.push_modulate(id ? eng::Color(tint.r, tint.g, tint.b, 1.0f) : eng::Color(tint.r, tint.g, tint.b, float(alpha)));
    c.set_shader(caster_mat);
    draw_children(c);
    c.set_shader(before);
    c.pop_modulate();
    if (id) c.end_group();
}
