/*
 * Plays scripted scenes for trailer recordings and looks for good places to film. A run is checked
 * against the current scene, then either queues timed rows (the scout) or starts a coroutine that
 * the driver resumes frame by frame. Most sequences write a fixed progress into the global Game,
 * reload the scene so that it is built from that state, and then steer the player with input
 * actions or move the view directly. World, player and HUD are looked up again after waits,
 * because a reload replaces them. Shared time is counted in frames of the driver's rate, which
 * must be set before a sequence starts.
 */
#include "dev/trailer_capture.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>

#include "core/game.hpp"
#include "dev/dev_shot.hpp"
#include "dev/film_stage.hpp"
#include "engine/app/app.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_event.hpp"
#include "engine/node/scene_tree.hpp"
#include "hud/hud.hpp"
#include "scenes/garden.hpp"
#include "scenes/port_scene.hpp"
#include "world/player.hpp"
#include "world/reflection.hpp"
#include "world/shadow_ellipse.hpp"
#include "world/world_base.hpp"

namespace {

// Spots in the isles' scene data: a dense stand of palms on the home isle
// (and one palm of it left alone, to show a stand still laden), the forest
// trees by the mill yard, and a glide over dry land at dusk.
constexpr eng::Vec2 HARVEST_AT{2160, 875};
// Compared for exact equality with a tree's position in _harvest(), so it must match the scene
// data to the digit.
constexpr eng::Vec2 HARVEST_LEAVE{2181, 829};
// Not the starting point itself: _chop() searches to the left of it for ground to stand on and
// uses this only when it finds none.
constexpr eng::Vec2 CHOP_FROM{800, 345};
// The two ends of the glide, 85 units across and 22 in y, covered in six seconds.
constexpr eng::Vec2 OUTRO_A{2050, 862}, OUTRO_B{2135, 884};

// The order is tied to comp[] in _goto(): x positive, x negative, y positive, y negative.
const char* const MOVES[] = {"move_right", "move_left", "move_down", "move_up"};

std::string pt(eng::Vec2 p) {
    char b[64];
    std::snprintf(b, sizeof b, "(%.0f, %.0f)", p.x, p.y);
    return b;
}

using Fn = std::function<void()>;

}  // namespace

// ---------------------------------------------------------------------------
// Set-up
// ---------------------------------------------------------------------------

TrailerCapture::TrailerCapture(dev_shot& d_, std::string kind_) : d(d_), kind(std::move(kind_)) {}

TrailerCapture::~TrailerCapture() = default;

// Accepts "--fixed-fps 60" and "--fixed-fps=60". The first usable value wins; "60x", 0 or 1001 is
// passed over and the search goes on, down to the fallback.
int TrailerCapture::fps_from(const std::vector<std::string>& args, int fallback) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string v;
        // 12 is the length of "--fixed-fps=".
        if (args[i] == "--fixed-fps" && i + 1 < args.size()) v = args[i + 1];
        else if (args[i].rfind("--fixed-fps=", 0) == 0) v = args[i].substr(12);
        else continue;
        char* end = nullptr;
        const long n = std::strtol(v.c_str(), &end, 10);
        // Empty text also reaches the end of the string, but parses as 0 and fails the range.
        if (end && *end == '\0' && n >= 1 && n <= 1000) return int(n);
    }
    return fallback;
}

// An empty answer means that the kind is not tied to one scene; start() then accepts whichever
// world scene is there.
std::string TrailerCapture::scene_of(const std::string& k) {
    if (k == "trailer:scout" || k == "trailer:mill" || k == "trailer:harvest" || k == "trailer:chop" ||
        k == "trailer:outro" || k == "trailer:ui")
        return "Garden";
    if (k == "trailer:sell") return "Port";
    return "";
}

// Returns false only after d.fail() has been told why. Kinds that are not known still start, and
// end up in _open_ended().
bool TrailerCapture::start(dev_shot& d, const std::string& kind) {
    std::vector<std::string> all;
    if (eng::App* app = eng::App::current())
        for (const auto& a : app->options().args) all.push_back(a.text);
    // Set before any routine runs, since _goto() advances its clock by 1 / _fps in each frame.
    d._fps = fps_from(all, dev_shot::FPS);
    const std::string need = scene_of(kind);
    DevScene* sc = d.scene();
    const std::string here = sc ? sc->name() : std::string();
    if (here.empty()) {
        d.fail("dev_shot: the trailer capture needs a world scene, and none " + dev_shot::NOT_BUILT);
        return false;
    }
    if (!need.empty() && need != here) {
        d.fail("dev_shot: the trailer kind " + kind + " starts in the " +
               (need == "Port" ? std::string("harbour city (--scene=port)") : "isles (--scene=garden)") +
               ", not in \"" + here + "\"");
        return false;
    }
    // Lives as long as the run: its routines refer to it.
    static std::vector<std::unique_ptr<TrailerCapture>> runs;
    // Held by pointer, so a growing vector does not move the object whose address the coroutines
    // and queued calls keep.
    runs.push_back(std::make_unique<TrailerCapture>(d, kind));
    TrailerCapture* tc = runs.back().get();
    // The scout only logs and queues rows, so it needs no coroutine.
    if (kind == "trailer:scout") tc->_scout();
    else d.start(tc->_run());
    return true;
}

// Move actions are let go first, so that none is still held when the run ends.
void TrailerCapture::_quit() {
    _tr_release();
    d.end(0);
}

// Null when there is no tree or the current scene is not a world. The look-ups below build on it
// and pass the null on, so callers test the result.
world_base* TrailerCapture::_w() const {
    eng::SceneTree* t = d.tree();
    return t ? dynamic_cast<world_base*>(t->current_scene()) : nullptr;
}
Garden* TrailerCapture::_isles() const { return dynamic_cast<Garden*>(_w()); }
Hud* TrailerCapture::_hud() const {
    world_base* w = _w();
    return w ? w->hud : nullptr;
}
player* TrailerCapture::_pl() const {
    world_base* w = _w();
    return w ? w->player : nullptr;
}

// Smoothstep: starts and stops without a jerk. A quarter of the time gives 0.156 of the way, half
// gives 0.5; u outside 0 to 1 stays at the ends.
eng::Vec2 TrailerCapture::eased(eng::Vec2 a, eng::Vec2 b, double u) {
    u = std::clamp(u, 0.0, 1.0);
    const double e = u * u * (3 - 2 * u);
    return a + (b - a) * e;
}

// Counts y double, so a radius describes a flat ellipse: 120 reaches 120 units in x but only 60 in
// y.
double TrailerCapture::iso(eng::Vec2 v) { return std::hypot(v.x, 2 * v.y); }

// Writes into Game directly. It has to come before the reload, and before any change of a single
// kind, because it overwrites flags, goal, tool and counters.
void TrailerCapture::_tr_state() {
    Game.promo = true;
    Game.flags = {"opening", "darma", "sari", "jaya", "mill_seen", "tip_talent", "boots", "tip_dash", "mill"};
    Game.bridges = GameCore::BRIDGE_COST;
    Game.goal = 7;
    Game.tool_lv = 2;
    // Taken from the tool table so that durability fits the level set above; whoever changes
    // tool_lv must set both, as _run() does for the sale.
    Game.tool_dur = GameCore::TOOLS[2].dur;
    Game.bag_lv = 8;
    Game.basket.clear();
    Game.talent_lv = {{"dash", 1}, {"combo", 1}, {"wide", 1}, {"reach", 3}};
    Game.stats["earned"] = 2300;
    Game.stats["picked"] = 153;
    Game.stats["felled"] = 10;
    Game.money = 1250;
    Game.clock_h = 9.0;
    film_stage::clear_weather();
    // An angle in radians, in force until _goto() or _aim_at() sets another.
    Game.dev_aim = 0.4;
}

// Sets the camera point at once, with an offset of -6 in y. The sequences call it right after
// placing the player, so both start from the same spot.
void TrailerCapture::_follow(eng::Vec2 p) {
    if (world_base* w = _w()) w->cam_f = p + eng::Vec2{0, -6};
}

// Shadow and reflection have visible flags of their own. The glides call this in every frame, so
// something shown again in between does not stay in the picture.
void TrailerCapture::_hide_all() {
    if (player* p = _pl()) p->visible = false;
    if (world_base* w = _w()) {
        if (w->player_shadow) w->player_shadow->visible = false;
        if (w->player_refl) w->player_refl->visible = false;
    }
    if (Hud* h = _hud()) h->visible = false;
}

// Changes to the scene that is already current, which builds it anew from the state in Game.
// Player, HUD and tree pointers taken before this must not be used after it.
DevRoutine TrailerCapture::_reload() {
    if (eng::SceneTree* t = d.tree()) t->change_scene(t->current_scene_name());
    co_await d._wait_frames(2);
}

// Clears the hint in four frames one after another, because a fresh scene may set one after its
// first frame. It runs beside the sequence and does not delay it.
DevRoutine TrailerCapture::_tr_quiet() {
    for (int i = 0; i < 4; ++i) {
        co_await d._wait_frames(1);
        if (Hud* h = _hud()) {
            h->hint.clear();
            h->_hint_t = 0;
        }
    }
}

// The order matters: side goals are settled and talent points spent on the old scene, then the
// reload gives a new one, and only then are its listeners and banners removed.
DevRoutine TrailerCapture::_prepare() {
    Game._check_sides();
    // Deals the points out in turn over four talents. The inner test stops in mid-round when they
    // run out, and the cap of 20 rounds ends the loop should points remain that none of the four
    // takes.
    for (int pass = 0; pass < 20 && Game.talent_points() > 0; ++pass)
        for (const char* id : {"wind", "lucky", "green", "trade"})
            if (Game.talent_points() > 0) Game.learn_talent(id);
    co_await _reload();
    // After the reload, so that listeners connected by the new scene go as well.
    Game.side_done.disconnect_all();
    if (Hud* h = _hud()) {
        h->toasts._banner_q.clear();
        h->toasts._banner_t = 0;
    }
    // Money and basket were written without their signals, so listeners are told here.
    Game.money_changed.emit();
    Game.basket_changed.emit();
    // Started, not waited for.
    d.start(_tr_quiet());
}

// ---------------------------------------------------------------------------
// Steering
// ---------------------------------------------------------------------------

DevRoutine TrailerCapture::_tr_act(std::string act) {
    // Sent as input events, not through action_press(), so that code which waits for an event
    // receives it. The input is fetched again after the wait.
    eng::Input* in = d.input();
    if (in) in->parse_input_event(eng::InputEvent::make_action(act, true));
    co_await d._wait(0.06);
    if ((in = d.input())) in->parse_input_event(eng::InputEvent::make_action(act, false));
}

// A move action left pressed would keep the player walking after the step is over.
void TrailerCapture::_tr_release() {
    if (eng::Input* in = d.input())
        for (const char* m : MOVES) in->action_release(m);
}

// Walks in a straight line, with no search for a way round. It ends within 4.5 units of the goal,
// when stuck, or after tmax seconds, and does not tell which: callers that care measure the
// distance afterwards.
DevRoutine TrailerCapture::_goto(eng::Vec2 p, double tmax) {
    double t = 0, still = 0;
    player* pl = _pl();
    eng::Vec2 last = pl ? pl->pos_f : eng::Vec2{};
    while (true) {
        pl = _pl();
        eng::Input* in = d.input();
        if (!pl || !in) break;
        const eng::Vec2 dv = p - pl->pos_f;
        if (dv.length() < 4.5) break;
        // Standing still must last more than a quarter of a second to count as blocked: eight
        // frames at 30 a second. A single slow frame is forgiven.
        if ((pl->pos_f - last).length() < 0.05) still += 1.0 / d._fps;
        else still = 0;
        last = pl->pos_f;
        if (still > 0.25) {
            d.say("TR goto BLOCKED to=" + pt(p) + " at=" + pt(pl->pos_f));
            break;
        }
        if (t >= tmax) {
            d.say("TR goto TIMEOUT to=" + pt(p) + " at=" + pt(pl->pos_f));
            break;
        }
        // The y part is raised before scaling to length 1: a way of (30, 30) becomes (30, 40) and
        // then (0.6, 0.8). The length cannot be 0, since the loop has ended by then.
        eng::Vec2 v{dv.x, dv.y / 0.75};
        v = v * (1.0 / v.length());
        // Full strength down to 6 units, then slower, so the player does not run past the goal: at
        // 4.8 units it is 0.8.
        const double k = std::clamp(dv.length() / 6.0, 0.35, 1.0);
        const double comp[] = {v.x, -v.x, v.y, -v.y};
        for (int i = 0; i < 4; ++i) {
            // The opposite action is released in the same pass, so left and right are not held
            // together when the direction turns.
            if (comp[i] > 0) in->action_press(MOVES[i], comp[i] * k);
            else in->action_release(MOVES[i]);
        }
        Game.dev_aim = std::atan2(2 * dv.y, dv.x);
        // Stamina is held at 70 or more, so a long walk does not use it up.
        pl->stamina = std::max(pl->stamina, 70.0);
        co_await d._wait_frames(1);
        // Game time by frames, not the wall clock: a recording that renders slowly gets the same
        // walk.
        t += 1.0 / d._fps;
    }
    // Each way out of the loop comes through here.
    _tr_release();
}

// Aims at a point 2 less in y than the target. As in iso(), y counts double: an offset of (10, 10)
// gives about 63 degrees, not 45.
void TrailerCapture::_aim_at(eng::Vec2 p) {
    if (player* pl = _pl()) {
        const eng::Vec2 dv = p + eng::Vec2{0, -2} - pl->pos_f;
        Game.dev_aim = std::atan2(2 * dv.y, dv.x);
    }
}

// Each press is held for two frames, then the swing is waited out before the next one. The wait is
// limited to 120 frames, so a swing that does not end cannot hang the run.
DevRoutine TrailerCapture::_tap_combo(int n, double gap) {
    for (int i = 0; i < n; ++i) {
        if (eng::Input* in = d.input()) in->action_press("swing");
        co_await d._wait_frames(2);
        if (eng::Input* in = d.input()) in->action_release("swing");
        for (int k = 0; k < 120; ++k) {
            player* pl = _pl();
            if (!pl || !pl->is_swinging()) break;
            co_await d._wait_frames(1);
        }
        if (player* pl = _pl()) pl->stamina = std::max(pl->stamina, 60.0);
        co_await d._wait(gap);
    }
}

// Value 2 in a slot is what _harvest() writes for a laden palm, so a full one counts 3.
int TrailerCapture::_ripe_left(const TreeRecord& t) {
    return int(std::count(t.sl.begin(), t.sl.end(), 2));
}

// Tries twelve points, 30 degrees apart, on an ellipse of 20 by 10 around the tree with 4 added to
// y: the first is (20, 4), the fourth (0, 14). Those that can be stood on come back nearest first;
// the list may be empty.
std::vector<eng::Vec2> TrailerCapture::_stand_list(const TreeRecord& t, eng::Vec2 from) {
    std::vector<eng::Vec2> out;
    world_base* w = _w();
    if (!w) return out;
    for (int k = 0; k < 12; ++k) {
        const double a = k * 30.0 * M_PI / 180.0;
        const eng::Vec2 s = t.pos + eng::Vec2{20 * std::cos(a), 10 * std::sin(a) + 4};
        if (w->can_stand(s)) out.push_back(s);
    }
    std::stable_sort(out.begin(), out.end(),
                     [&](eng::Vec2 a, eng::Vec2 b) { return (a - from).length() < (b - from).length(); });
    return out;
}

// Used for the log lines only. When no spot is free it names a fixed offset that has not been
// tested; the walk itself goes through _approach().
eng::Vec2 TrailerCapture::_stand_by(const TreeRecord& t, eng::Vec2 from) {
    const auto l = _stand_list(t, from);
    return l.empty() ? t.pos + eng::Vec2{-20, 6} : l.front();
}

// The coroutine returns no value, so the outcome is left in approach_ok_; read it right after the
// co_await. It tries the four nearest spots, up to six seconds each.
DevRoutine TrailerCapture::_approach(TreeRecord* t) {
    approach_ok_ = false;
    player* pl = _pl();
    if (!pl) co_return;
    const auto spots = _stand_list(*t, pl->pos_f);
    for (size_t i = 0; i < spots.size() && i < 4; ++i) {
        co_await _goto(spots[i], 6.0);
        pl = _pl();
        // Wider than the 4.5 units of _goto(), so a walk that was blocked just short of the spot
        // still counts.
        if (pl && (pl->pos_f - spots[i]).length() < 8) {
            co_await d._wait(0.3);
            approach_ok_ = true;
            co_return;
        }
    }
}

// The pointers lead into the garden's own tree list and hold only until that list changes or the
// scene is reloaded. Both bounds of the kind are included.
std::vector<TreeRecord*> TrailerCapture::_cluster(eng::Vec2 centre, double radius, int lo, int hi) {
    std::vector<TreeRecord*> out;
    if (Garden* g = _isles())
        for (TreeRecord& t : g->trees)
            if (!t.felled && t.v >= lo && t.v <= hi && iso(t.pos - centre) < radius) out.push_back(&t);
    return out;
}

// Greedy: goes to the nearest remaining tree each time, which is short but not the shortest way.
// From x = 0 with trees at 10, 30 and -15 it visits 10, 30, -15, since from 10 the tree at 30 is
// 20 away and the other 25.
std::vector<TreeRecord*> TrailerCapture::_route(std::vector<TreeRecord*> ts, eng::Vec2 start) {
    std::vector<TreeRecord*> out;
    eng::Vec2 at = start;
    while (!ts.empty()) {
        size_t best = 0;
        double bd = -1;
        for (size_t i = 0; i < ts.size(); ++i) {
            const eng::Vec2 dv = ts[i]->pos - at;
            const double dd = dv.x * dv.x + dv.y * dv.y;
            if (bd < 0 || dd < bd) {
                bd = dd;
                best = i;
            }
        }
        out.push_back(ts[best]);
        at = ts[best]->pos;
        ts.erase(ts.begin() + long(best));
    }
    return out;
}

// ---------------------------------------------------------------------------
// The kinds
// ---------------------------------------------------------------------------

DevRoutine TrailerCapture::_run() {
    // Set up during the driver's start: the scene changes from the first frame on.
    co_await d._wait_frames(1);
    // Drops the eight characters of "trailer:", so "trailer:chop" becomes "chop". Without the
    // colon in that place the name is empty and the run ends in _open_ended().
    const std::string k = kind.size() > 8 && kind[7] == ':' ? kind.substr(8) : std::string();
    if (k == "speed") {
        co_await _speed();
    } else if (k == "world" || k == "dry" || k == "mid" || k == "cycle" || k == "rain" || k == "night" ||
               k == "title" || k == "mill") {
        co_await _tr_scenic(k);
    } else {
        _tr_state();
        // These replace values that _tr_state() has just set, and must come before _prepare(),
        // which settles side goals and reloads the scene from them.
        if (k == "chop") Game.stats["picked"] = 311;
        if (k == "sell") {
            Game.stats["picked"] = 310;
            Game.tool_lv = 1;
            Game.tool_dur = GameCore::TOOLS[1].dur;
        }
        co_await _prepare();
        if (k == "harvest") co_await _harvest();
        else if (k == "chop") co_await _chop();
        else if (k == "sell") co_await _sell();
        else if (k == "outro") co_await _outro();
        else if (k == "ui") co_await _ui();
        else co_await _open_ended();
    }
}

// Does not call _quit(), so the prepared scene can be looked at by hand.
DevRoutine TrailerCapture::_open_ended() {
    eng::log::warning("dev_shot: the trailer kind \"" + kind +
                      "\" has no sequence; the prepared state runs until closed");
    co_return;
}

DevRoutine TrailerCapture::_harvest() {
    // Fills the palms by hand so that each take starts with the same fruit; the refresh brings the
    // scene into line with the changed slots.
    for (TreeRecord* t : _cluster(HARVEST_AT, 120, 1, 3)) {
        t->sl = {2, 2, 2};
        t->cut = 0;
        if (Garden* g = _isles()) g->_refresh_fruit(*t);
    }
    const eng::Vec2 from = HARVEST_AT + eng::Vec2{-90, 20};
    d.scene()->place(from);
    _follow(from);
    co_await d._wait(0.8);
    std::vector<TreeRecord*> palms;
    // Collected again after the wait, this time without the palm that stays laden.
    for (TreeRecord* t : _cluster(HARVEST_AT, 120, 1, 3))
        if (!(t->pos == HARVEST_LEAVE)) palms.push_back(t);
    palms = _route(palms, from);
    d.say("TR harvest palms=" + std::to_string(palms.size()));
    // At most five palms are tried, and one that cannot be reached uses up a turn, unlike in
    // _chop().
    for (size_t i = 0; i < palms.size() && i < 5; ++i) {
        TreeRecord* t = palms[i];
        player* pl = _pl();
        const eng::Vec2 stand = _stand_by(*t, pl ? pl->pos_f : from);
        d.say("TR palm v=" + std::to_string(t->v) + " pos=" + pt(t->pos) + " stand=" + pt(stand) +
              " f=" + std::to_string(d._f));
        co_await _approach(t);
        if (!approach_ok_) {
            d.say("TR palm SKIP unreachable");
            continue;
        }
        _aim_at(t->pos);
        // Two rounds of three swings at most; the second is left out when nothing ripe remains.
        for (int r = 0; r < 2 && _ripe_left(*t) > 0; ++r) co_await _tap_combo(3);
        d.say("TR palm ripe_left=" + std::to_string(_ripe_left(*t)));
        co_await d._wait(0.7);
    }
    co_await d._wait(1.0);
    d.say("TR harvest basket=" + std::to_string(Game.basket.size()) + " lv=" + std::to_string(Game.level()));
    _quit();
}

DevRoutine TrailerCapture::_chop() {
    world_base* w = _w();
    eng::Vec2 from = CHOP_FROM;
    // Steps away from the wood until the ground is free: (760, 355) first, (730, 365) at k = 10,
    // forty tries in all.
    for (int k = 0; k < 40 && w; ++k) {
        const eng::Vec2 p{CHOP_FROM.x - 40 - 3 * k, CHOP_FROM.y + 10 + k};
        if (w->can_stand(p)) {
            from = p;
            break;
        }
    }
    d.scene()->place(from);
    _follow(from);
    co_await d._wait(0.8);
    d.say("TR chop start=" + pt(from));
    std::vector<TreeRecord*> skipped;
    int counted = 0;
    // Counts trees that were struck, felled or not. Trees out of reach do not count, but go on the
    // skipped list, so the loop still ends when no candidate is left.
    while (counted < 5) {
        Garden* g = _isles();
        player* pl = _pl();
        if (!g || !pl) break;
        TreeRecord* best = nullptr;
        double bd = -1;
        for (TreeRecord& t : g->trees) {
            if (t.felled || t.v < 4 || t.v > 6) continue;
            // Compares addresses, which works only while the garden's tree list stays as it is.
            if (std::find(skipped.begin(), skipped.end(), &t) != skipped.end()) continue;
            const eng::Vec2 dv = t.pos - pl->pos_f;
            const double dd = dv.x * dv.x + dv.y * dv.y;
            if (bd < 0 || dd < bd) {
                bd = dd;
                best = &t;
            }
        }
        if (!best) break;
        d.say("TR tree v=" + std::to_string(best->v) + " pos=" + pt(best->pos) +
              " stand=" + pt(_stand_by(*best, pl->pos_f)) + " f=" + std::to_string(d._f));
        co_await _approach(best);
        if (!approach_ok_) {
            skipped.push_back(best);
            continue;
        }
        _aim_at(best->pos);
        // Nine swings at most, in threes, and no further round once the tree is down.
        for (int r = 0; r < 3 && !best->felled; ++r) co_await _tap_combo(3);
        if (!best->felled) {
            // Otherwise the standing tree would be the nearest again and be chosen for ever.
            skipped.push_back(best);
            d.say("TR tree SKIP");
        }
        co_await d._wait(0.9);
        ++counted;
    }
    co_await d._wait(1.5);
    d.say("TR chop basket=" + std::to_string(Game.basket.size()) + " felled=" + std::to_string(Game.stats.get("felled")));
    _quit();
}

DevRoutine TrailerCapture::_sell() {
    Game.clock_h = 10.0;
    // 34 pieces in all, pushed without a signal, hence the emit after the loops.
    for (int i = 0; i < 22; ++i) Game.basket.push_back("ffb");
    for (int i = 0; i < 8; ++i) Game.basket.push_back("log");
    for (int i = 0; i < 4; ++i) Game.basket.push_back("hard");
    Game.basket_changed.emit();
    auto* port = dynamic_cast<PortScene*>(_w());
    player* pl = _pl();
    if (!port || !pl) {
        d.fail("dev_shot: the sell trailer lost the harbour city");
        co_return;
    }
    const eng::Vec2 sell = port->sell_pt, land = port->spawn_pt;
    eng::Vec2 from = land;
    // Looks along the line from the selling point to the landing, from 45 to 90 percent of the way
    // in steps of 5, and takes the first place where the player can stand. If there is none, the
    // walk starts at the landing.
    for (int k = 0; k <= 9; ++k) {
        const eng::Vec2 p = sell + (land - sell) * (0.45 + 0.05 * k);
        if (pl->_ok(p)) {
            from = p;
            break;
        }
    }
    d.scene()->place(from);
    _follow(from);
    co_await d._wait(0.8);
    int busy = 0;
    // Steering is pointless while the game is busy or the player frozen. After 600 frames the
    // sequence goes on regardless, and the log line shows the count.
    for (; busy < 600; ++busy) {
        pl = _pl();
        if (!pl || !(Game.is_busy() || pl->frozen)) break;
        co_await d._wait_frames(1);
    }
    pl = _pl();
    d.say("TR sell busy frames=" + std::to_string(busy) + " pos=" + pt(pl ? pl->pos_f : from) + " sell=" + pt(sell));
    co_await _goto(sell, 5.0);
    co_await d._wait(0.25);
    // Held for exactly one frame between press and release.
    if (eng::Input* in = d.input()) in->parse_input_event(eng::InputEvent::make_action("interact", true));
    co_await d._wait_frames(1);
    if (eng::Input* in = d.input()) in->parse_input_event(eng::InputEvent::make_action("interact", false));
    // Waits for the sale to finish, 900 frames at most. It depends on _selling being set by now;
    // if it is not, the loop leaves at once.
    for (int k = 0; k < 900; ++k) {
        port = dynamic_cast<PortScene*>(_w());
        if (!port || !port->_selling) break;
        co_await d._wait_frames(1);
    }
    co_await d._wait(2.5);
    d.say("TR sell money=" + std::to_string(Game.money) + " goal=" + std::to_string(Game.goal));
    _quit();
}

DevRoutine TrailerCapture::_outro() {
    Game.clock_h = 18.45;
    if (Hud* h = _hud()) h->visible = false;
    // Tests eleven points on the glide and only reports water; the glide runs all the same.
    if (Garden* g = _isles())
        for (int i = 0; i <= 10; ++i) {
            const eng::Vec2 p = OUTRO_A + (OUTRO_B - OUTRO_A) * (i / 10.0);
            if (g->water_at(p)) d.say("TR outro WATER at " + pt(p));
        }
    // A menu name no screen uses: the world takes no play input and no film starts.
    if (Hud* h = _hud()) h->menu = "trailer";
    d.scene()->place(OUTRO_A);
    _hide_all();
    _follow(OUTRO_A);
    const int n = d.frames(6.0);
    for (int i = 0; i < n; ++i) {
        // The share i / n stays below 1, so the last frame is one step short of the far end.
        d.scene()->place(eased(OUTRO_A, OUTRO_B, double(i) / n));
        _hide_all();
        co_await d._wait_frames(1);
    }
    _quit();
}

DevRoutine TrailerCapture::_ui() {
    Game.clock_h = 9.0;
    if (Garden* g = _isles()) d.scene()->place(g->home_pt + eng::Vec2{-40, 90});
    co_await d._wait(1.5);
    // The same action opens a screen and is tapped again to close it. The second of waiting lets
    // the screen settle, and the frame after the picture keeps the closing tap out of it.
    for (const char* a : {"talents", "map"}) {
        co_await _tr_act(a);
        co_await d._wait(1.0);
        d.take_picture(std::string("ui_") + a);
        co_await d._wait_frames(1);
        co_await _tr_act(a);
        co_await d._wait(0.6);
    }
    _quit();
}

// Measures walking speed over two seconds of game time: 120 units covered print as 60 px/s. The
// wall time beside it shows how far the recording runs from real time. An obstacle to the right
// would lower the figure.
DevRoutine TrailerCapture::_speed() {
    player* pl = _pl();
    const eng::Vec2 from = pl ? pl->pos_f : eng::Vec2{};
    const auto t0 = std::chrono::steady_clock::now();
    if (eng::Input* in = d.input()) in->action_press("move_right");
    co_await d._wait(2.0);
    if (eng::Input* in = d.input()) in->action_release("move_right");
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
    pl = _pl();
    const double dist = pl ? (pl->pos_f - from).length() : 0.0;
    eng::SceneTree* t = d.tree();
    char b[160];
    std::snprintf(b, sizeof b, "TR speed px/s=%.1f wall_ms=%lld fps=%d scale=%.2f", dist / 2, (long long)ms, d._fps,
                  t ? t->time_scale : 1.0);
    d.say(b);
    _quit();
}

// The views without play. All share the state and the reload, then part into three ways: the title
// menu, a glide past the mill, and the attract camera for the rest. Whatever the scene reads while
// it is built must be set before the reload.
DevRoutine TrailerCapture::_tr_scenic(std::string mode) {
    _tr_state();
    Game.mill_logs = GameCore::MILL_LOGS;
    Game.mill_workers = mode == "mill" ? 4 : 2;
    // World, dry and mid share the last value, 7.4.
    const double hour = mode == "cycle" ? 6.0 : mode == "rain" ? 10.5 : mode == "night" ? 20.6
                        : mode == "title" ? 8.6 : mode == "mill" ? 9.2 : 7.4;
    Game.clock_h = hour;
    Game.weather = mode == "rain" ? "rain" : "clear";
    if (mode == "dry" || mode == "mid") {
        if (mode == "dry") {
            Game.goal = 28;
            Game.stats["felled"] = 168;
            Game.stats["planted"] = 16;
            Game.flags.insert("elder");
        } else {
            Game.goal = 17;
        }
        for (int i = 0; i < 5; ++i) Game.flags.insert("hs" + std::to_string(i));
        d.say("TR " + mode + " harm=" + std::to_string(Game.harm()) + " tahap=" + std::to_string(Game.harm_stage()));
    }
    co_await _reload();
    // Full strength at once, so the take does not open with the rain still building up.
    if (mode == "rain") Game._cloud_k = Game._rain_k = 1.0;
    d.start(_tr_quiet());
    const double secs = (mode == "world" || mode == "dry" || mode == "mid") ? 13
                        : mode == "cycle"                                   ? 16
                        : (mode == "rain" || mode == "night")               ? 9
                                                                            : 10;
    const int n = d.frames(secs);
    if (mode == "title") {
        if (Hud* h = _hud()) h->_set_menu("title");
        co_await d._wait_frames(n);
        _quit();
        co_return;
    }
    if (mode == "mill") {
        Garden* g = _isles();
        if (!g) {
            d.fail("dev_shot: the mill trailer lost the isles");
            co_return;
        }
        if (Hud* h = _hud()) {
            h->visible = false;
            h->menu = "trailer";
        }
        const eng::Vec2 a = g->mill_pt + eng::Vec2{-90, 70}, b = g->mill_pt + eng::Vec2{40, 40};
        d.scene()->place(a);
        _follow(a);
        for (int i = 0; i < n; ++i) {
            d.scene()->place(eased(a, b, double(i) / n));
            _hide_all();
            // Pinned in each frame, so the light does not change during the glide.
            Game.clock_h = 9.2;
            co_await d._wait_frames(1);
        }
        _quit();
        co_return;
    }
    if (Hud* h = _hud()) {
        h->visible = false;
        h->menu = "trailer";
    }
    if (world_base* w = _w()) w->att_frame = {0, 0};
    Game.attract = true;
    // One frame passes with attract on before its timer and blend are overwritten below.
    co_await d._wait_frames(1);
    const int stop = mode == "cycle" ? 2 : mode == "night" ? 0 : 1;
    if (world_base* w = _w()) {
        // Sets the timer to one second before the end of the hold at the chosen stop, counting a
        // hold and a move for each stop before it. The take therefore opens with a short rest and
        // then moves.
        w->_att_t = stop * (world_base::ATT_HOLD + world_base::ATT_MOVE) + world_base::ATT_HOLD - 1.0;
        w->_att_blend = 1.0;
    }
    for (int i = 0; i < n; ++i) {
        if (mode == "rain") Game._cloud_k = Game._rain_k = 1.0;
        // Runs the day from 6.0 to just under 21.5 whatever the frame rate; halfway it is 13.75.
        if (mode == "cycle") Game.clock_h = 6.0 + 15.5 * i / n;
        co_await d._wait_frames(1);
    }
    _quit();
}

// Logs the landmarks and the densest groups of trees, then queues a picture of some of them.
// Nothing is filmed here: the driver plays the rows after this returns.
void TrailerCapture::_scout() {
    Garden* g = _isles();
    if (!g) {
        d.fail("dev_shot: the scout needs the isles scene, which " + dev_shot::NOT_BUILT);
        return;
    }
    d.say("SCOUT home=" + pt(g->home_pt) + " mill=" + pt(g->mill_pt) + " dock=" + pt(g->dock) +
          " truck=" + pt(g->truck) + " pon=" + pt(g->pon));
    struct Kind {
        const char* name;
        int lo, hi;
    };
    // The same kind ranges that _harvest() and _chop() work with, so the places listed suit those
    // sequences.
    for (const Kind& k : {Kind{"PALM", 1, 3}, Kind{"WOOD", 4, 6}}) {
        std::vector<std::pair<int, const TreeRecord*>> list;
        for (const TreeRecord& t : g->trees) {
            if (t.v < k.lo || t.v > k.hi) continue;
            if (t.pos.x < 400 || t.pos.x > 2800 || t.pos.y < 260 || t.pos.y > 1600) continue;
            // Counts the tree itself too, so one that stands alone has n = 1.
            int n = 0;
            for (const TreeRecord& o : g->trees)
                if (o.v >= k.lo && o.v <= k.hi && iso(o.pos - t.pos) < 110) ++n;
            list.push_back({n, &t});
        }
        // Densest first; equal counts keep the order of the scene, so repeated runs name the same
        // places.
        std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (size_t e : {0u, 3u, 6u, 9u, 12u, 15u}) {
            if (e >= list.size()) break;
            d.say(std::string("SCOUT ") + k.name + " n=" + std::to_string(list[e].first) + " at=" +
                  pt(list[e].second->pos) + " isle=" + g->isle_name(list[e].second->pos));
        }
        for (size_t e : {0u, 5u, 10u, 15u}) {
            // Numbers the pictures 0 to 3 for the entries 0, 5, 10 and 15.
            const int shot = int(e / 5);
            // Too few trees: the photograph's frames stay where they fall, empty.
            const eng::Vec2 at = e < list.size() ? list[e].second->pos + eng::Vec2{-20, 10} : eng::Vec2{};
            const bool has = e < list.size();
            // Position and flag are copied, because the list is gone by the time the row is
            // played.
            d.row(_tf, "call", Fn([this, at, has] {
                      if (!has) return;
                      d.scene()->place(at);
                      _follow(at);
                  }));
            // Twenty frames to settle before the picture and two after it. A spot without a tree
            // uses its 22 frames as well, so later pictures keep their frame numbers.
            _tf += 20;
            if (has) d.row(_tf, "shot", std::string("scout_") + k.name + "_" + std::to_string(shot));
            _tf += 2;
        }
    }
    d.row(_tf + 5, "quit", std::string());
}
