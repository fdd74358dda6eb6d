// The play overlay on a recorded canvas: which texts it draws where, what
// each menu state leaves out, and the easing of the shown values.
#include "support/hud_fixture.hpp"

namespace {

// Starts each test in a world with a map, a gauge at 80 stamina and the control hint, with the
// first second already played.
class Overlay : public HudTest {
public:
    // make_world builds a new HUD, so label and hint must be set after it or they would be lost
    // with the old one. The 60 frames, at a sixtieth of a second each, let the panels and eased
    // values settle.
    void SetUp() override {
        HudTest::SetUp();
        PlayerGauge g;
        g.stamina = 80;
        make_world(g, true);
        hud->label = "LINDUNG";
        hud->hint = Hud::CONTROL_HINT;
        frames(60);
    }
    PlayOverlay& o() { return hud->overlay; }
    // Some drawn run of text holds these words.
    static bool shows(const eng::Canvas& c, const std::string& words) {
        for (const auto& t : texts(c))
            if (t.text.find(words) != std::string::npos) return true;
        return false;
    }
};

TEST_F(Overlay, PlayShowsEveryPieceInItsPlace) {
    Game.money = 1250;
    Game.basket = {"ffb", "ffb", "log"};
    // Two seconds are enough for the shown money to reach 1250. Read earlier, the canvas would
    // hold a number on its way there.
    frames(120);
    const eng::Canvas c = drawn();
    // The quest card: chip, goal text and the quests key.
    const auto chip = find_text(c, "CHAPTER 1");
    ASSERT_TRUE(chip);
    EXPECT_EQ(chip->x, 6 + 34);
    EXPECT_EQ(chip->y, 5 + 6);
    const auto goal = find_text(c, "TALK TO PAK DARMA BY THE HUT");
    ASSERT_TRUE(goal);
    EXPECT_EQ(goal->y, 5 + 18);
    EXPECT_TRUE(has_text(c, "Q")) << "the quests key cap";
    // The clock pill is centred on x 320.
    const auto clock = find_text(c, "08:00");
    const auto day = find_text(c, "DAY 1");
    ASSERT_TRUE(clock && day);
    // The two texts lie on either side of x 320, since the pill holds both and is centred as a
    // whole.
    EXPECT_LT(clock->x, 320);
    EXPECT_GT(day->x, 320);
    // The place sign ends 4 px right of the minimap.
    const auto sign = find_text(c, "LINDUNG ISLE");
    ASSERT_TRUE(sign);
    // The minimap is 64 px wide from x 566 and so ends at 630, which puts the limit for the sign
    // at 634. The text may begin up to 40 px left of the minimap.
    EXPECT_LT(sign->x + width_of("LINDUNG ISLE"), 634);
    EXPECT_GT(sign->x, 566 - 40);
    // The bag block: counter, money and the item counts.
    EXPECT_TRUE(has_text(c, "3/5"));
    const auto money = find_text(c, "1,25K");
    ASSERT_TRUE(money);
    EXPECT_EQ(money->y, 344);
    // Items are counted by kind: two ffb and one log give a 2 here, while the counter above takes
    // all three against five slots.
    EXPECT_TRUE(has_text(c, "2")) << "two bunches";
    // Experience and the talent hint.
    const auto lv = find_text(c, "LV 1");
    ASSERT_TRUE(lv);
    EXPECT_LT(lv->x, PlayOverlay::_XP_RECT.pos.x);
    EXPECT_TRUE(has_text(c, "TALENT"));
    // The control hint pill.
    EXPECT_TRUE(has_text(c, "MOVE"));
    EXPECT_TRUE(has_text(c, "WASD"));
}

// What each state leaves out of the overlay.
TEST_F(Overlay, MenusHideThePartsOfPlay) {
    // The quota line and the toast need something to show, or their absence under a menu would
    // prove nothing.
    Game._setoran_start();
    hud->toasts._show_banner("BRIDGE MENDED");
    struct Case {
        const char* menu;
        bool xp, quota, toast, card, hint;
    };
    // Talk is the one menu here that keeps the experience bar, and the title is the one that drops
    // the quest card.
    const Case cases[] = {{"", true, true, true, true, true},       {"talk", true, false, false, true, false},
                          {"bag", false, false, false, true, false}, {"pause", false, false, false, true, false},
                          {"ask", false, false, false, true, false}, {"title", false, false, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        hud->_set_menu(c.menu);
        frames(2);
        // Both timers are refilled for each row. Otherwise a text could be missing because its
        // time ran out and not because the menu hides it.
        hud->toasts._banner_t = 2.0;
        hud->_hint_t = 5.0;
        const eng::Canvas cv = drawn();
        EXPECT_EQ(has_text(cv, "LV 1"), c.xp);
        bool quota = false;
        // The quota text goes on after its first word, so this looks for a run that begins with
        // SETORAN.
        for (const auto& t : texts(cv)) quota |= t.text.rfind("SETORAN", 0) == 0;
        EXPECT_EQ(quota, c.quota);
        EXPECT_EQ(has_text(cv, "BRIDGE MENDED"), c.toast);
        EXPECT_EQ(has_text(cv, "CHAPTER 1"), c.card);
        EXPECT_EQ(has_text(cv, "MOVE"), c.hint);
    }
}

TEST_F(Overlay, TheCityHasNoBladeDashStaminaOrMinimap) {
    // Counts the circles drawn around exactly this centre. The labels change from place to place,
    // but the centres are fixed.
    auto circles_at = [](const eng::Canvas& c, eng::Vec2 p) {
        int n = 0;
        for (const auto& d : c.commands()) n += d.kind == eng::DrawKind::Circle && d.points[0] == p;
        return n;
    };
    eng::Canvas c = drawn();
    // The isle is checked first to show that the count finds the circles, so that the zeros below
    // mean something.
    EXPECT_GT(circles_at(c, PlayOverlay::_TOOL_C), 0);
    EXPECT_GT(circles_at(c, PlayOverlay::_DASH_C), 0);
    EXPECT_GT(circles_at(c, PlayOverlay::_MINI_C), 0);
    // A gauge is still passed, so the circles are not missing for want of one. The new HUD needs
    // show_tool and label set again.
    make_world(PlayerGauge{}, false);
    hud->show_tool = false;
    hud->label = "KELABU";
    frames(60);
    c = drawn();
    EXPECT_EQ(circles_at(c, PlayOverlay::_TOOL_C), 0);
    EXPECT_EQ(circles_at(c, PlayOverlay::_DASH_C), 0);
    EXPECT_EQ(circles_at(c, PlayOverlay::_MINI_C), 0);
    EXPECT_TRUE(has_text(c, "KELABU TOWN"));
}

// Each frame moves the shown money by 8 dt of the gap that is left. With dt 0.01 and a gap of 1500
// that is 120 coins, from 2000 to 1880.
TEST_F(Overlay, ShownMoneyFallsByItsGapAndLandsExactly) {
    Game.money = 2000;
    // 8 x 0.25 is 2, more than the whole gap, so a single frame brings the shown money to 2000.
    frame(0.25);
    ASSERT_EQ(o()._money_show, 2000);
    Game.money = 500;   // a purchase of 1500
    frame(0.01);
    EXPECT_NEAR(o()._money_show, 2000 - 1500 * 8 * 0.01, 1e-9);
    frame(0.25);
    EXPECT_EQ(o()._money_show, 500) << "8 x 0.25 of the gap is past it: it lands";
    // Near the end at least 8 dt coins a frame, never past the money.
    Game.money = 503;
    double last = o()._money_show;
    // A share of a shrinking gap alone would never arrive. The least step of 8/60, about 0.13
    // coins, closes the gap of 3 well within 200 frames.
    for (int i = 0; i < 200 && o()._money_show != 503; ++i) {
        frame();
        EXPECT_LE(o()._money_show, 503);
        // The landing step is cut short at the money and may be smaller than the least step, so it
        // is left out of the check.
        if (o()._money_show != 503) {
            EXPECT_GE(o()._money_show - last, 8.0 / 60 - 1e-9);
        }
        last = o()._money_show;
    }
    EXPECT_EQ(o()._money_show, 503);
}

// The frame times run from a fast screen to a half-second stall. The long ones would overshoot if
// the step were not limited, and the short ones would creep without arriving if it had no floor.
TEST_F(Overlay, EasedExperienceAndStaminaLandExactlyAtAnyFrameTime) {
    for (const double dt : {1.0 / 144, 1.0 / 30, 0.1, 0.5}) {
        SCOPED_TRACE(dt);
        Game.stats["earned"] += 37;
        // Starting from 80 this gives 20, 90, 20 and 90, so stamina is eased both down and up.
        world->gauge->stamina = world->gauge->stamina > 50 ? 20 : 90;
        const double xp_want = PlayOverlay::xp_target();
        const double st_want = world->gauge->stamina;
        const double xp0 = o()._xp_show, st0 = o()._stam_show;
        // The limit on frames ends the loop if a value never lands, and the exact comparisons
        // after it then fail.
        for (int i = 0; i < 3000 && (o()._xp_show != xp_want || o()._stam_show != st_want); ++i) {
            frame(dt);
            EXPECT_LE(o()._xp_show, xp_want);
            EXPECT_GE(o()._xp_show, xp0);
            // Stamina can move either way, so it is held to its distance from the target, which
            // must never exceed the distance at the start.
            EXPECT_LE(std::fabs(o()._stam_show - st_want), std::fabs(st0 - st_want));
        }
        EXPECT_EQ(o()._xp_show, xp_want);
        EXPECT_EQ(o()._stam_show, st_want);
    }
}

// Each picked bunch is worth 5 points here: 7 make 35, short of the 40 needed, and 9 make 45,
// which crosses into level 2.
TEST_F(Overlay, ALevelUpFlashesAndTheBarEmptiesFirst) {
    Game.stats["picked"] = 7;   // 35 of 40
    frames(120);
    ASSERT_EQ(Game.level(), 1);
    // Taken just before the level-up, so that the 10 sparks are counted on top of those already
    // alive.
    const size_t sparks_before = hud->kit._sparks.size();
    Game.stats["picked"] = 9;   // 45: level 2
    frame();
    EXPECT_GT(o()._lv_flash, 0.9);
    EXPECT_EQ(hud->kit._sparks.size(), sparks_before + 10);
    // The shown value is measured in levels. For one frame after the level-up it is still under
    // 2.0, and it then climbs to the target.
    EXPECT_LT(o()._xp_show, 2.0) << "still below the new level: the bar shows empty";
    frames(240);
    EXPECT_NEAR(o()._xp_show, PlayOverlay::xp_target(), 1e-12);
    EXPECT_EQ(o()._lv_flash, 0.0);
}

// Below 1000 the number is written out. From there on it is in thousands with a decimal comma and
// two rounded places, so 1999 becomes 2,00K and 123456 becomes 123,46K.
TEST_F(Overlay, MoneyTexts) {
    const std::pair<int, const char*> cases[] = {{0, "0"}, {999, "999"}, {1000, "1,00K"}, {1250, "1,25K"},
                                                 {1999, "2,00K"}, {123456, "123,46K"}};
    for (const auto& [v, want] : cases) EXPECT_EQ(PlayOverlay::money_text(v), want);
}

TEST_F(Overlay, AnOverfullBagShowsWhatIsOverInOrange) {
    // Nine logs in 8 slots read as 8/8 +1: the count stops at the room there is and the rest
    // follows the plus sign.
    Game.bag_lv = 1;   // 8 slots
    Game.basket.assign(9, "log");
    frame();
    const eng::Canvas c = drawn();
    const auto t = find_text(c, "8/8 +1");
    ASSERT_TRUE(t);
    bool orange = false;
    // The orange is a rectangle, not the colour of the text. It must cover the 7 px height of the
    // text from top to bottom, and its x is not checked.
    for (const auto& d : c.commands())
        orange |= d.kind == eng::DrawKind::Rect && d.color == HudKit::ORANGE && d.rect.pos.y <= t->y &&
                  d.rect.pos.y + d.rect.size.y >= t->y + 7;
    EXPECT_TRUE(orange);
}

TEST_F(Overlay, ALevelLockedGoalShowsTheLevelInOrange) {
    Game.goal = 10;   // chapter 4 opens at level 3
    ASSERT_GT(Game.goal_locked(), 0);
    // Nine picked bunches give 45 points and level 2, one short of the level needed, so the side
    // text reads 2/3.
    Game.stats["picked"] = 9;   // level 2
    frames(30);
    const eng::Canvas c = drawn();
    const auto side = find_text(c, "LV 2/3");
    ASSERT_TRUE(side);
    EXPECT_EQ(side->color, HudKit::ORANGE);
    EXPECT_TRUE(has_text(c, "REACH LEVEL 3 TO UNLOCK"));
}

// The progress moves out of the goal line into a text of its own, so the line stays the same while
// the count rises.
TEST_F(Overlay, ACountedGoalLosesItsCountToTheSideText) {
    Game.goal = 1;   // harvest 3 ripe bunches
    Game.stats["picked"] = 1;
    frames(30);
    const eng::Canvas c = drawn();
    EXPECT_TRUE(has_text(c, "HARVEST 3 RIPE BUNCHES"));
    EXPECT_TRUE(has_text(c, "1/3"));
}

// Checks the wrapping alone, without drawing. Translated lines can be longer than the English
// ones, so both languages go through the same limits.
TEST_F(Overlay, EveryGoalLineShowsWholeInBothLanguages) {
    std::vector<std::string> lines;
    for (int g = 0; g < int(GameCore::GOALS.size()); ++g) lines.push_back(GameCore::GOALS[size_t(g)].text);
    // The lines after the last goal keep their count.
    lines.push_back("LINDUNG IS BEHIND YOU");
    lines.push_back("THE ISLES BREATHE AGAIN");
    lines.push_back("SEASON OF MENDING: PLANT FOREST SEEDLINGS  10/10");
    lines.push_back("REACH LEVEL 10 TO UNLOCK");
    for (const char* lang : {"en", "id"}) {
        Game.lang = lang;
        for (const std::string& line : lines) {
            const std::string text = Game.t(line);
            SCOPED_TRACE(std::string(lang) + ": " + text);
            const std::vector<std::string> got = PlayOverlay::_qc_lines(text);
            // The card has room for two lines, so a new goal or translation that needs a third
            // fails here.
            ASSERT_LE(got.size(), 2u);
            std::string joined;
            // The lines are put back together with single spaces and must equal the full text. A
            // dropped word or a shortened ending shows up as a difference.
            for (const std::string& l : got) {
                EXPECT_LE(Game.text_width(l), PlayOverlay::_QC_TEXT_MAX);
                joined += (joined.empty() ? "" : " ") + l;
            }
            EXPECT_EQ(joined, text) << "nothing is cut";
        }
    }
}

// The Indonesian text of the first goal is too wide for one line. The card grows by _QC_LINE, and
// what hangs below it has to move down too.
TEST_F(Overlay, ALongGoalLineTakesASecondLineAndTheGuidePillGoesUnderIt) {
    Game.lang = "id";
    Game.goal = 0;
    Game.guide = "story";
    frames(30);
    const eng::Canvas c = drawn();
    const auto first = find_text(c, "BICARA DENGAN PAK DARMA DI");
    const auto second = find_text(c, "DEKAT PONDOK");
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->x, first->x);
    EXPECT_EQ(second->y, first->y + PlayOverlay::_QC_LINE);
    // The pill is looked up through Game.t because it is drawn in the chosen language.
    const auto pill = find_text(c, Game.t("GUIDE ON"));
    ASSERT_TRUE(pill);
    EXPECT_GT(pill->y, second->y + 8) << "the pill sits under the taller card";
}

TEST_F(Overlay, TheFpsLabelKeepsClearOfTheBarsAndTheBasket) {
    // The label is drawn alone on an empty canvas, then its box is compared with the fixed areas
    // of the overlay.
    eng::Canvas c;
    Game.draw_fps_label(c, "FPS 144");
    const auto t = find_text(c, "FPS 144");
    ASSERT_TRUE(t);
    // The box is built from the measured width of a three-digit rate and a height of 8 px.
    const eng::Rect2 r{t->x, t->y, double(Game.text_width("FPS 144")), 8};
    EXPECT_GE(r.pos.y + r.size.y, GameCore::VH - 12) << "at the bottom of the screen";
    for (const eng::Rect2& other : {PlayOverlay::_XP_RECT, PlayOverlay::_TAL_BTN, PlayOverlay::_BAG_HIT})
        EXPECT_FALSE(r.intersects(other)) << other.pos.x << "," << other.pos.y;
}

TEST_F(Overlay, TheGuidePillPushesTheQuotaLineDown) {
    Game._setoran_start();
    // Draws anew at each call and returns the y of the quota line, or -1 when there is none. The
    // check on before rules out comparing with a line that was not drawn.
    auto quota_y = [&] {
        for (const auto& t : texts(drawn()))
            if (t.text.rfind("SETORAN", 0) == 0) return t.y;
        return -1.0;
    };
    const double before = quota_y();
    ASSERT_GT(before, 0);
    Game.guide = "story";
    frame();
    EXPECT_EQ(quota_y(), before + 14);
    EXPECT_TRUE(has_text(drawn(), "GUIDE ON"));
}

TEST_F(Overlay, PadAndTouchDrawNoKeyCapsAndTheirOwnControlHint) {
    Game.inp->set_scheme("pad");
    // Restarts the hint's time so that it cannot have faded before the pad and touch screens are
    // drawn.
    hud->_hint_t = 5;
    frame();
    eng::Canvas c = drawn();
    EXPECT_FALSE(has_text(c, "Q"));
    EXPECT_FALSE(has_text(c, "TALENT"));
    // The word STICK replaces WASD, so the hint follows the scheme although hud->hint was never
    // changed.
    EXPECT_TRUE(has_text(c, "STICK"));
    EXPECT_FALSE(has_text(c, "WASD"));
    Game.inp->set_scheme("touch");
    frame();
    c = drawn();
    EXPECT_TRUE(has_text(c, "JOYSTICK"));
    const auto j = find_text(c, "JOYSTICK");
    EXPECT_LT(j->y, 100) << "the hint goes to the top on touch screens";
}

TEST_F(Overlay, TheHintFadesOutOverItsLastSecondInPlayOnly) {
    hud->_hint_t = 3;
    hud->_set_menu("bag");
    // Ten seconds pass here, over three times what the hint has left, and the timer must still
    // read exactly 3.
    frames(600);
    EXPECT_EQ(hud->_hint_t, 3) << "no time passes for the hint under a menu";
    hud->_set_menu("");
    // 150 frames are 2.5 seconds, which leaves 0.5 of the 3. The 60 after them outlast that rest.
    frames(150);
    EXPECT_NEAR(hud->_hint_t, 0.5, 1e-9);
    frames(60);
    EXPECT_FALSE(has_text(drawn(), "MOVE"));
}

TEST_F(Overlay, GainsSparkOverTheMoneyAndTheBasketButNotOnTheFirstFrame) {
    Game.money = 700;
    Game.basket = {"ffb"};
    // The new HUD first meets the world with 700 coins and one item in it. Compared with zero
    // these would look like gains, so the first frame must not spark.
    make_world(PlayerGauge{}, true);
    frame();
    EXPECT_TRUE(hud->kit._sparks.empty()) << "the first frame takes the values as they are";
    Game.money += 10;
    frame();
    EXPECT_EQ(hud->kit._sparks.size(), 6u);
    Game.basket.push_back("log");
    frame();
    // The 6 sparks of the money are one frame old and still alive, and the basket adds 4.
    EXPECT_EQ(hud->kit._sparks.size(), 10u);
    frames(60);
    EXPECT_TRUE(hud->kit._sparks.empty()) << "sparks live half a second at most";
}

// The hint joins a phrase about the arrow with a key. The first drops out when the world has no
// marker, and the second stays.
TEST_F(Overlay, FollowTheArrowIsSaidOnlyWhileAnArrowIsDrawn) {
    hud->hint = "@TOAST_GUIDE FOLLOW THE ARROW   E USE";
    hud->_hint_t = 5;
    world->marker = eng::Rect2{300, 100, 12, 30};
    frames(30);
    eng::Canvas c = drawn();
    EXPECT_TRUE(shows(c, "ARROW"));
    // The target where the player stands (the landing at night): no arrow, so
    // the hint keeps only its key.
    world->marker.reset();
    frame();
    c = drawn();
    EXPECT_FALSE(shows(c, "ARROW"));
    EXPECT_TRUE(shows(c, "USE"));
}

// The missing sum is the price less the money, 300 - 250 = 50. Having exactly 300 is enough, so
// the line is gone at the price itself and not one coin above it.
TEST_F(Overlay, APurchaseThePlayerCannotPayForYetSaysHowManyCoinsAreMissing) {
    Game.goal = 4;   // the big basket, 300 coins
    Game.money = 250;
    frames(30);
    eng::Canvas c = drawn();
    EXPECT_TRUE(shows(c, "EARN 50 MORE COINS"));
    Game.money = 300;
    frames(2);
    EXPECT_FALSE(shows(drawn(), "EARN")) << "paid for: nothing more to earn";
}

}  // namespace
