#pragma once
// The polled input state: which actions, keys, mouse and pad buttons are
// held, and what changed this frame.
//
// Every event, from a device or made up by the game, goes through
// parse_input_event: the state changes at once (so code polling later in the
// same frame sees it) and the event is queued for the object tree, which
// gets it in order through flush_events. "Just pressed" and "just released"
// are true during the frame in which the change happened, even when a press
// and its release both fall in one frame (a tap is never lost).
//
// An action stays pressed while any of its controls is held; its strength is
// the strongest of them. action_press / action_release hold an action by
// hand without any event (developer runs, touch buttons that hold).
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"
#include "engine/input/input_event.hpp"
#include "engine/input/input_map.hpp"

namespace eng {

class Input {
public:
    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;
    static Input* current();   // the Input made last and still alive

    InputMap& map() { return map_; }
    const InputMap& map() const { return map_; }

    // --- frames ---------------------------------------------------------------
    // Starts a new frame: what changed before this call is no longer "just".
    void begin_frame();
    uint64_t frame() const { return frame_; }

    // --- events -----------------------------------------------------------------
    void parse_input_event(const InputEvent& ev);
    // Hands the queued events out in order; events parsed while this runs
    // (a handler that makes up another event) are handed out in the same call.
    // Before each one, `seen` runs; a handler that marks the event handled
    // there keeps it from `deliver`.
    void flush_events(const std::function<void(InputEvent&)>& deliver);
    size_t pending_events() const { return queue_.size(); }
    Signal<InputEvent&> seen;

    // Questions about one event, through the action map.
    bool event_is_action(const InputEvent& ev, const std::string& a) const { return map_.event_is_action(ev, a); }
    bool event_is_action_pressed(const InputEvent& ev, const std::string& a, bool allow_echo = false) const {
        return map_.event_is_action_pressed(ev, a, allow_echo);
    }
    bool event_is_action_released(const InputEvent& ev, const std::string& a) const {
        return map_.event_is_action_released(ev, a);
    }

    // --- actions ------------------------------------------------------------------
    bool is_action_pressed(const std::string& a) const;
    bool is_action_just_pressed(const std::string& a) const;
    bool is_action_just_released(const std::string& a) const;
    double get_action_strength(const std::string& a) const;       // from the dead zone, 0..1
    double get_action_raw_strength(const std::string& a) const;   // the control's own travel, 0..1
    // strength(positive) - strength(negative), and the four-way vector of
    // them, limited to length 1.
    double get_axis(const std::string& negative, const std::string& positive) const;
    Vec2 get_vector(const std::string& left, const std::string& right, const std::string& up,
                    const std::string& down) const;
    void action_press(const std::string& a, double strength = 1.0);
    void action_release(const std::string& a);
    // Lets go of everything: keys, buttons, pads, touches and, unless told
    // otherwise, the holds made by action_press (the window lost focus, the
    // control scheme changed).
    void release_all(bool held_by_hand = true);

    // --- devices ----------------------------------------------------------------
    bool is_key_pressed(int physical_key) const { return keys_.count(physical_key) > 0; }
    bool is_key_label_pressed(int key_code) const { return key_codes_.count(key_code) > 0; }
    bool is_mouse_button_pressed(int button) const { return (mouse_buttons_ >> (button & 31)) & 1u; }
    Vec2 get_mouse_position() const { return mouse_pos_; }   // canvas coordinates
    void set_mouse_position(Vec2 p) { mouse_pos_ = p; }      // for a warped pointer
    bool is_pad_button_pressed(int device, int button) const;
    double get_pad_axis(int device, int axis) const;
    bool is_touch_down(int finger) const { return touches_.count(finger) > 0; }
    Vec2 get_touch_position(int finger) const;

    // Pads, by SDL instance id; the translator reports them.
    void pad_connected(int device, const std::string& name);
    void pad_disconnected(int device);
    std::vector<int> get_connected_pads() const;
    std::string get_pad_name(int device) const;
    Signal<int, bool> pad_connection_changed;   // device, connected

private:
    // Where a press comes from: a binding's control on one device, the
    // action's own events, or a hand-made hold.
    using Source = std::tuple<int, int, int, int>;   // kind, code, sign, device
    struct ActionState {
        std::map<Source, std::pair<double, double>> held;   // strength, raw
        bool pressed = false;
        double strength = 0.0, raw = 0.0;
        uint64_t pressed_frame = UINT64_MAX, released_frame = UINT64_MAX;
    };
    static Source source_of(const Binding& b, int device);
    void set_source(const std::string& a, const Source& s, bool down, double strength, double raw);
    void refresh(ActionState& st);
    void apply_devices(const InputEvent& ev);
    void release_where(const std::function<bool(const Source&)>& pred);

    InputMap map_;
    uint64_t frame_ = 0;
    std::unordered_map<std::string, ActionState> actions_;
    std::deque<InputEvent> queue_;
    std::set<int> keys_, key_codes_;
    uint32_t mouse_buttons_ = 0;
    Vec2 mouse_pos_{-100, -100};
    std::map<std::pair<int, int>, bool> pad_buttons_;
    std::map<std::pair<int, int>, double> pad_axes_;
    std::map<int, std::string> pads_;
    std::map<int, Vec2> touches_;
    bool flushing_ = false;
};

}  // namespace eng
