// The quest journal: where it opens, the goal cards' status lines, hidden
// goals ahead, the side-quest window following the selection, the guide
// switch on and off, and the tabs by key and click.
#include "support/hud_fixture.hpp"
#include "hud/quest_journal.hpp"

namespace {

void set_level(int lv) { Game.stats["picked"] = lv <= 1 ? 0 : GameCore::xp_need(lv - 1) / 5; }

class Journal : public HudTest {
public:
    QuestJournal* q() { return hud->screen_as<QuestJournal>("quests"); }
    QuestJournal* open() {
        hud->_set_menu("quests");
        audio.played.clear();
        return q();
    }
};

TEST_F(Journal, OpensOnTheStoryTabAtTheCurrentGoal) {
    struct Case {
        int goal, ch, sel;
    };
    for (const Case c : {Case{0, 0, 0}, Case{5, 1, 5}, Case{13, 3, 13}, Case{29, 9, 29}, Case{32, 9, 29}}) {
        SCOPED_TRACE(c.goal);
        Game.goal = c.goal;
        q()->_q_tab = 1;
        q()->_s_sel = 5;
        q()->_s_top = 1;
        open();
        EXPECT_EQ(q()->_q_tab, 0);
        EXPECT_EQ(q()->_q_ch, c.ch);
        EXPECT_EQ(q()->_q_sel, c.sel);
        EXPECT_EQ(q()->_s_sel, 0);
        EXPECT_EQ(q()->_s_top, 0);
    }
}

TEST_F(Journal, GoalCardsSayWhereEachGoalStands) {
    Game.goal = 10;          // the first goal of chapter 4 waits for level 3
    set_level(1);
    open()->_q_pick_chapter(3);
    frames(10);
    eng::Canvas c = drawn();
    EXPECT_TRUE(has_text(c, "NEEDS LEVEL 3  NOW 1"));
    EXPECT_TRUE(has_text(c, "A LATER TASK")) << "goals ahead from the tenth on are not named";
    EXPECT_FALSE(has_text(c, Game.goal_def(11).text));
    EXPECT_TRUE(has_text(c, "LOCKED"));
    EXPECT_FALSE(has_text(c, "FOLLOW THE GOLD ARROW"));
    EXPECT_FALSE(has_text(c, "GUIDE ME THERE"));
    EXPECT_FALSE(has_text(c, "GUIDE")) << "no guide button, no guide in the foot";
    // The chapter before: all done.
    q()->_q_pick_chapter(2);
    c = drawn();
    int done = 0;
    for (const auto& t : texts(c)) done += t.text == "DONE";
    EXPECT_EQ(done, 3);
    // A goal of the first ten still ahead is named, with its level lock.
    Game.goal = 1;
    q()->_q_pick_chapter(0);
    c = drawn();
    EXPECT_TRUE(has_text(c, Game.goal_def(2).text));
    EXPECT_TRUE(has_text(c, "LOCKED")) << "goal 3 opens without a level";
    EXPECT_TRUE(has_text(c, "0/3")) << "the current goal's count";
    // A later chapter still locked has no title.
    Game.goal = 5;
    q()->_q_pick_chapter(6);
    c = drawn();
    EXPECT_TRUE(has_text(c, "A LATER CHAPTER"));
    EXPECT_TRUE(has_text(c, "LOCKED - LEVEL 8"));
    EXPECT_TRUE(has_text(c, "STORY"));
}

TEST_F(Journal, WithEveryGoalDoneTheLastChapterShowsAllDone) {
    Game.goal = 32;
    open();
    frames(10);
    eng::Canvas c = drawn();
    EXPECT_TRUE(has_text(c, "32/32"));
    int done = 0;
    for (const auto& t : texts(c)) done += t.text == "DONE";
    EXPECT_EQ(done, 3);
    EXPECT_FALSE(has_text(c, "FOLLOW THE GOLD ARROW"));
    EXPECT_FALSE(has_text(c, "GUIDE ME THERE"));
}

TEST_F(Journal, TheSideListScrollsJustEnoughToShowTheSelection) {
    open();
    press("swing");   // the side tab
    ASSERT_EQ(q()->_q_tab, 1);
    for (int i = 0; i < 7; ++i) press("move_down");
    EXPECT_EQ(q()->_s_sel, 7);
    EXPECT_EQ(q()->_s_top, 1);
    press("move_down");
    EXPECT_EQ(q()->_s_sel, 7) << "no wrap";
    for (int i = 0; i < 6; ++i) press("move_up");
    EXPECT_EQ(q()->_s_top, 1) << "the window holds while the selection is in it";
    press("move_up");
    EXPECT_EQ(q()->_s_sel, 0);
    EXPECT_EQ(q()->_s_top, 0);
    // The wheel steps the selection quietly.
    audio.played.clear();
    feed(eng::InputEvent::make_wheel({0, -1}, {200, 150}));
    EXPECT_EQ(q()->_s_sel, 1);
    EXPECT_TRUE(audio.played.empty());
    // A click on a card selects it; on the story tab the wheel does nothing.
    click(QuestJournal::_s_card_rect(4).center());
    EXPECT_EQ(q()->_s_sel, 4);
    press("swing");
    feed(eng::InputEvent::make_wheel({0, -1}, {200, 150}));
    EXPECT_EQ(q()->_q_sel, Game.goal);
}

TEST_F(Journal, TheGuideSwitchesOnClosingAndOffStayingOpen) {
    Game.goal = 1;
    open();
    frames(10);
    EXPECT_TRUE(has_text(drawn(), "GUIDE"));
    // A banner already waiting goes behind the guide's.
    hud->toasts._show_banner("DAY 2");
    hud->queue_banner("SOMETHING ELSE");
    press("interact");
    EXPECT_EQ(Game.guide, "story");
    EXPECT_EQ(hud->menu, "");
    ASSERT_FALSE(hud->toasts._banner_q.empty());
    EXPECT_EQ(hud->toasts._banner_q.front().title, "GUIDE ON");
    EXPECT_EQ(hud->toasts._banner_q.front().sub, Game.goal_def(1).text);
    open();
    press("interact");
    EXPECT_EQ(Game.guide, "");
    EXPECT_EQ(hud->menu, "quests");
    EXPECT_EQ(hud->toasts._banner, "GUIDE OFF");
    EXPECT_EQ(audio.count("ui_close"), 1);
    frames(2);
    EXPECT_TRUE(has_text(drawn(), "GUIDE ME THERE"));
}

TEST_F(Journal, WithoutATargetHereTheArrowLeadsAndTheUseKeySwitchesTabs) {
    Game.goal = 2;   // the sale in the city, seen from the isles
    world->quest.reset();
    open();
    frames(10);
    eng::Canvas c = drawn();
    EXPECT_TRUE(has_text(c, "FOLLOW THE GOLD ARROW"));
    EXPECT_FALSE(has_text(c, "GUIDE ME THERE"));
    press("interact");
    EXPECT_EQ(Game.guide, "");
    EXPECT_EQ(q()->_q_tab, 1);
    // A scene that plans no paths offers no side guide either.
    world->guides = false;
    q()->_s_sel = 0;   // the mentor's lesson
    set_level(3);
    EXPECT_FALSE(q()->side_guidable());
    world->guides = true;
    EXPECT_TRUE(q()->side_guidable());
    press("interact");
    EXPECT_EQ(Game.guide, "side:mentor");
}

TEST_F(Journal, TabsAndChaptersByClick) {
    Game.goal = 5;
    open();
    click(QuestJournal::_q_tab_rect(0).center());
    EXPECT_EQ(q()->_q_tab, 0);
    EXPECT_TRUE(audio.played.empty()) << "the active tab does nothing";
    click(QuestJournal::_q_nav_rect(1).center());
    EXPECT_EQ(q()->_q_ch, 2);
    EXPECT_EQ(q()->_q_sel, 7) << "a chapter ahead opens on its first goal";
    click(QuestJournal::_q_card_rect(1).center());
    EXPECT_EQ(q()->_q_sel, 8);
    press("move_left");
    EXPECT_EQ(q()->_q_ch, 1);
    EXPECT_EQ(q()->_q_sel, 5) << "back to the current goal";
    click(QuestJournal::_q_tab_rect(1).center());
    EXPECT_EQ(q()->_q_tab, 1);
    click(QuestJournal::_q_tab_rect(2).center());
    EXPECT_EQ(hud->menu, "log");
    open();
    click({QuestJournal::PANEL_HIT.pos.x + 2, QuestJournal::PANEL_HIT.pos.y + 2});
    EXPECT_EQ(hud->menu, "quests") << "the ribbon's strip above the panel counts as inside";
    click({30, 200});
    EXPECT_EQ(hud->menu, "");
}

}  // namespace
