#pragma once
// The global Game as a program that just started leaves it, for a test's set-up
// and tear-down: the run reset (_reset_state), and beside it every field a
// test may have changed that a reset keeps (the running program's switches,
// the sky, the profile and settings, the save bookkeeping) back at its
// starting value, and no services. A test then puts in the fakes it needs.
//
// Services that start-up makes (input manager, touch controls, graphics) are
// freed by Game._end_services(); the text kit and asset caches are left to
// the text fixtures.
#include "core/game.hpp"

inline void fresh_game() {
    Game.cinema = nullptr;
    Game.audio = nullptr;
    Game.platform = nullptr;
    Game.host = nullptr;
    Game._cfg_input = Game._cfg_graphics = nullptr;
    Game.file_ops = nullptr;
    Game.tick_source = nullptr;
    Game._reset_state();
    // The running program.
    Game.paused = Game.attract = false;
    Game._busy = Game._hit_stop = false;
    Game._fade_alpha = 0.0;
    Game._dev_mode = Game.dev_save = Game.no_quit = false;
    Game._quit_done = false;
    Game.workers_live = 0.0;
    Game._wear_rest = 0.0;
    Game.midnights = 0;
    // The sky's easing, kept by a reset.
    Game._cloud_k = Game._rain_k = 0.0;
    Game._weather_t = 180.0;
    Game._icon_now = Game._icon_prev = "sun";
    Game._icon_t = 1.0;
    // The profile and the settings.
    Game.profile = -1;
    Game.profile_name.clear();
    Game.steam_id.clear();
    Game.music_on = Game.sound_on = Game.shake_on = true;
    Game.lang = "en";
    Game.welcomed = false;
    // The bookkeeping of the last save.
    Game.save_requests = 0;
    Game._save_tick_ms = 0;
    Game._saved_sig = 0;
    Game._autosave_t = 0.0;
    Game.saved_flash = 0.0;
    Game.save_fail_flash = 0.0;
    Game._save_failing = false;
    Game._cfg_skipped = false;
}
