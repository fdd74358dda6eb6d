#pragma once
// The engine's own command-line options, taken off before the game sees the
// command line:
//   --headless          no window, the null painter and no sound device
//   --fixed-fps N       (or --fixed-fps=N) every frame steps exactly 1/N s
//   --scene=NAME        the first scene to load
//   --max-frames=N      watchdog: after N frames the run ends with exit code 2
//                       (or --max-frames N)
//   --assets=DIR        where the assets are read from
// A wrong value is refused with a message and ignored, so the default (or
// an earlier good value of the same option) stays. The watchdog is the
// exception: a run asked to end by itself must never run on without it, so
// a wrong --max-frames is an error and the run does not start (exit code 2).
// Everything else is a user argument, kept in order.
#include <string>
#include <vector>

namespace eng {

struct AppOptions {
    static constexpr int MAX_FIXED_FPS = 1000;

    bool headless = false;
    int fixed_fps = 0;        // 0: frame time from the clock
    std::string scene;        // "" : the game's own first scene
    long long max_frames = 0; // 0: no watchdog
    std::string assets_dir;   // "" : the game's default
    std::vector<std::string> user_args;
    // One line per refused option, for the log.
    std::vector<std::string> messages;
    // One line per option so wrong that the run must not start.
    std::vector<std::string> errors;
    bool ok() const { return errors.empty(); }
    // The whole command line in its order, each argument marked as the
    // engine's (values included, refused ones too) or the game's.
    struct Arg { std::string text; bool engine = false; };
    std::string program;
    std::vector<Arg> args;

    static AppOptions parse(const std::vector<std::string>& args_without_program);
    static AppOptions parse(int argc, const char* const* argv);
};

}  // namespace eng
