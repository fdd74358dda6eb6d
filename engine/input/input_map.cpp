/*
 * Keeps named actions with their dead zones and bindings, and works out what an input event does
 * to them. Actions sit in a vector in the order they were added, while a hash map turns a name
 * into a position in that vector, so the two must change together. Edits look the action up
 * through find and raise the version counter. Event questions filter bindings with same_control
 * and let evaluate judge the press, except that action events are compared by name and skip the
 * bindings.
 */
#include "engine/input/input_map.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

// The pointer aims into the action vector, so adding or erasing an action can leave it dangling;
// use it at once and don't store it.
InputMap::Action* InputMap::find(const std::string& name) {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : &actions_[it->second];
}

const InputMap::Action* InputMap::find(const std::string& name) const {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : &actions_[it->second];
}

bool InputMap::add_action(const std::string& name, double deadzone) {
    if (name.empty() || find(name)) return false;
    // The size is read before the push, so it equals the new element's position: the first action
    // gets 0, the second 1.
    index_[name] = actions_.size();
    // The finite check comes first because clamp would let NaN through. Infinity or NaN gives 0.5,
    // while 1.5 is clamped to 1.
    actions_.push_back({name, std::clamp(std::isfinite(deadzone) ? deadzone : DEFAULT_DEADZONE, 0.0, 1.0), {}});
    ++version_;
    return true;
}

bool InputMap::has_action(const std::string& name) const { return find(name) != nullptr; }

void InputMap::erase_action(const std::string& name) {
    auto it = index_.find(name);
    if (it == index_.end()) return;
    actions_.erase(actions_.begin() + std::ptrdiff_t(it->second));
    // Erasing from the vector moves later actions down by one, so their stored positions are stale
    // and the whole index is rebuilt.
    index_.clear();
    for (size_t i = 0; i < actions_.size(); ++i) index_[actions_[i].name] = i;
    ++version_;
}

std::vector<std::string> InputMap::get_actions() const {
    std::vector<std::string> out;
    out.reserve(actions_.size());
    for (const auto& a : actions_) out.push_back(a.name);
    return out;
}

// Unlike add_action, a value that is not finite is refused here and the old dead zone stays.
bool InputMap::action_set_deadzone(const std::string& name, double deadzone) {
    Action* a = find(name);
    if (!a || !std::isfinite(deadzone)) return false;
    a->deadzone = std::clamp(deadzone, 0.0, 1.0);
    ++version_;
    return true;
}

double InputMap::action_get_deadzone(const std::string& name) const {
    const Action* a = find(name);
    return a ? a->deadzone : DEFAULT_DEADZONE;
}

bool InputMap::action_add_event(const std::string& name, const Binding& b) {
    Action* a = find(name);
    if (!a) return false;
    // A duplicate binding still returns true, but leaves the version alone so that caches are not
    // dropped for nothing.
    if (std::find(a->bindings.begin(), a->bindings.end(), b) == a->bindings.end()) {
        a->bindings.push_back(b);
        ++version_;
    }
    return true;
}

bool InputMap::action_erase_event(const std::string& name, const Binding& b) {
    Action* a = find(name);
    if (!a) return false;
    auto it = std::find(a->bindings.begin(), a->bindings.end(), b);
    if (it == a->bindings.end()) return false;
    a->bindings.erase(it);
    ++version_;
    return true;
}

void InputMap::action_erase_events(const std::string& name) {
    if (Action* a = find(name); a && !a->bindings.empty()) {
        a->bindings.clear();
        ++version_;
    }
}

bool InputMap::action_has_event(const std::string& name, const Binding& b) const {
    const Action* a = find(name);
    return a && std::find(a->bindings.begin(), a->bindings.end(), b) != a->bindings.end();
}

std::vector<Binding> InputMap::action_get_events(const std::string& name) const {
    const Action* a = find(name);
    return a ? a->bindings : std::vector<Binding>{};
}

// For an axis, multiplying by the sign turns the bound half positive and clamps the other half to
// 0. With sign -1, dead zone 0.5 and axis value -0.75, raw is 0.75 and strength is (0.75 - 0.5) /
// 0.5 = 0.5. Other controls are simply 1 or 0. The action name is left for the caller to fill in.
InputMap::Hit InputMap::evaluate(const Binding& b, const InputEvent& ev, double deadzone) {
    Hit h;
    h.binding = b;
    if (b.type == Binding::Type::PadAxis) {
        double v = std::isfinite(ev.axis_value) ? ev.axis_value : 0.0;
        double raw = std::clamp(v * double(b.sign), 0.0, 1.0);
        h.raw = raw;
        // Only travel beyond the dead zone presses; at zero travel nothing does.
        h.pressed = raw > 0.0 && raw > deadzone;
        if (h.pressed) h.strength = deadzone >= 1.0 ? 1.0 : std::clamp((raw - deadzone) / (1.0 - deadzone), 0.0, 1.0);
        return h;
    }
    h.pressed = ev.pressed;
    h.strength = h.raw = ev.pressed ? 1.0 : 0.0;
    return h;
}

// An action with two bindings that fit the event yields two hits. Hits that are not pressed are
// kept too, since they tell the caller about a release.
std::vector<InputMap::Hit> InputMap::match(const InputEvent& ev) const {
    std::vector<Hit> out;
    if (ev.kind == InputKind::Action) {
        if (find(ev.action)) {
            Hit h;
            h.action = ev.action;
            h.pressed = ev.pressed;
            // A strength that is not finite counts as 0 but does not cancel the press itself.
            double s = std::isfinite(ev.strength) ? std::clamp(ev.strength, 0.0, 1.0) : 0.0;
            h.strength = h.raw = ev.pressed ? s : 0.0;
            out.push_back(std::move(h));
        }
        return out;
    }
    for (const auto& a : actions_)
        for (const auto& b : a.bindings)
            if (b.same_control(ev)) {
                Hit h = evaluate(b, ev, a.deadzone);
                h.action = a.name;
                out.push_back(std::move(h));
            }
    return out;
}

bool InputMap::event_is_action(const InputEvent& ev, const std::string& name) const {
    if (ev.kind == InputKind::Action) return ev.action == name && find(name);
    const Action* a = find(name);
    if (!a) return false;
    for (const auto& b : a->bindings)
        if (b.same_control(ev)) return true;
    return false;
}

// One pressing binding is enough.
bool InputMap::event_is_action_pressed(const InputEvent& ev, const std::string& name, bool allow_echo) const {
    if (ev.echo && !allow_echo) return false;
    if (ev.kind == InputKind::Action) return ev.action == name && ev.pressed && find(name);
    const Action* a = find(name);
    if (!a) return false;
    for (const auto& b : a->bindings)
        if (b.same_control(ev) && evaluate(b, ev, a->deadzone).pressed) return true;
    return false;
}

// Judges this event alone, with no memory of an earlier press: an axis event with travel 0.3 under
// a dead zone of 0.5 counts as a release.
bool InputMap::event_is_action_released(const InputEvent& ev, const std::string& name) const {
    if (ev.kind == InputKind::Action) return ev.action == name && !ev.pressed && find(name);
    const Action* a = find(name);
    if (!a) return false;
    for (const auto& b : a->bindings)
        if (b.same_control(ev) && !evaluate(b, ev, a->deadzone).pressed) return true;
    return false;
}

}  // namespace eng
