// Travel, sleep, the busy state, hit stops and the guide, on a running tree
// with two small registered scenes.
#include <limits>
#include <memory>

#include "engine/core/log.hpp"
#include "engine/node/scene_tree.hpp"
#include "story_fixture.hpp"

namespace {

// Adds a scene tree with the global game as an autoload, so stepping the tree is what moves fades,
// sleep and hit stops forward. Nothing advances between calls unless a test steps frames.
class TravelTest : public StoryTest {
protected:
    std::unique_ptr<eng::SceneTree> tree;
    int garden_built = 0, port_built = 0;

    void SetUp() override {
        StoryTest::SetUp();
        tree = std::make_unique<eng::SceneTree>();
        tree->register_scene("garden", [this] { ++garden_built; return std::make_unique<eng::Node>("Garden"); });
        tree->register_scene("port", [this] { ++port_built; return std::make_unique<eng::Node>("Port"); });
        // The tree is handed a pointer to the global game, which it does not own, so TearDown has
        // to take the game out again before the tree is destroyed.
        ASSERT_TRUE(tree->add_autoload(&Game));
        tree->set_scene("garden");
        // Forgets the build made by the first set_scene, so the counters show only what travel
        // builds.
        garden_built = 0;
    }
    void TearDown() override {
        tree->remove_autoload(&Game);
        tree.reset();
        StoryTest::TearDown();
    }
    void frame() { tree->step(1.0 / 60.0); }
    // Steps whole frames until `seconds` have passed; returns the frames run.
    int run_for(double seconds) {
        int n = 0;
        // The small margin absorbs rounding in the summed time, which could otherwise add a frame:
        // 0.05 seconds is 3 frames and 0.2 seconds is 12.
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60.0, ++n) frame();
        return n;
    }
    int run_until_idle(int max_frames = 600) {
        int n = 0;
        // The cap of 600 frames, ten seconds of steps, keeps a busy state that never ends from
        // hanging the test. Callers notice it by the frame count or by what they check next.
        while (Game.is_busy() && n < max_frames) { frame(); ++n; }
        return n;
    }
};

TEST_F(TravelTest, TravelFadesChangesSceneOnceAndFadesBack) {
    Game.travel("port", "dock");
    EXPECT_TRUE(Game.is_busy());
    EXPECT_EQ(Game.spawn_tag, "dock");
    EXPECT_EQ(Game.save_requests, 1);
    EXPECT_EQ(audio.count("travel"), 1);

    // A second request while the first runs is dropped, not queued.
    Game.travel("garden");
    // Travel without a tag clears spawn_tag, as the way back below shows, so the remaining dock
    // proves that the second request changed nothing.
    EXPECT_EQ(Game.spawn_tag, "dock");
    EXPECT_EQ(Game.save_requests, 1);

    // Part of the way into the fade the screen is half dark and the old scene must still stand.
    run_for(0.2);
    EXPECT_GT(Game._fade_alpha, 0.3);
    EXPECT_LT(Game._fade_alpha, 0.8);
    EXPECT_EQ(tree->current_scene_name(), "garden");

    // Opaque when the scene changes, still opaque two frames later.
    while (tree->current_scene_name() == "garden") frame();
    EXPECT_DOUBLE_EQ(Game._fade_alpha, 1.0);
    frame();
    EXPECT_DOUBLE_EQ(Game._fade_alpha, 1.0);
    EXPECT_TRUE(Game.is_busy());

    const int frames = run_until_idle();
    // The fade back takes 0.35 seconds, 21 frames; the margin of 3 allows for the opaque frames
    // still left at this point.
    EXPECT_NEAR(frames, 0.35 * 60, 3);
    EXPECT_DOUBLE_EQ(Game._fade_alpha, 0.0);
    EXPECT_FALSE(Game.is_busy());
    EXPECT_EQ(tree->current_scene_name(), "port");
    EXPECT_EQ(port_built, 1);
    EXPECT_EQ(garden_built, 0);

    // Not busy any more: the way back works.
    Game.travel("garden");
    EXPECT_TRUE(Game.is_busy());
    EXPECT_EQ(Game.spawn_tag, "");
    run_until_idle();
    EXPECT_EQ(tree->current_scene_name(), "garden");
}

TEST_F(TravelTest, UnknownSceneIsRefusedBeforeAnyFade) {
    // Reported through the engine's log, which the error log collects.
    std::vector<eng::log::Entry> logged;
    eng::log::set_sink([&](const eng::log::Entry& e) { logged.push_back(e); });
    Game.travel("nowhere");
    // Taken off before the first ASSERT, which may leave the test early: the sink holds a
    // reference to the local vector and must not outlive it.
    eng::log::set_sink(nullptr);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].kind, eng::log::Kind::Error);
    EXPECT_EQ(logged[0].message, "travel: unknown scene \"nowhere\"");
    EXPECT_FALSE(Game.is_busy());
    EXPECT_EQ(Game.save_requests, 0);
    // Half a second of frames shows that no fade was started for later either.
    run_for(0.5);
    EXPECT_DOUBLE_EQ(Game._fade_alpha, 0.0);
    EXPECT_EQ(tree->current_scene_name(), "garden");
}

TEST_F(TravelTest, FilmMakesTheGameBusy) {
    // Busy is read from the film player at the time of asking, so it ends as soon as playing is
    // false, with no frame in between. Both requests made during the film are dropped.
    cinema.playing = true;
    EXPECT_TRUE(Game.is_busy());
    Game.travel("port");
    Game.sleep_until_morning();
    run_for(1.0);
    EXPECT_EQ(tree->current_scene_name(), "garden");
    EXPECT_EQ(Game.day, 1);
    cinema.playing = false;
    EXPECT_FALSE(Game.is_busy());
}

struct SleepCase {
    double hour;
    int day, woke_day;
};

class SleepTimes : public TravelTest, public ::testing::WithParamInterface<SleepCase> {};

TEST_P(SleepTimes, WakesAtSixWithTheDayShown) {
    const SleepCase c = GetParam();
    Game.clock_h = c.hour;
    Game.day = c.day;
    // Starts in rain so that the clear weather after waking shows a real change.
    Game.weather = "rain";
    Game.sleep_until_morning();
    EXPECT_TRUE(Game.is_busy());
    const int frames = run_until_idle();
    // The whole night, from the request until the game is idle again, lasts about 1.7 seconds, 102
    // frames.
    EXPECT_NEAR(frames, 1.7 * 60, 4);
    EXPECT_FALSE(Game.is_busy());
    EXPECT_DOUBLE_EQ(Game._fade_alpha, 0.0);
    EXPECT_DOUBLE_EQ(Game.clock_h, 6.0);
    EXPECT_EQ(Game.day, c.woke_day);
    EXPECT_EQ(notices, std::vector<std::string>{"DAY " + std::to_string(c.woke_day)});
    EXPECT_EQ(Game.weather, "clear");
    EXPECT_GE(Game._weather_t, 150.0);
    EXPECT_LE(Game._weather_t, 300.0);
    EXPECT_EQ(Game.save_requests, 1);
    EXPECT_EQ(audio.count("sleep"), 1);
    ASSERT_EQ(news.size(), 1u);
    EXPECT_TRUE(news[0].empty());   // before goal 10 there is none
}

void PrintTo(const SleepCase& c, std::ostream* os) { *os << c.hour << " h on day " << c.day; }

// The hour decides which day is woken on: before 6.0 it is the same day, from 6.0 on the next.
// 5.99 and 6.0 on day 5 give days 5 and 6.
INSTANTIATE_TEST_SUITE_P(Cases, SleepTimes, ::testing::Values(
    SleepCase{2.0, 5, 5}, SleepCase{5.99, 5, 5}, SleepCase{6.0, 5, 6}, SleepCase{21.0, 5, 6}));

TEST_F(TravelTest, SleepSettlesTheQuotaDueNextMorning) {
    Game.goal = 20;
    Game.day = 5;
    Game.clock_h = 21.0;
    Game.stats["earned"] = 700;
    Game.flags.insert("setoran");
    // Due on day 6 while it is still day 5, so only the day change inside the sleep can settle it.
    // 700 earned against 600 is met, and the next period is due two days later, on day 8.
    Game.setoran = SetoranState{6, 600, 0, 0};
    Game.sleep_until_morning();
    run_until_idle();
    ASSERT_EQ(quota_events.size(), 1u);
    EXPECT_EQ(quota_events[0], std::make_pair(std::string("ok"), 700));
    EXPECT_EQ(Game.setoran->due, 8);
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news[0][0], "KELABU BUILDS A SEAWALL WITH OUR SAND");   // day 6, even
    EXPECT_GE(Game.save_requests, 2);   // the quota day and the night both save

    // At 02:00 on a day whose period midnight already settled, nothing more.
    quota_events.clear();
    // The current period is due on day 8, and sleeping from 02:00 wakes on day 7 itself, so no due
    // day is reached.
    Game.day = 7;
    Game.clock_h = 2.0;
    Game.sleep_until_morning();
    run_until_idle();
    EXPECT_TRUE(quota_events.empty());
    EXPECT_EQ(Game.day, 7);
}

TEST_F(TravelTest, SleepingThroughTheNightOfAshFinishesItsGoal) {
    reach_level(11);
    Game.goal = GameCore::G_ASH;
    Game.clock_h = 22.0;
    Game.sleep_until_morning();
    // 0.8 of the roughly 1.7 seconds: the goal must not finish while the screen is dark.
    run_for(0.8);
    EXPECT_TRUE(goals_done.empty());   // still dark
    run_until_idle();
    ASSERT_EQ(goals_done.size(), 1u);
    EXPECT_EQ(goals_done[0].first, "SLEEP THROUGH THE NIGHT OF ASH");
    EXPECT_TRUE(Game.has_flag("ash"));
    EXPECT_TRUE(Game.has_flag("erupted"));
    EXPECT_EQ(Game.goal, GameCore::G_DRY);
    EXPECT_EQ(platform.unlocked, std::vector<std::string>{"CH9_DONE"});
    ASSERT_EQ(news.size(), 1u);
    // The news follows the goal check: goal 29 already, on an even day.
    EXPECT_EQ(news[0][0], "KELABU SAYS IT NO LONGER NEEDS OUR FRUIT");

    // A second night at the next goal does not replay it.
    goals_done.clear();
    Game.sleep_until_morning();
    run_until_idle();
    EXPECT_TRUE(goals_done.empty());
}

TEST_F(TravelTest, NestedHitStopIsIgnoredAndFullSpeedComesBack) {
    // Three frames make 0.05 seconds, short of 0.07, and three more make 0.1, past it. Counted in
    // slowed time, 0.1 seconds would be only 0.005 and the stop would not be over.
    Game.hit_stop(0.07);
    EXPECT_DOUBLE_EQ(tree->time_scale, 0.05);
    Game.hit_stop(1.0);   // ignored
    run_for(0.05);
    EXPECT_DOUBLE_EQ(tree->time_scale, 0.05);
    run_for(0.05);
    EXPECT_DOUBLE_EQ(tree->time_scale, 1.0);
    EXPECT_FALSE(Game._hit_stop);
    // Runs as long as the ignored stop would have lasted, to show that it was not queued behind
    // the first.
    run_for(1.0);
    EXPECT_DOUBLE_EQ(tree->time_scale, 1.0);

    // Real time: the stop lasts as long while the world is paused.
    tree->set_paused(true);
    Game.hit_stop(0.03);
    EXPECT_DOUBLE_EQ(tree->time_scale, 0.05);
    run_for(0.05);
    EXPECT_DOUBLE_EQ(tree->time_scale, 1.0);

    Game.hit_stop(-1.0);
    // NaN compares false with every number, so a plain test for zero or less would not catch it.
    // Both bad lengths must leave the speed untouched at once, without a frame being run.
    Game.hit_stop(std::numeric_limits<double>::quiet_NaN());
    EXPECT_DOUBLE_EQ(tree->time_scale, 1.0);
    EXPECT_FALSE(Game._hit_stop);
}

TEST_F(TravelTest, GuideToggles) {
    Game.set_guide("story");
    EXPECT_EQ(Game.guide, "story");
    Game.set_guide("story");
    EXPECT_EQ(Game.guide, "");
    Game.set_guide("side:mill");
    // A different value replaces the current guide; only asking for the same one again switches it
    // off.
    Game.set_guide("darma");
    EXPECT_EQ(Game.guide, "darma");
    // Each of the four calls signals, including the one that switched the guide off.
    EXPECT_EQ(guide_signals, 4);
}

}  // namespace
