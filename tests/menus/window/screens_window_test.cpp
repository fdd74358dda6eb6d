// The controls, graphics, welcome and how-to screens in a real window, keys
// pushed through SDL's own queue, in English and in Indonesian: the first
// run's welcome from LANGUAGE to START, the controls' three tabs with a key
// rebound and a refused key, the graphics' two tabs with a custom mix, the
// size list, the reset question and a dark brightness, and the how-to screen
// from the settings. Each picture is kept under ISLES_TEST_TMP/menus_window
// for a look; a few pixels are checked where a fault would show.
#include "menus/controls_menu.hpp"
#include "menus/graphics_menu.hpp"
#include "menus/welcome_menu.hpp"
#include "menus/window/menus_window_fixture.hpp"
#include "services/gfx.hpp"

namespace {

class ScreensWindow : public MenusWindow {
protected:
    void SetUp() override {
        MenusWindow::SetUp();
        if (IsSkipped()) return;
        // The graphics settings of a started game, which the world listens to.
        Game.gfx = Game.add_child<Gfx>();
        Game._cfg_graphics = Game.gfx;
        Game.gfx->set_preset(2);
        restart(true);
    }
    // A start of the scene as at the start of a run, welcomed or not.
    void restart(bool welcomed) {
        Game.title_shown = false;
        Game.welcomed = welcomed;
        app->start_scene(GameCore::SCENE_GARDEN);
        frames(2);
    }
    ControlsMenu& controls() { return *static_cast<ControlsMenu*>(front().controls.get()); }
    GraphicsMenu& graphics() { return *static_cast<GraphicsMenu*>(front().graphics.get()); }
    WelcomeMenu& welcome() { return *static_cast<WelcomeMenu*>(front().welcome.get()); }
    void left() { key(SDL_SCANCODE_A, SDLK_a); }
    void up() { key(SDL_SCANCODE_W, SDLK_w); }
    // The settings panel, then the row of that id opened with the use key.
    void from_settings(const std::string& row) {
        hud()->_set_menu("settings");
        const auto rows = front()._settings_items();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].id == row) front().sel = int(i);
        use();
        frames(40);
    }
    void lang(const char* code) {
        front()._set_lang(std::string(code) == "id" ? 1 : 0);
        frames(2);
    }
    // Share of the pixels of a rectangle that differ between two pictures.
    static double differ(const eng::Image& a, const eng::Image& b, const eng::Rect2& r) {
        int n = 0, d = 0;
        for (int y = int(r.pos.y); y < int(r.pos.y + r.size.y); ++y)
            for (int x = int(r.pos.x); x < int(r.pos.x + r.size.x); ++x) {
                ++n;
                d += a.rgba(x, y) != b.rgba(x, y);
            }
        return n ? double(d) / n : 0.0;
    }
    // Mean brightness (0-255) of a rectangle.
    static double luma(const eng::Image& a, const eng::Rect2& r) {
        double sum = 0;
        int n = 0;
        for (int y = int(r.pos.y); y < int(r.pos.y + r.size.y); ++y)
            for (int x = int(r.pos.x); x < int(r.pos.x + r.size.x); ++x) {
                const uint32_t p = a.rgba(x, y);
                sum += 0.3 * (p >> 24) + 0.59 * ((p >> 16) & 0xff) + 0.11 * ((p >> 8) & 0xff);
                ++n;
            }
        return n ? sum / n : 0.0;
    }
};

TEST_F(ScreensWindow, TheFirstRunWelcomesInBothLanguages) {
    restart(false);
    ASSERT_EQ(menu(), "welcome");
    frames(60);
    const eng::Image en = shot("31_welcome_language_en");
    const eng::Rect2 c0 = welcome()._card(0);
    EXPECT_TRUE(px_near(en, {c0.pos.x + 4, c0.pos.y - 3 + 20}, UI::PAPER)) << "the picked card is light";
    right();
    EXPECT_EQ(Game.lang, "id");
    frames(40);
    const eng::Image id = shot("32_welcome_language_id");
    EXPECT_GT(differ(en, id, {0, 0, 640, 90}), 0.01) << "the step bar and titles changed language";
    use();
    ASSERT_EQ(welcome().step, 1);
    frames(50);
    shot("33_welcome_graphics_id");
    left();
    EXPECT_EQ(Game.gfx->preset(), 1);
    frames(30);
    shot("34_welcome_graphics_medium_id");
    use();
    ASSERT_EQ(welcome().step, 2);
    frames(50);
    const eng::Image how_a = shot("35_welcome_howto_id");
    frames(37);
    const eng::Image how_b = shot("36_welcome_howto_id_later");
    for (int i = 0; i < 4; ++i) {
        eng::Rect2 pic = welcome()._card(i);
        pic = {pic.pos.x + 6, pic.pos.y + 6, 137, 100};
        EXPECT_GT(differ(how_a, how_b, pic), 0.002) << "card " << i << " moves";
    }
    esc();
    esc();
    ASSERT_EQ(welcome().step, 0);
    left();
    EXPECT_EQ(Game.lang, "en");
    use();
    frames(50);
    shot("37_welcome_graphics_en");
    use();
    frames(50);
    shot("38_welcome_howto_en");
    use();
    EXPECT_TRUE(Game.welcomed);
    EXPECT_EQ(menu(), "title");
    // The how-to cards on touch name the on-screen controls.
    Game.inp->set_scheme("touch");
    hud()->_set_menu("howto");
    frames(50);
    shot("39_howto_touch_en");
    Game.inp->set_scheme("kb");
    for (const auto& l : logged) EXPECT_EQ(l.find("Gambar tidak ada"), std::string::npos) << l;
}

// The welcome once showed its frame and titles over an empty body. Each step
// of the flow, and the how-to screen from the settings, shows every one of
// its cards: the card's own paper, and drawing on it (flags, pictures, words).
TEST_F(ScreensWindow, EveryWelcomeStepShowsItsCards) {
    struct Step {
        const char* name;
        int step;
        bool alone;
    };
    const Step steps[] = {{"language", 0, false}, {"graphics", 1, false}, {"howto", 2, false}, {"howto_alone", 2, true}};
    restart(false);
    ASSERT_EQ(menu(), "welcome");
    for (const Step& st : steps) {
        SCOPED_TRACE(st.name);
        if (st.alone) {
            use();   // START: the flow ends on the title
            ASSERT_EQ(menu(), "title");
            from_settings("howto");
            ASSERT_EQ(menu(), "howto");
        }
        ASSERT_EQ(welcome().step, st.step);
        frames(40);
        const eng::Image img = shot(std::string("3x_welcome_body_") + st.name);
        ASSERT_GT(welcome().count(), 0);
        for (int i = 0; i < welcome().count(); ++i) {
            const eng::Rect2 r = welcome()._card(i).grow(-2);
            int paper = 0, drawn = 0, n = 0;
            for (int y = int(r.pos.y); y < int(r.pos.y + r.size.y); ++y)
                for (int x = int(r.pos.x); x < int(r.pos.x + r.size.x); ++x) {
                    const uint32_t p = img.rgba(x, y);
                    const bool fill = p == rgba_of(UI::PAPER) || p == rgba_of(WelcomeMenu::BEIGE);
                    paper += fill;
                    drawn += !fill;
                    ++n;
                }
            EXPECT_GT(double(paper) / n, 0.2) << "card " << i << " is not there";
            EXPECT_GT(double(drawn) / n, 0.03) << "card " << i << " is blank";
        }
        if (!st.alone && st.step < 2) use();
    }
}

TEST_F(ScreensWindow, TheControlsTabsARebindAndARefusal) {
    from_settings("controls");
    ASSERT_EQ(menu(), "controls");
    auto& m = controls();
    EXPECT_EQ(m.tab, 0);
    shot("41_controls_keyboard_en");
    for (int i = 0; i < 4; ++i) down();
    ASSERT_EQ(m._row_at(m.sel)->id, "swing");
    use();
    ASSERT_EQ(m.capturing(), "swing");
    frames(10);
    shot("42_controls_waiting_en");
    key(SDL_SCANCODE_E, SDLK_e);
    EXPECT_EQ(Game.inp->keys.at("swing"), eng::KEY_E);
    EXPECT_EQ(Game.inp->keys.at("interact"), eng::KEY_SPACE);
    frames(10);
    shot("43_controls_swapped_en");
    // The use key is Space now: a refused key while waiting, then Escape.
    down();
    key(SDL_SCANCODE_SPACE, SDLK_SPACE);
    ASSERT_EQ(m.capturing(), "interact");
    key(SDL_SCANCODE_TAB, SDLK_TAB);
    EXPECT_EQ(m.capturing(), "interact");
    frames(6);
    shot("44_controls_refused_en");
    esc();
    EXPECT_TRUE(m.capturing().empty());
    EXPECT_EQ(menu(), "controls");
    // Up to the tab bar, TOUCH with a large left-handed layout, then GAMEPAD.
    up();
    up();
    up();
    up();
    up();
    up();
    ASSERT_EQ(m.sel, 0);
    right();
    ASSERT_EQ(m.tab, 1);
    frames(20);
    const eng::Image touch = shot("45_controls_touch_en");
    down();
    down();
    right();
    down();
    down();
    right();
    EXPECT_EQ(Game.inp->touch_size, 2);
    EXPECT_TRUE(Game.inp->touch_left);
    frames(20);
    const eng::Image moved = shot("46_controls_touch_large_left_en");
    EXPECT_GT(differ(touch, moved, ControlsMenu::PREVIEW), 0.05) << "the preview follows";
    for (int i = 0; i < 4; ++i) up();
    ASSERT_EQ(m.sel, 0);
    right();
    ASSERT_EQ(m.tab, 2);
    frames(10);
    shot("47_controls_gamepad_en");
    lang("id");
    frames(10);
    shot("48_controls_gamepad_id");
    left();
    frames(10);
    shot("49_controls_touch_id");
    left();
    frames(10);
    shot("50_controls_keyboard_id");
    esc();
    EXPECT_EQ(menu(), "settings");
    lang("en");
}

TEST_F(ScreensWindow, TheGraphicsTabsLiveBesideTheWorld) {
    from_settings("graphics");
    ASSERT_EQ(menu(), "graphics");
    auto& m = graphics();
    const eng::Image high = shot("51_graphics_effects_en");
    down();
    right();
    ASSERT_EQ(Game.gfx->val("shadow"), 4);
    EXPECT_EQ(m._row_at(1)->text(), "CUSTOM");
    frames(20);
    shot("52_graphics_custom_en");
    // Vignette off: the world beside the panel changes at once.
    for (int i = 0; i < 8; ++i) down();
    ASSERT_EQ(m._row_at(m.sel)->id, "vignette");
    left();
    frames(10);
    const eng::Image plain = shot("53_graphics_no_vignette_en");
    EXPECT_GT(luma(plain, {610, 0, 30, 30}), luma(high, {610, 0, 30, 30}) + 2) << "the corner brightened";
    // DISPLAY, the size list, and the brightness down to its end.
    for (int i = 0; i < 10; ++i) up();
    ASSERT_EQ(m.sel, 0);
    left();
    ASSERT_EQ(m.tab, 0);
    frames(10);
    shot("54_graphics_display_en");
    down();
    down();
    ASSERT_EQ(m._row_at(m.sel)->id, "wsize");
    use();
    EXPECT_TRUE(m._drop.on) << "a size fits this screen";
    frames(20);
    shot("55_graphics_size_list_en");
    esc();
    EXPECT_FALSE(m._drop.on);
    for (int i = 0; i < 4; ++i) down();
    ASSERT_EQ(m._row_at(m.sel)->id, "bright");
    for (int i = 0; i < 7; ++i) left();
    EXPECT_EQ(Game.gfx->bright, 70);
    frames(10);
    const eng::Image dark = shot("56_graphics_dark_en");
    EXPECT_LT(luma(dark, {400, 60, 200, 200}), 0.85 * luma(plain, {400, 60, 200, 200})) << "the world grew darker";
    // RESET asks, and puts the device's defaults back.
    down();
    ASSERT_EQ(m._row_at(m.sel)->id, "reset");
    use();
    ASSERT_TRUE(front().asking());
    frames(30);
    shot("57_graphics_reset_question_en");
    use();
    EXPECT_EQ(Game.gfx->bright, 100);
    EXPECT_EQ(Game.gfx->preset(), Game.gfx->detect());
    frames(10);
    shot("58_graphics_reset_done_en");
    lang("id");
    frames(10);
    shot("59_graphics_display_id");
    up();
    up();
    up();
    up();
    up();
    up();
    up();
    ASSERT_EQ(m.sel, 0);
    right();
    frames(10);
    shot("60_graphics_effects_id");
    esc();
    EXPECT_EQ(menu(), "settings");
    lang("en");
}

TEST_F(ScreensWindow, TheWindowModeAndSizeTakeOrAreKept) {
    from_settings("graphics");
    auto& m = graphics();
    up();
    left();
    ASSERT_EQ(m.tab, 0);
    // The only size this 1280 by 720 screen can show is offered and taken.
    down();
    down();
    ASSERT_EQ(m._row_at(m.sel)->id, "wsize");
    EXPECT_EQ(m._options("wsize").first, (std::vector<std::string>{"1280X720"}));
    use();
    ASSERT_TRUE(m._drop.on);
    use();
    frames(5);
    EXPECT_EQ(app->window_size(), (eng::Vec2{1280, 720}));
    EXPECT_EQ(Game.gfx->win_size, (WindowSize{1280, 720}));
    EXPECT_EQ(m._row_at(m.sel)->text(), "1280X720");
    // Fullscreen: the size row is locked; back to a window and it steps again.
    up();
    right();
    frames(5);
    if (Game.gfx->is_full()) {
        EXPECT_EQ(m._row_at(m.sel)->text(), "FULLSCREEN");
        EXPECT_FALSE(m._can("wsize", 1));
        EXPECT_FALSE(m._can("wsize", -1));
        frames(10);
        shot("63_graphics_fullscreen_en");
        left();
        frames(5);
        EXPECT_FALSE(Game.gfx->is_full());
    } else {
        // This screen would not go fullscreen: the mode stays, and the player is told.
        EXPECT_EQ(front()._msg, "WINDOW MODE  -  WINDOW");
    }
    EXPECT_EQ(m._row_at(m.sel)->text(), "WINDOW");
    app->set_window_size(640, 360);
    frames(5);
}

TEST_F(ScreensWindow, TheHowToScreenFromTheSettings) {
    from_settings("howto");
    ASSERT_EQ(menu(), "howto");
    EXPECT_TRUE(welcome().only_how);
    frames(30);
    shot("61_howto_en");
    lang("id");
    frames(30);
    shot("62_howto_id");
    use();
    EXPECT_EQ(menu(), "settings");
    lang("en");
}

}  // namespace
