#pragma once
// UTF-8 text: writing a code point, reading code points back, and counting
// and cutting by whole characters. Header only, so tools that do not link
// the engine (the asset baker) share it.
#include <cstddef>
#include <string>
#include <string_view>

namespace eng::utf8 {

inline constexpr char32_t REPLACEMENT = 0xFFFD;
inline constexpr char32_t MAX = 0x10FFFF;

inline bool is_surrogate(char32_t cp) { return cp >= 0xD800 && cp <= 0xDFFF; }
inline bool is_continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Appends cp as UTF-8, one to four bytes. A surrogate half or a value past
// U+10FFFF has no UTF-8 form and is written as U+FFFD.
inline void append(std::string& out, char32_t cp) {
    if (cp > MAX || is_surrogate(cp)) cp = REPLACEMENT;
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

inline std::string encode(char32_t cp) {
    std::string s;
    append(s, cp);
    return s;
}

// The code point that starts at byte i, with i moved past it. A broken
// sequence (a stray continuation byte, a lead byte without its continuation
// bytes, an overlong form, a surrogate half, a value past U+10FFFF) gives
// U+FFFD and moves i by one byte only, so the bytes after it are read again;
// `ok`, when given, tells such a byte from a real U+FFFD.
inline char32_t next(std::string_view s, size_t& i, bool* ok = nullptr) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    if (ok) *ok = true;
    if (c < 0x80) {
        ++i;
        return c;
    }
    const int n = c >= 0xF8 ? -1 : c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    const auto broken = [&] {
        ++i;
        if (ok) *ok = false;
        return REPLACEMENT;
    };
    if (n < 0 || i + size_t(n) >= s.size()) return broken();
    char32_t cp = c & (0x3F >> n);
    for (int k = 1; k <= n; ++k) {
        const unsigned char d = byte(i + size_t(k));
        if (!is_continuation(d)) return broken();
        cp = (cp << 6) | (d & 0x3F);
    }
    static constexpr char32_t LEAST[4] = {0, 0x80, 0x800, 0x10000};
    if (cp < LEAST[n] || cp > MAX || is_surrogate(cp)) return broken();
    i += size_t(n) + 1;
    return cp;
}

// Characters in the text, counted by their first bytes.
inline size_t length(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        if (!is_continuation(c)) ++n;
    return n;
}

// The first n characters of the text (counted as `length` counts them).
inline std::string_view cut(std::string_view s, size_t n) {
    size_t chars = 0;
    for (size_t k = 0; k < s.size(); ++k) {
        if (is_continuation(static_cast<unsigned char>(s[k]))) continue;
        if (chars++ == n) return s.substr(0, k);
    }
    return s;
}

// Removes the last character, its continuation bytes with it.
inline void pop_back(std::string& s) {
    while (!s.empty()) {
        const unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if (!is_continuation(c)) break;
    }
}

}  // namespace eng::utf8
