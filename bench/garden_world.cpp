// The isles' world in memory and the load-time data check.
// Figures: megabytes held by the world images when only what the code reads
// stays on the CPU (background as a texture, kinds and water level one byte a
// pixel, the two small map images as textures) against every image kept as an
// RGBA texture; the process's resident and peak size after each; and the time
// `garden::validate` takes on the baked world.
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

// Kept on the CPU: the picture the renderer draws and the bytes the scene reads.
void BM_GardenImagesLean(benchmark::State& state) {
    for (auto _ : state) {
        const double before = rss_mb();
        auto bg = texture("garden_bg");
        garden::Kinds kind;
        std::vector<uint8_t> level;
        if (auto k = eng::Image::load_png(ASSETS + "garden_kind.png")) kind = garden::Kinds::from_rgba(k->bytes().data(), k->width(), k->height());
        if (auto w = eng::Image::load_png(ASSETS + "garden_water.png")) {
            level.resize(size_t(w->width()) * size_t(w->height()));
            for (size_t i = 0; i < level.size(); ++i) level[i] = w->bytes()[i * 4];
        }
        auto map = texture("map_hd");
        auto mask = texture("map_mask");
        const double held = double(bg->image().bytes().size() + kind.bytes().size() + level.size() +
                                   map->image().bytes().size() + mask->image().bytes().size());
        state.counters["held_MB"] = held / MB;
        state.counters["added_rss_MB"] = rss_mb() - before;
        state.counters["rss_MB"] = rss_mb();
        state.counters["peak_MB"] = peak_mb();
        benchmark::DoNotOptimize(bg);
    }
}
BENCHMARK(BM_GardenImagesLean)->Iterations(1)->Unit(benchmark::kMillisecond);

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
