#pragma once
// The story journal as a HUD screen: the HUD's journal object and the
// player's input turned into its operations. Keys step the selection, a
// drag (mouse or finger) moves the timeline and a quick release flings it,
// wheel notches push it, a tap selects or activates, and activating a
// chapter or ending replays its film, after which the journal opens again.
#include <cstdint>
#include <string>
#include <utility>

#include "ui/hud_screen.hpp"
#include "story/story_log.hpp"

class Hud;

class LogScreen : public HudScreen {
public:
    // A press that moves farther than this (horizontally) is a drag for good.
    static constexpr double DRAG_PX = 5;
    // A drag released within this long of its last motion flings the view.
    static constexpr int64_t FLING_MS = 90;
    // Each wheel notch adds this much to the view's velocity.
    static constexpr double WHEEL_PUSH = 420;
    // The buttons take taps this much outside their drawn edge.
    static constexpr double ARROW_SLACK = 4, ACTION_SLACK = 3;

    explicit LogScreen(Hud& hud) : hud_(hud) {}

    void opened() override { _log.open(); }
    void left() override { _log_drag_on = false; }
    void update(double delta) override { _log.update(delta); }
    void draw(eng::Canvas& c) override { _log.draw(c); }
    void input(eng::InputEvent& ev) override { _log_input(ev); }

    void _log_input(eng::InputEvent& ev);
    // The selection's replay, or the refusal.
    void _activate();

    StoryLog _log;
    bool _log_drag_on = false;
    double _log_drag_x = 0;
    double _log_drag_s = 0;
    bool _log_drag_moved = false;
    // Smoothed drag velocity, px/s, positive towards later chapters.
    double _log_vx = 0;
    // The last pointer x of the drag and its tick time in ms.
    std::pair<double, int64_t> _log_last{0, 0};

private:
    void _tap(eng::Vec2 p);
    Hud& hud_;
};
