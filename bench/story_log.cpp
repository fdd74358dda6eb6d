// The story journal draws itself whole every frame it is open. Figures: a
// frame of the journal at rest in the middle of the timeline and at the
// endings, late in a run (every card lit, choices made, the panel's replay
// button), with the real font; and a frame of free scrolling. The counters
// give the draw commands a frame records.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_game.hpp"
#include "engine/video/canvas.hpp"
#include "story/story_log.hpp"

namespace {

struct Setup : bench::Keys {
    Setup() {
        Game.goal = 32;
        for (const char* f : {"ended", "cine_ch1", "cine_ch10"}) Game.flags.insert(f);
        Game.set_choice("karang", "green");
        Game.set_choice("landai", "gold");
        Game.stats.set_text("ending_k", "lindung");
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

void draw_at(benchmark::State& st, StoryLog::Cell at) {
    setup();
    StoryLog log;
    StoryLog::last_sel = at;
    log.open();
    log.update(2.0);   // past the entry animations
    eng::Canvas c;
    for (auto _ : st) {
        c.clear();
        log.draw(c);
        benchmark::DoNotOptimize(c.commands().size());
    }
    st.counters["commands"] = double(c.commands().size());
}

void BM_JournalFrameMiddle(benchmark::State& st) { draw_at(st, {5, 1}); }
BENCHMARK(BM_JournalFrameMiddle);

void BM_JournalFrameEndings(benchmark::State& st) { draw_at(st, {10, 0}); }
BENCHMARK(BM_JournalFrameEndings);

void BM_JournalScrollingFrame(benchmark::State& st) {
    setup();
    StoryLog log;
    log.open();
    eng::Canvas c;
    for (auto _ : st) {
        if (log.vel == 0) {
            log.scroll = 0;
            log.fling(1600);
        }
        log.update(1.0 / 60);
        c.clear();
        log.draw(c);
        benchmark::DoNotOptimize(c.commands().size());
    }
}
BENCHMARK(BM_JournalScrollingFrame);

}  // namespace
