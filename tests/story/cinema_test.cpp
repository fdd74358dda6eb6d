// The film player's least form: the queue with its seen flags, the saved
// list, and a film that runs and hands back.
#include "support/game_fixture.hpp"

#include "support/temp_dir.hpp"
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
        Game.cinema = nullptr;
        Game.remove_child(cin);
        GameTreeTest::TearDown();
    }
};

TEST_F(CinemaTest, QueueSkipsUnknownSeenAndQueuedFilms) {
    cin->queue("ch1");
    cin->queue("ch1");
    cin->queue("ch99");
    Game.flags.insert("cine_ch2");
    cin->queue("ch2");
    cin->queue("end_mati");
    EXPECT_EQ(cin->pending_films(), (std::vector<std::string>{"ch1", "end_mati"}));
}

TEST_F(CinemaTest, RestoreDropsUnknownAndSeenFilms) {
    Game.flags.insert("cine_ch3");
    cin->restore_pending({"ch3", "bogus", "ch4", "ch4", "pulih_return"});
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
    EXPECT_EQ(world->hud.menu, "");
    EXPECT_FALSE(Game.paused);
    for (int i = 0; i < 3; ++i) tree->step(1.0 / 60);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(Game.has_flag("cine_ch2"));
}

// A save made while a film runs keeps the place, the weather and the film of
// before it, so the player resumes where the film began.
TEST_F(CinemaTest, ASaveDuringAFilmKeepsItsReturnPoint) {
    TempDir dir;
    Game.set_user_dir(dir.path);
    Game.profile = 0;
    world->pos = eng::Vec2{412, 387};
    Game.weather = "rain";
    cin->play_now("ch3", nullptr);
    ASSERT_TRUE(cin->active());
    EXPECT_EQ(cin->ret_scene(), "garden");
    EXPECT_EQ(cin->ret_pos(), (eng::Vec2{412, 387}));
    EXPECT_EQ(cin->cam(), (eng::Vec2{412, 387}));
    // The film's own shots move the player and set their weather.
    world->pos = eng::Vec2{100, 100};
    Game.weather = "clear";
    ASSERT_TRUE(Game.save_game());

    Game.resume_scene = "port";
    Game.resume_position.reset();
    Game.weather = "clear";
    Game._load_save();
    EXPECT_EQ(Game.resume_scene, "garden");
    EXPECT_EQ(Game.resume_position, (eng::Vec2{412, 387}));
    EXPECT_EQ(Game.weather, "rain");
    Game.profile = -1;
    Game.set_user_dir("");
}

TEST_F(CinemaTest, WithoutAFilmThereIsNoReturnPoint) {
    world->pos = eng::Vec2{412, 387};
    EXPECT_EQ(cin->ret_scene(), "");
    EXPECT_FALSE(cin->ret_pos().has_value());
    cin->play_now("ch3", nullptr);
    tree->step(1.0 / 60);
    ASSERT_FALSE(cin->active());
    EXPECT_EQ(cin->ret_weather(), "");
    EXPECT_FALSE(cin->ret_pos().has_value());
}

TEST_F(CinemaTest, QueuedFilmsWaitInDeveloperRunsWithoutTheFilmSwitch) {
    Game._dev_mode = true;
    cin->queue("ch1");
    EXPECT_TRUE(cin->pending_films().empty());
}

}  // namespace
