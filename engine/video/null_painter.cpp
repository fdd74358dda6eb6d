#include "engine/video/null_painter.hpp"

namespace eng {

void NullPainter::count(const Canvas& canvas, const RenderOptions& opt) {
    plan_.build(canvas.commands(), opt.first_layer, opt.last_layer);
    ++stats_.renders;
    stats_.commands += int(plan_.order.size());
    stats_.draw_calls += int(plan_.batches.size());
    stats_.groups += int(plan_.groups.size());
}

void NullPainter::render(const Canvas& canvas, RenderTarget& target, const RenderOptions& opt) {
    count(canvas, opt);
    if (last_.width() != target.width() || last_.height() != target.height())
        last_ = Image(target.width(), target.height(), opt.clear_color);
    else if (opt.clear)
        last_.fill(opt.clear_color);
}

StretchResult NullPainter::render_to_window(const Canvas& canvas, int win_w, int win_h, const RenderOptions& opt) {
    count(canvas, opt);
    StretchResult s = fit_canvas(win_w, win_h, canvas.width(), canvas.height());
    last_ = Image(s.viewport.w, s.viewport.h, opt.clear_color);
    return s;
}

Image NullPainter::capture(const RenderTarget& target) {
    return Image(target.width(), target.height(), Color(0, 0, 0, 1));
}

}  // namespace eng
