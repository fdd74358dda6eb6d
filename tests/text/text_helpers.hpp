#pragma once
// Shared by the text-table tests: the real font's metrics, the data files, and
// a small reference of the table lookup that the text drawing performs, so the
// rows can be checked against the lookups they must serve.
#include "build_paths.hpp"
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "text/lang.hpp"

namespace text_test {

inline std::optional<nlohmann::json> read_json(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    auto j = nlohmann::json::parse(ss.str(), nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

inline std::optional<nlohmann::json> data_file(const char* name) {
    return read_json(std::string(ISLES_SOURCE_DIR) + "/text/data/" + name);
}

// The baked font: advance widths by character, the last one standing in for
// anything the font lacks; width = sum of (advance + 1) - 1.
struct Font {
    std::string chars;
    std::vector<int> widths;

    static std::optional<Font> load() {
        auto j = read_json(std::string(ISLES_DATA_DIR) + "/assets/font.json");
        if (!j || !j->contains("chars") || !j->contains("widths")) return std::nullopt;
        Font f;
        f.chars = (*j)["chars"].get<std::string>();
        for (const auto& w : (*j)["widths"]) f.widths.push_back(w.get<int>());
        if (f.chars.empty() || f.widths.size() != f.chars.size()) return std::nullopt;
        return f;
    }
    bool has(char c) const { return chars.find(c) != std::string::npos && c != chars.back(); }
    int advance(char c) const {
        size_t i = chars.find(c);
        if (i == std::string::npos) i = chars.size() - 1;
        return widths[i];
    }
    int width(std::string_view s) const {
        if (s.empty()) return -1;
        int w = 0;
        for (char c : s) w += advance(c) + 1;
        return w - 1;
    }
    Lang::Measure measure() const {
        return [this](std::string_view s) { return width(s); };
    }
};

// One lookup of a text in a table: the exact row, else the digit template.
inline std::string lookup_one(const Lang::UiTable& t, const std::string& text) {
    if (auto it = t.find(text); it != t.end()) return it->second;
    std::string key;
    std::vector<std::string> runs;
    for (size_t i = 0; i < text.size();) {
        if (text[i] >= '0' && text[i] <= '9') {
            size_t j = i;
            while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
            runs.push_back(text.substr(i, j - i));
            key += '#';
            i = j;
        } else {
            key += text[i++];
        }
    }
    if (runs.empty()) return text;
    auto it = t.find(key);
    if (it == t.end()) return text;
    std::string out;
    size_t n = 0;
    for (char c : it->second) {
        if (c == '#' && n < runs.size()) out += runs[n++];
        else out += c;
    }
    return out;
}

// The whole lookup: one try on the whole text, then piece by piece between
// runs of two or more spaces, the runs kept as they stood.
inline std::string lookup(const Lang::UiTable& t, const std::string& text) {
    std::string whole = lookup_one(t, text);
    if (whole != text || text.find("  ") == std::string::npos) return whole;
    std::string out;
    size_t i = 0;
    while (i <= text.size()) {
        size_t r = text.find("  ", i);
        if (r == std::string::npos) {
            out += lookup_one(t, text.substr(i));
            break;
        }
        out += lookup_one(t, text.substr(i, r - i));
        size_t e = r;
        while (e < text.size() && text[e] == ' ') ++e;
        out += text.substr(r, e - r);
        i = e;
    }
    return out;
}

}  // namespace text_test
