// The talents screen: the node states, stepping through the tree, the
// button's labels, learning and its refusals, the coach from the lesson on,
// the lesson banner, the locked card and its guide, and the panel drawn.
#include "support/hud_fixture.hpp"
#include "hud/talents_screen.hpp"

namespace {

// Picked items give 5 experience each: the experience where a level begins.
void set_level(int lv) { Game.stats["picked"] = lv <= 1 ? 0 : GameCore::xp_need(lv - 1) / 5; }

class Talents : public HudTest {
public:
    TalentsScreen* tal() { return hud->screen_as<TalentsScreen>("talents"); }
    // Opens the screen and then clears the sounds, so that counts in the tests leave out the
    // opening itself. The pointer returned belongs to the hud.
    TalentsScreen* open() {
        hud->_set_menu("talents");
        audio.played.clear();
        return tal();
    }
    // Ends the message on show, so that a full time read later must come from a new message.
    void say_clear() { hud->kit._msg_t = 0; }
};

TEST_F(Talents, NodeStatesFirstMatchWins) {
    struct Case {
        const char* name;
        bool open;
        int level;
        std::map<std::string, int> learned;
        const char* id;
        const char* want;
    };
    // The order of the checks shows in pairs. Level 9 with talents closed is still "locked". Heavy
    // at level 3 is "level" even when points are short, and "need" once level 4 is reached. With
    // one level of heavy already learned, the same level 3 gives "owned".
    const std::vector<Case> cases = {
        {"closed talents", false, 9, {}, "dash", "locked"},
        {"heavy waits for level 4", true, 3, {}, "heavy", "level"},
        {"trade waits for level 5", true, 4, {}, "trade", "level"},
        {"a learned talent needs only level 3", true, 3, {{"heavy", 1}}, "heavy", "owned"},
        {"top level", true, 9, {{"wide", 3}}, "wide", "max"},
        {"affordable", true, 4, {}, "wind", "can"},
        {"learned, next too dear", true, 3, {{"dash", 2}}, "dash", "owned"},
        {"not learned, too dear", true, 3, {{"wind", 2}}, "heavy", "level"},
        {"not learned, too dear at its level", true, 4, {{"wind", 2}, {"dash", 1}}, "heavy", "need"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game._reset_state();
        if (c.open) Game.flags.insert("talents");
        // Has to follow the reset, which would wipe the stat that carries the level.
        set_level(c.level);
        Game.talent_lv = c.learned;
        EXPECT_EQ(TalentsScreen::_tal_state(c.id), c.want);
    }
}

TEST_F(Talents, KeysStepThroughTheTreeWithoutWrapping) {
    struct Case {
        int from;
        const char* move;
        int to;
    };
    // Node 0 stands alone at the top, with 1 to 4 below it and 5 to 8 below those. Down therefore
    // adds 4, as from 3 to 7, and up takes 4 away, except that the first row leads to 0 and 0
    // leads down to 1. At an edge the step returns where it started.
    const std::vector<Case> cases = {
        {0, "move_left", 0},  {0, "move_right", 0}, {0, "move_up", 0},    {0, "move_down", 1},
        {1, "move_left", 1},  {1, "move_right", 2}, {1, "move_up", 0},    {1, "move_down", 5},
        {2, "move_up", 0},    {3, "move_down", 7},  {4, "move_right", 4}, {4, "move_left", 3},
        {5, "move_left", 5},  {5, "move_up", 1},    {5, "move_down", 5},  {6, "move_up", 2},
        {7, "move_right", 8}, {8, "move_right", 8}, {8, "move_down", 8},  {8, "move_up", 4},
    };
    Game.flags.insert("talents");
    set_level(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.move) + " from " + std::to_string(c.from));
        EXPECT_EQ(TalentsScreen::step(c.from, c.move), c.to);
        // -1 means no coach. Talents just opened with nothing spent would start it, and it would
        // take the key presses meant for the tree.
        open()->_tal_coach = -1;
        tal()->_tal_sel = c.from;
        press(c.move);
        EXPECT_EQ(tal()->_tal_sel, c.to);
        // A press that stays on the same node is silent.
        EXPECT_EQ(audio.count("ui_move"), c.to != c.from ? 1 : 0);
    }
}

TEST_F(Talents, TheButtonSaysWhatAPressWouldDo) {
    struct Case {
        const char* name;
        int level, spent_dash;   // dash levels bought, spending their points
        int node;
        const char* label;
        bool enabled;
    };
    // Points are the level minus one, and level n of dash costs n. At level 4 with dash at 2, 3 -
    // (1 + 2) = 0 are free and the next costs 3, so three are missing. At level 3 with dash at 1,
    // one is free against a price of 2, so one is missing.
    const std::vector<Case> cases = {
        {"learn for one", 3, 0, 0, "LEARN - 1 POINT", true},
        {"learn heavy for two", 4, 0, 4, "LEARN - 2 POINTS", true},
        {"upgrade for two", 4, 1, 0, "UPGRADE TO LV 2 - 2 POINTS", true},
        {"one point short", 3, 1, 0, "NEED 1 MORE POINT", false},
        {"heavy before its level", 3, 1, 4, "REQUIRES PLAYER LEVEL 4", false},
        {"three short", 4, 2, 0, "NEED 3 MORE POINTS", false},
        {"top level", 9, 3, 0, "MAX LEVEL", false},
        {"trade at level 4", 4, 0, 8, "REQUIRES PLAYER LEVEL 5", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game._reset_state();
        Game.flags.insert("talents");
        set_level(c.level);
        // Free points are worked out from the learned levels, so writing the level here also
        // spends its points.
        if (c.spent_dash) Game.talent_lv["dash"] = c.spent_dash;
        EXPECT_EQ(TalentsScreen::button_label(c.node), c.label);
        EXPECT_EQ(TalentsScreen::button_enabled(c.node), c.enabled);
    }
}

TEST_F(Talents, RefusalsExplainThemselvesAndChangeNothing) {
    struct Case {
        const char* name;
        std::function<void()> setup;
        int node;
        const char* msg;
    };
    const std::vector<Case> cases = {
        {"talents closed", [] { set_level(3); }, 0, "TALK TO PAK DARMA FIRST"},
        {"level too low", [] { Game.flags.insert("talents"); set_level(4); }, 8, "REQUIRES PLAYER LEVEL 5"},
        {"top level", [] { Game.flags.insert("talents"); set_level(9); Game.talent_lv["reach"] = 3; }, 2,
         "ALREADY AT TOP LEVEL"},
        {"one point, two needed", [] { Game.flags.insert("talents"); set_level(3); Game.talent_lv["dash"] = 1; }, 0,
         "NOT ENOUGH TALENT POINTS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game._reset_state();
        c.setup();
        open();
        // Both are noted after open(), so anything the opening changes is not blamed on the
        // refusal.
        const auto before = Game.talent_lv;
        const int saves = Game.save_requests;
        say_clear();
        // Called directly, because a press could go to the coach, which these cases do not switch
        // off.
        tal()->_tal_learn(c.node);
        EXPECT_EQ(hud->kit._msg, c.msg);
        // No frame has run since the refusal, so the message still has its full time: 1.6 s here
        // against 2.0 s when something is learned.
        EXPECT_NEAR(hud->kit._msg_t, 1.6, 1e-9);
        EXPECT_EQ(audio.count("deny"), 1);
        EXPECT_EQ(Game.talent_lv, before);
        EXPECT_EQ(Game.save_requests, saves);
    }
}

TEST_F(Talents, LearningFlashesTheNodeNamesTheLevelAndSaves) {
    Game.flags.insert("talents");
    // Marks the coach as done, so that the press below reaches the learn button.
    Game.flags.insert("tal_guided");
    set_level(4);
    open()->_tal_sel = 1;   // second wind
    const int saves = Game.save_requests;
    press("interact");
    EXPECT_EQ(Game.tal("wind"), 1);
    EXPECT_EQ(hud->kit._msg, "SECOND WIND - LEVEL 1");
    EXPECT_NEAR(hud->kit._msg_t, 2.0, 1e-9);
    EXPECT_EQ(hud->kit._flash_i, 1);
    EXPECT_NEAR(hud->kit._flash_t, 0.3, 1e-9);
    EXPECT_EQ(tal()->_tal_learn_k, 1);
    EXPECT_EQ(audio.count("goal"), 1);
    EXPECT_EQ(Game.save_requests, saves + 1) << "learning saves once, through the rule";
    // A click on the button learns the next level.
    click(TalentsScreen::_tal_btn().center());
    // The three points of level 4 cover the first two levels of this talent.
    EXPECT_EQ(Game.tal("wind"), 2);
}

TEST_F(Talents, TheLessonBannerComesOnlyWhileTheLessonIsOpen) {
    for (const bool finished : {false, true}) {
        SCOPED_TRACE(finished ? "lesson finished" : "lesson open");
        Game._reset_state();
        Game.flags.insert("talents");
        Game.flags.insert("tal_guided");
        if (finished) Game.flags.insert("sq_mentor");
        set_level(4);
        // An earlier banner, on show or waiting, could otherwise be mistaken for the one this pass
        // looks for.
        hud->toasts._banner_t = 0;
        hud->toasts._banner.clear();
        hud->toasts._banner_q.clear();
        open();
        // Read before learning, because what counts is whether the lesson was still open at that
        // moment.
        const bool done_before = Game.side_finished("mentor");
        tal()->_tal_learn(0);
        ASSERT_EQ(Game.tal("dash"), 1);
        // The banner may be on show or waiting behind another one, so both places are searched.
        const bool banner = hud->toasts._banner == "PAK DARMA'S LESSON" ||
                            std::any_of(hud->toasts._banner_q.begin(), hud->toasts._banner_q.end(),
                                        [](const BannerEntry& b) { return b.title == "PAK DARMA'S LESSON"; });
        EXPECT_EQ(banner, !done_before);
    }
}

TEST_F(Talents, TheCoachWalksThroughThreeStepsAndEndsWithTheFirstTalent) {
    Game.flags.insert("talents");
    set_level(3);
    hud->open_talents_guided();
    ASSERT_EQ(tal()->_tal_coach, 0);
    frames(10);
    EXPECT_TRUE(has_text(drawn(), "1/3"));
    press("move_right");
    EXPECT_EQ(tal()->_tal_sel, 0) << "the coach owns the keys";
    press("interact");
    EXPECT_EQ(tal()->_tal_coach, 1);
    // Outside the panel, where a click would normally close the screen.
    click({5, 5});
    EXPECT_EQ(tal()->_tal_coach, 2);
    EXPECT_EQ(hud->menu, "talents") << "a click during the coach only steps it";
    EXPECT_TRUE(has_text(drawn(), "3/3"));
    // On the last step the same key learns the selected talent, dash, and that ends the coach and
    // sets the flag.
    press("interact");
    EXPECT_EQ(Game.tal("dash"), 1);
    EXPECT_EQ(tal()->_tal_coach, -1);
    EXPECT_TRUE(Game.has_flag("tal_guided"));
    // Closing and opening again shows that the flag, not the screen's own state, keeps the coach
    // away.
    hud->_set_menu("");
    hud->_set_menu("talents");
    EXPECT_EQ(tal()->_tal_coach, -1);
    hud->open_talents_guided();
    EXPECT_EQ(tal()->_tal_coach, -1) << "never again";
}

TEST_F(Talents, ClosingDuringTheCoachEndsItForGood) {
    Game.flags.insert("talents");
    set_level(3);
    open();
    ASSERT_EQ(tal()->_tal_coach, 0) << "opened with the talents new and nothing spent";
    const int saves = Game.save_requests;
    press("talents");
    EXPECT_EQ(hud->menu, "");
    // Leaving by the key counts as having seen the coach. Leaving by a click outside, in the next
    // test, does not set the flag.
    EXPECT_TRUE(Game.has_flag("tal_guided"));
    EXPECT_EQ(Game.save_requests, saves) << "the flag waits for the next save";
    open();
    EXPECT_EQ(tal()->_tal_coach, -1);
}

TEST_F(Talents, AClickOutsideClosesButKeepsTheCoachForNextTime) {
    Game.flags.insert("talents");
    set_level(3);
    open();
    tal()->_tal_coach = 2;   // the last step lets the clicks through
    click({20, 20});
    EXPECT_EQ(hud->menu, "");
    EXPECT_FALSE(Game.has_flag("tal_guided"));
    open();
    // The coach starts over at its first step; the step reached before is not kept.
    EXPECT_EQ(tal()->_tal_coach, 0);
}

TEST_F(Talents, TheLockedCardSendsThePlayerToPakDarma) {
    set_level(2);
    open();
    frames(10);
    eng::Canvas c = drawn();
    EXPECT_TRUE(has_text(c, "TALENTS ARE LOCKED"));
    EXPECT_TRUE(has_text(c, "REACH LEVEL 3, THEN TALK TO PAK DARMA"));
    EXPECT_TRUE(has_text(c, "LEVEL 2/3"));
    EXPECT_TRUE(has_text(c, "CLOSE"));
    EXPECT_FALSE(has_text(c, "GUIDE ME THERE"));
    // Below level 3 the card offers no guide, so the key has nothing to switch on and the panel
    // stays.
    press("interact");
    EXPECT_EQ(Game.guide, "");
    EXPECT_EQ(hud->menu, "talents");

    // The panel stays open while the level changes; the next drawing picks it up.
    set_level(3);
    c = drawn();
    EXPECT_TRUE(has_text(c, "PAK DARMA IS WAITING AT THE HUT"));
    EXPECT_TRUE(has_text(c, "GUIDE ME THERE"));
    press("interact");
    EXPECT_EQ(Game.guide, "darma");
    EXPECT_TRUE(has_text(drawn(), "GUIDE IS ON"));
    // The button is a switch: the key turned the guide on, this click turns it off, and neither
    // closes the panel.
    click(TalentsScreen::_tal_guide_btn().center());
    EXPECT_EQ(Game.guide, "");
    EXPECT_EQ(hud->menu, "talents");
    click({30, 30});
    EXPECT_EQ(hud->menu, "");
}

TEST_F(Talents, TheDetailCardShowsTheSelectedTalent) {
    Game.flags.insert("talents");
    Game.flags.insert("tal_guided");
    set_level(4);
    // One of the three points is spent and two are free, just the price of the next level, so the
    // button offers the upgrade.
    Game.talent_lv["dash"] = 1;
    open();
    frames(10);
    eng::Canvas c = drawn();
    EXPECT_TRUE(has_text(c, "ACTIVE TALENT"));
    EXPECT_TRUE(has_text(c, "LEVEL 1/3"));
    EXPECT_TRUE(has_text(c, "UPGRADE TO LV 2 - 2 POINTS"));
    // Looks through every drawn text, since the same words may appear more than once in different
    // colours. It holds c by reference and so reads the latest drawing.
    auto coloured = [&](const std::string& s, eng::Color col) {
        const auto all = texts(c);
        return std::any_of(all.begin(), all.end(), [&](const DrawnText& t) { return t.text == s && t.color == col; });
    };
    EXPECT_TRUE(coloured("LV1", eng::Color::hex("355e39"))) << "the learned level's column";
    EXPECT_TRUE(coloured("LV2", HudKit::COPPER)) << "the next one";
    EXPECT_TRUE(coloured("LV3", HudKit::BROWN));
    EXPECT_TRUE(has_text(c, "SAME DASH DISTANCE"));
    // Sharp trader is locked by level: its own card and a backdrop of the city.
    tal()->_tal_sel = 8;
    c = drawn();
    EXPECT_TRUE(has_text(c, "PASSIVE UPGRADE"));
    EXPECT_TRUE(has_text(c, "REACH LEVEL 5 TO UNLOCK"));
    EXPECT_TRUE(has_text(c, "REQUIRES PLAYER LEVEL 5"));
    // Level 5 meets the talent's requirement, and the city backdrop is looked for in this new
    // drawing.
    set_level(5);
    c = drawn();
    // Without this the size check could be skipped unnoticed, as it runs only when the texture is
    // found.
    bool city = false;
    for (const auto& d : c.commands())
        if (d.kind == eng::DrawKind::Texture && d.texture && d.texture->name() == "talent_megah") {
            city = true;
            // 260 less one pixel of border on either side.
            EXPECT_EQ(d.rect.size.x, 258) << "inside the 260-px box's border";
        }
    EXPECT_TRUE(city);
}

}  // namespace
