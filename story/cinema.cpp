// The film queue and the shortest possible film: marked seen, the clock and
// weather put back, play input held for a moment, `done` on the next frame.
#include "story/cinema.hpp"

#include <algorithm>

#include "core/game.hpp"
#include "core/hud_iface.hpp"
#include "core/world_scene.hpp"
#include "engine/node/scene_tree.hpp"
#include "engine/os/clock.hpp"
#include "engine/os/command_line.hpp"

Cinema::Cinema() : eng::Node("cinema") {
    // Films run over a paused world (they unpause it as they start).
    set_process_mode(eng::ProcessMode::Always);
}

const std::set<std::string>& Cinema::FILMS() {
    static const std::set<std::string> films = [] {
        std::set<std::string> s;
        for (int i = 1; i <= 10; ++i) s.insert("ch" + std::to_string(i));
        for (const char* k : {"gemilang", "setengah", "mati", "lindung"}) s.insert(std::string("end_") + k);
        s.insert("pulih_return");
        return s;
    }();
    return films;
}

void Cinema::queue(const std::string& id) {
    if (!film_exists(id) || Game.has_flag("cine_" + id)) return;
    if (std::find(_queue.begin(), _queue.end(), id) != _queue.end()) return;
    if (_playing && !_replay && _id == id) return;
    if (Game._dev_mode && !eng::CommandLine::global().has_user_arg("--cine")) return;
    _queue.push_back(id);
}

void Cinema::play_now(const std::string& id, std::function<void()> done, bool replay) {
    if (!film_exists(id)) {
        // An unknown film ends at once, so whoever waits on it goes on.
        if (done) call_next_frame(std::move(done));
        return;
    }
    _start(id, std::move(done), replay);
}

bool Cinema::can_start() const {
    eng::SceneTree* t = tree();
    WorldScene* w = WorldScene::current(t);
    if (!w || Game.is_busy() || Game.attract || Game._hit_stop) return false;
    if (t->time_scale != 1.0) return false;
    if (HudIface* h = w->hud_iface(); h && !h->menu_state().empty()) return false;
    return true;
}

void Cinema::_start(const std::string& id, std::function<void()> done, bool replay) {
    std::erase(_queue, id);
    _playing = true;
    _replay = replay;
    _id = id;
    _done = std::move(done);
    _frames = 0;
    // The return point: the save keeps it while the film runs, so a film
    // cut short by a quit resumes where it began.
    _ret_clock = Game.clock_h;
    _ret_weather = Game.weather;
    _ret_scene.clear();
    _ret_pos.reset();
    if (eng::SceneTree* t = tree()) {
        WorldScene* w = WorldScene::current(t);
        if (w) {
            _ret_scene = t->current_scene_name();
            _ret_pos = w->player_position();
            if (_ret_pos) _cam = *_ret_pos;
        }
        if (HudIface* h = w ? w->hud_iface() : nullptr) h->_set_menu("");
        t->set_paused(false);
    }
    Game.paused = false;
    Game.crumb("film mulai " + id);
}

void Cinema::_finish() {
    _playing = false;
    Game.clock_h = _ret_clock;
    Game.weather = _ret_weather;
    if (!_replay) Game.flags.insert("cine_" + _id);
    Game.crumb("film selesai " + _id);
    Game.input_block_until = eng::os::monotonic_ms() + INPUT_BLOCK_MS;
    if (_done) call_next_frame(std::move(_done));
    _done = nullptr;
}

void Cinema::_process(double /*delta*/) {
    if (_playing) {
        // No shots to show: the film has run once a frame has passed.
        if (++_frames >= 1) _finish();
        return;
    }
    if (!_queue.empty() && can_start()) _start(_queue.front(), nullptr, false);
}

std::vector<std::string> Cinema::pending_films() const {
    std::vector<std::string> out;
    if (_playing && !_replay) out.push_back(_id);
    for (const auto& id : _queue)
        if (std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
    return out;
}

void Cinema::restore_pending(const std::vector<std::string>& ids) {
    _queue.clear();
    for (const auto& id : ids) {
        if (!film_exists(id) || Game.has_flag("cine_" + id)) continue;
        if (std::find(_queue.begin(), _queue.end(), id) != _queue.end()) continue;
        _queue.push_back(id);
    }
}

double Cinema::world_clock() const { return _playing ? _ret_clock : Game.clock_h; }

void Cinema::complete_story_film(const std::string& id) {
    WorldScene* w = WorldScene::current(tree());
    HudIface* h = w ? w->hud_iface() : nullptr;
    if (!h) return;
    if (id.rfind("end_", 0) == 0) h->open_report();
    else if (id == "pulih_return") h->talk("pulih_back");
}

void Cinema::reopen_log() {
    WorldScene* w = WorldScene::current(tree());
    if (HudIface* h = w ? w->hud_iface() : nullptr) h->open_log();
}
