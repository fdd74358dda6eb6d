// The settings file, the three player slots and their index, the move of an
// older single save into the first slot, the progress signature, the
// autosave with its badge and the save on focus loss.
#include <algorithm>
#include <cctype>
#include <cstdio>

#include "core/game.hpp"
#include "core/save_values.hpp"
#include "engine/core/log.hpp"
#include "engine/io/config_file.hpp"
#include "engine/io/file_ops.hpp"
#include "engine/io/files.hpp"
#include "engine/io/literal.hpp"
#include "engine/io/variant.hpp"
#include "engine/node/scene_tree.hpp"
#include "engine/os/clock.hpp"
#include "services/tes.hpp"

using eng::ConfigFile;
using eng::Variant;
using eng::VariantArray;
using eng::VariantDict;

namespace {

bool valid_slot(int i) { return i >= 0 && i < GameCore::MAX_PROFILES; }

}  // namespace

void GameCore::set_user_dir(const std::string& dir) {
    if (dir.empty()) {
        user_dir.clear();
        profiles_root.clear();
        return;
    }
    user_dir = dir.back() == '/' ? dir : dir + "/";
    profiles_root = user_dir + "profiles/";
}

int64_t GameCore::_tick_ms() const { return tick_source ? tick_source() : eng::os::monotonic_ms(); }

// ---------------------------------------------------------------------------
// Paths and queries
// ---------------------------------------------------------------------------

std::string GameCore::profile_dir(int i) const {
    const int slot = i < 0 ? profile : i;
    return profiles_root + "p" + std::to_string(slot) + "/";
}

std::string GameCore::save_path(int i) const { return profile_dir(i) + SAVE_PATH; }

bool GameCore::profile_exists(int i) {
    if (!valid_slot(i) || profiles_root.empty()) return false;
    eng::FileOps& ops = _ops();
    return ops.exists(save_path(i)) || ops.exists(save_path(i) + ".bak");
}

std::optional<GameCore::ProfileCard> GameCore::profile_info(int i) {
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
    c.chapter = std::clamp(num("profile", "chapter", chapter_of(std::clamp(num("game", "goal", 0), 0, 32)) + 1), 1,
                           int(CHAPTERS.size()));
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

std::string GameCore::default_name(int i) { return t("FARMER") + " " + std::to_string(i + 1); }

std::string GameCore::clean_name(const std::string& s) {
    std::string kept;
    for (unsigned char ch : s) {
        // Bytes of multi-byte letters (accents and the like) are dropped whole.
        if (ch >= 0x80) continue;
        const char c = char(std::toupper(ch));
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

void GameCore::use_profile(int i) {
    crumb("profil pakai " + std::to_string(i));
    if (!valid_slot(i)) return;
    profile = i;
    _reset_state();
    profile_name = default_name(i);
    _load_save();
    _save_index();
    _saved_sig = progress_sig();
}

void GameCore::create_profile(int i, const std::string& nm) {
    crumb("profil buat " + std::to_string(i));
    if (!valid_slot(i)) return;
    profile = i;
    profile_name = clean_name(nm);
    if (profile_name.empty()) profile_name = default_name(i);
    _save_index();
    const std::string meta = profile_dir(i) + META_PATH;
    if (!profiles_root.empty() && _ops().exists(meta)) _ops().remove(meta);
    new_game();
}

void GameCore::rename_profile(int i, const std::string& nm) {
    const std::string name = clean_name(nm);
    if (name.empty() || !profile_exists(i)) return;
    if (i == profile) {
        profile_name = name;
        save_game();
        return;
    }
    ConfigFile cf;
    if (!load_safely(cf, save_path(i))) return;
    cf.set_value("profile", "name", name);
    write_safely(cf, save_path(i));
}

void GameCore::delete_profile(int i) {
    crumb("profil hapus " + std::to_string(i));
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
        _reset_state();
        for (int j = 0; j < MAX_PROFILES; ++j) {
            if (profile_exists(j)) {
                use_profile(j);
                break;
            }
        }
    }
    _save_index();
}

void GameCore::_save_index() {
    if (_dev_mode || _cfg_skipped || user_dir.empty()) return;
    ConfigFile cf;
    cf.set_value("profiles", "last", profile);
    write_safely(cf, profiles_path());
}

// ---------------------------------------------------------------------------
// Settings file
// ---------------------------------------------------------------------------

void GameCore::save_settings() {
    // A run that never read the settings must not write defaults over them.
    if (_dev_mode || _cfg_skipped || user_dir.empty()) return;
    ConfigFile cf;
    _fill_settings(cf);
    _ops().make_dirs(user_dir);
    write_safely(cf, settings_path());
}

void GameCore::_fill_settings(ConfigFile& cf) const {
    cf.set_value("settings", "music", music_on);
    cf.set_value("settings", "sound", sound_on);
    cf.set_value("settings", "shake", shake_on);
    cf.set_value("settings", "lang", lang);
    cf.set_value("settings", "welcomed", welcomed);
    cf.set_value("settings", "fullscreen", host ? host->is_fullscreen() : false);
    if (_cfg_input) _cfg_input->save_cfg(cf);
    if (_cfg_graphics) _cfg_graphics->save_cfg(cf);
}

void GameCore::_load_settings(const ConfigFile& cf) {
    auto flag = [&](const char* key, bool def) {
        const Variant v = cf.get_value("settings", key);
        return v.is_bool() ? v.as_bool() : def;
    };
    music_on = flag("music", music_on);
    sound_on = flag("sound", sound_on);
    shake_on = flag("shake", shake_on);
    const Variant l = cf.get_value("settings", "lang");
    // A language code is a short word; anything else keeps the current one.
    if (l.is_string() && !l.text().empty() && l.text().size() <= 8 &&
        std::all_of(l.text().begin(), l.text().end(), [](char c) { return std::isalnum((unsigned char)c) || c == '_' || c == '-'; }))
        lang = l.text();
    welcomed = flag("welcomed", false);
    _tr_cache.clear();
    if (_cfg_input) _cfg_input->load_cfg(cf);
    if (_cfg_graphics) _cfg_graphics->load_cfg(cf);
    if (flag("fullscreen", false) && host && host->has_display() && !host->is_mobile()) host->set_fullscreen(true);
}

// ---------------------------------------------------------------------------
// Start-up and the older single save
// ---------------------------------------------------------------------------

void GameCore::_startup_profiles(bool options_given) {
    // 1. Options of its own: no settings and no profiles, and nothing of
    // either is written later in this run.
    if (options_given) {
        _cfg_skipped = true;
        return;
    }
    if (user_dir.empty()) {
        eng::log::error("Folder data pengguna tidak diketahui: pengaturan dan profil tidak dimuat");
        return;
    }
    // 2. The settings, through the same fall-back as the saves; older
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
    // 3.
    if (migrate_old(user_dir + SAVE_PATH, user_dir + META_PATH)) save_settings();
    // 4.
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
    // 5.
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

bool GameCore::migrate_old(const std::string& old_save, const std::string& old_meta) {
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
            std::string nm = clean_name(host ? host->platform_user_name() : std::string());
            if (nm.empty()) nm = default_name(0);
            cf.set_value("profile", "name", nm);
            changed = true;
        }
        if (stamp && cf.has_section("game")) changed = cf.set_value("game", "version", VERSION);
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
            b.set_value("game", "version", VERSION))
            ops.write(dest + ".bak", b.to_text());
    }
    ops.rename(old_save, old_bak);
    return true;
}

// ---------------------------------------------------------------------------
// Unsaved progress
// ---------------------------------------------------------------------------

int GameCore::progress_sig() const { return SaveFile::progress_sig(*this); }

bool GameCore::is_dirty() const { return profile >= 0 && !attract && progress_sig() != _saved_sig; }

// ---------------------------------------------------------------------------
// Autosave, badge and focus loss
// ---------------------------------------------------------------------------

void GameCore::_autosave_tick(double delta) {
    if (profile < 0 || _dev_mode || paused) return;
    if (const eng::SceneTree* t = tree(); t && t->paused()) return;
    _autosave_t += delta;
    if (_autosave_t < AUTOSAVE_S || is_busy()) return;
    _autosave_t = 0.0;
    if (save_game() && _save_tick_ms > 0 && _tick_ms() - _save_tick_ms <= 500) saved_flash = 1.8;
}

double GameCore::_saved_alpha() const {
    if (saved_flash <= 0.0 || (cinema && cinema->active())) return 0.0;
    return std::clamp(std::min(saved_flash / 0.4, (1.8 - saved_flash) / 0.2), 0.0, 1.0);
}

void GameCore::_draw_saved(eng::Canvas& ci) {
    const double a = _saved_alpha();
    if (a <= 0.0) return;
    const double w = text_width("SAVED") + 16;
    const double x = VW - 8 - w;
    const double y = 232;
    ci.push_modulate(eng::Color(1, 1, 1, float(a)));
    eng::Color box = INK;
    box.a = 0.6f;
    ci.rect({x, y, w, 13}, box);
    // A small disk: cream body, ink shutter at the top, gold label below.
    ci.rect({x + 3, y + 3, 7, 7}, CREAM);
    ci.rect({x + 5, y + 3, 3, 2}, INK);
    ci.rect({x + 4, y + 6, 5, 3}, GOLD);
    draw_text(ci, x + 13, y + 2, "SAVED", CREAM);
    ci.pop_modulate();
}

void GameCore::_on_focus_lost(bool background) {
    if (profile >= 0 && !is_busy() && (_save_tick_ms == 0 || _tick_ms() - _save_tick_ms > 5000)) save_game();
    if (background) {
        if (host && !is_busy()) host->pause_from_background();
        if (tes) tes->on_background();
    }
}
