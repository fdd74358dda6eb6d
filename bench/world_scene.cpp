// The world framework's busiest frame on the test world, at the highest
// graphics level: 400 depth-sorted sprites of interleaved kinds (trees,
// crates, people, column-sliced huts) with their cast and contact shadows,
// 60 particles, the water, rain, lamps, the post-processing and the HUD.
//
// Figures: CPU time per frame of the world's update (the scene's frame and
// update_common) plus building the draw list (the tree's drawing, the depth
// sort and culling, and the plan of every pass as the painter makes it);
// budget 1 ms. And the draw calls per frame, batched through the atlas.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "bench_game.hpp"
#include "engine/video/draw_plan.hpp"
#include "tests/support/test_world.hpp"

namespace {

constexpr int SPRITES = 400, PARTICLES = 60;

// The test world filled to the busiest frame.
struct Busy : bench::Stage {
    TestWorld* w = nullptr;
    int sprites = 0;

    Busy() : bench::Stage(3, test_world::assets_root()) {
        Game.clock_h = 17.0;
        Game._rain_k = 0.5;
        auto tw = std::make_unique<TestWorld>();
        tw->empty = true;
        w = static_cast<TestWorld*>(tree->set_scene(std::move(tw), "bench"));
        w->stand_anywhere = true;
        // A grid over the view: four kinds in turn, so no two neighbours in
        // the drawing order share a kind.
        const eng::Rect2 v = w->cam.view_rect();
        for (int i = 0; sprites < SPRITES; ++i) {
            const double x = v.pos.x + 12 + (i % 25) * 25.0 + (i / 25 % 2) * 12;
            const double y = v.pos.y + 24 + (i / 25) * 21.0;
            const eng::Vec2 p{x, y};
            switch (i % 4) {
                case 0: w->add_tree(p); ++sprites; break;
                case 1: {
                    Sprite2D* s = w->add_sprite("tw_crate", p, {-8, -13});
                    w->add_shadow_ellipse(p + eng::Vec2{2, 0}, 8, 2);
                    w->add_projected_shadow(s, {16, 14}, {8, 13}, 2);
                    ++sprites;
                    break;
                }
                case 2: {
                    Node2D* n = w->add_npc(test_world::NPC_KIND, p);
                    w->add_npc_shadow(p + eng::Vec2{3, 0});
                    static_cast<Sprite2D*>(n->children().front().get())->frame = i % 12;
                    ++sprites;
                    break;
                }
                default:
                    if (i % 16 == 3) {
                        w->add_iso_sliced("tw_hut", p - eng::Vec2{24, 38}, p + eng::Vec2{-20, -4}, p,
                                          p + eng::Vec2{20, -4});
                    } else {
                        w->add_tree(p);
                    }
                    ++sprites;
            }
        }
        for (int i = 0; i < 6; ++i) w->add_light(nullptr, v.pos + eng::Vec2{60.0 + 100 * i, 120}, 46, 0.85);
        w->add_light(w->player, {5, -10}, 58, 0.95);
        w->add_player_reflection();
        keep_particles();
        tree->step(1.0 / 60);
    }
    void keep_particles() {
        int alive = 0;
        for (const auto& p : w->parts) alive += p.kind == "dot" && p.life > 50;
        for (int i = alive; i < PARTICLES; ++i) {
            Particle p;
            p.p = w->cam.screen_center() + eng::Vec2{double(i * 7 % 300) - 150, double(i * 13 % 160) - 80};
            p.v = {4, -3};
            p.life = 1e6;
            p.low = i % 3 == 0;
            p.c = GameCore::GOLD;
            w->add_particle(p);
        }
    }
};

void BM_WorldSceneFrame(benchmark::State& state) {
    Busy b;
    bench::Frame frame(1);
    for (auto _ : state) {
        b.tree->step(1.0 / 60);
        frame.draw(*b.tree);
    }
    const eng::PainterStats& s = frame.painter.stats();
    state.counters["draw_calls"] = s.draw_calls;
    state.counters["sprites"] = b.sprites;
    state.counters["sorted_drawn"] = double(b.w->ysort->last_list().drawn());
    state.counters["particles"] = double(b.w->parts.size());
    state.counters["budget_ms"] = 1.0;
    // The draw calls by layer, once: where the frame's batches go.
    static bool told = false;
    if (told) return;
    told = true;
    std::map<int, int> by_layer;
    eng::DrawPlan plan;
    plan.build(frame.canvas.commands());
    for (const auto& bt : plan.batches) ++by_layer[bt.layer];
    std::printf("world scene frame: %d draw calls (%zu requests) for %d sorted sprites, %zu particles;",
                s.draw_calls, frame.canvas.commands().size(), b.sprites, b.w->parts.size());
    for (auto [l, n] : by_layer) std::printf(" layer %d: %d", l, n);
    std::printf("\n");
}
BENCHMARK(BM_WorldSceneFrame)->Unit(benchmark::kMillisecond);

// The world alone, without the HUD: what the world framework itself costs.
void BM_WorldSceneUpdateOnly(benchmark::State& state) {
    Busy b;
    for (auto _ : state) {
        b.tree->step(1.0 / 60);
        benchmark::DoNotOptimize(b.w->time);
    }
}
BENCHMARK(BM_WorldSceneUpdateOnly)->Unit(benchmark::kMillisecond);

}  // namespace
