#pragma once
// The bitmap font source: a text grid of 8x10 cells, one block per glyph.
//
//   glyph A          the character itself, "space", or U+XXXX
//   glyph I 3        optional advance width (default: the rightmost pixel column)
//   ........         ten rows of eight, '#' a pixel, '.' empty
//
// Glyph pixels stay inside x 1..6, y 1..8 so that the outline ring fits the
// cell. The last glyph of the file is the fallback for every missing character.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/utf8.hpp"
#include "tools/bake/image.hpp"
#include "tools/bake/pix.hpp"

namespace bake {

constexpr int CELL_W = 8, CELL_H = 10;
constexpr int GLYPH_X0 = 1, GLYPH_X1 = 6, GLYPH_Y0 = 1, GLYPH_Y1 = 8;

struct Glyph {
    uint32_t code = 0;
    int width = 0;
    bool rows[CELL_H][CELL_W] = {};
};

struct FontSource {
    std::vector<Glyph> glyphs;   // in file order; the last is the fallback
};

inline bool parse_glyph_char(const std::string& w, uint32_t& code) {
    if (w == "space") { code = ' '; return true; }
    if (w.size() == 1 && w[0] > ' ' && w[0] < 127) { code = uint8_t(w[0]); return true; }
    if (w.size() >= 3 && w.size() <= 8 && (w[0] == 'U' || w[0] == 'u') && w[1] == '+') {
        uint32_t v = 0;
        for (size_t i = 2; i < w.size(); ++i) {
            char c = w[i];
            int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                  : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
            if (d < 0) return false;
            v = v * 16 + uint32_t(d);
        }
        if (v < 0x20 || v > eng::utf8::MAX || eng::utf8::is_surrogate(char32_t(v))) return false;
        code = v;
        return true;
    }
    return false;
}

inline bool parse_font(const std::string& text, FontSource& out, std::string& err) {
    auto fail = [&](size_t line, const std::string& msg) {
        err = "line " + std::to_string(line + 1) + ": " + msg;
        return false;
    };
    out = FontSource{};
    std::set<uint32_t> seen;
    auto lines = split_lines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string l = trim(lines[i]);
        if (l.empty() || l[0] == '#') continue;   // rows never start with '#': column 0 is margin
        auto w = words(l);
        if (w[0] != "glyph" || w.size() < 2 || w.size() > 3) return fail(i, "expected \"glyph C [width]\", got \"" + l + "\"");
        Glyph g;
        if (!parse_glyph_char(w[1], g.code)) return fail(i, "bad glyph character \"" + w[1] + "\"");
        if (!seen.insert(g.code).second) return fail(i, "glyph \"" + w[1] + "\" appears twice");
        const size_t head = i;
        int maxx = -1;
        for (int y = 0; y < CELL_H; ++y) {
            ++i;
            if (i >= lines.size()) return fail(head, "glyph \"" + w[1] + "\" has fewer than 10 rows");
            std::string r = trim(lines[i]);
            if (r.size() != CELL_W) return fail(i, "glyph row must be 8 characters of '#' and '.', got \"" + r + "\"");
            for (int x = 0; x < CELL_W; ++x) {
                char c = r[size_t(x)];
                if (c != '#' && c != '.') return fail(i, std::string("glyph row holds '") + c + "'");
                if (c == '#') {
                    if (x < GLYPH_X0 || x > GLYPH_X1 || y < GLYPH_Y0 || y > GLYPH_Y1)
                        return fail(i, "glyph \"" + w[1] + "\" has a pixel at (" + std::to_string(x) + ", " +
                                           std::to_string(y) + "), outside the outline margin");
                    g.rows[y][x] = true;
                    if (x > maxx) maxx = x;
                }
            }
        }
        if (w.size() == 3) {
            g.width = std::atoi(w[2].c_str());
            if (g.width < 0 || g.width > 16 || w[2].find_first_not_of("0123456789") != std::string::npos)
                return fail(head, "bad advance width \"" + w[2] + "\"");
        } else {
            if (maxx < 0) return fail(head, "empty glyph \"" + w[1] + "\" needs an advance width");
            g.width = maxx;   // pixels at cell x 1..maxx sit at pen 0..maxx-1
        }
        out.glyphs.push_back(g);
    }
    if (out.glyphs.empty()) return fail(0, "no glyphs");
    return true;
}

inline std::string font_chars(const FontSource& f) {
    std::string s;
    for (const auto& g : f.glyphs) eng::utf8::append(s, char32_t(g.code));
    return s;
}

// Glyph shapes in white: drawing multiplies by the text colour.
inline Img font_fill_image(const FontSource& f) {
    Img img(CELL_W * int(f.glyphs.size()), CELL_H);
    for (size_t i = 0; i < f.glyphs.size(); ++i)
        for (int y = 0; y < CELL_H; ++y)
            for (int x = 0; x < CELL_W; ++x)
                if (f.glyphs[i].rows[y][x]) img.set(int(i) * CELL_W + x, y, 0xffffffffu);
    return img;
}

// The 1-px ring (eight neighbours) around the glyph pixels of each cell, also white.
inline Img outline_ring(const Img& fill, int cell_w) {
    Img out(fill.w, fill.h);
    for (int y = 0; y < fill.h; ++y)
        for (int x = 0; x < fill.w; ++x) {
            if (fill.opaque(x, y)) continue;
            const int cell = x / cell_w;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if (nx / cell_w != cell || nx < 0) continue;   // never bleed into the next cell
                    near = fill.opaque(nx, ny);
                }
            if (near) out.set(x, y, 0xffffffffu);
        }
    return out;
}

}  // namespace bake
