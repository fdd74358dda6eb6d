/*
 * Checks the path from the run's counters to experience, level, rank, sale bonus and talent
 * points. Level is never stored as such: it follows from the counters, so set_level() only writes
 * the coins earned, and a level can also fall. Talent tests then spend the points that the level
 * and side quests give, with the talents flag or an already learned talent opening the way. The
 * last test steps _level_watch() as a frame would, where _lv_seen is the one remembered level that
 * decides whether a change is announced.
 */
#include "rules_fixture.hpp"

namespace {

class LevelsTest : public RulesTest {};

TEST_F(LevelsTest, ExperienceFromTheThreeCounters) {
    // A picked bunch gives 5, a felled tree 8, and earned coins a quarter with the rest cut off: 7
    // x 5 + 23 / 4 = 35 + 5 = 40.
    Game.stats["picked"] = 7;
    Game.stats["earned"] = 23;
    EXPECT_EQ(Game.xp(), 40);
    EXPECT_EQ(Game.level(), 2);
    Game.stats["felled"] = 2;
    EXPECT_EQ(Game.xp(), 56);
}

TEST_F(LevelsTest, LevelBoundaries) {
    // Leaving level L takes 20 x L x (L + 1) experience in total, so 40, 120 and 400 open levels
    // 2, 3 and 5. The level stops at 40 however large the experience grows.
    struct { int xp; int level; } cases[] = {
        {0, 1}, {39, 1}, {40, 2}, {119, 2}, {120, 3}, {399, 4}, {400, 5},
        {31199, 39}, {31200, 40}, {10000000, 40},
    };
    for (auto c : cases) {
        Game.stats["earned"] = c.xp * 4;
        EXPECT_EQ(Game.level(), c.level) << c.xp;
    }
    EXPECT_EQ(GameCore::xp_need(1), 40);
    EXPECT_EQ(GameCore::xp_need(39), 31200);
}

TEST_F(LevelsTest, RanksAndSellBonus) {
    // The bonus is half of the level minus one, cut down: level 6 gives 5 / 2 = 2 and level 7
    // gives 3. Rows on both sides of 7 and 25 pin where the rank changes.
    struct { int level; const char* rank; int bonus; } cases[] = {
        {1, "NEW HAND", 0}, {6, "NEW HAND", 2}, {7, "HARVESTER", 3}, {12, "HARVESTER", 5},
        {13, "FOREMAN", 6}, {19, "PLANTER", 9}, {24, "PLANTER", 11}, {25, "PELGARO", 12},
        {30, "PELGARO", 14}, {40, "PELGARO", 19},
    };
    for (auto c : cases) {
        set_level(c.level);
        ASSERT_EQ(Game.level(), c.level);
        EXPECT_EQ(Game.rank(), c.rank) << c.level;
        EXPECT_EQ(Game.sell_bonus(), c.bonus) << c.level;
    }
    set_level(10);
    // Each trade level adds 2 on top of the level's own bonus: 4 + 2 x 2 = 8 at level 10, and 19 +
    // 5 x 2 = 29 at level 40.
    Game.talent_lv["trade"] = 2;
    EXPECT_EQ(Game.sell_bonus(), 8);
    set_level(40);
    Game.talent_lv["trade"] = 5;
    EXPECT_EQ(Game.sell_bonus(), 29);
}

TEST_F(LevelsTest, LearningAtLevelThree) {
    set_level(3);
    Game.flags.insert("talents");
    // Each level after the first gives one point. Two would pay for the first level of heavy, so
    // it is the level requirement alone that refuses it.
    ASSERT_EQ(Game.talent_points(), 2);
    EXPECT_EQ(Game.talent_required_level("heavy"), 4);
    EXPECT_FALSE(Game.learn_talent("heavy"));       // needs level 4
    EXPECT_TRUE(Game.learn_talent("dash"));
    EXPECT_EQ(Game.tal("dash"), 1);
    EXPECT_EQ(Game.talent_points(), 1);
    EXPECT_EQ(Game.talent_cost("dash"), 2);
    EXPECT_FALSE(Game.learn_talent("dash"));        // level enough, points not
    EXPECT_EQ(Game.tal("dash"), 1);
    // Only the successful purchase asked for a save; the two refused ones left no request.
    EXPECT_EQ(Game.save_requests, 1);
    EXPECT_FALSE(Game.learn_talent("nothing"));
}

TEST_F(LevelsTest, TalentsOpenWithTheLessonOrAnyLevelLearned) {
    set_level(5);
    // Level 5 alone does not open the talents. The badge stays 0 too, although four points are
    // already waiting.
    EXPECT_FALSE(Game.talents_open());
    EXPECT_FALSE(Game.learn_talent("dash"));
    EXPECT_EQ(Game.talent_badge(), 0);
    Game.talent_lv["wide"] = 1;
    EXPECT_TRUE(Game.talents_open());
    EXPECT_EQ(Game.talent_badge(), 3);   // 4 earned, 1 spent
    EXPECT_TRUE(Game.learn_talent("dash"));
    // With wide taken back and no talents flag, the dash level just bought is enough to keep them
    // open.
    Game.talent_lv["wide"] = 0;
    EXPECT_TRUE(Game.talents_open());
}

TEST_F(LevelsTest, TopLevelAndSpending) {
    set_level(40);
    Game.flags.insert("talents");
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Game.learn_talent("heavy"));
    // A talent at its top level costs -1, which is no price and must not be added to or taken from
    // points.
    EXPECT_EQ(Game.talent_cost("heavy"), -1);
    EXPECT_FALSE(Game.learn_talent("heavy"));
    EXPECT_EQ(Game.talent_spent(), 2 + 3 + 4);
    // The coins that set the level also finish the four tiers of the trade quest.
    EXPECT_EQ(Game.side_tp(), 4);
    // 39 points from the levels and 4 from the side quest, less the 9 spent on heavy.
    EXPECT_EQ(Game.talent_points(), 39 + 4 - 9);
    EXPECT_EQ(GameCore::talent_max("wind"), 5);
    EXPECT_EQ(GameCore::talent_max("nothing"), 0);
    EXPECT_EQ(GameCore::talent_def("nothing"), nullptr);
    ASSERT_NE(GameCore::talent_def("dash"), nullptr);
    EXPECT_EQ(GameCore::talent_def("dash")->action, "dash");
    // Once learned, further levels need only the talent level.
    EXPECT_EQ(Game.talent_required_level("heavy"), 3);
    EXPECT_EQ(Game.talent_required_level("green"), 5);
    EXPECT_EQ(Game.talent_required_level("reach"), 3);
    // Points never go below 0, even with more spent than earned.
    set_level(1);
    EXPECT_EQ(Game.talent_points(), 0);
}

TEST_F(LevelsTest, MentorReadyAndFirstDash) {
    // The mentor is ready only when all three hold: the darma flag is set, the level is at least
    // 3, and the talents are still closed.
    set_level(3);
    EXPECT_FALSE(Game.mentor_ready());
    Game.flags.insert("darma");
    EXPECT_TRUE(Game.mentor_ready());
    set_level(2);
    EXPECT_FALSE(Game.mentor_ready());
    set_level(3);

    Game.record_mentor_dash();   // talents still closed
    EXPECT_FALSE(Game.has_flag("mentor_dash"));
    Game.flags.insert("talents");
    EXPECT_FALSE(Game.mentor_ready());
    Game.record_mentor_dash();
    EXPECT_TRUE(Game.has_flag("mentor_dash"));
    EXPECT_EQ(Game.save_requests, 1);
    // The repeat must change nothing: a second save request would show that every dash is recorded
    // again.
    Game.record_mentor_dash();
    EXPECT_EQ(Game.save_requests, 1);
}

TEST_F(LevelsTest, TalentValueTexts) {
    // Level 0, a negative level and an unknown talent all give a dash instead of a number.
    struct { const char* id; int lv; const char* text; } cases[] = {
        {"dash", 0, "-"}, {"dash", 1, "0.55 SEC / 14"}, {"dash", 2, "0.42 SEC / 12"}, {"dash", 3, "0.30 SEC / 10"},
        {"wide", 2, "+20% / +34%"}, {"heavy", 3, "+3"}, {"combo", 1, "+1"}, {"wind", 5, "+100%"},
        {"lucky", 4, "32%"}, {"reach", 3, "+120%"}, {"trade", 5, "+10%"}, {"green", 2, "-20%"},
        {"green", -1, "-"}, {"nothing", 1, "-"},
    };
    for (auto c : cases) EXPECT_EQ(Game.tal_value(c.id, c.lv), c.text) << c.id << " " << c.lv;
}

TEST_F(LevelsTest, ChopPowerAndDashNumbers) {
    EXPECT_EQ(Game.chop_power(), 1);
    Game.tool_lv = 2;
    Game.talent_lv["heavy"] = 2;
    // The base of 1, the tool level and the heavy level add up: 1 + 2 + 2 = 5.
    EXPECT_EQ(Game.chop_power(), 5);
    // With dash not learned, the numbers are those of its first level.
    EXPECT_DOUBLE_EQ(Game.dash_cooldown(), 0.55);
    EXPECT_DOUBLE_EQ(Game.dash_stamina(), 14);
    Game.talent_lv["dash"] = 3;
    EXPECT_DOUBLE_EQ(Game.dash_cooldown(), 0.3);
    EXPECT_DOUBLE_EQ(Game.dash_stamina(), 10);
    // The level is held to the last table entry instead of reading past it.
    Game.talent_lv["dash"] = 9;   // out of range from a broken save
    EXPECT_DOUBLE_EQ(Game.dash_cooldown(), 0.3);
}

TEST_F(LevelsTest, LevelWatch) {
    FakeCinema cine;
    Game.cinema = &cine;
    int unlocked = 0;
    conns.push_back(Game.quest_unlocked.connect([&] { ++unlocked; }));
    Game.goal = 14;   // opens the chapter that needs level 5

    // After a load the first frame only adopts the level.
    set_level(4);
    // _lv_seen is still 0 here. Announcing the step from 0 to 4 would greet each loaded game with
    // a level-up.
    Game._level_watch();
    EXPECT_EQ(Game._lv_seen, 4);
    EXPECT_TRUE(notices.empty());
    EXPECT_TRUE(audio.played.empty());

    struct Step { int level; const char* notice; int unlocked; size_t films; };
    // The rows run in order on the same Game, each starting from the level the one before left in
    // _lv_seen. The unlocked and films columns are running totals, while notices and sounds are
    // cleared for each row.
    const Step steps[] = {
        {4, nullptr, 0, 0},                    // no change: nothing
        {5, "LEVEL UP - LEVEL 5", 1, 1},       // reaches the goal's need: gate and film
        {6, "LEVEL UP - LEVEL 6", 1, 1},       // past the need: the notice only
        {8, "LEVEL UP - LEVEL 8", 1, 1},       // a jump of two levels: one notice
    };
    for (const auto& st : steps) {
        SCOPED_TRACE(st.level);
        notices.clear();
        audio.played.clear();
        set_level(st.level);
        Game._level_watch();
        EXPECT_EQ(Game._lv_seen, st.level);
        if (st.notice) {
            EXPECT_EQ(notices, std::vector<std::string>{st.notice});
            EXPECT_EQ(audio.played, std::vector<std::string>{"goal"});
        } else {
            EXPECT_TRUE(notices.empty());
            EXPECT_TRUE(audio.played.empty());
        }
        EXPECT_EQ(unlocked, st.unlocked);
        EXPECT_EQ(cine.pending.size(), st.films);
    }
    EXPECT_EQ(cine.pending.front(), "ch5");

    // A fall (a reset or another profile's load) is adopted silently.
    notices.clear();
    set_level(2);
    Game._level_watch();
    EXPECT_EQ(Game._lv_seen, 2);
    EXPECT_TRUE(notices.empty());
}

}  // namespace
