// The isles scene's worst frame on the baked isles, at the highest graphics
// level and render scale 2: the player where the view holds the most trees,
// sixteen of them on fire at once (as many as fire spreads to), five mill
// workers at work, rain at the strongest that still lets fires burn, the land
// at the highest harm stage (the dry shader on the ground and every tree,
// blight and haze), and BARA erupted with ash. The game is started as the
// program starts it, so its own services step with the scene.
//
// Figures: CPU time per frame of the scene's update (its own frame and the
// common update) plus building the draw list and planning every pass as
// the painter makes it, against the world framework's 1 ms budget; the
// draw calls per frame, the trees in view.
#include "build_paths.hpp"
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "bench_game.hpp"
#include "core/game.hpp"
#include "dev/isles_spots.hpp"
#include "engine/io/paths.hpp"
#include "engine/node/scene_tree.hpp"
#include "engine/os/rng.hpp"
#include "hud/hud.hpp"
#include "scenes/garden.hpp"
#include "scenes/garden_systems.hpp"
#include "services/gfx.hpp"
#include "world/player.hpp"

namespace {

constexpr int FIRES = 16;        // fire spreads to this many at once
constexpr double RAIN = 0.4;     // the strongest rain fires still burn in

struct BusyIsles {
    std::unique_ptr<eng::SceneTree> tree;
    std::filesystem::path user_dir;
    Garden* g = nullptr;
    std::vector<int> fires;
    int in_view = 0;

    BusyIsles() {
        eng::paths::set_assets_root(std::string(ISLES_DATA_DIR) + "/assets");
        // A user folder of its own, so the run reads and writes no player's settings.
        char tmpl[] = "/tmp/isles_busy_XXXXXX";
        if (const char* d = mkdtemp(tmpl)) user_dir = d;
        Game._reset_state();
        Game.set_user_dir(user_dir.string());
        tree = std::make_unique<eng::SceneTree>();
        tree->add_autoload(&Game);
        Game.start_up({"--offline", "--gfx=3"});
        Game.title_shown = Game.welcomed = true;
        Game._dev_mode = true;   // no talks opening by themselves
        Game.goal = 28;          // harm stage 4
        Game.flags.insert("erupted");
        Game.flags.insert("ash_seen");
        Game.flags.insert("mill");
        Game.mill_workers = 5;
        Game.clock_h = 9.0;
        Game._rain_k = RAIN;
        eng::Rng::global().seed(11);
        g = static_cast<Garden*>(tree->set_scene(std::make_unique<Garden>(), GameCore::SCENE_GARDEN));
        if (g->hud) g->hud->_set_menu("");
        const eng::Vec2 at = isles_spots::densest_view(*g);
        g->place_player(at);
        fires = isles_spots::light_fires_near(*g, at, FIRES);
        for (int i = 0; i < 180; ++i) step();
        in_view = isles_spots::trees_in(*g, g->cam.view_rect());
    }
    ~BusyIsles() {
        tree->set_scene(nullptr);
        Game._end_services();
        tree->remove_autoload(&Game);
        tree.reset();
        Game._reset_state();
        Game.set_user_dir("");
        std::error_code ec;
        if (!user_dir.empty()) std::filesystem::remove_all(user_dir, ec);
    }
    void step() {
        for (int i : fires) g->sys().fire->restore(i, 20, 5);   // they keep burning
        Game._rain_k = RAIN;
        tree->step(1.0 / 60);
    }
};

void BM_IslesSceneBusyFrame(benchmark::State& state) {
    BusyIsles b;
    bench::Frame frame(2);   // render scale 2, as ULTRA draws
    for (auto _ : state) {
        b.step();
        frame.draw(*b.tree);
    }
    state.counters["draw_calls"] = frame.draw_calls();
    state.counters["fires"] = double(b.g->sys().fire->burning().size());
    state.counters["workers"] = double(b.g->sys().mill->workers.size());
    state.counters["harm_stage"] = Game.harm_stage();
    state.counters["trees_in_view"] = b.in_view;
    state.counters["budget_ms"] = 1.0;
    static bool told = false;
    if (!told) {
        told = true;
        std::printf("isles busy frame: %d trees in view, %zu fires, %zu workers, rain %.2f, harm stage %d, "
                    "%d draw calls\n",
                    b.in_view, b.g->sys().fire->burning().size(), b.g->sys().mill->workers.size(),
                    RAIN, Game.harm_stage(), frame.draw_calls());
    }
}
BENCHMARK(BM_IslesSceneBusyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
