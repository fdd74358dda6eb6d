// The drawing kit's layout operations and the short message.
#include "support/hud_fixture.hpp"

namespace {

// Runs on a 640 by 360 canvas, as the centred cases show: 480 wide leaves 80 on each side and 196
// high leaves 82 above and below. The third number shifts the box vertically, and the result is
// then held inside the margins.
TEST_F(HudTest, DialogRectanglesAreCentredAndKeptOnTheCanvas) {
    struct Case {
        double w, h, dy;
        eng::Rect2 want;
    };
    // 700x400 is too big and is cut to 624x338. With a shift of 200 the 100-high box would start
    // at 130 + 200 = 330, so it is held at 254; with -200 it stops at 14. The odd size 301x121
    // would centre on halves, 169.5 and 119.5, and both are rounded down.
    const Case cases[] = {{700, 400, 0, {8, 14, 624, 338}},
                          {200, 100, 200, {220, 254, 200, 100}},
                          {200, 100, -200, {220, 14, 200, 100}},
                          {480, 196, 0, {80, 82, 480, 196}},
                          {301, 121, 0, {169, 119, 301, 121}}};
    for (const Case& c : cases) EXPECT_EQ(HudKit::_dlg_rect(c.w, c.h, c.dy), c.want) << c.w << "x" << c.h;
}

TEST_F(HudTest, WrapBreaksAtSpacesAndGivesALongWordItsOwnLine) {
    // Each glyph is 6 px with its gap, less one at the end.
    const double w = width_of("AAA BBB");
    struct Case {
        const char* text;
        std::vector<std::string> want;
    };
    // The limit is 7 glyphs, 7 * 6 - 1 = 41 px. Twelve letters take 71 px and overflow on a line
    // of their own rather than being split. In the last case the break uses up one of the two
    // spaces and the other stays at the end of "AAA ".
    const Case cases[] = {{"AAA BBB CCC", {"AAA BBB", "CCC"}},
                          {"AAAAAAAAAAAA", {"AAAAAAAAAAAA"}},
                          {"AA AAAAAAAAAAAA B", {"AA", "AAAAAAAAAAAA", "B"}},
                          {"", {}},
                          // Runs of spaces are kept (toast subtitles space their groups).
                          {"A   B", {"A   B"}},
                          {"AAA  BBB", {"AAA ", "BBB"}}};
    for (const Case& c : cases) EXPECT_EQ(HudKit::_wrap(c.text, w), c.want) << c.text;
}

TEST_F(HudTest, ProgressBarsFillToTheWholePixelAndStayInTheirTrough) {
    struct Case {
        double w, fr, fill;
    };
    const Case cases[] = {{40, 0.5, 19}, {40, -0.5, 0}, {40, 2.0, 38}, {40, 0.52, 20}, {10, 1.0, 8}};
    for (const Case& c : cases) {
        eng::Canvas cv;
        HudKit::_q_bar(cv, 10, 20, c.w, c.fr, HudKit::ORANGE);
        // Summing the widths lets an empty bar pass whether it draws no fill or one of zero width.
        double drawn = 0;
        for (const auto& d : cv.commands())
            if (d.color == HudKit::ORANGE) drawn += d.rect.size.x;
        EXPECT_EQ(drawn, c.fill) << c.w << " " << c.fr;
        EXPECT_EQ(cv.commands().front().rect, (eng::Rect2{10, 20, c.w, 7})) << "the ink outline";
    }
}

TEST_F(HudTest, EaseBackOvershootsAndSettles) {
    // Near zero a relative comparison is too strict for rounding residue, hence the absolute
    // tolerance here and for -3. Inputs outside 0 to 1 give the same results as the nearest end.
    EXPECT_NEAR(HudKit::_ease_back(0), 0, 1e-12);
    EXPECT_DOUBLE_EQ(HudKit::_ease_back(1), 1);
    EXPECT_NEAR(HudKit::_ease_back(-3), 0, 1e-12);
    EXPECT_DOUBLE_EQ(HudKit::_ease_back(7), 1);
    EXPECT_GT(HudKit::_ease_back(0.8), 1.0);
}

TEST_F(HudTest, AShortMessageTakesTheFooterForItsTimeOrUntilTheMenuChanges) {
    hud->_set_menu("bag");
    frames(10);
    EXPECT_TRUE(has_text(drawn(), "CLOSE"));
    // The message flashes the row that is focused when it is said, so the focus has to be set
    // first.
    hud->_sel = 3;
    hud->kit._say("BOUGHT", true);
    EXPECT_EQ(audio.count("buy"), 1);
    EXPECT_EQ(hud->kit._flash_i, 3);
    EXPECT_EQ(hud->kit._flash_t, HudKit::FLASH_S);
    eng::Canvas c = drawn();
    EXPECT_TRUE(has_text(c, "BOUGHT"));
    EXPECT_FALSE(has_text(c, "CLOSE"));
    frames(100);
    EXPECT_FALSE(has_text(drawn(), "BOUGHT"));
    EXPECT_TRUE(has_text(drawn(), "CLOSE"));
    hud->kit._say("NOT ENOUGH COINS", false);
    EXPECT_EQ(audio.count("deny"), 1);
    hud->_set_menu("talents");
    // Two frames are far fewer than the hundred used above, so it is the change of menu that
    // removes the message and not its timer.
    frames(2);
    EXPECT_FALSE(has_text(drawn(), "NOT ENOUGH COINS")) << "a new menu clears it at once";
}

}  // namespace
