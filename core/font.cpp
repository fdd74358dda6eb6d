/*
 * Turns a character list and its widths into glyph lookups, then measures and paints text with
 * them. Measuring and drawing both step through the UTF-8 text and take advances from the same
 * lookup, so they agree on spacing. Until a description with characters is set, nothing is
 * painted.
 */
#include "core/font.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/utf8.hpp"

using eng::utf8::next;

void BitmapFont::set(const std::string& chars, const std::vector<int>& widths) {
    chars_ = chars;
    widths_ = widths;
    ascii_.fill(0);
    other_.clear();
    size_t n = 0;
    for (size_t i = 0; i < chars.size();) {
        char32_t c = next(chars, i);
        // The first cell of a character wins, as a lookup by position would.
        if (c < 128) {
            // Stored one up, as 0 marks an absent character; a repeat still uses up a cell, so
            // later indexes stay in line with the sheet.
            if (ascii_[c] == 0) ascii_[c] = int(n) + 1;
        } else {
            other_.emplace(c, int(n));
        }
        ++n;
    }
    if (widths.size() != n)
        eng::log::warning("font: " + std::to_string(n) + " glyphs but " + std::to_string(widths.size()) +
                          " widths");
    count_ = int(n);
}

BitmapFont::Glyph BitmapFont::glyph(char32_t c) const {
    if (count_ == 0) return {};
    int idx = -1;
    if (c < 128) idx = ascii_[c] - 1;
    else if (auto it = other_.find(c); it != other_.end()) idx = it->second;
    if (idx < 0) idx = count_ - 1;   // the last glyph stands for every missing one
    int adv = size_t(idx) < widths_.size() ? std::max(0, widths_[size_t(idx)]) : 0;
    return {idx, adv};
}

int BitmapFont::width(const std::string& s) const {
    if (s.empty()) return -1;
    int w = 0;
    for (size_t i = 0; i < s.size();) w += glyph(next(s, i)).advance + 1;
    // Advances 5 and 3 give 6 + 4 - 1 = 9.
    return w - 1;
}

void BitmapFont::draw(eng::Canvas& ci, const std::shared_ptr<eng::Texture>& sheet, double x, double y,
                      const std::string& s, eng::Color col) const {
    double pen = x;
    for (size_t i = 0; i < s.size();) {
        char32_t c = next(s, i);
        Glyph g = glyph(c);
        if (g.index < 0) return;   // an empty font draws nothing
        // Index 3 reads the cell starting at x = 24 of the sheet.
        ci.glyph(sheet, eng::Rect2(pen - 1, y - 1, GLYPH_W, GLYPH_H),
                 eng::Rect2(double(GLYPH_W) * g.index, 0, GLYPH_W, GLYPH_H), col, c);
        pen += g.advance + 1;
    }
}
