/*
 * Keeps config data as a vector of sections in insertion order, with index_ mapping each section
 * name to its position in that vector. Lookups go through index_, while writing and comparing walk
 * the vector, so any change to one has to be matched in the other. parse builds a separate
 * ConfigFile and moves it into place only after the last line was read. load and save add file
 * access around parse and to_text.
 */
#include "engine/io/config_file.hpp"

#include "engine/io/files.hpp"
#include "engine/io/literal.hpp"

namespace eng {

namespace {

bool has_control(std::string_view s) {
    // Reading the bytes as unsigned keeps UTF-8 bytes from 0x80 up from counting as negative, and
    // so as control characters.
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7f) return true;
    return false;
}

bool spaced_ends(std::string_view s) {
    auto sp = [](char c) { return c == ' ' || c == '\t'; };
    return !s.empty() && (sp(s.front()) || sp(s.back()));
}

// A '\r' is dropped at the end only, which lets lines with "\r\n" ends read like plain ones.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

}  // namespace

// Each rule matches a step of parse: a header ends at its first ']', and the name inside is
// trimmed.
bool ConfigFile::valid_section_name(std::string_view s) {
    return !s.empty() && !has_control(s) && s.find_first_of("[]") == std::string_view::npos && !spaced_ends(s);
}

// parse splits at the first '=', takes a leading '[' for a header and a leading ';' for a comment,
// and trims the key, so a key breaking these rules would come back changed or not at all.
bool ConfigFile::valid_key_name(std::string_view k) {
    return !k.empty() && !has_control(k) && k.find('=') == std::string_view::npos && k.front() != '[' &&
           k.front() != ';' && !spaced_ends(k);
}

// The pointer goes into sections_, so adding or erasing a section can leave it dangling.
ConfigFile::Section* ConfigFile::find_section(std::string_view s) {
    auto it = index_.find(std::string(s));
    return it == index_.end() ? nullptr : &sections_[it->second];
}

const ConfigFile::Section* ConfigFile::find_section(std::string_view s) const {
    auto it = index_.find(std::string(s));
    return it == index_.end() ? nullptr : &sections_[it->second];
}

// Returns the existing section if there is one, so a header that appears twice in a text adds to
// the same section.
ConfigFile::Section& ConfigFile::add_section(std::string_view s) {
    if (Section* sec = find_section(s)) return *sec;
    // The size before the push is the position the new section is about to take.
    index_.emplace(std::string(s), sections_.size());
    sections_.push_back({std::string(s), {}});
    return sections_.back();
}

bool ConfigFile::set_value(std::string_view section, std::string_view key, Variant v) {
    if (!valid_section_name(section) || !valid_key_name(key)) return false;
    add_section(section).keys.set(VariantKey(key), std::move(v));
    return true;
}

const Variant* ConfigFile::find_value(std::string_view section, std::string_view key) const {
    const Section* sec = find_section(section);
    return sec ? sec->keys.find(VariantKey(key)) : nullptr;
}

// `def` is used only when find_value gives null, not when the stored value is itself nil.
Variant ConfigFile::get_value(std::string_view section, std::string_view key, const Variant& def) const {
    const Variant* v = find_value(section, key);
    return v ? *v : def;
}

bool ConfigFile::has_section(std::string_view section) const { return find_section(section) != nullptr; }

bool ConfigFile::has_section_key(std::string_view section, std::string_view key) const {
    return find_value(section, key) != nullptr;
}

std::vector<std::string> ConfigFile::sections() const {
    std::vector<std::string> out;
    out.reserve(sections_.size());
    for (const auto& s : sections_) out.push_back(s.name);
    return out;
}

std::vector<std::string> ConfigFile::section_keys(std::string_view section) const {
    std::vector<std::string> out;
    if (const Section* sec = find_section(section))
        for (const auto& e : sec->keys) out.push_back(e.first.text());
    return out;
}

bool ConfigFile::erase_section(std::string_view section) {
    auto it = index_.find(std::string(section));
    if (it == index_.end()) return false;
    size_t pos = it->second;
    index_.erase(it);
    sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(pos));
    // Sections behind the erased one moved down by one place. With a, b, c at 0, 1, 2, erasing b
    // leaves c at 1, so its index has to follow.
    for (auto& [name, idx] : index_)
        if (idx > pos) --idx;
    return true;
}

bool ConfigFile::erase_section_key(std::string_view section, std::string_view key) {
    Section* sec = find_section(section);
    return sec && sec->keys.erase(VariantKey(key));
}

void ConfigFile::clear() {
    sections_.clear();
    index_.clear();
}

// Section a with x = 1 followed by an empty section b gives "[a]\nx=1\n\n[b]\n". *lossless starts
// true and, once one value fails, stays false for the rest.
std::string ConfigFile::to_text(bool* lossless) const {
    if (lossless) *lossless = true;
    std::string out;
    bool first = true;
    for (const auto& s : sections_) {
        if (!first) out += '\n';
        first = false;
        out += '[';
        out += s.name;
        out += "]\n";
        for (const auto& [k, v] : s.keys) {
            out += k.text();
            out += '=';
            bool ok = true;
            append_literal(out, v, &ok);
            if (!ok && lossless) *lossless = false;
            out += '\n';
        }
    }
    return out;
}

// Reads line by line, except that a value may run over several lines. p is the read position and
// `line` its number, which stays right because every newline is passed through advance_to. An
// empty text succeeds and leaves the data empty.
bool ConfigFile::parse(std::string_view text, std::string* err) {
    clear();
    ConfigFile tmp;
    size_t p = 0, n = text.size();
    int line = 1;
    auto fail = [&](const std::string& why) {
        if (err) *err = "line " + std::to_string(line) + ": " + why;
        clear();
        return false;
    };
    // Count the lines a multi-line value crossed.
    auto advance_to = [&](size_t q) {
        for (size_t i = p; i < q && i < n; ++i)
            if (text[i] == '\n') ++line;
        p = q;
    };
    auto end_of_line = [&](size_t q) {
        size_t e = text.find('\n', q);
        return e == std::string_view::npos ? n : e;
    };
    // Skips a UTF-8 byte order mark, which would otherwise become part of the first line.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") p = 3;
    Section* current = nullptr;
    while (p < n) {
        size_t eol = end_of_line(p);
        std::string_view whole = trim(text.substr(p, eol - p));
        if (whole.empty() || whole.front() == ';') {
            advance_to(eol < n ? eol + 1 : n);
            continue;
        }
        if (whole.front() == '[') {
            size_t close = whole.find(']');
            if (close == std::string_view::npos) return fail("section header without ']'");
            if (close + 1 != whole.size()) return fail("unexpected text after the section header");
            std::string_view name = trim(whole.substr(1, close - 1));
            if (!valid_section_name(name)) return fail("bad section name");
            // add_section may move the other sections in memory, but `current` is set anew at that
            // same moment, so it does not go stale.
            current = &tmp.add_section(name);
            advance_to(eol < n ? eol + 1 : n);
            continue;
        }
        // eq counts from p, not from the start of the text. For "a = 1" it is 2, the key trims to
        // "a" and the value starts at p + 3. A later '=' belongs to the value.
        size_t eq = text.substr(p, eol - p).find('=');
        if (eq == std::string_view::npos) return fail("expected key=value");
        std::string_view key = trim(text.substr(p, eq));
        if (!valid_key_name(key)) return fail("bad key name");
        if (!current) return fail("key outside a section");
        size_t q = p + eq + 1;
        Variant v;
        std::string why;
        size_t start = q;
        // Gets the whole text rather than this line, so that a literal can continue past the line
        // end.
        if (!parse_literal_at(text, q, v, &why)) {
            // Moving on to where the literal parser stopped makes the error name that line, not
            // the one where the value began.
            advance_to(start);
            advance_to(q);
            return fail(why);
        }
        advance_to(q);
        while (p < n && (text[p] == ' ' || text[p] == '\t' || text[p] == '\r')) ++p;
        if (p < n && text[p] != '\n') return fail("unexpected text after the value");
        // Stored only after the rest of the line proved empty.
        current->keys.set(VariantKey(key), std::move(v));
        if (p < n) advance_to(p + 1);
    }
    *this = std::move(tmp);
    return true;
}

bool ConfigFile::load(const std::string& path, std::string* err, size_t max_bytes) {
    // Clearing first means a file that cannot be read also leaves the data empty, as a failed
    // parse does.
    clear();
    std::string text;
    if (files::read_file(path, text, max_bytes, files::Links::Refuse, err) != files::ReadStatus::Ok) return false;
    return parse(text, err);
}

bool ConfigFile::save(const std::string& path, std::string* err) const {
    return files::write_text(path, to_text(), err);
}

// Section order counts: the same sections in another order compare unequal. index_ follows from
// sections_ and needs no comparison.
bool ConfigFile::operator==(const ConfigFile& o) const {
    if (sections_.size() != o.sections_.size()) return false;
    for (size_t i = 0; i < sections_.size(); ++i)
        if (sections_[i].name != o.sections_[i].name || !(sections_[i].keys == o.sections_[i].keys)) return false;
    return true;
}

}  // namespace eng
