#pragma once
// How the feature plans write values into their result lines: "true" and
// "false", numbers with a fixed count of decimals, points as "(x, y)", the
// bag as "[ffb, log]" and a map as "{RIMBA: 12}". One form everywhere, so
// the lines can be read back by the checks of the end-to-end runs.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace feature_text {

inline std::string yes(bool b) { return b ? "true" : "false"; }

inline std::string num(double v, int decimals) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

inline std::string vec(eng::Vec2 p) { return "(" + num(p.x, 1) + ", " + num(p.y, 1) + ")"; }

template <class List>
std::string bag_text(const List& ids) {
    std::string s = "[";
    for (const auto& id : ids) s += (s.size() > 1 ? ", " : "") + std::string(id);
    return s + "]";
}

inline std::string dict(const std::map<std::string, int>& m) {
    std::string s = "{";
    for (const auto& [k, v] : m) s += (s.size() > 1 ? ", " : "") + k + ": " + std::to_string(v);
    return s + "}";
}

}  // namespace feature_text
