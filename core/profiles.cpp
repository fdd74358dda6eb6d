#include "core/profiles.hpp"

#include <algorithm>
#include <cctype>
#include <climits>

#include "core/rules/goal_table.hpp"
#include "core/run_rules.hpp"
#include "core/save_file.hpp"
#include "seams/game_iface.hpp"
#include "seams/host_iface.hpp"
#include "seams/settings_section.hpp"
#include "engine/core/ascii.hpp"
#include "engine/core/log.hpp"
#include "engine/io/config_file.hpp"
#include "engine/io/file_ops.hpp"
#include "engine/io/files.hpp"
#include "engine/io/variant.hpp"

using eng::ConfigFile;
using eng::Variant;

namespace {

bool valid_slot(int i) { return i >= 0 && i < Profiles::MAX_PROFILES; }

}  // namespace

// ---------------------------------------------------------------------------
// Files and paths
// ---------------------------------------------------------------------------

void Profiles::set_user_dir(const std::string& dir) {
    if (dir.empty()) {
        user_dir.clear();
        profiles_root.clear();
        return;
    }
    user_dir = dir.back() == '/' ? dir : dir + "/";
    profiles_root = user_dir + "profiles/";
}

std::string Profiles::profile_dir(int i) const {
    const int slot = i < 0 ? profile : i;
    return profiles_root + "p" + std::to_string(slot) + "/";
}

std::string Profiles::save_path(int i) const { return profile_dir(i) + SAVE_PATH; }

std::string Profiles::settings_path() const { return user_dir.empty() ? std::string() : user_dir + SETTINGS_PATH; }

std::string Profiles::profiles_path() const { return user_dir.empty() ? std::string() : user_dir + PROFILES_PATH; }

std::string Profiles::_required_section(const std::string& path) {
    const std::string name = eng::files::file_name(path);
    if (name == SAVE_PATH) return "game";
    if (name == SETTINGS_PATH) return "settings";
    if (name == PROFILES_PATH) return "profiles";
    return "";
}

FileForm Profiles::file_form(const std::string& path, const ConfigFile* written) const {
    const std::string name = eng::files::file_name(path);
    // A save's last key is its version; the index has one key only.
    if (name == SAVE_PATH) return {"game", "game", "version"};
    if (name == PROFILES_PATH) return {"profiles", "profiles", "last"};
    // The settings file ends with whatever the last of its services writes
    // last: the text being written, or else what save_settings would write
    // now (asked only when reading, so a write asks each service once).
    if (name == SETTINGS_PATH) {
        ConfigFile probe;
        if (!written) fill_settings(probe);
        const ConfigFile& cf = written ? *written : probe;
        if (cf.sections().empty()) return {"settings", "", ""};
        const std::string last = cf.sections().back();
        const auto keys = cf.section_keys(last);
        return {"settings", keys.empty() ? "" : last, keys.empty() ? "" : keys.back()};
    }
    return {};
}

// ---------------------------------------------------------------------------
// Slots
// ---------------------------------------------------------------------------

bool Profiles::profile_exists(int i) {
    if (!valid_slot(i) || profiles_root.empty()) return false;
    eng::FileOps& ops = _ops();
    return ops.exists(save_path(i)) || ops.exists(save_path(i) + ".bak");
}

std::optional<ProfileCard> Profiles::profile_info(int i) {
    if (!profile_exists(i)) return std::nullopt;
    ConfigFile cf;
    if (!load_safely(cf, save_path(i))) return std::nullopt;
    auto num = [&](const char* sec, const char* key, int def) {
        const Variant v = cf.get_value(sec, key);
        if (v.is_int()) return int(std::clamp<int64_t>(v.as_int(), INT32_MIN, INT32_MAX));
        if (v.is_real() && v.is_finite_number()) return int(std::clamp(v.as_real(), -2e9, 2e9));
        return def;
    };
    ProfileCard c;
    c.name = clean_name(cf.get_value("profile", "name").as_string());
    if (c.name.empty()) c.name = default_name(i);
    c.day = num("game", "day", 1);
    // The card names the chapter by its row, so a hand-edited number stays in range.
    c.chapter = std::clamp(num("profile", "chapter", run::chapter_of(std::clamp(num("game", "goal", 0), 0, 32)) + 1), 1,
                           int(GoalTable::CHAPTERS.size()));
    c.level = num("profile", "level", 1);
    c.land = num("profile", "land", -1);
    const Variant ps = cf.get_value("game", "play_s");
    c.play_s = ps.is_finite_number() ? std::max(0.0, ps.as_real()) : 0.0;
    c.money = num("game", "money", 0);
    c.ending = cf.get_value("profile", "ending").as_string();
    const Variant at = cf.get_value("profile", "saved_at");
    c.saved_at = at.is_int() ? at.as_int() : 0;
    return c;
}

std::string Profiles::default_name(int i) { return host_->t("FARMER") + " " + std::to_string(i + 1); }

std::string Profiles::clean_name(const std::string& s) {
    std::string kept;
    for (unsigned char ch : s) {
        // Bytes of multi-byte letters (accents and the like) are dropped whole.
        if (ch >= 0x80) continue;
        const char c = eng::ascii::upper(char(ch));
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '.' || c == '-') kept += c;
    }
    const size_t a = kept.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    const size_t b = kept.find_last_not_of(' ');
    kept = kept.substr(a, b - a + 1);
    if (kept.size() > size_t(NAME_MAX_CHARS)) kept.resize(size_t(NAME_MAX_CHARS));
    return kept;
}

// ---------------------------------------------------------------------------
// Profile operations
// ---------------------------------------------------------------------------

void Profiles::use_profile(int i) {
    host_->crumb("profil pakai " + std::to_string(i));
    if (!valid_slot(i)) return;
    profile = i;
    host_->reset_run();
    profile_name = default_name(i);
    host_->load_run();
    _save_index();
    _saved_sig = progress_sig();
}

void Profiles::create_profile(int i, const std::string& nm) {
    host_->crumb("profil buat " + std::to_string(i));
    if (!valid_slot(i)) return;
    profile = i;
    profile_name = clean_name(nm);
    if (profile_name.empty()) profile_name = default_name(i);
    _save_index();
    const std::string meta = profile_dir(i) + META_PATH;
    if (!profiles_root.empty() && _ops().exists(meta)) _ops().remove(meta);
    host_->start_run();
}

void Profiles::rename_profile(int i, const std::string& nm) {
    const std::string name = clean_name(nm);
    if (name.empty() || !profile_exists(i)) return;
    if (i == profile) {
        profile_name = name;
        host_->save_run();
        return;
    }
    ConfigFile cf;
    if (!load_safely(cf, save_path(i))) return;
    cf.set_value("profile", "name", name);
    write_safely(cf, save_path(i));
}

void Profiles::delete_profile(int i) {
    host_->crumb("profil hapus " + std::to_string(i));
    // The slot is checked before any path is built from it.
    if (!valid_slot(i) || profiles_root.empty()) return;
    const std::string dir = profile_dir(i);
    std::vector<eng::files::DirEntry> entries;
    if (eng::files::is_symlink(dir.substr(0, dir.size() - 1))) {
        // A slot folder that is a link is only unlinked: the folder it points
        // at is not the slot's, and none of its files go.
        _ops().remove(dir.substr(0, dir.size() - 1));
    } else if (eng::files::list_dir(dir, entries)) {
        // Only this one folder: files and links go (a link is unlinked, its
        // target never touched); a folder inside is left alone.
        for (const auto& e : entries)
            if (e.is_symlink || e.is_file) _ops().remove(dir + e.name);
        eng::files::remove_dir(dir);
    }
    if (i == profile) {
        profile = -1;
        profile_name.clear();
        host_->reset_run();
        for (int j = 0; j < MAX_PROFILES; ++j) {
            if (profile_exists(j)) {
                use_profile(j);
                break;
            }
        }
    }
    _save_index();
}

void Profiles::_save_index() {
    if (host_->dev_run() || _cfg_skipped || user_dir.empty()) return;
    ConfigFile cf;
    cf.set_value("profiles", "last", profile);
    write_safely(cf, profiles_path());
}

// ---------------------------------------------------------------------------
// Settings file
// ---------------------------------------------------------------------------

void Profiles::save_settings() {
    // A run that never read the settings must not write defaults over them.
    if (host_->dev_run() || _cfg_skipped || user_dir.empty()) return;
    ConfigFile cf;
    fill_settings(cf);
    _ops().make_dirs(user_dir);
    write_safely(cf, settings_path());
}

namespace {

using Key = Profiles::SettingsKey;

// A switch as the file holds it; missing or not a switch, it stays as it is.
void take_switch(const Variant& v, bool& to) {
    if (v.is_bool()) to = v.as_bool();
}

// A language code is a short word; anything else keeps the current one.
bool lang_code(const Variant& v) {
    if (!v.is_string() || v.text().empty() || v.text().size() > 8) return false;
    return std::all_of(v.text().begin(), v.text().end(),
                       [](char c) { return std::isalnum((unsigned char)c) || c == '_' || c == '-'; });
}

const std::vector<Key> SETTINGS_KEYS = {
    {"music", [](const Profiles& p) { return Variant(p.music_on); },
     [](const Variant& v, Profiles& p) { take_switch(v, p.music_on); }, false},
    {"sound", [](const Profiles& p) { return Variant(p.sound_on); },
     [](const Variant& v, Profiles& p) { take_switch(v, p.sound_on); }, false},
    {"shake", [](const Profiles& p) { return Variant(p.shake_on); },
     [](const Variant& v, Profiles& p) { take_switch(v, p.shake_on); }, false},
    {"lang", [](const Profiles& p) { return Variant(p.lang); },
     [](const Variant& v, Profiles& p) {
         if (lang_code(v)) p.lang = v.text();
     },
     false},
    // The welcome shows again to a file without the key.
    {"welcomed", [](const Profiles& p) { return Variant(p.welcomed); },
     [](const Variant& v, Profiles& p) { p.welcomed = v.is_bool() && v.as_bool(); }, false},
    // The window's own state; read back only where there is a window to fill
    // the screen with.
    {"fullscreen", [](const Profiles& p) { return Variant(p.running() ? p.running()->is_fullscreen() : false); },
     [](const Variant& v, Profiles& p) {
         HostIface* h = p.running();
         if (v.is_bool() && v.as_bool() && h && h->has_display() && !h->is_mobile()) h->set_fullscreen(true);
     },
     true},
};

}  // namespace

const std::vector<Profiles::SettingsKey>& Profiles::settings_keys() { return SETTINGS_KEYS; }

void Profiles::fill_settings(ConfigFile& cf) const {
    for (const Key& k : SETTINGS_KEYS) cf.set_value("settings", k.key, k.put(*this));
    for (SettingsSection* s : settings_sections())
        if (s) s->save_cfg(cf);
}

void Profiles::_load_settings(const ConfigFile& cf) {
    for (const Key& k : SETTINGS_KEYS)
        if (!k.after_sections) k.take(cf.get_value("settings", k.key), *this);
    host_->settings_read();
    for (SettingsSection* s : settings_sections())
        if (s) s->load_cfg(cf);
    for (const Key& k : SETTINGS_KEYS)
        if (k.after_sections) k.take(cf.get_value("settings", k.key), *this);
}

// ---------------------------------------------------------------------------
// Start-up and the older single save
// ---------------------------------------------------------------------------

void Profiles::_startup_profiles(bool options_given) {
    // Options of its own: no settings and no profiles, and nothing of
    // either is written later in this run.
    if (options_given) {
        _cfg_skipped = true;
        return;
    }
    if (user_dir.empty()) {
        eng::log::error("Folder data pengguna tidak diketahui: pengaturan dan profil tidak dimuat");
        return;
    }
    // The settings, through the same fall-back as the saves; older
    // versions kept them in the single save.
    {
        ConfigFile cf;
        if (load_safely(cf, settings_path())) {
            _load_settings(cf);
        } else {
            std::string text;
            ConfigFile old;
            const std::string single = user_dir + SAVE_PATH;
            if (_ops().exists(single) && !eng::files::is_symlink(single) && _ops().read(single, text) &&
                old.parse(text) && old.has_section("settings"))
                _load_settings(old);
        }
    }
    if (migrate_old(user_dir + SAVE_PATH, user_dir + META_PATH)) save_settings();
    int last = -1;
    {
        ConfigFile cf;
        if (load_safely(cf, profiles_path())) {
            const Variant v = cf.get_value("profiles", "last");
            if (v.is_int()) last = int(std::clamp<int64_t>(v.as_int(), -1, MAX_PROFILES));
        }
    }
    if (!profile_exists(last)) {
        last = -1;
        for (int j = 0; j < MAX_PROFILES; ++j) {
            if (profile_exists(j)) {
                last = j;
                break;
            }
        }
    }
    if (last >= 0) use_profile(last);
}

namespace {

// The old save there holds the version key its writer puts in last.
bool holds_version(eng::FileOps& ops, const std::string& path) {
    std::string text;
    ConfigFile cf;
    return ops.read(path, text) && cf.parse(text) && cf.find_value("game", "version") != nullptr;
}

}  // namespace

bool Profiles::migrate_old(const std::string& old_save, const std::string& old_meta) {
    eng::FileOps& ops = _ops();
    if (profiles_root.empty() || !ops.exists(old_save) || profile_exists(0)) return false;
    // A link is not followed: the file it points at is not the old save, and
    // its bytes must not be copied into the slot.
    if (eng::files::is_symlink(old_save)) {
        eng::log::error("Simpanan lama " + old_save + " adalah tautan, tidak dipindah ke profil 0");
        return false;
    }
    if (!ops.make_dirs(profile_dir(0))) return false;
    const std::string dest = save_path(0);
    const std::string tmp = dest + ".tmp";
    const std::string old_bak = old_save + ".bak";
    const bool old_bak_there = ops.exists(old_bak) && !eng::files::is_symlink(old_bak);
    // The single save may come from before the version key was written last.
    // When neither it nor its backup holds the key, both are brought to
    // today's form on the way, so the slot takes them whole; when one of them
    // holds it, the other was cut off and moves as it is.
    const bool stamp = !holds_version(ops, old_save) && !(old_bak_there && holds_version(ops, old_bak));
    // The slot's save is made aside and renamed into place in one step: a
    // kill part-way leaves no half slot, the old save stays where it was and
    // the move is simply tried again at the next start.
    if (!ops.copy(old_save, tmp)) {
        eng::log::error("Simpanan lama " + old_save + " tidak bisa dipindah ke profil 0");
        return false;
    }
    ConfigFile cf;
    std::string text;
    if (ops.read(tmp, text) && cf.parse(text)) {
        bool changed = false;
        if (clean_name(cf.get_value("profile", "name").as_string()).empty()) {
            std::string nm = clean_name(running() ? running()->platform_user_name() : std::string());
            if (nm.empty()) nm = default_name(0);
            cf.set_value("profile", "name", nm);
            changed = true;
        }
        if (stamp && cf.has_section("game")) changed = cf.set_value("game", "version", GameIface::VERSION);
        if (changed && !ops.write(tmp, cf.to_text())) {
            eng::log::error("Simpanan lama " + old_save + " tidak bisa dipindah ke profil 0");
            ops.remove(tmp);
            return false;
        }
    }
    if (!ops.rename(tmp, dest)) {
        eng::log::error("Simpanan lama " + old_save + " tidak bisa dipindah ke profil 0");
        ops.remove(tmp);
        return false;
    }
    ops.sync_dir(profile_dir(0));
    if (ops.exists(old_meta) && !eng::files::is_symlink(old_meta)) ops.copy(old_meta, profile_dir(0) + META_PATH);
    // The old save's own backup goes along: the rename below replaces it, and
    // it is all that is left when the old save itself no longer reads.
    if (old_bak_there && ops.copy(old_bak, dest + ".bak") && stamp) {
        ConfigFile b;
        std::string btext;
        if (ops.read(dest + ".bak", btext) && b.parse(btext) && b.has_section("game") &&
            b.set_value("game", "version", GameIface::VERSION))
            ops.write(dest + ".bak", b.to_text());
    }
    ops.rename(old_save, old_bak);
    return true;
}

// ---------------------------------------------------------------------------
// Unsaved progress
// ---------------------------------------------------------------------------

int Profiles::progress_sig() const { return SaveFile::progress_sig(host_->record()); }

bool Profiles::is_dirty() const { return profile >= 0 && !host_->attract() && progress_sig() != _saved_sig; }

// ---------------------------------------------------------------------------
// Autosave, badge and focus loss
// ---------------------------------------------------------------------------

void Profiles::_autosave_tick(double delta) {
    if (profile < 0 || host_->dev_run() || host_->held()) return;
    _autosave_t += delta;
    if (_autosave_t < AUTOSAVE_S || host_->busy()) return;
    _autosave_t = 0.0;
    if (host_->save_run() && _save_tick_ms > 0 && host_->tick_ms() - _save_tick_ms <= 500) saved_flash = SAVED_FLASH_S;
}

double Profiles::_saved_alpha() const {
    if (saved_flash <= 0.0 || host_->film_on()) return 0.0;
    return std::clamp(std::min(saved_flash / 0.4, (SAVED_FLASH_S - saved_flash) / 0.2), 0.0, 1.0);
}

void Profiles::_on_focus_lost(bool background) {
    if (profile >= 0 && !host_->busy() && (_save_tick_ms == 0 || host_->tick_ms() - _save_tick_ms > 5000)) host_->save_run();
    if (background) {
        if (running() && !host_->busy()) running()->pause_from_background();
        host_->sent_to_background();
    }
}
