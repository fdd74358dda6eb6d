// The frame loop of the running program: play time, cursor, autosave, the
// session lock, the badge and the world step; the world step's pieces.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/game.hpp"
#include "seams/cinema_iface.hpp"
#include "seams/host_iface.hpp"
#include "seams/hud_iface.hpp"
#include "seams/world_scene.hpp"
#include "services/crash_log.hpp"
#include "services/input_manager.hpp"
#include "engine/app/app.hpp"
#include "engine/node/scene_tree.hpp"
#include "engine/os/system.hpp"

GameProgram::GameProgram() : eng::Node("Game") {
    // Game, its services and the HUD keep running in every pause state.
    set_process_mode(eng::ProcessMode::Always);
}

GameProgram::~GameProgram() = default;

WorldScene* GameProgram::_world() const { return WorldScene::current(tree()); }

HudIface* GameProgram::_hud() const {
    WorldScene* w = _world();
    return w ? w->hud_iface() : nullptr;
}

bool GameProgram::_film_playing() const { return cinema && cinema->active(); }

std::string GameProgram::_scheme() const {
    if (inp) return inp->scheme;
    return use_touch ? "touch" : use_pad ? "pad" : "kb";
}

void GameProgram::_process(double delta) {
    // The loop belongs to a started run; rule tests keep Game in a bare tree.
    if (!_started) return;
    eng::SceneTree* t = tree();
    // Play time counts whenever no menu holds the game, films included.
    if (!paused && !(t && t->paused())) Game.play_s += delta;
    _tick_cursor();
    Game._autosave_tick(delta);
    // The session lock, at most every 30 seconds from here.
    _touch_t += delta;
    if (_touch_t > LOCK_REFRESH_S) {
        _touch_t = 0.0;
        if (crashlog) crashlog->touch();
    }
    // The badge draws itself from saved_flash every frame.
    Game._badge_tick(delta);
    // The world's own time stands under menus, fades and films.
    if (!paused && !_busy && !_film_playing()) Game._world_step(delta);
}

void GameCore::_world_step(double delta) {
    stats["max_money"] = std::max(stats.get("max_money"), money);
    _tick_clock(delta);
    _tick_sky(delta);
    _mill_tick(delta);
    _level_watch();
    _tick_weather(delta);
}

// --- cursor -------------------------------------------------------------------

bool GameProgram::_wants_aim() const {
    eng::SceneTree* t = tree();
    if (!t || !t->current_scene()) return false;
    if (_scheme() != "kb" || attract || _film_playing() || Game.is_busy()) return false;
    WorldScene* w = _world();
    HudIface* h = w ? w->hud_iface() : nullptr;
    return h && h->menu_state().empty() && w->has_player();
}

void GameProgram::_tick_cursor() {
    eng::App* app = eng::App::current();
    if (!app || app->headless() || eng::os::has_feature("mobile")) return;
    cursor.apply(_wants_aim(), WindowCursor::scale_for(app->window_size().y, GameIface::VH), Game.assets);
}

void GameProgram::draw_fps_label(eng::Canvas& c, const std::string& text) {
    // At the bottom, between the basket and the experience bar: the centre
    // holds the bar in play and the key hints in the menus.
    Game.draw_text(c, FPS_LABEL_X, GameIface::VH - 12, text, Palette::CREAM, Palette::INK);
}
