/*
 * Checks what starting over does to the global Game. play_late_run() moves the run far from its
 * defaults, then a reset is called and the result is compared with newly made objects.
 * _reset_state() works silently on the run and the film queue; new_game() leaves the same clean
 * run but also signals, asks for a save, unpauses, queues the first film and loads the starting
 * scene. Profile and settings survive a reset, so tests that change them must put them back. Two
 * separate tests cover the play time text and finding a save on disk.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/node/scene_tree.hpp"
#include "rules_fixture.hpp"

namespace {

class ResetTest : public RulesTest {};

// Plays a profile far past its contract, touching every run field.
void play_late_run() {
    // A reset can only be proved for a field that differs from its default beforehand. A new run
    // field needs a line here, or the tests below would pass even if the reset forgot it.
    Game.money = 4321;
    Game.basket = {"ffb", "box_log", "box_seed"};
    Game.seed_used = 3;
    Game.tool_lv = 2;
    Game.tool_dur = 7;
    Game.bag_lv = 6;
    Game.goal = 31;
    Game.day = 44;
    Game.clock_h = 21.5;
    Game.weather = "rain";
    Game.play_s = 9876.5;
    Game.stats["felled"] = 120;
    Game.stats["contract_day"] = 12;
    Game.stats["ch_green"] = 2;
    Game.stats["setoran_ok"] = 9;
    Game.stats["f_RIMBA"] = 40;
    // Text values are kept apart from the numbers, so one is set to show that the reset clears
    // both kinds.
    Game.stats.set_text("ending_k", "lindung");
    Game.flags = {"contract", "deed", "cine_ch1", "sq_pack"};
    Game.marks["13"] = 4;
    Game.choices = {{"karang", "green"}, {"final", "gold"}};
    Game.setoran = SetoranState{46, 900, 5000, 13};
    Game.talent_lv = {{"dash", 2}};
    Game.bridges = {{"RIMBA", 12}};
    Game.mill_logs = 30;
    Game.mill_workers = 4;
    Game.mill_stock = 123.5;
    Game.mill_cargo = {{0, 3}};
    Game.tree_states["412_387"] = TreeState{};
    Game.tree_states_ready = true;
    Game.ground.push_back(GroundItem{"log", "port", 1, 2, false, true});
    Game.forest_plots = {"1_2"};
    Game.planted_at = {"3_4"};
    Game.resume_scene = GameCore::SCENE_PORT;
    Game.resume_position = eng::Vec2(10, 20);
    Game.isle_n0 = {{"RIMBA", 80}};
    Game.spawn_tag = "dock";
    Game.spawn_pos = eng::Vec2(1, 1);
    Game.guide = "story";
    // Left standing, this would make the level watch treat the new run as a fall from level 17.
    Game._lv_seen = 17;
}

TEST_F(ResetTest, LateRunResetsToTheDefaults) {
    play_late_run();
    // From here on the values must survive the reset. They also differ from the defaults, so a
    // reset that went too far would show.
    Game.profile = 1;
    Game.profile_name = "SITI";
    Game.lang = "id";
    Game.music_on = false;
    Game.sound_on = false;
    Game.shake_on = false;
    Game.welcomed = true;
    Game.workers_live = 0.5;
    Game._weather_t = 42.0;
    Game._cloud_k = 0.7;

    Game._reset_state();

    // Exactly the fourteen default counters, each 0.
    std::vector<std::string> want(GameCore::DEFAULT_STAT_KEYS.begin(), GameCore::DEFAULT_STAT_KEYS.end());
    // keys() is compared as an ordered list, so the expected names are sorted to match.
    std::sort(want.begin(), want.end());
    EXPECT_EQ(Game.stats.keys(), want);
    for (const auto& [k, v] : Game.stats.nums()) EXPECT_EQ(v, 0) << k;
    EXPECT_TRUE(Game.stats.texts().empty());

    // A second, untouched object supplies the expected values where they come from defaults or
    // tables.
    const GameCore fresh;
    EXPECT_EQ(Game.money, fresh.money);
    EXPECT_TRUE(Game.basket.empty());
    EXPECT_EQ(Game.seed_used, 0);
    EXPECT_EQ(Game.tool_lv, 0);
    EXPECT_EQ(Game.tool_dur, 60);
    EXPECT_EQ(Game.bag_lv, 0);
    EXPECT_EQ(Game.goal, 0);
    EXPECT_EQ(Game.day, 1);
    EXPECT_DOUBLE_EQ(Game.clock_h, 8.0);
    EXPECT_EQ(Game.weather, "clear");
    EXPECT_DOUBLE_EQ(Game.play_s, 0.0);
    EXPECT_TRUE(Game.flags.empty());
    EXPECT_TRUE(Game.marks.empty());
    EXPECT_TRUE(Game.choices.empty());
    EXPECT_FALSE(Game.setoran.has_value());
    EXPECT_TRUE(Game.talent_lv.empty());
    EXPECT_TRUE(Game.bridges.empty());
    EXPECT_EQ(Game.mill_logs, 0);
    EXPECT_EQ(Game.mill_workers, 0);
    EXPECT_DOUBLE_EQ(Game.mill_stock, 0.0);
    EXPECT_TRUE(Game.mill_cargo.empty());
    EXPECT_TRUE(Game.tree_states.empty());
    EXPECT_FALSE(Game.tree_states_ready);
    EXPECT_TRUE(Game.ground.empty());
    EXPECT_TRUE(Game.forest_plots.empty());
    EXPECT_TRUE(Game.planted_at.empty());
    EXPECT_EQ(Game.resume_scene, fresh.resume_scene);
    EXPECT_FALSE(Game.resume_position.has_value());
    EXPECT_TRUE(Game.isle_n0.empty());
    EXPECT_EQ(Game.spawn_tag, "");
    EXPECT_FALSE(Game.spawn_pos.has_value());
    EXPECT_EQ(Game.guide, "");
    EXPECT_EQ(Game._lv_seen, 0);
    // The level follows from the counters, so it returns to 1 without a reset of its own.
    EXPECT_EQ(Game.level(), 1);

    // The profile, the settings and the weather easing outlive it.
    EXPECT_EQ(Game.profile, 1);
    EXPECT_EQ(Game.profile_name, "SITI");
    EXPECT_EQ(Game.lang, "id");
    EXPECT_FALSE(Game.music_on);
    EXPECT_FALSE(Game.sound_on);
    EXPECT_FALSE(Game.shake_on);
    EXPECT_TRUE(Game.welcomed);
    EXPECT_DOUBLE_EQ(Game.workers_live, 0.5);
    EXPECT_DOUBLE_EQ(Game._weather_t, 42.0);
    EXPECT_DOUBLE_EQ(Game._cloud_k, 0.7);

    // No signal, no save.
    EXPECT_EQ(basket_signals, 0);
    // play_late_run() writes the fields directly and signals nothing, so a count above 0 could
    // only come from _reset_state().
    EXPECT_EQ(money_signals, 0);
    EXPECT_EQ(Game.save_requests, 0);

    // Game is shared by the tests in this program and a reset leaves these values alone, so the
    // test puts them back itself.
    Game.profile = -1;
    Game.profile_name.clear();
    Game.lang = "en";
    Game.music_on = Game.sound_on = Game.shake_on = true;
    Game.welcomed = false;
}

TEST_F(ResetTest, ResetEmptiesTheFilmQueue) {
    FakeCinema cine;
    cine.pending = {"ch3", "ch4"};
    Game.cinema = &cine;
    Game._reset_state();
    // The film player sees exactly one call, and no film is queued: that step belongs to
    // new_game().
    EXPECT_EQ(cine.log, (std::vector<std::string>{"restore:0"}));
    EXPECT_TRUE(cine.pending.empty());
}

TEST_F(ResetTest, NewGameWithoutAFilmPlayer) {
    play_late_run();
    Game.paused = true;
    Game.new_game();
    EXPECT_EQ(Game.goal, 0);
    EXPECT_EQ(Game.stats.size(), 14u);
    // Unlike the silent reset, new_game() asks for one save and sends each signal once, however
    // many fields changed. Listeners then see the finished run rather than steps on the way.
    EXPECT_EQ(Game.save_requests, 1);
    EXPECT_EQ(basket_signals, 1);
    EXPECT_EQ(money_signals, 1);
    EXPECT_FALSE(Game.paused);
}

TEST_F(ResetTest, NewGameUnpausesAndLoadsTheIsles) {
    eng::SceneTree tree;
    // Bare nodes stand in for the real scenes, since only the name of the current one is read.
    tree.register_scene(GameCore::SCENE_GARDEN, [] { return std::make_unique<eng::Node>("Garden"); });
    tree.register_scene(GameCore::SCENE_PORT, [] { return std::make_unique<eng::Node>("Port"); });
    // Game has to be part of the tree for new_game() to reach its pause state and its scenes.
    ASSERT_TRUE(tree.add_autoload(&Game));
    tree.set_scene(GameCore::SCENE_PORT);
    // Both the tree and Game hold a pause flag, and both are set so that clearing only one would
    // be noticed.
    tree.set_paused(true);
    Game.paused = true;
    Game.new_game();
    EXPECT_FALSE(tree.paused());
    EXPECT_FALSE(Game.paused);
    // One frame lets the scene change asked for by new_game() take place before the current scene
    // is read.
    tree.step(1.0 / 60.0);
    EXPECT_EQ(tree.current_scene_name(), GameCore::SCENE_GARDEN);
    EXPECT_EQ(Game.save_requests, 1);
    // Game outlives this local tree, so it is taken out before the tree is destroyed.
    tree.remove_autoload(&Game);
}

TEST_F(ResetTest, NewGameQueuesTheFirstFilmAfterTheReset) {
    FakeCinema cine;
    Game.cinema = &cine;
    Game.new_game();
    // The order matters: a reset after the queueing would throw ch1 away again.
    EXPECT_EQ(cine.log, (std::vector<std::string>{"restore:0", "queue:ch1"}));
    EXPECT_EQ(Game.save_requests, 1);
}

// The record's own defaults are the reset values, so they must agree with
// the rule tables they come from.
TEST_F(ResetTest, AFreshRecordHoldsTheResetValuesOfTheRuleTables) {
    const RunState fresh;
    // The record keeps its own copy of these values, so a change to the first tool, the starting
    // scene or the default counters must be made in both places.
    EXPECT_EQ(fresh.tool_dur, GameCore::TOOLS[0].dur);
    EXPECT_EQ(fresh.resume_scene, GameCore::SCENE_GARDEN);
    EXPECT_EQ(fresh.stats, GameCore::default_stats());
    play_late_run();
    Game._reset_state();
    // The cast compares only the run record and leaves out what Game adds to it, such as the
    // settings that a reset keeps.
    EXPECT_TRUE(static_cast<const RunState&>(Game) == fresh);
}

// The tests' reset helper brings back what a newly made Game holds, so a
// fixture built on it starts where a run of the program starts.
TEST_F(ResetTest, TheTestsResetHelperLeavesGameAsANewOneStarts) {
    play_late_run();
    // These lie outside the run record, so _reset_state() is not enough and the helper has to
    // restore them itself.
    Game.paused = Game.attract = Game._busy = Game._dev_mode = true;
    Game._weather_t = 3.0;
    Game._rain_k = 0.5;
    Game._icon_now = "rain";
    Game.profile = 2;
    Game.lang = "id";
    Game.save_requests = 9;
    Game._saved_sig = 77;
    Game.saved_flash = 1.0;
    Game.midnights = 4;
    fresh_game();
    const GameCore fresh;
    EXPECT_TRUE(static_cast<const RunState&>(Game) == static_cast<const RunState&>(fresh));
    // The record comparison above does not reach the fields that belong to Game alone, so they are
    // checked one by one.
    EXPECT_EQ(Game.paused, fresh.paused);
    EXPECT_EQ(Game.attract, fresh.attract);
    EXPECT_EQ(Game._busy, fresh._busy);
    EXPECT_EQ(Game._dev_mode, fresh._dev_mode);
    EXPECT_EQ(Game._weather_t, fresh._weather_t);
    EXPECT_EQ(Game._rain_k, fresh._rain_k);
    EXPECT_EQ(Game._icon_now, fresh._icon_now);
    EXPECT_EQ(Game.profile, fresh.profile);
    EXPECT_EQ(Game.lang, fresh.lang);
    EXPECT_EQ(Game.save_requests, fresh.save_requests);
    EXPECT_EQ(Game._saved_sig, fresh._saved_sig);
    EXPECT_EQ(Game.saved_flash, fresh.saved_flash);
    EXPECT_EQ(Game.midnights, fresh.midnights);
    EXPECT_EQ(Game.guide, fresh.guide);
    EXPECT_EQ(Game._lv_seen, fresh._lv_seen);
    EXPECT_EQ(Game.isle_n0, fresh.isle_n0);
    // Puts the fixture's fake sound service back after fresh_game(), as SetUp() does.
    Game.audio = &audio;
}

TEST_F(ResetTest, PlayTimeText) {
    // Seconds are dropped, not rounded: 10 hours, 59 minutes and 59 seconds give 10:59. Hours have
    // no leading zero, and a negative time counts as none.
    struct { double s; const char* text; } cases[] = {
        {0, "0:00"}, {59.9, "0:00"}, {60, "0:01"}, {3599, "0:59"}, {3600, "1:00"},
        {3660, "1:01"}, {36000 + 59 * 60 + 59, "10:59"}, {-5, "0:00"},
    };
    for (auto c : cases) {
        Game.play_s = c.s;
        EXPECT_EQ(Game.play_time_text(), c.text) << c.s;
    }
}

TEST_F(ResetTest, HasSaveLooksForTheSaveOrItsBackup) {
    namespace fs = std::filesystem;
    // The environment variable chooses where the scratch folder goes; without it the system's
    // temporary folder is used.
    const char* env = std::getenv("ISLES_TEST_TMP");
    fs::path root = fs::path(env ? env : fs::temp_directory_path().string()) / "core_rules_has_save";
    // Clears what an interrupted earlier run may have left, which could otherwise give a profile a
    // save it should not have.
    fs::remove_all(root);
    fs::create_directories(root / "p0");
    fs::create_directories(root / "p1");
    // The unnamed stream closes at the end of the statement, so the file is complete on disk
    // before has_save() looks for it.
    std::ofstream(root / "p0" / "save.cfg") << "[game]\n";
    std::ofstream(root / "p1" / "save.cfg.bak") << "[game]\n";
    Game.profiles_root = (root.string() + "/");

    // Profile -1 means none is chosen, 0 has the save itself, 1 has only the backup, and 2 has no
    // folder at all.
    struct { int profile; bool has; } cases[] = {{-1, false}, {0, true}, {1, true}, {2, false}};
    for (auto c : cases) {
        Game.profile = c.profile;
        EXPECT_EQ(Game.has_save(), c.has) << c.profile;
    }
    // Game lets go of the scratch folder before it is deleted, so later tests don't look for saves
    // there.
    Game.profile = -1;
    Game.profiles_root.clear();
    fs::remove_all(root);
}

}  // namespace
