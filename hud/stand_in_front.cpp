/*
 * Stands in for the front menu with one hint or one small frame, chosen by whether the current
 * mode covers the HUD. Leaving goes through the HUD's _front_go.
 */
#include "hud/stand_in_front.hpp"

#include "core/game.hpp"
#include "engine/input/keys.hpp"
#include "hud/hud.hpp"

void StandInFront::open(const std::string& m) {
    const bool settings = m == "settings" || m == "controls" || m == "graphics" || m == "howto";
    // Worked out before mode changes, since title_mode still has to see the old one. Going title,
    // settings, controls keeps it true; settings opened from a pause leaves it false.
    from_title_ = settings && (title_mode() || (from_title_ && !mode.empty()));
    mode = m;
}

void StandInFront::close() {
    mode.clear();
    from_title_ = false;
}

bool StandInFront::covers_hud() const { return title_mode() || from_title_; }

void StandInFront::draw(eng::Canvas& c) {
    if (covers_hud()) {
        const std::string hint = "E CONTINUE";
        const double w = Game.keys_width(hint) + 16;
        PlayOverlay::_pill(c, {std::floor(320 - w / 2), 296, w, 20}, 0.66);
        Game.draw_keys(c, 320, 299, hint, GameCore::CREAM);
        return;
    }
    const eng::Rect2 r = hud_.kit._dialog(c, HudKit::_dlg_rect(240, 90), "PAUSED");
    hud_.kit._dialog_foot(c, r, "ESC CLOSE");
}

void StandInFront::input(eng::InputEvent& ev) {
    const bool go = Hud::_act(ev, "interact") ||
                    (ev.kind == eng::InputKind::Key && ev.pressed && !ev.echo && ev.scan_code == eng::KEY_ENTER) ||
                    (covers_hud() && ev.kind == eng::InputKind::MouseButton && ev.pressed &&
                     ev.button == eng::MOUSE_LEFT);
    // The pause action closes only the small frame; over the title it does nothing.
    if (go || (!covers_hud() && Hud::_act(ev, "pause"))) hud_._front_go("");
}

void StandInFront::ask_quit() {
    Game.save_game();
    Game.quit_game();
}
