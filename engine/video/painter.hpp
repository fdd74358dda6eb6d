#pragma once
// Turns a recorded canvas into pixels. The GL painter draws; the null painter
// (headless runs, unit tests) drops the requests but counts what it would draw.
//
// A frame of the game, as the app drives it (FrameRenderer, frame_renderer.hpp):
//   painter.begin_frame();
//   one render() per pass, each a range of the canvas's layers into its own
//   target, the previous pass's picture copied in first (RenderOptions::under)
//   and read by post-processing shaders as u_screen (RenderOptions::screen);
//   painter.render_to_window(final_canvas, win_w, win_h); // stretched by fit_canvas
//   shot = painter.capture(final_target);                 // before the buffer swap
//
// Blending is straight (not premultiplied) alpha: colours and texels keep
// their own alpha, source-over with the destination alpha accumulated
// (src.a + dst.a * (1 - src.a)), so an off-screen target composes like the window.
#include <climits>
#include <cstdint>
#include <optional>

#include "engine/core/math.hpp"
#include "engine/image/image.hpp"
#include "engine/video/canvas.hpp"
#include "engine/video/render_target.hpp"
#include "engine/video/stretch.hpp"

namespace eng {

struct PainterStats {
    int frames = 0;          // begin_frame calls since the painter was made
    int renders = 0;         // canvases rendered this frame
    int commands = 0;        // requests drawn this frame
    int draw_calls = 0;      // one per batch: texture + shader + clip run
    int vertices = 0;
    int texture_uploads = 0;       // whole textures sent this frame
    int texture_partial_uploads = 0;
    int64_t texture_bytes = 0;     // bytes sent for textures this frame
    int screen_copies = 0;         // copies of the picture for shaders reading u_screen
    int groups = 0;                // canvas groups drawn into their own picture
};

// How shaders sample u_screen: texel by texel, filtered between texels, or
// through mipmaps (made when first sampled in a render) for wide blurs.
enum class ScreenFilter : uint8_t { Nearest, Linear, Mipmaps };

struct RenderOptions {
    bool clear = true;
    Color clear_color{0, 0, 0, 1};
    // Only the requests on these layers (inclusive) are drawn.
    int first_layer = INT_MIN, last_layer = INT_MAX;
    // Copied into the target before drawing (instead of the clear).
    const RenderTarget* under = nullptr;
    // What u_screen samples instead of a copy of the picture drawn so far,
    // and how.
    const RenderTarget* screen = nullptr;
    ScreenFilter screen_filter = ScreenFilter::Nearest;
};

class Painter {
public:
    virtual ~Painter() = default;
    virtual bool is_null() const = 0;

    // Starts a frame: the per-frame figures go back to zero.
    virtual void begin_frame();
    // Draws the canvas into the target; canvas pixels cover the whole target
    // (a 1280x720 target of a 640x360 canvas draws at twice the size).
    virtual void render(const Canvas& canvas, RenderTarget& target, const RenderOptions& opt = {}) = 0;
    // Draws the canvas into the window's back buffer, stretched by fit_canvas
    // and centred between black bars. Returns the stretch used.
    virtual StretchResult render_to_window(const Canvas& canvas, int win_w, int win_h,
                                           const RenderOptions& opt = {}) = 0;
    // The last picture rendered (a target, or the window's canvas area before
    // the buffers are swapped), top row first. Empty when nothing was drawn.
    virtual Image capture() = 0;
    virtual Image capture(const RenderTarget& target) = 0;

    const PainterStats& stats() const { return stats_; }

protected:
    PainterStats stats_;
};

}  // namespace eng
