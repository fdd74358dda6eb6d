// What each graphics preset costs a frame: the isles scene in a real window
// at its busiest view (the player where the view holds the most trees,
// sixteen of them burning, rain at the strongest that still lets fires burn),
// drawn N frames at each preset in turn, over a few rounds; the wall time of
// those frames, finished on the GPU before the clock stops, is printed in
// milliseconds a frame (the median of the rounds), with each preset's share
// of ULTRA's.
//
//   preset_cost [frames [rounds [folder]]]   (needs a display; 60 frames, 5 rounds)
// With a folder, the last frame of each preset is saved there as it was
// drawn ("cost_LOW.png" ...), to look at what the figure bought.
//
// Run by hand in a 1280x720 window on the software renderer, as a laptop
// without a graphics card draws:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/preset_cost
// Prints lines "PRESET LOW      12.34 ms/frame  0.45x ULTRA" and so on.
// Exit code 0, 77 without a display with OpenGL, 1 when the scene did not start.
#include "build_paths.hpp"
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <unistd.h>

#include "core/game.hpp"
#include "dev/isles_spots.hpp"
#include "engine/app/app.hpp"
#include "engine/image/image.hpp"
#include "engine/node/scene_tree.hpp"
#include "engine/os/rng.hpp"
#include "hud/hud.hpp"
#include "scenes/garden.hpp"
#include "scenes/garden_systems.hpp"
#include "services/gfx.hpp"
#include "world/player.hpp"

namespace fs = std::filesystem;

namespace {

constexpr int FIRES = 16;
constexpr double RAIN = 0.4;
constexpr std::array<const char*, 4> NAMES = {"LOW", "MEDIUM", "HIGH", "ULTRA"};

}  // namespace

int main(int argc, char** argv) {
    const int frames_per = argc > 1 ? std::max(10, std::atoi(argv[1])) : 60;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const fs::path shots = argc > 3 ? fs::path(argv[3]) : fs::path();
    std::error_code ec;
    if (!shots.empty()) fs::create_directories(shots, ec);
    const fs::path user = fs::temp_directory_path() / ("isles_preset_cost_" + std::to_string(::getpid()));

    eng::AppOptions o;
    eng::App app(o);
    eng::AppConfig cfg;
    cfg.vsync = false;
    cfg.audio = false;
    cfg.title = "Isles preset cost";
    cfg.window_w = 1280;
    cfg.window_h = 720;
    cfg.assets_dir = ISLES_DATA_DIR "/assets";
    app.init(cfg);
    if (app.headless()) {
        std::fprintf(stderr, "preset_cost: no display with OpenGL here\n");
        return 77;
    }
    eng::SceneTree& tree = app.tree();
    Garden::register_in(tree);
    tree.add_autoload(&Game);
    Game.set_user_dir(user.string());
    // An option, so no settings of the player's are read or written; the
    // developer runs' mode, so no film, dialog or random weather comes in.
    Game.start_up({"--lang=en", "--offline"});
    Game._dev_mode = true;
    Game.title_shown = true;
    Game.welcomed = true;
    Game.clock_h = 9.0;
    eng::Rng::global().seed(11);
    app.start_scene(GameCore::SCENE_GARDEN);
    app.set_vsync(false);
    app.set_fps_cap(0);
    auto* g = dynamic_cast<Garden*>(tree.current_scene());
    if (!g || !g->player) {
        std::fprintf(stderr, "preset_cost: the isles scene did not start\n");
        return 1;
    }
    if (g->hud) g->hud->_set_menu("");
    const eng::Vec2 at = isles_spots::densest_view(*g);
    g->place_player(at);
    g->cam_f = at;
    const std::vector<int> fires = isles_spots::light_fires_near(*g, at, FIRES);
    auto frame = [&] {
        for (int i : fires) g->sys().fire->restore(i, 20, 5);   // they keep burning
        Game._rain_k = RAIN;
        app.step_frame(1.0 / 60);
    };
    for (int i = 0; i < 60; ++i) frame();
    const eng::Vec2 win = app.window_size();
    std::printf("PRESET view: %d trees, %zu fires, rain %.1f, window %dx%d, %s\n",
                isles_spots::trees_in(*g, g->cam.view_rect()), g->sys().fire->burning().size(), RAIN, int(win.x), int(win.y),
                app.adapter_name().c_str());

    // Rounds over the four presets in turn, the median of each kept: a busy
    // machine slows one stretch, not every round of one preset.
    std::array<std::vector<double>, 4> runs;
    std::array<int, 4> scale{};
    for (int r = 0; r < rounds; ++r)
        for (int p = 0; p < 4; ++p) {
            Game.gfx->set_preset(p);
            for (int i = 0; i < 20; ++i) frame();   // the levels take, the targets are made
            glFinish();
            const auto t0 = std::chrono::steady_clock::now();
            for (int i = 0; i < frames_per; ++i) frame();
            glFinish();
            runs[size_t(p)].push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / frames_per);
            scale[size_t(p)] = app.render_scale();
            if (!shots.empty() && r == 0)
                app.capture_full().save_png((shots / ("cost_" + std::string(NAMES[size_t(p)]) + ".png")).string());
        }
    std::array<double, 4> ms{};
    for (int p = 0; p < 4; ++p) {
        std::vector<double>& v = runs[size_t(p)];
        std::sort(v.begin(), v.end());
        ms[size_t(p)] = v[v.size() / 2];
    }
    for (int p = 0; p < 4; ++p)
        std::printf("PRESET %-7s %7.2f ms/frame  %.2fx ULTRA  render scale %d\n", NAMES[size_t(p)], ms[size_t(p)],
                    ms[3] > 0 ? ms[size_t(p)] / ms[3] : 0.0, scale[size_t(p)]);
    std::fflush(stdout);
    tree.set_scene(nullptr);
    tree.remove_autoload(&Game);
    Game._end_services();
    fs::remove_all(user, ec);
    return 0;
}
