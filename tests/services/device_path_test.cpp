// Real device events (SDL events built by hand) take the same road as
// synthetic ones: translated, parsed, seen by the input manager before the
// game, and polled as actions.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/input.hpp"
#include "engine/input/sdl_input.hpp"
#include "services/input_manager.hpp"

using namespace eng;

namespace {

class DevicePathTest : public ::testing::Test {
protected:
    void SetUp() override {
        im._mobile = false;
        im.setup();
        im.attach(in, &dev);
        in.begin_frame();
    }
    void feed(const SDL_Event& e) {
        std::vector<InputEvent> out;
        dev.translate(e, out);
        for (auto& ev : out) in.parse_input_event(ev);
        in.flush_events([&](InputEvent&) { ++delivered; });
    }
    static SDL_Event key(SDL_Scancode sc, SDL_Keycode sym, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = sc;
        e.key.keysym.sym = sym;
        return e;
    }
    static SDL_Event pad_axis(int axis, int16_t v) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = uint8_t(axis);
        e.caxis.value = v;
        return e;
    }
    static SDL_Event pad_button(int b, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = uint8_t(b);
        return e;
    }
    Input in;
    SdlInput dev;
    InputManager im;
    int delivered = 0;
};

TEST_F(DevicePathTest, KeyboardPadAndTouchDriveActionsAndSchemes) {
    feed(key(SDL_SCANCODE_E, SDLK_e, true));
    EXPECT_TRUE(in.is_action_pressed("interact"));
    EXPECT_EQ(im.scheme, "kb");
    feed(key(SDL_SCANCODE_E, SDLK_e, false));

    // A trigger nearly all the way in counts as full and swings; half does not.
    feed(pad_axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 16000));
    EXPECT_FALSE(in.is_action_pressed("swing"));
    EXPECT_EQ(im.scheme, "kb");   // just under half the travel: no switch yet
    feed(pad_axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32500));
    EXPECT_TRUE(in.is_action_pressed("swing"));
    EXPECT_EQ(im.scheme, "pad");
    feed(pad_axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0));

    feed(pad_button(SDL_CONTROLLER_BUTTON_START, true));
    EXPECT_TRUE(in.is_action_pressed("pause"));
    feed(pad_button(SDL_CONTROLLER_BUTTON_START, false));

    // A real mouse click swings, its right button dashes, and both take the
    // scheme back from the pad.
    auto click = [](int button, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = uint8_t(button);
        e.button.x = 40;
        e.button.y = 30;
        return e;
    };
    feed(click(SDL_BUTTON_LEFT, true));
    EXPECT_TRUE(in.is_action_pressed("swing"));
    EXPECT_EQ(im.scheme, "kb");
    feed(click(SDL_BUTTON_LEFT, false));
    EXPECT_FALSE(in.is_action_pressed("swing"));
    feed(click(SDL_BUTTON_RIGHT, true));
    EXPECT_TRUE(in.is_action_pressed("dash"));
    feed(click(SDL_BUTTON_RIGHT, false));

    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 7;
    f.tfinger.x = 0.25f;
    f.tfinger.y = 0.5f;
    feed(f);
    EXPECT_EQ(im.scheme, "touch");
    EXPECT_FALSE(in.map().action_has_event("swing", Binding::mouse(MOUSE_LEFT)));

    // The mouse that the system makes from that touch leaves the scheme alone.
    SDL_Event m{};
    m.type = SDL_MOUSEBUTTONDOWN;
    m.button.which = SDL_TOUCH_MOUSEID;
    m.button.button = SDL_BUTTON_LEFT;
    m.button.x = 160;
    m.button.y = 180;
    feed(m);
    EXPECT_EQ(im.scheme, "touch");
    EXPECT_EQ(im.pointer, Vec2(160, 180));
    EXPECT_GT(delivered, 0);
}

TEST_F(DevicePathTest, TouchMadeMouseEventsFollowTheScheme) {
    auto hint = [] {
        const char* h = SDL_GetHint(SDL_HINT_TOUCH_MOUSE_EVENTS);
        return std::string(h ? h : "");
    };
    im.set_scheme("touch");
    EXPECT_EQ(hint(), "0");
    im.set_scheme("kb");
    EXPECT_EQ(hint(), "1");
    // A phone never wants them, whatever the scheme.
    InputManager phone;
    phone._mobile = true;
    phone.attach(in, &dev);
    EXPECT_EQ(hint(), "0");
    phone.set_scheme("pad");
    EXPECT_EQ(hint(), "0");
}

TEST_F(DevicePathTest, RebindingReachesTheRealKey) {
    ASSERT_EQ(im.set_key("interact", KEY_F), "");
    feed(key(SDL_SCANCODE_F, SDLK_f, true));
    EXPECT_TRUE(in.is_action_pressed("interact"));
    feed(key(SDL_SCANCODE_F, SDLK_f, false));
    feed(key(SDL_SCANCODE_E, SDLK_e, true));
    EXPECT_FALSE(in.is_action_pressed("interact"));
    // The arrows stay second keys of the moves.
    feed(key(SDL_SCANCODE_UP, SDLK_UP, true));
    EXPECT_TRUE(in.is_action_pressed("move_up"));
}

}  // namespace
