// Engine options come off the command line before the game sees it; wrong
// values are refused with a message and keep the default.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/app_options.hpp"

using namespace eng;

namespace {
// What a command line must turn into. A message stands for a refused value the run can live with,
// an error for one that makes ok() false. errors comes last with a default, so rows without one
// can leave it out.
struct Row {
    std::vector<std::string> args;
    bool headless;
    int fixed_fps;
    std::string scene;
    long long max_frames;
    std::vector<std::string> user;
    size_t messages;
    size_t errors = 0;
};
}  // namespace

TEST(AppOptions, ParseTable) {
    // For --fixed-fps the values 0, -5, 60.5 and 1001 are all refused and the rate stays 0. A
    // wrong value such as x is used up with its option and does not reach the game, while a
    // following word that is itself an option is still read as one. The long row of nines is too
    // big for a long long and counts as wrong, not as a very high limit. In the last row
    // --headless=1 and a bare --scene are not engine forms, so they pass to the game unchanged.
    const Row rows[] = {
        {{}, false, 0, "", 0, {}, 0},
        {{"--headless"}, true, 0, "", 0, {}, 0},
        {{"--fixed-fps", "30"}, false, 30, "", 0, {}, 0},
        {{"--fixed-fps=24"}, false, 24, "", 0, {}, 0},
        {{"--fixed-fps", "0"}, false, 0, "", 0, {}, 1},
        {{"--fixed-fps=-5"}, false, 0, "", 0, {}, 1},
        {{"--fixed-fps", "60.5"}, false, 0, "", 0, {}, 1},
        {{"--fixed-fps", "1001"}, false, 0, "", 0, {}, 1},
        {{"--fixed-fps", "x", "--lang=id"}, false, 0, "", 0, {"--lang=id"}, 1},
        // A missing value does not swallow the next option.
        {{"--fixed-fps", "--headless"}, true, 0, "", 0, {}, 1},
        {{"--fixed-fps"}, false, 0, "", 0, {}, 1},
        {{"--scene=Port"}, false, 0, "Port", 0, {}, 0},
        {{"--scene="}, false, 0, "", 0, {}, 1},
        {{"--max-frames=120"}, false, 0, "", 120, {}, 0},
        {{"--max-frames", "30"}, false, 0, "", 30, {}, 0},
        // A wrong watchdog is an error: the run must not go on without it.
        {{"--max-frames=x"}, false, 0, "", 0, {}, 0, 1},
        {{"--max-frames=0"}, false, 0, "", 0, {}, 0, 1},
        {{"--max-frames=-5"}, false, 0, "", 0, {}, 0, 1},
        {{"--max-frames=+5"}, false, 0, "", 0, {}, 0, 1},
        {{"--max-frames= 5"}, false, 0, "", 0, {}, 0, 1},
        {{"--max-frames=12abc"}, false, 0, "", 0, {}, 0, 1},
        {{"--max-frames=1.5"}, false, 0, "", 0, {}, 0, 1},
        {{"--max-frames="}, false, 0, "", 0, {}, 0, 1},
        {{"--max-frames=99999999999999999999999"}, false, 0, "", 0, {}, 0, 1},
        {{"--max-frames"}, false, 0, "", 0, {}, 0, 1},
        {{"--max-frames", "--headless"}, true, 0, "", 0, {}, 0, 1},
        // A later wrong value is an error even after a good one.
        {{"--max-frames=5", "--max-frames=x"}, false, 0, "", 5, {}, 0, 1},
        {{"--fixed-fps=30", "--fixed-fps", "0"}, false, 30, "", 0, {}, 1},
        // User arguments keep their order, engine options anywhere among them.
        {{"--shot=out", "--headless", "--camlog", "--fixed-fps", "30", "--v28"},
         true, 30, "", 0, {"--shot=out", "--camlog", "--v28"}, 0},
        {{"--headless=1", "headless", "--scene"}, false, 0, "", 0, {"--headless=1", "headless", "--scene"}, 0},
    };
    for (const auto& r : rows) {
        // All rows fail at the same few lines, so the joined arguments are what tells which row it
        // was.
        std::string joined;
        for (const auto& a : r.args) joined += a + " ";
        SCOPED_TRACE(joined);
        AppOptions o = AppOptions::parse(r.args);
        EXPECT_EQ(o.headless, r.headless);
        EXPECT_EQ(o.fixed_fps, r.fixed_fps);
        EXPECT_EQ(o.scene, r.scene);
        // With --max-frames=5 followed by --max-frames=x the 5 is kept, yet the run is still
        // refused through errors.
        EXPECT_EQ(o.max_frames, r.max_frames);
        EXPECT_EQ(o.user_args, r.user);
        EXPECT_EQ(o.messages.size(), r.messages);
        EXPECT_EQ(o.errors.size(), r.errors);
        // Only errors decide ok(): a row with one message and no error still counts as good.
        EXPECT_EQ(o.ok(), r.errors == 0);
    }
}

TEST(AppOptions, AssetsMustBeAnExistingFolder) {
    // The working folder serves as one that exists, so the test needs no folder of its own.
    const std::string here = std::filesystem::current_path().string();
    AppOptions ok = AppOptions::parse({"--assets=" + here});
    EXPECT_EQ(ok.assets_dir, here);
    EXPECT_TRUE(ok.messages.empty());
    AppOptions bad = AppOptions::parse({"--assets=/no/such/folder/anywhere"});
    // A refused folder leaves the field empty, the same as when the option was not given. Only the
    // message tells the two apart.
    EXPECT_EQ(bad.assets_dir, "");
    ASSERT_EQ(bad.messages.size(), 1u);
    EXPECT_NE(bad.messages[0].find("--assets"), std::string::npos);
    // Only the field is checked for an empty value, not whether a message comes with it.
    EXPECT_TRUE(AppOptions::parse({"--assets="}).assets_dir.empty());
}

TEST(AppOptions, MessagesNameTheOptionAndTheValue) {
    AppOptions o = AppOptions::parse({"--fixed-fps", "0"});
    ASSERT_EQ(o.messages.size(), 1u);
    EXPECT_NE(o.messages[0].find("--fixed-fps"), std::string::npos);
    // The quotes are part of the search, so a 0 elsewhere in the text would not pass for the
    // value.
    EXPECT_NE(o.messages[0].find("\"0\""), std::string::npos);
}

TEST(AppOptions, AWrongWatchdogNamesItsValue) {
    AppOptions o = AppOptions::parse({"--max-frames=12x"});
    ASSERT_EQ(o.errors.size(), 1u);
    EXPECT_NE(o.errors[0].find("--max-frames"), std::string::npos);
    EXPECT_NE(o.errors[0].find("\"12x\""), std::string::npos);
    // The complaint goes to one list only: a wrong watchdog must not show up as a mere message as
    // well.
    EXPECT_TRUE(o.messages.empty());
}

TEST(AppOptions, FromArgvSkipsTheProgramName) {
    const char* argv[] = {"isles", "--headless", "--lang=en", nullptr};
    // The count is 3 because the closing nullptr is not an argument, just as main() receives it.
    AppOptions o = AppOptions::parse(3, argv);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.user_args, std::vector<std::string>{"--lang=en"});
}

TEST(AppOptions, EveryArgumentIsMarkedEngineOrGameInItsOrder) {
    const char* argv[] = {"isles", "--shot=out", "--fixed-fps", "30", "--max-frames=x", "--v28"};
    // Six entries with the program's name, which goes to program, so five are left in args.
    AppOptions o = AppOptions::parse(6, argv);
    EXPECT_EQ(o.program, "isles");
    ASSERT_EQ(o.args.size(), 5u);
    // The 30 is marked as the engine's because it is the value of the option before it.
    // --max-frames=x is marked too: a wrong value does not turn an engine option into one for the
    // game.
    const bool engine[] = {false, true, true, true, false};
    for (size_t i = 0; i < 5; ++i) {
        // args has no program name, so its entry i is argv[i + 1].
        EXPECT_EQ(o.args[i].text, argv[i + 1]);
        EXPECT_EQ(o.args[i].engine, engine[i]) << argv[i + 1];
    }
}
