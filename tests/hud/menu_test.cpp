// The HUD's one menu state: the switch and what it pauses, the first HUD of
// a run opening the title, and the small shared operations.
#include "support/hud_fixture.hpp"

namespace {

// One switch of the menu state and the flags it must leave behind. Game.paused and world_paused
// are kept apart because they differ on the title, where Game.paused is set while the tree keeps
// running.
struct SwitchCase {
    const char* from;   // state before (through _set_menu), "" for play
    const char* to;
    bool paused;        // Game.paused after
    bool attract;       // Game.attract after
    bool world_paused;  // the tree
};

// Runs the one test body below once for each row, each time on a HUD freshly set up by HudTest.
class MenuSwitch : public HudTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(MenuSwitch, PausesTheWorldUnlessTheFrontCoversTheHud) {
    const SwitchCase& c = GetParam();
    // A new HUD is in play already, so an empty from needs no call. Making one would still run a
    // whole switch, with its own sound.
    if (std::string(c.from) != "") hud->_set_menu(c.from);
    // Drops the sound of the setup switch, because the check on names() compares the whole list of
    // sounds and not just the last one.
    audio.played.clear();
    hud->_set_menu(c.to);
    EXPECT_EQ(hud->menu, c.to);
    EXPECT_EQ(Game.paused, c.paused);
    EXPECT_EQ(Game.attract, c.attract);
    EXPECT_EQ(tree->paused(), c.world_paused);
    // The list must hold exactly one name, so a second sound, or a close sound mixed with an open
    // one, fails here.
    EXPECT_EQ(audio.names(), std::vector<std::string>{std::string(c.to).empty() ? "ui_close" : "ui_open"});
    EXPECT_EQ(hud->_sel, 0);
    EXPECT_EQ(hud->_open_t, 0.0);
}

// In the rows where attract is true the tree runs on behind the menu, and in the other menu rows
// it stops. The settings appear twice because their result depends on the state they are opened
// from.
INSTANTIATE_TEST_SUITE_P(
    States, MenuSwitch,
    ::testing::Values(SwitchCase{"", "pause", true, false, true}, SwitchCase{"", "title", true, true, false},
                      SwitchCase{"", "welcome", true, true, false}, SwitchCase{"", "profiles", true, true, false},
                      // The settings cover the HUD when opened from the title, not from the pause screen.
                      SwitchCase{"title", "settings", true, true, false},
                      SwitchCase{"pause", "settings", true, false, true}, SwitchCase{"", "quests", true, false, true},
                      SwitchCase{"", "talk", true, false, true}, SwitchCase{"", "shop", true, false, true},
                      SwitchCase{"pause", "", false, false, false}, SwitchCase{"title", "", false, false, false}));

// A close sets the block from the current clock even if the menu was empty before, and it sounds
// too. The clock now counts in milliseconds.
TEST_F(HudTest, ClosingBlocksWorldInputEvenWhenAlreadyClosed) {
    hud->_set_menu("");
    EXPECT_EQ(Game.input_block_until, now + Hud::CLOSE_BLOCK_MS);
    EXPECT_EQ(audio.count("ui_close"), 1);
    // Moves the clock well past the first close. If opening did set a block, it would be counted
    // from the new time and the check below would differ by 5000.
    now += 5000;
    hud->_set_menu("bag");
    EXPECT_EQ(Game.input_block_until, now - 5000 + Hud::CLOSE_BLOCK_MS) << "opening sets no block";
}

// RowsScreen counts its opens and lefts, which shows the order of calls a switch makes. The raw
// pointer stays usable after the move because the HUD then owns the screen under the name
// "quests".
TEST_F(HudTest, TheSwitchResetsTheOpenScreenAndTellsTheOneLeft) {
    auto rows = std::make_unique<RowsScreen>(3);
    RowsScreen* quests = rows.get();
    hud->_put_screen("quests", std::move(rows));
    hud->_sel = 2;
    // A message timer left over from before the switch must be back at zero once the screen is
    // open.
    hud->kit._msg_t = 1.0;
    hud->_set_menu("quests");
    EXPECT_EQ(quests->opens, 1);
    EXPECT_EQ(hud->kit._msg_t, 0.0);
    // Switching to the same state runs in full: the screen is left and opened again.
    hud->_set_menu("quests");
    EXPECT_EQ(quests->lefts, 1);
    EXPECT_EQ(quests->opens, 2);
    hud->_set_menu("");
    // Closing leaves the screen a second time and opens none, so opens would stay at 2.
    EXPECT_EQ(quests->lefts, 2);
}

TEST_F(HudTest, OutsideTheTreeTheSwitchChangesNothing) {
    // remove_child hands over ownership, so detached must live to the end of the test for h to
    // stay valid.
    std::unique_ptr<eng::Node> detached = world->remove_child(hud);
    Hud* h = static_cast<Hud*>(detached.get());
    h->_set_menu("pause");
    EXPECT_EQ(h->menu, "");
    EXPECT_FALSE(Game.paused);
    EXPECT_TRUE(audio.played.empty());
    eng::InputEvent ev = eng::InputEvent::make_action("quests", true);
    // With no tree to report to, the event must stay unhandled instead of failing.
    h->_handled(ev);
    EXPECT_FALSE(ev.handled);
}

// The menu to open is known as soon as the HUD exists, and menu_state() reports it, but menu
// itself changes at the end of the frame. The three rows are a returning player, a new player and
// dev mode.
TEST_F(HudTest, TheFirstHudOfARunOpensTheTitleAtTheEndOfItsFirstFrame) {
    struct Case {
        bool welcomed, dev;
        const char* want;
    };
    for (const Case c : {Case{true, false, "title"}, Case{false, false, "welcome"}, Case{true, true, ""}}) {
        SCOPED_TRACE(c.want);
        // All three flags are set before make_world, because menu_state() already answers from
        // them before a frame has run.
        Game.title_shown = false;
        Game.welcomed = c.welcomed;
        Game._dev_mode = c.dev;
        make_world();
        EXPECT_EQ(hud->menu, "") << "deferred to the end of the frame";
        EXPECT_EQ(hud->menu_state(), c.want) << "but a film owed by the save waits for it";
        frame();
        EXPECT_EQ(hud->menu, c.want);
        EXPECT_EQ(hud->menu_state(), c.want);
        // Dev mode skips the title without marking it as shown, so the flag stays false in that
        // row.
        EXPECT_EQ(Game.title_shown, !c.dev);
        // The next scene of the same run opens in play.
        make_world();
        // For the first two rows title_shown now keeps the menu empty. For the dev row dev mode
        // still does, so it is switched off after this check.
        frame();
        EXPECT_EQ(hud->menu, "");
        Game._dev_mode = false;
    }
}

// The pause and attract flags live in Game and the tree, which outlast a scene. The new HUD has to
// clear them, or the next scene would start frozen.
TEST_F(HudTest, ANewHudStartsInPlayWhateverTheLastSceneLeftOpen) {
    hud->_set_menu("pause");
    ASSERT_TRUE(tree->paused());
    make_world();
    EXPECT_EQ(hud->menu, "");
    EXPECT_FALSE(Game.paused);
    EXPECT_FALSE(tree->paused());
    // The title is tried as well because it sets attract, which the pause menu leaves false.
    hud->_set_menu("title");
    make_world();
    EXPECT_FALSE(Game.attract);
}

TEST_F(HudTest, TheHudRunsWhileTheWorldIsPaused) {
    hud->_set_menu("pause");
    ASSERT_TRUE(tree->paused());
    hud->toasts._show_banner("DAY 2");
    const double t = hud->toasts._banner_t;
    // One long frame of half a second takes 0.5 off the banner's time and brings the opening slide
    // to its end at 1, all while the tree is paused.
    frame(0.5);
    EXPECT_NEAR(hud->toasts._banner_t, t - 0.5, 1e-9);
    EXPECT_NEAR(hud->_open_t, 1.0, 1e-9);
}

// The first argument names a slot and the second is its present value. A slot met for the first
// time starts at 99 seconds, or at 0 when the third argument is true. After 1500 ms they read
// 100.5 and 1.5.
TEST_F(HudTest, SinceCountsFromTheLastChangeOfTheValue) {
    EXPECT_NEAR(hud->_since("a", "x"), 99.0, 1e-9) << "a value met first counts as long settled";
    EXPECT_NEAR(hud->_since("b", "x", true), 0.0, 1e-9);
    now += 1500;
    EXPECT_NEAR(hud->_since("a", "x"), 100.5, 1e-9);
    EXPECT_NEAR(hud->_since("b", "x", true), 1.5, 1e-9);
    EXPECT_NEAR(hud->_since("b", "y"), 0.0, 1e-9) << "another value starts over";
    now += 250;
    EXPECT_NEAR(hud->_since("b", "y"), 0.25, 1e-9);
}

// The replacement matches the whole control hint, which is why "E TALK" comes back unchanged under
// all three schemes.
TEST_F(HudTest, TheControlHintSpeaksTheSchemesWords) {
    const std::pair<const char*, std::string> cases[] = {
        {"kb", Hud::CONTROL_HINT}, {"pad", "STICK MOVE   X SWING   A USE"},
        {"touch", "JOYSTICK MOVE   HOLD SWING TO HARVEST   USE TO TALK"}};
    for (const auto& [scheme, want] : cases) {
        Game.inp->set_scheme(scheme);
        EXPECT_EQ(Hud::_scheme_hint(Hud::CONTROL_HINT), want) << scheme;
        EXPECT_EQ(Hud::_scheme_hint("E TALK"), "E TALK") << "other hints stay as they are";
    }
}

TEST_F(HudTest, TheMapOpensOnlyWhereTheSceneHasOne) {
    hud->_set_menu("pause");
    audio.played.clear();
    hud->_open_map();
    // Asking for a map where there is none also closes the pause menu, so the banner shows in
    // play.
    EXPECT_EQ(hud->menu, "");
    EXPECT_EQ(hud->toasts._banner, "NO MAP HERE");
    EXPECT_EQ(hud->toasts._banner_kind, "map");
    EXPECT_EQ(audio.count("deny"), 1);
    // The second argument gives the new world a map. It has no gauge, and the map opens all the
    // same.
    make_world(std::nullopt, true);
    hud->_open_map();
    EXPECT_EQ(hud->menu, "map");
}

}  // namespace
