// Start-up of the global game object: its services in their order, the
// command-line options, the top layer and the hooks into the engine.
#include <charconv>

#include "core/fade_rect.hpp"
#include "app/game_host.hpp"
#include "core/game.hpp"
#include "core/saved_badge.hpp"
#include "engine/app/app.hpp"
#include "engine/app/x11_guard.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/io/paths.hpp"
#include "engine/node/scene_tree.hpp"
#include "engine/os/command_line.hpp"
#include "engine/os/system.hpp"
#include "platform/platform.hpp"
#include "services/audio.hpp"
#include "services/crash_log.hpp"
#include "services/input_manager.hpp"
#include "services/tes.hpp"
#include "services/touch_controls.hpp"
#include "services/gfx.hpp"
#include "story/cinema.hpp"
#include "seams/platform_iface.hpp"

namespace {

// A whole number and nothing else, or nothing.
std::optional<int> parse_int(const std::string& s) {
    int v = 0;
    const char* b = s.data();
    const char* e = b + s.size();
    auto [p, ec] = std::from_chars(b, e, v);
    if (s.empty() || ec != std::errc() || p != e) return std::nullopt;
    return v;
}

}  // namespace

bool GameProgram::has_arg(const std::string& a) const {
    for (const auto& u : user_args)
        if (u == a) return true;
    return false;
}

void GameProgram::start_up(const std::vector<std::string>& args) {
    if (_started) return;
    _started = true;
    user_args = args;
    // Every text looked up from here on, the profile start-up's included.
    Game.text_kit.tr.log = has_arg("--trlog");
    eng::App* app = eng::App::current();
    const bool display = app && !app->headless();

    // 1. Game, its services and the HUD run in every pause state.
    set_process_mode(eng::ProcessMode::Always);
    // Where the per-user files live (the folder carries the game's name), and
    // the program as the save code sees it.
    eng::paths::set_app_name(GameCore::APP_NAME);
    if (Game.user_dir.empty()) Game.set_user_dir(eng::paths::user_data_dir());
    _host = std::make_unique<GameHost>();
    host = _host.get();
    // F11 and Alt+Enter are seen before anything else sees the key.
    eng::Input* input = app ? &app->input() : eng::Input::current();
    if (input) connect(input->seen, [this](eng::InputEvent& ev) { _fullscreen_keys(ev); });
    // 2. The crash log first, so every later error and breadcrumb is kept;
    // the session is tracked only in runs without options.
    crashlog = add_child<CrashLog>(Game.user_dir);
    crashlog->start(!has_options());
    // 3. The input manager; it keeps use_pad and use_touch.
    make_input_manager();
    if (input) inp->attach(*input, app ? &app->devices() : nullptr);
    // 4. Platform accounts.
    auto* pf = add_child<Platform>(has_arg("--offline"));
    platform = pf;
    // 5. Graphics settings from the device's preset.
    gfx = add_child<Gfx>();
    Game._cfg_graphics = gfx;
    // 6. Touch controls.
    _start_touch();
    // 7. Key and mouse bindings and the pad map, and the window held to the
    // canvas and fitted to it.
    inp->setup();
    if (display) {
        app->set_min_window_size(GameIface::VW, GameIface::VH);
        connect(app->window_resized, [this](int, int) { fit_window(); });
        fit_window();
    }
    // 8. The bitmap font description.
    Game._setup_text();
    // 9. The language of the system.
    Game.lang = eng::os::locale_language() == "id" ? "id" : "en";
    // 10. The platform user id, kept with every save.
    _steam_init();
    // 11. The film player.
    auto* cin = add_child<Cinema>();
    cinema = cin;
    // 12. Settings, migration of an old save, the last profile; not with options.
    Game._startup_profiles(has_options());
    // 13. Options, in the order given.
    for (const auto& a : user_args) {
        if (a.rfind("--lang=", 0) == 0) {
            Game.lang = a.substr(7);
        } else if (a.rfind("--gfx=", 0) == 0) {
            if (auto n = parse_int(a.substr(6))) {
                gfx->set_preset(*n);
                gfx->start_preset = std::clamp(*n, 0, 3);
            } else {
                eng::log::warning("--gfx= wants a preset number 0-3, not \"" + a.substr(6) + "\"");
            }
        }
    }
    // The display options loaded with the settings (or the defaults) in force.
    if (gfx->window_size_chosen()) gfx->set_window(gfx->win_size);
    gfx->apply_display();
    // 14. Sound; it puts the switches loaded with the settings in force.
    // Without a display the game is silent: no device, so nothing plays.
    auto* au = add_child<Audio>(display ? &app->audio() : nullptr);
    audio = au;
    au->apply_settings();
    // 15. Session reports; they decide for themselves whether this run sends any.
    {
        Tes::Setup setup;
        setup.version = GameIface::VERSION;
        setup.options = user_args;
        setup.builtin_base = ISLES_TES_BASE;
        setup.user_dir = Game.user_dir;
        setup.home = eng::os::env_or("HOME", eng::os::env_or("USERPROFILE", ""));
        tes = add_child<Tes>(std::move(setup));
    }
    // 16. The first weather roll.
    Game._start_weather_timer();
    // 17. The top layer: the fade rectangle, then the badge.
    _top = add_child<eng::Node>("top");
    _top->layer = TOP_LAYER;
    _fade = _top->add_child<FadeRect>();
    _saved_ind = _top->add_child<SavedBadge>();
    // 18. The developer tool, once per --shot=.
    for (const auto& a : user_args) {
        if (a.rfind("--shot=", 0) != 0) continue;
        _dev_mode = true;
        std::unique_ptr<eng::Node> tool = _make_dev_shot(a.substr(7), has_arg("--camlog"));
        if (!tool) continue;
        auto held = std::make_shared<std::unique_ptr<eng::Node>>(std::move(tool));
        if (eng::SceneTree* t = tree()) {
            t->defer(alive_token(), [t, held] {
                if (*held) t->root()->add_child_node(std::move(*held));
            });
        }
    }
    // 19. Outside developer runs the game asks before the window closes.
    if (app) {
        if (!_dev_mode) app->quit_on_close = false;
        connect(app->close_requested, [this] { _notification(AppNote::CloseRequest); });
        connect(app->terminate_requested, [this] { _notification(AppNote::Terminate); });
        connect(app->focus_changed, [this](bool gained) {
            if (!gained) _notification(AppNote::FocusOut);
        });
        connect(app->background_changed, [this](bool bg) {
            if (bg) _notification(AppNote::Background);
        });
        // A window destroyed from outside cannot show a question: keep what can be kept.
        eng::x11_guard::set_on_lost([this] {
            crumb("jendela hilang");
            Game.save_game();
        });
    }
    if (!_dev_mode && !has_options()) _sticky_off();
}

void GameProgram::_steam_init() { steam_id = platform ? platform->user_id() : std::string(); }

std::string GameProgram::steam_name() const { return platform ? platform->user_name() : std::string(); }

void GameProgram::_end_services() {
    eng::x11_guard::set_on_lost(nullptr);
    for (eng::Node* n : {static_cast<eng::Node*>(gfx), static_cast<eng::Node*>(_top),
                         static_cast<eng::Node*>(crashlog), static_cast<eng::Node*>(tes)}) {
        if (n) remove_child(n);
    }
    if (touch) {
        remove_child(touch);
        touch = nullptr;
    }
    if (inp) {
        if (Game._cfg_input == inp) Game._cfg_input = nullptr;
        remove_child(inp);
        inp = nullptr;
    }
    if (auto* p = dynamic_cast<eng::Node*>(platform); p && p->parent() == this) remove_child(p);
    if (auto* c = dynamic_cast<eng::Node*>(cinema); c && c->parent() == this) remove_child(c);
    if (auto* a = dynamic_cast<eng::Node*>(audio); a && a->parent() == this) remove_child(a);
    if (Game._cfg_graphics == gfx) Game._cfg_graphics = nullptr;
    gfx = nullptr;
    crashlog = nullptr;
    tes = nullptr;
    host = nullptr;
    _host.reset();
    _top = nullptr;
    _fade = nullptr;
    _saved_ind = nullptr;
    platform = nullptr;
    cinema = nullptr;
    audio = nullptr;
    user_args.clear();
    _started = false;
    _dev_mode = false;
    cursor = WindowCursor{};
    _quit_done = false;
    Game.text_kit.tr.log = false;
}
