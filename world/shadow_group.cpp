#include "world/shadow_group.hpp"

void ShadowGroup::_draw2d(eng::Canvas& c) {
    if (alpha <= 0.0) return;
    const auto before = c.shader();
    c.push_modulate(eng::Color(tint.r, tint.g, tint.b, float(alpha)));
    c.set_shader(caster_mat);
    draw_children(c);
    c.set_shader(before);
    c.pop_modulate();
}
