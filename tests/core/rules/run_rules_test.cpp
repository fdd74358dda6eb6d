// The rules over the run record tried on plain values, without the game
// object; and the same record held by Game answers the same.
#include <gtest/gtest.h>

#include "core/run_rules.hpp"
#include "rules_fixture.hpp"

namespace {

RunState record(int goal, int earned, int bag_lv = 0) {
    RunState s;
    s.goal = goal;
    s.stats["earned"] = earned;
    s.bag_lv = bag_lv;
    return s;
}

TEST(RunRulesTest, PricesLevelsAndTheBagReadOnlyTheRecord) {
    struct {
        int goal, earned, bag_lv;
        int level, ffb_price, bag_cap;
    } cases[] = {
        // level 1, market 1, no bonus; the bag tier clamped at both ends
        {0, 0, -3, 1, 50, 5},
        // goal 10 on: market 5/4; level 5 gives 2 percent
        {10, 1600, 1, 5, 64, 8},
        // goal 30 on: the depot pays 3/5
        {30, 0, 99, 1, 30, 100},
    };
    for (const auto& c : cases) {
        const RunState s = record(c.goal, c.earned, c.bag_lv);
        EXPECT_EQ(run::level(s), c.level) << c.goal;
        EXPECT_EQ(run::item_price(s, "ffb"), c.ffb_price) << c.goal;
        EXPECT_EQ(run::item_price(s, "box_ffb"), 5 * c.ffb_price) << c.goal;
        EXPECT_EQ(run::bag_cap(s), c.bag_cap) << c.goal;
    }
    // Below 100 percent no market factor and no bonus: the mill's buying rate.
    EXPECT_EQ(run::item_price(record(30, 1600), "log", 50), 15);
}

TEST(RunRulesTest, TalentCostsAndHarmOnAValue) {
    RunState s;
    EXPECT_EQ(run::talent_cost(s, "heavy"), 2);
    s.talent_lv["heavy"] = 3;
    EXPECT_EQ(run::talent_cost(s, "heavy"), -1);   // at its top
    EXPECT_EQ(run::talent_spent(s), 9);
    EXPECT_EQ(run::talent_cost(s, "nope"), -1);
    EXPECT_EQ(run::chop_power(s), 1 + 3);

    s.goal = 20;
    EXPECT_EQ(run::harm(s), 60);
    s.choices["karang"] = "green";
    EXPECT_EQ(run::green_count(s), 1);
    EXPECT_EQ(run::harm(s), 51);
    s.flags.insert("elder");
    EXPECT_EQ(run::harm(s), 66);
    EXPECT_EQ(run::harm_stage(s), 3);
}

class RunRulesOnGameTest : public RulesTest {};

TEST_F(RunRulesOnGameTest, GameForwardsItsNamesToTheRulesOfItsRecord) {
    Game.goal = 14;
    Game.stats["earned"] = 5000;
    Game.stats["felled"] = 30;
    Game.talent_lv["trade"] = 2;
    Game.bag_lv = 3;
    Game.basket = {"ffb", "box_log", "seed"};
    const RunState& s = Game;
    EXPECT_EQ(Game.level(), run::level(s));
    EXPECT_EQ(Game.basket_value(), run::basket_value(s));
    EXPECT_EQ(Game.harm(), run::harm(s));
    EXPECT_EQ(Game.bag_cap(), run::bag_cap(s));
    EXPECT_EQ(Game.sell_bonus(), run::sell_bonus(s));
    EXPECT_GT(Game.basket_value(), 0);
}

}  // namespace
