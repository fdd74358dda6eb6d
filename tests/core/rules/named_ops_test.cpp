// The named operations through which code outside the core changes the
// money, the counters and the flags.
#include "rules_fixture.hpp"

namespace {

class NamedOpsTest : public RulesTest {};

TEST_F(NamedOpsTest, EarningCountsUnlessItIsNoSaleAndAlwaysSignals) {
    Game.earn(600);
    EXPECT_EQ(Game.money, 600);
    EXPECT_EQ(Game.stats.get("earned"), 600);
    EXPECT_EQ(money_signals, 1);
    // The second argument false marks money that is no sale: it reaches the purse and the signal
    // but not the earned counter, from which experience is worked out.
    Game.earn(1000, false);
    EXPECT_EQ(Game.money, 1600);
    EXPECT_EQ(Game.stats.get("earned"), 600);
    EXPECT_EQ(money_signals, 2);
}

TEST_F(NamedOpsTest, PayingIsAllOrNothingAndAFineTakesWhatThereIs) {
    Game.money = 250;
    EXPECT_FALSE(Game.pay(300));
    EXPECT_EQ(Game.money, 250);
    EXPECT_EQ(money_signals, 0);
    // A negative price is refused too; paying it would add money.
    EXPECT_FALSE(Game.pay(-5));
    EXPECT_TRUE(Game.pay(200));
    EXPECT_EQ(Game.money, 50);
    EXPECT_EQ(money_signals, 1);
    EXPECT_EQ(Game.pay_up_to(300), 50);
    EXPECT_EQ(Game.money, 0);
    // An empty purse gives 0 and still signals, so the count below is 3: one from pay() and two
    // from pay_up_to().
    EXPECT_EQ(Game.pay_up_to(300), 0);
    EXPECT_EQ(Game.money, 0);
    EXPECT_EQ(money_signals, 3);
    // Paying counts as nothing earned.
    EXPECT_EQ(Game.stats.get("earned"), 0);
}

TEST_F(NamedOpsTest, CountersAndFlags) {
    Game.add_stat("felled");
    Game.add_stat("felled", 2);
    Game.add_stat("yard", 5);
    EXPECT_EQ(Game.stats.get("felled"), 3);
    EXPECT_EQ(Game.stats.get("yard"), 5);
    Game.set_stat("elder_hp", 7);
    Game.set_stat_text("ending_k", "lindung");
    EXPECT_EQ(Game.stats.get("elder_hp"), 7);
    EXPECT_EQ(Game.stats.text("ending_k"), "lindung");
    // Dropping removes the key itself, which has() can tell apart from an emptied value.
    Game.drop_stat("ending_k");
    EXPECT_FALSE(Game.stats.has("ending_k"));
    Game.mark("opening");
    EXPECT_TRUE(Game.has_flag("opening"));
}

TEST_F(NamedOpsTest, AMarkLeavesTheGoalCheckToItsTimeWhereASetFlagRunsIt) {
    // The first goal of the chain that a flag alone meets.
    for (int g = 0; g < int(GameCore::GOALS.size()); ++g) {
        // Each candidate goal starts from a clean run, so no flag or counter from an earlier one
        // can meet it.
        fresh_game();
        Game.goal = g;
        const std::string flag = Game.goal_step(g).rule.flag;
        // Goals without a flag, or held back by a lock, can't show the difference and are skipped.
        if (flag.empty() || Game.goal_locked() != 0) continue;
        Game.mark(flag);
        EXPECT_EQ(Game.goal, g) << flag;
        Game.set_flag(flag);
        // Only progress is required, since one check may carry the chain past more than one goal.
        EXPECT_GT(Game.goal, g) << flag;
        return;
    }
    // Without this the test would pass without checking anything if no goal fitted.
    FAIL() << "no goal is met by a flag alone";
}

}  // namespace
