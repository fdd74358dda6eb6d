#include "engine/core/log.hpp"

#include <cstdio>
#include <memory>
#include <mutex>

namespace eng::log {

namespace {
std::mutex sink_mutex;
std::shared_ptr<const Sink> current_sink;
// Held while a line is written: sinks (the crash log's file) are not made
// for two threads at once, and worker threads may log too. Recursive, so a
// sink that logs again on its own thread goes on.
std::recursive_mutex write_mutex;
}  // namespace

void set_sink(Sink sink) {
    std::shared_ptr<const Sink> s = sink ? std::make_shared<const Sink>(std::move(sink)) : nullptr;
    std::lock_guard<std::mutex> lock(sink_mutex);
    current_sink = std::move(s);
}

const char* kind_name(Kind k) {
    switch (k) {
        case Kind::Error: return "ERROR";
        case Kind::Warning: return "WARNING";
        case Kind::Script: return "SCRIPT ERROR";
        case Kind::Shader: return "SHADER ERROR";
    }
    return "ERROR";
}

void write(Kind kind, std::string_view message, const std::source_location& where) {
    Entry e{kind, std::string(message), where.function_name(), where.file_name(), int(where.line())};
    std::shared_ptr<const Sink> s;
    {
        std::lock_guard<std::mutex> lock(sink_mutex);
        s = current_sink;
    }
    // Called outside the sink lock: a sink that logs again must not deadlock.
    std::lock_guard<std::recursive_mutex> one_at_a_time(write_mutex);
    if (s) {
        (*s)(e);
        return;
    }
    std::fprintf(stderr, "%s: %s\n   at: %s (%s:%d)\n", kind_name(kind), e.message.c_str(), e.function.c_str(),
                 e.file.c_str(), e.line);
}

}  // namespace eng::log

namespace eng {

void log_report(log::Kind kind, std::string_view where, std::string_view text, const std::source_location& loc) {
    if (where.empty()) {
        log::write(kind, text, loc);
        return;
    }
    std::string m;
    m.reserve(where.size() + 2 + text.size());
    m.append(where).append(": ").append(text);
    log::write(kind, m, loc);
}

}  // namespace eng
