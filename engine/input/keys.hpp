#pragma once
// The engine's key numbering. Printable keys use the upper-case character
// they carry on a US keyboard (W is 87, Space is 32); every other key is
// KEY_SPECIAL plus a fixed small number. The numbers are stored in settings
// files, so they never change.
//
// A physical key (InputEvent::scan_code) is the place on the keyboard, the
// same number whatever the layout; a key code (InputEvent::key_code) is the
// key that the current layout puts there, in the same numbering.
#include <cstdint>
#include <string>

namespace eng {

enum Key : int32_t {
    KEY_NONE = 0,
    KEY_SPACE = 32,
    KEY_APOSTROPHE = 39,
    KEY_COMMA = 44,
    KEY_MINUS = 45,
    KEY_PERIOD = 46,
    KEY_SLASH = 47,
    KEY_0 = 48, KEY_1, KEY_2, KEY_3, KEY_4, KEY_5, KEY_6, KEY_7, KEY_8, KEY_9,
    KEY_SEMICOLON = 59,
    KEY_EQUAL = 61,
    KEY_A = 65, KEY_B, KEY_C, KEY_D, KEY_E, KEY_F, KEY_G, KEY_H, KEY_I, KEY_J, KEY_K, KEY_L, KEY_M,
    KEY_N, KEY_O, KEY_P, KEY_Q, KEY_R, KEY_S, KEY_T, KEY_U, KEY_V, KEY_W, KEY_X, KEY_Y, KEY_Z,
    KEY_BRACKETLEFT = 91,
    KEY_BACKSLASH = 92,
    KEY_BRACKETRIGHT = 93,
    KEY_QUOTELEFT = 96,

    KEY_SPECIAL = 1 << 22,
    KEY_ESCAPE = KEY_SPECIAL | 1,
    KEY_TAB = KEY_SPECIAL | 2,
    KEY_BACKSPACE = KEY_SPECIAL | 3,
    KEY_ENTER = KEY_SPECIAL | 4,
    KEY_KP_ENTER = KEY_SPECIAL | 5,
    KEY_INSERT = KEY_SPECIAL | 6,
    KEY_DELETE = KEY_SPECIAL | 7,
    KEY_PAUSE = KEY_SPECIAL | 8,
    KEY_PRINT = KEY_SPECIAL | 9,
    KEY_HOME = KEY_SPECIAL | 10,
    KEY_END = KEY_SPECIAL | 11,
    KEY_LEFT = KEY_SPECIAL | 12,
    KEY_UP = KEY_SPECIAL | 13,
    KEY_RIGHT = KEY_SPECIAL | 14,
    KEY_DOWN = KEY_SPECIAL | 15,
    KEY_PAGEUP = KEY_SPECIAL | 16,
    KEY_PAGEDOWN = KEY_SPECIAL | 17,
    KEY_SHIFT = KEY_SPECIAL | 18,
    KEY_CTRL = KEY_SPECIAL | 19,
    KEY_ALT = KEY_SPECIAL | 20,
    KEY_META = KEY_SPECIAL | 21,
    KEY_CAPSLOCK = KEY_SPECIAL | 22,
    KEY_NUMLOCK = KEY_SPECIAL | 23,
    KEY_SCROLLLOCK = KEY_SPECIAL | 24,
    KEY_MENU = KEY_SPECIAL | 25,
    KEY_BACK = KEY_SPECIAL | 26,       // the system's go-back key (phones)
    KEY_F1 = KEY_SPECIAL | 32,         // F1 .. F24 follow in order
    KEY_F2, KEY_F3, KEY_F4, KEY_F5, KEY_F6, KEY_F7, KEY_F8, KEY_F9, KEY_F10, KEY_F11, KEY_F12,
    KEY_F24 = KEY_F1 + 23,
    KEY_KP_0 = KEY_SPECIAL | 64,       // keypad digits 0 .. 9 follow in order
    KEY_KP_9 = KEY_KP_0 + 9,
    KEY_KP_MULTIPLY = KEY_SPECIAL | 74,
    KEY_KP_DIVIDE = KEY_SPECIAL | 75,
    KEY_KP_SUBTRACT = KEY_SPECIAL | 76,
    KEY_KP_ADD = KEY_SPECIAL | 77,
    KEY_KP_PERIOD = KEY_SPECIAL | 78,
};

// Mouse buttons, SDL's numbering.
enum MouseButton : int {
    MOUSE_LEFT = 1,
    MOUSE_MIDDLE = 2,
    MOUSE_RIGHT = 3,
    MOUSE_X1 = 4,
    MOUSE_X2 = 5,
};

// Game-controller buttons and axes, in SDL's controller-mapping layout
// (positions, not labels: PAD_A is the bottom face button on every pad).
enum PadButton : int {
    PAD_A = 0, PAD_B, PAD_X, PAD_Y, PAD_BACK, PAD_GUIDE, PAD_START,
    PAD_LEFT_STICK, PAD_RIGHT_STICK, PAD_LEFT_SHOULDER, PAD_RIGHT_SHOULDER,
    PAD_DPAD_UP, PAD_DPAD_DOWN, PAD_DPAD_LEFT, PAD_DPAD_RIGHT,
    PAD_BUTTON_COUNT = 21,
};
enum PadAxis : int {
    PAD_LEFT_X = 0, PAD_LEFT_Y, PAD_RIGHT_X, PAD_RIGHT_Y, PAD_TRIGGER_LEFT, PAD_TRIGGER_RIGHT,
    PAD_AXIS_COUNT,
};

// SDL scan code -> physical key number (KEY_NONE for keys we do not number).
int key_from_scancode(int sdl_scancode);
// Physical key number -> SDL scan code (0 when none).
int scancode_from_key(int key);
// SDL key code (what the layout produces) -> key number.
int key_from_sdl_keycode(int sdl_keycode);
// The key the current keyboard layout puts on a physical key; without a
// video system (headless) the US layout is assumed, so the key itself.
int layout_key(int physical_key);
// Display name: the character for printable keys ("W", "1", "Space" for the
// space bar), an English word for the others ("Escape", "Left", "Kp Enter",
// "F11"); "" for KEY_NONE and numbers we do not know.
std::string key_name(int key);
// Reverse of key_name, case-insensitive; KEY_NONE when unknown.
int key_from_name(const std::string& name);
bool is_printable_key(int key);

}  // namespace eng
