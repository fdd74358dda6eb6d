/*
 * Translates between SDL scan codes, SDL key codes, the engine's own key numbers and display
 * names. One table of rows feeds the lookups: scan codes go through an array built from it, while
 * key numbers and names are found by walking the rows, where the first match wins. SDL key codes
 * are mostly handled by arithmetic and fall back on the scan code array for keys without a
 * character. layout_key chains these steps to ask SDL what the current layout puts on a physical
 * key.
 */
#include "engine/input/keys.hpp"

#include <SDL.h>

#include <array>
#include <cctype>
#include <utility>

#include "engine/core/utf8.hpp"

namespace eng {
namespace {

// One link between a scan code, a key number and a name. Several rows may share a key, but a scan
// code should appear once, because a later row would overwrite an earlier one in the scan code
// array.
struct KeyRow { int scancode; int key; const char* name; };

// One row per numbered key; where two scan codes give one key (left and
// right Shift), the first row is the one a key maps back to.
const KeyRow ROWS[] = {
    {SDL_SCANCODE_SPACE, KEY_SPACE, "Space"},
    {SDL_SCANCODE_APOSTROPHE, KEY_APOSTROPHE, "'"},
    {SDL_SCANCODE_COMMA, KEY_COMMA, ","},
    {SDL_SCANCODE_MINUS, KEY_MINUS, "-"},
    {SDL_SCANCODE_PERIOD, KEY_PERIOD, "."},
    {SDL_SCANCODE_SLASH, KEY_SLASH, "/"},
    {SDL_SCANCODE_0, KEY_0, "0"}, {SDL_SCANCODE_1, KEY_1, "1"}, {SDL_SCANCODE_2, KEY_2, "2"},
    {SDL_SCANCODE_3, KEY_3, "3"}, {SDL_SCANCODE_4, KEY_4, "4"}, {SDL_SCANCODE_5, KEY_5, "5"},
    {SDL_SCANCODE_6, KEY_6, "6"}, {SDL_SCANCODE_7, KEY_7, "7"}, {SDL_SCANCODE_8, KEY_8, "8"},
    {SDL_SCANCODE_9, KEY_9, "9"},
    {SDL_SCANCODE_SEMICOLON, KEY_SEMICOLON, ";"},
    {SDL_SCANCODE_EQUALS, KEY_EQUAL, "="},
    {SDL_SCANCODE_A, KEY_A, "A"}, {SDL_SCANCODE_B, KEY_B, "B"}, {SDL_SCANCODE_C, KEY_C, "C"},
    {SDL_SCANCODE_D, KEY_D, "D"}, {SDL_SCANCODE_E, KEY_E, "E"}, {SDL_SCANCODE_F, KEY_F, "F"},
    {SDL_SCANCODE_G, KEY_G, "G"}, {SDL_SCANCODE_H, KEY_H, "H"}, {SDL_SCANCODE_I, KEY_I, "I"},
    {SDL_SCANCODE_J, KEY_J, "J"}, {SDL_SCANCODE_K, KEY_K, "K"}, {SDL_SCANCODE_L, KEY_L, "L"},
    {SDL_SCANCODE_M, KEY_M, "M"}, {SDL_SCANCODE_N, KEY_N, "N"}, {SDL_SCANCODE_O, KEY_O, "O"},
    {SDL_SCANCODE_P, KEY_P, "P"}, {SDL_SCANCODE_Q, KEY_Q, "Q"}, {SDL_SCANCODE_R, KEY_R, "R"},
    {SDL_SCANCODE_S, KEY_S, "S"}, {SDL_SCANCODE_T, KEY_T, "T"}, {SDL_SCANCODE_U, KEY_U, "U"},
    {SDL_SCANCODE_V, KEY_V, "V"}, {SDL_SCANCODE_W, KEY_W, "W"}, {SDL_SCANCODE_X, KEY_X, "X"},
    {SDL_SCANCODE_Y, KEY_Y, "Y"}, {SDL_SCANCODE_Z, KEY_Z, "Z"},
    {SDL_SCANCODE_LEFTBRACKET, KEY_BRACKETLEFT, "["},
    {SDL_SCANCODE_BACKSLASH, KEY_BACKSLASH, "\\"},
    {SDL_SCANCODE_NONUSHASH, KEY_BACKSLASH, "\\"},
    {SDL_SCANCODE_RIGHTBRACKET, KEY_BRACKETRIGHT, "]"},
    {SDL_SCANCODE_GRAVE, KEY_QUOTELEFT, "`"},
    {SDL_SCANCODE_ESCAPE, KEY_ESCAPE, "Escape"},
    {SDL_SCANCODE_TAB, KEY_TAB, "Tab"},
    {SDL_SCANCODE_BACKSPACE, KEY_BACKSPACE, "Backspace"},
    {SDL_SCANCODE_RETURN, KEY_ENTER, "Enter"},
    {SDL_SCANCODE_RETURN2, KEY_ENTER, "Enter"},
    {SDL_SCANCODE_KP_ENTER, KEY_KP_ENTER, "Kp Enter"},
    {SDL_SCANCODE_INSERT, KEY_INSERT, "Insert"},
    {SDL_SCANCODE_DELETE, KEY_DELETE, "Delete"},
    {SDL_SCANCODE_PAUSE, KEY_PAUSE, "Pause"},
    {SDL_SCANCODE_PRINTSCREEN, KEY_PRINT, "Print"},
    {SDL_SCANCODE_HOME, KEY_HOME, "Home"},
    {SDL_SCANCODE_END, KEY_END, "End"},
    {SDL_SCANCODE_LEFT, KEY_LEFT, "Left"},
    {SDL_SCANCODE_UP, KEY_UP, "Up"},
    {SDL_SCANCODE_RIGHT, KEY_RIGHT, "Right"},
    {SDL_SCANCODE_DOWN, KEY_DOWN, "Down"},
    {SDL_SCANCODE_PAGEUP, KEY_PAGEUP, "PageUp"},
    {SDL_SCANCODE_PAGEDOWN, KEY_PAGEDOWN, "PageDown"},
    {SDL_SCANCODE_LSHIFT, KEY_SHIFT, "Shift"},
    {SDL_SCANCODE_RSHIFT, KEY_SHIFT, "Shift"},
    {SDL_SCANCODE_LCTRL, KEY_CTRL, "Ctrl"},
    {SDL_SCANCODE_RCTRL, KEY_CTRL, "Ctrl"},
    {SDL_SCANCODE_LALT, KEY_ALT, "Alt"},
    {SDL_SCANCODE_RALT, KEY_ALT, "Alt"},
    {SDL_SCANCODE_LGUI, KEY_META, "Meta"},
    {SDL_SCANCODE_RGUI, KEY_META, "Meta"},
    {SDL_SCANCODE_CAPSLOCK, KEY_CAPSLOCK, "CapsLock"},
    {SDL_SCANCODE_NUMLOCKCLEAR, KEY_NUMLOCK, "NumLock"},
    {SDL_SCANCODE_SCROLLLOCK, KEY_SCROLLLOCK, "ScrollLock"},
    {SDL_SCANCODE_APPLICATION, KEY_MENU, "Menu"},
    {SDL_SCANCODE_MENU, KEY_MENU, "Menu"},
    {SDL_SCANCODE_AC_BACK, KEY_BACK, "Back"},
    {SDL_SCANCODE_F1, KEY_F1, "F1"}, {SDL_SCANCODE_F2, KEY_F1 + 1, "F2"},
    {SDL_SCANCODE_F3, KEY_F1 + 2, "F3"}, {SDL_SCANCODE_F4, KEY_F1 + 3, "F4"},
    {SDL_SCANCODE_F5, KEY_F1 + 4, "F5"}, {SDL_SCANCODE_F6, KEY_F1 + 5, "F6"},
    {SDL_SCANCODE_F7, KEY_F1 + 6, "F7"}, {SDL_SCANCODE_F8, KEY_F1 + 7, "F8"},
    {SDL_SCANCODE_F9, KEY_F1 + 8, "F9"}, {SDL_SCANCODE_F10, KEY_F1 + 9, "F10"},
    {SDL_SCANCODE_F11, KEY_F1 + 10, "F11"}, {SDL_SCANCODE_F12, KEY_F1 + 11, "F12"},
    {SDL_SCANCODE_F13, KEY_F1 + 12, "F13"}, {SDL_SCANCODE_F14, KEY_F1 + 13, "F14"},
    {SDL_SCANCODE_F15, KEY_F1 + 14, "F15"}, {SDL_SCANCODE_F16, KEY_F1 + 15, "F16"},
    {SDL_SCANCODE_F17, KEY_F1 + 16, "F17"}, {SDL_SCANCODE_F18, KEY_F1 + 17, "F18"},
    {SDL_SCANCODE_F19, KEY_F1 + 18, "F19"}, {SDL_SCANCODE_F20, KEY_F1 + 19, "F20"},
    {SDL_SCANCODE_F21, KEY_F1 + 20, "F21"}, {SDL_SCANCODE_F22, KEY_F1 + 21, "F22"},
    {SDL_SCANCODE_F23, KEY_F1 + 22, "F23"}, {SDL_SCANCODE_F24, KEY_F1 + 23, "F24"},
    {SDL_SCANCODE_KP_0, KEY_KP_0, "Kp 0"}, {SDL_SCANCODE_KP_1, KEY_KP_0 + 1, "Kp 1"},
    {SDL_SCANCODE_KP_2, KEY_KP_0 + 2, "Kp 2"}, {SDL_SCANCODE_KP_3, KEY_KP_0 + 3, "Kp 3"},
    {SDL_SCANCODE_KP_4, KEY_KP_0 + 4, "Kp 4"}, {SDL_SCANCODE_KP_5, KEY_KP_0 + 5, "Kp 5"},
    {SDL_SCANCODE_KP_6, KEY_KP_0 + 6, "Kp 6"}, {SDL_SCANCODE_KP_7, KEY_KP_0 + 7, "Kp 7"},
    {SDL_SCANCODE_KP_8, KEY_KP_0 + 8, "Kp 8"}, {SDL_SCANCODE_KP_9, KEY_KP_0 + 9, "Kp 9"},
    {SDL_SCANCODE_KP_MULTIPLY, KEY_KP_MULTIPLY, "Kp Multiply"},
    {SDL_SCANCODE_KP_DIVIDE, KEY_KP_DIVIDE, "Kp Divide"},
    {SDL_SCANCODE_KP_MINUS, KEY_KP_SUBTRACT, "Kp Subtract"},
    {SDL_SCANCODE_KP_PLUS, KEY_KP_ADD, "Kp Add"},
    {SDL_SCANCODE_KP_PERIOD, KEY_KP_PERIOD, "Kp Period"},
};

// The array is filled on the first call and then reused, which makes scan code lookups a single
// index instead of a walk over the rows.
const std::array<int, SDL_NUM_SCANCODES>& scan_table() {
    static const auto table = [] {
        // The empty braces zero the array, so a scan code with no row reads as KEY_NONE.
        std::array<int, SDL_NUM_SCANCODES> t{};
        for (const auto& r : ROWS) t[size_t(r.scancode)] = r.key;
        return t;
    }();
    return table;
}

// Returns the first row in table order, so row order decides the reverse mapping: KEY_ENTER finds
// SDL_SCANCODE_RETURN before SDL_SCANCODE_RETURN2. The result points into the static table and
// stays valid, or is null for a number without a row, KEY_NONE included.
const KeyRow* row_of_key(int key) {
    for (const auto& r : ROWS)
        if (r.key == key) return &r;
    return nullptr;
}

}  // namespace

int key_from_scancode(int sc) {
    // Guards the array index below; scan code 0 is SDL's unknown key.
    if (sc <= 0 || sc >= SDL_NUM_SCANCODES) return KEY_NONE;
    return scan_table()[size_t(sc)];
}

// A round trip can change the side of the keyboard: right Ctrl becomes KEY_CTRL, which comes back
// as left Ctrl.
int scancode_from_key(int key) {
    const KeyRow* r = row_of_key(key);
    return r ? r->scancode : 0;
}

// The order of the tests matters: masked codes are sent to the scan code table first, then control
// characters, then letters, and what is left passes through as a character.
int key_from_sdl_keycode(int sym) {
    if (sym == 0) return KEY_NONE;
    // Keys without a character carry their scan code.
    if (sym & SDLK_SCANCODE_MASK) return key_from_scancode(sym & ~SDLK_SCANCODE_MASK);
    // SDL gives these keys plain control characters without the mask bit, such as 9 for Tab.
    // Unless caught here, they would pass through below as characters instead of becoming their
    // KEY_SPECIAL numbers.
    switch (sym) {
        case SDLK_RETURN: return KEY_ENTER;
        case SDLK_ESCAPE: return KEY_ESCAPE;
        case SDLK_BACKSPACE: return KEY_BACKSPACE;
        case SDLK_TAB: return KEY_TAB;
        case SDLK_DELETE: return KEY_DELETE;
        default: break;
    }
    // SDL reports letter keys in lower case, while the engine numbers them in upper case: 'w' is
    // 119 and becomes 119 - 97 + 65 = 87, which is KEY_W.
    if (sym >= 'a' && sym <= 'z') return sym - 'a' + 'A';
    // Other characters (an accented letter of a national layout) keep their
    // code point, which stays below KEY_SPECIAL.
    if (sym > 0 && sym < KEY_SPECIAL) return sym;
    return KEY_NONE;
}

// Goes from physical key to scan code, to SDL key code, and back to a key number. On a French
// AZERTY layout, physical KEY_Q gives SDL_SCANCODE_Q, SDL answers 'a', and the result is KEY_A.
// For keys with two sides, the first row's side is the one asked about.
int layout_key(int physical) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return physical;
    int sc = scancode_from_key(physical);
    // A number with no row has no scan code to ask SDL about, so it is handed back unchanged.
    if (sc == 0) return physical;
    int k = key_from_sdl_keycode(SDL_GetKeyFromScancode(SDL_Scancode(sc)));
    // If the layout yields nothing the engine can number, the physical key stands in, so a known
    // key does not turn into KEY_NONE.
    return k != KEY_NONE ? k : physical;
}

// Both bounds are exclusive: Space (32) does not count, and neither do KEY_SPECIAL and the numbers
// built on it.
bool is_printable_key(int key) { return key > 32 && key < KEY_SPECIAL; }

std::string key_name(int key) {
    if (key == KEY_NONE) return "";
    // The table goes first, so its keys get their fixed names and only numbers without a row reach
    // the character case below.
    if (const KeyRow* r = row_of_key(key)) return r->name;
    if (key > 32 && key < KEY_SPECIAL) {
        // A national layout's own character: its UTF-8 text.
        return utf8::encode(char32_t(key));
    }
    return "";
}

// Compares the name with each row's name, ignoring ASCII case, so "kp enter" finds KEY_KP_ENTER.
// Names shared by two rows, such as "Shift", carry the same key in both, so it does not matter
// which one matches.
int key_from_name(const std::string& name) {
    // The casts to unsigned char are needed because tolower is undefined for negative values,
    // which the bytes of UTF-8 text can be where char is signed.
    auto same = [](const std::string& a, const char* b) {
        size_t i = 0;
        for (; i < a.size() && b[i]; ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
                return false;
        // Both strings must end together, otherwise a prefix would match: "F1" against "F11" stops
        // at i = 2 with a '1' still left, so it is refused. An empty name fails here as well,
        // since the row names are not empty.
        return i == a.size() && b[i] == 0;
    };
    for (const auto& r : ROWS)
        if (same(name, r.name)) return r.key;
    return KEY_NONE;
}

}  // namespace eng
