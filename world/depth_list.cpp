/*
 * Gathers one frame's sprites and custom drawings, then culls, sorts and records them. Items hold
 * the key, bounds and a reference; the payloads lie in two separate vectors, so sorting moves only
 * indices.
 */
#include "world/depth_list.hpp"

#include <algorithm>
#include <cmath>

// The three vectors refer to each other by index and must be emptied together. The last draw's
// order and counts stay until the next draw.
void DepthList::clear() {
    items_.clear();
    sprites_.clear();
    customs_.clear();
}

void DepthList::reserve(size_t n) {
    items_.reserve(n);
    sprites_.reserve(n);
}

void DepthList::add(double key, const std::shared_ptr<eng::Texture>& tex, const eng::Rect2& dst,
                    const eng::Rect2& src, eng::Color modulate, bool flip_h, bool flip_v,
                    const std::shared_ptr<eng::ShaderProgram>& shader) {
    if (!tex) return;
    // A NaN key would break the ordering the sort relies on, so every non-finite key, +infinity
    // included, goes to the very back.
    if (!std::isfinite(key)) key = -1e300;
    items_.push_back({key, uint32_t(items_.size()), int32_t(sprites_.size()), dst});
    sprites_.push_back({tex, shader, dst, src, modulate, flip_h, flip_v});
}

void DepthList::add_custom(double key, const eng::Rect2& bounds, std::function<void(eng::Canvas&)> draw) {
    if (!draw) return;
    if (!std::isfinite(key)) key = -1e300;
    // Custom indices are stored as -1, -2, ... so that 0 stays a sprite index.
    items_.push_back({key, uint32_t(items_.size()), -1 - int32_t(customs_.size()), bounds});
    customs_.push_back(std::move(draw));
}

void DepthList::draw(eng::Canvas& c, const eng::Rect2& view, double margin) {
    const eng::Rect2 v = view.grow(margin);
    order_.clear();
    culled_ = 0;
    for (const Item& it : items_) {
        // Bounds of zero size are tested as a point.
        if (!it.bounds.intersects(v) && !(it.bounds.size.x == 0 && it.bounds.size.y == 0 && v.has_point(it.bounds.pos))) {
            ++culled_;
            continue;
        }
        order_.push_back(it.seq);
    }
    std::stable_sort(order_.begin(), order_.end(),
                     [this](uint32_t a, uint32_t b) { return items_[a].key < items_[b].key; });
    const auto shader_before = c.shader();
    for (uint32_t i : order_) {
        const Item& it = items_[i];
        if (it.ref >= 0) {
            const Sprite& s = sprites_[size_t(it.ref)];
            if (c.shader() != s.shader) c.set_shader(s.shader);
            c.texture_rect(s.texture, s.dst, s.src, s.modulate, s.flip_h, s.flip_v);
        } else {
            // A custom item starts with the caller's shader, not the one left by the sprite before
            // it.
            if (c.shader() != shader_before) c.set_shader(shader_before);
            customs_[size_t(-1 - it.ref)](c);
        }
    }
    if (c.shader() != shader_before) c.set_shader(shader_before);
    drawn_ = order_.size();
}
