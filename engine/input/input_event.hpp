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

    // Keys, in the engine's key numbering (engine/input/keys.hpp).
    int32_t scan_code = 0;     // physical key: its place on the keyboard, whatever the layout
    int32_t key_code = 0;      // the key the current layout puts there
    bool pressed = false;      // key/button/touch/action down
    bool echo = false;         // key repeat
    char32_t character = 0;    // text the key types, 0 for none
    // Modifier keys held with a key or mouse event.
    bool shift = false, ctrl = false, alt = false, meta = false;

    // Mouse and touch, in canvas coordinates.
    Vec2 position;
    Vec2 relative;
    bool emulated = false;     // a mouse event the system made from a touch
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

    // Ready-made events: synthetic input and tests build them the same way
    // the SDL translator does.
    static InputEvent make_key(int32_t physical, bool down, bool repeat = false, char32_t ch = 0) {
        InputEvent e; e.kind = InputKind::Key; e.scan_code = physical; e.key_code = physical;
        e.pressed = down; e.echo = repeat; e.character = ch; return e;
    }
    static InputEvent make_mouse_button(int b, bool down, Vec2 pos = {}) {
        InputEvent e; e.kind = InputKind::MouseButton; e.button = b; e.pressed = down; e.position = pos; return e;
    }
    static InputEvent make_mouse_motion(Vec2 pos, Vec2 rel = {}) {
        InputEvent e; e.kind = InputKind::MouseMotion; e.position = pos; e.relative = rel; return e;
    }
    static InputEvent make_wheel(Vec2 steps, Vec2 pos = {}) {
        InputEvent e; e.kind = InputKind::Wheel; e.relative = steps; e.position = pos; return e;
    }
    static InputEvent make_pad_button(int dev, int b, bool down) {
        InputEvent e; e.kind = InputKind::PadButton; e.device = dev; e.button = b; e.pressed = down; return e;
    }
    static InputEvent make_pad_axis(int dev, int ax, double value) {
        InputEvent e; e.kind = InputKind::PadAxis; e.device = dev; e.axis = ax; e.axis_value = value; return e;
    }
    static InputEvent make_touch(int f, bool down, Vec2 pos) {
        InputEvent e; e.kind = InputKind::Touch; e.finger = f; e.pressed = down; e.position = pos; return e;
    }
    static InputEvent make_touch_drag(int f, Vec2 pos, Vec2 rel = {}) {
        InputEvent e; e.kind = InputKind::TouchDrag; e.finger = f; e.pressed = true; e.position = pos; e.relative = rel;
        return e;
    }
    static InputEvent make_action(std::string name, bool down, double str = 1.0) {
        InputEvent e; e.kind = InputKind::Action; e.action = std::move(name); e.pressed = down;
        e.strength = down ? str : 0.0; return e;
    }
};

}  // namespace eng
