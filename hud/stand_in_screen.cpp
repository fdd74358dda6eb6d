/*
 * Draws a titled frame with a footer and closes on the actions it was given, or on a left click if
 * allowed, by setting the HUD's menu state to empty.
 */
#include "hud/stand_in_screen.hpp"

#include "core/game.hpp"
#include "engine/input/keys.hpp"
#include "hud/hud.hpp"

StandInScreen::StandInScreen(Hud& hud, Look look, std::string title, std::string foot,
                             std::vector<std::string> closers, bool click_closes)
    : hud_(hud), look_(look), title_(std::move(title)), foot_(std::move(foot)), closers_(std::move(closers)),
      click_closes_(click_closes) {}

eng::Rect2 StandInScreen::rect() const {
    switch (look_) {
        case Look::Panel: return {HudKit::_QX, HudKit::_QY, HudKit::_QW, HudKit::_QH};
        case Look::Full: return HudKit::_dlg_rect(624, 338);
        case Look::Dialog: break;
    }
    // Dialog breaks out of the switch to reach this, which also gives the function a return on
    // every path.
    return HudKit::_dlg_rect(300, 120);
}

eng::Rect2 StandInScreen::list_rect() const { return rect(); }

void StandInScreen::draw(eng::Canvas& c) {
    const eng::Rect2 r = hud_.kit._dialog(c, rect(), title_);
    hud_.kit._dialog_foot(c, r, foot_);
}

void StandInScreen::input(eng::InputEvent& ev) {
    bool close = click_closes_ && ev.kind == eng::InputKind::MouseButton && ev.pressed &&
                 ev.button == eng::MOUSE_LEFT;
    // One matching action is enough. With no closers and no click_closes_, no input closes the
    // screen.
    for (const auto& a : closers_) close = close || Hud::_act(ev, a);
    if (close) hud_._set_menu("");
}
