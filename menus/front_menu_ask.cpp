// The front menu's one modal question: its box and buttons, drawing, input
// and answer, the quit question and leaving with unsaved progress.
#include <algorithm>
#include <cmath>

#include "engine/input/keys.hpp"
#include "ui/ui_host.hpp"
#include "menus/front_menu.hpp"
#include "services/input_manager.hpp"

// Keeps one question at a time in _ask: ask() stores it, replacing an open one, _draw_ask() paints
// it and advances its clock, and _ask_input() turns events into a button index for _ask_pick().
// The pick clears _ask before it runs the button's action, so an action can put a new question.
// ask() returns at once and the answer comes through the callbacks, which is how ask_quit() and
// _leave() carry on. The last button is the way out for the pause action, a right click and a
// click outside, so callers put CANCEL last.
void FrontMenu::ask(const std::string& title, const std::string& text, std::vector<AskButton> btns) {
    Ask a;
    a.title = title;
    a.text = text;
    a.btns = std::move(btns);
    _ask = std::move(a);
    Game.sfx("ui_open");
    Game.crumb("tanya: " + title);
}

eng::Rect2 FrontMenu::_ask_box() const {
    const int n = _ask ? int(_ask->btns.size()) : 0;
    // Up to two buttons sit side by side in a box 88 high; more are stacked, 22 apiece, so three
    // need 70 + 66 = 136.
    const double h = n <= 2 ? 88.0 : 70.0 + 22.0 * n;
    return {180, std::floor((GameCore::VH - h) / 2), 280, h};
}

eng::Rect2 FrontMenu::_ask_btn(int i) const {
    const eng::Rect2 b = _ask_box();
    const int n = _ask ? int(_ask->btns.size()) : 0;
    const double bottom = b.pos.y + b.size.y;
    if (n <= 2) return {b.pos.x + 26 + 118.0 * i, bottom - 28, 110, 18};
    // Counted up from the bottom: with three buttons the last starts 40 above the box's lower edge
    // and the first 84.
    return {b.pos.x + 40, bottom - 18 - 22.0 * (n - i), 200, 18};
}

void FrontMenu::_draw_ask(eng::Canvas& c) {
    Ask& a = *_ask;
    // Each draw counts as a sixtieth of a second, so the backdrop is at full strength after ten
    // draws.
    a.t += 1.0 / 60.0;
    c.rect({0, 0, double(GameCore::VW), double(GameCore::VH)},
           GameCore::INK.with_alpha(float(0.55 * std::min(1.0, 6 * a.t))));
    // The slide moves the picture alone; _ask_input() tests the resting rectangles.
    const double dy = std::round((1.0 - _back_ease(6 * a.t)) * 10);
    eng::Rect2 box = _ask_box();
    box.pos.y += dy;
    _frame(c, box);
    _ribbon(c, box.center().x, box.pos.y - 9, a.title);
    double ly = box.pos.y + 20;
    for (const std::string& line : HudKit::_wrap(Game.t(a.text), 248)) {
        Game.draw_text_centered(c, box.center().x, ly, line, UI::BROWN);
        ly += 10;
    }
    const int n = int(a.btns.size());
    for (int i = 0; i < n; ++i) {
        eng::Rect2 r = _ask_btn(i);
        r.pos.y += dy;
        const bool focus = i == a.sel;
        const eng::Color fill = focus ? GameCore::GOLD : (i == n - 1 ? CANCEL_FILL : LIGHT);
        HudKit::_q_box(c, r, fill, focus ? UI::RUST : GameCore::INK);
        Game.draw_text_centered(c, r.center().x, r.pos.y + 6, a.btns[size_t(i)].label, GameCore::INK);
    }
    if (Game.inp && Game.inp->use_touch()) return;
    // The question's keys take the footer line, where the screen beneath shows
    // its own (hidden while asking): right under the box they covered that
    // screen's bottom buttons. Shown for the keys only: its parts take no clicks.
    const double pw = 40 + Game.text_width("SELECT") + Game.text_width("OK") + Game.text_width("CANCEL") + 92;
    c.rect({std::floor((GameCore::VW - pw) / 2), HINT_Y - 5, pw, 17}, GameCore::INK.with_alpha(0.9f));
    _hints(c, {{n <= 2 ? "A/D" : "W/S", "SELECT"}, {"E", "OK"}, {"ESC", "CANCEL"}}, HINT_Y, false);
}

void FrontMenu::_ask_input(const eng::InputEvent& ev) {
    Ask& a = *_ask;
    const int n = int(a.btns.size());
    // Without buttons no answer is possible, so the first event closes the question; the modulo
    // and the clamp below also need n to be at least 1.
    if (n == 0) {
        _ask.reset();
        return;
    }
    auto btn_at = [&](eng::Vec2 p) {
        for (int i = 0; i < n; ++i)
            if (_ask_btn(i).has_point(p)) return i;
        return -1;
    };
    if (ev.kind == eng::InputKind::MouseMotion) {
        const int i = btn_at(ev.position);
        if (i >= 0 && i != a.sel) {
            a.sel = i;
            Game.sfx("ui_move");
        }
    } else if (ev.kind == eng::InputKind::MouseButton && ev.pressed && ev.button == eng::MOUSE_LEFT) {
        const int i = btn_at(ev.position);
        // A click inside the box but beside the buttons falls through both tests and changes
        // nothing.
        if (i >= 0) _ask_pick(i);
        else if (!_ask_box().grow(OUT_PAD).has_point(ev.position)) _ask_pick(n - 1);
    } else if (ev.kind == eng::InputKind::MouseButton && ev.pressed && ev.button == eng::MOUSE_RIGHT) {
        _ask_pick(n - 1);
    } else if (UiHost::_act(ev, "pause")) {
        _ask_pick(n - 1);
    } else if (UiHost::_act(ev, "move_left", true) || UiHost::_act(ev, "move_up", true)) {
        // Adding n keeps the left operand from going negative: from 0 with three buttons, (0 - 1 +
        // 3) % 3 gives 2.
        a.sel = (a.sel - 1 + n) % n;
        Game.sfx("ui_move");
    } else if (UiHost::_act(ev, "move_right", true) || UiHost::_act(ev, "move_down", true)) {
        a.sel = (a.sel + 1) % n;
        Game.sfx("ui_move");
    } else if (UiHost::_act(ev, "interact") ||
               (ev.kind == eng::InputKind::Key && ev.pressed && !ev.echo &&
                (ev.scan_code == eng::KEY_ENTER || ev.scan_code == eng::KEY_KP_ENTER ||
                 ev.scan_code == eng::KEY_SPACE))) {
        _ask_pick(std::clamp(a.sel, 0, n - 1));
    }
}

void FrontMenu::_ask_pick(int i) {
    if (!_ask || i < 0 || i >= int(_ask->btns.size())) return;
    // Copied because the reset destroys the stored button, and the reset has to come before the
    // action: done afterwards, it would wipe a question the action had just asked.
    AskButton b = _ask->btns[size_t(i)];
    Game.crumb("jawab: " + _ask->title + " -> " + b.label);
    _ask.reset();
    if (b.action) {
        Game.sfx("ui_open");
        b.action();
    } else {
        Game.sfx("ui_close");
    }
}

void FrontMenu::ask_quit() {
    if (Game.is_dirty()) {
        ask("QUIT GAME", "SOME PROGRESS IS NOT SAVED YET.",
            {{"SAVE AND QUIT",
              [this] {
                  // Quitting after a failed save would lose what the question
                  // was about: stay, and say so.
                  if (_save_ok()) {
                      Game.quit_game();
                  } else {
                      _say(Game.t("SOME PROGRESS IS NOT SAVED YET."));
                      Game.sfx("deny");
                  }
              }},
             {"QUIT WITHOUT SAVING", [] { Game.quit_game(); }},
             {"CANCEL", nullptr}});
        return;
    }
    ask("QUIT GAME", "CLOSE THE GAME AND RETURN TO THE DESKTOP.",
        {{"QUIT",
          [] {
              // Nothing is unsaved here: a failed save loses nothing.
              Game.save_game();
              Game.quit_game();
          }},
         {"CANCEL", nullptr}});
}

void FrontMenu::_leave(std::function<void()> go, std::function<void()> discard, const std::string& title) {
    if (!Game.is_dirty()) {
        // With nothing unsaved there is no question: the save's result is not looked at, and
        // discard goes unused.
        Game.save_game();
        if (go) go();
        return;
    }
    ask(title, "SOME PROGRESS IS NOT SAVED YET.",
        {{"SAVE AND CONTINUE",
          [this, go] {
              // The question is already gone here, so a failed save leaves the player on the
              // screen beneath, and go does not run.
              if (!_save_ok()) {
                  _say(Game.t("SOME PROGRESS IS NOT SAVED YET."));
                  Game.sfx("deny");
                  return;
              }
              if (go) go();
          }},
         {"DO NOT SAVE", discard},
         {"CANCEL", nullptr}});
}
