#pragma once
// Writes the text tables (text/data/*.json) as C++ source, so the game holds
// them as constant data. Every text becomes an escaped literal with its exact
// length ("..."sv), so quotes, backslashes, newlines and even NUL survive.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace bake {

// A C++ string literal of s: printable ASCII as it is, '"' and '\\' escaped,
// everything else (newlines, control bytes, UTF-8 bytes) as three-digit octal,
// which can never swallow the character after it the way "\x" escapes can.
inline std::string cpp_literal(std::string_view s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"') out += "\\\"";
        else if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (c == '?') out += "\\?";   // no trigraph can ever form
        else if (c >= 0x20 && c < 0x7f) out.push_back(char(c));
        else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", unsigned(c));
            out += buf;
        }
    }
    out += "\"sv";
    return out;
}

// One input file: its name for messages and its text, or nullopt when missing.
struct TextFile {
    std::string name;
    std::optional<std::string> text;
};

namespace detail {

inline bool parse_json_file(const TextFile& f, nlohmann::json& j, std::string& err) {
    j = nlohmann::json::array();
    if (!f.text) return true;   // a missing table is an empty one
    j = nlohmann::json::parse(*f.text, nullptr, false);
    if (j.is_discarded()) { err = f.name + ": not valid JSON"; return false; }
    if (!j.is_array()) { err = f.name + ": the top level must be an array"; return false; }
    return true;
}

inline bool ui_rows(const TextFile& f, std::string& body, std::string& err) {
    nlohmann::json j;
    if (!parse_json_file(f, j, err)) return false;
    for (size_t i = 0; i < j.size(); ++i) {
        const auto& r = j[i];
        if (!r.is_array() || r.size() != 2 || !r[0].is_string() || !r[1].is_string()) {
            err = f.name + ": row " + std::to_string(i) + " must be [\"ENGLISH\", \"translation\"]";
            return false;
        }
        body += "    {" + cpp_literal(r[0].get<std::string>()) + ", " + cpp_literal(r[1].get<std::string>()) + "},\n";
    }
    return true;
}

inline bool dialog_rows(const TextFile& f, std::string& body, std::string& err) {
    nlohmann::json j;
    if (!parse_json_file(f, j, err)) return false;
    for (size_t i = 0; i < j.size(); ++i) {
        const auto& r = j[i];
        auto bad = [&](const std::string& what) {
            err = f.name + ": entry " + std::to_string(i) + ": " + what;
            return false;
        };
        if (!r.is_object()) return bad("must be an object {\"key\", \"speaker\", \"pages\"}");
        auto k = r.find("key");
        if (k == r.end() || !k->is_string()) return bad("\"key\" must be a text");
        std::string speaker;
        auto s = r.find("speaker");
        if (s != r.end() && !s->is_null()) {
            if (!s->is_string()) return bad("\"speaker\" must be a text or null");
            speaker = s->get<std::string>();
        }
        auto p = r.find("pages");
        if (p == r.end() || !p->is_array()) return bad("\"pages\" must be an array of texts");
        std::string pages;
        for (const auto& pg : *p) {
            if (!pg.is_string()) return bad("\"pages\" must be an array of texts");
            if (!pages.empty()) pages += ", ";
            pages += cpp_literal(pg.get<std::string>());
        }
        body += "    {" + cpp_literal(k->get<std::string>()) + ", " + cpp_literal(speaker) + ", {" + pages + "}},\n";
    }
    return true;
}

}  // namespace detail

// The whole generated source, or false with a message naming the faulty file.
inline bool text_tables_cpp(const TextFile& ui_id, const TextFile& dialogs_en, const TextFile& dialogs_id,
                            std::string& out, std::string& err) {
    std::string ui, en, id;
    if (!detail::ui_rows(ui_id, ui, err) || !detail::dialog_rows(dialogs_en, en, err) ||
        !detail::dialog_rows(dialogs_id, id, err))
        return false;
    out = "// Made by the asset bake from text/data/*.json: edit those files, not this one.\n"
          "#include \"text/text_data.hpp\"\n\n"
          "using namespace std::literals;\n\n"
          "namespace text_data {\n\n"
          "const std::vector<std::pair<std::string_view, std::string_view>> UI_ID_ROWS = {\n" + ui + "};\n\n"
          "const std::vector<DialogRow> DIALOGS_EN_ROWS = {\n" + en + "};\n\n"
          "const std::vector<DialogRow> DIALOGS_ID_ROWS = {\n" + id + "};\n\n"
          "}  // namespace text_data\n";
    return true;
}

}  // namespace bake
