/*
 * Runs a flow of three steps, language, graphics preset and how to play, or the last one alone
 * when open is told so. _go is the one way into a step: it sets the step, restarts the step clock
 * st and chooses the focused card, and next and escape call it with dir set to the side the new
 * cards slide in from. Clicks and drawing share _card and _btn. The clock t runs from open and
 * drives the shading, the small idle movements and the looping scenes, which _scene_at computes
 * afresh from the time, so no animation state is kept between frames.
 */
#include "menus/welcome_menu.hpp"

#include <algorithm>
#include <cmath>

#include "core/game.hpp"
#include "engine/input/keys.hpp"
#include "ui/ui_host.hpp"
#include "menus/front_menu.hpp"
#include "menus/ui.hpp"
#include "services/gfx.hpp"
#include "services/input_manager.hpp"
#include "text/lang.hpp"
#include "ui/input_events.hpp"

namespace {

using ui::left_press;
using ui::right_press;
using ui::key_once;

// The downcast is unchecked, so hud.front() has to be a FrontMenu or null; callers here test for
// null before use.
FrontMenu* front_of(UiHost& h) { return static_cast<FrontMenu*>(h.front()); }
double ease(double x) { return FrontMenu::_ease(x); }
std::string scheme() { return Game.inp ? Game.inp->scheme : std::string("kb"); }

// Where things stand in the 137 by 100 picture of each scene.
constexpr double GROUND_Y = 72;
constexpr eng::Vec2 PALM{92, 76};       // the palm's feet
constexpr eng::Vec2 PERSON{90, 73};     // the person's feet
constexpr double HARVEST_X = 52, SELL_X = 46, TALK_X = 54;

}  // namespace

// ---------------------------------------------------------------------------
// Steps
// ---------------------------------------------------------------------------

void WelcomeMenu::open(bool how_only) {
    only_how = how_only;
    t = 0.0;
    // Direction 1 brings the first cards in from the right. The how-to alone starts at step 2, so
    // the language and graphics steps are passed over.
    dir = 1;
    _go(how_only ? 2 : 0);
}

void WelcomeMenu::update(double delta) {
    // A NaN added to t would stay there for good, and a negative step would run the scenes
    // backwards, so both count as no time passed.
    if (!std::isfinite(delta) || delta < 0) delta = 0;
    t += delta;
    st += delta;
}

int WelcomeMenu::count() const { return step == 0 ? int(Lang::LANGS.size()) : 4; }

void WelcomeMenu::_go(int i) {
    step = std::clamp(i, 0, 2);
    st = 0.0;
    _hov = -1;
    if (step == 0) {
        const FrontMenu* front = front_of(hud);
        sel = front ? front->_lang_idx() : 0;
    } else if (step == 1) {
        // Values 0 to 3 are presets and match the card index; 4 and up means a mix. Setting sel
        // here applies and saves nothing, as only _pick does that.
        const int p = Game.gfx ? Game.gfx->preset() : 0;
        // A mix of no preset shows the device's own, picked only when the player picks it.
        sel = p < 4 ? p : (Game.gfx ? Game.gfx->detect() : 0);
    } else {
        sel = 0;
    }
}

void WelcomeMenu::_pick(int i) {
    if (i < 0 || i >= count() || step == 2) return;
    // Picking the focused card again does nothing, except on the graphics step when its preset is
    // not in force: with a mix and card 2 focused, preset() is not 2, so a click on card 2 goes on
    // and applies it.
    if (i == sel && (step != 1 || (Game.gfx && Game.gfx->preset() == i))) return;
    sel = i;
    if (step == 0) {
        if (FrontMenu* front = front_of(hud)) front->_set_lang(i);
    } else {
        if (Game.gfx) Game.gfx->set_preset(i);
        Game.save_settings();
        Game.sfx("ui_move");
    }
}

void WelcomeMenu::next() {
    // In the how-to alone, forward and back are the same exit, to the settings panel, and the
    // welcomed flag is left as it was.
    if (only_how) {
        escape();
        return;
    }
    if (step < 2) {
        Game.sfx("ui_open");
        dir = 1;
        _go(step + 1);
        return;
    }
    Game.welcomed = true;
    Game.save_settings();
    hud._front_go("title");
}

void WelcomeMenu::escape() {
    // Tested before the step: the how-to alone sits at step 2 and would otherwise step back to the
    // graphics cards.
    if (only_how) {
        Game.sfx("ui_close");
        hud._front_go("settings");
        return;
    }
    // The flow is left only forwards.
    if (step == 0) return;
    Game.sfx("ui_close");
    dir = -1;
    _go(step - 1);
}

// ---------------------------------------------------------------------------
// Layout
// ---------------------------------------------------------------------------

eng::Rect2 WelcomeMenu::_card(int i) const {
    if (step == 0) {
        const int n = count();
        const double x0 = std::floor((GameCore::VW - (200.0 * (n - 1) + 180)) / 2);
        return {x0 + 200.0 * i, 98, 180, 170};
    }
    // Four cards of 149 with 6 between, from 13 to 627. These are the resting places; draw adds
    // the slide and the lift of the selected card, which clicks ignore.
    return {13 + 155.0 * i, 92, 149, step == 1 ? 196.0 : 178.0};
}

std::optional<eng::Rect2> WelcomeMenu::_btn(int k) const {
    // Index 0 is BACK and 1 the forward button. The first step and the how-to alone have no BACK,
    // and a missing button is neither drawn nor hit.
    if (only_how) return k == 1 ? std::optional<eng::Rect2>({250, 304, 140, 24}) : std::nullopt;
    if (step == 0) return k == 1 ? std::optional<eng::Rect2>({240, 304, 160, 24}) : std::nullopt;
    if (k == 0) return eng::Rect2{186, 304, 126, 24};
    if (k == 1) return eng::Rect2{324, 304, 126, 24};
    return std::nullopt;
}

int WelcomeMenu::_btn_at(eng::Vec2 p) const {
    for (int k = 0; k < 2; ++k)
        if (auto r = _btn(k); r && r->grow(2).has_point(p)) return k;
    return -1;
}

std::string WelcomeMenu::_forward_label() const {
    if (only_how) return "GOT IT";
    return step == 2 ? "START" : "CONTINUE";
}

std::string WelcomeMenu::_keys_for(int i) const {
    static const char* const KB[] = {"WASD", "LMB HOLD", "E", "E"};
    static const char* const PAD[] = {"STICK", "X SWING", "E", "E"};
    i = std::clamp(i, 0, 3);
    return scheme() == "pad" ? PAD[i] : KB[i];
}

// ---------------------------------------------------------------------------
// Input
// ---------------------------------------------------------------------------

void WelcomeMenu::input(eng::InputEvent& ev) {
    const bool motion = ev.kind == eng::InputKind::MouseMotion;
    if (motion || left_press(ev)) {
        const int h = _btn_at(ev.position);
        if (motion && h != _hov && h >= 0) Game.sfx("ui_move", -6);
        _hov = h;
        if (motion) return;
        if (h == 0) {
            escape();
            return;
        }
        if (h == 1) {
            next();
            return;
        }
        // Buttons were tried first, then the cards. On the how-to step a card takes the click and
        // does nothing, and a click beside everything closes the how-to alone but leaves the flow
        // where it is.
        for (int i = 0; i < count(); ++i) {
            if (!_card(i).has_point(ev.position)) continue;
            if (step < 2) _pick(i);
            return;
        }
        if (only_how) escape();
        return;
    }
    if (UiHost::_act(ev, "pause") || right_press(ev)) {
        escape();
        return;
    }
    if (UiHost::_act(ev, "interact") || key_once(ev, eng::KEY_ENTER) || key_once(ev, eng::KEY_KP_ENTER) ||
        key_once(ev, eng::KEY_SPACE)) {
        next();
        return;
    }
    if (step < 2) {
        const bool left = UiHost::_act(ev, "move_left", true), right = UiHost::_act(ev, "move_right", true);
        // The clamp stops at the end cards instead of wrapping. There it picks sel again, which
        // _pick drops unless a graphics preset still has to be applied.
        if (left || right) _pick(std::clamp(sel + (left ? -1 : 1), 0, count() - 1));
    }
}

// ---------------------------------------------------------------------------
// The scenes as functions of time
// ---------------------------------------------------------------------------

WelcomeMenu::Scene WelcomeMenu::_scene_at(int card, double t) {
    Scene s;
    const double L = LOOPS[size_t(std::clamp(card, 0, 3))];
    // lt is the time within the loop, from 0 up to L; negative time counts as 0. The switch takes
    // the card unclamped, so 3 and numbers outside the range show the last scene.
    const double lt = std::fmod(std::max(0.0, t), L);
    // Steps through frames 0 to 3, one per `every` seconds: at lt = 0.5 and 0.22 a frame,
    // floor(2.27) gives frame 2.
    auto idle = [&](double every) { return int(std::floor(lt / every)) % 4; };
    switch (card) {
        case 0: {
            // Across in 2 s, back mirrored in 2 s.
            const bool back = lt >= 2.0;
            const double k = back ? (lt - 2.0) / 2.0 : lt / 2.0;
            // Both halves meet at x = 102 when lt is 2, so the turn has no jump; at lt = 3, k is
            // 0.5 and x is 68.
            const double x = back ? 102 - 68 * k : 34 + 68 * k;
            s.feet = {std::round(x), GROUND_Y};
            s.mirror = back;
            s.frame = 4 + int(std::floor(lt / 0.09)) % 6;
            const double behind = back ? 1 : -1;
            for (int i = 0; i < 3; ++i) {
                // Three puffs a third of a life apart, each living a third of a second: at lt =
                // 0.5 the ages are 0.5, 0.83 and 0.17. They drift away behind the walker, rise 2
                // pixels and fade as they age.
                const double age = std::fmod(lt * 3 + i / 3.0, 1.0);
                s.dust.push_back({{std::round(x + behind * (5 + 4 * i + 6 * age)), GROUND_Y - 1 - std::round(2 * age)},
                                  0.5 * (1 - age)});
            }
            break;
        }
        case 1: {
            double x = HARVEST_X;
            s.frame = idle(0.22);
            // The swing shows frames 10 to 13 for 0.175 s each. The bunch comes loose at 0.95,
            // within frame 12, so it falls during the swing; min guards the last frame against
            // rounding.
            if (lt >= 0.5 && lt < 1.2) s.frame = 10 + std::min(3, int((lt - 0.5) / (0.7 / 4)));
            if (lt >= 1.7 && lt < 2.1) {
                s.frame = 4 + int(std::floor((lt - 1.7) / 0.08)) % 6;
                x += 14 * (lt - 1.7) / 0.4;
            } else if (lt >= 2.1) {
                x += 14;
            }
            s.feet = {std::round(x), GROUND_Y};
            s.ripe = lt < 0.95;
            const double top = PALM.y - 42, ground = GROUND_Y - 10;
            if (lt >= 0.95 && lt < 2.1) {
                // Squaring k makes the fall speed up: from y 34 to 62 in 0.35 s, but only to 41 at
                // half time. After that k stays at 1 and the bunch lies still.
                const double k = std::min(1.0, (lt - 0.95) / 0.35);
                s.bunch = eng::Vec2{PALM.x - 18, std::round(top + (ground - top) * k * k)};
            }
            if (lt >= 2.1 && lt < 3.0) s.plus = eng::Vec2{HARVEST_X + 14, std::round(GROUND_Y - 40 - 10 * (lt - 2.1))};
            break;
        }
        case 2: {
            s.feet = {TALK_X, GROUND_Y};
            s.frame = idle(0.22);
            s.npc_frame = int(std::floor(lt / 0.5)) % 2;
            if (lt < 1.2) {
                s.bang = std::fabs(std::sin(4 * lt)) * 4;
            } else {
                // Dots appear at 1.3, 1.55 and 1.8. Between 1.2 and 1.3 the count is 0, which
                // still draws an empty speech bubble.
                s.dots = int(lt >= 1.3) + int(lt >= 1.55) + int(lt >= 1.8);
            }
            break;
        }
        default: {
            s.feet = {SELL_X, GROUND_Y};
            s.frame = idle(0.22);
            if (lt < 0.8) {
                const double f = lt / 0.8;
                // An arc 32 pixels to the right and 22 high: halfway, at f = 0.5, the bunch is at
                // 68, 32.
                s.bunch = eng::Vec2{std::round(SELL_X + 6 + 32 * f), std::round(GROUND_Y - 18 - std::sin(M_PI * f) * 22)};
            }
            for (int i = 0; i < 3; ++i) {
                // Coins start 0.15 s apart, the first as the bunch lands, and rise 24 pixels in
                // 0.8 s. Their x of 71, 84 and 97 is centred on the landing place, 84.
                const double c0 = 0.8 + 0.15 * i;
                if (lt < c0 || lt >= c0 + 0.8) continue;
                const double k = (lt - c0) / 0.8;
                s.coins.push_back({SELL_X + 6 + 32 - 13 + 13.0 * i, std::round(GROUND_Y - 16 - 24 * k)});
            }
            break;
        }
    }
    return s;
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------

void WelcomeMenu::draw(eng::Canvas& c) {
    FrontMenu* front = front_of(hud);
    // Fades in on t and not on st, so it darkens once after open and does not start again with a
    // new step.
    const double veil = (step == 1 ? 0.7 : 0.82) * ease(4 * t);
    c.rect({0, 0, double(GameCore::VW), double(GameCore::VH)}, GameCore::INK.with_alpha(float(veil)));
    if (!only_how) _draw_bar(c);
    if (front) front->_ribbon(c, GameCore::VW / 2.0, 44, TITLES[size_t(step)]);
    Game.draw_text_centered(c, GameCore::VW / 2.0, 72, SUBS[size_t(step)], UI::SAND, GameCore::INK);
    for (int i = 0; i < count(); ++i) {
        const double e = ease(4.5 * st - 0.12 * i);
        // Cards start 0.12 / 4.5 s apart, so card 3 waits 0.08 s; until its turn a card is not
        // drawn.
        if (4.5 * st - 0.12 * i <= 0) continue;
        eng::Rect2 r = _card(i);
        r.pos.x += std::round(26 * (1 - e) * dir);
        r.pos.y += std::round(8 * (1 - e));
        const bool selected = step < 2 && i == sel;
        if (selected) r.pos.y -= 3;
        _draw_card(c, i, r, selected);
    }
    _draw_buttons(c);
}

void WelcomeMenu::_draw_bar(eng::Canvas& c) {
    // The widths are added up first to centre the bar, so they must match the steps of x below: 21
    // for icon and gap, the text, and 26 for the dots between two names.
    double total = 0;
    for (size_t i = 0; i < STEPS.size(); ++i) total += 21 + Game.text_width(STEPS[i].first) + (i + 1 < STEPS.size() ? 26 : 0);
    double x = std::floor((GameCore::VW - total) / 2);
    const eng::Color done_green = eng::Color::hex("9fd68a");
    for (int i = 0; i < int(STEPS.size()); ++i) {
        const double a = i == step ? 1.0 : i < step ? 0.8 : 0.45;
        const eng::Color col = i == step ? GameCore::GOLD : i < step ? done_green : UI::GREY;
        if (auto tex = hud.kit._icon(STEPS[size_t(i)].second))
            c.texture_rect(tex, {x, 12, 16, 16}, {0, 0, double(tex->width()), double(tex->height())},
                           eng::Color(1, 1, 1, float(a)));
        Game.draw_text(c, x + 21, 17, STEPS[size_t(i)].first, col.with_alpha(float(a)), GameCore::INK);
        x += 21 + Game.text_width(STEPS[size_t(i)].first);
        if (i + 1 < int(STEPS.size())) {
            const eng::Color dot = (i < step ? done_green : UI::GREY).with_alpha(float(i < step ? 0.8 : 0.45));
            for (int k = 0; k < 3; ++k) c.rect({x + 7 + 5.0 * k, 19, 2, 2}, dot);
            x += 26;
        }
    }
}

void WelcomeMenu::_draw_card(eng::Canvas& c, int i, const eng::Rect2& r, bool selected) {
    c.rect({r.pos.x + 3, r.pos.y + 4, r.size.x, r.size.y}, GameCore::INK.with_alpha(0.35f));
    if (selected) HudKit::_q_box(c, r.grow(2), GameCore::GOLD, GameCore::GOLD);
    const bool light = selected || step == 2;
    HudKit::_q_box(c, r, light ? UI::PAPER : BEIGE, GameCore::INK);
    if (step == 0) _draw_lang(c, i, r, selected);
    else if (step == 1) _draw_gfx(c, i, r, selected);
    else _draw_how(c, i, r);
    if (selected) {
        const eng::Rect2 b{r.pos.x + r.size.x - 8, r.pos.y - 4, 12, 12};
        HudKit::_q_box(c, b, GREEN, GameCore::INK);
        // A tick: a short stroke down, a long one up.
        for (int k = 0; k < 2; ++k) c.rect({b.pos.x + 3 + k, b.pos.y + 6 + k, 1, 1}, GameCore::CREAM);
        for (int k = 0; k < 4; ++k) c.rect({b.pos.x + 5 + k, b.pos.y + 7 - k, 1, 1}, GameCore::CREAM);
    }
}

void WelcomeMenu::_draw_flag(eng::Canvas& c, const std::string& code, const eng::Rect2& r) {
    c.rect(r.grow(2), GameCore::INK);
    if (code == "id") {
        c.rect({r.pos.x, r.pos.y, r.size.x, r.size.y / 2}, eng::Color::hex("d7263d"));
        c.rect({r.pos.x, r.pos.y + r.size.y / 2, r.size.x, r.size.y / 2}, eng::Color::hex("f6f4ee"));
        return;
    }
    const eng::Color blue = eng::Color::hex("1f3f8f"), red = eng::Color::hex("cf2a3a"), white = eng::Color::hex("f6f4ee");
    c.rect(r, blue);
    const double w = r.size.x, h = r.size.y;
    // The diagonals, two pixels a bar: white edges, a red core.
    for (double y = 0; y < h; y += 2) {
        // The middle of this 2-pixel strip, scaled to the width: on a 96 by 60 flag y = 30 gives x
        // = 49.6, so white runs from 44 to 56 and red from 48 to 52. The clamps keep the bars
        // inside the flag's edges.
        const double x = (y + 1) * w / h;
        for (double cx : {x, w - x}) {
            c.rect({r.pos.x + std::clamp(std::round(cx - 6), 0.0, w), r.pos.y + y,
                    std::min(12.0, w - std::clamp(std::round(cx - 6), 0.0, w)), 2},
                   white);
            c.rect({r.pos.x + std::clamp(std::round(cx - 2), 0.0, w), r.pos.y + y,
                    std::min(4.0, w - std::clamp(std::round(cx - 2), 0.0, w)), 2},
                   red);
        }
    }
    // Drawn over the diagonals to cover their meeting point; the red bars leave 4 pixels of white
    // either side.
    c.rect({r.pos.x + w / 2 - 10, r.pos.y, 20, h}, white);
    c.rect({r.pos.x, r.pos.y + h / 2 - 10, w, 20}, white);
    c.rect({r.pos.x + w / 2 - 6, r.pos.y, 12, h}, red);
    c.rect({r.pos.x, r.pos.y + h / 2 - 6, w, 12}, red);
}

void WelcomeMenu::_draw_lang(eng::Canvas& c, int i, const eng::Rect2& r, bool selected) {
    const std::string code(Lang::LANGS[size_t(i)].first);
    const double bob = selected ? std::round(std::sin(2.6 * t)) : 0;
    _draw_flag(c, code, {std::floor(r.center().x - 48), r.pos.y + 24 + bob, 96, 60});
    std::string hello = "HELLO!";
    for (const auto& [k, v] : HELLO)
        if (code == k) hello = v;
    // The greeting is in its own language, whatever the interface's.
    InputManager* in = Game.inp;
    const bool was = in && in->raw;
    if (in) in->raw = true;
    const double hw = Game.text_width(hello);
    const eng::Rect2 box{std::floor(r.center().x - (hw + 20) / 2), r.pos.y + 100, hw + 20, 18};
    HudKit::_q_box(c, box, GameCore::CREAM, UI::RUST);
    Game.draw_text_centered(c, box.center().x, box.pos.y + 6, hello, UI::RUST);
    Game.draw_text_centered(c, r.center().x, r.pos.y + r.size.y - 30, std::string(Lang::LANGS[size_t(i)].second),
                            GameCore::INK);
    // Put back what was there before, or text drawn after this card would stay raw; a return added
    // above has to do this too.
    if (in) in->raw = was;
}

void WelcomeMenu::_draw_gfx(eng::Canvas& c, int i, const eng::Rect2& r, bool selected) {
    const eng::Rect2 pic{r.pos.x + PIC.pos.x, r.pos.y + PIC.pos.y, PIC.size.x, PIC.size.y};
    c.rect(pic.grow(1), GameCore::INK);
    if (auto tex = hud.kit._icon("gfx_" + std::to_string(i))) {
        const float k = selected ? 1.0f : 0.86f;
        c.texture_rect(tex, pic, {0, 0, double(tex->width()), double(tex->height())}, eng::Color(k, k, k, 1));
    } else {
        c.rect(pic, eng::Color::hex("2b6c8a"));
    }
    if (Game.gfx && Game.gfx->detect() == i) {
        const double bw = Game.text_width("BEST FOR YOU") + 10;
        const eng::Rect2 b{pic.pos.x + 2, pic.pos.y + pic.size.y - 15, bw, 13};
        c.rect(b.grow(1), GameCore::INK);
        c.rect(b, GREEN);
        Game.draw_text(c, b.pos.x + 5, b.pos.y + 3, "BEST FOR YOU", GameCore::CREAM);
    }
    const double ny = pic.pos.y + pic.size.y + 7;
    Game.draw_text_centered(c, r.center().x, ny, GFX[size_t(i)].first, GameCore::INK);
    const double mx = r.pos.x + r.size.x - 53;
    for (int m = 0; m < 2; ++m) {
        const double y = ny + (m == 0 ? 14 : 31);
        // The two meters run opposite ways: card 0 has 1 for looks and 4 for speed, card 3 has 4
        // and 1.
        const int lit = m == 0 ? i + 1 : 4 - i;
        if (auto tex = hud.kit._icon(m == 0 ? "mi_talent" : "mi_fast"))
            c.texture_rect(tex, {r.pos.x + 8, y - 4, 14, 14}, {0, 0, double(tex->width()), double(tex->height())});
        Game.draw_text(c, r.pos.x + 26, y, m == 0 ? "LOOKS" : "SPEED", UI::BROWN);
        for (int b = 0; b < 4; ++b) {
            const eng::Rect2 box{mx + 12.0 * b, y, 10, 7};
            c.rect(box, GameCore::INK);
            c.rect(box.grow(-1), b < lit ? (m == 0 ? GameCore::GOLD : UI::GREEN) : UI::SAND);
        }
    }
    // Translated before wrapping, so that lines break by the width of the shown words; lines after
    // the second are dropped.
    const auto lines = HudKit::_wrap(Game.t(GFX[size_t(i)].second), r.size.x - 10);
    for (size_t l = 0; l < lines.size() && l < 2; ++l)
        Game.draw_text_centered(c, r.center().x, ny + 53 + 10.0 * l, lines[l], UI::BROWN);
}

void WelcomeMenu::_draw_how(eng::Canvas& c, int i, const eng::Rect2& r) {
    const eng::Rect2 pic{r.pos.x + PIC.pos.x, r.pos.y + PIC.pos.y, PIC.size.x, PIC.size.y};
    c.rect(pic.grow(1), GameCore::INK);
    // Sprites that reach past the picture are cut here instead of painting over the card; the clip
    // has to be popped before the text.
    c.push_clip(pic);
    _draw_scene(c, i, pic.pos);
    c.pop_clip();
    const eng::Rect2 badge{r.pos.x - 3, r.pos.y - 3, 13, 13};
    c.rect(badge, GameCore::INK);
    c.rect(badge.grow(-1), UI::BROWN);
    Game.draw_text_centered(c, badge.center().x + 0.5, badge.pos.y + 3, std::to_string(i + 1), GameCore::CREAM);
    const double below = pic.pos.y + pic.size.y;
    Game.draw_text_centered(c, r.center().x, below + 9, HOW[size_t(i)].first, GameCore::INK);
    if (scheme() == "touch") {
        const std::string name = TOUCH_KEYS[size_t(i)];
        const double w = Game.text_width(name) + 12;
        const eng::Rect2 box{std::floor(r.center().x - w / 2), below + 20, w, 15};
        HudKit::_q_box(c, box, GameCore::CREAM, UI::RUST);
        Game.draw_text_centered(c, box.center().x, box.pos.y + 4, name, UI::RUST);
    } else {
        Game.draw_keys(c, r.center().x, below + 22, _keys_for(i), UI::RUST);
    }
    const auto lines = HudKit::_wrap(Game.t(HOW[size_t(i)].second), r.size.x - 18);
    for (size_t l = 0; l < lines.size() && l < 4; ++l)
        Game.draw_text_centered(c, r.center().x, below + 46 + 10.0 * l, lines[l], UI::BROWN);
}

void WelcomeMenu::_draw_figure(eng::Canvas& c, eng::Vec2 o, const Scene& s) {
    const eng::Vec2 feet = o + s.feet;
    c.rect({feet.x - 7, feet.y, 14, 3}, eng::Color(0, 0, 0, 0.25f));
    auto tex = Game.player_tex();
    if (!tex) return;
    // The cut is 56 by 37 from the fifth row of 64-pixel cells: frame 4 is cut at 260, 277.
    const eng::Rect2 src{64.0 * s.frame + 4, 64.0 * 4 + 21, 56, 37};
    // The feet sit 26, 32 into the cut; mirrored, the cut turns about its middle.
    const double fx = s.mirror ? 56 - 26 : 26;
    c.texture_rect(tex, {feet.x - fx, feet.y - 32, 56, 37}, src, {}, s.mirror);
}

void WelcomeMenu::_draw_scene(eng::Canvas& c, int i, eng::Vec2 o) {
    if (auto ground = hud.kit._icon("how_" + std::to_string(i)))
        c.texture_rect(ground, {o.x, o.y, PIC.size.x, PIC.size.y},
                       {0, 0, double(ground->width()), double(ground->height())});
    // Uses t, so the scenes have been running since open, and a player coming through the steps
    // meets them part-way.
    const Scene s = _scene_at(i, t);
    auto sprite = [&](const std::string& name, eng::Vec2 top_left, int frame, double fw, double fh, bool flip = false) {
        auto tex = Game.tex(name);
        if (!tex) return;
        c.texture_rect(tex, {o.x + top_left.x, o.y + top_left.y, fw, fh}, {frame * fw, 0, fw, fh}, {}, flip);
    };
    for (const auto& [p, a] : s.dust) c.rect({o.x + p.x, o.y + p.y, 2, 2}, eng::Color::hex("e8d9a8").with_alpha(float(a)));
    if (i == 1) {
        const int sway = int(std::floor(t / 0.4)) % 4;
        sprite("tree_2", PALM - eng::Vec2{20, 52}, sway, 40, 56);
        // While ripe, the first two frames of tree_2_r go over the palm at the same place and do
        // not follow sway.
        if (s.ripe)
            for (int k = 0; k < 2; ++k) sprite("tree_2_r", PALM - eng::Vec2{20, 52}, k, 40, 56);
    }
    if (i == 2) {
        c.rect({o.x + PERSON.x - 6, o.y + PERSON.y, 12, 2}, eng::Color(0, 0, 0, 0.25f));
        sprite("npc_3", PERSON - eng::Vec2{8, 18}, s.npc_frame, 16, 20, true);
        const eng::Vec2 over = o + PERSON + eng::Vec2{0, -30};
        if (s.bang) {
            const double y = over.y - std::round(*s.bang);
            c.rect({over.x - 2, y - 1, 5, 12}, GameCore::INK);
            c.rect({over.x - 1, y, 3, 7}, GameCore::GOLD);
            c.rect({over.x - 1, y + 8, 3, 2}, GameCore::GOLD);
        } else if (s.dots >= 0) {
            const eng::Rect2 b{over.x - 12, over.y - 4, 24, 12};
            HudKit::_q_box(c, b, GameCore::CREAM, GameCore::INK);
            c.rect({over.x - 2, b.pos.y + b.size.y, 3, 2}, GameCore::INK);
            for (int k = 0; k < s.dots; ++k) c.rect({b.pos.x + 5 + 6.0 * k, b.pos.y + 5, 2, 2}, UI::RUST);
        }
    }
    // Order is depth: dust, palm and person lie behind the figure, while the bunch, coins and "+1"
    // pass in front of it.
    _draw_figure(c, o, s);
    if (s.bunch) sprite("ffb", *s.bunch - eng::Vec2{8, 8}, 0, 16, 16);
    for (const eng::Vec2& p : s.coins) {
        auto tex = Game.tex("icon_coin");
        if (!tex) continue;
        const double w = tex->width(), h = tex->height();
        c.texture_rect(tex, {o.x + p.x - std::floor(w / 2), o.y + p.y - std::floor(h / 2), w, h}, {0, 0, w, h});
    }
    if (s.plus) Game.draw_text_centered(c, o.x + s.plus->x, o.y + s.plus->y, "+1", GameCore::GOLD, GameCore::INK);
}

void WelcomeMenu::_draw_buttons(eng::Canvas& c) {
    for (int k = 0; k < 2; ++k) {
        const auto br = _btn(k);
        if (!br) continue;
        eng::Rect2 r = *br;
        const bool hov = _hov == k;
        // The button lifts one pixel only in the drawing; _btn keeps the resting place for clicks.
        if (hov) {
            r.pos.y -= 1;
            c.rect(r.grow(1), UI::RUST);
        }
        HudKit::_q_box(c, r, k == 1 ? GameCore::GOLD : FrontMenu::LIGHT, GameCore::INK);
        const std::string label = k == 1 ? _forward_label() : "BACK";
        const double lw = Game.text_width(label);
        const double tx = std::floor(r.center().x - lw / 2);
        const double ty = r.pos.y + 9;
        Game.draw_text(c, tx, ty, label, GameCore::INK);
        const double sway = hov ? std::round(std::sin(7 * t)) : 0;
        // A small arrow: after the forward label pointing on, before BACK pointing back.
        for (int a = 0; a < 3; ++a) {
            if (k == 1) c.rect({tx + lw + 5 + a + sway, ty + a, 1, double(7 - 2 * a)}, UI::RUST);
            else c.rect({tx - 5 - a + sway, ty + a, 1, double(7 - 2 * a)}, UI::RUST);
        }
    }
}
