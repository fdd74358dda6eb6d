#pragma once
// Wall-clock and monotonic time, and the local time stamps of logs and
// report file names.
#include <cstdint>
#include <string>

namespace eng::os {

int64_t unix_time_ms();
int64_t unix_time_s();
// Milliseconds since an arbitrary start; never goes back.
int64_t monotonic_ms();

// Local date and time "YYYY-MM-DDTHH:MM:SS" of a Unix time in seconds
// (negative: now).
std::string local_time_stamp(int64_t unix_s = -1);
// The same as "YYYYMMDD_HHMMSS", for file names.
std::string local_time_stamp_compact(int64_t unix_s = -1);

}  // namespace eng::os
