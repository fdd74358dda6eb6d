#pragma once
// The day clock: its length, the work shifts and the hour light keys.
#include <array>

namespace rules {

struct EnvKey { double h, r, g, b, light; };

inline constexpr double DAY_SECONDS = 480.0;
inline constexpr std::array<double, 4> SHIFT = {7.0, 12.0, 13.0, 17.0};

inline constexpr std::array<EnvKey, 10> ENV_KEYS = {{
    {0.0, 0.3, 0.36, 0.6, 1.0},   {4.8, 0.3, 0.36, 0.6, 1.0},
    {5.8, 0.72, 0.7, 0.86, 0.5},  {6.6, 0.95, 1.0, 1.04, 0.0},
    {8.0, 1.0, 1.0, 1.0, 0.0},    {16.0, 1.0, 1.0, 1.0, 0.0},
    {17.3, 1.04, 0.96, 0.84, 0.0}, {18.3, 0.72, 0.68, 0.86, 0.6},
    {19.5, 0.3, 0.36, 0.6, 1.0},  {24.0, 0.3, 0.36, 0.6, 1.0}}};

}  // namespace rules
