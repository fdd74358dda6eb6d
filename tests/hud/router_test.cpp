// The input router: which rule takes an event in each menu state, what it
// marks handled, and the clicks on the play overlay.
#include "support/hud_fixture.hpp"

namespace {

// Pad B is "back" (an injected "pause") in every menu but play, the dialog,
// the title and the ending.
TEST_F(HudTest, PadBIsBackInEveryMenuButFour) {
    struct Case {
        const char* menu;
        bool back;
    };
    const Case cases[] = {{"", false},         {"talk", false}, {"title", false},  {"ending", false},
                          {"bag", true},       {"talents", true}, {"shop", true},  {"log", true},
                          {"quests", true},    {"pause", true}, {"ask", true},     {"profile", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        // The name is written straight into the hud, so the work _set_menu does on opening a menu
        // stays out of this test.
        hud->menu = c.menu;
        bool paused_seen = false;
        in.parse_input_event(eng::InputEvent::make_pad_button(0, eng::PAD_B, true));
        // Flushing by hand lets the test watch the events as they pass. The router answers pad B
        // by injecting "pause", which comes through in this same flush, so one pass sees both the
        // button and its answer.
        in.flush_events([&](eng::InputEvent& e) {
            tree->dispatch_input(e);
            paused_seen |= e.is_action("pause") && e.pressed;
            // The dialog, the title and the ending take the button themselves; play leaves it to the world.
            if (e.kind == eng::InputKind::PadButton && (c.back || std::string(c.menu).empty())) {
                // Where back applies the router takes the button itself and the injected "pause"
                // does the rest; in play the button must stay unhandled.
                EXPECT_EQ(e.handled, c.back);
            }
        });
        EXPECT_EQ(paused_seen, c.back);
        // Lets the button go, so the next case begins with a fresh press.
        feed(eng::InputEvent::make_pad_button(0, eng::PAD_B, false));
        frame();   // the injected press's release
    }
}

TEST_F(HudTest, PauseClosesPanelsAndListMenusButNotTheDialogs) {
    struct Case {
        const char* menu;
        const char* after;
    };
    const Case cases[] = {{"", "pause"},   {"shop", ""},       {"darma", ""},    {"bag", ""},      {"talents", ""},
                          {"profile", ""}, {"map", ""},        {"quests", ""},   {"talk", "talk"}, {"ask", "ask"},
                          {"ending", "ending"}, {"report", "report"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        hud->_set_menu(c.menu);
        const eng::InputEvent e = press("pause");
        EXPECT_EQ(hud->menu, c.after);
        // Holds for talk and ask too, where the menu stays as it was: the event is taken and does
        // not go on to the world.
        EXPECT_TRUE(e.handled);
    }
}

TEST_F(HudTest, PanelKeysInPlayWaitWhileTheGameIsBusy) {
    Game._busy = true;
    for (const char* a : {"quests", "story_log", "bag", "talents", "profile", "map", "pause"}) {
        const eng::InputEvent e = press(a);
        EXPECT_EQ(hud->menu, "") << a;
        EXPECT_FALSE(e.handled) << a << " goes on to the world";
    }
    Game._busy = false;
    const eng::InputEvent e = press("bag");
    EXPECT_EQ(hud->menu, "bag");
    EXPECT_TRUE(e.handled);
    // Opening a panel from play also blocks input for PANEL_BLOCK_MS, counted from the fixture's
    // clock.
    EXPECT_EQ(Game.input_block_until, now + Hud::PANEL_BLOCK_MS);
    // The list covers the whole test, so it also shows that the seven keys refused while busy made
    // no sound.
    EXPECT_EQ(audio.names(), (std::vector<std::string>{"ui_open", "ui_move"}));
}

TEST_F(HudTest, PlayInputIsLeftToTheWorld) {
    for (const char* a : {"interact", "swing", "dash", "move_left"}) {
        const eng::InputEvent e = press(a);
        EXPECT_FALSE(e.handled) << a;
    }
    EXPECT_EQ(hud->menu, "");
    // At least one event for each of the four presses; more may arrive, so this is not an exact
    // count.
    EXPECT_GE(world_got(), 4);
}

TEST_F(HudTest, TheJournalHandsTheStoryLogKeyOnUnhandled) {
    hud->_set_menu("quests");
    const eng::InputEvent e = press("story_log");
    EXPECT_EQ(hud->menu, "log");
    // The menu has already changed, yet the key is not marked handled, so whatever follows the
    // router still receives it.
    EXPECT_FALSE(e.handled);
    // Every other event is the journal's.
    hud->_set_menu("quests");
    EXPECT_TRUE(press("move_left").handled);
    EXPECT_EQ(hud->menu, "quests");
}

TEST_F(HudTest, ThePauseScreenOpensPanelsByTheirKeys) {
    const std::pair<const char*, const char*> cases[] = {
        {"quests", "quests"}, {"story_log", "log"}, {"bag", "bag"}, {"talents", "talents"}, {"profile", "profile"}};
    for (const auto& [action, state] : cases) {
        // Each key leaves the pause screen for another menu, so it is set again before the next
        // one.
        hud->_set_menu("pause");
        EXPECT_TRUE(press(action).handled);
        EXPECT_EQ(hud->menu, state) << action;
    }
    hud->_set_menu("pause");
    press("map");
    // The pause screen closes even though no map takes its place.
    EXPECT_EQ(hud->menu, "") << "no map here: the toast instead";
    EXPECT_EQ(hud->toasts._banner, "NO MAP HERE");
}

TEST_F(HudTest, ThePlayerPanelClosesOnAnyClickButOneInsideIt) {
    struct Case {
        eng::Vec2 at;
        int button;
        bool closes;
    };
    // The first two points lie inside the panel and the next two outside: its top edge falls
    // between y 27 and y 30. The last case repeats an inside point with the right button, which
    // closes regardless of place.
    const Case cases[] = {{{300, 200}, eng::MOUSE_LEFT, false}, {{300, 30}, eng::MOUSE_LEFT, false},
                          {{300, 27}, eng::MOUSE_LEFT, true},   {{20, 200}, eng::MOUSE_LEFT, true},
                          {{300, 200}, eng::MOUSE_RIGHT, true}};
    for (const char* panel : {"profile", "map"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(panel) + " " + std::to_string(c.at.x) + "," + std::to_string(c.at.y));
            hud->_set_menu(panel);
            // The click is taken whether or not it closes the panel.
            EXPECT_TRUE(click(c.at, c.button).handled);
            EXPECT_EQ(hud->menu, c.closes ? "" : panel);
        }
    }
    hud->_set_menu("profile");
    press("talents");
    EXPECT_EQ(hud->menu, "talents");
    hud->_set_menu("profile");
    press("bag");
    EXPECT_EQ(hud->menu, "bag");
}

TEST_F(HudTest, TheMapsOwnInputRunsBeforeTheCloseRule) {
    auto s = std::make_unique<RowsScreen>(0);
    // Fetched before the move, because the hud owns the screen from _put_screen on and s is empty
    // afterwards.
    RowsScreen* map = s.get();
    hud->_put_screen("map", std::move(s));
    hud->_set_menu("map");
    press("interact");
    ASSERT_EQ(map->inputs.size(), 1u);
    EXPECT_TRUE(map->inputs[0].is_action("interact"));
    // One press does both jobs: the screen recorded it above, and the close rule still ran after
    // it.
    EXPECT_EQ(hud->menu, "");
}

TEST_F(HudTest, TheEndingIgnoresAdvancesForItsFirstMoments) {
    hud->open_ending();
    EXPECT_EQ(audio.count("goal"), 1);
    frames(60);   // 1 s
    EXPECT_TRUE(press("interact").handled);
    EXPECT_EQ(hud->menu, "ending");
    // 75 frames in all, 1.25 s, are past the wait. The repeat flag is then all that keeps Enter
    // from closing the screen, as the fresh Space two steps later shows.
    frames(15);
    key(eng::KEY_ENTER, true);
    EXPECT_EQ(hud->menu, "ending") << "a key repeat is no advance";
    key(eng::KEY_SPACE);
    EXPECT_EQ(hud->menu, "");
}

// Clicks on the overlay in play open the panels under them.
class PlayClicks : public HudTest {
public:
    void SetUp() override {
        HudTest::SetUp();
        // The second argument gives the world a map. The minimap click depends on it: with false
        // the same click opens nothing.
        make_world(PlayerGauge{}, true);
        frame();
        drawn();   // the quest card's rectangle comes from the drawing
    }
    // Returns the menu a click in play leads to. An earlier click may have opened a panel, so the
    // menu name and both pause states, the game's and the tree's, are put back first; otherwise
    // the click would go to that panel.
    std::string after_click(eng::Vec2 p) {
        hud->menu.clear();
        Game.paused = false;
        tree->set_paused(false);
        click(p);
        return hud->menu;
    }
};

TEST_F(PlayClicks, EachAreaOpensItsPanel) {
    const eng::Rect2 card = hud->overlay._qc_rect;
    // A rectangle with no width would mean the card was not drawn, and its centre would test some
    // other spot.
    ASSERT_GT(card.size.x, 0);
    EXPECT_EQ(after_click(card.center()), "quests");
    EXPECT_EQ(after_click({598, 60}), "map");
    EXPECT_EQ(after_click({20, 300}), "bag");
    EXPECT_EQ(after_click({300, 345}), "talents");
    EXPECT_EQ(after_click({320, 180}), "") << "the open sea";
}

TEST_F(PlayClicks, TheDashButtonTakesClicksWithinThirteenPixels) {
    const eng::Vec2 dash = PlayOverlay::_DASH_C;
    // A distance of exactly 13 still counts. The diagonal offset below is within 13 on either
    // axis, so a square area would take it and the round one does not.
    EXPECT_EQ(after_click(dash + eng::Vec2{13, 0}), "talents");
    EXPECT_EQ(after_click(dash + eng::Vec2{0, -13}), "talents");
    EXPECT_EQ(after_click(dash + eng::Vec2{-14, 0}), "");
    EXPECT_EQ(after_click(dash + eng::Vec2{10, 10}), "") << "14.1 px away";
}

TEST_F(PlayClicks, WithoutTheBladeTheTalentsDoNotOpenByClick) {
    hud->show_tool = false;
    EXPECT_EQ(after_click({300, 345}), "");
    EXPECT_EQ(after_click(PlayOverlay::_DASH_C), "");
    make_world(PlayerGauge{}, false);
    frame();
    EXPECT_EQ(after_click({598, 60}), "") << "no map here: the minimap takes no click";
}

TEST_F(PlayClicks, TheGuideChipSwitchesTheGuideOffAndOpensNothing) {
    Game.guide = "story";
    frame();
    drawn();
    const eng::Rect2 chip = hud->overlay._qc_guide;
    ASSERT_GT(chip.size.x, 0);
    audio.played.clear();
    const eng::InputEvent e = click(chip.center());
    EXPECT_TRUE(e.handled);
    EXPECT_EQ(hud->menu, "");
    EXPECT_EQ(Game.guide, "");
    EXPECT_EQ(hud->toasts._banner, "GUIDE OFF");
    EXPECT_EQ(hud->toasts._banner_kind, "guide");
    EXPECT_EQ(audio.names(), std::vector<std::string>{"ui_close"});
    // The rectangle keeps the value of the last drawing, so a new one is needed before the chip's
    // area is gone.
    frame();
    drawn();
    EXPECT_EQ(hud->overlay._qc_guide.size.x, 0);
    // With the guide off the same spot is not the card's (it lies under it).
    EXPECT_EQ(after_click(chip.center()), "");
}

// The list menus' rows.
class ListMenu : public HudTest {
public:
    // The hud owns this screen; the pointer is kept to read what it recorded.
    RowsScreen* shop = nullptr;
    void SetUp() override {
        HudTest::SetUp();
        auto s = std::make_unique<RowsScreen>(5);
        shop = s.get();
        hud->_put_screen("shop", std::move(s));
        hud->_set_menu("shop");
    }
};

TEST_F(ListMenu, MovesWrapAtBothEnds) {
    audio.played.clear();
    // Five rows, 0 to 4: up from 0 gives 4, down from 4 gives 0. The two wrapping moves sound like
    // the plain one, hence three sounds.
    press("move_up");
    EXPECT_EQ(hud->_sel, 4);
    press("move_down");
    EXPECT_EQ(hud->_sel, 0);
    press("move_down");
    EXPECT_EQ(hud->_sel, 1);
    EXPECT_EQ(audio.count("ui_move"), 3);
    press("interact");
    // In a list a repeated Enter counts as another activation, unlike on the ending screen, where
    // repeats are ignored.
    key(eng::KEY_ENTER, true);   // holding Enter repeats the row
    EXPECT_EQ(shop->activated, (std::vector<int>{1, 1}));
}

TEST_F(ListMenu, TheMouseFocusesAndActivatesRows) {
    const eng::Rect2 row3 = hud->kit._row_rect(3);
    // Rows start 30 px apart and are 27 high: row 3 begins 90 below row 0, at y = 202.
    EXPECT_EQ(row3, (eng::Rect2{182, 80 + 32 + 90, 276, 27}));
    audio.played.clear();
    feed(eng::InputEvent::make_mouse_motion(row3.center()));
    feed(eng::InputEvent::make_mouse_motion(row3.center() + eng::Vec2{1, 0}));
    EXPECT_EQ(hud->_sel, 3);
    EXPECT_EQ(audio.count("ui_move"), 1) << "only a change of focus sounds";
    // Row 3 has the focus at this point, so the result shows that a click acts on the row under
    // it, not on the focused one.
    click(hud->kit._row_rect(2).center());
    EXPECT_EQ(shop->activated, std::vector<int>{2});
    EXPECT_EQ(hud->menu, "shop");
}

TEST_F(ListMenu, AClickFarEnoughOutsideCloses) {
    const eng::Rect2 r = shop->list_rect();
    struct Case {
        eng::Vec2 at;
        bool closes;
    };
    // Both are the last pixel inside the list, so the distances on all sides are counted from an
    // edge pixel. A click 7 px out is forgiven and one 9 px out closes.
    const double right = r.pos.x + r.size.x - 1, bottom = r.pos.y + r.size.y - 1;
    const Case cases[] = {{{r.pos.x - 7, 150}, false}, {{r.pos.x - 9, 150}, true}, {{right + 7, 150}, false},
                          {{right + 9, 150}, true},    {{300, bottom + 7}, false}, {{300, r.pos.y - 9}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y));
        hud->_set_menu("shop");
        EXPECT_TRUE(click(c.at).handled);
        EXPECT_EQ(hud->menu, c.closes ? "" : "shop");
    }
    EXPECT_TRUE(shop->activated.empty());
}

}  // namespace
