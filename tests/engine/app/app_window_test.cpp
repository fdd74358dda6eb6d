// A real window (under Xvfb in CI): the picture reaches the capture, window
// positions map onto the canvas, and the close button goes where the game says.
// Skipped when no display can be had.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "engine/app/app.hpp"
#include "engine/input/input.hpp"
#include "engine/input/keys.hpp"
#include "engine/node/node.hpp"
#include "engine/video/canvas.hpp"
#include "testing/synthetic_input.hpp"

using namespace eng;

namespace {

class Picture : public Node {
public:
    void _draw(Canvas& c) override {
        c.rect({0, 0, 640, 360}, Color::hex("1f1a24"));
        c.rect({100, 50, 20, 10}, Color::hex("f7c552"));
    }
};

class WindowApp : public ::testing::Test {
protected:
    void SetUp() override {
        AppOptions o;
        app = std::make_unique<App>(o);
        AppConfig cfg;
        cfg.vsync = false;
        cfg.audio = false;
        app->init(cfg);
        if (app->headless()) GTEST_SKIP() << "no display with OpenGL here";
        only_pushed.emplace();
        app->tree().set_scene(std::make_unique<Picture>(), "picture");
    }
    std::unique_ptr<App> app;
    std::optional<testing_doubles::SyntheticInputOnly> only_pushed;
};

void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

}  // namespace

TEST_F(WindowApp, FinalPictureIsCapturedAtCanvasSize) {
    app->step_frame(1.0 / 60);
    Image img = app->capture();
    ASSERT_EQ(img.width(), 640);
    ASSERT_EQ(img.height(), 360);
    EXPECT_EQ(img.rgba(110, 55), 0xf7c552ffu);
    EXPECT_EQ(img.rgba(5, 5), 0x1f1a24ffu);
    EXPECT_FALSE(app->adapter_name().empty());
    EXPECT_FALSE(app->painter().is_null());
    Vec2 win = app->window_size();
    EXPECT_GE(win.x, 640);
    EXPECT_GE(win.y, 360);
    // The stretch keeps the aspect inside the window.
    const auto& v = app->stretch().viewport;
    EXPECT_NEAR(double(v.w) / v.h, 640.0 / 360.0, 0.01);
}

TEST_F(WindowApp, CanvasSizePassesDrawEveryPassAtTheCanvasSize) {
    app->set_window_size(1280, 720);
    for (int i = 0; i < 2; ++i) app->step_frame(1.0 / 60);
    const int whole = render_scale(app->stretch(), 4);
    EXPECT_EQ(app->render_scale(), whole);
    app->set_canvas_size_passes(true);
    app->step_frame(1.0 / 60);
    EXPECT_EQ(app->render_scale(), 1);
    const Image small = app->capture_full();
    ASSERT_EQ(small.width(), 640);
    ASSERT_EQ(small.height(), 360);
    EXPECT_EQ(small.rgba(110, 55), 0xf7c552ffu);
    // The stretch into the window is what it was: only the passes got cheaper.
    const StretchResult at_canvas = app->stretch();
    app->set_canvas_size_passes(false);
    app->step_frame(1.0 / 60);
    EXPECT_EQ(app->render_scale(), whole);
    EXPECT_EQ(app->capture_full().width(), 640 * whole);
    EXPECT_EQ(app->stretch().viewport, at_canvas.viewport);
}

TEST_F(WindowApp, MousePositionsLandOnTheCanvas) {
    // Let the window settle first: the X server may still send its own
    // configure, enter and motion events, which must not be mistaken for ours.
    for (int i = 0; i < 3; ++i) app->step_frame(1.0 / 60);
    std::vector<Vec2> seen;
    auto c = app->input().seen.connect([&](InputEvent& ev) {
        if (ev.kind == InputKind::MouseMotion) seen.push_back(ev.position);
    });
    Vec2 at = app->devices().canvas_to_window({100, 50});
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = 0;
    e.motion.x = int(std::lround(at.x));
    e.motion.y = int(std::lround(at.y));
    push(e);
    app->step_frame(1.0 / 60);
    double px = app->stretch().scale;   // one window pixel, in canvas pixels, is at most 1
    bool landed = false;
    for (Vec2 p : seen)
        landed = landed || (std::abs(p.x - 100) <= 1.0 / px + 1e-9 && std::abs(p.y - 50) <= 1.0 / px + 1e-9);
    EXPECT_TRUE(landed) << "motion events seen: " << seen.size();
}

TEST_F(WindowApp, CloseGoesToTheGameWhenQuitOnCloseIsOff) {
    int asked = 0;
    auto c = app->close_requested.connect([&] { ++asked; });
    app->quit_on_close = false;
    SDL_Event q{};
    q.type = SDL_QUIT;
    push(q);
    app->step_frame(1.0 / 60);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(app->quitting());
    app->quit_on_close = true;
    push(q);
    app->step_frame(1.0 / 60);
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(app->quitting());
    EXPECT_EQ(app->exit_code(), 0);
}

TEST_F(WindowApp, WindowKeepsItsMinimumSize) {
    app->set_window_size(100, 100);
    app->step_frame(1.0 / 60);
    Vec2 win = app->window_size();
    EXPECT_GE(win.x, 640);
    EXPECT_GE(win.y, 360);
}

namespace {
// Keeps the key events the tree hands out and what the poller saw each frame.
class KeyProbe : public Node {
public:
    explicit KeyProbe(App& a) : app(a) {}
    void _input(InputEvent& ev) override {
        if (ev.kind == InputKind::Key) keys.push_back(ev);
    }
    void _process(double) override { just.push_back(app.input().is_action_just_pressed("swing")); }
    App& app;
    std::vector<InputEvent> keys;
    std::vector<bool> just;
};
}  // namespace

// A key from the window and the same key made up by the game come to the
// tree and to the pollers alike.
TEST_F(WindowApp, WindowKeysAndMadeUpKeysTakeTheSamePath) {
    app->input().map().add_action("swing");
    app->input().map().action_add_event("swing", Binding::key(KEY_SPACE));
    auto* p = static_cast<KeyProbe*>(app->tree().set_scene(std::make_unique<KeyProbe>(*app), "keys"));
    for (int i = 0; i < 3; ++i) app->step_frame(1.0 / 60);
    p->keys.clear();
    p->just.clear();

    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_SPACE;
    e.key.keysym.sym = SDLK_SPACE;
    push(e);
    app->step_frame(1.0 / 60);
    e.type = SDL_KEYUP;
    push(e);
    app->step_frame(1.0 / 60);
    app->input().parse_input_event(InputEvent::make_key(KEY_SPACE, true));
    app->step_frame(1.0 / 60);
    app->input().parse_input_event(InputEvent::make_key(KEY_SPACE, false));
    app->step_frame(1.0 / 60);

    ASSERT_EQ(p->keys.size(), 4u);
    for (int i : {0, 2}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(p->keys[i].scan_code, KEY_SPACE);
        EXPECT_TRUE(app->input().event_is_action_pressed(p->keys[i], "swing"));
        EXPECT_TRUE(app->input().event_is_action_released(p->keys[i + 1], "swing"));
    }
    EXPECT_EQ(p->just, (std::vector<bool>{true, false, true, false}));
}

// The game's cursor images go to the system pointer; an empty image still
// gives a cursor (an empty one), and reset brings back the system arrow.
TEST_F(WindowApp, CursorImagesReplaceTheSystemArrow) {
    SDL_Cursor* system = SDL_GetCursor();
    Image aim(11, 11, Color(0, 0, 0, 0));
    for (int i = 0; i < 11; ++i) {
        aim.set_rgba(i, 5, 0xffffffffu);
        aim.set_rgba(5, i, 0xffffffffu);
    }
    Image big = aim.resized(33, 33, Image::Filter::Nearest);
    ASSERT_TRUE(app->devices().set_cursor_image(big, {16, 16}));
    SDL_Cursor* first = SDL_GetCursor();
    EXPECT_NE(first, system);
    // A hot spot outside the image is kept inside it rather than refused.
    ASSERT_TRUE(app->devices().set_cursor_image(aim, {40, -3}));
    EXPECT_NE(SDL_GetCursor(), first);
    ASSERT_TRUE(app->devices().set_cursor_image(Image{}, {0, 0}));
    app->step_frame(1.0 / 60);
    app->devices().reset_cursor();
    EXPECT_EQ(SDL_GetCursor(), SDL_GetDefaultCursor());
}

// Without a pad that rumbles, vibration answers no and stopping is harmless.
TEST_F(WindowApp, VibrationOnlyWhereADeviceHasIt) {
    const std::vector<int> pads = app->input().get_connected_pads();
    for (int dev : {0, 7, -1}) {
        if (std::find(pads.begin(), pads.end(), dev) != pads.end()) continue;
        EXPECT_FALSE(app->devices().has_vibration(dev));
        EXPECT_FALSE(app->devices().vibrate(dev, 0.5, 1.0, 200));
        app->devices().stop_vibration(dev);
    }
    for (int dev : pads)
        EXPECT_EQ(app->devices().vibrate(dev, 0.2, 0.2, 50), app->devices().has_vibration(dev));
}

// The pads start after the first frame, so the first picture waits for no
// device scan; a pad there then is opened with the next frame's events.
TEST_F(WindowApp, PadsStartAfterTheFirstFrameAndArriveWithTheNext) {
    EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    app->step_frame(1.0 / 60);
    ASSERT_NE(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index < 0) GTEST_SKIP() << "no virtual pads in this SDL: " << SDL_GetError();
    const size_t before = app->input().get_connected_pads().size();
    app->step_frame(1.0 / 60);
    EXPECT_EQ(app->input().get_connected_pads().size(), before + 1);
    SDL_JoystickDetachVirtual(index);
    app->step_frame(1.0 / 60);
    EXPECT_EQ(app->input().get_connected_pads().size(), before);
}
