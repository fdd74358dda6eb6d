/*
 * Draw calls append records to a command list, and each record copies the state in force: layer,
 * view times transform stack, clip, modulation, shader and group. The state setters therefore
 * touch later requests only. The combined transform is kept ready multiplied, so whatever changes
 * the view or the stack must refresh it. The transform and modulate stacks hold a base entry that
 * pops leave in place, and clear() returns the stacks and the view to their start.
 */
#include "engine/video/canvas.hpp"

#include <cmath>

#include "engine/video/texture.hpp"

namespace eng {

Transform2D Transform2D::rotate(double r) {
    double c = std::cos(r), s = std::sin(r);
    return {c, s, -s, c, 0, 0};
}

Transform2D Transform2D::inverse() const {
    double det = a * d - b * c;
    if (det == 0 || !std::isfinite(det)) return {};
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The offset is undone through the inverted linear part: for scale 2 and tx 10, ia is 0.5 and
    // the new tx is -5, so x' = 30 goes back to x = 10.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

// The returned reference holds only until the next push, which may move the vector's storage, so
// callers fill in their fields at once.
DrawCmd& Canvas::push(DrawKind k, Color c) {
    DrawCmd& d = cmds_.emplace_back();
    d.kind = k;
    d.layer = layer_;
    d.color = c * mods_.back();
    d.xform = full_;
    d.view = view_;
    if (!clips_.empty()) { d.clipped = true; d.clip = clips_.back(); }
    d.shader = shader_;
    d.group = group_;
    return d;
}

void Canvas::set_layer(int l) {
    layer_ = l;
    switch (layer_view(l)) {
    case LayerView::Camera: set_view(camera_); break;
    case LayerView::Screen: set_view(Transform2D{}); break;
    case LayerView::Keep: break;
    }
}

void Canvas::set_camera(const Transform2D& t) {
    camera_ = t;
    if (layer_view(layer_) == LayerView::Camera) set_view(camera_);
}

void Canvas::set_layer_view(int layer, LayerView v) {
    if (v == LayerView::Keep) layer_views_.erase(layer);
    else layer_views_[layer] = v;
}

LayerView Canvas::layer_view(int layer) const {
    auto it = layer_views_.find(layer);
    return it == layer_views_.end() ? LayerView::Keep : it->second;
}

int Canvas::begin_group(Color modulate, std::shared_ptr<ShaderProgram> composite) {
    if (group_depth_ > 0) {
        ++group_depth_;
        return group_;
    }
    // Ids must fit the 16-bit field of DrawCmd and 0 means no group, so 65535 is the last one.
    // Returning before the depth goes up makes the matching end_group() do nothing.
    if (groups_ >= 0xffff) return 0;   // members of an id-less group draw plainly
    ++group_depth_;
    // modulate goes on this record alone and is not pushed on the modulate stack, so members keep
    // their own colours and the group's colour is applied once, to the whole picture.
    DrawCmd& d = push(DrawKind::Group, modulate);
    d.shader = std::move(composite);
    d.group = uint16_t(++groups_);
    d.rect = Rect2(0, 0, w_, h_);
    group_ = d.group;
    return group_;
}

void Canvas::end_group() {
    if (group_depth_ == 0) return;
    if (--group_depth_ == 0) group_ = 0;
}

void Canvas::rect(const Rect2& r, Color c) { push(DrawKind::Rect, c).rect = r; }

void Canvas::rect_outline(const Rect2& r, Color c, double width) {
    DrawCmd& d = push(DrawKind::RectOutline, c);
    d.rect = r;
    d.width = width;
}

void Canvas::line(Vec2 a, Vec2 b, Color c, double width) {
    DrawCmd& d = push(DrawKind::Line, c);
    d.points = {a, b};
    d.width = width;
}

void Canvas::polygon(const std::vector<Vec2>& pts, Color c) {
    if (pts.size() < 3) return;
    push(DrawKind::Polygon, c).points = pts;
}

void Canvas::circle(Vec2 centre, double radius, Color c) {
    DrawCmd& d = push(DrawKind::Circle, c);
    d.points = {centre};
    d.width = radius;
}

void Canvas::texture(const std::shared_ptr<Texture>& t, Vec2 pos, Color modulate) {
    if (!t) return;
    Vec2 s(t->width(), t->height());
    texture_rect(t, Rect2(pos, s), Rect2(Vec2{}, s), modulate);
}

void Canvas::texture_rect(const std::shared_ptr<Texture>& t, const Rect2& dst, const Rect2& src,
                          Color modulate, bool flip_h, bool flip_v) {
    if (!t) return;
    DrawCmd& d = push(DrawKind::Texture, modulate);
    d.rect = dst;
    d.src = src;
    d.texture = t;
    d.flip_h = flip_h;
    d.flip_v = flip_v;
}

void Canvas::glyph(const std::shared_ptr<Texture>& t, const Rect2& dst, const Rect2& src, Color c, char32_t ch) {
    DrawCmd& d = push(DrawKind::Glyph, c);
    d.rect = dst;
    d.src = src;
    d.texture = t;
    d.glyph = ch;
}

void Canvas::set_view(const Transform2D& v) {
    view_ = v;
    full_ = view_ * xforms_.back();
}
void Canvas::push_transform(const Transform2D& t) {
    // The newest transform acts on points first: with translate 10 pushed and then scale 2, x = 3
    // lands at 16.
    xforms_.push_back(xforms_.back() * t);
    full_ = view_ * xforms_.back();
}
void Canvas::pop_transform() {
    if (xforms_.size() > 1) xforms_.pop_back();
    full_ = view_ * xforms_.back();
}
const Transform2D& Canvas::transform() const { return full_; }

void Canvas::push_clip(const Rect2& r) {
    // Clips are kept in canvas pixels so painters need no transform for them.
    // A rotated clip becomes the box around its corners: scissors are axis-aligned.
    Vec2 p[4] = {full_.apply(r.pos), full_.apply(r.end()), full_.apply({r.pos.x, r.end().y}),
                 full_.apply({r.end().x, r.pos.y})};
    double x0 = p[0].x, y0 = p[0].y, x1 = p[0].x, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x); y0 = std::min(y0, q.y);
        x1 = std::max(x1, q.x); y1 = std::max(y1, q.y);
    }
    Rect2 c(x0, y0, x1 - x0, y1 - y0);
    // Clips that do not meet give an empty clip, not none: x ranges 0..10 and 20..30 end as width
    // 0 at x = 20. It is still pushed, so each pop_clip() stays paired.
    if (!clips_.empty()) {
        const Rect2& o = clips_.back();
        double x0 = std::max(c.pos.x, o.pos.x), y0 = std::max(c.pos.y, o.pos.y);
        double x1 = std::min(c.end().x, o.end().x), y1 = std::min(c.end().y, o.end().y);
        c = Rect2(x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0));
    }
    clips_.push_back(c);
}
void Canvas::pop_clip() { if (!clips_.empty()) clips_.pop_back(); }
void Canvas::push_modulate(Color c) { mods_.push_back(mods_.back() * c); }
void Canvas::pop_modulate() { if (mods_.size() > 1) mods_.pop_back(); }

void Canvas::clear() {
    cmds_.clear();
    xforms_.assign(1, Transform2D{});
    view_ = Transform2D{};
    full_ = Transform2D{};
    clips_.clear();
    mods_.assign(1, Color{});
    shader_.reset();
    group_ = 0;
    group_depth_ = 0;
    groups_ = 0;
    layer_ = 0;
    // Comes last: a Keep layer 0 leaves the identity view set above, while a Camera layer puts the
    // kept camera back over the reset stack.
    set_layer(0);
}

}  // namespace eng
