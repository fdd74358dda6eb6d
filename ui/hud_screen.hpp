#pragma once
// One screen of the HUD's menu state that the shell hands its turn to: the
// panels (quest journal, talents, player, map, backpack), the list menus, the
// story journal, the ending screen and the final report. The shell keeps
// the state and the router; each screen draws itself, takes the events the
// router gives it and resets itself when its state opens.
#include "engine/core/math.hpp"
#include "engine/input/input_event.hpp"
#include "engine/video/canvas.hpp"

class HudScreen {
public:
    virtual ~HudScreen() = default;
    // The menu state switched to this screen (it runs on every switch, the
    // same state again included).
    virtual void opened() {}
    // The menu state leaves this screen for another one.
    virtual void left() {}
    // Every frame while the screen's state is open.
    virtual void update(double /*delta*/) {}
    virtual void draw(eng::Canvas& c) = 0;
    // One input event; the router has already decided that this screen gets
    // it and marks it handled as its rules say.
    virtual void input(eng::InputEvent& /*ev*/) {}
    // List menus: their rows and the panel rows stand in; the router focuses,
    // moves and activates them.
    virtual int rows() const { return 0; }
    virtual eng::Rect2 list_rect() const { return {}; }
    // The rows' pitch in pixels (a long list stands closer to fit the canvas).
    virtual double row_pitch() const { return 30; }
    virtual void activate(int /*row*/) {}
    // The same row again from a held key's repeat.
    virtual void activate_repeat(int row) { activate(row); }
};
