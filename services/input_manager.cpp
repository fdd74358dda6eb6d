/*
 * Tracks which control scheme is in use ("kb", "pad" or "touch"), keeps the rebindable keys and
 * rewrites hint texts to name the controls of that scheme. Engine events reach observe, which asks
 * set_scheme for a switch; an accepted one runs _after_scheme_change, which clears the caches,
 * adjusts the mouse bindings and then signals listeners. set_key, reset_keys and load_cfg change
 * the key table and finish with apply_keys, which writes it into the engine's input map. Labels
 * and rewritten texts depend on both scheme and keys, so a change to either must empty the caches.
 */
#include "services/input_manager.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "seams/game_iface.hpp"
#include "engine/core/ascii.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/input/sdl_input.hpp"
#include "engine/io/config_file.hpp"
#include "engine/os/clock.hpp"
#include "engine/os/system.hpp"

namespace {

void log_error(const std::string& what) { eng::log::error("input: " + what); }

bool is_or(const std::string& w) { return w == "OR" || w == "ATAU"; }
bool is_press(const std::string& w) { return w == "PRESS" || w == "TEKAN"; }

bool ends_with(const std::string& s, const std::string& suf) {
    return s.size() >= suf.size() && s.compare(s.size() - suf.size(), suf.size(), suf) == 0;
}

// Strips spaces only, no tabs or line ends; a text of nothing but spaces becomes empty.
std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(' ');
    return s.substr(a, b - a + 1);
}

// The search resumes after the inserted text, so a replacement is never scanned again and the loop
// ends even if it contains the searched text.
std::string replace_all(std::string s, const std::string& from, const std::string& to) {
    size_t pos = 0;
    while ((pos = s.find(from, pos)) != std::string::npos) {
        s.replace(pos, from.size(), to);
        pos += to.size();
    }
    return s;
}

}  // namespace

// The starting scheme is set directly, without the signal or the rebinding of a later switch;
// setup makes the bindings.
InputManager::InputManager() : eng::Node("InputManager") {
    set_process_mode(eng::ProcessMode::Always);
    _mobile = eng::os::has_feature("mobile") || eng::os::has_feature("android") || eng::os::has_feature("ios");
    if (_mobile) scheme = "touch";
}

// The handle is non-null only after _system_vibrate opened the device and prepared its rumble, and
// this object owns it.
InputManager::~InputManager() {
    if (_haptic) SDL_HapticClose(static_cast<SDL_Haptic*>(_haptic));
}

// A clock set from outside replaces the system's, which lets the debounce in back_pressed run on
// controlled time.
int64_t InputManager::_now_ms() const { return clock ? clock() : eng::os::monotonic_ms(); }

// ---------------------------------------------------------------------------
// Start-up
// ---------------------------------------------------------------------------

void InputManager::attach(eng::Input& input, eng::SdlInput* device_layer) {
    if (device_layer) devices = device_layer;
    connect(input.seen, [this](eng::InputEvent& ev) { observe(ev); });
    // On a phone the system's mouse events made from touches would fight the
    // touch controls; they come back with a switch to another scheme.
    if (_mobile && devices) devices->set_touch_mouse_events(false);
}

// apply_keys goes first because it adds the actions, and _apply_mouse_bindings skips an action the
// map does not have yet.
void InputManager::setup() {
    apply_keys();
    _apply_mouse_bindings();
    add_pad_map();
}

// These bindings are made once here and survive rebinding, because apply_keys removes only
// keyboard bindings.
void InputManager::add_pad_map() {
    eng::Input* in = eng::Input::current();
    if (!in) return;
    eng::InputMap& m = in->map();
    using eng::Binding;
    auto add = [&](const char* action, const Binding& b) {
        m.add_action(action);
        m.action_add_event(action, b);
    };
    // The vertical axis grows downward, so -1 is up; on the horizontal axis -1 is left.
    add("move_up", Binding::pad_axis(eng::PAD_LEFT_Y, -1));
    add("move_up", Binding::pad_button(eng::PAD_DPAD_UP));
    add("move_down", Binding::pad_axis(eng::PAD_LEFT_Y, +1));
    add("move_down", Binding::pad_button(eng::PAD_DPAD_DOWN));
    add("move_left", Binding::pad_axis(eng::PAD_LEFT_X, -1));
    add("move_left", Binding::pad_button(eng::PAD_DPAD_LEFT));
    add("move_right", Binding::pad_axis(eng::PAD_LEFT_X, +1));
    add("move_right", Binding::pad_button(eng::PAD_DPAD_RIGHT));
    for (const char* a : {"move_up", "move_down", "move_left", "move_right"}) m.action_set_deadzone(a, MOVE_DEADZONE);
    add("swing", Binding::pad_button(eng::PAD_X));
    add("swing", Binding::pad_axis(eng::PAD_TRIGGER_RIGHT, +1));
    // Concerns the analogue trigger, which shares this action with a plain button and needs its
    // own threshold for counting as pressed.
    m.action_set_deadzone("swing", TRIGGER_DEADZONE);
    add("interact", Binding::pad_button(eng::PAD_A));
    add("dash", Binding::pad_button(eng::PAD_B));
    add("bag", Binding::pad_button(eng::PAD_Y));
    add("quests", Binding::pad_button(eng::PAD_BACK));
    add("talents", Binding::pad_button(eng::PAD_LEFT_SHOULDER));
    add("story_log", Binding::pad_button(eng::PAD_RIGHT_SHOULDER));
    add("pause", Binding::pad_button(eng::PAD_START));
}

// ---------------------------------------------------------------------------
// Schemes
// ---------------------------------------------------------------------------

void InputManager::set_scheme(const std::string& s) {
    // Switches caused by input pass these checks: touch mode "off" bars touch and "on" bars the
    // keyboard, while the pad is accepted in either. Asking for the present scheme ends here too,
    // so a stream of events does not keep emptying the caches and signalling.
    if (s != "kb" && s != "pad" && s != "touch") return;
    if (s == "touch" && touch_mode == "off") return;
    if (s == "kb" && touch_mode == "on") return;
    if (s == scheme) return;
    scheme = s;
    _after_scheme_change();
}

// Skips the touch mode checks of set_scheme. With always_signal the whole change is run again even
// if the scheme stays the same.
void InputManager::_force_scheme(const std::string& s, bool always_signal) {
    if (s == scheme && !always_signal) return;
    scheme = s;
    _after_scheme_change();
}

// Expects the new scheme to be stored already. The caches are emptied before the signal, so a
// listener that asks for labels at once gets those of the new scheme.
void InputManager::_after_scheme_change() {
    _clear_cache();
    _apply_mouse_bindings();
    if (devices) devices->set_touch_mouse_events(scheme != "touch" && !_mobile);
    scheme_changed.emit(scheme);
}

// Each kind of event is handled in its own branch, and the pointer position is taken before them,
// so it follows emulated mouse events that may not change the scheme.
void InputManager::observe(const eng::InputEvent& ev) {
    using eng::InputKind;
    if (ev.is_mouse()) pointer = ev.position;
    if (ev.kind == InputKind::Touch || ev.kind == InputKind::TouchDrag) {
        if (touch_mode != "off") set_scheme("touch");
        return;
    }
    // An axis must pass half of its travel, so a stick resting slightly off centre does not take
    // over from the keyboard.
    if (ev.kind == InputKind::PadButton || (ev.kind == InputKind::PadAxis && std::fabs(ev.axis_value) > 0.5)) {
        set_scheme("pad");
        return;
    }
    if (ev.kind == InputKind::Key) {
        // The back key acts on the first press only and always returns here, so it never switches
        // to the keyboard scheme.
        if (ev.scan_code == eng::KEY_BACK || ev.key_code == eng::KEY_BACK) {
            if (ev.pressed && !ev.echo) back_pressed();
            return;
        }
        if (!ev.pressed) return;
        // Keys that arrive while the screen keyboard is open count as typing on it; without this
        // check, entering text on a phone would leave the touch scheme.
        if (_mobile) {
            bool shown = screen_keyboard_shown ? screen_keyboard_shown() : bool(SDL_IsTextInputShown());
            if (shown) return;
        }
        set_scheme("kb");
        return;
    }
    // The wheel is a mouse button too.
    if ((ev.kind == InputKind::MouseMotion || ev.kind == InputKind::MouseButton || ev.kind == InputKind::Wheel) &&
        !ev.emulated) {
        // Tiny movements, as from a nudged desk, are ignored. Buttons and the wheel have no such
        // threshold.
        if (ev.kind == InputKind::MouseMotion && ev.relative.length() < MOUSE_MIN_MOVE) return;
        set_scheme("kb");
    }
}

// A dropped call leaves _back_ms unchanged, so the waiting time runs from the last accepted press
// and quick repeats cannot extend it.
void InputManager::back_pressed() {
    int64_t now = _now_ms();
    if (now - _back_ms < BACK_DEBOUNCE_MS) return;
    _back_ms = now;
    game().press_action("pause");
}

void InputManager::apply_touch_mode() {
    // "on" repeats the full change even if touch is already active. "off" moves only a touch
    // scheme to the keyboard and leaves a pad alone. In the remaining mode a phone returns to
    // touch, while a desktop keeps what it has.
    if (touch_mode == "on") {
        _force_scheme("touch", true);
    } else if (touch_mode == "off") {
        if (scheme == "touch") _force_scheme("kb", false);
    } else if (_mobile && scheme != "touch") {
        _force_scheme("touch", false);
    }
    _clear_cache();
}

// ---------------------------------------------------------------------------
// Bindings
// ---------------------------------------------------------------------------

void InputManager::apply_keys() {
    // Only keyboard bindings are replaced, so mouse and pad bindings of the same action stay. An
    // action without an entry in keys uses its default.
    if (eng::Input* in = eng::Input::current()) {
        eng::InputMap& m = in->map();
        for (const auto& [action, label] : REBIND) {
            m.add_action(action);
            for (const eng::Binding& b : m.action_get_events(action))
                if (b.type == eng::Binding::Type::Key || b.type == eng::Binding::Type::KeyCode)
                    m.action_erase_event(action, b);
            int first = keys.count(action) ? keys.at(action) : DEFAULT_KEYS.at(action);
            m.action_add_event(action, eng::Binding::key(first));
            auto alt = ALT_KEYS.find(action);
            if (alt != ALT_KEYS.end() && alt->second != first) m.action_add_event(action, eng::Binding::key(alt->second));
        }
    }
    // Worked out even without a current input, because keys_text relies on it to return texts
    // unchanged. A missing entry counts as a difference, just like another key.
    _defaults_kb = true;
    for (const auto& [action, key] : DEFAULT_KEYS) {
        auto it = keys.find(action);
        if (it == keys.end() || it->second != key) _defaults_kb = false;
    }
    _clear_cache();
}

// In the touch scheme the left and right buttons lose swing and dash, so mouse presses do not
// trigger them beside the touch controls; any other scheme adds them again.
void InputManager::_apply_mouse_bindings() {
    eng::Input* in = eng::Input::current();
    if (!in) return;
    eng::InputMap& m = in->map();
    for (auto [action, button] : {std::pair{"swing", eng::MOUSE_LEFT}, std::pair{"dash", eng::MOUSE_RIGHT}}) {
        if (!m.has_action(action)) continue;
        eng::Binding b = eng::Binding::mouse(button);
        if (scheme == "touch") m.action_erase_event(action, b);
        else m.action_add_event(action, b);
    }
}

// Returns an empty string for a plain success, "SWAP:" and the other action's name when two keys
// changed places, or "RESERVED" when refused with nothing changed.
std::string InputManager::set_key(const std::string& action, int key) {
    // Only keys the keyboard table knows: anything else would not survive
    // the next load of the settings.
    if (!DEFAULT_KEYS.count(action) || key <= 0 || eng::scancode_from_key(key) == 0) return "RESERVED";
    if (RESERVED.count(key) || (key == eng::KEY_ESCAPE && action != "pause")) return "RESERVED";
    // Read before anything is written, because a swap passes this key on. If a holds J and b holds
    // K, giving K to a leaves b on J and returns "SWAP:b".
    const int old = keys.count(action) ? keys[action] : DEFAULT_KEYS.at(action);
    std::string other;
    for (const auto& [a, label] : REBIND) {
        if (a != action && keys.count(a) && keys[a] == key) {
            other = a;
            break;
        }
    }
    // A swap must not hand Escape to an action that may not have it.
    if (!other.empty() && old == eng::KEY_ESCAPE && other != "pause") return "RESERVED";
    std::string answer;
    if (!other.empty()) {
        keys[other] = old;
        answer = "SWAP:" + other;
    }
    keys[action] = key;
    apply_keys();
    return answer;
}

void InputManager::reset_keys() {
    keys = DEFAULT_KEYS;
    apply_keys();
}

// Small and capital letters lie 0x20 apart in both ranges: 0x61 becomes 0x41 and 0xE9 becomes
// 0xC9. 0xF7 is left out because it is the division sign, not a letter.
std::string InputManager::short_key_name(int k) {
    // A national layout's small letter (a..z, the Latin-1 ones) shows as its capital.
    if ((k >= 'a' && k <= 'z') || (k >= 0xE0 && k <= 0xFE && k != 0xF7)) k -= 0x20;
    const std::string n = eng::ascii::upper(eng::key_name(k));
    if (n.empty()) return "?";
    if (n == "ESCAPE") return "ESC";
    if (n == "CAPSLOCK") return "CAPS";
    if (n == "BACKSPACE") return "BKSP";
    // A keypad name such as "KP 5" is shortened to "NUM5".
    if (n.rfind("KP ", 0) == 0) return "NUM" + n.substr(3);
    return n;
}

std::string InputManager::key_name(int key) const { return short_key_name(eng::layout_key(key)); }

// ---------------------------------------------------------------------------
// Labels
// ---------------------------------------------------------------------------

std::string InputManager::label(const std::string& action) const {
    // An empty answer means the action has no label in this scheme, and keys_text then removes the
    // token from its text.
    if (scheme == "pad") {
        if (action == "move" || action == "move_ud" || action == "move_lr") return "STICK";
        if (action == "delete") return "X";
        if (action == "rename") return "Y";
        auto it = PAD_LABEL.find(action);
        return it == PAD_LABEL.end() ? "" : it->second;
    }
    if (scheme == "touch") {
        auto it = TOUCH_LABEL.find(action);
        return it == TOUCH_LABEL.end() ? "" : it->second;
    }
    // The lookup in DEFAULT_KEYS throws for an unknown action, which is why the last step below
    // checks the name before calling this.
    auto name = [this](const char* a) {
        auto it = keys.find(a);
        return key_name(it != keys.end() ? it->second : DEFAULT_KEYS.at(a));
    };
    if (action == "move_ud") return name("move_up") + "/" + name("move_down");
    if (action == "move_lr") return name("move_left") + "/" + name("move_right");
    // With W, A, S and D bound to up, left, down and right, this order reads "WASD", and the two
    // pairs above read "W/S" and "A/D".
    if (action == "move") return name("move_up") + name("move_left") + name("move_down") + name("move_right");
    if (action == "delete") return "X";
    if (action == "rename") return "R";
    if (!DEFAULT_KEYS.count(action)) return "";
    return name(action.c_str());
}

std::string InputManager::_token_label(const std::string& token) const {
    auto it = TOKENS.find(token);
    if (it == TOKENS.end()) return "";
    // Touch has a word for "E" alone; other tokens give an empty label and drop out of the hint.
    if (scheme == "touch") return token == "E" ? game().t("TAP") : "";
    return label(it->second);
}

std::vector<std::string> InputManager::_group_actions(const std::string& name) const {
    if (name == "move_ud") return {"move_up", "move_down"};
    if (name == "move_lr") return {"move_left", "move_right"};
    if (name == "move") return {"move_up", "move_left", "move_down", "move_right"};
    if (DEFAULT_KEYS.count(name)) return {name};
    return {};   // delete and rename belong to no action
}

// Tells whether a key cap drawn with this text should look pressed. The text may be the original
// token or its present label, and one label can stand for several actions, any of which is enough.
bool InputManager::cap_down(const std::string& lab) {
    if (scheme != "kb") return false;
    auto it = _cap_cache.find(lab);
    if (it == _cap_cache.end()) {
        std::vector<std::string> actions;
        for (const auto& [token, target] : TOKENS) {
            if (token != lab && _token_label(token) != lab) continue;
            for (auto& a : _group_actions(target))
                if (std::find(actions.begin(), actions.end(), a) == actions.end()) actions.push_back(a);
        }
        // Emptied before the insertion, so the iterator used below stays valid. Dropping
        // everything keeps the size bounded without tracking age.
        if (_cap_cache.size() >= CACHE_MAX) _cap_cache.clear();
        it = _cap_cache.emplace(lab, std::move(actions)).first;
    }
    eng::Input* in = eng::Input::current();
    if (!in) return false;
    for (const auto& a : it->second)
        if (in->is_action_pressed(a)) return true;
    return false;
}

// The fast path returns the text untouched, since hints are written with the default keyboard
// keys.
std::string InputManager::keys_text(const std::string& text) {
    if (raw || (scheme == "kb" && _defaults_kb)) return text;
    // The cache is keyed by text alone, yet the touch label is translated, so a change of language
    // must empty it.
    if (_cache_lang != game().lang()) {
        _cache.clear();
        _cache_lang = game().lang();
    }
    auto hit = _cache.find(text);
    if (hit != _cache.end()) return hit->second;

    // Split at every single space, keeping the empty words between spaces.
    std::vector<std::string> words;
    {
        size_t start = 0;
        while (true) {
            size_t sp = text.find(' ', start);
            if (sp == std::string::npos) {
                words.push_back(text.substr(start));
                break;
            }
            words.push_back(text.substr(start, sp - start));
            start = sp + 1;
        }
    }
    std::vector<std::string> out;
    size_t seg_start = 0;   // index in `out` where the current segment's words begin
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        // An empty word (from doubled spaces) or a lone dash ends a segment; a new hint may start
        // right after it.
        if (w.empty() || w == "-") {
            out.push_back(w);
            seg_start = out.size();
            continue;
        }
        // The segment's first word is the first one not yet dropped.
        bool first = out.size() == seg_start;
        const std::string prev = i > 0 ? words[i - 1] : std::string();
        // A token counts as a key only at the start of a segment or after a "press" or "or" word,
        // so the same letter inside a sentence stays. The previous word is taken from the original
        // text, so this still works when that word was dropped.
        bool key_pos = first || is_press(prev) || is_or(prev);
        auto tok = TOKENS.find(w);
        if (!key_pos || tok == TOKENS.end()) {
            out.push_back(w);
            continue;
        }
        std::string lab = _token_label(w);
        if (!lab.empty()) {
            out.push_back(lab);
            continue;
        }
        // No control for it in this scheme: the word goes, with its "or".
        if (out.size() > seg_start && is_or(out.back())) out.pop_back();
        // Take "X OR Y OPEN" with two tokens. If only X has no label, its "OR" is skipped and Y
        // remains; if only Y has none, the "OR" already written was removed and "X OPEN" remains.
        // If neither has one, nothing stands in the segment and the rest of it is skipped too.
        bool next_or = i + 1 < words.size() && is_or(words[i + 1]);
        if (next_or) {
            ++i;
        } else if (out.size() == seg_start) {
            while (i + 1 < words.size() && !words[i + 1].empty() && words[i + 1] != "-") ++i;
        }
    }
    std::string s;
    for (size_t i = 0; i < out.size(); ++i) {
        if (i) s += ' ';
        s += out[i];
    }
    s = trim(s);
    // Removing a whole segment between two three-space gaps leaves five spaces: the four empty
    // words around it are joined by single spaces. This restores the normal gap.
    s = replace_all(s, "     ", "   ");
    if (s.rfind("- ", 0) == 0) s = s.substr(2);
    // Clears away words whose key is gone. The order matters: "OPEN - PRESS" first loses " PRESS",
    // and only then is the dash at the end and can be cut.
    if (s == "PRESS") s.clear();
    else if (ends_with(s, " PRESS")) s.resize(s.size() - 6);
    else if (ends_with(s, " TEKAN")) s.resize(s.size() - 6);
    if (ends_with(s, " -")) s.resize(s.size() - 2);
    if (ends_with(s, " OR")) s.resize(s.size() - 3);
    else if (ends_with(s, " ATAU")) s.resize(s.size() - 5);
    s = trim(s);

    // Stores the finished text under the original one, so a hint asked for on every frame is
    // rewritten once until the caches are emptied.
    if (_cache.size() >= CACHE_MAX) _cache.clear();
    _cache.emplace(text, s);
    return s;
}

void InputManager::_clear_cache() {
    _cache.clear();
    _cap_cache.clear();
}

// ---------------------------------------------------------------------------
// Touch devices
// ---------------------------------------------------------------------------

void InputManager::haptic(int ms) {
    // The counter rises for each request that passes these conditions, whether or not a device
    // then vibrates. A vibrator set from outside takes the place of SDL.
    if (!vibrate || scheme != "touch" || !_mobile || ms <= 0) return;
    ++haptic_count;
    if (vibrator) vibrator(ms);
    else _system_vibrate(ms);
}

void InputManager::_system_vibrate(int ms) {
    // The device is looked for once, at the first vibration. The flag is set before the attempt,
    // so a failure is not repeated on later requests.
    if (!_haptic_tried) {
        _haptic_tried = true;
        if (SDL_WasInit(SDL_INIT_HAPTIC) || SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0) {
            if (SDL_NumHaptics() > 0) {
                SDL_Haptic* h = SDL_HapticOpen(0);
                // A device that cannot rumble is closed at once, so a non-null _haptic is ready to
                // play.
                if (h && SDL_HapticRumbleInit(h) == 0) _haptic = h;
                else if (h) SDL_HapticClose(h);
            }
        }
    }
    if (_haptic) SDL_HapticRumblePlay(static_cast<SDL_Haptic*>(_haptic), 0.6f, Uint32(ms));
}

// ---------------------------------------------------------------------------
// Settings file
// ---------------------------------------------------------------------------

void InputManager::save_cfg(eng::ConfigFile& cfg) {
    // Writes every rebindable action, including those still on their default, so the section is
    // complete.
    for (const auto& [action, label] : REBIND) {
        auto it = keys.find(action);
        cfg.set_value("keys", action, int64_t(it != keys.end() ? it->second : DEFAULT_KEYS.at(action)));
    }
    cfg.set_value("touch", "mode", touch_mode);
    cfg.set_value("touch", "size", int64_t(touch_size));
    cfg.set_value("touch", "alpha", touch_alpha);
    cfg.set_value("touch", "left", touch_left);
    cfg.set_value("touch", "vibrate", vibrate);
}

// Builds a fresh table with distinct keys. Actions are read in REBIND order, so when two claim one
// key the earlier keeps it and the later is logged and falls back.
void InputManager::load_cfg(const eng::ConfigFile& cfg) {
    std::map<std::string, int> got;
    std::set<int> used;
    std::vector<std::string> unresolved;
    for (const auto& [action, label] : REBIND) {
        const int def = DEFAULT_KEYS.at(action);
        int key = 0;
        if (const eng::Variant* v = cfg.find_value("keys", action)) {
            int64_t k = v->is_int() ? v->as_int() : 0;
            // The range is checked on 64 bits before the conversion to int, and the checks after
            // it run only for a known key, so an oversized number is never cut down to a valid
            // one.
            bool known = k > 0 && k < int64_t(1) << 30 && eng::scancode_from_key(int(k)) != 0;
            if (!known || RESERVED.count(int(k)) || (k == eng::KEY_ESCAPE && action != "pause") ||
                used.count(int(k))) {
                log_error("tombol " + action + " tidak sah di settings, pakai bawaan");
            } else {
                key = int(k);
            }
        }
        // If a was saved with b's default key and b has no valid entry, b finds its default taken.
        // The 0 puts it off until all other actions have their keys.
        if (key == 0) key = used.count(def) ? 0 : def;
        if (key == 0) {
            unresolved.push_back(action);
            continue;
        }
        got[action] = key;
        used.insert(key);
    }
    // An action whose default went to an earlier action takes a key left
    // free: another default first, then a letter or digit, so keys stay
    // distinct and Escape stays with "pause".
    std::vector<int> pool;
    for (const auto& [a, l] : REBIND) pool.push_back(DEFAULT_KEYS.at(a));
    for (int k = eng::KEY_A; k <= eng::KEY_Z; ++k) pool.push_back(k);
    for (int k = eng::KEY_0; k <= eng::KEY_9; ++k) pool.push_back(k);
    // Runs after the main loop, so a key picked here cannot be one that a later action had saved.
    // In the example above b may receive a's unused default.
    for (const auto& action : unresolved) {
        for (int k : pool) {
            if (used.count(k) || (k == eng::KEY_ESCAPE && action != "pause")) continue;
            got[action] = k;
            used.insert(k);
            break;
        }
    }
    keys = got;

    // A damaged value is named in the error log and gets its default; a
    // value that is only out of range is brought back into it.
    auto bad = [](const char* key) { log_error("nilai touch/" + std::string(key) + " tidak sah di settings, pakai bawaan"); };
    // Each touch setting gets its default before the file is read, so a missing entry resets it
    // without a log line.
    touch_mode = "auto";
    if (const eng::Variant* v = cfg.find_value("touch", "mode")) {
        const std::string m = v->as_string();
        if (m == "auto" || m == "on" || m == "off") touch_mode = m;
        else bad("mode");
    }
    touch_size = 1;
    if (const eng::Variant* v = cfg.find_value("touch", "size")) {
        // A size of 7 becomes 2 and -1 becomes 0; only a value of another type is reported.
        if (v->is_int()) touch_size = int(std::clamp<int64_t>(v->as_int(), 0, 2));
        else bad("size");
    }
    touch_alpha = 0.7;
    if (const eng::Variant* v = cfg.find_value("touch", "alpha")) {
        // The test for a finite number comes before the clamp, which could not bring a NaN into
        // range.
        if (v->is_finite_number()) touch_alpha = std::clamp(v->as_real(), 0.3, 1.0);
        else bad("alpha");
    }
    touch_left = false;
    if (const eng::Variant* v = cfg.find_value("touch", "left")) {
        if (v->is_bool()) touch_left = v->as_bool();
        else bad("left");
    }
    vibrate = true;
    if (const eng::Variant* v = cfg.find_value("touch", "vibrate")) {
        if (v->is_bool()) vibrate = v->as_bool();
        else bad("vibrate");
    }

    // Keys go first, because apply_touch_mode may signal a scheme change and listeners must then
    // find labels for the loaded keys.
    apply_keys();
    apply_touch_mode();
}
