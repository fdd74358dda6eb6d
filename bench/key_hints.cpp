// Key hints are split and drawn again every frame they show. Figures: a
// cached key-word rewrite on the pad, a first rewrite of a new text, and
// recording a footer of three hint groups as caps with the real font.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_game.hpp"
#include "engine/input/input.hpp"
#include "engine/video/canvas.hpp"

namespace {

struct Setup : bench::Keys {
    eng::Input in;
    Setup() : bench::Keys("pad") {}
};

Setup& setup() {
    static Setup s;
    return s;
}

void BM_CachedKeysText(benchmark::State& st) {
    InputManager& im = *setup().im;
    im.keys_text("W/S SELECT   E OK   ESC CLOSE");
    for (auto _ : st) benchmark::DoNotOptimize(im.keys_text("W/S SELECT   E OK   ESC CLOSE"));
}
BENCHMARK(BM_CachedKeysText);

void BM_NewKeysText(benchmark::State& st) {
    InputManager& im = *setup().im;
    int n = 0;
    for (auto _ : st) benchmark::DoNotOptimize(im.keys_text("E SELL " + std::to_string(n++ % 100000) + "   ESC CLOSE"));
}
BENCHMARK(BM_NewKeysText);

void BM_DrawFooterHint(benchmark::State& st) {
    setup();
    eng::Canvas c;
    for (auto _ : st) {
        c.clear();
        benchmark::DoNotOptimize(Game.draw_keys(c, 320, 340, "W/S SELECT   E OK   ESC CLOSE", GameCore::CREAM));
    }
}
BENCHMARK(BM_DrawFooterHint);

}  // namespace
