// The engine log: every way of reporting reaches the sink with its kind and
// place, stderr is the default, and the engine's own modules report through it.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/app.hpp"
#include "engine/core/log.hpp"
#include "engine/node/scene_tree.hpp"

using namespace eng;

namespace {

// Installs a sink that collects for the life of the object, then brings stderr back.
class LogCapture {
public:
    // The sink holds this object's address, so the object must stay where it is while installed.
    // The lock lets reports from other threads be collected too.
    LogCapture() {
        log::set_sink([this](const log::Entry& e) {
            std::lock_guard lk(mu_);
            entries_.push_back(e);
        });
    }
    // The sink is cleared before the members are destroyed, so later reports do not reach a dead
    // list.
    ~LogCapture() { log::set_sink(nullptr); }
    // Returns a copy made under the lock, so the caller can read it while reports go on arriving.
    std::vector<log::Entry> entries() {
        std::lock_guard lk(mu_);
        return entries_;
    }
private:
    std::mutex mu_;
    std::vector<log::Entry> entries_;
};

bool ends_with(const std::string& s, const std::string& tail) {
    // The size test must come first: with a tail longer than the text, the unsigned subtraction
    // would wrap.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

TEST(EngineLog, EveryWayOfReportingCarriesKindMessageAndPlace) {
    struct Row {
        const char* name;
        std::function<void()> report;
        log::Kind kind;
        std::string message;
    };
    // The reports are stored as lambdas so that they run only once a capture is installed. A named
    // part becomes a prefix, as in "video: ...", while an empty part adds no prefix and no colon.
    const std::vector<Row> rows = {
        {"log_error", [] { log_error("video", "target 0x0 refused"); }, log::Kind::Error, "video: target 0x0 refused"},
        {"log_warning", [] { log_warning("audio", "playing silently"); }, log::Kind::Warning,
         "audio: playing silently"},
        {"no part named", [] { log_error("", "bare"); }, log::Kind::Error, "bare"},
        {"shader kind", [] { log_report(log::Kind::Shader, "video", "shader x (link): bad"); }, log::Kind::Shader,
         "video: shader x (link): bad"},
        {"game style", [] { log::error("Gambar tidak ada: a.png"); }, log::Kind::Error, "Gambar tidak ada: a.png"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // A new capture for each row keeps the count of one entry free of what earlier rows
        // reported.
        LogCapture cap;
        r.report();
        auto got = cap.entries();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].kind, r.kind);
        EXPECT_EQ(got[0].message, r.message);
        // The place is the caller's, not the log's own code.
        EXPECT_TRUE(ends_with(got[0].file, "log_test.cpp")) << got[0].file;
        EXPECT_GT(got[0].line, 0);
    }
}

TEST(EngineLog, StderrUntilASinkIsSetAndAgainOnceItIsCleared) {
    testing::internal::CaptureStderr();
    log_error("scene tree", "unknown scene");
    std::string before = testing::internal::GetCapturedStderr();
    // Searching backwards from position 0 can match only at the start, so this checks the prefix.
    // The place follows on a second line as file and line number.
    EXPECT_EQ(before.rfind("ERROR: scene tree: unknown scene\n   at: ", 0), 0u) << before;
    EXPECT_NE(before.find("log_test.cpp:"), std::string::npos) << before;

    testing::internal::CaptureStderr();
    {
        // The inner scope ends the capture before the next warning, which must therefore be back
        // on stderr.
        LogCapture cap;
        log_warning("audio", "heard by the sink only");
        EXPECT_EQ(cap.entries().size(), 1u);
    }
    log_warning("audio", "back on stderr");
    std::string after = testing::internal::GetCapturedStderr();
    EXPECT_EQ(after.find("heard by the sink only"), std::string::npos) << after;
    EXPECT_EQ(after.rfind("WARNING: audio: back on stderr\n", 0), 0u) << after;
}

// Worker threads report while the main thread swaps sinks: every report lands
// in exactly one place and nothing is torn.
TEST(EngineLog, ReportsFromWorkerThreadsWhileTheSinkChanges) {
    constexpr int THREADS = 6, EACH = 300;
    std::atomic<int> heard{0};
    // Copies of this lambda share one counter through the reference, so a report is counted
    // whichever copy hears it. The counter is atomic because the reports come from several
    // threads.
    auto counting = [&](const log::Entry& e) {
        if (e.message.rfind("http: worker ", 0) == 0) heard.fetch_add(1);
    };
    log::set_sink(counting);
    std::vector<std::thread> workers;
    for (int t = 0; t < THREADS; ++t)
        workers.emplace_back([t] {
            for (int i = 0; i < EACH; ++i) log_error("http", "worker " + std::to_string(t));
        });
    for (int i = 0; i < 200; ++i) log::set_sink(counting);   // a fresh copy each time
    // The workers must finish before the sink is cleared, or their remaining reports would go to
    // stderr and the total would fall short of 6 * 300 = 1800.
    for (auto& w : workers) w.join();
    log::set_sink(nullptr);
    EXPECT_EQ(heard.load(), THREADS * EACH);
}

// A sink made for one thread (a plain list, as the crash log keeps) hears
// workers one line at a time; a sink that logs again still goes on.
TEST(EngineLog, ASinkHearsOneLineAtATimeFromManyThreads) {
    constexpr int THREADS = 8, EACH = 400;
    // With no lock here, the test relies on the log to call the sink for one report at a time;
    // overlapping calls would corrupt the vector.
    std::vector<std::string> lines;   // no lock of its own
    int echoes = 0;
    log::set_sink([&](const log::Entry& e) {
        lines.push_back(e.message);
        if (e.message == "echo me") {
            ++echoes;
            // Logs from within the sink, so the log must not deadlock on its own guard. The new
            // message differs from "echo me", which ends the echo after one round.
            log::warning("echoed");
        }
    });
    std::vector<std::thread> workers;
    for (int t = 0; t < THREADS; ++t)
        workers.emplace_back([] {
            for (int i = 0; i < EACH; ++i) log::error("from a worker");
        });
    log::error("echo me");
    for (auto& w : workers) w.join();
    log::set_sink(nullptr);
    // 8 * 400 = 3200 worker lines, plus "echo me" and its "echoed", make 3202.
    EXPECT_EQ(lines.size(), size_t(THREADS * EACH + 2));
    EXPECT_EQ(echoes, 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string("from a worker")), THREADS * EACH);
}

// --- the engine's own modules ------------------------------------------------

TEST(EngineLog, EngineModulesReportThroughTheLog) {
    struct Row {
        const char* name;
        std::function<void()> provoke;
        log::Kind kind;
        std::string message;
    };
    // Each lambda builds and destroys its own tree, node or app, so whatever is logged from
    // construction to destruction counts towards the single entry allowed. A wrong --fixed-fps is
    // a warning with a default to fall back on, while a wrong --max-frames is an error because the
    // watchdog is left out.
    const std::vector<Row> rows = {
        {"scene tree", [] { SceneTree t; t.change_scene("nowhere"); }, log::Kind::Error,
         "scene tree: unknown scene \"nowhere\""},
        {"node", [] { Node n("loose"); n.queue_free(); }, log::Kind::Error,
         "node \"loose\": queue_free without a tree"},
        {"engine option", [] { App app(AppOptions::parse({"--headless", "--fixed-fps=x"})); }, log::Kind::Warning,
         "app: engine option --fixed-fps: wrong value \"x\" (a whole number from 1 to 1000), using the default"},
        {"wrong watchdog", [] { App app(AppOptions::parse({"--headless", "--max-frames=x"})); }, log::Kind::Error,
         "app: engine option --max-frames: wrong value \"x\" (a whole number above 0), not running without the "
         "watchdog"},
        {"app", [] { App app(AppOptions::parse({"--headless"})); app.init(); app.start_scene("none"); },
         log::Kind::Error, "app: no scene \"none\" to start"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        LogCapture cap;
        r.provoke();
        auto got = cap.entries();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].kind, r.kind);
        EXPECT_EQ(got[0].message, r.message);
        EXPECT_NE(got[0].file.find("engine/"), std::string::npos) << got[0].file;
    }
}

TEST(EngineLog, AppHookStillTakesTheAppsLinesInsteadOfTheLog) {
    LogCapture cap;
    App app(AppOptions::parse({"--headless"}));
    std::vector<std::string> hooked;
    // The hook is set before init so that it is in place for the app's start. It gets the bare
    // message, without the "app: " prefix that the log puts before the same line.
    app.on_error = [&](const std::string& m) { hooked.push_back(m); };
    app.init();
    app.start_scene("none");
    EXPECT_EQ(hooked, (std::vector<std::string>{"no scene \"none\" to start"}));
    // The hook replaces the log rather than adding to it, so the capture must stay empty.
    EXPECT_TRUE(cap.entries().empty());
}
