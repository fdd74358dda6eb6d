// The developer runs' own player folder: players made and deleted there
// never reach the player's own slots, and the folder goes at the end.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "core/game.hpp"
#include "dev/test_profiles.hpp"
#include "support/fresh_game.hpp"
#include "support/temp_dir.hpp"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are on disk. A missing file gives an empty string, which
// can't equal the sample save, so a deleted file fails the comparison as well.
std::string slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

class TestProfilesTest : public ::testing::Test {
protected:
    TempDir tmp{"test_profiles"};
    const std::string real_save = "[profile]\nname=\"ASLI\"\n\n[game]\nmoney=4321\nquest_v=2\nworld_v=6\nversion=\"t\"\n";

    void SetUp() override {
        fresh_game();
        Game.set_user_dir(tmp.path);
        Game._dev_mode = true;
        // The folder has to be there first, since ofstream creates no folders. The unnamed stream
        // closes at the end of its statement, so the save is complete on disk before the test body
        // starts.
        fs::create_directories(tmp / "profiles/p0");
        std::ofstream(tmp / "profiles/p0/save.cfg", std::ios::binary) << real_save;
    }
    void TearDown() override {
        // This runs even when an ASSERT has left the test early. After a test that already
        // finished it is a second call, so finish() has to bear being called twice.
        TestProfiles::finish();
        Game.set_user_dir("");
        fresh_game();
    }
};

TEST_F(TestProfilesTest, PlayersMadeAndDeletedInTheRunsFolderLeaveTheRealOnesAlone) {
    // The game starts out as the real player in slot 0, so the -1 expected below shows that use()
    // drops the chosen slot.
    Game.profile = 0;
    Game.profile_name = "ASLI";
    TestProfiles::use();
    const std::string own = TestProfiles::dir();
    EXPECT_EQ(own, tmp.path + "/" + TestProfiles::FOLDER);
    EXPECT_EQ(Game.profiles_root, own);
    EXPECT_TRUE(Game.dev_save);
    EXPECT_EQ(Game.profile, -1);
    EXPECT_FALSE(Game.profile_exists(0)) << "the real slot 0 is not one of the run's";

    // Every slot is filled, 0 included. A save or a delete_all() that went to the wrong root would
    // then hit the real p0 and change the bytes compared below.
    for (int i = 0; i < GameCore::MAX_PROFILES; ++i) {
        Game.profile = i;
        Game.profile_name = "UJI " + std::to_string(i);
        Game.money = 10 + i;
        ASSERT_TRUE(Game.save_game());
    }
    EXPECT_TRUE(fs::exists(own + "p2/save.cfg"));
    TestProfiles::delete_all();
    for (int i = 0; i < GameCore::MAX_PROFILES; ++i) EXPECT_FALSE(Game.profile_exists(i)) << i;
    EXPECT_EQ(slurp(tmp / "profiles/p0/save.cfg"), real_save);

    TestProfiles::finish();
    EXPECT_FALSE(fs::exists(own));
    EXPECT_EQ(Game.profiles_root, tmp.path + "/profiles/");
    EXPECT_FALSE(Game.dev_save);
    EXPECT_TRUE(Game.profile_exists(0));
    EXPECT_EQ(slurp(tmp / "profiles/p0/save.cfg"), real_save);
}

TEST_F(TestProfilesTest, AFolderLeftByARunCutOffHalfWayStartsEmpty) {
    TestProfiles::use();
    const std::string own = TestProfiles::dir();
    Game.profile = 1;
    Game.profile_name = "SISA";
    ASSERT_TRUE(Game.save_game());
    // Cut off: no finish. The next run finds it.
    Game.profiles_root = tmp.path + "/profiles/";
    // Same process, so dir() gives the same folder as before. use() has to empty what it finds
    // there, not just point the game at it.
    TestProfiles::use();
    EXPECT_EQ(TestProfiles::dir(), own);
    EXPECT_FALSE(Game.profile_exists(1));
    EXPECT_FALSE(fs::exists(own + "p1"));
}

}  // namespace
