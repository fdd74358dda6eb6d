#pragma once
// Named actions and the controls bound to them, editable while the game
// runs (rebinding screens). Each action has its own dead zone: a pad axis
// half presses the action once the axis goes beyond it, and the analogue
// strength runs from 0 at the dead zone to 1 at the end of the axis.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/input/binding.hpp"
#include "engine/input/input_event.hpp"

namespace eng {

class InputMap {
public:
    static constexpr double DEFAULT_DEADZONE = 0.5;

    // False when the action exists already (its bindings stay).
    bool add_action(const std::string& name, double deadzone = DEFAULT_DEADZONE);
    bool has_action(const std::string& name) const;
    void erase_action(const std::string& name);
    // Action names in the order they were added.
    std::vector<std::string> get_actions() const;

    // Dead zones are kept within 0..1. False for an unknown action.
    bool action_set_deadzone(const std::string& name, double deadzone);
    double action_get_deadzone(const std::string& name) const;

    // Editing the bindings; adding one that is there already does nothing.
    // False for an unknown action (or, on erase, a binding it does not have).
    bool action_add_event(const std::string& name, const Binding& b);
    bool action_erase_event(const std::string& name, const Binding& b);
    void action_erase_events(const std::string& name);
    bool action_has_event(const std::string& name, const Binding& b) const;
    std::vector<Binding> action_get_events(const std::string& name) const;

    // What one event does to one action through one of its bindings.
    struct Hit {
        std::string action;
        Binding binding;
        bool pressed = false;
        double strength = 0.0;   // 0..1, from the dead zone to full
        double raw = 0.0;        // 0..1, the control's own travel
    };
    // Every (action, binding) pair the event drives, pressed or released,
    // in action order. Action events hit their own action by name.
    std::vector<Hit> match(const InputEvent& ev) const;
    // The event drives this action (pressed or released).
    bool event_is_action(const InputEvent& ev, const std::string& name) const;
    // Pressing (echo key repeats only when allowed) / releasing this action.
    bool event_is_action_pressed(const InputEvent& ev, const std::string& name, bool allow_echo = false) const;
    bool event_is_action_released(const InputEvent& ev, const std::string& name) const;

    // Grows on every change, so callers can drop caches of labels and hints.
    uint64_t version() const { return version_; }

    // The press state a binding gives for an event of its control.
    static Hit evaluate(const Binding& b, const InputEvent& ev, double deadzone);

private:
    struct Action {
        std::string name;
        double deadzone = DEFAULT_DEADZONE;
        std::vector<Binding> bindings;
    };
    Action* find(const std::string& name);
    const Action* find(const std::string& name) const;

    std::vector<Action> actions_;
    std::unordered_map<std::string, size_t> index_;
    uint64_t version_ = 0;
};

}  // namespace eng
