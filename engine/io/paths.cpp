/*
 * Works out where the program's data, the user's documents and the assets live, as path strings
 * where empty means unknown or refused. Names, overrides and the asset root sit in one shared
 * State, set by the setters and read as copies under its mutex, so set_app_name must run before
 * user_data_dir can give a folder without an override. Overrides win over the environment, which
 * is read anew on each call. Asset names are checked as relative names before they are joined to
 * the root.
 */
#include "engine/io/paths.hpp"

#include <cstdlib>
#include <mutex>

#include "engine/io/files.hpp"

namespace eng::paths {

namespace {

// Every field but mu is read and written with mu held. The mutex is not recursive, so a function
// holding it must not call another one here that locks it.
struct State {
    std::mutex mu;
    std::string app;   // the program names itself
    std::string data_override;
    std::string docs_override;
    std::string assets;
};

// Built on first use, so setters called during static initialisation elsewhere still find it
// ready.
State& state() {
    static State s;
    return s;
}

// An unset variable and an empty one look the same to callers.
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string home_dir() {
    std::string h = env("HOME");
    // A relative HOME counts as none, since paths built on it would change with the working
    // directory.
    if (h.empty() || h[0] != '/') return {};
    while (h.size() > 1 && h.back() == '/') h.pop_back();
    return h;
}

std::string strip_trailing_slashes(std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

}  // namespace

void set_app_name(std::string name) {
    std::lock_guard lk(state().mu);
    state().app = std::move(name);
}

std::string app_name() {
    std::lock_guard lk(state().mu);
    return state().app;
}

void set_user_data_dir_override(std::string dir) {
    std::lock_guard lk(state().mu);
    state().data_override = strip_trailing_slashes(std::move(dir));
}

std::string user_data_dir() {
    std::string app;
    {
        // The lock covers only the copying; the environment is read after it is released. An
        // override is returned as it stands, without the program name added.
        std::lock_guard lk(state().mu);
        if (!state().data_override.empty()) return state().data_override;
        app = state().app;
    }
    // Without a name there is no folder of this program's own to point at.
    if (app.empty()) return {};
    // The XDG base-directory rules say a relative XDG_DATA_HOME is ignored.
    std::string base = env("XDG_DATA_HOME");
    if (base.empty() || base[0] != '/') {
        std::string home = home_dir();
        if (home.empty()) return {};
        base = home + "/.local/share";
    }
    return files::join(strip_trailing_slashes(base), app);
}

void set_documents_dir_override(std::string dir) {
    std::lock_guard lk(state().mu);
    state().docs_override = strip_trailing_slashes(std::move(dir));
}

// Pure text work: XDG_DOCUMENTS_DIR="$HOME/Docs" with home /home/u gives /home/u/Docs. Lines that
// do not fit are skipped and leave an earlier match in place; no match gives an empty string.
std::string parse_user_dirs(std::string_view text, std::string_view key, std::string_view home) {
    std::string found;
    size_t p = 0;
    while (p < text.size()) {
        size_t e = text.find('\n', p);
        if (e == std::string_view::npos) e = text.size();
        std::string_view line = text.substr(p, e - p);
        p = e + 1;
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        // The '=' must follow the key directly, so a longer key that begins with this one does not
        // match. The size test guards the index.
        if (line.substr(0, key.size()) != key || line.size() <= key.size() || line[key.size()] != '=') continue;
        std::string_view v = line.substr(key.size() + 1);
        // The size test turns away a lone quote, which would pass as both first and last
        // character.
        if (v.size() < 2 || v.front() != '"' || v.back() != '"') continue;
        v = v.substr(1, v.size() - 2);
        std::string out;
        // Requires a slash or the end after $HOME, so "$HOMEX/a" is not taken for the home folder.
        if (v.substr(0, 5) == "$HOME" && (v.size() == 5 || v[5] == '/')) {
            if (home.empty()) continue;
            out = std::string(home) + std::string(v.substr(5));
        } else if (!v.empty() && v.front() == '/') {
            out = std::string(v);
        } else {
            continue;
        }
        // The file format allows backslash escapes; a plain path needs none,
        // and one that has them is not worth guessing at.
        if (out.find('\\') != std::string::npos) continue;
        found = strip_trailing_slashes(out);  // the last line wins, as in xdg-user-dir
    }
    return found;
}

std::string documents_dir() {
    {
        std::lock_guard lk(state().mu);
        if (!state().docs_override.empty()) return state().docs_override;
    }
    std::string home = home_dir();
    std::string cfg = env("XDG_CONFIG_HOME");
    if (cfg.empty() || cfg[0] != '/') cfg = home.empty() ? std::string() : home + "/.config";
    if (!cfg.empty()) {
        std::string text;
        if (files::read_text(files::join(cfg, "user-dirs.dirs"), text, nullptr, 1u << 20)) {
            // Both d and home have lost their trailing slashes, so "$HOME/" also compares equal to
            // home below. Anything unusable here falls through to the Documents folder.
            std::string d = parse_user_dirs(text, "XDG_DOCUMENTS_DIR", home);
            // A folder set to home itself means "disabled" in user-dirs.
            if (!d.empty() && d != home && files::is_dir(d)) return d;
        }
    }
    if (!home.empty() && files::is_dir(home + "/Documents")) return home + "/Documents";
    return {};
}

void set_assets_root(std::string dir) {
    std::lock_guard lk(state().mu);
    state().assets = strip_trailing_slashes(std::move(dir));
}

std::string assets_root() {
    std::lock_guard lk(state().mu);
    return state().assets;
}

// Accepts names such as "ui/button" whose parts all go downwards. Refused are a leading slash,
// control characters, backslashes, colons, and parts that are empty, "." or "..", so "a//b", "a/"
// and "ui/../x" all fail. Bytes from 0x80 up are allowed.
bool is_safe_relative_name(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '\\' || c == ':') return false;
    size_t p = 0;
    while (true) {
        size_t e = name.find('/', p);
        std::string_view part = name.substr(p, e == std::string_view::npos ? std::string_view::npos : e - p);
        if (part.empty() || part == "." || part == "..") return false;
        if (e == std::string_view::npos) break;
        p = e + 1;
    }
    return true;
}

// The name "ui/button" with ext ".png" gives "ui/button.png" under the root. Whether the file
// exists is not checked here.
std::string resolve_asset(std::string_view name, std::string_view ext) {
    std::string root = assets_root();
    if (root.empty() || !is_safe_relative_name(name)) return {};
    if (!ext.empty()) {
        // An extension is a tail of the last component: no folders in it.
        for (unsigned char c : ext)
            if (c < 0x20 || c == 0x7f || c == '\\' || c == '/' || c == ':') return {};
        if (ext == "." || ext == "..") return {};
    }
    std::string rel = std::string(name) + std::string(ext);
    if (!is_safe_relative_name(rel)) return {};
    return files::join(root, rel);
}

}  // namespace eng::paths
