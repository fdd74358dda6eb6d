// Banners and toasts: the queue and its timing, the kinds, the layout, and
// the game's events that become toasts or dialogs.
#include <set>

#include "support/hud_fixture.hpp"

namespace {

// The helpers here step frames until a toast changes or ends, up to 600 frames, so a toast that
// sticks fails the expectation that follows instead of hanging the run.
class Toasts : public HudTest {
public:
    HudToasts& t() { return hud->toasts; }
    // Frames until the toast showing now has run out.
    void run_out() {
        for (int i = 0; i < 600 && t().showing(); ++i) frame();
    }
    // Frames until another toast shows; its title.
    std::string next_toast() {
        // A copy, since frame() changes _banner. The loop ends on a change of text, so two toasts
        // in a row need different titles. With no change, the old title comes back after 600
        // frames.
        const std::string was = t()._banner;
        for (int i = 0; i < 600 && t()._banner == was; ++i) frame();
        return t()._banner;
    }
};

TEST_F(Toasts, TheFirstShowsAtOnceAndTheNextWaitsItsTurn) {
    t().queue_banner("BRIDGE MENDED", "RIMBA IS OPEN");
    t().queue_banner("A NEW ELDER TAKES ROOT");
    EXPECT_EQ(t()._banner, "BRIDGE MENDED");
    // Exact equality holds because no frame has run yet to count the time down.
    EXPECT_EQ(t()._banner_t, 3.2);
    ASSERT_EQ(t()._banner_q.size(), 1u);
    // 186 frames leave about a tenth of a second of the 3.2. The eight after them make 194, past
    // the 192 frames that 3.2 seconds take at 60 a second.
    frames(int(3.1 * 60));
    EXPECT_EQ(t()._banner, "BRIDGE MENDED");
    frames(8);
    EXPECT_EQ(t()._banner, "A NEW ELDER TAKES ROOT");
    EXPECT_EQ(t()._banner_kind, "rare");
}

TEST_F(Toasts, FirstGoesToTheHeadOfTheQueue) {
    t().queue_banner("ONE");
    t().queue_banner("TWO");
    t().queue_banner("THREE");
    // ONE is already on screen and is not cut short. The third argument puts URGENT ahead of TWO
    // and THREE, which are still queued.
    t().queue_banner("URGENT", "", true);
    std::vector<std::string> shown{t()._banner};
    for (int i = 0; i < 3; ++i) shown.push_back(next_toast());
    EXPECT_EQ(shown, (std::vector<std::string>{"ONE", "URGENT", "TWO", "THREE"}));
}

TEST_F(Toasts, AShownToastReplacesTheOneShowingForGood) {
    t().queue_banner("ONE");
    t().queue_banner("TWO");
    // This goes round the queue: it overwrites ONE without putting it back and leaves TWO waiting.
    t()._show_banner("NOW");
    EXPECT_EQ(t()._banner, "NOW");
    EXPECT_EQ(next_toast(), "TWO");
    // run_out stops as soon as nothing shows. The extra frame gives a toast left in the queue its
    // chance to appear.
    run_out();
    frame();
    EXPECT_FALSE(t().showing()) << "ONE does not come back";
}

TEST_F(Toasts, QueuedToastsWaitForPlayButTheirClockRunsUnderMenus) {
    t().queue_banner("ONE");
    t().queue_banner("TWO");
    hud->_set_menu("bag");
    // 240 frames outlast ONE's 3.2 seconds, so its clock runs out under the bag, while TWO needs a
    // frame of play to leave the queue.
    frames(4 * 60);
    EXPECT_FALSE(t().showing()) << "ONE ran out unseen";
    EXPECT_EQ(t()._banner_q.size(), 1u);
    hud->_set_menu("");
    frame();
    EXPECT_EQ(t()._banner, "TWO");
    // A queue_banner with nothing showing shows at once, whatever is open.
    run_out();
    hud->_set_menu("bag");
    t().queue_banner("THREE");
    EXPECT_EQ(t()._banner, "THREE");
}

TEST_F(Toasts, KindsAndDurations) {
    struct Case {
        const char* title;
        const char* kind;
        double dur;
    };
    // The kind is worked out from the title. Near misses mark the limits: BRIDGE MENDED is "good",
    // but with AT LAST added it falls to "info", and DAYBREAK is not taken for a DAY title.
    const Case cases[] = {
        {"LEVEL UP - LEVEL 4", "level", 3.8},
        {"GOAL COMPLETE", "goal", 3.2},
        {"SIDE QUEST DONE - TIDY CARGO", "side", 3.2},
        {"NEW QUEST UNLOCKED", "quest", 3.2},
        {"NEW SIDE QUEST", "quest", 3.2},
        {"GUIDE ON", "guide", 3.2},
        {"BRIDGE MENDED", "good", 3.2},
        {"THE ISLES BREATHE AGAIN", "good", 3.2},
        {"IN KELABU: NEW STREET LAMPS IN KELABU", "news", 3.2},
        {"DAY 4", "day", 3.2},
        {"FOUND A RARE ITEM: ELDER SEED", "rare", 3.2},
        {"A NEW ELDER TAKES ROOT", "rare", 3.2},
        {"THE OLD MILL RUNS AGAIN", "mill", 3.2},
        {"EGREK BROKEN - SEE DARMA OR UJANG", "tool", 3.2},
        {"NO MAP HERE", "map", 3.2},
        {"SETORAN MET", "coin", 3.2},
        {"THE COMMON FOREST IS NOW YOUR GROVE", "grove", 3.2},
        {"FIRE ON RIMBA", "warn", 4.2},
        {"THE PEAT IS BURNING", "warn", 4.2},
        {"BRIDGE MENDED AT LAST", "info", 3.2},
        {"DAYBREAK", "info", 3.2},
    };
    for (const Case& c : cases) {
        // Each call replaces the toast before it, so the cases need no frames between them.
        t()._show_banner(c.title);
        EXPECT_EQ(t()._banner_kind, c.kind) << c.title;
        EXPECT_EQ(t()._banner_dur, c.dur) << c.title;
    }
    t()._show_banner("SMOKE", "", "fire");
    EXPECT_EQ(t()._banner_dur, 4.2) << "a given kind is kept";
    // Compares addresses: an unknown kind must give the very style object of "info", not an equal
    // copy.
    EXPECT_EQ(&HudToasts::style("no_such_kind"), &HudToasts::style("info"));
}

TEST_F(Toasts, TheListedOrderNamesEveryKindOfTheTableOnce) {
    // A set drops repeats, so a kind listed twice makes it smaller than the list. Comparing it
    // with the table's keys then finds a kind missing on either side.
    std::set<std::string> listed(HudToasts::TOAST_KINDS.begin(), HudToasts::TOAST_KINDS.end());
    EXPECT_EQ(listed.size(), HudToasts::TOAST_KINDS.size()) << "a kind listed twice";
    std::set<std::string> table;
    for (const auto& [kind, style] : HudToasts::_TOAST_STYLE) table.insert(kind);
    EXPECT_EQ(listed, table);
    // The sets above lose the listed order, so its two ends are checked on the list itself.
    EXPECT_EQ(HudToasts::TOAST_KINDS.front(), "land_dry");
    EXPECT_EQ(HudToasts::TOAST_KINDS.back(), "info");
}

TEST_F(Toasts, TitlesTranslatedByTheirCallerAreStillRecognised) {
    Game.lang = "id";
    const std::pair<std::string, const char*> cases[] = {
        {Game.t("SIDE QUEST DONE") + " - " + Game.t("TIDY CARGO"), "side"},
        {Game.t("IN KELABU:") + " LAMPU", "news"},
        {"AWAS: " + Game.t("THE PEAT IS BURNING"), "warn"},
        {Game.t("FIRE TO THE") + " BARAT", "warn"}};
    for (const auto& [title, kind] : cases) {
        // Without a translation the first title would still start in English, and recognising it
        // would prove nothing about translated titles.
        ASSERT_NE(title.substr(0, 4), "SIDE") << "the table translates it";
        EXPECT_EQ(HudToasts::_banner_infer(title), kind) << title;
    }
}

TEST_F(Toasts, LevelUpsTellOfTheLessonOnce) {
    struct Case {
        int level;
        bool talents_open;
        const char* sub;
        bool lesson;
    };
    // The lesson comes at level 3 while talents are closed. Level 4 shows the same subtitle but
    // queues nothing, and open talents change the subtitle to the point gained.
    const Case cases[] = {{2, false, "TALENTS OPEN AT LEVEL 3", false},
                          {3, false, "PAK DARMA HAS SOMETHING TO TEACH YOU", true},
                          {4, false, "PAK DARMA HAS SOMETHING TO TEACH YOU", false},
                          {5, true, "+1 TALENT POINT - PRESS T", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Divides by 5 rounding up, so the count reaches the threshold: a need of 12 would give
        // (12 + 4) / 5 = 3, worth 15, where plain division would stop at 10.
        Game.stats["picked"] = (GameCore::xp_need(c.level - 1) + 4) / 5;
        ASSERT_EQ(Game.level(), c.level);
        if (c.talents_open) Game.flags.insert("talents");
        // Drops the lesson queued by an earlier case, which would otherwise be counted in this
        // one.
        t()._banner_q.clear();
        Game.notice.emit("LEVEL UP - LEVEL " + std::to_string(c.level));
        // The notice is reworded, and it takes the place of the previous level's toast with no
        // frame in between.
        EXPECT_EQ(t()._banner, "REACHED LEVEL " + std::to_string(c.level));
        EXPECT_EQ(t()._banner_kind, "level");
        EXPECT_EQ(t()._banner_sub, c.sub);
        EXPECT_EQ(t()._banner_q.size(), c.lesson ? 1u : 0u);
        if (c.lesson) {
            EXPECT_EQ(t()._banner_q.front().title, "NEW SIDE QUEST");
            EXPECT_EQ(t()._banner_q.front().sub, "PAK DARMA'S LESSON");
        }
    }
    EXPECT_TRUE(Game.has_flag("mentor_told"));
}

TEST_F(Toasts, GameEventsBecomeToasts) {
    Game.goal_done.emit("HARVEST 3 RIPE BUNCHES", 0);
    EXPECT_EQ(t()._banner, "GOAL COMPLETE");
    EXPECT_EQ(t()._banner_sub, "HARVEST 3 RIPE BUNCHES");
    // A reward above zero is added to the subtitle; the zero above left the text bare. This toast
    // also replaces the first goal's at once.
    Game.goal_done.emit("SAIL TO KELABU AND SELL 3 BUNCHES", 50);
    EXPECT_EQ(t()._banner_sub, "SAIL TO KELABU AND SELL 3 BUNCHES   +50");
    EXPECT_EQ(t()._banner_kind, "goal");

    Game.notice.emit("DAY 3");
    EXPECT_EQ(t()._banner, "DAY 3");
    EXPECT_EQ(t()._banner_kind, "day");

    // Unlocked quests jump the queue; finished side quests join its end.
    Game.goal = 4;
    // DAY 3 is still showing, so this waits in the queue. The unlock sent after it still lands at
    // index 0.
    Game.side_done.emit("TIDY CARGO", 100, 1);
    Game.quest_unlocked.emit();
    ASSERT_EQ(t()._banner_q.size(), 2u);
    EXPECT_EQ(t()._banner_q[0].title, "NEW QUEST UNLOCKED");
    EXPECT_EQ(t()._banner_q[0].sub, GameCore::GOALS[4].text);
    EXPECT_EQ(t()._banner_q[1].title, "SIDE QUEST DONE - TIDY CARGO");
    EXPECT_EQ(t()._banner_q[1].sub, "+100 COINS   +1 TALENT POINTS");
    // With no coins their part is left out along with its gap, and the toast joins the end at
    // index 2.
    Game.side_done.emit("THE ELDER TREE", 0, 2);
    EXPECT_EQ(t()._banner_q[2].sub, "+2 TALENT POINTS");

    // After the last goal the journal's unlock names the last one.
    Game.goal = 32;
    Game.quest_unlocked.emit();
    EXPECT_EQ(t()._banner_q.front().sub, GameCore::GOALS[31].text);
}

TEST_F(Toasts, TheMorningNewsWaitsForPlayAndAQuietGame) {
    // Held even though nothing is showing. The two entries later share one toast, the first as its
    // title and the second as its subtitle.
    Game.morning_news.emit({"NEW STREET LAMPS IN KELABU", "THE PALMS ARE HEAVY"});
    Game._busy = true;
    frame();
    EXPECT_FALSE(t().showing());
    Game._busy = false;
    frame();
    EXPECT_EQ(t()._banner, "IN KELABU: NEW STREET LAMPS IN KELABU");
    EXPECT_EQ(t()._banner_sub, "AT HOME: THE PALMS ARE HEAVY");
    EXPECT_EQ(t()._banner_kind, "news");
    // Longer than the 3.2 seconds a "news" title gets when shown directly.
    EXPECT_NEAR(t()._banner_dur, 5.5, 1e-9);
    EXPECT_TRUE(t()._news_q.empty());
    // An empty list clears waiting news.
    Game.morning_news.emit({"A", "B"});
    Game.morning_news.emit({});
    // The first news toast is still up and must end before an empty screen can show that A and B
    // were dropped.
    run_out();
    frame();
    EXPECT_FALSE(t().showing());
}

TEST_F(Toasts, QuotaEventsWaitForPlayOneAFrame) {
    Game._setoran_start();
    ASSERT_TRUE(Game.setoran);
    // Both events are stored before play resumes. Then the menu, the slowed time and _busy each
    // hold them back in turn.
    Game.setoran_event.emit("fine", 120);
    Game.setoran_event.emit("ok", 0);
    hud->_set_menu("bag");
    frame();
    tree->time_scale = 0.05;   // a hit stop
    hud->_set_menu("");
    frame();
    EXPECT_EQ(hud->menu, "");
    EXPECT_EQ(t()._setoran_q.size(), 2u);
    tree->time_scale = 1.0;
    Game._busy = true;
    frame();
    EXPECT_EQ(hud->menu, "");
    Game._busy = false;
    frame();
    // A "fine" opens a dialog rather than a toast. That dialog is itself a menu, so it keeps the
    // "ok" event waiting until it closes.
    ASSERT_EQ(hud->menu, "talk");
    EXPECT_EQ(hud->talk_box._talk.who, "sari");
    EXPECT_NE(hud->talk_box._talk.pages.at(0).find("120 COINS"), std::string::npos);
    EXPECT_EQ(t()._setoran_q.size(), 1u) << "the second waits for play again";
    hud->_set_menu("");
    frame();
    EXPECT_TRUE(t()._setoran_q.empty());
    EXPECT_EQ(t()._banner, "SETORAN MET");
    EXPECT_EQ(t()._banner_sub, "NEXT: " + std::to_string(Game.setoran->need) + " COINS IN 2 DAYS");
    EXPECT_EQ(t()._banner_kind, "coin");
}

TEST_F(Toasts, TheLayoutSizesTheCardToItsTextAndSplitsAtTheDash) {
    t()._show_banner("DAY 3");
    HudToasts::Layout l = t()._toast_layout();
    EXPECT_EQ(l.rect.size.x, 150) << "at least 150 wide";
    EXPECT_EQ(l.rect.size.y, 34);
    // With a width of 150, x at 245 puts the card's middle at 320.
    EXPECT_EQ(l.rect.pos.x, 245);
    EXPECT_EQ(l.rect.pos.y, 28);
    EXPECT_EQ(l.title, std::vector<std::string>{"DAY 3"});

    // A subtitle on one line keeps its dash.
    t()._show_banner("SIDE QUEST DONE - TIDY CARGO", "+100 COINS - +1 TALENT POINTS");
    l = t()._toast_layout();
    EXPECT_EQ(l.sub, std::vector<std::string>{"+100 COINS - +1 TALENT POINTS"});
    // Two lines are split at the dash instead.
    const std::string a(40, 'A'), b(40, 'B');
    t()._show_banner("T", a + " " + a + " - " + b);
    // The argument limits the width. The two runs of A do not fit side by side in 300, so the
    // first part wraps at its space, and the dash itself is dropped.
    l = t()._toast_layout(300);
    EXPECT_EQ(l.rect.size.x, 300);
    EXPECT_EQ(l.sub, (std::vector<std::string>{a, a, b}));
    // One title line and three subtitle lines at 10 each, plus 12, make 52. By the same sum DAY 3
    // would come to 22, under the 34 checked above.
    EXPECT_EQ(l.rect.size.y, 4 * 10 + 12);
}

TEST_F(Toasts, ToastsDrawOnlyOverPlay) {
    t()._show_banner("BRIDGE MENDED", "RIMBA IS OPEN");
    frames(30);
    EXPECT_TRUE(has_text(drawn(), "BRIDGE MENDED"));
    EXPECT_TRUE(has_text(drawn(), "RIMBA IS OPEN"));
    hud->_set_menu("bag");
    // Only half a second of the toast has passed, so its text is gone because of the menu, not
    // because its time ran out.
    EXPECT_FALSE(has_text(drawn(), "BRIDGE MENDED"));
}

}  // namespace

// The sale that completes a chapter's last goal queues the next chapter's
// film, which starts at once: the goal's toast and the level reached with its
// reward wait, in their order, and show whole when the film is over.
TEST_F(Toasts, AnnouncementsWaitOutAFilmThatCoversThem) {
    // The first bunch sold reaches level 2; the third completes the goal,
    // which advances into the next chapter, whose film is queued right after.
    Game.stats["picked"] = (GameCore::xp_need(1) + 4) / 5;
    Game.notice.emit("LEVEL UP - LEVEL 2");
    // Part of the level toast has been seen by now, so the film cuts into a toast already under
    // way.
    frames(24);
    ASSERT_EQ(t()._banner, "REACHED LEVEL 2");
    Game.goal = 3;
    Game.goal_done.emit("SAIL TO KELABU AND SELL 3 BUNCHES", 50);
    films.queue("ch2");
    frame();
    films.playing = true;
    // 600 frames are 10 seconds, more than the 3.2 and 3.8 of the two toasts together, so a clock
    // running under the film would have used both up.
    frames(10 * 60);   // a long film
    EXPECT_FALSE(t().showing());
    ASSERT_EQ(t()._banner_q.size(), 2u);
    // The film is over: the goal first, whole, then the level.
    films.playing = false;
    // The film queued above is taken out by hand as well, so that neither a playing nor a pending
    // film is left.
    films.pending.clear();
    frame();
    EXPECT_EQ(t()._banner, "GOAL COMPLETE");
    EXPECT_EQ(t()._banner_sub, "SAIL TO KELABU AND SELL 3 BUNCHES   +50");
    // After one frame nearly the full 3.2 seconds remain, so the goal's toast starts afresh after
    // the film.
    EXPECT_GT(t()._banner_t, 3.1);
    EXPECT_EQ(next_toast(), "REACHED LEVEL 2");
    // Toasts asked for during a film wait too.
    run_out();
    films.playing = true;
    // With nothing showing this would normally appear at once; the playing film sends it to the
    // queue. The DAY 3 notice, which in plain play replaces the toast on screen, lines up behind
    // it.
    t().queue_banner("BRIDGE MENDED");
    Game.notice.emit("DAY 3");
    frames(60);
    EXPECT_FALSE(t().showing());
    films.playing = false;
    frame();
    EXPECT_EQ(t()._banner, "BRIDGE MENDED");
    EXPECT_EQ(next_toast(), "DAY 3");
}
