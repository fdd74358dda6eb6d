// The developer runs' own player folder: see test_profiles.hpp.
#include "dev/test_profiles.hpp"

#include <filesystem>

#include "core/game.hpp"
#include "engine/core/log.hpp"

namespace fs = std::filesystem;

void TestProfiles::use() {
    if (_dir.empty()) _old_root = Game.profiles_root;
    // Without a user data folder the runs still need somewhere that is not
    // the player's: the system's temporary folder.
    std::string base = Game.user_dir;
    if (base.empty()) {
        std::error_code ec;
        base = fs::temp_directory_path(ec).string();
        if (!base.empty() && base.back() != '/') base += '/';
    }
    _dir = base + FOLDER;
    std::error_code ec;
    // What a run cut off half-way left there is not to be kept.
    fs::remove_all(_dir, ec);
    fs::create_directories(_dir, ec);
    if (ec) eng::log::error("Folder pemain uji " + _dir + " tidak bisa dibuat: " + ec.message());
    Game.profiles_root = _dir;
    Game.dev_save = true;
    delete_all();
}

void TestProfiles::delete_all() {
    if (_dir.empty() || Game.profiles_root != _dir) return;
    for (int i = 0; i < GameCore::MAX_PROFILES; ++i) Game.delete_profile(i);
    Game.profile = -1;
    Game.profile_name.clear();
}

void TestProfiles::finish() {
    if (_dir.empty()) return;
    delete_all();
    std::error_code ec;
    fs::remove_all(_dir, ec);
    Game.profiles_root = _old_root;
    Game.dev_save = false;
    _dir.clear();
}
