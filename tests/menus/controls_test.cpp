// The controls screen: the tab it opens on, the KEYBOARD focus walk, the key
// capture and each answer it can get, RESET TO DEFAULT, the touch steppers,
// switches and preview, the ways out, and every change written at once with
// nothing more written on leaving.
#include "menus/screens_fixture.hpp"

namespace {

using Controls = ScreensTest;

// Focus numbers start at 1 because 0 is the tab bar, so the row at index 6 has focus 7. Only the
// rows of the tab now open are searched: with another tab showing, a row's id gives -1, which is
// no usable focus.
int focus_of(ControlsMenu& m, const std::string& id) {
    const auto rows = m._items();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].id == id) return int(i) + 1;
    return -1;
}

// The scheme is set before the screen opens, since opening is what picks the tab. The count takes
// in the tab bar: KEYBOARD has fourteen key rows, RESET and BACK, so 16 rows and a count of 17,
// while the pad's tab has BACK alone and a count of 2.
TEST_F(Controls, OpensOnTheTabOfTheSchemeInUse) {
    struct Case {
        const char* scheme;
        int tab;
        const char* focused;
        int count;
    };
    for (const Case c : {Case{"kb", 0, "move_up", 17}, Case{"touch", 1, "tmode", 7}, Case{"pad", 2, "back", 2}}) {
        SCOPED_TRACE(c.scheme);
        Game.inp->set_scheme(c.scheme);
        open_screen("controls");
        EXPECT_EQ(controls().tab, c.tab);
        EXPECT_EQ(controls()._row_at(controls().sel)->id, c.focused);
        EXPECT_EQ(controls().count(), c.count);
        EXPECT_TRUE(controls().capturing().empty());
    }
}

// Focus 1 to 7 is the left column, 8 to 14 the right one, 15 is RESET, 16 is BACK and 0 is the tab
// bar.
TEST_F(Controls, TheKeyboardFocusWalksTheTwoColumns) {
    open_screen("controls");
    auto& m = controls();
    struct Step {
        int from;
        const char* action;
        int to;
    };
    // Sideways moves jump seven places and wrap between the columns: 5 goes right to 12, and 3
    // goes left to 10. Both columns run down into RESET, but up from RESET lands on 7, the foot of
    // the left column. RESET and BACK have no neighbour in the sideways moves tried here, so the
    // focus stays put.
    const Step steps[] = {
        {1, "move_up", 0},      {8, "move_up", 0},       {15, "move_up", 7},    {16, "move_up", 15},
        {7, "move_down", 15},   {14, "move_down", 15},   {15, "move_down", 16}, {16, "move_down", 0},
        {0, "move_down", 1},    {0, "move_up", 16},      {5, "move_right", 12}, {12, "move_left", 5},
        {3, "move_left", 10},   {15, "move_left", 15},   {16, "move_right", 16}, {9, "move_up", 8},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.from) + " " + s.action);
        // The focus is set by hand for each step, so a wrong move in one row of the table can't
        // upset the next.
        m.sel = s.from;
        press(s.action);
        EXPECT_EQ(m.sel, s.to);
        // Steps that start or end on the tab bar must not switch the tab, because up and down only
        // move the focus.
        EXPECT_EQ(m.tab, 0);
    }
    // Six steps down from MOVE UP reach DASH, then RESET, BACK and the tab bar.
    m.sel = 1;
    for (int i = 0; i < 6; ++i) press("move_down");
    EXPECT_EQ(m._row_at(m.sel)->id, "dash");
    press("move_down");
    EXPECT_EQ(m._row_at(m.sel)->id, "reset");
    // Left and right on the tab bar switch tab, wrapping, and keep the focus there.
    m.sel = 0;
    // From tab 0, left wraps round to tab 2, and right from there comes back to 0.
    press("move_left");
    EXPECT_EQ(m.tab, 2);
    EXPECT_EQ(m.sel, 0);
    press("move_right");
    EXPECT_EQ(m.tab, 0);
}

// Each answer of a capture, from the first event after confirming a key row.
TEST_F(Controls, TheKeyCaptureAndItsAnswers) {
    // Echo is a key press flagged as a repeat of a held key. Click lands on the waiting row
    // itself, ClickOutside in the corner of the picture, where a click must end the capture
    // without leaving the screen as well.
    enum class Ev { Key, Echo, Release, Click, ClickOutside, Wheel, PadA, PadB };
    struct Case {
        const char* name;
        const char* action;
        Ev ev;
        int key;
        bool still_waiting;
        const char* sound;   // "" for none
        const char* msg;
        // For a case that binds nothing this is the key the action had before, so the check also
        // catches a binding changed by a refused or cancelled answer.
        int bound;           // the action's key afterwards
    };
    const int SPACE = eng::KEY_SPACE, ESC = eng::KEY_ESCAPE;
    // Order matters for the Escape on PAUSE case: it binds the key PAUSE already has, yet the
    // settings text is expected to differ. That difference can only come from what the file held
    // before, such as the swap written by the second case, so keep a case that binds another key
    // ahead of it.
    const Case cases[] = {
        {"a free key", "swing", Ev::Key, eng::KEY_G, false, "ui_open", "KEY SAVED", eng::KEY_G},
        {"a key in use swaps", "swing", Ev::Key, eng::KEY_E, false, "ui_open", "SWAPPED WITH USE", eng::KEY_E},
        {"Enter is reserved", "swing", Ev::Key, eng::KEY_ENTER, true, "deny", "THAT KEY IS RESERVED", SPACE},
        {"Tab is reserved", "dash", Ev::Key, eng::KEY_TAB, true, "deny", "THAT KEY IS RESERVED", eng::KEY_SHIFT},
        {"an arrow is reserved", "map", Ev::Key, eng::KEY_UP, true, "deny", "THAT KEY IS RESERVED", eng::KEY_M},
        {"Backspace is reserved", "bag", Ev::Key, eng::KEY_BACKSPACE, true, "deny", "THAT KEY IS RESERVED",
         eng::KEY_B},
        {"Escape cancels", "swing", Ev::Key, ESC, false, "ui_close", "", SPACE},
        {"Escape answers for PAUSE", "pause", Ev::Key, ESC, false, "ui_open", "KEY SAVED", ESC},
        {"a repeat is no answer", "swing", Ev::Echo, eng::KEY_G, true, "", "", SPACE},
        {"a release is no answer", "swing", Ev::Release, eng::KEY_G, true, "", "", SPACE},
        {"a click cancels", "pause", Ev::Click, 0, false, "ui_close", "", ESC},
        {"a click outside cancels and stays", "swing", Ev::ClickOutside, 0, false, "ui_close", "", SPACE},
        {"the wheel cancels", "swing", Ev::Wheel, 0, false, "ui_close", "", SPACE},
        {"a pad button cancels quietly", "swing", Ev::PadA, 0, false, "", "", SPACE},
        {"the pad's B keeps waiting", "swing", Ev::PadB, 0, true, "", "", SPACE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier cases rebind keys, and the expected keys in the table assume the defaults. The
        // scheme is set again because it decides the tab, and the key rows exist on the KEYBOARD
        // tab only.
        Game.inp->reset_keys();
        Game.inp->set_scheme("kb");
        open_screen("controls");
        auto& m = controls();
        m.sel = focus_of(m, c.action);
        press("interact");
        ASSERT_EQ(m.capturing(), c.action);
        EXPECT_EQ(audio.count("ui_open"), 1);
        // The sound of the confirm is counted and then dropped, so what is heard later belongs to
        // the answer. Without this the silent cases would fail on the confirm's own ui_open.
        audio.played.clear();
        // Read after the capture has begun, so a difference later is the work of the answer and
        // not of opening the screen.
        const std::string before = settings_text();
        switch (c.ev) {
            case Ev::Key: feed(eng::InputEvent::make_key(c.key, true)); break;
            case Ev::Echo: feed(eng::InputEvent::make_key(c.key, true, true)); break;
            case Ev::Release: feed(eng::InputEvent::make_key(c.key, false)); break;
            case Ev::Click: click(m._item_rect(m.sel).center()); break;
            case Ev::ClickOutside: click({4, 4}); break;
            case Ev::Wheel: wheel({300, 200}); break;
            case Ev::PadA: feed(eng::InputEvent::make_pad_button(0, eng::PAD_A, true)); break;
            case Ev::PadB: feed(eng::InputEvent::make_pad_button(0, eng::PAD_B, true)); break;
        }
        EXPECT_EQ(m.capturing().empty(), !c.still_waiting);
        EXPECT_EQ(hud->menu, "controls");
        // An empty string in the table asks for silence, not for the check to be skipped.
        if (*c.sound) {
            ASSERT_FALSE(audio.played.empty());
            EXPECT_EQ(audio.played.back().first, c.sound);
        } else {
            // The message after the check is built only when the check fails, and then the list
            // has an entry, so front() is never called on an empty list.
            EXPECT_TRUE(audio.played.empty()) << audio.played.front().first;
        }
        // Here an empty string does skip the check: a case without a message says nothing about
        // what _msg holds.
        if (*c.msg) {
            EXPECT_EQ(m._msg, c.msg);
            EXPECT_GT(m._msg_t, 0);
        }
        EXPECT_EQ(Game.inp->keys.at(c.action), c.bound);
        // In this table ui_open marks the answers that bound a key, with or without a swap;
        // refusals carry deny and cancels ui_close or nothing.
        const bool bound = std::string(c.sound) == "ui_open";
        EXPECT_EQ(settings_text() != before, bound) << "written only when a key was bound";
        // The fed key and both pad buttons are let go whatever the case used, so none is still
        // held when the next case starts. The escape then backs out, since several answers leave
        // the capture waiting.
        feed(eng::InputEvent::make_key(c.key, false));
        feed(eng::InputEvent::make_pad_button(0, eng::PAD_A, false));
        feed(eng::InputEvent::make_pad_button(0, eng::PAD_B, false));
        m.escape();
    }
}

// SWING starts on Space and USE on E. Giving E to SWING must hand Space to USE, so neither action
// is left without a key and no key serves both.
TEST_F(Controls, ASwapGivesTheOtherActionTheOldKeyAndMarksBothOffDefault) {
    open_screen("controls");
    auto& m = controls();
    m.sel = focus_of(m, "swing");
    press("interact");
    key(eng::KEY_E);
    EXPECT_EQ(Game.inp->keys.at("swing"), eng::KEY_E);
    EXPECT_EQ(Game.inp->keys.at("interact"), eng::KEY_SPACE);
    EXPECT_EQ(m._msg, "SWAPPED WITH USE");
    const auto cf = settings_file();
    EXPECT_TRUE(cf.has_section("keys"));
    // RESET TO DEFAULT puts all fourteen back, says so and writes them.
    m.sel = focus_of(m, "reset");
    // This text still holds the swapped keys, so the later difference shows that the reset itself
    // wrote the file.
    const std::string before = settings_text();
    press("interact");
    EXPECT_EQ(Game.inp->keys, InputManager::DEFAULT_KEYS);
    EXPECT_EQ(m._msg, "KEYS RESET");
    EXPECT_NE(settings_text(), before);
}

// Values are put straight into the input manager to set up each start, and the steps are then made
// through the screen. The scheme must be touch before opening, or these rows would not be on the
// tab that opens.
TEST_F(Controls, TheTouchStepsSwitchesAndModes) {
    Game.inp->set_scheme("touch");
    open_screen("controls");
    auto& m = controls();
    ASSERT_EQ(m.tab, 1);
    auto* in = Game.inp;
    // BUTTON SIZE stops at SMALL with a quiet refusal.
    in->touch_size = 0;
    m.sel = focus_of(m, "tsize");
    press("move_left");
    EXPECT_EQ(in->touch_size, 0);
    EXPECT_TRUE(played("deny", -6));
    // BUTTON OPACITY walks its five steps, each written.
    in->touch_alpha = 0.4;
    // The starting text is kept too, so four steps give five entries, from 40 for an opacity of
    // 0.4 up to 100.
    m.sel = focus_of(m, "talpha");
    std::vector<std::string> seen{m._row_at(m.sel)->text()};
    for (int i = 0; i < 4; ++i) {
        // Read afresh on each pass: one write at the end of the walk would not be enough to pass.
        const std::string before = settings_text();
        press("move_right");
        EXPECT_NE(settings_text(), before);
        seen.push_back(m._row_at(m.sel)->text());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"40", "55", "70", "85", "100"}));
    // An opacity between the steps counts as the first and shows its own value.
    in->touch_alpha = 0.3;
    // The second part of the pair is the place in the list. 0.3 matches no step, so the place
    // falls back to 0, while the row's text is still made from the real value.
    EXPECT_EQ(m._options("talpha").second, 0);
    EXPECT_EQ(m._row_at(m.sel)->text(), "30");
    // LEFT HANDED: right while on does nothing, not even a sound; confirm flips it.
    in->touch_left = true;
    m.sel = focus_of(m, "tleft");
    audio.played.clear();
    press("move_right");
    EXPECT_TRUE(in->touch_left);
    EXPECT_TRUE(audio.played.empty());
    press("interact");
    EXPECT_FALSE(in->touch_left);
    // VIBRATION flips and buzzes.
    m.sel = focus_of(m, "tvib");
    // The old value is read rather than assumed, so the check holds whichever way the switch
    // starts.
    const bool vib = in->vibrate;
    press("interact");
    EXPECT_NE(in->vibrate, vib);
    // TOUCH CONTROLS OFF leaves the touch scheme at once; ALWAYS takes it back.
    m.sel = focus_of(m, "tmode");
    in->touch_mode = "on";
    press("move_right");
    EXPECT_EQ(in->touch_mode, "off");
    // Leaving the touch scheme does not move the open screen off the touch tab: the next press
    // left still reaches the same row and turns the controls back on.
    EXPECT_EQ(in->scheme, "kb");
    press("move_left");
    EXPECT_EQ(in->touch_mode, "on");
    EXPECT_EQ(in->scheme, "touch");
    // The list of a stepper opens on confirm and picks through the same setter.
    m.sel = focus_of(m, "tsize");
    press("interact");
    ASSERT_TRUE(m._drop.on);
    m._drop._pick(2);
    EXPECT_EQ(in->touch_size, 2);
}

// BACK is the last row on each tab, so its focus is the count less one for the tab bar.
TEST_F(Controls, BackOnEveryTabAndNothingMoreWrittenOnLeaving) {
    for (const char* scheme : {"kb", "touch", "pad"}) {
        SCOPED_TRACE(scheme);
        Game.inp->set_scheme(scheme);
        Game.inp->touch_mode = "auto";
        open_screen("controls");
        auto& m = controls();
        m.sel = m.count() - 1;
        ASSERT_EQ(m._row_at(m.sel)->id, "back");
        // Saving first brings the file level with the scheme and mode just set by hand. The
        // comparison after leaving then shows that the contents stayed the same; a second write of
        // identical contents would go unnoticed.
        Game.save_settings();
        const std::string before = settings_text();
        // Both ways of working BACK are covered: confirm on the KEYBOARD tab, and a press left on
        // the touch and pad tabs.
        if (std::string(scheme) == "kb") press("interact");
        else press("move_left");
        EXPECT_EQ(hud->menu, "settings");
        EXPECT_EQ(settings_text(), before);
        EXPECT_TRUE(played("ui_close", 0));
    }
    // Escape, the right button and a click outside the panel leave as well.
    Game.inp->set_scheme("kb");
    for (int how = 0; how < 3; ++how) {
        open_screen("controls");
        if (how == 0) press("pause");
        else if (how == 1) click({300, 200}, eng::MOUSE_RIGHT);
        else click({20, 340});
        EXPECT_EQ(hud->menu, "settings") << how;
    }
}

// Moving the pointer over a row is enough to focus it, and a single click on a key row starts its
// capture at once. The KEYBOARD tab has to be picked again first, as the pad's tab has no key
// rows.
TEST_F(Controls, ThePointerPicksTabsAndRows) {
    open_screen("controls");
    auto& m = controls();
    click(ControlsMenu::_tab_rect(2).center());
    EXPECT_EQ(m.tab, 2);
    EXPECT_EQ(m.sel, 0);
    click(ControlsMenu::_tab_rect(0).center());
    move(ControlsMenu::_row_rect(9).center());
    EXPECT_EQ(m._row_at(m.sel)->id, "map");
    click(ControlsMenu::_row_rect(9).center());
    EXPECT_EQ(m.capturing(), "map");
    // These rectangles pin the layout: a change to the tab or column measures has to be made here
    // too.
    EXPECT_EQ(ControlsMenu::_tab_rect(1), (eng::Rect2{245, 50, 150, 20}));
    EXPECT_EQ(ControlsMenu::_row_rect(13), (eng::Rect2{324, 224, 246, 21}));
}

}  // namespace

namespace {

// While PAUSE itself waits for a key, Escape is a valid answer that binds it, so a prompt offering
// ESC as cancel would mislead. For SWING, Escape still cancels even after PAUSE has moved to P.
TEST_F(Controls, TheWaitingPromptOffersEscOnlyWhereItCancels) {
    struct Case {
        const char* action;
        int pause_key;
        bool cancel_shown;
    };
    for (const Case c : {Case{"swing", eng::KEY_ESCAPE, true}, Case{"swing", eng::KEY_P, true},
                         Case{"pause", eng::KEY_ESCAPE, false}}) {
        SCOPED_TRACE(std::string(c.action) + " " + std::to_string(c.pause_key));
        Game.inp->reset_keys();
        if (c.pause_key != eng::KEY_ESCAPE) {
            // PROFILE is moved to O directly in the map before PAUSE asks for P, so set_key does
            // not find P in use by it.
            Game.inp->keys["profile"] = eng::KEY_O;
            Game.inp->set_key("pause", c.pause_key);
        }
        open_screen("controls");
        auto& m = controls();
        m.sel = focus_of(m, c.action);
        press("interact");
        ASSERT_EQ(m.capturing(), c.action);
        const eng::Canvas cv = drawn();
        EXPECT_EQ(has_text(cv, "CANCEL"), c.cancel_shown);
        // The cap reads ESC, the key that cancels, whatever PAUSE is bound to.
        EXPECT_EQ(has_text(cv, "ESC"), c.cancel_shown);
        m.escape();
    }
    // The last case leaves its keys as they are, so the defaults are put back before the test
    // ends.
    Game.inp->reset_keys();
}

}  // namespace
