// The whole story from a new game to an ending, driven only through the
// rules the scenes and menus call, on a running tree with the two scenes.
#include <memory>

#include "engine/node/scene_tree.hpp"
#include "story_fixture.hpp"

namespace {

class ChainTest : public StoryTest {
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
};

TEST_F(ChainTest, NewGameToAnEnding) {
    Game.new_game();
    frames(1);
    ASSERT_EQ(tree->current_scene_name(), "garden");
    EXPECT_EQ(cinema.queued, std::vector<std::string>{"ch1"});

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

    // Chapter 6: the empty nets. PAK BAHAR's hill forest goes green.
    mend("TELUK");
    expect_goal(18);
    Game.set_choice("karang", "green");
    Game.stats["bahar_fs"] = Game.give_fseed(5);
    Game.setoran->need += 150;
    Game.set_flag("m_bahar");
    expect_goal(19);
    EXPECT_EQ(Game.goal_def(19).text, "PLANT 5 FOREST SEEDLINGS ON STUMPS");
    EXPECT_EQ(Game.stats.get("bahar_fs"), 5);
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(Game.take_units("fseed", 1));
        Game.stats["fplanted"] += 1;
        Game.stats["r_TELUK"] += 1;
        Game.check_goals();
    }
    expect_goal(20);

    // Two days pass; the first period is met.
    earn(800);
    Game.day = Game.setoran->due;
    Game._setoran_check();
    ASSERT_EQ(quota_events.size(), 1u);
    EXPECT_EQ(quota_events[0].first, "ok");

    // Chapter 7: sand for a seawall. MBAK LARAS's shore goes to the diggers.
    mend("PESISIR");
    expect_goal(21);
    Game.set_choice("landai", "gold");
    Game.set_flag("m_laras");
    expect_goal(22);
    Game.stats["f_PESISIR"] += 5;
    Game.stats["felled"] += 5;
    Game.check_goals();
    expect_goal(23);

    // Chapter 8: the ground that burns. BANG JALI's drains are shut.
    mend("RAWA");
    expect_goal(24);
    earn_money(300);
    Game.set_choice("redam", "green");
    Game.money -= 300;
    Game.money_changed.emit();
    Game.setoran->need += 150;
    Game.set_flag("m_rawa");
    expect_goal(25);
    EXPECT_EQ(Game.goal_prog(25), (GameCore::Prog{0, 4}));
    Game.stats["d_RAWA"] += 4;
    Game.stats["doused"] += 4;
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

    // The last meeting: the land is kept, then the finale.
    Game.set_choice("final", "green");
    Game.flags.insert("ended");
    Game.stats["fplanted_end"] = Game.stats.get("fplanted");
    Game.stats.erase("ending_k");
    Game.stats.set_text("ending_k", Game.ending_kind());
    Game.set_flag("left");
    ASSERT_EQ(Game.goal, 32);

    EXPECT_EQ(Game.stats.text("ending_k"), "lindung");
    EXPECT_EQ(Game.stats.get("land_marks"), 0);
    ASSERT_EQ(goals_done.size(), 32u);
    EXPECT_EQ(goals_done[19].first, "PLANT 5 FOREST SEEDLINGS ON STUMPS");
    EXPECT_EQ(goals_done[22].first, "FELL THE LAST 5 SHORE TREES ON PESISIR");
    EXPECT_EQ(goals_done[25], std::make_pair(std::string("BEAT OUT 4 FIRES ON RAWA"), 300));
    EXPECT_EQ(goals_done[31].first, "SEE BU WULAN ONE LAST TIME");
    EXPECT_EQ(platform.unlocked, (std::vector<std::string>{"CH1_DONE", "CH2_DONE", "CH3_DONE", "CH4_DONE",
                                                          "CH5_DONE", "CH6_DONE", "CH7_DONE", "CH8_DONE",
                                                          "CH9_DONE", "THE_END"}));
    EXPECT_EQ(cinema.queued, (std::vector<std::string>{"ch1", "ch2", "ch3", "ch4", "ch5", "ch6", "ch7", "ch8",
                                                      "ch9", "ch10"}));
    EXPECT_EQ(unlocked_signals, gates);

    // The season of mending, and the ending stays what it was.
    EXPECT_EQ(Game.goal_text(), "SEASON OF MENDING: PLANT FOREST SEEDLINGS  0/10");
    Game.stats["fplanted"] += 10;
    EXPECT_EQ(Game.goal_text(), "THE ISLES BREATHE AGAIN");
    Game.flags.insert("sold");
    EXPECT_EQ(Game.ending_kind(), "lindung");
    EXPECT_EQ(Game.goal_icon(), "qi_star");
}

}  // namespace
