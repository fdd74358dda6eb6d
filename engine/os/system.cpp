/*
 * Answers questions about the platform, the user's language and the environment. System name and
 * features are fixed at compile time, while release, locale and variables are read on each call.
 * The language comes from SDL first and from the POSIX variables second, both reduced by the same
 * parser.
 */
#include "engine/os/system.hpp"

#include <SDL.h>

#include <cstdlib>

#if !defined(_WIN32)
#include <sys/utsname.h>
#endif

namespace eng::os {

std::string os_version() {
#if !defined(_WIN32)
    struct utsname u {};
    if (::uname(&u) == 0) return u.release;
#endif
    return "";
}

const char* os_name() {
#if defined(__ANDROID__)
    return "Android";
#elif defined(_WIN32)
    return "Windows";
#elif defined(__APPLE__)
    return "macOS";
#else
    // Any target not matched above counts as Linux, here and in has_feature().
    return "Linux";
#endif
}

bool has_feature(std::string_view f) {
#if defined(__ANDROID__)
    return f == "mobile" || f == "android";
#elif defined(_WIN32)
    return f == "pc" || f == "windows";
#elif defined(__APPLE__)
    return f == "pc" || f == "macos";
#else
    return f == "pc" || f == "linux";
#endif
}

std::string language_of_locale(std::string_view loc) {
    // Without a separator end is npos, and substr then takes the whole text.
    size_t end = loc.find_first_of("_-.@");
    std::string_view lang = loc.substr(0, end);
    if (lang.size() < 2 || lang.size() > 3) return {};
    std::string out;
    for (char c : lang) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c < 'a' || c > 'z') return {};
        out += c;
    }
    return out;
}

std::string locale_language() {
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string lang;
        // Only the most preferred locale is looked at. Its text lives in the block freed below, so
        // the code is copied out first.
        if (locales[0].language) lang = language_of_locale(locales[0].language);
        SDL_free(locales);
        if (!lang.empty()) return lang;
    }
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // With LC_ALL=C and LANG=id_ID the answer is "", since LANG is not reached.
        if (v && *v) return language_of_locale(v);  // the first one set decides, as in POSIX
    }
    return {};
}

std::optional<std::string> get_env(const char* name) {
    const char* v = name ? std::getenv(name) : nullptr;
    // A variable set to nothing is still set: it gives "", and env_or() then returns that, not
    // def.
    if (!v) return std::nullopt;
    return std::string(v);
}

std::string env_or(const char* name, std::string def) {
    auto v = get_env(name);
    return v ? *v : std::move(def);
}

}  // namespace eng::os
