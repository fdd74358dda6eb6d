// The goal chain: conditions, progress, the check and what it sets off.
#include <algorithm>
#include <cctype>

#include "story_fixture.hpp"
#include "seams/platform_iface.hpp"

using GoalsTest = StoryTest;

// Each row holds a goal index, its chapter counted from 0 and the level it asks for. A need above
// 0 sits on the goal that opens a chapter: goal 10 asks for level 3, while goals 2 and 13 lie
// inside their chapters and give 0. Indexes 32 and 99, past the chain, stay in chapter 9.
TEST_F(GoalsTest, ChapterTables) {
    struct Case { int g, chapter, need; };
    for (Case c : {Case{0, 0, 1}, Case{2, 0, 0}, Case{3, 1, 1}, Case{10, 3, 3}, Case{13, 3, 0},
                   Case{14, 4, 5}, Case{17, 5, 6}, Case{20, 6, 8}, Case{23, 7, 9}, Case{26, 8, 10},
                   Case{29, 9, 11}, Case{31, 9, 0}, Case{32, 9, 0}, Case{99, 9, 0}}) {
        EXPECT_EQ(GameCore::chapter_of(c.g), c.chapter) << c.g;
        EXPECT_EQ(GameCore::goal_need_level(c.g), c.need) << c.g;
    }
    // One past the last goal and one before the first both give the same end row, so a finished
    // chain can still be looked up.
    EXPECT_EQ(Game.goal_def(32), (GameCore::GoalRow{"", 0, "qi_star", ""}));
    EXPECT_EQ(Game.goal_def(-1), (GameCore::GoalRow{"", 0, "qi_star", ""}));
}

TEST_F(GoalsTest, OneCheckPassesEveryGoalThatAlreadyHolds) {
    Game.goal = 4;
    Game.stats["log"] = 4;   // wood sold before the goal came up
    Game.money = 300;
    // The purchase runs the goal check itself. Goal 4 is met by the bag, and the same check goes
    // on to goal 5, whose 4 wood are already counted. The coins go 300 - 300 for the bag + 0 + 100
    // in rewards = 100.
    ASSERT_TRUE(Game.buy_bag());

    EXPECT_EQ(Game.goal, 6);
    ASSERT_EQ(goals_done.size(), 2u);
    EXPECT_EQ(goals_done[0], std::make_pair(std::string("BUY THE BIG BASKET"), 0));
    EXPECT_EQ(goals_done[1], std::make_pair(std::string("CHOP TREES AND SELL 4 WOOD"), 100));
    EXPECT_EQ(Game.money, 100);
    EXPECT_EQ(audio.count("goal"), 2);
    EXPECT_TRUE(platform.unlocked.empty());   // both inside chapter 2
}

TEST_F(GoalsTest, AchievementsWhenAChapterEnds) {
    // Goal 29 asks for level 11. Below that level the chapter would still end, but the ch10 film
    // would be held back.
    reach_level(11);
    Game.goal = 27;
    // set_flag runs the goal check, which a plain insert into flags does not. The step from 27 to
    // 28 stays inside one chapter and unlocks nothing; the step from 28 to 29 crosses into the
    // next and gives CH9_DONE.
    Game.set_flag("m_guntur");
    EXPECT_EQ(Game.goal, 28);
    EXPECT_TRUE(platform.unlocked.empty());

    Game.set_flag("ash");
    EXPECT_EQ(Game.goal, 29);
    EXPECT_EQ(platform.unlocked, std::vector<std::string>{"CH9_DONE"});
    EXPECT_EQ(cinema.pending, std::vector<std::string>{"ch10"});

    Game.goal = 31;
    Game.set_flag("left");
    EXPECT_EQ(Game.goal, 32);
    EXPECT_EQ(platform.unlocked, (std::vector<std::string>{"CH9_DONE", "THE_END"}));
    EXPECT_EQ(Game.goal_icon(), "qi_star");
    EXPECT_EQ(Game.goal_text(), "LINDUNG IS BEHIND YOU");
}

TEST_F(GoalsTest, LevelLockHoldsAChapterUntilTheGate) {
    // Level 2 is one short of what goal 10 asks. Paying the deed still ends the chapter and gives
    // its achievement, since the lock sits on the goal that comes next and not on the one just
    // done.
    reach_level(2);
    ASSERT_EQ(Game.level(), 2);
    Game.goal = 9;
    Game.money = 3000;
    ASSERT_TRUE(Game.pay_deed());
    ASSERT_EQ(Game.goal, 10);
    EXPECT_EQ(platform.unlocked, std::vector<std::string>{"CH3_DONE"});
    EXPECT_TRUE(cinema.pending.empty());   // the film waits for the level

    EXPECT_EQ(Game.goal_locked(), 3);
    EXPECT_EQ(Game.goal_text(), "REACH LEVEL 3 TO UNLOCK");
    EXPECT_EQ(Game.goal_icon(), "qi_star");
    Game.set_flag("contract");
    EXPECT_EQ(Game.goal, 10);   // met, but locked

    // The gate takes the old and the new level and acts when the rise crosses the need of the
    // current goal. From 1 to 2 stays below 3, so nothing is signalled.
    Game._level_gate(1, 2);     // a rise that does not reach the need
    EXPECT_EQ(unlocked_signals, 0);

    reach_level(3);
    // From 2 to 3 crosses the need: the gate signals once, queues the held film and runs the
    // check. The contract flag set earlier now counts, so goal 10 passes and the contract day is
    // stored at this moment, not when the flag was set.
    Game._level_gate(2, Game.level());
    EXPECT_EQ(unlocked_signals, 1);
    EXPECT_EQ(cinema.pending.front(), "ch4");
    EXPECT_EQ(Game.goal, 11);   // the gate runs the check
    EXPECT_EQ(Game.stats.get("contract_day"), Game.day);

    Game._level_gate(3, 4);
    EXPECT_EQ(unlocked_signals, 1);
}

TEST_F(GoalsTest, SeenChapterFilmIsNotQueuedAgain) {
    // The cine_ flag marks a film as seen. Goal 3 opens the second chapter and would queue ch2,
    // but the flag stops it. The flag holds for that one film, so reaching goal 7 below still
    // queues ch3.
    Game.flags.insert("cine_ch2");
    Game.goal = 2;
    Game.stats["ffb"] = 3;
    Game.check_goals();
    EXPECT_EQ(Game.goal, 3);
    EXPECT_TRUE(cinema.pending.empty());
    Game.goal = 6;
    Game.tool_lv = 1;
    Game.check_goals();
    EXPECT_EQ(cinema.pending, std::vector<std::string>{"ch3"});
}

TEST_F(GoalsTest, CountSinceTheGoalBeganStartsFromItsMark) {
    Game.goal = 12;
    Game.stats["log"] = 40;
    EXPECT_EQ(Game.goal_prog(13), (GameCore::Prog{0, 30}));   // not current yet
    Game.stats["wana"] = 20;
    // Goal 12 passes on the wana count, and on arrival at goal 13 the wood sold so far is stored
    // as its mark, 40. Progress is then the total minus the mark: 40 log + 12 pine - 40 = 12. The
    // 20 wana are not part of this wood total.
    Game.check_goals();
    ASSERT_EQ(Game.goal, 13);
    EXPECT_EQ(Game.marks.at("13"), 40);
    EXPECT_EQ(Game.goal_text(), "SELL 30 WOOD TO KELABU  0/30");
    Game.stats["pine"] = 12;
    EXPECT_EQ(Game.goal_text(), "SELL 30 WOOD TO KELABU  12/30");

    // A save that lost its mark starts the count where it stands.
    Game.marks.clear();
    // Reading the progress also stores a new mark, here 40 + 12 = 52. The 30 hard wood then bring
    // the total to 82, and 82 - 52 = 30 meets the goal. Without the stored mark the check would
    // start from 82 and count 0.
    EXPECT_EQ(Game.goal_prog(13), (GameCore::Prog{0, 30}));
    Game.stats["hard"] = 30;
    Game.check_goals();
    EXPECT_EQ(Game.goal, 14);
}

TEST_F(GoalsTest, ChoicesChangeTheirGoals) {
    struct Case { std::string choice, value; int g; std::string text; int reward; int need; };
    // The rows for goal 19 show that an unmade choice and "gold" share the plain row, while
    // "green" swaps in its own text, reward and need. Goal 25 differs for all three: 6, 8 or 4
    // fires.
    const std::vector<Case> cases = {
        {"", "", 19, "FELL 8 TREES ON TELUK", 400, 8},
        {"karang", "gold", 19, "FELL 8 TREES ON TELUK", 400, 8},
        {"karang", "green", 19, "PLANT 5 FOREST SEEDLINGS ON STUMPS", 150, 5},
        {"", "", 22, "FELL THE LAST 5 SHORE TREES ON PESISIR", 450, 5},
        {"landai", "green", 22, "BRING 10 WOOD TO MBAK LARAS", 150, 10},
        {"", "", 25, "BEAT OUT 6 FIRES ON RAWA", 500, 6},
        {"redam", "gold", 25, "BEAT OUT 8 FIRES ON RAWA", 500, 8},
        {"redam", "green", 25, "BEAT OUT 4 FIRES ON RAWA", 300, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " " + c.value);
        Game.choices.clear();
        if (!c.choice.empty()) Game.set_choice(c.choice, c.value);
        Game.goal = c.g;
        const auto row = Game.goal_def(c.g);
        EXPECT_EQ(row.text, c.text);
        EXPECT_EQ(row.reward, c.reward);
        EXPECT_EQ(Game.goal_prog(c.g).need, c.need);
    }
}

TEST_F(GoalsTest, RawaFiresCountFromTheGoalStartByChoice) {
    for (auto [value, fires] : {std::pair<std::string, int>{"", 6}, {"gold", 8}, {"green", 4}}) {
        SCOPED_TRACE(value);
        Game._reset_state();
        if (!value.empty()) Game.set_choice("redam", value);
        EXPECT_EQ(Game.redam_fires(), fires);
        reach_level(9);
        // These 3 fires must be in the counter before goal 25 begins, so that its mark becomes 3.
        // With no choice made, 6 fires are asked: a counter of 8 gives 5 and the goal stays, 9
        // gives 6 and it passes.
        Game.stats["d_RAWA"] = 3;   // fires beaten out before the goal
        Game.goal = 24;
        Game.set_flag("m_rawa");
        ASSERT_EQ(Game.goal, 25);
        Game.stats["d_RAWA"] = 3 + fires - 1;
        Game.check_goals();
        EXPECT_EQ(Game.goal, 25);
        Game.stats["d_RAWA"] = 3 + fires;
        Game.check_goals();
        EXPECT_EQ(Game.goal, 26);
    }
}

TEST_F(GoalsTest, BridgeWoodGivenInTwoParts) {
    Game.bag_lv = 2;
    fill_bag("log", 5);
    Game.goal = 10;
    EXPECT_FALSE(Game.bridge_open("RIMBA"));
    EXPECT_EQ(Game.bridge_lock_text("RIMBA"), "THE WAY IS STILL CLOSED");
    EXPECT_EQ(Game.bridge_give("RIMBA"), 0);
    EXPECT_EQ(Game.count_units("log"), 5);

    Game.goal = 11;
    EXPECT_TRUE(Game.bridge_open("RIMBA"));
    // The bridge takes 12 wood of any mix of kinds. All 5 logs go in now and the sum is kept, so
    // the second visit takes the missing 7 of 9 pine and leaves 2 in the bag.
    EXPECT_EQ(Game.bridge_give("RIMBA"), 5);
    EXPECT_FALSE(Game.bridge_done("RIMBA"));
    EXPECT_EQ(Game.goal, 11);
    EXPECT_EQ(Game.save_requests, 1);

    fill_bag("pine", 9);
    EXPECT_EQ(Game.bridge_give("RIMBA"), 7);
    EXPECT_TRUE(Game.bridge_done("RIMBA"));
    EXPECT_EQ(Game.goal, 12);
    EXPECT_EQ(Game.count_units("pine"), 2);
    EXPECT_EQ(Game.bridge_give("RIMBA"), 0);   // done
    EXPECT_TRUE(Game.bridge_done("CADAS"));    // an isle without a bridge
}

TEST_F(GoalsTest, EmptyHandAtAnOpenBridgeChangesNothing) {
    Game.goal = 11;
    fill_bag("ffb", 3);
    // Palm bunches are not wood, so the call must return before it makes an entry for the isle. An
    // entry of 0 would be a change to the state with no save asked for.
    EXPECT_EQ(Game.bridge_give("RIMBA"), 0);
    EXPECT_TRUE(Game.bridges.empty());   // nothing to save, nothing unsaved
    EXPECT_EQ(Game.save_requests, 0);
    EXPECT_EQ(Game.basket.size(), 3u);
}

TEST_F(GoalsTest, LockedBridgeGoalKeepsItsBridgeShut) {
    reach_level(5);
    Game.goal = 17;
    // Goal 17 is the TELUK bridge and opens its chapter at level 6. Reaching the goal is not
    // enough while it is locked, but the bridge of an earlier goal stays open. The answer follows
    // the level as it stands, with no gate call in between.
    ASSERT_EQ(Game.goal_locked(), 6);
    EXPECT_FALSE(Game.bridge_open("TELUK"));
    EXPECT_EQ(Game.bridge_lock_text("TELUK"), "REACH LEVEL 6");
    EXPECT_TRUE(Game.bridge_open("RIMBA"));
    reach_level(6);
    EXPECT_TRUE(Game.bridge_open("TELUK"));
    EXPECT_EQ(Game.bridge_lock_text("TELUK"), "THE WAY IS STILL CLOSED");
}

TEST_F(GoalsTest, LandDeed) {
    Game.goal = 9;
    Game.money = 2999;
    // The deed goal shows the coins in hand as its progress, not a counter, so it can fall again
    // when coins are spent.
    EXPECT_EQ(Game.goal_prog(9), (GameCore::Prog{2999, 3000}));
    EXPECT_FALSE(Game.pay_deed());
    EXPECT_EQ(Game.money, 2999);
    EXPECT_FALSE(Game.has_flag("deed"));
    EXPECT_EQ(Game.save_requests, 0);
    EXPECT_EQ(money_signals, 0);

    Game.money = 3500;
    // Paying takes 3000 of the 3500 coins, sets the flag and runs the check. The flag then refuses
    // a second payment even with 5000 in hand.
    EXPECT_TRUE(Game.pay_deed());
    EXPECT_EQ(Game.money, 500);
    EXPECT_TRUE(Game.has_flag("deed"));
    EXPECT_EQ(Game.goal, 10);
    EXPECT_GE(Game.save_requests, 1);
    Game.money = 5000;
    EXPECT_FALSE(Game.pay_deed());   // once only
    EXPECT_EQ(Game.money, 5000);
}

TEST_F(GoalsTest, ContractQuotaAndItsEnd) {
    reach_level(11);
    Game.day = 7;
    Game.goal = 10;
    Game.set_flag("contract");
    EXPECT_EQ(Game.stats.get("contract_day"), 7);

    Game.day = 9;
    Game.stats["earned"] = 5000;
    Game.goal = 16;
    // The goal is set by hand here, so its mark must be too. A missing mark would be taken from
    // the counter as it stands, 8, and the progress would read 0.
    Game.marks["16"] = 0;
    Game.stats["doused"] = 8;
    Game.check_goals();
    ASSERT_EQ(Game.goal, 17);
    EXPECT_TRUE(Game.has_flag("setoran"));
    ASSERT_TRUE(Game.setoran.has_value());
    // The quota starts when goal 17 is reached: due two days after day 9, with base holding what
    // was earned up to then, so that earlier sales can be told apart from new ones. The contract
    // day from goal 10 must not be overwritten by this.
    EXPECT_EQ(Game.setoran->due, 11);
    EXPECT_EQ(Game.setoran->need, 600);
    EXPECT_EQ(Game.setoran->base, 5000);
    EXPECT_TRUE(Game.setoran_on());
    EXPECT_EQ(Game.stats.get("contract_day"), 7);   // kept

    Game.goal = 29;
    Game.set_flag("dry");
    EXPECT_EQ(Game.goal, 30);
    EXPECT_TRUE(Game.has_flag("setoran_end"));
    EXPECT_FALSE(Game.setoran_on());
    EXPECT_EQ(Game.setoran_text(), "");
}

// goal_done is sent from inside the check, and the listener's set_flag starts a second check
// before the first has returned. Both work on the same goal number, so a step could be skipped or
// paid twice. Four goals done, one achievement and one film show that neither happens.
TEST_F(GoalsTest, NestedCheckFromASignalHandlerDoesNotSkipSteps) {
    // A listener that marks a story event the moment a goal is done.
    auto c = Game.goal_done.connect([](const std::string& text, int) {
        if (text == "TALK TO PAK DARMA BY THE HUT") Game.set_flag("jaya");
    });
    Game.stats["picked"] = 3;
    Game.stats["ffb"] = 3;
    Game.set_flag("darma");
    EXPECT_EQ(Game.goal, 4);
    ASSERT_EQ(goals_done.size(), 4u);
    EXPECT_EQ(goals_done[3].first, "MEET MANG UJANG AT THE BLUE STALL");
    EXPECT_EQ(platform.unlocked, std::vector<std::string>{"CH1_DONE"});
    EXPECT_EQ(cinema.pending, std::vector<std::string>{"ch2"});
}

TEST_F(GoalsTest, SeasonOfMendingLine) {
    Game.goal = 32;
    Game.flags.insert("ended");
    Game.stats["fplanted"] = 7;
    Game.stats["fplanted_end"] = 4;
    // The season counts seedlings planted after the story's end: 7 - 4 = 3, and later 14 - 4 = 10,
    // which reaches the target. An end mark above the total gives 0, not a negative count.
    EXPECT_EQ(Game.pulih_count(), 3);
    EXPECT_EQ(Game.goal_text(), "SEASON OF MENDING: PLANT FOREST SEEDLINGS  3/10");
    Game.stats["fplanted"] = 14;
    EXPECT_EQ(Game.goal_text(), "THE ISLES BREATHE AGAIN");
    Game.stats["fplanted_end"] = 20;
    EXPECT_EQ(Game.pulih_count(), 0);
}

// Stand-ins that write into one shared log, so the order of the steps shows.
struct OrderLog {
    std::vector<std::string> lines;
};
struct LoggingPlatform : PlatformIface {
    OrderLog* log = nullptr;
    void unlock(const std::string& key) override { log->lines.push_back("unlock " + key); }
};
struct LoggingCinema : FakeCinema {
    OrderLog* log = nullptr;
    void queue(const std::string& id) override {
        // The note on the quota is taken at the moment the film is queued, which proves that the
        // quota was started first. The call is then passed on, so the pending list still fills.
        log->lines.push_back("film " + id + (Game.setoran ? " (quota running)" : ""));
        FakeCinema::queue(id);
    }
};
struct LoggingAudio : FakeAudio {
    OrderLog* log = nullptr;
    void play(const std::string& name, double, double) override { log->lines.push_back("sound " + name); }
};

TEST_F(GoalsTest, GoalCheckStepsRunInTheirOrder) {
    OrderLog log;
    LoggingPlatform plat;
    LoggingCinema films;
    LoggingAudio sound;
    plat.log = films.log = sound.log = &log;
    Game.platform = &plat;
    Game.cinema = &films;
    Game.audio = &sound;
    auto c1 = Game.money_changed.connect([&] { log.lines.push_back("money " + std::to_string(Game.money)); });
    auto c2 = Game.goal_done.connect([&](const std::string& text, int reward) {
        // The goal number is read while the signal runs. It shows 17, not 16, so a listener sees
        // the chain already moved on.
        log.lines.push_back("done " + text + " " + std::to_string(reward) + " at goal " + std::to_string(Game.goal) +
                            (Game.setoran ? " (quota running)" : ""));
    });

    // Goal 17 asks for level 6. With less, the film would wait for the level gate and the last
    // line of the expected log would be missing.
    Game.stats["earned"] = 4 * GameCore::xp_need(5);   // level 6: the next chapter is open
    ASSERT_EQ(Game.level(), 6);
    Game.goal = 16;
    Game.marks["16"] = 0;
    Game.stats["doused"] = 8;
    Game.check_goals();

    // Reward, advance, the chapter's achievement, the signals and sound, then
    // the quota, then the next chapter's film.
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "unlock CH5_DONE",
                             "money 300",
                             "done BEAT OUT 8 FIRES 300 at goal 17",
                             "sound goal",
                             "film ch6 (quota running)",
                         }));
    EXPECT_EQ(Game.goal, 17);
    EXPECT_FALSE(Game.marks.count("17"));   // a goal that counts from nothing has no mark
    Game.platform = &platform;
    Game.cinema = &cinema;
    Game.audio = &audio;
}

// ---------------------------------------------------------------------------
// The goal table against its own texts and the other tables

namespace {

// Every step of the chain as the player can meet it: the plain rows and the
// rows a story choice swaps in.
struct NamedStep {
    int goal;
    std::string choice;
    const GoalStep* step;
};
std::vector<NamedStep> every_step() {
    std::vector<NamedStep> out;
    for (int g = 0; g < GoalTable::COUNT; ++g) out.push_back({g, "", &GoalTable::CHAIN[size_t(g)]});
    // The reference matters: the step pointer has to lead into the table itself. A copy made by
    // the loop would be gone after each round and leave the pointer dangling.
    for (const auto& v : GoalTable::VARIANTS) out.push_back({v.goal, v.choice + "=" + v.value, &v.step});
    return out;
}

// The whole-number words of a text: "FELL 20 TREES" holds 20, "1400 AND 900"
// holds 1400 and 900.
std::vector<int> numbers_in(const std::string& s) {
    std::vector<int> out;
    // The loop has no step of its own. A non-digit moves i by one, and a run of digits moves it
    // past the whole run, so each number is read once.
    for (size_t i = 0; i < s.size();) {
        // The cast is needed because isdigit is undefined for negative values, which a plain char
        // can hold.
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
        out.push_back(std::stoi(s.substr(i, j - i)));
        i = j;
    }
    return out;
}

// Whole numbers are compared, not pieces of text, so a need of 30 is not met by a text that says
// 300.
bool holds(const std::vector<int>& v, int n) { return std::find(v.begin(), v.end(), n) != v.end(); }

}  // namespace

TEST(GoalTable, EachCountedGoalsTextStatesItsNeed) {
    for (const NamedStep& s : every_step()) {
        SCOPED_TRACE("goal " + std::to_string(s.goal) + " " + s.choice);
        const GoalRule& r = s.step->rule;
        if (r.by_count()) {
            // Met by the count: the text the player reads says how many.
            ASSERT_GT(r.need, 0) << "a goal met by its count needs a count";
            EXPECT_FALSE(r.counter.empty());
            EXPECT_TRUE(holds(numbers_in(s.step->row.text), r.need)) << s.step->row.text;
        } else if (r.need > 0) {
            // Met otherwise but showing a count (the deed): its hint names it.
            EXPECT_TRUE(holds(numbers_in(s.step->row.where), r.need)) << s.step->row.where;
        }
    }
}

TEST(GoalTable, PurchaseAndBridgeGoalsNameWhatMeetsThem) {
    for (const NamedStep& s : every_step()) {
        SCOPED_TRACE("goal " + std::to_string(s.goal) + " " + s.choice);
        const GoalRule& r = s.step->rule;
        const GoalRow& row = s.step->row;
        // One goal may ask for a tool and a bag together, as goal 8 does with 1400 and 900. The
        // hint is therefore searched for each price, and the branches below are not exclusive.
        const std::vector<int> prices = numbers_in(row.where);
        if (r.tool > 0) {
            EXPECT_NE(row.text.find(GameCore::TOOLS[size_t(r.tool)].name), std::string::npos) << row.text;
            EXPECT_TRUE(holds(prices, GameCore::TOOLS[size_t(r.tool)].price)) << row.where;
        }
        if (r.bag > 0) {
            EXPECT_NE(row.text.find(GameCore::BAGS[size_t(r.bag)].name), std::string::npos) << row.text;
            EXPECT_TRUE(holds(prices, GameCore::BAGS[size_t(r.bag)].price)) << row.where;
        }
        if (!r.bridge.empty()) {
            EXPECT_EQ(row.text, "MEND THE BRIDGE TO " + r.bridge);
            EXPECT_TRUE(GameCore::BRIDGE_COST.count(r.bridge)) << r.bridge;
        }
    }
    // Equal sizes close the circle: every isle in BRIDGE_GOAL is named by its chain row, and the
    // loop above found a cost for each such name, so both maps must hold the same isles.
    EXPECT_EQ(GameCore::BRIDGE_GOAL.size(), GameCore::BRIDGE_COST.size());
    for (const auto& [isle, g] : GameCore::BRIDGE_GOAL) EXPECT_EQ(GoalTable::CHAIN[size_t(g)].rule.bridge, isle);
}

TEST(GoalTable, NamedGoalsAndCharactersAgreeWithTheirRows) {
    const auto& chain = GoalTable::CHAIN;
    for (auto [g, isle] : {std::pair{GameCore::G_TELUK, "TELUK"}, {GameCore::G_PESISIR, "PESISIR"},
                           {GameCore::G_RAWA, "RAWA"}, {GameCore::G_BARA, "BARA"}})
        EXPECT_EQ(chain[size_t(g)].rule.bridge, isle) << g;
    EXPECT_EQ(chain[GameCore::G_ASH].rule.flag, "ash");
    EXPECT_EQ(chain[GameCore::G_DRY].rule.flag, "dry");
    EXPECT_EQ(chain[GameCore::G_LAST].rule.flag, "left");
    EXPECT_EQ(chain[GameCore::G_LAST].row, GameCore::GOALS.back());
    EXPECT_EQ(chain[GameCore::G_NEWPRICE].rule.counter, "ffb");
    EXPECT_EQ(chain[9].rule.flag, "deed");
    EXPECT_EQ(chain[9].rule.need, GameCore::DEED_PRICE);
    // The region characters are met at the goal that waits for their marker.
    for (const auto& [id, npc] : GameCore::REGION_NPC) EXPECT_EQ(chain[size_t(npc.goal)].rule.flag, "m_" + id) << id;
    // Every variant swaps a goal of the chain, and a counted one stays counted.
    for (const auto& v : GoalTable::VARIANTS) {
        // These two stop the test before a bad goal number is used as an index into the chain.
        ASSERT_GE(v.goal, 0);
        ASSERT_LT(v.goal, GoalTable::COUNT);
        EXPECT_EQ(v.step.rule.by_count(), chain[size_t(v.goal)].rule.by_count()) << v.goal;
        EXPECT_TRUE(v.value == "gold" || v.value == "green") << v.value;
    }
    // The fires of RAWA follow the drains choice in both places that know it.
    for (const char* value : {"", "gold", "green"}) {
        Game.choices.clear();
        // The choice is written straight into the map, so no goal check runs. An empty value
        // leaves the choice unmade, which is the plain row with 6 fires.
        if (*value) Game.choices["redam"] = value;
        EXPECT_EQ(Game.goal_step(25).rule.need, Game.redam_fires()) << value;
    }
    // This test has no fixture to reset Game, so it clears the choice it made.
    Game.choices.clear();
}

TEST_F(GoalsTest, ABuyingGoalKnowsTheCoinsItStillLacks) {
    struct Case {
        const char* name;
        int goal, tool_lv, bag_lv, money, price, lack;
    };
    const Case cases[] = {
        {"big basket, 250 of 300", 4, 0, 0, 250, 300, 50},
        {"big basket paid for", 4, 0, 0, 300, 300, 0},
        {"steel egrek, 100 of 450", 6, 0, 1, 100, 450, 350},
        // The master blade comes before the rack; once it is owned the rack is the price.
        {"master egrek first", 8, 1, 1, 1000, 1400, 400},
        {"then the carry rack", 8, 2, 1, 500, 900, 400},
        {"not a buying goal", 2, 0, 0, 0, 0, 0},
        {"past the chain", 99, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game.tool_lv = c.tool_lv;
        Game.bag_lv = c.bag_lv;
        Game.money = c.money;
        // The goal is passed in and Game.goal is not touched; what is already owned decides the
        // price. Goal 8 costs 1400 until tool level 2 is reached, then 900, and with 500 coins 400
        // are lacking. The lack stops at 0, and a price of 0 means there is nothing to buy.
        EXPECT_EQ(Game.goal_price(c.goal), c.price);
        EXPECT_EQ(Game.goal_coins_short(c.goal), c.lack);
    }
}
