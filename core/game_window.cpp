// The window side of the running program: the close request, focus and
// background, synthetic presses, quitting and the sticky-keys switch.
#include <cstdio>

#include "seams/front_menu_iface.hpp"
#include "core/game.hpp"
#include "seams/hud_iface.hpp"
#include "seams/world_scene.hpp"
#include "engine/app/app.hpp"
#include "engine/input/input.hpp"
#include "engine/node/scene_tree.hpp"
#include "engine/io/files.hpp"
#include "engine/io/paths.hpp"
#include "services/sticky_keys.hpp"

void GameProgram::_close_requested() {
    HudIface* h = _hud();
    FrontMenuIface* fm = h ? h->front() : nullptr;
    if (_dev_mode || !h || !fm || _film_playing() || fm->asking()) {
        // Whatever the save answers, the window still closes; the save files
        // keep their last good state.
        Game.save_game();
        quit_game();
        return;
    }
    if (!FrontMenuIface::is_front_state(h->menu_state())) h->_set_menu("pause");
    fm->ask_quit();
}

void GameProgram::_notification(AppNote what) {
    switch (what) {
        case AppNote::CloseRequest: _close_requested(); break;
        case AppNote::FocusOut: Game._on_focus_lost(false); break;
        // A phone may end the program from the background without another word:
        // the focus-loss step saves and has the session reports write their state.
        case AppNote::Background: Game._on_focus_lost(true); break;
        // The session is ending (a logout, a shutdown): no one answers the
        // quit question, so the run saves as quitting does and ends.
        case AppNote::Terminate:
            crumb("sesi berakhir");
            Game.save_game();
            quit_game();
            break;
    }
}

void GameProgram::press_action(const std::string& action) {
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

void GameProgram::quit_game() {
    crumb("keluar game");
    if (no_quit) return;
    _sticky_restore();
    _quit_done = true;
    if (eng::App* app = eng::App::current()) app->quit(0);
}

void GameProgram::_exit_tree() {
    _sticky_restore();
    cursor.reset();
}

namespace {
std::string sticky_file() {
    const std::string d = eng::paths::user_data_dir();
    return d.empty() ? std::string() : eng::files::join(d, StickyKeys::FILE_NAME);
}
}  // namespace

void GameProgram::_sticky_off() {
    if (_dev_mode || has_options() || !StickyKeys::supported()) return;
    const std::string f = sticky_file();
    if (f.empty()) return;
    eng::files::make_dirs(eng::files::parent_dir(f));
    _sticky_on = StickyKeys::turn_off(f);
    if (_sticky_on) crumb("sticky mati");
}

void GameProgram::_sticky_restore() {
    if (!_sticky_on) return;
    _sticky_on = false;
    const std::string f = sticky_file();
    if (!f.empty() && StickyKeys::restore(f)) crumb("sticky pulih");
}
