/*
 * Turns the window's height into a whole scale, builds the cursor picture at that scale and hands
 * it to the window. `key` links the calls: apply returns early while it matches, until reset
 * clears it.
 */
#include "core/window_cursor.hpp"

#include <algorithm>
#include <cmath>

#include "core/assets.hpp"
#include "engine/app/app.hpp"

int WindowCursor::scale_for(double window_h, int canvas_h) {
    const double k = std::floor(window_h / canvas_h);
    // A canvas height of 0 divides to infinity or NaN, caught here before the clamp and the cast.
    if (!std::isfinite(k)) return 1;
    return int(std::clamp(k, 1.0, double(MAX_SCALE)));
}

void WindowCursor::apply(bool aim, int scale, Assets& assets) {
    scale = std::clamp(scale, 1, MAX_SCALE);
    const std::string k = (aim ? "aim" : "arrow") + std::to_string(scale);
    if (k == key) return;
    key = k;
    // The texture loader logs a missing picture and stands in an empty 16 by 16 one.
    const eng::Image src = assets.tex(aim ? "cursor_aim" : "cursor_arrow")->image();
    img = src.resized(src.width() * scale, src.height() * scale, eng::Image::Filter::Nearest);
    // Aim at scale 3: floor(16.5) = 16 on both axes.
    const double h = aim ? std::floor(5.5 * scale) : 0.0;
    hot = {h, h};
    ++builds;
    eng::App* app = eng::App::current();
    if (app && !app->headless()) app->devices().set_cursor_image(img, hot);
}

void WindowCursor::reset() {
    eng::App* app = eng::App::current();
    if (app && !app->headless()) app->devices().reset_cursor();
    key.clear();
}
