/*
 * Draws one canvas as a chain of passes, handing the picture of each drawn pass to the next
 * through the local pointer current. set_passes sizes targets_ and used_ to match passes_, so one
 * index means the same pass in all three. target(), drawn() and final_target() report what the
 * last render left. The targets belong to this class, and pointers to them hold until set_passes
 * or a render at another size replaces them.
 */
#include "engine/video/frame_renderer.hpp"

#include <algorithm>

namespace eng {

std::vector<RenderPass> FrameRenderer::single() { return {RenderPass{"all", INT_MIN, INT_MAX, RenderPass::Start::Clear}}; }

std::vector<RenderPass> FrameRenderer::world_then_screen(int fx_first, int screen_first, int film_first) {
    using S = RenderPass::Start;
    return {
        RenderPass{"world", INT_MIN, fx_first - 1, S::Clear},
        RenderPass{"world_fx", fx_first, screen_first - 1, S::OverPrevious, ScreenFilter::Linear},
        RenderPass{"screen", screen_first, film_first - 1, S::Continue},
        RenderPass{"film", film_first, INT_MAX, S::Continue, ScreenFilter::Mipmaps},
    };
}

void FrameRenderer::set_passes(std::vector<RenderPass> passes) {
    if (passes.empty()) passes = single();
    passes_ = std::move(passes);
    // Frees the old targets, so final_ and used_ are reset with them and nothing points at a
    // deleted picture.
    targets_.clear();
    targets_.resize(passes_.size());
    used_.assign(passes_.size(), nullptr);
    final_ = nullptr;
}

RenderTarget& FrameRenderer::own_target(size_t i, int w, int h) {
    auto& t = targets_[i];
    if (!t || t->width() != w || t->height() != h) t = std::make_unique<RenderTarget>(w, h);
    return *t;
}

const RenderTarget& FrameRenderer::render(Painter& painter, const Canvas& canvas, int scale, Color clear) {
    scale_ = std::clamp(scale, 1, 16);
    const int w = std::max(1, canvas.width()) * scale_, h = std::max(1, canvas.height()) * scale_;
    drawn_.clear();
    used_.assign(passes_.size(), nullptr);
    const auto& cmds = canvas.commands();
    RenderTarget* current = nullptr;
    for (size_t i = 0; i < passes_.size(); ++i) {
        const RenderPass& p = passes_[i];
        const bool last = i + 1 == passes_.size();
        bool any = false;
        for (const DrawCmd& c : cmds)
            if (c.layer >= p.first_layer && c.layer <= p.last_layer) {
                any = true;
                break;
            }
        // An empty last pass still runs when nothing was drawn before it, so current is set by the
        // end and final_ can be dereferenced.
        if (!any && !(last && !current)) continue;

        RenderOptions opt;
        opt.clear_color = clear;
        opt.first_layer = p.first_layer;
        opt.last_layer = p.last_layer;
        opt.screen_filter = p.screen_filter;
        RenderTarget* out = nullptr;
        // With no picture before it, a Continue pass takes a target of its own, like Clear.
        if (p.start == RenderPass::Start::Continue && current) {
            out = current;
            opt.clear = false;
        } else {
            out = &own_target(i, w, h);
            if (p.start == RenderPass::Start::OverPrevious && current) {
                opt.under = current;
                opt.screen = current;
            }
        }
        painter.render(canvas, *out, opt);
        used_[i] = out;
        drawn_.push_back(p.name);
        current = out;
    }
    final_ = current;
    return *final_;
}

const RenderTarget* FrameRenderer::target(const std::string& pass) const {
    // With duplicate names the first pass answers.
    for (size_t i = 0; i < passes_.size(); ++i)
        if (passes_[i].name == pass) return used_[i];
    return nullptr;
}

}  // namespace eng
