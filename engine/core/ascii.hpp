#pragma once
// Letter case of the ASCII letters only, whatever the system's locale: the
// game's texts are English upper case, and bytes of other characters (UTF-8
// sequences among them) must pass unchanged.
#include <string>
#include <string_view>

namespace eng::ascii {

constexpr char upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }
constexpr char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

inline std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = upper(c);
    return out;
}

inline std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = lower(c);
    return out;
}

}  // namespace eng::ascii
