// The story journal's model and the endings record: the file and its merge
// with the run, the timeline's layout, the states read off the run, steps,
// both scroll modes, hit areas, what a selection replays and the thumbnails.
#include <cmath>

#include "engine/io/paths.hpp"
#include "engine/video/texture.hpp"
#include "story/story_log.hpp"
#include "support/saves_fixture.hpp"

namespace {

using Cell = StoryLog::Cell;

class StoryLogTest : public SavesTest {
protected:
    void SetUp() override {
        SavesTest::SetUp();
        StoryLog::last_sel = {-1, 0};
        StoryLog::dev_seen.clear();
    }
    void TearDown() override {
        StoryLog::last_sel = {-1, 0};
        StoryLog::dev_seen.clear();
        SavesTest::TearDown();
    }
    std::string meta() const { return dir / "meta.cfg"; }
    static std::string record_text(std::initializer_list<const char*> kinds) {
        std::string s = "[story]\nendings=[";
        bool first = true;
        for (const char* k : kinds) {
            s += std::string(first ? "" : ", ") + "\"" + k + "\"";
            first = false;
        }
        return s + "]\n";
    }
    // Frames of a fixed step until the view rests (or a cap).
    static int settle(StoryLog& log, double dt = 1.0 / 60, int cap = 2000) {
        int n = 0;
        for (; n < cap && (log.vel != 0 || std::fabs(log.scroll - std::clamp(log.scroll, 0.0, log.max_scroll())) > 0.01);
             ++n)
            log.update(dt);
        return n;
    }
};

// ---------------------------------------------------------------------------
// The endings record
// ---------------------------------------------------------------------------

TEST_F(StoryLogTest, TheRecordLivesBesideTheProfileOrAtTheTopWithoutOne) {
    Game.profile = -1;
    EXPECT_EQ(StoryLog::meta_path(), dir.path + "/meta.cfg");
    Game.profile = 1;
    EXPECT_EQ(StoryLog::meta_path(), dir.path + "/profiles/p1/meta.cfg");
    // The first finale of a profile whose folder is gone still writes it.
    StoryLog::add_ending("mati");
    EXPECT_EQ(read(dir / "profiles/p1/meta.cfg"), record_text({"mati"}));
    Game.profile = -1;
    StoryLog::add_ending("lindung");
    EXPECT_EQ(read(meta()), record_text({"lindung"}));
    // Without a data folder there is no record to read or write.
    Game.set_user_dir("");
    EXPECT_EQ(StoryLog::meta_path(), "");
    StoryLog::add_ending("gemilang");
    EXPECT_TRUE(StoryLog::endings_seen().empty());
}

TEST_F(StoryLogTest, EndingsSeenMergesRecordDeveloperEntriesAndTheRunsEnding) {
    struct Case {
        const char* file;   // null: no file
        std::vector<std::string> dev;
        const char* ending_k;   // null: not in stats
        std::vector<std::string> want;
    } cases[] = {
        {"[story]\nendings=[\"lindung\"]\n", {}, "mati", {"lindung", "mati"}},
        {"[story]\nendings=[\"lindung\"]\n", {}, nullptr, {"lindung"}},
        {nullptr, {}, "gemilang", {"gemilang"}},
        {"[story]\nendings=[\"setengah\", \"lindung\"]\n", {"mati", "setengah"}, "lindung",
         {"setengah", "lindung", "mati"}},
        // A hand-written record keeps each kind once, in its own order.
        {"[story]\nendings=[\"mati\", \"mati\", \"lindung\"]\n", {}, "mati", {"mati", "lindung"}},
        // More than four kinds stay: the header counts them all.
        {"[story]\nendings=[\"a\", \"b\", \"c\", \"d\", \"e\"]\n", {}, nullptr, {"a", "b", "c", "d", "e"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "(no file)");
        eng::files::remove_file(meta());
        if (c.file) write(meta(), c.file);
        StoryLog::dev_seen = c.dev;
        Game.stats.erase("ending_k");
        if (c.ending_k) Game.stats.set_text("ending_k", c.ending_k);
        EXPECT_EQ(StoryLog::endings_seen(), c.want);
        // Reading never writes.
        EXPECT_EQ(exists(meta()), c.file != nullptr);
        if (c.file) {
            EXPECT_EQ(read(meta()), c.file);
        }
    }
}

TEST_F(StoryLogTest, AddingAnEndingTwiceKeepsItOnceAndDeveloperEntriesNeverReachTheFile) {
    StoryLog::dev_seen = {"setengah"};
    StoryLog::add_ending("lindung");
    StoryLog::add_ending("mati");
    const std::string once = read(meta());
    EXPECT_EQ(once, record_text({"lindung", "mati"}));
    StoryLog::add_ending("lindung");
    EXPECT_EQ(read(meta()), once);
    EXPECT_FALSE(exists(meta() + ".tmp"));
}

TEST_F(StoryLogTest, AMalformedRecordReadsAsEmptyAndTheNextEndingWritesAGoodOne) {
    const char* texts[] = {
        "not a config file [[[",
        "[story]\nendings=3\n",
        "[story]\nendings=\"lindung\"\n",
        "[story]\nseen=[\"lindung\"]\n",
        "[endings]\nendings=[\"lindung\"]\n",
        "[story]\nendings=[1, true, \"\"]\n",
        "",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        write(meta(), text);
        EXPECT_TRUE(StoryLog::endings_seen().empty());
        StoryLog::add_ending("setengah");
        EXPECT_EQ(StoryLog::endings_seen(), std::vector<std::string>{"setengah"});
        eng::files::remove_file(meta());
    }
    // Texts mixed with other values keep the texts.
    write(meta(), "[story]\nendings=[\"mati\", 4, \"lindung\"]\n");
    EXPECT_EQ(StoryLog::endings_seen(), (std::vector<std::string>{"mati", "lindung"}));
}

TEST_F(StoryLogTest, RecordingAnEndingKeepsTheFilesOtherKeys) {
    write(meta(), "[story]\nendings=[\"lindung\"]\nseen_intro=true\n\n[other]\nkeep=\"me\"\n");
    StoryLog::add_ending("mati");
    EXPECT_EQ(read(meta()), "[story]\nendings=[\"lindung\", \"mati\"]\nseen_intro=true\n\n[other]\nkeep=\"me\"\n");
}

TEST_F(StoryLogTest, AFailedWriteLeavesTheOldRecordWhole) {
    StoryLog::add_ending("lindung");
    ops.fail(eng::FileStep::Rename);
    StoryLog::add_ending("mati");
    ops.clear_faults();
    EXPECT_EQ(read(meta()), record_text({"lindung"}));
    // The run's own ending still shows as reached.
    Game.stats.set_text("ending_k", "mati");
    EXPECT_EQ(StoryLog::endings_seen(), (std::vector<std::string>{"lindung", "mati"}));
}

TEST_F(StoryLogTest, ANewGameInASlotForgetsItsEndingsBackupsIncluded) {
    for (int i : {0, 1, 2}) {
        Game.profile = i;
        StoryLog::add_ending("lindung");
        StoryLog::add_ending("mati");   // the writer keeps the first as a backup
    }
    Game.create_profile(1, "siti");
    Game.stats.erase("ending_k");
    EXPECT_TRUE(StoryLog::endings_seen().empty());
    for (int i : {0, 2}) {
        Game.profile = i;
        EXPECT_EQ(StoryLog::endings_seen(), (std::vector<std::string>{"lindung", "mati"})) << i;
    }
}

// ---------------------------------------------------------------------------
// Layout and states
// ---------------------------------------------------------------------------

TEST_F(StoryLogTest, TheTimelineLayout) {
    StoryLog log;
    const double xs[] = {150, 370, 590, 810, 994, 1214, 1434, 1654, 1874, 2094, 2250, 2392};
    ASSERT_EQ(log.cols.size(), 12u);
    for (int i = 0; i < 12; ++i) EXPECT_DOUBLE_EQ(log.cols[i].x, xs[i]) << i;
    const std::vector<std::pair<double, std::string>> regions = {
        {40, "LINDUNG"}, {260, "KELABU"}, {480, "LINDUNG"}, {700, "RIMBA"},  {1104, "TELUK"},
        {1324, "PESISIR"}, {1544, "RAWA"}, {1764, "BARA"},  {1984, "LINDUNG"}, {2206, "ENDINGS"}};
    ASSERT_EQ(log.regions.size(), regions.size());
    for (size_t i = 0; i < regions.size(); ++i) {
        EXPECT_DOUBLE_EQ(log.regions[i].x, regions[i].first) << i;
        EXPECT_EQ(log.regions[i].name, regions[i].second) << i;
    }
    EXPECT_DOUBLE_EQ(log.total_w, 2552);
    EXPECT_DOUBLE_EQ(log.max_scroll(), 1912);
    // Rows: choices hang under chapters 4, 5, 6, 7 and 9; the endings in two columns.
    const int rows[] = {1, 1, 1, 1, 3, 3, 3, 3, 1, 3, 2, 2};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(int(log.cols[i].items.size()), rows[i]) << i;
    EXPECT_EQ(log.cols[10].items[0].e, "lindung");
    EXPECT_EQ(log.cols[10].items[1].e, "gemilang");
    EXPECT_EQ(log.cols[11].items[0].e, "setengah");
    EXPECT_EQ(log.cols[11].items[1].e, "mati");
}

TEST_F(StoryLogTest, CurrentChapterAndChapterStates) {
    struct Case {
        int goal, ch;
    } cases[] = {{0, 0}, {2, 0}, {3, 1}, {13, 3}, {14, 4}, {31, 9}, {32, 10}};
    for (const Case& c : cases) {
        Game.goal = c.goal;
        EXPECT_EQ(StoryLog::cur_ch(), c.ch) << "goal " << c.goal;
    }
    Game.goal = 13;   // chapter index 3
    EXPECT_EQ(StoryLog::ch_state(2), "done");
    EXPECT_EQ(StoryLog::ch_state(3), "now");
    EXPECT_EQ(StoryLog::ch_state(4), "next");
    EXPECT_EQ(StoryLog::ch_state(5), "hidden");
    Game.goal = 32;
    for (int k = 0; k < 10; ++k) EXPECT_EQ(StoryLog::ch_state(k), "done") << k;
}

TEST_F(StoryLogTest, BranchPicks) {
    struct Case {
        const char* key;
        std::vector<std::string> flags;
        int goal;
        const char* choice;   // Game.choice(key) set to this
        const char* want;
    } cases[] = {
        {"elder", {}, 14, "", ""},
        {"elder", {"elder"}, 14, "", "gold"},
        {"elder", {}, 17, "", "green"},        // past chapter index 4 without felling it
        {"elder", {"ended"}, 14, "", "green"},
        {"final", {}, 31, "", ""},
        {"final", {"sold"}, 31, "", "gold"},
        {"final", {"seized"}, 31, "", "gold"},
        {"final", {"ended"}, 31, "", "green"},
        {"karang", {}, 20, "gold", "gold"},
        {"redam", {}, 26, "green", "green"},
        {"landai", {"ended"}, 32, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " at goal " + std::to_string(c.goal));
        Game._reset_state();
        for (const auto& f : c.flags) Game.flags.insert(f);
        Game.goal = c.goal;
        if (*c.choice) Game.set_choice(c.key, c.choice);
        EXPECT_EQ(StoryLog::branch_pick(c.key), c.want);
    }
}

// ---------------------------------------------------------------------------
// Opening, steps and scrolling
// ---------------------------------------------------------------------------

TEST_F(StoryLogTest, OpeningPicksTheCurrentChapterTheFirstEndingOrTheStoredSelection) {
    StoryLog log;
    log.open();   // a new game
    EXPECT_EQ(log.sel, (Cell{0, 0}));
    EXPECT_DOUBLE_EQ(log.scroll, 0);
    Game.goal = 20;   // chapter index 6
    log.open();
    EXPECT_EQ(log.sel, (Cell{6, 0}));
    EXPECT_DOUBLE_EQ(log.scroll, 1434 - 200);
    Game.flags.insert("ended");
    log.open();
    EXPECT_EQ(log.sel, (Cell{10, 0}));
    EXPECT_DOUBLE_EQ(log.scroll, 1912);   // the target clamped to the end
    // A stored selection wins, clamped into the timeline, and lasts across objects.
    StoryLog::last_sel = {15, 7};
    StoryLog other;
    other.open();
    EXPECT_EQ(other.sel, (Cell{11, 1}));
    StoryLog::last_sel = {3, 2};
    other.open();
    EXPECT_EQ(other.sel, (Cell{3, 0}));
    // Opening stores nothing itself.
    EXPECT_EQ(StoryLog::last_sel, (Cell{3, 2}));
}

TEST_F(StoryLogTest, Steps) {
    struct Case {
        Cell from;
        int dx, dy;
        Cell to;
        bool changed;
    } cases[] = {
        {{0, 0}, -1, 0, {0, 0}, false},    // the first column
        {{11, 1}, 1, 0, {11, 1}, false},   // the last
        {{7, 2}, 1, 0, {8, 0}, true},      // a green choice to a chapter without one
        {{9, 2}, 1, 0, {10, 1}, true},     // the final's green choice to "gemilang"
        {{10, 1}, 1, 0, {11, 1}, true},    // between ending columns the row stays
        {{4, 0}, 0, 1, {4, 1}, true},
        {{4, 2}, 0, 1, {4, 2}, false},
        {{4, 0}, 0, -1, {4, 0}, false},
        {{3, 0}, 0, 1, {3, 0}, false},     // no choice under chapter index 3
        {{5, 1}, -1, 0, {4, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from.x) + "," + std::to_string(c.from.y) + " by " + std::to_string(c.dx) +
                     "," + std::to_string(c.dy));
        StoryLog log;
        StoryLog::last_sel = {-1, 0};
        log.sel = c.from;
        log.sel_t = 5;
        log.free = true;
        log.vel = 300;
        EXPECT_EQ(log.move(c.dx, c.dy), c.changed);
        EXPECT_EQ(log.sel, c.to);
        // A step always leaves free scrolling, and stores only a change.
        EXPECT_FALSE(log.free);
        EXPECT_EQ(log.vel, 0);
        EXPECT_EQ(StoryLog::last_sel, (c.changed ? c.to : Cell{-1, 0}));
        EXPECT_EQ(log.sel_t, c.changed ? 0 : 5);
    }
}

TEST_F(StoryLogTest, FollowingEasesToTheSelectedColumn) {
    StoryLog log;
    log.open();
    log.move(1, 0);
    log.update(1.0 / 60);
    EXPECT_NEAR(log.scroll, 170 * (1 - std::exp(-9.0 / 60)), 1e-9);
    for (int i = 0; i < 120; ++i) log.update(1.0 / 60);
    EXPECT_NEAR(log.scroll, 170, 0.05);
}

TEST_F(StoryLogTest, AFlingGlidesAboutItsSpeedOverFourAndAHalfAndTheSelectionFollows) {
    StoryLog log;
    log.open();
    log.scroll = 600;
    log.fling(2500);   // clamped to 1600
    EXPECT_EQ(log.vel, 1600);
    const double dt = 1.0 / 60;
    settle(log, dt);
    // The glide of a fixed step: v dt / (1 - e^(-4.5 dt)), less the tail
    // below 6 px/s that stops at once.
    const double r = std::exp(-4.5 * dt);
    const double full = 1600 * dt / (1 - r);
    EXPECT_NEAR(log.scroll - 600, full, 6 * dt / (1 - r) + 1);
    EXPECT_NEAR(log.scroll - 600, 1600 / 4.5, 20);
    // The column nearest to the focus line is selected and stored.
    int nearest = 0;
    for (int i = 0; i < 12; ++i)
        if (std::fabs(log.cols[i].x - log.scroll - 200) < std::fabs(log.cols[nearest].x - log.scroll - 200)) nearest = i;
    EXPECT_EQ(log.sel.x, nearest);
    EXPECT_EQ(StoryLog::last_sel, log.sel);
    EXPECT_TRUE(log.free);
}

TEST_F(StoryLogTest, DragsOverscrollThirtyPixelsAndSpringBack) {
    StoryLog log;
    log.open();
    log.scroll_to(-100);
    EXPECT_EQ(log.scroll, -30);
    EXPECT_TRUE(log.free);
    settle(log);
    EXPECT_NEAR(log.scroll, 0, 0.02);
    log.scroll_to(5000);
    EXPECT_EQ(log.scroll, 1912 + 30);
    // The focus line then stands nearest the last chapter: ending columns
    // are placed by their left edge, so following never lands on them.
    EXPECT_EQ(log.sel.x, 9);
    settle(log);
    EXPECT_NEAR(log.scroll, 1912, 0.02);
    // A fling past the end slows hard and comes back.
    log.scroll = 1900;
    log.fling(1600);
    settle(log);
    EXPECT_NEAR(log.scroll, 1912, 0.02);
    EXPECT_EQ(log.vel, 0);
    // A non-number changes nothing.
    log.scroll_to(std::nan(""));
    EXPECT_NEAR(log.scroll, 1912, 0.02);
    log.fling(std::nan(""));
    EXPECT_EQ(log.vel, 0);
}

TEST_F(StoryLogTest, AReopeningAfterADragKeepsItsSelectionWhileTheViewRests) {
    StoryLog log;
    log.open();
    log.scroll_to(300);
    log.fling(0);
    settle(log);
    ASSERT_TRUE(log.free);
    // The run has ended since: the first ending is the stored selection.
    StoryLog::last_sel = {10, 0};
    log.open();
    for (int i = 0; i < 30; ++i) log.update(1.0 / 60);
    EXPECT_EQ(log.sel, (Cell{10, 0}));
    EXPECT_DOUBLE_EQ(log.scroll, 1912);
    EXPECT_TRUE(log.free) << "opening keeps the scroll mode";
    // A push moves the view again, and the selection with it.
    log.fling(-800);
    log.update(1.0 / 60);
    EXPECT_EQ(log.sel.x, 9);
}

TEST_F(StoryLogTest, HitAreasAtTwoScrolls) {
    StoryLog log;
    struct Case {
        double scroll;
        eng::Vec2 p;
        Cell want;
    } cases[] = {
        {0, {150, 100}, {0, 0}},     // chapter 1's card
        {0, {78, 157}, {0, 0}},      // its subtitle's last row
        {0, {78, 158}, {-1, -1}},
        {0, {77, 100}, {-1, -1}},
        {0, {300, 60}, {1, 0}},
        {0, {221, 100}, {0, 0}},
        {0, {222, 100}, {-1, -1}},   // between two cards
        {800, {994 - 800 - 58, 176}, {4, 1}},    // the gold tag's corner
        {800, {994 - 800 + 71, 194}, {4, 1}},
        {800, {994 - 800 + 72, 194}, {-1, -1}},
        {800, {994 - 800, 215}, {4, 2}},
        {800, {994 - 800, 200}, {-1, -1}},       // between the two tags
        {1912, {2250 - 1912, 40}, {10, 0}},
        {1912, {2250 - 1912 + 119, 125}, {10, 0}},   // the bottom of its tag
        {1912, {2250 - 1912, 150}, {10, 1}},
        {1912, {2392 - 1912 + 60, 200}, {11, 1}},
        {1912, {2250 - 1912 + 130, 100}, {-1, -1}},
    };
    for (const Case& c : cases) {
        log.scroll = c.scroll;
        EXPECT_EQ(log.pick_at(c.p), c.want) << "scroll " << c.scroll << " at " << c.p.x << "," << c.p.y;
    }
    EXPECT_EQ(StoryLog::arrow_rect(0), (eng::Rect2{12, 239, 96, 17}));
    EXPECT_EQ(StoryLog::arrow_rect(1), (eng::Rect2{532, 239, 96, 17}));
}

TEST_F(StoryLogTest, ActivationReplaysOnlySeenChaptersAndTheRunsOwnEnding) {
    struct Case {
        Cell sel;
        int goal;
        std::vector<std::string> flags;
        const char* ending_k;
        const char* want;
    } cases[] = {
        {{0, 0}, 0, {"cine_ch1"}, "", "ch1"},            // "now", seen
        {{0, 0}, 0, {}, "", ""},                          // "now", never seen
        {{2, 0}, 13, {"cine_ch3"}, "", "ch3"},           // "done"
        {{4, 0}, 13, {"cine_ch5"}, "", ""},              // "next"
        {{6, 0}, 13, {"cine_ch7"}, "", ""},              // "hidden"
        {{4, 1}, 20, {"cine_ch5"}, "", ""},              // a choice tag
        {{9, 0}, 32, {"cine_ch10"}, "", "ch10"},         // every goal done
        {{10, 0}, 32, {"ended"}, "lindung", "end_lindung"},
        {{11, 1}, 32, {"ended"}, "lindung", ""},         // another ending
        {{10, 0}, 32, {}, "lindung", ""},                // not ended yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sel.x) + "," + std::to_string(c.sel.y) + " goal " + std::to_string(c.goal));
        Game._reset_state();
        Game.goal = c.goal;
        for (const auto& f : c.flags) Game.flags.insert(f);
        if (*c.ending_k) Game.stats.set_text("ending_k", c.ending_k);
        StoryLog log;
        log.sel = c.sel;
        log.shake_t = 9;
        EXPECT_EQ(log.activate(), c.want);
        EXPECT_EQ(log.shake_t, *c.want ? 9 : 0) << "a refusal shakes";
    }
}

TEST_F(StoryLogTest, AMissingThumbnailIsNotAskedForAndNotLookedForAgain) {
    const std::string old_root = eng::paths::assets_root();
    eng::paths::set_assets_root(dir.path);
    StoryLog log;
    EXPECT_EQ(log.thumb("ch1"), nullptr);
    EXPECT_FALSE(logged("Gambar tidak ada"));
    // Baked later in the run: this journal keeps its answer, a new one sees it.
    eng::Image img(144, 81);
    eng::files::make_dirs(dir / "banners");
    ASSERT_TRUE(img.save_png(dir / "banners/ch1.png"));
    EXPECT_EQ(log.thumb("ch1"), nullptr);
    StoryLog fresh;
    auto t = fresh.thumb("ch1");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), 144);
    EXPECT_FALSE(logged("Gambar tidak ada"));
    Game.assets.clear_textures();
    eng::paths::set_assets_root(old_root);
}

}  // namespace
