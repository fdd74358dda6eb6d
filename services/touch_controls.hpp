#pragma once
// The on-screen controls of the "touch" scheme (`Game.touch`): a floating
// movement stick, the SWING, USE and DASH buttons and a pause button during
// play, a close box over list menus, and mouse presses, moves and releases
// made from the other fingers, so every widget built for the mouse also
// answers a finger. The player, the world scenes and the HUD keep no touch
// code of their own: everything here becomes input actions or mouse events.
//
// Start-up makes it a child of Game on its own drawing layer, above the HUD
// and below Game's top layer. It runs while the world is paused and shows
// only while the input manager's scheme is "touch".
#include <map>
#include <set>
#include <string>

#include "engine/core/math.hpp"
#include "engine/node/node.hpp"

namespace eng {
class Canvas;
class Input;
struct InputEvent;
}  // namespace eng
class InputManager;

class TouchControls : public eng::Node {
public:
    static constexpr int LAYER = 50;
    // Radius of the stick's ring in canvas pixels, before the size factor.
    static constexpr double JOY_R = 30.0;
    // Dead zone of the stick, as a fraction of the ring radius.
    static constexpr double DEAD = 0.18;
    // The close box while a list menu is open; the same in both layouts.
    static constexpr eng::Rect2 CLOSE_RECT{612, 6, 22, 22};
    // Menu states that get no close box: play itself, the talks and questions,
    // and the screens that have their own way back.
    static inline const std::set<std::string> NO_CLOSE = {
        "", "talk", "ending", "ask", "report", "title", "profiles", "settings", "controls", "pause", "welcome"};
    // Buttons flash this long after a press.
    static constexpr double FLASH_S = 0.2;
    // USE pulses while the world drew a key prompt this recently.
    static constexpr int64_t PROMPT_LIVE_MS = 150;

    // The game's own ink, cream and gold, and two shades only the controls use.
    static const eng::Color& INK;
    static const eng::Color& CREAM;
    static const eng::Color& GOLD;
    static inline const eng::Color SAND = eng::Color::hex("d9d2c5");
    static inline const eng::Color RED = eng::Color::hex("c94a2e");

    TouchControls();

    // --- state ------------------------------------------------------------------
    int _joy_id = -1;          // finger on the stick; -1 none
    eng::Vec2 _joy_base;       // the stick's centre while a finger holds it
    eng::Vec2 _joy_pos;        // the finger's last point on the stick
    eng::Vec2 _joy_vec;        // raw deflection in ring radii, before the dead zone
    int _swing_id = -1;        // finger holding SWING; -1 none
    std::map<std::string, double> _btn_t = {
        {"pause", 0.0}, {"swing", 0.0}, {"use", 0.0}, {"dash", 0.0}, {"close", 0.0}};
    int _menu_id = -1;         // finger driving the emulated mouse; -1 none
    double _t = 0.0;           // running time, for the USE button's pulse

    // Start-up: sees the window's events before the tree does, and lets go of
    // everything it holds when the scheme changes.
    void attach(eng::Input& input, InputManager* im);

    // --- layout (canvas pixels, current options) ---------------------------------
    double _k() const;          // size factor of touch_size 0, 1, 2
    bool _left() const;         // left-handed layout
    eng::Vec2 _mirror(eng::Vec2 p) const;
    eng::Vec2 _joy_rest() const;
    bool _in_stick_zone(eng::Vec2 p) const;
    eng::Vec2 _swing_c() const;
    eng::Vec2 _use_c() const;
    // The DASH button's centre; the play overlay draws its ring and cooldown here.
    eng::Vec2 _dash_c() const;
    eng::Rect2 _pause_rect() const;
    // The HUD shows a menu that gets a close box.
    bool _close_shown() const;

    // --- play -------------------------------------------------------------------
    // A world scene with a HUD and no menu open, a player, Game not busy and
    // no title backdrop.
    bool _playing() const;
    // Lets go of the stick and SWING.
    void _release_all();
    void _set_joy(eng::Vec2 v);

    // --- events -----------------------------------------------------------------
    // One event of the window's stream; touches in the touch scheme are
    // taken here and marked handled.
    void _window_input(eng::InputEvent& ev);
    void _touch_press(int finger, eng::Vec2 p);
    void _touch_release(int finger, eng::Vec2 p);
    void _touch_drag(int finger, eng::Vec2 p);
    // A mouse move to p, and with press +1 / -1 also a left button down / up,
    // marked as emulated so the scheme stays "touch".
    void _mouse(eng::Vec2 p, int press = 0);

    void _process(double delta) override;
    void _draw(eng::Canvas& c) override;

private:
    bool _touch_scheme() const;
    void _hold(const std::string& action, double strength);
    void _let_go(const std::string& action);
    void _flash(const std::string& button) { _btn_t[button] = FLASH_S; }
    void _draw_close(eng::Canvas& c);
    void _draw_stick(eng::Canvas& c, double a);
    void _draw_swing(eng::Canvas& c, double a);
    void _draw_use(eng::Canvas& c, double a);
    void _draw_dash(eng::Canvas& c, double a);
    void _draw_pause(eng::Canvas& c, double a);
    void _label(eng::Canvas& c, eng::Vec2 centre_top, const std::string& text, double a);
};
