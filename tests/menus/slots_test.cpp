// The title and the player slots: which entries the title offers, the
// player screen's focus, the name box and its filter, making, renaming,
// switching, resuming and deleting players, and a save that cannot be read.
#include <unistd.h>

#include "menus/menus_fixture.hpp"

namespace {

using Slots = MenusTest;

// Keeps the order of the entries, so a comparison checks their places as well as which ones are
// offered.
std::vector<std::string> ids(const std::vector<FrontMenu::TitleItem>& items) {
    std::vector<std::string> out;
    for (const auto& i : items) out.push_back(i.id);
    return out;
}

TEST_F(Slots, NewGameStandsFirstOnlyWhileThePlayerHasNoSave) {
    go("title");
    EXPECT_EQ(ids(front()._title_items()), (std::vector<std::string>{"new", "players", "settings", "quit"}));
    make_player(1, "BAYU", 4, true);
    // The entries are worked out when asked for: the title was not opened again after the save was
    // made.
    EXPECT_EQ(ids(front()._title_items()), (std::vector<std::string>{"continue", "players", "settings", "quit"}));
    // The CONTINUE plank names the day.
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_TRUE(has_text(drawn(), "CONTINUE  DAY 4"));
    EXPECT_TRUE(has_text(drawn(), "BAYU")) << "the player plate";
    Game.inp->_mobile = true;
    EXPECT_EQ(ids(front()._title_items()).back(), "settings") << "phones have no QUIT";
    Game.inp->_mobile = false;
}

TEST_F(Slots, NewGameOpensThePlayerScreenOnTheFirstEmptySlot) {
    make_player(0, "ANA");
    make_player(1, "BUDI", 1, true);
    // The current player has a save, so NEW GAME is not offered: ask it directly.
    std::filesystem::remove_all(slot_dir(1));
    go("title");
    // Slot 1 is still the current player, but its folder is gone, so the title offers NEW GAME
    // again. That slot is then also the first empty one.
    ASSERT_EQ(front()._title_items()[0].id, "new");
    press("interact");
    EXPECT_EQ(hud->menu, "profiles");
    EXPECT_EQ(front().card, 1) << "slot 0 holds ANA";
    // CHANGE PLAYER focuses the current player's slot.
    go("title");
    Game.profile = 0;
    // Entry 1 is "players", whether the first entry is "new" or "continue".
    front().sel = 1;
    press("interact");
    EXPECT_EQ(front().card, 0);
}

TEST_F(Slots, WithoutAnyPlayerNoCardIsActiveAndNoPlateShows) {
    // SetUp leaves no player current, with profile at -1 and an empty name.
    go("title");
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_FALSE(has_text(drawn(), "CHAPTER 1")) << "no player plate";
    go("profiles");
    for (int i = 0; i < 60; ++i) frame();
    const eng::Canvas c = drawn();
    EXPECT_FALSE(has_text(c, "ACTIVE"));
    EXPECT_TRUE(has_text(c, "SLOT 3"));
    EXPECT_TRUE(has_text(c, "CREATE PLAYER")) << "the empty slot's hint";
}

TEST_F(Slots, PlayTimeShowsHoursAndWholeMinutes) {
    // Seconds are dropped and not rounded: 7325 s is 2 h, 2 min and 5 s and reads 2:02, and 59 s
    // still reads 0:00. Negative times read as zero, and hours run on past 99 without turning into
    // days.
    const std::pair<double, const char*> cases[] = {
        {0, "0:00"}, {59, "0:00"}, {60, "0:01"}, {2 * 3600 + 2 * 60 + 5, "2:02"}, {-5, "0:00"}, {100 * 3600, "100:00"}};
    for (const auto& [s, want] : cases) EXPECT_EQ(FrontMenu::_fmt_time(s), want) << s;
}

// What the name box keeps of what is typed: upper case, A-Z, digits, "."
// and "-", a space only after something, at most twelve characters.
TEST_F(Slots, TheNameBoxFiltersWhatIsTyped) {
    struct Case {
        const char* typed;
        const char* kept;
    };
    // Characters that are not allowed are skipped and typing goes on, so "x_y!z" keeps its three
    // letters. The thirteenth letter of the long name is dropped, and two leading spaces leave
    // nothing.
    const Case cases[] = {
        {"rina", "RINA"},       {" ana", "ANA"},          {"a b", "A B"},     {"x_y!z", "XYZ"},
        {"j.r-2", "J.R-2"},     {"abcdefghijklm", "ABCDEFGHIJKL"},            {"  ", ""},
    };
    go("profiles");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Slot 1 starts with an empty box, while the first slot may start with the account name.
        front()._start_naming(1, false);
        // The same key code goes with all the characters, because the box goes by the typed
        // character and not by the key.
        for (const char* p = c.typed; *p; ++p) type(eng::KEY_A, *p);
        EXPECT_EQ(front().name_buf, c.kept);
        front()._cancel_naming();
    }
}

TEST_F(Slots, BackspaceEnterAndEscapeInTheNameBox) {
    go("profiles");
    front()._start_naming(1, false);
    type(eng::KEY_A, 'a');
    type(eng::KEY_B, 'b');
    audio.played.clear();
    key(eng::KEY_BACKSPACE);
    EXPECT_EQ(front().name_buf, "A");
    EXPECT_TRUE(played("ui_move", -6));
    // The repeat removes the "A", and the press after it meets an empty name.
    key(eng::KEY_BACKSPACE, true);
    key(eng::KEY_BACKSPACE);
    EXPECT_EQ(front().name_buf, "") << "repeats count, and an empty name stays empty";
    // The E key types an E here: it is not the use key while naming.
    type(eng::KEY_E, 'e');
    EXPECT_EQ(front().name_buf, "E");
    EXPECT_TRUE(front()._naming);
    key(eng::KEY_ESCAPE);
    // Escape closes the box but not the player screen behind it.
    EXPECT_FALSE(front()._naming);
    EXPECT_EQ(hud->menu, "profiles");
}

TEST_F(Slots, ANameOfSpacesBecomesTheSlotsDefaultName) {
    go("profiles");
    front().card = 2;
    // Interact on an empty card opens the name box for that slot instead of starting play.
    press("interact");
    ASSERT_TRUE(front()._naming);
    EXPECT_EQ(front().name_slot, 2);
    // Nothing was typed, so the name is empty and the default takes its place. Its number counts
    // from one, so slot 2 becomes FARMER 3.
    key(eng::KEY_ENTER);
    EXPECT_EQ(Game.profile, 2);
    EXPECT_EQ(Game.profile_name, "FARMER 3");
    EXPECT_EQ(hud->menu, "");
    EXPECT_EQ(tree->pending_scene(), "garden") << "a new game loads the isles";
    // The save is on disk as soon as the player is made, before the pending scene has loaded.
    EXPECT_TRUE(std::filesystem::exists(slot_dir(2) + "/save.cfg"));
}

TEST_F(Slots, TheDefaultNameIsFormedInTheLanguageOfTheMoment) {
    // The language is set directly, without the settings row, before the empty name is finished.
    Game.lang = "id";
    Game.text_kit.tr.clear();
    go("profiles");
    front()._start_naming(1, false);
    front()._finish_naming();
    // Index 1 gives the number 2, after the Indonesian word instead of FARMER.
    EXPECT_EQ(Game.profile_name, "PETANI 2");
}

TEST_F(Slots, ANewPlayerInTheFirstSlotStartsWithTheAccountName) {
    FakePlatform acc;
    acc.name = "Sari_Dewi-Putri 99";
    Game.platform = &acc;
    go("profiles");
    front()._start_naming(0, false);
    // The underscore is dropped and the letters are raised, which gives SARIDEWI-PUTRI 99, and the
    // first twelve characters are kept.
    EXPECT_EQ(front().name_buf, "SARIDEWI-PUT") << "cleaned and cut to twelve";
    front()._cancel_naming();
    front()._start_naming(1, false);
    // The account name is offered for slot 0 and not for the others tried here: slot 1 starts
    // empty with the same account.
    EXPECT_EQ(front().name_buf, "");
}

TEST_F(Slots, MakingAPlayerClearsTheSlotsEndingsRecord) {
    // The slot has a folder and an endings record but no save, so it can still take a new player.
    std::filesystem::create_directories(slot_dir(1));
    { std::ofstream(slot_dir(1) + "/meta.cfg") << "[endings]\n"; }
    go("profiles");
    front()._start_naming(1, false);
    type(eng::KEY_A, 'a');
    drawn();
    click({320 - 88 + 10, 128 + 56 + 5});   // the OK button
    EXPECT_EQ(Game.profile, 1);
    // Without this the new player would inherit the endings of whoever had the slot before.
    EXPECT_FALSE(std::filesystem::exists(slot_dir(1) + "/meta.cfg"));
}

TEST_F(Slots, TheNameBoxsButtonsAndAClickOutside) {
    make_player(0, "ANA", 1, true);
    go("profiles");
    // The second argument asks for a rename, which fills the box with the slot's name. With false
    // the box is for a new player.
    front()._start_naming(0, true);
    EXPECT_EQ(front().name_buf, "ANA") << "renaming starts from the saved name";
    drawn();
    click({320 + 4 + 10, 128 + 56 + 5});   // CANCEL
    EXPECT_FALSE(front()._naming);
    front()._start_naming(0, true);
    // Nine pixels left of the box's edge still counts as inside, so a near miss does not throw the
    // typed name away.
    click(FrontMenu::NAME_BOX.pos + eng::Vec2{-9, 5});
    EXPECT_TRUE(front()._naming) << "within the pad round the box";
    click({20, 20});
    EXPECT_FALSE(front()._naming);
    EXPECT_EQ(hud->menu, "profiles") << "the click outside only closed the box";
}

TEST_F(Slots, RenamingTheCurrentPlayerSavesAtOnceAndAnotherSlotKeepsItsSave) {
    make_player(0, "ANA");
    make_player(1, "BUDI", 3, true);
    go("profiles");
    front()._start_naming(1, true);
    // Written straight into the buffer, so the typing filter plays no part here.
    front().name_buf = "BUDI S";
    front()._finish_naming();
    EXPECT_EQ(Game.profile_name, "BUDI S");
    EXPECT_EQ(Game.profile_info(1)->name, "BUDI S") << "written to the save";
    EXPECT_EQ(hud->menu, "profiles");
    front()._start_naming(0, true);
    front().name_buf = "ANA K";
    front()._finish_naming();
    // Slot 0 is not the current player, so the new name has to reach its save without that player
    // being switched to.
    EXPECT_EQ(Game.profile_info(0)->name, "ANA K");
    EXPECT_EQ(Game.profile, 1) << "the current player stays";
    EXPECT_EQ(Game.profile_name, "BUDI S");
}

TEST_F(Slots, PickingTheCurrentCardResumesAndAnotherSwitches) {
    make_player(0, "ANA");
    make_player(1, "BUDI", 5, true);
    Game.resume_scene = "garden";
    Game.resume_position = eng::Vec2{300, 200};
    go("profiles");
    // The screen opens with the focus on the current player's card, so interact alone resumes.
    EXPECT_EQ(front().card, 1);
    press("interact");
    EXPECT_EQ(hud->menu, "");
    // The world records the position it was asked to use, and the check stops the test before an
    // empty one is read.
    ASSERT_TRUE(mworld->placed);
    EXPECT_EQ(*mworld->placed, (eng::Vec2{300, 200})) << "the player goes back where they were";
    // The saved scene is the one already running, so the player is placed in it and nothing is
    // loaded.
    EXPECT_EQ(tree->pending_scene(), "");

    go("title");
    go("profiles");
    front().card = 0;
    press("interact");
    EXPECT_EQ(Game.profile, 0);
    EXPECT_EQ(Game.profile_name, "ANA");
    EXPECT_EQ(hud->menu, "");
    // Switching players loads the isles again even though the garden is already the current scene,
    // unlike resuming the current player above.
    EXPECT_EQ(tree->pending_scene(), "garden");
}

TEST_F(Slots, ResumingInTheOtherSceneChangesToItWithTheSpawnPoint) {
    make_player(0, "ANA", 1, true);
    Game.resume_scene = "port";
    Game.resume_position = eng::Vec2{40, 50};
    go("title");
    front()._resume_player();
    EXPECT_EQ(hud->menu, "");
    // The garden is running and the save names the port, so the position cannot be applied yet. It
    // waits in Game.spawn_pos for the scene that is about to load.
    EXPECT_EQ(tree->pending_scene(), "port");
    ASSERT_TRUE(Game.spawn_pos);
    EXPECT_EQ(*Game.spawn_pos, (eng::Vec2{40, 50}));
    // Without a saved point play simply resumes where the scene is.
    Game.resume_position.reset();
    Game.spawn_pos.reset();
    go("title");
    // Carries out the change to the port. Before this step follow_scene() would find the old world
    // again, and the resume below would not be in the saved scene.
    tree->step(0);
    follow_scene();
    go("title");
    front()._resume_player();
    EXPECT_EQ(hud->menu, "");
    // With no saved position, neither way of placing the player is used: no spawn point is left
    // for a later scene, and the running world is not asked to place a body.
    EXPECT_FALSE(Game.spawn_pos);
    EXPECT_FALSE(mworld->placed);
}

TEST_F(Slots, TheDeleteQuestionNamesThePlayerAndStartsOnCancel) {
    make_player(1, "BUDI");
    go("profiles");
    front().card = 1;
    audio.played.clear();
    key(eng::KEY_X);
    ASSERT_TRUE(front().asking());
    EXPECT_EQ(front()._ask->title, "DELETE BUDI");
    // Answer 1 is CANCEL and 0 deletes, so an interact pressed without reading the question does
    // no harm.
    EXPECT_EQ(front()._ask->sel, 1);
    EXPECT_EQ(front()._ask->del, 1);
    EXPECT_GT(front().shake, 0.0);
    press("interact");
    EXPECT_TRUE(Game.profile_exists(1)) << "CANCEL deletes nothing";
    // Leaving the screen drops the question: nothing is deleted.
    key(eng::KEY_X);
    ASSERT_TRUE(front().asking());
    // The question is left unanswered, and that must not count as a yes.
    go("title");
    EXPECT_TRUE(Game.profile_exists(1));
    // On an empty slot X and the pad's buttons do nothing.
    go("profiles");
    front().card = 2;
    key(eng::KEY_X);
    pad(eng::PAD_X);
    pad(eng::PAD_Y);
    EXPECT_FALSE(front().asking());
    EXPECT_FALSE(front()._naming);
}

TEST_F(Slots, DeletingAPlayerThatIsNotCurrentKeepsTheScreen) {
    make_player(0, "ANA");
    make_player(1, "BUDI", 1, true);
    go("profiles");
    front().card = 0;
    // The first call only opens the question, and the second one counts as agreeing to it.
    front()._delete();
    front()._delete();   // a second request answers the first
    EXPECT_FALSE(front().asking());
    EXPECT_FALSE(Game.profile_exists(0));
    EXPECT_FALSE(std::filesystem::exists(slot_dir(0)));
    EXPECT_EQ(Game.profile, 1);
    EXPECT_EQ(hud->menu, "profiles");
    EXPECT_EQ(front()._msg, "DELETED");
    // The running world belongs to the current player, who is untouched, so there is nothing to
    // reload.
    EXPECT_EQ(tree->pending_scene(), "");
    EXPECT_TRUE(has_text(drawn(), "DELETED")) << "in place of the hint bar";
}

TEST_F(Slots, DeletingTheCurrentPlayerReloadsTheIslesWithTheNextOne) {
    make_player(0, "ANA");
    make_player(2, "CICI", 1, true);
    go("profiles");
    front().card = 2;
    front()._delete();
    // Answer 0 confirms. Slot 1 was never filled, so the search for the next player passes from
    // ANA's slot 0 to no other.
    front()._ask_pick(0);
    EXPECT_EQ(Game.profile, 0) << "the first remaining slot";
    EXPECT_EQ(Game.profile_name, "ANA");
    // Clearing title_shown is what lets the reloaded scene open the title, although the menu
    // itself is closed for now.
    EXPECT_FALSE(Game.title_shown);
    EXPECT_EQ(hud->menu, "");
    EXPECT_EQ(tree->pending_scene(), "garden");
    // One frame changes the scene, follow_scene() takes up the new HUD, and the next frame opens
    // its title.
    frame();
    follow_scene();
    frame();
    EXPECT_EQ(hud->menu, "title") << "the new scene opens the title";
    EXPECT_EQ(front()._title_items()[0].id, "continue");
}

TEST_F(Slots, DeletingTheLastPlayerReloadsToANewGame) {
    make_player(0, "ANA", 1, true);
    go("profiles");
    front().card = 0;
    front()._delete();
    front()._ask_pick(0);
    // No slot is left to fall back on, so no player is current. The isles are loaded again all the
    // same, and the title then offers a new game.
    EXPECT_EQ(Game.profile, -1);
    EXPECT_EQ(tree->pending_scene(), "garden");
    frame();
    follow_scene();
    frame();
    EXPECT_EQ(hud->menu, "title");
    EXPECT_EQ(front()._title_items()[0].id, "new");
}

TEST_F(Slots, DeletingNeverFollowsALinkOutOfTheProfilesFolder) {
    const std::string outside = user / "keep.txt";
    { std::ofstream(outside) << "mine"; }
    make_player(1, "BUDI");
    // The link sits inside the slot's folder and points to a file beside the profiles. Removing
    // the slot must remove the link and leave its target.
    ASSERT_EQ(::symlink(outside.c_str(), (slot_dir(1) + "/link.txt").c_str()), 0);
    // A folder with a file in it, so the slot cannot be removed by deleting its top-level files
    // alone.
    std::filesystem::create_directories(slot_dir(1) + "/sub");
    { std::ofstream(slot_dir(1) + "/sub/x") << "x"; }
    go("profiles");
    front().card = 1;
    front()._delete();
    front()._ask_pick(0);
    EXPECT_TRUE(std::filesystem::exists(outside)) << "the linked file stays";
    EXPECT_FALSE(std::filesystem::exists(slot_dir(1) + "/save.cfg"));
    // Asks about the link itself. A plain exists() would follow it to the file outside.
    EXPECT_FALSE(std::filesystem::is_symlink(slot_dir(1) + "/link.txt"));
    // A slot folder that is itself a link to another folder: only the link goes.
    const std::string elsewhere = user / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    { std::ofstream(elsewhere + "/save.cfg") << "[game]\nday=1\n"; }
    // The name has to be free before a link can be made in its place.
    std::filesystem::remove_all(slot_dir(2));
    std::filesystem::create_directory_symlink(elsewhere, slot_dir(2));
    // The slot was changed on disk while the screen was open, so the menu has to read the cards
    // again before it can know of slot 2.
    front()._refresh_cards();
    front().card = 2;
    // Without a player in the slot the delete would do nothing, and the check that the other
    // folder survives would pass for the wrong reason.
    ASSERT_TRUE(front()._holds_player(2));
    front()._delete();
    front()._ask_pick(0);
    EXPECT_TRUE(std::filesystem::exists(elsewhere + "/save.cfg"));
    // exists() follows links, and the folder behind this one is still there, so false means that
    // the link itself is gone.
    EXPECT_FALSE(std::filesystem::exists(slot_dir(2)));
}

TEST_F(Slots, AnUnreadableSaveIsDrawnEmptyButActsAsAPlayer) {
    // The slot gets a save file whose content cannot be read. The file's presence makes it count
    // as a player, while the card has nothing to show.
    std::filesystem::create_directories(slot_dir(1));
    { std::ofstream(slot_dir(1) + "/save.cfg") << "\x01\x02 not a save"; }
    go("profiles");
    front().card = 1;
    for (int i = 0; i < 60; ++i) frame();
    const eng::Canvas c = drawn();
    EXPECT_TRUE(has_text(c, "SLOT 2")) << "drawn as an empty slot";
    EXPECT_TRUE(has_text(c, "RENAME")) << "with a player's hints";
    EXPECT_TRUE(has_text(c, "DELETE"));
    // Picking it makes it current with a fresh state and its default name.
    press("interact");
    EXPECT_EQ(Game.profile, 1);
    // No name can be read from the save, so the default for index 1 is used.
    EXPECT_EQ(Game.profile_name, "FARMER 2");
}

TEST_F(Slots, ABackGoesToTheTitle) {
    struct Case {
        const char* what;
        // The actions take the fixture as an argument, so that the lambdas in the table need no
        // capture.
        std::function<void(Slots&)> act;
    };
    const Case cases[] = {
        {"pause", [](Slots& s) { s.press("pause"); }},
        {"right button", [](Slots& s) { s.click({320, 180}, eng::MOUSE_RIGHT); }},
        {"a click outside the cards", [](Slots& s) { s.click({320, 300}); }},
        {"the hint bar's BACK", [](Slots& s) {
             // The hint bar is drawn before its clickable areas are read, and the one marked ESC
             // is clicked at its centre.
             s.drawn();
             for (const auto& h : s.front()._hint_hits)
                 if (h.tok == "ESC") s.click(h.r.center());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts over from the title, so a case does not depend on how the one before it ended.
        go("title");
        go("profiles");
        c.act(*this);
        EXPECT_EQ(hud->menu, "title");
    }
}

TEST_F(Slots, ThePlayerCardsSpringUpAndTheFocusedOneLifts) {
    make_player(1, "BUDI", 7, true);
    // 3725 s is 1 h, 2 min and 5 s, which the card shows as 1:02.
    Game.play_s = 3725;
    ASSERT_TRUE(Game.save_game(false));
    go("profiles");
    // Taken before any frame has run: the focused card still stands at its resting height of 66,
    // and the lift to 60 comes with the frames below.
    EXPECT_EQ(front()._card_rect(1), (eng::Rect2{245, 66, 150, 196}));
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_EQ(front()._card_rect(1).pos.y, 60) << "lifted by six";
    EXPECT_EQ(front()._card_rect(0).pos.y, 66);
    const eng::Canvas c = drawn();
    EXPECT_TRUE(has_text(c, "BUDI"));
    EXPECT_TRUE(has_text(c, "ACTIVE"));
    EXPECT_TRUE(has_text(c, "DAY 7"));
    EXPECT_TRUE(has_text(c, "1:02"));
    EXPECT_TRUE(has_text(c, "CHAPTER 1/10"));
    // The pointer takes the focus to the last of the three cards without a click, so one step
    // right has to wrap to the first.
    move(front()._card_rect(2).center());
    EXPECT_EQ(front().card, 2);
    press("move_right");
    EXPECT_EQ(front().card, 0) << "wraps";
}

}  // namespace
