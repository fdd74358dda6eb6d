// The developer run driver: start-up, the frame step and its rows, pictures,
// the camera log and the way a run ends.
#include "dev/dev_shot.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "seams/audio_iface.hpp"
#include "core/game.hpp"
#include "dev/dev_plans.hpp"
#include "engine/app/app.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/io/paths.hpp"
#include "engine/node/scene_tree.hpp"
#include "services/gfx.hpp"
#include "world/player.hpp"
#include "world/world_base.hpp"

namespace fs = std::filesystem;

namespace {

// The current world scene as the runs see it: the world base's camera and
// player where there is one, the scene seam for its points and records.
class LiveScene : public DevScene {
public:
    eng::Node* node = nullptr;
    WorldScene* ws = nullptr;
    world_base* wb = nullptr;

    std::string name() const override { return node ? node->name() : std::string(); }
    bool place(eng::Vec2 p) override {
        // The body's own place: the camera follows as it does a walk.
        if (wb && wb->player) {
            wb->player->place(p);
            return true;
        }
        return ws && ws->place_player(p);
    }
    std::optional<eng::Vec2> cam_centre() const override {
        if (!wb) return std::nullopt;
        return wb->cam.screen_center();
    }
    std::optional<eng::Vec2> player_drawn() const override {
        if (wb && wb->player) return wb->player->position;
        return ws ? ws->player_position() : std::nullopt;
    }
    bool can_stand(eng::Vec2 p) override { return wb ? wb->can_stand(p) : false; }
    bool set_player_exact(eng::Vec2 p) override {
        if (!wb || !wb->player) return false;
        wb->player->pos_f = p;
        wb->player->position = p;
        return true;
    }
    void set_debug_solid(bool on) override {
        if (wb) wb->debug_solid = on;
    }
    std::optional<eng::Vec2> point(const std::string& key) const override {
        return ws ? ws->dev_point(key) : std::nullopt;
    }
    std::optional<eng::Vec2> tile(double ti, double tj) const override {
        return ws ? ws->tile_point(ti, tj) : std::nullopt;
    }
    std::vector<TreeView> trees() const override { return ws ? ws->dev_trees() : std::vector<TreeView>{}; }
};

}  // namespace

dev_shot::dev_shot(std::string dir_, bool log_on_) : eng::Node("dev_shot"), dir(std::move(dir_)), log_on(log_on_) {
    // Counts frames and runs rows while the world is paused, in menus and films.
    set_process_mode(eng::ProcessMode::Always);
}

dev_shot::~dev_shot() = default;

// --- what the driver touches outside itself ---------------------------------------

DevScene* dev_shot::_scene() {
    eng::SceneTree* t = tree();
    eng::Node* cur = t ? t->current_scene() : nullptr;
    if (!cur) return nullptr;
    if (!_live) _live = std::make_unique<LiveScene>();
    auto* live = static_cast<LiveScene*>(_live.get());
    live->node = cur;
    live->ws = WorldScene::of(cur);
    live->wb = dynamic_cast<world_base*>(cur);
    return live;
}

eng::Input* dev_shot::_input() {
    eng::App* app = eng::App::current();
    return app ? &app->input() : eng::Input::current();
}

eng::Image dev_shot::_capture() {
    eng::App* app = eng::App::current();
    return app ? app->capture() : eng::Image{};
}

void dev_shot::_end(int code) {
    if (eng::App* app = eng::App::current()) app->quit(code);
}

std::vector<std::string> dev_shot::_args() const { return Game.user_args; }

std::string dev_shot::_project_dir() const {
    const std::string assets = eng::paths::assets_root();
    if (assets.empty()) return fs::current_path().string();
    fs::path p = fs::absolute(fs::path(assets));
    // "assets/" and "assets" are one folder; the data folder holds it.
    if (!p.has_filename()) p = p.parent_path();
    return p.parent_path().string();
}

std::string dev_shot::_asked_scene() const {
    eng::App* app = eng::App::current();
    return app ? app->options().scene : std::string();
}

std::string dev_shot::_running_scene() const {
    eng::SceneTree* t = tree();
    return t && t->current_scene() ? t->current_scene_name() : std::string();
}

eng::Vec2 dev_shot::_window_size() const {
    eng::App* app = eng::App::current();
    return app ? app->window_size() : eng::Vec2{double(GameCore::VW), double(GameCore::VH)};
}

void dev_shot::_full_screen() {
    if (eng::App* app = eng::App::current()) app->set_fullscreen(true);
}

// --- start-up ----------------------------------------------------------------------

void dev_shot::_enter_tree() {
    if (eng::App* app = eng::App::current()) connect(app->frame_drawn, [this] { _frame_drawn(); });
}

void dev_shot::_ready() {
    _start();
    // The frame step at the start of every tree step, before input and the
    // scenes' frames; it queues the next one first, so a row that ends the
    // run or fails does not stop the counting.
    _queue_step();
}

void dev_shot::_queue_step() {
    call_next_frame([this] {
        _queue_step();
        _step();
    });
}

bool dev_shot::_make_dir() {
    fs::path p(dir);
    if (!p.is_absolute()) p = fs::path(_project_dir()) / p;
    p = p.lexically_normal();
    dir = p.string();
    std::error_code ec;
    fs::create_directories(p, ec);
    // A folder that exists already is accepted; anything else in its place is not.
    if (!fs::is_directory(p, ec)) {
        fail("Cannot create QA output directory: " + dir);
        return false;
    }
    return true;
}

void dev_shot::_start() {
    if (!_make_dir()) return;
    // A run meant for a scene this build does not have would otherwise run
    // the plan of whatever scene the engine fell back to.
    const std::string asked = _asked_scene();
    if (!asked.empty() && asked != _running_scene()) {
        fail("dev_shot: the scene \"" + asked + "\" " + NOT_BUILT);
        return;
    }
    _set_up();
}

void dev_shot::_set_up() {
    DevScene* sc = _scene();
    const std::string scene = sc ? sc->name() : std::string();
    const DevChoice c = choose(_args(), log_on, scene);
    if (c.nomusic) {
        Game.music_on = false;
        if (Game.audio) Game.audio->apply_settings();
    }
    if (c.ultra && Game.gfx) Game.gfx->set_preset(3);
    if (c.run == "camlog") {
        _plan_camlog();
    } else if (c.run == "--res") {
        _plan_res();
    } else if (c.run == "--dirs") {
        _plan_dirs();
    } else if (c.run == "--fs") {
        _plan_fs();
    } else if (c.run == "port" || c.run == "isles" || c.run == "--solid") {
        if (!sc) {
            fail("dev_shot: the run needs a world scene, and none " + NOT_BUILT);
            return;
        }
        const bool ok = c.run == "port" ? _plan_port(*sc) : c.run == "isles" ? _plan_isles(*sc) : _plan_solid(*sc);
        if (!ok) return;
    } else if (DevPlan plan = dev_plans::find(c.run)) {
        if (!plan(*this, sc, c)) return;
    } else {
        not_built(c);
        return;
    }
    run = c.run;
}

bool dev_shot::not_built(const DevChoice& c) {
    std::string what;
    for (const DevSwitch& s : switches())
        if (c.run == s.arg) what = s.run;
    fail("dev_shot: the run " + c.run + (what.empty() ? "" : " (" + what + ")") + " " + NOT_BUILT);
    return false;
}

void dev_shot::_plan_camlog() {
    row(21, "press", std::string("move_right"));
    row(21, "press", std::string("move_down"));
    row(232, "quit", std::string());
}

// --- rows -----------------------------------------------------------------------------

void dev_shot::row(int frame, const std::string& kind, PlanArg arg) {
    if (frame <= 0) return;
    if (frame <= _f) {
        eng::log::warning("dev_shot: a \"" + kind + "\" row for frame " + std::to_string(frame) +
                          " came in frame " + std::to_string(_f) + " and never runs");
        return;
    }
    if (kind == "shot") {
        for (const auto& r : _plan) {
            if (r.frame == frame && r.kind == "shot") {
                eng::log::warning("dev_shot: a second picture in frame " + std::to_string(frame) +
                                  " is left out of the plan");
                return;
            }
        }
    }
    _plan.push_back(PlanRow{frame, kind, std::move(arg)});
}

void dev_shot::say(const std::string& line) {
    said.push_back(line);
    if (!echo) return;
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

void dev_shot::fail(const std::string& message) {
    _failed = true;
    _plan.clear();
    _wait_from = -1;
    // Routines stop where they wait; they are freed with the driver.
    _wakes.clear();
    _pictures.clear();
    eng::log::error(message);
    std::fflush(stderr);
    _end(1);
}

void dev_shot::_step() {
    // A picture still waiting from the last frame (no draw came): it takes
    // the last picture there is, and the rest of that frame runs first.
    if (_wait_from >= 0) _frame_drawn();
    else _take_pictures(_f);
    _log_frame();
    ++_f;
    _run_rows(0);
    if (!_failed) _wake_routines();
}

void dev_shot::start(DevRoutine r) {
    if (!r.valid()) return;
    auto h = r.handle();
    _routines.push_back(std::move(r));
    h.resume();
    _reap();
}

void dev_shot::_wake_routines() {
    std::vector<Wake> due;
    for (auto it = _wakes.begin(); it != _wakes.end();) {
        if (it->frame <= _f) {
            due.push_back(*it);
            it = _wakes.erase(it);
        } else {
            ++it;
        }
    }
    for (const Wake& w : due) {
        if (_failed) return;
        w.h.resume();
    }
    _reap();
}

void dev_shot::_reap() {
    std::vector<DevRoutine> ended;
    for (auto it = _routines.begin(); it != _routines.end();) {
        if (it->done()) {
            ended.push_back(std::move(*it));
            it = _routines.erase(it);
        } else {
            ++it;
        }
    }
    for (const DevRoutine& r : ended) {
        if (auto e = r.error()) {
            std::string what = "an unknown error";
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& ex) {
                what = ex.what();
            } catch (...) {
            }
            fail("dev_shot: a run stopped: " + what);
        }
    }
}

void dev_shot::_log_frame() {
    // Once a frame, of the frame as drawn: the line and the picture of one
    // frame show the same camera and player.
    if (!log_on || _f < CAMLOG_FIRST || _f > CAMLOG_LAST || _logged_f == _f) return;
    _logged_f = _f;
    if (DevScene* sc = _scene()) {
        const auto cam = sc->cam_centre();
        const auto pl = sc->player_drawn();
        if (cam && pl) _log.push_back(camlog_line(_f, *cam, *pl));
    }
    if (_f == CAMLOG_LAST) _write_camlog();
}

void dev_shot::_run_rows(size_t from) {
    // Rows appended while the scan runs are for later frames, so the scan
    // by index sees every row of this frame exactly once.
    for (size_t i = from; i < _plan.size(); ++i) {
        if (_plan[i].frame != _f) continue;
        if (_plan[i].kind == "shot") {
            _wait_from = long(i);
            _wait_shot = std::get_if<std::string>(&_plan[i].arg) ? std::get<std::string>(_plan[i].arg) : "";
            return;
        }
        const PlanRow r = _plan[i];
        _exec(r);
        if (_failed) return;
    }
}

void dev_shot::_frame_drawn() {
    _log_frame();
    _drawn_f = _f;
    _take_pictures(_f);
    if (_wait_from < 0) return;
    const size_t next = size_t(_wait_from) + 1;
    const std::string name = _wait_shot;
    _wait_from = -1;
    _wait_shot.clear();
    _write_picture(name);
    _run_rows(next);
}

void dev_shot::take_picture(const std::string& name, std::function<void()> then) {
    _pictures.push_back(PendingPicture{name, std::move(then), _drawn_f >= _f ? _f + 1 : _f});
}

void dev_shot::_take_pictures(int up_to) {
    // Pictures the checks asked for, in the order asked, of frames drawn by
    // now (or never drawn); what they do next may ask for the next frame's.
    std::vector<PendingPicture> due, later;
    for (auto& p : _pictures) (p.frame <= up_to ? due : later).push_back(std::move(p));
    _pictures = std::move(later);
    for (auto& p : due) {
        if (_failed) break;
        if (!p.name.empty()) _write_picture(p.name);
        if (p.then) p.then();
    }
}

bool dev_shot::_write_picture(const std::string& name) {
    if (!eng::paths::is_safe_relative_name(name) || name.find('/') != std::string::npos) {
        // Pictures go into the output folder and nowhere else.
        eng::log::warning("dev_shot: a picture named \"" + name + "\" is not taken");
        return false;
    }
    eng::Image img = _capture();
    // A failed write goes unnoticed; the run goes on.
    if (img.empty() || !img.save_png((fs::path(dir) / (name + ".png")).string())) return false;
    ++shots_written;
    return true;
}

void dev_shot::_exec(const PlanRow& r) {
    const std::string* name = std::get_if<std::string>(&r.arg);
    if (r.kind == "press") {
        if (eng::Input* in = _input(); in && name) in->action_press(*name);
    } else if (r.kind == "release") {
        if (eng::Input* in = _input(); in && name) in->action_release(*name);
    } else if (r.kind == "tap") {
        if (name) _tap(*name);
    } else if (r.kind == "aim") {
        if (const double* a = std::get_if<double>(&r.arg)) Game.dev_aim = *a;
        else Game.dev_aim.reset();
    } else if (r.kind == "place") {
        if (const eng::Vec2* p = std::get_if<eng::Vec2>(&r.arg))
            if (DevScene* sc = _scene()) sc->place(*p);
    } else if (r.kind == "clock") {
        if (const double* h = std::get_if<double>(&r.arg)) Game.clock_h = *h;
    } else if (r.kind == "call") {
        if (const auto* fn = std::get_if<std::function<void()>>(&r.arg); fn && *fn) (*fn)();
    } else if (r.kind == "quit") {
        // Ends the program whatever no_quit says: a run must end by its plan.
        _end(0);
    }
}

void dev_shot::_tap(const std::string& action) {
    eng::Input* in = _input();
    if (!in) return;
    in->parse_input_event(eng::InputEvent::make_action(action, true));
    // The press goes to the nodes in this frame's input step, with the polled
    // state it has just set: left queued till the next frame, the world would
    // act on the press a frame before the menus see it, and a tap that opens
    // the shop would also buy its first row.
    if (eng::SceneTree* t = tree()) in->flush_events([t](eng::InputEvent& ev) { t->queue_input(ev); });
    // Real time: the release comes while the game is paused and through a hit stop.
    after(TAP_S, [this, action] {
        if (eng::Input* i = _input()) i->parse_input_event(eng::InputEvent::make_action(action, false));
    }, /*real_time=*/true);
}

void dev_shot::_write_camlog() {
    std::string text;
    for (size_t i = 0; i < _log.size(); ++i) {
        if (i) text += '\n';
        text += _log[i];
    }
    std::ofstream f(fs::path(dir) / "camlog.txt", std::ios::binary | std::ios::trunc);
    f << text;
}
