// The profile save: its sections, a full round trip, the film's return point,
// and every type test, clamp and migration of loading.
#include "support/saves_fixture.hpp"

#include "core/safe_writer.hpp"
#include "support/full_run.hpp"

#include <limits>

#include "engine/io/literal.hpp"
#include "engine/node/scene_tree.hpp"

namespace {

// A full save as fill_everything leaves the run, with the film queue of the
// golden test below; "@VERSION@" stands for the build's version text.
const char* const GOLDEN_SAVE = R"([profile]
name="SITI"
steam_id="7656"
chapter=5
level=2
land=96
ending="lindung"
saved_at=0

[game]
money=1234
basket=["ffb", "box_log", "seed"]
resume_scene="port"
resume_position=Vector2(320.0, 180.5)
forest_plots={ "5_6": true, "7_8": true }
ground=[{ "id": "log", "area": "garden", "x": 10.5, "y": 20.25, "hold": false, "first_pickup": true }, { "id": "ffb", "area": "port", "x": 1.0, "y": 2.0, "hold": true, "first_pickup": false }]
tree_states={ "10_20": { "sl": [0, 1, 2], "tm": [1.5, 2.5, 3.5], "dead": true }, "30_40": { "burn": 12.0, "spread": 0.5 }, "412_387": { "stump": true, "regrow": 55.5, "clock": 3000.0, "char": true, "bare": false } }
weather="rain"
rain=0.75
cloud=0.5
weather_timer=42.25
clock_h=13.5
tool_lv=1
tool_dur=77
bag_lv=3
seed_used=0
goal=14
quest_v=2
flags={ "cine_ch1": true, "darma": true, "deed": true }
pending_films=["ch5", "ch6"]
day=9
stats={ "banana": 0, "burned": 0, "doused": 0, "earned": 0, "ending_k": "lindung", "f_RIMBA": 7, "felled": 12, "ffb": 0, "hard": 0, "log": 0, "packed": 0, "picked": 0, "pine": 0, "planted": 0, "stick": 0, "wana": 0 }
mill_logs=30
mill_workers=2
mill_stock=120.5
mill_cargo={ 0: 2, 1: 0 }
talent_lv={ "dash": 2, "wind": 5 }
bridges={ "RIMBA": 12, "TELUK": 3 }
marks={ "13": 4, "15": 9 }
planted_at=["1_2", "3_4"]
world_v=6
choices={ "karang": "green" }
setoran={ "due": 12, "need": 900, "base": 300, "n": 2 }
play_s=3600.5
version="@VERSION@"
)";

std::string golden_save() {
    std::string g = GOLDEN_SAVE;
    g.replace(g.find("@VERSION@"), 9, GameCore::VERSION);
    return g;
}

}  // namespace

class SaveLoadTest : public SavesTest {
protected:
    FakeCinema film;
    void SetUp() override {
        SavesTest::SetUp();
        Game.profile = 0;
    }
    // Loads a [game] section given as key=value lines (with a [profile] name
    // and the version key that ends every whole save).
    void load_game_text(const std::string& game_lines) {
        write(Game.save_path(), "[profile]\nname=\"ana\"\n\n[game]\n" + game_lines + "version=\"t\"\n");
        Game._reset_state();
        Game._load_save();
    }
    // The full record, with a seedling count of none and the fire on a tree
    // of its own, as the golden text below has them.
    void fill_everything() {
        static_cast<RunState&>(Game) = full_run_record();
        Game.profile_name = "SITI";
        Game.steam_id = "7656";
        Game.seed_used = 0;
        Game._rain_k = 0.75;
        Game._cloud_k = 0.5;
        Game._weather_t = 42.25;
        TreeState& palm = Game.tree_states.at("10_20");
        TreeState fire;
        fire.burn = palm.burn;
        fire.spread = palm.spread;
        palm.burn.reset();
        palm.spread.reset();
        Game.tree_states["30_40"] = fire;
    }
};

TEST_F(SaveLoadTest, AFullRunStateComesBackAsItWasSaved) {
    fill_everything();
    ASSERT_TRUE(Game.save_game(false));
    Game._reset_state();
    Game.profile_name.clear();
    Game._load_save();
    EXPECT_EQ(Game.profile_name, "SITI");
    EXPECT_EQ(Game.money, 1234);
    EXPECT_EQ(Game.basket, (std::vector<std::string>{"ffb", "box_log", "seed"}));
    EXPECT_EQ(Game.tool_lv, 1);
    EXPECT_EQ(Game.tool_dur, 77);
    EXPECT_EQ(Game.bag_lv, 3);
    EXPECT_EQ(Game.goal, 14);
    EXPECT_EQ(Game.day, 9);
    EXPECT_DOUBLE_EQ(Game.clock_h, 13.5);
    EXPECT_EQ(Game.weather, "rain");
    EXPECT_DOUBLE_EQ(Game._rain_k, 0.75);
    EXPECT_DOUBLE_EQ(Game._cloud_k, 0.5);
    EXPECT_DOUBLE_EQ(Game._weather_t, 42.25);
    EXPECT_DOUBLE_EQ(Game.play_s, 3600.5);
    EXPECT_EQ(Game.stats.get("felled"), 12);
    EXPECT_EQ(Game.stats.get("f_RIMBA"), 7);
    EXPECT_EQ(Game.stats.text("ending_k"), "lindung");
    EXPECT_EQ(Game.stats.size(), 16u);   // the fourteen, f_RIMBA and ending_k
    EXPECT_EQ(Game.flags, (std::set<std::string>{"darma", "deed", "cine_ch1"}));
    EXPECT_EQ(Game.marks, (std::map<std::string, int>{{"13", 4}, {"15", 9}}));
    EXPECT_EQ(Game.choices, (std::map<std::string, std::string>{{"karang", "green"}}));
    ASSERT_TRUE(Game.setoran.has_value());
    EXPECT_EQ(Game.setoran->due, 12);
    EXPECT_EQ(Game.setoran->need, 900);
    EXPECT_EQ(Game.setoran->base, 300);
    EXPECT_EQ(Game.setoran->n, 2);
    EXPECT_EQ(Game.talent_lv, (std::map<std::string, int>{{"dash", 2}, {"wind", 5}}));
    EXPECT_EQ(Game.bridges, (std::map<std::string, int>{{"RIMBA", 12}, {"TELUK", 3}}));
    EXPECT_EQ(Game.mill_logs, 30);
    EXPECT_EQ(Game.mill_workers, 2);
    EXPECT_DOUBLE_EQ(Game.mill_stock, 120.5);
    EXPECT_EQ(Game.mill_cargo, (std::map<int, int>{{0, 2}, {1, 0}}));
    ASSERT_TRUE(Game.tree_states_ready);
    ASSERT_EQ(Game.tree_states.size(), 3u);
    const TreeState& s = Game.tree_states["412_387"];
    EXPECT_TRUE(s.stump);
    EXPECT_DOUBLE_EQ(s.regrow, 55.5);
    EXPECT_DOUBLE_EQ(s.clock, 3000.0);
    EXPECT_TRUE(s.charred);
    EXPECT_FALSE(s.bare);
    const TreeState& p = Game.tree_states["10_20"];
    EXPECT_FALSE(p.stump);
    EXPECT_EQ(p.sl, (std::array<int, 3>{0, 1, 2}));
    EXPECT_EQ(p.tm, (std::array<double, 3>{1.5, 2.5, 3.5}));
    EXPECT_EQ(p.dead, true);
    EXPECT_FALSE(p.burn.has_value());
    const TreeState& f = Game.tree_states["30_40"];
    EXPECT_EQ(f.burn, 12.0);
    EXPECT_EQ(f.spread, 0.5);
    EXPECT_FALSE(f.sl.has_value());
    ASSERT_EQ(Game.ground.size(), 2u);
    EXPECT_EQ(Game.ground[0].id, "log");
    EXPECT_DOUBLE_EQ(Game.ground[0].y, 20.25);
    EXPECT_FALSE(Game.ground[0].hold);
    EXPECT_TRUE(Game.ground[0].first_pickup);
    EXPECT_EQ(Game.ground[1].area, "port");
    EXPECT_EQ(Game.forest_plots, (std::set<std::string>{"5_6", "7_8"}));
    EXPECT_EQ(Game.planted_at, (std::vector<std::string>{"1_2", "3_4"}));
    EXPECT_EQ(Game.resume_scene, GameCore::SCENE_PORT);
    ASSERT_TRUE(Game.resume_position.has_value());
    EXPECT_DOUBLE_EQ(Game.resume_position->y, 180.5);
    // Loading takes the signature, so nothing reads as unsaved.
    EXPECT_EQ(Game.progress_sig(), Game._saved_sig);
}

TEST_F(SaveLoadTest, TheFileHoldsBothSectionsWithTheirKeysInOrder) {
    fill_everything();
    Game.cinema = &film;
    film.pending = {"ch5"};
    ASSERT_TRUE(Game.save_game(false));
    eng::ConfigFile cf;
    ASSERT_TRUE(cf.parse(read(Game.save_path())));
    EXPECT_EQ(cf.sections(), (std::vector<std::string>{"profile", "game"}));
    EXPECT_EQ(cf.section_keys("profile"),
              (std::vector<std::string>{"name", "steam_id", "chapter", "level", "land", "ending", "saved_at"}));
    EXPECT_EQ(cf.section_keys("game"),
              (std::vector<std::string>{"money", "basket", "resume_scene", "resume_position", "forest_plots", "ground",
                                        "tree_states", "weather", "rain", "cloud", "weather_timer", "clock_h",
                                        "tool_lv", "tool_dur", "bag_lv", "seed_used", "goal", "quest_v", "flags",
                                        "pending_films", "day", "stats", "mill_logs", "mill_workers", "mill_stock",
                                        "mill_cargo", "talent_lv", "bridges", "marks", "planted_at", "world_v",
                                        "choices", "setoran", "play_s", "version"}));
    EXPECT_EQ(cf.get_value("profile", "chapter").as_int(), GameCore::chapter_of(14) + 1);
    EXPECT_EQ(cf.get_value("profile", "land").as_int(), -1);   // no isle counts yet
    EXPECT_EQ(cf.get_value("profile", "ending").as_string(), "lindung");
    EXPECT_EQ(cf.get_value("game", "quest_v").as_int(), 2);
    EXPECT_EQ(cf.get_value("game", "world_v").as_int(), 6);
    EXPECT_EQ(cf.get_value("game", "version").as_string(), GameCore::VERSION);
    EXPECT_GT(cf.get_value("profile", "saved_at").as_int(), 1700000000);
}

// The exact text of a full save: every value's written form, the key order
// and the blank line between the sections. Only the wall-clock time varies.
TEST_F(SaveLoadTest, AFullSaveIsWrittenExactlyAsBefore) {
    fill_everything();
    Game.cinema = &film;
    film.pending = {"ch5", "ch6"};
    film.clock = 13.5;
    Game.isle_n0 = {{"LINDUNG", 10}, {"RIMBA", 20}};
    ASSERT_TRUE(Game.save_game(false));
    std::string text = read(Game.save_path());
    const size_t at = text.find("saved_at=");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, text.find('\n', at) - at, "saved_at=0");
    EXPECT_EQ(text, golden_save());
}

// The size limit of the game's files leaves a wide margin over a run far
// longer than any real one: every tree of the isles changed many times over,
// the ground strewn with drops and hundreds of counters and flags.
TEST_F(SaveLoadTest, AFarLongerRunThanAnyRealOneSavesWellWithinTheSizeLimit) {
    fill_everything();
    for (int i = 0; i < 20000; ++i) {
        TreeState t;
        t.sl = std::array<int, 3>{2, 1, 0};
        t.tm = std::array<double, 3>{12.345678, 23.456789, 34.567891};
        t.dead = false;
        t.burn = 11.25;
        t.spread = 3.125;
        Game.tree_states[std::to_string(1000 + i % 3000) + "_" + std::to_string(i)] = t;
    }
    for (int i = 0; i < 3000; ++i)
        Game.ground.push_back({"box_log", "garden", 1234.5678 + i, 987.6543, false, true});
    for (int i = 0; i < 500; ++i) {
        Game.stats["f_ISLE" + std::to_string(i)] = 123456;
        Game.flags.insert("cine_film_number_" + std::to_string(i));
        Game.planted_at.push_back("1234_" + std::to_string(i));
    }
    ASSERT_TRUE(Game.save_game(false));
    const int64_t size = eng::files::file_size(Game.save_path());
    std::printf("save of a far longer run: %lld bytes, limit %zu\n", static_cast<long long>(size),
                GAME_FILE_MAX_BYTES);
    EXPECT_LT(size, int64_t(GAME_FILE_MAX_BYTES / 2));
    Game._reset_state();
    Game._load_save();
    EXPECT_EQ(Game.tree_states.size(), 20003u);
}

TEST_F(SaveLoadTest, ASaveDuringAFilmContinuesAtItsReturnPointWithTheWorldFromBefore) {
    Game.cinema = &film;
    FakeHost host;
    Game.host = &host;
    host.pos = eng::Vec2{1, 1};   // the body stands somewhere else during the film
    film.playing = true;
    film.back_scene = GameCore::SCENE_PORT;
    film.back_pos = eng::Vec2{50, 60};
    film.back_weather = "rain";
    film.clock = 17.25;
    film.pending = {"ch3", "ch4"};
    Game.weather = "clear";
    Game.clock_h = 12.0;
    ASSERT_TRUE(Game.save_game());
    film.playing = false;
    film.pending.clear();
    Game._reset_state();
    Game._load_save();
    EXPECT_EQ(Game.resume_scene, GameCore::SCENE_PORT);
    EXPECT_EQ(Game.resume_position, (eng::Vec2{50, 60}));
    EXPECT_EQ(Game.weather, "rain");
    EXPECT_DOUBLE_EQ(Game.clock_h, 17.25);
    EXPECT_EQ(film.pending, (std::vector<std::string>{"ch3", "ch4"}));
}

TEST_F(SaveLoadTest, WithoutAProfileOnlyTheSettingsAreWrittenAndDeveloperRunsWriteNothing) {
    Game.profile = -1;
    EXPECT_FALSE(Game.save_game());
    EXPECT_TRUE(exists(dir / "settings.cfg"));
    EXPECT_FALSE(exists(dir / "profiles"));
    eng::files::remove_file(dir / "settings.cfg");
    Game.profile = 0;
    Game._dev_mode = true;
    EXPECT_FALSE(Game.save_game());
    EXPECT_FALSE(exists(dir / "settings.cfg"));
    EXPECT_FALSE(exists(Game.save_path()));
    // The tools may let a developer run save its profile, never the settings.
    Game.dev_save = true;
    EXPECT_TRUE(Game.save_game());
    EXPECT_TRUE(exists(Game.save_path()));
    EXPECT_FALSE(exists(dir / "settings.cfg"));
    EXPECT_EQ(Game.save_requests, 3);
}

// A save that fails while playing (a full disk, a folder made read-only)
// says so on screen once for the whole streak of failures, and "SAVED" shows
// again when one works after them.
TEST_F(SaveLoadTest, AFailingSaveShowsItsBadgeOncePerStreakAndSavedWhenItWorksAgain) {
    Game.profile = 0;
    ops.fail(eng::FileStep::Write);
    EXPECT_FALSE(Game.save_game());
    EXPECT_DOUBLE_EQ(Game.save_fail_flash, GameCore::SAVE_FAIL_FLASH_S);
    Game.save_fail_flash = 1.0;   // part of it shown
    EXPECT_FALSE(Game.save_game());
    EXPECT_DOUBLE_EQ(Game.save_fail_flash, 1.0);   // not started again within the streak
    ops.clear_faults();
    Game.saved_flash = 0.0;
    EXPECT_TRUE(Game.save_game());
    EXPECT_DOUBLE_EQ(Game.save_fail_flash, 0.0);
    EXPECT_DOUBLE_EQ(Game.saved_flash, GameCore::SAVED_FLASH_S);
    // A plain save after a good one flashes nothing by itself.
    Game.saved_flash = 0.0;
    EXPECT_TRUE(Game.save_game());
    EXPECT_DOUBLE_EQ(Game.saved_flash, 0.0);
    // A new streak shows the badge again.
    ops.fail(eng::FileStep::Write);
    EXPECT_FALSE(Game.save_game());
    EXPECT_DOUBLE_EQ(Game.save_fail_flash, GameCore::SAVE_FAIL_FLASH_S);
    ops.clear_faults();
}

// A run loaded and saved again before the isles are set up (continued in the
// city) keeps the slot card's LAND row of the last isles visit.
TEST_F(SaveLoadTest, TheCardKeepsTheLandOfTheLastIslesVisitWhenSavedElsewhere) {
    Game.profile = 0;
    Game.isle_n0["LINDUNG"] = 60;
    const int want = Game.land_avg();
    ASSERT_TRUE(Game.save_game(false));
    const std::string line = "land=" + std::to_string(want) + "\n";
    ASSERT_NE(read(Game.save_path()).find(line), std::string::npos);
    Game._reset_state();
    Game._load_save();
    ASSERT_TRUE(Game.isle_n0.empty());
    ASSERT_TRUE(Game.save_game(false));
    EXPECT_NE(read(Game.save_path()).find(line), std::string::npos) << read(Game.save_path());
    // A new game has seen no land yet.
    Game._reset_state();
    ASSERT_TRUE(Game.save_game(false));
    EXPECT_NE(read(Game.save_path()).find("land=-1\n"), std::string::npos);
}

TEST_F(SaveLoadTest, TreeStatesAreLeftOutUntilTheIslesMarkThemReady) {
    load_game_text("money=5\nquest_v=2\nworld_v=6\n");
    EXPECT_FALSE(Game.tree_states_ready);
    EXPECT_TRUE(Game.tree_states.empty());
    ASSERT_TRUE(Game.save_game(false));
    eng::ConfigFile cf;
    ASSERT_TRUE(cf.parse(read(Game.save_path())));
    EXPECT_FALSE(cf.has_section_key("game", "tree_states"));
    Game.tree_states_ready = true;
    ASSERT_TRUE(Game.save_game(false));
    ASSERT_TRUE(cf.parse(read(Game.save_path())));
    EXPECT_TRUE(cf.get_value("game", "tree_states").is_dict());
}

TEST_F(SaveLoadTest, ATruncatedOrEmptySaveLoadsFromTheBackup) {
    Game.money = 100;
    ASSERT_TRUE(Game.save_game(false));
    Game.money = 200;
    ASSERT_TRUE(Game.save_game(false));
    const std::string full = read(Game.save_path());
    for (const std::string& damaged : {std::string(), full.substr(0, full.size() / 2)}) {
        SCOPED_TRACE(damaged.size());
        write(Game.save_path(), damaged);
        Game._reset_state();
        Game._load_save();
        EXPECT_EQ(Game.money, 100);
    }
}

// A save cut off at the end of a line still parses and holds [game], but
// every key after the cut would load as its default and, at the next save,
// that thin file would push the whole backup out. The last key every save
// writes tells a cut file from a whole one.
TEST_F(SaveLoadTest, ASaveCutAtALineEndLoadsFromTheBackupAndIsKeptAside) {
    Game.money = 100;
    Game.day = 7;
    Game.goal = 5;
    ASSERT_TRUE(Game.save_game(false));
    Game.money = 200;
    ASSERT_TRUE(Game.save_game(false));
    const std::string full = read(Game.save_path());
    const std::string whole_bak = read(Game.save_path() + ".bak");
    const size_t game_at = full.find("[game]");
    ASSERT_NE(game_at, std::string::npos);
    const size_t last_line = full.rfind("\nversion=");
    ASSERT_NE(last_line, std::string::npos);
    const struct {
        const char* what;
        size_t cut;
    } cuts[] = {
        {"right after [game]", game_at + 7},
        {"after the money line", full.find('\n', full.find("money=")) + 1},
        {"all but the last line", last_line + 1},
    };
    for (const auto& c : cuts) {
        SCOPED_TRACE(c.what);
        write(Game.save_path(), full.substr(0, c.cut));
        write(Game.save_path() + ".bak", whole_bak);
        logs.clear();
        Game._reset_state();
        Game._load_save();
        EXPECT_EQ(Game.money, 100);
        EXPECT_EQ(Game.day, 7);
        EXPECT_EQ(Game.goal, 5);
        EXPECT_TRUE(logged("terpotong"));
        EXPECT_TRUE(logged("memakai cadangan .bak"));
        // The next save keeps the whole backup rather than the cut file, and
        // the cut file aside.
        ASSERT_TRUE(Game.save_game(false));
        EXPECT_EQ(read(Game.save_path() + ".bak"), whole_bak);
        EXPECT_EQ(read(SafeWriter::damaged_copies(Game.save_path()).back()), full.substr(0, c.cut));
    }
}

TEST_F(SaveLoadTest, ASaveWithoutTheLastKeyStillLoadsWhenItsBackupLacksItToo) {
    // Saves of older versions never had it: they load as they are.
    write(Game.save_path() + ".bak", "[profile]\nname=\"ana\"\n\n[game]\nmoney=5\n");
    write(Game.save_path(), "[profile]\nname=\"ana\"\n\n[game]\nmoney=9\nday=3\n");
    Game._load_save();
    EXPECT_EQ(Game.money, 9);
    EXPECT_EQ(Game.day, 3);
    // Saved again, the older file is a good backup, not a damaged one.
    ASSERT_TRUE(Game.save_game(false));
    EXPECT_TRUE(SafeWriter::damaged_copies(Game.save_path()).empty());
    EXPECT_EQ(money_of(Game.save_path() + ".bak"), 9);
}

// Without a backup to compare with, a save that lacks its last key is cut
// off, not old: a first save killed part-way must not load what it had.
TEST_F(SaveLoadTest, ASaveWithoutTheLastKeyAndWithoutABackupDoesNotLoad) {
    write(Game.save_path(), "[profile]\nname=\"ana\"\n\n[game]\nmoney=4\n");
    Game.money = 0;
    Game._load_save();
    EXPECT_EQ(Game.money, 0);
    EXPECT_TRUE(logged("terpotong"));
}

// Wrong kinds and out-of-range values load as their defaults or clamped.
TEST_F(SaveLoadTest, EveryValueIsTypeTestedAndClamped) {
    load_game_text(
        "quest_v=2\nworld_v=6\n"
        "money=\"lots\"\ntool_lv=9\ntool_dur=99999\nbag_lv=-3\ngoal=99\nday=-4\n"
        "talent_lv={ \"dash\": 99, \"fly\": 2, \"wind\": \"x\" }\n"
        "basket=[\"ffb\", \"gold_bar\", 7, \"box_seed\"]\n"
        "ground=[{ \"id\": \"log\", \"x\": \"far\" }, { \"id\": \"rock\" }, 5]\n"
        "resume_scene=\"../../etc/passwd\"\nresume_position=[1, 2]\n"
        "weather=\"snow\"\nrain=5.0\ncloud=-1.0\nclock_h=30.0\n"
        "mill_logs=400\nmill_workers=9\nmill_stock=-5.0\nmill_cargo=[1]\n"
        "choices=7\nsetoran=\"x\"\nforest_plots=[\"1_1\"]\nplay_s=\"long\"\n"
        "stats={ \"felled\": \"many\", \"picked\": 3, \"play_s\": 77 }\n");
    EXPECT_EQ(Game.profile_name, "ANA");
    EXPECT_EQ(Game.money, 0);
    EXPECT_EQ(Game.tool_lv, 2);
    EXPECT_EQ(Game.tool_dur, GameCore::TOOLS[2].dur);
    EXPECT_EQ(Game.bag_lv, 0);
    EXPECT_EQ(Game.goal, 32);
    EXPECT_EQ(Game.day, 1);
    EXPECT_EQ(Game.talent_lv, (std::map<std::string, int>{{"dash", 3}}));
    EXPECT_EQ(Game.basket, (std::vector<std::string>{"ffb", "box_seed"}));
    ASSERT_EQ(Game.ground.size(), 1u);
    EXPECT_EQ(Game.ground[0].area, "garden");
    EXPECT_EQ(Game.ground[0].x, 0.0);
    EXPECT_TRUE(Game.ground[0].hold);
    EXPECT_EQ(Game.resume_scene, GameCore::SCENE_GARDEN);
    EXPECT_FALSE(Game.resume_position.has_value());
    EXPECT_EQ(Game.weather, "clear");
    EXPECT_EQ(Game._rain_k, 1.0);
    EXPECT_EQ(Game._cloud_k, 0.0);
    EXPECT_DOUBLE_EQ(Game.clock_h, 23.99);
    EXPECT_EQ(Game.mill_logs, 30);
    EXPECT_EQ(Game.mill_workers, 5);
    EXPECT_EQ(Game.mill_stock, 0.0);
    EXPECT_TRUE(Game.mill_cargo.empty());
    EXPECT_TRUE(Game.choices.empty());
    EXPECT_FALSE(Game.setoran.has_value());
    EXPECT_TRUE(Game.forest_plots.empty());
    EXPECT_EQ(Game.stats.get("felled"), 0);
    EXPECT_EQ(Game.stats.get("picked"), 3);
    // Older saves kept the play time among the counters.
    EXPECT_DOUBLE_EQ(Game.play_s, 77.0);
}

TEST_F(SaveLoadTest, HugeAndNonFiniteNumbersCountAsMissing) {
    load_game_text("quest_v=2\nworld_v=6\nmoney=99999999999999\nday=1e300\ngoal=-1e300\nclock_h=1e400\n");
    EXPECT_EQ(Game.money, 0);
    EXPECT_EQ(Game.day, 1);
    EXPECT_EQ(Game.goal, 0);
    EXPECT_DOUBLE_EQ(Game.clock_h, 8.0);
}

// A run value the file cannot hold must not stop every later save.
TEST_F(SaveLoadTest, ANonFiniteRunValueIsSavedAsMissingAndTheSaveStillGoesThrough) {
    Game.money = 77;
    Game.mill_stock = std::numeric_limits<double>::quiet_NaN();
    Game.play_s = std::numeric_limits<double>::infinity();
    Game.resume_position = eng::Vec2{std::numeric_limits<double>::quiet_NaN(), 1};
    ASSERT_TRUE(Game.save_game(false));
    EXPECT_TRUE(logged("ditulis sebagai null"));
    Game._reset_state();
    Game._load_save();
    EXPECT_EQ(Game.money, 77);
    EXPECT_EQ(Game.mill_stock, 0.0);
    EXPECT_EQ(Game.play_s, 0.0);
    EXPECT_FALSE(Game.resume_position.has_value());
}

TEST_F(SaveLoadTest, AnUnnamedSaveTakesTheSlotsDefaultName) {
    Game.profile = 2;
    write(Game.save_path(), "[profile]\nname=\"#/\"\n\n[game]\nmoney=1\nversion=\"t\"\n");
    Game._load_save();
    EXPECT_EQ(Game.profile_name, "FARMER 3");
}

// ---- migrations by quest_v and world_v --------------------------------------

TEST_F(SaveLoadTest, AnOldQuestListStartsTheStoryAgainButKeepsMoneyBagAndTools) {
    load_game_text("money=700\nbasket=[\"log\"]\ntool_lv=1\ngoal=12\nflags={ \"deed\": true, \"darma\": true }\n"
                   "world_v=6\n");   // quest_v missing: version 1
    EXPECT_EQ(Game.goal, 0);
    EXPECT_TRUE(Game.flags.empty());
    EXPECT_EQ(Game.money, 700);
    EXPECT_EQ(Game.basket, (std::vector<std::string>{"log"}));
    EXPECT_EQ(Game.tool_lv, 1);
}

TEST_F(SaveLoadTest, WorldVersionThreeGoesBackToGoalSeventeen) {
    load_game_text("quest_v=2\nworld_v=3\ngoal=24\nflags={ \"dry\": true, \"left\": true, \"ended\": true, \"deed\": true }\n"
                   "marks={ \"16\": 1, \"17\": 2, \"18\": 3, \"19\": 4, \"22\": 5 }\nbridges={ \"TELUK\": 4 }\n");
    EXPECT_EQ(Game.goal, 17);
    EXPECT_EQ(Game.flags, (std::set<std::string>{"deed"}));
    EXPECT_EQ(Game.marks, (std::map<std::string, int>{{"16", 1}, {"22", 5}}));
    EXPECT_EQ(Game.bridges, (std::map<std::string, int>{{"TELUK", 4}}));   // bridges stay as given
}

TEST_F(SaveLoadTest, WorldVersionTwoAlsoMendsEveryBridge) {
    load_game_text("quest_v=2\nworld_v=2\ngoal=24\nbridges={ \"TELUK\": 4 }\n");
    EXPECT_EQ(Game.goal, 17);
    for (const auto& [isle, cost] : GameCore::BRIDGE_COST) EXPECT_EQ(Game.bridges[isle], cost) << isle;
}

TEST_F(SaveLoadTest, GoalsBelowSeventeenStayInOldWorlds) {
    load_game_text("quest_v=2\nworld_v=3\ngoal=16\nflags={ \"dry\": true }\n");
    EXPECT_EQ(Game.goal, 16);
    EXPECT_TRUE(Game.has_flag("dry"));
}

TEST_F(SaveLoadTest, PlantedPalmsLoadOnlyFromWorldVersionFive) {
    load_game_text("quest_v=2\nworld_v=4\nplanted_at=[\"1_2\"]\n");
    EXPECT_TRUE(Game.planted_at.empty());
    load_game_text("quest_v=2\nworld_v=5\nplanted_at=[\"1_2\", 3]\n");
    EXPECT_EQ(Game.planted_at, (std::vector<std::string>{"1_2"}));
}

TEST_F(SaveLoadTest, WorldVersionFiveRenamesOldPlaceNamesInCountersBridgesAndFlags) {
    load_game_text("quest_v=2\nworld_v=5\n"
                   "stats={ \"f_WANA\": 4, \"h_GAMBUT\": 2, \"wana\": 9, \"KARANG\": 1 }\n"
                   "bridges={ \"WANA\": 12, \"GAMBUT\": 5 }\nflags={ \"ih_PASIR\": true, \"m_bahar\": true }\n");
    EXPECT_EQ(Game.stats.get("f_RIMBA"), 4);
    EXPECT_EQ(Game.stats.get("h_RAWA"), 2);
    EXPECT_EQ(Game.stats.get("wana"), 9);   // lower case: a counter of its own
    EXPECT_EQ(Game.stats.get("TELUK"), 1);
    EXPECT_FALSE(Game.stats.has("f_WANA"));
    EXPECT_EQ(Game.bridges, (std::map<std::string, int>{{"RIMBA", 12}, {"RAWA", 5}}));
    EXPECT_EQ(Game.flags, (std::set<std::string>{"ih_PESISIR", "m_bahar"}));
    // A current save keeps such keys as they are.
    load_game_text("quest_v=2\nworld_v=6\nstats={ \"f_WANA\": 4 }\n");
    EXPECT_EQ(Game.stats.get("f_WANA"), 4);
}

TEST_F(SaveLoadTest, RenamingOldKeys) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"WANA", "RIMBA"},         {"f_WANA", "f_RIMBA"},   {"d_GAMBUT", "d_RAWA"},
        {"MEGAH", "KELABU"},       {"RIMBANI", "LINDUNG"},  {"p_LANDAI", "p_PESISIR"},
        {"REDAM", "RAWA"},         {"wana", "wana"},        {"xWANA", "xWANA"},
        {"WANA_2", "WANA_2"},      {"f_RIMBA", "f_RIMBA"},  {"a_b_BATU", "a_b_CADAS"},
    };
    for (const Case& c : cases) EXPECT_EQ(GameCore::_mig_key(c.in), c.out) << c.in;
    // Two old keys that become one: the later one wins, in the earlier one's place.
    eng::VariantDict d{{"f_WANA", 1}, {"x", 2}, {"f_RIMBA", 3}};
    const eng::VariantDict m = GameCore::_mig_keys(d);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m.entries()[0].first.text(), "f_RIMBA");
    EXPECT_EQ(m.get("f_RIMBA").as_int(), 3);
}

TEST_F(SaveLoadTest, OldTalentFlagsGiveTheTalent) {
    load_game_text("quest_v=2\nworld_v=6\nflags={ \"t_dash\": true, \"t_fly\": true }\ntalent_lv={ \"dash\": 0, \"wide\": 2 }\n");
    EXPECT_EQ(Game.talent_lv["dash"], 1);
    EXPECT_EQ(Game.talent_lv["wide"], 2);
    EXPECT_FALSE(Game.talent_lv.count("fly"));
    EXPECT_TRUE(Game.has_flag("t_dash"));
}

TEST_F(SaveLoadTest, AGreenFinalChoiceWithoutAnEndingIsNotASale) {
    load_game_text("quest_v=2\nworld_v=6\nflags={ \"sold\": true }\nchoices={ \"final\": \"green\" }\n");
    EXPECT_FALSE(Game.has_flag("sold"));
    load_game_text("quest_v=2\nworld_v=6\nflags={ \"sold\": true, \"ended\": true }\nchoices={ \"final\": \"green\" }\n");
    EXPECT_TRUE(Game.has_flag("sold"));
}

TEST_F(SaveLoadTest, PendingFilmsAreRestoredAfterTheFlags) {
    Game.cinema = &film;
    film.pending = {"stale"};
    load_game_text("quest_v=2\nworld_v=6\npending_films=[\"ch2\", 5]\n");
    EXPECT_EQ(film.pending, (std::vector<std::string>{"ch2"}));
    load_game_text("quest_v=2\nworld_v=6\npending_films=\"ch2\"\n");
    EXPECT_TRUE(film.pending.empty());
}

TEST_F(SaveLoadTest, NothingLoadsWithoutAProfileOrAReadableSave) {
    Game.profile = -1;
    Game.money = 5;
    Game._load_save();
    EXPECT_EQ(Game.money, 5);
    Game.profile = 1;
    write(Game.save_path(), "garbage");
    Game._load_save();
    EXPECT_EQ(Game.money, 5);
}

TEST_F(SaveLoadTest, ThePositionIsCapturedFromThePlayerOutsideTheTitle) {
    eng::SceneTree tree;
    tree.register_scene("port", [] { return std::make_unique<eng::Node>("Port"); });
    tree.add_autoload(&Game);
    tree.set_scene("port");
    FakeHost host;
    Game.host = &host;
    struct Case {
        const char* name;
        std::optional<eng::Vec2> body;
        bool attract, capture;
        std::string want_scene;
        std::optional<eng::Vec2> want_pos;
    } cases[] = {
        {"player in the city", eng::Vec2{7, 8}, false, true, "port", eng::Vec2{7, 8}},
        {"title over the world", eng::Vec2{9, 9}, true, true, "garden", std::nullopt},
        {"no player body", std::nullopt, false, true, "garden", std::nullopt},
        {"not asked to capture", eng::Vec2{9, 9}, false, false, "garden", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game._reset_state();
        host.pos = c.body;
        Game.attract = c.attract;
        ASSERT_TRUE(Game.save_game(c.capture));
        Game._reset_state();
        Game._load_save();
        EXPECT_EQ(Game.resume_scene, c.want_scene);
        EXPECT_EQ(Game.resume_position, c.want_pos);
    }
    Game.attract = false;
    tree.remove_autoload(&Game);
}
