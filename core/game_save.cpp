// The profile save: where its values come from when it is written and where
// they go when it loads. Its form is core/save_file.*, the writer
// core/safe_writer.*.
#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "core/game.hpp"
#include "core/save_file.hpp"
#include "engine/core/log.hpp"
#include "engine/io/config_file.hpp"
#include "engine/io/file_ops.hpp"
#include "engine/node/scene_tree.hpp"
#include "engine/os/clock.hpp"
#include "seams/cinema_iface.hpp"
#include "seams/host_iface.hpp"

using eng::ConfigFile;

namespace {

std::string fmt(const char* f, const std::string& a, int code) {
    char buf[1024];
    std::snprintf(buf, sizeof buf, f, a.c_str(), code);
    return buf;
}

// The reason code of a failed step: the system's when it left one.
int err_code() { return errno != 0 ? errno : 1; }

}  // namespace

// ---------------------------------------------------------------------------
// Saving
// ---------------------------------------------------------------------------

bool GameCore::save_game(bool capture_position) {
    ++save_requests;
    // Developer runs write nothing unless the tools allow it.
    if (_dev_mode && !dev_save) return false;
    // The settings go first, with or without a profile.
    save_settings();
    if (profile < 0 || profiles_root.empty()) return false;
    if (!_ops().make_dirs(profile_dir())) {
        eng::log::error(fmt("SIMPAN GAGAL (%s): kode %d", profile_dir(), err_code()));
        _save_outcome(false);
        return false;
    }
    // Where to continue.
    if (capture_position) {
        if (cinema && cinema->active()) {
            const std::string rs = cinema->ret_scene();
            if (!rs.empty()) resume_scene = rs;
            resume_position = cinema->ret_pos();
        } else if (host && !attract) {
            if (auto pos = host->player_position()) {
                const eng::SceneTree* t = tree();
                const std::string scene = t ? t->current_scene_name() : std::string();
                if (!scene.empty()) {
                    resume_scene = scene;
                    resume_position = *pos;
                }
            }
        }
    }
    ConfigFile cf;
    SaveFile::write(*this, _save_extras(), cf);
    if (!write_safely(cf, save_path())) {
        _save_outcome(false);
        return false;
    }
    _save_tick_ms = std::max<int64_t>(1, _tick_ms());
    _saved_sig = progress_sig();
    _save_outcome(true);
    return true;
}

SaveExtras GameCore::_save_extras() const {
    SaveExtras x;
    x.name = profile_name;
    x.steam_id = steam_id;
    x.chapter = chapter_of(goal) + 1;
    x.level = level();
    x.land = isle_n0.empty() ? _loaded_land : land_avg();
    x.ending = stats.text("ending_k");
    x.saved_at = eng::os::unix_time_s();
    x.rain = _rain_k;
    x.cloud = _cloud_k;
    x.weather_timer = _weather_t;
    if (cinema) {
        x.pending_films = cinema->pending_films();
        x.world_clock = cinema->world_clock();
        // While a film plays, the weather from before it.
        if (cinema->active() && !cinema->ret_weather().empty()) x.world_weather = cinema->ret_weather();
    }
    return x;
}

// ---------------------------------------------------------------------------
// Loading
// ---------------------------------------------------------------------------

void GameCore::_load_save() {
    if (profile < 0 || profiles_root.empty()) return;
    ConfigFile cf;
    if (!load_safely(cf, save_path())) return;
    RunState run;
    SaveExtras x;
    SaveFile::read(cf, run, x);
    profile_name = clean_name(x.name);
    if (profile_name.empty()) profile_name = default_name(profile);
    static_cast<RunState&>(*this) = std::move(run);
    _fix_seed_box();
    _loaded_land = x.land;
    _rain_k = x.rain;
    _cloud_k = x.cloud;
    _weather_t = x.weather_timer;
    // The films still to come, after the flags that say which were seen.
    if (cinema && x.pending_films) cinema->restore_pending(*x.pending_films);
}
