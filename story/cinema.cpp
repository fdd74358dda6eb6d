// The film player: the queue and its idle start, the shot sequencer across
// the two world scenes, the ending that hands the world back, and the save's
// view of a film that runs.
#include "story/cinema.hpp"

#include <algorithm>
#include <cmath>

#include "core/game.hpp"
#include "core/rules/goal_table.hpp"
#include "seams/hud_iface.hpp"
#include "seams/world_scene.hpp"
#include "engine/app/app.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/input/keys.hpp"
#include "engine/node/scene_tree.hpp"
#include "engine/node/tween.hpp"
#include "engine/os/command_line.hpp"
#include "engine/video/canvas.hpp"
#include "engine/video/shader.hpp"
#include "engine/video/texture.hpp"
#include "story/film_overlay.hpp"
#include "story/film_post.hpp"
#include "services/input_manager.hpp"

namespace {

// A layer node that draws through a callback (the post rectangle, the snapshot).
class FilmLayer : public eng::Node {
public:
    FilmLayer(std::string name, int l, std::function<void(eng::Canvas&)> fn)
        : eng::Node(std::move(name)), fn_(std::move(fn)) {
        layer = l;
    }
    void _draw(eng::Canvas& c) override {
        if (fn_) fn_(c);
    }

private:
    std::function<void(eng::Canvas&)> fn_;
};

const eng::Rect2 CANVAS{0, 0, double(GameCore::VW), double(GameCore::VH)};

}  // namespace

Cinema::Cinema() : eng::Node("cinema") {
    // Films run over a paused world (they unpause it as they start).
    set_process_mode(eng::ProcessMode::Always);
}

void Cinema::_ready() {
    // A second call must not add the layers again.
    if (_post_layer) return;
    _post_mat = FilmPost::material();
    _post_layer = add_child<FilmLayer>("FilmPost", LAYER_POST, [this](eng::Canvas& c) {
        // Without the material the rectangle below would cover the picture in plain ink, so
        // nothing is drawn.
        if (!_post_mat) return;
        c.set_view({});
        // The shader is put back afterwards, so that it does not colour whatever is drawn next on
        // this canvas.
        const auto before = c.shader();
        c.set_shader(_post_mat);
        c.rect(CANVAS, GameCore::INK);
        c.set_shader(before);
    });
    _post_layer->visible = false;
    _snap_node = add_child<FilmLayer>("FilmSnapshot", LAYER_SNAP, [this](eng::Canvas& c) {
        if (!_snap || _snap_a <= 0.0) return;
        c.set_view({});
        c.texture_rect(_snap, CANVAS, {0, 0, double(_snap->width()), double(_snap->height())},
                       eng::Color(1, 1, 1, float(std::clamp(_snap_a, 0.0, 1.0))));
    });
    _snap_node->visible = false;
    _ctl = add_child<FilmOverlay>(*this);
    _ctl->layer = LAYER_OVERLAY;
}

double Cinema::game_clock() { return Game.clock_h; }

WorldScene* Cinema::_world() const { return tree() ? WorldScene::current(tree()) : nullptr; }

std::string Cinema::ending_film(const std::string& kind) {
    const auto& kinds = GameCore::ENDINGS;
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) return "";
    // The "end_" prefix is also what complete_story_film looks for to open the report.
    return "end_" + kind;
}

std::string Cinema::scene_key(const std::string& scene_name) {
    // Every name without "port" in it counts as the garden, even an empty one.
    return scene_name.find("port") != std::string::npos ? "port" : "garden";
}

// ---------------------------------------------------------------------------
// The queue
// ---------------------------------------------------------------------------

void Cinema::queue(const std::string& id) {
    // The flag is set in _finish_rest, so a story film that has run to its end or been skipped is
    // not queued again.
    if (!film_exists(id) || Game.has_flag("cine_" + id)) return;
    if (std::find(_queue.begin(), _queue.end(), id) != _queue.end()) return;
    // The film playing now is owed already (the save lists it first).
    if (_on && !_replay && _id == id) return;
    // In dev mode no film is queued unless --cine was given; play_now does not ask this.
    if (Game._dev_mode && !eng::CommandLine::global().has_user_arg("--cine")) return;
    _queue.push_back(id);
}

std::vector<std::string> Cinema::pending_films() const {
    std::vector<std::string> out;
    // The running film has no flag until _finish_rest, so a save made halfway through still lists
    // it, and once restored it plays again from its first shot. A replay is not owed.
    if (_on && !_replay && !Game.has_flag("cine_" + _id)) out.push_back(_id);
    for (const auto& id : _queue)
        if (std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
    return out;
}

void Cinema::restore_pending(const std::vector<std::string>& ids) {
    _queue.clear();
    // Going through queue() drops unknown, seen and doubled films. The save's flags must therefore
    // be loaded before this call, or films already seen would come back.
    for (const auto& id : ids) queue(id);
}

bool Cinema::can_start() const {
    eng::SceneTree* t = tree();
    WorldScene* w = _world();
    if (!t || !w || Game.is_busy() || Game.attract || Game._hit_stop) return false;
    // Slow motion holds a film back; the margin below 1 allows for rounding.
    if (t->time_scale < 0.99) return false;
    // An open menu blocks the start, but a world without a HUD does not.
    if (HudIface* h = w->hud_iface(); h && !h->menu_state().empty()) return false;
    return true;
}

// The callback never runs inside this call: it is either deferred or kept in _done_cb until the
// film ends. A story film that has to wait drops it, because _process sets a callback of its own
// when it takes the film from the queue.
void Cinema::play_now(const std::string& id, std::function<void()> done, bool replay) {
    if (!film_exists(id)) {
        eng::log::warning("Film tidak dikenal: " + id);
        // Whoever waits on it goes on.
        if (done) call_deferred(std::move(done));
        return;
    }
    // Taken out first, so the film does not run a second time from the queue; the waiting case
    // below can then put it at the head without doubling it.
    std::erase(_queue, id);
    // The finale queues its film and then plays it by a deferred call; when
    // the idle start took it first, this is the same playing: keep its return
    // record (taken before the film's own hour was set) and take the callback.
    if (_on && _id == id && !_ending) {
        // An empty callback leaves the one already set in place.
        if (done) _done_cb = std::move(done);
        if (replay) _replay = true;
        return;
    }
    if (_on) {
        // One film at a time: a story film waits at the head of the queue
        // (and completes as queued films do); a replay is let go, and whoever
        // waits on it goes on.
        eng::log::warning("Film " + id + " diminta saat " + _id + " berjalan");
        if (!replay) {
            // (The same film in its closing fade is played already.)
            if (id != _id && !Game.has_flag("cine_" + id)) _queue.insert(_queue.begin(), id);
        } else if (done) {
            call_deferred(std::move(done));
        }
        return;
    }
    if (!_world()) {
        if (done) call_deferred(std::move(done));
        return;
    }
    _replay = replay;
    _done_cb = std::move(done);
    _start(id);
}

void Cinema::complete_story_film(const std::string& id) {
    WorldScene* w = _world();
    HudIface* h = w ? w->hud_iface() : nullptr;
    if (!h) return;
    // Searching at position 0 makes this a prefix test. Films other than the endings and
    // pulih_return need nothing afterwards.
    if (id.rfind("end_", 0) == 0) h->open_report();
    else if (id == "pulih_return") h->talk("pulih_back");
}

void Cinema::reopen_log() {
    WorldScene* w = _world();
    if (HudIface* h = w ? w->hud_iface() : nullptr) h->open_log();
}

// ---------------------------------------------------------------------------
// Start and the shots
// ---------------------------------------------------------------------------

void Cinema::_start(const std::string& id) {
    WorldScene* w = _world();
    eng::SceneTree* t = tree();
    if (!w || !t) return;
    // The idle start has checked for menus in can_start, but play_now has not, so an open one is
    // closed here.
    if (HudIface* h = w->hud_iface(); h && !h->menu_state().empty()) h->_set_menu("");
    t->set_paused(false);
    Game.paused = false;
    Game.crumb("film mulai " + id);
    // Delayed callbacks carry the serial they were made with and stop when it no longer matches,
    // so a leftover from an earlier film cannot touch this one.
    ++_serial;
    _on = true;
    _goal = false;
    _full = false;
    _mouse_prev = true;   // a button already held is no click
    _id = id;
    // The rows are chosen once, at the start. If none is left, _next_shot ends the film at once,
    // without a goal card.
    _film = kept(id, [](const std::string& c) { return Game.film_ok(c); });
    // _next_shot counts up before it reads, so the first row is 0.
    _i = -1;
    _bars = 0.0;
    _ending = false;
    _switching = false;
    // The return record has to be taken before the first shot, which may change the scene and sets
    // the film's own hour.
    _ret_scene = t->current_scene_name();
    _ret_pos = w->player_position();
    _ret_clock = Game.clock_h;
    _ret_weather = Game.weather;
    _zoom = 1.0;
    _bok = 0.0;
    _tt = 0.0;
    _t = 0.0;
    _info_isle.clear();
    _info_t = 99.0;
    _placed = 0;
    _missing_scenes.clear();
    _snap_a = 0.0;
    if (_snap_node) _snap_node->visible = false;
    if (_post_layer) _post_layer->visible = !clean && _post_mat != nullptr;
    if (_ret_pos) _cam = *_ret_pos;
    _next_shot();
}

const ShotRow* Cinema::shot() const {
    if (_i < 0 || _i >= int(_film.size())) return nullptr;
    return &_film[size_t(_i)];
}

// For a card this counts items, for other rows the size of the translated text, so the timing
// follows the language in use.
int Cinema::text_len(const ShotRow& row) {
    if (row.is_card()) return int(row.items().size());
    return int(Game.t(row.text).size());
}

double Cinema::reveal_of(const ShotRow& row, int text_n) {
    if (row.is_card()) return 0.5 + 0.8 * double(row.items().size());
    return 0.5 + double(text_n) / TYPE_CPS;
}

double Cinema::reveal_time() const {
    const ShotRow* s = shot();
    return s ? reveal_of(*s, text_len(*s)) : 0.0;
}

// A card of three items is revealed after 0.5 + 2.4 = 2.9 s and lasts at least 6.1 s. A text of
// size 60 stays for 1.8 + 2 = 3.8 s after it is whole. The row's min_s can only lengthen a shot.
double Cinema::shot_length(const ShotRow& row, int text_n) {
    const double r = reveal_of(row, text_n);
    if (row.is_card()) return std::max(row.min_s, r + 3.2);
    return std::max(row.min_s, r + 1.8 + double(text_n) / 30.0);
}

// The first pair is the zoom at the start and end of the shot. The sign in the last pair
// alternates, so neighbouring shots turn opposite ways: a plain shot gets (0.45, -0.45) at index 0
// and (-0.45, 0.45) at index 1.
Cinema::ShotStyle Cinema::style_of(const ShotRow& row, int index) {
    const double k = index % 2 == 0 ? -1.0 : 1.0;
    if (row.is_card()) return {{1.04, 1.07}, {0.16, 0.16}, {0, 0}};
    if (row.is_speech()) return {{1.10, 1.24}, {0.15, 0.19}, {0.35 * k, 0.05 * k}};
    return {{1.00, 1.08}, {0.10, 0.15}, {-0.45 * k, 0.45 * k}};
}

bool Cinema::_snapshot_possible() const {
    eng::App* app = eng::App::current();
    return app && !app->headless() && !clean;
}

void Cinema::_next_shot() {
    if (!_on || _ending) return;
    ++_i;
    _full = false;
    if (_i >= int(_film.size())) {
        const bool chapter = TITLES().count(_id) > 0;
        // The goal card follows a chapter film while goals remain, once per playing and not in a
        // replay. _goal is set when it comes up, so the next call goes on to _finish.
        if (chapter && Game.goal < GoalTable::COUNT && !_goal && !_replay && !_film.empty()) {
            // Steps back to the last row, so shot() still returns one while the goal card is up.
            _i = int(_film.size()) - 1;
            _goal = true;
            _t = 0.0;
            return;
        }
        _finish();
        return;
    }
    // A cross-fade from the last picture: taken once per change, before any
    // scene change the next shot needs.
    if (_placed > 0 && _snapshot_possible() && _snap_a <= 0.0) {
        // If a snapshot is still showing, because its fade is unfinished or the last row was
        // skipped, the next shot goes in beneath it and no new one is taken. _switching keeps
        // _process and _advance off the shot during the wait.
        _switching = true;
        const uint64_t serial = _serial;
        after_frames(1, [this, serial] {
            if (serial != _serial || !_on || _ending) return;
            _take_snapshot();
            _switching = false;
            _enter_scene();
        });
        return;
    }
    _enter_scene();
}

void Cinema::_take_snapshot() {
    eng::App* app = eng::App::current();
    if (!app) return;
    eng::Image img = app->capture_full();
    // A failed capture leaves _snap_a at 0, and a scene change then goes through the black fade
    // instead.
    if (img.width() <= 0 || img.height() <= 0) return;
    _snap = eng::Texture::from_image(std::move(img), "film_snapshot");
    // Fully opaque, so it covers the change until _place_shot fades it out.
    _snap_a = 1.0;
    if (_snap_node) _snap_node->visible = true;
}

void Cinema::_enter_scene() {
    if (!_on || _ending) return;
    const ShotRow& row = _film[size_t(_i)];
    eng::SceneTree* t = tree();
    WorldScene* w = _world();
    if (w && t && scene_key(t->current_scene_name()) == row.scene) {
        _place_shot();
        return;
    }
    const auto sc = SCENES().find(row.scene);
    // A key missing from the table is tried as a scene name itself.
    const std::string name = sc == SCENES().end() ? row.scene : sc->second;
    if (!t || !t->has_scene(name)) {
        // A scene this build cannot load: its shots go, the film keeps the rest.
        if (std::find(_missing_scenes.begin(), _missing_scenes.end(), name) == _missing_scenes.end()) {
            _missing_scenes.push_back(name);
            eng::log::warning("Film " + _id + ": adegan " + name + " tidak ada, gambarnya dilewati");
        }
        // Each skip moves _i on by one, so a film without a single loadable scene reaches the end
        // of its rows instead of looping.
        _next_shot();
        return;
    }
    const uint64_t serial = _serial;
    _switching = true;
    // Both ways of changing scene end here. The state is checked again because the film may have
    // ended during the wait.
    auto arrive = [this, serial] {
        if (serial != _serial || !_on || _ending) return;
        _switching = false;
        _place_shot();
    };
    if (_placed > 0 && !clean && _snap_a > 0.0) {
        // The snapshot hides the change.
        Game.spawn_tag = "cine";
        t->change_scene(name);
        // The new scene gets two frames to come up before _place_shot asks it for its camera
        // points.
        after_frames(2, arrive);
        return;
    }
    auto fade = [](double v) { Game._fade_alpha = v; };
    // Used when no snapshot covers the change, as for a first shot in another scene. It starts
    // from the present darkness, so a fade already under way does not jump.
    create_tween().property(fade, Game._fade_alpha, 1.0, FADE_S).callback([this, serial, name, fade, arrive] {
        if (serial != _serial || !_on || _ending) return;
        Game.spawn_tag = "cine";
        if (eng::SceneTree* tr = tree()) tr->change_scene(name);
        after_frames(2, [this, fade, arrive] {
            create_tween().property(fade, 1.0, 0.0, FADE_S);
            arrive();
        });
    });
}

void Cinema::_place_shot() {
    if (!_on || _ending) return;
    WorldScene* w = _world();
    if (!w) {
        _finish();
        return;
    }
    const ShotRow& row = _film[size_t(_i)];
    // Changes the game's real clock; _finish and _finish_rest put back the hour kept by _start.
    Game.clock_h = film_hour(_id, row.scene);
    const auto pa = w->cine_point(row.a);
    const auto pb = w->cine_point(row.b);
    // A shot needs both of its points in this scene. Without them it is skipped and not counted in
    // _placed.
    if (!pa || !pb) {
        _next_shot();
        return;
    }
    ++_placed;
    _a = *pa;
    _b = *pb;
    _cam = _a;
    _t = 0.0;
    const ShotStyle st = style_of(row, _i);
    _z = st.z;
    _tl = st.tl;
    _yw = st.yw;
    _zoom = _z.x;
    const std::string where = place(row);
    // Consecutive shots of one place leave the timer running; only a new place restarts it.
    if (where != _info_isle) {
        _info_isle = where;
        _info_t = 0.0;
    }
    _dur = shot_length(row, text_len(row));
    if (_snap_a > 0.0) {
        const uint64_t serial = _serial;
        // The cosine eases the old picture out over 0.7 s: its opacity is 1 at v = 0, 0.5 at v =
        // 0.5 and 0 at v = 1.
        create_tween()
            .property([this](double v) { _snap_a = 0.5 + 0.5 * std::cos(M_PI * v); }, 0.0, 1.0, 0.7)
            .callback([this, serial] {
                if (serial != _serial) return;
                // _next_shot takes a new snapshot only once this is back at 0.
                _snap_a = 0.0;
                if (_snap_node) _snap_node->visible = false;
            });
    }
}

void Cinema::_advance() {
    if (!_on || _switching) return;
    if (_goal) {
        _finish();
        return;
    }
    if (!text_whole()) {
        _full = true;
        return;
    }
    _next_shot();
}

// ---------------------------------------------------------------------------
// The frame
// ---------------------------------------------------------------------------

void Cinema::_update_post(double delta) {
    const ShotRow* s = shot();
    // The goal card has no row of its own, so it is tested apart from the row that shot() returns.
    const bool card = (_goal || (s && s->is_card())) && !_switching;
    _bok = FilmPost::step_bokeh(_bok, card && !_ending, delta);
    if (!_post_mat) return;
    const auto in = FilmPost::inputs(_tl, _yw, _t, _dur, _bok, _tt, _bars, Game.clock_h, Game.weather == "clear");
    FilmPost::apply(*_post_mat, in);
}

void Cinema::_process(double delta) {
    // One NaN added to the film's clocks would stay in them for good, and a negative step would
    // run them backwards.
    if (!std::isfinite(delta) || delta < 0) delta = 0;
    if (!_on) {
        // The next film starts on the frame after the last one ended.
        const bool ended_now = tree() && tree()->frame() == _ended_frame;
        if (!_queue.empty() && !ended_now && can_start()) {
            // A copy, because the erase on the next line would leave a reference dangling.
            const std::string id = _queue.front();
            _queue.erase(_queue.begin());
            // _start sets neither the replay mark nor the callback, so both must be in place
            // before it is called.
            _replay = false;
            _done_cb = [this, id] { complete_story_film(id); };
            _start(id);
        }
        return;
    }
    // The bars, the film's clocks and the post pass run even while switching.
    _bars = std::min(1.0, _bars + 2.5 * delta);
    // Runs through the whole film, while _t starts again with each shot and stands still during a
    // change.
    _tt += delta;
    _info_t += delta;
    if (_post_layer) _post_layer->visible = !clean && _post_mat != nullptr;
    _update_post(delta);
    if (_switching) return;
    eng::Input* in = eng::Input::current();
    const bool has_map = in && in->map().has_action("pause");
    // Skip.
    if (in && ((has_map && in->is_action_just_pressed("pause")) || in->is_mouse_button_pressed(eng::MOUSE_RIGHT))) {
        _finish();
        return;
    }
    // A click is a press of the left button this frame.
    const bool down = in && in->is_mouse_button_pressed(eng::MOUSE_LEFT);
    const bool click = down && !_mouse_prev;
    _mouse_prev = down;
    _t += delta;
    // The top-right corner, where the skip hint stands, skips.
    if (click) {
        const eng::Vec2 p = Game.inp ? Game.inp->pointer : (in ? in->get_mouse_position() : eng::Vec2{-1, -1});
        // Tested before the advance below, or a click in the corner would move the film on instead
        // of ending it.
        if (SKIP_RECT.has_point(p)) {
            _finish();
            return;
        }
    }
    // Advance: the text whole first, then the next shot (or the end of the goal card).
    const bool interact = in && in->map().has_action("interact") && in->is_action_just_pressed("interact");
    if (interact || click) {
        _advance();
        // The advance may have ended the film or begun a scene change, and then the shot values
        // used below no longer apply.
        if (!_on || _switching || _ending) return;
    }
    // The goal card holds the camera and ends by itself.
    if (_goal) {
        if (_t >= GOAL_CARD_S) _finish();
        return;
    }
    // The camera glides from point A to point B, easing in and out.
    const double e = FilmPost::ease(_t, _dur);
    // At e = 0 the camera is at A and at e = 1 at B; a zoom from 1.00 to 1.08 stands at 1.04 when
    // e is 0.5.
    _cam = _a + (_b - _a) * e;
    _zoom = _z.x + (_z.y - _z.x) * e;
    if (_t >= _dur) _next_shot();
}

// ---------------------------------------------------------------------------
// The ending
// ---------------------------------------------------------------------------

void Cinema::_finish() {
    if (!_on || _ending) return;
    // Makes further calls return at once and stops the shot methods, while the fade and any scene
    // change are still to come.
    _ending = true;
    _switching = true;
    const uint64_t serial = _serial;
    auto fade = [](double v) { Game._fade_alpha = v; };
    // Outside the tree there is no scene to return to, so the state is handed back without a fade.
    if (!tree()) {
        _finish_rest();
        return;
    }
    create_tween().property(fade, Game._fade_alpha, 1.0, FADE_S).callback([this, serial] {
        if (serial != _serial) return;
        // Done once the screen is dark and before any scene change, so the world returns at its
        // own hour and weather.
        Game.clock_h = _ret_clock;
        Game.weather = _ret_weather;
        eng::SceneTree* t = tree();
        WorldScene* w = _world();
        const bool same = w && t && t->current_scene_name() == _ret_scene;
        if (!same && t && !_ret_scene.empty() && t->has_scene(_ret_scene)) {
            // The player's old place goes to the scene about to load; if the film never left the
            // scene, the player is moved directly below.
            Game.spawn_pos = _ret_pos;
            t->change_scene(_ret_scene);
            after_frames(2, [this, serial] {
                if (serial == _serial) _finish_rest();
            });
            return;
        }
        if (w && _ret_pos) w->place_player(*_ret_pos);
        _finish_rest();
    });
}

void Cinema::_finish_rest() {
    // Repeated here because the way out without a tree skips the first restore.
    Game.clock_h = _ret_clock;
    Game.weather = _ret_weather;
    // Has to come before _replay is cleared below. From here on queue() refuses this film.
    if (!_replay) Game.mark("cine_" + _id);
    _on = false;
    if (tree()) _ended_frame = tree()->frame();
    Game.crumb("film selesai " + _id);
    _switching = false;
    _ending = false;
    _goal = false;
    _bars = 0.0;
    _zoom = 1.0;
    _bok = 0.0;
    _snap_a = 0.0;
    if (_snap_node) _snap_node->visible = false;
    if (_post_layer) _post_layer->visible = false;
    _replay = false;
    // Holds input off for a moment, so the press that ended the film does not also act in the
    // world.
    Game.input_block_until = Game._tick_ms() + INPUT_BLOCK_MS;
    if (tree()) {
        auto fade = [](double v) { Game._fade_alpha = v; };
        create_tween().property(fade, Game._fade_alpha, 0.0, 0.4);
    } else {
        // Without a tree the fade cannot run, and the screen would stay dark.
        Game._fade_alpha = 0.0;
    }
    if (_done_cb) {
        auto cb = std::move(_done_cb);
        // Cleared before the callback runs, so a film started from the callback can set its own.
        _done_cb = nullptr;
        call_deferred(std::move(cb));
    }
}
