#pragma once
// What the HUD and Game use of the front menu (title, player slots,
// settings, pause, controls, graphics, welcome, how-to). The front menu
// derives from this; the HUD makes it and keeps it for its own life.
#include <array>
#include <string>
#include <utility>

#include "engine/input/input_event.hpp"
#include "engine/video/canvas.hpp"

class FrontMenuIface {
public:
    // The HUD's menu states that belong to the front menu.
    static constexpr std::array<const char*, 8> FRONT_STATES = {
        "title", "profiles", "settings", "pause", "controls", "graphics", "welcome", "howto"};
    static bool is_front_state(const std::string& m) {
        for (const char* s : FRONT_STATES)
            if (m == s) return true;
        return false;
    }
    // The pause screen's six tiles: HUD menu state and label.
    static constexpr std::array<std::pair<const char*, const char*>, 6> PAUSE_TILES = {{
        {"quests", "QUESTS"}, {"log", "STORY LOG"}, {"map", "MAP"},
        {"bag", "BACKPACK"}, {"talents", "TALENTS"}, {"profile", "PLAYER"}}};

    virtual ~FrontMenuIface() = default;
    // Enters mode m (one of FRONT_STATES), resetting focus, name box,
    // drop-down and question dialog.
    virtual void open(const std::string& m) = 0;
    virtual void close() = 0;
    // The mode covers the HUD: the world runs on behind it as the backdrop.
    virtual bool covers_hud() const = 0;
    virtual void update(double delta) = 0;
    virtual void draw(eng::Canvas& c) = 0;
    virtual void input(eng::InputEvent& ev) = 0;
    // The name box is open.
    virtual bool naming() const = 0;
    // The quit question: save and quit, quit without saving, cancel.
    virtual void ask_quit() = 0;
    // A question dialog is showing.
    virtual bool asking() const = 0;
};
