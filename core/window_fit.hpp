#pragma once
// The window's side of the canvas: the stretch chosen for the window size
// (whole steps near the best fit) and the fullscreen keys. It reads the
// engine's window and nothing of the game.
#include "engine/video/stretch.hpp"

namespace eng {
struct InputEvent;
}

class WindowFit {
public:
    // Chooses the canvas stretch for the current window size; without a
    // window, the one chosen last.
    eng::StretchResult fit_window();
    // The stretch for a window of that size.
    static eng::StretchResult fit_window_for(int w, int h);
    void toggle_fullscreen();
    // F11, or Enter with Alt: toggles fullscreen and marks the event handled.
    bool _fullscreen_keys(eng::InputEvent& ev);

    // The stretch fit_window chose last.
    eng::StretchResult _stretch;
};
