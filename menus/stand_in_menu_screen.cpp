/*
 * Draws an empty framed panel with a ribbon title and one key hint, and handles only the ways out
 * of it. The kind fixed at construction and the how_only flag set by open decide title, hint and
 * exit together: the first-run welcome goes to the title on OK, while the others go back to
 * settings on OK or back. update only moves t, which draw uses for the opening slide, so open has
 * to reset it.
 */
#include "menus/stand_in_menu_screen.hpp"

#include "core/game.hpp"
#include "engine/input/keys.hpp"
#include "hud/hud.hpp"
#include "menus/front_menu.hpp"

void StandInMenuScreen::open(bool only_how) {
    how_only = only_how;
    sel = 0;
    t = 0.0;
}

std::string StandInMenuScreen::title() const {
    switch (kind_) {
        case Kind::Controls: return "CONTROLS";
        case Kind::Graphics: return "GRAPHICS";
        case Kind::Welcome: break;
    }
    return how_only ? "HOW TO PLAY" : "WELCOME";
}

std::optional<eng::Rect2> StandInMenuScreen::panel() const {
    // The welcome flow judges its own clicks; the others have a panel.
    if (kind_ == Kind::Welcome) return std::nullopt;
    return PANEL;
}

void StandInMenuScreen::draw(eng::Canvas& c) {
    auto* front = static_cast<FrontMenu*>(hud.front());
    const double e = FrontMenu::_ease(5 * t);
    if (kind_ == Kind::Welcome && !how_only)
        c.rect({0, 0, double(GameCore::VW), double(GameCore::VH)}, GameCore::INK.with_alpha(float(0.7 * e)));
    eng::Rect2 r = PANEL;
    // As e goes from 0 to 1 the box rises 10 pixels to PANEL. panel() and the click test use the
    // resting place, so they do not follow the slide.
    r.pos.y += std::round((1 - e) * 10);
    HudKit::_q_box(c, r.grow(3), GameCore::INK, GameCore::INK);
    HudKit::_q_box(c, r.grow(1), FrontMenu::FRAME_MID, FrontMenu::FRAME_MID);
    HudKit::_q_box(c, r, GameCore::CREAM, FrontMenu::FRAME_DARK);
    if (front) front->_ribbon(c, r.center().x, r.pos.y - 9, title());
    if (!front) return;
    if (kind_ == Kind::Welcome && !how_only) front->_hints(c, {{"E", "OK"}}, r.pos.y + r.size.y + 10);
    else front->_hints(c, {{"ESC", "BACK"}}, r.pos.y + r.size.y + 10);
}

void StandInMenuScreen::input(eng::InputEvent& ev) {
    const bool left = ev.kind == eng::InputKind::MouseButton && ev.pressed && ev.button == eng::MOUSE_LEFT;
    const bool ok = Hud::_act(ev, "interact") ||
                    (ev.kind == eng::InputKind::Key && ev.pressed && !ev.echo &&
                     (ev.scan_code == eng::KEY_ENTER || ev.scan_code == eng::KEY_KP_ENTER));
    const bool back = Hud::_act(ev, "pause") ||
                      (ev.kind == eng::InputKind::MouseButton && ev.pressed && ev.button == eng::MOUSE_RIGHT);
    // The back keys are not looked at in the first-run welcome, and a left press counts up to
    // OUT_PAD pixels outside the panel.
    if (kind_ == Kind::Welcome && !how_only) {
        // The first-run welcome ends on the title, and is not shown again.
        if (ok || (left && PANEL.grow(FrontMenu::OUT_PAD).has_point(ev.position))) {
            Game.welcomed = true;
            Game.save_settings();
            Game.sfx("ui_open");
            hud._front_go("title");
        }
        return;
    }
    if (back || ok) escape();
}

void StandInMenuScreen::escape() {
    // The first step of the welcome flow has nowhere further back to go.
    if (kind_ == Kind::Welcome && !how_only) return;
    hud._front_go("settings");
}
