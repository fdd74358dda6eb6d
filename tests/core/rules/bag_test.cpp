/*
 * Checks the bag rules on the global Game: pricing and selling, adding with a slot limit, taking
 * units or whole entries, and packing five singles into a box or opening one again. The basket is
 * an ordered list of ids, so many checks compare the exact order left behind. A seedling box can
 * be part used while it stays in its slot, and seed_used holds how many have gone from it. Signal,
 * statistic and save counts show whether a call changed anything, since a refused call should
 * leave them alone.
 */
#include "rules_fixture.hpp"

namespace {

using Bag = std::vector<std::string>;

class BagTest : public RulesTest {};

TEST_F(BagTest, PriceTable) {
    struct Case { int goal; int level; int trade; const char* id; int rate; int price; };
    const Case cases[] = {
        {0, 1, 0, "ffb", 100, 50},
        {9, 1, 0, "ffb", 100, 50},
        {10, 1, 0, "ffb", 100, 63},       // 62.5 rounds up
        {10, 1, 0, "box_ffb", 100, 315},  // a box is five singles
        {29, 1, 0, "ffb", 100, 63},
        {30, 1, 0, "ffb", 100, 30},
        {0, 1, 0, "ffb", 45, 23},         // the mill: 22.5, no market factor
        {10, 1, 0, "ffb", 45, 23},
        {30, 1, 0, "ffb", 45, 23},
        {0, 1, 0, "log", 45, 14},         // 13.5
        {30, 1, 0, "log", 45, 14},
        {0, 1, 0, "box_log", 45, 70},
        {10, 1, 0, "stick", 100, 11},     // 11.25
        {10, 1, 0, "pine", 100, 28},      // 27.5
        {0, 1, 0, "seed", 100, 0},
        {0, 1, 0, "nothing", 100, 0},
        {0, 10, 2, "ffb", 100, 54},       // bonus 4 + 4
        {10, 10, 2, "hard", 100, 81},     // 60 x 1.08 x 1.25
        {0, 3, 0, "banana", 100, 16},     // bonus 1: 16.16
        {0, 40, 5, "ffb", 100, 65},       // bonus 19 + 10
    };
    for (const auto& c : cases) {
        // Clears the level, talents and goal left by the previous row, so that bonuses do not add
        // up across rows.
        Game._reset_state();
        Game.goal = c.goal;
        set_level(c.level);
        if (c.trade) Game.talent_lv["trade"] = c.trade;
        // Stops the test if the helper did not reach the level, since the price would then be
        // compared under the wrong bonus.
        ASSERT_EQ(Game.level(), c.level);
        EXPECT_EQ(Game.item_price(c.id, c.rate), c.price)
            << c.id << " goal " << c.goal << " level " << c.level << " rate " << c.rate;
    }
}

TEST_F(BagTest, MarketFactorByGoal) {
    // The rows sit on both sides of each step: the factor rises at goal 10 and falls at goal 30,
    // with the goal itself already on the new factor.
    struct { int goal; double m; } cases[] = {{0, 1.0}, {9, 1.0}, {10, 1.25}, {29, 1.25}, {30, 0.6}, {32, 0.6}};
    for (auto c : cases) {
        Game.goal = c.goal;
        EXPECT_DOUBLE_EQ(Game.market(), c.m) << c.goal;
    }
}

TEST_F(BagTest, BasketValueCountsSellablesOnly) {
    Game.goal = 10;
    Game.basket = {"ffb", "box_ffb", "seed", "box_seed", "fseed", "eseed", "log"};
    // The log is 30 x 1.25 = 37.5, rounded to 38. The four seedling entries add nothing.
    EXPECT_EQ(Game.basket_value(), 63 + 315 + 38);
    // At rate 45 the market factor is left out even though the goal is 10, and the box is 5 x 23 =
    // 115.
    EXPECT_EQ(Game.basket_value(45), 23 + 115 + 14);
}

TEST_F(BagTest, ItemVocabulary) {
    EXPECT_EQ(GameCore::base_id("box_pine"), "pine");
    EXPECT_EQ(GameCore::base_id("pine"), "pine");
    EXPECT_EQ(GameCore::units("box_seed"), 5);
    EXPECT_EQ(GameCore::units("seed"), 1);
    EXPECT_TRUE(GameCore::is_item("box_banana"));
    EXPECT_FALSE(GameCore::is_item("rock"));
    // Just one box prefix is understood, so a box of boxes is not an item.
    EXPECT_FALSE(GameCore::is_item("box_box_ffb"));
    for (const char* id : {"seed", "fseed", "eseed", "box_seed"}) EXPECT_FALSE(GameCore::sellable(id)) << id;
    for (const char* id : {"ffb", "box_ffb", "log", "hard", "pine", "stick", "banana"})
        EXPECT_TRUE(GameCore::sellable(id)) << id;
    EXPECT_EQ(GameCore::free_bag_slots_text(1), "FREE 1 BAG SLOT");
    EXPECT_EQ(GameCore::free_bag_slots_text(3), "FREE 3 BAG SLOTS");
}

TEST_F(BagTest, AddItemFillsUpToTheCarrierCap) {
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Game.add_item("ffb"));
    EXPECT_TRUE(Game.basket_full());
    EXPECT_FALSE(Game.add_item("ffb"));
    EXPECT_EQ(Game.basket.size(), 5u);
    EXPECT_EQ(Game.stats.get("picked"), 5);
    // Five signals for six calls: the refused add sent none.
    EXPECT_EQ(basket_signals, 5);

    Game.bag_lv = 1;
    EXPECT_EQ(Game.bag_cap(), 8);
    EXPECT_TRUE(Game.add_item("log", false));
    EXPECT_EQ(Game.stats.get("picked"), 5);   // dropped from the bag: not a new pick-up
    // The bag has room at this point, so the refusal comes from the unknown id.
    EXPECT_FALSE(Game.add_item("rock"));
    EXPECT_EQ(Game.basket.size(), 6u);
}

TEST_F(BagTest, ElderSeedIsAnnounced) {
    EXPECT_TRUE(Game.add_item("eseed"));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "FOUND A RARE ITEM: ELDER SEED");
}

TEST_F(BagTest, SellOneSellsFromTheEnd) {
    Game.basket = {"ffb", "log", "seed"};
    // The search runs from the end and passes over the seedling, which cannot be sold.
    EXPECT_EQ(Game.next_sellable(), "log");
    EXPECT_EQ(Game.sell_one(), 30);
    EXPECT_EQ(Game.basket, (Bag{"ffb", "seed"}));
    EXPECT_EQ(Game.money, 30);
    EXPECT_EQ(Game.stats.get("earned"), 30);
    EXPECT_EQ(Game.stats.get("log"), 1);
    EXPECT_EQ(basket_signals, 1);
    EXPECT_EQ(money_signals, 1);

    Game.basket = {"box_ffb", "ffb", "seed", "box_ffb", "seed"};
    EXPECT_EQ(Game.sell_one(), 250);
    // The box nearest the end was sold, and the identical one at the front stayed.
    EXPECT_EQ(Game.basket, (Bag{"box_ffb", "ffb", "seed", "seed"}));
    // Statistics count units under the base id, so one box adds five.
    EXPECT_EQ(Game.stats.get("ffb"), 5);

    Game.basket = {"seed", "fseed"};
    // With nothing to sell the result is 0 and the seedlings stay in the bag.
    EXPECT_EQ(Game.sell_one(), 0);
    EXPECT_EQ(Game.basket.size(), 2u);
    EXPECT_FALSE(Game.has_sellable());
}

// A seedling box is used up in place. It keeps its single slot until the fifth seedling goes,
// unlike other boxes, which spill their remaining units into the bag.
TEST_F(BagTest, SeedlingBoxInAFullBag) {
    Game.basket = {"box_seed", "ffb", "ffb", "ffb", "ffb"};
    EXPECT_TRUE(Game.basket_full());
    EXPECT_EQ(Game.slots_needed_after_take("seed", 1), 0);   // planting never needs room
    EXPECT_TRUE(Game.take_units("seed", 1));
    EXPECT_EQ(Game.count_units("seed"), 4);
    EXPECT_EQ(Game.basket.size(), 5u);
    EXPECT_EQ(Game.seed_box_left(), 4);
    EXPECT_TRUE(Game.take_units("seed", 3));
    EXPECT_EQ(Game.seed_used, 4);
    EXPECT_EQ(Game.seed_box_left(), 1);
    EXPECT_TRUE(Game.take_units("seed", 1));   // the last one empties the box
    EXPECT_EQ(Game.basket, (Bag{"ffb", "ffb", "ffb", "ffb"}));
    // The count must go back to zero with the box, or the next seedling box would start part used.
    EXPECT_EQ(Game.seed_used, 0);
    EXPECT_EQ(Game.seed_box_left(), 0);
    EXPECT_FALSE(Game.take_units("seed", 1));
}

TEST_F(BagTest, LooseSeedlingsGoBeforeTheBox) {
    Game.basket = {"seed", "box_seed", "ffb", "seed"};
    Game.seed_used = 3;
    // Two loose ones plus the 5 - 3 = 2 still in the box.
    EXPECT_EQ(Game.count_units("seed"), 4);
    EXPECT_TRUE(Game.take_units("seed", 3));   // two loose, then the box's fourth
    EXPECT_EQ(Game.basket, (Bag{"box_seed", "ffb"}));
    EXPECT_EQ(Game.seed_used, 4);
    // One seedling is left, and a take is all or nothing: it fails without using that one up.
    EXPECT_FALSE(Game.take_units("seed", 2));
    EXPECT_EQ(Game.seed_used, 4);
}

TEST_F(BagTest, BoxThatWouldOverflowCannotBeOpened) {
    Game.basket = {"box_ffb", "log", "log", "log", "log"};
    // Opening the box frees one slot and leaves four loose bunches: 5 - 1 + 4 = 8 entries against
    // 5 slots, so 3 are missing.
    EXPECT_EQ(Game.slots_needed_after_take("ffb", 1), 3);
    EXPECT_FALSE(Game.room_after_take("ffb", 1));
    EXPECT_FALSE(Game.take_units("ffb", 1));
    EXPECT_EQ(Game.basket.size(), 5u);
    EXPECT_EQ(basket_signals, 0);

    Game.bag_lv = 1;   // 8 slots: 4 loose bunches fit
    EXPECT_TRUE(Game.take_units("ffb", 1));
    // The four bunches left from the box go to the end of the bag, not to the place where the box
    // was.
    EXPECT_EQ(Game.basket, (Bag{"log", "log", "log", "log", "ffb", "ffb", "ffb", "ffb"}));
}

TEST_F(BagTest, SlotsNeededAfterTake) {
    // n units of base are taken and then add new entries are put in; need is how far the result
    // exceeds the 5 slots, never below 0. Taking 6 logs from two boxes leaves 5 - 2 + 4 = 7
    // entries, so need is 2.
    struct Case { Bag bag; int seed_used; const char* base; int n; int add; int need; };
    const Case cases[] = {
        {{"ffb", "ffb", "log", "log", "log"}, 0, "ffb", 2, 0, 0},
        {{"ffb", "log", "log", "log", "log"}, 0, "ffb", 1, 1, 0},
        {{"ffb", "log", "log", "log", "log"}, 0, "ffb", 1, 2, 1},
        {{"box_log", "box_log", "ffb", "ffb", "ffb"}, 0, "log", 6, 0, 2},   // 2 boxes opened, 4 left loose
        {{"box_log", "box_log", "ffb", "ffb", "ffb"}, 0, "log", 10, 0, 0},
        {{"box_seed", "ffb", "ffb", "ffb", "ffb"}, 4, "seed", 1, 1, 0},   // the box empties
        {{"box_seed", "ffb", "ffb", "ffb", "ffb"}, 0, "seed", 1, 1, 1},
        {{"seed", "ffb", "ffb", "ffb", "ffb"}, 0, "seed", 1, 2, 1},
    };
    for (const auto& c : cases) {
        Game.basket = c.bag;
        Game.seed_used = c.seed_used;
        EXPECT_EQ(Game.slots_needed_after_take(c.base, c.n, c.add), c.need)
            << c.base << " n " << c.n << " add " << c.add;
    }
}

TEST_F(BagTest, TakeWoodUsesLooseThenBoxes) {
    Game.basket = {"log", "ffb", "log", "box_pine", "log", "box_pine", "banana"};
    EXPECT_EQ(Game.wood_count(), 13);
    EXPECT_EQ(Game.take_wood(12), 12);   // 3 loose + 5 + 4
    // The one pine left over lies where the boxes were, ahead of the banana, whereas take_units
    // puts leftovers at the end.
    EXPECT_EQ(Game.basket, (Bag{"ffb", "pine", "banana"}));
    EXPECT_EQ(basket_signals, 1);

    // Unlike take_units, this takes what there is and returns the amount, here 1 of the 5 asked
    // for.
    EXPECT_EQ(Game.take_wood(5), 1);
    EXPECT_EQ(Game.basket, (Bag{"ffb", "banana"}));
    EXPECT_EQ(Game.take_wood(5), 0);
    EXPECT_EQ(Game.take_wood(0), 0);
    // The two calls that took nothing sent no signal.
    EXPECT_EQ(basket_signals, 2);

    // No room check: a part-used box can overflow the bag.
    Game.basket = {"box_hard", "ffb", "ffb", "ffb", "ffb"};
    EXPECT_EQ(Game.take_wood(1), 1);
    EXPECT_EQ(Game.basket.size(), 8u);
    EXPECT_EQ(Game.basket[0], "hard");
    // The bag now holds more than its cap, so fullness has to mean at or above the cap, not equal
    // to it.
    EXPECT_TRUE(Game.basket_full());
    EXPECT_FALSE(Game.add_item("ffb"));
}

TEST_F(BagTest, TakeItemsReturnsInBagOrderAndIgnoresBadIndexes) {
    Game.basket = {"ffb", "log", "seed", "banana"};
    // Index 0 is given twice but counts once, and 9 and -1 lie outside the bag and are skipped.
    auto got = Game.take_items({3, 0, 0, 9, -1});
    EXPECT_EQ(got, (Bag{"ffb", "banana"}));
    EXPECT_EQ(Game.basket, (Bag{"log", "seed"}));
    EXPECT_EQ(basket_signals, 1);
    EXPECT_TRUE(Game.take_items({5, -2}).empty());
    EXPECT_TRUE(Game.take_items({}).empty());
    EXPECT_EQ(basket_signals, 1);
}

TEST_F(BagTest, TakingTheOpenedSeedlingBoxGivesItsSeedlings) {
    Game.basket = {"ffb", "box_seed", "log"};
    Game.seed_used = 2;
    auto got = Game.take_items({1, 2});
    // The opened box gives 5 - 2 = 3 loose seedlings, and these come after the other items taken,
    // even though the box stood before the log.
    EXPECT_EQ(got, (Bag{"log", "seed", "seed", "seed"}));
    EXPECT_EQ(Game.seed_used, 0);

    // With another seedling box left, the box comes out whole.
    Game.basket = {"box_seed", "box_seed"};
    Game.seed_used = 2;
    got = Game.take_items({0});
    EXPECT_EQ(got, (Bag{"box_seed"}));
    // The used count stays, now belonging to the box that remains in the bag.
    EXPECT_EQ(Game.seed_used, 2);
}

TEST_F(BagTest, PackTurnsEveryFiveIntoABox) {
    Game.bag_lv = 2;
    Game.basket = {"ffb", "log", "ffb", "ffb", "ffb", "ffb", "ffb", "fseed", "fseed", "fseed", "fseed", "fseed"};
    EXPECT_EQ(Game.pack_items(), 1);
    // The first five of the six bunches are packed, so the one left is the last, behind the log.
    // The five fseed entries stay loose.
    EXPECT_EQ(Game.basket, (Bag{"log", "ffb", "fseed", "fseed", "fseed", "fseed", "fseed", "box_ffb"}));
    EXPECT_EQ(Game.stats.get("packed"), 1);
    EXPECT_EQ(Game.save_requests, 1);
    EXPECT_EQ(Game.pack_items(), 0);
    // Packing nothing asks for no save.
    EXPECT_EQ(Game.save_requests, 1);

    Game.basket = {"log", "log", "log", "log", "log", "ffb", "ffb", "ffb", "ffb", "ffb"};
    // Naming an id limits packing to it; the five bunches could also make a box but are left
    // alone.
    EXPECT_EQ(Game.pack_items("log"), 1);
    EXPECT_EQ(Game.basket, (Bag{"ffb", "ffb", "ffb", "ffb", "ffb", "box_log"}));
    EXPECT_EQ(Game.pack_items("fseed"), 0);
}

TEST_F(BagTest, UnpackLeavesWhatDoesNotFitAndOpensTheSmallSeedlingBox) {
    Game.basket = {"box_ffb", "box_log", "ffb", "box_seed"};
    Game.seed_used = 3;
    Game.stats["packed"] = 2;
    // The bunch box would need 4 - 1 + 5 = 8 slots and stays shut. The seedling box has 2 left,
    // and 4 - 1 + 2 = 5 just fits.
    EXPECT_EQ(Game.unpack_items(), 1);
    EXPECT_EQ(Game.basket, (Bag{"box_ffb", "box_log", "ffb", "seed", "seed"}));
    EXPECT_EQ(Game.seed_used, 0);
    EXPECT_EQ(Game.stats.get("packed"), 1);
    EXPECT_EQ(Game.save_requests, 1);
    EXPECT_EQ(basket_signals, 1);

    Game.bag_lv = 3;   // 16 slots
    EXPECT_EQ(Game.unpack_items(), 2);
    // Two boxes are replaced by ten singles: 5 - 2 + 10 = 13.
    EXPECT_EQ(Game.basket.size(), 13u);
    EXPECT_EQ(Game.stats.get("packed"), 0);   // never below 0
    EXPECT_EQ(Game.unpack_items(), 0);
    EXPECT_EQ(Game.save_requests, 2);
}

}  // namespace
