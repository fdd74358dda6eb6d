#include "core/translator.hpp"

#include <cstdio>
#include <vector>

#include "engine/core/log.hpp"

namespace {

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

std::string Translator::one(const std::string& text) const {
    const Lang::UiTable& table = Lang::ui(lang_);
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

std::string Translator::t(const std::string& text) {
    // Only English is its own table. A language without a table yet goes the
    // whole way, so --trlog lists every text it still lacks.
    if (text.empty() || lang_ == "en") return text;
    // The cache belongs to one language, however the language was changed.
    if (cache_lang != lang_) {
        cache.clear();
        cache_lang = lang_;
    }
    if (auto it = cache.find(text); it != cache.end()) return it->second;
    if (cache.size() > CACHE_MAX) cache.clear();

    std::string out = one(text);
    if (out == text && text.find("  ") != std::string::npos) {
        // Piece by piece between runs of two or more spaces, the runs kept.
        std::vector<std::string_view> groups, runs;
        Lang::split_spaced(text, groups, runs);
        out.clear();
        for (size_t i = 0; i < groups.size(); ++i) {
            out += one(std::string(groups[i]));
            if (i < runs.size()) out += runs[i];
        }
    }
    cache.emplace(text, out);
    if (log && out == text && worth_reporting(text)) {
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

DialogEntry Translator::dialog(const std::string& key) const {
    const Lang::DialogTable& own = Lang::dialogs(lang_);
    if (auto it = own.find(key); it != own.end()) return it->second;
    const Lang::DialogTable& en = Lang::dialogs("en");
    if (auto it = en.find(key); it != en.end()) return it->second;
    eng::log::error("Dialog tidak ada: " + key);
    return {};
}

std::string Translator::lang_name() const {
    for (const auto& [code, name] : Lang::LANGS)
        if (code == lang_) return std::string(name);
    return "ENGLISH";
}

std::string Translator::next_code(const std::string& code) {
    size_t cur = 0;
    for (size_t i = 0; i < Lang::LANGS.size(); ++i)
        if (Lang::LANGS[i].first == code) cur = i;
    return std::string(Lang::LANGS[(cur + 1) % Lang::LANGS.size()].first);
}
