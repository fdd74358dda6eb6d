/*
 * Connects the game to the desktop's clipboard, browser and file manager through SDL. Each opener
 * checks its argument before SDL sees it: web addresses by their text, folders by being absolute
 * and existing, after which the path is encoded as a file address.
 */
#include "engine/os/desktop.hpp"

#include <SDL.h>

#include <mutex>

#include "engine/io/files.hpp"

namespace eng::os {

namespace {
// Guards local_clip only; the SDL branches return before taking it.
std::mutex clip_mu;
std::string local_clip;

bool sdl_video_up() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }
}  // namespace

bool set_clipboard(const std::string& text) {
    if (sdl_video_up()) return SDL_SetClipboardText(text.c_str()) == 0;
    std::lock_guard lk(clip_mu);
    local_clip = text;
    return true;
}

std::string get_clipboard() {
    if (sdl_video_up()) {
        char* t = SDL_GetClipboardText();
        // SDL hands over its own allocation, so the text is copied before SDL_free releases it.
        std::string out = t ? t : "";
        SDL_free(t);
        return out;
    }
    std::lock_guard lk(clip_mu);
    return local_clip;
}

bool is_web_address(std::string_view url) {
    std::string_view rest;
    if (url.substr(0, 7) == "http://")
        rest = url.substr(7);
    else if (url.substr(0, 8) == "https://")
        rest = url.substr(8);
    else
        return false;
    if (rest.empty() || rest.front() == '/') return false;  // no host
    // Unsigned, so UTF-8 bytes from 0x80 up pass instead of comparing as negative numbers below
    // 0x20.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f || c == '"' || c == '\'' || c == '`' || c == '\\' || c == '<' || c == '>')
            return false;
    return true;
}

std::string folder_url(std::string_view path) {
    if (path.empty() || path.front() != '/') return {};
    static const char HEX[] = "0123456789ABCDEF";
    std::string out = "file://";
    for (unsigned char c : path) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                     c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            // A space (0x20) has high half 2 and low half 0, giving "%20".
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

bool open_url(const std::string& url) {
    if (!is_web_address(url)) return false;
    return SDL_OpenURL(url.c_str()) == 0;
}

bool open_folder(const std::string& path) {
    if (path.empty() || path.front() != '/' || !files::is_dir(path)) return false;
    std::string url = folder_url(path);
    return !url.empty() && SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace eng::os
