/*
 * Checks the tool, bag and shop rules by setting fields on the shared Game object, calling one
 * rule and comparing purse, durability and signal counts afterwards. The fixture's counters
 * (money_signals, basket_signals, notices) run on through a test, so each expected count is the
 * total so far and the order of calls matters. The last tests move from prices to looks: Sheets
 * builds two tiny images that PlayerSheets::recolor turns into tier colours, first directly and
 * then through Game.player_tex and its cache.
 */
#include "rules_fixture.hpp"
#include "engine/image/index_file.hpp"

namespace {

class ToolsTest : public RulesTest {};

// Full durability is 60, 120 and 220 by level, and the price factor is 1, 1.6 and 2.2. The shop
// charges for points missing from full, the field repair only for points missing from half. Both
// round up, then apply the minimum of 5, and cost 0 when nothing is missing. Rounding needs care:
// 110 x 0.5 x 2.2 should be 121, but with 2.2 as a double it lands just above, and a plain ceil
// would give 122.
TEST_F(ToolsTest, RepairCosts) {
    struct { int lv; int dur; int repair; int field; } cases[] = {
        {0, 0, 30, 27},     // 60 x 0.5; (30 - 0) x 0.9
        {0, 60, 0, 0},
        {0, 59, 5, 0},      // at least 5
        {0, 29, 16, 5},     // 15.5 up; 0.9 -> 5
        {1, 0, 96, 87},     // 120 x 0.5 x 1.6; 60 x 0.9 x 1.6 = 86.4 up
        {2, 200, 22, 0},    // 20 x 0.5 x 2.2
        {2, 110, 121, 0},   // at half or better the field repair is not needed
        {2, 109, 123, 5},   // 122.1 up; 1.98 up to 2, then at least 5
        {2, 0, 242, 218},   // 110 x 0.9 x 2.2 = 217.8 up
    };
    for (auto c : cases) {
        Game.tool_lv = c.lv;
        Game.tool_dur = c.dur;
        EXPECT_EQ(Game.repair_cost(), c.repair) << c.lv << "/" << c.dur;
        EXPECT_EQ(Game.field_repair_cost(), c.field) << c.lv << "/" << c.dur;
    }
}

TEST_F(ToolsTest, ShopRepairFullAndPartial) {
    Game.tool_dur = 0;
    // The full repair costs 30 for 60 points, so 10 coins buy a third of it: 20 points.
    Game.money = 10;
    EXPECT_TRUE(Game.repair());
    EXPECT_EQ(Game.tool_dur, 20);
    EXPECT_EQ(Game.money, 0);
    EXPECT_EQ(money_signals, 1);
    EXPECT_FALSE(Game.repair());   // no money

    Game.money = 100;
    EXPECT_TRUE(Game.repair());    // cost 20
    EXPECT_EQ(Game.tool_dur, 60);
    EXPECT_EQ(Game.money, 80);
    EXPECT_FALSE(Game.repair());   // whole
    // One signal for each repair that took money; the refused ones add none.
    EXPECT_EQ(money_signals, 2);

    // A tiny purse still mends at least one point.
    Game.tool_lv = 2;
    // A full repair is 242 coins for 220 points, so one coin is worth about 0.9 of a point, which
    // would round down to nothing.
    Game.tool_dur = 0;
    Game.money = 1;
    EXPECT_TRUE(Game.repair());
    EXPECT_EQ(Game.tool_dur, 1);
    EXPECT_EQ(Game.money, 0);
}

// Unlike the shop, a short purse does not shrink the result: 3 coins of the 27 asked still bring
// the blade to half, 30 of 60.
TEST_F(ToolsTest, FieldRepairToHalf) {
    Game.tool_dur = 0;
    Game.money = 3;
    EXPECT_TRUE(Game.field_repair());   // cost 27, pays what it can
    EXPECT_EQ(Game.money, 0);
    EXPECT_EQ(Game.tool_dur, 30);
    EXPECT_FALSE(Game.field_repair());
    // Back below half, since a field repair at 30 is refused whatever the purse holds.
    Game.tool_dur = 10;
    Game.money = 50;
    EXPECT_TRUE(Game.field_repair());   // (30 - 10) x 0.9 = 18
    EXPECT_EQ(Game.money, 32);
    EXPECT_EQ(Game.tool_dur, 30);
    EXPECT_EQ(money_signals, 2);
}

TEST_F(ToolsTest, WearWithAndWithoutWhetstone) {
    Game.use_tool(1);
    EXPECT_EQ(Game.tool_dur, 59);
    Game.use_tool(3);
    EXPECT_EQ(Game.tool_dur, 56);
    // With this flag wear is halved, and the fraction is carried to the next use instead of being
    // rounded away.
    Game.flags.insert("stone");
    std::vector<int> drops;
    // Each use adds 0.5, so the durability drops on every second use: 56, 55, 55, 54 after the
    // first leaves it at 56.
    for (int i = 0; i < 4; ++i) {
        const int before = Game.tool_dur;
        Game.use_tool(1);
        drops.push_back(before - Game.tool_dur);
    }
    EXPECT_EQ(drops, (std::vector<int>{0, 1, 0, 1}));
    Game.use_tool(3);   // 1.5: one now, the half kept
    EXPECT_EQ(Game.tool_dur, 53);
    // 0.5 kept from the last use plus 0.5 now makes a whole point.
    Game.use_tool(1);
    EXPECT_EQ(Game.tool_dur, 52);
}

TEST_F(ToolsTest, BreakingAndTheBrokenBlade) {
    Game.tool_dur = 2;
    EXPECT_DOUBLE_EQ(Game.swing_cost(), 12.0);
    // More wear than the 2 points left: durability stops at 0 and does not go negative.
    Game.use_tool(5);
    EXPECT_EQ(Game.tool_dur, 0);
    EXPECT_TRUE(Game.tool_broken());
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "EGREK BROKEN - SEE DARMA OR UJANG");
    EXPECT_EQ(audio.played, (std::vector<std::string>{"break"}));
    // The broken blade swings at 0.6 of the usual 12. The tolerance allows for the product not
    // being exactly 7.2 in doubles.
    EXPECT_NEAR(Game.swing_cost(), 7.2, 1e-12);
    EXPECT_EQ(Game.tool_icon(), "icon_egrek_1_broken");
    Game.use_tool(5);
    EXPECT_EQ(Game.tool_dur, 0);
    EXPECT_EQ(notices.size(), 1u);   // breaks once

    Game.audio = nullptr;   // no sound service: still breaks, silently
    Game.tool_dur = 1;
    Game.use_tool(1);
    EXPECT_TRUE(Game.tool_broken());
}

TEST_F(ToolsTest, ToolIcons) {
    // The icon number is the level plus one, and the broken suffix appears only at 0; a single
    // point left still shows a whole tool.
    struct { int lv; int dur; const char* icon; } cases[] = {
        {0, 60, "icon_egrek_1"}, {1, 5, "icon_egrek_2"}, {2, 1, "icon_egrek_3"}, {2, 0, "icon_egrek_3_broken"}};
    for (auto c : cases) {
        Game.tool_lv = c.lv;
        Game.tool_dur = c.dur;
        EXPECT_EQ(Game.tool_icon(), c.icon);
    }
}

TEST_F(ToolsTest, BuyToolAndBag) {
    Game.tool_dur = 3;
    Game.money = 449;
    EXPECT_FALSE(Game.buy_tool());
    // Exactly the price of both remaining tiers. Each new tool arrives at its own full durability,
    // so the 3 points left on the old one do not carry over.
    Game.money = 450 + 1400;
    EXPECT_TRUE(Game.buy_tool());
    EXPECT_EQ(Game.tool_lv, 1);
    EXPECT_EQ(Game.tool_dur, 120);
    EXPECT_TRUE(Game.buy_tool());
    EXPECT_EQ(Game.tool_lv, 2);
    EXPECT_EQ(Game.tool_dur, 220);
    EXPECT_EQ(Game.money, 0);
    Game.money = 100000;
    EXPECT_FALSE(Game.buy_tool());   // last tier
    EXPECT_EQ(money_signals, 2);
    EXPECT_EQ(basket_signals, 0);
    EXPECT_EQ(Game.save_requests, 0);   // the shop saves, not the purchase

    Game.money = 300;
    EXPECT_TRUE(Game.buy_bag());
    EXPECT_EQ(Game.bag_lv, 1);
    EXPECT_EQ(Game.bag_cap(), 8);
    EXPECT_EQ(Game.money, 0);
    // A larger bag signals the basket although its contents are the same, because the capacity
    // changed.
    EXPECT_EQ(basket_signals, 1);
    EXPECT_FALSE(Game.buy_bag());
    // Level 10 is the last one, so even a full purse is refused.
    Game.bag_lv = 10;
    Game.money = 1000000;
    EXPECT_FALSE(Game.buy_bag());
    EXPECT_EQ(Game.bag_cap(), 100);
}

TEST_F(ToolsTest, BuyExtrasOnce) {
    Game.money = 1199;
    EXPECT_TRUE(Game.buy_extra("boots"));
    EXPECT_TRUE(Game.has_flag("boots"));
    EXPECT_EQ(Game.money, 699);
    EXPECT_FALSE(Game.buy_extra("stone"));   // 700
    // The 699 coins left would cover the price of 500, so the refusal comes from owning them
    // already.
    EXPECT_FALSE(Game.buy_extra("boots"));   // owned
    EXPECT_FALSE(Game.buy_extra("hat"));
    Game.money = 700;
    EXPECT_TRUE(Game.buy_extra("stone"));
    EXPECT_EQ(Game.money, 0);
    EXPECT_EQ(money_signals, 2);
}

TEST_F(ToolsTest, BuySeedlings) {
    struct { int money; int bag; const char* seed; const char* fseed; } cases[] = {
        {19, 0, "NOT ENOUGH COINS", "NOT ENOUGH COINS"},
        {20, 5, "YOUR BAG IS FULL", "NOT ENOUGH COINS"},
        {120, 5, "YOUR BAG IS FULL", "YOUR BAG IS FULL"},
        {20, 0, "", "NOT ENOUGH COINS"},
        {119, 4, "", "NOT ENOUGH COINS"},
    };
    // The purse is checked before the bag: with 20 coins and a full bag of 5, the seed at 20
    // reports the bag, while the fseed at 120 reports the coins.
    for (auto c : cases) {
        Game.money = c.money;
        Game.basket.assign(size_t(c.bag), "ffb");
        EXPECT_EQ(Game.buy_seed(), c.seed) << c.money << "/" << c.bag;
        const int after_seed = Game.money;
        Game.money = c.money;
        // Refilled because a seed bought above takes a place: from 4 items the bag would now be
        // full and hide the coin message.
        Game.basket.assign(size_t(c.bag), "ffb");
        EXPECT_EQ(Game.buy_fseed(), c.fseed) << c.money << "/" << c.bag;
        if (std::string(c.seed).empty()) EXPECT_EQ(after_seed, c.money - 20);
        else EXPECT_EQ(after_seed, c.money);
    }
    Game.money = 140;
    Game.basket.clear();
    EXPECT_EQ(Game.buy_seed(), "");
    EXPECT_EQ(Game.buy_fseed(), "");
    EXPECT_EQ(Game.basket, (std::vector<std::string>{"seed", "fseed"}));
    EXPECT_EQ(Game.money, 0);
    // Bought seedlings go into the basket but do not count as picked.
    EXPECT_EQ(Game.stats.get("picked"), 0);
}

// A 20 by 3 fixture: blade steel at x 2, light and middle pixels around it.
struct Sheets {
    eng::Image armed{20, 3}, unarmed{20, 3};
    Sheets() {
        // Packs colour and alpha as 0xRRGGBBAA, opaque unless told otherwise.
        auto px = [](eng::Image& im, int x, int y, uint32_t rgb, uint32_t a = 0xff) { im.set_rgba(x, y, (rgb << 8) | a); };
        px(armed, 2, 1, 0x8497a8);   // steel
        px(armed, 4, 1, 0xf6efe0);   // light edge near the steel
        px(armed, 5, 1, 0xd9d2c5);   // middle shade near the steel
        px(armed, 3, 1, 0xd9d2c5);   // also on the unarmed body: clothes
        px(unarmed, 3, 1, 0xd9d2c5);
        // Five columns from the steel at x 2, the last column inside the square.
        px(armed, 7, 0, 0xf6efe0);   // unarmed has another colour there
        px(unarmed, 7, 0, 0x112233);
        px(armed, 8, 1, 0xf6efe0);   // six columns off: just outside the square
        px(armed, 12, 1, 0xf6efe0);  // too far from the blade
        // Were this taken for steel, the light pixels at x 8 and x 12 would fall within its square
        // and be repainted too.
        px(armed, 9, 2, 0x8497a8, 0x70);   // faint steel is not steel
        px(armed, 0, 0, 0x2f8a3e);   // any other colour stays
    }
};

TEST_F(ToolsTest, RecolourPaintsOnlyTheBlade) {
    Sheets s;
    struct { int tier; uint32_t steel, light, middle; } tiers[] = {
        {1, 0x2b6c8a, 0x9ad6c8, 0x4fa6b0}, {2, 0xd9502a, 0xf7c552, 0xf08a2e}};
    for (auto t : tiers) {
        eng::Image out = PlayerSheets::recolor(s.armed, s.unarmed, t.tier);
        EXPECT_EQ(out.rgba(2, 1), (t.steel << 8) | 0xff) << t.tier;
        EXPECT_EQ(out.rgba(4, 1), (t.light << 8) | 0xff);
        EXPECT_EQ(out.rgba(5, 1), (t.middle << 8) | 0xff);
        EXPECT_EQ(out.rgba(7, 0), (t.light << 8) | 0xff);
        EXPECT_EQ(out.rgba(3, 1), s.armed.rgba(3, 1));     // clothes kept
        EXPECT_EQ(out.rgba(8, 1), s.armed.rgba(8, 1));     // outside the 11 by 11 square
        EXPECT_EQ(out.rgba(12, 1), s.armed.rgba(12, 1));   // far from steel
        EXPECT_EQ(out.rgba(9, 2), s.armed.rgba(9, 2));
        EXPECT_EQ(out.rgba(0, 0), s.armed.rgba(0, 0));
    }
    EXPECT_EQ(PlayerSheets::recolor(s.armed, s.unarmed, 0).bytes(), s.armed.bytes());

    // Sheets of different sizes: every light pixel near the blade is blade.
    eng::Image out = PlayerSheets::recolor(s.armed, eng::Image(4, 4), 1);
    EXPECT_EQ(out.rgba(3, 1), (0x4fa6b0u << 8) | 0xff);
}

TEST_F(ToolsTest, PlayerSheetByTier) {
    Sheets s;
    std::map<std::string, std::shared_ptr<eng::Texture>> texs = {
        {"player", eng::Texture::from_image(s.armed, "player")},
        {"player_unarmed", eng::Texture::from_image(s.unarmed, "player_unarmed")},
        {"player_broken", eng::Texture::from_image(eng::Image(2, 2), "player_broken")}};
    int loads = 0;
    // Captures texs by reference, so replacing the map later changes what this same source
    // returns.
    Game.player_sheets.source = [&](const std::string& n) { ++loads; return texs[n]; };
    EXPECT_EQ(Game.player_tex(), texs["player"]);
    EXPECT_EQ(Game.player_tex(true), texs["player_broken"]);
    Game.tool_lv = 2;
    auto t2 = Game.player_tex();
    ASSERT_TRUE(t2);
    EXPECT_EQ(t2->rgba_at(2, 1), (0xd9502au << 8) | 0xff);
    const int after_build = loads;
    EXPECT_EQ(Game.player_tex(), t2);   // built once per tier
    EXPECT_EQ(loads, after_build);

    // Sheets read as indices into their colours (as the game reads them)
    //    give the very same tier sheet.
    auto indexed = [](const eng::Image& img, const char* name) {
        auto idx = eng::index_rgba(img.bytes().data(), img.width(), img.height());
        return idx ? eng::Texture::indexed(std::move(*idx), name) : nullptr;
    };
    texs = {{"player", indexed(s.armed, "player")}, {"player_unarmed", indexed(s.unarmed, "player_unarmed")}};
    ASSERT_TRUE(texs["player"] && texs["player_unarmed"]);
    // Without this the tier 2 sheet built earlier would be returned and the indexed sheets never
    // read.
    Game.player_sheets.cache.clear();
    auto t2i = Game.player_tex();
    ASSERT_TRUE(t2i && t2i != t2);
    // The two textures store their pixels differently, so the resolved colours are compared.
    EXPECT_EQ(t2i->colours().bytes(), t2->colours().bytes());

    Game.player_sheets.source = nullptr;
    Game.tool_lv = 0;
    auto stand_in = Game.player_tex();
    ASSERT_TRUE(stand_in);
    EXPECT_EQ(stand_in->width(), 16);
}

}  // namespace
