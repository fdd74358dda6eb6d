// The front menu as a host: its modes and where the settings go back to,
// which modes cover the HUD, the routing of input with its precedence, the
// question's geometry, input and answers, the quit question and leaving with
// unsaved progress, the language steps, and the hint bar.
#include "menus/menus_fixture.hpp"
#include "services/tes.hpp"

namespace {

using Host = MenusTest;

// The way back is "title" only where the path to the settings starts at the title and passes
// through nothing but screens the settings open. A closed menu, or the settings themselves, as the
// place of opening gives "pause". The cover rule then follows the way back, so the same screen
// hides the HUD over the title and leaves it over a paused game.
TEST_F(Host, TheSettingsRememberWhereTheyWereOpenedFrom) {
    struct Case {
        std::vector<const char*> path;   // states switched to, in order
        const char* back;
        bool covers;
    };
    const Case cases[] = {
        {{"title", "settings"}, "title", true},
        {{"pause", "settings"}, "pause", false},
        // Opened while the front menu was closed, and again from itself: the pause panel.
        {{"settings"}, "pause", false},
        {{"title", "settings", "settings"}, "pause", false},
        // The screens it opens keep it.
        {{"title", "settings", "controls", "settings"}, "title", true},
        {{"title", "settings", "graphics"}, "title", true},
        {{"title", "settings", "howto", "settings"}, "title", true},
        {{"pause", "settings", "graphics", "settings"}, "pause", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.size());
        // Closing the menu first makes each path start from no mode. Otherwise a path that begins
        // with "settings" would be opened from whatever screen the previous case ended on.
        go("");
        for (const char* m : c.path) go(m);
        EXPECT_EQ(front().back, c.back);
        EXPECT_EQ(front().covers_hud(), c.covers);
        EXPECT_EQ(Game.attract, c.covers) << "the HUD follows covers_hud";
    }
}

TEST_F(Host, WhichModesCoverTheHud) {
    for (const char* m : {"title", "profiles", "welcome"}) {
        go(m);
        EXPECT_TRUE(front().covers_hud()) << m;
    }
    go("pause");
    EXPECT_FALSE(front().covers_hud());
    // The empty string is the closed menu, which counts as a mode of its own that covers nothing.
    go("");
    EXPECT_EQ(front().mode, "");
    EXPECT_FALSE(front().covers_hud());
}

TEST_F(Host, OpeningAModeStartsItAfresh) {
    // Selection, clock, message and list are all given values a fresh mode must not have, so a
    // reset that forgets one of them shows up below.
    go("pause");
    front().sel = 4;
    front().t = 3;
    front()._say("HELLO");
    front().drop.open({0, 0, 10, 10}, {"A"}, 0, nullptr);
    // Cleared after the list is open, so the count below covers the mode change alone.
    audio.played.clear();
    go("settings");
    EXPECT_EQ(front().sel, 0);
    EXPECT_EQ(front().t, 0.0);
    EXPECT_EQ(front()._msg_t, 0.0);
    EXPECT_FALSE(front().drop.on);
    EXPECT_EQ(audio.count("ui_close"), 0) << "the list closes without its sound";
}

// A question dropped by a mode change runs none of its actions, not even a cancelling one. This
// matters because an action may capture things that belong to the screen being left. Both ways out
// are tried: to another mode, and to the closed menu.
TEST_F(Host, AModeChangeDropsAQuestionWithoutRunningIt) {
    go("pause");
    int ran = 0;
    front().ask("A QUESTION", "TEXT", {{"YES", [&] { ++ran; }}, {"NO", nullptr}});
    ASSERT_TRUE(front().asking());
    go("settings");
    EXPECT_FALSE(front().asking());
    go("pause");
    front().ask("A QUESTION", "TEXT", {{"YES", [&] { ++ran; }}, {"NO", nullptr}});
    go("");
    EXPECT_FALSE(front().asking());
    EXPECT_EQ(ran, 0);
}

// The routing: each case sets up a state in which several rules could take
// the event and checks that the first one did.
TEST_F(Host, TheFirstRuleThatAppliesTakesTheEvent) {
    // 1. A question takes even a click on the hint bar under it and the pause action.
    go("title");
    // The bar records the rectangles of its parts while it is being drawn, so a frame has to be
    // drawn before a click can be aimed at one of them.
    drawn();
    int yes = 0;
    front().ask("Q", "T", {{"YES", [&] { ++yes; }}, {"NO", nullptr}});
    press("interact");
    EXPECT_EQ(yes, 1) << "interact picks the focused first button";
    // The title has a focused entry of its own that an interact could activate. A menu still on
    // "title" shows that the press ended with the question.
    EXPECT_EQ(hud->menu, "title");

    // 2. An open list before the hint bar: the click lands on the list's rules.
    go("settings");
    front().sel = 4;
    front()._lang_drop();
    ASSERT_TRUE(front().drop.on);
    drawn();
    ASSERT_FALSE(front()._hint_hits.empty());
    // Taken by the hint bar, this click would go back to the title. A mode that is still
    // "settings" therefore proves the list had the event first and used it up.
    click(front()._hint_hits.back().r.center());   // the ESC part
    EXPECT_FALSE(front().drop.on) << "the click closed the list";
    EXPECT_EQ(hud->menu, "settings") << "and did nothing else";

    // 3. The hint bar's parts before a click outside: ESC goes back once.
    drawn();
    // With the list closed, the same kind of click now reaches the bar. The part is looked up by
    // its token, not its position, so this step does not depend on the order in which the parts
    // are recorded.
    const auto esc = std::find_if(front()._hint_hits.begin(), front()._hint_hits.end(),
                                  [](const auto& h) { return h.tok == "ESC"; });
    ASSERT_NE(esc, front()._hint_hits.end());
    // The point must also count as a click outside the panel, or this step would not set two rules
    // against each other.
    EXPECT_FALSE(front()._set_panel().grow(10).has_point(esc->r.center())) << "the part is outside the panel";
    click(esc->r.center());
    EXPECT_EQ(hud->menu, "title");

    // 5. A click outside the settings panel goes back; 9. a click on a row does not.
    go("settings");
    click({20, 20});
    EXPECT_EQ(hud->menu, "title");
    go("settings");
    front().sel = 0;
    const bool music = Game.music_on;
    // Row 0 is the music switch, so a flipped setting shows that the row was activated, while the
    // unchanged mode shows that the click was not taken for one outside the panel.
    click(front()._set_row(0).center());
    EXPECT_NE(Game.music_on, music);
    EXPECT_EQ(hud->menu, "settings");

    // 10. Pause and the right button go back; 11. Enter activates; keypad Enter does not.
    go("pause");
    feed(eng::InputEvent::make_mouse_button(eng::MOUSE_RIGHT, true, {320, 180}));
    EXPECT_EQ(hud->menu, "");
    go("title");
    // Entry 2 of the title opens the settings. Keypad Enter is tried first with the same focus
    // that Enter then uses, so the key is the one difference between staying and opening.
    front().sel = 2;
    key(eng::KEY_KP_ENTER);
    EXPECT_EQ(hud->menu, "title") << "keypad Enter is not the title's";
    key(eng::KEY_ENTER);
    EXPECT_EQ(hud->menu, "settings");
    go("title");
    front().sel = 2;
    // The second argument marks the key event as a repeat. Without this rule, a key held from one
    // screen would go on activating entries on the next.
    key(eng::KEY_ENTER, true);
    EXPECT_EQ(hud->menu, "title") << "a held Enter does not repeat";
}

// The title is where going back ends, so both back inputs must leave it open and not close the
// menu. The point {400, 100} holds no entry, which leaves the right button nothing else to act on.
TEST_F(Host, EscapeAndTheRightButtonDoNothingOnTheTitle) {
    go("title");
    press("pause");
    EXPECT_EQ(hud->menu, "title");
    click({400, 100}, eng::MOUSE_RIGHT);
    EXPECT_EQ(hud->menu, "title");
}

TEST_F(Host, ThePointerFocusesWithASoundAndMovesOverNothingDoNothing) {
    go("title");
    audio.played.clear();
    move(FrontMenu::_title_btn(2).center());
    EXPECT_EQ(front().sel, 2);
    EXPECT_EQ(audio.count("ui_move"), 1);
    // One pixel further is still the same button. The sound belongs to a change of focus, not to
    // each motion event, or it would rattle while the pointer crosses an entry.
    move(FrontMenu::_title_btn(2).center() + eng::Vec2{1, 0});
    EXPECT_EQ(audio.count("ui_move"), 1) << "no sound while the focus stays";
    // Empty space keeps the last focus, so the keyboard still has an entry to start from after the
    // pointer has left the buttons.
    move({500, 20});
    EXPECT_EQ(front().sel, 2);
    // A title button is hit two pixels round it.
    move(FrontMenu::_title_btn(0).pos - eng::Vec2{1, 1});
    EXPECT_EQ(front().sel, 0);
}

TEST_F(Host, TheBackdropFollowsThePointerAndAnEmptyClickOnTheTitlePokesIt) {
    go("title");
    move({400, 100});
    ASSERT_EQ(mworld->pointers.size(), 1u);
    EXPECT_EQ(mworld->pointers[0], (eng::Vec2{400, 100}));
    // The poke is expected 1000 further right and 2000 further down than the click, so a handler
    // that passed on the screen position without converting it would fail here.
    click({400, 100});
    ASSERT_EQ(mworld->pokes.size(), 1u);
    EXPECT_EQ(mworld->pokes[0], (eng::Vec2{1400, 2100})) << "at the world point under the pointer";
    click(FrontMenu::_title_btn(1).center());
    EXPECT_EQ(mworld->pokes.size(), 1u) << "a click on an entry does not poke";
    // The player screen and the settings from the title pass the pointer but never poke.
    for (const char* m : {"profiles", "settings"}) {
        // Both modes are entered from the title because the settings cover the world only on that
        // path. Opened from the pause panel they would lie over the paused world instead.
        go("title");
        go(m);
        // Counted after the mode changes, so that the difference is the single motion that
        // follows. The pokes are compared with a fixed 1, the one made on the title above.
        const size_t pointers = mworld->pointers.size();
        move({320, 350});
        EXPECT_EQ(mworld->pointers.size(), pointers + 1) << m;
        click({600, 350});
        EXPECT_EQ(mworld->pokes.size(), 1u) << m;
    }
    // Over the paused world nothing reaches it.
    go("pause");
    const size_t pointers = mworld->pointers.size();
    move({320, 20});
    EXPECT_EQ(mworld->pointers.size(), pointers);
}

// Each panel has a margin in which a click does not count as outside, tested on both sides of its
// limit. The pause panel's is 10 pixels: 11 to the left closes it and 9 does not. The player cards
// have 16: with their left edge at 79, a click at x 62 goes back and one at 64 stays. The welcome
// screen ignores clicks outside altogether.
TEST_F(Host, ClicksOutsideGoBackPerMode) {
    struct Case {
        const char* from;
        const char* mode;
        eng::Vec2 p;
        const char* after;
    };
    const eng::Rect2 cards{79, 66, 482, 196};
    const Case cases[] = {
        {"", "pause", {FrontMenu::PANEL.pos.x - 11, 100}, ""},
        {"", "pause", {FrontMenu::PANEL.pos.x - 9, 100}, "pause"},
        {"title", "profiles", {cards.pos.x - 17, 100}, "title"},
        {"title", "profiles", {cards.pos.x - 15, 100}, "profiles"},
        {"title", "graphics", {10, 10}, "settings"},
        {"title", "controls", {10, 10}, "settings"},
        {"title", "welcome", {10, 10}, "welcome"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.p.x));
        go("");
        if (*c.from) go(c.from);
        // These two screens are opened through the settings, which gives the settings their way
        // back to the title and the screens theirs to the settings.
        if (std::string(c.mode) == "graphics" || std::string(c.mode) == "controls") go("settings");
        go(c.mode);
        click(c.p);
        EXPECT_EQ(hud->menu, c.after);
    }
}

// ---------------------------------------------------------------------------
// The question
// ---------------------------------------------------------------------------

TEST_F(Host, TheQuestionsBoxAndButtonsForTwoToFourButtons) {
    // The box is centred on a 640 by 360 screen: 280 by 88 gives x = (640 - 280) / 2 = 180 and y =
    // (360 - 88) / 2 = 136. Two buttons stand side by side, 110 wide and 8 apart, 228 together, so
    // they start at 320 - 114 = 206 and 324.
    go("title");
    auto buttons = [](int n) {
        std::vector<FrontMenu::AskButton> b;
        for (int i = 0; i < n; ++i) b.push_back({"B" + std::to_string(i), nullptr});
        return b;
    };
    front().ask("Q", "T", buttons(2));
    EXPECT_EQ(front()._ask_box(), (eng::Rect2{180, 136, 280, 88}));
    EXPECT_EQ(front()._ask_btn(0), (eng::Rect2{206, 196, 110, 18}));
    EXPECT_EQ(front()._ask_btn(1), (eng::Rect2{324, 196, 110, 18}));
    // Asking again replaces the open question, so none has to be answered in between. From three
    // buttons on they are stacked, 200 wide and 22 apart: tops at 164, 186 and 208 in a box from
    // 112 to 248. A fourth adds another 22 to the height, 136 + 22 = 158.
    front().ask("Q", "T", buttons(3));
    const eng::Rect2 b3 = front()._ask_box();
    EXPECT_EQ(b3, (eng::Rect2{180, 112, 280, 136}));
    EXPECT_EQ(front()._ask_btn(0), (eng::Rect2{220, 112 + 52, 200, 18})) << "the first button 52 below the top";
    EXPECT_EQ(front()._ask_btn(2).pos.y, 112 + 136 - 40) << "the last 40 above the bottom";
    front().ask("Q", "T", buttons(4));
    EXPECT_EQ(front()._ask_box().size.y, 158);
    EXPECT_EQ(front()._ask_btn(1).pos.y - front()._ask_btn(0).pos.y, 22);
}

TEST_F(Host, AThreeButtonQuestionWithTwoLinesOfTextFits) {
    go("title");
    // Two lines at 248 pixels: 41 glyphs of 6 make one line of 245.
    const std::string text = std::string(20, 'A') + " " + std::string(20, 'B') + " " + std::string(20, 'C');
    // The A and B words with the space between them fill the first line, 41 * 6 - 1 = 245 of 248
    // pixels, so the C word must wrap onto a second.
    front().ask("Q", text, {{"A", nullptr}, {"B", nullptr}, {"C", nullptr}});
    for (int i = 0; i < 60; ++i) drawn();
    const eng::Canvas c = drawn();
    const eng::Rect2 box = front()._ask_box();
    double last_line = 0;
    // The body text is picked out by its colour and by starting inside the box. The largest y
    // among these glyph runs is the top of the last line.
    for (const auto& t : texts(c))
        if (t.color == UI::BROWN && box.has_point({t.x, t.y})) last_line = std::max(last_line, t.y);
    EXPECT_EQ(last_line, box.pos.y + 30) << "two lines, 10 apart from 20 below the top";
    // This holds with nothing to spare: the second line ends 40 below the box's top, and the first
    // button starts at 52, less the gap of 12. A third line, or taller text, would run into the
    // buttons.
    EXPECT_LE(last_line + 10, front()._ask_btn(0).pos.y - 12);
}

TEST_F(Host, TheQuestionsInput) {
    struct Case {
        const char* what;
        std::function<void(Host&)> act;
        int picked;   // -1 none
        // Compared only while the question is still open. In rows that pick an answer the value is
        // a filler.
        int sel_after;
    };
    const Case cases[] = {
        {"hover the second", [](Host& h) { h.move(h.front()._ask_btn(1).center()); }, -1, 1},
        {"click the first", [](Host& h) { h.click(h.front()._ask_btn(0).center()); }, 0, 0},
        {"click inside the box", [](Host& h) { h.click(h.front()._ask_box().pos + eng::Vec2{5, 5}); }, -1, 0},
        {"click just outside, within the pad",
         [](Host& h) { h.click(h.front()._ask_box().pos - eng::Vec2{9, 0}); }, -1, 0},
        {"click the hint chips below", [](Host& h) { h.click({320, h.front()._ask_box().end().y + 14}); }, 2, 0},
        {"right click", [](Host& h) { h.click({320, 180}, eng::MOUSE_RIGHT); }, 2, 0},
        {"pause", [](Host& h) { h.press("pause"); }, 2, 0},
        {"left wraps", [](Host& h) { h.press("move_left"); }, -1, 2},
        {"down", [](Host& h) { h.press("move_down"); }, -1, 1},
        {"keypad enter picks", [](Host& h) { h.key(eng::KEY_KP_ENTER); }, 0, 0},
        {"a held enter does not", [](Host& h) { h.key(eng::KEY_ENTER, true); }, -1, 0},
        {"space picks", [](Host& h) { h.key(eng::KEY_SPACE); }, 0, 0},
        {"other keys are ignored", [](Host& h) { h.key(eng::KEY_Z); }, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        go("pause");
        int picked = -1;
        // Each action writes its own index, so the result tells which one ran, and -1 that none
        // did. C is the last button, the one that the back inputs and the hint chips choose,
        // whatever has the focus.
        front().ask("Q", "T", {{"A", [&] { picked = 0; }}, {"B", [&] { picked = 1; }}, {"C", [&] { picked = 2; }}});
        c.act(*this);
        EXPECT_EQ(picked, c.picked);
        if (c.picked < 0) {
            // The selection is read through _ask, which must not be touched once the question is
            // gone, hence the assert before it.
            ASSERT_TRUE(front().asking());
            // Moving left from the first of three buttons wraps to index 2, while moving down
            // steps from 0 to 1. Both axes move the same selection, however the buttons are laid
            // out.
            EXPECT_EQ(front()._ask->sel, c.sel_after);
            EXPECT_EQ(hud->menu, "pause") << "nothing got past the question";
        }
    }
}

TEST_F(Host, AnAnswerLeavesItsBreadcrumbsAndSounds) {
    go("pause");
    audio.played.clear();
    front().ask("MAIN MENU", "T", {{"DO IT", [] {}}, {"CANCEL", nullptr}});
    EXPECT_EQ(audio.count("ui_open"), 1);
    front()._ask_pick(1);
    EXPECT_EQ(audio.count("ui_close"), 1) << "a button without an action only closes";
    front().ask("MAIN MENU", "T", {{"DO IT", [] {}}, {"CANCEL", nullptr}});
    // Asking plays "ui_open" itself. Clearing after it leaves just the answer's sounds, so the
    // list below shows that a button with an action opens again and does not also play the closing
    // sound.
    audio.played.clear();
    front()._ask_pick(0);
    EXPECT_EQ(audio.names(), std::vector<std::string>{"ui_open"});
}

TEST_F(Host, TheQuitQuestionAsksAboutUnsavedProgressOnlyWhenThereIsSome) {
    make_player(0, "RINA", 1, true);
    go("pause");
    front().ask_quit();
    ASSERT_TRUE(front().asking());
    std::vector<std::string> labels;
    for (const auto& b : front()._ask->btns) labels.push_back(b.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"QUIT", "CANCEL"}));
    EXPECT_EQ(front()._ask->text, "CLOSE THE GAME AND RETURN TO THE DESKTOP.");

    // Changing the money is enough to make progress count as unsaved. The question picks its
    // buttons at the moment it is asked, so it has to be asked again to offer saving.
    Game.money += 25;
    ASSERT_TRUE(Game.is_dirty());
    front().ask_quit();
    labels.clear();
    for (const auto& b : front()._ask->btns) labels.push_back(b.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"SAVE AND QUIT", "QUIT WITHOUT SAVING", "CANCEL"}));
    front()._ask_pick(0);
    EXPECT_TRUE(Game._quit_done || !Game.is_dirty());
    EXPECT_FALSE(Game.is_dirty()) << "saved before quitting";
}

TEST_F(Host, TheQuitQuestionsKeysTakeTheFooterAndCoverNoneOfThePausePanelsButtons) {
    make_player(0, "RINA", 1, true);
    // The clean case must come first, as the added money makes the player dirty. The two passes
    // also cover both box shapes: two buttons side by side and three stacked.
    for (const bool dirty : {false, true}) {
        SCOPED_TRACE(dirty ? "unsaved progress" : "nothing unsaved");
        go("pause");
        if (dirty) Game.money += 25;
        front().ask_quit();
        // Measured on the sixty-first drawing, when the question has been up for a while, and not
        // on its first frame.
        for (int i = 0; i < 60; ++i) drawn();
        const eng::Canvas c = drawn();
        std::vector<eng::Rect2> buttons{FrontMenu::_resume_rect()};
        for (int k = 0; k < int(front()._pause_sys().size()); ++k) buttons.push_back(front()._sys_rect(k));
        std::vector<std::string> keys;
        for (const auto& t : texts(c)) {
            // The labels of the hint bar are told from the other text by their colour, so anything
            // else drawn in sand would be counted as a key too.
            if (t.color != UI::SAND) continue;
            keys.push_back(t.text);
            EXPECT_EQ(t.y, FrontMenu::HINT_Y + 3) << t.text << " on the footer line";
            for (const eng::Rect2& b : buttons)
                EXPECT_FALSE(b.grow(2).has_point({t.x, t.y})) << t.text << " over a button of the panel";
        }
        EXPECT_EQ(keys, (std::vector<std::string>{"SELECT", "OK", "CANCEL"}))
            << "the question's keys only: the panel's own (RESUME, OPEN) wait beneath";
        // CANCEL is the last button in both forms, at index 1 of two or index 2 of three, so the
        // question is closed without quitting.
        front()._ask_pick(int(front()._ask->btns.size()) - 1);
        if (dirty) Game.save_game();
    }
}

TEST_F(Host, TheWindowsCloseRequestAsksOverThePausePanelAndASecondOneQuits) {
    make_player(0, "RINA", 1, true);
    // No mode is opened beforehand: the request itself has to bring up the pause panel and put the
    // question over it.
    Game._close_requested();
    EXPECT_EQ(hud->menu, "pause");
    ASSERT_TRUE(front().asking());
    EXPECT_EQ(front()._ask->title, "QUIT GAME");
    EXPECT_FALSE(Game._quit_done);
    // A second request while the question is still open is taken as a yes. It quits without
    // another question but still saves, which the count taken here shows.
    const int saves = Game.save_requests;
    Game._close_requested();
    EXPECT_TRUE(Game._quit_done);
    EXPECT_EQ(Game.save_requests, saves + 1) << "saved on the way out";
}

TEST_F(Host, SaveAndQuitStaysWhenTheSaveFails) {
    make_player(0, "RINA", 1, true);
    go("pause");
    Game.money += 25;
    // The slot's folder can no longer be made: a file stands where it would go.
    { std::ofstream(user / "blocked") << "x"; }
    // The profiles now belong under a path whose parent is a plain file, so creating the folder
    // fails and the save with it, without relying on file permissions.
    Game.profiles_root = user / "blocked/profiles/";
    front().ask_quit();
    front()._ask_pick(0);
    EXPECT_FALSE(Game._quit_done) << "no quitting over a failed save";
    // Progress has to stay marked as unsaved after the failure. Otherwise the next quit would find
    // nothing to ask about and lose it.
    EXPECT_TRUE(Game.is_dirty());
    EXPECT_EQ(front()._msg, "SOME PROGRESS IS NOT SAVED YET.");
    EXPECT_GT(front()._msg_t, 0.0);
    EXPECT_EQ(audio.count("deny"), 1);
    // Quitting without saving still quits.
    front().ask_quit();
    // Index 1 is QUIT WITHOUT SAVING only because progress is still dirty. In the two-button form
    // it would be CANCEL.
    front()._ask_pick(1);
    EXPECT_TRUE(Game._quit_done);
}

TEST_F(Host, LeavingSavesAndGoesOrAsksWhenProgressIsUnsaved) {
    make_player(0, "RINA", 1, true);
    go("pause");
    int went = 0, dropped = 0;
    const int saves = Game.save_requests;
    // The first action goes on, the second goes on without saving, and the last argument becomes
    // the question's title. With nothing unsaved the first action runs at once, and a save is
    // still requested.
    front()._leave([&] { ++went; }, [&] { ++dropped; }, "MAIN MENU");
    EXPECT_EQ(went, 1) << "nothing unsaved: straight on";
    EXPECT_EQ(Game.save_requests, saves + 1);
    EXPECT_FALSE(front().asking());

    Game.money += 5;
    front()._leave([&] { ++went; }, [&] { ++dropped; }, "MAIN MENU");
    ASSERT_TRUE(front().asking());
    EXPECT_EQ(front()._ask->title, "MAIN MENU");
    front()._ask_pick(1);
    EXPECT_EQ(dropped, 1);
    EXPECT_TRUE(Game.is_dirty()) << "DO NOT SAVE saves nothing";
    // The answer before this one saved nothing, so progress is still dirty and the question comes
    // up again without more money being added.
    front()._leave([&] { ++went; }, [&] { ++dropped; }, "MAIN MENU");
    front()._ask_pick(0);
    EXPECT_EQ(went, 2);
    EXPECT_FALSE(Game.is_dirty());
    // The saving answer left the player clean, so new progress is needed for a third question.
    Game.money += 5;
    front()._leave([&] { ++went; }, [&] { ++dropped; }, "MAIN MENU");
    front()._ask_pick(2);
    // Two from going on and one from dropping were already counted, so 3 means that neither action
    // ran this time.
    EXPECT_EQ(went + dropped, 3) << "CANCEL runs neither";
}

// ---------------------------------------------------------------------------
// Language
// ---------------------------------------------------------------------------

TEST_F(Host, SettingALanguageStepsToItAndSavesTheSettings) {
    go("settings");
    front()._set_lang(1);
    EXPECT_EQ(Game.lang, "id");
    // Read back from the settings file, not from the game's state, so a step that changed the
    // language without storing it would fail.
    EXPECT_EQ(settings_file().get_value("settings", "lang").as_string(), "id");
    front()._set_lang(0);
    EXPECT_EQ(Game.lang, "en");
    // An unlisted code counts as the first row: two steps, and the loop ends.
    Game.lang = "fr";
    EXPECT_EQ(front()._lang_idx(), 0);
    // The unlisted code already reports index 0, the very row asked for, so comparing before the
    // first step would stop at once and leave "fr" in place. Stepping first goes on to "id" and
    // then round to "en".
    front()._set_lang(0);
    EXPECT_EQ(Game.lang, "en");
    audio.played.clear();
    front()._set_lang(5);
    EXPECT_EQ(Game.lang, "en") << "an index past the list changes nothing";
    EXPECT_TRUE(played("deny", -6));
}

// ---------------------------------------------------------------------------
// Hint bar
// ---------------------------------------------------------------------------

TEST_F(Host, TheHintBarIsCentredAndRecordsItsParts) {
    go("title");
    eng::Canvas c;
    // The bar adds to the recorded parts and does not empty them itself, so a test that calls it
    // directly has to start from an empty list.
    front()._hint_hits.clear();
    front()._hints(c, {{"ESC", "BACK"}}, 300);
    // Cap "ESC" 3 glyphs: 17 + 8 = 25 wide; label 23; total 25 + 4 + 23 + 14 = 66.
    ASSERT_EQ(front()._hint_hits.size(), 1u);
    // x = floor(574 / 2) = 287. Rounding down keeps the text on whole pixels when the total is
    // odd: 65 wide would otherwise start at 287.5.
    const double x = std::floor((640 - 66) / 2.0);
    // The clickable part runs from 2 pixels before the cap to 4 past the label, 285 to 343. It
    // takes in just 4 of the 14 pixels that follow the label, so neighbouring parts do not touch.
    EXPECT_EQ(front()._hint_hits[0].r, (eng::Rect2{x - 2, 297, 25 + 4 + 23 + 4 + 2, 18}));
    EXPECT_EQ(front()._hint_hits[0].tok, "ESC");
    ASSERT_TRUE(find_text(c, "BACK"));
    EXPECT_EQ(find_text(c, "BACK")->y, 303);
}

TEST_F(Host, OnTouchTheBarDropsNavigationAndUseAndDrawsButtons) {
    go("title");
    Game.inp->set_scheme("touch");
    eng::Canvas c;
    front()._hint_hits.clear();
    front()._hints(c, {{"W/S", "SELECT"}, {"E", "OK"}}, 300);
    EXPECT_TRUE(front()._hint_hits.empty());
    EXPECT_TRUE(c.commands().empty()) << "nothing drawn";
    // The navigation token goes and the two others stay, so the hits are numbered by what is
    // drawn, not by the place in the list passed in.
    front()._hints(c, {{"W/S", "SELECT"}, {"ESC", "BACK"}, {"X", "DELETE"}}, 300);
    ASSERT_EQ(front()._hint_hits.size(), 2u);
    // A touch button is the label and 8 pixels on either side, with no key cap: "BACK" is 23 wide,
    // so 39 in all.
    EXPECT_EQ(front()._hint_hits[0].r.size, (eng::Vec2{23 + 16, 18}));
    EXPECT_EQ(front()._hint_hits[1].r.pos.x - front()._hint_hits[0].r.end().x, 8);
    Game.inp->set_scheme("kb");
}

TEST_F(Host, TheMessageLineStandsInForEveryHintBar) {
    go("title");
    front()._say("DELETED");
    eng::Canvas c;
    front()._hint_hits.clear();
    front()._hints(c, {{"ESC", "BACK"}}, 300);
    // No parts are recorded while the message shows, so a click where the bar would be cannot
    // trigger a hint that is not visible.
    EXPECT_TRUE(front()._hint_hits.empty());
    ASSERT_TRUE(find_text(c, "DELETED"));
    EXPECT_EQ(find_text(c, "DELETED")->color, GameCore::GOLD);
    // The two frames add up to 1.9 seconds, just past the message's 1.8. The timer must stop at
    // exactly 0 and not run on to -0.1.
    frame(1.0);
    frame(0.9);
    EXPECT_EQ(front()._msg_t, 0.0) << "1.8 seconds";
}

// The keyboard scheme shows a token as it stands, and the pad scheme shows the button bound to it,
// so "E" becomes "A". A name that is no token passes through unchanged under both.
TEST_F(Host, KeyCapsNameTheTokenOrItsBinding) {
    EXPECT_EQ(front()._key_label("ESC"), "ESC");
    EXPECT_EQ(front()._key_label("ENTER"), "ENTER");
    Game.inp->set_scheme("pad");
    EXPECT_EQ(front()._key_label("E"), "A");
    EXPECT_EQ(front()._key_label("X"), "X");
    EXPECT_EQ(front()._key_label("ENTER"), "ENTER") << "not a token: as written";
    Game.inp->set_scheme("kb");
}

}  // namespace
