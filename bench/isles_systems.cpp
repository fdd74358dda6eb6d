// The isles' own systems on the baked world.
// Figures:
// - the guide grid built in slices of 3 ms (the background build) and 6 ms
//   (after a mend): the longest slice, the number of slices, the whole build;
// - one guide plan toward a target behind an unmended bridge (the search that
//   cannot reach its end);
// - the bridge scan of the whole terrain-kind image at set-up;
// - a busy frame of the systems: 6 fires with their flames, 5 workers, rain
//   strength on, the land at the highest harm stage (blight and haze), BARA
//   erupted with ash; the CPU time of their update plus building their draw
//   list, against the world framework's 1 ms budget for a frame.
#include "build_paths.hpp"
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include "core/game.hpp"
#include "engine/video/canvas.hpp"
#include "scenes/garden_files.hpp"
#include "scenes/isles_bridges.hpp"
#include "scenes/isles_fire.hpp"
#include "scenes/isles_guide.hpp"
#include "scenes/isles_harm.hpp"
#include "scenes/isles_mill.hpp"
#include "scenes/isles_volcanoes.hpp"

using eng::Vec2;

namespace {

// Reads the steady clock, which never steps back, so the difference of two readings is a valid
// duration; a single value means nothing by itself.
double now_ms() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The baked world with its trees as obstacles: enough of the scene for the systems.
struct RealIsles : IslesGuide::Host, IslesBridges::Host, IslesHarm::Host, IslesFire::Host, IslesMill::Host,
                   IslesVolcanoes::Host {
    // Initialised before the constructor's body runs, which relies on it: world_w(), world_h() and
    // the tree loop all read from it.
    garden::Files files = garden::load_files(std::string(ISLES_DATA_DIR) + "/assets");
    std::vector<uint8_t> solid;
    std::vector<IslesTree> trees;
    // Null until the trees are in, and still null while the IslesBridges constructor runs with
    // this host. That is why can_stand(), in_gap() and mended_bridges() test it before use.
    std::unique_ptr<IslesBridges> bridges;
    Vec2 player;
    std::vector<Particle> parts;
    size_t puffs = 0;

    RealIsles() {
        const int W = world_w(), H = world_h();
        // One byte per world pixel, row by row, so (x, y) sits at y * W + x. The clamp keeps a
        // negative product from turning into a huge size_t.
        solid.assign(size_t(std::max(0, W * H)), 0);
        for (const auto& t : files.data.trees) {
            IslesTree v;
            v.pos = {t.x, t.y};
            v.v = t.v;
            v.isle = IslesGuide::isle_name(files.data.isles, v.pos);
            v.wana = v.isle == "RIMBA";
            // Four hit points last for four blows, as worker_blow() takes one each time. Trees of
            // other variants keep the defaults of IslesTree.
            if (t.v >= 4 && t.v <= 9) v.hp = v.hp_max = 4;
            trees.push_back(v);
            // Blocks a box 13 wide and 7 high around the foot of the tree: one at (100, 50) marks
            // x 94 to 106 and y 47 to 53. Each cell is checked against the edges, so a tree at the
            // border marks just the part inside the world.
            for (int y = int(t.y) - 3; y <= int(t.y) + 3; ++y)
                for (int x = int(t.x) - 6; x <= int(t.x) + 6; ++x)
                    if (x >= 0 && y >= 0 && x < W && y < H) solid[size_t(y) * W + x] = 1;
        }
        bridges = std::make_unique<IslesBridges>(*this);
        bridges->scan();
        player = files.data.spawn;
    }
    int world_w() const override { return files.data.w; }
    int world_h() const override { return files.data.h; }
    int kind_at(Vec2 p) const override { return files.images.kind.at(p); }
    int kind_at(int x, int y) const override { return files.images.kind.at(x, y); }
    // Everything outside the world counts as solid, which keeps the index below in range and makes
    // can_stand() refuse such points.
    bool solid_at(Vec2 p) const override {
        const int x = int(p.x), y = int(p.y);
        if (x < 0 || y < 0 || x >= world_w() || y >= world_h()) return true;
        return solid[size_t(y) * world_w() + x] != 0;
    }
    bool can_stand(Vec2 p) const override {
        const int k = kind_at(p);
        return k != 4 && !solid_at(p) && !(bridges && bridges->in_gap(p));
    }
    bool in_gap(Vec2 p) const override { return bridges && bridges->in_gap(p); }
    Vec2 player_pos() const override { return player; }
    int mended_bridges() const override { return bridges ? bridges->mended() : 0; }
    const std::vector<garden::IsleRow>& isle_rows() const override { return files.data.isles; }
    bool dock_cell(int, int) const override { return false; }
    // No bridge is ever reported as done; the plan benchmark depends on a gap that stays open.
    bool bridge_done(const std::string&) const override { return false; }
    uint32_t bg_rgba(int, int) const override { return 0x1d3f5cff; }
    // Points into files, which keeps ownership, and is null when no water image was loaded.
    eng::Image* water_mask() override { return files.water ? &*files.water : nullptr; }
    int tree_count() const override { return int(trees.size()); }
    // Hands out a copy, so a caller's edits to it are lost; changes to the stored tree go through
    // set_palm_dead(), charred(), worker_blow() and worker_fell().
    IslesTree tree(int i) const override { return trees[size_t(i)]; }
    bool palm_dead(int i) const override { return trees[size_t(i)].dead; }
    void set_palm_dead(int i, bool d) override { trees[size_t(i)].dead = d; }
    void banner(const std::string&, const std::string&, const std::string&, bool) override {}
    std::string player_isle() const override { return IslesGuide::isle_name(files.data.isles, player); }
    double rain() const override { return 0.1; }
    bool play_live() const override { return true; }
    void charred(int i, bool) override { trees[size_t(i)].felled = true; }
    // Keeps at most 600 particles. Further ones are dropped but still answered with true, so the
    // caller carries on as if they were taken.
    bool add_particle(const Particle& p) override {
        if (parts.size() < 600) parts.push_back(p);
        return true;
    }
    size_t particle_count() const override { return parts.size(); }
    // Smoke is only counted, not stored; the busy frame sets the count back to zero itself.
    void add_smoke(Vec2, double, double) override { ++puffs; }
    size_t smoke_count() const override { return puffs; }
    void worker_blow(int i, bool) override { trees[size_t(i)].hp -= 1; }
    int worker_fell(int i) override {
        trees[size_t(i)].felled = true;
        return 2;
    }
    Vec2 view_centre() const override { return player; }
    bool busy() const override { return false; }
};

// Built on the first call and then shared by the benchmarks here, so the files are loaded once and
// loading stays out of later timings. Changes persist too: a tree felled or charred in one run is
// still felled in the next, and its box in solid stays blocked.
RealIsles& world() {
    static RealIsles w;
    return w;
}

void BM_GuideGridSlices(benchmark::State& state) {
    RealIsles& w = world();
    const double budget = double(state.range(0));
    double longest = 0, whole = 0;
    int slices = 0;
    for (auto _ : state) {
        // A new guide per iteration makes each build start from an empty grid. The figures are
        // reset with it, so the counters describe the last build, not a mean.
        IslesGuide g(w);
        longest = 0;
        slices = 0;
        const double t0 = now_ms();
        bool done = false;
        while (!done) {
            const double s = now_ms();
            done = g.build_step(budget);
            longest = std::max(longest, now_ms() - s);
            ++slices;
        }
        whole = now_ms() - t0;
    }
    state.counters["longest_slice_ms"] = longest;
    state.counters["slices"] = slices;
    state.counters["whole_build_ms"] = whole;
    std::printf("guide grid, %.0f ms slices: longest %.2f ms, %d slices, whole %.1f ms\n", budget, longest, slices, whole);
}
// The arguments are the slice budgets in milliseconds. The iteration count is fixed at two because
// a whole build is long.
BENCHMARK(BM_GuideGridSlices)->Arg(3)->Arg(6)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_GuidePlanBehindABrokenBridge(benchmark::State& state) {
    RealIsles& w = world();
    IslesGuide g(w);
    // The grid is finished before the timed loop, so the plan figures hold the search alone.
    while (!g.build_step(1000)) {}
    const auto* teluk = w.bridges->find("TELUK");
    const Vec2 from = w.files.data.spawn;
    // Aims 60 units beyond end b, along the line from a to b: with a at (100, 50) and b at (140,
    // 50) the target is (200, 50). Without that bridge a fixed point stands in.
    const Vec2 to = teluk ? teluk->b + (teluk->b - teluk->a).normalized() * 60 : Vec2(2230, 480);
    double ms = 0;
    size_t n = 0;
    for (auto _ : state) {
        const double t0 = now_ms();
        auto p = g.plan(from, to);
        ms = now_ms() - t0;
        n = p.size();
        benchmark::DoNotOptimize(p);
    }
    // The same search in the frame's slices of 2 ms.
    double longest = 0;
    int slices = 0;
    // Repeats the call with the same two ends until it yields a result. The increment also runs
    // after the finishing call, so a search done on its third call reports 3 slices. This runs
    // after the timed loop and does not count towards the benchmark's own time.
    for (bool done = false; !done; ++slices) {
        const double t0 = now_ms();
        done = g.plan_step(from, to, IslesGuide::SEARCH_BUDGET_MS).has_value();
        longest = std::max(longest, now_ms() - t0);
    }
    state.counters["plan_ms"] = ms;
    state.counters["sliced_longest_ms"] = longest;
    state.counters["slices"] = slices;
    std::printf("guide plan toward TELUK behind its gap: %.2f ms in one go, %zu points; in 2 ms slices: %d, longest %.2f ms\n",
                ms, n, slices, longest);
}
BENCHMARK(BM_GuidePlanBehindABrokenBridge)->Unit(benchmark::kMillisecond);

void BM_BridgeScan(benchmark::State& state) {
    RealIsles& w = world();
    size_t found = 0;
    for (auto _ : state) {
        // Scans into a fresh object each time, leaving the shared world's bridges, which other
        // benchmarks use, untouched.
        IslesBridges b(w);
        b.scan();
        found = b.bridges.size();
    }
    state.counters["bridges"] = double(found);
    std::printf("bridge scan: %zu bridges found\n", found);
}
BENCHMARK(BM_BridgeScan)->Unit(benchmark::kMillisecond);

void BM_IslesBusyFrame(benchmark::State& state) {
    RealIsles& w = world();
    // Game is global, so the reset clears what an earlier benchmark left. It has to come before
    // the settings below, and those before harm.apply() and the systems that run on them.
    Game._reset_state();
    Game.goal = 28;                // the highest harm stage
    Game.flags.insert("erupted");
    Game.mill_workers = 5;
    Game.clock_h = 9.0;
    IslesHarm harm(w);
    harm.apply();
    IslesFire fire(w, 7);
    IslesMill mill(w, w.files.data.mill);
    mill.plan_yard(w.files.data.truck, w.files.data.angkong, w.files.data.home(), w.files.data.pondok);
    IslesVolcanoes volc(w);
    // Six fires near the player on LINDUNG.
    int lit = 0;
    // Only successful ignitions count, and the search ends at six. If fewer trees catch, the
    // benchmark still runs, and the "fires" counter shows the real number.
    for (int i = 0; i < w.tree_count() && lit < 6; ++i)
        if (w.trees[size_t(i)].isle == "LINDUNG" && w.trees[size_t(i)].v <= 9 && fire.ignite(i)) ++lit;
    fire.fire_cd = 1e9;
    double t = 0;
    // Runs 120 steps of 1/60 s, two seconds of game time. The clock advances inside the call to
    // fire.update(), so the volcanoes get the same new time after it.
    for (int i = 0; i < 120; ++i) {   // let flames and workers get going
        fire.update(1.0 / 60, t += 1.0 / 60);
        mill.update(1.0 / 60, false);
        volc.update(1.0 / 60, t);
    }
    size_t cmds = 0;
    for (auto _ : state) {
        // Emptied every frame; otherwise the list would reach its cap of 600 and later frames
        // would add nothing, making them cheaper than a real busy one.
        w.parts.clear();
        w.puffs = 0;
        fire.update(1.0 / 60, t += 1.0 / 60);
        for (int i : fire.burning()) fire.restore(i, 20, 5);   // keep them burning
        mill.update(1.0 / 60, false);
        volc.update(1.0 / 60, t);
        eng::Canvas c(640, 360);
        // The view's top left corner is the player minus half of the 640 x 360 canvas: a player at
        // (1000, 700) gives (680, 520).
        harm.draw_blight(c, w.player - Vec2(320, 180));
        fire.draw_fire(c, t);
        for (int i : fire.burning()) {
            fire.draw_tongues(c, i, false);
            fire.draw_tongues(c, i, true);
        }
        w.bridges->draw_debris(c, t);
        volc.draw(c);
        IslesHarm::draw_haze(c, w.player - Vec2(320, 180), t, IslesHarm::haze_k(4, true, 0.1));
        // Taken here because the canvas lives for one iteration only; the counter after the loop
        // shows the last frame's commands.
        cmds = c.commands().size();
        benchmark::DoNotOptimize(c);
    }
    state.counters["draw_cmds"] = double(cmds);
    state.counters["fires"] = double(fire.burning().size());
    state.counters["workers"] = double(mill.workers.size());
}
BENCHMARK(BM_IslesBusyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
