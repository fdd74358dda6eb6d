// The title screen and the player slots: the title's entries, logo, planks,
// player plate and version line; the three player cards; resuming,
// switching, deleting with its question; the name box; going back to the
// title without saving.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "seams/world_scene.hpp"
#include "engine/core/ascii.hpp"
#include "engine/input/keys.hpp"
#include "engine/node/scene_tree.hpp"
#include "ui/ui_host.hpp"
#include "menus/front_menu.hpp"
#include "services/input_manager.hpp"
#include "services/tes.hpp"

namespace {
const eng::Color CARD_DARK = eng::Color::hex("2c2530");
const eng::Color CARD_PAPER_DIM = eng::Color::hex("d9cdb4");
const eng::Color ACTIVE_GREEN = eng::Color::hex("2f8a3e");
const eng::Color ENDING_BAND = eng::Color::hex("d08a2a");

bool is_mobile() { return Game.inp && Game.inp->is_mobile(); }
bool touch() { return Game.inp && Game.inp->use_touch(); }
bool show_keys() { return !Game.inp || Game.inp->show_keys(); }
}  // namespace

// ---------------------------------------------------------------------------
// Title entries and their rectangles
// ---------------------------------------------------------------------------

std::vector<FrontMenu::TitleItem> FrontMenu::_title_items() const {
    std::vector<TitleItem> items;
    // The first entry depends on whether a save exists, but keeps index 0 either way, so the
    // entries after it do not move. _activate_title() builds the same list and goes by the id at
    // sel.
    if (Game.has_save()) items.push_back({"continue", "CONTINUE", "mi_play"});
    else items.push_back({"new", "NEW GAME", "mi_play"});
    items.push_back({"players", "CHANGE PLAYER", "mi_profiles"});
    items.push_back({"settings", "SETTINGS", "mi_settings"});
    if (!is_mobile()) items.push_back({"quit", "QUIT", "mi_quit"});
    return items;
}

// The fourth entry, at 170 + 93 = 263, ends at 289 and clears the player plate, which comes to
// rest at 300.
eng::Rect2 FrontMenu::_title_btn(int i) { return {44, 170.0 + 31.0 * i, 196, 26}; }

eng::Rect2 FrontMenu::_card_rect(int i) const {
    // Centres three cards with gaps of 16. The step of 166 below is fixed, so it matches this
    // start when CARD_W is 150; change the two together.
    const double x0 = std::floor((GameCore::VW - (3 * CARD_W + 2 * 16)) / 2);
    const double lift = (i >= 0 && i < int(_lift.size())) ? _lift[size_t(i)] : 0.0;
    return {x0 + 166.0 * i, 66 - std::round(6 * lift), CARD_W, CARD_H};
}

bool FrontMenu::_holds_player(int i) const {
    return i >= 0 && i < GameCore::MAX_PROFILES && _slot_used[size_t(i)];
}

void FrontMenu::_refresh_cards() {
    for (int i = 0; i < GameCore::MAX_PROFILES; ++i) {
        // The two can differ: a slot whose save cannot be read counts as used though its card is
        // empty. _holds_player() goes by this flag, so such a slot can be deleted but is not
        // handed to a new player.
        _slot_used[size_t(i)] = Game.profile_exists(i);
        _cards[size_t(i)] = _slot_used[size_t(i)] ? Game.profile_info(i) : std::nullopt;
    }
}

std::string FrontMenu::_fmt_time(double s) {
    // Not-a-number, infinite and negative times count as zero. Seconds are dropped: 3725 s is 62
    // minutes, printed as 1:02.
    const long m = (std::isfinite(s) && s > 0) ? long(std::floor(s / 60.0)) : 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%ld:%02ld", m / 60, m % 60);
    return buf;
}

// ---------------------------------------------------------------------------
// Title: drawing and activation
// ---------------------------------------------------------------------------

void FrontMenu::_draw_title(eng::Canvas& c) {
    _dim_left(c, 0.78);
    const double le = _ease(2.2 * t);
    const double bob = std::round(1.2 * std::sin(1.4 * t));
    if (auto logo = hud.kit._icon("logo"); logo && le > 0)
        c.texture(logo, {28, 34 + bob - std::round((1 - le) * 20)}, eng::Color(1, 1, 1, float(le)));
    const auto items = _title_items();
    for (int i = 0; i < int(items.size()); ++i) {
        // Each entry waits 0.12 longer on this scaled clock: the first sets off when t passes
        // 0.0875, the fourth at 0.1775, sliding in from the left.
        const double e = _back_ease(4 * t - 0.35 - 0.12 * i);
        if (e <= 0) continue;
        eng::Rect2 r = _title_btn(i);
        r.pos.x -= std::round((1 - e) * 60);
        // The words are translated one by one before they are joined, since a line with the day's
        // number in it is no fixed text to look up.
        std::string label = Game.t(items[size_t(i)].label);
        if (items[size_t(i)].id == "continue") label += "  " + Game.t("DAY") + " " + std::to_string(Game.day);
        _plank(c, r, i == sel ? 1.0 : 0.0, label, items[size_t(i)].icon);
    }
    if (Game.profile >= 0) {
        const double pe = _ease(3 * t - 0.9);
        if (pe > 0) {
            const eng::Rect2 p{44, 300 + std::round((1 - pe) * 8), 196, 22};
            // Fades the whole plate at once; the pop at the end has to match it, or the fade would
            // carry over to the hints and the version line drawn next.
            c.push_modulate(eng::Color(1, 1, 1, float(pe)));
            c.rect({p.pos.x + 1, p.pos.y, p.size.x - 2, p.size.y}, GameCore::INK.with_alpha(0.6f));
            _icon_at(c, "mi_profile", {p.pos.x + 4 + 8, p.pos.y + 3 + 8}, 16);
            _draw_raw(c, p.pos.x + 24, p.pos.y + 8, Game.profile_name, GameCore::GOLD);
            const std::string ch = Game.t("CHAPTER") + " " + std::to_string(GameCore::chapter_of(Game.goal) + 1);
            Game.draw_text(c, p.pos.x + p.size.x - 6 - Game.text_width(ch), p.pos.y + 8, ch, UI::SAND);
            c.pop_modulate();
        }
    }
    _hints(c, {{"W/S", "SELECT"}, {"E", "OK"}});
    // The version line; a test build says so, and whether it sends notes.
    std::string v = "V" + GameCore::VERSION;
    const bool active = Game.tes && Game.tes->aktif;
    // rfind with start 0 tests for a leading "0.", so 0.9 is a test version and 1.0 is not. The
    // notes are mentioned when tes is active and izin is 1; being active alone already brightens
    // the line.
    if (GameCore::VERSION.rfind("0.", 0) == 0)
        v += "  " + Game.t(active && Game.tes->izin == 1 ? "TEST VERSION, SENDS ANONYMOUS NOTES" : "TEST VERSION");
    Game.draw_text(c, GameCore::VW - 8 - Game.text_width(v), 346, v, UI::SAND.with_alpha(active ? 0.85f : 0.55f));
}

void FrontMenu::_plank(eng::Canvas& c, const eng::Rect2& r0, double focus, const std::string& label,
                       const std::string& icon) {
    const bool on = focus > 0.5;
    eng::Rect2 r = r0;
    r.pos.x += std::round(focus * 8);
    c.rect({r.pos.x + 2, r.pos.y + 3, r.size.x, r.size.y}, GameCore::INK.with_alpha(0.3f));
    const double cy = r.pos.y + r.size.y / 2;
    if (on) {
        HudKit::_q_box(c, r, LIGHT, GameCore::INK);
        c.rect({r.pos.x + 1, r.pos.y + 1, 3, r.size.y - 2}, GameCore::GOLD);
        _icon_at(c, icon, {r.pos.x + 8 + 8, cy - std::round(std::sin(6 * t))}, 16);
        Game.draw_text(c, r.pos.x + 32, std::floor(cy - 3.5), label, GameCore::INK);
        // A small arrow pointing right, swaying near the plank's end.
        const double ax = r.pos.x + r.size.x - 12 + std::round(1.5 * std::sin(8 * t));
        for (int k = 0; k < 3; ++k)
            c.rect({ax - k, std::floor(cy) - k, 1, double(1 + 2 * k)}, UI::RUST);
    } else {
        HudKit::cut_rect(c, r, GameCore::INK.with_alpha(0.72f), 1);
        _icon_at(c, icon, {r.pos.x + 8 + 8, cy}, 16);
        Game.draw_text(c, r.pos.x + 32, std::floor(cy - 3.5), label, GameCore::CREAM);
    }
}

void FrontMenu::_activate_title() {
    const auto items = _title_items();
    if (sel < 0 || sel >= int(items.size())) return;
    const std::string id = items[size_t(sel)].id;
    if (id == "continue") {
        _resume_player();
    } else if (id == "new") {
        // Finds the first free slot by asking Game, as _slot_used is no fresher than the last
        // _refresh_cards(). If all were taken it would stay at 0, and picking that card resumes or
        // switches instead of creating.
        int empty = 0;
        for (int i = 0; i < GameCore::MAX_PROFILES; ++i) {
            if (!Game.profile_exists(i)) {
                empty = i;
                break;
            }
        }
        hud._front_go("profiles");
        // Opening the player screen focuses the current player; a new game wants the empty slot.
        card = empty;
    } else if (id == "players") {
        hud._front_go("profiles");
    } else if (id == "settings") {
        hud._front_go("settings");
    } else if (id == "quit") {
        ask_quit();
    }
}

// ---------------------------------------------------------------------------
// Resuming, switching and going back without saving
// ---------------------------------------------------------------------------

void FrontMenu::_resume_player() {
    hud._set_menu("");
    // Without a stored position there is nowhere to move to: closing the menu is enough.
    if (!Game.resume_position) return;
    const eng::Vec2 p = *Game.resume_position;
    eng::SceneTree* tr = Game.tree();
    WorldScene* w = hud.world();
    const bool here = tr && tr->current_scene_name() == Game.resume_scene;
    // In the right scene already, the player is moved without a reload. A world without a player
    // body needs no placing either, so that also ends here; when placing fails, the scene is
    // loaded again below with the position left in spawn_pos.
    if (here && w) {
        // A scene that cannot place its body starts again with it there.
        if (w->place_player(w->resume_point(p)) || !w->has_player()) return;
    }
    Game.spawn_pos = p;
    if (!tr) return;
    // An unknown scene name leads to the garden scene, so the player still gets into the game.
    if (!tr->has_scene(Game.resume_scene)) {
        std::fprintf(stderr, "ERROR: no scene \"%s\" to continue in; the isles open instead\n",
                     Game.resume_scene.c_str());
        tr->change_scene(GameCore::SCENE_GARDEN);
        return;
    }
    tr->change_scene(Game.resume_scene);
}

void FrontMenu::_switch_to(int i) {
    // Comes first: resume_position and resume_scene, read below, must be the new player's.
    Game.use_profile(i);
    hud._set_menu("");
    Game.paused = false;
    // Copied even when empty, so a position left from the previous player does not linger.
    Game.spawn_pos = Game.resume_position;
    eng::SceneTree* tr = Game.tree();
    if (!tr) return;
    tr->set_paused(false);
    // Unlike _resume_player(), this changes scene even when the right one is running, since that
    // one was built for another player.
    tr->change_scene(tr->has_scene(Game.resume_scene) ? Game.resume_scene : GameCore::SCENE_GARDEN);
}

void FrontMenu::_discard_to_title() {
    Game.crumb("buang kemajuan, kembali ke judul");
    // Picking the current profile again, in place of a save, is what drops the unsaved progress.
    Game.use_profile(Game.profile);
    hud._set_menu("");
    Game.paused = false;
    if (eng::SceneTree* tr = Game.tree()) tr->set_paused(false);
    // Cleared before the reload, so that the HUD of the isles opens the title again.
    Game.title_shown = false;
    _reload_isles();
}

// ---------------------------------------------------------------------------
// Player screen: drawing
// ---------------------------------------------------------------------------

void FrontMenu::_draw_profiles(eng::Canvas& c) {
    c.rect({0, 0, double(GameCore::VW), double(GameCore::VH)}, GameCore::INK.with_alpha(float(0.72 * _ease(4 * t))));
    _ribbon(c, 320, 30, "CHOOSE PLAYER");
    for (int i = 0; i < GameCore::MAX_PROFILES; ++i) {
        const double ce = _back_ease(4 * t - 0.1 * i);
        if (ce <= 0) continue;
        eng::Rect2 r = _card_rect(i);
        r.pos.y += std::round((1 - ce) * 30);
        // shake is timer and phase in one: while it is above 0 the chosen card swings 2 to each
        // side.
        if (i == card && shake > 0) r.pos.x += std::round(2 * std::sin(60 * shake));
        _draw_card(c, r, i, i == card);
    }
    if (!_naming) {
        // Goes by the used flag, so a slot with an unreadable save looks empty yet offers DELETE.
        if (_holds_player(card))
            _hints(c, {{"E", "PICK"}, {"R", "RENAME"}, {"X", "DELETE"}, {"ESC", "BACK"}}, 330);
        else
            _hints(c, {{"E", "CREATE PLAYER"}, {"ESC", "BACK"}}, 330);
    } else {
        _draw_naming(c);
    }
}

void FrontMenu::_draw_card(eng::Canvas& c, const eng::Rect2& r, int i, bool focus) {
    const double x = r.pos.x, y = r.pos.y, w = r.size.x, h = r.size.y;
    c.rect({x + 3, y + 4, w, h}, GameCore::INK.with_alpha(0.3f));
    if (focus) c.rect(r.grow(2), GameCore::GOLD);
    const auto& info = _cards[size_t(i)];
    if (!info) {
        // An empty slot, or a save that cannot be read: drawn as empty.
        c.rect(r, CARD_DARK);
        const eng::Color dash = focus ? UI::SAND : UI::SAND.with_alpha(0.45f);
        const eng::Rect2 in = r.grow(-6);
        // Dashes of 3 with gaps of 3; min cuts the last one so that it does not run past the
        // corner: with 2 left it is 2 long.
        for (double dx = 0; dx < in.size.x; dx += 6) {
            c.rect({in.pos.x + dx, in.pos.y, std::min(3.0, in.size.x - dx), 1}, dash);
            c.rect({in.pos.x + dx, in.pos.y + in.size.y - 1, std::min(3.0, in.size.x - dx), 1}, dash);
        }
        for (double dy = 0; dy < in.size.y; dy += 6) {
            c.rect({in.pos.x, in.pos.y + dy, 1, std::min(3.0, in.size.y - dy)}, dash);
            c.rect({in.pos.x + in.size.x - 1, in.pos.y + dy, 1, std::min(3.0, in.size.y - dy)}, dash);
        }
        const double size = std::round(32 * (1 + 0.12 * std::sin(4 * t)));
        _icon_at(c, "mi_new", {x + w / 2, y + 60}, size, focus ? 1.0 : 0.55);
        Game.draw_text_centered(c, x + w / 2, y + 96, "NEW PLAYER", focus ? GameCore::CREAM : UI::GREY);
        Game.draw_text_centered(c, x + w / 2, y + 110, Game.t("SLOT") + " " + std::to_string(i + 1), UI::GREY);
        return;
    }
    HudKit::_q_box(c, r, focus ? UI::PAPER : CARD_PAPER_DIM, GameCore::INK);
    // The portrait on its ground, tinted toward the colour of the land.
    const double land = info->land >= 0 ? info->land : 100;
    // A negative land marks a missing value: the portrait then takes the colour for 100, and the
    // land row further down is left out.
    const eng::Color land_col = GameCore::isle_color(land);
    const eng::Rect2 pf{std::floor(x + (w - 68) / 2), y + 14, 68, 68};
    c.rect(pf, GameCore::INK);
    const eng::Rect2 inner = pf.grow(-2);
    // The ground is lightly tinted: the land colour is mixed a quarter toward white, then white
    // goes halfway to that, which leaves 37.5% of it. Without the icon the square stays ink.
    if (auto bg = hud.kit._icon("face_bg")) {
        const eng::Color white(1, 1, 1, 1);
        c.texture_rect(bg, inner, {2, 4, 32, 32}, white.lerp(land_col.lerp(white, 0.25f), 0.5f));
    }
    if (auto face = hud.kit._icon("face_player"))
        c.texture_rect(face, inner, {0, 0, double(face->width()), double(face->height())});
    // The slot number, and the tag of the player now playing.
    c.rect({x + 3, y + 3, 11, 12}, UI::BROWN);
    Game.draw_text(c, x + 6, y + 5, std::to_string(i + 1), GameCore::CREAM);
    if (i == Game.profile) {
        const double tw = Game.text_width("ACTIVE");
        c.rect({x + w - 3 - tw - 6, y + 3, tw + 6, 12}, ACTIVE_GREEN);
        Game.draw_text(c, x + w - 3 - tw - 3, y + 5, "ACTIVE", GameCore::CREAM);
    }
    _draw_raw(c, x + w / 2, y + 90, info->name, GameCore::INK, 0.5);
    c.rect({x + 12, y + 103, w - 24, 1}, focus ? UI::SAND : UI::GREY);
    _icon_at(c, "mi_story", {x + 12 + 8, y + 110 + 3}, 16);
    Game.draw_text(c, x + 32, y + 110, Game.t("CHAPTER") + " " + std::to_string(info->chapter) + "/10", UI::BROWN);
    _icon_at(c, "mi_play", {x + 12 + 8, y + 132 + 3}, 16);
    Game.draw_text(c, x + 32, y + 132, Game.t("DAY") + " " + std::to_string(info->day), UI::BROWN);
    const std::string pt = _fmt_time(info->play_s);
    Game.draw_text(c, x + w - 12 - Game.text_width(pt), y + 132, pt, UI::GREY);
    if (info->land >= 0) {
        Game.draw_text(c, x + 12, y + 154, "LAND", UI::BROWN);
        const std::string v = std::to_string(info->land);
        const double vw = Game.text_width(v);
        const double bx = x + 18 + Game.text_width("LAND");
        // The bar takes what is left between label and number, with 6 free on both sides; a long
        // label or number can use that up, and at 4 or less the bar is left out.
        const double bw = (x + w - 18 - vw) - bx;
        if (bw > 4) Game.draw_land_bar(c, bx, y + 155, bw, info->land);
        Game.draw_text(c, x + w - 12 - vw, y + 154, v, land_col.lerp(GameCore::INK, 0.3f).with_alpha(1.0f));
    }
    if (!info->ending.empty()) {
        c.rect({x + 1, y + h - 1 - 15, w - 2, 15}, ENDING_BAND);
        Game.draw_text_centered(c, x + w / 2, y + h - 12, "THE END", GameCore::CREAM);
    }
}

void FrontMenu::_draw_naming(eng::Canvas& c) {
    c.rect({0, 0, double(GameCore::VW), double(GameCore::VH)}, GameCore::INK.with_alpha(0.55f));
    const eng::Rect2 b = NAME_BOX;
    c.rect(b.grow(2), GameCore::INK);
    HudKit::_q_box(c, b, UI::PAPER, GameCore::INK);
    _ribbon(c, b.center().x, b.pos.y - 9, "PLAYER NAME");
    const eng::Rect2 f{b.pos.x + 20, b.pos.y + 26, 220, 22};
    HudKit::_q_box(c, f, GameCore::CREAM, GameCore::INK);
    double caret_x;
    if (name_buf.empty()) {
        // The greyed name is the one _finish_naming() takes if the typed one comes out empty. The
        // caret stands before it, as nothing has been entered, and otherwise behind the text.
        const std::string ph = Game.default_name(name_slot);
        const double pw = std::max(0, _raw_width(ph));
        const double px = std::floor(f.center().x - pw / 2);
        _draw_raw(c, px, f.pos.y + 8, ph, UI::GREY.with_alpha(0.7f));
        caret_x = px - 4;
    } else {
        const double tw = std::max(0, _raw_width(name_buf));
        const double tx = std::floor(f.center().x - tw / 2);
        _draw_raw(c, tx, f.pos.y + 8, name_buf, GameCore::INK);
        caret_x = tx + tw + 2;
    }
    // The caret is on while floor(2.5 * t) is even, so it changes every 0.4 of t: shown from 0,
    // hidden from 0.4, shown from 0.8.
    if (long(std::floor(2.5 * t)) % 2 == 0) c.rect({caret_x, f.pos.y + 6, 2, 11}, UI::RUST);
    const double cx = b.center().x;
    const eng::Rect2 ok{cx - 88, b.pos.y + 56, 84, 18}, no{cx + 4, b.pos.y + 56, 84, 18};
    HudKit::_q_box(c, ok, GameCore::GOLD, GameCore::INK);
    HudKit::_q_box(c, no, LIGHT, GameCore::INK);
    const bool caps = show_keys();
    Game.draw_keys(c, ok.center().x, ok.pos.y + 2, (caps ? "ENTER " : "") + Game.t("OK"), GameCore::INK);
    Game.draw_keys(c, no.center().x, no.pos.y + 2, (caps ? "ESC " : "") + Game.t("CANCEL"), GameCore::INK);
    // The rectangles just drawn are recorded with the key each stands for, so that a click or tap
    // can act as ENTER or ESC; drawing and hit area both come from ok and no and cannot drift
    // apart.
    _hint_hits.push_back({ok, "ENTER"});
    _hint_hits.push_back({no, "ESC"});
    Game.draw_text_centered(c, cx, b.pos.y + 80, "A-Z 0-9", UI::GREY);
}

// ---------------------------------------------------------------------------
// Player screen: activation, deleting
// ---------------------------------------------------------------------------

void FrontMenu::_activate_profiles() {
    if (card < 0 || card >= GameCore::MAX_PROFILES) return;
    // An empty slot leads to the name box, the current player just resumes, and another player is
    // switched to by way of _leave().
    if (!_holds_player(card)) {
        _start_naming(card, false);
        return;
    }
    Game.sfx("ui_open");
    if (card == Game.profile) {
        _resume_player();
        return;
    }
    // Copied, since the callbacks may run after an answer, when card could have moved on.
    const int slot = card;
    // The player screen covers the HUD, so nothing is unsaved here: the
    // game saves and the switch happens at once.
    _leave([this, slot] { _switch_to(slot); }, [this, slot] { _switch_to(slot); }, "CHANGE PLAYER");
}

void FrontMenu::_delete() {
    if (!_holds_player(card)) return;
    // Button 0 is DELETE and must stay first for this. The check of del keeps a request from
    // answering a question about another card.
    if (_ask && _ask->del == card) {
        // A second request answers the first question.
        _ask_pick(0);
        return;
    }
    const int slot = card;
    ask("DELETE PLAYER", "ALL PROGRESS OF THIS PLAYER WILL BE LOST. THIS CANNOT BE UNDONE.",
        {{"DELETE", [this] { _delete_now(); }}, {"CANCEL", nullptr}});
    const auto& info = _cards[size_t(slot)];
    // ask() has stored a fresh question, so changes to its title, focus and mark go in after the
    // call. A save that cannot be read has no name to show, and the general title stays.
    if (info && !info->name.empty()) _ask->title = Game.t("DELETE") + " " + info->name;
    // Starts on CANCEL, so that a confirm pressed too soon deletes nothing.
    _ask->sel = 1;
    _ask->del = slot;
    shake = SHAKE_S;
}

void FrontMenu::_delete_now() {
    if (!_holds_player(card)) return;
    const int slot = card;
    // Noted before the deletion, which can change Game.profile.
    const bool was_current = slot == Game.profile;
    Game.delete_profile(slot);
    Game.sfx("deny");
    _say(Game.t("DELETED"));
    _refresh_cards();
    if (Game.profile < 0 || was_current) {
        // No player left, or another became current: the isles load afresh
        // and their HUD opens the title (now offering NEW GAME, or the new
        // current player).
        Game.paused = false;
        if (eng::SceneTree* tr = Game.tree()) tr->set_paused(false);
        Game.title_shown = false;
        hud._set_menu("");
        _reload_isles();
    }
}

// ---------------------------------------------------------------------------
// The name box
// ---------------------------------------------------------------------------

void FrontMenu::_start_naming(int i, bool rename) {
    _naming = true;
    name_slot = i;
    name_rename = rename;
    name_buf.clear();
    // Renaming starts from the present name, or from an empty box if the save cannot be read.
    if (rename && i >= 0 && i < GameCore::MAX_PROFILES && _cards[size_t(i)]) name_buf = _cards[size_t(i)]->name;
    // Just the first slot is offered the account's name, and only if something is left of it after
    // cleaning.
    if (!rename && i == 0) {
        const std::string acc = GameCore::clean_name(Game.steam_name());
        if (!acc.empty()) name_buf = acc;
    }
    Game.sfx("ui_open");
    if ((touch() || is_mobile()) && vkb && vkb->available()) vkb->show(name_buf, GameCore::NAME_MAX_CHARS);
}

void FrontMenu::_name_input(const eng::InputEvent& ev) {
    if (ev.kind == eng::InputKind::Key && ev.pressed) {
        if (ev.scan_code == eng::KEY_ESCAPE) {
            _cancel_naming();
        } else if (ev.scan_code == eng::KEY_ENTER || ev.scan_code == eng::KEY_KP_ENTER) {
            _finish_naming();
        } else if (ev.scan_code == eng::KEY_BACKSPACE) {
            if (!name_buf.empty()) {
                name_buf.pop_back();
                Game.sfx("ui_move", -6);
            }
        } else if (ev.character != 0 && ev.character < 0x80) {
            const char ch = eng::ascii::upper(char(ev.character));
            // A space is refused at the start of the name. Letters have been raised to capitals
            // just before, so a typed "a" arrives as "A".
            const bool ok = (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '.' || ch == '-' ||
                            (ch == ' ' && !name_buf.empty());
            if (ok && int(name_buf.size()) < GameCore::NAME_MAX_CHARS) {
                name_buf += ch;
                Game.sfx("ui_move", -6);
            }
        }
        // A key press ends here whether it was used or not, so a letter that is also bound to
        // interact does not reach the tests below.
        return;
    }
    if (ev.kind == eng::InputKind::PadButton && ev.pressed && UiHost::_act(ev, "interact")) {
        _finish_naming();
    } else if (ev.kind == eng::InputKind::Action && ev.pressed && ev.action == "pause") {
        _cancel_naming();
    } else if (ev.kind == eng::InputKind::Action && ev.pressed && ev.action == "interact" && !ev.echo) {
        // The pad's A reaches the box as the action when the layer sends one.
        _finish_naming();
    }
}

void FrontMenu::_finish_naming() {
    // The pad's button and its action may both arrive for one press; the first clears _naming, so
    // the second does nothing.
    if (!_naming) return;
    _naming = false;
    _hide_vkb();
    std::string name = GameCore::clean_name(name_buf);
    if (name.empty()) name = Game.default_name(name_slot);
    // Renaming stays on the player screen; creating closes the menu first and then makes the new
    // profile.
    if (name_rename) {
        Game.rename_profile(name_slot, name);
        Game.sfx("ui_open");
        _refresh_cards();
        return;
    }
    Game.sfx("ui_open");
    const int slot = name_slot;
    hud._set_menu("");
    Game.create_profile(slot, name);
}

void FrontMenu::_cancel_naming() {
    // The text typed so far stays in name_buf; _start_naming() empties it next time.
    _naming = false;
    _hide_vkb();
    Game.sfx("ui_close");
}

void FrontMenu::_hide_vkb() {
    if (vkb && vkb->shown) vkb->hide();
}
