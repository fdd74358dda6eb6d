// The front menu's host: its modes, the frame tick, the drawing dispatch,
// the input routing with its twelve rules in order, going back, focus, hit
// tests, the hint bar with its clickable parts, key caps, the title ribbon,
// the message line, the language steps and the eases.
#include "menus/front_menu.hpp"

#include <algorithm>
#include <cmath>

#include "engine/input/input.hpp"
#include "engine/input/keys.hpp"
#include "engine/node/scene_tree.hpp"
#include "seams/world_scene.hpp"
#include "ui/ui_host.hpp"
#include "menus/controls_menu.hpp"
#include "menus/graphics_menu.hpp"
#include "menus/welcome_menu.hpp"
#include "services/input_manager.hpp"
#include "text/lang.hpp"
#include "ui/input_events.hpp"

namespace {

using ui::left_press;
using ui::right_press;
using ui::motion;
using ui::key_once;

}  // namespace

// The keyboard pointer takes the address of a member that is declared last and so not yet
// constructed; it may be stored here but not used. The HUD is held by reference and must outlive
// this object.
FrontMenu::FrontMenu(UiHost& h) : hud(h), vkb(&_vkb_stand_in) {
    // The screens of the front menu, each made once here for the HUD's life.
    controls = std::make_unique<ControlsMenu>(h);
    graphics = std::make_unique<GraphicsMenu>(h);
    welcome = std::make_unique<WelcomeMenu>(h);
}

FrontMenu::~FrontMenu() = default;

// ---------------------------------------------------------------------------
// Modes
// ---------------------------------------------------------------------------

void FrontMenu::open(const std::string& m) {
    // Remembers where settings returns to, and must run while mode still holds the screen being
    // left. Coming back from a sub-screen keeps the old value, so title, settings, controls,
    // settings still leads back to the title. With no earlier mode, or settings opened over
    // itself, it falls back to the pause panel.
    if (m == "settings" && mode != "controls" && mode != "graphics" && mode != "howto")
        back = (mode.empty() || mode == "settings") ? std::string("pause") : mode;
    if (m == "controls") controls->open();
    else if (m == "graphics") graphics->open();
    else if (m == "welcome" || m == "howto") welcome->open(m == "howto");
    mode = m;
    t = 0.0;
    sel = 0;
    // A keyboard already up stays up: the next field may want it.
    _naming = false;
    _msg_t = 0.0;
    drop.on = false;
    // A question belongs to the screen it was asked on; none of its actions runs.
    _ask.reset();
    if (m == "profiles") {
        _refresh_cards();
        // No active profile (a negative index) or one past the last slot focuses the first card.
        card = std::max(0, Game.profile);
        if (card >= GameCore::MAX_PROFILES) card = 0;
    }
}

void FrontMenu::close() {
    mode.clear();
    _naming = false;
    drop.on = false;
    _ask.reset();
}

// Settings and its sub-screens count as covering only when they were reached from the title; over
// the pause panel they do not.
bool FrontMenu::covers_hud() const {
    if (mode == "title" || mode == "profiles" || mode == "welcome") return true;
    if (mode == "settings" || mode == "controls" || mode == "graphics" || mode == "howto") return back == "title";
    return false;
}

// Null tells the callers that the front menu runs the mode itself. Welcome and howto share one
// object, told apart by the flag given to its open().
MenuScreen* FrontMenu::_screen() const {
    if (mode == "controls") return controls.get();
    if (mode == "graphics") return graphics.get();
    if (mode == "welcome" || mode == "howto") return welcome.get();
    return nullptr;
}

// ---------------------------------------------------------------------------
// Frame tick and drawing
// ---------------------------------------------------------------------------

void FrontMenu::update(double delta) {
    // A NaN, infinite or negative step counts as zero, since a single NaN would stay in t and in
    // the card lifts for good.
    if (!std::isfinite(delta) || delta < 0) delta = 0;
    t += delta;
    if (MenuScreen* s = _screen()) s->update(delta);
    drop.update(delta);
    _msg_t = std::max(0.0, _msg_t - delta);
    shake = std::max(0.0, shake - delta);
    // Share of the remaining distance covered this frame: 0.2 at 60 frames a second. The cap at 1
    // makes a long frame land on the target instead of overshooting it.
    const double k = std::min(1.0, 12.0 * delta);
    for (int i = 0; i < int(_lift.size()); ++i) {
        const double target = (mode == "profiles" && i == card) ? 1.0 : 0.0;
        _lift[size_t(i)] += (target - _lift[size_t(i)]) * k;
    }
}

void FrontMenu::draw(eng::Canvas& c) {
    // The clickable parts are recorded anew by each drawing, and input tests those of the last
    // one. Without this, parts of a screen already left would still answer.
    _hint_hits.clear();
    if (mode == "title") _draw_title(c);
    else if (mode == "profiles") _draw_profiles(c);
    else if (mode == "pause") _draw_pause(c);
    else if (mode == "settings") {
        if (back == "title") _dim_left(c, 0.8);
        _draw_settings(c);
    } else if (mode == "controls") {
        if (back == "title") _dim_left(c, 0.8);
        controls->draw(c);
    } else if (mode == "graphics") {
        graphics->draw(c);
    } else if (mode == "welcome" || mode == "howto") {
        welcome->draw(c);
    }
    // The list goes over the screen and the question over both, matching the order in which rules
    // 1 and 2 hand out events.
    drop.draw(c);
    if (_ask) _draw_ask(c);
}

// ---------------------------------------------------------------------------
// Input: the first rule that applies takes the event
// ---------------------------------------------------------------------------

void FrontMenu::input(eng::InputEvent& ev) {
    // 1. A question takes everything.
    if (_ask) {
        _ask_input(ev);
        return;
    }
    // 2. The language list.
    if (drop.input(ev)) return;
    // 3. The hint bar's parts (and the name box's two buttons).
    if (left_press(ev) && _hint_click(ev.position)) return;
    // 4. The name box.
    if (_naming) {
        // Rule 3 has already taken presses on the hint parts, so a click on the box's own buttons
        // is not mistaken for one outside it.
        if (left_press(ev) && !NAME_BOX.grow(OUT_PAD).has_point(ev.position)) _cancel_naming();
        else _name_input(ev);
        return;
    }
    // 5. A click outside the panel goes back.
    if (left_press(ev) && _outside(ev.position)) {
        // The click is used up here, so it cannot also press something. This comes before the
        // hosted screens, and _outside() answers false when such a screen needs the click itself.
        _escape();
        return;
    }
    // 6. The hosted screens.
    if (MenuScreen* s = _screen()) {
        // Nothing below sees events in these modes, Back and activation included; the screen has
        // to handle them and leave through its own escape().
        s->input(ev);
        return;
    }
    // 7. The player screen's pad buttons: X deletes, Y renames.
    if (mode == "profiles" && ev.kind == eng::InputKind::PadButton && ev.pressed &&
        (ev.button == eng::PAD_X || ev.button == eng::PAD_Y)) {
        // Both buttons are taken even when the slot is empty, so neither falls through to the
        // later rules.
        if (ev.button == eng::PAD_X) _delete();
        else if (_holds_player(card)) _start_naming(card, true);
        return;
    }
    // 8. The world behind a covering screen follows the pointer; a click on
    // an empty part of the title pokes it.
    if (Game.attract && (motion(ev) || left_press(ev))) {
        // Unlike the other rules this one does not return: the same event goes on to rule 9 for
        // focus and activation.
        if (WorldScene* w = hud.world()) {
            w->attract_pointer(ev.position);
            if (mode == "title" && left_press(ev) && _hit(ev.position) < 0)
                if (auto wp = w->screen_to_world(ev.position)) w->attract_poke(*wp);
        }
    }
    // 9. The pointer focuses what it is over; a press activates it.
    if (motion(ev) || left_press(ev)) {
        // Reset on each motion and set again below only while the pointer is on the language row,
        // so the highlight of an arrow goes out when the pointer leaves.
        if (mode == "settings" && motion(ev)) _hover = 0;
        const int h = _hit(ev.position);
        if (h < 0) return;
        // Focus moves before the press is acted on, so a tap works without any motion event ahead
        // of it.
        if (h != _cur()) {
            _set_cur(h);
            Game.sfx("ui_move");
        }
        const auto items = mode == "settings" ? _settings_items() : std::vector<MenuRow>{};
        if (mode == "settings" && h < int(items.size()) && items[size_t(h)].id == "lang") {
            // The language row has parts of its own: -1 and 1 are the step arrows, and a press
            // anywhere else on the row opens the list. It returns without reaching _activate().
            const int part = UI::stepper_hit(_set_row(h), Game.lang_name(), ev.position);
            _hover = part;
            if (left_press(ev)) {
                if (part == -1 || part == 1) _lang_step(part);
                else _lang_drop();
            }
            return;
        }
        if (left_press(ev)) _activate();
        return;
    }
    // 10. Back.
    if (UiHost::_act(ev, "pause") || right_press(ev)) {
        _escape();
        return;
    }
    // 11. Activation (keypad Enter is the question's, the list's and the name box's).
    if (UiHost::_act(ev, "interact") || key_once(ev, eng::KEY_ENTER) || key_once(ev, eng::KEY_SPACE)) {
        _activate();
        return;
    }
    // 12. By mode.
    if (mode == "profiles") _profiles_nav(ev);
    else if (mode == "pause") _pause_nav(ev);
    else if (mode == "settings") _settings_nav(ev);
    else if (mode == "title") _title_nav(ev);
}

void FrontMenu::_title_nav(const eng::InputEvent& ev) {
    const int n = int(_title_items().size());
    if (n == 0) return;
    if (UiHost::_act(ev, "move_up", true) || UiHost::_act(ev, "move_down", true)) {
        const int d = UiHost::_act(ev, "move_up", true) ? -1 : 1;
        // Wraps at both ends. The extra n is needed because % keeps the sign: with three entries,
        // up from 0 gives -1 % 3 = -1, then -1 + 3 = 2.
        sel = ((sel + d) % n + n) % n;
        Game.sfx("ui_move");
    }
}

void FrontMenu::_profiles_nav(const eng::InputEvent& ev) {
    const int n = GameCore::MAX_PROFILES;
    if (UiHost::_act(ev, "move_left", true) || UiHost::_act(ev, "move_right", true)) {
        const int d = UiHost::_act(ev, "move_left", true) ? -1 : 1;
        // Same wrap as on the title, from the last card to the first and back.
        card = ((card + d) % n + n) % n;
        Game.sfx("ui_move");
    } else if (key_once(ev, eng::KEY_X)) {
        _delete();
    } else if (key_once(ev, eng::KEY_R)) {
        if (_holds_player(card)) _start_naming(card, true);
    }
}

// ---------------------------------------------------------------------------
// Going back, activation, focus and hit tests
// ---------------------------------------------------------------------------

void FrontMenu::_escape() {
    // Each way out goes through the HUD, or through the hosted screen's own escape(), and never
    // sets mode directly; the HUD then calls open() or close() here and its state stays in step.
    if (mode == "profiles") hud._front_go("title");
    else if (mode == "settings") hud._front_go(back);
    else if (MenuScreen* s = _screen()) s->escape();
    else if (mode == "pause") hud._set_menu("");
    // The title is left only through its entries.
}

// Modes with a hosted screen match no branch, so a call made there does nothing.
void FrontMenu::_activate() {
    if (mode == "title") _activate_title();
    else if (mode == "profiles") _activate_profiles();
    else if (mode == "settings") _activate_settings();
    else if (mode == "pause") _activate_pause();
}

// The player cards keep a focus apart from the other modes: open() sets sel to zero but takes card
// from the active profile.
int FrontMenu::_cur() const { return mode == "profiles" ? card : sel; }

void FrontMenu::_set_cur(int i) {
    if (mode == "profiles") card = i;
    else sel = i;
}

// Returns the focus index under a point, or -1. The pause panel numbers its parts in one run:
// resume is 0, the six tiles are 1 to 6, the system buttons follow from 7. _count() adds up the
// same parts, so the two must change together.
int FrontMenu::_hit(eng::Vec2 m) const {
    if (mode == "title") {
        const int n = int(_title_items().size());
        for (int i = 0; i < n; ++i)
            if (_title_btn(i).grow(2).has_point(m)) return i;
    } else if (mode == "profiles") {
        for (int i = 0; i < GameCore::MAX_PROFILES; ++i)
            if (_card_rect(i).has_point(m)) return i;
    } else if (mode == "pause") {
        if (_resume_rect().has_point(m)) return 0;
        for (int k = 0; k < int(PAUSE_TILES.size()); ++k)
            if (_tile_rect(k).has_point(m)) return 1 + k;
        const int ns = int(_pause_sys().size());
        for (int k = 0; k < ns; ++k)
            if (_sys_rect(k).has_point(m)) return 1 + int(PAUSE_TILES.size()) + k;
    } else if (mode == "settings") {
        const int n = int(_settings_items().size());
        for (int i = 0; i < n; ++i)
            if (_set_row(i).has_point(m)) return i;
    }
    return -1;
}

// True when a click there should mean going back. Each panel is widened by a margin first, so a
// near miss does not close it. The title and the welcome screens have no outside.
bool FrontMenu::_outside(eng::Vec2 m) const {
    if (mode == "pause") return !PANEL.grow(OUT_PAD).has_point(m);
    if (mode == "settings") return !_set_panel().grow(OUT_PAD).has_point(m);
    if (mode == "graphics" || mode == "controls") {
        MenuScreen* s = _screen();
        if (!s) return false;
        // An open list or a key capture has first claim on the click, which must reach the screen
        // to close the list or end up in the capture code.
        if (const Dropdown* d = s->drop(); d && d->on) return false;
        if (mode == "controls" && !s->capturing().empty()) return false;
        const auto p = s->panel();
        // A screen that reports no panel has no outside either.
        return p && !p->grow(OUT_PAD).has_point(m);
    }
    if (mode == "profiles") {
        const eng::Rect2 a = _card_rect(0), b = _card_rect(GameCore::MAX_PROFILES - 1);
        const double top = std::min(a.pos.y, b.pos.y);
        const double bottom = std::max(a.pos.y + a.size.y, b.pos.y + b.size.y);
        // One rectangle from the first card to the last, so the gaps between cards count as
        // inside. The top and bottom are taken from both cards because they need not stand at the
        // same height.
        const eng::Rect2 span{a.pos.x, top, b.pos.x + b.size.x - a.pos.x, bottom - top};
        return !span.grow(CARDS_PAD).has_point(m);
    }
    return false;
}

// Counts the focus positions of the current mode. The last return serves the player cards, and
// also an empty mode.
int FrontMenu::_count() const {
    if (mode == "title") return int(_title_items().size());
    if (mode == "pause") return 1 + int(PAUSE_TILES.size()) + int(_pause_sys().size());
    if (mode == "settings") return int(_settings_items().size());
    if (MenuScreen* s = _screen()) return s->count();
    return GameCore::MAX_PROFILES;
}

// ---------------------------------------------------------------------------
// Hint bar, key caps, ribbon, message line
// ---------------------------------------------------------------------------

bool FrontMenu::_hint_click(eng::Vec2 m) {
    for (const HintHit& h : _hint_hits) {
        if (!h.r.has_point(m)) continue;
        // The token is copied: what it runs may redraw and empty the list.
        const std::string tok = h.tok;
        _hint_do(tok);
        return true;
    }
    return false;
}

// Runs a hint part as if its key had been pressed. With the name box open, confirm and ESC belong
// to the box, so ESC drops the naming and stays on the player screen.
void FrontMenu::_hint_do(const std::string& tok) {
    if (tok == "E" || tok == "ENTER") {
        if (_naming) _finish_naming();
        else _activate();
    } else if (tok == "ESC") {
        if (_naming) _cancel_naming();
        else _escape();
    } else if (tok == "X") {
        _delete();
    } else if (tok == "R") {
        if (_holds_player(card)) _start_naming(card, true);
    }
    // Any other token is taken and does nothing.
}

// A new message replaces the one showing and restarts the full time.
void FrontMenu::_say(const std::string& s) {
    _msg = s;
    _msg_t = MSG_S;
}

// Words outside the token table are shown as they stand, and so are tokens while the keyboard is
// in use with its default bindings. For a pad, touch or rebound keys the input manager supplies
// the label.
std::string FrontMenu::_key_label(const std::string& k) const {
    const InputManager* in = Game.inp;
    if (!in || !InputManager::TOKENS.count(k)) return k;
    if (in->scheme == "kb" && in->_defaults_kb) return k;
    return in->_token_label(k);
}

// Measures the same label that _key_chip() draws, so the widths summed for centring match the
// drawing.
double FrontMenu::_key_w(const std::string& k) const { return Game.cap_width(_key_label(k)); }

double FrontMenu::_key_chip(eng::Canvas& c, double x, double y, const std::string& k) const {
    return x + Game.draw_cap(c, x, y, _key_label(k));
}

void FrontMenu::_hints(eng::Canvas& c, const std::vector<HintPair>& pairs, double y, bool record) {
    // An open question shows its own keys on the footer line instead.
    if (_ask && record) return;
    // The message takes the bar's place and returns before recording, so the hidden hints cannot
    // be clicked.
    if (_msg_t > 0) {
        Game.draw_text_centered(c, GameCore::VW / 2.0, y + 3, _msg, GameCore::GOLD, GameCore::INK);
        return;
    }
    const bool touch = Game.inp && Game.inp->use_touch();
    std::vector<HintPair> shown;
    for (const auto& p : pairs) {
        // On touch the confirm and movement hints are dropped and the rest are drawn as labelled
        // buttons.
        if (touch && (p.first == "E" || std::find(NAV_TOKENS.begin(), NAV_TOKENS.end(), p.first) != NAV_TOKENS.end()))
            continue;
        shown.push_back(p);
    }
    if (shown.empty()) return;
    double total = 0;
    for (const auto& [tok, label] : shown) {
        const double lw = Game.text_width(label);
        // These sums must equal the steps x takes in the loop below, or the bar drifts off centre.
        // On touch a label 40 wide gets a 56 wide box and an 8 gap, 64 in all, which is the 40 +
        // 24 here.
        total += touch ? lw + 24 : _key_w(tok) + 4 + lw + 14;
    }
    double x = std::floor((GameCore::VW - total) / 2);
    for (const auto& [tok, label] : shown) {
        const double lw = Game.text_width(label);
        if (touch) {
            const eng::Rect2 r{x, y - 4, lw + 16, 18};
            HudKit::_q_box(c, r, LIGHT, GameCore::INK);
            Game.draw_text_centered(c, r.center().x, y + 2, label, GameCore::INK);
            if (record) _hint_hits.push_back({r, tok});
            x += r.size.x + 8;
        } else {
            const double after = _key_chip(c, x, y, tok);
            Game.draw_text(c, after + 4, y + 3, label, UI::SAND);
            // The clickable part runs from 2 before the key cap to 4 past the label, which leaves
            // 8 free before the next part.
            if (record) _hint_hits.push_back({{x - 2, y - 3, after + 4 + lw + 4 - (x - 2), 18}, tok});
            x = after + 4 + lw + 14;
        }
    }
}

// The text gets 16 on each side, with a least width of 110: a text 60 wide would need 92 and gets
// 110, one 100 wide gets 132. The ink goes down first, then the tails, then the body.
void FrontMenu::_ribbon(eng::Canvas& c, double cx, double y, const std::string& text) {
    const double w = std::max(double(Game.text_width(text)) + 32, 110.0);
    const double x = std::floor(cx - w / 2);
    c.rect({x - 1, y - 1, w + 2, 19}, GameCore::INK);
    // The folded tails at both ends, behind the body.
    const eng::Color tail = eng::Color::hex("5e2e1c");
    c.rect({x - 8, y + 3, 8, 14}, GameCore::INK);
    c.rect({x - 7, y + 4, 7, 12}, tail);
    c.rect({x + w, y + 3, 8, 14}, GameCore::INK);
    c.rect({x + w, y + 4, 7, 12}, tail);
    c.rect({x, y, w, 17}, UI::BROWN);
    c.rect({x, y, w, 1}, UI::RUST);
    c.rect({x, y + 15, w, 2}, eng::Color::hex("3d2a26"));
    Game.draw_text_centered(c, cx, y + 5, text, GameCore::CREAM);
}

// Fast start, soft landing. The input is clamped, so callers can pass a growing time such as 3 * t
// and stay at 1 afterwards.
double FrontMenu::_ease(double x) {
    x = std::clamp(x, 0.0, 1.0);
    return 1.0 - std::pow(1.0 - x, 3);
}

// Goes from 0 to 1 but shoots past the end on the way: at 0.5 it is already about 1.09. Whatever
// is scaled or moved by it needs that much room.
double FrontMenu::_back_ease(double x) {
    x = std::clamp(x, 0.0, 1.0);
    const double u = x - 1.0;
    return 1.0 + 2.70158 * u * u * u + 1.70158 * u * u;
}

void FrontMenu::_dim_left(eng::Canvas& c, double a) {
    const double e = _ease(3 * t);
    // Darkens in 32 strips of 20, together 640 wide. The strength falls off to the right, from
    // full at the left edge to half at x 260, and holds at 0.18 from x 440 on.
    for (int i = 0; i < 32; ++i) {
        const double x = 20.0 * i;
        const double k = std::clamp(1.0 - x / 520.0, 0.18, 1.0);
        c.rect({x, 0, 20, double(GameCore::VH)}, GameCore::INK.with_alpha(float(a * e * k)));
    }
    // A separate band at the bottom that ignores a; its darkness depends on the fade alone.
    c.rect({0, double(GameCore::VH) - 22, double(GameCore::VW), 22}, GameCore::INK.with_alpha(float(0.45 * e)));
}

// ---------------------------------------------------------------------------
// Language
// ---------------------------------------------------------------------------

int FrontMenu::_lang_idx() const {
    // A language code that is not in the table counts as the first entry, so the steppers always
    // get a valid index.
    for (size_t i = 0; i < Lang::LANGS.size(); ++i)
        if (Lang::LANGS[i].first == Game.lang) return int(i);
    return 0;
}

void FrontMenu::_set_lang(int i) {
    // An index outside the table is refused with a sound and leaves the language alone, so it does
    // not wrap here.
    if (i < 0 || i >= int(Lang::LANGS.size())) {
        Game.sfx("deny", -6);
        return;
    }
    const std::string code(Lang::LANGS[size_t(i)].first);
    // One save, which writes the settings first.
    Game.set_lang(code);
    Game.crumb("bahasa " + code);
    Game.sfx("ui_move");
}

// ---------------------------------------------------------------------------
// Small drawing helpers
// ---------------------------------------------------------------------------

void FrontMenu::_icon_at(eng::Canvas& c, const std::string& name, eng::Vec2 centre, double size, double alpha) {
    auto tex = hud.kit._icon(name);
    // A picture that is not found, or a size of zero or less, draws nothing. The corner is rounded
    // to keep the picture on whole pixels.
    if (!tex || size <= 0) return;
    const eng::Rect2 dst{std::round(centre.x - size / 2), std::round(centre.y - size / 2), size, size};
    c.texture_rect(tex, dst, {0, 0, double(tex->width()), double(tex->height())},
                   eng::Color(1, 1, 1, float(alpha)));
}

void FrontMenu::_draw_raw(eng::Canvas& c, double x, double y, const std::string& s, eng::Color col, double align) {
    InputManager* in = Game.inp;
    const bool was = in && in->raw;
    if (in) in->raw = true;
    const double w = std::max(0, Game.text_width(s));
    Game.draw_text(c, std::floor(x - w * align), y, s, col);
    if (in) in->raw = was;
}

// Width of a text as _draw_raw() would draw it, with the same saving and restoring of the switch.
int FrontMenu::_raw_width(const std::string& s) {
    InputManager* in = Game.inp;
    const bool was = in && in->raw;
    if (in) in->raw = true;
    const int w = Game.text_width(s);
    if (in) in->raw = was;
    return w;
}

// Painted from the largest to the smallest, each box covering the middle of the one before and
// leaving only its rim. The outermost reaches 3 beyond r, so r is the cream area, not the full
// extent.
void FrontMenu::_frame(eng::Canvas& c, const eng::Rect2& r) {
    HudKit::_q_box(c, r.grow(3), GameCore::INK, GameCore::INK);
    HudKit::_q_box(c, r.grow(1), FRAME_MID, FRAME_MID);
    HudKit::_q_box(c, r, GameCore::CREAM, FRAME_DARK);
}

bool FrontMenu::_save_ok() {
    // A developer run writes nothing on purpose: there is nothing to lose.
    if (Game._dev_mode && !Game.dev_save) return true;
    return Game.save_game();
}

void FrontMenu::_reload_isles() {
    // Without a scene tree this does nothing.
    if (eng::SceneTree* tr = Game.tree()) tr->change_scene(GameCore::SCENE_GARDEN);
}
