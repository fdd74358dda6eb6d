// The input manager: rebinding, schemes, the back key, the settings
// sections, labels and the rewriting of key words in texts.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "core/game.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/io/config_file.hpp"
#include "services/input_manager.hpp"

using namespace eng;

namespace {

// Drives the input manager with hand-made events and settings, on a clock that the tests move
// themselves. Events take one of two roads: send() gives them straight to the manager, which
// decides on scheme, pointer and back key, while parse_input_event() gives them to the input
// object, which holds the action map and the pressed state. Rebinding changes the manager's key
// table and must reach that action map as well. The labels and the rewritten texts are then worked
// out from the key table and the current scheme, with a cache that has to be emptied when either
// changes.
class InputManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        im._mobile = false;
        im.scheme = "kb";
        // The lambda reads now at the time of the call, so a test passes time by adding to it and
        // needs no sleep.
        im.clock = [this] { return now; };
        im.setup();
        in.begin_frame();
    }
    // Skips the parsing in the input object, so the event itself presses no action there.
    void send(InputEvent ev) { im.observe(ev); }
    // The position moves along with the step from (100, 100): moved(1, 1) puts the pointer at
    // (101, 101).
    static InputEvent moved(double dx, double dy) { return InputEvent::make_mouse_motion({100 + dx, 100 + dy}, {dx, dy}); }
    // The rule that rebinding and loading must keep: each action in REBIND has a key, no two share
    // one, none is reserved, and Escape belongs to pause alone.
    void expect_unique_keys() {
        std::set<int> seen;
        for (const auto& [a, l] : InputManager::REBIND) {
            // Guards the at() calls below, which would throw on a missing action. A failed ASSERT
            // leaves only this helper, so the calling test runs on.
            ASSERT_TRUE(im.keys.count(a)) << a;
            EXPECT_TRUE(seen.insert(im.keys.at(a)).second) << a << " shares a key";
            EXPECT_FALSE(InputManager::RESERVED.count(im.keys.at(a))) << a;
            if (a != "pause") {
                EXPECT_NE(im.keys.at(a), KEY_ESCAPE) << a;
            }
        }
    }
    Input in;
    InputManager im;
    // Milliseconds, the unit in which the back key test counts.
    int64_t now = 10000;
};

// --- rebinding --------------------------------------------------------------

TEST_F(InputManagerTest, SetKeyAnswers) {
    struct Case { const char* action; int key; const char* answer; };
    // set_key has three kinds of answer: empty when the key was free or already the action's own,
    // "SWAP:" with the other action when the two traded keys, and "RESERVED" when nothing was
    // changed. An unknown action and an unknown key code get the last one too.
    const Case cases[] = {
        {"interact", KEY_SPACE, "SWAP:swing"},
        {"dash", KEY_ESCAPE, "RESERVED"},
        {"interact", KEY_TAB, "RESERVED"},
        {"move_up", KEY_UP, "RESERVED"},
        {"move_left", KEY_LEFT, "RESERVED"},
        {"swing", KEY_RIGHT, "RESERVED"},
        {"bag", KEY_DOWN, "RESERVED"},
        {"map", KEY_ENTER, "RESERVED"},
        {"map", KEY_KP_ENTER, "RESERVED"},
        {"map", KEY_BACKSPACE, "RESERVED"},
        {"pause", KEY_F11, "RESERVED"},
        {"interact", KEY_F, ""},
        {"pause", KEY_ESCAPE, ""},
        {"no_such_action", KEY_F, "RESERVED"},
        {"map", KEY_SPECIAL | 999, "RESERVED"},   // no key has this code
    };
    for (const Case& c : cases) {
        // Undoes the case before, so that an earlier rebinding cannot turn a free key into a swap.
        im.reset_keys();
        EXPECT_EQ(im.set_key(c.action, c.key), c.answer) << c.action << " to " << c.key;
        // The answer is a C string, so it is wrapped to compare the text and not the pointers.
        if (std::string(c.answer) == "RESERVED") {
            EXPECT_EQ(im.keys, InputManager::DEFAULT_KEYS) << c.action;
        }
        expect_unique_keys();
    }
}

TEST_F(InputManagerTest, SwapGivesTheOldKeyAndReachesTheActionMap) {
    // The answer reports a swap that has already happened and asks nothing: both keys have moved
    // by the next line.
    EXPECT_EQ(im.set_key("interact", KEY_SPACE), "SWAP:swing");
    EXPECT_EQ(im.keys.at("interact"), KEY_SPACE);
    EXPECT_EQ(im.keys.at("swing"), KEY_E);
    EXPECT_FALSE(im._defaults_kb);
    EXPECT_TRUE(in.map().action_has_event("interact", Binding::key(KEY_SPACE)));
    // The old binding has to go from the map, or E would both interact and swing.
    EXPECT_FALSE(in.map().action_has_event("interact", Binding::key(KEY_E)));
    EXPECT_TRUE(in.map().action_has_event("swing", Binding::key(KEY_E)));
    // Pad and mouse bindings survive a rebinding.
    EXPECT_TRUE(in.map().action_has_event("swing", Binding::mouse(MOUSE_LEFT)));
    EXPECT_TRUE(in.map().action_has_event("swing", Binding::pad_button(PAD_X)));
    im.reset_keys();
    EXPECT_TRUE(im._defaults_kb);
    EXPECT_TRUE(in.map().action_has_event("interact", Binding::key(KEY_E)));
}

TEST_F(InputManagerTest, PauseCannotPushEscapeOntoAnotherAction) {
    // Rebinding pause to E would hand Escape to interact through the swap.
    EXPECT_EQ(im.set_key("pause", KEY_E), "RESERVED");
    // A refusal must be complete. If pause had taken E before the check, two actions would share
    // it.
    EXPECT_EQ(im.keys, InputManager::DEFAULT_KEYS);
    // Moving pause to a free key is fine, and Escape can come back to it.
    EXPECT_EQ(im.set_key("pause", KEY_F), "");
    EXPECT_EQ(im.set_key("pause", KEY_ESCAPE), "");
    EXPECT_EQ(im.keys.at("pause"), KEY_ESCAPE);
}

TEST_F(InputManagerTest, KeysStayUniqueAfterAnySequence) {
    // Reserved keys, free keys and, from the loop below, the defaults, so that the random calls
    // meet refusals, plain changes and swaps.
    std::vector<int> pool = {KEY_ESCAPE, KEY_TAB, KEY_UP, KEY_ENTER, KEY_F11, KEY_F, KEY_G, KEY_1, KEY_SPACE,
                             KEY_SHIFT,  KEY_CTRL};
    for (const auto& [a, k] : InputManager::DEFAULT_KEYS) pool.push_back(k);
    // A fixed seed makes a failing sequence come back on the next run.
    std::mt19937 rng(7);
    // The keys are not reset between runs, so each call starts from whatever the earlier ones left
    // behind.
    for (int run = 0; run < 200; ++run) {
        const auto& action = InputManager::REBIND[rng() % InputManager::REBIND.size()].first;
        im.set_key(action, pool[rng() % pool.size()]);
        expect_unique_keys();
        // Stops at the first broken state, since later runs would build on it and report the same
        // fault again.
        if (HasFailure()) return;
    }
}

TEST_F(InputManagerTest, SecondKeysAreFixed) {
    // Replaces W, the first key of move_up. The arrow is a second key, held outside the table that
    // set_key changes, and so it stays.
    im.set_key("move_up", KEY_I);
    EXPECT_TRUE(in.map().action_has_event("move_up", Binding::key(KEY_I)));
    EXPECT_TRUE(in.map().action_has_event("move_up", Binding::key(KEY_UP)));
    EXPECT_TRUE(in.map().action_has_event("quests", Binding::key(KEY_TAB)));
    EXPECT_FALSE(in.map().action_has_event("move_up", Binding::key(KEY_W)));
}

// --- pad and mouse bindings ---------------------------------------------------

TEST_F(InputManagerTest, PadMapStickDeadZoneAndFullTrigger) {
    // The two values lie on either side of the dead zone, whose edge is thus above 0.25 and not
    // above 0.35.
    in.parse_input_event(InputEvent::make_pad_axis(0, PAD_LEFT_X, 0.25));
    EXPECT_FALSE(in.is_action_pressed("move_right"));
    in.parse_input_event(InputEvent::make_pad_axis(0, PAD_LEFT_X, 0.35));
    EXPECT_TRUE(in.is_action_pressed("move_right"));
    // Up is the negative direction of the stick's vertical axis.
    in.parse_input_event(InputEvent::make_pad_axis(0, PAD_LEFT_Y, -0.6));
    EXPECT_TRUE(in.is_action_pressed("move_up"));
    // A trigger needs more than the stick does: 0.9 is not yet a press, and full travel is.
    in.parse_input_event(InputEvent::make_pad_axis(0, PAD_TRIGGER_RIGHT, 0.9));
    EXPECT_FALSE(in.is_action_pressed("swing"));
    in.parse_input_event(InputEvent::make_pad_axis(0, PAD_TRIGGER_RIGHT, 1.0));
    EXPECT_TRUE(in.is_action_pressed("swing"));
    struct Btn { int button; const char* action; };
    for (Btn b : {Btn{PAD_A, "interact"}, Btn{PAD_B, "dash"}, Btn{PAD_Y, "bag"}, Btn{PAD_BACK, "quests"},
                  Btn{PAD_START, "pause"}, Btn{PAD_LEFT_SHOULDER, "talents"}, Btn{PAD_RIGHT_SHOULDER, "story_log"},
                  Btn{PAD_DPAD_LEFT, "move_left"}})
        EXPECT_TRUE(in.map().action_has_event(b.action, Binding::pad_button(b.button))) << b.action;
}

TEST_F(InputManagerTest, MouseButtonsOnlyOutsideTouch) {
    EXPECT_TRUE(in.map().action_has_event("swing", Binding::mouse(MOUSE_LEFT)));
    EXPECT_TRUE(in.map().action_has_event("dash", Binding::mouse(MOUSE_RIGHT)));
    // The mouse buttons leave the action map here, so a click that the system makes from a touch
    // cannot swing or dash.
    im.set_scheme("touch");
    EXPECT_FALSE(in.map().action_has_event("swing", Binding::mouse(MOUSE_LEFT)));
    EXPECT_FALSE(in.map().action_has_event("dash", Binding::mouse(MOUSE_RIGHT)));
    // Leaving touch brings them back even when the new scheme is the pad, not the keyboard.
    im.set_scheme("pad");
    EXPECT_TRUE(in.map().action_has_event("swing", Binding::mouse(MOUSE_LEFT)));
}

// --- schemes --------------------------------------------------------------------

TEST_F(InputManagerTest, ObserveSwitchesSchemesByTouchMode) {
    struct Case {
        const char* mode;
        const char* from;
        InputEvent ev;
        const char* to;
    };
    const InputEvent key = InputEvent::make_key(KEY_W, true);
    const InputEvent touch = InputEvent::make_touch(0, true, {10, 10});
    const InputEvent drag = InputEvent::make_touch_drag(0, {12, 10}, {2, 0});
    const InputEvent pad = InputEvent::make_pad_button(0, PAD_A, true);
    const InputEvent stick = InputEvent::make_pad_axis(0, PAD_LEFT_X, -0.6);
    // Enough to pass the dead zone of the move actions but not to switch: the stick must go
    // further, as the -0.6 above does, to take the scheme.
    const InputEvent drift = InputEvent::make_pad_axis(0, PAD_LEFT_X, 0.4);
    const InputEvent click = InputEvent::make_mouse_button(MOUSE_LEFT, true, {5, 5});
    InputEvent fake_click = click;
    // This flag alone tells a click made from a touch from a real one.
    fake_click.emulated = true;
    const InputEvent wheel = InputEvent::make_wheel({0, 1}, {5, 5});
    // "auto" follows the device last used, "on" lets the pad take over from touch but not the
    // keyboard or mouse, and "off" ignores touches and drags.
    const Case cases[] = {
        {"auto", "kb", touch, "touch"},   {"auto", "touch", key, "kb"},   {"auto", "kb", pad, "pad"},
        {"auto", "kb", stick, "pad"},     {"auto", "kb", drift, "kb"},    {"auto", "pad", click, "kb"},
        {"auto", "touch", fake_click, "touch"}, {"auto", "kb", drag, "touch"},
        {"auto", "pad", wheel, "kb"},
        {"on", "touch", key, "touch"},    {"on", "touch", click, "touch"}, {"on", "touch", pad, "pad"},
        {"on", "pad", touch, "touch"},
        {"off", "kb", touch, "kb"},       {"off", "kb", drag, "kb"},      {"off", "kb", pad, "pad"},
        {"off", "pad", key, "kb"},
    };
    for (const Case& c : cases) {
        im.touch_mode = c.mode;
        // Written directly, so the rules of set_scheme cannot refuse the starting state and no
        // signal is sent.
        im.scheme = c.from;
        send(c.ev);
        EXPECT_EQ(im.scheme, c.to) << "mode " << c.mode << " from " << c.from << " event kind " << int(c.ev.kind);
    }
}

TEST_F(InputManagerTest, SetSchemeRulesAndSignal) {
    std::vector<std::string> got;
    auto conn = im.scheme_changed.connect([&](const std::string& s) { got.push_back(s); });
    im.touch_mode = "off";
    // Refused without a signal, because the mode rules touch out.
    im.set_scheme("touch");
    EXPECT_EQ(im.scheme, "kb");
    im.set_scheme("kb");   // already there: no signal
    im.touch_mode = "on";
    im.set_scheme("pad");
    im.set_scheme("kb");   // refused while touch is forced
    // A name that is no scheme is ignored like a refusal.
    im.set_scheme("bogus");
    EXPECT_EQ(im.scheme, "pad");
    // Five calls and one signal: two were refused by the mode, one named the current scheme and
    // one was unknown.
    EXPECT_EQ(got, (std::vector<std::string>{"pad"}));
    // set_scheme obeys the mode but does not enforce it, so the pad stayed in use under "on" until
    // this call.
    im.apply_touch_mode();
    EXPECT_EQ(im.scheme, "touch");
    im.apply_touch_mode();   // forced "on" signals even without a change
    EXPECT_EQ(got, (std::vector<std::string>{"pad", "touch", "touch"}));
    im.touch_mode = "off";
    // With touch ruled out, a manager still on touch falls back to the keyboard.
    im.apply_touch_mode();
    EXPECT_EQ(im.scheme, "kb");
    im.touch_mode = "auto";
    im.apply_touch_mode();   // not a phone: stays
    EXPECT_EQ(im.scheme, "kb");
    // In "auto" the device decides: the same call that changed nothing on a desktop now picks
    // touch.
    im._mobile = true;
    im.apply_touch_mode();
    EXPECT_EQ(im.scheme, "touch");
}

TEST_F(InputManagerTest, GameFollowsTheScheme) {
    InputManager* made = Game.make_input_manager();
    ASSERT_EQ(made, Game.inp);
    // Set by hand so the result does not depend on the platform the test runs on.
    made->_mobile = false;
    made->set_scheme("pad");
    EXPECT_TRUE(Game.use_pad);
    EXPECT_FALSE(Game.use_touch);
    made->set_scheme("touch");
    EXPECT_FALSE(Game.use_pad);
    EXPECT_TRUE(Game.use_touch);
    EXPECT_EQ(Game._cfg_input, made);
    // Game outlives this test, so the manager is taken out and both pointers to it are cleared.
    // Otherwise later tests would reach it through them.
    Game.remove_child(made);
    Game.inp = nullptr;
    Game._cfg_input = nullptr;
}

TEST_F(InputManagerTest, SmallMouseMovesKeepThePad) {
    im.scheme = "pad";
    send(moved(1, 1));
    EXPECT_EQ(im.scheme, "pad");
    EXPECT_EQ(im.pointer, Vec2(101, 101));   // the pointer follows even so
    // Each move is judged by itself. This one is 1.9 long and the first about 1.41, together more
    // than the 3 that switches below, and still the pad stays.
    send(moved(0, -1.9));
    EXPECT_EQ(im.scheme, "pad");
    send(moved(3, 0));
    EXPECT_EQ(im.scheme, "kb");
    im.scheme = "pad";
    // A click needs no distance, it switches at once.
    send(InputEvent::make_mouse_button(MOUSE_LEFT, true, {50, 60}));
    EXPECT_EQ(im.scheme, "kb");
    EXPECT_EQ(im.pointer, Vec2(50, 60));
}

// --- the back key ------------------------------------------------------------------

TEST_F(InputManagerTest, BackPressesPauseOnceWithinTheDebounce) {
    auto pauses = [this] {
        int n = 0;
        // Flushing also empties the queue, so each call of pauses() counts the presses since the
        // call before.
        in.flush_events([&](InputEvent& ev) { n += ev.is_action("pause") && ev.pressed; });
        return n;
    };
    InputEvent back = InputEvent::make_key(KEY_BACK, true);
    send(back);
    // Still inside the debounce, so the request that follows the key adds no second pause.
    now += 200;
    im.back_pressed();   // the system's go-back request right after the key
    EXPECT_EQ(pauses(), 1);
    now += 150;          // 350 ms after the first: a new press
    // Only 150 ms after the ignored request, yet it counts: the wait runs from the last press that
    // was accepted, and an ignored one does not restart it.
    send(back);
    InputEvent echo = InputEvent::make_key(KEY_BACK, true, true);
    // Well past the debounce, so the repeat flag alone keeps the next event out. The one pause
    // counted below is the press at 350 ms.
    now += 400;
    send(echo);          // a repeat never counts
    EXPECT_EQ(pauses(), 1);
    EXPECT_EQ(im.scheme, "kb");
}

// --- settings sections ------------------------------------------------------------

TEST_F(InputManagerTest, LoadCfgFallsBackPerAction) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, Variant>> stored;
        std::map<std::string, int> expect;   // actions that must differ from the defaults
    };
    // In "escape left over", move_up takes S, and move_down's way back to W or L is closed by
    // story_log and pause. Escape is free but not allowed, A and B are held, so C is the first
    // letter left.
    const Case cases[] = {
        {"valid", {{"interact", int64_t(KEY_F)}}, {{"interact", KEY_F}}},
        {"duplicate: the later action gets its default",
         {{"interact", int64_t(KEY_F)}, {"dash", int64_t(KEY_F)}}, {{"interact", KEY_F}}},
        {"zero and negative", {{"interact", int64_t(0)}, {"bag", int64_t(-5)}}, {}},
        {"reserved", {{"swing", int64_t(KEY_TAB)}, {"map", int64_t(KEY_F11)}, {"bag", int64_t(KEY_UP)}}, {}},
        {"escape elsewhere", {{"interact", int64_t(KEY_ESCAPE)}}, {}},
        {"wrong kinds", {{"interact", Variant("F")}, {"bag", Variant(70.0)}}, {}},
        {"unknown code", {{"interact", int64_t(123456789)}}, {}},
        // swing takes E, so interact's own default is gone: it gets Space.
        {"default taken", {{"swing", int64_t(KEY_E)}}, {{"swing", KEY_E}, {"interact", KEY_SPACE}}},
        // Every default but Escape is taken and move_down lost its own: it
        // may not take Escape, so it gets the first free letter.
        {"escape left over", {{"move_up", int64_t(KEY_S)}, {"story_log", int64_t(KEY_W)}, {"pause", int64_t(KEY_L)}},
         {{"move_up", KEY_S}, {"move_down", KEY_C}, {"story_log", KEY_W}, {"pause", KEY_L}}},
    };
    for (const Case& c : cases) {
        ConfigFile cfg;
        for (const auto& [k, v] : c.stored) cfg.set_value("keys", k, v);
        // Starts with no keys, so loading has to fill in every action by itself and cannot lean on
        // the case before.
        im.keys.clear();
        im.load_cfg(cfg);
        std::map<std::string, int> want = InputManager::DEFAULT_KEYS;
        for (const auto& [a, k] : c.expect) want[a] = k;
        EXPECT_EQ(im.keys, want) << c.what;
        expect_unique_keys();
        // The flag follows the resulting keys, not the file: a file with nothing but refused
        // values still counts as the defaults.
        EXPECT_EQ(im._defaults_kb, c.expect.empty()) << c.what;
    }
}

TEST_F(InputManagerTest, TouchOptionsAreLimited) {
    // errors: damaged values named in the error log (out of range is only limited).
    struct Case { Variant mode, size, alpha, left, vibrate; std::string w_mode; int w_size; double w_alpha; bool w_left, w_vib; int errors; };
    // In the second row 7 is cut to 2 and 3.0 to 1.0 without an error, while the unknown mode and
    // the two empty values are logged, which makes 3. One manager serves all rows, so they also
    // show that a damaged value goes to its default and not to the last value: left is true after
    // the first row and false after the second.
    const Case cases[] = {
        {Variant("on"), int64_t(2), 0.5, true, false, "on", 2, 0.5, true, false, 0},
        {Variant("sideways"), int64_t(7), 3.0, Variant(), Variant(), "auto", 2, 1.0, false, true, 3},
        {Variant(), int64_t(-1), 0.1, Variant("yes"), int64_t(0), "auto", 0, 0.3, false, true, 3},
        {int64_t(1), Variant("big"), Variant(), false, true, "auto", 1, 0.7, false, true, 3},
    };
    int errors = 0;
    // The sink counts entries through a reference to a local, so it must be removed before the
    // test returns.
    eng::log::set_sink([&](const eng::log::Entry&) { ++errors; });
    for (const Case& c : cases) {
        errors = 0;
        ConfigFile cfg;
        cfg.set_value("touch", "mode", c.mode);
        cfg.set_value("touch", "size", c.size);
        cfg.set_value("touch", "alpha", c.alpha);
        cfg.set_value("touch", "left", c.left);
        cfg.set_value("touch", "vibrate", c.vibrate);
        im.load_cfg(cfg);
        EXPECT_EQ(im.touch_mode, c.w_mode);
        EXPECT_EQ(im.touch_size, c.w_size);
        EXPECT_DOUBLE_EQ(im.touch_alpha, c.w_alpha);
        EXPECT_EQ(im.touch_left, c.w_left);
        EXPECT_EQ(im.vibrate, c.w_vib);
        EXPECT_EQ(errors, c.errors) << c.w_mode << " " << c.w_size;
    }
    // The loop above uses EXPECT and not ASSERT, so a failed check does not jump past this line.
    eng::log::set_sink(nullptr);
}

TEST_F(InputManagerTest, SaveAndLoadRoundTrip) {
    im.set_key("interact", KEY_F);
    im.set_key("map", KEY_SPACE);   // swing takes M
    im.touch_mode = "off";
    // This and the other touch options differ from their defaults, so a value lost on the way
    // cannot pass unnoticed.
    im.touch_size = 0;
    im.touch_alpha = 0.45;
    im.touch_left = true;
    im.vibrate = false;
    ConfigFile cfg;
    im.save_cfg(cfg);
    // The file holds key codes as plain numbers, 87 being the letter W. Changing the codes would
    // break saved settings.
    EXPECT_EQ(cfg.get_value("keys", "move_up").as_int(), 87);
    EXPECT_EQ(cfg.get_value("keys", "interact").as_int(), KEY_F);
    // Every action is written, also those still on their default key.
    EXPECT_EQ(cfg.section_keys("keys").size(), 14u);
    ConfigFile back;
    // Goes through the text, so the kinds of the values have to survive writing and parsing: a
    // number read back as another kind would be refused on loading.
    ASSERT_TRUE(back.parse(cfg.to_text()));
    InputManager other;
    other._mobile = false;
    other.load_cfg(back);
    EXPECT_EQ(other.keys, im.keys);
    EXPECT_EQ(other.touch_mode, "off");
    EXPECT_EQ(other.touch_size, 0);
    EXPECT_DOUBLE_EQ(other.touch_alpha, 0.45);
    EXPECT_TRUE(other.touch_left);
    EXPECT_FALSE(other.vibrate);
}

// --- names and labels ----------------------------------------------------------------

TEST_F(InputManagerTest, KeyNames) {
    struct Case { int key; const char* name; };
    // Code 0 and codes without a key give "?" and not an empty name. The keypad and function keys
    // are reached by adding to the first of their row, so those codes must stay consecutive. 0xE9
    // becomes U+00C9, which is the two bytes C3 89 in UTF-8.
    const Case cases[] = {
        {KEY_W, "W"}, {KEY_SPACE, "SPACE"}, {KEY_ESCAPE, "ESC"}, {KEY_SHIFT, "SHIFT"},
        {KEY_CAPSLOCK, "CAPS"}, {KEY_BACKSPACE, "BKSP"}, {KEY_KP_0 + 7, "NUM7"}, {KEY_KP_ENTER, "NUMENTER"},
        {KEY_F1 + 4, "F5"}, {KEY_1, "1"}, {KEY_SEMICOLON, ";"}, {KEY_TAB, "TAB"}, {0, "?"}, {KEY_SPECIAL | 999, "?"},
        // Keypad keys: "NUM" and the rest of the key's own name.
        {KEY_KP_MULTIPLY, "NUMMULTIPLY"}, {KEY_KP_SUBTRACT, "NUMSUBTRACT"}, {KEY_KP_PERIOD, "NUMPERIOD"},
        {KEY_PAGEUP, "PAGEUP"}, {KEY_ENTER, "ENTER"},
        // A national layout's letter, upper-cased like the rest.
        {0xE9, "\xC3\x89"},
    };
    for (const Case& c : cases) EXPECT_EQ(im.key_name(c.key), c.name) << c.key;
}

TEST_F(InputManagerTest, LabelsByScheme) {
    struct Case { const char* scheme; const char* token; const char* label; };
    // Tokens are the default keys as the texts write them, and stand for actions, not for keys. An
    // empty label means that the scheme has no way to show the token, which keys_text uses to drop
    // the hint.
    const Case cases[] = {
        {"kb", "E", "E"},        {"kb", "WASD", "WASD"}, {"kb", "W/S", "W/S"}, {"kb", "A/D", "A/D"},
        {"kb", "ESC", "ESC"},    {"kb", "SHIFT", "SHIFT"}, {"kb", "X", "X"},   {"kb", "R", "R"},
        {"pad", "E", "A"},       {"pad", "SPACE", "X"},  {"pad", "SHIFT", "B"}, {"pad", "B", "Y"},
        {"pad", "ESC", "START"}, {"pad", "Q", "VIEW"},   {"pad", "T", "LB"},   {"pad", "L", "RB"},
        {"pad", "M", ""},        {"pad", "P", ""},       {"pad", "W/S", "STICK"}, {"pad", "WASD", "STICK"},
        {"pad", "X", "X"},       {"pad", "R", "Y"},
        {"touch", "E", "TAP"},   {"touch", "ESC", ""},   {"touch", "SPACE", ""}, {"touch", "WASD", ""},
        {"kb", "NOPE", ""},
    };
    for (const Case& c : cases) {
        im.scheme = c.scheme;
        EXPECT_EQ(im._token_label(c.token), c.label) << c.scheme << " " << c.token;
    }
    im.scheme = "touch";
    // label() takes an action name where _token_label takes a key word. On touch it names the
    // action itself, here in words that differ from the action's own name, as MENU for pause.
    EXPECT_EQ(im.label("swing"), "SWING");
    EXPECT_EQ(im.label("pause"), "MENU");
    im.scheme = "kb";
    im.set_key("move_up", KEY_I);
    im.set_key("move_left", KEY_J);
    EXPECT_EQ(im.label("move"), "IJSD");
    EXPECT_EQ(im._token_label("W/S"), "I/S");
}

TEST_F(InputManagerTest, CapDownFollowsHeldKeys) {
    EXPECT_FALSE(im.cap_down("E"));
    in.parse_input_event(InputEvent::make_key(KEY_E, true));
    EXPECT_TRUE(im.cap_down("E"));
    // A cap for several keys lights when one of them is held, and E is none of the four.
    EXPECT_FALSE(im.cap_down("WASD"));
    in.parse_input_event(InputEvent::make_key(KEY_D, true));
    EXPECT_TRUE(im.cap_down("WASD"));
    EXPECT_TRUE(im.cap_down("A/D"));
    EXPECT_FALSE(im.cap_down("W/S"));
    EXPECT_FALSE(im.cap_down("X"));
    // A rebound key: the cap shows the key's name and follows that key.
    in.parse_input_event(InputEvent::make_key(KEY_E, false));
    im.set_key("interact", KEY_F);
    // E was released above and F is not yet held, so the cap must be dark: binding a key does not
    // press it.
    EXPECT_FALSE(im.cap_down("F"));
    in.parse_input_event(InputEvent::make_key(KEY_F, true));
    EXPECT_TRUE(im.cap_down("F"));
    im.set_scheme("pad");
    // F is still held, but under the pad scheme no key cap is followed.
    EXPECT_FALSE(im.cap_down("F"));
}

TEST_F(InputManagerTest, KeysText) {
    struct Case { const char* scheme; bool rebind; const char* in; const char* out; };
    // A text falls into groups, split by three spaces or by a dash between spaces. A group whose
    // key has no label in the scheme is dropped with its separator, so "M MAP   E USE" becomes "A
    // USE" on the pad. Where OR joins two keys, only the one without a label goes, and a text with
    // no group left comes out empty.
    const Case cases[] = {
        {"kb", false, "M OR ESC CLOSE", "M OR ESC CLOSE"},
        {"kb", true, "E USE   ESC CLOSE", "F USE   ESC CLOSE"},
        {"kb", true, "PRESS E TO TALK", "PRESS F TO TALK"},
        {"kb", true, "THE E OF IT", "THE E OF IT"},   // not in key position
        {"pad", false, "M OR ESC CLOSE", "START CLOSE"},
        {"pad", false, "E USE", "A USE"},
        {"pad", false, "W/S SELECT   E OK   ESC CLOSE", "STICK SELECT   A OK   START CLOSE"},
        {"pad", false, "M MAP   E USE", "A USE"},
        {"pad", false, "E USE   M MAP   ESC BACK", "A USE   START BACK"},
        {"pad", false, "E OR M OPEN", "A OPEN"},
        {"pad", false, "E USE  -  P PROFILE", "A USE"},
        {"pad", false, "P PROFILE  -  E USE", "A USE"},
        {"touch", false, "T OR ESC CLOSE", ""},
        {"touch", false, "E USE   ESC CLOSE", "TAP USE"},
        {"touch", false, "PRESS SHIFT", ""},
        {"touch", false, "HOLD ON, PRESS SPACE", "HOLD ON,"},
        {"touch", false, "TEKAN E UNTUK BICARA", "TEKAN TAP UNTUK BICARA"},
        {"touch", false, "", ""},
        // Icon words are no keys; the group after them still is.
        {"pad", false, "@TOAST_GUIDE FOLLOW THE ARROW   E USE", "@TOAST_GUIDE FOLLOW THE ARROW   A USE"},
        {"touch", false, "@TOAST_GUIDE FOLLOW THE ARROW   E USE", "@TOAST_GUIDE FOLLOW THE ARROW   TAP USE"},
        // A lone letter is a key word only when it is a token.
        {"pad", false, "A", "A"},
        {"pad", false, "A/D CHOOSE", "STICK CHOOSE"},
        {"kb", true, "A/D CHOOSE   E OK", "A/D CHOOSE   F OK"},
    };
    for (const Case& c : cases) {
        // Takes back the rebinding of an earlier case, as the cases without one expect E.
        im.reset_keys();
        if (c.rebind) im.set_key("interact", KEY_F);
        im.scheme = c.scheme;
        // Writing the scheme field does not go through set_scheme, so the cache is emptied by
        // hand. Without this, "M OR ESC CLOSE" kept from a keyboard case could answer for the pad,
        // where "START CLOSE" is due.
        im._clear_cache();
        EXPECT_EQ(im.keys_text(c.in), c.out) << c.scheme << ": \"" << c.in << "\"";
    }
}

TEST_F(InputManagerTest, KeysTextCacheAndRaw) {
    im.set_scheme("pad");
    EXPECT_EQ(im.keys_text("E USE"), "A USE");
    EXPECT_EQ(im._cache.size(), 1u);
    // raw is looked at before the cache: the text has an entry by now and still comes back
    // untouched.
    im.raw = true;
    EXPECT_EQ(im.keys_text("E USE"), "E USE");
    im.raw = false;
    // A scheme change empties the cache, so no stale label survives it.
    im.set_scheme("touch");
    EXPECT_TRUE(im._cache.empty());
    EXPECT_EQ(im.keys_text("E USE"), "TAP USE");
    im.set_scheme("kb");
    EXPECT_EQ(im.keys_text("E USE"), "E USE");
    // A rebinding has to empty the cache as well, since "E USE" was stored just above with E as
    // its label.
    im.set_key("interact", KEY_G);
    EXPECT_EQ(im.keys_text("E USE"), "G USE");
}

TEST_F(InputManagerTest, KeysTextFollowsALanguageChange) {
    // The touch label of the use key is translated; a cached English label
    // must not survive a switch of language.
    const std::string was = Game.lang;
    Game.lang = "en";
    im.set_scheme("touch");
    EXPECT_EQ(im.keys_text("E OK"), "TAP OK");
    // Nothing tells the manager about this change, so keys_text has to notice the new language by
    // itself.
    Game.lang = "id";
    EXPECT_EQ(im.keys_text("E OK"), Game.t("TAP") + " OK");
    // If the translation were the same word, the check above would pass with a stale label too.
    EXPECT_NE(Game.t("TAP"), "TAP");
    // Game is shared by the tests, so its language is put back.
    Game.lang = was;
}

TEST_F(InputManagerTest, HapticOnlyOnTouchPhones) {
    std::vector<int> buzzed;
    // Stands in for the phone's motor and records the length of each buzz.
    im.vibrator = [&](int ms) { buzzed.push_back(ms); };
    im.haptic(30);   // desktop keyboard
    im._mobile = true;
    im.scheme = "pad";
    // Each silent call lacks something: the first a phone, this one the touch scheme, the next the
    // player's setting.
    im.haptic(30);
    im.scheme = "touch";
    im.vibrate = false;
    im.haptic(30);
    im.vibrate = true;
    // A different length from the calls before, so the one recorded value shows which call got
    // through.
    im.haptic(28);
    EXPECT_EQ(buzzed, std::vector<int>{28});
}

}  // namespace
