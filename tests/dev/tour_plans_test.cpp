// The walk-through plans on a stand-in scene: what each stages, pictures and
// when it quits, and that a pick the scene lacks is said in one line while
// the rest of the plan still runs.
#include <algorithm>

#include "core/game.hpp"
#include "dev/dev_fixture.hpp"

namespace {

class TourPlanTest : public DevFixture {
protected:
    // Reads the built plan without running a frame. It gives the frame of the first quit row, or
    // -1 when the plan has none, which matches no case in the table.
    int quit_frame() const {
        for (const auto& r : d->_plan)
            if (r.kind == "quit") return r.frame;
        return -1;
    }
    // Counts lines that contain the words, not occurrences, so a line with the words twice counts
    // once.
    int lines_with(const std::string& words) const {
        return int(std::count_if(d->said.begin(), d->said.end(),
                                 [&](const std::string& l) { return l.find(words) != std::string::npos; }));
    }
    // Only these two points exist by name. Setting the name to Garden later leaves the points and
    // tiles as they are here.
    void port() {
        scene.nm = "Port";
        scene.tiles = true;
        scene.points = {{"sell_pt", {300, 200}}, {"shop_pt", {400, 180}}};
    }
};

TEST_F(TourPlanTest, EachPlanNamesItsPicturesAndQuitsInItsFrame) {
    struct Case {
        std::vector<std::string> args;
        std::string scene;
        std::vector<std::string> shots;
        int quit;
    };
    // The first argument picks the plan and the scene's name can change its content: --story has
    // ten pictures in either place, but different ones. --ash only modifies --cinedbg, which takes
    // no pictures at all and still has a quit frame.
    const std::vector<Case> cases = {
        {{"--tour"}, "Port", {"c0", "c1", "c2", "c3", "c4", "c5", "c6", "c_car_stop", "c_car_go"}, 465},
        {{"--wx"}, "Port", {"x_car_front", "x_car_back", "x_rain_a", "x_rain_b", "x_rain_c", "x_rain_d", "x_rain_e"}, 1701},
        {{"--cinedbg", "--ash"}, "Garden", {}, 600},
        {{"--dust"}, "Port", {"d_move_down_0", "d_move_down_1", "d_move_down_2", "d_move_left_0", "d_move_left_1",
                              "d_move_left_2", "d_move_up_0", "d_move_up_1", "d_move_up_2", "d_move_right_0",
                              "d_move_right_1", "d_move_right_2", "d_guide_long"}, 425},
        {{"--story"}, "Garden", {"s1_opening", "s2_marker_darma", "s3_darma_prompt", "s4_intro", "s5_goal_harvest",
                                 "s6_master_a", "s6_master_b", "s6_master_c", "s6_master_d", "s7_logs"}, 381},
        {{"--story"}, "Port", {"j0_marker_to_shop", "j1_shop_bang", "j2_jaya_talk", "j3_shop_after", "e0_marker_to_depot",
                               "e1_pay_prompt", "e2_deed_talk", "e3_ending_in", "e4_ending", "e5_after"}, 381},
        {{"--title"}, "Garden", {"t1_title", "t2_reflection"}, 91},
    };
    for (const auto& c : cases) {
        // The runner of the case before has to leave the tree before make() puts a new one in, or
        // two plans would work on the same scene.
        if (d) tree.root()->remove_child(d);
        errors.clear();
        if (c.scene == "Port") port();
        else scene.nm = "Garden";
        make(tmp.path + "/t", false, c.args);
        // An ASSERT, because the picture list means nothing if another plan was picked. The
        // message is built only on failure, and the empty check keeps back() off an empty list.
        ASSERT_EQ(d->run, c.args[0]) << (errors.empty() ? "" : errors.back());
        std::vector<std::string> got = shots();
        // Both lists are sorted, so the test fixes the names and how often each appears, but not
        // their order in the plan.
        std::sort(got.begin(), got.end());
        std::vector<std::string> want = c.shots;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << c.args[0] << " in " << c.scene;
        EXPECT_EQ(quit_frame(), c.quit) << c.args[0];
        // No two pictures in one frame: the second would be dropped with a warning.
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
}

TEST_F(TourPlanTest, DustAddsItsMarkersWhileTheOtherPlansReplaceThem) {
    struct Case {
        std::vector<std::string> args;
        std::string scene;
        std::set<std::string> want;
    };
    // The starting flags are elder and boots. --dust keeps both and adds two, --wx and --story in
    // Port drop them for their own, and --story in Garden leaves none.
    const std::vector<Case> cases = {
        {{"--dust"}, "Garden", {"elder", "boots", "opening", "darma"}},
        {{"--wx"}, "Port", {"opening", "darma", "sari", "jaya"}},
        {{"--story"}, "Port", {"opening", "darma", "sari"}},
        {{"--story"}, "Garden", {}},
    };
    for (const auto& c : cases) {
        if (d) tree.root()->remove_child(d);
        // Game is shared by all cases and the last plan changed its flags, so they are set afresh
        // each time.
        Game.flags = {"elder", "boots"};
        if (c.scene == "Port") port();
        else scene.nm = "Garden";
        make(tmp.path + "/f", false, c.args);
        // The flags are read once the run has got to frame 1, not straight after make().
        frames_until(1);
        EXPECT_EQ(Game.flags, c.want) << c.args[0] << " in " << c.scene;
    }
}

TEST_F(TourPlanTest, WhatTheSceneLacksIsSaidOnceAndThePicturesStillCome) {
    // The stand-in harbour city has tiles but no street cars, no HUD and no film player.
    port();
    make(tmp.path + "/m", false, {"--tour"});
    ASSERT_EQ(d->run, "--tour");
    // Said while the plan is being built, since no frame has run yet.
    EXPECT_EQ(lines_with("cars tidak ada"), 1);
    // 470 lies past the quit in frame 465, so the single 0 in ends shows that the run ended by
    // itself, and only once.
    frames_until(470);
    EXPECT_EQ(d->ends, (std::vector<int>{0}));
    // Seven pictures c0 to c6 and the two of the car stop: those two are still taken although
    // nothing was placed for them.
    EXPECT_EQ(d->shots_written, 9);
    // Seven spots placed; the car stop's places need the cars.
    EXPECT_EQ(scene.placed.size(), 7u);
    EXPECT_EQ(lines_with("car_block"), 0);

    tree.root()->remove_child(d);
    // The scene object is used again, so the seven places of the first run must go before the
    // check that --title places nothing.
    scene.placed.clear();
    scene.nm = "Garden";
    make(tmp.path + "/m2", false, {"--title"});
    // Past the quit of --title in frame 91.
    frames_until(95);
    EXPECT_EQ(d->ends, (std::vector<int>{0}));
    EXPECT_EQ(d->shots_written, 2);
    EXPECT_EQ(lines_with("HUD tidak ada"), 1);
    EXPECT_EQ(lines_with("pantai"), 1);
    EXPECT_TRUE(scene.placed.empty());
}

TEST_F(TourPlanTest, CinedbgStagesTheAshStateOnlyWhenAsked) {
    // A value that differs from the 29 staged by --ash, so an unwanted change in the first run
    // would show.
    Game.goal = 7;
    make(tmp.path + "/c", false, {"--cinedbg"});
    frames_until(11);
    EXPECT_EQ(Game.goal, 7);
    EXPECT_FALSE(Game.has_flag("ash"));
    tree.root()->remove_child(d);
    // Goal and flags carry over from the first run, so what changes now comes from adding --ash.
    make(tmp.path + "/c2", false, {"--cinedbg", "--ash"});
    frames_until(11);
    EXPECT_EQ(Game.goal, 29);
    EXPECT_TRUE(Game.has_flag("erupted") && Game.has_flag("ash"));
}

}  // namespace
