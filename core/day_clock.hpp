#pragma once
// The day clock, the weather and the light of the hour, over the run
// record's hour, day and weather, with the sky's easing (SkyState) as its
// own. GameCore derives from it, so `Game.env()`, `Game.is_night()` and
// `Game.clock_text()` read as before. A midnight counts for the running
// program and runs the quota check, both through the global `Game`.
#include <string>

#include "core/env_light.hpp"
#include "core/game_state.hpp"

struct RunState;

class DayClock : public SkyState {
public:
    explicit DayClock(RunState& run) : run_(run) {}
    DayClock(const DayClock&) = delete;
    DayClock& operator=(const DayClock&) = delete;

    EnvLight env() const;
    bool is_night() const;
    bool hour_in(double a, double b) const;
    std::string work_phase() const;
    // "13:40": the hour and the minutes down to a multiple of ten.
    std::string clock_text() const;

    // World-step pieces, called by the frame loop in its order.
    void _tick_clock(double delta);          // clock, midnight, quota check
    void _tick_sky(double delta);            // cloud and rain easing, weather icon
    void _tick_weather(double delta);        // weather timer and roll
    void _roll_weather();
    // Start-up: the first weather timer, 120 to 240 seconds.
    void _start_weather_timer();

private:
    RunState& run_;
};
