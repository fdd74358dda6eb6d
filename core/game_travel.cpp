// Moving between the world scenes and sleeping through the night, both behind
// a full-screen fade; the busy state they set; the short slow-motion of heavy
// blows; the guided target.
#include <algorithm>
#include <cmath>

#include "core/game.hpp"
#include "engine/core/log.hpp"
#include "engine/node/scene_tree.hpp"
#include "engine/os/rng.hpp"
#include "seams/cinema_iface.hpp"

namespace {

// Through the engine's log, so the error log keeps it too.
void travel_error(const char* what, const std::string& detail) {
    eng::log_error("travel", std::string(what) + " \"" + detail + "\"");
}

std::string file_name(const std::string& path) {
    const auto cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace

bool GameCore::is_busy() const { return _busy || (cinema && cinema->active()); }

void GameCore::travel(const std::string& scene_path, const std::string& tag) {
    if (is_busy()) return;
    eng::SceneTree* t = tree();
    // Without a tree or with an unknown scene there is nowhere to go; fading
    // to black first would leave the player stuck behind it.
    if (!t) {
        travel_error("no running tree", scene_path);
        return;
    }
    if (!t->has_scene(scene_path)) {
        travel_error("unknown scene", scene_path);
        return;
    }
    _busy = true;
    crumb("pindah ke " + file_name(scene_path));
    spawn_tag = tag;
    save_game(true);
    sfx("travel");
    auto fade = [this](double v) { _fade_alpha = v; };
    create_tween().property(fade, _fade_alpha, 1.0, TRAVEL_FADE).callback([this, scene_path, fade] {
        // The change happens at the end of this frame; the new scene then
        // gets two whole frames to settle before the fade lifts.
        // A refused change (another swap under way) still lifts the fade:
        // the player stays where they were rather than behind black.
        eng::SceneTree* tr = tree();
        if (!tr || !tr->change_scene(scene_path)) travel_error("scene change refused", scene_path);
        after_frames(2, [this, fade] {
            create_tween().property(fade, 1.0, 0.0, TRAVEL_FADE).callback([this] { _busy = false; });
        });
    });
}

void GameCore::sleep_until_morning() {
    if (is_busy()) return;
    if (!tree()) {
        travel_error("no running tree for the night", "");
        return;
    }
    _busy = true;
    sfx("sleep");
    auto fade = [this](double v) { _fade_alpha = v; };
    create_tween().property(fade, _fade_alpha, 1.0, SLEEP_FADE).callback([this] { _sleep_dark(); });
}

void GameCore::_sleep_dark() {
    // Before six the day already turned at midnight.
    if (clock_h >= 6.0) ++day;
    clock_h = 6.0;
    _setoran_check();
    weather = "clear";
    _weather_t = eng::Rng::global().randf_range(150.0, 300.0);
    save_game();
    after(0.5, [this] {
        auto fade = [this](double v) { _fade_alpha = v; };
        create_tween().property(fade, 1.0, 0.0, SLEEP_FADE).callback([this] { _sleep_wake(); });
    });
}

void GameCore::_sleep_wake() {
    _busy = false;
    notice.emit("DAY " + std::to_string(day));
    // Sleeping is what ends the night of ash.
    if (goal == G_ASH && !has_flag("ash")) {
        flags.insert("ash");
        flags.insert("erupted");
        check_goals();
    }
    morning_news.emit(news_today());
}

void GameCore::hit_stop(double sec) {
    if (_hit_stop || !std::isfinite(sec) || sec <= 0.0) return;
    eng::SceneTree* t = tree();
    if (!t) return;
    _hit_stop = true;
    t->time_scale = HIT_STOP_SCALE;
    // Real time: the slowed scene clock would stretch the stop twenty-fold.
    after(sec, [this] { _end_hit_stop(); }, true);
}

void GameCore::_end_hit_stop() {
    if (eng::SceneTree* t = tree()) t->time_scale = 1.0;
    _hit_stop = false;
}

void GameCore::set_guide(const std::string& k) {
    guide = guide == k ? std::string() : k;
    guide_changed.emit();
}

bool GameCore::side_guidable(const std::string& id) const {
    if (std::find(SIDE_GUIDE.begin(), SIDE_GUIDE.end(), id) == SIDE_GUIDE.end()) return false;
    if (side_finished(id) || side_locked(id) > 0) return false;
    if (id == "crew" && !mill_fixed()) return false;
    if (id == "mentor" && talents_open()) return false;
    return true;
}
