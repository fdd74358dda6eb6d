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

constexpr int FIRES = 16;        // fire spreads to this many at once
constexpr double RAIN = 0.4;     // the strongest rain fires still burn in
constexpr double VIEW_W = 640, VIEW_H = 360;

int trees_in(const Garden& g, const eng::Rect2& view) {
    int n = 0;
    for (const TreeRecord& t : g.trees)
        if (!t.felled && view.has_point(t.pos)) ++n;
    return n;
}

// The standing point whose view holds the most trees, on a 16 px grid.
eng::Vec2 densest_view(Garden& g) {
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const TreeRecord& t : g.trees) {
        x0 = std::min(x0, t.pos.x); y0 = std::min(y0, t.pos.y);
        x1 = std::max(x1, t.pos.x); y1 = std::max(y1, t.pos.y);
    }
    std::vector<std::pair<int, eng::Vec2>> spots;
    for (double y = y0; y <= y1; y += 16)
        for (double x = x0; x <= x1; x += 16) {
            const eng::Vec2 p(x, y);
            spots.push_back({trees_in(g, eng::Rect2(p - eng::Vec2(VIEW_W, VIEW_H) / 2, {VIEW_W, VIEW_H})), p});
        }
    std::stable_sort(spots.begin(), spots.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [n, p] : spots)
        if (g.can_stand(p)) return p;
    return g.home_pt + eng::Vec2(60, 40);
}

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
        const eng::Vec2 at = densest_view(*g);
        g->place_player(at);
        // The trees nearest the player burn, so every fire is in view.
        std::vector<std::pair<double, int>> near;
        for (const TreeRecord& t : g->trees) {
            const eng::Vec2 d = t.pos - at;
            if (t.felled || t.v < 1 || t.v > 9 || std::abs(d.x) > 300 || std::abs(d.y) > 160) continue;
            near.push_back({d.length(), t.idx});
        }
        std::sort(near.begin(), near.end());
        for (const auto& [d, i] : near) {
            if (int(fires.size()) >= FIRES) break;
            if (g->sys().fire->ignite(i)) fires.push_back(i);
        }
        for (int i = 0; i < 180; ++i) step();
        in_view = trees_in(*g, g->cam.view_rect());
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
    eng::Canvas c;
    eng::NullPainter painter;
    eng::FrameRenderer fr(eng::FrameRenderer::world_then_screen());
    for (auto _ : state) {
        b.step();
        c.clear();
        b.tree->draw(c);
        painter.begin_frame();
        fr.render(painter, c, 2, eng::Color(0, 0, 0, 1));   // render scale 2, as ULTRA draws
        benchmark::DoNotOptimize(painter.stats().draw_calls);
    }
    state.counters["draw_calls"] = painter.stats().draw_calls;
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
                    RAIN, Game.harm_stage(), painter.stats().draw_calls);
    }
}
BENCHMARK(BM_IslesSceneBusyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
