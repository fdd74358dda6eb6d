#pragma once
// The device side of input: turns SDL events into InputEvents (window
// positions mapped onto the canvas through the current stretch), keeps the
// game controllers open (SDL's controller mappings), vibrates them where
// they can, and sets a custom mouse cursor from an image.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/image/image.hpp"
#include "engine/input/input_event.hpp"

union SDL_Event;
struct _SDL_GameController;
struct SDL_Cursor;

namespace eng {

class Input;

class SdlInput {
public:
    // A trigger that a pad cannot push all the way still reaches full travel
    // from here on, so "fully pressed" bindings work on every pad.
    static constexpr double TRIGGER_FULL = 0.99;

    SdlInput() = default;
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Where the canvas lies in the window, in window coordinates (the ones
    // SDL gives mouse events in), and the window's size.
    void set_viewport(const Rect2& view_in_window, Vec2 canvas_size, Vec2 window_size);
    Vec2 window_to_canvas(Vec2 window_pos) const;
    Vec2 canvas_to_window(Vec2 canvas_pos) const;

    // Appends the events one SDL event makes (none for events that are not
    // input). Controller arrivals and departures are opened or closed here
    // and reported to `input`. Typed text joins the key press before it in
    // `out`, so translate a whole batch into one vector before parsing it.
    void translate(const SDL_Event& e, std::vector<InputEvent>& out, Input* input = nullptr);

    // --- game controllers (by SDL instance id) ---------------------------------
    // Adds controller mappings from a text file in SDL's mapping format;
    // the number added, or -1 when the file cannot be read.
    int add_pad_mappings(const std::string& path);
    bool has_vibration(int device) const;
    // Weak and strong motor in 0..1 for `ms` milliseconds; false where the
    // device cannot vibrate.
    bool vibrate(int device, double weak, double strong, int ms);
    void stop_vibration(int device);
    std::string pad_name(int device) const;
    void close_pads();

    // --- pointer ----------------------------------------------------------------
    // Installs the image as the mouse cursor with its hot spot in image
    // pixels; an empty image gives an empty 16 by 16 cursor. False without a
    // video system or when SDL refuses.
    bool set_cursor_image(const Image& img, Vec2 hotspot);
    void reset_cursor();   // back to the system arrow
    void set_cursor_visible(bool on);
    // Whether the system also makes mouse events from touches.
    void set_touch_mouse_events(bool on);

private:
    int finger_index(int64_t finger_id, bool up);
    void open_pad(int joystick_index, Input* input);
    void close_pad(int instance_id, Input* input);

    Rect2 view_{0, 0, 640, 360};
    Vec2 canvas_{640, 360};
    Vec2 window_{640, 360};
    Vec2 last_mouse_window_;
    std::map<int, _SDL_GameController*> pads_;
    std::map<int64_t, int> fingers_;
    SDL_Cursor* cursor_ = nullptr;
};

}  // namespace eng
