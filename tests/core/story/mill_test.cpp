// The old mill: repair, sales, workers, the store and seedlings.
#include "story_fixture.hpp"

using MillTest = StoryTest;

TEST_F(MillTest, RepairTakesOnlyTheMissingWoodAndAnnouncesOnce) {
    Game.bag_lv = 2;
    fill_bag("log", 12);
    Game.mill_logs = 25;

    EXPECT_EQ(Game.mill_give_logs(), 5);
    EXPECT_EQ(Game.count_units("log"), 7);
    EXPECT_EQ(Game.mill_logs, 30);
    EXPECT_TRUE(Game.mill_fixed());
    EXPECT_EQ(notices, std::vector<std::string>{"THE OLD MILL RUNS AGAIN"});
    EXPECT_EQ(Game.save_requests, 1);

    EXPECT_EQ(Game.mill_give_logs(), 0);
    EXPECT_EQ(Game.count_units("log"), 7);
    EXPECT_EQ(notices.size(), 1u);
}

TEST_F(MillTest, RepairWithoutWoodChangesNothing) {
    fill_bag("ffb", 2);
    EXPECT_EQ(Game.mill_give_logs(), 0);
    EXPECT_EQ(Game.mill_logs, 0);
    EXPECT_EQ(Game.save_requests, 0);
}

TEST_F(MillTest, FullWoodWithoutTheRunningMarkStartsTheMill) {
    // What an old save leaves after its marks were dropped on load.
    Game.mill_logs = GameCore::MILL_LOGS;
    fill_bag("log", 2);
    EXPECT_EQ(Game.mill_give_logs(), 0);
    EXPECT_TRUE(Game.mill_fixed());
    EXPECT_EQ(Game.count_units("log"), 2);   // no wood is taken for it
    EXPECT_EQ(notices, std::vector<std::string>{"THE OLD MILL RUNS AGAIN"});
    EXPECT_EQ(Game.save_requests, 1);
    EXPECT_TRUE(Game.side_finished("mill"));
}

TEST_F(MillTest, SellAllPaysTheMillRateWithoutMarketFactor) {
    for (int goal : {0, 10, 30}) {
        SCOPED_TRACE(goal);
        Game._reset_state();
        Game.flags.insert("mill");
        Game.flags.insert("sq_mill");
        Game.goal = goal;
        Game.basket = {"ffb", "seed", "box_log"};
        EXPECT_EQ(Game.mill_sell_all(), 93);
        EXPECT_EQ(Game.basket, std::vector<ItemId>{"seed"});
        EXPECT_EQ(Game.stats.get("ffb"), 1);
        EXPECT_EQ(Game.stats.get("log"), 5);
        EXPECT_EQ(Game.stats.get("earned"), 93);
        EXPECT_EQ(Game.money, 93);
    }
    EXPECT_EQ(Game.mill_sell_all(), 0);  // nothing sellable left

    Game.flags.erase("mill");
    Game.basket = {"ffb"};
    EXPECT_EQ(Game.mill_sell_all(), 0);
    EXPECT_EQ(Game.basket.size(), 1u);
}

TEST_F(MillTest, WorkersCostMoreEachAndStopAtFive) {
    Game.money = 100000;
    EXPECT_FALSE(Game.hire_worker());  // the mill is broken
    Game.flags.insert("mill");
    Game.flags.insert("sq_mill");
    std::vector<int> paid;
    while (true) {
        const int price = Game.worker_price();
        if (!Game.hire_worker()) break;
        paid.push_back(price);
    }
    EXPECT_EQ(paid, (std::vector<int>{400, 900, 1600, 2600, 4000}));
    // Every price paid, and the crew quest's 200 coins at the third worker.
    EXPECT_EQ(Game.money, 100000 - 9500 + 200);
    EXPECT_EQ(Game.mill_workers, 5);
    EXPECT_EQ(Game.worker_price(), 4000);
    EXPECT_EQ(Game.mill_cap(), 2000);
    EXPECT_EQ(Game.worker_income(), 225);

    // The crew quest paid once, at the third worker.
    int crew = 0;
    for (auto& s : sides_done) crew += std::get<0>(s) == "A FULL CREW";
    EXPECT_EQ(crew, 1);

    Game._reset_state();
    Game.flags.insert("mill");
    Game.money = 399;
    EXPECT_FALSE(Game.hire_worker());
    EXPECT_EQ(Game.money, 399);
}

struct IncomeCase {
    double hour;
    double live;
    int workers;
    double stock;
    double expect;   // stock after 10 seconds
};

class MillIncome : public StoryTest, public ::testing::WithParamInterface<IncomeCase> {};

TEST_P(MillIncome, PassiveIncome) {
    const IncomeCase c = GetParam();
    Game.flags.insert("mill");
    Game.clock_h = c.hour;
    Game.workers_live = c.live;
    Game.mill_workers = c.workers;
    Game.mill_stock = c.stock;
    for (int i = 0; i < 10; ++i) Game._mill_tick(1.0);
    EXPECT_NEAR(Game.mill_stock, c.expect, 1e-9);
}

void PrintTo(const IncomeCase& c, std::ostream* os) {
    *os << c.workers << " workers at " << c.hour << " h, yard " << c.live << ", store " << c.stock;
}

INSTANTIATE_TEST_SUITE_P(Cases, MillIncome, ::testing::Values(
    IncomeCase{9.0, 0.0, 3, 0.0, 22.5},      // 0.75 a second per worker
    IncomeCase{14.0, 0.0, 1, 10.0, 17.5},
    IncomeCase{12.5, 0.0, 3, 0.0, 0.0},      // lunch
    IncomeCase{22.0, 0.0, 3, 0.0, 0.0},      // night
    IncomeCase{6.5, 0.0, 3, 0.0, 0.0},       // before work
    IncomeCase{9.0, 0.0, 0, 0.0, 0.0},       // no workers
    IncomeCase{9.0, 0.0, 2, 800.0, 800.0},   // at the cap
    IncomeCase{9.0, 0.0, 2, 795.0, 800.0},   // up to the cap, not past it
    IncomeCase{9.0, 0.0, 2, 900.0, 900.0},   // over the cap: kept, never cut
    IncomeCase{9.0, 20.0, 3, 0.0, 0.0}));    // the yard delivers itself

TEST_F(MillTest, YardCountdownHandsBackToPassiveIncome) {
    Game.flags.insert("mill");
    Game.clock_h = 9.0;
    Game.mill_workers = 1;
    Game.workers_live = 1.0;
    Game._mill_tick(0.5);
    EXPECT_DOUBLE_EQ(Game.workers_live, 0.5);
    EXPECT_DOUBLE_EQ(Game.mill_stock, 0.0);
    // The frame in which the countdown runs out already earns.
    Game._mill_tick(0.5);
    EXPECT_DOUBLE_EQ(Game.workers_live, 0.0);
    EXPECT_DOUBLE_EQ(Game.mill_stock, 0.375);
    Game._mill_tick(2.0);
    EXPECT_DOUBLE_EQ(Game.mill_stock, 1.875);
}

TEST_F(MillTest, CollectTakesWholeCoinsOnly) {
    Game.mill_stock = 0.9;
    EXPECT_EQ(Game.mill_collect(), 0);
    EXPECT_DOUBLE_EQ(Game.mill_stock, 0.9);
    EXPECT_EQ(money_signals, 0);
    EXPECT_EQ(Game.save_requests, 0);

    Game.mill_stock = 800.25;
    EXPECT_EQ(Game.mill_collect(), 800);
    EXPECT_NEAR(Game.mill_stock, 0.25, 1e-9);
    EXPECT_EQ(Game.money, 800);
    EXPECT_EQ(Game.stats.get("earned"), 800);
    EXPECT_EQ(Game.save_requests, 1);
}

TEST_F(MillTest, SeedlingRefusalsInOrder) {
    Game.basket = {"ffb", "ffb", "ffb"};
    EXPECT_EQ(Game.mill_seedling(), "THE MILL IS STILL BROKEN");
    Game.flags.insert("mill");

    Game.basket = {"ffb", "ffb"};
    EXPECT_EQ(Game.mill_seedling(), "NEED 3 PALM BUNCHES");

    // A box of bunches in a full bag: two loose bunches stay, and the seedling needs a slot.
    Game.basket = {"box_ffb", "log", "log", "log", "log"};
    EXPECT_EQ(Game.mill_seedling(), "FREE 2 BAG SLOTS");
    EXPECT_EQ(Game.basket.size(), 5u);

    Game.basket = {"ffb", "log", "ffb", "ffb", "log"};
    basket_signals = 0;
    EXPECT_EQ(Game.mill_seedling(), "");
    EXPECT_EQ(Game.basket, (std::vector<ItemId>{"log", "log", "seed"}));
    EXPECT_GE(basket_signals, 1);
    EXPECT_EQ(Game.save_requests, 0);  // the mill menu saves
}
