/*
 * Cuts a picture once, at construction, into narrow columns trimmed to their non-empty rows, each
 * with its own depth key. collect() hands every column to the depth list as a separate request,
 * while _draw2d() paints them directly in order. Both read the stored columns, so changing region
 * or top_left later does not cut the picture again.
 */
#include "world/sliced_art.hpp"

#include <algorithm>
#include <cmath>

#include "world/sort_context.hpp"

SlicedArt::SlicedArt(std::shared_ptr<eng::Texture> tex, eng::Rect2 reg, eng::Vec2 tl,
                     const std::function<double(double, double)>& key_at, std::string name)
    : Node2D(std::move(name)), texture(std::move(tex)), region(reg), top_left(tl) {
    if (!texture) return;
    const eng::Image& img = texture->image();
    const int rx = int(std::floor(region.pos.x)), ry = int(std::floor(region.pos.y));
    const int rw = int(std::floor(region.size.x)), rh = int(std::floor(region.size.y));
    double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
    for (int cx = 0; cx < rw; cx += SLICE) {
        // The last column may be narrower: a region 10 px wide gives 4, 4 and 2.
        const int w = std::min(SLICE, rw - cx);
        // Start values no pixel can produce; bottom still at -1 means the column is empty.
        int top = rh, bottom = -1;
        for (int x = cx; x < cx + w; ++x)
            for (int y = 0; y < rh; ++y)
                if ((img.rgba(rx + x, ry + y) & 0xffu) != 0u) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        if (bottom < 0) continue;   // nothing to draw in this column
        Column col;
        col.src = eng::Rect2(rx + cx, ry + top, w, bottom - top + 1);
        col.dst = eng::Rect2(tl.x + cx, tl.y + top, w, bottom - top + 1);
        // Without key_at the key is the first row below the lowest opaque one: a top at 100 and
        // bottom row 30 give 131.
        col.key = key_at ? key_at(tl.x + cx + w * 0.5, tl.y + bottom + 1) : tl.y + bottom + 1;
        x0 = std::min(x0, col.dst.pos.x); y0 = std::min(y0, col.dst.pos.y);
        x1 = std::max(x1, col.dst.end().x); y1 = std::max(y1, col.dst.end().y);
        cols_.push_back(col);
    }
    bounds_ = cols_.empty() ? eng::Rect2(tl, {0, 0}) : eng::Rect2(x0, y0, x1 - x0, y1 - y0);
}

void SlicedArt::_draw2d(eng::Canvas& c) {
    // The shader is put back afterwards, so the material does not leak into what is drawn next.
    const auto before = c.shader();
    if (material) c.set_shader(material);
    for (const Column& col : cols_) c.texture_rect(texture, col.dst, col.src);
    if (material) c.set_shader(before);
}

void SlicedArt::collect(SortContext& list, const eng::Transform2D& parent, eng::Color parent_mod) {
    const eng::Transform2D xf = parent * local_transform();
    const eng::Color m = parent_mod * modulate * self_modulate * eng::Color(1, 1, 1, float(fade));
    const bool plain = xf.b == 0.0 && xf.c == 0.0 && xf.a > 0 && xf.d > 0;
    for (const Column& col : cols_) {
        const eng::Rect2 d = plain ? transform_rect(xf, col.dst) : col.dst;
        // The key is a local y, so it takes the same transform as the node before it is compared
        // with other entries.
        list.list.add(xf.apply({0, col.key}).y, texture, d, col.src, m, false, false, list.pick(material));
    }
}
