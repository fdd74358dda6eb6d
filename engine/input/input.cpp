/*
 * Keeps the state of devices and named actions, and queues events for handlers. parse_input_event
 * updates the device state, then the actions its map matches, and then queues the event;
 * flush_events hands the queue out later, so polling can see a press before handlers do. Each
 * action holds a set of sources, one per control pressing it, and stays pressed until that set is
 * empty. Press and release edges are frame numbers compared with frame_, so begin_frame must run
 * before the events that belong to the new frame.
 */
#include "engine/input/input.hpp"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
// The instance built last. Destroying an older one leaves this pointer alone.
Input* g_current = nullptr;
// Source kinds beyond the binding types.
constexpr int SRC_ACTION_EVENT = 10;
constexpr int SRC_MANUAL = 11;
// A handler that makes up an event for every event it gets would never let
// the flush end; past this many in one flush the rest wait for the next frame.
constexpr size_t MAX_EVENTS_PER_FLUSH = 4096;
}  // namespace

Input::Input() { g_current = this; }
Input::~Input() {
    if (g_current == this) g_current = nullptr;
}
Input* Input::current() { return g_current; }

// Advancing the number ends the "just pressed" and "just released" answers of the previous frame;
// no flags need clearing.
void Input::begin_frame() { ++frame_; }

// A source is kind, code, axis half and device. Keys and mouse buttons get device -1 whatever the
// event says, so that the ids built on release in parse_input_event equal the ones stored on
// press.
Input::Source Input::source_of(const Binding& b, int device) {
    bool pad = b.type == Binding::Type::PadButton || b.type == Binding::Type::PadAxis;
    return {int(b.type), b.code, b.type == Binding::Type::PadAxis ? b.sign : 0, pad ? device : -1};
}

// Must follow every change to held. Strength is the largest among the sources, not their sum: a
// key at 1.0 and a stick at 0.4 give 1.0, and letting go of the key leaves 0.4 with no release
// edge. A press and release within one frame stamps both edges, so a quick tap is still seen.
void Input::refresh(ActionState& st) {
    bool was = st.pressed;
    st.pressed = !st.held.empty();
    st.strength = st.raw = 0.0;
    for (const auto& [src, v] : st.held) {
        st.strength = std::max(st.strength, v.first);
        st.raw = std::max(st.raw, v.second);
    }
    if (!was && st.pressed) st.pressed_frame = frame_;
    if (was && !st.pressed) st.released_frame = frame_;
}

void Input::set_source(const std::string& a, const Source& s, bool down, double strength, double raw) {
    auto& st = actions_[a];
    if (down) st.held[s] = {strength, raw};
    else st.held.erase(s);
    refresh(st);
}

void Input::release_where(const std::function<bool(const Source&)>& pred) {
    for (auto& [name, st] : actions_) {
        bool changed = false;
        for (auto it = st.held.begin(); it != st.held.end();) {
            if (pred(it->first)) { it = st.held.erase(it); changed = true; }
            else ++it;
        }
        if (changed) refresh(st);
    }
}

void Input::apply_devices(const InputEvent& ev) {
    switch (ev.kind) {
        case InputKind::Key:
            if (ev.scan_code == 0 && ev.key_code == 0) break;   // typed text only
            if (ev.pressed) {
                keys_.insert(ev.scan_code);
                key_codes_.insert(ev.key_code);
            } else {
                keys_.erase(ev.scan_code);
                key_codes_.erase(ev.key_code);
            }
            break;
        case InputKind::MouseButton:
            mouse_pos_ = ev.position;
            // Shifting a 32-bit mask by a number outside 0 to 31 is undefined, so other buttons
            // are left out of the mask; they can still drive actions through the map.
            if (ev.button >= 0 && ev.button < 32) {
                if (ev.pressed) mouse_buttons_ |= 1u << ev.button;
                else mouse_buttons_ &= ~(1u << ev.button);
            }
            break;
        case InputKind::MouseMotion:
        case InputKind::Wheel: mouse_pos_ = ev.position; break;
        case InputKind::PadButton: pad_buttons_[{ev.device, ev.button}] = ev.pressed; break;
        case InputKind::PadAxis:
            // std::clamp would pass NaN through, so non-finite readings become 0 first.
            pad_axes_[{ev.device, ev.axis}] = std::isfinite(ev.axis_value) ? std::clamp(ev.axis_value, -1.0, 1.0) : 0.0;
            break;
        case InputKind::Touch:
            if (ev.pressed) touches_[ev.finger] = ev.position;
            else touches_.erase(ev.finger);
            break;
        case InputKind::TouchDrag: touches_[ev.finger] = ev.position; break;
        case InputKind::Action: break;
    }
}

void Input::parse_input_event(const InputEvent& ev) {
    apply_devices(ev);

    // Sources the map has just set for an action. The sweep further down skips these, or it would
    // undo a press made by this same event.
    std::set<std::pair<std::string, Source>> touched;
    for (const auto& h : map_.match(ev)) {
        Source s = ev.kind == InputKind::Action ? Source{SRC_ACTION_EVENT, 0, 0, ev.device}
                                                : source_of(h.binding, ev.device);
        set_source(h.action, s, h.pressed, h.strength, h.raw);
        touched.insert({h.action, s});
    }

    // Letting go of a control lets go of it everywhere, even where its
    // binding was taken away while it was held (a rebind mid-press).
    std::vector<Source> ids;
    switch (ev.kind) {
        case InputKind::Key:
            if (!ev.pressed) {
                ids.push_back({int(Binding::Type::Key), ev.scan_code, 0, -1});
                ids.push_back({int(Binding::Type::KeyCode), ev.key_code, 0, -1});
            }
            break;
        case InputKind::MouseButton:
            if (!ev.pressed) ids.push_back({int(Binding::Type::MouseButton), ev.button, 0, -1});
            break;
        case InputKind::PadButton:
            if (!ev.pressed) ids.push_back({int(Binding::Type::PadButton), ev.button, 0, ev.device});
            break;
        case InputKind::PadAxis:
            // An axis sends no release event, so each movement sweeps both halves and drops a half
            // that is still held by an action the map did not report it for.
            ids.push_back({int(Binding::Type::PadAxis), ev.axis, 1, ev.device});
            ids.push_back({int(Binding::Type::PadAxis), ev.axis, -1, ev.device});
            break;
        default: break;
    }
    if (!ids.empty()) {
        for (auto& [name, st] : actions_) {
            bool changed = false;
            for (const auto& id : ids) {
                if (touched.count({name, id})) continue;
                changed |= st.held.erase(id) > 0;
            }
            if (changed) refresh(st);
        }
    }

    // The queued copy starts unhandled, whatever the caller's event said.
    queue_.push_back(ev);
    queue_.back().handled = false;
}

void Input::flush_events(const std::function<void(InputEvent&)>& deliver) {
    if (flushing_) return;   // a handler flushing again would reorder events
    flushing_ = true;
    size_t n = 0;
    while (!queue_.empty() && n++ < MAX_EVENTS_PER_FLUSH) {
        // The event leaves the queue before any handler runs, so a handler may add events; those
        // go to the back and are delivered in this same flush, up to the limit.
        InputEvent ev = std::move(queue_.front());
        queue_.pop_front();
        seen.emit(ev);
        // Listeners on seen come first, and deliver gets the event only while handled is still
        // false.
        if (!ev.handled && deliver) deliver(ev);
    }
    flushing_ = false;
}

bool Input::is_action_pressed(const std::string& a) const {
    auto it = actions_.find(a);
    return it != actions_.end() && it->second.pressed;
}

bool Input::is_action_just_pressed(const std::string& a) const {
    auto it = actions_.find(a);
    return it != actions_.end() && it->second.pressed_frame == frame_;
}

bool Input::is_action_just_released(const std::string& a) const {
    auto it = actions_.find(a);
    return it != actions_.end() && it->second.released_frame == frame_;
}

double Input::get_action_strength(const std::string& a) const {
    auto it = actions_.find(a);
    return it == actions_.end() ? 0.0 : it->second.strength;
}

double Input::get_action_raw_strength(const std::string& a) const {
    auto it = actions_.find(a);
    return it == actions_.end() ? 0.0 : it->second.raw;
}

double Input::get_axis(const std::string& negative, const std::string& positive) const {
    return get_action_strength(positive) - get_action_strength(negative);
}

Vec2 Input::get_vector(const std::string& left, const std::string& right, const std::string& up,
                       const std::string& down) const {
    Vec2 v{get_axis(left, right), get_axis(up, down)};
    double l = v.length();
    // Only lengths above 1 are scaled down: right and down held fully give (1, 1), which becomes
    // about (0.71, 0.71), while a light push of (0.3, 0.4) keeps its length of 0.5.
    return l > 1.0 ? v / l : v;
}

// An action has one manual source, so pressing again replaces the strength and a single
// action_release ends it. Strength 0 still counts as pressed, because refresh looks at whether a
// source is held, not at its value.
void Input::action_press(const std::string& a, double strength) {
    double s = std::isfinite(strength) ? std::clamp(strength, 0.0, 1.0) : 1.0;
    set_source(a, {SRC_MANUAL, 0, 0, -1}, true, s, s);
}

void Input::action_release(const std::string& a) {
    auto it = actions_.find(a);
    if (it == actions_.end()) return;
    // Bound controls that hold the action keep it pressed; only the manual source goes.
    if (it->second.held.erase({SRC_MANUAL, 0, 0, -1})) refresh(it->second);
}

// Passing false spares the presses made by action_press. Device state is cleared either way, while
// pads stay connected and queued events stay queued.
void Input::release_all(bool held_by_hand) {
    const Source manual{SRC_MANUAL, 0, 0, -1};
    release_where([&](const Source& s) { return held_by_hand || s != manual; });
    keys_.clear();
    key_codes_.clear();
    mouse_buttons_ = 0;
    for (auto& [k, v] : pad_buttons_) v = false;
    for (auto& [k, v] : pad_axes_) v = 0.0;
    touches_.clear();
}

bool Input::is_pad_button_pressed(int device, int button) const {
    auto it = pad_buttons_.find({device, button});
    return it != pad_buttons_.end() && it->second;
}

double Input::get_pad_axis(int device, int axis) const {
    auto it = pad_axes_.find({device, axis});
    return it == pad_axes_.end() ? 0.0 : it->second;
}

Vec2 Input::get_touch_position(int finger) const {
    auto it = touches_.find(finger);
    return it == touches_.end() ? Vec2{} : it->second;
}

void Input::pad_connected(int device, const std::string& name) {
    pads_[device] = name;
    pad_connection_changed.emit(device, true);
}

void Input::pad_disconnected(int device) {
    // An unknown device ends here, so a repeated disconnect sends no second signal.
    if (!pads_.erase(device)) return;
    release_where([device](const Source& s) {
        int kind = std::get<0>(s);
        bool pad = kind == int(Binding::Type::PadButton) || kind == int(Binding::Type::PadAxis);
        // The kind is tested as well because sources from action events also store a device
        // number, and those must stay held.
        return pad && std::get<3>(s) == device;
    });
    std::erase_if(pad_buttons_, [device](const auto& kv) { return kv.first.first == device; });
    std::erase_if(pad_axes_, [device](const auto& kv) { return kv.first.first == device; });
    // Sent last, so listeners already find the pad gone and its actions let go.
    pad_connection_changed.emit(device, false);
}

std::vector<int> Input::get_connected_pads() const {
    std::vector<int> out;
    for (const auto& [d, n] : pads_) out.push_back(d);
    return out;
}

std::string Input::get_pad_name(int device) const {
    auto it = pads_.find(device);
    return it == pads_.end() ? std::string{} : it->second;
}

}  // namespace eng
