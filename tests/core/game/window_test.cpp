// Window fitting, the cursor, the fullscreen keys and the close request.
#include "build_paths.hpp"
#include "support/game_fixture.hpp"

#include "engine/input/input.hpp"
#include "engine/input/keys.hpp"
#include "engine/io/paths.hpp"

namespace {

// One window size with the expected outcome: whole says whether the fit should snap to an integer
// step, and scale is the canvas-to-window factor before any tolerance.
struct FitCase {
    int w, h;
    bool whole;
    double scale;
};

TEST(FitWindow, WholeStepsOnlyNearTheBestFit) {
    const FitCase cases[] = {
        {1280, 720, true, 2.0},  {1366, 768, true, 2.0},    {1440, 900, true, 2.0},
        {1200, 700, false, 1.875}, {1459, 820, false, 820.0 / 360.0}, {1600, 1000, false, 2.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const eng::StretchResult r = GameCore::fit_window_for(c.w, c.h);
        EXPECT_EQ(r.integer, c.whole);
        EXPECT_NEAR(r.scale, c.scale, 1e-9);
        // The canvas keeps its aspect inside the window.
        EXPECT_NEAR(double(r.viewport.w) / r.viewport.h, 640.0 / 360.0, 0.01);
    }
}

TEST(Cursor, ScaleFollowsTheWindowHeight) {
    // The scale is the height divided by 360, rounded down and held between 1 and 6: 700 gives
    // 1.94 and so 1, 2600 gives 7.2 but stops at 6, and 200 gives 0.56 but is raised to 1.
    const std::pair<double, int> cases[] = {{700, 1}, {720, 2}, {1080, 3}, {2600, 6}, {200, 1}};
    for (auto [h, s] : cases) EXPECT_EQ(WindowCursor::scale_for(h, GameCore::VH), s) << h;
}

// Game is global, so the cursor, the cached textures and the asset root would otherwise carry over
// from one test to the next.
class CursorTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::paths::set_assets_root(ISLES_DATA_DIR "/assets");
        Game.assets.clear_textures();
        // A new cursor also starts builds at zero, which the exact counts below depend on.
        Game.cursor = WindowCursor{};
    }
    void TearDown() override {
        Game.cursor.key.clear();
        Game.assets.clear_textures();
        eng::paths::set_assets_root("");
    }
};

// The key joins the image name and the scale, and apply rebuilds the image when that key differs
// from the last one. The build count is what exposes a needless rebuild.
TEST_F(CursorTest, AimHotSpotAtScaleThreeAndRebuiltOnlyOnAKeyChange) {
    Game.cursor.apply(true, 3, Game.assets);
    EXPECT_EQ(Game.cursor.key, "aim3");
    EXPECT_EQ(Game.cursor.hot, eng::Vec2(16, 16));
    // The baked aim cross is 11 by 11, enlarged pixel for pixel.
    EXPECT_EQ(Game.cursor.img.width(), 33);
    // At scale 3 the source column 5 covers pixels 15 to 17, so both samples come from the same
    // source pixel. Smoothed scaling could make them differ.
    EXPECT_EQ(Game.cursor.img.get_pixel(16, 16), Game.cursor.img.get_pixel(15, 15));
    Game.cursor.apply(true, 3, Game.assets);
    Game.cursor.apply(true, 3, Game.assets);
    EXPECT_EQ(Game.cursor.builds, 1);

    Game.cursor.apply(false, 3, Game.assets);
    EXPECT_EQ(Game.cursor.key, "arrow3");
    EXPECT_EQ(Game.cursor.hot, eng::Vec2(0, 0));
    // The shape is unchanged here, but the scale is part of the key, so this is the third build
    // after aim3 and arrow3.
    Game.cursor.apply(false, 2, Game.assets);
    EXPECT_EQ(Game.cursor.builds, 3);
}

TEST_F(CursorTest, AMissingImageGivesAnEmptySixteenSquare) {
    eng::paths::set_assets_root("/nonexistent-assets");
    Game.cursor.apply(false, 2, Game.assets);
    // The fallback square is scaled like a real image: 16 times 2 is 32.
    EXPECT_EQ(Game.cursor.img.width(), 32);
    EXPECT_EQ(Game.cursor.img.get_pixel(5, 5).a, 0.f);
}

// Play with the keyboard is the starting state. Each condition is broken alone and put back before
// the next, so a false result can be traced to that condition.
TEST_F(GameTreeTest, AimOnlyInPlayOnTheKeyboard) {
    EXPECT_TRUE(Game._wants_aim());
    world->hud.menu = "bag";
    EXPECT_FALSE(Game._wants_aim());
    world->hud.menu = "";
    films.playing = true;
    EXPECT_FALSE(Game._wants_aim());
    films.playing = false;
    Game.attract = true;
    EXPECT_FALSE(Game._wants_aim());
    Game.attract = false;
    Game.use_pad = true;
    EXPECT_FALSE(Game._wants_aim());
    Game.use_pad = false;
    world->player = false;
    EXPECT_FALSE(Game._wants_aim());
}

TEST(FullscreenKeys, F11AndAltEnterAreTakenRepeatsAndPlainEnterAreNot) {
    // Builds a key press; echo marks the repeats sent while a key is held down.
    auto key = [](int k, bool alt, bool echo) {
        eng::InputEvent e = eng::InputEvent::make_key(k, true, echo);
        e.alt = alt;
        return e;
    };
    eng::InputEvent f11 = key(eng::KEY_F11, false, false);
    EXPECT_TRUE(Game._fullscreen_keys(f11));
    EXPECT_TRUE(f11.handled);
    eng::InputEvent alt_enter = key(eng::KEY_ENTER, true, false);
    EXPECT_TRUE(Game._fullscreen_keys(alt_enter));
    EXPECT_TRUE(alt_enter.handled);
    // A repeat must not count as a new press, or holding F11 would keep switching the mode.
    eng::InputEvent held = key(eng::KEY_F11, false, true);
    EXPECT_FALSE(Game._fullscreen_keys(held));
    eng::InputEvent enter = key(eng::KEY_ENTER, false, false);
    EXPECT_FALSE(Game._fullscreen_keys(enter));
    EXPECT_FALSE(enter.handled);
    eng::InputEvent release = eng::InputEvent::make_key(eng::KEY_F11, false);
    EXPECT_FALSE(Game._fullscreen_keys(release));
}

// The first request opens the pause menu so that the question has a screen to appear on, and
// nothing is saved until the player confirms or closes again.
TEST_F(GameTreeTest, CloseDuringPlayOpensThePauseMenuWithTheQuitQuestion) {
    Game._close_requested();
    EXPECT_EQ(world->hud.menus_set, std::vector<std::string>{"pause"});
    EXPECT_EQ(world->hud.front_menu.quit_questions, 1);
    EXPECT_EQ(Game.save_requests, 0);
    EXPECT_FALSE(Game._quit_done);

    // Closing again while the question shows saves and quits at once.
    Game._close_requested();
    // The count staying at 1 shows that the second request went straight to saving instead of
    // asking again.
    EXPECT_EQ(world->hud.front_menu.quit_questions, 1);
    EXPECT_EQ(Game.save_requests, 1);
    EXPECT_TRUE(Game._quit_done);
}

// The title screen is already open, so the question is put there; an empty menus_set proves that
// pause did not replace it.
TEST_F(GameTreeTest, CloseOnAFrontScreenAsksWithoutChangingTheMenu) {
    world->hud.menu = "title";
    Game._close_requested();
    EXPECT_TRUE(world->hud.menus_set.empty());
    EXPECT_EQ(world->hud.front_menu.quit_questions, 1);
}

TEST_F(GameTreeTest, CloseSavesAndQuitsAtOnceWhenNothingCanAsk) {
    struct Case {
        const char* what;
        // Takes the fixture as an argument because the table's lambdas capture nothing and still
        // have to reach films and world.
        std::function<void(GameTreeTest&)> set;
    };
    const Case cases[] = {
        {"film", [](GameTreeTest& t) { t.films.playing = true; }},
        {"developer run", [](GameTreeTest&) { Game._dev_mode = true; }},
        {"no HUD", [](GameTreeTest& t) { t.world->with_hud = false; }},
        {"no front menu", [](GameTreeTest& t) { t.world->hud.with_front = false; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so the state is first returned to one where the question
        // could be asked. Without this a film left playing would make the later cases pass for the
        // wrong reason.
        films.playing = false;
        Game._dev_mode = false;
        world->with_hud = true;
        world->hud.with_front = true;
        world->hud.front_menu.quit_questions = 0;
        Game.save_requests = 0;
        Game._quit_done = false;
        c.set(*this);
        Game._close_requested();
        EXPECT_EQ(Game.save_requests, 1);
        EXPECT_TRUE(Game._quit_done);
        EXPECT_EQ(world->hud.front_menu.quit_questions, 0);
    }
}

TEST_F(GameTreeTest, NoQuitKeepsTheRunGoing) {
    Game.no_quit = true;
    Game.quit_game();
    EXPECT_FALSE(Game._quit_done);
}

TEST_F(GameTreeTest, SentToTheBackgroundDuringPlayOpensPause) {
    Game._notification(GameCore::AppNote::Background);
    EXPECT_EQ(world->hud.menu, "pause");
    world->hud.menu = "bag";
    // Forgets the pause opened above, so the check below sees just what the second notice does
    // while the bag is open.
    world->hud.menus_set.clear();
    Game._notification(GameCore::AppNote::Background);
    EXPECT_TRUE(world->hud.menus_set.empty());
}

}  // namespace

namespace {

// Polls the action each frame, as the player and the world scenes do.
struct PausePoller : eng::Node {
    // One sample per frame, in frame order.
    std::vector<bool> held;
    void _process(double) override { held.push_back(eng::Input::current()->is_action_pressed("pause")); }
};

TEST_F(GameTreeTest, PressActionHoldsForTheFrameAndComesAsOnePressAndRelease) {
    eng::Input in;
    in.map().add_action("pause");   // the input manager makes its fourteen actions
    auto* poller = world->add_child<PausePoller>();
    Game.press_action("pause");   // from an input handler, before the frame's polling
    EXPECT_TRUE(in.is_action_pressed("pause"));
    // The first step must see the action held and the second must see it released, so a press
    // lasts for one frame of polling.
    tree->step(1.0 / 60);
    tree->step(1.0 / 60);
    EXPECT_EQ(poller->held, (std::vector<bool>{true, false}));
    std::vector<bool> events;
    // Polling and events are separate paths: the queued events must also show a single press
    // followed by a single release, with no repeats.
    in.flush_events([&](eng::InputEvent& ev) {
        if (ev.is_action("pause")) events.push_back(ev.pressed);
    });
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
}

}  // namespace
