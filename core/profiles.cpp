#include "core/profiles.hpp"

#include <algorithm>
#include <cctype>
#include <climits>

#include "core/game.hpp"
#include "core/save_file.hpp"
#include "engine/core/ascii.hpp"
#include "engine/core/log.hpp"
#include "engine/io/config_file.hpp"
#include "engine/io/file_ops.hpp"
#include "engine/io/files.hpp"
#include "engine/io/variant.hpp"
#include "engine/node/scene_tree.hpp"
#include "services/tes.hpp"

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
        g.user_dir.clear();
        g.profiles_root.clear();
        return;
    }
    g.user_dir = dir.back() == '/' ? dir : dir + "/";
    g.profiles_root = g.user_dir + "profiles/";
}

std::string Profiles::profile_dir(int i) const {
    const int slot = i < 0 ? g.profile : i;
    return g.profiles_root + "p" + std::to_string(slot) + "/";
}

std::string Profiles::save_path(int i) const { return profile_dir(i) + SAVE_PATH; }

std::string Profiles::settings_path() const { return g.user_dir.empty() ? std::string() : g.user_dir + SETTINGS_PATH; }

std::string Profiles::profiles_path() const { return g.user_dir.empty() ? std::string() : g.user_dir + PROFILES_PATH; }

std::string Profiles::required_section(const std::string& path) {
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
    if (!valid_slot(i) || g.profiles_root.empty()) return false;
    eng::FileOps& ops = g._ops();
    return ops.exists(save_path(i)) || ops.exists(save_path(i) + ".bak");
}

std::optional<ProfileCard> Profiles::profile_info(int i) {
    if (!profile_exists(i)) return std::nullopt;
    ConfigFile cf;
    if (!g.load_safely(cf, save_path(i))) return std::nullopt;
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
    c.chapter = std::clamp(num("profile", "chapter", GameCore::chapter_of(std::clamp(num("game", "goal", 0), 0, 32)) + 1), 1,
                           int(GameCore::CHAPTERS.size()));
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

std::string Profiles::default_name(int i) { return g.t("FARMER") + " " + std::to_string(i + 1); }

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
    g.crumb("profil pakai " + std::to_string(i));
    if (!valid_slot(i)) return;
    g.profile = i;
    g._reset_state();
    g.profile_name = default_name(i);
    g._load_save();
    save_index();
    g._saved_sig = progress_sig();
}

void Profiles::create_profile(int i, const std::string& nm) {
    g.crumb("profil buat " + std::to_string(i));
    if (!valid_slot(i)) return;
    g.profile = i;
    g.profile_name = clean_name(nm);
    if (g.profile_name.empty()) g.profile_name = default_name(i);
    save_index();
    const std::string meta = profile_dir(i) + META_PATH;
    if (!g.profiles_root.empty() && g._ops().exists(meta)) g._ops().remove(meta);
    g.new_game();
}

void Profiles::rename_profile(int i, const std::string& nm) {
    const std::string name = clean_name(nm);
    if (name.empty() || !profile_exists(i)) return;
    if (i == g.profile) {
        g.profile_name = name;
        g.save_game();
        return;
    }
    ConfigFile cf;
    if (!g.load_safely(cf, save_path(i))) return;
    cf.set_value("profile", "name", name);
    g.write_safely(cf, save_path(i));
}

void Profiles::delete_profile(int i) {
    g.crumb("profil hapus " + std::to_string(i));
    // The slot is checked before any path is built from it.
    if (!valid_slot(i) || g.profiles_root.empty()) return;
    const std::string dir = profile_dir(i);
    std::vector<eng::files::DirEntry> entries;
    if (eng::files::is_symlink(dir.substr(0, dir.size() - 1))) {
        // A slot folder that is a link is only unlinked: the folder it points
        // at is not the slot's, and none of its files go.
        g._ops().remove(dir.substr(0, dir.size() - 1));
    } else if (eng::files::list_dir(dir, entries)) {
        // Only this one folder: files and links go (a link is unlinked, its
        // target never touched); a folder inside is left alone.
        for (const auto& e : entries)
            if (e.is_symlink || e.is_file) g._ops().remove(dir + e.name);
        eng::files::remove_dir(dir);
    }
    if (i == g.profile) {
        g.profile = -1;
        g.profile_name.clear();
        g._reset_state();
        for (int j = 0; j < MAX_PROFILES; ++j) {
            if (profile_exists(j)) {
                use_profile(j);
                break;
            }
        }
    }
    save_index();
}

void Profiles::save_index() {
    if (g._dev_mode || g._cfg_skipped || g.user_dir.empty()) return;
    ConfigFile cf;
    cf.set_value("profiles", "last", g.profile);
    g.write_safely(cf, profiles_path());
}

// ---------------------------------------------------------------------------
// Settings file
// ---------------------------------------------------------------------------

void Profiles::save_settings() {
    // A run that never read the settings must not write defaults over them.
    if (g._dev_mode || g._cfg_skipped || g.user_dir.empty()) return;
    ConfigFile cf;
    fill_settings(cf);
    g._ops().make_dirs(g.user_dir);
    g.write_safely(cf, settings_path());
}

void Profiles::fill_settings(ConfigFile& cf) const {
    cf.set_value("settings", "music", g.music_on);
    cf.set_value("settings", "sound", g.sound_on);
    cf.set_value("settings", "shake", g.shake_on);
    cf.set_value("settings", "lang", g.lang);
    cf.set_value("settings", "welcomed", g.welcomed);
    cf.set_value("settings", "fullscreen", g.host ? g.host->is_fullscreen() : false);
    if (g._cfg_input) g._cfg_input->save_cfg(cf);
    if (g._cfg_graphics) g._cfg_graphics->save_cfg(cf);
}

void Profiles::load_settings(const ConfigFile& cf) {
    auto flag = [&](const char* key, bool def) {
        const Variant v = cf.get_value("settings", key);
        return v.is_bool() ? v.as_bool() : def;
    };
    g.music_on = flag("music", g.music_on);
    g.sound_on = flag("sound", g.sound_on);
    g.shake_on = flag("shake", g.shake_on);
    const Variant l = cf.get_value("settings", "lang");
    // A language code is a short word; anything else keeps the current one.
    if (l.is_string() && !l.text().empty() && l.text().size() <= 8 &&
        std::all_of(l.text().begin(), l.text().end(), [](char c) { return std::isalnum((unsigned char)c) || c == '_' || c == '-'; }))
        g.lang = l.text();
    g.welcomed = flag("welcomed", false);
    g.text_kit.tr.clear();
    if (g._cfg_input) g._cfg_input->load_cfg(cf);
    if (g._cfg_graphics) g._cfg_graphics->load_cfg(cf);
    if (flag("fullscreen", false) && g.host && g.host->has_display() && !g.host->is_mobile()) g.host->set_fullscreen(true);
}

// ---------------------------------------------------------------------------
// Start-up and the older single save
// ---------------------------------------------------------------------------

void Profiles::start_up(bool options_given) {
    // Options of its own: no settings and no profiles, and nothing of
    // either is written later in this run.
    if (options_given) {
        g._cfg_skipped = true;
        return;
    }
    if (g.user_dir.empty()) {
        eng::log::error("Folder data pengguna tidak diketahui: pengaturan dan profil tidak dimuat");
        return;
    }
    // The settings, through the same fall-back as the saves; older
    // versions kept them in the single save.
    {
        ConfigFile cf;
        if (g.load_safely(cf, settings_path())) {
            load_settings(cf);
        } else {
            std::string text;
            ConfigFile old;
            const std::string single = g.user_dir + SAVE_PATH;
            if (g._ops().exists(single) && !eng::files::is_symlink(single) && g._ops().read(single, text) &&
                old.parse(text) && old.has_section("settings"))
                load_settings(old);
        }
    }
    if (migrate_old(g.user_dir + SAVE_PATH, g.user_dir + META_PATH)) save_settings();
    int last = -1;
    {
        ConfigFile cf;
        if (g.load_safely(cf, profiles_path())) {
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
    eng::FileOps& ops = g._ops();
    if (g.profiles_root.empty() || !ops.exists(old_save) || profile_exists(0)) return false;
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
            std::string nm = clean_name(g.host ? g.host->platform_user_name() : std::string());
            if (nm.empty()) nm = default_name(0);
            cf.set_value("profile", "name", nm);
            changed = true;
        }
        if (stamp && cf.has_section("game")) changed = cf.set_value("game", "version", GameCore::VERSION);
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
            b.set_value("game", "version", GameCore::VERSION))
            ops.write(dest + ".bak", b.to_text());
    }
    ops.rename(old_save, old_bak);
    return true;
}

// ---------------------------------------------------------------------------
// Unsaved progress
// ---------------------------------------------------------------------------

int Profiles::progress_sig() const { return SaveFile::progress_sig(g); }

bool Profiles::is_dirty() const { return g.profile >= 0 && !g.attract && progress_sig() != g._saved_sig; }

// ---------------------------------------------------------------------------
// Autosave, badge and focus loss
// ---------------------------------------------------------------------------

void Profiles::autosave_tick(double delta) {
    if (g.profile < 0 || g._dev_mode || g.paused) return;
    if (const eng::SceneTree* t = g.tree(); t && t->paused()) return;
    g._autosave_t += delta;
    if (g._autosave_t < AUTOSAVE_S || g.is_busy()) return;
    g._autosave_t = 0.0;
    if (g.save_game() && g._save_tick_ms > 0 && g._tick_ms() - g._save_tick_ms <= 500) g.saved_flash = 1.8;
}

double Profiles::saved_alpha() const {
    if (g.saved_flash <= 0.0 || (g.cinema && g.cinema->active())) return 0.0;
    return std::clamp(std::min(g.saved_flash / 0.4, (1.8 - g.saved_flash) / 0.2), 0.0, 1.0);
}

void Profiles::draw_saved(eng::Canvas& ci) {
    if (g.save_fail_flash > 0.0 && !(g.cinema && g.cinema->active())) {
        // The same place as "SAVED", in warning red, held a few seconds.
        const double a = std::clamp(std::min(g.save_fail_flash / 0.4, (GameCore::SAVE_FAIL_FLASH_S - g.save_fail_flash) / 0.2), 0.0, 1.0);
        const double w = g.text_width("SAVE FAILED") + 8;
        const double x = GameCore::VW - 8 - w, y = 232;
        ci.push_modulate(eng::Color(1, 1, 1, float(a)));
        ci.rect({x, y, w, 13}, eng::Color::hex("a82a22"));
        g.draw_text(ci, x + 4, y + 2, "SAVE FAILED", GameCore::CREAM);
        ci.pop_modulate();
        return;
    }
    const double a = saved_alpha();
    if (a <= 0.0) return;
    const double w = g.text_width("SAVED") + 16;
    const double x = GameCore::VW - 8 - w;
    const double y = 232;
    ci.push_modulate(eng::Color(1, 1, 1, float(a)));
    eng::Color box = GameCore::INK;
    box.a = 0.6f;
    ci.rect({x, y, w, 13}, box);
    // A small disk: cream body, ink shutter at the top, gold label below.
    ci.rect({x + 3, y + 3, 7, 7}, GameCore::CREAM);
    ci.rect({x + 5, y + 3, 3, 2}, GameCore::INK);
    ci.rect({x + 4, y + 6, 5, 3}, GameCore::GOLD);
    g.draw_text(ci, x + 13, y + 2, "SAVED", GameCore::CREAM);
    ci.pop_modulate();
}

void Profiles::on_focus_lost(bool background) {
    if (g.profile >= 0 && !g.is_busy() && (g._save_tick_ms == 0 || g._tick_ms() - g._save_tick_ms > 5000)) g.save_game();
    if (background) {
        if (g.host && !g.is_busy()) g.host->pause_from_background();
        if (g.tes) g.tes->on_background();
    }
}
