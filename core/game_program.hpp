#pragma once
// The running program under the game object: the node Game is in the tree,
// the services start-up makes and frees (crash log, input manager, touch
// controls, graphics settings, session reports, the top layer), the user
// arguments, the frame loop, the window (cursor, canvas fit, fullscreen
// keys, the close request and the application's notes) and quitting.
// GameCore derives from it, so `Game.inp`, `Game.start_up`, `Game.quit_game`
// read as before. The seams tests replace and the program's switches
// (core/game_state.hpp) are bases of it. Where a body reaches the run, the
// slots or the text, it goes through the global `Game`.
// The bodies: app/game_startup.cpp (start-up and its end), app/game_input.cpp
// (input manager and touch controls), core/game_frame.cpp (frame loop and
// cursor), core/game_window.cpp (close, notes, presses, quitting), and
// dev/dev_make.cpp (the developer run driver).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game_state.hpp"
#include "core/window_cursor.hpp"
#include "core/window_fit.hpp"
#include "engine/node/node.hpp"

namespace eng {
class Canvas;
}
class CrashLog;
class FadeRect;
class Gfx;
class HostIface;
class HudIface;
class InputManager;
class ProfilesHost;
class SavedBadge;
class Tes;
class TouchControls;
class WorldScene;

class GameProgram : public eng::Node, public GameSeams, public ProgramState, public WindowFit {
public:
    GameProgram();
    ~GameProgram() override;

    static constexpr double LOCK_REFRESH_S = 30.0;
    static constexpr int TOP_LAYER = 100;

    // One breadcrumb line for the crash log; nothing before the crash log exists.
    void crumb(const std::string& text);
    // The crash log (made first at start-up) and the session reports (made
    // after the sound); Game owns them as children. Null in tests and before start-up.
    CrashLog* crashlog = nullptr;
    Tes* tes = nullptr;

    // The control scheme as the input manager last told it.
    bool use_pad = false;
    bool use_touch = false;
    // Seconds since the session lock was last refreshed.
    double _touch_t = 0.0;
    // Start-up turned the system's sticky-keys shortcut off, to be restored.
    bool _sticky_on = false;
    // The title opened once this run (the front menu clears it to show it again).
    bool title_shown = false;
    // Play input waits until this tick, so the press that closed a menu or
    // a film does not act in the world as well.
    int64_t input_block_until = 0;
    // A promotional run: no planting prompts and mill hints in the picture.
    bool promo = false;
    // The aim a developer run holds the player to.
    std::optional<double> dev_aim;

    // Made early at start-up by make_input_manager: a child of Game, so it
    // runs while the world is paused; its scheme_changed keeps use_pad and
    // use_touch. Start-up then puts its bindings into the action map
    // (inp->setup()).
    // Null before that and in rule tests: callers check.
    InputManager* inp = nullptr;
    InputManager* make_input_manager();
    // Made at start-up by _start_touch, after the input manager whose
    // scheme shows them; null before that and in rule tests.
    TouchControls* touch = nullptr;
    // At start-up: the touch controls as a child, fed by the window's events.
    void _start_touch();

    // The graphics settings; null until start-up makes them.
    Gfx* gfx = nullptr;
    // The top layer (100) with the fade rectangle and the "SAVED" badge.
    eng::Node* _top = nullptr;
    FadeRect* _fade = nullptr;
    SavedBadge* _saved_ind = nullptr;
    // The user arguments of this run; any of them turns off the profile
    // start-up, crash-session tracking, the sticky-keys switch and (without
    // --tes=) the session reports.
    std::vector<std::string> user_args;
    bool has_options() const { return !user_args.empty(); }
    bool has_arg(const std::string& a) const;
    // Start-up ran (it runs once per run; tests end it with _end_services).
    bool _started = false;
    // The mouse cursor of the window.
    WindowCursor cursor;

    // Start-up of the run: the nineteen steps, with these user arguments.
    // The program calls it once Game is the tree's autoload, before the first
    // scene; tests that only need Game in a tree leave it out.
    void start_up(const std::vector<std::string>& args);
    // Frees what start-up made (tests, and the end of the run).
    void _end_services();
    void _process(double delta) override;
    void _exit_tree() override;

    // The current world scene and its HUD; null when there is none.
    WorldScene* _world() const;
    HudIface* _hud() const;
    bool _film_playing() const;
    // The control scheme of the input manager: "kb", "pad" or "touch".
    std::string _scheme() const;

    // Injects a pressed event of the action now and its release at the end of the frame.
    void press_action(const std::string& action);
    // Logs "keluar game"; unless no_quit, undoes the sticky-keys switch and ends the program.
    void quit_game();
    void _close_requested();
    // What the application tells the game. The back key reaches the input
    // manager as a key, and a crash is caught by the crash log's own handler
    // of fatal signals, so neither comes through here.
    enum class AppNote { CloseRequest, FocusOut, Background, Terminate };
    void _notification(AppNote what);
    // The running program as the save code sees it (installed as `host`).
    std::unique_ptr<HostIface> _host;

    // The cursor of this frame: the aim in play on the keyboard scheme, else the arrow.
    void _tick_cursor();
    bool _wants_aim() const;

    void _sticky_off();
    void _sticky_restore();
    // At start-up: the platform account's user id into steam_id.
    void _steam_init();
    // The platform account's user name (Steam persona or Play Games name), "" offline.
    std::string steam_name() const;
    // The frame-rate line of the graphics settings, bottom centre.
    static constexpr double FPS_LABEL_X = 76;
    void draw_fps_label(eng::Canvas& c, const std::string& text);

    // The developer run driver for --shot= (dev/dev_make.cpp); it also puts
    // the engine on a fixed frame rate.
    std::unique_ptr<eng::Node> _make_dev_shot(const std::string& dir, bool log_on);

    // How the player slots reach the run (core/game.cpp).
    std::unique_ptr<ProfilesHost> _slots_host;
};
