/*
 * Picks a frame or region of a texture and draws it in one of two ways. _draw2d() paints it at
 * once on the canvas, while collect() adds it to the depth list as a single request when
 * plain_under() allows, and otherwise falls back to Node2D. Both take their rectangles from
 * frame_rect() and dest_rect().
 */
#include "world/sprite2d.hpp"

#include <algorithm>

#include "world/sort_context.hpp"

eng::Rect2 Sprite2D::frame_rect() const {
    if (!texture) return {};
    if (region) return *region;
    // Counts below 1 act as 1, so the divisions below are never by zero.
    const int hf = std::max(1, hframes), vf = std::max(1, vframes);
    const double fw = double(texture->width() / hf), fh = double(texture->height() / vf);
    const int n = hf * vf;
    // A frame out of range shows the first or last cell. With 4 by 2 cells, frame 5 is column 1,
    // row 1.
    const int f = std::clamp(frame, 0, n - 1);
    return {double(f % hf) * fw, double(f / hf) * fh, fw, fh};
}

eng::Rect2 Sprite2D::dest_rect() const {
    const eng::Vec2 s = frame_size();
    const eng::Vec2 o = centered ? offset - s * 0.5 : offset;
    return {o, s};
}

void Sprite2D::_draw2d(eng::Canvas& c) {
    if (!texture) return;
    const auto before = c.shader();
    if (material) c.set_shader(material);
    c.texture_rect(texture, dest_rect(), frame_rect(), {}, flip_h, flip_v);
    if (material) c.set_shader(before);
}

bool Sprite2D::plain_under(const eng::Transform2D& parent) const {
    // One request holds only an upright rectangle, so children, rotation or child sorting rule it
    // out.
    if (!children().empty() || rotation != 0.0 || ysort_children) return false;
    const eng::Transform2D xf = parent * local_transform();
    return xf.b == 0.0 && xf.c == 0.0;
}

void Sprite2D::add_plain(SortContext& list, const eng::Transform2D& parent, eng::Color parent_mod,
                         std::optional<double> key) const {
    if (!texture) return;
    const eng::Transform2D xf = parent * local_transform();
    const eng::Rect2 dst = transform_rect(xf, dest_rect());
    // A negative scale mirrors the picture too, so it cancels a flip of the sprite's own.
    const bool fh = flip_h != (xf.a < 0), fv = flip_v != (xf.d < 0);
    // The sprite's own key is taken through the parent transform only; a key passed in is used
    // unchanged.
    const double k = key ? *key : parent.apply({position.x, sort_key()}).y;
    list.list.add(k, texture, dst, frame_rect(), parent_mod * modulate * self_modulate * eng::Color(1, 1, 1, float(fade)),
                  fh, fv, list.pick(material));
}

void Sprite2D::collect(SortContext& list, const eng::Transform2D& parent, eng::Color parent_mod) {
    // A plain sprite goes in as a request, so it batches with the other
    // sprites of its page; anything else draws itself.
    if (plain_under(parent)) add_plain(list, parent, parent_mod);
    else Node2D::collect(list, parent, parent_mod);
}
