#include "hud/log_screen.hpp"

#include <algorithm>
#include <cmath>

#include "core/game.hpp"
#include "engine/input/keys.hpp"
#include "hud/hud.hpp"
#include "seams/cinema_iface.hpp"

namespace {

bool mouse(const eng::InputEvent& ev, int button, bool down) {
    return ev.kind == eng::InputKind::MouseButton && ev.button == button && ev.pressed == down;
}

}  // namespace

void LogScreen::_log_input(eng::InputEvent& ev) {
    // Closing.
    if (Hud::_act(ev, "story_log") || Hud::_act(ev, "pause") || Hud::_act(ev, "quests") ||
        mouse(ev, eng::MOUSE_RIGHT, true)) {
        hud_._set_menu("");
        return;
    }
    // Steps, one direction per event; repeats of a held key do nothing.
    static const struct {
        const char* action;
        int dx, dy;
    } STEPS[] = {{"move_left", -1, 0}, {"move_right", 1, 0}, {"move_up", 0, -1}, {"move_down", 0, 1}};
    for (const auto& s : STEPS) {
        if (!Hud::_act(ev, s.action)) continue;
        if (_log.move(s.dx, s.dy)) Game.sfx("ui_move");
        return;
    }
    const int64_t now = hud_.now_ms();
    // Dragging.
    if (ev.kind == eng::InputKind::MouseMotion) {
        if (!_log_drag_on) return;
        const double x = ev.position.x;
        if (std::fabs(x - _log_drag_x) > DRAG_PX) _log_drag_moved = true;
        if (!_log_drag_moved) return;
        _log.scroll_to(_log_drag_s - (x - _log_drag_x));
        const double dt = std::max(0.001, double(now - _log_last.second) / 1000.0);
        _log_vx = (_log_vx + -(x - _log_last.first) / dt) / 2;
        _log_last = {x, now};
        return;
    }
    // Wheel notches, down or right towards later chapters.
    if (ev.kind == eng::InputKind::Wheel) {
        const double v = ev.relative.y != 0 ? -ev.relative.y : ev.relative.x;
        if (v == 0 || !std::isfinite(v)) return;
        const int notches = std::max(1, int(std::lround(std::min(std::fabs(v), 20.0))));
        for (int i = 0; i < notches; ++i) _log.fling(_log.vel + (v > 0 ? WHEEL_PUSH : -WHEEL_PUSH));
        return;
    }
    // A press is followed from here; the view stops under the finger.
    if (mouse(ev, eng::MOUSE_LEFT, true)) {
        _log_drag_on = true;
        _log_drag_x = ev.position.x;
        _log_drag_s = _log.scroll;
        _log_drag_moved = false;
        _log_vx = 0;
        _log_last = {ev.position.x, now};
        _log.vel = 0;
        return;
    }
    // The release of a followed press: a fling after a drag, else a tap.
    // The release of the click that opened the journal was never followed.
    if (mouse(ev, eng::MOUSE_LEFT, false)) {
        if (!_log_drag_on) return;
        _log_drag_on = false;
        if (_log_drag_moved) _log.fling(now - _log_last.second < FLING_MS ? _log_vx : 0.0);
        else _tap(ev.position);
        return;
    }
    if (Hud::_act(ev, "interact")) _activate();
}

void LogScreen::_tap(eng::Vec2 p) {
    for (int k = 0; k < 2; ++k) {
        if (!StoryLog::arrow_rect(k).grow(ARROW_SLACK).has_point(p)) continue;
        _log.arrow_t[k] = 0;
        if (_log.move(k == 0 ? -1 : 1, 0)) Game.sfx("ui_move");
        else Game.sfx("deny", -8);
        return;
    }
    if (auto r = _log.action_rect(); r && r->grow(ACTION_SLACK).has_point(p)) {
        _activate();
        return;
    }
    const StoryLog::Cell at = _log.pick_at(p);
    if (at.x < 0) return;
    if (!(at == _log.sel)) {
        _log.sel = at;
        _log.sel_t = 0;
        StoryLog::last_sel = at;
        // The view eases to the tapped column, as after a step.
        _log.free = false;
        _log.vel = 0;
        Game.sfx("ui_move");
        return;
    }
    _activate();
}

void LogScreen::_activate() {
    const std::string film = _log.activate();
    if (film.empty()) {
        Game.sfx("deny");
        return;
    }
    Game.sfx("ui_open");
    hud_._set_menu("");
    // The film starts once this frame is over, as a replay that sets no seen
    // flag and opens the journal again at its end.
    hud_.call_deferred([film] {
        if (!Game.cinema) return;
        Game.cinema->play_now(film, [] {
            if (Game.cinema) Game.cinema->reopen_log();
        }, true);
    });
}
