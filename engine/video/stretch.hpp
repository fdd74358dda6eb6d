#pragma once
// How the fixed canvas is stretched into a window: whole-number steps when the
// whole step is close to the best fit, otherwise the fractional factor; the
// aspect is kept and the picture centred between black bars.
namespace eng {

struct ViewportRect {
    int x = 0, y = 0, w = 0, h = 0;   // window pixels, top-left origin
    bool operator==(const ViewportRect&) const = default;
};

struct StretchResult {
    double scale = 1.0;      // window pixels per canvas pixel
    bool integer = false;    // scale is a whole number
    ViewportRect viewport;   // where the canvas lands in the window
};

// k = min(win_w / cw, win_h / ch), ki = floor(k): whole steps when ki >= 1 and
// ki / k > 0.88, else k. A window of zero or negative size gives scale 1 at (0, 0).
StretchResult fit_canvas(int win_w, int win_h, int cw = 640, int ch = 360);

// The whole scale to draw the canvas at before the stretch (at least 1, at
// most max_scale): for a whole stretch the largest scale that divides it, so
// the last stretch is whole too and every pixel comes out the same size; for
// a fractional one (uneven anyway) its whole part.
int render_scale(const StretchResult& s, int max_scale);

}  // namespace eng
