// The film player's least form: the queue with its seen flags, the saved
// list, and a film that runs and hands back.
#include "game_fixture.hpp"

#include "story/cinema.hpp"

namespace {

class CinemaTest : public GameTreeTest {
protected:
    Cinema* cin = nullptr;
    void SetUp() override {
        GameTreeTest::SetUp();
        cin = Game.add_child<Cinema>();
        Game.cinema = cin;
    }
    void TearDown() override {
        // Game's pointer is cleared before the child is removed, so it never points at a player
        // that has left the tree.
        Game.cinema = nullptr;
        Game.remove_child(cin);
        GameTreeTest::TearDown();
    }
};

TEST_F(CinemaTest, QueueSkipsUnknownSeenAndQueuedFilms) {
    cin->queue("ch1");
    cin->queue("ch1");
    cin->queue("ch99");
    // The seen flag is "cine_" plus the film's id, so this marks ch2 as seen before it is queued.
    Game.flags.insert("cine_ch2");
    cin->queue("ch2");
    cin->queue("end_mati");
    EXPECT_EQ(cin->pending_films(), (std::vector<std::string>{"ch1", "end_mati"}));
}

TEST_F(CinemaTest, RestoreDropsUnknownAndSeenFilms) {
    Game.flags.insert("cine_ch3");
    cin->restore_pending({"ch3", "bogus", "ch4", "ch4", "pulih_return"});
    // ch3 is seen, bogus is unknown and the second ch4 is a repeat; the rest keep their order.
    EXPECT_EQ(cin->pending_films(), (std::vector<std::string>{"ch4", "pulih_return"}));
    Game._reset_state();
    EXPECT_TRUE(cin->pending_films().empty());
}

TEST_F(CinemaTest, AQueuedFilmWaitsForPlayThenRunsAndIsMarkedSeen) {
    world->hud.menu = "bag";
    cin->queue("ch1");
    tree->step(1.0 / 60);
    EXPECT_FALSE(cin->active());
    world->hud.menu = "";
    // The open menu held the film back on the first step. This step starts it, and the next one
    // ends it, sets the flag and takes it off the list.
    tree->step(1.0 / 60);
    EXPECT_TRUE(cin->active());
    EXPECT_TRUE(Game.is_busy());
    EXPECT_EQ(cin->pending_films(), std::vector<std::string>{"ch1"});   // saved while it plays
    tree->step(1.0 / 60);
    EXPECT_FALSE(cin->active());
    EXPECT_TRUE(Game.has_flag("cine_ch1"));
    EXPECT_TRUE(cin->pending_films().empty());
    EXPECT_GT(Game.input_block_until, 0);
}

TEST_F(CinemaTest, PlayNowCallsDoneAfterTheFilmAndAReplayIsNotMarked) {
    world->hud.menu = "log";
    Game.paused = true;
    int done = 0;
    cin->play_now("ch2", [&] { ++done; }, true);
    // The menu and the pause are cleared by play_now itself, before any step has run.
    EXPECT_EQ(world->hud.menu, "");
    EXPECT_FALSE(Game.paused);
    // More steps than the film needs, so a callback that ran twice would show in the count.
    for (int i = 0; i < 3; ++i) tree->step(1.0 / 60);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(Game.has_flag("cine_ch2"));
}

TEST_F(CinemaTest, QueuedFilmsWaitInDeveloperRunsWithoutTheFilmSwitch) {
    Game._dev_mode = true;
    cin->queue("ch1");
    // With _dev_mode on, queue adds nothing, even for a known film not yet seen.
    EXPECT_TRUE(cin->pending_films().empty());
}

}  // namespace
