/*
 * Checks how felling, planting, fires and story choices become figures for damage and recovery,
 * and how the land bar draws such a figure. The tests write counters, flags and choices straight
 * into the global Game and then read a computed value back. Harm covers the whole run, health
 * belongs to one isle, and the land average is built from the healths of five isles. Tables that
 * fill Game reset it before each row, since counters and flags would otherwise pile up from row to
 * row. The bar tests draw into a canvas and inspect the commands it recorded, so their order and
 * pixel sizes matter.
 */
#include "rules_fixture.hpp"

namespace {

class LandTest : public RulesTest {};

TEST_F(LandTest, HarmWorkedExample) {
    Game.goal = 17;
    // Every 12 trees felled add 1 and every 2 palms planted add 1, so 60 and 10 give the two
    // fives.
    Game.stats["felled"] = 60;
    Game.stats["planted"] = 10;
    Game.flags.insert("contract");
    Game.stats["contract_day"] = 8;
    // Lateness is half the days since the contract: 20 - 8 = 12 days give 6. The 6 in fplanted
    // take off 3, and 41 + 10 + 6 - 3 = 54.
    Game.day = 20;
    Game.choices["karang"] = "green";
    Game.stats["fplanted"] = 6;
    // base 41 (48 x 0.86 cut toward zero), cut 5 + 5, late 6, heal 3
    EXPECT_EQ(Game.harm(), 54);
    EXPECT_EQ(Game.harm_stage(), 2);
}

TEST_F(LandTest, HarmParts) {
    struct Case { int goal; int felled; int planted; bool elder; bool sprout; bool contract; int since; int day;
                  int fplanted; int harm; };
    // Rows mostly switch on one part of the sum at a time, so a wrong cap shows by itself. The
    // goal 40 row turns on all the harmful parts: 100 + 14 + 8 + 15 + 16 = 153, held to 100.
    const Case cases[] = {
        {0, 0, 0, false, false, false, 0, 1, 0, 0},
        {0, 500, 0, false, false, false, 0, 1, 0, 14},      // felling caps at 14
        {0, 0, 100, false, false, false, 0, 1, 0, 8},       // palms cap at 8
        {0, 0, 0, true, false, false, 0, 1, 0, 15},
        {0, 0, 0, true, true, false, 0, 1, 0, 7},
        {11, 0, 0, false, false, true, -1, 9, 0, 10},       // no contract day yet: not late
        {11, 0, 0, false, false, true, 1, 100, 0, 26},      // late caps at 16
        {11, 0, 0, false, false, true, 10, 5, 0, 10},       // a day before the contract counts 0
        {11, 0, 0, false, false, false, 1, 100, 0, 10},     // no contract: no lateness
        {0, 0, 0, false, false, false, 0, 1, 100, 0},       // never below 0
        {32, 0, 0, false, false, false, 0, 1, 0, 100},
        {40, 500, 100, true, false, true, 1, 100, 0, 100},  // goal clamped, total clamped
        {30, 0, 0, false, false, false, 0, 1, 100, 80},     // heal caps at 20
    };
    for (const auto& c : cases) {
        // Flags are only ever inserted below, so without this reset an elder or contract row would
        // leak into the next one.
        Game._reset_state();
        Game.goal = c.goal;
        Game.stats["felled"] = c.felled;
        Game.stats["planted"] = c.planted;
        if (c.elder) Game.flags.insert("elder");
        if (c.sprout) Game.flags.insert("elder_sprout");
        if (c.contract) Game.flags.insert("contract");
        // A since of -1 writes no contract_day. The rule must not take that for a contract from
        // day 0, which on day 9 would add 4 for lateness.
        if (c.since >= 0) Game.stats["contract_day"] = c.since;
        Game.day = c.day;
        Game.stats["fplanted"] = c.fplanted;
        EXPECT_EQ(Game.harm(), c.harm) << "goal " << c.goal << " felled " << c.felled;
    }
}

TEST_F(LandTest, GreenChoicesLowerTheStoryShare) {
    Game.goal = 29;   // 94
    EXPECT_EQ(Game.harm(), 94);
    // Each green region choice takes 14 percent off the story share, leaving 86, 72 and then 58
    // percent. The result is cut, not rounded: 67.68 gives 67.
    Game.choices = {{"karang", "green"}, {"landai", "green"}};
    EXPECT_EQ(Game.harm(), 67);   // 94 x 0.72 = 67.68
    Game.choices["redam"] = "green";
    EXPECT_EQ(Game.harm(), 54);   // 94 x 0.58 = 54.52
    Game.choices["final"] = "green";   // not a region choice
    EXPECT_EQ(Game.harm(), 54);
}

TEST_F(LandTest, HarmStageThresholds) {
    // Stages begin at harm 15, 35, 60 and 85, and a value on the threshold already belongs to the
    // higher stage. Most rows sit on a threshold or one point below it.
    struct { int goal; int felled; int stage; } cases[] = {
        {0, 168, 0},   // 14
        {0, 180, 1},   // 15 with a palm pair: see below
        {13, 0, 1},    // 26
        {14, 36, 2},   // 32 + 3 = 35
        {14, 24, 1},   // 34
        {20, 0, 3},    // 60
        {19, 0, 2},    // 56 + 0
        {28, 0, 4},    // 88
        {27, 36, 4},   // 82 + 3 = 85
        {27, 24, 3},   // 84
    };
    for (auto c : cases) {
        Game._reset_state();
        Game.goal = c.goal;
        Game.stats["felled"] = c.felled;
        // 180 felled would make 15, but felling stops at 14. The two palms supply the last point
        // that reaches stage 1.
        if (c.goal == 0 && c.felled == 180) Game.stats["planted"] = 2;
        EXPECT_EQ(Game.harm_stage(), c.stage) << "harm " << Game.harm();
    }
}

TEST_F(LandTest, IsleHealthExamples) {
    struct Case { const char* isle; int n0; int f, w, p, b, d, r; bool elder, sprout; int health; };
    // Health is what remains of the starting count, as a rounded percentage. A felled tree costs
    // 0.7, one in w costs 0.5 and a burned one costs 1: 1 felled of 40 loses 1.75 percent, so
    // 98.25 gives 98. In the first RIMBA row the elder adds 20 to a loss of 12, and 32 of 80
    // leaves 60 percent.
    const Case cases[] = {
        {"TELUK", 60, 20, 0, 5, 0, 0, 0, false, false, 72},
        {"TELUK", 10, 5, 0, 0, 0, 0, 0, false, false, 85},       // base at least 24
        {"RIMBA", 80, 30, 0, 0, 0, 0, 10, true, false, 60},
        {"RIMBA", 80, 30, 0, 0, 0, 0, 10, true, true, 75},        // sprouted: 12 + 8
        {"TELUK", 80, 30, 0, 0, 0, 0, 10, true, false, 85},       // the elder weighs on RIMBA only
        {"RAWA", 60, 0, 10, 0, 0, 0, 0, false, false, 92},        // 91.67
        {"RAWA", 60, 0, 0, 0, 100, 0, 0, false, false, 0},
        {"RAWA", 60, 6, 0, 0, 0, 20, 0, false, false, 100},       // fires beaten out cap at 100
        {"RAWA", 60, 0, 0, 0, 0, 0, 40, false, false, 100},
        {"PESISIR", 60, 0, 0, 0, 3, 0, 0, false, false, 95},
        {"CADAS", 24, 3, 0, 0, 0, 0, 0, false, false, 91},        // 91.25
        {"BARA", 40, 0, 0, 0, 0, 0, 0, false, false, 100},
        {"TELUK", 40, 1, 0, 0, 0, 0, 0, false, false, 98},        // 98.25
        {"LINDUNG", 28, 0, 1, 0, 0, 0, 0, false, false, 98},      // 98.21
        {"LINDUNG", 40, 0, 1, 0, 0, 0, 0, false, false, 99},      // 98.75
    };
    for (const auto& c : cases) {
        Game._reset_state();
        Game.isle_n0[c.isle] = c.n0;
        // Zero counts are not written, so the rows also show that an isle with some counters
        // absent is still worked out.
        auto put = [&](const char* prefix, int v) { if (v) Game.stats[IsleStat::key(prefix, c.isle)] = v; };
        put(IsleStat::FELLED, c.f);
        put(IsleStat::WORKERS, c.w);
        put(IsleStat::PLANTED, c.p);
        put(IsleStat::BURNED, c.b);
        put(IsleStat::DOUSED, c.d);
        put(IsleStat::REPLANTED, c.r);
        // Set in every row and far above each n0, so even a small weight on harvested bunches
        // would upset the expected healths.
        Game.stats[IsleStat::key(IsleStat::HARVESTED, c.isle)] = 999;   // bunches never count
        if (c.elder) Game.flags.insert("elder");
        if (c.sprout) Game.flags.insert("elder_sprout");
        EXPECT_EQ(Game.isle_health(c.isle), c.health) << c.isle << " n0 " << c.n0;
    }
}

TEST_F(LandTest, IsleHealthWithoutStartingCounts) {
    // The keys are spelled out here instead of built with IsleStat::key(), so a changed prefix
    // makes this test fail.
    Game.stats["f_TELUK"] = 20;
    Game.stats["p_TELUK"] = 5;
    EXPECT_EQ(Game.isle_health("TELUK"), 72);   // base 60
    // An empty or unknown isle name answers full health instead of failing.
    EXPECT_EQ(Game.isle_health(""), 100);
    EXPECT_EQ(Game.isle_health("NOWHERE"), 100);
}

TEST_F(LandTest, StagesNamesAndColours) {
    // The lower bound belongs to the better stage: 80 is still THRIVING. The 79.9 row shows that
    // the value is not rounded up before it is compared.
    struct { double h; int stage; const char* name; const char* colour; } cases[] = {
        {100, 0, "THRIVING", "58b548"}, {80, 0, "THRIVING", "58b548"}, {79.9, 1, "TIRED", "b5c94a"},
        {60, 1, "TIRED", "b5c94a"},     {59, 2, "DRYING", "f7c552"},   {40, 2, "DRYING", "f7c552"},
        {39, 3, "BARREN", "f08a2e"},    {20, 3, "BARREN", "f08a2e"},   {19, 4, "DEAD LAND", "d9502a"},
        {0, 4, "DEAD LAND", "d9502a"},
    };
    for (auto c : cases) {
        EXPECT_EQ(GameCore::isle_stage(c.h), c.stage) << c.h;
        EXPECT_STREQ(GameCore::ISLE_STAGE[size_t(c.stage)], c.name);
        EXPECT_EQ(GameCore::isle_color(c.h), eng::Color::hex(c.colour)) << c.h;
    }
}

TEST_F(LandTest, LandAverageRoundsTheFiveHomeIsles) {
    EXPECT_EQ(Game.land_avg(), 100);
    // With every start count at 60 the losses below are easy to follow: one burned tree costs 1.67
    // percent of its isle.
    Game.isle_n0 = {{"LINDUNG", 60}, {"RIMBA", 60}, {"TELUK", 60}, {"PESISIR", 60}, {"RAWA", 60}};
    Game.stats["f_TELUK"] = 20;
    Game.stats["p_TELUK"] = 5;   // 72
    EXPECT_EQ(Game.land_avg(), 94);   // 472 / 5 = 94.4
    Game.stats["b_RAWA"] = 3;    // 95
    EXPECT_EQ(Game.land_avg(), 93);   // 467 / 5 = 93.4
    Game.stats["b_RAWA"] = 0;
    // 60 burned on the default base of 60 would bring BARA to 0, so the average would drop sharply
    // if this isle were counted.
    Game.stats["b_BARA"] = 60;   // not one of the five
    Game.stats["b_PESISIR"] = 1;   // 98.33 -> 98
    EXPECT_EQ(Game.land_avg(), 94);   // 470 / 5
    // 93.8 becoming 94 shows that the average is rounded; cutting it would give 93.
    Game.stats["b_PESISIR"] = 2;   // 96.67 -> 97: 469 / 5 = 93.8
    EXPECT_EQ(Game.land_avg(), 94);
}

TEST_F(LandTest, GreenScore) {
    EXPECT_EQ(Game.green_score(), 2);   // elder standing, no land marks
    // Each green choice adds 1 to the starting 2, and the gold one adds nothing.
    Game.choices = {{"karang", "green"}, {"landai", "gold"}, {"redam", "green"}};
    EXPECT_EQ(Game.green_score(), 4);
    // The felled elder and the land mark together take away the starting 2, so only the two green
    // choices remain.
    Game.flags.insert("elder");
    Game.stats["land_marks"] = 1;
    EXPECT_EQ(Game.green_score(), 2);
}

TEST_F(LandTest, LandBarSegments) {
    eng::Canvas c;
    // The position is rounded to whole pixels. The width of 56 is used up exactly: a border of 1
    // on both sides, five segments of 10 and four gaps of 1.
    Game.draw_land_bar(c, 10.4, 20.6, 56, 50);
    const auto& cmds = c.commands();
    // frame, then per segment a slot and, when filled, a fill and its lighter top row
    ASSERT_EQ(cmds.size(), 1u + 5u + 3u * 2u);
    EXPECT_EQ(cmds[0].rect, eng::Rect2(10, 21, 56, 6));
    EXPECT_EQ(cmds[0].color, GameCore::INK);
    std::vector<eng::Rect2> slots, fills;
    // Starts after the frame. The lighter top rows match neither colour and are passed over, so
    // only slots and main fills are collected.
    for (size_t i = 1; i < cmds.size(); ++i) {
        if (cmds[i].color == eng::Color(0.27f, 0.24f, 0.3f, 1.f)) slots.push_back(cmds[i].rect);
        else if (cmds[i].color == GameCore::isle_color(50)) fills.push_back(cmds[i].rect);
    }
    ASSERT_EQ(slots.size(), 5u);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(slots[size_t(k)], eng::Rect2(11 + k * 11, 22, 10, 4)) << k;
    // Health 50 fills two and a half of the five segments, and an empty segment gets no fill
    // command at all.
    ASSERT_EQ(fills.size(), 3u);
    EXPECT_EQ(fills[0], eng::Rect2(11, 22, 10, 4));
    EXPECT_EQ(fills[1], eng::Rect2(22, 22, 10, 4));
    EXPECT_EQ(fills[2], eng::Rect2(33, 22, 5, 4));   // half of the third
}

TEST_F(LandTest, LandBarFillShareAndOpacity) {
    eng::Canvas c;
    // Segments have whole pixel widths: (50 - 6) / 5 = 8.8 is cut to 8, so the frame shrinks to 46
    // instead of keeping the 50 asked for.
    Game.draw_land_bar(c, 0, 0, 50, 100, 0.5, 0.5, 8);
    int fills = 0;
    for (const auto& cmd : c.commands()) {
        EXPECT_FLOAT_EQ(cmd.color.a, 0.5f);
        // Whole colours can't be compared here because the alpha is halved. Height 6 is the inside
        // of a bar 8 high, which keeps the one-pixel top rows out of the count.
        if (cmd.rect.size.y == 6 && cmd.color.r == GameCore::isle_color(100).r &&
            cmd.color.g == GameCore::isle_color(100).g)
            ++fills;
    }
    EXPECT_EQ(c.commands()[0].rect, eng::Rect2(0, 0, 5 * 8 + 6, 8));
    EXPECT_EQ(fills, 3);   // 100 x 0.5: two and a half segments

    eng::Canvas tiny;
    // Health 1 is a twentieth of the first segment, half a pixel of its 10, so this value depends
    // on the minimum width.
    Game.draw_land_bar(tiny, 0, 0, 56, 1);
    bool one_px = false;
    for (const auto& cmd : tiny.commands())
        if (cmd.color == GameCore::isle_color(1) && cmd.rect.size.x == 1 && cmd.rect.size.y == 4) one_px = true;
    EXPECT_TRUE(one_px);   // any health shows at least one pixel
}

}  // namespace
