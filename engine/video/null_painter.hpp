#pragma once
// The painter of headless runs: draws nothing, but plans every canvas like the
// GL painter so the figures (commands, draw calls) match, and captures give a
// picture of the right size in the clear colour (of the last clear). Like
// the GL painter's upload, drawing frees a draw-only texture's pixels.
#include "engine/video/draw_plan.hpp"
#include "engine/video/painter.hpp"

namespace eng {

class NullPainter : public Painter {
public:
    bool is_null() const override { return true; }
    void render(const Canvas& canvas, RenderTarget& target, const RenderOptions& opt = {}) override;
    StretchResult render_to_window(const Canvas& canvas, int win_w, int win_h,
                                   const RenderOptions& opt = {}) override;
    Image capture() override;
    Image capture(const RenderTarget& target) override;
    const DrawPlan& last_plan() const { return plan_; }

private:
    void count(const Canvas& canvas, const RenderOptions& opt);
    DrawPlan plan_;
    // The picture a capture gives, made only when asked for: filling a
    // picture per pass would cost more than planning it.
    int last_w_ = 0, last_h_ = 0;
    Color last_color_{0, 0, 0, 1};
};

}  // namespace eng
