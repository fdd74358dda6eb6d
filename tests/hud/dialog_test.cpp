// The character dialog and the two-option choice: placeholders, typing,
// paging, callbacks after closing, and picking.
#include "support/hud_fixture.hpp"

namespace {

// Each placeholder has its own source. {DAYS} is the current day less the "contract_day" stat,
// here 7 - 3 = 4; {MARKS} is the "land_marks" stat; {N} is the number passed to fill, put in at
// every place it occurs. A page without placeholders comes back unchanged.
TEST_F(HudTest, PlaceholdersAreFilledInEveryPage) {
    Game.day = 7;
    Game.stats["contract_day"] = 3;
    Game.stats["land_marks"] = 2;
    const std::pair<const char*, const char*> cases[] = {
        {"{DAYS} DAYS UNDER CONTRACT", "4 DAYS UNDER CONTRACT"},
        {"DAY {DAY}, {DAYS} SINCE", "DAY 7, 4 SINCE"},
        {"{N} COINS, {N} AGAIN", "120 COINS, 120 AGAIN"},
        {"THAT MAKES {MARKS}.", "THAT MAKES 2."},
        {"NOTHING TO FILL", "NOTHING TO FILL"}};
    for (const auto& [page, want] : cases) EXPECT_EQ(TalkBox::fill(page, 120), want);
    // The stat is erased, not set to 0, so this takes the path where the key is absent. For {DAYS}
    // that path must give 0 and not the whole day count of 7.
    Game.stats.erase("land_marks");
    EXPECT_EQ(TalkBox::fill("{MARKS}", 0), "0") << "no marks counted yet";
    Game.stats.erase("contract_day");
    EXPECT_EQ(TalkBox::fill("{DAYS}", 0), "0") << "no contract yet";

    // The third argument is the {N} amount. The pages are already filled when talk returns, so the
    // stored text can be searched without drawing a frame.
    hud->talk("setoran_fine", nullptr, 85);
    EXPECT_EQ(hud->menu, "talk");
    EXPECT_NE(hud->talk_box._talk.pages.at(0).find("SAYS 85 COINS"), std::string::npos);
}

TEST_F(HudTest, TypingRunsAtFortyEightCharactersASecondAtAnyFrameRate) {
    // Each round runs one second in total: at 30 fps a frame adds 1.6 letters, at 60 it adds 0.8,
    // at 144 a third of one. Opening the dialog again starts the count from zero, and the first
    // page must hold at least 48 letters or the count would stop short.
    for (const int fps : {30, 60, 144}) {
        SCOPED_TRACE(fps);
        hud->talk("intro");
        audio.played.clear();
        frames(fps, 1.0 / fps);
        EXPECT_NEAR(hud->talk_box._talk.n, 48.0, 1e-6);
        // A soft tick each time the count lands on a multiple of three, 8 dB
        // down: every third letter while frames type less than one letter.
        const int ticks = audio.count("ui_move");
        // 48 / 3 = 16 is the ceiling. At 30 fps the 1.6-letter steps can jump over a multiple of
        // three, hence the lower floor; at the faster rates 15 leaves room for a count that ends a
        // hair under 48.
        EXPECT_GE(ticks, fps == 30 ? 8 : 15);
        EXPECT_LE(ticks, 16);
        for (const auto& [name, db] : audio.played) EXPECT_EQ(db, -8.0) << name;
    }
    // Typing never runs past the page.
    frames(600);
    EXPECT_EQ(hud->talk_box._talk.n, double(hud->talk_box.page_len()));
}

TEST_F(HudTest, AdvancesCompleteThenTurnThenClose) {
    int done = 0;
    std::string menu_when_done;
    // Starts at true so that a callback that never runs, or runs before the pause is lifted, fails
    // the check below.
    bool paused_when_done = true;
    hud->talk("setoran_fine", [&] {
        ++done;
        menu_when_done = hud->menu;
        paused_when_done = Game.paused || tree->paused();
    });
    // One frame only, so the page is still typing and the first advance has something to complete.
    frame();
    ASSERT_TRUE(hud->talk_box.typing());
    press("interact");
    EXPECT_FALSE(hud->talk_box.typing()) << "the first advance shows the whole page";
    EXPECT_EQ(hud->talk_box._talk.i, 0);
    click({320, 180});
    EXPECT_EQ(hud->talk_box._talk.i, 1) << "the second turns the page";
    EXPECT_EQ(hud->talk_box._talk.n, 0.0);
    // The second page is typed out in full, so the Enter below needs no completing advance and
    // closes the dialog directly.
    frames(600);
    key(eng::KEY_ENTER);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(menu_when_done, "");
    EXPECT_FALSE(paused_when_done);
    EXPECT_EQ(Game.input_block_until, now + Hud::CLOSE_BLOCK_MS);
    // Nothing more to run: the dialog closed once.
    key(eng::KEY_SPACE);
    EXPECT_EQ(done, 1);
}

TEST_F(HudTest, PauseAndPadBDoNothingInTheDialog) {
    hud->talk("intro");
    // With the page complete, an advance would turn it, so an unchanged page index shows that
    // neither button counts as one. Both still report handled: the dialog consumes them.
    frames(600);
    const int page = hud->talk_box._talk.i;
    EXPECT_TRUE(press("pause").handled);
    EXPECT_TRUE(pad_b().handled);
    frame();
    EXPECT_EQ(hud->menu, "talk");
    EXPECT_EQ(hud->talk_box._talk.i, page);
}

TEST_F(HudTest, ADoneThatTalksAgainOpensTheNextDialogWithNoPlayBetween) {
    std::vector<std::string> menus;
    // The rounds go: turn to the second page, close and run the callback that opens the next
    // dialog, turn that dialog's page. This is why the index ends at 1. The menu must be cleared
    // before the callback runs, or closing would wipe out the new dialog.
    hud->talk("setoran_fine", [&] { hud->talk("setoran_mark"); });
    for (int adv = 0; adv < 3; ++adv) {
        frames(600);
        press("interact");
        menus.push_back(hud->menu);
    }
    // The closing advance of the first leaves the state in "talk": no play between.
    EXPECT_EQ(menus, (std::vector<std::string>{"talk", "talk", "talk"}));
    EXPECT_EQ(hud->talk_box._talk.who, "sari");
    EXPECT_NE(hud->talk_box._talk.pages.at(0).find("MARK ON YOUR LAND"), std::string::npos);
    EXPECT_EQ(hud->talk_box._talk.i, 1);
}

TEST_F(HudTest, AReplacedDialogNeverRunsItsCallback) {
    int old_done = 0, new_done = 0;
    hud->talk("setoran_fine", [&] { ++old_done; });
    // Opened while the first is still showing, so the first is dropped without closing and its
    // callback goes with it.
    hud->talk("setoran_mark", [&] { ++new_done; });
    for (int i = 0; i < 4; ++i) {
        frames(600);
        press("interact");
    }
    EXPECT_EQ(old_done, 0);
    EXPECT_EQ(new_done, 1);
    EXPECT_EQ(hud->menu, "");
}

TEST_F(HudTest, TheTypedTextStaysOnItsLinesAsLettersAppear) {
    const std::vector<std::string> lines{"ONE TWO", "THREE"};
    // No letters gives no lines at all, not one empty line. Below, 10 letters are 7 for "ONE TWO",
    // 1 for the break and 2 of "THREE"; a count past the end gives the full text.
    EXPECT_EQ(TalkBox::typed_lines(lines, 0), std::vector<std::string>{});
    EXPECT_EQ(TalkBox::typed_lines(lines, 3), std::vector<std::string>{"ONE"});
    EXPECT_EQ(TalkBox::typed_lines(lines, 7), std::vector<std::string>{"ONE TWO"});
    // The space at the break counts as one character.
    EXPECT_EQ(TalkBox::typed_lines(lines, 8), (std::vector<std::string>{"ONE TWO"}));
    EXPECT_EQ(TalkBox::typed_lines(lines, 10), (std::vector<std::string>{"ONE TWO", "TH"}));
    EXPECT_EQ(TalkBox::typed_lines(lines, 99), (std::vector<std::string>{"ONE TWO", "THREE"}));
}

TEST_F(HudTest, TheDialogDrawsTheSpeakerPageAndItsHint) {
    hud->talk("setoran_fine");
    frames(3);
    eng::Canvas c = drawn();
    EXPECT_TRUE(has_text(c, "BU WULAN")) << "the name plate";
    EXPECT_TRUE(has_text(c, "1/2"));
    EXPECT_FALSE(has_text(c, "NEXT")) << "no hint while it types";
    frames(600);
    c = drawn();
    bool page_drawn = false;
    // rfind from position 0 tests for a prefix, so the check holds wherever the rest of the page
    // wraps.
    for (const auto& t : texts(c)) page_drawn |= t.text.rfind("THE SETORAN CAME UP SHORT.", 0) == 0;
    EXPECT_TRUE(page_drawn);
    EXPECT_TRUE(has_text(c, "NEXT"));
    for (const auto& t : texts(c))
        if (t.text.rfind("THE SETORAN", 0) == 0) {
            EXPECT_EQ(t.x, TalkBox::BOX.pos.x + 62) << "right of the portrait";
        }
    press("interact");
    frames(600);
    EXPECT_TRUE(has_text(drawn(), "CLOSE")) << "the last page";
    EXPECT_TRUE(has_text(drawn(), "2/2"));
    // The narrator has no portrait and a plate of the isles' name.
    hud->talk("opening");
    frames(600);
    c = drawn();
    EXPECT_TRUE(has_text(c, "LINDUNG"));
    for (const auto& t : texts(c))
        if (t.text.rfind("A LETTER CAME", 0) == 0) {
            EXPECT_EQ(t.x, TalkBox::BOX.pos.x + 16);
        }
}

// The choice.
class Choice : public HudTest {
public:
    // Collects across several calls of open in one test, so a second pick is appended to the
    // first.
    std::vector<int> picks;
    void open(bool first_enabled = true) {
        hud->ask("rawa", "BU WULAN PAYS 600 COINS NOW FOR NEW DRAINS ON RAWA.",
                 {{"DIG NEW DRAINS", "+600 COINS NOW.", first_enabled}, {"SHUT THE DRAINS", "PAY 300 COINS.", true}},
                 [this](int k) {
                     picks.push_back(k);
                     EXPECT_EQ(hud->menu, "");
                     EXPECT_FALSE(Game.paused);
                 });
        // Cleared after asking, so the sound counts in the tests leave out whatever opening
        // played.
        audio.played.clear();
    }
};

TEST_F(Choice, ArrowsAndTheMouseFocusAndConfirmPicks) {
    open();
    EXPECT_EQ(hud->menu, "ask");
    EXPECT_EQ(hud->choice._ask_sel, 0);
    press("move_left");
    EXPECT_EQ(hud->choice._ask_sel, 0);
    EXPECT_EQ(audio.count("ui_move"), 1) << "a move on the first still sounds";
    press("move_down");
    EXPECT_EQ(hud->choice._ask_sel, 1);
    feed(eng::InputEvent::make_mouse_motion(ChoiceBox::_ask_card(0).center()));
    EXPECT_EQ(hud->choice._ask_sel, 0);
    press("interact");
    EXPECT_EQ(picks, std::vector<int>{0});
    EXPECT_EQ(audio.count("goal"), 1);
    EXPECT_EQ(audio.count("ui_close"), 1);

    open();
    // A single click both focuses and picks; no confirm follows.
    click(ChoiceBox::_ask_card(1).center());
    EXPECT_EQ(picks, (std::vector<int>{0, 1}));
}

TEST_F(Choice, AChoiceCannotBeLeftWithoutAPick) {
    open();
    for (int i = 0; i < 2; ++i) {
        press("pause");
        pad_b();
        frame();
        // The point lies outside both cards, so neither mouse button can land on an option.
        click({20, 20}, eng::MOUSE_RIGHT);
        click({20, 20});
    }
    EXPECT_EQ(hud->menu, "ask");
    EXPECT_TRUE(picks.empty());
}

TEST_F(Choice, ADisabledFirstOptionIsRefused) {
    open(false);
    EXPECT_EQ(hud->choice._ask_sel, 1) << "the focus starts where a pick can be made";
    // A disabled option can still take the focus; it is refused only at the confirm, which leaves
    // the choice open.
    press("move_left");
    press("interact");
    EXPECT_TRUE(picks.empty());
    EXPECT_EQ(hud->menu, "ask");
    EXPECT_EQ(audio.count("deny"), 1);
    EXPECT_EQ(hud->kit._msg, "NOT ENOUGH COINS");
    frames(6);
    EXPECT_TRUE(has_text(drawn(), "NOT ENOUGH COINS")) << "in place of the footer";
    EXPECT_FALSE(has_text(drawn(), "CONFIRM"));
    frames(100);
    EXPECT_FALSE(has_text(drawn(), "NOT ENOUGH COINS"));
    // Out-of-range indexes are dropped before the refusal, so the deny count stays at 1 from the
    // earlier confirm.
    hud->_ask_pick(5);
    hud->_ask_pick(-1);
    EXPECT_TRUE(picks.empty()) << "an option that is not there does nothing";
    EXPECT_EQ(audio.count("deny"), 1);
}

TEST_F(Choice, TheChoiceDrawsItsQuestionCardsAndSpeaker) {
    open();
    frames(10);
    const eng::Canvas c = drawn();
    EXPECT_TRUE(has_text(c, "YOUR CHOICE"));
    EXPECT_TRUE(has_text(c, "BANG JALI"));
    EXPECT_TRUE(has_text(c, "DIG NEW DRAINS"));
    EXPECT_TRUE(has_text(c, "SHUT THE DRAINS"));
    const auto q = find_text(c, "BU WULAN PAYS 600 COINS NOW FOR NEW DRAINS ON RAWA.");
    ASSERT_TRUE(q);
    EXPECT_EQ(q->x, ChoiceBox::_ask_box().pos.x + 66);
    EXPECT_EQ(q->y, ChoiceBox::_ask_box().pos.y + 24);
    const auto t1 = find_text(c, "SHUT THE DRAINS");
    EXPECT_GE(t1->x, ChoiceBox::_ask_card(1).pos.x);
    // Written as numbers, giving x 324 and y 168, so a layout change shows up here; the checks
    // above are relative to the box and card and would move along with them.
    EXPECT_EQ(ChoiceBox::_ask_card(1), (eng::Rect2{80 + 18 + 226, 82 + 86, 218, 78}));
}

}  // namespace
