// The SDL side: events built by hand (no device needed) become InputEvents
// in canvas coordinates; key numbering and names.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "engine/input/input.hpp"
#include "engine/input/keys.hpp"
#include "engine/input/sdl_input.hpp"

using namespace eng;

namespace {
// The position is in window pixels, as SDL reports it; the translator has to turn it into canvas
// units.
SDL_Event mouse_button(int x, int y, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}
}  // namespace

TEST(SdlInput, WindowPositionsLandOnTheCanvasThroughTheStretch) {
    SdlInput t;
    // 1366x768 window, canvas at scale 2 centred: 1280x720 at (43, 24).
    t.set_viewport({43, 24, 1280, 720}, {640, 360}, {1366, 768});
    std::vector<InputEvent> out;
    // A window position loses the offset and is then divided by the scale: (243 - 43) / 2 = 100
    // and (124 - 24) / 2 = 50.
    t.translate(mouse_button(43 + 200, 24 + 100, true), out);
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.x = 43 + 1280;
    m.motion.y = 24 + 720;
    // Relative motion is only scaled, never shifted by the offset: (4, -2) becomes (2, -1).
    m.motion.xrel = 4;
    m.motion.yrel = -2;
    t.translate(m, out);
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 99;
    // SDL gives finger positions as a fraction of the window, not in pixels. Half of 1366 is 683,
    // and (683 - 43) / 2 = 320; half of 768 is 384, and (384 - 24) / 2 = 180.
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.5f;
    t.translate(f, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].kind, InputKind::MouseButton);
    EXPECT_EQ(out[0].position, Vec2(100, 50));
    EXPECT_TRUE(out[0].pressed);
    EXPECT_EQ(out[1].position, Vec2(640, 360));
    EXPECT_EQ(out[1].relative, Vec2(2, -1));
    EXPECT_EQ(out[2].kind, InputKind::Touch);
    EXPECT_NEAR(out[2].position.x, 320, 1e-3);
    EXPECT_NEAR(out[2].position.y, 180, 1e-3);
    EXPECT_EQ(t.canvas_to_window({100, 50}), Vec2(243, 124));
}

// SDL reports a key and the text it types as two events. Both calls share one out list, so that
// the first typed character can end up on the key's event; further characters get events with
// scan_code 0.
TEST(SdlInput, KeysCarryPhysicalAndLayoutNumbersAndTypedText) {
    SdlInput t;
    std::vector<InputEvent> out;
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.scancode = SDL_SCANCODE_W;
    k.key.keysym.sym = SDLK_z;   // a layout that puts Z there
    k.key.keysym.mod = KMOD_LALT;
    t.translate(k, out);
    SDL_Event tx{};
    tx.type = SDL_TEXTINPUT;
    std::strcpy(tx.text.text, "z\xC3\xA9");   // "zé": one joins the key, one stands alone
    t.translate(tx, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].scan_code, KEY_W);
    EXPECT_EQ(out[0].key_code, KEY_Z);
    EXPECT_TRUE(out[0].alt);
    EXPECT_FALSE(out[0].shift);
    EXPECT_EQ(out[0].character, U'z');
    EXPECT_EQ(out[1].scan_code, 0);
    EXPECT_EQ(out[1].character, U'\u00e9');

    // A typed-text event never moves the key state.
    Input in;
    for (auto& e : out) in.parse_input_event(e);
    EXPECT_TRUE(in.is_key_pressed(KEY_W));
    EXPECT_TRUE(in.is_key_label_pressed(KEY_Z));
    EXPECT_FALSE(in.is_key_pressed(0));
}

// A trigger at 32500 is snapped to 1.0, while 32000, about 0.977, keeps its value. Sticks are not
// snapped.
TEST(SdlInput, TriggerNearlyDownCountsAsFullyDown) {
    SdlInput t;
    std::vector<InputEvent> out;
    auto axis = [&](int ax, int v) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = 5;
        e.caxis.axis = uint8_t(ax);
        e.caxis.value = int16_t(v);
        out.clear();
        t.translate(e, out);
        // at() throws if nothing was translated, which fails the test instead of reading past the
        // end. The event stays in out for the device check below.
        return out.at(0).axis_value;
    };
    EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32500), 1.0);    // 0.9919
    EXPECT_NEAR(axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32000), 32000 / 32767.0, 1e-9);
    // The negative side has one step more than the positive, so -32768 / 32767 would fall just
    // below -1 without a limit.
    EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_LEFTX, -32768), -1.0);
    EXPECT_NEAR(axis(SDL_CONTROLLER_AXIS_LEFTX, 32500), 32500 / 32767.0, 1e-9);   // sticks keep their value
    EXPECT_EQ(out[0].device, 5);
}

// SDL's finger ids can be any number, so each finger down is given a small index until it lifts.
// 1003 takes the 0 that 1001 left; 1004 gets 2, as 1002 still holds 1.
TEST(SdlInput, FingersGetTheLowestFreeIndex) {
    SdlInput t;
    t.set_viewport({0, 0, 640, 360}, {640, 360}, {640, 360});
    std::vector<InputEvent> out;
    auto finger = [&](uint32_t type, int64_t id) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        out.clear();
        t.translate(e, out);
        return out.at(0).finger;
    };
    EXPECT_EQ(finger(SDL_FINGERDOWN, 1001), 0);
    EXPECT_EQ(finger(SDL_FINGERDOWN, 1002), 1);
    EXPECT_EQ(finger(SDL_FINGERMOTION, 1002), 1);
    EXPECT_EQ(out[0].kind, InputKind::TouchDrag);
    // The release still carries the finger's old index, which becomes free only afterwards.
    EXPECT_EQ(finger(SDL_FINGERUP, 1001), 0);
    EXPECT_EQ(finger(SDL_FINGERDOWN, 1003), 0);
    EXPECT_EQ(finger(SDL_FINGERDOWN, 1004), 2);
}

TEST(Keys, NumberingFollowsTheUsCharacterOfEachPlace) {
    struct Row { int scancode; int key; const char* name; };
    const Row rows[] = {
        {SDL_SCANCODE_W, 87, "W"},
        {SDL_SCANCODE_SPACE, 32, "Space"},
        {SDL_SCANCODE_1, '1', "1"},
        {SDL_SCANCODE_ESCAPE, KEY_ESCAPE, "Escape"},
        {SDL_SCANCODE_F11, KEY_F11, "F11"},
        {SDL_SCANCODE_KP_ENTER, KEY_KP_ENTER, "Kp Enter"},
        {SDL_SCANCODE_KP_7, KEY_KP_0 + 7, "Kp 7"},
        {SDL_SCANCODE_RSHIFT, KEY_SHIFT, "Shift"},
        {SDL_SCANCODE_CAPSLOCK, KEY_CAPSLOCK, "CapsLock"},
    };
    // Each row is checked from scancode to key, from key to name and from name back to key.
    for (const auto& r : rows) {
        EXPECT_EQ(key_from_scancode(r.scancode), r.key) << r.name;
        EXPECT_EQ(key_name(r.key), r.name);
        EXPECT_EQ(key_from_name(r.name), r.key);
    }
    // Both shift keys share one key number, so the way back has to settle for one of them, the
    // left.
    EXPECT_EQ(scancode_from_key(KEY_SHIFT), SDL_SCANCODE_LSHIFT);
    EXPECT_EQ(key_from_sdl_keycode(SDLK_a), KEY_A);
    EXPECT_EQ(key_from_sdl_keycode(SDLK_RETURN), KEY_ENTER);
    EXPECT_EQ(key_from_sdl_keycode(SDLK_LEFT), KEY_LEFT);
    // Numbers outside the scancode range, on either side, answer KEY_NONE.
    EXPECT_EQ(key_from_scancode(-3), KEY_NONE);
    EXPECT_EQ(key_from_scancode(100000), KEY_NONE);
    EXPECT_EQ(key_name(KEY_NONE), "");
    EXPECT_EQ(key_from_name("escape"), KEY_ESCAPE);
    EXPECT_EQ(key_from_name("nothing"), KEY_NONE);
    // A key number without a name of its own is shown as its character in UTF-8: 0xE9 gives the
    // two bytes of é.
    EXPECT_EQ(key_name(0xE9), "\xC3\xA9");
}
