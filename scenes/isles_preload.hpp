#pragma once
// The isles' big files read and decoded on worker threads while the game
// starts up and the title comes up, so the title waits for none of them.
// Start-up starts it once the window is made; the first isles scene takes
// what was read (and reads itself whatever is missing or broken, logging as
// it always does).
//
// The jobs touch no game state, no GL and no log: they read files at paths
// resolved beforehand and decode them; failures come back as text.
#include <atomic>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "engine/image/image.hpp"
#include "engine/image/index_file.hpp"
#include "scenes/garden_ground.hpp"

class IslesPreload {
public:
    struct Pictures {
        // The background's indices and palette, from the bake's index file.
        std::optional<eng::IndexedPixels> bg;
        // The water mask's red channel, one byte a pixel.
        std::optional<eng::Image> water;
        // The ground file's kinds and soil.
        std::optional<garden::Ground> ground;
        // What could not be read, for a look in tests; the scene reads those again itself.
        std::vector<std::string> failures;
    };

    // Starts reading the files under `assets_dir` (the folder holding
    // garden_bg.idx and its neighbours). Nothing while one is pending.
    static void start(const std::string& assets_dir);
    // Reading was started and its results are not taken yet.
    static bool pending();
    // Every job has finished (nothing pending counts as finished).
    static bool ready();
    // The share of jobs finished, 0 to 1.
    static double progress();
    // The results, waiting for jobs still running; nothing when none are pending.
    static std::optional<Pictures> take();
    // Forgets a pending preload (jobs still running finish into nothing).
    static void drop();

    // One job's body: whatever it does, even throwing (out of memory while
    // decoding), it counts itself finished, so the wait behind the curtain
    // ends; a throw comes back as a failure whose file the scene reads itself.
    template <class T, class F>
    static std::optional<T> run_job(std::string& why, std::atomic<int>& finished, F&& body) {
        std::optional<T> out;
        try {
            out = body();
        } catch (const std::exception& e) {
            out.reset();
            why = std::string("reading stopped: ") + e.what();
        } catch (...) {
            out.reset();
            why = "reading stopped";
        }
        finished.fetch_add(1);
        return out;
    }
};
