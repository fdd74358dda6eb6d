#pragma once
// What the shared drawing kit and the front screens see of the interface
// layer that hosts them: the menu state, the open screen and its clock, the
// world it belongs to, and the kit itself. The HUD is the one host; through
// this face the front menu and its screens reach it without including it.
#include <string>

#include "engine/input/input_event.hpp"
#include "seams/hud_iface.hpp"
#include "ui/hud_kit.hpp"

class HudScreen;
class WorldScene;

class UiHost : public HudIface {
public:
    UiHost() : kit(*this) {}
    UiHost(const UiHost&) = delete;
    UiHost& operator=(const UiHost&) = delete;

    // The front screens' way to change the state.
    void _front_go(const std::string& m) { _set_menu(m); }
    virtual void _open_map() = 0;
    // The world scene the host belongs to; null outside one.
    virtual WorldScene* world() const = 0;
    // The screen registered for a menu state; null for none.
    virtual HudScreen* screen(const std::string& m) const = 0;
    // The open state's ease clock (0 to 1) and its focused row.
    virtual double open_clock() const = 0;
    virtual int focused_row() const = 0;

    // "interact" or the left mouse button is held.
    static bool _pressing();
    // The press of an action in this event (key repeats only when asked).
    static bool _act(const eng::InputEvent& ev, const std::string& action, bool echo = false);

    HudKit kit;
};
