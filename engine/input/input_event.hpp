#pragma once
// One input event as the object tree hands it out. Real SDL events and
// synthetic ones become this same type, so everything downstream sees one path.
// A node that consumes the event sets `handled`; dispatch stops there.
#include <cstdint>
#include <string>

#include "engine/core/math.hpp"

namespace eng {

enum class InputKind : uint8_t {
    Key,          // keyboard key: scan_code, key_code, pressed, echo, character
    MouseButton,  // button, pressed, position
    MouseMotion,  // position, relative
    Wheel,        // relative holds the wheel steps (y up positive), position the pointer
    PadButton,    // button, pressed, device
    PadAxis,      // axis, axis_value, device
    Touch,        // finger, pressed, position (touch down/up)
    TouchDrag,    // finger, position, relative
    Action,       // action, strength, pressed
};

struct InputEvent {
    InputKind kind = InputKind::Key;
    bool handled = false;

    // Keys.
    int32_t scan_code = 0;     // physical key (SDL scancode)
    int32_t key_code = 0;      // layout key (SDL keycode)
    bool pressed = false;      // key/button/touch/action down
    bool echo = false;         // key repeat
    char32_t character = 0;    // text the key types, 0 for none

    // Mouse and touch, in canvas coordinates.
    Vec2 position;
    Vec2 relative;
    int button = 0;            // mouse button (1 left, 2 middle, 3 right) or pad button index

    // Game controllers.
    int device = 0;
    int axis = 0;
    double axis_value = 0.0;   // -1..1

    // Touch.
    int finger = 0;

    // Named actions of the action map.
    std::string action;
    double strength = 0.0;     // 0..1

    bool is_key() const { return kind == InputKind::Key; }
    bool is_mouse() const {
        return kind == InputKind::MouseButton || kind == InputKind::MouseMotion || kind == InputKind::Wheel;
    }
    bool is_action(const std::string& a) const { return kind == InputKind::Action && action == a; }
    bool is_pressed() const { return pressed && !echo; }
};

}  // namespace eng
