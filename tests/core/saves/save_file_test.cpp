// The save's form on values: a record and its extras go in, text comes out,
// and the same text read back gives the same values; the key table itself;
// and each step that brings an older save up to date, at its boundary.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "core/game.hpp"
#include "core/save_file.hpp"
#include "engine/io/config_file.hpp"
#include "support/full_run.hpp"

namespace {

SaveExtras full_extras() {
    SaveExtras x;
    x.name = "SITI";
    x.steam_id = "7656";
    x.chapter = 5;
    x.level = 2;
    x.land = 96;
    x.ending = "lindung";
    x.saved_at = 1767225600;
    x.rain = 0.75;
    x.cloud = 0.5;
    x.weather_timer = 42.25;
    x.pending_films = std::vector<std::string>{"ch5", "ch6"};
    return x;
}

std::string text_of(const RunState& run, const SaveExtras& x) {
    eng::ConfigFile cf;
    SaveFile::write(run, x, cf);
    return cf.to_text();
}

void read_text(const std::string& text, RunState& run, SaveExtras& x) {
    eng::ConfigFile cf;
    ASSERT_TRUE(cf.parse(text)) << text;
    SaveFile::read(cf, run, x);
}

std::string version_line() { return "version=\"" + GameCore::VERSION + "\"\n"; }

}  // namespace

TEST(SaveFile, AFreshRunIsWrittenExactly) {
    SaveExtras x;
    x.name = "ANA";
    EXPECT_EQ(text_of(RunState{}, x),
              "[profile]\nname=\"ANA\"\nsteam_id=\"\"\nchapter=1\nlevel=1\nland=-1\nending=\"\"\nsaved_at=0\n\n"
              "[game]\nmoney=0\nbasket=[]\nresume_scene=\"garden\"\nresume_position=null\nforest_plots={}\n"
              "ground=[]\nweather=\"clear\"\nrain=0.0\ncloud=0.0\nweather_timer=180.0\nclock_h=8.0\ntool_lv=0\n"
              "tool_dur=60\nbag_lv=0\nseed_used=0\ngoal=0\nquest_v=2\nflags={}\nday=1\n"
              "stats={ \"banana\": 0, \"burned\": 0, \"doused\": 0, \"earned\": 0, \"felled\": 0, \"ffb\": 0, "
              "\"hard\": 0, \"log\": 0, \"packed\": 0, \"picked\": 0, \"pine\": 0, \"planted\": 0, \"stick\": 0, "
              "\"wana\": 0 }\nmill_logs=0\nmill_workers=0\nmill_stock=0.0\nmill_cargo={}\ntalent_lv={}\n"
              "bridges={}\nmarks={}\nplanted_at=[]\nworld_v=6\nchoices={}\nsetoran={}\nplay_s=0.0\n" +
                  version_line());
}

TEST(SaveFile, ARecordComesBackFromItsTextAsItWent) {
    const RunState run = full_run_record();
    const SaveExtras x = full_extras();
    RunState back;
    SaveExtras xb;
    read_text(text_of(run, x), back, xb);
    EXPECT_TRUE(back == run);
    EXPECT_EQ(xb.name, "SITI");
    EXPECT_EQ(xb.rain, 0.75);
    EXPECT_EQ(xb.cloud, 0.5);
    EXPECT_EQ(xb.weather_timer, 42.25);
    EXPECT_EQ(xb.pending_films, x.pending_films);
    // The text of what came back is the text that went in.
    SaveExtras again = x;
    EXPECT_EQ(text_of(back, again), text_of(run, x));
}

// A whole save can still list more ground items than a scene can hold, or
// items in an area that is no scene: the first of each area come back, the
// rest and the strays do not.
TEST(SaveFile, GroundItemsComeBackAnAreaAtMostAndOnlyInTheScenes) {
    RunState run;
    SaveExtras x;
    const size_t many = SaveFile::GROUND_MAX + 300;
    for (size_t i = 0; i < many; ++i) {
        GroundItem g;
        g.id = "ffb";
        g.x = double(i);
        g.area = "garden";
        run.ground.push_back(g);
        g.area = "port";
        if (i < 5) run.ground.push_back(g);
    }
    GroundItem stray;
    stray.id = "log";
    stray.area = "moon";
    run.ground.push_back(stray);
    RunState back;
    SaveExtras xb;
    read_text(text_of(run, x), back, xb);
    const auto in = [&](const std::string& area) {
        return std::count_if(back.ground.begin(), back.ground.end(), [&](const GroundItem& g) { return g.area == area; });
    };
    EXPECT_EQ(size_t(in("garden")), SaveFile::GROUND_MAX);
    EXPECT_EQ(in("port"), 5);
    EXPECT_EQ(in("moon"), 0);
    // The first ones are the ones kept.
    EXPECT_EQ(back.ground.front().x, 0.0);
    EXPECT_EQ(std::max_element(back.ground.begin(), back.ground.end(),
                               [](const GroundItem& a, const GroundItem& b) { return a.x < b.x; })->x,
              double(SaveFile::GROUND_MAX - 1));
}

// During a film the world from before it is written, never the run's.
TEST(SaveFile, TheWorldFromBeforeAFilmIsWrittenInPlaceOfTheRuns) {
    RunState run;
    run.weather = "clear";
    run.clock_h = 12.0;
    SaveExtras x;
    x.world_weather = "rain";
    x.world_clock = 17.25;
    RunState back;
    SaveExtras xb;
    read_text(text_of(run, x), back, xb);
    EXPECT_EQ(back.weather, "rain");
    EXPECT_EQ(back.clock_h, 17.25);
    // Without a film player the queue is left out, and reads back empty.
    EXPECT_EQ(text_of(run, x).find("pending_films"), std::string::npos);
    EXPECT_EQ(xb.pending_films, std::vector<std::string>{});
}

// Every key missing from a save of today loads as a fresh run holds it.
TEST(SaveFile, ASaveOfTodayWithoutItsKeysLoadsAsAFreshRun) {
    RunState back = full_run_record();
    SaveExtras xb = full_extras();
    read_text("[game]\nquest_v=2\nworld_v=6\n" + version_line(), back, xb);
    EXPECT_TRUE(back == RunState{});
    EXPECT_EQ(xb.rain, 0.0);
    EXPECT_EQ(xb.weather_timer, 180.0);
    EXPECT_EQ(xb.name, "");
}

// One key per row, the sections in file order, the version key last (it
// tells a whole file from a cut one), and each row of the signature in a
// place of its own.
TEST(SaveFile, TheKeyTableHoldsEachKeyOnceInFileOrderEndingWithTheVersion) {
    const auto& keys = SaveFile::keys();
    std::set<std::string> seen;
    std::vector<int> sigs;
    bool in_game = false;
    for (const auto& k : keys) {
        SCOPED_TRACE(k.key);
        EXPECT_TRUE(seen.insert(std::string(k.section) + "/" + k.key).second);
        const bool game = std::string(k.section) == "game";
        EXPECT_TRUE(game || !in_game) << "[profile] comes before [game]";
        in_game = in_game || game;
        EXPECT_LE(int(k.since), int(WORLD_VERSION));
        if (k.sig) sigs.push_back(k.sig);
    }
    EXPECT_EQ(std::string(keys.back().section) + "/" + keys.back().key, "game/version");
    std::sort(sigs.begin(), sigs.end());
    for (size_t i = 0; i < sigs.size(); ++i) EXPECT_EQ(sigs[i], int(i) + 1);
}

// A key the signature leaves out (the clock, the weather, play time) never
// makes a run look unsaved; one it holds always does.
TEST(SaveFile, TheSignatureFollowsItsRowsOnly) {
    RunState run = full_run_record();
    const int base = SaveFile::progress_sig(run);
    run.clock_h = 3.0;
    run.weather = "clear";
    run.play_s += 100;
    run.ground.clear();
    EXPECT_EQ(SaveFile::progress_sig(run), base);
    run.marks["20"] = 1;
    EXPECT_EQ(SaveFile::progress_sig(run), base);   // marks are not part of it
    run.seed_used = 0;
    EXPECT_NE(SaveFile::progress_sig(run), base);
}

// Each step at its boundary: the last version it still applies to and the
// first it leaves alone. Steps without a version apply to every save.
TEST(SaveFile, EachStepBringsOnlyTheSavesBeforeItsBoundaryUpToDate) {
    struct Case {
        const char* step;     // the step's name in the tables ("" for a key's own version)
        int quest_before, world_before;   // a save the step applies to
        int quest_after, world_after;     // one it leaves alone; 0: the step has no boundary
        const char* keys;
        std::function<bool(const RunState&)> applied;
    } cases[] = {
        {"old place names in the keys", 2, 5, 2, 6,
         "stats={ \"f_WANA\": 4 }\nbridges={ \"GAMBUT\": 5 }\nflags={ \"ih_PASIR\": true }\n",
         [](const RunState& r) {
             return r.stats.get("f_RIMBA") == 4 && !r.stats.has("f_WANA") && r.bridges.count("RAWA") &&
                    r.flags.count("ih_PESISIR");
         }},
        {"every bridge standing", 2, 2, 2, 3, "bridges={ \"TELUK\": 4 }\n",
         [](const RunState& r) { return r.bridges == GameCore::BRIDGE_COST; }},
        {"story started again", 1, 6, 2, 6, "goal=12\nflags={ \"deed\": true }\nmoney=7\n",
         [](const RunState& r) { return r.goal == 0 && r.flags.empty() && r.money == 7; }},
        {"back to goal 17", 2, 3, 2, 4, "goal=24\nflags={ \"dry\": true }\nmarks={ \"18\": 3 }\n",
         [](const RunState& r) { return r.goal == 17 && r.flags.empty() && r.marks.empty(); }},
        {"", 2, 4, 2, 5, "planted_at=[\"1_2\"]\n",   // planted_at came with its version
         [](const RunState& r) { return r.planted_at.empty(); }},
        {"old talent flags", 2, 6, 0, 0, "flags={ \"t_dash\": true }\n",
         [](const RunState& r) { return r.talent_lv.count("dash") && r.talent_lv.at("dash") == 1; }},
        {"no sale before the ending", 2, 6, 0, 0, "flags={ \"sold\": true }\nchoices={ \"final\": \"green\" }\n",
         [](const RunState& r) { return !r.flags.count("sold"); }},
        {"play time from the counters", 2, 6, 0, 0, "stats={ \"play_s\": 77 }\n",
         [](const RunState& r) { return r.play_s == 77.0; }},
    };
    auto load = [](int q, int w, const std::string& keys) {
        RunState r;
        SaveExtras x;
        read_text("[game]\nquest_v=" + std::to_string(q) + "\nworld_v=" + std::to_string(w) + "\n" + keys +
                      version_line(),
                  r, x);
        return r;
    };
    std::set<std::string> covered;
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.step ? c.step : c.keys);
        covered.insert(c.step);
        EXPECT_TRUE(c.applied(load(c.quest_before, c.world_before, c.keys)));
        if (c.world_after) {
            EXPECT_FALSE(c.applied(load(c.quest_after, c.world_after, c.keys)));
        } else {
            // No boundary: the oldest saves and those of today alike.
            EXPECT_TRUE(c.applied(load(1, 1, c.keys)));
            EXPECT_TRUE(c.applied(load(int(QUEST_VERSION), int(WORLD_VERSION), c.keys)));
        }
    }
    // A new step needs its boundary row here.
    for (const auto& s : SaveFile::file_steps()) EXPECT_TRUE(covered.count(s.name)) << s.name;
    for (const auto& s : SaveFile::run_steps()) EXPECT_TRUE(covered.count(s.name)) << s.name;
}
