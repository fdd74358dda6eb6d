/*
 * Checks how the 640x360 canvas is fitted into a window and at what whole scale its pictures are
 * then drawn. Each table row gives a window size and the expected result; the last test feeds the
 * result of fit_canvas straight into render_scale, so a change to the fit can move both tables.
 */
#include "engine/video/stretch.hpp"

#include <gtest/gtest.h>

using eng::fit_canvas;

// The fit k is the smaller of w/640 and h/360, and ki is its whole part. The whole step wins when
// ki/k is high enough: 1440x900 gives 2/2.25 = 0.889 and stays whole, 1459x820 gives 2/2.278 =
// 0.878 and does not, so the limit lies between these two rows.
TEST(Stretch, WholeStepsWhenCloseElseFractionalAlwaysCentredWithAspect) {
    struct Case { int w, h; bool integer; double scale; eng::ViewportRect vp; };
    const Case cases[] = {
        {1280, 720, true, 2.0, {0, 0, 1280, 720}},
        {1366, 768, true, 2.0, {43, 24, 1280, 720}},           // k 2.133, 0.94
        {1440, 900, true, 2.0, {80, 90, 1280, 720}},           // k 2.25, 0.889
        {1200, 700, false, 1200.0 / 640, {0, 12, 1200, 675}},  // k 1.875, ki 1: 0.53
        {1459, 820, false, 820.0 / 360, {0, 0, 0, 0}},         // k 2.278, 0.878
        {1600, 1000, false, 2.5, {0, 50, 1600, 900}},          // k 2.5, 0.8
        {640, 360, true, 1.0, {0, 0, 640, 360}},
        {500, 300, false, 500.0 / 640, {0, 9, 500, 281}},       // below one step
    };
    for (const Case& c : cases) {
        auto r = fit_canvas(c.w, c.h);
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(r.integer, c.integer);
        EXPECT_DOUBLE_EQ(r.scale, c.scale);
        // A zero width in the table means no exact rectangle is given; the checks below still
        // apply to that row.
        if (c.vp.w) {
            EXPECT_EQ(r.viewport, c.vp);
        }
        // Aspect kept, centred, inside the window.
        EXPECT_NEAR(double(r.viewport.w) / r.viewport.h, 640.0 / 360.0, 0.01);
        EXPECT_LE(r.viewport.x + r.viewport.w, c.w);
        EXPECT_LE(r.viewport.y + r.viewport.h, c.h);
        // An odd remainder cannot be split evenly: 700 - 675 leaves 25 rows, 12 above and 13
        // below, hence the tolerance of one pixel.
        EXPECT_LE(std::abs(r.viewport.x - (c.w - r.viewport.x - r.viewport.w)), 1);
        EXPECT_LE(std::abs(r.viewport.y - (c.h - r.viewport.y - r.viewport.h)), 1);
    }
}

TEST(Stretch, DegenerateWindowGivesUnitScale) {
    // The first pair sets the element type for the braced ones. One bad side is enough, as 800x0
    // shows.
    for (auto [w, h] : {std::pair{0, 0}, {-5, 400}, {800, 0}}) {
        auto r = fit_canvas(w, h);
        EXPECT_EQ(r.scale, 1.0);
        EXPECT_EQ(r.viewport, (eng::ViewportRect{0, 0, 640, 360}));
    }
}

// For a whole step the expected scale is its largest divisor within max: step 6 with max 4 gives
// 3, because 4 would leave a stretch of 1.5.
TEST(Stretch, PicturesAreDrawnAtAWholeScaleThatKeepsTheStretchWhole) {
    struct Case { int w, h, max; int scale; };
    const Case cases[] = {
        {640, 360, 4, 1},
        {1280, 720, 4, 2},
        {1366, 768, 4, 2},     // whole step 2 with bars
        {1920, 1080, 4, 3},
        {2560, 1440, 4, 4},
        {3200, 1800, 4, 1},    // 5 has no divisor up to 4: drawn at 1, stretched 5x
        {3840, 2160, 4, 3},    // 6: drawn at 3, stretched 2x
        {5120, 2880, 4, 4},    // 8: drawn at 4, stretched 2x
        {1920, 1080, 1, 1},
        {1600, 1000, 4, 2},    // fractional 2.5: the whole part
        {500, 300, 4, 1},      // below one step
        {1280, 720, 0, 1},     // a limit below 1 is 1
    };
    for (const Case& c : cases)
        EXPECT_EQ(eng::render_scale(fit_canvas(c.w, c.h), c.max), c.scale) << c.w << "x" << c.h << " max " << c.max;
}
