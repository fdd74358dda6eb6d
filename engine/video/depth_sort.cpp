/*
 * Items are gathered with a sort key and bounds, while what they draw sits in a separate vector
 * for each kind. Drawing culls by bounds, sorts the indexes of what is left and replays them onto
 * a Canvas, switching shaders only where needed. The list is not emptied by a draw, so it can be
 * drawn again until clear().
 */
#include "engine/video/depth_sort.hpp"

#include <algorithm>
#include <cmath>

#include "engine/video/texture.hpp"

namespace eng {

// The item list and the payload vectors go together, since items refer to payloads by index. The
// counts and order of the last draw stay readable.
void DepthSort::clear() {
    items_.clear();
    sprites_.clear();
    customs_.clear();
    drawers_.clear();
}

void DepthSort::reserve(size_t n) {
    items_.reserve(n);
    sprites_.reserve(n);
    drawers_.reserve(n);
    visible_.reserve(n);
    last_order_.reserve(n);
}

void DepthSort::push(double key, const Rect2& bounds, int32_t ref, bool drawer) {
    // NaN would break the order for everything else; it sorts first instead.
    if (std::isnan(key)) key = -std::numeric_limits<double>::infinity();
    // The sequence number is the item's own index, taken before the append.
    items_.push_back(Item{key, uint32_t(items_.size()), ref, drawer, bounds});
}

void DepthSort::add(double key, const std::shared_ptr<Texture>& tex, const Rect2& dst, const Rect2& src,
                    Color modulate, bool flip_h, bool flip_v, const std::shared_ptr<ShaderProgram>& shader) {
    if (!tex) return;
    sprites_.push_back(Sprite{tex, dst, src, modulate, flip_h, flip_v, shader});
    // Bounds of a rectangle given with negative sizes (mirrored by hand) still cover it.
    Rect2 b = dst;
    // Only the culling bounds are turned round, the sprite keeps its dst: x 10 with width -4
    // becomes x 6 with width 4.
    if (b.size.x < 0) b = Rect2(b.pos.x + b.size.x, b.pos.y, -b.size.x, b.size.y);
    if (b.size.y < 0) b = Rect2(b.pos.x, b.pos.y + b.size.y, b.size.x, -b.size.y);
    push(key, b, int32_t(sprites_.size() - 1));
}

void DepthSort::add(double key, const std::shared_ptr<Texture>& tex, Vec2 pos, Color modulate) {
    if (!tex) return;
    Vec2 s(tex->width(), tex->height());
    add(key, tex, Rect2(pos, s), Rect2(Vec2{}, s), modulate);
}

void DepthSort::add_custom(double key, const Rect2& bounds, std::function<void(Canvas&)> draw) {
    if (!draw) return;
    customs_.push_back(Custom{std::move(draw)});
    // Negative references keep these apart from sprites: index 0 is stored as -1 and index 2 as
    // -3, and draw() undoes it with -1 - ref.
    push(key, bounds, -1 - int32_t(customs_.size() - 1));
}

void DepthSort::add_drawer(double key, const Rect2& bounds, Drawer d) {
    if (!d.fn) return;
    drawers_.push_back(std::move(d));
    push(key, bounds, -1 - int32_t(drawers_.size() - 1), true);
}

void DepthSort::draw(Canvas& c, const Rect2& view_in, double margin) {
    const Rect2 view = view_in.grow(margin);
    visible_.clear();
    culled_ = 0;
    for (uint32_t i = 0; i < items_.size(); ++i) {
        const Rect2& b = items_[i].bounds;
        // Touching counts as in view: a zero-width slice on the edge still shows nothing wrong.
        bool in = b.pos.x <= view.end().x && view.pos.x <= b.end().x && b.pos.y <= view.end().y &&
                  view.pos.y <= b.end().y;
        if (in) visible_.push_back(i);
        else ++culled_;
    }
    // The sequence number breaks ties, so a plain sort is a stable one.
    std::sort(visible_.begin(), visible_.end(), [&](uint32_t a, uint32_t b) {
        const Item& x = items_[a];
        const Item& y = items_[b];
        // Keys 80, 50, 80 added in that order draw as items 1, 0, 2. This is a valid ordering for
        // std::sort only because push() lets no NaN key in.
        return x.key < y.key || (x.key == y.key && x.seq < y.seq);
    });
    last_order_.assign(visible_.begin(), visible_.end());
    drawn_ = visible_.size();
    // A copy, not a reference: set_shader() below replaces the pointer that shader() refers to,
    // and this one has to be restored at the end.
    const std::shared_ptr<ShaderProgram> old_shader = c.shader();
    const ShaderProgram* current = old_shader.get();
    for (uint32_t i : visible_) {
        const Item& it = items_[i];
        if (it.sprite >= 0) {
            const Sprite& s = sprites_[size_t(it.sprite)];
            // A sprite without a shader takes the one the canvas had when the draw began.
            if (s.shader.get() != current) {
                c.set_shader(s.shader ? s.shader : old_shader);
                current = s.shader ? s.shader.get() : old_shader.get();
            }
            c.texture_rect(s.texture, s.dst, s.src, s.modulate, s.flip_h, s.flip_v);
        } else {
            if (current != old_shader.get()) {
                c.set_shader(old_shader);
                current = old_shader.get();
            }
            // Callbacks start with the canvas's original shader. They must not add to or clear
            // this list, as the references used here point into its vectors.
            if (it.drawer) {
                const Drawer& d = drawers_[size_t(-1 - it.sprite)];
                d.fn(c, d);
            } else {
                customs_[size_t(-1 - it.sprite)].draw(c);
            }
            current = c.shader().get();   // it may have left a shader of its own
        }
    }
    c.set_shader(old_shader);
}

void DepthSort::draw(Canvas& c, double margin) {
    // Bounds are compared in the coordinates items are drawn in, so pushed transforms are undone
    // too. For a 640x360 canvas at scale 2 with offset (-200, -100), the corners map to (100, 50)
    // and (420, 230).
    const Transform2D inv = c.transform().inverse();
    const Vec2 p[4] = {inv.apply({0, 0}), inv.apply({double(c.width()), 0}), inv.apply({0, double(c.height())}),
                       inv.apply({double(c.width()), double(c.height())})};
    double x0 = p[0].x, y0 = p[0].y, x1 = x0, y1 = y0;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x); y0 = std::min(y0, q.y);
        x1 = std::max(x1, q.x); y1 = std::max(y1, q.y);
    }
    draw(c, Rect2(x0, y0, x1 - x0, y1 - y0), margin);
}

}  // namespace eng
