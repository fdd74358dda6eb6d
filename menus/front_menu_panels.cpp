// The settings panel (switches, language, the screens it opens, the account,
// BACK) and the pause panel (RESUME, the six tiles of the HUD's panels, and
// SETTINGS, MAIN MENU and QUIT).
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "seams/audio_iface.hpp"
#include "seams/platform_iface.hpp"
#include "ui/ui_host.hpp"
#include "menus/front_menu.hpp"
#include "services/gfx.hpp"
#include "services/input_manager.hpp"
#include "services/tes.hpp"
#include "text/lang.hpp"

namespace {
bool touch() { return Game.inp && Game.inp->use_touch(); }
const eng::Color BADGE_SEA = eng::Color::hex("4fa6b0");

// Rounds halves away from zero, as the carry-over between the tile row and the buttons wants.
int round_away(double v) { return int(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5)); }
}  // namespace

// ---------------------------------------------------------------------------
// Settings: rows and geometry
// ---------------------------------------------------------------------------

std::vector<MenuRow> FrontMenu::_settings_items() const {
    // Built anew on each call, so the switch values are current. Drawing, keys and activation find
    // rows by id, not by position; a new row needs its case in _activate_settings(), and one in
    // _settings_nav() if left or right should work on it.
    std::vector<MenuRow> rows = {
        {"music", "MUSIC", Game.music_on},
        {"sound", "SOUND", Game.sound_on},
        {"shake", "SCREEN SHAKE", Game.shake_on},
        {"graphics", "GRAPHICS", {}},
        {"lang", "LANGUAGE", {}},
        {"controls", "CONTROLS", {}},
        {"account", "ACCOUNT", {}},
        {"howto", "HOW TO PLAY", {}},
    };
    if (Game.tes && Game.tes->aktif) rows.push_back({"tes", "SEND TEST DATA", Game.tes->izin == 1});
    rows.push_back({"back", "BACK", {}});
    return rows;
}

eng::Rect2 FrontMenu::_set_panel() const {
    // Nine rows give 44 + 234 = 278, ten give 304. The 6 taken off the top leaves more room below
    // for the hint line.
    const double h = 44 + 26.0 * double(_settings_items().size());
    return {180, std::floor((GameCore::VH - h) / 2) - 6, 280, h};
}

eng::Rect2 FrontMenu::_set_row(int i) const {
    const eng::Rect2 p = _set_panel();
    // Rows are 24 high on a pitch of 26. This is the resting place; _draw_settings() adds its
    // slide offset, while _lang_drop() hangs its list on the rectangle as it is.
    return {p.pos.x + 14, p.pos.y + 32 + 26.0 * i, 252, 24};
}

// ---------------------------------------------------------------------------
// Settings: drawing
// ---------------------------------------------------------------------------

void FrontMenu::_draw_settings(eng::Canvas& c) {
    const double e = _ease(5 * t);
    // Opened from the title, the panel gets no dimming of its own; from anywhere else the picture
    // behind it darkens as it slides in.
    if (back != "title")
        c.rect({0, 0, double(GameCore::VW), double(GameCore::VH)}, GameCore::INK.with_alpha(float(0.55 * e)));
    const double dy = std::round((1 - e) * 10);
    eng::Rect2 p = _set_panel();
    p.pos.y += dy;
    _frame(c, p);
    _ribbon(c, p.center().x, p.pos.y - 9, "SETTINGS");
    const auto rows = _settings_items();
    for (int i = 0; i < int(rows.size()); ++i) {
        const MenuRow& row = rows[size_t(i)];
        eng::Rect2 r = _set_row(i);
        r.pos.y += dy;
        const bool focus = i == sel;
        const double ty = r.pos.y + 8;
        if (focus) {
            c.rect(r, UI::ROW_HI);
            c.rect({r.pos.x, r.pos.y, 2, r.size.y}, UI::RUST);
        }
        if (row.id == "back") {
            Game.draw_text_centered(c, r.center().x, ty, "BACK", focus ? GameCore::INK : UI::BROWN);
            continue;
        }
        // A row without an entry in SET_ICONS just has no icon; the label keeps its place at 32,
        // so the column stays straight.
        if (auto it = SET_ICONS.find(row.id); it != SET_ICONS.end())
            _icon_at(c, it->second, {r.pos.x + 8 + 8, r.pos.y + 4 + 8}, 16);
        Game.draw_text(c, r.pos.x + 32, ty, row.label, GameCore::INK);
        const double right = r.pos.x + r.size.x;
        if (row.kind() == MenuRow::Kind::Switch) {
            UI::draw_panel_switch(c, r, UI::knob(_knob, row.id, row.on()));
        } else if (row.id == "lang") {
            // The two flags say whether a step left or right is possible, the same limits
            // _lang_step() enforces.
            const int li = _lang_idx();
            UI::draw_stepper(c, r, Game.lang_name(), li > 0, li < int(Lang::LANGS.size()) - 1,
                             focus ? _hover : 0);
        } else {
            std::string v;
            eng::Color vc = UI::RUST;
            if (row.id == "graphics") {
                static const char* PRESETS[] = {"LOW", "MEDIUM", "HIGH", "ULTRA", "CUSTOM"};
                // The clamp keeps the lookup inside the five names; without graphics settings v
                // stays empty and just the arrow is drawn.
                if (Game.gfx) v = PRESETS[std::clamp(Game.gfx->preset(), 0, 4)];
            } else if (row.id == "controls") {
                const std::string s = Game._scheme();
                v = s == "pad" ? "GAMEPAD" : s == "touch" ? "TOUCH" : "KEYBOARD";
            } else if (row.id == "account") {
                v = Game.platform ? Game.platform->status_text() : "OFFLINE";
                // Grey marks an account row that can do no more than show its status: the same
                // test decides in _activate_settings() whether a sign-in starts.
                if (!Game.platform || !Game.platform->can_sign_in()) vc = UI::GREY;
            }
            if (!v.empty()) Game.draw_text(c, right - 16 - Game.text_width(v), ty, v, vc);
            // Three columns, 1, 3 and 5 high from right to left, make an arrow pointing right. The
            // value ends 16 short of the row's edge to leave it room.
            for (int k = 0; k < 3; ++k) c.rect({right - 8 - k, ty + 3 - k, 1, double(1 + 2 * k)}, UI::BROWN);
        }
    }
    if (!touch()) _hints(c, {{"W/S", "SELECT"}, {"E", "CHANGE"}, {"ESC", "BACK"}}, p.pos.y + p.size.y + 10);
}

// ---------------------------------------------------------------------------
// Settings: keys and activation
// ---------------------------------------------------------------------------

void FrontMenu::_settings_nav(const eng::InputEvent& ev) {
    const auto rows = _settings_items();
    const int n = int(rows.size());
    if (n == 0) return;
    if (UiHost::_act(ev, "move_up", true) || UiHost::_act(ev, "move_down", true)) {
        const int d = UiHost::_act(ev, "move_up", true) ? -1 : 1;
        // The second modulo brings a negative remainder back into range: up from row 0 of nine
        // gives (-1 + 9) % 9 = 8, the BACK row.
        sel = ((sel + d) % n + n) % n;
        Game.sfx("ui_move");
        return;
    }
    const bool left = UiHost::_act(ev, "move_left", true), right = UiHost::_act(ev, "move_right", true);
    if (!left && !right) return;
    const int d = left ? -1 : 1;
    const MenuRow& row = rows[size_t(std::clamp(sel, 0, n - 1))];
    if (row.id == "lang") {
        _lang_step(d);
    } else if (row.kind() == MenuRow::Kind::Switch) {
        // Left means off and right means on, so a switch flips only when it is not yet in that
        // state: right on a switch that is on does nothing.
        if (row.on() != right) _activate();
    } else if (row.id == "graphics" || row.id == "controls" || row.id == "account" || row.id == "howto") {
        // These rows lead to something further, as their arrow shows, so left has no meaning for
        // them. BACK is in none of the cases, so a sideways key cannot leave the panel.
        if (right) _activate();
    }
}

void FrontMenu::_activate_settings() {
    const auto rows = _settings_items();
    if (sel < 0 || sel >= int(rows.size())) return;
    const std::string id = rows[size_t(sel)].id;
    if (id == "music" || id == "sound" || id == "shake" || id == "tes") {
        // The flag changes first, then the audio is told, then the settings are saved, so both
        // later steps find the new value.
        if (id == "music") Game.music_on = !Game.music_on;
        else if (id == "sound") Game.sound_on = !Game.sound_on;
        else if (id == "shake") Game.shake_on = !Game.shake_on;
        else if (Game.tes) Game.tes->set_izin(Game.tes->izin == 1 ? 0 : 1);
        if ((id == "music" || id == "sound") && Game.audio) Game.audio->apply_settings();
        Game.sfx("ui_move");
        Game.save_settings();
    } else if (id == "lang") {
        _lang_drop();
    } else if (id == "controls" || id == "graphics") {
        Game.sfx("ui_open");
        // The row's id doubles as the name of the screen to open, so the two must stay the same.
        hud._front_go(id);
    } else if (id == "howto") {
        hud._front_go("howto");
    } else if (id == "account") {
        if (Game.platform && Game.platform->can_sign_in()) {
            // The outcome is not awaited: the message just says that signing in has begun. When it
            // is not possible, the status text is shown instead.
            Game.platform->sign_in();
            _say(Game.t("SIGNING IN"));
        } else {
            _say(Game.t(Game.platform ? Game.platform->status_text() : std::string("OFFLINE")));
        }
        Game.sfx("ui_move");
    } else if (id == "back") {
        hud._front_go(back);
    }
}

void FrontMenu::_lang_step(int d) {
    const int i = _lang_idx() + d;
    // The ends do not wrap: stepping left from index 0 gives -1, which sounds a refusal and leaves
    // the language alone.
    if (i < 0 || i >= int(Lang::LANGS.size())) {
        Game.sfx("deny", -6);
        return;
    }
    _set_lang(i);
}

void FrontMenu::_lang_drop() {
    // The names keep the order of LANGS, because the index the list hands back goes straight into
    // _set_lang().
    std::vector<std::string> names;
    for (const auto& [code, name] : Lang::LANGS) names.emplace_back(name);
    drop.open(_set_row(sel), std::move(names), _lang_idx(), [this](int i) { _set_lang(i); });
}

// ---------------------------------------------------------------------------
// Pause: geometry
// ---------------------------------------------------------------------------

std::vector<FrontMenu::SysButton> FrontMenu::_pause_sys() const {
    std::vector<SysButton> b = {{"settings", "SETTINGS", "mi_settings"}, {"title", "MAIN MENU", "mi_home"}};
    // Mobile gets no QUIT button, so the bottom row holds two or three; _sys_rect() and
    // _pause_nav() take the count from here.
    if (!(Game.inp && Game.inp->is_mobile())) b.push_back({"quit", "QUIT", "mi_quit"});
    return b;
}

eng::Rect2 FrontMenu::_resume_rect() { return {182, 94, 276, 24}; }

// Three to a row with gaps of 6: k = 4 is column 1, row 1, at 182 + 94 = 276 and 126 + 58 = 184.
eng::Rect2 FrontMenu::_tile_rect(int k) { return {182.0 + 94 * (k % 3), 126.0 + 58 * (k / 3), 88, 52}; }

eng::Rect2 FrontMenu::_sys_rect(int k) const {
    const int n = std::max(1, int(_pause_sys().size()));
    // The buttons share the width of 276: three are 88 wide and line up with the tiles, two are
    // 135.
    const double w = (276.0 - 6.0 * (n - 1)) / n;
    return {182 + k * (w + 6), 256, w, 20};
}

// ---------------------------------------------------------------------------
// Pause: drawing
// ---------------------------------------------------------------------------

void FrontMenu::_draw_pause(eng::Canvas& c) {
    const double e = _ease(5 * t);
    c.rect({0, 0, double(GameCore::VW), double(GameCore::VH)}, GameCore::INK.with_alpha(float(0.55 * e)));
    const double dy = std::round((1 - e) * 12);
    eng::Rect2 p = PANEL;
    p.pos.y += dy;
    _frame(c, p);
    _ribbon(c, p.center().x, p.pos.y - 9, "PAUSED");
    // Who plays, and where in the story.
    std::string line;
    if (Game.profile >= 0 && !Game.profile_name.empty()) line = Game.profile_name + "  -  ";
    line += Game.t("CHAPTER") + " " + std::to_string(GameCore::chapter_of(Game.goal) + 1) + "  -  " + Game.t("DAY") +
            " " + std::to_string(Game.day);
    // Its words are translated above; drawn as they stand, so a name stays a name.
    _draw_raw(c, p.center().x, p.pos.y + 15, line, UI::GREY, 0.5);

    // RESUME.
    {
        eng::Rect2 r = _resume_rect();
        r.pos.y += dy;
        const bool focus = sel == 0;
        if (focus) c.rect(r.grow(1), UI::RUST);
        HudKit::_q_box(c, r, focus ? GameCore::GOLD : LIGHT, GameCore::INK);
        const double tw = Game.text_width("RESUME");
        const double tx = std::floor(r.center().x - tw / 2);
        Game.draw_text(c, tx, r.pos.y + 8, "RESUME", GameCore::INK);
        const double bob = focus ? std::round(std::sin(6 * t)) : 0;
        _icon_at(c, "mi_play", {tx - 4 - 8, r.center().y - bob}, 16);
    }
    // The six tiles, rising one after the other.
    for (int k = 0; k < int(PAUSE_TILES.size()); ++k) {
        // Each tile starts a little after the one before: the first when t passes 0.03, the sixth
        // at 0.07. Until its ease rises above zero it is not drawn.
        const double te = _back_ease(5 * t - 0.15 - 0.04 * k);
        if (te <= 0) continue;
        const PauseTile& tile = PAUSE_TILES[size_t(k)];
        const bool focus = sel == 1 + k;
        eng::Rect2 r = _tile_rect(k);
        r.pos.y += dy + std::round((1 - te) * 14) - (focus ? 2 : 0);
        if (focus) c.rect(r.grow(1), UI::RUST);
        HudKit::_q_box(c, r, focus ? LIGHT : UI::PAPER, GameCore::INK);
        const double size = focus ? std::round(24 * (1 + 0.08 * std::sin(7 * t))) : 24;
        _icon_at(c, tile.icon, {r.center().x, r.pos.y + 18}, size);
        Game.draw_text_centered(c, r.center().x, r.pos.y + r.size.y - 14, tile.label,
                                focus ? GameCore::INK : UI::BROWN);
        if (Game.inp && Game.inp->show_keys()) _key_chip(c, r.pos.x + r.size.x - 13, r.pos.y + 3, tile.key);
        std::string badge;
        eng::Color bc = UI::RED;
        double by = r.pos.y - 3;
        // Just two tiles carry a badge, and with nothing to report neither does: talents shows a
        // count and bobs, the bag shows its content against its capacity, as in 3/20.
        if (std::string(tile.id) == "talents" && Game.talent_badge() > 0) {
            badge = std::to_string(Game.talent_badge());
            by -= std::round(std::sin(5 * t));
        } else if (std::string(tile.id) == "bag" && !Game.basket.empty()) {
            badge = std::to_string(Game.basket.size()) + "/" + std::to_string(Game.bag_cap());
            bc = BADGE_SEA;
        }
        if (!badge.empty()) {
            const double bw = Game.text_width(badge) + 6;
            c.rect({r.pos.x - 3, by, bw, 11}, bc);
            Game.draw_text(c, r.pos.x, by + 2, badge, GameCore::CREAM);
        }
    }
    // A dotted line above the bottom buttons.
    for (double x = p.pos.x + 8; x < p.pos.x + p.size.x - 8; x += 3)
        c.rect({x, p.pos.y + p.size.y - 40, 1, 1}, UI::SAND);
    const auto sys = _pause_sys();
    for (int k = 0; k < int(sys.size()); ++k) {
        const bool focus = sel == 1 + int(PAUSE_TILES.size()) + k;
        eng::Rect2 r = _sys_rect(k);
        r.pos.y += dy;
        HudKit::_q_box(c, r, focus ? LIGHT : CANCEL_FILL, focus ? UI::RUST : GameCore::INK);
        const double lw = Game.text_width(sys[size_t(k)].label);
        const double x0 = std::floor(r.center().x - (16 + 4 + lw) / 2);
        _icon_at(c, sys[size_t(k)].icon, {x0 + 8, r.center().y}, 16, focus ? 1.0 : 0.75);
        Game.draw_text(c, x0 + 20, r.pos.y + 7, sys[size_t(k)].label, focus ? GameCore::INK : UI::BROWN);
    }
    if (!touch()) _hints(c, {{"ESC", "RESUME"}, {"E", "OPEN"}}, p.pos.y + p.size.y + 8);
}

// ---------------------------------------------------------------------------
// Pause: navigation and activation
// ---------------------------------------------------------------------------

void FrontMenu::_pause_nav(const eng::InputEvent& ev) {
    // sel numbers the whole panel in one run: 0 is RESUME, then the six tiles from 1, then the
    // bottom buttons from 7. _draw_pause() and _activate_pause() count the same way, so a change
    // here has to be made in all three.
    const int nt = int(PAUSE_TILES.size());
    const int ns = int(_pause_sys().size());
    const int first_sys = 1 + nt;
    const bool up = UiHost::_act(ev, "move_up", true), down = UiHost::_act(ev, "move_down", true);
    const bool left = UiHost::_act(ev, "move_left", true), right = UiHost::_act(ev, "move_right", true);
    if (!up && !down && !left && !right) return;
    int to = sel;
    if (sel == 0) {
        if (down) to = 1;
    } else if (sel >= 1 && sel <= nt) {
        // Down from the lower row spreads three columns over ns buttons: with two, columns 0, 1
        // and 2 go to buttons 0, 1 and 1, since the middle 0.5 rounds up; with three each keeps
        // its column. Left and right wrap within the row.
        const int k = sel - 1, rowk = k / 3, col = k % 3;
        if (up) to = rowk == 0 ? 0 : sel - 3;
        else if (down) to = rowk == 0 ? sel + 3 : first_sys + std::clamp(round_away(col * (ns - 1) / 2.0), 0, ns - 1);
        else to = 1 + rowk * 3 + ((col + (right ? 1 : -1)) % 3 + 3) % 3;
    } else if (sel >= first_sys && sel < first_sys + ns) {
        const int j = sel - first_sys;
        // The way back up lands in the lower row, tiles 4 to 6: with two buttons the second goes
        // to 6, with three the second goes to 5.
        if (up) to = 4 + std::min(2, round_away(j * 2.0 / std::max(1, ns - 1)));
        else if (left || right) to = first_sys + ((j + (right ? 1 : -1)) % ns + ns) % ns;
    } else {
        // A sel outside the panel is brought back to RESUME.
        to = 0;
    }
    if (to != sel) {
        sel = to;
        Game.sfx("ui_move");
    }
}

void FrontMenu::_activate_pause() {
    const int nt = int(PAUSE_TILES.size());
    if (sel == 0) {
        hud._set_menu("");
        return;
    }
    if (sel >= 1 && sel <= nt) {
        const std::string id = PAUSE_TILES[size_t(sel - 1)].id;
        // The tile ids are menu names, except that the map opens through its own call.
        if (id == "map") hud._open_map();
        else hud._set_menu(id);
        return;
    }
    const auto sys = _pause_sys();
    const int j = sel - 1 - nt;
    if (j < 0 || j >= int(sys.size())) return;
    const std::string id = sys[size_t(j)].id;
    if (id == "settings") {
        hud._front_go("settings");
    } else if (id == "title") {
        // After a save, or with nothing unsaved, the title simply opens; declining the save goes
        // through _discard_to_title(), which picks the profile again and reloads the isles.
        _leave([this] { hud._front_go("title"); }, [this] { _discard_to_title(); }, "MAIN MENU");
    } else if (id == "quit") {
        ask_quit();
    }
}
