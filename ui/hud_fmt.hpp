#pragma once
// printf-style formatting of the screens' texts ("DURABILITY %d/%d"): the
// English source text with its numbers filled in, which the text drawing
// then translates through its digit templates.
#include <cstdio>
#include <string>

template <typename... Args>
std::string hud_fmt(const char* f, Args... args) {
    char buf[160];
    std::snprintf(buf, sizeof buf, f, args...);
    return buf;
}
