// The overlay's geometry and the post pass's inputs: wrapping and typing,
// where narration sits, how cards come in and where they rest, the place
// card's hour, and the uniforms' values and rates.
#include <gtest/gtest.h>

#include "core/game.hpp"
#include "engine/video/shader.hpp"
#include "story/cinema.hpp"
#include "story/film_overlay.hpp"
#include "story/film_post.hpp"
#include "support/fresh_game.hpp"

namespace {

// Six pixels a character, as a stand-in font.
int six(const std::string& s) { return int(s.size()) * 6; }

TEST(FilmOverlay, WrapFillsLinesGreedilyAndKeepsLongWordsWhole) {
    struct Case { const char* text; double width; std::vector<std::string> lines; };
    const Case cases[] = {
        {"AB CD EF", 30, {"AB CD", "EF"}},          // "AB CD" is 30 wide: it fits exactly
        {"AB CD EF", 29, {"AB", "CD", "EF"}},
        {"ABCDEFGHIJ XY", 30, {"ABCDEFGHIJ", "XY"}},  // wider than the width, alone and unbroken
        {"ONE", 100, {"ONE"}},
        {"", 100, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(FilmOverlay::wrap(c.text, c.width, six), c.lines) << c.text;
}

TEST(FilmOverlay, TypingStartsHalfASecondInAndRunsLineByLine) {
    EXPECT_EQ(FilmOverlay::typed_count(false, 0.4, 50), 0);
    EXPECT_EQ(FilmOverlay::typed_count(false, 1.5, 50), 38);
    EXPECT_EQ(FilmOverlay::typed_count(false, 9.0, 50), 50);
    EXPECT_EQ(FilmOverlay::typed_count(true, 0.0, 50), 50);
    const std::vector<std::string> lines = {"AB CD", "EF"};
    EXPECT_EQ(FilmOverlay::typed_lines(lines, 3), (std::vector<std::string>{"AB ", ""}));
    EXPECT_EQ(FilmOverlay::typed_lines(lines, 6), (std::vector<std::string>{"AB CD", ""}));   // the break's space
    EXPECT_EQ(FilmOverlay::typed_lines(lines, 7), (std::vector<std::string>{"AB CD", "E"}));
    EXPECT_EQ(FilmOverlay::typed_lines(lines, 99), lines);
}

TEST(FilmOverlay, NarrationSitsCentredOnTheBottomBar) {
    EXPECT_DOUBLE_EQ(FilmOverlay::narration_top(1), 329);
    EXPECT_DOUBLE_EQ(FilmOverlay::narration_top(3), 317);
}

TEST(FilmOverlay, CardsComeInOneByOneAndRestInTheirLayout) {
    // Card k arrives over 0.3 s from 0.5 + 0.8 k.
    EXPECT_DOUBLE_EQ(FilmOverlay::card_fade(0, 0.5, false), 0.0);
    EXPECT_DOUBLE_EQ(FilmOverlay::card_fade(0, 0.65, false), 0.5);
    EXPECT_DOUBLE_EQ(FilmOverlay::card_fade(3, 2.9, false), 0.0);
    EXPECT_NEAR(FilmOverlay::card_fade(3, 3.2, false), 1.0, 1e-9);
    EXPECT_DOUBLE_EQ(FilmOverlay::card_fade(3, 0.0, true), 1.0);   // "interact" shows them all
    struct Case { int k; bool stacked, impact; eng::Rect2 r; };
    const Case cases[] = {
        {0, false, false, {48, 117, 124, 112}}, {3, false, false, {468, 117, 124, 112}},
        {3, false, true, {468, 114, 124, 118}}, {2, false, true, {328, 117, 124, 112}},
        {0, true, false, {61, 106, 254, 70}},   {3, true, false, {325, 184, 254, 70}},
    };
    for (const Case& c : cases) EXPECT_EQ(FilmOverlay::card_rect(c.k, c.stacked, c.impact), c.r) << c.k;
    // Every card of every layout stays inside the board.
    for (bool stacked : {false, true}) {
        const eng::Rect2 board{25, 80, 590, stacked ? 184.0 : 174.0};
        for (int k = 0; k < 4; ++k) {
            const eng::Rect2 r = FilmOverlay::card_rect(k, stacked, !stacked);
            const bool inside = r.pos.x >= board.pos.x && r.pos.y >= board.pos.y && r.end().x <= board.end().x &&
                                r.end().y <= board.end().y;
            EXPECT_TRUE(inside) << k << (stacked ? " stacked" : " row");
        }
    }
}

TEST(FilmOverlay, PlaceCardHourIsCutToTensOfMinutes) {
    fresh_game();
    EXPECT_EQ(FilmOverlay::place_day_text(4, 9.5), "DAY 4  09:30");
    EXPECT_EQ(FilmOverlay::place_day_text(12, 17.99), "DAY 12  17:50");
    EXPECT_EQ(FilmOverlay::place_day_text(1, 7.2), "DAY 1  07:10");
    EXPECT_TRUE(FilmOverlay::blink_on(0));
    EXPECT_FALSE(FilmOverlay::blink_on(400));
    EXPECT_TRUE(FilmOverlay::blink_on(800));
}

TEST(FilmPost, InputsFollowTheShotTheHourAndTheWeather) {
    const auto in = FilmPost::inputs({0.10, 0.15}, {-0.45, 0.45}, 2.5, 5.0, 0.3, 7.0, 1.0, 17.0, true);
    EXPECT_NEAR(in.tilt, 0.125, 1e-12);   // halfway: the smoothstep is 0.5
    EXPECT_NEAR(in.yaw, 0.0, 1e-12);
    EXPECT_DOUBLE_EQ(in.bokeh, 0.3);
    EXPECT_DOUBLE_EQ(in.t, 7.0);
    EXPECT_NEAR(in.bar, 50.0 / 360.0, 1e-12);
    EXPECT_DOUBLE_EQ(in.grade, 0.5);
    EXPECT_DOUBLE_EQ(in.rays, 1.0);
    EXPECT_DOUBLE_EQ(in.dof, 1.0);
    EXPECT_DOUBLE_EQ(in.focus_y, 0.5);
    const auto rain = FilmPost::inputs({0.1, 0.1}, {0, 0}, 0, 5, 0, 0, 0.5, 9.5, false);
    EXPECT_DOUBLE_EQ(rain.rays, 0.4);
    EXPECT_DOUBLE_EQ(rain.grade, 0.0);
    EXPECT_NEAR(rain.bar, 25.0 / 360.0, 1e-12);
    EXPECT_DOUBLE_EQ(FilmPost::inputs({0, 0}, {0, 0}, 0, 5, 0, 0, 1, 20.0, true).grade, 1.0);
    // A very short shot does not divide by nothing.
    EXPECT_DOUBLE_EQ(FilmPost::ease(0.05, 0.0), 0.5);
    // The defaults before the first frame.
    const FilmPostInputs d;
    EXPECT_DOUBLE_EQ(d.tilt, 0.12);
    EXPECT_DOUBLE_EQ(d.bar, 0.139);
    EXPECT_DOUBLE_EQ(d.rays, 1.0);
}

TEST(FilmPost, BokehMovesAtTwoPointTwoPerSecond) {
    double b = 0;
    for (int i = 0; i < 30; ++i) b = FilmPost::step_bokeh(b, true, 1.0 / 60);
    EXPECT_DOUBLE_EQ(b, 1.0);   // half a second takes it all the way
    b = 0;
    for (int i = 0; i < 15; ++i) b = FilmPost::step_bokeh(b, true, 1.0 / 60);
    EXPECT_NEAR(b, 0.55, 1e-9);
    for (int i = 0; i < 60; ++i) b = FilmPost::step_bokeh(b, false, 1.0 / 60);
    EXPECT_DOUBLE_EQ(b, 0.0);
    eng::ShaderProgram mat("film_post", "", "void main(){}");
    FilmPost::apply(mat, FilmPost::inputs({0.16, 0.16}, {0, 0}, 1, 5, 0.8, 3, 1, 16, true));
    for (const char* u : {"tilt", "yaw", "dof", "bokeh", "focus_y", "grade", "t", "bar", "rays"})
        EXPECT_TRUE(mat.has(u)) << u;
    EXPECT_FLOAT_EQ(*mat.get_float("bokeh"), 0.8f);
    EXPECT_FLOAT_EQ(*mat.get_float("tilt"), 0.16f);
}

}  // namespace
