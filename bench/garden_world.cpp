// The isles' world in memory and the load-time data check.
// Figures: megabytes held by the world images when only what the code reads
// stays on the CPU (background and map draw-only, kinds and water level one
// byte a pixel, the map mask as a texture), headless and with a GPU, against
// every image kept as an RGBA texture; the process's resident and peak size
// after each; and the time `garden::validate` takes on the baked world. The
// peak only grows within a process: run each case alone for its own.
#include "build_paths.hpp"
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/image/image.hpp"
#include "engine/video/texture.hpp"
#include "engine/video/texture_library.hpp"
#include "scenes/garden_data.hpp"
#include "scenes/garden_files.hpp"

namespace {

const std::string ASSETS = std::string(ISLES_DATA_DIR) + "/assets/";
constexpr double MB = 1024.0 * 1024.0;

double rss_mb() {
    std::ifstream in("/proc/self/statm");
    long pages = 0, resident = 0;
    in >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / MB;
}

double peak_mb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

std::shared_ptr<eng::Texture> texture(const char* name) {
    auto img = eng::Image::load_png(ASSETS + name + ".png");
    return eng::Texture::from_image(img ? std::move(*img) : eng::Image(16, 16), name);
}

uint8_t kind_of(uint8_t r, uint8_t g, uint8_t b, uint8_t) { return garden::Kinds::classify(r, g, b); }

double held_mb(const eng::Texture& t) { return double(t.image().bytes().size()) / MB; }

// The lean load of a headless run: the pictures that are only drawn keep their
// size alone (their headers are read, not their pixels), the kinds and the
// water level come off the files as one byte a pixel, never as RGBA. Run it
// alone (--benchmark_filter=Headless) for its own peak.
void BM_GardenImagesHeadless(benchmark::State& state) {
    for (auto _ : state) {
        const double before = rss_mb();
        eng::TextureLibrary lib(ASSETS);
        lib.set_size_only(true);
        auto bg = lib.get_draw_only("garden_bg");
        auto kind = eng::Image::load_mapped(ASSETS + "garden_kind.png", kind_of);
        auto level = eng::Image::load_channel(ASSETS + "garden_water.png", 0);
        auto map = lib.get_draw_only("map_hd");
        auto mask = lib.get("map_mask");   // read for the map's hit test: kept
        const double held = (kind ? double(kind->bytes().size()) : 0) + (level ? double(level->bytes().size()) : 0);
        state.counters["held_MB"] = held / MB + (bg ? held_mb(*bg) : 0) + (map ? held_mb(*map) : 0) + held_mb(*mask);
        state.counters["added_rss_MB"] = rss_mb() - before;
        state.counters["rss_MB"] = rss_mb();
        state.counters["peak_MB"] = peak_mb();
        benchmark::DoNotOptimize(bg);
    }
}
BENCHMARK(BM_GardenImagesHeadless)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same with a GPU: the background is decoded (straight into its pixels)
// and held until the first frame uploads it, then only its size stays; the
// figure after the upload is what the scene keeps. --benchmark_filter=Drawn.
void BM_GardenImagesDrawn(benchmark::State& state) {
    for (auto _ : state) {
        const double before = rss_mb();
        eng::TextureLibrary lib(ASSETS);
        auto bg = lib.get_draw_only("garden_bg");
        auto kind = eng::Image::load_mapped(ASSETS + "garden_kind.png", kind_of);
        auto level = eng::Image::load_channel(ASSETS + "garden_water.png", 0);
        auto map = lib.get_draw_only("map_hd");
        auto mask = lib.get("map_mask");
        state.counters["before_upload_MB"] = rss_mb();
        for (auto* t : {bg.get(), map.get()})
            if (t) t->release_pixels();   // what the GL painter does once they are on the GPU
        const double held = (kind ? double(kind->bytes().size()) : 0) + (level ? double(level->bytes().size()) : 0);
        state.counters["held_MB"] = held / MB + (bg ? held_mb(*bg) : 0) + (map ? held_mb(*map) : 0) + held_mb(*mask);
        state.counters["added_rss_MB"] = rss_mb() - before;
        state.counters["rss_MB"] = rss_mb();
        state.counters["peak_MB"] = peak_mb();
        benchmark::DoNotOptimize(bg);
    }
}
BENCHMARK(BM_GardenImagesDrawn)->Iterations(1)->Unit(benchmark::kMillisecond);

// Every world image as an RGBA texture, for comparison.
void BM_GardenImagesAllTextures(benchmark::State& state) {
    for (auto _ : state) {
        const double before = rss_mb();
        std::vector<std::shared_ptr<eng::Texture>> all;
        for (const char* n : {"garden_bg", "garden_kind", "garden_water", "map_hd", "map_mask"}) all.push_back(texture(n));
        double held = 0;
        for (const auto& t : all) held += double(t->image().bytes().size());
        state.counters["held_MB"] = held / MB;
        state.counters["added_rss_MB"] = rss_mb() - before;
        state.counters["rss_MB"] = rss_mb();
        state.counters["peak_MB"] = peak_mb();
    }
}
BENCHMARK(BM_GardenImagesAllTextures)->Iterations(1)->Unit(benchmark::kMillisecond);

// The check the isles scene runs at set-up.
void BM_GardenValidate(benchmark::State& state) {
    garden::Files f = garden::load_files(ASSETS);
    size_t failures = 0;
    for (auto _ : state) failures = garden::validate(f.data, f.images).failures.size();
    state.counters["failures"] = double(failures);
}
BENCHMARK(BM_GardenValidate)->Unit(benchmark::kMillisecond);

}  // namespace
