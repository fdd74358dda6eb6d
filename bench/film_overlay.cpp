// The film overlay draws itself whole every frame of a film. Figures: a frame
// of a row card board and of a stacked one with all cards in, of typed
// narration under the chapter title banner, and of speech with its portrait,
// with the real font. The counters give the draw commands a frame records.
#include "build_paths.hpp"
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/game.hpp"
#include "engine/io/paths.hpp"
#include "engine/video/canvas.hpp"
#include "services/input_manager.hpp"
#include "story/cinema.hpp"
#include "story/film_overlay.hpp"

namespace {

struct Setup {
    std::unique_ptr<InputManager> im = std::make_unique<InputManager>();
    Setup() {
        eng::paths::set_assets_root(std::string(ISLES_DATA_DIR) + "/assets");
        Game._setup_text();
        im->_mobile = false;
        im->setup();
        im->set_scheme("kb");
        Game.inp = im.get();
        Game.goal = 12;
    }
    ~Setup() { Game.inp = nullptr; }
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
