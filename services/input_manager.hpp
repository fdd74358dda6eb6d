#pragma once
// The input manager (`Game.inp`): the fourteen actions of the game and their
// keys, the mouse and pad bindings, which control scheme the player is using
// ("kb", "pad" or "touch"), key labels for hints, rebinding, the touch
// options, vibration and the phone's back key.
//
// Start-up makes it a child of Game (Game.make_input_manager) and later puts
// its bindings into the action map (setup). It keeps running while the world
// is paused.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"
#include "engine/input/input_event.hpp"
#include "engine/input/keys.hpp"
#include "engine/node/node.hpp"

#include "seams/settings_section.hpp"

namespace eng {
class ConfigFile;
class Input;
class SdlInput;
}  // namespace eng

class InputManager : public eng::Node, public SettingsSection {
public:
    // The rebinding list in menu order: action, label on the controls screen.
    static inline const std::vector<std::pair<std::string, std::string>> REBIND = {
        {"move_up", "MOVE UP"},   {"move_down", "MOVE DOWN"}, {"move_left", "MOVE LEFT"},
        {"move_right", "MOVE RIGHT"}, {"swing", "SWING"},     {"interact", "USE"},
        {"dash", "DASH"},         {"bag", "BACKPACK"},        {"quests", "QUESTS"},
        {"map", "MAP"},           {"talents", "TALENTS"},     {"profile", "PROFILE"},
        {"story_log", "STORY LOG"}, {"pause", "PAUSE"}};
    // First keys out of the box (physical keys).
    static inline const std::map<std::string, int> DEFAULT_KEYS = {
        {"move_up", eng::KEY_W},   {"move_down", eng::KEY_S},  {"move_left", eng::KEY_A},
        {"move_right", eng::KEY_D}, {"swing", eng::KEY_SPACE}, {"interact", eng::KEY_E},
        {"dash", eng::KEY_SHIFT},  {"bag", eng::KEY_B},        {"quests", eng::KEY_Q},
        {"map", eng::KEY_M},       {"talents", eng::KEY_T},    {"profile", eng::KEY_P},
        {"story_log", eng::KEY_L}, {"pause", eng::KEY_ESCAPE}};
    // Fixed second keys; never rebound.
    static inline const std::map<std::string, int> ALT_KEYS = {
        {"move_up", eng::KEY_UP}, {"move_down", eng::KEY_DOWN}, {"move_left", eng::KEY_LEFT},
        {"move_right", eng::KEY_RIGHT}, {"quests", eng::KEY_TAB}};
    // Keys no action may take (Escape may go to "pause" only).
    static inline const std::set<int> RESERVED = {
        eng::KEY_F11, eng::KEY_ENTER, eng::KEY_KP_ENTER, eng::KEY_BACKSPACE,
        eng::KEY_LEFT, eng::KEY_RIGHT, eng::KEY_UP, eng::KEY_DOWN, eng::KEY_TAB};
    // Key words of interface texts and the action or group each stands for.
    // Groups: "move_ud" (up and down), "move_lr" (left and right), "move"
    // (all four), "delete" and "rename" (the player-slot cards).
    static inline const std::map<std::string, std::string> TOKENS = {
        {"E", "interact"}, {"ESC", "pause"}, {"Q", "quests"}, {"L", "story_log"},
        {"M", "map"},      {"B", "bag"},     {"T", "talents"}, {"P", "profile"},
        {"SPACE", "swing"}, {"SHIFT", "dash"}, {"W/S", "move_ud"}, {"A/D", "move_lr"},
        {"WASD", "move"},  {"X", "delete"},  {"R", "rename"}};
    // Pad button names by action ("" or missing: no button).
    static inline const std::map<std::string, std::string> PAD_LABEL = {
        {"interact", "A"}, {"dash", "B"}, {"swing", "X"}, {"bag", "Y"}, {"pause", "START"},
        {"quests", "VIEW"}, {"talents", "LB"}, {"story_log", "RB"}, {"move", "STICK"}};
    // Touch button names by action.
    static inline const std::map<std::string, std::string> TOUCH_LABEL = {
        {"interact", "USE"}, {"dash", "DASH"}, {"swing", "SWING"}, {"pause", "MENU"}};
    static constexpr double MOVE_DEADZONE = 0.3;
    // The right trigger swings only when pulled all the way (the device layer
    // already reads the last bit of travel as full).
    static constexpr double TRIGGER_DEADZONE = 0.99;
    static constexpr int BACK_DEBOUNCE_MS = 300;
    // A motion shorter than this does not take the scheme back to the mouse.
    static constexpr double MOUSE_MIN_MOVE = 2.0;
    // Label texts vary with numbers in them; the cache is emptied past this.
    static constexpr size_t CACHE_MAX = 3000;

    InputManager();
    ~InputManager() override;

    // --- fields ---------------------------------------------------------------
    std::string scheme = "kb";
    std::map<std::string, int> keys = DEFAULT_KEYS;
    bool _defaults_kb = true;
    std::string touch_mode = "auto";
    int touch_size = 1;
    double touch_alpha = 0.7;
    bool touch_left = false;
    bool vibrate = true;
    eng::Vec2 pointer{-100, -100};
    bool raw = false;
    std::unordered_map<std::string, std::string> _cache;              // keys_text results
    std::string _cache_lang;   // language the keys_text results were made in ("TAP" is translated)
    std::unordered_map<std::string, std::vector<std::string>> _cap_cache;   // cap label -> actions
    int64_t _back_ms = -1000;

    // Phone or tablet: the system reports the feature mobile, android or ios.
    // Read once at construction; tests may set it.
    bool _mobile = false;

    eng::Signal<std::string> scheme_changed;

    // --- seams to the running program ------------------------------------------
    // The device layer, for turning the system's touch-made mouse events on
    // and off; null in tests and until start-up hands it over.
    eng::SdlInput* devices = nullptr;
    // Milliseconds of the tick clock (monotonic); tests replace it.
    std::function<int64_t()> clock;
    // Shakes the phone for the given milliseconds; unset, the system's first
    // haptic device is used where there is one.
    std::function<void(int)> vibrator;
    // Whether the on-screen keyboard of a phone is up; unset, the system is asked.
    std::function<bool()> screen_keyboard_shown;

    // --- start-up ----------------------------------------------------------------
    // At start-up, right after it is made: sees every event of `input` before the
    // game does (through Input::seen) and keeps the device layer for the
    // system's touch-made mouse events (off on a phone from here on).
    void attach(eng::Input& input, eng::SdlInput* device_layer = nullptr);
    // Key bindings, mouse bindings and the pad map into the action map.
    void setup();
    void add_pad_map();

    // --- schemes -----------------------------------------------------------------
    bool is_mobile() const { return _mobile; }
    bool use_touch() const { return scheme == "touch"; }
    bool show_keys() const { return scheme == "kb"; }
    void set_scheme(const std::string& s);
    void observe(const eng::InputEvent& ev);
    void back_pressed();
    void apply_touch_mode();

    // --- bindings ----------------------------------------------------------------
    void apply_keys();
    void _apply_mouse_bindings();
    // "" when done, "RESERVED" when refused, "SWAP:" + action when the key
    // was taken from another action (which gets the old key).
    std::string set_key(const std::string& action, int key);
    void reset_keys();
    // Short display name of a physical key in the current layout: "W",
    // "SPACE", "ESC", "SHIFT", "CAPS", "BKSP", "NUM1", "NUMENTER"; "?" when unknown.
    std::string key_name(int key) const;
    // The engine's name of a key upper-cased, with the short forms above.
    static std::string short_key_name(int layout_key);

    // --- labels ------------------------------------------------------------------
    std::string label(const std::string& action) const;
    std::string _token_label(const std::string& token) const;
    bool cap_down(const std::string& label);
    std::string keys_text(const std::string& text);
    void _clear_cache();

    // --- touch devices -------------------------------------------------------------
    void haptic(int ms);
    // Counted on each vibration that went out (tests read it).
    int haptic_count = 0;

    // --- settings file sections "keys" and "touch" ------------------------------
    void save_cfg(eng::ConfigFile& cfg) override;
    void load_cfg(const eng::ConfigFile& cfg) override;

private:
    void _force_scheme(const std::string& s, bool always_signal);
    void _after_scheme_change();
    std::vector<std::string> _group_actions(const std::string& name) const;
    int64_t _now_ms() const;
    void _system_vibrate(int ms);
    void* _haptic = nullptr;   // SDL haptic device, opened on first use
    bool _haptic_tried = false;
};
