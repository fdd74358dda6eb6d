#pragma once
// Errors and warnings of the engine and the game pass through one sink, so
// the game's error log can collect them. Without a sink they go to stderr.
#include <functional>
#include <source_location>
#include <string>
#include <string_view>

namespace eng::log {

// Same order as the error log's kinds: error, warning, script, shader.
enum class Kind { Error = 0, Warning = 1, Script = 2, Shader = 3 };

struct Entry {
    Kind kind = Kind::Error;
    std::string message;
    std::string function;
    std::string file;
    int line = 0;
};

using Sink = std::function<void(const Entry&)>;

// Replaces the sink; an empty one brings back stderr. The sink may be called
// from worker threads, one line at a time: the log holds a lock while it
// writes, so a sink made for one thread (a list, a file) needs no lock of its own.
void set_sink(Sink sink);

void write(Kind kind, std::string_view message, const std::source_location& where);

inline void error(std::string_view message, const std::source_location& where = std::source_location::current()) {
    write(Kind::Error, message, where);
}
inline void warning(std::string_view message, const std::source_location& where = std::source_location::current()) {
    write(Kind::Warning, message, where);
}

const char* kind_name(Kind k);

}  // namespace eng::log

namespace eng {

// Reports of the engine's own parts: `where` names the part ("video",
// "scene tree"), and the message becomes "where: text".
void log_report(log::Kind kind, std::string_view where, std::string_view text,
                const std::source_location& loc = std::source_location::current());
inline void log_error(std::string_view where, std::string_view text,
                      const std::source_location& loc = std::source_location::current()) {
    log_report(log::Kind::Error, where, text, loc);
}
inline void log_warning(std::string_view where, std::string_view text,
                        const std::source_location& loc = std::source_location::current()) {
    log_report(log::Kind::Warning, where, text, loc);
}

}  // namespace eng
