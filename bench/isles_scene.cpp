// The isles scene on the baked isles, headless, at the highest graphics
// level, the player walking among the palms of LINDUNG by the hut.
//
// Figures: CPU time per frame of the scene's frame (trees, hens, sites,
// ambience, the common update) plus building the draw list and the painter's
// plan; budget 1 ms. The draw calls per frame. And, once, the time the scene
// takes to start and the process's resident and peak size after it; budget
// 64 MB for the whole game with the isles loaded (this program holds the
// benchmark library beside it, so its figure runs a little over the game's).
#include "build_paths.hpp"
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>

#include "core/game.hpp"
#include "engine/io/paths.hpp"
#include "engine/node/scene_tree.hpp"
#include "engine/video/frame_renderer.hpp"
#include "engine/video/null_painter.hpp"
#include "scenes/garden.hpp"
#include "services/gfx.hpp"
#include "world/player.hpp"

namespace {

double rss_mb() {
    std::ifstream in("/proc/self/statm");
    long pages = 0, resident = 0;
    in >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double peak_mb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

struct Isles {
    std::unique_ptr<eng::SceneTree> tree;
    std::unique_ptr<Gfx> gfx;
    Garden* g = nullptr;
    double start_ms = 0;

    Isles() {
        eng::paths::set_assets_root(std::string(ISLES_DATA_DIR) + "/assets");
        Game._reset_state();
        Game.title_shown = Game.welcomed = true;
        Game._dev_mode = true;
        Game.clock_h = 17.5;
        Game._setup_text();
        gfx = std::make_unique<Gfx>();
        gfx->set_preset(3);
        Game.gfx = gfx.get();
        tree = std::make_unique<eng::SceneTree>();
        tree->add_autoload(&Game);
        const auto t0 = std::chrono::steady_clock::now();
        g = static_cast<Garden*>(tree->set_scene(std::make_unique<Garden>(), GameCore::SCENE_GARDEN));
        start_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        g->player->place(g->home_pt + eng::Vec2{40, 60});
        tree->step(1.0 / 60);
    }
    ~Isles() {
        tree->set_scene(nullptr);
        tree->remove_autoload(&Game);
        tree.reset();
        Game.gfx = nullptr;
        Game._reset_state();
    }
};

void BM_IslesFrame(benchmark::State& state) {
    Isles b;
    static bool told = false;
    if (!told) {
        told = true;
        std::printf("isles scene start: %.1f ms, %zu trees; resident %.1f MB, peak %.1f MB (budget 64 MB)\n",
                    b.start_ms, b.g->trees.size(), rss_mb(), peak_mb());
    }
    eng::Canvas c;
    eng::NullPainter painter;
    eng::FrameRenderer fr(eng::FrameRenderer::world_then_screen());
    for (auto _ : state) {
        b.tree->step(1.0 / 60);
        c.clear();
        b.tree->draw(c);
        painter.begin_frame();
        fr.render(painter, c, 1, eng::Color(0, 0, 0, 1));
        benchmark::DoNotOptimize(painter.stats().draw_calls);
    }
    state.counters["draw_calls"] = painter.stats().draw_calls;
    state.counters["trees"] = double(b.g->trees.size());
    state.counters["budget_ms"] = 1.0;
}
BENCHMARK(BM_IslesFrame)->Unit(benchmark::kMillisecond);

// The standing test the body and every placement search lean on.
void BM_IslesCanStand(benchmark::State& state) {
    Isles b;
    const eng::Vec2 at = b.g->home_pt + eng::Vec2{40, 60};
    int i = 0, yes = 0;
    for (auto _ : state) {
        const eng::Vec2 p = at + eng::Vec2{double(i % 97) - 48, double(i % 53) - 26};
        yes += b.g->can_stand(p);
        ++i;
    }
    benchmark::DoNotOptimize(yes);
}
BENCHMARK(BM_IslesCanStand);

}  // namespace
