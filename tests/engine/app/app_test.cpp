// The frame loop in headless runs: watchdog and exit codes, fixed steps,
// input reaching the tree the same way for real and synthetic events.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/app/app.hpp"
#include "engine/input/keys.hpp"
#include "engine/node/node.hpp"
#include "engine/os/command_line.hpp"
#include "engine/video/canvas.hpp"

using namespace eng;

namespace {

// Builds the options without a command line. Left at 0, max_frames sets no limit, for tests that
// step the frames themselves, and fixed_fps leaves the step at App::HEADLESS_STEP.
AppOptions headless(long long max_frames = 0, int fixed_fps = 0) {
    AppOptions o;
    o.headless = true;
    o.max_frames = max_frames;
    o.fixed_fps = fixed_fps;
    return o;
}

// A scene that writes down what it is given. frames goes up before anything is recorded, so the
// first frame is number 1 and the lists of presses hold frame numbers counted that way.
class Probe : public Node {
public:
    explicit Probe(App& app) : Node("Probe"), app_(app) {}
    void _process(double delta) override {
        ++frames;
        deltas.push_back(delta);
        // Asked from inside the frame, so these two lists show what polling code sees, while
        // events shows what the tree hands on. The input tests compare both ways.
        if (app_.input().is_action_just_pressed("swing")) just_pressed_at.push_back(frames);
        if (app_.input().is_action_pressed("swing")) pressed_at.push_back(frames);
        // The 0 that quit_at starts with means never. A quit in frame 3 must leave frames at 3, so
        // no further frame may run after the call.
        if (quit_at > 0 && frames == quit_at) app_.quit(quit_code);
    }
    // Stored as a copy, so the test can look at the event after the frame is over.
    void _input(InputEvent& ev) override { events.push_back(ev); }
    // Gives the drawing one command, which the capture test counts.
    void _draw(Canvas& c) override { c.rect({0, 0, 10, 10}, Color(1, 0, 0, 1)); }

    // Only a reference: the App has to outlive the node, which holds here because the App's own
    // tree keeps it.
    App& app_;
    int frames = 0, quit_at = 0, quit_code = 0;
    std::vector<double> deltas;
    std::vector<int> just_pressed_at, pressed_at;
    std::vector<InputEvent> events;
};

}  // namespace

TEST(AppLoop, WatchdogEndsTheRunWithCodeTwoAndItsLine) {
    App app(headless(5));
    app.init();
    // The tree takes over the node and p is a plain pointer into it, good only as long as the
    // scene stays.
    auto* p = static_cast<Probe*>(app.tree().set_scene(std::make_unique<Probe>(app), "probe"));
    // Captured around run() alone and compared whole, so any other output of the run would fail
    // the test too.
    testing::internal::CaptureStdout();
    int code = app.run();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, App::WATCHDOG_EXIT_CODE);
    EXPECT_EQ(out, "watchdog\n");
    EXPECT_EQ(p->frames, 5);
}

TEST(AppLoop, AWrongWatchdogRunsNoFrameAndEndsWithCodeTwo) {
    // The options come from the real parser here, since headless() could not produce an error.
    // There is no init() either: run() has to turn the start down by itself.
    App app(AppOptions::parse({"--headless", "--max-frames=5x"}));
    auto* p = static_cast<Probe*>(app.tree().set_scene(std::make_unique<Probe>(app), "probe"));
    EXPECT_EQ(app.run(), App::BAD_OPTION_EXIT_CODE);
    // The number itself is fixed here, as the line above would follow the constant wherever it
    // went.
    EXPECT_EQ(App::BAD_OPTION_EXIT_CODE, 2);
    EXPECT_EQ(p->frames, 0);
    EXPECT_EQ(app.frames(), 0u);
}

TEST(AppLoop, GameQuittingBeforeTheLimitEndsNormally) {
    // The 120 is a safety net: if the quit did not work, the run would end through the watchdog
    // instead of hanging.
    App app(headless(120));
    app.init();
    auto* p = static_cast<Probe*>(app.tree().set_scene(std::make_unique<Probe>(app), "probe"));
    p->quit_at = 3;
    testing::internal::CaptureStdout();
    int code = app.run();
    // No output means the watchdog did not end the run.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(p->frames, 3);
    EXPECT_EQ(app.frames(), 3u);
}

TEST(AppLoop, QuitCodeIsTheRunsExitCode) {
    App app(headless(120));
    app.init();
    auto* p = static_cast<Probe*>(app.tree().set_scene(std::make_unique<Probe>(app), "probe"));
    p->quit_at = 2;
    p->quit_code = 1;
    EXPECT_EQ(app.run(), 1);
}

TEST(AppLoop, HeadlessStepsAFixedSixtiethAndFixedFpsItsOwnStep) {
    {
        App app(headless(4));
        app.init();
        EXPECT_TRUE(app.headless());
        auto* p = static_cast<Probe*>(app.tree().set_scene(std::make_unique<Probe>(app), "probe"));
        // These runs end through the watchdog. Its line is caught and dropped to keep it out of
        // the test's own output.
        testing::internal::CaptureStdout();
        app.run();
        testing::internal::GetCapturedStdout();
        // Without this check the loop below would pass on an empty list.
        ASSERT_EQ(p->deltas.size(), 4u);
        for (double d : p->deltas) EXPECT_DOUBLE_EQ(d, 1.0 / 60.0);
    }
    {
        App app(headless(3, 30));
        app.init();
        auto* p = static_cast<Probe*>(app.tree().set_scene(std::make_unique<Probe>(app), "probe"));
        testing::internal::CaptureStdout();
        app.run();
        testing::internal::GetCapturedStdout();
        for (double d : p->deltas) EXPECT_DOUBLE_EQ(d, 1.0 / 30.0);
    }
    {
        // A rate set by the program after start-up holds from the next frame,
        // within the option's own limits; 0 gives the frame time back.
        App app(headless(2));
        app.set_fixed_fps(24);
        EXPECT_DOUBLE_EQ(app.fixed_step(), 1.0 / 24.0);
        // The setter pulls a value into the range, where the command line refuses it: 5000 becomes
        // the maximum and -3 becomes 0. In a headless run 0 means HEADLESS_STEP.
        app.set_fixed_fps(5000);
        EXPECT_EQ(app.fixed_fps(), AppOptions::MAX_FIXED_FPS);
        app.set_fixed_fps(-3);
        EXPECT_EQ(app.fixed_fps(), 0);
        EXPECT_DOUBLE_EQ(app.fixed_step(), App::HEADLESS_STEP);
    }
}

TEST(AppLoop, SyntheticEventsReachTheTreeAndThePollersOfTheNextFrame) {
    App app(headless());
    app.init();
    app.input().map().add_action("swing");
    // The key has to be bound before it is sent, or the press would belong to no action.
    app.input().map().action_add_event("swing", Binding::key(KEY_SPACE));
    auto* p = static_cast<Probe*>(app.tree().set_scene(std::make_unique<Probe>(app), "probe"));
    app.step_frame(1.0 / 60);   // frame 1: nothing

    // Made between frames: counts in frame 2.
    app.input().parse_input_event(InputEvent::make_key(KEY_SPACE, true));
    // The press is made after frame 1 and the release after frame 2, so the action is down in
    // frame 2 alone. Frames 3 and 4 must add nothing to either list.
    app.step_frame(1.0 / 60);
    app.input().parse_input_event(InputEvent::make_key(KEY_SPACE, false));
    app.step_frame(1.0 / 60);
    app.step_frame(1.0 / 60);
    EXPECT_EQ(p->just_pressed_at, std::vector<int>{2});
    EXPECT_EQ(p->pressed_at, std::vector<int>{2});
    // The release shows up in no poll list, yet it reaches the tree as an event of its own, after
    // the press.
    ASSERT_EQ(p->events.size(), 2u);
    EXPECT_TRUE(app.input().event_is_action_pressed(p->events[0], "swing"));
    EXPECT_TRUE(app.input().event_is_action_released(p->events[1], "swing"));

    // A handler of Input::seen can take an event before the tree sees it.
    auto c = app.input().seen.connect([](InputEvent& ev) {
        if (ev.kind == InputKind::Key && ev.scan_code == KEY_F11) ev.handled = true;
    });
    app.input().parse_input_event(InputEvent::make_key(KEY_F11, true));
    app.step_frame(1.0 / 60);
    // Still the two events from before: the F11 press was marked as handled and did not get to the
    // node.
    EXPECT_EQ(p->events.size(), 2u);
}

TEST(AppHeadless, CaptureGivesACanvasSizedPictureAndHooksStayQuiet) {
    App app(headless());
    AppConfig cfg;
    // Asked for on purpose although there is no window. The run must still report that it is not
    // fullscreen.
    cfg.fullscreen = true;
    app.init(cfg);
    app.tree().set_scene(std::make_unique<Probe>(app), "probe");
    int drawn = 0;
    auto c = app.frame_drawn.connect([&] { ++drawn; });
    app.step_frame(1.0 / 60);
    EXPECT_EQ(drawn, 1);
    Image img = app.capture();
    // The config sets no size, so 640 by 360 is the default. The window size reports the same,
    // while the display size is zero.
    EXPECT_EQ(img.width(), 640);
    EXPECT_EQ(img.height(), 360);
    EXPECT_EQ(app.canvas_size(), Vec2(640, 360));
    EXPECT_EQ(app.window_size(), Vec2(640, 360));
    EXPECT_EQ(app.display_size(), Vec2());
    EXPECT_EQ(app.adapter_name(), "");
    EXPECT_TRUE(app.painter().is_null());
    EXPECT_FALSE(app.audio().is_open());
    // The null painter draws nothing but still counts what it is given, so the rectangle of Probe
    // shows up here.
    EXPECT_GE(app.painter().stats().commands, 1);
    // Window calls without a window do nothing.
    app.toggle_fullscreen();
    EXPECT_FALSE(app.is_fullscreen());
    // From here on nothing is compared. The calls only have to return without a window behind
    // them.
    app.set_window_size(1280, 720);
    app.set_vsync(false);
    app.set_title("x");
    app.devices().set_cursor_visible(false);
}

TEST(AppCommandLine, TheGameSeesOnlyItsOwnArguments) {
    const char* argv[] = {"isles", "--headless", "--lang=id", "--scene=Port", "--offline"};
    // The constructor alone fills the global command line, as init() is not called. The global
    // belongs to the process, not to this App.
    App app(5, argv);
    const CommandLine& cl = CommandLine::global();
    EXPECT_EQ(cl.program(), "isles");
    EXPECT_EQ(cl.user_args(), (std::vector<std::string>{"--lang=id", "--offline"}));
    // The engine's arguments keep their full text here, while the scene's name is also taken apart
    // into options().
    EXPECT_EQ(cl.engine_args(), (std::vector<std::string>{"--headless", "--scene=Port"}));
    EXPECT_EQ(app.user_args(), cl.user_args());
    EXPECT_EQ(app.options().scene, "Port");
}

TEST(AppScenes, SceneOptionPicksTheFirstSceneWhenTheTreeKnowsIt) {
    struct Row { const char* option; const char* expect; };
    // No option and an unknown name both start garden, but only the unknown name is worth an error
    // line.
    const Row rows[] = {{"", "garden"}, {"Port", "Port"}, {"Nowhere", "garden"}};
    for (const auto& r : rows) {
        AppOptions o = headless();
        o.scene = r.option;
        App app(o);
        std::vector<std::string> log;
        app.on_error = [&](const std::string& m) { log.push_back(m); };
        app.init();
        // Both scenes are registered before start_scene(), because the name from the option is
        // looked up among those the tree knows.
        app.tree().register_scene("garden", [] { return std::make_unique<Node>("garden"); });
        app.tree().register_scene("Port", [] { return std::make_unique<Node>("Port"); });
        ASSERT_NE(app.start_scene("garden"), nullptr) << r.option;
        EXPECT_EQ(app.tree().current_scene_name(), r.expect);
        EXPECT_EQ(log.size(), std::string(r.option) == "Nowhere" ? 1u : 0u);
    }
    App app(headless());
    app.init();
    // With no scene option and an unknown first scene there is nothing left to fall back on, so
    // the result is null.
    EXPECT_EQ(app.start_scene("missing"), nullptr);
}
