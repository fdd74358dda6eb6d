// The settings and pause panels: the settings rows and their layout with and
// without session reports, each row changing the real setting and writing
// the settings file, the arrows on each kind of row, the language, the
// account; the pause panel's navigation, its entries, MAIN MENU with and
// without unsaved progress, and its badges.
#include "menus/menus_fixture.hpp"
#include "services/tes.hpp"

namespace {

using Panels = MenusTest;

// Counts the apply_settings() calls, so that a test can tell a switch that reaches the sound
// service from one that does not.
struct CountingAudio : RecordingAudio {
    int applied = 0;
    void apply_settings() override { ++applied; }
};

// Keeps the menu's own row order. A position in this list is the index that front().sel and
// _set_row() take.
std::vector<std::string> row_ids(const FrontMenu& f) {
    std::vector<std::string> out;
    for (const auto& r : f._settings_items()) out.push_back(r.id);
    return out;
}

// Finds a row by id because positions shift: with session reports on, "tes" takes index 8, which
// is otherwise BACK's. An id that is not in the list gives the list's size, one past the last row,
// and not -1.
int row_of(const FrontMenu& f, const std::string& id) {
    const auto ids = row_ids(f);
    return int(std::find(ids.begin(), ids.end(), id) - ids.begin());
}

// The panels fixture with a running session report service. The fixture owns the service and
// Game.tes only borrows it, so the order in TearDown matters.
class PanelsTes : public Panels {
public:
    void SetUp() override {
        Panels::SetUp();
        // Built after the base SetUp, and given the test's own user folder.
        tes = std::make_unique<Tes>(Tes::Setup{"0.9.1", {"--tes=http://127.0.0.1:9"}, "", user.path, "", nullptr});
        // A failure here ends SetUp before Game.tes is set, and the test body does not run.
        ASSERT_TRUE(tes->aktif);
        Game.tes = tes.get();
    }
    void TearDown() override {
        // The borrowed pointer goes first, then the service, then the base. The base clears
        // Game.tes as well, but by then the service is already destroyed.
        Game.tes = nullptr;
        tes.reset();
        Panels::TearDown();
    }
    std::unique_ptr<Tes> tes;
};

TEST_F(Panels, NineRowsWithoutSessionReports) {
    go("pause");
    go("settings");
    EXPECT_EQ(row_ids(front()), (std::vector<std::string>{"music", "sound", "shake", "graphics", "lang", "controls",
                                                           "account", "howto", "back"}));
    EXPECT_EQ(front()._set_panel(), (eng::Rect2{180, 35, 280, 278}));
    // Row 2 starts at the panel's top 35, plus 32 down to the first row, plus two steps of 26,
    // which makes 119. Rows are 24 high, so 2 pixels stay free between them, and they are inset 14
    // from both sides of the panel: 180 + 14 = 194 and 280 - 28 = 252.
    EXPECT_EQ(front()._set_row(2), (eng::Rect2{194, 35 + 32 + 52, 252, 24}));
}

TEST_F(PanelsTes, TenRowsWithSessionReportsAndTheConsentSwitch) {
    go("pause");
    go("settings");
    ASSERT_EQ(row_ids(front()).size(), 10u);
    EXPECT_EQ(row_ids(front())[8], "tes");
    // The tenth row adds one step of 26 to the height, 278 to 304, and the top rises by half of
    // that, 35 to 22. The panel's middle therefore stays at y 174.
    EXPECT_EQ(front()._set_panel().pos.y, 22);
    EXPECT_EQ(front()._set_panel().size.y, 304);
    front().sel = 8;
    // The start value is pinned because the two checks below follow from it: interact takes 1 to
    // 0, and the right arrow brings it back to 1.
    ASSERT_EQ(tes->izin, 1);
    press("interact");
    EXPECT_EQ(tes->izin, 0);
    press("move_right");
    EXPECT_EQ(tes->izin, 1);
}

// Each switch row flips its setting, writes the settings file at once, and
// tells the sound service when it is a sound switch.
TEST_F(Panels, TheSwitchesChangeTheRealSettingsAndWriteThem) {
    CountingAudio counting;
    // This points at a local, so the fixture's own audio has to be put back before the test
    // returns.
    Game.audio = &counting;
    // The field is a pointer to a member of GameCore, so one loop can read the live setting while
    // the key names the same setting in the file.
    struct Case {
        const char* id;
        bool GameCore::*field;
        const char* key;
        bool applies;
    };
    const Case cases[] = {{"music", &GameCore::music_on, "music", true},
                          {"sound", &GameCore::sound_on, "sound", true},
                          {"shake", &GameCore::shake_on, "shake", false}};
    go("title");
    go("settings");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        front().sel = row_of(front(), c.id);
        // Taken just before the key press, so the check below measures that one press and not the
        // calls made by earlier cases or by the click.
        const int applied = counting.applied;
        ASSERT_TRUE(Game.*c.field);
        press("interact");
        EXPECT_FALSE(Game.*c.field);
        // The fallback is the opposite of the expected value, here and in the read after the
        // click. A key missing from the file then fails the check instead of passing by default.
        EXPECT_FALSE(settings_file().get_value("settings", c.key, true).as_bool(true));
        EXPECT_EQ(counting.applied, applied + (c.applies ? 1 : 0));
        click(front()._set_row(front().sel).center());
        EXPECT_TRUE(Game.*c.field) << "a click on the row flips it back";
        EXPECT_TRUE(settings_file().get_value("settings", c.key, false).as_bool(false));
    }
    Game.audio = &audio;
}

TEST_F(Panels, TheArrowsOnEachKindOfRow) {
    struct Case {
        const char* row;
        const char* action;
        const char* mode_after;
        bool music_after;
    };
    // On a switch, right means on and left means off, so an arrow does not simply flip it. On
    // GRAPHICS right opens the screen and left does nothing, and BACK ignores both arrows.
    const Case cases[] = {
        {"music", "move_right", "settings", true},   // already on: nothing
        {"music", "move_left", "settings", false},
        {"graphics", "move_right", "graphics", true},
        {"graphics", "move_left", "settings", true},
        {"controls", "move_right", "controls", true},
        {"howto", "move_right", "howto", true},
        {"back", "move_right", "settings", true},
        {"back", "move_left", "settings", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " " + c.action);
        // The second case leaves the music off, and the expected values assume that it starts on.
        Game.music_on = true;
        // An earlier case may have ended on another screen, so the menu is closed and opened again
        // through the pause panel.
        go("");
        go("pause");
        go("settings");
        front().sel = row_of(front(), c.row);
        press(c.action);
        EXPECT_EQ(hud->menu, c.mode_after);
        EXPECT_EQ(Game.music_on, c.music_after);
    }
}

TEST_F(Panels, UpAndDownWrapOverTheRows) {
    go("settings");
    press("move_up");
    // Index 8 is BACK, the last of the nine rows. Opening the panel put the focus on row 0, so one
    // step up wraps to the end.
    EXPECT_EQ(front().sel, 8);
    press("move_down");
    EXPECT_EQ(front().sel, 0);
}

TEST_F(Panels, TheLanguageRowStepsAndRefusesAtItsEnds) {
    go("settings");
    front().sel = row_of(front(), "lang");
    audio.played.clear();
    press("move_left");
    // The list does not wrap: "en" is the first entry and "id" the last, and a step past either
    // end plays "deny" and leaves the language alone.
    EXPECT_EQ(Game.lang, "en");
    EXPECT_TRUE(played("deny", -6)) << "the first language has nothing left of it";
    press("move_right");
    EXPECT_EQ(Game.lang, "id");
    EXPECT_EQ(settings_file().get_value("settings", "lang").as_string(), "id");
    // Cleared again, or the "deny" from the left end would satisfy the next check.
    audio.played.clear();
    press("move_right");
    EXPECT_TRUE(played("deny", -6));
    EXPECT_EQ(Game.lang, "id");
    // The next frame is drawn in the new language.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_TRUE(has_text(drawn(), "MUSIK"));
}

TEST_F(Panels, ThePointerOnTheLanguageRowStepsOnAnArrowAndOpensTheListElsewhere) {
    go("settings");
    const int li = row_of(front(), "lang");
    const eng::Rect2 r = front()._set_row(li);
    // The arrow's place follows from the row and the language name, so it is computed and not
    // written as numbers. It is used only while the name is still the one measured here.
    const UI::Stepper s = UI::stepper(r, Game.lang_name());
    move(s.right.center());
    // Moving the pointer is enough to focus the row, without a click. _hover is 1 over the right
    // arrow and 0 over the row's body.
    EXPECT_EQ(front().sel, li);
    EXPECT_EQ(front()._hover, 1);
    click(s.right.center());
    EXPECT_EQ(Game.lang, "id");
    move({r.pos.x + 40, r.center().y});
    EXPECT_EQ(front()._hover, 0);
    click({r.pos.x + 40, r.center().y});
    ASSERT_TRUE(front().drop.on);
    // The click on the arrow went from language 0 to language 1, and the list opens on the current
    // one.
    EXPECT_EQ(front().drop.cur, 1);
    EXPECT_EQ(front().drop.row, r);
    // Picking the current language still runs the whole step.
    audio.played.clear();
    const int saves = Game.save_requests;
    // With the list open, interact picks its marked entry, which is still 1, and does not act on
    // the row behind it.
    press("interact");
    EXPECT_FALSE(front().drop.on);
    EXPECT_EQ(Game.lang, "id");
    EXPECT_EQ(audio.count("ui_move"), 2) << "the pick and the language step";
    EXPECT_EQ(Game.save_requests, saves) << "no language changed, so no game save";
    EXPECT_EQ(settings_file().get_value("settings", "lang").as_string(), "id");
}

TEST_F(Panels, TheAccountRowSignsInOrSaysTheStatus) {
    FakePlatform acc;
    Game.platform = &acc;
    go("settings");
    front().sel = row_of(front(), "account");
    press("interact");
    // When signing in is not possible, the row shows the platform's status text and makes no
    // sign-in call.
    EXPECT_EQ(front()._msg, "OFFLINE");
    EXPECT_EQ(acc.sign_ins, 0);
    acc.can = true;
    acc.status = "SIGN IN";
    press("interact");
    EXPECT_EQ(acc.sign_ins, 1);
    // The message is the panel's own here, not the status text, which is "SIGN IN" at this point.
    EXPECT_EQ(front()._msg, "SIGNING IN");
    // On touch the panel draws no hint bar, and with it no message.
    Game.inp->set_scheme("touch");
    EXPECT_FALSE(has_text(drawn(), "SIGNING IN"));
    Game.inp->set_scheme("kb");
    // The message outlives the change of scheme: touch only kept it from being drawn.
    EXPECT_TRUE(has_text(drawn(), "SIGNING IN"));
}

TEST_F(Panels, TheRowsOpenTheirScreensAndBackReturns) {
    for (const char* from : {"title", "pause"}) {
        SCOPED_TRACE(from);
        // Closes whatever the last round left open, so that the settings panel is entered from
        // this round's screen.
        go("");
        go(from);
        go("settings");
        front().sel = row_of(front(), "controls");
        press("interact");
        EXPECT_EQ(hud->menu, "controls");
        // On a hosted screen the pause action goes one level back, here to the settings panel.
        press("pause");
        EXPECT_EQ(hud->menu, "settings");
        front().sel = row_of(front(), "back");
        press("interact");
        // The visit to the controls screen did not replace the way back, so BACK still returns to
        // where the settings were opened from.
        EXPECT_EQ(hud->menu, from);
    }
}

// ---------------------------------------------------------------------------
// Pause
// ---------------------------------------------------------------------------

// From each entry, each direction: where the focus goes. 0 RESUME, 1-6 the
// tiles, 7 on the bottom buttons.
TEST_F(Panels, PauseNavigation) {
    struct Case {
        int from;
        const char* dir;
        int three;   // with SETTINGS, MAIN MENU and QUIT
        int two;     // on a phone: SETTINGS and MAIN MENU
    };
    // The tiles lie in two rows, 1 2 3 over 4 5 6. Left and right wrap inside a row, so 3 goes
    // right to 1, while up from RESUME and down from the bottom buttons stay put. Below the tiles
    // the two layouts differ: with three buttons 6 leads down to 9, with two it leads to 8, and 8
    // leads back up to 6 instead of 5.
    const Case cases[] = {
        {0, "move_up", 0, 0},    {0, "move_down", 1, 1},   {0, "move_left", 0, 0},  {0, "move_right", 0, 0},
        {1, "move_up", 0, 0},    {2, "move_down", 5, 5},   {3, "move_right", 1, 1}, {1, "move_left", 3, 3},
        {5, "move_up", 2, 2},    {4, "move_down", 7, 7},   {5, "move_down", 8, 8},  {6, "move_down", 9, 8},
        {6, "move_right", 4, 4}, {7, "move_up", 4, 4},     {8, "move_up", 5, 6},    {9, "move_up", 6, 6},
        {7, "move_down", 7, 7},  {7, "move_left", 9, 8},   {8, "move_right", 9, 7},
    };
    for (bool mobile : {false, true}) {
        Game.inp->_mobile = mobile;
        for (const Case& c : cases) {
            const int want = mobile ? c.two : c.three;
            // Index 9 is the third bottom button, which the phone layout does not have.
            if (mobile && c.from == 9) continue;
            SCOPED_TRACE(std::to_string(c.from) + " " + c.dir + (mobile ? " phone" : ""));
            go("");
            go("pause");
            front().sel = c.from;
            audio.played.clear();
            press(c.dir);
            EXPECT_EQ(front().sel, want);
            // A press that leaves the focus where it was makes no sound.
            EXPECT_EQ(audio.count("ui_move"), want != c.from ? 1 : 0);
        }
    }
    Game.inp->_mobile = false;
}

TEST_F(Panels, OnAPhoneThePausePanelHasTwoWideButtons) {
    Game.inp->_mobile = true;
    go("pause");
    EXPECT_EQ(front()._pause_sys().size(), 2u);
    // Both layouts fill the same 276 pixels from x 182 with gaps of 6. Two buttons of 135 put the
    // second at 182 + 141, and three of 88 put the third at 182 + 188.
    EXPECT_EQ(front()._sys_rect(1), (eng::Rect2{182 + 141, 256, 135, 20}));
    Game.inp->_mobile = false;
    EXPECT_EQ(front()._sys_rect(2), (eng::Rect2{182 + 188, 256, 88, 20}));
}

TEST_F(Panels, PauseEntries) {
    struct Case {
        int sel;
        const char* after;
    };
    // Tile 3 comes last because the banner checked after the loop is the one it leaves. An empty
    // name means that the menu closed.
    const Case cases[] = {{0, ""},         {1, "quests"},  {2, "log"},     {4, "bag"},
                          {5, "talents"},  {6, "profile"}, {7, "settings"}, {3, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sel);
        go("");
        go("pause");
        front().sel = c.sel;
        press("interact");
        EXPECT_EQ(hud->menu, c.after);
    }
    // The map opens where the scene has one; else play resumes with a banner.
    EXPECT_EQ(hud->toasts._banner, "NO MAP HERE");
    mworld->map = true;
    go("pause");
    front().sel = 3;
    press("interact");
    EXPECT_EQ(hud->menu, "map");
    // Closing the panel blocks play input for a moment.
    go("pause");
    click(FrontMenu::_resume_rect().center());
    EXPECT_EQ(hud->menu, "");
    EXPECT_EQ(Game.input_block_until, now + Hud::CLOSE_BLOCK_MS);
    go("pause");
    EXPECT_EQ(front().back, "pause");
    front().sel = 9;
    press("interact");
    // Stops the test before _ask is read when there is no question. QUIT asks first, and the
    // question is left unanswered here.
    ASSERT_TRUE(front().asking());
    EXPECT_EQ(front()._ask->title, "QUIT GAME");
}

TEST_F(Panels, MainMenuRightAfterASaveGoesStraightToTheTitle) {
    make_player(0, "ANA", 3, true);
    go("pause");
    front().sel = 8;
    // make_player has just saved, so nothing is unsaved and no question comes up. Going to the
    // title still requests one more save.
    const int saves = Game.save_requests;
    press("interact");
    EXPECT_FALSE(front().asking());
    EXPECT_EQ(hud->menu, "title");
    EXPECT_EQ(Game.save_requests, saves + 1);
    EXPECT_TRUE(Game.attract) << "the world runs on behind the title";
    EXPECT_EQ(front()._title_items()[0].id, "continue");
    EXPECT_EQ(Game.day, 3);
}

TEST_F(Panels, MainMenuWithUnsavedProgress) {
    make_player(0, "ANA", 3, true);
    Game.money = 0;
    // Puts a save with money 0 on disk, so that 500 below is progress that can be lost and
    // recognised.
    ASSERT_TRUE(Game.save_game(false));
    Game.money = 500;
    go("pause");
    front().sel = 8;
    press("interact");
    ASSERT_TRUE(front().asking());
    EXPECT_EQ(front()._ask->title, "MAIN MENU");
    // CANCEL: the pause panel stays.
    front()._ask_pick(2);
    // The answers are numbered in the order 0 SAVE AND CONTINUE, 1 DO NOT SAVE, 2 CANCEL. After
    // CANCEL the focus is still on MAIN MENU, so the next interact asks again.
    EXPECT_EQ(hud->menu, "pause");
    EXPECT_EQ(Game.money, 500);
    // DO NOT SAVE: the save is loaded again and the isles start afresh with the title.
    press("interact");
    front()._ask_pick(1);
    EXPECT_EQ(Game.money, 0) << "the progress since the save is gone";
    EXPECT_FALSE(Game.title_shown);
    EXPECT_FALSE(Game.paused);
    EXPECT_EQ(tree->pending_scene(), "garden");
    // The first frame carries out the pending scene change. follow_scene() then moves the
    // fixture's pointers to the new world and HUD, and the second frame lets that HUD open the
    // title.
    frame();
    follow_scene();
    frame();
    EXPECT_EQ(hud->menu, "title");
    // SAVE AND CONTINUE: saved, then the title over the running scene.
    hud->_set_menu("");
    Game.money = 700;
    go("pause");
    front().sel = 8;
    press("interact");
    front()._ask_pick(0);
    EXPECT_EQ(hud->menu, "title");
    EXPECT_FALSE(Game.is_dirty());
    // Read back through the slot's profile information and not from Game.money, so it shows that
    // the save was written.
    EXPECT_EQ(Game.profile_info(0)->money, 700);
}

TEST_F(Panels, WithAQuestionOpenThePanelKeysStillAct) {
    make_player(0, "ANA", 1, true);
    // Makes the state differ from the save, without which MAIN MENU would go to the title unasked.
    Game.money = 9;
    go("pause");
    front().sel = 8;
    press("interact");
    ASSERT_TRUE(front().asking());
    press("bag");
    EXPECT_EQ(hud->menu, "bag");
    EXPECT_FALSE(front().asking()) << "the question goes unanswered";
}

TEST_F(Panels, ThePausePanelShowsWhoPlaysAndTheBadges) {
    make_player(0, "ANA", 4, true);
    // The badge counts items and not kinds, so the two equal entries count twice and give 3. At
    // bag level 1 the limit shown is 8.
    Game.basket = {"ffb", "ffb", "log"};
    Game.bag_lv = 1;
    go("pause");
    for (int i = 0; i < 60; ++i) frame();
    eng::Canvas c = drawn();
    EXPECT_TRUE(has_text(c, "ANA  -  CHAPTER 1  -  DAY 4"));
    // The badge sits on the BACKPACK tile's top left corner (the overlay's
    // own bag counter, behind the panel, says the same elsewhere).
    const eng::Rect2 tile = FrontMenu::_tile_rect(3);
    // Searches by position, since the same text is also drawn elsewhere. Tiles count from 0 here
    // while the focus counts them from 1, so tile 3 is focus 4, the one that opens the bag. No
    // text near the corner gives an empty string.
    auto badge = [&](const eng::Canvas& cv) {
        for (const auto& t : texts(cv))
            if (std::fabs(t.x - tile.pos.x) < 2 && std::fabs(t.y - tile.pos.y) < 4) return t.text;
        return std::string();
    };
    EXPECT_EQ(badge(c), "3/8");
    Game.basket.clear();
    // A canvas holds one drawing, so the emptied basket shows only after drawing again.
    c = drawn();
    EXPECT_EQ(badge(c), "") << "an empty bag shows no badge";
    EXPECT_TRUE(has_text(c, "ESC")) << "the hint bar";
}

}  // namespace
