/*
 * Reads the system's wall and steady clocks and formats local time stamps. Both stamp functions
 * share one helper that splits a Unix time into calendar fields, and each falls back to a fixed
 * 1970 text in its own layout when that fails.
 */
#include "engine/os/clock.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace eng::os {

namespace {
// Fills the caller's struct through localtime_r, so concurrent calls share no static buffer.
bool local_tm(int64_t unix_s, std::tm& out) {
    std::time_t t = unix_s < 0 ? std::time(nullptr) : static_cast<std::time_t>(unix_s);
    return localtime_r(&t, &out) != nullptr;
}
}  // namespace

int64_t unix_time_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t unix_time_s() { return unix_time_ms() / 1000; }

int64_t monotonic_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::string local_time_stamp(int64_t unix_s) {
    std::tm tm{};
    if (!local_tm(unix_s, tm)) return "1970-01-01T00:00:00";
    char buf[40];
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 print as 2024-01.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

std::string local_time_stamp_compact(int64_t unix_s) {
    std::tm tm{};
    if (!local_tm(unix_s, tm)) return "19700101_000000";
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d_%02d%02d%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

}  // namespace eng::os
