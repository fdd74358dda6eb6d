#pragma once
// INI-style config file whose values use the literal syntax of literal.hpp.
//
//   [section]
//   key=value
//
//   [next]
//   ...
//
// Sections and keys keep insertion order, so the text form is stable,
// diffable and hashable. Reading is all or nothing: one line that is not a
// section, a key=value with a readable value, a blank line or a ';' comment
// makes the whole file unreadable, and the data is left empty.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/io/files.hpp"
#include "engine/io/variant.hpp"

namespace eng {

class ConfigFile {
public:
    // Section names: not empty, no control characters, no '[' or ']', no
    // spaces at either end. Key names: not empty, no control characters, no
    // '=', not starting with '[' or ';', no spaces at either end. Names that
    // break these rules could not be read back, so set_value refuses them.
    static bool valid_section_name(std::string_view s);
    static bool valid_key_name(std::string_view k);

    // False (and nothing stored) for a bad section or key name. A nil value
    // is stored and written as null.
    bool set_value(std::string_view section, std::string_view key, Variant v);
    Variant get_value(std::string_view section, std::string_view key, const Variant& def = {}) const;
    // Borrowed value, or null when missing.
    const Variant* find_value(std::string_view section, std::string_view key) const;

    bool has_section(std::string_view section) const;
    bool has_section_key(std::string_view section, std::string_view key) const;
    std::vector<std::string> sections() const;
    std::vector<std::string> section_keys(std::string_view section) const;
    bool erase_section(std::string_view section);
    bool erase_section_key(std::string_view section, std::string_view key);
    void clear();
    bool empty() const { return sections_.empty(); }

    // "[section]" then "key=value" lines, a blank line between sections, "\n"
    // line ends. Non-finite reals come out as null (*lossless = false).
    std::string to_text(bool* lossless = nullptr) const;

    // Replaces the data with the text's. On failure the data is empty and
    // *err holds "line N: reason".
    bool parse(std::string_view text, std::string* err = nullptr);
    // Reads the file the way a user's data file is read (see FileOps): a
    // link, a special file or a file over max_bytes is refused unread.
    bool load(const std::string& path, std::string* err = nullptr, size_t max_bytes = files::USER_FILE_MAX_READ);
    // Plain write of to_text(); the game's safe writer goes through FileOps.
    bool save(const std::string& path, std::string* err = nullptr) const;

    bool operator==(const ConfigFile& o) const;

private:
    struct Section {
        std::string name;
        VariantDict keys;
    };
    Section* find_section(std::string_view s);
    const Section* find_section(std::string_view s) const;
    Section& add_section(std::string_view s);

    std::vector<Section> sections_;
    std::unordered_map<std::string, size_t> index_;
};

}  // namespace eng
