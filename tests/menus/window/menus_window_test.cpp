// A scripted run of the front menus in a real window (under Xvfb in CI),
// keys and typed letters pushed through SDL's own event queue as a player
// would press them: the title of a first run, a new player named in the
// empty first slot, a stretch of play, the pause panel, the settings with
// a switch changed and written, back, MAIN MENU with its question over
// unsaved progress, CONTINUE, the quit question, and a second start of the
// program that continues the same player. Each picture is kept under
// ISLES_TEST_TMP/menus_window. Skipped when no display can be had.
#include "menus/window/menus_window_fixture.hpp"

namespace {

TEST_F(MenusWindow, ANewPlayerPlaysPausesChangesASettingLeavesAndContinues) {
    // A first run: no player yet, so the title offers NEW GAME.
    ASSERT_EQ(menu(), "title");
    EXPECT_TRUE(Game.attract);
    frames(90);
    const eng::Image title = shot("01_title");
    EXPECT_EQ(front()._title_items()[0].id, "new");
    EXPECT_TRUE(px_near(title, FrontMenu::_title_btn(0).pos + eng::Vec2{12, 3}, FrontMenu::LIGHT))
        << "the focused plank is light";

    // NEW GAME opens the player screen on the empty first slot.
    use();
    ASSERT_EQ(menu(), "profiles");
    EXPECT_EQ(front().card, 0);
    frames(40);
    shot("02_slots");
    use();
    ASSERT_TRUE(front()._naming);
    for (char ch : std::string("ayu tani")) type(ch);
    frames(10);
    EXPECT_EQ(front().name_buf, "AYU TANI");
    shot("03_name_box");

    // Enter makes the player and starts play in a fresh isles scene.
    enter();
    frames(3);
    ASSERT_EQ(menu(), "");
    EXPECT_EQ(Game.profile, 0);
    EXPECT_EQ(Game.profile_name, "AYU TANI");
    EXPECT_TRUE(std::filesystem::exists(dir / "user/profiles/p0/save.cfg"));
    frames(300);
    Game.money += 40;   // what a stretch of work brings
    shot("04_play");

    // Escape pauses; down past the two rows of tiles to SETTINGS.
    frames(20);
    esc();
    ASSERT_EQ(menu(), "pause");
    frames(40);
    shot("05_pause");
    down();
    down();
    down();
    EXPECT_EQ(front().sel, 7) << "the first bottom button";
    use();
    ASSERT_EQ(menu(), "settings");
    EXPECT_EQ(front().back, "pause");
    frames(30);
    shot("06_settings");

    // MUSIC is the first row: its switch turns off and the settings file says so.
    ASSERT_TRUE(Game.music_on);
    use();
    EXPECT_FALSE(Game.music_on);
    frames(12);
    shot("07_music_off");
    eng::ConfigFile cf;
    ASSERT_TRUE(Game.load_safely(cf, Game.settings_path()));
    EXPECT_FALSE(cf.get_value("settings", "music", true).as_bool(true));

    // Back to the pause panel, then MAIN MENU with progress unsaved.
    esc();
    ASSERT_EQ(menu(), "pause");
    down();
    down();
    down();
    right();
    EXPECT_EQ(front().sel, 8);
    use();
    ASSERT_TRUE(front().asking());
    frames(30);
    shot("08_main_menu_question");
    use();   // SAVE AND CONTINUE, the focused first button
    frames(3);
    ASSERT_EQ(menu(), "title");
    EXPECT_FALSE(Game.is_dirty());
    frames(90);
    shot("09_title_continue");
    EXPECT_EQ(front()._title_items()[0].id, "continue");

    // CONTINUE goes back to play with the state kept.
    use();
    ASSERT_EQ(menu(), "");
    EXPECT_EQ(Game.money, 40 + 0) << "the coins earned are still there";
    frames(20);

    // The window's close request asks; there is nothing unsaved, so QUIT and CANCEL.
    Game._close_requested();
    ASSERT_EQ(menu(), "pause");
    ASSERT_TRUE(front().asking());
    EXPECT_EQ(front()._ask->btns.size(), 2u);
    frames(30);
    shot("10_quit_question");
    use();
    EXPECT_TRUE(Game._quit_done || Game.save_requests > 0);

    // A second start: the last player is current and the title continues them.
    start_run();
    ASSERT_EQ(menu(), "title");
    EXPECT_EQ(Game.profile, 0);
    EXPECT_EQ(Game.profile_name, "AYU TANI");
    EXPECT_EQ(Game.money, 40);
    EXPECT_FALSE(Game.music_on) << "the setting came back from the file";
    frames(90);
    shot("11_second_start");
    use();
    EXPECT_EQ(menu(), "");
    for (const auto& l : logged) EXPECT_EQ(l.find("Gambar tidak ada"), std::string::npos) << l;
}

// The other faces of the screens, each looked at once: saved players'
// cards (a land bar, a finished story), the delete question, the language
// list open, the settings in Indonesian, and the player screen on touch.
TEST_F(MenusWindow, TheCardsTheDeleteQuestionTheLanguageListAndTouch) {
    // Two saved players: one midway, one who reached an ending.
    for (int i : {0, 2}) {
        Game._reset_state();
        Game.profile = i;
        Game.profile_name = i == 0 ? "WULAN" : "BAYU";
        Game.day = i == 0 ? 12 : 40;
        Game.goal = i == 0 ? 9 : 31;
        Game.play_s = i == 0 ? 5400 : 20000;
        Game.isle_n0["LINDUNG"] = 100;
        if (i == 2) Game.stats.set_text("ending_k", "lindung");
        ASSERT_TRUE(Game.save_game(false));
    }
    Game.use_profile(0);
    hud()->_set_menu("profiles");
    frames(40);
    const eng::Image cards = shot("21_cards");
    const eng::Rect2 c0 = front()._card_rect(0);
    EXPECT_TRUE(px_near(cards, c0.pos + eng::Vec2{c0.size.x / 2, 4}, UI::PAPER)) << "the focused card's paper";
    EXPECT_TRUE(px_near(cards, c0.pos - eng::Vec2{1, 1}, GameCore::GOLD)) << "its gold frame";
    const eng::Rect2 c2 = front()._card_rect(2);
    EXPECT_TRUE(px_near(cards, {c2.pos.x + 4, c2.pos.y + c2.size.y - 4}, eng::Color::hex("d08a2a")))
        << "THE END band";

    // The delete question over the second player.
    key(SDL_SCANCODE_D, SDLK_d);
    key(SDL_SCANCODE_D, SDLK_d);
    key(SDL_SCANCODE_X, SDLK_x);
    ASSERT_TRUE(front().asking());
    frames(30);
    shot("22_delete_question");
    esc();
    EXPECT_TRUE(Game.profile_exists(2));

    // The settings from the title, with the language list open.
    esc();
    ASSERT_EQ(menu(), "title");
    down();
    down();
    use();
    ASSERT_EQ(menu(), "settings");
    for (int i = 0; i < 4; ++i) down();
    use();
    ASSERT_TRUE(front().drop.on);
    frames(20);
    shot("23_language_list");
    down();
    use();
    EXPECT_EQ(Game.lang, "id");
    frames(20);
    shot("24_settings_indonesian");
    esc();
    ASSERT_EQ(menu(), "title");
    frames(60);
    shot("25_title_indonesian");

    // The player screen on touch: its hint bar turns into buttons.
    Game.inp->set_scheme("touch");
    hud()->_set_menu("profiles");
    frames(40);
    shot("26_slots_touch");
    bool back = false;
    for (const auto& h : front()._hint_hits) back |= h.tok == "ESC";
    EXPECT_TRUE(back) << "BACK is a button to tap";
    Game.inp->set_scheme("kb");
}

}  // namespace
