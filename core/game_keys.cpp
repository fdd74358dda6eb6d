// The money and clock texts of the interface, and the key-hint operations of
// Game, which the key caps carry out.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/game.hpp"

std::string GameCore::money_text() const {
    if (money < 1000) return std::to_string(money);
    // Hundredths of a thousand, rounded half up: 1999 gives 2,00K.
    const long long hundredths = (static_cast<long long>(money) + 5) / 10;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%lld,%02lldK", hundredths / 100, hundredths % 100);
    return buf;
}

std::string GameCore::clock_text() const {
    const double h = std::isfinite(clock_h) ? clock_h : 0.0;
    const int m = std::max(0, int(std::floor(h * 60)));
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", m / 60, m % 60 / 10 * 10);
    return buf;
}
