#pragma once
// The player profiles and the files around them: up to three slots, each a
// folder "p0/".."p2/" under the profiles folder with its own save; the
// settings file shared by all of them; the index naming the slot used last;
// the one-time move of an older single save into the first slot; the
// progress signature that tells whether anything is unsaved; the autosave
// with its "SAVED" badge and the save on focus loss.
//
// Game owns one Profiles and forwards its operations of the same names to it;
// the fields they work on (the slot, the name, the settings, the bookkeeping
// of the last save) stay Game's own.
#include <cstdint>
#include <optional>
#include <string>

#include "core/safe_writer.hpp"

class GameCore;
namespace eng {
class Canvas;
class ConfigFile;
}  // namespace eng

// The summary a player slot card shows.
struct ProfileCard {
    std::string name;
    int day = 1;
    int chapter = 1;
    int level = 1;
    int land = -1;
    double play_s = 0.0;
    int money = 0;
    std::string ending;
    int64_t saved_at = 0;
};

class Profiles {
public:
    static constexpr int MAX_PROFILES = 3;
    // Longest player name (the system headers already define NAME_MAX).
    static constexpr int NAME_MAX_CHARS = 12;
    static constexpr double AUTOSAVE_S = 60.0;
    // File names inside the per-user data folder.
    static inline const std::string SETTINGS_PATH = "settings.cfg";
    static inline const std::string PROFILES_PATH = "profiles.cfg";
    static inline const std::string SAVE_PATH = "save.cfg";
    static inline const std::string META_PATH = "meta.cfg";

    explicit Profiles(GameCore& game) : g(game) {}

    // ---- files and paths
    // Sets Game's user_dir and points profiles_root at its "profiles/" folder.
    void set_user_dir(const std::string& dir);
    std::string settings_path() const;
    std::string profiles_path() const;
    // The slot's folder ("p1/"), the current slot's for a negative i.
    std::string profile_dir(int i = -1) const;
    std::string save_path(int i = -1) const;
    // What each of the game's files must hold to be taken (the safe writer's
    // forms): its section, and the key its writer always puts in last.
    // `written`: the text about to be written, null when reading.
    FileForm file_form(const std::string& path, const eng::ConfigFile* written = nullptr) const;
    // The section alone, by file name; "" for other files.
    static std::string required_section(const std::string& path);

    // ---- slots
    // The slot's save or its backup is there.
    bool profile_exists(int i);
    // Empty when the slot does not exist or its save does not read.
    std::optional<ProfileCard> profile_info(int i);
    std::string default_name(int i);
    // Upper case, only A-Z, 0-9, space, "." and "-", trimmed, then cut to 12.
    static std::string clean_name(const std::string& s);
    void use_profile(int i);
    void create_profile(int i, const std::string& nm);
    void rename_profile(int i, const std::string& nm);
    void delete_profile(int i);
    void save_index();

    // ---- settings
    void save_settings();
    // The settings file's sections as save_settings writes them: the game's
    // own, then the input manager's, then the graphics settings'.
    void fill_settings(eng::ConfigFile& cf) const;
    void load_settings(const eng::ConfigFile& cf);

    // ---- start-up; `options_given`: the program got options of its own
    void start_up(bool options_given);
    bool migrate_old(const std::string& old_save, const std::string& old_meta);

    // ---- unsaved progress, autosave, badge and focus loss
    int progress_sig() const;
    bool is_dirty() const;
    void autosave_tick(double delta);
    double saved_alpha() const;
    void draw_saved(eng::Canvas& ci);
    void on_focus_lost(bool background);

private:
    GameCore& g;
};
