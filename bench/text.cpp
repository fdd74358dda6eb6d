// Text costs of one interface frame: every text is looked up and drawn each
// frame it shows, so the cached lookup and the glyph recording are what count.
// Figures: a cached lookup, a first lookup of a text with changing numbers,
// and recording 60 Indonesian lines of a HUD with their outlines.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_game.hpp"
#include "engine/video/canvas.hpp"

namespace {

void use_real_font() {
    static bool done = [] {
        bench::use_assets();
        return true;
    }();
    (void)done;
}

void BM_CachedLookup(benchmark::State& st) {
    Game.lang = "id";
    Game.t("T TALENTS   B BACKPACK   ESC CLOSE");
    for (auto _ : st) benchmark::DoNotOptimize(Game.t("T TALENTS   B BACKPACK   ESC CLOSE"));
}
BENCHMARK(BM_CachedLookup);

// A clock or counter: a new text every frame, found through its template.
void BM_NewTemplateLookup(benchmark::State& st) {
    Game.lang = "id";
    int n = 0;
    for (auto _ : st) benchmark::DoNotOptimize(Game.t("WORKERS " + std::to_string(n++ % 100000) + "/5"));
}
BENCHMARK(BM_NewTemplateLookup);

void BM_HudFrameOfText(benchmark::State& st) {
    use_real_font();
    Game.lang = "id";
    const char* lines[] = {"GOAL COMPLETE", "HARVEST 3 RIPE BUNCHES  1/3", "T TALENTS   B BACKPACK   ESC CLOSE",
                           "SETORAN 120/300  2 DAYS LEFT", "RIPE IN 07:30", "USED 3/5"};
    eng::Canvas c;
    for (auto _ : st) {
        c.clear();
        for (int i = 0; i < 60; ++i)
            Game.draw_text(c, 10, 10 + i * 5, lines[i % 6], GameCore::CREAM, GameCore::INK);
        benchmark::DoNotOptimize(c.commands().data());
    }
    st.counters["glyphs"] = double(c.commands().size());
}
BENCHMARK(BM_HudFrameOfText);

}  // namespace
