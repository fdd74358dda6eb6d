// The isles scene on the baked isles, headless, at the highest graphics
// level, the player walking among the palms of LINDUNG by the hut.
//
// Figures: CPU time per frame of the scene's frame (trees, hens, sites,
// ambience, the common update) plus building the draw list and the painter's
// plan; budget 1 ms. The draw calls per frame. And, once, the time the scene
// takes to start and the process's resident and peak size after it; budget
// 64 MB for the whole game with the isles loaded (this program holds the
// benchmark library beside it, so its figure runs a little over the game's).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "bench_game.hpp"
#include "scenes/garden.hpp"
#include "world/player.hpp"

namespace {

using bench::peak_mb;
using bench::rss_mb;

struct Isles : bench::Stage {
    Garden* g = nullptr;
    double start_ms = 0;

    Isles() {
        Game._dev_mode = true;
        Game.clock_h = 17.5;
        const auto t0 = std::chrono::steady_clock::now();
        g = static_cast<Garden*>(tree->set_scene(std::make_unique<Garden>(), GameCore::SCENE_GARDEN));
        start_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        g->player->place(g->home_pt + eng::Vec2{40, 60});
        tree->step(1.0 / 60);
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
    bench::Frame frame(1);
    for (auto _ : state) {
        b.tree->step(1.0 / 60);
        frame.draw(*b.tree);
    }
    state.counters["draw_calls"] = frame.draw_calls();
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
