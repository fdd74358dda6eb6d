#pragma once
// What kind of press an input event is: the predicates the HUD's screens and
// the front screens share. Presses of named actions go through UiHost::_act.
#include "engine/input/input_event.hpp"
#include "engine/input/keys.hpp"

namespace ui {

inline bool left_press(const eng::InputEvent& ev) {
    return ev.kind == eng::InputKind::MouseButton && ev.pressed && ev.button == eng::MOUSE_LEFT;
}

inline bool right_press(const eng::InputEvent& ev) {
    return ev.kind == eng::InputKind::MouseButton && ev.pressed && ev.button == eng::MOUSE_RIGHT;
}

// Any mouse button, or a turn of the wheel.
inline bool mouse_press(const eng::InputEvent& ev) {
    return (ev.kind == eng::InputKind::MouseButton && ev.pressed) || ev.kind == eng::InputKind::Wheel;
}

inline bool motion(const eng::InputEvent& ev) { return ev.kind == eng::InputKind::MouseMotion; }

// A press of the physical key, key repeats only when asked.
inline bool key_press(const eng::InputEvent& ev, int key, bool echo = false) {
    return ev.kind == eng::InputKind::Key && ev.pressed && ev.scan_code == key && (echo || !ev.echo);
}

// A first press of the physical key, never its repeat.
inline bool key_once(const eng::InputEvent& ev, int key) { return key_press(ev, key); }

}  // namespace ui
