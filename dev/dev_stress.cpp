// The stress tester's run and its four phases: film replays from the story
// journal, scene races, player churn and random input.
#include "dev/dev_stress.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <random>

#include "core/game.hpp"
#include "seams/world_scene.hpp"
#include "dev/dev_shot.hpp"
#include "dev/stress_meter.hpp"
#include "engine/app/app.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/input/keys.hpp"
#include "engine/io/paths.hpp"
#include "engine/node/scene_tree.hpp"
#include "hud/hud.hpp"
#include "hud/log_screen.hpp"
#include "hud/report_screen.hpp"
#include "menus/front_menu.hpp"
#include "scenes/garden.hpp"
#include "scenes/garden_systems.hpp"
#include "story/cinema.hpp"
#include "world/player.hpp"
#include "world/world_base.hpp"
#include "seams/cinema_iface.hpp"

namespace fs = std::filesystem;

namespace {

// The test folder of this process, for the way out that runs no destructors
// (a lost connection to the display ends the process through quick_exit).
std::string g_root_left;

// Runs both from the destructor and as the quick-exit handler, so an empty path has to mean there
// is nothing left to remove.
void remove_left_root() {
    if (g_root_left.empty()) return;
    // The error-code overload keeps a failed removal from throwing while the process is on its way
    // out.
    std::error_code ec;
    fs::remove_all(fs::path(g_root_left), ec);
}

// rfind with position 0 can only match at the very start, so the rest of a long argument is not
// searched.
bool starts_with(const std::string& s, const std::string& p) { return s.rfind(p, 0) == 0; }

}  // namespace

// The monkey phase picks from this table by random index, so changing the order or length changes
// what a given seed plays.
const std::array<int32_t, 6>& dev_stress::raw_keys() {
    static const std::array<int32_t, 6> keys = {eng::KEY_ENTER, eng::KEY_X,      eng::KEY_R,
                                                eng::KEY_ESCAPE, eng::KEY_A, eng::KEY_SPACE};
    return keys;
}

// Later arguments override earlier ones and unknown ones are passed over. A value that does not
// parse leaves the default in place and puts the whole argument in bad, which _ready reports.
dev_stress::Options dev_stress::read_options(const std::vector<std::string>& args) {
    Options o;
    for (const auto& a : args) {
        if (starts_with(a, "--seed=")) {
            const std::string v = a.substr(7);
            char* end = nullptr;
            // strtoll sets errno on overflow but does not clear it on success, so it must be zero
            // before the call for the test below to mean anything.
            errno = 0;
            const long long n = std::strtoll(v.c_str(), &end, 10);
            // The whole value must be a number: "12x" stops at the x, so *end is not zero and the
            // argument is refused.
            if (v.empty() || !end || *end || errno) {
                o.bad.push_back(a);
            } else {
                // A negative seed is accepted and wraps, so -1 becomes the largest 64-bit value.
                o.seed = uint64_t(n);
                o.seeded = true;
            }
        } else if (starts_with(a, "--secs=")) {
            const std::string v = a.substr(7);
            char* end = nullptr;
            const double s = std::strtod(v.c_str(), &end);
            // strtod also reads "inf" and "nan", and turns 1e999 into infinity; the finite test
            // refuses them, since the monkey phase converts secs to whole milliseconds.
            if (v.empty() || !end || *end || !std::isfinite(s) || s < 0) o.bad.push_back(a);
            else o.secs = s;
        } else if (starts_with(a, "--only=")) {
            // "--only=" with nothing after it still sets the option, to an empty name that matches
            // no phase.
            o.only = a.substr(7);
        }
    }
    return o;
}

// Without the option every phase runs; with it, the name must match exactly.
bool dev_stress::runs(const Options& o, const std::string& phase) { return !o.only || *o.only == phase; }

// user_dir must already end in a slash: "/u/" with pid 42 gives "/u/_test_profiles_42/". The
// clean-up relies on the trailing slash too, as parent_path then strips only the slash and leaves
// the folder's own name to check.
std::string dev_stress::test_root(const std::string& user_dir, long pid) {
    return user_dir + "_test_profiles_" + std::to_string(pid) + "/";
}

std::string dev_stress::status_line(int64_t ms, int64_t mem_mb, int64_t vram_mb, int64_t obj, int64_t node,
                                    int64_t orphans, const std::string& s, const std::string& scene,
                                    const std::string& menu, bool film, int slot) {
    // snprintf cuts a line at 511 characters, so a very long step text loses the fields after it
    // rather than overrunning the buffer.
    char buf[512];
    std::snprintf(buf, sizeof buf, "STRESS %lld mem=%lldMB vram=%lldMB obj=%lld node=%lld yatim=%lld %s | scene=%s menu=%s film=%s profil=%d",
                  (long long)ms, (long long)mem_mb, (long long)vram_mb, (long long)obj, (long long)node,
                  (long long)orphans, s.c_str(), scene.c_str(), menu.c_str(), film ? "true" : "false", slot);
    return buf;
}

dev_stress::dev_stress(dev_shot& driver, Options o) : eng::Node("dev_stress"), opts(std::move(o)), _d(driver) {
    // Its waits and input go on while the world is paused, in menus and films.
    set_process_mode(eng::ProcessMode::Always);
    if (!opts.seeded) {
        // A drawn seed is stored like a given one, so the start line prints it and --seed= can
        // repeat the same series of random draws.
        opts.seed = std::random_device{}();
        opts.seeded = true;
    }
    rng.seed(opts.seed);
}

dev_stress::~dev_stress() {
    // A run cut short (its window went, the watchdog) still takes its players with it.
    _main = DevRoutine{};
    remove_left_root();
    // With the path cleared, a later quick exit finds nothing to do.
    g_root_left.clear();
}

void dev_stress::_ready() {
    for (const auto& b : opts.bad) eng::log::warning("stress: " + b + " is not a value the run reads; the default is used");
    // Taken before anything can print a status line, since _say counts its milliseconds from here.
    _t0_ms = _now_ms();
    _set_up_profiles();
    // A window manager's close reaches the game as in play; the line shows it came.
    if (eng::App* app = eng::App::current()) connect(app->close_requested, [this] { _say("tutup diminta"); });
    std::printf("STRESS seed=%llu secs=%.1f only=%s\n", (unsigned long long)opts.seed, opts.secs,
                opts.only ? opts.only->c_str() : "-");
    std::fflush(stdout);
    _main = _run();
    // Runs the routine up to its first wait; from then on the timers set by Wait resume it.
    if (_main.handle()) _main.handle().resume();
    _check_end();
}

// --- the test players ------------------------------------------------------------

void dev_stress::_set_up_profiles() {
    std::string base = Game.user_dir;
    if (base.empty()) base = eng::paths::user_data_dir();
    if (!base.empty() && base.back() != '/') base += '/';
    root = test_root(base, long(::getpid()));
    // Recorded before any profile is created, so an early quick exit already knows which folder to
    // remove.
    g_root_left = root;
    // A function-local static registers the handler once per process, however many of these nodes
    // are made.
    static const bool registered = std::at_quick_exit(remove_left_root) == 0;
    (void)registered;
    Game.profiles_root = root;
    Game.dev_save = true;
    Game.no_quit = true;
    // -1 stands for no chosen profile; the monkey phase tests for 0 or more before it touches the
    // story or the player.
    Game.profile = -1;
}

void dev_stress::_clean_up_profiles() {
    // The slots are deleted while Game.profiles_root still points at the test folder, so this must
    // not run after the root is changed.
    for (int i = 0; i < GameCore::MAX_PROFILES; ++i) Game.delete_profile(i);
    // Only this process's own folder, and only one of that name.
    if (!root.empty() && fs::path(root).parent_path().filename().string().rfind("_test_profiles_", 0) == 0) {
        std::error_code ec;
        fs::remove_all(fs::path(root), ec);
        if (ec) eng::log::warning("stress: cannot remove " + root + ": " + ec.message());
    }
    g_root_left.clear();
}

// --- small steps ---------------------------------------------------------------------

void dev_stress::Wait::await_suspend(std::coroutine_handle<> h) {
    // The node is copied to a local because this Wait lives in the coroutine's frame and is gone
    // once h.resume() moves past it; the callback must not reach through the Wait afterwards.
    dev_stress* me = &self;
    self.after(s, [me, h] {
        h.resume();
        // A resumed routine may have ended or thrown before its next wait, and this is where that
        // gets noticed.
        me->_check_end();
    }, /*real_time=*/true);
}

// Called after each resume. A routine still waiting, or one that ended without an error, passes
// through; an error is reported once, guarded by _failed.
void dev_stress::_check_end() {
    if (_failed || !_main.done()) return;
    if (auto e = _main.error()) {
        _failed = true;
        std::string what = "unknown error";
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            what = x.what();
        } catch (...) {
        }
        _d.fail("stress: the run stopped: " + what);
    }
}

int64_t dev_stress::_now_ms() const { return Game._tick_ms(); }

eng::Node* dev_stress::_w() const {
    eng::SceneTree* t = tree();
    return t ? t->current_scene() : nullptr;
}

// Looked up anew on each call because a scene change replaces the HUD. It can be null between
// scenes, so the phases ask again after every wait instead of keeping the pointer.
Hud* dev_stress::_hud() const {
    WorldScene* ws = WorldScene::of(_w());
    return ws ? dynamic_cast<Hud*>(ws->hud_iface()) : nullptr;
}

Cinema* dev_stress::_film() const { return dynamic_cast<Cinema*>(Game.cinema); }

// A short key for what is on screen: no menu, slot 0 and no film gives "- 0 0". The monkey phase
// compares it with the last one to decide whether to print.
std::string dev_stress::_look() const {
    Hud* h = _hud();
    const std::string menu = h ? (h->menu.empty() ? "-" : h->menu) : "-";
    const Cinema* c = _film();
    return menu + " " + std::to_string(Game.profile) + " " + (c && c->active() ? "1" : "0");
}

// Replaces the whole flag set instead of adding to it, so whatever earlier steps changed, only the
// goal differs between calls.
void dev_stress::_state(int goal) {
    std::set<std::string> f = {"opening", "darma", "sari", "jaya", "mill_seen", "talents", "tal_guided", "mill"};
    for (int k = 1; k <= 10; ++k) f.insert("cine_ch" + std::to_string(k));
    Game.flags = std::move(f);
    Game.goal = goal;
    Game.money = 3000;
    if (Game.cinema) Game.cinema->restore_pending({});
}

// Anything absent is printed as "-", so a line can be written in the middle of a scene change,
// with no scene or HUD.
void dev_stress::_say(const std::string& s) {
    eng::App* app = eng::App::current();
    const StressCounts c = StressMeter::measure(tree(), app ? &app->painter() : nullptr);
    eng::Node* w = _w();
    Hud* h = _hud();
    const Cinema* film = _film();
    _d.say(status_line(_now_ms() - _t0_ms, StressMeter::mib(c.mem_bytes), StressMeter::mib(c.vram_bytes), c.objects,
                       c.nodes, c.orphans, s, w ? w->name() : "-", h ? (h->menu.empty() ? "-" : h->menu) : "-",
                       film && film->active(), Game.profile));
}

// The release comes KEY_S later in real time, so a paused or slowed world does not stretch the
// hold. The input is fetched again then, as it may have gone in the meantime.
void dev_stress::_key(const std::string& action) {
    eng::Input* in = _d.input();
    if (!in) return;
    in->parse_input_event(eng::InputEvent::make_action(action, true));
    after(KEY_S, [this, action] {
        if (eng::Input* i = _d.input()) i->parse_input_event(eng::InputEvent::make_action(action, false));
    }, /*real_time=*/true);
}

// Press and release are sent in one call with no frame between them, so two calls in a row make
// two full key strokes within the same frame.
void dev_stress::_raw(int32_t kc) {
    eng::Input* in = _d.input();
    if (!in) return;
    in->parse_input_event(eng::InputEvent::make_key(kc, true));
    in->parse_input_event(eng::InputEvent::make_key(kc, false));
}

void dev_stress::_enter() { _raw(eng::KEY_ENTER); }
void dev_stress::_x() { _raw(eng::KEY_X); }

void dev_stress::_click(eng::Vec2 p, int btn) {
    eng::Input* in = _d.input();
    if (!in) return;
    // Through the window's scaling and back, as a real pointer arrives.
    eng::Vec2 at = p;
    if (eng::App* app = eng::App::current()) at = app->devices().window_to_canvas(app->devices().canvas_to_window(p));
    // The motion goes first so the pointer is already over the spot when the button goes down.
    in->parse_input_event(eng::InputEvent::make_mouse_motion(at));
    in->parse_input_event(eng::InputEvent::make_mouse_button(btn, true, at));
    in->parse_input_event(eng::InputEvent::make_mouse_button(btn, false, at));
}

// --- the run -------------------------------------------------------------------------

DevRoutine dev_stress::_run() {
    co_await _wait(1.0);
    // Slot 0 must exist before the phases, which play inside a chosen profile.
    Game.create_profile(0, "UJI");
    co_await _wait(0.8);
    co_await _settle();
    _state(16);
    // The phases run one after another in the same process, each starting from the world the one
    // before left behind.
    if (runs(opts, "replay")) co_await _replay();
    if (runs(opts, "race")) co_await _race();
    if (runs(opts, "crud")) co_await _crud();
    if (runs(opts, "monkey")) co_await _monkey();
    // The folder is removed before the exit is asked for, so a normal end does not depend on the
    // destructor.
    _clean_up_profiles();
    _d.say(LAST_LINE);
    _d.end(0);
}

// Polls every 0.1 seconds until the game is idle and a HUD exists. After SETTLE_TRIES it returns
// anyway, so callers still have to check _hud() themselves.
DevRoutine dev_stress::_settle() {
    for (int i = 0; i < SETTLE_TRIES; ++i) {
        if (!Game.is_busy() && _hud()) co_return;
        // A running film is ended at once on each try instead of being waited out.
        if (Cinema* c = _film(); c && c->active()) c->_finish();
        co_await _wait(0.1);
    }
}

DevRoutine dev_stress::_replay() {
    for (const std::string& scene : {RunState::SCENE_GARDEN, RunState::SCENE_PORT}) {
        const std::string name = scene == RunState::SCENE_GARDEN ? "Garden" : "Port";
        if (!_w() || _w()->name() != name) {
            Game.travel(scene);
            co_await _wait(1.5);
            co_await _settle();
        }
        for (int ch = 1; ch <= 5; ++ch) {
            // Set again for each chapter, so one replay's effects on the flags do not carry into
            // the next.
            _state(16);
            if (Hud* h = _hud()) h->_set_menu("log");
            co_await _wait(0.2);
            if (Hud* h = _hud()) {
                if (auto* ls = h->screen_as<LogScreen>("log")) {
                    StoryLog& lg = ls->_log;
                    // Journal items count chapters from 0, so chapter 1 looks for k equal to 0.
                    // With no match the selection stays where it was.
                    for (int x = 0; x < int(lg.cols.size()); ++x)
                        for (int y = 0; y < int(lg.cols[x].items.size()); ++y)
                            if (lg.cols[x].items[y].kind == "chapter" && lg.cols[x].items[y].k == ch - 1)
                                lg.sel = StoryLog::Cell{x, y};
                }
            }
            _key("interact");
            // Waits out the release that _key has scheduled before the film is looked at.
            co_await _wait(KEY_S);
            co_await _wait(0.3);
            _say("replay ch" + std::to_string(ch));
            // The cap keeps a film that does not end from holding the run: 80 steps of 0.12
            // seconds is about 9.6 seconds.
            for (int i = 0; i < 80; ++i) {
                Cinema* c = _film();
                if (!c || !c->active()) break;
                c->_full = true;
                // While the film is switching it is left alone, and the next step tries again.
                if (!c->_switching) c->_advance();
                co_await _wait(0.12);
            }
            co_await _wait(1.5);
            _say("selesai ch" + std::to_string(ch));
            if (Hud* h = _hud()) h->_set_menu("");
        }
    }
}

DevRoutine dev_stress::_race() {
    for (int r = 0; r < 4; ++r) {
        co_await _settle();
        // Each round starts in the garden, so after an even round, which ends in the port, the run
        // first travels back.
        if (!_w() || _w()->name() != "Garden") {
            Game.travel(RunState::SCENE_GARDEN);
            co_await _wait(1.5);
        }
        if (auto* g = dynamic_cast<Garden*>(_w())) {
            GardenSystems& s = g->sys();
            if (s.elder && s.elder->exists() && !Game.has_flag("elder")) s.elder->fell(1);
            int n = 0;
            // Fells up to five trees. Those already down or without health are skipped and do not
            // use up the count.
            for (auto& t : g->trees) {
                if (n >= 5) break;
                if (t.felled || t.hp_max <= 0 || t.hp <= 0) continue;
                g->_fell(t);
                ++n;
            }
        }
        if (Hud* h = _hud()) {
            // The talk and the report are started right before the scene is changed, so their work
            // is still fresh when the scene goes.
            h->talk("ulin_fell");
            if (auto* rep = h->screen_as<ReportScreen>("report")) rep->save_report();
        }
        _say("race " + std::to_string(r));
        if (eng::SceneTree* t = tree()) {
            // Time scale and pause are put back by hand because the change below goes straight to
            // the tree, not through Game.travel.
            t->time_scale = 1.0;
            t->set_paused(false);
            // Rounds 0 and 2 go to the port; rounds 1 and 3 load the garden again from within the
            // garden.
            t->change_scene(r % 2 == 0 ? RunState::SCENE_PORT : RunState::SCENE_GARDEN);
        }
        co_await _wait(2.5);
    }
}

DevRoutine dev_stress::_crud() {
    // Six rounds of three passes make up to 18 create-or-switch steps, each followed by a delete
    // step.
    for (int r = 0; r < 6; ++r) {
        for (int pass = 0; pass < 3; ++pass) {
            co_await _settle();
            if (Hud* h = _hud()) {
                h->_set_menu("title");
                h->_set_menu("profiles");
            }
            co_await _wait(0.1);
            // The HUD may have gone during the wait; the pass is then given up and the next one
            // settles first.
            if (!_hud()) continue;
            if (auto* fm = dynamic_cast<FrontMenu*>(_hud()->front())) fm->_set_cur(int(rng.randi_range(0, 2)));
            _key("interact");
            co_await _wait(0.1);
            if (Hud* h = _hud()) {
                // Only a slot that asks for a name gets one typed; otherwise the key press above
                // is left to do its work alone.
                if (auto* fm = dynamic_cast<FrontMenu*>(h->front()); fm && fm->naming()) {
                    fm->name_buf = "U" + std::to_string(r);
                    _enter();
                    // Even rounds confirm twice in the same frame, so the second Enter arrives
                    // right behind the first.
                    if (r % 2 == 0) _enter();
                }
            }
            _say("crud buat/ganti");
            // Rounds 0 and 3 go on after 0.05 seconds, close behind the create or switch; the
            // others leave it 0.9.
            co_await _wait(r % 3 == 0 ? 0.05 : 0.9);
            co_await _settle();
            if (Hud* h = _hud()) {
                h->_set_menu("title");
                h->_set_menu("profiles");
                if (auto* fm = dynamic_cast<FrontMenu*>(h->front())) fm->_set_cur(int(rng.randi_range(0, 2)));
            } else {
                continue;
            }
            // Three strokes in one frame, so the later ones arrive while the first may still be
            // taking effect.
            _x();
            _x();
            _x();
            co_await _wait(0.02);
            _say("crud hapus");
            // Even rounds skip this pause and start the next pass about 0.02 seconds after the
            // delete keys.
            if (r % 2 == 1) co_await _wait(0.6);
        }
    }
}

DevRoutine dev_stress::_monkey() {
    const int64_t start = _now_ms();
    // Due at once, so the first turn of the loop already shakes the world.
    int64_t next_shake = start;
    const int64_t len_ms = int64_t(opts.secs * 1000.0);
    while (_now_ms() - start < len_ms) {
        if (_now_ms() >= next_shake) {
            // Added to the due time, not to the present, so shakes keep to a 9-second grid. One
            // that finds the game busy is not retried before the next, though clock and weather
            // below still change.
            next_shake += 9000;
            if (Game.profile >= 0 && !Game.is_busy()) {
                if (rng.randf() < 0.7) _state(int(rng.randi_range(0, int64_t(Game.GOALS.size()))));
                eng::Node* w = _w();
                const bool isles = w && w->name() == "Garden";
                // About one shake in three travels to the other scene; the rest move the player
                // within this one.
                if (rng.randf() < 0.35) {
                    Game.travel(isles ? RunState::SCENE_PORT : RunState::SCENE_GARDEN, "dock");
                } else if (WorldScene* ws = WorldScene::of(w); ws && ws->has_player()) {
                    std::vector<eng::Vec2> pts;
                    for (const char* k : POINTS)
                        if (auto p = ws->dev_point(k)) pts.push_back(*p);
                    // A scene may have none of the named points, and the index range below needs
                    // at least one.
                    if (!pts.empty()) {
                        const eng::Vec2 p = pts[size_t(rng.randi_range(0, int64_t(pts.size()) - 1))];
                        if (auto* wb = dynamic_cast<world_base*>(w); wb && wb->player) wb->player->place(p);
                        else ws->place_player(p);
                    }
                }
            }
            Game.clock_h = rng.randf_range(0.0, 23.9);
            Game.weather = rng.randf() < 0.4 ? "rain" : "clear";
        }
        const std::string look = _look();
        // Prints only when the menu, slot or film state changed, so random input does not bring a
        // line per event.
        if (look != _last_look) {
            _last_look = look;
            _say("monkey");
        }
        // A single draw picks the kind of input: 0.3 gives an action, 0.7 a click and 0.9 a raw
        // key, which makes shares of 55, 30 and 15 percent.
        const double u = rng.randf();
        if (u < 0.55) {
            _key(ACTS[size_t(rng.randi_range(0, int64_t(ACTS.size()) - 1))]);
        } else if (u < 0.85) {
            const eng::Vec2 p{rng.randf_range(0, 640), rng.randf_range(0, 360)};
            // One click in ten uses button 3 instead of button 1.
            _click(p, rng.randf() < 0.1 ? 3 : 1);
        } else {
            _raw(raw_keys()[size_t(rng.randi_range(0, int64_t(raw_keys().size()) - 1))]);
        }
        co_await _wait(rng.randf_range(0.0, 0.12));
    }
}
