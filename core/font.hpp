#pragma once
// The bitmap font: one glyph per character of the font description, drawn
// from two textures of 8 by 10 cells in a row ("font_fill" and
// "font_outline"). The last character stands for every missing one.
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/video/canvas.hpp"
#include "engine/video/texture.hpp"

class BitmapFont {
public:
    static constexpr int GLYPH_W = 8;
    static constexpr int GLYPH_H = 10;

    struct Glyph {
        int index = -1;   // cell in the font textures; -1: the font is empty
        int advance = 0;
    };

    // Replaces the description; characters are UTF-8. A width missing at the
    // end counts 0, negative widths count 0.
    void set(const std::string& chars, const std::vector<int>& widths);
    const std::string& chars() const { return chars_; }
    const std::vector<int>& widths() const { return widths_; }
    bool empty() const { return count_ == 0; }

    Glyph glyph(char32_t c) const;
    // Width of a text exactly as given: advance + 1 per character, minus the
    // spacing after the last; "" measures -1.
    int width(const std::string& text) const;
    // One pass of glyphs from one sheet, the pen starting at x; each cell sits
    // one pixel left of and above the pen.
    void draw(eng::Canvas& ci, const std::shared_ptr<eng::Texture>& sheet, double x, double y,
              const std::string& text, eng::Color col) const;

private:
    std::string chars_;
    std::vector<int> widths_;
    std::array<int, 128> ascii_{};                  // index + 1; 0: not in the font
    std::unordered_map<char32_t, int> other_;       // index of non-ASCII glyphs
    int count_ = 0;
};
