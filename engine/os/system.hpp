#pragma once
// What the game asks of the operating system: its name and features, the
// user's language, environment variables.
#include <optional>
#include <string>
#include <string_view>

namespace eng::os {

// "Linux", "Windows", "macOS" or "Android".
const char* os_name();
// The system's release ("6.1.0-18-amd64" from uname on Linux); "" when the
// system does not say.
std::string os_version();
// "pc" or "mobile", and the lower-case system name ("linux", "windows",
// "macos", "android").
bool has_feature(std::string_view feature);

// Lower-case language code of the user's preferred locale ("id", "en"):
// SDL's preferred locales when SDL has one, else LC_ALL, LC_MESSAGES, LANG.
// "" when none is known ("C" and "POSIX" name no language).
std::string locale_language();
// "id_ID.UTF-8" -> "id", "en-GB" -> "en", "pt_BR@euro" -> "pt"; "" for
// "C", "POSIX" or anything that is not two or three letters.
std::string language_of_locale(std::string_view locale);

std::optional<std::string> get_env(const char* name);
std::string env_or(const char* name, std::string def);

}  // namespace eng::os
