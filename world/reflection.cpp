/*
 * Mirrors the strip of the caster's frame just above the water line; parts measures it afresh for
 * each draw, and fails when nothing is to be shown.
 */
#include "world/reflection.hpp"

#include <algorithm>
#include <cmath>

bool Reflection::parts(eng::Rect2& src, eng::Rect2& dst, bool& flip_h) const {
    Sprite2D* s = caster.get();
    if (!s || !s->texture || !s->visible_in_tree()) return false;
    const eng::Rect2 fr = s->frame_rect();
    const eng::Rect2 d = s->dest_rect();
    const eng::Vec2 gp = s->global_position();
    const double top = gp.y + d.pos.y;   // world y of the frame's first row
    const int above = int(std::floor(line - top));
    const int n = std::min({rows, above, int(fr.size.y)});
    if (n <= 0) return false;
    // Keeps the n rows nearest the line: with above 40 and rows 24, a 64-row frame gives rows 16
    // to 39.
    src = eng::Rect2(fr.pos.x, fr.pos.y + (above - n), std::min(width, fr.size.x), n);
    dst = eng::Rect2(left, line, src.size.x, n);
    flip_h = s->flip_h;
    return true;
}

void Reflection::_draw2d(eng::Canvas& c) {
    eng::Rect2 src, dst;
    bool fh = false;
    if (!parts(src, dst, fh)) return;
    const auto before = c.shader();
    if (material) c.set_shader(material);
    // The vertical flip puts the row nearest the line on top.
    c.texture_rect(caster.get()->texture, dst, src, eng::Color(1, 1, 1, 0.45f), fh, true);
    if (material) c.set_shader(before);
}
