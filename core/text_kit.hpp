#pragma once
// Text as the game draws it: the bitmap font, the translation into the
// current language, measuring, drawing, centring and shortening. Texts are
// upper-cased, then (unless the input manager's raw switch is on) translated
// and their key words rewritten for the current bindings.
#include <optional>
#include <string>
#include <vector>

#include "core/font.hpp"
#include "core/translator.hpp"
#include "engine/core/math.hpp"
#include "engine/video/canvas.hpp"

class Assets;
class InputManager;

class TextKit {
public:
    // `lang` and `inp` are read at every use: the language may change and the
    // input manager comes and goes (it is null in rule tests).
    TextKit(const std::string& lang, InputManager* const& inp, Assets& assets)
        : tr(lang), inp_(inp), assets_(assets) {}
    TextKit(const TextKit&) = delete;
    TextKit& operator=(const TextKit&) = delete;

    BitmapFont font;
    Translator tr;

    // Reads the font description "font" of the assets (chars and widths).
    void load_font();
    std::string t(const std::string& text) { return tr.t(text); }

    // Width in pixels as draw_text would draw the text; "" measures -1.
    int text_width(const std::string& text);
    // Draws the text with its pen at (x, y). With an outline colour the
    // outline glyphs go first, then the fill glyphs.
    void draw_text(eng::Canvas& ci, double x, double y, const std::string& text, eng::Color col,
                   std::optional<eng::Color> outline = std::nullopt);
    void draw_text_centered(eng::Canvas& ci, double cx, double y, const std::string& text, eng::Color col,
                            std::optional<eng::Color> outline = std::nullopt);
    // The translated text, cut with "..." so its width is at most max_w
    // (unless one character is all that is left).
    std::string fit_text(const std::string& text, double max_w);

    // Upper case, then (unless raw) translated and key words rewritten.
    std::string prepare(const std::string& text);

private:
    // The input manager's raw switch and key-word rewrite; without one texts
    // are never raw and key words stay as written.
    bool raw() const;
    std::string keys(const std::string& text) const;

    InputManager* const& inp_;
    Assets& assets_;
};
