// The HUD's input router. The HUD sees every input event as it arrives and
// the first rule that matches takes it. The world and the player do not rely
// on the handled mark: they poll the actions each frame and act only in
// play, while the game is not busy and the input block has passed.
#include <algorithm>
#include <array>
#include <utility>

#include "core/game.hpp"
#include "engine/input/keys.hpp"
#include "hud/hud.hpp"
#include "ui/input_events.hpp"

namespace {

using ui::left_press;
using ui::right_press;
using ui::key_press;

}  // namespace

void Hud::_input(eng::InputEvent& ev) {
    if (ev.handled) return;
    _route(ev);
}

bool Hud::_advance(const eng::InputEvent& ev) const {
    return _act(ev, "interact") || key_press(ev, eng::KEY_ENTER) || key_press(ev, eng::KEY_SPACE) ||
           left_press(ev);
}

// Rule 6: in play, a panel key or a click on the overlay opens a panel.
bool Hud::_play_panel(eng::InputEvent& ev) {
    std::string panel;
    for (const char* a : {"profile", "map", "bag", "talents"}) {
        if (_act(ev, a)) {
            panel = a;
            break;
        }
    }
    if (panel.empty() && left_press(ev)) {
        const eng::Vec2 p = ev.position;
        if (!Game.guide.empty() && overlay._qc_guide.has_point(p)) {
            // The guide chip switches the guide off and opens nothing.
            Game.set_guide(Game.guide);
            _show_banner("GUIDE OFF", "", "guide");
            Game.sfx("ui_close");
            _handled(ev);
            return true;
        }
        if (overlay._qc_rect.has_point(p)) panel = "quests";
        else if (world_has_map() && PlayOverlay::_MINIMAP.has_point(p)) panel = "map";
        else if (PlayOverlay::_BAG_HIT.has_point(p)) panel = "bag";
        else if (show_tool && (PlayOverlay::_TAL_BTN.has_point(p) ||
                               (player() && p.distance_to(overlay._dash_at()) <= PlayOverlay::_DASH_HIT_RADIUS)))
            panel = "talents";
    }
    if (panel.empty()) return false;
    Game.input_block_until = now_ms() + PANEL_BLOCK_MS;
    if (panel == "map") _open_map();
    else _set_menu(panel);
    Game.sfx("ui_move");
    _handled(ev);
    return true;
}

// Rule 18: the list menus' rows.
void Hud::_list_input(eng::InputEvent& ev) {
    HudScreen* s = screen(menu);
    const int n = s ? s->rows() : 0;
    if (ev.kind == eng::InputKind::MouseMotion) {
        for (int i = 0; i < n; ++i) {
            if (!kit._row_rect(i).has_point(ev.position)) continue;
            if (i != _sel) {
                _sel = i;
                Game.sfx("ui_move");
            }
            break;
        }
    } else if (left_press(ev)) {
        int hit = -1;
        for (int i = 0; i < n && hit < 0; ++i)
            if (kit._row_rect(i).has_point(ev.position)) hit = i;
        if (hit >= 0) {
            _sel = hit;
            s->activate(hit);
        } else if (s && !s->list_rect().grow(LIST_OUTSIDE).has_point(ev.position)) {
            _set_menu("");
        }
    } else if (n > 0 && (_act(ev, "move_up", true) || _act(ev, "move_down", true))) {
        const int step = _act(ev, "move_up", true) ? -1 : 1;
        _sel = ((_sel + step) % n + n) % n;
        Game.sfx("ui_move");
    } else if (n > 0 && (_act(ev, "interact") || key_press(ev, eng::KEY_ENTER, true))) {
        // Holding Enter repeats the row: buying five of a thing is five presses.
        const int row = std::clamp(_sel, 0, n - 1);
        if (ev.echo) s->activate_repeat(row);
        else s->activate(row);
    }
    _handled(ev);
}

void Hud::_route(eng::InputEvent& ev) {
    const bool busy = Game.is_busy();
    // Pad B is "back" in every menu but play, the dialog, the title and the ending.
    if (ev.kind == eng::InputKind::PadButton && ev.pressed && ev.button == eng::PAD_B && !menu.empty() &&
        menu != "talk" && menu != "title" && menu != "ending") {
        _handled(ev);
        Game.press_action("pause");
        return;
    }
    if (menu.empty() && !busy && _act(ev, "quests")) {
        _set_menu("quests");
        _handled(ev);
        return;
    }
    if (menu.empty() && !busy && _act(ev, "story_log")) {
        _set_menu("log");
        _handled(ev);
        return;
    }
    if (menu == "log") {
        if (HudScreen* s = screen("log")) s->input(ev);
        _handled(ev);
        return;
    }
    // The front states; the pause screen opens the panels by their keys.
    if (is_front(menu)) {
        if (menu == "pause" && !(_front && _front->naming())) {
            static const std::array<std::pair<const char*, const char*>, 5> PANELS = {
                {{"quests", "quests"}, {"story_log", "log"}, {"bag", "bag"}, {"talents", "talents"},
                 {"profile", "profile"}}};
            for (const auto& [action, state] : PANELS) {
                if (_act(ev, action)) {
                    _set_menu(state);
                    _handled(ev);
                    return;
                }
            }
            if (_act(ev, "map")) {
                _open_map();
                _handled(ev);
                return;
            }
        }
        if (_front) _front->input(ev);
        _handled(ev);
        return;
    }
    if (menu.empty() && !busy && _play_panel(ev)) return;
    if (menu == "bag" || menu == "talents") {
        if (HudScreen* s = screen(menu)) s->input(ev);
        _handled(ev);
        return;
    }
    if (menu == "profile" && (_act(ev, "talents") || _act(ev, "bag"))) {
        _set_menu(_act(ev, "talents") ? "talents" : "bag");
        _handled(ev);
        return;
    }
    // The map's own input first; the close rule follows while it stays open.
    if (menu == "map")
        if (HudScreen* s = screen("map")) s->input(ev);
    if (menu == "profile" || menu == "map") {
        const bool closer = _act(ev, "profile") || _act(ev, "map") || _act(ev, "pause") || _act(ev, "interact") ||
                            right_press(ev) || (left_press(ev) && !_BIG_PANEL_HIT.has_point(ev.position));
        if (closer) _set_menu("");
        _handled(ev);
        return;
    }
    // The journal's third tab is the story log; the key goes on unhandled.
    if (menu == "quests") {
        if (_act(ev, "story_log")) {
            _set_menu("log");
            return;
        }
        if (HudScreen* s = screen("quests")) s->input(ev);
        _handled(ev);
        return;
    }
    if (menu == "ask") {
        choice._ask_input(ev);
        _handled(ev);
        return;
    }
    if (menu == "report") {
        if (HudScreen* s = screen("report")) s->input(ev);
        _handled(ev);
        return;
    }
    // Nothing else acts in the dialog and the ending, "pause" included.
    if (menu == "talk" || menu == "ending") {
        if (_advance(ev)) {
            if (menu == "talk") _talk_next();
            else if (_end_t > ENDING_WAIT_S) _set_menu("");
        }
        _handled(ev);
        return;
    }
    if (_act(ev, "pause") && !busy) {
        _set_menu(menu.empty() ? "pause" : "");
        _handled(ev);
        return;
    }
    // Play input is the world's and the player's own.
    if (menu.empty()) return;
    if (is_list(menu)) _list_input(ev);
}
