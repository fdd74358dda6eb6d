/*
 * Runs a two-tab settings panel for display options and graphics effects, from key press to stored
 * value to picture. The row list is rebuilt from the live Gfx state whenever it is needed, so no
 * copy of a setting can go stale here. A row's string id ties everything together: it picks the
 * option list, the setter, the help text and the drawing. Options travel as list indexes, so the
 * code that lists them and the code that stores them must agree on order. Selection 0 is the tab
 * strip and rows count from 1.
 */
#include "menus/graphics_menu.hpp"

#include <algorithm>
#include <cmath>

#include "core/game.hpp"
#include "engine/app/app.hpp"
#include "engine/core/log.hpp"
#include "engine/input/keys.hpp"
#include "ui/ui_host.hpp"
#include "menus/front_menu.hpp"
#include "menus/ui.hpp"
#include "services/gfx.hpp"
#include "services/input_manager.hpp"
#include "ui/input_events.hpp"

namespace {

using ui::left_press;
using ui::right_press;
using ui::key_once;

// The cast is unchecked, so whatever the host returns as its front must be a FrontMenu or null.
// Callers test for null before use.
FrontMenu* front_of(UiHost& h) { return static_cast<FrontMenu*>(h.front()); }
bool phone() { return Game.inp && Game.inp->is_mobile(); }
std::string size_name(const WindowSize& s) { return std::to_string(s.w) + "X" + std::to_string(s.h); }
// Gives null when there is no app or it runs headless. Callers then fall back to stored settings
// and skip the checks against a real window.
eng::App* display_app() {
    eng::App* a = eng::App::current();
    return a && !a->headless() ? a : nullptr;
}
// Effects that are plain on or off. The other effects are stepped through a list of named levels.
const char* const SWITCHES[] = {"sun", "rays", "grade", "vignette"};
bool effect_switch(const std::string& id) {
    return std::find(std::begin(SWITCHES), std::end(SWITCHES), id) != std::end(SWITCHES);
}

}  // namespace

// The index into this list is what the brightness option hands around, so listing and storing must
// both call it. A stored brightness between two steps of 5 matches no entry and counts as not in
// the list.
std::vector<int> GraphicsMenu::brights() {
    std::vector<int> b;
    for (int v = Gfx::BRIGHT_MIN; v <= Gfx::BRIGHT_MAX; v += 5) b.push_back(v);
    return b;
}

// ---------------------------------------------------------------------------
// Opening, clocks, rows
// ---------------------------------------------------------------------------

void GraphicsMenu::open(bool) {
    tab = 1;
    sel = 1;
    t = 0.0;
    _hover = 0;
    _drop.on = false;
}

void GraphicsMenu::update(double delta) {
    // A NaN, infinite or negative delta counts as no time passed. One NaN added to t would stay
    // there and spoil the opening slide for good.
    if (!std::isfinite(delta) || delta < 0) delta = 0;
    t += delta;
    _drop.update(delta);
}

// Prefers the real window's size over the stored one, since the two can differ. The text has the
// same form as the size list's names, which lets _options find the current entry by comparing
// strings.
std::string GraphicsMenu::_size_text() const {
    if (eng::App* a = display_app()) {
        const eng::Vec2 s = a->window_size();
        return size_name({int(s.x), int(s.y)});
    }
    return Game.gfx ? size_name(Game.gfx->win_size) : std::string("1280X720");
}

std::vector<MenuRow> GraphicsMenu::_items() const {
    std::vector<MenuRow> rows;
    const Gfx* g = Game.gfx;
    // Without graphics settings the menu still offers its two buttons, so the player can leave.
    if (!g) return {{"reset", "RESET", std::string()}, {"back", "BACK", std::string()}};
    // Clamping keeps a level outside the table from indexing past its names: with three names, a
    // stored 7 shows the third. _options reports the same value as not in the list.
    auto level = [&](const char* id) {
        const auto& names = LEVELS.at(id);
        return names[size_t(std::clamp(g->val(id), 0, int(names.size()) - 1))];
    };
    if (tab == 0) {
        // On a phone the window rows and vsync are left out, so row numbers differ by device. Look
        // rows up by id, not by a fixed number.
        if (!phone()) {
            rows.push_back({"wmode", "WINDOW MODE", std::string(g->is_full() ? "FULLSCREEN" : "WINDOW")});
            rows.push_back({"wsize", "WINDOW SIZE", _size_text()});
            rows.push_back({"vsync", "VSYNC", g->vsync});
        }
        rows.push_back({"fps", "FPS LIMIT", g->fps_cap == 0 ? std::string("UNLIMITED") : std::to_string(g->fps_cap)});
        rows.push_back({"showfps", "SHOW FPS", g->show_fps});
        rows.push_back({"bright", "BRIGHTNESS", std::to_string(g->bright)});
    } else {
        // Presets 0 to 3 are the named qualities. Index 4 is the label for a mix that matches none
        // of them.
        rows.push_back({"quality", "QUALITY", std::string(QUALITY[size_t(std::clamp(g->preset(), 0, 4))])});
        rows.push_back({"shadow", "SHADOWS", level("shadow")});
        rows.push_back({"bloom", "BLOOM", level("bloom")});
        rows.push_back({"sun", "SUNLIGHT AND SHADE", g->val("sun") > 0});
        rows.push_back({"rays", "SUN RAYS", g->val("rays") > 0});
        rows.push_back({"object", "OBJECT LIGHTING", level("object")});
        rows.push_back({"water", "WATER", level("water")});
        rows.push_back({"blur", "EDGE BLUR", level("blur")});
        rows.push_back({"grade", "COLOR GRADING", g->val("grade") > 0});
        rows.push_back({"vignette", "VIGNETTE", g->val("vignette") > 0});
    }
    // Both tabs must end with reset and then back, because _keys finds these two by counting from
    // the end.
    rows.push_back({"reset", "RESET", std::string()});
    rows.push_back({"back", "BACK", std::string()});
    return rows;
}

int GraphicsMenu::count() const { return 1 + int(_items().size()); }

// Returns a copy, since the list it comes from dies with this call. The tab strip (0) and numbers
// past the end give nullopt, which callers treat as nothing to do.
std::optional<MenuRow> GraphicsMenu::_row_at(int k) const {
    const auto rows = _items();
    if (k < 1 || k > int(rows.size())) return std::nullopt;
    return rows[size_t(k - 1)];
}

UI::Tabs GraphicsMenu::_tabs() { return {{PANEL.pos.x + 14, PANEL.pos.y + 18, 140, 18}, 144, 2, 5}; }

eng::Rect2 GraphicsMenu::_tab_rect(int i) { return _tabs().rect(i); }

eng::Rect2 GraphicsMenu::_row_rect(int i) { return {24, 86 + ROW_H * i, 292, 15}; }

// The two buttons have fixed places side by side, so they stay put when a tab has fewer rows.
// Other rows stack by number, with row 1 in slot 0.
eng::Rect2 GraphicsMenu::_item_rect(int k) const {
    const auto row = _row_at(k);
    if (!row) return {};
    if (row->id == "reset") return {66, 306, 100, 18};
    if (row->id == "back") return {174, 306, 100, 18};
    return _row_rect(k - 1);
}

// ---------------------------------------------------------------------------
// Option lists, stepping, setting
// ---------------------------------------------------------------------------

std::vector<int> GraphicsMenu::_fps_list() const {
    if (phone()) return {PHONE_FPS.begin(), PHONE_FPS.end()};
    return {Gfx::FPS.begin(), Gfx::FPS.end()};
}

bool GraphicsMenu::_locked(const std::string& id) const { return id == "wsize" && Game.gfx && Game.gfx->is_full(); }

// Gives the untranslated option texts and the index of the value in force, or -1 when that value
// is not among them. An id without a list gives no texts, which _step and _open_drop take as
// nothing to choose.
std::pair<std::vector<std::string>, int> GraphicsMenu::_options(const std::string& id) const {
    const Gfx* g = Game.gfx;
    if (!g) return {{}, -1};
    if (id == "quality") {
        const int p = g->preset();
        // A custom mix reports 4 or more and has no entry to point at, hence -1.
        return {{"LOW", "MEDIUM", "HIGH", "ULTRA"}, p < 4 ? p : -1};
    }
    if (id == "wmode") return {{"WINDOW", "FULLSCREEN"}, g->is_full() ? 1 : 0};
    if (id == "wsize") {
        std::vector<std::string> names;
        int cur = -1;
        const std::string now = _size_text();
        for (const WindowSize& s : g->sizes()) {
            if (size_name(s) == now) cur = int(names.size());
            names.push_back(size_name(s));
        }
        return {names, cur};
    }
    if (id == "fps") {
        std::vector<std::string> names;
        int cur = -1;
        for (int f : _fps_list()) {
            if (f == g->fps_cap) cur = int(names.size());
            names.push_back(f == 0 ? std::string("UNLIMITED") : std::to_string(f));
        }
        return {names, cur};
    }
    if (id == "bright") {
        std::vector<std::string> names;
        int cur = -1;
        for (int b : brights()) {
            if (b == g->bright) cur = int(names.size());
            names.push_back(std::to_string(b));
        }
        return {names, cur};
    }
    if (auto it = LEVELS.find(id); it != LEVELS.end()) {
        // For levels the index is the stored value itself, so the order of names in the table is
        // part of the saved setting's meaning.
        const int lv = g->val(id);
        return {it->second, lv >= 0 && lv < int(it->second.size()) ? lv : -1};
    }
    return {{}, -1};
}

// Tells draw whether an arrow should look usable. A value outside the list can move either way;
// otherwise the ends stop, with no wrap.
bool GraphicsMenu::_can(const std::string& id, int dir) const {
    if (_locked(id)) return false;
    const auto [texts, cur] = _options(id);
    if (cur < 0) return true;
    const int i = cur + dir;
    return i >= 0 && i < int(texts.size());
}

bool GraphicsMenu::_step(const std::string& id, int dir) {
    const auto [texts, cur] = _options(id);
    const int n = int(texts.size());
    if (n == 0) return false;
    // A value in force that is not in the list steps into it, not to its ends.
    const int i = cur < 0 ? (dir < 0 ? 1 : 2) : cur + dir;
    if (i < 0 || i >= n || _locked(id)) {
        Game.sfx("deny", -6);
        return false;
    }
    _set_option(id, i);
    Game.sfx("ui_move");
    return true;
}

// Shared by arrow steps and the drop list. A refused or out-of-range choice returns early, so the
// crumb and the save at the end run only for a choice that was accepted.
void GraphicsMenu::_set_option(const std::string& id, int i) {
    Gfx* g = Game.gfx;
    if (!g) return;
    FrontMenu* front = front_of(hud);
    if (id == "quality") {
        if (i < 0 || i > 3) return;
        g->set_preset(i);
    } else if (id == "wmode") {
        if (i < 0 || i > 1) return;
        const bool was = g->is_full();
        // The game call is a toggle, so it must run only when the wanted mode differs. Picking
        // FULLSCREEN while already fullscreen would otherwise leave it.
        if ((i == 1) != was) {
            Game.toggle_fullscreen();
            // The system may refuse; the mode in force stays and the player is told.
            if (display_app() && g->is_full() == was) {
                eng::log::warning(std::string("graphics: the window mode could not be changed; it stays ") +
                               (was ? "fullscreen" : "windowed"));
                // Told with the row's own words: the mode that stays.
                if (front) front->_say(Game.t("WINDOW MODE") + "  -  " + Game.t(was ? "FULLSCREEN" : "WINDOW"));
                Game.sfx("deny");
                return;
            }
        }
    } else if (id == "wsize") {
        const auto sizes = g->sizes();
        if (_locked(id) || i < 0 || i >= int(sizes.size())) {
            Game.sfx("deny");
            return;
        }
        const WindowSize old = g->win_size;
        eng::App* a = display_app();
        // Read before the change, because afterwards the old real size is gone. It may also differ
        // from the stored win_size, so both are kept for the way back.
        const eng::Vec2 before = a ? a->window_size() : eng::Vec2{};
        g->set_window(sizes[size_t(i)]);
        if (a && !a->is_fullscreen()) {
            const eng::Vec2 s = a->window_size();
            if (int(s.x) != sizes[size_t(i)].w || int(s.y) != sizes[size_t(i)].h) {
                // The window keeps the size it had, and the chosen size stays the old one.
                const WindowSize kept{int(before.x), int(before.y)};
                eng::log::warning("graphics: the window could not take the size " + size_name(sizes[size_t(i)]) +
                                  "; it stays " + size_name(kept));
                // Undoes both halves: the stored choice returns to the old one and the window to
                // its measured size. Returning here also keeps the refused size from being saved.
                g->win_size = old;
                a->set_window_size(kept.w, kept.h);
                if (front) front->_say(Game.t("WINDOW SIZE") + "  -  " + size_name(kept));
                Game.sfx("deny");
                return;
            }
        }
    } else if (id == "fps") {
        const auto list = _fps_list();
        if (i < 0 || i >= int(list.size())) return;
        g->fps_cap = list[size_t(i)];
        g->apply_display();
    } else if (id == "bright") {
        const auto list = brights();
        if (i < 0 || i >= int(list.size())) return;
        g->bright = list[size_t(i)];
        g->changed.emit();
    } else if (auto it = LEVELS.find(id); it != LEVELS.end()) {
        if (i < 0 || i >= int(it->second.size())) return;
        g->v[id] = i;
        g->changed.emit();
    } else {
        return;
    }
    // Records the index, not the value: choosing the third frame limit writes "grafis fps=2".
    Game.crumb("grafis " + id + "=" + std::to_string(i));
    Game.save_settings();
}

void GraphicsMenu::_toggle(const std::string& id) {
    Gfx* g = Game.gfx;
    if (!g) return;
    if (id == "vsync") {
        g->vsync = !g->vsync;
        g->apply_display();
    } else if (id == "showfps") {
        g->show_fps = !g->show_fps;
    } else if (effect_switch(id)) {
        // Any level above 0 counts as on, so a stored 2 goes to 0, and the next toggle brings back
        // 1.
        g->v[id] = g->val(id) > 0 ? 0 : 1;
        g->changed.emit();
    } else {
        return;
    }
    Game.crumb("grafis " + id + " ubah");
    Game.sfx("ui_move");
    Game.save_settings();
}

void GraphicsMenu::_open_drop() {
    const auto row = _row_at(sel);
    if (!row) return;
    auto [texts, cur] = _options(row->id);
    if (texts.empty() || _locked(row->id)) {
        Game.sfx("deny", -6);
        return;
    }
    // Translation comes after the current entry was found, and the choice comes back as an index,
    // so the language cannot affect what is stored.
    for (auto& s : texts) s = Game.t(s);
    const std::string id = row->id;
    // The callback runs after this function has returned, so it holds its own copy of the id. It
    // also holds this, so the menu must outlive the open list. A value not in the list opens at
    // the first entry.
    _drop.open(_item_rect(sel), std::move(texts), std::max(0, cur), [this, id](int i) { _set_option(id, i); });
}

// Number of level marks beside a row, 0 for none. Quality has three marks for four presets: LOW
// fills none and ULTRA all three.
int GraphicsMenu::_pips(const std::string& id) const {
    if (id == "quality") return 3;
    if (id == "shadow" || id == "bloom" || id == "object" || id == "water" || id == "blur")
        return Gfx::MAXV.at(id);
    return 0;
}

// ---------------------------------------------------------------------------
// Confirm, leaving
// ---------------------------------------------------------------------------

void GraphicsMenu::_activate() {
    if (sel == 0) {
        tab = 1 - tab;
        _hover = 0;
        Game.sfx("ui_move");
        return;
    }
    const auto row = _row_at(sel);
    if (!row) return;
    // The buttons are matched by id before the row's kind is asked, because they carry an empty
    // text like a list row and have no options to open.
    if (row->id == "back") {
        escape();
    } else if (row->id == "reset") {
        FrontMenu* front = front_of(hud);
        if (!front) return;
        front->ask("RESET GRAPHICS", "PUT EVERY GRAPHICS SETTING BACK TO THE DEFAULT FOR THIS DEVICE.",
                   {{"RESET",
                     [front] {
                         if (Game.gfx) Game.gfx->reset_defaults();
                         Game.save_settings();
                         front->_say(Game.t("GRAPHICS RESET"));
                     }},
                    {"CANCEL", nullptr}});
    } else if (row->kind() == MenuRow::Kind::Switch) {
        _toggle(row->id);
    } else if (row->kind() == MenuRow::Kind::Stepper) {
        _open_drop();
    }
}

void GraphicsMenu::escape() {
    // The list is closed first so it cannot still be open when the menu is next shown. Handing
    // over to the settings page comes last, after the save.
    _drop.on = false;
    Game.sfx("ui_close");
    Game.save_settings();
    hud._front_go("settings");
}

// ---------------------------------------------------------------------------
// Input
// ---------------------------------------------------------------------------

void GraphicsMenu::input(eng::InputEvent& ev) {
    // An open list gets each event first. Otherwise a right press or the pause key meant for the
    // list would leave the whole menu.
    if (_drop.input(ev)) return;
    if (ev.kind == eng::InputKind::MouseMotion || left_press(ev)) {
        _pointer(ev);
        return;
    }
    if (UiHost::_act(ev, "pause") || right_press(ev)) {
        escape();
        return;
    }
    if (UiHost::_act(ev, "interact") || key_once(ev, eng::KEY_ENTER) || key_once(ev, eng::KEY_SPACE)) {
        _activate();
        return;
    }
    _keys(ev);
}

void GraphicsMenu::_keys(const eng::InputEvent& ev) {
    const bool up = UiHost::_act(ev, "move_up", true), down = UiHost::_act(ev, "move_down", true);
    const bool left = UiHost::_act(ev, "move_left", true), right = UiHost::_act(ev, "move_right", true);
    if (up || down) {
        const int n = count();
        // Adding n before the second remainder handles -1, since % keeps the sign in C++. With 9
        // stops, up from 0 gives -1, then 8, the back button.
        sel = ((sel + (up ? -1 : 1)) % n + n) % n;
        _hover = 0;
        Game.sfx("ui_move");
        return;
    }
    if (!left && !right) return;
    if (sel == 0) {
        // Left and right pick a tab outright and do not cycle. The selection is 0 here, which is
        // valid on both tabs despite their different lengths.
        tab = left ? 0 : 1;
        Game.sfx("ui_move");
        return;
    }
    const auto row = _row_at(sel);
    if (!row) return;
    if (row->id == "reset" || row->id == "back") {
        // Reset is second to last and back is last. With 9 stops, left goes to 7 and right to 8.
        const int to = count() - (left ? 2 : 1);
        if (to != sel) {
            sel = to;
            Game.sfx("ui_move");
        }
    } else if (row->kind() == MenuRow::Kind::Switch) {
        // Right means on and left means off, so pressing toward the state already in force does
        // nothing.
        if (row->on() != right) _toggle(row->id);
    } else if (row->kind() == MenuRow::Kind::Stepper) {
        _step(row->id, left ? -1 : 1);
    }
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------

void GraphicsMenu::draw(eng::Canvas& c) {
    FrontMenu* front = front_of(hud);
    const double e = FrontMenu::_ease(5 * t);
    for (int i = 0; i < 24; ++i) {
        const double x = 16.0 * i;
        // The backdrop darkens in 16-pixel strips, from 0.6 opacity at the left edge down to about
        // 0.02 at the last strip, which leaves the right side clear.
        const double a = 0.6 * std::clamp(1.0 - x / 380.0, 0.0, 1.0) * e;
        c.rect({x, 0, 16, double(GameCore::VH)}, GameCore::INK.with_alpha(float(a)));
    }
    eng::Rect2 p = PANEL;
    // The frame starts 12 pixels to the left and slides in as e reaches 1. Rounding keeps it on
    // whole pixels.
    p.pos.x -= std::round(12 * (1 - e));
    // Largest box first: each smaller one covers the middle of the last, leaving the outer ones as
    // borders.
    HudKit::_q_box(c, p.grow(3), GameCore::INK, GameCore::INK);
    HudKit::_q_box(c, p.grow(1), FrontMenu::FRAME_MID, FrontMenu::FRAME_MID);
    HudKit::_q_box(c, p, GameCore::CREAM, FrontMenu::FRAME_DARK);
    if (front) front->_ribbon(c, p.center().x, p.pos.y - 9, "GRAPHICS");

    UI::draw_tabs(c, _tabs(), {TABS[0].second, TABS[1].second}, tab, sel == 0);

    const auto rows = _items();
    const Gfx* g = Game.gfx;
    for (int k = 1; k <= int(rows.size()); ++k) {
        const MenuRow& row = rows[size_t(k - 1)];
        const eng::Rect2 r = _item_rect(k);
        const bool focus = k == sel;
        if (row.id == "reset" || row.id == "back") {
            HudKit::_q_box(c, r, focus ? GameCore::GOLD : FrontMenu::CANCEL_FILL, focus ? UI::RUST : GameCore::INK);
            Game.draw_text_centered(c, r.center().x, r.pos.y + 6, row.label, focus ? GameCore::INK : UI::BROWN);
            continue;
        }
        if (focus) {
            c.rect(r, UI::ROW_HI);
            c.rect({r.pos.x, r.pos.y, 2, r.size.y}, UI::RUST);
        }
        if (row.id == "quality") c.rect({r.pos.x, r.pos.y + r.size.y, r.size.x, 1}, UI::SAND);
        Game.draw_text(c, r.pos.x + 6, r.pos.y + 4, row.label, GameCore::INK);
        if (row.kind() == MenuRow::Kind::Switch) {
            UI::draw_switch(c, r, UI::knob(_knob, row.id, row.on()));
            continue;
        }
        const std::string text = Game.t(row.text());
        const bool locked = _locked(row.id);
        UI::draw_stepper(c, r, text, !locked && _can(row.id, -1), !locked && _can(row.id, 1), focus ? _hover : 0,
                         locked ? UI::GREY : UI::RUST, !locked);
        const int pips = _pips(row.id);
        if (pips > 0 && g) {
            const int lv = row.id == "quality" ? g->preset() : g->val(row.id);
            // A custom mix has no level to show.
            if (row.id == "quality" && lv > 3) continue;
            const double ax = UI::stepper(r, text).vx - 10;
            const double py = r.pos.y + std::floor((r.size.y - 4) / 2);
            for (int q = 0; q < pips; ++q) {
                // Marks are laid out leftward from the value text: with three, they start 21, 16
                // and 11 pixels before ax, each 4 wide with a 1-pixel gap.
                const double px = ax - 6 - 5.0 * (pips - q);
                c.rect({px, py, 4, 4}, GameCore::INK);
                c.rect({px + 1, py + 1, 2, 2}, q < lv ? GameCore::GOLD : UI::SAND);
            }
        }
    }

    if (sel > 0) {
        const auto row = _row_at(sel);
        if (row) {
            if (auto it = INFO.find(row->id); it != INFO.end()) {
                c.rect(HELP, UI::PAPER);
                // Wrapped after translation, since line lengths depend on the language. Text past
                // the second line is not drawn.
                const auto lines = HudKit::_wrap(Game.t(it->second), 284);
                for (size_t li = 0; li < lines.size() && li < 2; ++li)
                    Game.draw_text(c, 28, 282 + 9.0 * li, lines[li], UI::BROWN);
            }
        }
    }
    if (tab == 1)
        Game.draw_text_centered(c, (PANEL.pos.x + PANEL.size.x + GameCore::VW) / 2.0, 326, "LIVE PREVIEW",
                                GameCore::CREAM, GameCore::INK);
    // Drawn after the rows and help so that the open list covers them.
    _drop.draw(c);
    const bool touch = Game.inp && Game.inp->use_touch();
    if (front && !touch && !_drop.on)
        front->_hints(c, {{"A/D", "CHANGE"}, {"E", "LIST"}, {"ESC", "BACK"}}, PANEL.pos.y + PANEL.size.y + 8);
}
