// The window side of the global game object: canvas fitting, fullscreen
// keys, the close request, focus and background, synthetic presses, quitting.
#include <cstdio>

#include "seams/front_menu_iface.hpp"
#include "core/game.hpp"
#include "seams/hud_iface.hpp"
#include "seams/world_scene.hpp"
#include "engine/app/app.hpp"
#include "engine/input/input.hpp"
#include "engine/input/keys.hpp"
#include "engine/node/scene_tree.hpp"
#include "engine/io/files.hpp"
#include "engine/io/paths.hpp"
#include "services/sticky_keys.hpp"

eng::StretchResult GameCore::fit_window_for(int w, int h) { return eng::fit_canvas(w, h, VW, VH); }

eng::StretchResult GameCore::fit_window() {
    eng::App* app = eng::App::current();
    if (!app || app->headless()) return _stretch;
    const eng::Vec2 s = app->window_size();
    // The app lays the canvas into the window by the same rule each frame;
    // this keeps the choice for the cursor and the graphics screen.
    _stretch = fit_window_for(int(s.x), int(s.y));
    return _stretch;
}

void GameCore::toggle_fullscreen() {
    eng::App* app = eng::App::current();
    if (!app || app->headless()) return;
    app->toggle_fullscreen();
    fit_window();
}

bool GameCore::_fullscreen_keys(eng::InputEvent& ev) {
    if (ev.handled || ev.kind != eng::InputKind::Key || !ev.pressed || ev.echo) return false;
    const bool f11 = ev.scan_code == eng::KEY_F11;
    const bool alt_enter = ev.scan_code == eng::KEY_ENTER && ev.alt;
    if (!f11 && !alt_enter) return false;
    toggle_fullscreen();
    ev.handled = true;
    return true;
}

void GameCore::_close_requested() {
    HudIface* h = _hud();
    FrontMenuIface* fm = h ? h->front() : nullptr;
    if (_dev_mode || !h || !fm || _film_playing() || fm->asking()) {
        // Whatever the save answers, the window still closes; the save files
        // keep their last good state.
        save_game();
        quit_game();
        return;
    }
    if (!FrontMenuIface::is_front_state(h->menu_state())) h->_set_menu("pause");
    fm->ask_quit();
}

void GameCore::_notification(AppNote what) {
    switch (what) {
        case AppNote::CloseRequest: _close_requested(); break;
        case AppNote::FocusOut: _on_focus_lost(false); break;
        // A phone may end the program from the background without another word:
        // the focus-loss step saves and has the session reports write their state.
        case AppNote::Background: _on_focus_lost(true); break;
        // The session is ending (a logout, a shutdown): no one answers the
        // quit question, so the run saves as quitting does and ends.
        case AppNote::Terminate:
            crumb("sesi berakhir");
            save_game();
            quit_game();
            break;
    }
}

void GameCore::press_action(const std::string& action) {
    eng::Input* in = eng::Input::current();
    if (!in) return;
    in->parse_input_event(eng::InputEvent::make_action(action, true));
    // The release comes at the end of the frame, so every poller this frame
    // sees the press.
    auto release = [action] {
        if (eng::Input* i = eng::Input::current()) i->parse_input_event(eng::InputEvent::make_action(action, false));
    };
    if (tree()) call_deferred(release);
    else release();
}

void GameCore::quit_game() {
    crumb("keluar game");
    if (no_quit) return;
    _sticky_restore();
    _quit_done = true;
    if (eng::App* app = eng::App::current()) app->quit(0);
}

void GameCore::_exit_tree() {
    _sticky_restore();
    cursor.reset();
}

namespace {
std::string sticky_file() {
    const std::string d = eng::paths::user_data_dir();
    return d.empty() ? std::string() : eng::files::join(d, StickyKeys::FILE_NAME);
}
}  // namespace

void GameCore::_sticky_off() {
    if (_dev_mode || has_options() || !StickyKeys::supported()) return;
    const std::string f = sticky_file();
    if (f.empty()) return;
    eng::files::make_dirs(eng::files::parent_dir(f));
    _sticky_on = StickyKeys::turn_off(f);
    if (_sticky_on) crumb("sticky mati");
}

void GameCore::_sticky_restore() {
    if (!_sticky_on) return;
    _sticky_on = false;
    const std::string f = sticky_file();
    if (!f.empty() && StickyKeys::restore(f)) crumb("sticky pulih");
}
