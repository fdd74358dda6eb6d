#pragma once
// The desktop around the game: clipboard, opening a web address or a folder
// in the user's own programs. Nothing goes through a shell.
#include <string>
#include <string_view>

namespace eng::os {

// Through SDL when its video part is up; otherwise a clipboard inside this
// process, so headless runs and tests behave the same.
bool set_clipboard(const std::string& text);
std::string get_clipboard();

// True for an http:// or https:// address with a host and no spaces,
// quotes or control characters.
bool is_web_address(std::string_view url);
// Opens a web address in the browser; refuses anything else.
bool open_url(const std::string& url);
// Opens an existing local folder in the file manager; refuses anything else.
bool open_folder(const std::string& path);
// file:// address of an absolute path, every byte outside the plain ones
// percent-encoded; "" for a relative path.
std::string folder_url(std::string_view path);

}  // namespace eng::os
