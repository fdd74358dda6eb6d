#include "core/text_kit.hpp"

#include <algorithm>
#include <cmath>

#include "core/assets.hpp"
#include "engine/core/ascii.hpp"
#include "engine/core/utf8.hpp"
#include "engine/io/json.hpp"
#include "services/input_manager.hpp"

void TextKit::load_font() {
    const eng::json::Json& f = assets_.read_json("font");
    std::vector<int> widths;
    if (const eng::json::Json* w = eng::json::member(f, "widths"); w && w->is_array()) {
        widths.reserve(w->size());
        // A hand-edited "5.0" is still five pixels; anything else counts 0.
        for (const auto& v : *w)
            widths.push_back(v.is_number() ? int(std::clamp(std::floor(v.get<double>()), 0.0, 64.0)) : 0);
    }
    font.set(eng::json::get_string(f, "chars"), widths);
}

bool TextKit::raw() const { return inp_ && inp_->raw; }
std::string TextKit::keys(const std::string& text) const { return inp_ ? inp_->keys_text(text) : text; }

std::string TextKit::prepare(const std::string& text) {
    std::string up = eng::ascii::upper(text);
    if (raw()) return up;
    return keys(tr.t(up));
}

int TextKit::text_width(const std::string& text) { return font.width(prepare(text)); }

void TextKit::draw_text(eng::Canvas& ci, double x, double y, const std::string& text, eng::Color col,
                        std::optional<eng::Color> outline) {
    const std::string s = prepare(text);
    if (s.empty() || font.empty()) return;
    if (outline) font.draw(ci, assets_.tex("font_outline"), x, y, s, *outline);
    font.draw(ci, assets_.tex("font_fill"), x, y, s, col);
}

void TextKit::draw_text_centered(eng::Canvas& ci, double cx, double y, const std::string& text, eng::Color col,
                                 std::optional<eng::Color> outline) {
    draw_text(ci, std::floor(cx - text_width(text) / 2.0), y, text, col, outline);
}

std::string TextKit::fit_text(const std::string& text, double max_w) {
    // Measured as draw_text will draw it, key words rewritten, but without a
    // second translation: looking the result up again would change nothing
    // but the cost, and a cut text must not be looked up as a new one.
    const auto drawn_width = [this](const std::string& s) { return font.width(keys(eng::ascii::upper(s))); };
    std::string s = tr.t(eng::ascii::upper(text));
    if (drawn_width(s) <= max_w) return s;
    while (eng::utf8::length(s) > 1 && drawn_width(s + "...") > max_w) eng::utf8::pop_back(s);
    size_t a = s.find_first_not_of(' ');
    size_t b = s.find_last_not_of(' ');
    s = a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
    return s + "...";
}
