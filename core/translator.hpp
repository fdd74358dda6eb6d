#pragma once
// Texts in the current language. Code passes English upper-case texts; they
// are looked up in the language's interface table, by whole text, by digit
// template ("USED #/#") and piece by piece between runs of spaces. Every text
// drawn is translated every frame, so results are cached per text; the cache
// is bounded by emptying it whole.
#include <string>
#include <unordered_map>

#include "text/lang.hpp"

class Translator {
public:
    // The cache is emptied whole once it grows past this.
    static constexpr size_t CACHE_MAX = 3000;
    using Cache = std::unordered_map<std::string, std::string, TextHash, std::equal_to<>>;

    // `lang`: the current language code, read at every lookup.
    explicit Translator(const std::string& lang) : lang_(lang) {}
    Translator(const Translator&) = delete;
    Translator& operator=(const Translator&) = delete;

    // The text in the current language.
    std::string t(const std::string& text);
    // One lookup in the current language's table: exact row, then the digit
    // template; the text unchanged when neither matches.
    std::string one(const std::string& text) const;
    // The dialog of the key in the current language, else the English one; a
    // key in neither is logged and gives an entry without pages.
    DialogEntry dialog(const std::string& key) const;
    // Display name of the current language; "ENGLISH" for an unlisted code.
    std::string lang_name() const;
    // The code after this one in Lang::LANGS (an unlisted code counts as the first).
    static std::string next_code(const std::string& code);
    // Empties the cache (a new language, settings loaded).
    void clear() {
        cache.clear();
        cache_lang = lang_;
    }

    // Source text -> result of t for the language in cache_lang, misses too.
    Cache cache;
    std::string cache_lang;
    // Print untranslated texts as "TRMISS" lines (--trlog).
    bool log = false;

private:
    const std::string& lang_;
};
