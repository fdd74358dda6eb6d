#pragma once
// Palette-letter pixel grids: the reviewable source of the game's pixel art.
//
// A palette file maps one character to a colour per line ("K 1f1a24 INK"),
// '#' starts a comment line. A grid file (*.pix) has a header of directives,
// then "grid" and exactly one line per pixel row:
//
//   size 16 16          frame width and height
//   frames 1            frames side by side (default 1)
//   color q 80c0ffff    extra letters for this file only (may override)
//   anim icon           also bake the 16-frame animated strip of this still
//   grid
//   ....KKKK....
//
// Parsing never throws; a fault gives false and a message with the line.
#include <cctype>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/bake/image.hpp"

namespace bake {

using Palette = std::map<char, uint32_t>;

inline std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string cur;
    for (char c : text) {
        if (c == '\n') { lines.push_back(cur); cur.clear(); }
        else if (c != '\r') cur.push_back(c);
    }
    if (!cur.empty()) lines.push_back(cur);
    return lines;
}

inline std::string trim(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return std::string(s.substr(a, b - a));
}

inline std::vector<std::string> words(std::string_view s) {
    std::vector<std::string> out;
    std::istringstream in{std::string(s)};
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// "1f1a24" (opaque) or "1f1a24ff".
inline bool parse_hex_color(std::string_view s, uint32_t& out) {
    if (s.size() != 6 && s.size() != 8) return false;
    uint32_t v = 0;
    for (char c : s) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return false;
        v = v * 16 + uint32_t(d);
    }
    out = s.size() == 6 ? (v << 8) | 0xffu : v;
    return true;
}

inline bool valid_letter(const std::string& w) {
    return w.size() == 1 && w[0] > ' ' && w[0] < 127 && w[0] != '#';
}

inline bool parse_palette(const std::string& text, Palette& pal, std::string& err) {
    auto lines = split_lines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string l = trim(lines[i]);
        if (l.empty() || l[0] == '#') continue;
        auto w = words(l);
        uint32_t c;
        if (w.size() < 2 || !valid_letter(w[0]) || !parse_hex_color(w[1], c)) {
            err = "line " + std::to_string(i + 1) + ": expected a letter and a hex colour, got \"" + l + "\"";
            return false;
        }
        pal[w[0][0]] = c;
    }
    return true;
}

struct PixSheet {
    Img img;                 // all frames side by side
    int frame_w = 0, frame_h = 0, frames = 1;
    std::string anim;        // "" or the kind of animated strip to bake ("icon")
};

inline bool parse_pix(const std::string& text, const Palette& base, PixSheet& out, std::string& err) {
    auto fail = [&](size_t line, const std::string& msg) {
        err = "line " + std::to_string(line + 1) + ": " + msg;
        return false;
    };
    Palette pal = base;
    out = PixSheet{};
    auto lines = split_lines(text);
    size_t i = 0;
    bool have_size = false, have_grid = false;
    for (; i < lines.size(); ++i) {
        std::string l = trim(lines[i]);
        if (l.empty() || l[0] == '#') continue;
        auto w = words(l);
        if (w[0] == "size" && w.size() == 3) {
            int fw = std::atoi(w[1].c_str()), fh = std::atoi(w[2].c_str());
            if (fw < 1 || fh < 1 || fw > 4096 || fh > 4096) return fail(i, "bad size \"" + l + "\"");
            out.frame_w = fw; out.frame_h = fh; have_size = true;
        } else if (w[0] == "frames" && w.size() == 2) {
            int n = std::atoi(w[1].c_str());
            if (n < 1 || n > 256) return fail(i, "bad frame count \"" + l + "\"");
            out.frames = n;
        } else if (w[0] == "color" && w.size() == 3) {
            uint32_t c;
            if (!valid_letter(w[1]) || !parse_hex_color(w[2], c)) return fail(i, "bad colour \"" + l + "\"");
            pal[w[1][0]] = c;
        } else if (w[0] == "anim" && w.size() == 2) {
            if (w[1] != "icon") return fail(i, "unknown animation kind \"" + w[1] + "\"");
            out.anim = w[1];
        } else if (w[0] == "grid" && w.size() == 1) {
            have_grid = true; ++i;
            break;
        } else {
            return fail(i, "unknown directive \"" + l + "\"");
        }
    }
    if (!have_size) return fail(i > 0 ? i - 1 : 0, "no \"size W H\" before the grid");
    if (!have_grid) return fail(lines.empty() ? 0 : lines.size() - 1, "no \"grid\" line");
    const int W = out.frame_w * out.frames, H = out.frame_h;
    out.img = Img(W, H);
    int row = 0;
    for (; i < lines.size(); ++i) {
        std::string l = lines[i];
        while (!l.empty() && (l.back() == ' ' || l.back() == '\t')) l.pop_back();
        if (row == H) {
            if (!l.empty()) return fail(i, "more than " + std::to_string(H) + " rows");
            continue;
        }
        if (int(l.size()) != W)
            return fail(i, "row " + std::to_string(row + 1) + " is " + std::to_string(l.size()) +
                               " wide, expected " + std::to_string(W));
        for (int x = 0; x < W; ++x) {
            auto it = pal.find(l[size_t(x)]);
            if (it == pal.end())
                return fail(i, std::string("letter '") + l[size_t(x)] + "' at column " + std::to_string(x + 1) +
                                   " is not in the palette");
            out.img.set(x, row, it->second);
        }
        ++row;
    }
    if (row != H) return fail(lines.size() - 1, "only " + std::to_string(row) + " rows, expected " + std::to_string(H));
    return true;
}

}  // namespace bake
