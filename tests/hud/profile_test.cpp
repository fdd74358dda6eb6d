// The profile screen: its gear cards over the game's state, the experience
// line just after a level and at the top level, the talents line, and the
// router's rules for it.
#include "support/hud_fixture.hpp"
#include "hud/profile_screen.hpp"

namespace {

class Profile : public HudTest {};

TEST_F(Profile, GearCardsFollowWhatThePlayerCarriesAndOwns) {
    struct Case {
        const char* name;
        std::function<void()> setup;
        std::vector<GearCard> want;
    };
    // Blade and bag cards show one more than the stored level: tool_lv 1 is the steel egrek at 2
    // of 3, bag_lv 3 the cargo frame at 4 of 11. The last value is the blade's durability as a
    // fraction, 55/220 = 0.25, and -1 on cards without one.
    const std::vector<Case> cases = {
        {"a new run",
         [] {},
         {{"icon_egrek_1", "IRON EGREK", 1, 3, true, "CHOP 1   DURABILITY 60/60", 1.0},
          {"icon_bag_1", "BASKET", 1, 11, true, "HOLDS 5", -1},
          {"icon_boots", "WORK BOOTS", 0, 1, false, "WALK FASTER", -1},
          {"icon_stone", "WHETSTONE", 0, 1, false, "EGREK WEARS HALF AS FAST", -1}}},
        {"a broken steel blade, a cargo frame and boots",
         [] { Game.tool_lv = 1; Game.tool_dur = 0; Game.bag_lv = 3; Game.flags.insert("boots"); },
         {{"icon_egrek_2_broken", "STEEL EGREK", 2, 3, true, "CHOP 2   DURABILITY 0/120", 0.0},
          {"icon_bag_3", "CARGO FRAME", 4, 11, true, "HOLDS 16", -1},
          {"icon_boots", "WORK BOOTS", 1, 1, true, "WALK FASTER", -1},
          {"icon_stone", "WHETSTONE", 0, 1, false, "EGREK WEARS HALF AS FAST", -1}}},
        {"the master blade worn to a quarter",
         [] { Game.tool_lv = 2; Game.tool_dur = 55; Game.bag_lv = 1; Game.flags.insert("stone"); },
         {{"icon_egrek_3", "MASTER EGREK", 3, 3, true, "CHOP 3   DURABILITY 55/220", 0.25},
          {"icon_bag_2", "BIG BASKET", 2, 11, true, "HOLDS 8", -1},
          {"icon_boots", "WORK BOOTS", 0, 1, false, "WALK FASTER", -1},
          {"icon_stone", "WHETSTONE", 1, 1, true, "EGREK WEARS HALF AS FAST", -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Flags and levels are wiped before the setup runs; otherwise the boots of the second case
        // would still be owned in the third, which expects 0 of 1.
        Game._reset_state();
        c.setup();
        EXPECT_EQ(ProfileScreen::gear_cards(), c.want);
    }
}

TEST_F(Profile, TheExperienceLineCountsWithinTheLevel) {
    struct Case {
        int xp;
        int level;
        const char* text;
        double fill;
    };
    // Level 2 begins at 40 experience and level 3 at 120.
    for (const Case c : {Case{0, 1, "0/40", 0.0}, Case{40, 2, "0/80", 0.0}, Case{60, 2, "20/80", 0.25},
                         Case{119, 2, "79/80", 79.0 / 80}}) {
        SCOPED_TRACE(c.xp);
        // Four earned coins make one experience, so 60 is stored as 240. That is 20 past the start
        // of level 2, in a level 120 - 40 = 80 long, hence "20/80" and a fill of 0.25.
        Game.stats["earned"] = c.xp * 4;
        ASSERT_EQ(Game.level(), c.level);
        EXPECT_EQ(ProfileScreen::xp_text(), c.text);
        EXPECT_DOUBLE_EQ(ProfileScreen::xp_fill(), c.fill);
    }
    hud->_set_menu("profile");
    frames(10);
    EXPECT_TRUE(has_text(drawn(), "TO NEXT LEVEL"));
    // xp_need(n) is where level n + 1 begins, so this is enough for one level past the top, and
    // level() has to stop at MAX_LEVEL.
    Game.stats["earned"] = GameCore::xp_need(GameCore::MAX_LEVEL) * 4;
    ASSERT_EQ(Game.level(), GameCore::MAX_LEVEL);
    EXPECT_EQ(ProfileScreen::xp_text(), "");
    const eng::Canvas c = drawn();
    EXPECT_TRUE(has_text(c, "TOP LEVEL"));
    EXPECT_FALSE(has_text(c, "TO NEXT LEVEL"));
    // The number is written out, not built from MAX_LEVEL, so a change to that constant must
    // change this text too.
    EXPECT_TRUE(has_text(c, "LEVEL 40"));
}

TEST_F(Profile, TheTalentsLineShowsFreePointsInCopper) {
    hud->_set_menu("profile");
    frames(10);
    EXPECT_EQ(ProfileScreen::talents_text(), "0/33");
    EXPECT_EQ(find_text(drawn(), "0/33")->color, GameCore::INK);
    Game.flags.insert("talents");
    Game.stats["earned"] = GameCore::xp_need(3) * 4;   // level 4: three points
    Game.talent_lv["dash"] = 1;
    // The first dash level costs one of the three points, which leaves 2 free, and counts as 1 of
    // the 33. Free points also turn the line from ink to copper.
    EXPECT_EQ(ProfileScreen::talents_text(), "2 POINTS FREE   1/33");
    EXPECT_EQ(find_text(drawn(), "2 POINTS FREE   1/33")->color, HudKit::COPPER);
}

TEST_F(Profile, ABrokenBladeAsksForARepairAndUnboughtGearIsLocked) {
    Game.tool_dur = 0;
    hud->_set_menu("profile");
    frames(10);
    const eng::Canvas c = drawn();
    EXPECT_EQ(find_text(c, "BROKEN - REPAIR IT")->color, HudKit::DEEP_RED);
    int locked = 0;
    for (const auto& t : texts(c)) locked += t.text == "NOT OWNED - TOOL SHOP IN KELABU";
    // A new run owns a blade and a basket but neither boots nor whetstone, so the line is drawn
    // twice.
    EXPECT_EQ(locked, 2);
    EXPECT_EQ(find_text(c, "LV 0/1")->color, HudKit::GREY);
    EXPECT_TRUE(has_text(c, "THE HEIR OF WIRA"));
    EXPECT_TRUE(has_text(c, "QUESTS DONE"));
}

TEST_F(Profile, UseClosesItAndThePanelKeysLeadStraightOn) {
    hud->_set_menu("profile");
    press("interact");
    EXPECT_EQ(hud->menu, "");
    hud->_set_menu("profile");
    press("talents");
    EXPECT_EQ(hud->menu, "talents");
    hud->_set_menu("profile");
    press("bag");
    EXPECT_EQ(hud->menu, "bag");
    hud->_set_menu("profile");
    // Both buttons are tried at the same point inside the panel: left leaves it open, right closes
    // it even there.
    click({300, 200});
    EXPECT_EQ(hud->menu, "profile");
    click({300, 200}, eng::MOUSE_RIGHT);
    EXPECT_EQ(hud->menu, "");
}

}  // namespace
