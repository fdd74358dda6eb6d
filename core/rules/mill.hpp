#pragma once
// The mill and its workers.
#include <array>

namespace rules {

inline constexpr int MILL_LOGS = 30;
inline constexpr int MILL_RATE = 45;
inline constexpr std::array<int, 5> WORKER_PRICES = {400, 900, 1600, 2600, 4000};
inline constexpr double WORKER_EVERY = 30.0;
inline constexpr int WORKER_CAP = 400;
inline constexpr int SEED_FROM_FFB = 3;

}  // namespace rules
