#pragma once
// The player profiles and the files around them: up to three slots, each a
// folder "p0/".."p2/" under the profiles folder with its own save; the
// settings file shared by all of them; the index naming the slot used last;
// the one-time move of an older single save into the first slot; the
// progress signature that tells whether anything is unsaved; the autosave
// and the save on focus loss.
//
// Profiles keeps its own state (the slot, the name, the folders, the
// settings, the bookkeeping of the last save) and the safe writer every file
// goes through. It knows the game only through ProfilesHost: the run it
// saves, loads, resets and starts, and what the running program is doing.
// Game derives from it, so `Game.profile` and `Game.use_profile` read as the
// game's own.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/safe_writer.hpp"

class HostIface;
class SettingsSection;
struct RunState;
namespace eng {
class ConfigFile;
class FileOps;
class Variant;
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

// What the player slots ask of the game whose runs they keep.
class ProfilesHost {
public:
    virtual ~ProfilesHost() = default;
    // The run record, for the progress signature.
    virtual const RunState& record() const = 0;
    // Empties the run (a new slot starts from nothing).
    virtual void reset_run() = 0;
    // Reads the current slot's save into the run.
    virtual void load_run() = 0;
    // Begins a new run in the current slot.
    virtual void start_run() = 0;
    // Saves the run where the player stands; false when nothing was written.
    virtual bool save_run() = 0;
    // One breadcrumb line for the crash log.
    virtual void crumb(const std::string& text) = 0;
    // The text in the current language.
    virtual std::string t(const std::string& text) = 0;
    // The settings were read: translations made in the old language go.
    virtual void settings_read() = 0;
    // The running program (window, platform account); null in tests.
    virtual HostIface* running() const = 0;
    // A developer run writes no settings, index or autosave.
    virtual bool dev_run() const = 0;
    // The title's backdrop tour: nothing of it is progress.
    virtual bool attract() const = 0;
    // A menu holds the game, or its tree is paused.
    virtual bool held() const = 0;
    // A travel or sleep runs.
    virtual bool busy() const = 0;
    // A film plays (the badge hides under it).
    virtual bool film_on() const = 0;
    // Monotonic milliseconds of the game's clock.
    virtual int64_t tick_ms() const = 0;
    // The program went to the background (the session reports hear of it).
    virtual void sent_to_background() = 0;
};

// The player slot in use.
struct PlayerSlot {
    int profile = -1;
    std::string profile_name;
};

// The game's own settings, the [settings] section of settings.cfg.
struct GameSettings {
    bool music_on = true;
    bool sound_on = true;
    bool shake_on = true;
    std::string lang = "en";
    bool welcomed = false;
};

// The bookkeeping of the last save.
struct SaveBook {
    // Counted on every call, so tests and tools can see that a save was asked for.
    int save_requests = 0;
    // Tick time (ms) of the last successful save, 0 before any.
    int64_t _save_tick_ms = 0;
    // Progress signature at the last save or load.
    int _saved_sig = 0;
    double _autosave_t = 0.0;
    double saved_flash = 0.0;
    // The "SAVE FAILED" badge: shown once when saves start failing; the
    // "SAVED" badge shows again when one works after them.
    double save_fail_flash = 0.0;
    bool _save_failing = false;
    // Set when start-up skipped the settings and profiles because options
    // were given: such a run must not write settings.cfg or profiles.cfg.
    bool _cfg_skipped = false;
};

// The file system and the services that keep sections of settings.cfg;
// tests put fakes in their place.
struct ProfileSeams {
    // The services that keep sections of settings.cfg: input first, then
    // graphics. Either may be null; it is then skipped.
    SettingsSection* _cfg_input = nullptr;
    SettingsSection* _cfg_graphics = nullptr;
    // Every file step of the safe writer and reader goes through here; tests
    // put a fault-injecting one in its place.
    eng::FileOps* file_ops = nullptr;   // null: the system's
};

class Profiles : public PlayerSlot, public GameSettings, public SaveBook, public ProfileSeams {
public:
    static constexpr int MAX_PROFILES = 3;
    // Longest player name (the system headers already define NAME_MAX).
    static constexpr int NAME_MAX_CHARS = 12;
    static constexpr double AUTOSAVE_S = 60.0;
    static constexpr double SAVED_FLASH_S = 1.8;
    // File names inside the per-user data folder.
    static inline const std::string SETTINGS_PATH = "settings.cfg";
    static inline const std::string PROFILES_PATH = "profiles.cfg";
    static inline const std::string SAVE_PATH = "save.cfg";
    static inline const std::string META_PATH = "meta.cfg";

    // One key of the [settings] section, in the order the file holds them.
    struct SettingsKey {
        const char* key;
        eng::Variant (*put)(const Profiles&);
        // Takes the value read (nil when missing).
        void (*take)(const eng::Variant&, Profiles&);
        // Taken once the services have read their sections.
        bool after_sections;
    };
    static const std::vector<SettingsKey>& settings_keys();

    // The game serves the slots from its constructor on; nothing here runs before.
    Profiles() = default;
    Profiles(const Profiles&) = delete;
    Profiles& operator=(const Profiles&) = delete;
    void _serve(ProfilesHost& host) { host_ = &host; }

    // ---- files and paths
    // The per-user data folder, ending with "/"; "" until start-up sets it,
    // and while it is "" nothing is written or read there.
    std::string user_dir;
    // The folder of the player slots, ends with "/".
    std::string profiles_root;
    // Sets user_dir and points profiles_root at its "profiles/" folder.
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
    static std::string _required_section(const std::string& path);

    // ---- the safe writer
    SafeWriter _writer{file_ops};
    eng::FileOps& _ops() { return _writer.ops(); }
    bool write_safely(const eng::ConfigFile& cf, const std::string& path) { return _writer.write(cf, path); }
    bool load_safely(eng::ConfigFile& cf, const std::string& path) { return _writer.load(cf, path); }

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
    void _save_index();

    // ---- settings
    // The services that keep sections of the file, in the order they write.
    std::array<SettingsSection*, 2> settings_sections() const { return {_cfg_input, _cfg_graphics}; }
    void save_settings();
    // The settings file's sections as save_settings writes them: the game's
    // own, then each service's.
    void fill_settings(eng::ConfigFile& cf) const;
    void _load_settings(const eng::ConfigFile& cf);

    // ---- start-up, unless options were given: the settings, an older
    // single save moved into the first slot, the last player
    void _startup_profiles(bool options_given);
    bool migrate_old(const std::string& old_save, const std::string& old_meta);

    // ---- unsaved progress, autosave, badge and focus loss
    int progress_sig() const;
    bool is_dirty() const;
    // Each frame, while the run is not held: the autosave clock.
    void _autosave_tick(double delta);
    // Opacity of the "SAVED" badge now, 0 when hidden (or under a film).
    double _saved_alpha() const;
    // The application lost focus (background: sent to the background on a phone).
    void _on_focus_lost(bool background = false);

    // The running program, null in tests.
    HostIface* running() const { return host_->running(); }

private:
    ProfilesHost* host_ = nullptr;
};
