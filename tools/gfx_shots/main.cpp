// The pictures of the graphics presets that the welcome flow shows
// (gfx_0 to gfx_3): the isles scene drawn in a real window at each preset,
// at one spot by the home isle's dock (the sea, its shore, the dock lamp, the
// palms and the player), once by day and once by night, captured as the
// developer runs capture the window; a stretch of it around the player is
// halved to 137 by 100, the day on the left and the night on the right.
// Each is written as a pixel grid (assets/src/gfx_N.pix, its colours reduced
// to as many as a grid has letters), so the bake makes the game's image of it.
//
//   gfx_shots <output folder> [<folder for the whole frames>]   (needs a display)
//
// To take them again (after the isles scene or the world's light changes):
//   xvfb-run -a -s "-screen 0 1280x720x24" build/gfx_shots assets/src /tmp/gfx
// then rebuild, look at the four pictures on the welcome's GRAPHICS step
// (and the whole frames, day and night per preset, in the second folder)
// and commit the grids.
//
// Exit code 0 when the four were written, 77 when there is no display with
// OpenGL here (the test that runs it counts that as skipped), 1 on failure.
#include "build_paths.hpp"
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/game.hpp"
#include "engine/app/app.hpp"
#include "engine/image/image.hpp"
#include "engine/node/scene_tree.hpp"
#include "hud/hud.hpp"
#include "scenes/garden.hpp"
#include "world/player.hpp"
#include "services/gfx.hpp"
#include "tools/gfx_shots/pix_writer.hpp"

namespace fs = std::filesystem;

namespace {

constexpr int OUT_W = 137, OUT_H = 100;
// The stretch of the canvas that the picture shows, twice its size: the
// player (at the canvas centre) stands in the day half, the night half shows
// the ground and sea beside.
constexpr int PLAYER_AT = 40;
constexpr int SRC_X = 320 - 2 * PLAYER_AT, SRC_Y = 180 - OUT_H;
constexpr double DAY_H = 16.5, NIGHT_H = 21.5;
constexpr double SCENE_T = 40.0;
// Where the player stands, from the dock lamp: the lamp and the sea fall in
// the night half, the palms' shadows and the shore in the day half.
constexpr eng::Vec2 FROM_LAMP{-110, -20};

// The 2 by 2 average of the canvas stretch, as 0xRRGGBBAA.
std::vector<uint32_t> halved(const eng::Image& img) {
    std::vector<uint32_t> out(size_t(OUT_W) * OUT_H);
    for (int y = 0; y < OUT_H; ++y)
        for (int x = 0; x < OUT_W; ++x) {
            unsigned r = 0, g = 0, b = 0;
            for (int j = 0; j < 2; ++j)
                for (int i = 0; i < 2; ++i) {
                    const uint32_t p = img.rgba(SRC_X + 2 * x + i, SRC_Y + 2 * y + j);
                    r += p >> 24;
                    g += (p >> 16) & 0xff;
                    b += (p >> 8) & 0xff;
                }
            out[size_t(y) * OUT_W + x] = ((r / 4) << 24) | ((g / 4) << 16) | ((b / 4) << 8) | 0xffu;
        }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: gfx_shots <output folder>\n");
        return 1;
    }
    const fs::path out_dir = argv[1];
    std::error_code ec;
    fs::create_directories(out_dir, ec);
    // Nothing of the player's: the run's files go to a folder of its own.
    const fs::path user = fs::temp_directory_path() / ("isles_gfx_shots_" + std::to_string(::getpid()));

    eng::AppOptions o;
    eng::App app(o);
    eng::AppConfig cfg;
    cfg.vsync = false;
    cfg.audio = false;
    cfg.title = "Isles presets";
    cfg.window_w = GameCore::VW;
    cfg.window_h = GameCore::VH;
    cfg.assets_dir = ISLES_DATA_DIR "/assets";
    app.init(cfg);
    if (app.headless()) {
        std::fprintf(stderr, "gfx_shots: no display with OpenGL here\n");
        return 77;
    }
    eng::SceneTree& tree = app.tree();
    Garden::register_in(tree);
    tree.add_autoload(&Game);
    Game.set_user_dir(user.string());
    // An option, so no settings of the player's are read or written; the
    // developer runs' mode, so no film, dialog or random weather comes in.
    Game.start_up({"--lang=en"});
    Game._dev_mode = true;
    Game.title_shown = true;
    Game.welcomed = true;
    Game.weather = "clear";
    app.start_scene(GameCore::SCENE_GARDEN);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) app.step_frame(1.0 / 60);
    };
    frames(2);
    auto* g = dynamic_cast<Garden*>(tree.current_scene());
    if (!g || !g->player) {
        std::fprintf(stderr, "gfx_shots: the isles scene did not start\n");
        return 1;
    }
    if (g->hud) g->hud->visible = false;
    const eng::Vec2 spot = g->dock_lamp + FROM_LAMP;
    g->player->place(spot);
    g->cam_f = spot + eng::Vec2{0, -6};
    const fs::path whole = argc > 2 ? fs::path(argv[2]) : fs::path();
    if (!whole.empty()) fs::create_directories(whole, ec);
    // Thirty frames for the levels and the hour to take, ending on the same
    // moment of the scene's clock each time, so the waves and the swaying
    // palms stand alike and two presets differ only by what the preset does.
    auto settle = [&] {
        g->time = SCENE_T;
        frames(30);
    };
    auto take = [&](int preset, const char* when) {
        const eng::Image img = app.capture();
        if (!whole.empty()) img.save_png((whole / ("gfx_" + std::to_string(preset) + "_" + when + ".png")).string());
        return halved(img);
    };

    int code = 0;
    std::vector<std::vector<uint32_t>> pictures;
    for (int preset = 0; preset < 4 && code == 0; ++preset) {
        Game.gfx->set_preset(preset);
        Game.clock_h = DAY_H;
        settle();
        const std::vector<uint32_t> day = take(preset, "day");
        Game.clock_h = NIGHT_H;
        settle();
        const std::vector<uint32_t> night = take(preset, "night");
        std::vector<uint32_t> pic = day;
        for (int y = 0; y < OUT_H; ++y)
            for (int x = OUT_W / 2; x < OUT_W; ++x) pic[size_t(y) * OUT_W + x] = night[size_t(y) * OUT_W + x];
        const std::string name = "gfx_" + std::to_string(preset);
        const std::string text = gfx_shots::pix_text(pic, OUT_W, OUT_H,
                                                     "The isles at graphics preset " + std::to_string(preset) +
                                                         ", day on the left and night on the right (tools/gfx_shots)");
        std::ofstream f(out_dir / (name + ".pix"), std::ios::trunc);
        f << text;
        if (!f) {
            std::fprintf(stderr, "gfx_shots: cannot write %s\n", (out_dir / (name + ".pix")).string().c_str());
            code = 1;
        }
        pictures.push_back(std::move(pic));
        std::printf("GFX %s written\n", name.c_str());
    }
    // Two presets that look alike mean the levels did not reach the picture.
    for (size_t i = 1; i < pictures.size(); ++i)
        if (pictures[i] == pictures[i - 1]) {
            std::fprintf(stderr, "gfx_shots: presets %zu and %zu gave the same picture\n", i - 1, i);
            code = 1;
        }
    tree.set_scene(nullptr);
    tree.remove_autoload(&Game);
    Game._end_services();
    fs::remove_all(user, ec);
    return code;
}
