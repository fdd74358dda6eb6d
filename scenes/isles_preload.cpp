/*
 * Keeps at most one batch of three decode jobs behind a mutex. start() submits them to the shared
 * pool, each job leaves its failure text and then raises a shared counter, and ready() and
 * progress() poll that counter without touching the futures. take() and drop() move the batch out
 * of the global pointer, which lets a later start() begin a new one.
 */
#include "scenes/isles_preload.hpp"

#include <atomic>
#include <future>
#include <memory>
#include <mutex>

#include "engine/core/job_pool.hpp"
#include "engine/io/files.hpp"

namespace {

constexpr int JOBS = 3;

struct State {
    std::future<std::optional<eng::IndexedPixels>> bg;
    std::future<std::optional<eng::Image>> water;
    std::future<std::optional<garden::Ground>> ground;
    // Why each job failed (bg, water, ground), written by its job before it counts itself finished.
    std::shared_ptr<std::string[]> why{new std::string[JOBS]};
    // Shared, like the texts, because the jobs hold their own references: after drop() destroys
    // the State, a running job can still write its text and count.
    std::shared_ptr<std::atomic<int>> finished = std::make_shared<std::atomic<int>>(0);
};

std::mutex g_m;
std::unique_ptr<State> g_state;

// Reads a whole file, or says why not.
bool read_file(const std::string& path, std::vector<uint8_t>& bytes, std::string& why) {
    if (eng::files::read_bytes(path, bytes, &why)) return true;
    // Guarantees a reason even when the reader leaves the text empty.
    if (why.empty()) why = "cannot open " + path;
    return false;
}

}  // namespace

void IslesPreload::start(const std::string& assets_dir) {
    std::lock_guard<std::mutex> lock(g_m);
    // An empty folder leaves nothing pending, so ready() then answers true and progress() 1.0.
    if (g_state || assets_dir.empty()) return;
    auto s = std::make_unique<State>();
    auto why = s->why;
    auto finished = s->finished;
    eng::JobPool& pool = eng::JobPool::shared();
    // The biggest first, so the last to finish is a small one.
    s->bg = pool.submit([path = assets_dir + "/garden_bg.idx", why, finished]() -> std::optional<eng::IndexedPixels> {
        // Each job writes its own slot of the array, so the texts need no lock.
        return IslesPreload::run_job<eng::IndexedPixels>(why[0], *finished, [&]() -> std::optional<eng::IndexedPixels> {
            std::vector<uint8_t> bytes;
            if (!read_file(path, bytes, why[0])) return std::nullopt;
            return eng::decode_indexed(std::move(bytes), &why[0]);
        });
    });
    s->water = pool.submit([path = assets_dir + "/garden_water.png", why, finished]() -> std::optional<eng::Image> {
        return IslesPreload::run_job<eng::Image>(why[1], *finished, [&]() -> std::optional<eng::Image> {
            std::vector<uint8_t> bytes;
            if (!read_file(path, bytes, why[1])) return std::nullopt;
            return eng::Image::decode_png_channel(bytes.data(), bytes.size(), 0, &why[1]);
        });
    });
    s->ground = pool.submit([path = assets_dir + "/garden_ground.raw", why, finished]() -> std::optional<garden::Ground> {
        return IslesPreload::run_job<garden::Ground>(why[2], *finished, [&]() -> std::optional<garden::Ground> {
            std::vector<uint8_t> bytes;
            if (!read_file(path, bytes, why[2])) return std::nullopt;
            return garden::decode_ground(std::move(bytes), &why[2]);
        });
    });
    g_state = std::move(s);
}

bool IslesPreload::pending() {
    std::lock_guard<std::mutex> lock(g_m);
    return g_state != nullptr;
}

bool IslesPreload::ready() {
    std::lock_guard<std::mutex> lock(g_m);
    // run_job counts before its result reaches the future, so this can turn true a moment early;
    // get() in take() covers the gap.
    return !g_state || g_state->finished->load() >= JOBS;
}

double IslesPreload::progress() {
    std::lock_guard<std::mutex> lock(g_m);
    if (!g_state) return 1.0;
    return double(g_state->finished->load()) / JOBS;
}

std::optional<IslesPreload::Pictures> IslesPreload::take() {
    std::unique_ptr<State> s;
    {
        std::lock_guard<std::mutex> lock(g_m);
        // Only the move happens under the lock. The waiting below runs without it, so polling
        // callers are not held up, and a second take() finds null and returns nothing.
        s = std::move(g_state);
    }
    if (!s) return std::nullopt;
    Pictures p;
    p.bg = s->bg.get();
    p.water = s->water.get();
    p.ground = s->ground.get();
    const char* names[JOBS] = {"garden_bg", "garden_water", "garden_ground"};
    const bool ok[JOBS] = {p.bg.has_value(), p.water.has_value(), p.ground.has_value()};
    // The texts are read after all three get() calls, when no job can still be writing them.
    for (int i = 0; i < JOBS; ++i)
        if (!ok[i]) p.failures.push_back(std::string(names[i]) + ": " + s->why[i]);
    return p;
}

void IslesPreload::drop() {
    std::unique_ptr<State> s;
    {
        std::lock_guard<std::mutex> lock(g_m);
        s = std::move(g_state);
    }
    // Futures of pool jobs do not wait when they go: the jobs finish into nothing.
}
