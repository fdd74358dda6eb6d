// The polled action state, driven only by synthetic events, across frames.
#include <gtest/gtest.h>

#include "engine/input/input.hpp"
#include "engine/input/keys.hpp"

using namespace eng;

namespace {

// gtest builds a new fixture object for each test, so no held key or queued event carries over.
// "swing" has two on/off controls; the two move actions read opposite halves of one stick axis,
// each with a dead zone of 0.3.
class InputFixture : public ::testing::Test {
protected:
    void SetUp() override {
        in.map().add_action("swing");
        in.map().action_add_event("swing", Binding::key(KEY_SPACE));
        in.map().action_add_event("swing", Binding::mouse(MOUSE_LEFT));
        in.map().add_action("move_right", 0.3);
        in.map().action_add_event("move_right", Binding::key(KEY_D));
        in.map().action_add_event("move_right", Binding::pad_axis(PAD_LEFT_X, +1));
        in.map().add_action("move_left", 0.3);
        in.map().action_add_event("move_left", Binding::key(KEY_A));
        in.map().action_add_event("move_left", Binding::pad_axis(PAD_LEFT_X, -1));
        in.begin_frame();
    }
    void key(int k, bool down, bool echo = false) { in.parse_input_event(InputEvent::make_key(k, down, echo)); }
    Input in;
};

// One reading of an action. poll fills it by position, so the field order must match the order of
// its three calls.
struct Poll { bool pressed, just_pressed, just_released; };
Poll poll(const Input& in, const char* a) {
    return {in.is_action_pressed(a), in.is_action_just_pressed(a), in.is_action_just_released(a)};
}
void expect(const Poll& p, bool pressed, bool jp, bool jr, const char* where) {
    EXPECT_EQ(p.pressed, pressed) << where;
    EXPECT_EQ(p.just_pressed, jp) << where;
    EXPECT_EQ(p.just_released, jr) << where;
}

}  // namespace

// The two just_ answers belong to the frame in which the state changed, and begin_frame ends them;
// pressed follows the key itself.
TEST_F(InputFixture, JustPressedAndReleasedHoldForExactlyTheFrameOfTheChange) {
    expect(poll(in, "swing"), false, false, false, "idle");
    key(KEY_SPACE, true);
    expect(poll(in, "swing"), true, true, false, "press frame");
    in.begin_frame();
    expect(poll(in, "swing"), true, false, false, "held next frame");
    key(KEY_SPACE, true, /*echo=*/true);   // key repeat is no new press
    expect(poll(in, "swing"), true, false, false, "echo");
    in.begin_frame();
    key(KEY_SPACE, false);
    expect(poll(in, "swing"), false, false, true, "release frame");
    in.begin_frame();
    expect(poll(in, "swing"), false, false, false, "after release");
}

// Code that polls once a frame would miss a quick tap if it saw only the final state. Both edges
// are kept until begin_frame, though pressed is already false.
TEST_F(InputFixture, TapWithinOneFrameIsSeenAsJustPressedAndJustReleased) {
    key(KEY_SPACE, true);
    key(KEY_SPACE, false);
    expect(poll(in, "swing"), false, true, true, "tap frame");
    in.begin_frame();
    expect(poll(in, "swing"), false, false, false, "next frame");
}

// An action is down while at least one of its controls is. Space going up with the mouse button
// still down gives no just_released; the mouse button, the last to come up, does.
TEST_F(InputFixture, ActionStaysPressedWhileAnyOfItsControlsIsHeld) {
    key(KEY_SPACE, true);
    in.parse_input_event(InputEvent::make_mouse_button(MOUSE_LEFT, true));
    in.begin_frame();
    key(KEY_SPACE, false);
    expect(poll(in, "swing"), true, false, false, "mouse still down");
    in.parse_input_event(InputEvent::make_mouse_button(MOUSE_LEFT, false));
    expect(poll(in, "swing"), false, false, true, "both up");
}

TEST_F(InputFixture, UnknownActionsAnswerReleased) {
    // A bound key is held, so the false answers come from the name and not from an idle input.
    key(KEY_SPACE, true);
    EXPECT_FALSE(in.is_action_pressed("nope"));
    EXPECT_FALSE(in.is_action_just_pressed("nope"));
    EXPECT_EQ(in.get_action_strength("nope"), 0.0);
}

// right_strength is for the positive half alone, so it is 0 where the stick points left.
struct AxisCase { double deadzone, value; bool right, left; double right_strength; };

// Strength is the travel beyond the dead zone, stretched to reach 1 at full travel: (value -
// deadzone) / (1 - deadzone). With 0.3 and 0.65 that is 0.35 / 0.7 = 0.5. With a dead zone of 0
// the value comes through as it is.
TEST(InputAxis, DeadZoneAndStrengthOnAxisHalves) {
    const AxisCase cases[] = {
        {0.3, 0.0, false, false, 0.0},
        {0.3, 0.3, false, false, 0.0},     // at the dead zone: not yet
        {0.3, 0.31, true, false, 0.01 / 0.7},
        {0.3, 0.65, true, false, 0.5},
        {0.3, 1.0, true, false, 1.0},
        {0.3, -0.65, false, true, 0.0},
        {0.5, 0.45, false, false, 0.0},
        {0.0, 0.01, true, false, 0.01},
        {0.99, 0.98, false, false, 0.0},    // "fully pressed" bindings
        {0.99, 1.0, true, false, 1.0},
    };
    for (const auto& c : cases) {
        // Each row needs a new Input to set its own dead zone, as add_action refuses a name that
        // exists already.
        Input in;
        in.map().add_action("r", c.deadzone);
        in.map().action_add_event("r", Binding::pad_axis(PAD_LEFT_X, +1));
        in.map().add_action("l", c.deadzone);
        in.map().action_add_event("l", Binding::pad_axis(PAD_LEFT_X, -1));
        in.parse_input_event(InputEvent::make_pad_axis(0, PAD_LEFT_X, c.value));
        SCOPED_TRACE("dz " + std::to_string(c.deadzone) + " v " + std::to_string(c.value));
        EXPECT_EQ(in.is_action_pressed("r"), c.right);
        EXPECT_EQ(in.is_action_pressed("l"), c.left);
        EXPECT_NEAR(in.get_action_strength("r"), c.right_strength, 1e-9);
        // Raw travel counts only once the half presses.
        EXPECT_NEAR(in.get_action_raw_strength("r"), c.right ? c.value : 0.0, 1e-9);
    }
}

TEST_F(InputFixture, StickSwingingOverReleasesOneHalfAndPressesTheOther) {
    in.parse_input_event(InputEvent::make_pad_axis(3, PAD_LEFT_X, 0.9));
    EXPECT_TRUE(in.is_action_pressed("move_right"));
    in.begin_frame();
    // One event crosses from one half to the other without a stop at the centre, so it has to
    // cause both a release and a press.
    in.parse_input_event(InputEvent::make_pad_axis(3, PAD_LEFT_X, -0.9));
    expect(poll(in, "move_right"), false, false, true, "right half");
    expect(poll(in, "move_left"), true, true, false, "left half");
    // get_axis is the second action's strength minus the first's: right gives 0, left gives (0.9 -
    // 0.3) / 0.7, so about -0.857.
    EXPECT_NEAR(in.get_axis("move_left", "move_right"), -(0.6 / 0.7), 1e-9);
    // Another pad's stick at rest does not let go of the first pad's push.
    in.parse_input_event(InputEvent::make_pad_axis(4, PAD_LEFT_X, 0.0));
    // Axis values are kept apart by device number; with one shared value, the 0.0 of pad 4 would
    // overwrite the -0.9 of pad 3.
    EXPECT_TRUE(in.is_action_pressed("move_left"));
}

// The strongest control sets the strength; they are not added up. The stick gives (0.65 - 0.3) /
// 0.7 = 0.5 and the key 1.0. Once the key is up, 0.5 returns with no new axis event, so the
// stick's last value is remembered.
TEST_F(InputFixture, KeyAndStickTogetherGiveTheStrongerStrength) {
    in.parse_input_event(InputEvent::make_pad_axis(0, PAD_LEFT_X, 0.65));
    EXPECT_NEAR(in.get_action_strength("move_right"), 0.5, 1e-9);
    key(KEY_D, true);
    EXPECT_EQ(in.get_action_strength("move_right"), 1.0);
    key(KEY_D, false);
    EXPECT_NEAR(in.get_action_strength("move_right"), 0.5, 1e-9);
    EXPECT_TRUE(in.is_action_pressed("move_right"));
}

TEST_F(InputFixture, RebindingAtRunTime) {
    ASSERT_TRUE(in.map().action_erase_event("move_right", Binding::key(KEY_D)));
    ASSERT_TRUE(in.map().action_add_event("move_right", Binding::key(KEY_L)));
    key(KEY_D, true);
    EXPECT_FALSE(in.is_action_pressed("move_right"));
    key(KEY_L, true);
    EXPECT_TRUE(in.is_action_pressed("move_right"));
    auto events = in.map().action_get_events("move_right");
    ASSERT_EQ(events.size(), 2u);
    // The erased key leaves no gap and the new one goes to the end, so the stick moves up to first
    // place.
    EXPECT_EQ(events[0], Binding::pad_axis(PAD_LEFT_X, +1));
    EXPECT_EQ(events[1], Binding::key(KEY_L));

    // A key taken away while held still lets go when it comes up.
    in.map().action_erase_events("move_right");
    EXPECT_TRUE(in.map().action_get_events("move_right").empty());
    // With no bindings left the action is still pressed: the hold is kept apart from the map until
    // the release event ends it.
    EXPECT_TRUE(in.is_action_pressed("move_right"));
    key(KEY_L, false);
    EXPECT_FALSE(in.is_action_pressed("move_right"));
}

TEST(InputMapEdit, ActionsAndBindings) {
    InputMap m;
    EXPECT_TRUE(m.add_action("a"));
    EXPECT_FALSE(m.add_action("a"));
    EXPECT_FALSE(m.add_action(""));
    EXPECT_TRUE(m.add_action("b", 2.0));
    EXPECT_EQ(m.action_get_deadzone("b"), 1.0);   // kept within 0..1
    EXPECT_FALSE(m.action_add_event("missing", Binding::key(KEY_A)));
    EXPECT_TRUE(m.action_add_event("a", Binding::key(KEY_A)));
    // Adding a binding that is already there answers true, since it is bound afterwards, but
    // changes nothing and so must leave the version alone.
    uint64_t v = m.version();
    EXPECT_TRUE(m.action_add_event("a", Binding::key(KEY_A)));   // no duplicate
    EXPECT_EQ(m.version(), v);
    EXPECT_EQ(m.action_get_events("a").size(), 1u);
    EXPECT_FALSE(m.action_erase_event("a", Binding::key(KEY_B)));
    m.erase_action("a");
    EXPECT_EQ(m.get_actions(), std::vector<std::string>{"b"});
    EXPECT_GT(m.version(), v);
}

// A key event carries two numbers, scan_code for the place and key_code for the label, and each
// kind of binding compares just one. Swapping the two numbers in the event therefore swaps which
// action matches.
TEST(InputMapEdit, PhysicalKeyAndKeyCodeBindingsDiffer) {
    InputMap m;
    m.add_action("up");
    m.action_add_event("up", Binding::key(KEY_W));        // place of W
    m.add_action("zoom");
    m.action_add_event("zoom", Binding::key_code(KEY_W)); // key labelled W
    // On a French layout the key at the place of W types Z.
    InputEvent ev = InputEvent::make_key(KEY_W, true);
    ev.key_code = KEY_Z;
    EXPECT_TRUE(m.event_is_action_pressed(ev, "up"));
    EXPECT_FALSE(m.event_is_action(ev, "zoom"));
    ev.scan_code = KEY_Z;
    ev.key_code = KEY_W;
    EXPECT_TRUE(m.event_is_action_pressed(ev, "zoom"));
    EXPECT_FALSE(m.event_is_action(ev, "up"));
    ev.echo = true;
    EXPECT_FALSE(m.event_is_action_pressed(ev, "zoom"));
    EXPECT_TRUE(m.event_is_action_pressed(ev, "zoom", /*allow_echo=*/true));
}

// from_event gives an empty binding, which tests as false, for a release, a repeat or a stick
// barely moved. Of an axis just the direction is kept: -0.8 becomes sign -1, while 0.3 is too
// little travel to bind.
TEST(InputMapEdit, BindingFromAPressedControl) {
    EXPECT_EQ(Binding::from_event(InputEvent::make_key(KEY_E, true)), Binding::key(KEY_E));
    EXPECT_FALSE(Binding::from_event(InputEvent::make_key(KEY_E, false)));
    EXPECT_FALSE(Binding::from_event(InputEvent::make_key(KEY_E, true, true)));
    EXPECT_EQ(Binding::from_event(InputEvent::make_pad_axis(0, PAD_LEFT_Y, -0.8)), Binding::pad_axis(PAD_LEFT_Y, -1));
    EXPECT_FALSE(Binding::from_event(InputEvent::make_pad_axis(0, PAD_LEFT_Y, 0.3)));
    EXPECT_EQ(Binding::from_event(InputEvent::make_mouse_button(MOUSE_RIGHT, true)), Binding::mouse(MOUSE_RIGHT));
}

// action_press is one more hold beside the real controls. It sets the state directly, with the
// given strength, and queues no event.
TEST_F(InputFixture, HeldByHandWithoutEvents) {
    in.action_press("swing", 0.4);
    expect(poll(in, "swing"), true, true, false, "pressed by hand");
    EXPECT_NEAR(in.get_action_strength("swing"), 0.4, 1e-9);
    EXPECT_EQ(in.pending_events(), 0u);
    in.begin_frame();
    key(KEY_SPACE, true);
    in.action_release("swing");   // lets go of the hand-made hold only
    expect(poll(in, "swing"), true, false, false, "key still down");
    key(KEY_SPACE, false);
    expect(poll(in, "swing"), false, false, true, "all up");
}

// parse_input_event changes the polled state at once and queues the event; flush_events hands the
// queue to the callback later.
TEST_F(InputFixture, ActionEventsAndDeviceEventsShareOnePath) {
    std::vector<InputEvent> got;
    in.parse_input_event(InputEvent::make_action("swing", true));
    EXPECT_TRUE(in.is_action_pressed("swing"));   // state before delivery
    key(KEY_A, true);
    // The flush goes on until the queue is empty, including what handlers add meanwhile. The
    // made-up release lands behind the A key that was already waiting, so it comes third.
    in.flush_events([&](InputEvent& ev) {
        got.push_back(ev);
        // A handler that makes up an event: it comes in the same flush.
        if (ev.is_action("swing") && ev.pressed) in.parse_input_event(InputEvent::make_action("swing", false));
    });
    ASSERT_EQ(got.size(), 3u);
    EXPECT_TRUE(got[0].is_action("swing"));
    EXPECT_TRUE(in.event_is_action_pressed(got[1], "move_left"));
    EXPECT_TRUE(got[2].is_action("swing"));
    EXPECT_FALSE(got[2].pressed);
    expect(poll(in, "swing"), false, true, true, "tap through events");
    EXPECT_TRUE(in.is_key_pressed(KEY_A));
}

// Listeners on seen get an event before the flush callback does, and setting handled keeps it from
// that callback. E still goes through, so the mark does not stick to the next event.
TEST_F(InputFixture, SeenHandlerThatHandlesAnEventKeepsItFromTheTree) {
    auto c = in.seen.connect([](InputEvent& ev) {
        if (ev.kind == InputKind::Key && ev.scan_code == KEY_F11) ev.handled = true;
    });
    key(KEY_F11, true);
    key(KEY_E, true);
    std::vector<int> got;
    in.flush_events([&](InputEvent& ev) { got.push_back(ev.scan_code); });
    EXPECT_EQ(got, std::vector<int>{KEY_E});
}

// A pad that is gone sends no more release events, so pad_disconnected has to drop its buttons and
// axes itself, or both actions would stay pressed.
TEST_F(InputFixture, PadLeavingLetsGoOfItsActions) {
    in.map().action_add_event("swing", Binding::pad_button(PAD_X));
    in.pad_connected(7, "test pad");
    in.parse_input_event(InputEvent::make_pad_button(7, PAD_X, true));
    in.parse_input_event(InputEvent::make_pad_axis(7, PAD_LEFT_X, 1.0));
    EXPECT_TRUE(in.is_pad_button_pressed(7, PAD_X));
    in.pad_disconnected(7);
    EXPECT_FALSE(in.is_action_pressed("swing"));
    EXPECT_FALSE(in.is_action_pressed("move_right"));
    EXPECT_FALSE(in.is_pad_button_pressed(7, PAD_X));
    EXPECT_TRUE(in.get_connected_pads().empty());
}

// A key, a mouse button and a hand-made hold are all ended with a normal just_released, so code
// waiting for the release still gets it. The mouse position is no hold and stays.
TEST_F(InputFixture, ReleaseAllLetsGoOfEverything) {
    key(KEY_SPACE, true);
    in.action_press("move_left");
    in.parse_input_event(InputEvent::make_mouse_button(MOUSE_LEFT, true, {10, 20}));
    in.begin_frame();
    in.release_all();
    expect(poll(in, "swing"), false, false, true, "swing");
    expect(poll(in, "move_left"), false, false, true, "move_left");
    EXPECT_FALSE(in.is_key_pressed(KEY_SPACE));
    EXPECT_FALSE(in.is_mouse_button_pressed(MOUSE_LEFT));
    EXPECT_EQ(in.get_mouse_position(), Vec2(10, 20));

    // Losing focus lets go of the devices but keeps what a run holds by hand.
    in.action_press("swing");
    key(KEY_A, true);
    in.release_all(/*held_by_hand=*/false);
    EXPECT_TRUE(in.is_action_pressed("swing"));
    EXPECT_FALSE(in.is_action_pressed("move_left"));
}

// The arguments run left, right, up, down, and y grows downwards. Right and up at full strength
// give (1, -1), of length about 1.414, which is shortened to about (0.707, -0.707).
TEST_F(InputFixture, VectorOfFourActionsIsLimitedToLengthOne) {
    in.map().add_action("up");
    in.map().add_action("down");
    in.action_press("up");
    in.action_press("move_right");
    Vec2 v = in.get_vector("move_left", "move_right", "up", "down");
    EXPECT_NEAR(v.length(), 1.0, 1e-9);
    // x equal to -y shows that the limit shortened the vector without turning it.
    EXPECT_NEAR(v.x, -v.y, 1e-9);
}
