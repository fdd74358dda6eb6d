// The film overlay draws itself whole every frame of a film. Figures: a frame
// of a row card board and of a stacked one with all cards in, of typed
// narration under the chapter title banner, and of speech with its portrait,
// with the real font. The counters give the draw commands a frame records.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_game.hpp"
#include "engine/video/canvas.hpp"
#include "story/cinema.hpp"
#include "story/film_overlay.hpp"

namespace {

// The real text and key hints, the goal a film's cards read.
struct Setup : bench::Keys {
    Setup() { Game.goal = 12; }
};

Setup& setup() {
    static Setup s;
    return s;
}

void frame_of(benchmark::State& st, const std::string& id, int shot, double t, bool full) {
    setup();
    Cinema cin;
    cin._on = true;
    cin._id = id;
    cin._film = FilmTable::kept(id, [](const std::string& c) { return Game.film_ok(c); });
    cin._i = shot;
    cin._placed = shot + 1;
    cin._t = t;
    cin._full = full;
    cin._bars = 1.0;
    cin._info_t = 1.0;
    cin._info_isle = "LINDUNG";
    FilmOverlay ov(cin);
    eng::Canvas c;
    for (auto _ : st) {
        c.clear();
        ov._draw(c);
        benchmark::DoNotOptimize(c.commands().size());
    }
    st.counters["commands"] = double(c.commands().size());
}

void BM_FilmFrameRowCard(benchmark::State& st) { frame_of(st, "ch1", 3, 5.0, true); }
BENCHMARK(BM_FilmFrameRowCard);

void BM_FilmFrameStackedCard(benchmark::State& st) { frame_of(st, "end_lindung", 5, 5.0, true); }
BENCHMARK(BM_FilmFrameStackedCard);

void BM_FilmFrameTitleAndNarration(benchmark::State& st) { frame_of(st, "ch1", 0, 2.0, false); }
BENCHMARK(BM_FilmFrameTitleAndNarration);

void BM_FilmFrameSpeech(benchmark::State& st) { frame_of(st, "ch1", 1, 1.5, false); }
BENCHMARK(BM_FilmFrameSpeech);

}  // namespace
