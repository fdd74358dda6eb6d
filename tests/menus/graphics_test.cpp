// The graphics screen: it opens on EFFECTS at QUALITY, the stepping and
// arrow rules (custom mixes, values outside the lists, the ends), what each
// row puts in force with its breadcrumb and the settings written, the window
// size with no size to offer, the phone's rows, RESET with its question,
// and the ways out.
#include "menus/screens_fixture.hpp"

namespace {

using Graphics = ScreensTest;

// Counts from 1, as 0 is the tab bar, and looks only through the rows of the tab now open. A test
// must therefore set m.tab before asking for a DISPLAY row; otherwise it gets -1.
int focus_of(GraphicsMenu& m, const std::string& id) {
    const auto rows = m._items();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].id == id) return int(i) + 1;
    return -1;
}

// The tab and the focus are moved away before leaving, so the return visit shows that opening
// resets both. The counts include the tab bar: 12 rows on EFFECTS and 8 on DISPLAY.
TEST_F(Graphics, AlwaysOpensOnEffectsAtQuality) {
    open_screen("graphics");
    auto& m = graphics();
    m.tab = 0;
    m.sel = 4;
    go("settings");
    go("graphics");
    EXPECT_EQ(m.tab, 1);
    EXPECT_EQ(m._row_at(m.sel)->id, "quality");
    EXPECT_EQ(m.count(), 13);
    m.tab = 0;
    EXPECT_EQ(m.count(), 9);
}

// _step and _can as one table: the start, the step, what is in force after.
TEST_F(Graphics, StepsAndArrows) {
    // can is the answer of _can, whether the arrow is offered, and stepped is what _step returns.
    // They are kept apart because they differ for rows with no list to step through: the arrow is
    // not ruled out, yet nothing is stepped.
    struct Case {
        const char* name;
        std::function<void(Gfx&)> start;
        const char* id;
        int dir;
        bool can, stepped;
        std::function<bool(const Gfx&)> after;
    };
    // HIGH with its shadows raised to 4 matches no preset, so preset() reports CUSTOM.
    auto custom = [](Gfx& g) {
        g.set_preset(2);
        g.v["shadow"] = 4;
    };
    // A value that is not in its list has no neighbours, so a step goes to a fixed place: left to
    // the second entry, right to the third. A cap of 45 therefore goes left to 60, not down to 30,
    // and right to 90; a custom quality goes to MEDIUM or HIGH in the same way. A cap of 0 means
    // no cap and comes after 240 in the list.
    const Case cases[] = {
        {"HIGH, shadows up: a custom mix", [](Gfx& g) { g.set_preset(2); }, "shadow", 1, true, true,
         [](const Gfx& g) { return g.preset() == Gfx::CUSTOM && g.val("shadow") == 4; }},
        {"quality left from custom: MEDIUM", custom, "quality", -1, true, true,
         [](const Gfx& g) { return g.preset() == 1; }},
        {"quality right from custom: HIGH", custom, "quality", 1, true, true,
         [](const Gfx& g) { return g.preset() == 2; }},
        {"quality past ULTRA", [](Gfx& g) { g.set_preset(3); }, "quality", 1, false, false,
         [](const Gfx& g) { return g.preset() == 3; }},
        {"quality below LOW", [](Gfx& g) { g.set_preset(0); }, "quality", -1, false, false,
         [](const Gfx& g) { return g.preset() == 0; }},
        {"brightness stops at 130", [](Gfx& g) { g.bright = 130; }, "bright", 1, false, false,
         [](const Gfx& g) { return g.bright == 130; }},
        {"brightness stops at 70", [](Gfx& g) { g.bright = 70; }, "bright", -1, false, false,
         [](const Gfx& g) { return g.bright == 70; }},
        {"brightness steps by 5", [](Gfx& g) { g.bright = 100; }, "bright", -1, true, true,
         [](const Gfx& g) { return g.bright == 95; }},
        {"a cap outside the list, left: the second", [](Gfx& g) { g.fps_cap = 45; }, "fps", -1, true, true,
         [](const Gfx& g) { return g.fps_cap == 60; }},
        {"a cap outside the list, right: the third", [](Gfx& g) { g.fps_cap = 45; }, "fps", 1, true, true,
         [](const Gfx& g) { return g.fps_cap == 90; }},
        {"the last cap is no cap", [](Gfx& g) { g.fps_cap = 240; }, "fps", 1, true, true,
         [](const Gfx& g) { return g.fps_cap == 0; }},
        {"water has two levels", [](Gfx& g) { g.v["water"] = 1; }, "water", 1, false, false,
         [](const Gfx& g) { return g.val("water") == 1; }},
        {"no display, no window size", [](Gfx&) {}, "wsize", 1, true, false,
         [](const Gfx& g) { return g.win_size == WindowSize{}; }},
        {"a switch is not stepped", [](Gfx&) {}, "vsync", 1, true, false, [](const Gfx& g) { return g.vsync; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A common start for the cases, since earlier ones leave their values in the shared
        // settings; the case's own start comes after it and overrides what it needs.
        gfx->set_preset(2);
        gfx->bright = 100;
        gfx->fps_cap = 0;
        c.start(*gfx);
        open_screen("graphics");
        auto& m = graphics();
        // Asked before the step, because the step may move the value to an end of its list and
        // change the answer.
        EXPECT_EQ(m._can(c.id, c.dir), c.can);
        const std::string before = settings_text();
        EXPECT_EQ(m._step(c.id, c.dir), c.stepped);
        EXPECT_TRUE(c.after(*gfx));
        if (c.stepped) {
            EXPECT_TRUE(played("ui_move", 0));
            // Three outcomes are told apart: a step sounds and writes the file, an end of the list
            // is refused with a sound and no write, and a row without a list stays silent.
            EXPECT_NE(settings_text(), before);
        } else if (std::string(c.id) == "vsync" || std::string(c.id) == "wsize") {
            // No list to step in: nothing at all happens.
            EXPECT_TRUE(audio.played.empty());
            EXPECT_EQ(settings_text(), before);
        } else {
            EXPECT_TRUE(played("deny", -6));
            EXPECT_EQ(settings_text(), before);
        }
    }
}

// The counter listens to the changed signal. Shadows and sun make two changes, and the third press
// must add none, because left means off and the sun is already off.
TEST_F(Graphics, EachChangeIsInForceWithItsBreadcrumbAndWritten) {
    open_screen("graphics");
    auto& m = graphics();
    int changes = 0;
    const auto conn = gfx->changed.connect([&] { ++changes; });
    m.sel = focus_of(m, "shadow");
    press("move_right");
    EXPECT_EQ(gfx->val("shadow"), 4);
    // A stepped row leaves its new value in the breadcrumb, while a switch leaves only its name
    // and the word ubah.
    EXPECT_TRUE(crumbed("grafis shadow=4"));
    // Row 1 is QUALITY, which turns to CUSTOM as soon as one effect departs from the preset.
    EXPECT_EQ(m._row_at(1)->text(), "CUSTOM");
    m.sel = focus_of(m, "sun");
    press("move_left");
    EXPECT_EQ(gfx->val("sun"), 0);
    EXPECT_TRUE(crumbed("grafis sun ubah"));
    press("move_left");   // already off: nothing
    EXPECT_EQ(gfx->val("sun"), 0);
    EXPECT_EQ(changes, 2);
    // The file is read back here, so the values checked are those on disk and not those in memory.
    const auto cf = settings_file();
    // This has to stop the test on failure, as the next lines use the returned pointer.
    ASSERT_NE(cf.find_value("graphics", "shadow"), nullptr);
    EXPECT_EQ(cf.find_value("graphics", "shadow")->as_int(), 4);
    EXPECT_EQ(cf.find_value("graphics", "sun")->as_int(), 0);
    // The quality list picks a preset through the drop-down.
    m.sel = focus_of(m, "quality");
    press("interact");
    ASSERT_TRUE(m._drop.on);
    EXPECT_EQ(m._drop.cur, 0) << "a custom mix marks the first entry";
    m._drop._pick(1);
    EXPECT_EQ(gfx->preset(), 1);
    EXPECT_TRUE(crumbed("grafis paket 1"));
    // On DISPLAY: the frame-line switch and brightness.
    m.tab = 0;
    m.sel = focus_of(m, "showfps");
    press("interact");
    EXPECT_TRUE(gfx->show_fps);
    m.sel = focus_of(m, "bright");
    press("move_right");
    EXPECT_EQ(gfx->bright, 105);
    EXPECT_EQ(settings_file().find_value("graphics", "bright")->as_int(), 105);
}

// With an empty list, confirm must refuse rather than open a drop-down with nothing in it. The row
// goes on showing the current size.
TEST_F(Graphics, NoWindowSizeToOfferIsRefused) {
    open_screen("graphics");
    auto& m = graphics();
    m.tab = 0;
    m.sel = focus_of(m, "wsize");
    EXPECT_TRUE(m._options("wsize").first.empty());
    press("interact");
    EXPECT_FALSE(m._drop.on);
    EXPECT_TRUE(played("deny", -6));
    EXPECT_EQ(m._row_at(m.sel)->text(), "1280X720");
}

// The window rows and the switch for vsync drop out, leaving five rows and a count of 6 with the
// tab bar. The list of caps is shorter too, so one step right from 60 already reaches UNLIMITED,
// which is stored as 0.
TEST_F(Graphics, APhoneShowsFewerDisplayRows) {
    Game.inp->_mobile = true;
    open_screen("graphics");
    auto& m = graphics();
    m.tab = 0;
    std::vector<std::string> ids;
    for (const auto& r : m._items()) ids.push_back(r.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"fps", "showfps", "bright", "reset", "back"}));
    EXPECT_EQ(m.count(), 6);
    EXPECT_EQ(m._options("fps").first, (std::vector<std::string>{"30", "60", "UNLIMITED"}));
    gfx->fps_cap = 60;
    EXPECT_TRUE(m._step("fps", 1));
    EXPECT_EQ(gfx->fps_cap, 0);
    // Put back by hand so the phone layout does not outlast this test.
    Game.inp->_mobile = false;
}

// The values are set again on each pass and all differ from what a reset gives, so a row the reset
// forgot would show. The first pass declines and must leave them and the file alone.
TEST_F(Graphics, ResetAsksFirst) {
    for (bool confirm : {false, true}) {
        SCOPED_TRACE(confirm);
        gfx->set_preset(3);
        // ULTRA with its blur turned off is a custom mix, which is what the declined pass expects
        // to find afterwards.
        gfx->v["blur"] = 0;
        gfx->fps_cap = 60;
        gfx->vsync = false;
        gfx->show_fps = true;
        gfx->bright = 80;
        open_screen("graphics");
        auto& m = graphics();
        m.sel = focus_of(m, "reset");
        press("interact");
        // Must stop the test on failure, because the next line reads the title out of the
        // optional.
        ASSERT_TRUE(front()._ask.has_value());
        EXPECT_EQ(front()._ask->title, "RESET GRAPHICS");
        const std::string before = settings_text();
        // Answer 0 goes ahead with the reset and 1 turns it down; both close the question and stay
        // on this screen.
        if (confirm) front()._ask_pick(0);
        else front()._ask_pick(1);
        EXPECT_FALSE(front()._ask.has_value());
        if (confirm) {
            // The reset goes to the preset detect() picks for the machine, so no fixed number can
            // be expected here.
            EXPECT_EQ(gfx->preset(), gfx->detect());
            EXPECT_EQ(gfx->fps_cap, 0);
            EXPECT_TRUE(gfx->vsync);
            EXPECT_FALSE(gfx->show_fps);
            EXPECT_EQ(gfx->bright, 100);
            EXPECT_NE(settings_text(), before);
            EXPECT_EQ(front()._msg, "GRAPHICS RESET");
            EXPECT_GT(front()._msg_t, 0);
        } else {
            EXPECT_EQ(gfx->preset(), Gfx::CUSTOM);
            EXPECT_EQ(gfx->bright, 80);
            EXPECT_EQ(settings_text(), before);
        }
        EXPECT_EQ(hud->menu, "graphics");
    }
}

// Right from RESET reaches BACK and stops there, with no wrapping.
TEST_F(Graphics, ResetAndBackAreSideBySideAndBackWrites) {
    open_screen("graphics");
    auto& m = graphics();
    const int reset = focus_of(m, "reset"), back = focus_of(m, "back");
    m.sel = reset;
    press("move_right");
    EXPECT_EQ(m.sel, back);
    press("move_right");
    EXPECT_EQ(m.sel, back);
    press("move_left");
    EXPECT_EQ(m.sel, reset);
    m.sel = back;
    // With the file gone, any text found afterwards must have been written on the way out, even
    // though no setting was changed.
    std::filesystem::remove(Game.settings_path());
    press("interact");
    EXPECT_EQ(hud->menu, "settings");
    EXPECT_FALSE(settings_text().empty()) << "leaving writes the settings once more";
    // The tab bar moves without wrapping.
    open_screen("graphics");
    // The screen opens on EFFECTS, tab 1 and the last one, so right stays at 1, the first left
    // goes to 0 and the second stays there. The move sound is still expected three times, once for
    // each press, though just one of them switches the tab.
    m.sel = 0;
    press("move_right");
    EXPECT_EQ(m.tab, 1);
    press("move_left");
    EXPECT_EQ(m.tab, 0);
    press("move_left");
    EXPECT_EQ(m.tab, 0);
    EXPECT_EQ(audio.count("ui_move"), 3);
}

TEST_F(Graphics, LayoutAndPips) {
    EXPECT_EQ(GraphicsMenu::_tab_rect(1), (eng::Rect2{172, 60, 140, 18}));
    EXPECT_EQ(GraphicsMenu::_row_rect(2), (eng::Rect2{24, 120, 292, 15}));
    open_screen("graphics");
    auto& m = graphics();
    // The pips are one fewer than the levels: water, with levels 0 and 1, has one pip, and
    // quality, from LOW to ULTRA, has three. The sun is a switch and has none.
    for (const auto& [id, n] : std::vector<std::pair<std::string, int>>{
             {"quality", 3}, {"shadow", 4}, {"bloom", 3}, {"object", 2}, {"water", 1}, {"blur", 2}, {"sun", 0}})
        EXPECT_EQ(m._pips(id), n) << id;
    // RESET ends at x 166 and BACK begins at 174 on the same line, which leaves a gap of 8 between
    // them.
    EXPECT_EQ(m._item_rect(focus_of(m, "reset")), (eng::Rect2{66, 306, 100, 18}));
    EXPECT_EQ(m._item_rect(focus_of(m, "back")), (eng::Rect2{174, 306, 100, 18}));
}

}  // namespace
