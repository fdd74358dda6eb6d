/*
 * Runs and draws the controls page: key bindings, touch options and a gamepad chart, one tab each.
 * _items() builds the rows afresh from the tab and the input manager, and focus, rectangles,
 * activation and drawing take their rows from it. Focus 0 is the tab bar and focus k is the k-th
 * row. input() offers an event to a running key capture first, then to the drop-down, and then to
 * the pointer, back, confirm and direction handling. Changes go straight into the input manager
 * and are saved as they are made.
 */
#include "menus/controls_menu.hpp"

#include <algorithm>
#include <cmath>

#include "core/game.hpp"
#include "engine/input/keys.hpp"
#include "ui/ui_host.hpp"
#include "menus/front_menu.hpp"
#include "menus/ui.hpp"
#include "services/input_manager.hpp"
#include "ui/input_events.hpp"

namespace {

using ui::left_press;
using ui::right_press;
using ui::mouse_press;
using ui::key_once;

// Must match the number of entries in InputManager::REBIND, which _items() lists first: the two
// positions below and the column moves in _keys() are worked out from 14 rows.
constexpr int KEY_ROWS = 14;
// Focus positions on KEYBOARD: the tab bar, 14 actions, then these two.
constexpr int KB_RESET = 15, KB_BACK = 16;

// The cast is unchecked, so the host's front must be a FrontMenu or null. Null passes through, and
// callers test for it.
FrontMenu* front_of(UiHost& h) { return static_cast<FrontMenu*>(h.front()); }
// Can be null: the page then assumes the "kb" scheme, shows the default bindings and leaves out
// the touch rows.
InputManager* inp() { return Game.inp; }

// An action that REBIND does not list is returned as its own label, so a message still has
// something to show.
std::string rebind_label(const std::string& action) {
    for (const auto& [a, label] : InputManager::REBIND)
        if (a == action) return label;
    return action;
}

// Text drawn as written: key names are names, not words to translate.
void draw_raw(eng::Canvas& c, double x, double y, const std::string& s, eng::Color col) {
    InputManager* in = inp();
    // The earlier value is put back instead of false, so a call made while raw is already on does
    // not switch it off for the caller.
    const bool was = in && in->raw;
    if (in) in->raw = true;
    Game.draw_text(c, x, y, s, col);
    if (in) in->raw = was;
}
// Measures under the same flag that draw_raw() draws with; otherwise a cap could be sized for a
// translated word and not for the name shown in it.
int raw_width(const std::string& s) {
    InputManager* in = inp();
    const bool was = in && in->raw;
    if (in) in->raw = true;
    const int w = Game.text_width(s);
    if (in) in->raw = was;
    return w;
}

}  // namespace

// ---------------------------------------------------------------------------
// Opening, clocks, rows
// ---------------------------------------------------------------------------

void ControlsMenu::open(bool) {
    const std::string s = inp() ? inp()->scheme : std::string("kb");
    tab = s == "touch" ? 1 : s == "pad" ? 2 : 0;
    // Focus starts below the tab bar, on the first row. On the pad tab that row is BACK.
    sel = 1;
    t = 0.0;
    _capturing.clear();
    _msg.clear();
    _msg_t = 0.0;
    _hover = 0;
    _drop.on = false;
}

void ControlsMenu::update(double delta) {
    // A NaN added to t would stay there until open() resets it, and a negative step would run the
    // clocks backwards.
    if (!std::isfinite(delta) || delta < 0) delta = 0;
    _drop.update(delta);
    t += delta;
    _msg_t = std::max(0.0, _msg_t - delta);
}

// The order of the rows is also the order of focus, and the ids are what _item_rect(), _options()
// and _activate() branch on. A new row needs its id handled there too. The pad tab has BACK alone,
// as does the touch tab without an input manager.
std::vector<MenuRow> ControlsMenu::_items() const {
    std::vector<MenuRow> rows;
    const InputManager* in = inp();
    if (tab == 0) {
        for (const auto& [action, label] : InputManager::REBIND) rows.push_back({action, label, std::string("key")});
        rows.push_back({"reset", "RESET TO DEFAULT", std::string()});
    } else if (tab == 1 && in) {
        const auto mode = std::find(MODE_ORDER.begin(), MODE_ORDER.end(), in->touch_mode);
        // An unknown mode shows as the first one. _options() falls back the same way, so the row
        // and its drop-down agree.
        const size_t mi = mode == MODE_ORDER.end() ? 0 : size_t(mode - MODE_ORDER.begin());
        rows.push_back({"tmode", "TOUCH CONTROLS", std::string(MODE_LABELS[mi])});
        // The clamp guards the array index against a size outside 0 to 2.
        rows.push_back({"tsize", "BUTTON SIZE", std::string(SIZES[size_t(std::clamp(in->touch_size, 0, 2))])});
        rows.push_back({"talpha", "BUTTON OPACITY", std::to_string(int(std::lround(in->touch_alpha * 100)))});
        rows.push_back({"tleft", "LEFT HANDED", in->touch_left});
        rows.push_back({"tvib", "VIBRATION", in->vibrate});
    }
    rows.push_back({"back", "BACK", std::string()});
    return rows;
}

// The extra one is the tab bar. With 14 keys the keyboard tab has 17 positions, 0 to 16; the pad
// tab has 2.
int ControlsMenu::count() const { return 1 + int(_items().size()); }

// Takes a focus position, so k = 1 is the first row, and 0 (the tab bar) or a number past the end
// gives nothing. The row is a copy because the list it comes from is gone on return.
std::optional<MenuRow> ControlsMenu::_row_at(int k) const {
    const auto rows = _items();
    if (k < 1 || k > int(rows.size())) return std::nullopt;
    return rows[size_t(k - 1)];
}

UI::Tabs ControlsMenu::_tabs() {
    const double w = 150, gap = 4;
    // Three tabs and two gaps take 3 * 150 + 2 * 4 = 458 pixels; the floor keeps the centred strip
    // on whole pixels.
    const double x0 = PANEL.pos.x + std::floor((PANEL.size.x - (3 * w + 2 * gap)) / 2);
    return {{x0, PANEL.pos.y + 20, w, 20}, w + gap, 3, 6};
}

eng::Rect2 ControlsMenu::_tab_rect(int i) { return _tabs().rect(i); }

// Takes an index from 0 and fills two columns of seven downwards: 0 is at (70, 80), 6 at (70, 224)
// and 7 at (324, 80). The whole-number division picks the column.
eng::Rect2 ControlsMenu::_row_rect(int i) { return {70.0 + 254 * (i / 7), 80.0 + 24 * (i % 7), 246, 21}; }

eng::Rect2 ControlsMenu::_item_rect(int k) const {
    const double bottom = PANEL.pos.y + PANEL.size.y;
    const eng::Rect2 back{PANEL.pos.x + (PANEL.size.x - 120) / 2, bottom - 30, 120, 20};
    const auto row = _row_at(k);
    // A position without a row, the tab bar included, gets an empty rectangle.
    if (!row) return {};
    // Tested before the tab, so BACK keeps its place whichever tab is open.
    if (row->id == "back") return back;
    if (tab == 0) {
        if (row->id == "reset") return {PANEL.pos.x + (PANEL.size.x - 180) / 2, bottom - 54, 180, 20};
        return _row_rect(k - 1);
    }
    return {90, 80.0 + 26 * (k - 1), 286, 23};
}

// ---------------------------------------------------------------------------
// Options of the touch rows
// ---------------------------------------------------------------------------

std::pair<std::vector<std::string>, int> ControlsMenu::_options(const std::string& id) const {
    const InputManager* in = inp();
    // An empty list means there is nothing to choose. _step() and _open_drop() both stop on it, so
    // ids that are not steppers do nothing there.
    if (!in) return {{}, -1};
    if (id == "tmode") {
        const auto it = std::find(MODE_ORDER.begin(), MODE_ORDER.end(), in->touch_mode);
        return {{MODE_LABELS.begin(), MODE_LABELS.end()}, it == MODE_ORDER.end() ? 0 : int(it - MODE_ORDER.begin())};
    }
    if (id == "tsize") return {{SIZES.begin(), SIZES.end()}, std::clamp(in->touch_size, 0, 2)};
    if (id == "talpha") {
        std::vector<std::string> texts;
        int cur = 0;
        for (size_t i = 0; i < ALPHAS.size(); ++i) {
            // Rounded to a percentage just as _items() does it, so the row and the drop-down show
            // the same text.
            texts.push_back(std::to_string(int(std::lround(ALPHAS[i] * 100))));
            // An opacity between the steps (an edited settings file) counts as the first.
            if (std::fabs(in->touch_alpha - ALPHAS[i]) < 0.05 && cur == 0) cur = int(i);
        }
        return {texts, cur};
    }
    return {{}, -1};
}

// Moves one option along and stops at the ends without wrapping: from option 0, a dir of -1 gives
// -1, which plays the refusal and changes nothing.
void ControlsMenu::_step(const std::string& id, int dir) {
    const auto [texts, cur] = _options(id);
    if (texts.empty()) return;
    const int i = cur + dir;
    if (i < 0 || i >= int(texts.size())) {
        Game.sfx("deny", -6);
        return;
    }
    _set_option(id, i);
    Game.sfx("ui_move");
}

// Shared by _step() and the drop-down's callback, so it checks the index itself. An unknown id or
// a bad index returns before the settings are saved.
void ControlsMenu::_set_option(const std::string& id, int i) {
    InputManager* in = inp();
    if (!in) return;
    if (id == "tmode") {
        if (i < 0 || i >= int(MODE_ORDER.size())) return;
        in->touch_mode = MODE_ORDER[size_t(i)];
        // The mode takes effect through this call, while size and opacity are plain values that
        // _draw_preview() reads at each drawing.
        in->apply_touch_mode();
    } else if (id == "tsize") {
        if (i < 0 || i >= int(SIZES.size())) return;
        in->touch_size = i;
    } else if (id == "talpha") {
        if (i < 0 || i >= int(ALPHAS.size())) return;
        in->touch_alpha = ALPHAS[size_t(i)];
    } else {
        return;
    }
    Game.save_settings();
}

void ControlsMenu::_open_drop() {
    const auto row = _row_at(sel);
    if (!row) return;
    auto [texts, cur] = _options(row->id);
    if (texts.empty()) return;
    for (auto& s : texts) s = Game.t(s);
    const std::string id = row->id;
    // The id is captured by value because row is local and the choice can come after this function
    // has returned. The callback also holds this, so the menu must stay in place while the list is
    // open.
    _drop.open(_item_rect(sel), std::move(texts), std::max(0, cur), [this, id](int i) { _set_option(id, i); });
}

// ---------------------------------------------------------------------------
// Confirm, capture, messages
// ---------------------------------------------------------------------------

void ControlsMenu::_say(const std::string& text) {
    // Stored already translated. _draw_foot() shows it for as long as update() has not counted
    // _msg_t down to 0.
    _msg = Game.t(text);
    _msg_t = MSG_S;
}

void ControlsMenu::_set_tab(int i) {
    // The second modulo handles negatives: -1 % 3 is -1 in C++, and adding 3 gives 2, so going
    // left from the first tab reaches the last. sel is left alone, as _keys() and _activate() call
    // this with focus on the tab bar, which each tab has.
    tab = ((i % 3) + 3) % 3;
    _hover = 0;
}

// dir is 0 for a confirm and -1 or 1 for left or right. A confirm opens a stepper's list or flips
// a switch; a direction steps the stepper, or sets the switch off (left) or on (right).
void ControlsMenu::_activate(int dir) {
    if (sel == 0) {
        _set_tab(tab + 1);
        Game.sfx("ui_move");
        return;
    }
    const auto row = _row_at(sel);
    if (!row) return;
    InputManager* in = inp();
    if (row->id == "back") {
        escape();
    } else if (row->id == "reset") {
        if (in) in->reset_keys();
        _say("KEYS RESET");
        Game.sfx("ui_move");
        Game.save_settings();
    } else if (row->kind() == MenuRow::Kind::Stepper) {
        if (dir == 0) _open_drop();
        else _step(row->id, dir);
    } else if (row->kind() == MenuRow::Kind::Switch) {
        if (!in) return;
        // The switch already stands where the direction points, so there is no flip, sound or
        // save. Without this, pressing right twice would turn it on and off again.
        if ((dir > 0 && row->on()) || (dir < 0 && !row->on())) return;
        if (row->id == "tleft") {
            in->touch_left = !in->touch_left;
        } else {
            // Any switch other than "tleft" ends up here, so a further one needs its own branch.
            // The pulse follows the flip, so haptic() runs with the new setting in place.
            in->vibrate = !in->vibrate;
            in->haptic(30);
        }
        Game.sfx("ui_move");
        Game.save_settings();
    } else if (row->kind() == MenuRow::Kind::Key) {
        // From the next event on, input() sends everything to _capture() until this is empty
        // again.
        _capturing = row->id;
        Game.sfx("ui_open");
    }
}

void ControlsMenu::_capture(const eng::InputEvent& ev) {
    // Any mouse press calls the capture off and is used up by it, so it does not also press
    // whatever lies under the pointer.
    if (mouse_press(ev)) {
        _capturing.clear();
        Game.sfx("ui_close");
        return;
    }
    if (ev.kind == eng::InputKind::PadButton) {
        // B is the pad's way back and keeps the wait; any other button ends it quietly.
        if (ev.pressed && ev.button != eng::PAD_B) _capturing.clear();
        return;
    }
    // Repeats are skipped because the key that started the capture may still be held down; its
    // echo would otherwise be bound at once.
    if (ev.kind != eng::InputKind::Key || !ev.pressed || ev.echo) return;
    // Escape cancels, except while "pause" is being bound, where it goes on to set_key() like any
    // other key.
    if (ev.scan_code == eng::KEY_ESCAPE && _capturing != "pause") {
        _capturing.clear();
        Game.sfx("ui_close");
        return;
    }
    InputManager* in = inp();
    if (!in) return;
    const std::string answer = in->set_key(_capturing, ev.scan_code);
    // _capturing is kept on a refusal, so the player can press another key straight away.
    if (answer == "RESERVED") {
        Game.sfx("deny");
        _say("THAT KEY IS RESERVED");
        return;
    }
    if (answer.rfind("SWAP:", 0) == 0) {
        // Put together here and not through _say(), which would look up the joined sentence as one
        // text. "SWAP:" is five characters long, so substr(5) leaves the other action's id.
        _msg = Game.t("SWAPPED WITH") + " " + Game.t(rebind_label(answer.substr(5)));
        _msg_t = MSG_S;
    } else {
        _say("KEY SAVED");
    }
    _capturing.clear();
    Game.sfx("ui_open");
    Game.save_settings();
}

// Leaves for the settings page. Nothing needs saving here, since each change has already saved
// itself.
void ControlsMenu::escape() {
    _capturing.clear();
    _drop.on = false;
    Game.sfx("ui_close");
    hud._front_go("settings");
}

// ---------------------------------------------------------------------------
// Input
// ---------------------------------------------------------------------------

void ControlsMenu::input(eng::InputEvent& ev) {
    // Comes first so that a key meant for a binding cannot also act on the menu: Enter would
    // otherwise activate the row again, and the pause key would leave the page.
    if (!_capturing.empty()) {
        _capture(ev);
        return;
    }
    if (_drop.input(ev)) return;
    if (ev.kind == eng::InputKind::MouseMotion || left_press(ev)) {
        _pointer(ev);
        return;
    }
    if (UiHost::_act(ev, "pause") || right_press(ev)) {
        escape();
        return;
    }
    // Enter and Space are tested as fixed keys beside the bound "interact", so confirming still
    // works from them after that action has been rebound.
    if (UiHost::_act(ev, "interact") || key_once(ev, eng::KEY_ENTER) || key_once(ev, eng::KEY_SPACE)) {
        _activate(0);
        return;
    }
    _keys(ev);
}

void ControlsMenu::_keys(const eng::InputEvent& ev) {
    const bool up = UiHost::_act(ev, "move_up", true), down = UiHost::_act(ev, "move_down", true);
    const bool left = UiHost::_act(ev, "move_left", true), right = UiHost::_act(ev, "move_right", true);
    if (!up && !down && !left && !right) return;
    const int n = count();
    if (left || right) {
        const int d = left ? -1 : 1;
        if (sel == 0) {
            _set_tab(tab + d);
            Game.sfx("ui_move");
        } else if (tab == 0) {
            if (sel >= 1 && sel <= KEY_ROWS) {
                // Jumps to the same line of the other column: from 3, 1 + (2 + 7) % 14 = 10, and
                // from 10, 1 + (9 + 7) % 14 = 3. RESET and BACK have no neighbour, so left and
                // right do nothing on them.
                sel = 1 + (sel - 1 + 7) % KEY_ROWS;
                Game.sfx("ui_move");
            }
        } else {
            _activate(d);
        }
        return;
    }
    int to = sel;
    // The keys stand in two columns, so plain counting would lead from the foot of the left one
    // (7) to the head of the right one (8). Instead, both heads go up to the tab bar, both feet go
    // down to RESET, and up from RESET returns to 7. Other moves step by one and wrap: with 17
    // positions, down from 16 gives 0 and up from 0 gives 16.
    if (tab == 0 && up && (sel == 1 || sel == 8)) to = 0;
    else if (tab == 0 && up && sel == KB_RESET) to = 7;
    else if (tab == 0 && down && (sel == 7 || sel == 14)) to = KB_RESET;
    else to = ((sel + (up ? -1 : 1)) % n + n) % n;
    if (to != sel) {
        sel = to;
        _hover = 0;
        Game.sfx("ui_move");
    }
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------

void ControlsMenu::draw(eng::Canvas& c) {
    FrontMenu* front = front_of(hud);
    const double e = FrontMenu::_ease(5 * t);
    // Dims the scene behind the panel, fading in with the opening clock. It is left out when the
    // page was reached from the title.
    if (!front || front->back != "title")
        c.rect({0, 0, double(GameCore::VW), double(GameCore::VH)}, GameCore::INK.with_alpha(float(0.55 * e)));
    // Painted from the outside in: each smaller box covers the middle of the one before, which
    // leaves the frame's rings.
    HudKit::_q_box(c, PANEL.grow(3), GameCore::INK, GameCore::INK);
    HudKit::_q_box(c, PANEL.grow(1), FrontMenu::FRAME_MID, FrontMenu::FRAME_MID);
    HudKit::_q_box(c, PANEL, GameCore::CREAM, FrontMenu::FRAME_DARK);
    if (front) front->_ribbon(c, PANEL.center().x, PANEL.pos.y - 9, "CONTROLS");
    _draw_tabs(c);

    const auto rows = _items();
    for (int k = 1; k <= int(rows.size()); ++k) {
        const MenuRow& row = rows[size_t(k - 1)];
        const eng::Rect2 r = _item_rect(k);
        const bool focus = k == sel;
        if (row.id == "back" || row.id == "reset") {
            _draw_button(c, r, row.label, focus);
            continue;
        }
        if (focus) {
            c.rect(r, UI::ROW_HI);
            c.rect({r.pos.x, r.pos.y, 2, r.size.y}, UI::RUST);
        } else {
            c.rect(r, UI::PAPER);
        }
        if (row.kind() == MenuRow::Kind::Key) {
            _draw_key_row(c, r, row, focus);
            continue;
        }
        Game.draw_text(c, r.pos.x + 8, r.pos.y + std::floor((r.size.y - 7) / 2), row.label, GameCore::INK);
        if (row.kind() == MenuRow::Kind::Switch) {
            UI::draw_panel_switch(c, r, UI::knob(_knob, row.id, row.on()));
        } else {
            const auto [texts, cur] = _options(row.id);
            // The two conditions match the limits in _step(), so an arrow shows as usable just
            // when a step that way would be accepted.
            UI::draw_stepper(c, r, Game.t(row.text()), cur > 0, cur >= 0 && cur < int(texts.size()) - 1,
                             focus ? _hover : 0);
        }
    }
    if (tab == 1) _draw_preview(c);
    if (tab == 2) _draw_pad(c);
    _draw_foot(c);
    // Drawn last, so that the open list lies over the rows and the foot.
    _drop.draw(c);
}

void ControlsMenu::_draw_tabs(eng::Canvas& c) {
    const std::string scheme = inp() ? inp()->scheme : std::string("kb");
    UI::draw_tabs(c, _tabs(), {TABS[0].second, TABS[1].second, TABS[2].second}, tab, sel == 0);
    for (int i = 0; i < 3; ++i) {
        const eng::Rect2 r = _tab_rect(i);
        // The scheme in use carries a small green square.
        if (scheme == TABS[size_t(i)].first) {
            c.rect({r.pos.x + 6, r.pos.y + 7, 5, 5}, GameCore::INK);
            c.rect({r.pos.x + 7, r.pos.y + 8, 3, 3}, UI::GREEN);
        }
    }
}

void ControlsMenu::_draw_key_row(eng::Canvas& c, const eng::Rect2& r, const MenuRow& row, bool focus) {
    (void)focus;
    const InputManager* in = inp();
    Game.draw_text(c, r.pos.x + 8, r.pos.y + 7, row.label, GameCore::INK);
    const bool waiting = _capturing == row.id;
    // at() throws for an action it does not hold, so each action in REBIND needs an entry in
    // DEFAULT_KEYS as well.
    const int key = in && in->keys.count(row.id) ? in->keys.at(row.id) : InputManager::DEFAULT_KEYS.at(row.id);
    const std::string name = waiting ? "..." : (in ? in->key_name(key) : "?");
    // The cap grows to the left with the name, from a least width of 24, while its right edge
    // stays 6 pixels inside the row.
    const double w = std::max(24.0, double(raw_width(name)) + 10);
    const eng::Rect2 cap{r.pos.x + r.size.x - 6 - w, r.pos.y + 3, w, 15};
    eng::Color frame = GameCore::INK;
    // Changes colour every quarter second: at t = 0.1 the count is 0 and the frame is rust, at t =
    // 0.3 it is 1 and the frame is ink.
    if (waiting && int(std::floor(t / 0.25)) % 2 == 0) frame = UI::RUST;
    HudKit::_q_box(c, cap, waiting ? GameCore::GOLD : GameCore::CREAM, frame);
    draw_raw(c, std::floor(cap.center().x - raw_width(name) / 2.0), cap.pos.y + 4, name, GameCore::INK);
    // A small mark beside the cap shows a binding that differs from its default.
    if (key != InputManager::DEFAULT_KEYS.at(row.id))
        c.rect({cap.pos.x - 6, cap.pos.y + 6, 3, 3}, UI::RUST);
}

void ControlsMenu::_draw_button(eng::Canvas& c, const eng::Rect2& r, const std::string& label, bool focus) {
    HudKit::_q_box(c, r, focus ? GameCore::GOLD : FrontMenu::CANCEL_FILL, focus ? UI::RUST : GameCore::INK);
    Game.draw_text_centered(c, r.center().x, r.pos.y + std::floor((r.size.y - 7) / 2), label,
                            focus ? GameCore::INK : UI::BROWN);
}

void ControlsMenu::_draw_preview(eng::Canvas& c) {
    const InputManager* in = inp();
    if (!in) return;
    const eng::Rect2 box = PREVIEW;
    c.rect(box.grow(1), GameCore::INK);
    c.rect(box, eng::Color::hex("2e5a34"));
    const eng::Color faint6 = GameCore::INK.with_alpha(0.6f), faint5 = GameCore::INK.with_alpha(0.5f);
    c.rect({box.pos.x + 3, box.pos.y + 3, 50, 3}, faint6);
    c.rect({box.pos.x + 70, box.pos.y + 3, 20, 3}, faint6);
    c.circle(box.pos + eng::Vec2{150, 15}, 8, faint5);
    c.rect({box.pos.x + 3, box.pos.y + box.size.y - 15, 14, 13}, faint5);
    // The controls below are given in full-screen coordinates; q scales both their positions and
    // their radii down to the preview box.
    const double q = box.size.x / GameCore::VW;
    const double k = SIZE_K[size_t(std::clamp(in->touch_size, 0, 2))];
    const float a = float(std::clamp(in->touch_alpha, 0.0, 1.0));
    struct Ctl {
        eng::Vec2 right, left;
        double r;
        eng::Color fill;
    };
    // Each fill is laid over the field here, so the ring drawn under it
    // shows only as a ring, as on the real controls.
    const eng::Color field = eng::Color::hex("2e5a34");
    // The left-handed places are a layout of their own and not a mirror image: the second control
    // moves from y 318 to 246. Moving a control means setting both. The opacity goes into the
    // blend, so at a = 0 the fill equals the field and the control vanishes.
    const Ctl ctls[] = {
        {{118, 292}, {522, 292}, 30, field.lerp(GameCore::CREAM, 0.45f * a)},
        {{602, 318}, {44, 246}, 30, field.lerp(GameCore::GOLD, 0.9f * a)},
        {{548, 268}, {96, 214}, 18, field.lerp(GameCore::CREAM, 0.9f * a)},
    };
    // Keeps a control near the edge from spilling out of the box when its size is scaled up.
    c.push_clip(box);
    for (const Ctl& ct : ctls) {
        const eng::Vec2 p = box.pos + (in->touch_left ? ct.left : ct.right) * q;
        const double rad = ct.r * k * q;
        c.circle(p, rad + 1, GameCore::INK.with_alpha(a));
        c.circle(p, rad, ct.fill);
    }
    c.pop_clip();
    Game.draw_text_centered(c, box.center().x, box.pos.y + box.size.y + 6, "PREVIEW", UI::GREY);
}

void ControlsMenu::_draw_pad(eng::Canvas& c) {
    for (int i = 0; i < int(PAD_ROWS.size()); ++i) {
        // Two columns of five, which leaves space for ten entries: index 5 starts the second
        // column at y 84, and index 10 would land on that same spot.
        const double x = i / 5 == 0 ? 110 : 330;
        const double y = 84 + 26.0 * (i % 5);
        Game.draw_text(c, x, y + 4, PAD_ROWS[size_t(i)].first, GameCore::INK);
        const std::string b = PAD_ROWS[size_t(i)].second;
        const double w = raw_width(b) + 10;
        const eng::Rect2 chip{x + 200 - w, y, w, 15};
        HudKit::_q_box(c, chip, UI::PAPER, GameCore::INK);
        draw_raw(c, chip.pos.x + 5, y + 4, b, UI::BROWN);
    }
    Game.draw_text_centered(c, PANEL.center().x, 226, "XBOX LAYOUT. PLAYSTATION AND SWITCH USE THE SAME POSITIONS",
                            UI::GREY);
}

void ControlsMenu::_draw_foot(eng::Canvas& c) {
    const double cx = PANEL.center().x;
    const double y = PANEL.pos.y + PANEL.size.y + 7;
    const InputManager* in = inp();
    const std::string scheme = in ? in->scheme : std::string("kb");
    if (!_capturing.empty()) {
        // A refused key shows its message for a moment, then the prompt returns.
        if (_msg_t > MSG_S - REFUSED_S && !_msg.empty()) {
            Game.draw_text_centered(c, cx, y + 3, _msg, GameCore::GOLD, GameCore::INK);
            return;
        }
        // No cancel hint in these two cases: Escape can itself be the new pause key, and the touch
        // scheme is not played from a keyboard.
        if (_capturing == "pause" || scheme == "touch") {
            Game.draw_keys(c, cx, y, "PRESS THE NEW KEY", GameCore::GOLD, 0.5, GameCore::INK);
        } else if (scheme == "kb" && Game.inp) {
            // The cap reads ESC, the key that cancels, whatever the bindings.
            const std::string lead = Game.t("PRESS THE NEW KEY") + "  -  ";
            const std::string tail = Game.t("CANCEL");
            const double lw = raw_width(lead), cw = Game.cap_width("ESC"), tw = raw_width(tail);
            // Centres the whole line by hand: with widths of 100, 20 and 40 plus the gap of 4 it
            // is 164 long and starts 82 left of the middle.
            double x = std::floor(cx - (lw + cw + 4 + tw) / 2);
            InputManager* m = Game.inp;
            const bool was = m->raw;
            // lead and tail are translated already, so raw keeps them from being looked up a
            // second time.
            m->raw = true;
            Game.draw_text(c, x, y + 3, lead, GameCore::GOLD, GameCore::INK);
            x += lw;
            x += Game.draw_cap(c, x, y, "ESC") + 4;
            Game.draw_text(c, x, y + 3, tail, GameCore::GOLD, GameCore::INK);
            m->raw = was;
        } else {
            Game.draw_keys(c, cx, y, "PRESS THE NEW KEY  -  ESC CANCEL", GameCore::GOLD, 0.5, GameCore::INK);
        }
        return;
    }
    // Reached once the capture is over, which is how "KEY SAVED" and the swap message come to be
    // seen. While one is up, it takes the place of the key hints.
    if (_msg_t > 0) {
        Game.draw_keys(c, cx, y, _msg, GameCore::GOLD, 0.5, GameCore::INK);
        return;
    }
    if (scheme == "touch") return;
    if (FrontMenu* front = front_of(hud))
        front->_hints(c, {{"W/S", "SELECT"}, {"E", "CHANGE"}, {"ESC", "BACK"}}, PANEL.pos.y + PANEL.size.y + 8);
}
