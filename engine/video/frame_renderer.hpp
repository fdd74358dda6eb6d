#pragma once
// Render passes: one recorded canvas drawn as a chain of layer ranges, each
// into its own off-screen target (canvas size times a whole scale), then the
// last picture stretched into the window by the app.
//
// A pass starts in one of three ways:
//   Clear         its own target, cleared to the frame's clear colour
//   OverPrevious  its own target, with the picture of the passes before it
//                 copied in first; shaders reading u_screen sample that
//                 picture (post-processing reads the world, not itself)
//   Continue      draws on in the picture of the passes before it; u_screen
//                 is a copy of the picture so far, taken when a shader needs it
// screen_filter says how u_screen is sampled (painter.hpp): the world's
// post-processing filters linearly, the film's reads through mipmaps.
// A pass with no requests in its range is skipped (the picture goes on as it
// was), except the last, so a frame always ends in a picture.
//
// The usual layout of a world game (world_then_screen()):
//   "world"     layers below 2: the world canvas and what follows the camera over it
//   "world_fx"  layers 2-9, OverPrevious, linear: whole-picture post-processing reads the world
//   "screen"    layers 10-96, Continue: HUD, touch controls
//   "film"      layers 97 and up, Continue with mipmaps: film post-processing
//               reads the picture under it; then the top layers
//
//   FrameRenderer fr(FrameRenderer::world_then_screen());
//   const RenderTarget& pic = fr.render(painter, canvas, 2, clear);   // 1280x720
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/video/canvas.hpp"
#include "engine/video/painter.hpp"
#include "engine/video/render_target.hpp"

namespace eng {

struct RenderPass {
    enum class Start { Clear, OverPrevious, Continue };
    std::string name;
    int first_layer = INT_MIN, last_layer = INT_MAX;   // inclusive
    Start start = Start::Clear;
    ScreenFilter screen_filter = ScreenFilter::Nearest;
};

class FrameRenderer {
public:
    // One pass of every layer: the canvas drawn as it is.
    FrameRenderer() : FrameRenderer(single()) {}
    explicit FrameRenderer(std::vector<RenderPass> passes) { set_passes(std::move(passes)); }

    static std::vector<RenderPass> single();
    static std::vector<RenderPass> world_then_screen(int fx_first = 2, int screen_first = 10, int film_first = 97);

    // Passes are drawn in the order given; their ranges should rise and not overlap.
    void set_passes(std::vector<RenderPass> passes);
    const std::vector<RenderPass>& passes() const { return passes_; }

    // Draws the canvas through every pass into targets of the canvas size
    // times scale (at least 1) and returns the target of the final picture.
    const RenderTarget& render(Painter& painter, const Canvas& canvas, int scale, Color clear);

    // After render: the final picture, the target a pass drew into (null for
    // an unknown pass or one skipped this frame), the passes drawn in order.
    const RenderTarget* final_target() const { return final_; }
    const RenderTarget* target(const std::string& pass) const;
    const std::vector<std::string>& drawn() const { return drawn_; }
    int scale() const { return scale_; }

private:
    RenderTarget& own_target(size_t i, int w, int h);
    std::vector<RenderPass> passes_;
    std::vector<std::unique_ptr<RenderTarget>> targets_;   // per pass, made when first needed
    std::vector<const RenderTarget*> used_;                 // per pass, this frame
    std::vector<std::string> drawn_;
    const RenderTarget* final_ = nullptr;
    int scale_ = 1;
};

}  // namespace eng
