/*
 * Reads the current eng::Input for a held press, and tests single events for the press of an
 * action.
 */
#include "ui/ui_host.hpp"

#include "engine/input/input.hpp"
#include "engine/input/keys.hpp"

bool UiHost::_pressing() {
    eng::Input* in = eng::Input::current();
    if (!in) return false;
    return (in->map().has_action("interact") && in->is_action_pressed("interact")) ||
           in->is_mouse_button_pressed(eng::MOUSE_LEFT);
}

bool UiHost::_act(const eng::InputEvent& ev, const std::string& action, bool echo) {
    // Action events carry their own name, so they are answered even when there is no current
    // Input.
    if (ev.kind == eng::InputKind::Action) return ev.action == action && ev.pressed && (echo || !ev.echo);
    eng::Input* in = eng::Input::current();
    return in && in->event_is_action_pressed(ev, action, echo);
}
