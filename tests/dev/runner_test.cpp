// The frame-plan runner: rows by frame in list order, pictures after the
// draw, input by polling or through the input path, and the end of a run.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "dev_fixture.hpp"
#include "engine/io/paths.hpp"

namespace {

using Fn = std::function<void()>;

class RunnerTest : public DevFixture {
protected:
    std::vector<std::string> ran;
    Fn note(const std::string& what) {
        return [this, what] { ran.push_back(std::to_string(d->_f) + ":" + what); };
    }
};

TEST_F(RunnerTest, RowsRunInTheirFrameInListOrderAndPastOrNonPositiveFramesNever) {
    bare();
    d->row(3, "call", note("a"));
    d->row(2, "call", note("b"));
    d->row(3, "call", note("c"));
    d->row(0, "call", note("zero"));
    d->row(-4, "call", note("negative"));
    // Rows appended while frame 3 runs: for frames already under way or
    // past they never run, for a later frame they do.
    d->row(3, "call", [this] {
        d->row(2, "call", note("past"));
        d->row(3, "call", note("current"));
        d->row(4, "call", note("later"));
    });
    frames_until(6);
    EXPECT_EQ(ran, (std::vector<std::string>{"2:b", "3:a", "3:c", "4:later"}));
}

TEST_F(RunnerTest, APictureWaitsForItsFrameToBeDrawnAndTheRestOfTheFrameRunsAfterIt) {
    bare();
    d->row(2, "call", note("before"));
    d->row(2, "shot", std::string("pic"));
    d->row(2, "call", [this] { ran.push_back(d->captures == 1 ? "after the picture" : "before the picture"); });
    d->row(2, "shot", std::string("second"));   // one picture a frame: left out
    d->row(3, "call", note("next frame"));
    EXPECT_EQ(d->_plan.size(), 4u);
    frame();
    tree.step(1.0 / 60.0);   // frame 2, not drawn yet
    EXPECT_TRUE(d->waiting_for_draw());
    EXPECT_EQ(ran, (std::vector<std::string>{"2:before"}));
    d->_frame_drawn();
    input.begin_frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"2:before", "after the picture"}));
    EXPECT_TRUE(std::filesystem::exists(d->dir + "/pic.png"));
    EXPECT_FALSE(std::filesystem::exists(d->dir + "/second.png"));
    frame();
    EXPECT_EQ(ran.back(), "3:next frame");
    EXPECT_EQ(d->shots_written, 1);
}

TEST_F(RunnerTest, APictureNameThatWouldLeaveTheFolderIsNotTakenAndTheRunGoesOn) {
    bare();
    int f = 2;
    for (const char* bad : {"../escape", "sub/pic", "", "/abs"}) {
        d->row(f, "shot", std::string(bad));
        d->row(f, "call", note(std::string("after ") + bad));
        ++f;
    }
    frames_until(f);
    EXPECT_EQ(d->captures, 0);
    EXPECT_EQ(ran.size(), 4u);
    EXPECT_FALSE(std::filesystem::exists(tmp.path + "/escape.png"));
    EXPECT_FALSE(std::filesystem::exists(d->dir + "/sub"));
}

TEST_F(RunnerTest, ACheckOverFramesTakesItsPicturesWhenTheirFramesAreDrawn) {
    bare();
    std::vector<int> seen;
    frame();
    d->take_picture("a", [&] {
        seen.push_back(d->captures);
        // The next one is of a later frame: asked for after this draw.
        d->take_picture("b", [&] { seen.push_back(d->captures); });
    });
    EXPECT_EQ(d->captures, 0);
    frame();
    EXPECT_EQ(seen, (std::vector<int>{1}));
    frame();
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_TRUE(std::filesystem::exists(d->dir + "/a.png") && std::filesystem::exists(d->dir + "/b.png"));
}

// "press" holds the polled state only; "tap" is an event through the input
// path (the HUD's way), pressed for 0.05 s of real time and then released.
TEST_F(RunnerTest, PressIsSeenOnlyByPollingAndTapAlsoAsAnEventThatReleasesItself) {
    bare();
    d->row(2, "press", std::string("move_right"));
    d->row(5, "release", std::string("move_right"));
    d->row(8, "tap", std::string("swing"));
    frames_until(2);
    EXPECT_TRUE(input.is_action_pressed("move_right"));
    EXPECT_EQ(input.pending_events(), 0u);
    frames_until(5);
    EXPECT_FALSE(input.is_action_pressed("move_right"));

    std::vector<std::pair<std::string, bool>> events;
    auto take = [&] {
        input.flush_events([&](eng::InputEvent& ev) {
            if (ev.kind == eng::InputKind::Action) events.push_back({ev.action, ev.pressed});
        });
    };
    // Frames are drawn here while the world stands paused: the release
    // comes all the same.
    tree.set_paused(true);
    int held = 0;
    while (d->_f < 14) {
        frame();
        take();
        if (input.is_action_pressed("swing")) ++held;
    }
    // The press went to the nodes in its own frame; the release is left for the next input step.
    EXPECT_EQ(events, (std::vector<std::pair<std::string, bool>>{{"swing", false}}));
    EXPECT_GE(held, 2);
    EXPECT_LE(held, 4);
    tree.set_paused(false);
    // The scene polled in the very frame of each row: a tap or a press is
    // "just" pressed for the body's frame.
    EXPECT_NE(std::find(poll->just.begin(), poll->just.end(), "2:move_right"), poll->just.end());
}

// The menus see a tap's press in the same frame as the world polls it: a
// tap that opens a menu from play must not also choose in it a frame later.
TEST_F(RunnerTest, ATapReachesTheNodesInTheFrameItIsPolled) {
    bare();
    d->row(3, "tap", std::string("interact"));
    frames_until(3);
    EXPECT_EQ(poll->got, (std::vector<std::string>{"3:interact+"}));
    EXPECT_NE(std::find(poll->just.begin(), poll->just.end(), "3:interact"), poll->just.end());
    EXPECT_EQ(input.pending_events(), 0u);
    while (d->_f < 10) frame();
    // The release arrives once, later, and nothing more.
    input.flush_events([&](eng::InputEvent& ev) { tree.queue_input(ev); });
    frame();
    ASSERT_EQ(poll->got.size(), 2u);
    EXPECT_EQ(poll->got[1].substr(poll->got[1].find(':')), ":interact-");
}

TEST_F(RunnerTest, AimPlaceAndClockRowsSetTheirFields) {
    bare();
    d->row(2, "aim", dev_shot::aim_at(18, -6));
    d->row(3, "place", eng::Vec2{40.5, 60.5});
    d->row(4, "clock", 21.5);
    d->row(5, "aim", PlanArg{});
    d->row(6, "bogus", std::string("x"));   // any other kind does nothing
    frames_until(2);
    ASSERT_TRUE(Game.dev_aim.has_value());
    EXPECT_NEAR(*Game.dev_aim, std::atan2(-12.0, 18.0), 1e-12);
    frames_until(4);
    EXPECT_EQ(scene.player, (eng::Vec2{40.5, 60.5}));
    EXPECT_DOUBLE_EQ(Game.clock_h, 21.5);
    frames_until(6);
    EXPECT_FALSE(Game.dev_aim.has_value());
}

TEST_F(RunnerTest, QuitEndsWithZeroWhateverNoQuitSaysAndRowsRunWhilePaused) {
    bare();
    Game.no_quit = true;
    tree.set_paused(true);
    d->row(3, "call", note("paused"));
    d->row(4, "quit", std::string());
    frames_until(4);
    EXPECT_EQ(ran, (std::vector<std::string>{"3:paused"}));
    EXPECT_EQ(d->ends, (std::vector<int>{0}));
}

// --- the camera log -----------------------------------------------------------------

TEST_F(RunnerTest, CameraLogAloneWalksAndWrites199LinesForFrames31To229) {
    make(tmp.path + "/cam", true);
    EXPECT_EQ(d->run, "camlog");
    frames_until(20);
    EXPECT_FALSE(input.is_action_pressed("move_right"));
    frames_until(21);
    EXPECT_TRUE(input.is_action_pressed("move_right"));
    EXPECT_TRUE(input.is_action_pressed("move_down"));
    int f = 21;
    while (d->_f < 232) {
        frame();
        ++f;
        scene.player += eng::Vec2{0.5, 0.25};   // the walk
        scene.cam = scene.player + eng::Vec2{0, -6};
    }
    EXPECT_EQ(d->ends, (std::vector<int>{0}));
    std::ifstream in(d->dir + "/camlog.txt", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), {});
    ASSERT_FALSE(all.empty());
    EXPECT_NE(all.back(), '\n');
    std::vector<std::string> lines;
    std::stringstream ss(all);
    for (std::string l; std::getline(ss, l);) lines.push_back(l);
    ASSERT_EQ(lines.size(), 199u);
    EXPECT_EQ(lines.front().substr(0, 3), "31 ");
    EXPECT_EQ(lines.back().substr(0, 4), "229 ");
    // Drawn positions are whole pixels; the camera keeps its fractions.
    EXPECT_EQ(dev_shot::camlog_line(31, {300.125, 180.5}, {101, 201}), "31 300.125 180.500 101.000 201.000");
}

TEST_F(RunnerTest, CameraLogRunsBesideAnotherPlanAndOnlyInItsWindow) {
    bare();
    d->_log.clear();
    frames_until(30);
    EXPECT_TRUE(d->_log.empty());
    frames_until(31);
    ASSERT_EQ(d->_log.size(), 1u);
    EXPECT_EQ(d->_log[0], dev_shot::camlog_line(31, scene.cam, {100, 201}));
    frames_until(260);
    EXPECT_EQ(d->_log.size(), 199u);
    EXPECT_TRUE(std::filesystem::exists(d->dir + "/camlog.txt"));
}

// --- start-up -----------------------------------------------------------------------

TEST_F(RunnerTest, ARelativeFolderGoesUnderTheProjectFolderAndAnAbsoluteOneStays) {
    make("shots/a", true);
    EXPECT_EQ(d->dir, tmp.path + "/shots/a");
    EXPECT_TRUE(std::filesystem::is_directory(d->dir));
    tree.root()->remove_child(d);
    make(tmp.path + "/abs/b", true);
    EXPECT_EQ(d->dir, tmp.path + "/abs/b");
    EXPECT_TRUE(std::filesystem::is_directory(d->dir));
    // A folder that is there already is taken as it is.
    tree.root()->remove_child(d);
    make(tmp.path + "/abs/b", true);
    EXPECT_EQ(d->run, "camlog");
    EXPECT_TRUE(d->ends.empty());
}

TEST_F(RunnerTest, TheProjectFolderIsTheDataFolderThatHoldsTheAssets) {
    const std::string was = eng::paths::assets_root();
    for (const std::string assets : {tmp.path + "/data/assets", tmp.path + "/data/assets/"}) {
        eng::paths::set_assets_root(assets);
        auto s = std::make_unique<FakeShot>("out/run1", true);
        s->scene = &scene;
        s->input = &input;
        s->project = "";   // the driver's own answer
        s->echo = false;
        FakeShot* shot = s.get();
        tree.root()->add_child_node(std::move(s));
        EXPECT_EQ(shot->dir, tmp.path + "/data/out/run1") << assets;
        tree.root()->remove_child(shot);
    }
    eng::paths::set_assets_root(was);
}

TEST_F(RunnerTest, AFolderThatCannotBeMadeEndsWithItsMessageAndExitCodeOne) {
    { std::ofstream(tmp.path + "/file") << "x"; }
    make(tmp.path + "/file/sub", true);
    EXPECT_EQ(d->ends, (std::vector<int>{1}));
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), "Cannot create QA output directory: " + tmp.path + "/file/sub");
    EXPECT_EQ(d->run, "");
    EXPECT_TRUE(d->_plan.empty());
    frames_until(240);
    EXPECT_EQ(d->captures, 0);
    EXPECT_FALSE(std::filesystem::exists(tmp.path + "/file/sub/camlog.txt"));
}

TEST_F(RunnerTest, ARunThisBuildLacksSaysSoAndEndsWithOne) {
    struct Case { std::vector<std::string> args; std::string scene_asked; std::string words; };
    const std::vector<Case> cases = {
        {{"--nomusic", "--walk"}, "", "the run --walk"},
        {{}, "port", "the scene \"port\" is not in this build"},
    };
    for (const auto& c : cases) {
        errors.clear();
        if (d) tree.root()->remove_child(d);
        auto s = std::make_unique<FakeShot>(tmp.path + "/nb", false);
        s->scene = &scene;
        s->input = &input;
        s->args = c.args;
        s->asked = c.scene_asked;
        s->echo = false;
        d = s.get();
        tree.root()->add_child_node(std::move(s));
        EXPECT_EQ(d->ends, (std::vector<int>{1})) << c.words;
        ASSERT_EQ(errors.size(), 1u) << c.words;
        EXPECT_NE(errors[0].find(c.words), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(dev_shot::NOT_BUILT), std::string::npos) << errors[0];
        EXPECT_TRUE(d->_plan.empty());
    }
}

TEST_F(RunnerTest, ModifiersActOnlyWhereTheyStand) {
    make(tmp.path + "/m", true, {"--nomusic", "--v212"});
    EXPECT_TRUE(Game.music_on);
    tree.root()->remove_child(d);
    make(tmp.path + "/m", true, {"--nomusic"});
    EXPECT_FALSE(Game.music_on);
    EXPECT_EQ(d->run, "camlog");
}

}  // namespace
