/*
 * Checks the game clock, the light and the weather by setting fields on the global Game and then
 * advancing it with chosen time steps. One real second is 0.05 game hours, so a day takes 480
 * seconds. The clock tick handles the hour and midnight, the sky tick eases clouds, rain and the
 * icon toward the current weather, and the weather timer rolls that weather. Random rolls are
 * checked by range, by share or by repeating a seed.
 */
#include <cmath>

#include "engine/os/rng.hpp"
#include "rules_fixture.hpp"

namespace {

// The inputs are an hour and a cloud level; r, g, b and light are the values env should give for
// them.
struct EnvCase { double hour, cloud, r, g, b, light; };

class ClockTest : public RulesTest {};

TEST_F(ClockTest, HourLightAtExampleHours) {
    const EnvCase cases[] = {
        {5.3, 0.0, 0.51, 0.53, 0.73, 0.75},
        {12.0, 0.0, 1.0, 1.0, 1.0, 0.0},
        {12.0, 1.0, 0.72, 0.8, 0.9, 0.25},
        {18.0, 0.0, 0.816, 0.764, 0.854, 0.42},
        {8.0, 0.0, 1.0, 1.0, 1.0, 0.0},      // on a row: the pair that ends there
        {0.0, 0.0, 0.3, 0.36, 0.6, 1.0},
        {23.99, 0.0, 0.3, 0.36, 0.6, 1.0},
    };
    for (const auto& c : cases) {
        Game.clock_h = c.hour;
        Game._cloud_k = c.cloud;
        EnvLight e = Game.env();
        SCOPED_TRACE(c.hour);
        EXPECT_NEAR(e.mul.r, c.r, 1e-4);
        EXPECT_NEAR(e.mul.g, c.g, 1e-4);
        EXPECT_NEAR(e.mul.b, c.b, 1e-4);
        // The tint changes colour only, so alpha has to stay at 1.
        EXPECT_FLOAT_EQ(e.mul.a, 1.f);
        EXPECT_NEAR(e.light, c.light, 1e-9);
        EXPECT_NEAR(e.cloud, c.cloud, 1e-9);
    }
}

TEST_F(ClockTest, RainIsSmoothedAndIconFieldsPassThrough) {
    // Smoothstep leaves 0.5 unchanged, so this value alone could not show that smoothing happens.
    // The later 0.25 can: 3 x 0.0625 - 2 x 0.015625 = 0.15625.
    Game._rain_k = 0.5;
    Game._icon_now = "rain";
    Game._icon_prev = "sun";
    Game._icon_t = 0.25;
    EnvLight e = Game.env();
    EXPECT_DOUBLE_EQ(e.rain, 0.5);   // smoothstep(0.5)
    EXPECT_EQ(e.icon, "rain");
    EXPECT_EQ(e.icon_prev, "sun");
    EXPECT_DOUBLE_EQ(e.icon_t, 0.25);
    Game._rain_k = 0.25;
    EXPECT_NEAR(Game.env().rain, 0.15625, 1e-12);
}

TEST_F(ClockTest, FourHundredEightySecondsMakeExactlyOneDay) {
    // A quota period due tomorrow: the one midnight settles it, once.
    std::vector<std::string> settled;
    conns.push_back(Game.setoran_event.connect([&](std::string kind, int) { settled.push_back(kind); }));
    Game.flags.insert("setoran");
    // The first field is the day the quota is due and the second the amount. Earnings of 600 just
    // meet it, so the result is ok, and the next due day moves from 2 to 4.
    Game.setoran = SetoranState{2, 600, 0, 0};
    Game.stats["earned"] = 600;
    // Small steps are used on purpose: 28800 frames test that rounding errors do not build up into
    // a missed or doubled midnight.
    for (int i = 0; i < 480 * 60; ++i) Game._tick_clock(1.0 / 60.0);
    EXPECT_EQ(Game.day, 2);
    EXPECT_EQ(Game.midnights, 1);
    EXPECT_NEAR(Game.clock_h, 8.0, 1e-6);
    EXPECT_EQ(settled, std::vector<std::string>{"ok"});
    EXPECT_EQ(Game.setoran->due, 4);
}

TEST_F(ClockTest, TwentySecondsMakeOneHour) {
    for (int i = 0; i < 20 * 60; ++i) Game._tick_clock(1.0 / 60.0);
    EXPECT_NEAR(Game.clock_h, 9.0, 1e-9);
    EXPECT_EQ(Game.day, 1);
}

TEST_F(ClockTest, MidnightAddsOneDayOnce) {
    Game.clock_h = 23.99;
    Game._tick_clock(1.0);   // 0.05 hours later
    EXPECT_EQ(Game.day, 2);
    EXPECT_EQ(Game.midnights, 1);
    // 23.99 + 0.05 is 24.04, and the part past midnight is kept instead of being dropped to 0.
    EXPECT_NEAR(Game.clock_h, 0.04, 1e-9);
    Game._tick_clock(1.0);
    EXPECT_EQ(Game.day, 2);
    EXPECT_EQ(Game.midnights, 1);
    Game._tick_clock(0.0);
    // Zero and negative steps must leave the clock alone; it may not run backwards.
    Game._tick_clock(-5.0);
    EXPECT_NEAR(Game.clock_h, 0.09, 1e-9);
}

TEST_F(ClockTest, LongFramesCountEveryMidnightTheyPass) {
    // 1200 seconds is 60 hours, and 8 + 60 = 68 is two midnights plus 20 hours. Reaching exactly
    // 24 counts as the new day, at hour 0.
    struct { double start, seconds; int days; double hour; } cases[] = {
        {8.0, 480.0, 1, 8.0},      // a whole day lands on the same hour
        {8.0, 1200.0, 2, 20.0},    // 60 hours
        {23.0, 20.0, 1, 0.0},      // exactly midnight
        {22.0, 20.0, 0, 23.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        Game.day = 1;
        Game.midnights = 0;
        Game.clock_h = c.start;
        Game._tick_clock(c.seconds);
        EXPECT_EQ(Game.day, 1 + c.days);
        EXPECT_EQ(Game.midnights, c.days);
        EXPECT_NEAR(Game.clock_h, c.hour, 1e-9);
    }
}

// Both ranges include their start and exclude their end. Night runs from 18.5 across midnight to
// 5.5, so it cannot be tested as a simple start-to-end range.
TEST_F(ClockTest, NightAndHourRanges) {
    struct { double h; bool night; bool open; } cases[] = {
        {18.5, true, true}, {18.49, false, true}, {5.49, true, false}, {5.5, false, true},
        {20.5, true, false}, {20.49, true, true}, {0.0, true, false},
    };
    for (const auto& c : cases) {
        Game.clock_h = c.h;
        EXPECT_EQ(Game.is_night(), c.night) << c.h;
        EXPECT_EQ(Game.hour_in(5.5, 20.5), c.open) << c.h;
    }
}

// Each phase begins exactly on its hour. Sleep runs across midnight from 21 to 6, and off appears
// twice, before and after work.
TEST_F(ClockTest, WorkPhaseBoundaries) {
    struct { double h; const char* phase; } cases[] = {
        {7.0, "work"}, {11.99, "work"}, {12.0, "lunch"}, {12.99, "lunch"}, {13.0, "work"},
        {16.99, "work"}, {17.0, "off"}, {20.99, "off"}, {21.0, "sleep"}, {3.0, "sleep"},
        {5.99, "sleep"}, {6.0, "off"}, {6.99, "off"},
    };
    for (const auto& c : cases) {
        Game.clock_h = c.h;
        EXPECT_EQ(Game.work_phase(), c.phase) << c.h;
    }
}

TEST_F(ClockTest, CloudsAndRainEaseTowardTheWeather) {
    Game.weather = "rain";
    Game.clock_h = 12.0;
    // Rain waits until the cloud passes 0.55, about five seconds in.
    for (int i = 0; i < 49; ++i) Game._tick_sky(0.1);
    // Clouds need 9 seconds to close in, so after 4.9 seconds the level is about 0.544, just short
    // of the 0.55 that lets rain begin.
    EXPECT_NEAR(Game._cloud_k, 4.9 / 9.0, 1e-6);
    EXPECT_EQ(Game._rain_k, 0.0);
    Game._tick_sky(0.1);
    // At 5.0 / 9 the cloud has passed 0.55, so rain gains its first step of 0.1 / 10.
    EXPECT_NEAR(Game._rain_k, 0.01, 1e-9);
    for (int i = 0; i < 40; ++i) Game._tick_sky(0.1);
    EXPECT_NEAR(Game._cloud_k, 1.0, 1e-9);
    EXPECT_GT(Game._rain_k, 0.3);
    EXPECT_EQ(Game._icon_now, "rain");
    for (int i = 0; i < 200; ++i) Game._tick_sky(0.1);
    // The extra 20 seconds are far more than rain needs, so this also checks that it stops at 1.
    EXPECT_DOUBLE_EQ(Game._rain_k, 1.0);

    // Clearing: rain stops in 7 s, clouds take 16.
    Game.weather = "clear";
    for (int i = 0; i < 70; ++i) Game._tick_sky(0.1);
    EXPECT_NEAR(Game._rain_k, 0.0, 1e-9);
    EXPECT_NEAR(Game._cloud_k, 1.0 - 7.0 / 16.0, 1e-6);
    // The sun returns although clouds are still above half, since the icon follows the rain and
    // the hour.
    EXPECT_EQ(Game._icon_now, "sun");
}

TEST_F(ClockTest, DeveloperRunsEaseTwelveTimesFaster) {
    Game._dev_mode = true;
    Game.weather = "rain";
    // Twelve times 0.75 is 9 seconds, the full cloud time.
    Game._tick_sky(0.75);
    EXPECT_DOUBLE_EQ(Game._cloud_k, 1.0);
}

TEST_F(ClockTest, WeatherIconCrossfades) {
    struct { double h; double rain; const char* icon; } cases[] = {
        {18.2, 0.0, "moon"}, {18.19, 0.0, "sun"}, {6.0, 0.0, "sun"}, {5.99, 0.0, "moon"},
        {12.0, 0.31, "rain"}, {2.0, 0.31, "rain"}, {12.0, 0.3, "sun"},
    };
    for (const auto& c : cases) {
        Game.clock_h = c.h;
        Game._rain_k = c.rain;
        Game.weather = c.rain > 0 ? "rain" : "clear";
        Game._cloud_k = c.rain > 0 ? 1.0 : 0.0;
        // A zero step picks the icon without moving the rain level, so the threshold is tested at
        // the exact value set. Rain must be above 0.3 to show, and it then wins over the moon.
        Game._tick_sky(0.0);
        EXPECT_EQ(Game._icon_now, c.icon) << c.h;
    }
    Game.clock_h = 12.0;
    Game._rain_k = 0.0;
    Game._cloud_k = 0.0;
    Game.weather = "clear";
    Game._icon_now = "moon";
    // The fade lasts 0.9 seconds, so 0.45 is halfway; the longer step after it checks that the
    // fade stops at 1.
    Game._tick_sky(0.45);
    EXPECT_EQ(Game._icon_prev, "moon");
    EXPECT_EQ(Game._icon_now, "sun");
    EXPECT_NEAR(Game._icon_t, 0.5, 1e-9);
    Game._tick_sky(1.0);
    EXPECT_DOUBLE_EQ(Game._icon_t, 1.0);
}

TEST_F(ClockTest, WeatherRollAtHarmStageFourRainsNineInAHundred) {
    Game.goal = 30;   // the story alone puts harm at 100
    ASSERT_EQ(Game.harm_stage(), 4);
    eng::Rng::global().seed(1234);
    int rain = 0;
    const int N = 20000;
    for (int i = 0; i < N; ++i) {
        // Rain is always followed by clear, so without this reset the rolls after rain would lower
        // the measured share.
        Game.weather = "clear";
        Game._roll_weather();
        if (Game.weather == "rain") {
            ++rain;
            EXPECT_GE(Game._weather_t, 60.0);
            EXPECT_LE(Game._weather_t, 120.0);
        } else {
            EXPECT_GE(Game._weather_t, 150.0);
            EXPECT_LE(Game._weather_t, 300.0);
        }
    }
    // About 1800 of the 20000 rolls should be rain. The tolerance of 200 is roughly five standard
    // deviations, wide enough for chance but not for a different rate.
    EXPECT_NEAR(double(rain) / N, 0.09, 0.01);
}

TEST_F(ClockTest, SeededRollsRepeatAndRainNeverLastsTwoRolls) {
    auto run = [] {
        // Seeding inside the lambda gives both runs the same random numbers, so their sequences
        // can be compared.
        eng::Rng::global().seed(77);
        std::string seq;
        Game.weather = "clear";
        for (int i = 0; i < 200; ++i) {
            const bool was_rain = Game.weather == "rain";
            Game._roll_weather();
            if (was_rain) {
                EXPECT_EQ(Game.weather, "clear");
            }
            seq += Game.weather[0];
        }
        return seq;
    };
    EXPECT_EQ(run(), run());
}

TEST_F(ClockTest, WeatherTimerRollsOnlyOutsideDeveloperRuns) {
    eng::Rng::global().seed(5);
    Game._weather_t = 0.5;
    Game._tick_weather(0.4);
    EXPECT_NEAR(Game._weather_t, 0.1, 1e-12);
    Game._tick_weather(0.2);
    // The roll may give either weather, so the check uses 60, the shorter of the two minimum
    // durations.
    EXPECT_GE(Game._weather_t, 60.0);

    Game._dev_mode = true;
    Game.weather = "clear";
    Game._weather_t = 0.1;
    Game._tick_weather(1.0);
    EXPECT_EQ(Game.weather, "clear");
    // The timer still counts down, to -0.9, but running out causes no roll in a developer run.
    EXPECT_LT(Game._weather_t, 0.0);
}

TEST_F(ClockTest, StartTimerIsTwoToFourMinutes) {
    for (int i = 0; i < 100; ++i) {
        Game._start_weather_timer();
        EXPECT_GE(Game._weather_t, 120.0);
        EXPECT_LE(Game._weather_t, 240.0);
    }
}

}  // namespace
