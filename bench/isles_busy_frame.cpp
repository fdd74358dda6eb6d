// The isles scene's busy frame on the baked isles, at the highest graphics
// level: six trees on fire by the hut, five mill workers at work, rain at a
// strength that still lets fires burn, the land at the highest harm stage
// (the dry shader on the ground and every tree, blight and haze), and BARA
// erupted with ash.
//
// Figures: CPU time per frame of the scene's update (its own frame and the
// common update) plus building the draw list and planning every pass as
// the painter makes it, against the world framework's 1 ms budget; the
// draw calls per frame.
#include "build_paths.hpp"
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "core/game.hpp"
#include "engine/io/paths.hpp"
#include "engine/node/scene_tree.hpp"
#include "engine/os/rng.hpp"
#include "engine/video/frame_renderer.hpp"
#include "engine/video/null_painter.hpp"
#include "hud/hud.hpp"
#include "scenes/garden.hpp"
#include "scenes/garden_systems.hpp"
#include "services/gfx.hpp"
#include "world/player.hpp"

namespace {

struct BusyIsles {
    std::unique_ptr<eng::SceneTree> tree;
    std::unique_ptr<Gfx> gfx;
    Garden* g = nullptr;
    std::vector<int> fires;

    BusyIsles() {
        eng::paths::set_assets_root(std::string(ISLES_DATA_DIR) + "/assets");
        Game._reset_state();
        Game.title_shown = Game.welcomed = true;
        Game._dev_mode = true;   // no talks opening by themselves
        Game.goal = 28;          // harm stage 4
        Game.flags.insert("erupted");
        Game.flags.insert("ash_seen");
        Game.flags.insert("mill");
        Game.mill_workers = 5;
        Game.clock_h = 9.0;
        Game._rain_k = 0.3;
        Game._setup_text();
        eng::Rng::global().seed(11);
        gfx = std::make_unique<Gfx>();
        gfx->set_preset(3);
        Game.gfx = gfx.get();
        tree = std::make_unique<eng::SceneTree>();
        tree->add_autoload(&Game);
        g = static_cast<Garden*>(tree->set_scene(std::make_unique<Garden>(), GameCore::SCENE_GARDEN));
        if (g->hud) g->hud->_set_menu("");
        const eng::Vec2 at = g->home_pt + eng::Vec2(60, 40);
        g->place_player(at);
        for (TreeRecord& t : g->trees) {
            if (fires.size() >= 6) break;
            const eng::Vec2 d = t.pos - at;
            if (t.felled || t.v < 1 || t.v > 9 || std::abs(d.x) > 260 || std::abs(d.y) > 140) continue;
            if (g->sys().fire->ignite(t.idx)) fires.push_back(t.idx);
        }
        for (int i = 0; i < 180; ++i) step();
    }
    ~BusyIsles() {
        tree->set_scene(nullptr);
        tree->remove_autoload(&Game);
        tree.reset();
        Game.gfx = nullptr;
        Game._reset_state();
    }
    void step() {
        for (int i : fires) g->sys().fire->restore(i, 20, 5);   // they keep burning
        Game._rain_k = 0.3;
        tree->step(1.0 / 60);
    }
};

void BM_IslesSceneBusyFrame(benchmark::State& state) {
    BusyIsles b;
    eng::Canvas c;
    eng::NullPainter painter;
    eng::FrameRenderer fr(eng::FrameRenderer::world_then_screen());
    for (auto _ : state) {
        b.step();
        c.clear();
        b.tree->draw(c);
        painter.begin_frame();
        fr.render(painter, c, 1, eng::Color(0, 0, 0, 1));
        benchmark::DoNotOptimize(painter.stats().draw_calls);
    }
    state.counters["draw_calls"] = painter.stats().draw_calls;
    state.counters["fires"] = double(b.g->sys().fire->burning().size());
    state.counters["workers"] = double(b.g->sys().mill->workers.size());
    state.counters["harm_stage"] = Game.harm_stage();
    state.counters["budget_ms"] = 1.0;
    static bool told = false;
    if (!told) {
        told = true;
        std::printf("isles busy frame: %zu fires, %zu workers, rain %.2f, harm stage %d, %d draw calls\n",
                    b.g->sys().fire->burning().size(), b.g->sys().mill->workers.size(), Game.env().rain,
                    Game.harm_stage(), painter.stats().draw_calls);
    }
}
BENCHMARK(BM_IslesSceneBusyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
