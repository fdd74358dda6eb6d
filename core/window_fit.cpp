// Fitting the canvas into the window, and fullscreen on F11 or Alt+Enter.
#include "core/window_fit.hpp"

#include "engine/app/app.hpp"
#include "engine/input/input.hpp"
#include "engine/input/keys.hpp"
#include "seams/game_iface.hpp"

eng::StretchResult WindowFit::fit_window_for(int w, int h) {
    return eng::fit_canvas(w, h, GameIface::VW, GameIface::VH);
}

eng::StretchResult WindowFit::fit_window() {
    eng::App* app = eng::App::current();
    if (!app || app->headless()) return _stretch;
    const eng::Vec2 s = app->window_size();
    // The app lays the canvas into the window by the same rule each frame;
    // this keeps the choice for the cursor and the graphics screen.
    _stretch = fit_window_for(int(s.x), int(s.y));
    return _stretch;
}

void WindowFit::toggle_fullscreen() {
    eng::App* app = eng::App::current();
    if (!app || app->headless()) return;
    app->toggle_fullscreen();
    fit_window();
}

bool WindowFit::_fullscreen_keys(eng::InputEvent& ev) {
    if (ev.handled || ev.kind != eng::InputKind::Key || !ev.pressed || ev.echo) return false;
    const bool f11 = ev.scan_code == eng::KEY_F11;
    const bool alt_enter = ev.scan_code == eng::KEY_ENTER && ev.alt;
    if (!f11 && !alt_enter) return false;
    toggle_fullscreen();
    ev.handled = true;
    return true;
}
