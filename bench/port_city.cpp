// The harbour city on the baked city at the highest graphics level.
//
// Figures: the street graph's build slices (each stops after the row that
// passes 2 ms: the longest slice and the slices a whole build takes), and a
// city frame with every walker and the three cars moving, the player on the
// busiest corner (the plaza by the depot), by evening with the lamps lit:
// CPU time of the scene's frame plus building the draw list and the plan of
// every pass, against the world framework's budget of 1 ms, with its draw calls.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include "bench_game.hpp"
#include "scenes/port_scene.hpp"
#include "world/player.hpp"
#include "world/ysort.hpp"

namespace {

struct City : bench::Stage {
    PortScene* city = nullptr;

    City() {
        Game.clock_h = 17.6;
        PortScene::register_in(*tree);
        tree->change_scene(GameCore::SCENE_PORT);
        tree->step(0.0);
        city = dynamic_cast<PortScene*>(tree->current_scene());
        if (city && city->data_ok) city->place_player(city->t2s(21.5, 13.8));
        tree->step(1.0 / 60);
    }
};

void BM_StreetGraphSlices(benchmark::State& state) {
    City c;
    if (!c.city || !c.city->data_ok) {
        state.SkipWithError("the city did not build");
        return;
    }
    double longest_ms = 0;
    int slices = 0, builds = 0;
    for (auto _ : state) {
        StreetGraph& g = c.city->_streets;
        g.reset(c.city->WW, c.city->WH, PortScene::GUIDE_STEP);
        ++builds;
        while (!g.done()) {
            const auto t0 = std::chrono::steady_clock::now();
            g.build_step([&](eng::Vec2 p) { return c.city->can_stand(p); }, {}, PortScene::GRAPH_BUDGET_US);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            longest_ms = std::max(longest_ms, ms);
            ++slices;
        }
        benchmark::DoNotOptimize(g.point_count());
    }
    state.counters["longest_slice_ms"] = longest_ms;
    state.counters["slices_per_build"] = double(slices) / std::max(1, builds);
    state.counters["cells"] = double(c.city->_streets.rows() * c.city->_streets.cols());
    state.counters["budget_ms"] = 2.0;
    std::printf("street graph: %d x %d cells, %zu standable, %.1f slices a build, longest slice %.3f ms (budget 2 ms)\n",
                c.city->_streets.cols(), c.city->_streets.rows(), c.city->_streets.point_count(),
                double(slices) / std::max(1, builds), longest_ms);
}
BENCHMARK(BM_StreetGraphSlices)->Unit(benchmark::kMillisecond);

void BM_CityFrame(benchmark::State& state) {
    City c;
    if (!c.city || !c.city->data_ok) {
        state.SkipWithError("the city did not build");
        return;
    }
    bench::Frame frame(1);
    for (auto _ : state) {
        c.tree->step(1.0 / 60);
        frame.draw(*c.tree);
    }
    int shown = 0;
    for (const auto& w : c.city->walkers) shown += w.node && w.node->visible;
    state.counters["draw_calls"] = frame.draw_calls();
    state.counters["walkers_shown"] = shown;
    state.counters["cars"] = double(c.city->cars.size());
    state.counters["sorted_drawn"] = double(c.city->ysort->last_list().drawn());
    state.counters["budget_ms"] = 1.0;
}
BENCHMARK(BM_CityFrame)->Unit(benchmark::kMillisecond);

}  // namespace
