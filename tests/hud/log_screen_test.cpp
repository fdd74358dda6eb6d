// The story journal hosted by the HUD: opening and closing, keys, taps,
// drags, flings and wheel notches, replays that come back to the journal,
// and what the screen draws for each kind of item.
#include "hud/log_screen.hpp"
#include "support/hud_fixture.hpp"
#include "seams/cinema_iface.hpp"

namespace {

using Cell = StoryLog::Cell;

// A film player that remembers the replays asked of it and can end one.
struct ReplayCinema : FakeCinema {
    struct Call {
        std::string id;
        bool replay = false;
    };
    std::vector<Call> calls;
    std::function<void()> done;
    // Keeps the callback without running it, so a test decides when the film ends by calling done.
    // Only the callback of the latest film is kept.
    void play_now(const std::string& id, std::function<void()> d, bool replay) override {
        calls.push_back({id, replay});
        done = std::move(d);
    }
    // The real player's way back: the current world's HUD opens the journal.
    Hud* hud = nullptr;
    // The pointer is borrowed from the fixture and has to be set again whenever a new world
    // replaces the HUD. While it is null, nothing is opened.
    void reopen_log() override {
        if (hud) hud->open_log();
    }
};

class LogScreenTest : public HudTest {
protected:
    ReplayCinema rec;
    // The base set-up runs first because it makes the HUD that the film player is then given.
    void SetUp() override {
        HudTest::SetUp();
        // The selection is static and outlives each test. A column of -1 stands for no stored
        // selection, and the journal then opens on the current chapter.
        StoryLog::last_sel = {-1, 0};
        StoryLog::dev_seen.clear();
        rec.hud = hud;
        Game.cinema = &rec;
    }
    void TearDown() override {
        StoryLog::last_sel = {-1, 0};
        HudTest::TearDown();
    }
    LogScreen* screen() { return hud->screen_as<LogScreen>("log"); }
    StoryLog& log() { return screen()->_log; }
    // Runs one frame so the journal is ready for input, and then drops the sounds of opening so
    // that counts start at zero.
    void open() {
        hud->_set_menu("log");
        frame();
        audio.played.clear();
    }
    void down(eng::Vec2 p) { feed(eng::InputEvent::make_mouse_button(eng::MOUSE_LEFT, true, p)); }
    void up(eng::Vec2 p) { feed(eng::InputEvent::make_mouse_button(eng::MOUSE_LEFT, false, p)); }
    void motion(eng::Vec2 p) { feed(eng::InputEvent::make_mouse_motion(p)); }
    // A negative y means a notch down. The pointer is placed in the middle of the canvas.
    void wheel(double y, double x = 0) { feed(eng::InputEvent::make_wheel({x, y}, {320, 180})); }
    // The screen alone drawn once, at rest.
    eng::Canvas picture() {
        // Moves the clocks far ahead, so that no opening or selection animation is caught halfway.
        // Only the journal is drawn, without the rest of the HUD.
        log().t = log().sel_t = 5;
        eng::Canvas c;
        log().draw(c);
        return c;
    }
    bool shows(const std::string& s) { return has_text(picture(), s); }
};

TEST_F(LogScreenTest, OpensFromPlayAndClosesByItsKeysAndTheRightButton) {
    ASSERT_NE(screen(), nullptr);
    EXPECT_TRUE(press("story_log").handled);
    EXPECT_EQ(hud->menu, "log");
    EXPECT_TRUE(Game.paused);
    // The key that opens the journal also closes it, and so do pause and quests. It is set open
    // again each time because the previous key closed it.
    for (const char* closer : {"story_log", "pause", "quests"}) {
        hud->_set_menu("log");
        EXPECT_TRUE(press(closer).handled);
        EXPECT_EQ(hud->menu, "") << closer;
    }
    hud->_set_menu("log");
    EXPECT_TRUE(click({500, 300}, eng::MOUSE_RIGHT).handled);
    EXPECT_EQ(hud->menu, "");
    // Enter does nothing here; the pad's B closes as "pause".
    hud->_set_menu("log");
    key(eng::KEY_ENTER);
    EXPECT_EQ(hud->menu, "log");
    pad_b();
    frame();
    EXPECT_EQ(hud->menu, "");
}

TEST_F(LogScreenTest, KeysStepTheSelectionAndSoundOnlyOnAChange) {
    Game.goal = 14;   // chapter index 4, with its choice
    open();
    EXPECT_EQ(log().sel, (Cell{4, 0}));
    press("move_down");
    press("move_down");
    // The column has three items, the chapter and its two options, so the third press has nowhere
    // to go. It makes no sound, which is why two are counted.
    press("move_down");
    EXPECT_EQ(log().sel, (Cell{4, 2}));
    EXPECT_EQ(audio.count("ui_move"), 2);
    press("move_right");
    // Moving sideways keeps the row, since the next chapter also has a choice with two options.
    EXPECT_EQ(log().sel, (Cell{5, 2}));
    // A held key's repeats do nothing.
    feed(eng::InputEvent::make_key(eng::KEY_D, true, true));
    EXPECT_EQ(log().sel, (Cell{5, 2}));
    hud->_set_menu("log");
    EXPECT_EQ(log().sel, (Cell{5, 2})) << "reopened on the stored selection";
}

TEST_F(LogScreenTest, APressIsATapUntilItMovesMoreThanFivePixelsAndThenADragForGood) {
    open();
    // Four pixels: a tap on chapter 2's card, which it selects.
    const eng::Vec2 p{370, 90};
    down(p);
    motion({p.x + 4, p.y});
    up({p.x + 4, p.y});
    EXPECT_EQ(log().sel, (Cell{1, 0}));
    EXPECT_FALSE(log().free);
    EXPECT_EQ(audio.count("ui_move"), 1);
    // Six pixels: a drag that moves the view and selects nothing by itself.
    log().scroll = 100;
    down({300, 90});
    // Dragging to the right by 6 px shows earlier content, so the scroll falls from 100 to 94. The
    // distance is taken from the point of the press: at 301 it is 1 px and the scroll is 99.
    motion({306, 90});
    EXPECT_TRUE(screen()->_log_drag_moved);
    EXPECT_DOUBLE_EQ(log().scroll, 94);
    motion({301, 90});   // back within five pixels: still a drag
    EXPECT_DOUBLE_EQ(log().scroll, 99);
    // The pointer rests for 200 ms before the release, which is too long for a fling.
    now += 200;
    up({301, 90});
    EXPECT_TRUE(log().free);
    EXPECT_EQ(log().vel, 0) << "a release after resting does not fling";
    // Still the one sound of the tap above, so the drag selected no card.
    EXPECT_EQ(audio.count("ui_move"), 1);
    // A release the journal never saw pressed is ignored.
    up({150, 90});
    EXPECT_TRUE(log().free);
}

TEST_F(LogScreenTest, AReleaseWhileMovingFlingsAndAfterARestLeavesTheViewStill) {
    // 89 and 90 ms mark the limit: the view is flung only when the last movement is less than 90
    // ms old.
    struct Case {
        int rest_ms;
        bool flings;
    } cases[] = {{50, true}, {89, true}, {90, false}, {120, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rest_ms);
        open();
        // Far enough from the start that the view has room to move.
        log().scroll = 600;
        down({400, 90});
        // Four steps of 10 px, 16 ms apart, make about 625 px a second. The check below asks only
        // for more than 300, so it does not depend on how the speed is averaged.
        for (int i = 1; i <= 4; ++i) {
            now += 16;
            motion({400.0 - 10 * i, 90});
        }
        now += c.rest_ms;
        up({360, 90});
        EXPECT_TRUE(log().free);
        if (c.flings) {
            EXPECT_GT(log().vel, 300) << "towards later chapters";
        } else {
            EXPECT_EQ(log().vel, 0);
        }
        hud->_set_menu("");
    }
}

TEST_F(LogScreenTest, WheelNotchesAddToTheVelocity) {
    open();
    wheel(-1);   // down
    EXPECT_TRUE(log().free);
    // Each notch adds 420, and no frame runs between them, so the sums are exact. The horizontal
    // wheel feeds the same velocity: one notch left cancels the 420 that remain.
    EXPECT_DOUBLE_EQ(log().vel, 420);
    wheel(-1);
    EXPECT_DOUBLE_EQ(log().vel, 840);
    wheel(1);    // up
    EXPECT_DOUBLE_EQ(log().vel, 420);
    wheel(0, -1);   // left
    EXPECT_DOUBLE_EQ(log().vel, 0);
    // Six notches would add up to 2520, but the speed is held at 1600.
    for (int i = 0; i < 6; ++i) wheel(-1);
    EXPECT_DOUBLE_EQ(log().vel, 1600) << "clamped";
    // A press stops the glide.
    down({320, 100});
    EXPECT_EQ(log().vel, 0);
}

TEST_F(LogScreenTest, TheArrowsStepOrRefuseQuietlyAtTheEnds) {
    open();
    click({12 - 3, 239 + 8});   // PREVIOUS, inside its 4-pixel slack
    EXPECT_EQ(log().sel, (Cell{0, 0}));
    ASSERT_EQ(audio.played.size(), 1u);
    // The refusal is played with -8, which is what makes it quieter. The arrow's own clock
    // restarts as well, so the button reacts even when there is nothing before the first chapter.
    EXPECT_EQ(audio.played[0], (std::pair<std::string, double>{"deny", -8}));
    EXPECT_LT(log().arrow_t[0], 0.01);
    audio.played.clear();
    click({620, 250});   // NEXT
    EXPECT_EQ(log().sel, (Cell{1, 0}));
    EXPECT_EQ(audio.names(), std::vector<std::string>{"ui_move"});
    EXPECT_LT(log().arrow_t[1], 0.01);
}

TEST_F(LogScreenTest, ATapSelectsASecondTapReplaysAndTheJournalComesBack) {
    Game.goal = 4;   // chapter 2 now
    Game.flags.insert("cine_ch2");
    // Starting on the first chapter puts the scroll at 0, so the second card lies under the fixed
    // point used below.
    StoryLog::last_sel = {0, 0};
    open();
    EXPECT_DOUBLE_EQ(log().scroll, 0);
    const eng::Vec2 card2{370, 90};
    click(card2);
    EXPECT_EQ(log().sel, (Cell{1, 0}));
    EXPECT_EQ(StoryLog::last_sel, (Cell{1, 0}));
    EXPECT_EQ(hud->menu, "log");
    // The card is already selected, so this tap activates it. Its film can be replayed because the
    // flag says it was seen.
    click(card2);
    EXPECT_EQ(hud->menu, "");
    EXPECT_EQ(audio.count("ui_open"), 1);
    EXPECT_TRUE(rec.calls.empty()) << "the film waits for the frame's end";
    frame();
    ASSERT_EQ(rec.calls.size(), 1u);
    EXPECT_EQ(rec.calls[0].id, "ch2");
    EXPECT_TRUE(rec.calls[0].replay);
    // The film ends in another scene: the new HUD's journal selects the replayed card.
    make_world();
    // The old HUD is gone with its world, so the player must be pointed at the new one before the
    // film ends.
    rec.hud = hud;
    ASSERT_TRUE(rec.done);
    rec.done();
    EXPECT_EQ(hud->menu, "log");
    // The new journal finds its place through the static selection, the only thing carried over
    // from the old one.
    EXPECT_EQ(log().sel, (Cell{1, 0}));
}

TEST_F(LogScreenTest, RefusedActivationsDenyAndReplayNothing) {
    Game.goal = 4;
    open();
    // The current chapter's film was never seen.
    press("interact");
    EXPECT_EQ(audio.names(), std::vector<std::string>{"deny"});
    EXPECT_LT(log().shake_t, 0.01);
    // A future chapter, tapped twice.
    click({log().cols[2].x - log().scroll, 90});
    // The column's place is turned into a screen position again, since selecting the card may have
    // scrolled the view. This second tap tries to activate the chapter and is refused.
    click({log().cols[2].x - log().scroll, 90});
    EXPECT_EQ(log().sel, (Cell{2, 0}));
    // One from the key press and one from the second tap; the first tap only selected.
    EXPECT_EQ(audio.count("deny"), 2);
    // A replay would start only at the end of a frame, so without this one the empty list would
    // prove nothing.
    frame();
    EXPECT_TRUE(rec.calls.empty());
    EXPECT_EQ(hud->menu, "log");
}

TEST_F(LogScreenTest, TheWatchAgainButtonExistsOnlyWhenTheSelectionReplays) {
    Game.goal = 4;
    open();
    // The button's place is read after a drawing, here and after each change below, so that it
    // matches the present selection.
    picture();
    EXPECT_FALSE(log().action_rect());
    Game.flags.insert("cine_ch2");
    picture();
    ASSERT_TRUE(log().action_rect());
    const eng::Rect2 r = *log().action_rect();
    EXPECT_DOUBLE_EQ(r.end().x, 618);
    EXPECT_DOUBLE_EQ(r.pos.y, 326);
    EXPECT_DOUBLE_EQ(r.size.y, 19);
    // A tap on it (with its slack) replays at once.
    click({r.pos.x - 2, r.pos.y + 5});
    frame();
    ASSERT_EQ(rec.calls.size(), 1u);
    EXPECT_EQ(rec.calls[0].id, "ch2");
    // Gone with the selection.
    hud->_set_menu("log");
    // Chapter 3 lies in the future and has no film to replay, so the button must disappear.
    log().move(1, 0);
    picture();
    EXPECT_FALSE(log().action_rect());
}

// What the detail panel says for each kind of item.
TEST_F(LogScreenTest, ThePanelByItemKind) {
    // Each case builds a game state, opens the journal on one item and looks for texts in the
    // drawing. A cell names the chapter's column and then the row within it, where 0 is the
    // chapter itself and the choices follow; the endings use the last columns.
    struct Case {
        const char* what;
        int goal;
        std::vector<std::string> flags;
        std::vector<std::pair<std::string, std::string>> choices;
        const char* ending_k;
        Cell sel;
        std::vector<std::string> want;
    } cases[] = {
        {"done chapter", 4, {}, {}, "", {0, 0}, {"CHAPTER 1  -  THE INHERITANCE", "DONE", "DONE"}},
        {"current chapter", 4, {}, {}, "", {1, 0}, {"CHAPTER 2  -  TOOLS OF THE TRADE", "IN PROGRESS", "TASKS 1/4"}},
        {"next chapter", 4, {}, {}, "", {2, 0}, {"CHAPTER 3  -  THE DEED", "FINISH CHAPTER 2"}},
        {"hidden chapter", 4, {}, {}, "", {5, 0},
         {"CHAPTER 6  -  A LATER CHAPTER", "LOCKED", "KEEP PLAYING TO FIND OUT."}},
        {"choice of a dark chapter", 4, {}, {}, "", {5, 1}, {"A CHOICE AWAITS", "LOCKED"}},
        {"picked choice", 20, {}, {{"karang", "gold"}}, "", {5, 1},
         {"THE HILL OF TELUK  -  FELL THE HILL", "YOUR CHOICE", "+400 COINS. THE REEF GETS WORSE."}},
        {"the other option", 20, {}, {{"karang", "gold"}}, "", {5, 2}, {"NOT CHOSEN"}},
        {"undecided", 17, {}, {}, "", {5, 1}, {"NOT DECIDED YET"}},
        {"seized land", 31, {"seized"}, {}, "", {9, 1}, {"THE LAND PAPERS  -  SEIZED", "YOUR CHOICE", "SEIZED"}},
        {"reached ending", 32, {"ended"}, {}, "mati", {11, 1},
         {"ENDING: DEAD LAND", "REACHED", "THE LAND IS STILL YOURS. NOTHING GROWS ON IT.", "DEAD LAND"}},
        {"hidden ending", 32, {"ended"}, {}, "mati", {10, 0},
         {"HIDDEN ENDING", "LOCKED", "HINT: KEEP WHAT IS HELD IN TRUST"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game._reset_state();
        Game.goal = c.goal;
        for (const auto& f : c.flags) Game.flags.insert(f);
        for (const auto& [k, v] : c.choices) Game.set_choice(k, v);
        // Looks at the first character, so an empty text leaves the ending unset.
        if (*c.ending_k) Game.stats.set_text("ending_k", c.ending_k);
        // Set before opening, so the journal starts on this item without any steps. That also
        // reaches cards far from the current chapter.
        StoryLog::last_sel = c.sel;
        open();
        const eng::Canvas pic = picture();
        for (const auto& w : c.want) EXPECT_TRUE(has_text(pic, w)) << w;
        hud->_set_menu("");
    }
    // A level short of the next chapter says so.
    Game._reset_state();
    // Two conditions hold the next chapter back, the unfinished chapter before it and the level,
    // and the panel has to name both on one line.
    Game.goal = 13;   // chapter index 3; chapter index 4 needs level 5
    StoryLog::last_sel = {4, 0};
    open();
    EXPECT_TRUE(shows("FINISH CHAPTER 4   NEEDS LEVEL 5"));
}

TEST_F(LogScreenTest, TheHeaderCountsChaptersAndEndingsAndMakesRoomForTheTouchCloseBox) {
    Game.goal = 14;
    Game.stats.set_text("ending_k", "lindung");
    open();
    // Finds the counter's box by its height and vertical place, because its left edge moves with
    // the text. It gives nothing if no such box was drawn, and the checks below stop there.
    auto count_box = [this]() -> std::optional<eng::Rect2> {
        const eng::Canvas c = picture();
        for (const auto& d : c.commands())
            if (d.kind == eng::DrawKind::Rect && d.rect.pos.y == 12 && d.rect.size.y == 18) return d.rect;
        return std::nullopt;
    };
    EXPECT_TRUE(shows("CHAPTER 5/10   ENDINGS 1/4"));
    const auto kb = count_box();
    ASSERT_TRUE(kb);
    EXPECT_DOUBLE_EQ(kb->end().x, 630);
    // The scheme changes while the journal is open, and the next drawing must follow. The right
    // edge moves in from 630 to 604, leaving 26 px for the close box.
    Game.inp->set_scheme("touch");
    const auto touch = count_box();
    ASSERT_TRUE(touch);
    EXPECT_DOUBLE_EQ(touch->end().x, 604);
    EXPECT_TRUE(shows("SWIPE OR TAP THE ARROWS"));
}

TEST_F(LogScreenTest, CardsWithoutThumbnailsShowTheirRegionAndAskForNoPicture) {
    open();
    picture();
    // Looks through the logged messages for the picture folder's path, so a card that asked for a
    // missing picture and had it reported would be caught here.
    for (const auto& m : logged) EXPECT_EQ(m.find("banners/"), std::string::npos) << m;
}

}  // namespace
