#pragma once
// The mouse cursor of the window: the arrow, or the aim cross, enlarged to
// the whole multiple of the canvas that the window's height allows. A
// cursor is built from its picture only when its kind or scale changes.
#include <string>

#include "engine/core/math.hpp"
#include "engine/image/image.hpp"

class Assets;

class WindowCursor {
public:
    static constexpr int MAX_SCALE = 6;
    // The scale for a window of that height, 1 to MAX_SCALE.
    static int scale_for(double window_h, int canvas_h);
    // Builds the cursor of that kind and scale from its picture and hands it
    // to the window, unless it is the one already there.
    void apply(bool aim, int scale, Assets& assets);
    // The window's own cursor again, and the next apply builds anew.
    void reset();

    // The cursor built last, its hot spot, and how many were built.
    eng::Image img;
    eng::Vec2 hot;
    int builds = 0;
    // "aim3", "arrow1": the kind and scale built last; "" for none.
    std::string key;
};
