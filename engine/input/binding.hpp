#pragma once
// One control bound to an action: a key (by its place on the keyboard or by
// the key the layout puts there), a mouse button, a pad button or one half of
// a pad axis. Pad bindings may be limited to one device (-1: any pad).
#include <optional>
#include <string>

#include "engine/input/input_event.hpp"

namespace eng {

struct Binding {
    enum class Type : uint8_t { Key, KeyCode, MouseButton, PadButton, PadAxis };
    Type type = Type::Key;
    int code = 0;      // key number, mouse button, pad button or pad axis
    int sign = 0;      // PadAxis: +1 or -1, the half of the axis that presses
    int device = -1;   // pad bindings: one device, or -1 for any

    static Binding key(int physical_key) { return {Type::Key, physical_key, 0, -1}; }
    static Binding key_code(int layout_key) { return {Type::KeyCode, layout_key, 0, -1}; }
    static Binding mouse(int button) { return {Type::MouseButton, button, 0, -1}; }
    static Binding pad_button(int button, int dev = -1) { return {Type::PadButton, button, 0, dev}; }
    static Binding pad_axis(int axis, int half_sign, int dev = -1) {
        return {Type::PadAxis, axis, half_sign < 0 ? -1 : 1, dev};
    }
    bool operator==(const Binding&) const = default;

    // The event comes from this binding's control (pressed or not).
    bool same_control(const InputEvent& ev) const;
    // The binding a player makes by pressing a control, for rebinding
    // screens: a key press (physical), a mouse button press, a pad button
    // press or a pad axis pushed beyond `axis_threshold` either way.
    static std::optional<Binding> from_event(const InputEvent& ev, double axis_threshold = 0.5);
    // Short text for logs and developer tools: "key W", "pad axis 1-".
    std::string describe() const;
};

}  // namespace eng
