// The whole story from a new game to an ending, driven only through the
// rules the scenes and menus call, on a running tree with the two scenes.
// One run per way through the story, so every ending is reached for real.
#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

#include "engine/node/scene_tree.hpp"
#include "story_fixture.hpp"

namespace {

// One way through the story: the region answers, what happened to the land,
// and the answer at the depot.
struct Path {
    const char* what;
    const char* karang;   // "gold" or "green"
    const char* landai;
    const char* redam;
    bool elder_felled;    // NEK IJAH's riddle solved and the elder tree cut
    bool seize;           // three quota periods missed with empty pockets
    int burned_each;      // trees burned on every home isle before the end
    const char* final;    // "gold" sells the papers, "green" keeps them; "" when seized
    const char* ending;
};

void PrintTo(const Path& p, std::ostream* os) { *os << p.what; }

// Test names by the ending each way reaches.
std::string way_name(const ::testing::TestParamInfo<Path>& info) {
    static const char* const NAMES[] = {"Lindung", "Setengah", "Mati", "GemilangSold", "GemilangSeized"};
    return info.index < std::size(NAMES) ? NAMES[info.index] : "Way" + std::to_string(info.index);
}

class ChainTest : public StoryTest, public ::testing::WithParamInterface<Path> {
protected:
    std::unique_ptr<eng::SceneTree> tree;
    int gates = 0;

    void SetUp() override {
        StoryTest::SetUp();
        tree = std::make_unique<eng::SceneTree>();
        tree->register_scene("garden", [] { return std::make_unique<eng::Node>("Garden"); });
        tree->register_scene("port", [] { return std::make_unique<eng::Node>("Port"); });
        ASSERT_TRUE(tree->add_autoload(&Game));
    }
    void TearDown() override {
        tree->remove_autoload(&Game);
        tree.reset();
        StoryTest::TearDown();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) tree->step(1.0 / 60.0);
    }
    void settle() {
        int n = 0;
        while (Game.is_busy() && n++ < 600) tree->step(1.0 / 60.0);
        ASSERT_FALSE(Game.is_busy());
    }
    void go(const std::string& scene, const std::string& tag = "") {
        Game.travel(scene, tag);
        settle();
        ASSERT_EQ(tree->current_scene_name(), scene);
    }
    // Whole days of play on the day clock: each midnight runs the quota check.
    static void pass_days(int n) {
        for (int i = 0; i < n; ++i) Game._tick_clock(GameCore::DAY_SECONDS);
    }
    // What the level watch of the frame loop does when a locked goal's level comes.
    void level_up_if_locked() {
        const int need = Game.goal_locked();
        if (need == 0) return;
        const int old = Game.level();
        while (Game.level() < need) Game.stats["felled"] += 5;
        ++gates;
        Game._level_gate(old, Game.level());
    }
    // Coins from bananas picked and sold at the depot (no other goal counts them).
    void earn(int coins) {
        const int until = Game.stats.get("earned") + coins;
        while (Game.stats.get("earned") < until) {
            ASSERT_TRUE(Game.add_item("banana", false));
            ASSERT_GT(Game.sell_one(), 0);
        }
    }
    void earn_money(int money) {
        while (Game.money < money) earn(money - Game.money);
    }
    void sell(const std::string& id, int n) {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(Game.add_item(id));
            ASSERT_GT(Game.sell_one(), 0);
        }
    }
    void mend(const std::string& isle) {
        for (int trip = 0; trip < 10 && !Game.bridge_done(isle); ++trip) {
            auto b = Game.bridges.find(isle);
            int missing = GameCore::BRIDGE_COST.at(isle) - (b == Game.bridges.end() ? 0 : b->second);
            while (missing-- > 0 && Game.add_item("log")) {}
            ASSERT_GT(Game.bridge_give(isle), 0) << isle;
        }
        EXPECT_TRUE(Game.bridge_done(isle));
    }
    void expect_goal(int g) {
        level_up_if_locked();
        ASSERT_EQ(Game.goal, g);
    }
    // A region answer as the isles record it: the choice, the coins of the
    // drains, and a green answer raising the running quota period.
    static void answer(const std::string& id, const std::string& v) {
        Game.set_choice(id, v);
        if (id == "redam") {
            if (v == "gold") {
                Game.money += 600;
                Game.stats["earned"] += 600;
            } else {
                Game.money = std::max(0, Game.money - 300);
            }
            Game.money_changed.emit();
        }
        if (id == "karang" && v == "green") Game.stats["bahar_fs"] = Game.give_fseed(5);
        if (v == "green" && Game.setoran_on()) Game.setoran->need += 150;
    }
    // The last meeting at the depot and the finale, in the harbour city's order.
    static void last_meeting(const std::string& pick) {
        if (!Game.has_flag("seized")) {
            Game.set_choice("final", pick);
            if (pick == "gold") {
                Game.flags.insert("sold");
                Game.money += 8000;   // not earned: the land is sold, not harvested
                Game.money_changed.emit();
            }
            Game.save_game();
        }
        Game.flags.insert("ended");
        Game.stats["fplanted_end"] = Game.stats.get("fplanted");
        Game.stats.erase("ending_k");
        Game.stats.set_text("ending_k", Game.ending_kind());
        Game.set_flag("left");
    }
};

TEST_P(ChainTest, NewGameToAnEnding) {
    const Path& p = GetParam();
    Game.new_game();
    frames(1);
    ASSERT_EQ(tree->current_scene_name(), "garden");
    EXPECT_EQ(cinema.pending, std::vector<std::string>{"ch1"});

    // Chapter 1: the inheritance.
    Game.set_flag("darma");
    expect_goal(1);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Game.add_item("ffb"));
    expect_goal(2);
    go("port");
    EXPECT_EQ(Game.save_requests, 2);   // the new game and the crossing
    for (int i = 0; i < 3; ++i) ASSERT_GT(Game.sell_one(), 0);
    expect_goal(3);

    // Chapter 2: tools of the trade.
    Game.set_flag("jaya");
    expect_goal(4);
    earn_money(300);
    ASSERT_TRUE(Game.buy_bag());
    expect_goal(5);
    sell("log", 4);
    expect_goal(6);
    earn_money(450);
    ASSERT_TRUE(Game.buy_tool());
    expect_goal(7);

    // Chapter 3: the deed.
    earn(3000);
    expect_goal(8);
    earn_money(2300);
    ASSERT_TRUE(Game.buy_tool());
    ASSERT_TRUE(Game.buy_bag());
    expect_goal(9);
    earn_money(3000);
    ASSERT_TRUE(Game.pay_deed());
    expect_goal(10);

    // Chapter 4: a bigger order.
    Game.set_flag("contract");
    expect_goal(11);
    EXPECT_EQ(Game.stats.get("contract_day"), Game.day);
    go("garden", "dock");
    EXPECT_EQ(Game.spawn_tag, "dock");
    mend("RIMBA");
    expect_goal(12);
    Game.stats["wana"] += 20;
    Game.stats["felled"] += 20;
    Game.stats["f_RIMBA"] += 20;
    Game.check_goals();
    expect_goal(13);
    if (p.elder_felled) {
        Game.stats["felled"] += 1;
        Game.stats["f_RIMBA"] += 1;
        Game.set_flag("elder");
        EXPECT_TRUE(Game.side_finished("elder"));
    }
    sell("log", 30);
    expect_goal(14);

    // Chapter 5: palms for forest.
    for (int i = 0; i < 15; ++i) {
        earn_money(GameCore::SEED_PRICE);
        ASSERT_EQ(Game.buy_seed(), "");
        ASSERT_TRUE(Game.take_units("seed", 1));
        Game.stats["planted"] += 1;
        Game.stats["p_LINDUNG"] += 1;
        Game.check_goals();
    }
    expect_goal(15);
    earn(4000);
    expect_goal(16);
    Game.stats["doused"] += 8;
    Game.stats["d_LINDUNG"] += 8;
    Game.check_goals();
    expect_goal(17);
    ASSERT_TRUE(Game.setoran_on());
    EXPECT_EQ(Game.setoran->need, 600);

    if (p.seize) {
        // Three periods pass with nothing earned and nothing in hand.
        for (int k = 0; k < GameCore::SETORAN_MARKS; ++k) {
            Game.money = 0;   // spent on other things
            Game.money_changed.emit();
            pass_days(GameCore::SETORAN_DAYS);
        }
        ASSERT_EQ(quota_events.size(), 3u);
        EXPECT_EQ(quota_events[0], std::make_pair(std::string("mark"), 600));
        EXPECT_EQ(quota_events[1], std::make_pair(std::string("mark"), 800));
        EXPECT_EQ(quota_events[2], std::make_pair(std::string("seized"), 1000));
        EXPECT_TRUE(Game.has_flag("seized"));
        EXPECT_FALSE(Game.setoran_on());
    }

    // Chapter 6: the empty nets. PAK BAHAR asks about the hill forest.
    mend("TELUK");
    expect_goal(18);
    answer("karang", p.karang);
    Game.set_flag("m_bahar");
    expect_goal(19);
    if (std::string(p.karang) == "green") {
        EXPECT_EQ(Game.stats.get("bahar_fs"), 5);
        for (int i = 0; i < 5; ++i) {
            ASSERT_TRUE(Game.take_units("fseed", 1));
            Game.stats["fplanted"] += 1;
            Game.stats["r_TELUK"] += 1;
            Game.check_goals();
        }
    } else {
        Game.stats["f_TELUK"] += 8;
        Game.stats["felled"] += 8;
        Game.check_goals();
    }
    expect_goal(20);

    if (!p.seize) {
        // The first period comes due on the day clock and is met.
        earn(800);
        const int due = Game.setoran->due;
        pass_days(due - Game.day);
        ASSERT_EQ(Game.day, due);
        ASSERT_EQ(quota_events.size(), 1u);
        EXPECT_EQ(quota_events[0].first, "ok");
    }

    // Chapter 7: sand for a seawall. MBAK LARAS asks about the shore.
    mend("PESISIR");
    expect_goal(21);
    answer("landai", p.landai);
    Game.set_flag("m_laras");
    expect_goal(22);
    if (std::string(p.landai) == "green") {
        // The fence takes wood the way the bridges do.
        for (int i = 0; i < 10; ++i) ASSERT_TRUE(Game.add_item("log"));
        const int got = Game.take_wood(10 - Game.stats.get("laras_wood"));
        EXPECT_EQ(got, 10);
        Game.stats["laras_wood"] += got;
        Game.check_goals();
    } else {
        Game.stats["f_PESISIR"] += 5;
        Game.stats["felled"] += 5;
        Game.check_goals();
    }
    expect_goal(23);

    // Chapter 8: the ground that burns. BANG JALI asks about the drains.
    mend("RAWA");
    expect_goal(24);
    if (std::string(p.redam) == "green") earn_money(300);
    answer("redam", p.redam);
    Game.set_flag("m_rawa");
    expect_goal(25);
    const int fires = Game.redam_fires();
    EXPECT_EQ(fires, std::string(p.redam) == "green" ? 4 : 8);
    EXPECT_EQ(Game.goal_prog(25), (GameCore::Prog{0, fires}));
    Game.stats["d_RAWA"] += fires;
    Game.stats["doused"] += fires;
    Game.check_goals();
    expect_goal(26);

    // Chapter 9: the mountain remembers.
    mend("BARA");
    expect_goal(27);
    Game.set_flag("m_guntur");
    expect_goal(28);
    earn_money(3000);   // enough for any fine the night may bring
    Game.clock_h = 22.0;
    Game.sleep_until_morning();
    settle();
    expect_goal(29);
    EXPECT_TRUE(Game.has_flag("erupted"));

    // Chapter 10: the bill comes due.
    Game.set_flag("dry");
    expect_goal(30);
    EXPECT_TRUE(Game.has_flag("setoran_end"));
    EXPECT_FALSE(Game.setoran_on());
    go("port");
    sell("ffb", 15);
    expect_goal(31);

    for (const auto& isle : GameCore::LAND_ISLES) {
        Game.stats["b_" + isle] += p.burned_each;
        Game.stats["burned"] += p.burned_each;
    }
    if (p.burned_each > 0) EXPECT_LT(Game.land_avg(), 40);
    else EXPECT_GE(Game.land_avg(), 40);

    // The last meeting and the finale.
    last_meeting(p.final);
    ASSERT_EQ(Game.goal, 32);
    EXPECT_EQ(Game.stats.text("ending_k"), p.ending);
    EXPECT_EQ(Game.choice("final"), p.final);
    EXPECT_EQ(Game.stats.get("land_marks"), p.seize ? 3 : 0);

    // Every goal done once, with the rows the answers chose.
    ASSERT_EQ(goals_done.size(), 32u);
    EXPECT_EQ(goals_done[19].first, std::string(p.karang) == "green" ? "PLANT 5 FOREST SEEDLINGS ON STUMPS"
                                                                    : "FELL 8 TREES ON TELUK");
    EXPECT_EQ(goals_done[22].first, std::string(p.landai) == "green" ? "BRING 10 WOOD TO MBAK LARAS"
                                                                    : "FELL THE LAST 5 SHORE TREES ON PESISIR");
    EXPECT_EQ(goals_done[25], std::string(p.redam) == "green"
                                  ? std::make_pair(std::string("BEAT OUT 4 FIRES ON RAWA"), 300)
                                  : std::make_pair(std::string("BEAT OUT 8 FIRES ON RAWA"), 500));
    EXPECT_EQ(goals_done[31].first, "SEE BU WULAN ONE LAST TIME");
    EXPECT_EQ(platform.unlocked, (std::vector<std::string>{"CH1_DONE", "CH2_DONE", "CH3_DONE", "CH4_DONE",
                                                          "CH5_DONE", "CH6_DONE", "CH7_DONE", "CH8_DONE",
                                                          "CH9_DONE", "THE_END"}));
    EXPECT_EQ(cinema.pending, (std::vector<std::string>{"ch1", "ch2", "ch3", "ch4", "ch5", "ch6", "ch7", "ch8",
                                                      "ch9", "ch10"}));
    EXPECT_EQ(unlocked_signals, gates);

    // The season of mending, and the ending stays what it was whatever follows.
    EXPECT_EQ(Game.goal_text(), "SEASON OF MENDING: PLANT FOREST SEEDLINGS  0/10");
    Game.stats["fplanted"] += 10;
    EXPECT_EQ(Game.goal_text(), "THE ISLES BREATHE AGAIN");
    EXPECT_EQ(Game.goal_icon(), "qi_star");
    if (std::string(p.ending) == "gemilang") {
        Game.flags.erase("sold");
        Game.flags.erase("seized");
    } else {
        Game.flags.insert("sold");
    }
    EXPECT_EQ(Game.ending_kind(), p.ending);
}

INSTANTIATE_TEST_SUITE_P(Ways, ChainTest, ::testing::Values(
    Path{"two green answers, land kept", "green", "gold", "green", false, false, 0, "green", "lindung"},
    Path{"all green but the land burnt", "green", "green", "green", false, false, 45, "green", "setengah"},
    Path{"all gold and the elder tree cut", "gold", "gold", "gold", true, false, 0, "green", "mati"},
    Path{"the papers sold", "green", "green", "green", false, false, 0, "gold", "gemilang"},
    Path{"the land seized", "gold", "gold", "gold", false, true, 0, "", "gemilang"}),
    way_name);

}  // namespace
