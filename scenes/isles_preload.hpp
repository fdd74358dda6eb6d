#pragma once
// The isles' big pictures decoded on worker threads while the window, the
// GL context and the title are made, so the title takes input long before
// the isles could be set up on the main thread. Start-up starts it once;
// the first isles scene takes what it decoded (and decodes itself whatever
// is missing or broken, logging as it always does).
//
// The jobs touch no game state, no GL and no log: they read the files at
// paths resolved beforehand and decode them; failures come back as text.
#include <optional>
#include <string>
#include <vector>

#include "engine/image/image.hpp"

class IslesPreload {
public:
    struct Pictures {
        // The drawn pictures, RGBA as a draw-only texture holds them.
        std::optional<eng::Image> bg, water;
        // Terrain kind a pixel (classified) and soil a pixel (from the background).
        std::optional<eng::Image> kinds, soil;
        // What could not be read, for the log; the scene reads those again itself.
        std::vector<std::string> failures;
    };

    // Starts decoding the pictures under `assets_dir` (the folder holding
    // garden_bg.png and its neighbours). Nothing while one is pending.
    static void start(const std::string& assets_dir);
    // Decoding was started and its pictures are not taken yet.
    static bool pending();
    // Every job has finished (nothing pending counts as finished).
    static bool ready();
    // The share of jobs finished, 0 to 1.
    static double progress();
    // The pictures, waiting for jobs still running; nothing when none are pending.
    static std::optional<Pictures> take();
    // Forgets a pending preload (jobs still running finish into nothing).
    static void drop();
};
