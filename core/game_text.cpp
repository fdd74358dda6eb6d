// Text in the current language and drawn with the bitmap font.
//
// Code passes English upper-case texts; the drawing upper-cases, translates
// through the interface table and lets the input manager swap key words.
// Translation runs for every text drawn every frame, so its results are
// cached per text; the cache is bounded by emptying it whole.
#include "core/game.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/log.hpp"

namespace {

// Next code point of UTF-8 text at i (advancing i); a broken sequence gives
// U+FFFD for its first byte, which the font draws as its fallback.
char32_t next_cp(const std::string& s, size_t& i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    if (c < 0x80) {
        ++i;
        return c;
    }
    int n = c >= 0xF8 ? -1 : c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (n < 0 || i + size_t(n) >= s.size()) {
        ++i;
        return U'\uFFFD';
    }
    char32_t cp = c & (0x3F >> n);
    for (int k = 1; k <= n; ++k) {
        unsigned char d = b(i + size_t(k));
        if ((d & 0xC0) != 0x80) {
            ++i;
            return U'\uFFFD';
        }
        cp = (cp << 6) | (d & 0x3F);
    }
    i += size_t(n) + 1;
    return cp;
}

std::string ascii_upper(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return out;
}

size_t count_cps(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

void pop_cp(std::string& s) {
    while (!s.empty()) {
        unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Texts worth a "TRMISS" line: longer than two characters, all upper case
// and with at least three letters A to Z.
bool worth_reporting(const std::string& s) {
    if (s.size() <= 2) return false;
    int letters = 0;
    for (char c : s) {
        if (c >= 'a' && c <= 'z') return false;
        if (c >= 'A' && c <= 'Z') ++letters;
    }
    return letters >= 3;
}

}  // namespace

// ---------------------------------------------------------------------------
// Translation

std::string GameCore::_t_one(const std::string& text) const {
    const Lang::UiTable& table = Lang::ui(lang);
    if (auto it = table.find(text); it != table.end()) return it->second;
    // Template key: every run of digits becomes one "#".
    std::string key;
    std::vector<std::string> runs;
    key.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (is_digit(text[i])) {
            size_t j = i;
            while (j < text.size() && is_digit(text[j])) ++j;
            runs.push_back(text.substr(i, j - i));
            key.push_back('#');
            i = j;
        } else {
            key.push_back(text[i++]);
        }
    }
    if (runs.empty()) return text;
    auto it = table.find(key);
    if (it == table.end()) return text;
    // Numbers go back by position, as written (leading zeros kept); marks
    // beyond the numbers stay marks.
    std::string out;
    size_t next = 0;
    for (char c : it->second) {
        if (c == '#' && next < runs.size()) out += runs[next++];
        else out.push_back(c);
    }
    return out;
}

std::string GameCore::t(const std::string& text) {
    if (text.empty() || lang == "en") return text;
    // A language without a table reads as English and keeps the cache empty.
    if (Lang::ui(lang).empty()) return text;
    // The cache belongs to one language, however the language was changed.
    if (_tr_lang != lang) {
        _tr_cache.clear();
        _tr_lang = lang;
    }
    if (auto it = _tr_cache.find(text); it != _tr_cache.end()) return it->second;
    if (_tr_cache.size() > TR_CACHE_MAX) _tr_cache.clear();

    std::string out = _t_one(text);
    if (out == text && text.find("  ") != std::string::npos) {
        // Piece by piece between runs of two or more spaces, the runs kept.
        std::vector<std::string_view> groups, runs;
        Lang::split_spaced(text, groups, runs);
        out.clear();
        for (size_t i = 0; i < groups.size(); ++i) {
            out += _t_one(std::string(groups[i]));
            if (i < runs.size()) out += runs[i];
        }
    }
    _tr_cache.emplace(text, out);
    if (_tr_log && out == text && worth_reporting(text)) {
        // One line per text: a control character (a broken save's name, say)
        // must not start a line of its own.
        std::string shown = text;
        for (char& c : shown)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
        std::printf("TRMISS\t%s\n", shown.c_str());
        std::fflush(stdout);
    }
    return out;
}

DialogEntry GameCore::dialog(const std::string& key) const {
    const Lang::DialogTable& own = Lang::dialogs(lang);
    if (auto it = own.find(key); it != own.end()) return it->second;
    const Lang::DialogTable& en = Lang::dialogs("en");
    if (auto it = en.find(key); it != en.end()) return it->second;
    eng::log::error("Dialog tidak ada: " + key);
    return {};
}

std::string GameCore::lang_name() const {
    for (const auto& [code, name] : Lang::LANGS)
        if (code == lang) return std::string(name);
    return "ENGLISH";
}

void GameCore::next_lang() {
    size_t cur = 0;
    for (size_t i = 0; i < Lang::LANGS.size(); ++i)
        if (Lang::LANGS[i].first == lang) cur = i;
    lang = std::string(Lang::LANGS[(cur + 1) % Lang::LANGS.size()].first);
    _tr_cache.clear();
    _tr_lang = lang;
    save_game();
}

// ---------------------------------------------------------------------------
// The bitmap font

void GameCore::_set_font(const std::string& chars, const std::vector<int>& widths) {
    _font_chars = chars;
    _font_w = widths;
    _glyph_ascii.fill(0);
    _glyph_other.clear();
    size_t n = 0;
    for (size_t i = 0; i < chars.size();) {
        char32_t c = next_cp(chars, i);
        // The first cell of a character wins, as a lookup by position would.
        if (c < 128) {
            if (_glyph_ascii[c] == 0) _glyph_ascii[c] = int(n) + 1;
        } else {
            _glyph_other.emplace(c, int(n));
        }
        ++n;
    }
    if (widths.size() != n)
        eng::log::warning("font: " + std::to_string(n) + " glyphs but " + std::to_string(widths.size()) +
                          " widths");
    _glyph_count = int(n);
}

GameCore::GlyphRef GameCore::_glyph(char32_t c) const {
    if (_glyph_count == 0) return {};
    int idx = -1;
    if (c < 128) idx = _glyph_ascii[c] - 1;
    else if (auto it = _glyph_other.find(c); it != _glyph_other.end()) idx = it->second;
    if (idx < 0) idx = _glyph_count - 1;   // the last glyph stands for every missing one
    int adv = size_t(idx) < _font_w.size() ? std::max(0, _font_w[size_t(idx)]) : 0;
    return {idx, adv};
}

// The input manager's switch and rewrite; without one (rule tests) texts are
// never raw and key words stay as written.
bool GameCore::_text_raw() const { return inp && inp->raw; }
std::string GameCore::_text_keys(const std::string& text) const { return inp ? inp->keys_text(text) : text; }

std::string GameCore::_prep_text(const std::string& text) {
    std::string up = ascii_upper(text);
    if (_text_raw()) return up;
    return _text_keys(t(up));
}

int GameCore::_width_of(const std::string& s) const {
    if (s.empty()) return -1;
    int w = 0;
    for (size_t i = 0; i < s.size();) w += _glyph(next_cp(s, i)).advance + 1;
    return w - 1;
}

int GameCore::text_width(const std::string& text) { return _width_of(_prep_text(text)); }

void GameCore::_draw_pass(eng::Canvas& ci, const std::shared_ptr<eng::Texture>& sheet, double x, double y,
                          const std::string& s, eng::Color col) const {
    double pen = x;
    for (size_t i = 0; i < s.size();) {
        char32_t c = next_cp(s, i);
        GlyphRef g = _glyph(c);
        if (g.index < 0) return;   // an empty font draws nothing
        ci.glyph(sheet, eng::Rect2(pen - 1, y - 1, GLYPH_W, GLYPH_H),
                 eng::Rect2(double(GLYPH_W) * g.index, 0, GLYPH_W, GLYPH_H), col, c);
        pen += g.advance + 1;
    }
}

void GameCore::draw_text(eng::Canvas& ci, double x, double y, const std::string& text, eng::Color col,
                         std::optional<eng::Color> outline) {
    const std::string s = _prep_text(text);
    if (s.empty() || _glyph_count == 0) return;
    if (outline) _draw_pass(ci, tex("font_outline"), x, y, s, *outline);
    _draw_pass(ci, tex("font_fill"), x, y, s, col);
}

void GameCore::draw_text_centered(eng::Canvas& ci, double cx, double y, const std::string& text, eng::Color col,
                                  std::optional<eng::Color> outline) {
    draw_text(ci, std::floor(cx - text_width(text) / 2.0), y, text, col, outline);
}

std::string GameCore::fit_text(const std::string& text, double max_w) {
    // Measured as draw_text will draw it, key words rewritten, but without a
    // second translation: looking the result up again would change nothing
    // but the cost, and a cut text must not be looked up as a new one.
    const auto drawn_width = [this](const std::string& s) { return _width_of(_text_keys(ascii_upper(s))); };
    std::string s = t(ascii_upper(text));
    if (drawn_width(s) <= max_w) return s;
    while (count_cps(s) > 1 && drawn_width(s + "...") > max_w) pop_cp(s);
    size_t a = s.find_first_not_of(' ');
    size_t b = s.find_last_not_of(' ');
    s = a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
    return s + "...";
}
