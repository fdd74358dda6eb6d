// The touch controls: the stick, the buttons, the close box and the mouse
// made from fingers, in both layouts, and what they draw.
#include "touch_fixture.hpp"

using eng::InputKind;
using eng::Vec2;

namespace {

constexpr Vec2 STICK_AT{100, 250};   // in the right-handed stick zone, off the bag

// --- stick -----------------------------------------------------------------------

struct StickCase {
    const char* what;
    int size;          // touch_size
    Vec2 deflection;   // finger offset in ring radii
    const char* action;
    double strength;   // 0: nothing held at all
};

class StickDeflection : public TouchTest, public ::testing::WithParamInterface<StickCase> {};

TEST_P(StickDeflection, PressesTheMoveOfItsDirectionPastTheDeadZone) {
    const StickCase& c = GetParam();
    Game.inp->touch_size = c.size;
    down(0, STICK_AT);
    ASSERT_EQ(tc->_joy_id, 0);
    EXPECT_FALSE(any_move_held());
    drag(0, STICK_AT + c.deflection * (TouchControls::JOY_R * tc->_k()));
    if (c.strength == 0.0) {
        EXPECT_FALSE(any_move_held());
    } else {
        EXPECT_TRUE(in.is_action_pressed(c.action));
        EXPECT_NEAR(in.get_action_strength(c.action), c.strength, 1e-9);
        int held = 0;
        for (const char* a : {"move_left", "move_right", "move_up", "move_down"}) held += in.is_action_pressed(a);
        EXPECT_EQ(held, 1);
    }
    // Lifting the finger lets go of the stick and every move.
    up(0, STICK_AT);
    EXPECT_EQ(tc->_joy_id, -1);
    EXPECT_FALSE(any_move_held());
    EXPECT_EQ(tc->_joy_vec, Vec2());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StickDeflection,
    ::testing::Values(StickCase{"inside_dead_zone", 1, {0.17, 0}, "move_right", 0.0},
                      StickCase{"inside_dead_zone_up", 1, {0, -0.17}, "move_up", 0.0},
                      StickCase{"one_radius_right", 1, {1.0, 0}, "move_right", 1.0},
                      StickCase{"one_radius_left_small", 0, {-1.0, 0}, "move_left", 1.0},
                      StickCase{"one_radius_up_large", 2, {0, -1.0}, "move_up", 1.0},
                      StickCase{"past_the_ring", 1, {1.2, 0}, "move_right", 1.0},
                      StickCase{"half_way_down", 1, {0, 0.59}, "move_down", 0.5}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(TouchTest, ADragPastOneAndAQuarterRadiiDragsTheBaseAlong) {
    down(0, STICK_AT);
    drag(0, STICK_AT + Vec2{75, 0});   // 2.5 radii
    EXPECT_NEAR(tc->_joy_base.x, STICK_AT.x + 75 - 37.5, 1e-9);
    EXPECT_NEAR(tc->_joy_base.y, STICK_AT.y, 1e-9);
    EXPECT_NEAR(tc->_joy_vec.x, 1.25, 1e-9);
    EXPECT_EQ(tc->_joy_pos, STICK_AT + Vec2(75, 0));
    EXPECT_DOUBLE_EQ(in.get_action_strength("move_right"), 1.0);
    // Back on the moved base: no deflection at all.
    drag(0, tc->_joy_base);
    EXPECT_FALSE(any_move_held());
    // Within the 1.25 radii the base stays put.
    const Vec2 base = tc->_joy_base;
    drag(0, base + Vec2{0, 30});
    EXPECT_EQ(tc->_joy_base, base);
    // The knob is drawn at most one ring radius from the base.
    drag(0, base + Vec2{0, 37});
    auto knob = discs_at(drawn(), base + Vec2{0, 30});
    EXPECT_FALSE(knob.empty());
}

TEST_F(TouchTest, ASecondFingerOnTheStickZoneBecomesAnEmulatedMousePress) {
    down(0, STICK_AT);
    drag(0, STICK_AT + Vec2{30, 0});
    delivered.clear();
    down(1, {200, 200});
    EXPECT_EQ(tc->_joy_id, 0);
    EXPECT_EQ(tc->_joy_base, STICK_AT);
    EXPECT_EQ(tc->_menu_id, 1);
    // A pointer move to the point, then the left button, both marked as
    // made from a touch, so the scheme stays and nothing swings.
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0].kind, InputKind::MouseMotion);
    EXPECT_EQ(delivered[0].position, Vec2(200, 200));
    EXPECT_TRUE(delivered[0].emulated);
    EXPECT_EQ(delivered[1].kind, InputKind::MouseButton);
    EXPECT_TRUE(delivered[1].pressed);
    EXPECT_TRUE(delivered[1].emulated);
    EXPECT_EQ(delivered[1].position, Vec2(200, 200));
    EXPECT_TRUE(in.is_mouse_button_pressed(eng::MOUSE_LEFT));
    EXPECT_EQ(Game.inp->scheme, "touch");
    EXPECT_EQ(Game.inp->pointer, Vec2(200, 200));
    EXPECT_FALSE(in.is_action_pressed("swing"));
    // The touches themselves stop here: the tree gets only the mouse.
    EXPECT_TRUE(of_kind(InputKind::Touch).empty());

    delivered.clear();
    drag(1, {210, 205});
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].kind, InputKind::MouseMotion);
    EXPECT_EQ(delivered[0].relative, Vec2(10, 5));
    EXPECT_TRUE(in.is_mouse_button_pressed(eng::MOUSE_LEFT));
    up(1, {210, 205});
    EXPECT_FALSE(in.is_mouse_button_pressed(eng::MOUSE_LEFT));
    EXPECT_EQ(tc->_menu_id, -1);
    EXPECT_EQ(Game.inp->scheme, "touch");
    // The stick finger kept its stick all along.
    EXPECT_TRUE(in.is_action_pressed("move_right"));
    // A third finger while the mouse finger is down does nothing at all.
    down(2, {300, 50});
    delivered.clear();
    down(3, {320, 60});
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(tc->_menu_id, 2);
}

TEST_F(TouchTest, AFingerPressedAgainWithoutItsLiftLetsGoFirst) {
    // The lift of finger 1 never arrived; its next press must not leave the
    // mouse finger stuck, and the stick finger starts afresh.
    down(1, {400, 50});
    ASSERT_EQ(tc->_menu_id, 1);
    down(1, {420, 60});
    EXPECT_EQ(tc->_menu_id, 1);
    EXPECT_TRUE(in.is_mouse_button_pressed(eng::MOUSE_LEFT));
    up(1, {420, 60});
    EXPECT_EQ(tc->_menu_id, -1);
    EXPECT_FALSE(in.is_mouse_button_pressed(eng::MOUSE_LEFT));

    down(0, STICK_AT);
    drag(0, STICK_AT + Vec2{30, 0});
    ASSERT_TRUE(in.is_action_pressed("move_right"));
    down(0, STICK_AT + Vec2{-40, 0});
    EXPECT_EQ(tc->_joy_id, 0);
    EXPECT_EQ(tc->_joy_base, STICK_AT + Vec2(-40, 0));
    EXPECT_FALSE(any_move_held());
}

// --- buttons --------------------------------------------------------------------

TEST_F(TouchTest, SwingHoldsWhileTheFingerStaysAndPauseAndUsePressOnce) {
    down(0, {602, 318});
    EXPECT_EQ(tc->_swing_id, 0);
    EXPECT_TRUE(in.is_action_pressed("swing"));
    EXPECT_DOUBLE_EQ(tc->_btn_t["swing"], 0.2);
    drag(0, {640, 340});   // sliding off the button keeps the swing
    EXPECT_TRUE(in.is_action_pressed("swing"));
    up(0, {640, 340});
    EXPECT_FALSE(in.is_action_pressed("swing"));
    EXPECT_EQ(tc->_swing_id, -1);

    tap({536, 28});   // the pause button grown by 4
    tap({548, 268});
    EXPECT_EQ(presses(), (std::vector<std::string>{"pause", "interact"}));
    EXPECT_TRUE(clicks().empty());
    EXPECT_DOUBLE_EQ(tc->_btn_t["pause"], 0.2);
    EXPECT_DOUBLE_EQ(tc->_btn_t["use"], 0.2);
    // The flashes run down with the frames, not below 0.
    tc->_process(0.15);
    EXPECT_NEAR(tc->_btn_t["use"], 0.05, 1e-9);
    tc->_process(0.15);
    EXPECT_EQ(tc->_btn_t["use"], 0.0);
}

class DashLayout : public TouchTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DashLayout, DashNeitherDrawsNorAnswersBeforeTheTalentATapThereIsAClick) {
    Game.inp->touch_left = GetParam();
    const Vec2 d = tc->_dash_c();
    EXPECT_FALSE(tc->_in_stick_zone(d));
    EXPECT_TRUE(ring_at(drawn(), d, 14).empty());
    tap(d);
    EXPECT_TRUE(presses().empty());
    EXPECT_EQ(clicks(), std::vector<Vec2>{d});
    EXPECT_EQ(tc->_btn_t["dash"], 0.0);

    Game.talent_lv["dash"] = 1;
    delivered.clear();
    const auto ring = ring_at(drawn(), d, 14);
    ASSERT_FALSE(ring.empty());
    EXPECT_NEAR(ring[0].color.a, 0.6 * Game.inp->touch_alpha, 1e-6);
    tap(d);
    EXPECT_EQ(presses(), std::vector<std::string>{"dash"});
    EXPECT_TRUE(clicks().empty());
    // While it flashes it draws a little smaller.
    EXPECT_FALSE(ring_at(drawn(), d, 13 * 0.9 + 1).empty());
}

INSTANTIATE_TEST_SUITE_P(Layouts, DashLayout, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "left" : "right"); });

TEST_F(TouchTest, ATapOnTheBasketIsAClickNotTheStick) {
    ASSERT_TRUE(tc->_in_stick_zone({40, 320}));
    tap({40, 320});
    EXPECT_EQ(tc->_joy_id, -1);
    EXPECT_EQ(clicks(), std::vector<Vec2>{Vec2(40, 320)});
    // Just beside it the stick takes the finger.
    down(1, {71, 320});
    EXPECT_EQ(tc->_joy_id, 1);
    EXPECT_EQ(clicks().size(), 1u);
}

TEST_F(TouchTest, UsePulsesGoldWhileTheWorldDrewAKeyPromptWithinTheLast150Ms) {
    Game.inp->touch_alpha = 1.0;
    const Vec2 u{548, 268};
    auto fill = [&] {
        eng::Canvas c = drawn();
        auto d = discs_at(c, u);
        return d.empty() ? eng::Color{} : d[0].color;
    };
    EXPECT_EQ(fill(), TouchControls::INK.with_alpha(0.45f));   // never drew a prompt
    world->prompt = now - 100;
    EXPECT_EQ(fill(), TouchControls::GOLD.with_alpha(0.95f));
    world->prompt = now - 150;
    EXPECT_EQ(fill(), TouchControls::INK.with_alpha(0.45f));
}

// --- leaving play and changing scheme ---------------------------------------------

TEST_F(TouchTest, ASchemeChangeReleasesTheHeldActionsAtOnce) {
    down(0, STICK_AT);
    drag(0, STICK_AT + Vec2{-30, -30});
    down(1, {602, 318});
    down(2, {300, 40});   // the mouse finger
    ASSERT_TRUE(in.is_action_pressed("move_left"));
    ASSERT_TRUE(in.is_action_pressed("move_up"));
    ASSERT_TRUE(in.is_action_pressed("swing"));
    feed(eng::InputEvent::make_key(eng::KEY_W, true));
    feed(eng::InputEvent::make_key(eng::KEY_W, false));
    EXPECT_EQ(Game.inp->scheme, "kb");
    EXPECT_FALSE(any_move_held());
    EXPECT_FALSE(in.is_action_pressed("swing"));
    EXPECT_EQ(tc->_joy_id, -1);
    EXPECT_EQ(tc->_swing_id, -1);
    EXPECT_EQ(tc->_joy_vec, Vec2());
    // The mouse finger is not let go of: its lift still releases the button.
    EXPECT_EQ(tc->_menu_id, 2);
    // Hidden outside the touch scheme.
    tc->_process(0.016);
    EXPECT_FALSE(tc->visible);
}

// On a computer the system makes a left press of its own from the first touch
// (marked as made from a touch) while the scheme is still "kb", where the left
// button swings. Its release never comes: once the scheme is "touch" the
// system makes no more mouse events from touches. The switch lets go of it.
TEST_F(TouchTest, TheSystemsOwnPressFromTheFirstTouchIsLetGoWhenTheSchemeTurnsToTouch) {
    struct Where {
        const char* what;
        Vec2 at;
        int joy, menu;   // the finger's role afterwards
    };
    for (const Where& w : {Where{"on_the_stick", STICK_AT, 0, -1}, Where{"free_area", Vec2{300, 50}, -1, 0}}) {
        SCOPED_TRACE(w.what);
        Game.inp->set_scheme("kb");
        ASSERT_EQ(Game.inp->scheme, "kb");
        // What one poll of the system's events brings: its mouse move and
        // press, then the finger; all parsed before anything sees them.
        eng::InputEvent mv = eng::InputEvent::make_mouse_motion(w.at, w.at - in.get_mouse_position());
        mv.emulated = true;
        eng::InputEvent press = eng::InputEvent::make_mouse_button(eng::MOUSE_LEFT, true, w.at);
        press.emulated = true;
        in.parse_input_event(mv);
        in.parse_input_event(press);
        feed(eng::InputEvent::make_touch(0, true, w.at));
        EXPECT_EQ(Game.inp->scheme, "touch");
        EXPECT_EQ(tc->_joy_id, w.joy);
        EXPECT_EQ(tc->_menu_id, w.menu);
        up(0, w.at);
        in.begin_frame();
        EXPECT_FALSE(in.is_action_pressed("swing"));
        EXPECT_FALSE(in.is_mouse_button_pressed(eng::MOUSE_LEFT));
    }
    // A finger of ours that holds the mouse keeps it across a switch back.
    down(1, {300, 50});
    ASSERT_EQ(tc->_menu_id, 1);
    feed(eng::InputEvent::make_key(eng::KEY_W, true));
    feed(eng::InputEvent::make_key(eng::KEY_W, false));
    ASSERT_EQ(Game.inp->scheme, "kb");
    drag(1, {310, 55});
    EXPECT_EQ(Game.inp->scheme, "touch");
    EXPECT_TRUE(in.is_mouse_button_pressed(eng::MOUSE_LEFT));
    up(1, {310, 55});
    EXPECT_FALSE(in.is_mouse_button_pressed(eng::MOUSE_LEFT));
}

TEST_F(TouchTest, TouchesOutsideTheTouchSchemeAreLeftAlone) {
    Game.inp->touch_mode = "off";
    Game.inp->apply_touch_mode();
    ASSERT_EQ(Game.inp->scheme, "kb");
    down(0, STICK_AT);
    EXPECT_EQ(tc->_joy_id, -1);
    EXPECT_EQ(of_kind(InputKind::Touch).size(), 1u);
    EXPECT_TRUE(clicks().empty());
}

TEST_F(TouchTest, LeavingPlayReleasesTheStickAndSwingOnTheNextFrame) {
    down(0, STICK_AT);
    drag(0, STICK_AT + Vec2{30, 0});
    down(1, {602, 318});
    tc->_process(0.016);
    EXPECT_TRUE(tc->visible);
    EXPECT_TRUE(in.is_action_pressed("swing"));
    world->hud.menu = "bag";
    EXPECT_TRUE(in.is_action_pressed("move_right"));   // nothing before the frame
    tc->_process(0.016);
    EXPECT_FALSE(any_move_held());
    EXPECT_FALSE(in.is_action_pressed("swing"));
    EXPECT_EQ(tc->_joy_id, -1);
    EXPECT_EQ(tc->_swing_id, -1);
    // The old stick finger's drags and lift no longer move anything.
    world->hud.menu = "";
    drag(0, STICK_AT + Vec2{0, 40});
    EXPECT_FALSE(any_move_held());
    up(0, STICK_AT);
    EXPECT_TRUE(clicks().empty());
}

struct PlayCase {
    const char* what;
    void (*set)(TouchTest&);
};

class NotPlaying : public TouchTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(NotPlaying, TheButtonsGiveWayToTheMouse) {
    GetParam().set(*this);
    EXPECT_FALSE(tc->_playing());
    tap({602, 318});
    EXPECT_FALSE(in.is_action_pressed("swing"));
    EXPECT_EQ(clicks(), std::vector<Vec2>{Vec2(602, 318)});
    EXPECT_TRUE(drawn().commands().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NotPlaying,
    ::testing::Values(PlayCase{"busy", [](TouchTest&) { Game._busy = true; }},
                      PlayCase{"title_backdrop", [](TouchTest&) { Game.attract = true; }},
                      PlayCase{"no_player", [](TouchTest& t) { t.world->player = false; }},
                      PlayCase{"no_hud", [](TouchTest& t) { t.world->with_hud = false; }},
                      PlayCase{"talk", [](TouchTest& t) { t.world->hud.menu = "talk"; }}),
    [](const auto& info) { return std::string(info.param.what); });

// --- close box ----------------------------------------------------------------------

struct CloseCase {
    const char* menu;
    bool shown;
};

class CloseBox : public TouchTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseBox, ShowsOverListMenusOnlyAndItsTapPressesPause) {
    const CloseCase& c = GetParam();
    world->hud.menu = c.menu;
    const eng::Canvas canvas = drawn();
    if (c.shown) {
        ASSERT_FALSE(canvas.commands().empty());
        EXPECT_EQ(canvas.commands()[0].rect, TouchControls::CLOSE_RECT);
        EXPECT_EQ(canvas.commands()[0].color, TouchControls::INK);
        EXPECT_EQ(canvas.commands()[1].color, TouchControls::RED);
    } else {
        EXPECT_TRUE(canvas.commands().empty());
    }
    tap({609, 3});   // inside the box grown by 4
    if (c.shown) {
        EXPECT_EQ(presses(), std::vector<std::string>{"pause"});
        EXPECT_TRUE(clicks().empty());
        EXPECT_DOUBLE_EQ(tc->_btn_t["close"], 0.2);
    } else {
        EXPECT_TRUE(presses().empty());
        EXPECT_EQ(clicks(), std::vector<Vec2>{Vec2(609, 3)});
    }
}

INSTANTIATE_TEST_SUITE_P(Menus, CloseBox,
                         ::testing::Values(CloseCase{"shop", true}, CloseCase{"map", true}, CloseCase{"bag", true},
                                           CloseCase{"quests", true}, CloseCase{"graphics", true},
                                           CloseCase{"howto", true}, CloseCase{"talk", false},
                                           CloseCase{"ending", false}, CloseCase{"ask", false},
                                           CloseCase{"report", false}, CloseCase{"title", false},
                                           CloseCase{"profiles", false}, CloseCase{"settings", false},
                                           CloseCase{"controls", false}, CloseCase{"pause", false},
                                           CloseCase{"welcome", false}),
                         [](const auto& info) { return std::string(info.param.menu); });

TEST_F(TouchTest, TheCloseBoxOutsideItsGrownAreaIsAClick) {
    world->hud.menu = "shop";
    tap({607, 3});
    EXPECT_TRUE(presses().empty());
    EXPECT_EQ(clicks().size(), 1u);
}

// --- layouts -------------------------------------------------------------------------

TEST_F(TouchTest, TheLeftHandedLayoutMirrorsTheStickAndMovesTheButtonsLeft) {
    struct Place {
        Vec2 rest, swing, use, dash;
        eng::Rect2 pause;
    };
    const Place right{{118, 292}, {602, 318}, {548, 268}, {552, 318}, {538, 30, 22, 22}};
    const Place left{{522, 292}, {44, 246}, {96, 214}, {96, 262}, {80, 30, 22, 22}};
    for (bool l : {false, true}) {
        SCOPED_TRACE(l ? "left" : "right");
        Game.inp->touch_left = l;
        const Place& want = l ? left : right;
        EXPECT_EQ(tc->_joy_rest(), want.rest);
        EXPECT_EQ(tc->_swing_c(), want.swing);
        EXPECT_EQ(tc->_use_c(), want.use);
        EXPECT_EQ(tc->_dash_c(), want.dash);
        EXPECT_EQ(tc->_pause_rect(), want.pause);
        // The stick zone: 46 % of the width from the near edge, below y 96.
        EXPECT_EQ(tc->_in_stick_zone({l ? 346.0 : 294.0, 200}), true);
        EXPECT_EQ(tc->_in_stick_zone({l ? 345.5 : 294.5, 200}), false);
        EXPECT_EQ(tc->_in_stick_zone({l ? 600.0 : 40.0, 96}), false);
        EXPECT_EQ(tc->_in_stick_zone({l ? 40.0 : 600.0, 200}), false);
    }
    Game.inp->touch_left = true;
    down(0, {560, 250});
    EXPECT_EQ(tc->_joy_id, 0);
    drag(0, {590, 250});
    EXPECT_DOUBLE_EQ(in.get_action_strength("move_right"), 1.0);
    tap({44, 246}, 1);
    tap({85, 35}, 2);
    tap({96, 214}, 3);
    EXPECT_EQ(presses(), (std::vector<std::string>{"pause", "interact"}));
    EXPECT_TRUE(clicks().empty());
}

TEST_F(TouchTest, LeftHandedSwingDrawsItsOwnDiscWithTheToolIcon) {
    Game.inp->touch_alpha = 1.0;
    auto icon_at = [](const eng::Canvas& c, Vec2 p) {
        for (const auto& d : c.commands())
            if (d.kind == eng::DrawKind::Texture && d.rect.pos == p && d.texture &&
                d.texture == Game.tex(Game.tool_icon()))
                return true;
        return false;
    };
    eng::Canvas c = drawn();
    EXPECT_TRUE(discs_at(c, {602, 318}).empty());   // the tool dial is under it
    EXPECT_FALSE(icon_at(c, {594, 310}));
    EXPECT_FALSE(ring_at(c, {602, 318}, 33).empty());

    Game.inp->touch_left = true;
    c = drawn();
    auto disc = discs_at(c, {44, 246});
    ASSERT_EQ(disc.size(), 1u);
    EXPECT_DOUBLE_EQ(disc[0].width, 30.0);
    EXPECT_EQ(disc[0].color, TouchControls::INK.with_alpha(0.45f));
    EXPECT_TRUE(icon_at(c, {36, 238}));
    // Held, the button sinks to 0.92 of its size and its gold ring lights up.
    down(0, {44, 246});
    c = drawn();
    disc = discs_at(c, {44, 246});
    ASSERT_EQ(disc.size(), 1u);
    EXPECT_NEAR(disc[0].width, 27.6, 1e-9);
    auto gold = ring_at(c, {44, 246}, 30.6);
    ASSERT_FALSE(gold.empty());
    EXPECT_EQ(gold[0].color, TouchControls::GOLD.with_alpha(0.95f));
}

// --- opacity ---------------------------------------------------------------------------

TEST_F(TouchTest, AtAlphaPoint3AnIdleStickDrawsAtPoint135) {
    Game.inp->touch_alpha = 0.3;
    const Vec2 rest{118, 292};
    eng::Canvas c = drawn();
    auto discs = discs_at(c, rest);
    // Ink ground, cream face, then the knob at rest: cream, cream on top.
    ASSERT_EQ(discs.size(), 4u);
    const double o = 0.135;
    EXPECT_DOUBLE_EQ(discs[0].width, 32.0);
    EXPECT_NEAR(discs[0].color.a, 0.55 * o, 1e-6);
    EXPECT_NEAR(discs[1].color.a, 0.16 * o, 1e-6);
    EXPECT_NEAR(discs[2].color.a, 0.9 * o, 1e-6);
    EXPECT_NEAR(discs[3].color.a, 1.0 * o, 1e-6);
    auto sand = discs_at(c, rest + Vec2{0, 3});
    ASSERT_EQ(sand.size(), 1u);
    EXPECT_NEAR(sand[0].color.a, 0.9 * o, 1e-6);
    auto edge = ring_at(c, rest, 30);
    ASSERT_FALSE(edge.empty());
    EXPECT_NEAR(edge[0].color.a, 0.5 * o, 1e-6);
    // Held, the stick stands at the finger at the full opacity of the option.
    down(0, STICK_AT);
    discs = discs_at(drawn(), STICK_AT);
    ASSERT_FALSE(discs.empty());
    EXPECT_NEAR(discs[0].color.a, 0.55 * 0.3, 1e-6);
}

// --- start-up --------------------------------------------------------------------------

TEST_F(TouchTest, TheControlsLiveOnTheirOwnLayerAndRunWhilePaused) {
    EXPECT_EQ(tc->parent(), &Game);
    EXPECT_EQ(tc->layer, 50);
    EXPECT_EQ(tc->process_mode(), eng::ProcessMode::Always);
    tree->set_paused(true);
    tree->step(0.016);
    EXPECT_TRUE(tc->visible);
    EXPECT_DOUBLE_EQ(tc->_t, 0.016);
}

}  // namespace

namespace {

// The labels as drawn rows of fill glyphs: top of the text -> its letters and left edge.
struct Row {
    std::string text;
    double x = 0;
    eng::Color fill, outline;
};

TEST_F(TouchTest, LabelsStandAboveOrBelowTheirButtonsAtTheControlsOpacity) {
    std::vector<int> widths(27, 5);
    Game._set_font("ABCDEFGHIJKLMNOPQRSTUVWXYZ?", widths);
    Game.talent_lv["dash"] = 1;
    Game.inp->touch_alpha = 0.5;
    struct Want {
        bool left;
        const char* text;
        double cx, y;
    };
    // SWING's label goes above its ring on the right, where the canvas ends
    // below it; USE and DASH keep theirs under the button.
    const Want wants[] = {{false, "SWING", 602, 318 - 33 - 13}, {false, "USE", 548, 268 + 18 + 5},
                          {false, "DASH", 552, 318 + 14 + 4},   {true, "SWING", 44, 246 + 33 + 5},
                          {true, "USE", 96, 214 + 18 + 5},      {true, "DASH", 96, 262 + 14 + 4}};
    for (const Want& w : wants) {
        SCOPED_TRACE(std::string(w.left ? "left " : "right ") + w.text);
        Game.inp->touch_left = w.left;
        const eng::Canvas c = drawn();
        std::map<double, Row> rows;
        for (const auto& d : c.commands()) {
            if (d.kind != eng::DrawKind::Glyph) continue;
            Row& r = rows[d.rect.pos.y + 1];
            if (d.color == TouchControls::INK.with_alpha(0.5f)) {
                r.outline = d.color;
                continue;
            }
            if (r.text.empty()) r.x = d.rect.pos.x + 1;
            r.text += char(d.glyph);
            r.fill = d.color;
        }
        ASSERT_TRUE(rows.count(w.y));
        const Row& r = rows[w.y];
        EXPECT_EQ(r.text, w.text);
        const double width = std::string(w.text).size() * 6 - 1;
        EXPECT_EQ(r.x, std::floor(w.cx - width / 2));
        EXPECT_EQ(r.fill, TouchControls::CREAM.with_alpha(0.5f));
        EXPECT_EQ(r.outline, TouchControls::INK.with_alpha(0.5f));
    }
    Game._set_font("", {});
}

}  // namespace
