// The bake's music and ambience loops: they are most of its time, and the
// whole bake should stay within about fifteen seconds. Figures: rendering the
// longest score, the busiest ambience, and encoding a loop to OGG.
#include "build_paths.hpp"
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tools/bake/ambience.hpp"
#include "tools/bake/music.hpp"

namespace {

std::string source(const std::string& rel) {
    std::ifstream in(std::string(ISLES_SOURCE_DIR) + "/audio/src/" + rel, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void BM_RenderTitleMusic(benchmark::State& st) {
    bake::Song song;
    std::string err;
    if (!bake::parse_song(source("music/music_title.mus"), song, err)) return st.SkipWithError(err.c_str());
    for (auto _ : st) benchmark::DoNotOptimize(bake::render_song(song));
    st.counters["audio_s"] = double(song.loop_samples()) / song.rate;
}
BENCHMARK(BM_RenderTitleMusic)->Unit(benchmark::kMillisecond);

void BM_RenderHarbourAmbience(benchmark::State& st) {
    bake::Ambience amb;
    std::string err;
    if (!bake::parse_ambience(source("ambience/amb_city.amb"), amb, err)) return st.SkipWithError(err.c_str());
    for (auto _ : st) benchmark::DoNotOptimize(bake::render_ambience(amb));
    st.counters["audio_s"] = amb.seconds;
}
BENCHMARK(BM_RenderHarbourAmbience)->Unit(benchmark::kMillisecond);

void BM_EncodeOgg(benchmark::State& st) {
    bake::Ambience amb;
    std::string err;
    if (!bake::parse_ambience(source("ambience/amb_city.amb"), amb, err)) return st.SkipWithError(err.c_str());
    const auto pcm = bake::render_ambience(amb);
    for (auto _ : st) benchmark::DoNotOptimize(bake::ogg_bytes(pcm, amb.rate, 1, err));
    st.counters["audio_s"] = amb.seconds;
}
BENCHMARK(BM_EncodeOgg)->Unit(benchmark::kMillisecond);

}  // namespace
