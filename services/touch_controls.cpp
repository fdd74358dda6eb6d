/*
 * Turns finger touches into input actions and emulated mouse events, and draws the on-screen
 * controls. The handler connected in attach hands each touch to a press, drag or release method,
 * and a finger that goes on steering something is remembered by its id in one of three slots:
 * stick, SWING or emulated mouse. Drags and lifts are matched against those slots alone, so a
 * finger without one has no further effect. The hit tests and the drawing take their places from
 * the same layout methods, so both follow the size and left-handed options together. The frame
 * step shows or hides the layer and drops held controls when play stops.
 */
#include "services/touch_controls.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "seams/game_iface.hpp"
#include "seams/palette.hpp"
#include "seams/hud_iface.hpp"
#include "seams/world_scene.hpp"
#include "engine/video/texture.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_event.hpp"
#include "engine/input/keys.hpp"
#include "engine/video/canvas.hpp"
#include "services/input_manager.hpp"

namespace {

// _release_all lets go of these four, while _set_joy spells the same names in its own table; the
// two must agree, or a direction could stay held.
constexpr std::array<const char*, 4> MOVES = {"move_left", "move_right", "move_up", "move_down"};

// Where the stick zone ends, as a share of the canvas width from the near edge.
constexpr double STICK_ZONE_W = 0.46;
// In canvas pixels from the top, unlike the share above; a touch at exactly 96 is still outside
// the zone.
constexpr double STICK_ZONE_TOP = 96.0;

// The draw code multiplies the player's opacity by a factor for each part, and the clamp keeps the
// product between 0 and 1.
eng::Color faded(eng::Color c, double alpha) { return c.with_alpha(float(std::clamp(alpha, 0.0, 1.0))); }

// A circle outline of line pieces, fine enough to look round at these sizes.
void ring(eng::Canvas& c, eng::Vec2 centre, double radius, eng::Color col, double width) {
    // A radius of 30 gives 45 pieces; a radius of 12 would give 18 and is raised to 24.
    const int n = std::max(24, int(std::ceil(radius * 1.5)));
    eng::Vec2 prev = centre + eng::Vec2{radius, 0.0};
    // Runs up to and including n, so the last piece ends after a full turn on the starting point
    // and the ring closes.
    for (int i = 1; i <= n; ++i) {
        const double ang = 2.0 * std::numbers::pi * i / n;
        const eng::Vec2 p = centre + eng::Vec2::from_angle(ang) * radius;
        c.line(prev, p, col, width);
        prev = p;
    }
}

}  // namespace

const eng::Color& TouchControls::INK = Palette::INK;
const eng::Color& TouchControls::CREAM = Palette::CREAM;
const eng::Color& TouchControls::GOLD = Palette::GOLD;

TouchControls::TouchControls() : eng::Node("touch") {
    layer = LAYER;
    set_process_mode(eng::ProcessMode::Always);
    // Hidden until _process finds the touch scheme in use.
    visible = false;
}

void TouchControls::attach(eng::Input& input, InputManager* im) {
    connect(input.seen, [this](eng::InputEvent& ev) { _window_input(ev); });
    // Nothing may stay held once the player picks up another device.
    if (im) connect(im->scheme_changed, [this](const std::string& s) {
        _release_all();
        // On a computer the system made a left press of its own from the
        // first touch, and now that it makes no mouse events from touches its
        // release never comes: let go of it, unless one of our fingers holds it.
        eng::Input* in = eng::Input::current();
        if (s == "touch" && _menu_id < 0 && in && in->is_mouse_button_pressed(eng::MOUSE_LEFT))
            _mouse(in->get_mouse_position(), -1);
    });
}

// ---------------------------------------------------------------------------
// Layout
// ---------------------------------------------------------------------------

double TouchControls::_k() const {
    static constexpr std::array<double, 3> SIZES = {0.85, 1.0, 1.2};
    // An option outside the range is clamped, so 5 counts as 2 and gives 1.2; without an input
    // manager the middle size applies.
    const int s = game().input() ? std::clamp(game().input()->touch_size, 0, 2) : 1;
    return SIZES[size_t(s)];
}

bool TouchControls::_left() const { return game().input() && game().input()->touch_left; }

// The reflection is its own inverse, so one method both places the resting stick and brings a
// touch back into right-handed coordinates for the zone test.
eng::Vec2 TouchControls::_mirror(eng::Vec2 p) const { return _left() ? eng::Vec2{GameIface::VW - p.x, p.y} : p; }

// The idle stick is drawn here; a press puts the stick's centre under the finger instead.
eng::Vec2 TouchControls::_joy_rest() const { return _mirror({118, 292}); }

bool TouchControls::_in_stick_zone(eng::Vec2 p) const {
    return _mirror(p).x < STICK_ZONE_W * GameIface::VW && p.y > STICK_ZONE_TOP;
}

// The left-handed column is laid out on its own, not mirrored: SWING there
// has no tool dial under it and stands above the others.
eng::Vec2 TouchControls::_swing_c() const { return _left() ? eng::Vec2{44, 246} : eng::Vec2{602, 318}; }
eng::Vec2 TouchControls::_use_c() const { return _left() ? eng::Vec2{96, 214} : eng::Vec2{548, 268}; }
eng::Vec2 TouchControls::_dash_c() const { return _left() ? eng::Vec2{96, 262} : eng::Vec2{552, 318}; }

eng::Rect2 TouchControls::_pause_rect() const {
    return _left() ? eng::Rect2{80, 30, 22, 22} : eng::Rect2{538, 30, 22, 22};
}

bool TouchControls::_close_shown() const {
    HudIface* h = game().hud();
    return h && !NO_CLOSE.count(h->menu_state());
}

// ---------------------------------------------------------------------------
// Play
// ---------------------------------------------------------------------------

bool TouchControls::_playing() const {
    WorldScene* w = game().world();
    // The HUD pointer is null whenever the world is, so testing h first also guards the call on w
    // at the end of the condition.
    HudIface* h = w ? w->hud_iface() : nullptr;
    return h && h->menu_state().empty() && !game().busy() && !game().attract() && w->has_player();
}

void TouchControls::_hold(const std::string& action, double strength) {
    // Without a current input, or with an action its map does not know, nothing happens, so
    // callers need no check of their own.
    eng::Input* in = eng::Input::current();
    if (in && in->map().has_action(action)) in->action_press(action, strength);
}

void TouchControls::_let_go(const std::string& action) {
    eng::Input* in = eng::Input::current();
    if (in && in->map().has_action(action)) in->action_release(action);
}

void TouchControls::_release_all() {
    // The mouse finger keeps its slot, because its button-up is still to come from _touch_release.
    // A finger still resting on the stick or SWING has lost its slot and must press again.
    _joy_id = -1;
    _swing_id = -1;
    _joy_vec = {};
    for (const char* a : MOVES) _let_go(a);
    _let_go("swing");
}

void TouchControls::_set_joy(eng::Vec2 v) {
    _joy_vec = v;
    const double l = v.length();
    eng::Vec2 s;
    // Past the dead zone the strength starts again from 0 and is full at one ring radius.
    if (l >= DEAD) s = v.normalized() * std::clamp((l - DEAD) / (1.0 - DEAD), 0.0, 1.0);
    // The values in each pair are opposites, so at most one is above 0 and the other is let go; a
    // swift turn cannot hold left and right together. With v = (0.59, 0) the strength is (0.59 -
    // 0.18) / 0.82 = 0.5 on move_right. Inside the dead zone s stays zero and all four are
    // released.
    const std::array<std::pair<const char*, double>, 4> pairs = {
        {{"move_left", -s.x}, {"move_right", s.x}, {"move_up", -s.y}, {"move_down", s.y}}};
    for (const auto& [action, value] : pairs) {
        if (value > 0.0) _hold(action, value);
        else _let_go(action);
    }
}

// ---------------------------------------------------------------------------
// Events
// ---------------------------------------------------------------------------

bool TouchControls::_touch_scheme() const { return game().input() && game().input()->use_touch(); }

void TouchControls::_window_input(eng::InputEvent& ev) {
    if (ev.handled) return;
    // The events that _mouse makes are of another kind, so they pass through here untouched if
    // they come round again.
    if (ev.kind != eng::InputKind::Touch && ev.kind != eng::InputKind::TouchDrag) return;
    if (!_touch_scheme()) return;
    // The translator already put the window position onto the canvas.
    const eng::Vec2 p = ev.position;
    // Set for every touch that gets this far, even one that ends up steering nothing, such as a
    // second finger over a menu.
    ev.handled = true;
    if (ev.kind == eng::InputKind::TouchDrag) _touch_drag(ev.finger, p);
    else if (ev.pressed) _touch_press(ev.finger, p);
    else _touch_release(ev.finger, p);
}

void TouchControls::_touch_press(int finger, eng::Vec2 p) {
    // A press for a finger we still hold means its lift was lost (focus
    // gone, app sent to the background): let it go first, or a stale mouse
    // finger would block every later tap.
    if (finger == _joy_id || finger == _swing_id || finger == _menu_id) _touch_release(finger, p);
    const double k = _k();
    if (_playing()) {
        // Pause, USE and DASH act on the press alone: the finger is not stored, so its later drag
        // and lift do nothing.
        if (_pause_rect().grow(4).has_point(p)) {
            _flash("pause");
            game().press_action("pause");
            return;
        }
        // Hit circles can overlap, and the first test wins. At size 1 in the right-handed layout
        // SWING reaches 36 px and DASH 19, but their centres are only 50 apart, so a touch in the
        // shared strip swings.
        if (p.distance_to(_swing_c()) < JOY_R * k + 6) {
            // A second finger on SWING takes over the slot, and the action then lasts until that
            // finger lifts.
            _swing_id = finger;
            _flash("swing");
            _hold("swing", 1.0);
            return;
        }
        if (p.distance_to(_use_c()) < 18 * k + 6) {
            _flash("use");
            game().press_action("interact");
            return;
        }
        if (game().has_talent("dash") && p.distance_to(_dash_c()) < 13 * k + 6) {
            _flash("dash");
            game().press_action("dash");
            return;
        }
        // The first finger keeps the stick. A touch on the bag area is left for the emulated
        // mouse, although it may lie in the zone.
        if (_joy_id < 0 && _in_stick_zone(p) && !HudIface::_BAG_HIT.has_point(p)) {
            _joy_id = finger;
            _joy_base = p;
            _joy_pos = p;
            _set_joy({});
            return;
        }
    } else if (_close_shown() && CLOSE_RECT.grow(4).has_point(p)) {
        // "pause" closes whatever list menu is open.
        _flash("close");
        game().press_action("pause");
        return;
    }
    // What no control took becomes the mouse, during play as well as over menus. One finger drives
    // it, and others are ignored until it lifts.
    if (_menu_id < 0) {
        _menu_id = finger;
        _mouse(p, +1);
    }
}

void TouchControls::_touch_release(int finger, eng::Vec2 p) {
    if (finger == _joy_id) {
        _joy_id = -1;
        _set_joy({});
    } else if (finger == _swing_id) {
        _swing_id = -1;
        _let_go("swing");
    } else if (finger == _menu_id) {
        _mouse(p, -1);
        _menu_id = -1;
    }
}

void TouchControls::_touch_drag(int finger, eng::Vec2 p) {
    if (finger == _joy_id) {
        _joy_pos = p;
        const double r = JOY_R * _k();
        const eng::Vec2 off = p - _joy_base;
        // The stick follows a finger that runs away from it.
        if (off.length() > 1.25 * r) _joy_base = p - off.normalized() * (1.25 * r);
        // Measured from the base as it stands after the move above. At size 1 the leash is 37.5
        // px, so a finger 50 px to the right pulls the base 12.5 px along and the deflection is
        // 1.25, which _set_joy clamps to full strength.
        _set_joy((p - _joy_base) / r);
    } else if (finger == _menu_id) {
        _mouse(p);
    }
}

void TouchControls::_mouse(eng::Vec2 p, int press) {
    eng::Input* in = eng::Input::current();
    if (!in) return;
    // Positions in the input queue are canvas points, real mouse events' too.
    eng::InputEvent mv = eng::InputEvent::make_mouse_motion(p, p - in->get_mouse_position());
    mv.emulated = true;
    // The move goes first, so the pointer is already at p when the button event arrives.
    in->parse_input_event(mv);
    if (press == 0) return;
    eng::InputEvent b = eng::InputEvent::make_mouse_button(eng::MOUSE_LEFT, press > 0, p);
    b.emulated = true;
    in->parse_input_event(b);
}

// ---------------------------------------------------------------------------
// Frame
// ---------------------------------------------------------------------------

void TouchControls::_process(double delta) {
    _t += delta;
    visible = _touch_scheme();
    if (!visible) return;
    for (auto& [name, t] : _btn_t) t = std::max(0.0, t - delta);
    // Covers a menu opening, or the game turning busy, under a finger that is still down.
    if (!_playing() && (_joy_id >= 0 || _swing_id >= 0)) _release_all();
}

void TouchControls::_draw(eng::Canvas& c) {
    if (!_playing()) {
        if (_close_shown()) _draw_close(c);
        return;
    }
    const double a = game().input() ? game().input()->touch_alpha : 0.7;
    _draw_stick(c, a);
    _draw_swing(c, a);
    _draw_use(c, a);
    if (game().has_talent("dash")) _draw_dash(c, a);
    _draw_pause(c, a);
}

void TouchControls::_draw_close(eng::Canvas& c) {
    const eng::Rect2 r = CLOSE_RECT;
    c.rect(r, INK);
    const double in = 1.0 + 2.0 * _btn_t["close"];   // up to 0.4 px more while it flashes
    c.rect({r.pos.x + in, r.pos.y + in, r.size.x - 2 * in, r.size.y - 2 * in}, RED);
    const eng::Vec2 mid = r.center();
    for (int i = 0; i < 9; ++i) {
        const double d = i - 4;
        c.rect({mid.x + d - 1, mid.y + d - 1, 2, 2}, CREAM);
        c.rect({mid.x + d - 1, mid.y - d - 1, 2, 2}, CREAM);
    }
}

void TouchControls::_draw_stick(eng::Canvas& c, double a) {
    const bool held = _joy_id >= 0;
    const eng::Vec2 base = held ? _joy_base : _joy_rest();
    const double o = held ? a : a * 0.45;
    const double k = _k();
    const double r = JOY_R * k;
    c.circle(base, r + 2, faded(INK, 0.55 * o));
    c.circle(base, r, faded(CREAM, 0.16 * o));
    ring(c, base, r, faded(CREAM, 0.5 * o), 1.0);
    eng::Vec2 v = _joy_vec;
    // The deflection can reach 1.25 on the leash; the knob is drawn no further out than the ring.
    if (v.length() > 1.0) v = v.normalized();
    const eng::Vec2 knob = base + v * r;
    c.circle(knob, 12 * k, faded(CREAM, 0.9 * o));
    ring(c, knob, 12 * k, faded(INK, 0.8 * o), 2.0);
    // Drawn before the cream disc and a little lower, so it shows mainly as a shaded lower rim.
    c.circle(knob + eng::Vec2{0, 3 * k}, 8 * k, faded(SAND, 0.9 * o));
    c.circle(knob, 8 * k, faded(CREAM, o));
}

void TouchControls::_draw_swing(eng::Canvas& c, double a) {
    const eng::Vec2 ctr = _swing_c();
    const bool held = _swing_id >= 0;
    const double r = JOY_R * _k() * (held ? 0.92 : 1.0);
    if (_left()) {
        // No tool dial on this side: the button shows the tool itself.
        c.circle(ctr, r, faded(INK, 0.45 * a));
        ring(c, ctr, r, faded(CREAM, 0.7 * a), 1.0);
        c.texture(game().tex(game().tool_icon()), ctr - eng::Vec2{8, 8}, faded({1, 1, 1, 1}, a));
    }
    ring(c, ctr, r + 3, faded(GOLD, (held ? 0.95 : 0.55) * a), 2.0);
    // This is the top of the text. At size 1 with the button not held it is 246 + 38 = 284 on the
    // left-handed side, under the button, and 318 - 46 = 272 on the other, above it.
    const double y = _left() ? ctr.y + r + 3 + 5 : ctr.y - r - 3 - 13;
    _label(c, {ctr.x, y}, "SWING", a);
}

void TouchControls::_draw_use(eng::Canvas& c, double a) {
    const eng::Vec2 ctr = _use_c();
    bool live = false;
    if (WorldScene* w = game().world())
        if (auto at = w->prompt_ms()) live = game().tick_ms() - *at < PROMPT_LIVE_MS;
    // Only the picture pulses and shrinks; the hit circle in _touch_press keeps its size.
    double r = 18 * _k();
    if (live) r *= 1.0 + 0.08 * std::sin(8.0 * _t);
    if (_btn_t["use"] > 0.0) r *= 0.9;
    c.circle(ctr, r, live ? faded(GOLD, 0.95 * a) : faded(INK, 0.45 * a));
    ring(c, ctr, r, faded(INK, 0.85 * a), 1.0);
    const auto icon = game().tex("icon_talk");
    c.texture(icon, ctr - eng::Vec2{icon->width() / 2.0, icon->height() / 2.0}, faded({1, 1, 1, 1}, a));
    _label(c, {ctr.x, ctr.y + r + 5}, "USE", a);
}

void TouchControls::_draw_dash(eng::Canvas& c, double a) {
    // The play overlay draws the body and the cooldown at the same centre.
    const eng::Vec2 ctr = _dash_c();
    const double r = 13 * _k() * (_btn_t["dash"] > 0.0 ? 0.9 : 1.0);
    ring(c, ctr, r + 1, faded(CREAM, 0.6 * a), 1.0);
    _label(c, {ctr.x, ctr.y + r + 1 + 4}, "DASH", a);
}

void TouchControls::_draw_pause(eng::Canvas& c, double a) {
    const eng::Rect2 r = _pause_rect();
    c.rect_outline(r, faded(INK, 0.75 * a), 1.0);
    c.rect(r.grow(-1), faded(INK, 0.35 * a));
    // The two bars span 7 to 15 across and 6 to 16 down, which centres the sign in the 22 px box.
    for (double bx : {7.0, 12.0}) c.rect({r.pos.x + bx, r.pos.y + 6, 3, 10}, faded(CREAM, a));
}

void TouchControls::_label(eng::Canvas& c, eng::Vec2 at, const std::string& text, double a) {
    game().draw_text_centered(c, at.x, at.y, text, faded(CREAM, a), faded(INK, a));
}
