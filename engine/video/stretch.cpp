/*
 * Works out where the canvas lands in the window, and from that stretch the whole scale to draw it
 * at first.
 */
#include "engine/video/stretch.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

StretchResult fit_canvas(int win_w, int win_h, int cw, int ch) {
    StretchResult r;
    if (win_w <= 0 || win_h <= 0 || cw <= 0 || ch <= 0) {
        r.integer = true;
        r.viewport = {0, 0, cw > 0 ? cw : 0, ch > 0 ? ch : 0};
        return r;
    }
    double k = std::min(double(win_w) / cw, double(win_h) / ch);
    double ki = std::floor(k);
    // 1366x768 for 640x360 gives k = 2.133 and 2 / k = 0.94, so scale 2 and a 1280x720 picture at
    // (43, 24).
    if (ki >= 1.0 && ki / k > 0.88) {
        r.scale = ki;
        r.integer = true;
    } else {
        r.scale = k;
        r.integer = false;
    }
    int w = int(std::lround(cw * r.scale)), h = int(std::lround(ch * r.scale));
    w = std::min(w, win_w);
    h = std::min(h, win_h);
    r.viewport = {(win_w - w) / 2, (win_h - h) / 2, w, h};
    return r;
}

int render_scale(const StretchResult& s, int max_scale) {
    const int k = std::max(1, int(std::floor(s.scale + 1e-9)));
    int d = std::clamp(k, 1, std::max(1, max_scale));
    if (s.integer)
        while (k % d != 0) --d;
    return d;
}

}  // namespace eng
