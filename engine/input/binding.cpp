/*
 * Matches input events against a stored control, builds a binding from an event and names a
 * binding in text. Both directions switch on a kind, and the meaning of code depends on it.
 */
#include "engine/input/binding.hpp"

#include <cmath>

#include "engine/input/keys.hpp"

namespace eng {

bool Binding::same_control(const InputEvent& ev) const {
    switch (type) {
        // Zero stands for no key here: without the test, an unset binding would match events that
        // carry no scan code.
        case Type::Key: return ev.kind == InputKind::Key && code != 0 && ev.scan_code == code;
        case Type::KeyCode: return ev.kind == InputKind::Key && code != 0 && ev.key_code == code;
        case Type::MouseButton: return ev.kind == InputKind::MouseButton && ev.button == code;
        case Type::PadButton:
            return ev.kind == InputKind::PadButton && ev.button == code && (device < 0 || ev.device == device);
        case Type::PadAxis:
            // The sign is left out, so either half of the axis, or its centre, counts as the same
            // control.
            return ev.kind == InputKind::PadAxis && ev.axis == code && (device < 0 || ev.device == device);
    }
    return false;
}

std::optional<Binding> Binding::from_event(const InputEvent& ev, double axis_threshold) {
    switch (ev.kind) {
        case InputKind::Key:
            // Echoes are skipped, so a key still held down can't bind itself.
            if (ev.pressed && !ev.echo && ev.scan_code != 0) return key(ev.scan_code);
            break;
        case InputKind::MouseButton:
            if (ev.pressed) return mouse(ev.button);
            break;
        case InputKind::PadButton:
            if (ev.pressed) return pad_button(ev.button);
            break;
        case InputKind::PadAxis:
            // With the threshold at 0.5, a value of -0.7 gives sign -1, while exactly 0.5 gives
            // nothing. The device is not passed on, so the result answers to any pad.
            if (std::abs(ev.axis_value) > axis_threshold) return pad_axis(ev.axis, ev.axis_value < 0 ? -1 : 1);
            break;
        default: break;
    }
    return std::nullopt;
}

std::string Binding::describe() const {
    std::string dev = device >= 0 ? " #" + std::to_string(device) : "";
    switch (type) {
        case Type::Key: return "key " + key_name(code);
        case Type::KeyCode: return "key code " + key_name(code);
        case Type::MouseButton: return "mouse " + std::to_string(code);
        case Type::PadButton: return "pad button " + std::to_string(code) + dev;
        case Type::PadAxis: return "pad axis " + std::to_string(code) + (sign < 0 ? "-" : "+") + dev;
    }
    return "?";
}

}  // namespace eng
