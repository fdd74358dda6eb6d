// The frame loop: what advances under menus and films, and the level watch.
#include "support/game_fixture.hpp"

#include "engine/io/files.hpp"
#include "support/temp_dir.hpp"
#include "services/crash_log.hpp"

namespace {

// Game is shared by all tests, so it is reset both before and after each one. The signal handlers
// write into notices and unlocked of the running fixture.
class FrameTest : public ::testing::Test {
protected:
    FakeCinema films;
    std::vector<std::string> notices;
    int unlocked = 0;
    std::vector<eng::Connection> conns;

    void SetUp() override {
        fresh_game();
        Game.cinema = &films;
        Game._started = true;
        conns.push_back(Game.notice.connect([this](std::string t) { notices.push_back(t); }));
        conns.push_back(Game.quest_unlocked.connect([this] { ++unlocked; }));
    }
    void TearDown() override {
        // The handlers capture this, so the connections are let go while the fixture still exists.
        conns.clear();
        Game._started = false;
        fresh_game();
    }
    // Experience through felled trees (8 each) up to exactly the level.
    static void reach_level(int lv) {
        while (Game.level() < lv) Game.stats["felled"] += 1;
    }
};

TEST_F(FrameTest, PlayTimeAndClockStandUnderAnyMenuEvenTheTitle) {
    Game.paused = true;
    Game.attract = true;   // the title over the running world
    Game._process(2.0);
    EXPECT_DOUBLE_EQ(Game.play_s, 0.0);
    EXPECT_DOUBLE_EQ(Game.clock_h, 8.0);
}

TEST_F(FrameTest, DuringAFilmPlayTimeGrowsWhileTheClockStands) {
    films.playing = true;
    Game._process(2.0);
    EXPECT_DOUBLE_EQ(Game.play_s, 2.0);
    EXPECT_DOUBLE_EQ(Game.clock_h, 8.0);
    films.playing = false;
    Game._process(10.0);
    EXPECT_DOUBLE_EQ(Game.play_s, 12.0);
    // A day of 24 hours passes in 480 seconds, so 10 s add 0.5 h and the clock reads 8.5. The 2 s
    // under the film count for play_s only.
    EXPECT_DOUBLE_EQ(Game.clock_h, 8.0 + 10.0 * 24.0 / 480.0);
}

TEST_F(FrameTest, BusyStopsTheWorldStepButNotPlayTime) {
    Game._busy = true;
    Game.money = 500;
    Game._process(1.0);
    EXPECT_DOUBLE_EQ(Game.play_s, 1.0);
    // The max_money record shows whether the world step ran: with 500 in hand it stays absent
    // while busy and appears on the next free frame.
    EXPECT_FALSE(Game.stats.has("max_money"));
    Game._busy = false;
    Game._process(1.0);
    EXPECT_EQ(Game.stats.get("max_money"), 500);
}

TEST_F(FrameTest, SavedBadgeRunsDownToZero) {
    Game.saved_flash = 0.5;
    Game._process(0.3);
    EXPECT_NEAR(Game.saved_flash, 0.2, 1e-9);
    // 0.2 less 0.3 would fall below zero, so this frame checks that the value stops at exactly 0.
    Game._process(0.3);
    EXPECT_EQ(Game.saved_flash, 0.0);
}

TEST_F(FrameTest, TheSessionLockIsRewrittenOnceMoreThanThirtySecondsPassed) {
    TempDir dir;
    CrashLog log(dir.path);
    log.start(true);
    Game.crashlog = &log;
    Game._touch_t = 0.0;
    auto lock = [&] {
        std::string text;
        eng::files::read_text(log.lock_path(), text);
        return text;
    };
    // The marker text replaces whatever the lock held, so any rewrite by the frame loop shows up.
    eng::files::write_text(log.lock_path(), "old\n");
    // The limit is strict: three frames add up to exactly 30 s and leave the file alone, and the
    // next 0.5 s crosses it.
    for (int i = 0; i < 3; ++i) Game._process(10.0);   // 30 s: not yet past
    EXPECT_EQ(lock(), "old\n");
    Game._process(0.5);
    EXPECT_EQ(lock().rfind("terakhir=", 0), 0u);
    // The timer restarts from zero and does not carry the 0.5 s over.
    EXPECT_DOUBLE_EQ(Game._touch_t, 0.0);
    // Under a menu too: the lock tells a live run from a crashed one.
    eng::files::write_text(log.lock_path(), "old\n");
    Game.paused = true;
    // Counting from zero again, the fourth frame brings the timer to 40 s and triggers the
    // rewrite.
    for (int i = 0; i < 4; ++i) Game._process(10.0);
    EXPECT_EQ(lock().rfind("terakhir=", 0), 0u);
    // Game holds a plain pointer to the local log, so it is cleared before log goes out of scope.
    Game.crashlog = nullptr;
    log.end_session();
}

TEST_F(FrameTest, LevelUpToFiveAtGoalFourteenUnlocksTheChapterOnce) {
    Game.goal = 14;
    reach_level(4);
    Game._process(0.01);   // the first frame only records the level
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(Game._lv_seen, 4);

    // One level above the recorded 4, so this frame gives the notice, the unlock signal and the
    // queued film together.
    reach_level(5);
    Game._process(0.01);
    EXPECT_EQ(notices, std::vector<std::string>{"LEVEL UP - LEVEL 5"});
    EXPECT_EQ(unlocked, 1);
    EXPECT_EQ(films.pending, std::vector<std::string>{"ch5"});

    // Level 6 still earns its notice, but the unlock count and the pending films must stay at one.
    reach_level(6);
    Game._process(0.01);
    EXPECT_EQ(notices, (std::vector<std::string>{"LEVEL UP - LEVEL 5", "LEVEL UP - LEVEL 6"}));
    EXPECT_EQ(unlocked, 1);
    EXPECT_EQ(films.pending, std::vector<std::string>{"ch5"});
}

TEST_F(FrameTest, ALoadAtLevelNineShowsNoLevelUp) {
    Game.goal = 20;
    reach_level(9);
    // With 0 the next frame takes the current level as its starting point, so going from 0 to 9 is
    // not announced as a rise.
    Game._lv_seen = 0;   // a load sets it back
    Game._process(0.01);
    // The second frame compares against the recorded 9 and must stay silent too.
    Game._process(0.01);
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(unlocked, 0);
    EXPECT_EQ(Game._lv_seen, 9);
}

TEST_F(FrameTest, LevelWatchWaitsUnderAMenu) {
    reach_level(2);
    // A nonzero starting level makes level 2 count as a real rise.
    Game._lv_seen = 1;
    Game.paused = true;
    // The paused frame must not record level 2 either, or the notice expected after the menu
    // closes would be lost.
    Game._process(0.01);
    EXPECT_TRUE(notices.empty());
    Game.paused = false;
    Game._process(0.01);
    EXPECT_EQ(notices, std::vector<std::string>{"LEVEL UP - LEVEL 2"});
}

}  // namespace
