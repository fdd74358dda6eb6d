#pragma once
// The parts of the game object's state beside the saved record that a new
// run keeps (a reset leaves them). Each is a small value struct that the
// game object derives from (the seams and the switches through the running
// program, GameProgram in core/game_program.hpp; the sky directly), as it
// derives from the record, so `Game.paused` reads as before and a part goes
// back to its start by assigning a fresh value (tests/support/fresh_game.hpp
// does that). The player slot, the settings and the save bookkeeping are
// Profiles' own (core/profiles.hpp).
#include <cstdint>
#include <functional>
#include <string>

class AudioIface;
class CinemaIface;
class HostIface;
class PlatformIface;

// The services and seams that tests replace with fakes; null: none.
struct GameSeams {
    // The film player; null until start-up makes it (and in rule tests).
    CinemaIface* cinema = nullptr;
    // The sound service; null in tests and before start-up reaches it.
    AudioIface* audio = nullptr;
    // The platform account service (achievements); null in rule tests.
    PlatformIface* platform = nullptr;
    // The running program: window, current scene, system facts. Null in tests.
    HostIface* host = nullptr;
    // Monotonic milliseconds; tests may replace the clock.
    std::function<int64_t()> tick_source;
};

// The running program's switches and the clocks of what runs now.
struct ProgramState {
    bool paused = false;
    bool attract = false;
    // A travel or sleep runs.
    bool _busy = false;
    // A hit stop runs.
    bool _hit_stop = false;
    // Opacity of the whole-canvas ink rectangle of the top layer, 0 at rest.
    double _fade_alpha = 0.0;
    bool _dev_mode = false;
    bool dev_save = false;
    bool no_quit = false;
    // quit_game ended the run (or would have, without an App).
    bool _quit_done = false;
    double workers_live = 0.0;
    // Wear owed while the whetstone halves it; not saved.
    double _wear_rest = 0.0;
    // Counted on every midnight; the quota check runs with it.
    int midnights = 0;
    // The platform account's user id, "" offline.
    std::string steam_id;
};

// The sky's easing toward the weather.
struct SkyState {
    double _weather_t = 180.0;
    double _cloud_k = 0.0;
    double _rain_k = 0.0;
    std::string _icon_now = "sun";
    std::string _icon_prev = "sun";
    double _icon_t = 1.0;
};
