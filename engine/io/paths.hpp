#pragma once
// Where per-user files, documents and assets live.
//
// The user data folder is $XDG_DATA_HOME/<app> (an absolute XDG_DATA_HOME
// only), else ~/.local/share/<app>, where <app> is the name the program
// gives. Tests and developer runs set an override so they never touch the
// real one. Nothing here creates folders.
#include <string>
#include <string_view>

namespace eng::paths {

void set_app_name(std::string name);  // none until the program gives one
std::string app_name();

// Empty when no override is set and no program name or home folder is known.
std::string user_data_dir();
void set_user_data_dir_override(std::string dir);  // "" removes the override

// XDG_DOCUMENTS_DIR from $XDG_CONFIG_HOME/user-dirs.dirs (or
// ~/.config/user-dirs.dirs) when it names an existing folder other than home,
// else ~/Documents when it exists, else "".
std::string documents_dir();
void set_documents_dir_override(std::string dir);  // "" removes the override

void set_assets_root(std::string dir);
std::string assets_root();
// True for a relative name made of plain components: no absolute path, no
// "." or ".." component, no empty component, no backslash, no control
// character or NUL.
bool is_safe_relative_name(std::string_view name);
// assets_root()/name + ext, or "" when the name (or ext) could reach outside
// the assets root or no root is set. Names from data files go through here.
std::string resolve_asset(std::string_view name, std::string_view ext = {});

// Parses the text of a user-dirs.dirs file for `key` (e.g.
// "XDG_DOCUMENTS_DIR"), expanding a leading $HOME. "" when absent or not of
// the form key="$HOME/..." or key="/abs/path".
std::string parse_user_dirs(std::string_view text, std::string_view key, std::string_view home);

}  // namespace eng::paths
