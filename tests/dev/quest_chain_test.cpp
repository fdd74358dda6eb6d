// The quest chain played by the rules alone (--v21 in the isles).
#include <string>

#include <gtest/gtest.h>

#include "core/game.hpp"
#include "seams/platform_iface.hpp"
#include "dev/quest_chain.hpp"
#include "support/fake_audio.hpp"
#include "support/fake_cinema.hpp"
#include "support/fresh_game.hpp"

namespace {

class QuestChainTest : public ::testing::Test {
protected:
    void SetUp() override {
        fresh_game();
        // Nothing is saved.
        Game._dev_mode = true;
    }
    void TearDown() override { fresh_game(); }
};

TEST_F(QuestChainTest, ReachesThePaidDeedWithinItsTripsGoalByGoal) {
    const QuestChain q = QuestChain::run();
    EXPECT_EQ(q.goal, QuestChain::FINAL_GOAL);
    EXPECT_EQ(Game.goal, QuestChain::FINAL_GOAL);
    EXPECT_GE(q.trips, 1);
    EXPECT_LE(q.trips, QuestChain::MAX_TRIPS);
    ASSERT_GE(q.log.size(), 5u);
    // PAK DARMA, three bunches, their sale and MANG UJANG: a goal each.
    EXPECT_EQ(std::vector<std::string>(q.log.begin(), q.log.begin() + 4),
              (std::vector<std::string>{"1", "2", "3", "4"}));
    // Then every logged trip moved the goal on, in rising trips, ending at the deed.
    int last_goal = 4, last_trip = 0;
    for (size_t i = 4; i < q.log.size(); ++i) {
        const std::string& e = q.log[i];
        const size_t at = e.find("@trip");
        ASSERT_NE(at, std::string::npos) << e;
        const int g = std::stoi(e.substr(0, at)), trip = std::stoi(e.substr(at + 5));
        EXPECT_GT(g, last_goal) << e;
        EXPECT_GT(trip, last_trip) << e;
        last_goal = g;
        last_trip = trip;
    }
    EXPECT_EQ(last_goal, QuestChain::FINAL_GOAL);
    EXPECT_EQ(last_trip, q.trips);
    EXPECT_TRUE(Game.has_flag("deed"));
    EXPECT_EQ(q.money, Game.money);
    EXPECT_EQ(q.earned, Game.stats.get("earned"));
    EXPECT_GT(q.earned, GameCore::DEED_PRICE);
}

TEST_F(QuestChainTest, StartsFromItsOwnResetWhateverStateWasThere) {
    const QuestChain fresh = QuestChain::run();
    fresh_game();
    Game._dev_mode = true;
    Game.goal = 20;
    Game.money = 99999;
    Game.tool_lv = 2;
    Game.bag_lv = 5;
    Game.flags = {"opening", "darma", "contract"};
    Game.basket = {"log", "log"};
    Game.stats["earned"] = 50000;
    const QuestChain again = QuestChain::run();
    EXPECT_EQ(again.log, fresh.log);
    EXPECT_EQ(again.line(), fresh.line());
}

struct CountingPlatform : PlatformIface {
    std::vector<std::string> unlocked;
    void unlock(const std::string& key) override { unlocked.push_back(key); }
};

// The chain passes three chapters in a blink before the first frame: none of
// it may reach the banners, the film queue, the speakers or the account.
TEST_F(QuestChainTest, PlaysOffstageAndGivesTheServicesBack) {
    FakeCinema cinema;
    FakeAudio audio;
    CountingPlatform platform;
    Game.cinema = &cinema;
    Game.audio = &audio;
    Game.platform = &platform;
    int heard = 0;
    auto a = Game.goal_done.connect([&](const std::string&, int) { ++heard; });
    auto b = Game.money_changed.connect([&] { ++heard; });
    auto c = Game.basket_changed.connect([&] { ++heard; });
    auto e = Game.quest_unlocked.connect([&] { ++heard; });
    Game.notice.set_blocked(true);   // a block that was there stays

    const QuestChain q = QuestChain::run();
    ASSERT_EQ(q.goal, QuestChain::FINAL_GOAL);
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(cinema.pending.empty());
    EXPECT_TRUE(audio.played.empty());
    EXPECT_TRUE(platform.unlocked.empty());

    EXPECT_EQ(Game.cinema, &cinema);
    EXPECT_EQ(Game.audio, &audio);
    EXPECT_EQ(Game.platform, &platform);
    EXPECT_TRUE(Game.notice.blocked());
    Game.notice.set_blocked(false);
    Game.add_item("ffb");
    EXPECT_EQ(heard, 1);
    Game.cinema = nullptr;
    Game.audio = nullptr;
    Game.platform = nullptr;
}

TEST_F(QuestChainTest, ItsLineCarriesTheLogAndTheEnd) {
    QuestChain q;
    q.log = {"1", "2", "5@trip3"};
    q.goal = 10;
    q.money = 12;
    q.trips = 7;
    q.earned = 3400;
    EXPECT_EQ(q.line(), "questchain [1, 2, 5@trip3] final goal=10 money=12 trips=7 earned=3400");
}

}  // namespace
