/*
 * Turns SDL events into engine InputEvents and owns the SDL objects behind them: the opened
 * controllers and the custom cursor. Positions arrive in window coordinates and go through the
 * view stored by set_viewport, so that call has to precede translate whenever the layout changes.
 * Controllers sit in pads_ under their instance id, the same id their button and axis events
 * carry, and the vibration and name calls look them up there. Fingers hold small indices in
 * fingers_ until they lift.
 */
#include "engine/input/sdl_input.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/utf8.hpp"
#include "engine/input/input.hpp"
#include "engine/input/keys.hpp"

namespace eng {
namespace {

// UTF-8 text -> code points; broken bytes and control characters are skipped.
std::vector<char32_t> decode_utf8(const char* s) {
    std::vector<char32_t> out;
    const std::string_view text(s);
    // The loop has no step of its own: it ends because utf8::next moves i forward through the
    // reference.
    for (size_t i = 0; i < text.size();) {
        bool ok = true;
        const char32_t cp = utf8::next(text, i, &ok);
        if (ok && cp >= 0x20 && cp != 0x7F) out.push_back(cp);
    }
    return out;
}

// SDL's KMOD masks cover the left and right key together, so either Shift sets ev.shift.
void set_mods(InputEvent& ev, uint16_t mod) {
    ev.shift = mod & KMOD_SHIFT;
    ev.ctrl = mod & KMOD_CTRL;
    ev.alt = mod & KMOD_ALT;
    ev.meta = mod & KMOD_GUI;
}

double axis_value(int axis, int16_t raw) {
    // The raw range is lopsided: -32768 gives about -1.00003, which the clamp brings back to -1,
    // while 32767 gives exactly 1.
    double v = std::clamp(double(raw) / 32767.0, -1.0, 1.0);
    if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
        v = std::max(v, 0.0);
        // Raw 32440 gives 0.99002 and snaps to 1.0; 32439 gives 0.98999 and stays as it is. Sticks
        // are not snapped.
        if (v >= SdlInput::TRIGGER_FULL) v = 1.0;
    }
    return v;
}

}  // namespace

// The pads and the cursor belong to this object, so it has to be destroyed while SDL is still
// running.
SdlInput::~SdlInput() {
    close_pads();
    if (cursor_) SDL_FreeCursor(cursor_);
}

void SdlInput::set_viewport(const Rect2& view, Vec2 canvas_size, Vec2 window_size) {
    view_ = view;
    canvas_ = canvas_size;
    window_ = window_size;
}

// Takes off the view's offset, then scales. With a view at (0, 60) of size 1280 by 720 and a 640
// by 360 canvas, window point (640, 420) becomes (320, 180). Points beside the view land outside
// the canvas, and a view without area returns the point unchanged instead of dividing by zero.
Vec2 SdlInput::window_to_canvas(Vec2 p) const {
    if (view_.size.x <= 0 || view_.size.y <= 0) return p;
    return {(p.x - view_.pos.x) * canvas_.x / view_.size.x, (p.y - view_.pos.y) * canvas_.y / view_.size.y};
}

// The inverse of window_to_canvas; here the canvas size is the divisor, so that is what the guard
// checks.
Vec2 SdlInput::canvas_to_window(Vec2 p) const {
    if (canvas_.x <= 0 || canvas_.y <= 0) return p;
    return {view_.pos.x + p.x * view_.size.x / canvas_.x, view_.pos.y + p.y * view_.size.y / canvas_.y};
}

// Swaps SDL's finger id for a small index that stays the same while the finger is down. An id not
// seen before gets an index whichever event brings it. On a lift the entry goes only after its
// index is read, so the release still carries it and a later finger can reuse it.
int SdlInput::finger_index(int64_t id, bool up) {
    int idx = 0;
    if (auto it = fingers_.find(id); it != fingers_.end()) {
        idx = it->second;
    } else {
        // The lowest index no finger on the screen uses.
        std::vector<int> used;
        for (const auto& [f, i] : fingers_) used.push_back(i);
        // The map is ordered by finger id, not by index, and the gap search needs ascending
        // indices. With 0 and 2 in use, 0 moves idx to 1, then 2 is larger and ends the search, so
        // the new finger gets 1.
        std::sort(used.begin(), used.end());
        for (int u : used) {
            if (u == idx) ++idx;
            else if (u > idx) break;
        }
        fingers_[id] = idx;
    }
    if (up) fingers_.erase(id);
    return idx;
}

void SdlInput::translate(const SDL_Event& e, std::vector<InputEvent>& out, Input* input) {
    // Relative motion needs the scale but not the offset. A 1280 wide view of a 640 wide canvas
    // gives 0.5, so 10 window pixels become 5.
    const double sx = view_.size.x > 0 ? canvas_.x / view_.size.x : 1.0;
    const double sy = view_.size.y > 0 ? canvas_.y / view_.size.y : 1.0;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            InputEvent ev;
            ev.kind = InputKind::Key;
            ev.scan_code = key_from_scancode(e.key.keysym.scancode);
            ev.key_code = key_from_sdl_keycode(e.key.keysym.sym);
            ev.pressed = e.type == SDL_KEYDOWN;
            ev.echo = e.key.repeat != 0;
            set_mods(ev, e.key.keysym.mod);
            out.push_back(ev);
            break;
        }
        case SDL_TEXTINPUT: {
            bool first = true;
            for (char32_t cp : decode_utf8(e.text.text)) {
                // Text joins a press only if that press is the last event in `out` and has no
                // character yet; a release in between makes it stand alone. When one text event
                // brings two code points, the press takes the first and the second gets an event
                // of its own.
                if (first && !out.empty() && out.back().kind == InputKind::Key && out.back().pressed &&
                    out.back().character == 0 && out.back().scan_code != 0) {
                    out.back().character = cp;
                } else {
                    InputEvent ev = InputEvent::make_key(0, true, false, cp);
                    ev.key_code = 0;
                    out.push_back(ev);
                }
                first = false;
            }
            break;
        }
        case SDL_MOUSEMOTION: {
            // Kept in window coordinates because wheel events take their position from it and map
            // it through the view in force at that time.
            last_mouse_window_ = {double(e.motion.x), double(e.motion.y)};
            InputEvent ev = InputEvent::make_mouse_motion(window_to_canvas(last_mouse_window_),
                                                          {e.motion.xrel * sx, e.motion.yrel * sy});
            // SDL gives this id to mouse events it makes from touches, which lets a receiver tell
            // them from a real mouse.
            ev.emulated = e.motion.which == SDL_TOUCH_MOUSEID;
            set_mods(ev, uint16_t(SDL_GetModState()));
            out.push_back(ev);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            last_mouse_window_ = {double(e.button.x), double(e.button.y)};
            InputEvent ev = InputEvent::make_mouse_button(e.button.button, e.type == SDL_MOUSEBUTTONDOWN,
                                                          window_to_canvas(last_mouse_window_));
            ev.emulated = e.button.which == SDL_TOUCH_MOUSEID;
            set_mods(ev, uint16_t(SDL_GetModState()));
            out.push_back(ev);
            break;
        }
        case SDL_MOUSEWHEEL: {
            // With flipped scrolling SDL reports both axes reversed; the factor turns them back.
            double dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0 : 1.0;
            InputEvent ev = InputEvent::make_wheel({e.wheel.x * dir, e.wheel.y * dir},
                                                   window_to_canvas(last_mouse_window_));
            ev.emulated = e.wheel.which == SDL_TOUCH_MOUSEID;
            set_mods(ev, uint16_t(SDL_GetModState()));
            out.push_back(ev);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            bool down = e.type == SDL_FINGERDOWN, up = e.type == SDL_FINGERUP;
            int idx = finger_index(e.tfinger.fingerId, up);
            // SDL gives finger positions as fractions of the window, so they become window
            // coordinates first and then map like a mouse position.
            Vec2 pos = window_to_canvas({e.tfinger.x * window_.x, e.tfinger.y * window_.y});
            if (e.type == SDL_FINGERMOTION) {
                out.push_back(InputEvent::make_touch_drag(
                    idx, pos, {e.tfinger.dx * window_.x * sx, e.tfinger.dy * window_.y * sy}));
            } else {
                out.push_back(InputEvent::make_touch(idx, down, pos));
            }
            break;
        }
        // Here `which` is a device index, while the removal event below carries an instance id, so
        // open_pad and close_pad take different kinds of number.
        case SDL_CONTROLLERDEVICEADDED: open_pad(e.cdevice.which, input); break;
        case SDL_CONTROLLERDEVICEREMOVED: close_pad(e.cdevice.which, input); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            out.push_back(InputEvent::make_pad_button(e.cbutton.which, e.cbutton.button,
                                                      e.type == SDL_CONTROLLERBUTTONDOWN));
            break;
        case SDL_CONTROLLERAXISMOTION:
            out.push_back(InputEvent::make_pad_axis(e.caxis.which, e.caxis.axis, axis_value(e.caxis.axis, e.caxis.value)));
            break;
        default: break;
    }
}

void SdlInput::open_pad(int index, Input* input) {
    if (!SDL_IsGameController(index)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(index);
    if (!pad) {
        log_error("input", "cannot open game controller " + std::to_string(index) + ": " + SDL_GetError());
        return;
    }
    int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (pads_.count(id)) {   // the start-up scan and the arrival event both report it
        // SDL counts the opens of a device, so this gives back only the extra one and the pad in
        // pads_ stays open.
        SDL_GameControllerClose(pad);
        return;
    }
    pads_[id] = pad;
    // The pad is already in pads_ when Input hears of it, so pad_name and has_vibration work for
    // this id from then on.
    if (input) {
        const char* name = SDL_GameControllerName(pad);
        input->pad_connected(id, name ? name : "");
    }
}

void SdlInput::close_pad(int id, Input* input) {
    auto it = pads_.find(id);
    // An id that was not opened, or that close_pads has already let go, is ignored and not
    // reported.
    if (it == pads_.end()) return;
    SDL_GameControllerClose(it->second);
    pads_.erase(it);
    if (input) input->pad_disconnected(id);
}

void SdlInput::close_pads() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    pads_.clear();
}

int SdlInput::add_pad_mappings(const std::string& path) {
    // Without a running controller subsystem the result is -1 too, the same as for an unreadable
    // file.
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return -1;
    return SDL_GameControllerAddMappingsFromFile(path.c_str());
}

bool SdlInput::has_vibration(int device) const {
    auto it = pads_.find(device);
    return it != pads_.end() && SDL_GameControllerHasRumble(it->second);
}

bool SdlInput::vibrate(int device, double weak, double strong, int ms) {
    auto it = pads_.find(device);
    if (it == pads_.end() || !SDL_GameControllerHasRumble(it->second)) return false;
    // Scales 0..1 to SDL's 16-bit strength, so 0.5 gives 32767. Clamping comes first because
    // converting an out-of-range double to uint16_t is undefined.
    auto motor = [](double v) { return uint16_t(std::clamp(v, 0.0, 1.0) * 65535.0); };
    // A negative time becomes 0; cast directly it would wrap to a huge unsigned duration.
    return SDL_GameControllerRumble(it->second, motor(weak), motor(strong), uint32_t(std::max(ms, 0))) == 0;
}

void SdlInput::stop_vibration(int device) {
    auto it = pads_.find(device);
    if (it != pads_.end()) SDL_GameControllerRumble(it->second, 0, 0, 0);
}

std::string SdlInput::pad_name(int device) const {
    auto it = pads_.find(device);
    if (it == pads_.end()) return "";
    const char* n = SDL_GameControllerName(it->second);
    return n ? n : "";
}

bool SdlInput::set_cursor_image(const Image& img, Vec2 hotspot) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    // An empty image gives an empty cursor rather than none.
    static const std::vector<uint8_t> blank(16 * 16 * 4, 0);
    const bool empty = img.empty();
    const int w = empty ? 16 : img.width(), h = empty ? 16 : img.height();
    // The surface steps w * 4 bytes per row, so the image has to hold four-byte pixels with no
    // padding between rows.
    const uint8_t* px = empty ? blank.data() : img.bytes().data();
    // SDL reads the pixels only while making the cursor; the surface need not outlive it.
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(px), w, h, 32, w * 4,
                                                           SDL_PIXELFORMAT_RGBA32);
    if (!surf) return false;
    // SDL refuses a hot spot outside the image, so x = 16 on a 16 pixel wide cursor becomes 15.
    int hx = std::clamp(int(hotspot.x), 0, w - 1);
    int hy = std::clamp(int(hotspot.y), 0, h - 1);
    SDL_Cursor* c = SDL_CreateColorCursor(surf, hx, hy);
    SDL_FreeSurface(surf);
    if (!c) return false;
    // The new cursor is current before the old one is freed. The failure returns above come
    // earlier, so they leave the previous cursor installed and owned.
    SDL_SetCursor(c);
    if (cursor_) SDL_FreeCursor(cursor_);
    cursor_ = c;
    return true;
}

void SdlInput::reset_cursor() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    // The default cursor belongs to SDL, so it is not stored in cursor_, where the destructor
    // would free it.
    SDL_SetCursor(SDL_GetDefaultCursor());
    if (cursor_) SDL_FreeCursor(cursor_);
    cursor_ = nullptr;
}

void SdlInput::set_cursor_visible(bool on) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(on ? SDL_ENABLE : SDL_DISABLE);
}

void SdlInput::set_touch_mouse_events(bool on) { SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, on ? "1" : "0"); }

}  // namespace eng
