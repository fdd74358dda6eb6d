// The money text of the interface, and the key-hint operations of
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
