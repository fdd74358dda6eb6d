#include "scenes/isles_preload.hpp"

#include <atomic>
#include <future>
#include <memory>
#include <mutex>

#include "engine/core/job_pool.hpp"
#include "engine/io/files.hpp"
#include "scenes/garden_data.hpp"

namespace {

struct Job {
    std::string name;
    std::future<std::optional<eng::Image>> done;
    std::shared_ptr<std::string> why = std::make_shared<std::string>();
};

struct State {
    std::vector<Job> jobs;
    std::shared_ptr<std::atomic<int>> finished = std::make_shared<std::atomic<int>>(0);
};

std::mutex g_m;
std::unique_ptr<State> g_state;

// Reads and decodes one picture; `map` empty keeps RGBA.
Job decode_job(const std::string& dir, const std::string& name, eng::Image::PixelMap map,
               const std::shared_ptr<std::atomic<int>>& finished) {
    Job j;
    j.name = name;
    const std::string path = dir + "/" + name + ".png";
    auto why = j.why;
    j.done = eng::JobPool::shared().submit([path, map = std::move(map), why, finished]() -> std::optional<eng::Image> {
        std::optional<eng::Image> img;
        std::vector<uint8_t> bytes;
        if (!eng::files::read_bytes(path, bytes, why.get())) {
            if (why->empty()) *why = "cannot open " + path;
        } else if (map) {
            img = eng::Image::decode_png_mapped(bytes.data(), bytes.size(), map, why.get());
        } else {
            img = eng::Image::decode_png(bytes.data(), bytes.size(), why.get());
        }
        finished->fetch_add(1);
        return img;
    });
    return j;
}

}  // namespace

void IslesPreload::start(const std::string& assets_dir) {
    std::lock_guard<std::mutex> lock(g_m);
    if (g_state || assets_dir.empty()) return;
    auto s = std::make_unique<State>();
    // The biggest first, so the last to finish is a small one.
    s->jobs.push_back(decode_job(assets_dir, "garden_bg", {}, s->finished));
    s->jobs.push_back(decode_job(assets_dir, "garden_water", {}, s->finished));
    s->jobs.push_back(decode_job(assets_dir, "garden_kind",
                                 [](uint8_t r, uint8_t g, uint8_t b, uint8_t) { return garden::Kinds::classify(r, g, b); },
                                 s->finished));
    s->jobs.push_back(decode_job(assets_dir, "garden_bg",
                                 [](uint8_t r, uint8_t g, uint8_t, uint8_t) { return uint8_t(r > g ? 1 : 0); },
                                 s->finished));
    g_state = std::move(s);
}

bool IslesPreload::pending() {
    std::lock_guard<std::mutex> lock(g_m);
    return g_state != nullptr;
}

bool IslesPreload::ready() {
    std::lock_guard<std::mutex> lock(g_m);
    return !g_state || g_state->finished->load() >= int(g_state->jobs.size());
}

double IslesPreload::progress() {
    std::lock_guard<std::mutex> lock(g_m);
    if (!g_state || g_state->jobs.empty()) return 1.0;
    return double(g_state->finished->load()) / double(g_state->jobs.size());
}

std::optional<IslesPreload::Pictures> IslesPreload::take() {
    std::unique_ptr<State> s;
    {
        std::lock_guard<std::mutex> lock(g_m);
        s = std::move(g_state);
    }
    if (!s) return std::nullopt;
    Pictures p;
    std::optional<eng::Image>* slots[] = {&p.bg, &p.water, &p.kinds, &p.soil};
    for (size_t i = 0; i < s->jobs.size() && i < std::size(slots); ++i) {
        Job& j = s->jobs[i];
        *slots[i] = j.done.get();
        if (!*slots[i]) p.failures.push_back(j.name + ": " + *j.why);
    }
    return p;
}

void IslesPreload::drop() {
    std::unique_ptr<State> s;
    {
        std::lock_guard<std::mutex> lock(g_m);
        s = std::move(g_state);
    }
    // The futures of packaged tasks do not wait when they go: the jobs finish
    // into nothing on their workers.
}
