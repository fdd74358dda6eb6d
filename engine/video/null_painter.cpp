/*
 * Plans each canvas without drawing it and remembers just a size and a colour from the last pass.
 * Both draw paths go through the same counting step, and a capture builds a flat picture from what
 * was remembered.
 */
#include "engine/video/null_painter.hpp"

#include "engine/video/texture.hpp"

namespace eng {

void NullPainter::count(const Canvas& canvas, const RenderOptions& opt) {
    plan_.build(canvas.commands(), opt.first_layer, opt.last_layer);
    // Drawing here is the upload: a draw-only texture is done with its pixels.
    for (const auto& c : canvas.commands())
        if (c.texture && c.texture->is_draw_only()) c.texture->release_pixels();
    ++stats_.renders;
    // Added up, not assigned: several passes in one frame sum until begin_frame resets them.
    stats_.commands += int(plan_.order.size());
    stats_.draw_calls += int(plan_.batches.size());
    stats_.groups += int(plan_.groups.size());
}

void NullPainter::render(const Canvas& canvas, RenderTarget& target, const RenderOptions& opt) {
    count(canvas, opt);
    // Without a clear, a target of the same size keeps the earlier pass's colour.
    if (opt.clear || last_w_ != target.width() || last_h_ != target.height()) last_color_ = opt.clear_color;
    last_w_ = target.width();
    last_h_ = target.height();
}

StretchResult NullPainter::render_to_window(const Canvas& canvas, int win_w, int win_h, const RenderOptions& opt) {
    count(canvas, opt);
    StretchResult s = fit_canvas(win_w, win_h, canvas.width(), canvas.height());
    last_w_ = s.viewport.w;
    last_h_ = s.viewport.h;
    last_color_ = opt.clear_color;
    return s;
}

Image NullPainter::capture() {
    // Both sizes start at 0, so a capture before the first pass is empty.
    if (last_w_ <= 0 || last_h_ <= 0) return {};
    return Image(last_w_, last_h_, last_color_);
}

Image NullPainter::capture(const RenderTarget& target) {
    return Image(target.width(), target.height(), Color(0, 0, 0, 1));
}

}  // namespace eng
