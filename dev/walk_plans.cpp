// Walk fuzz and walkability maps: --walk (a seeded random walk, fixed routes
// between the scene's landmarks and the reach map of the start point),
// --collmap (every standable spot) and --spots (pictures at the points of
// the environment variable SPOTS, and round the elder tree).
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/game.hpp"
#include "dev/dev_plans.hpp"
#include "dev/walk_runs.hpp"
#include "engine/node/scene_tree.hpp"
#include "services/gfx.hpp"
#include "world/player.hpp"
#include "world/world_base.hpp"

namespace fs = std::filesystem;

namespace {

// Looked up anew on each call and not kept, so a coroutine resuming after a wait gets the scene
// that stands then; null while there is no tree.
eng::Node* current(dev_shot& d) { return d.tree() ? d.tree()->current_scene() : nullptr; }

// Tiles from world points, by turning the scene's tile-to-screen round.
std::function<std::optional<eng::Vec2>(eng::Vec2)> tiles_of(DevScene& sc) {
    const auto o = sc.tile(0, 0), a = sc.tile(1, 0), b = sc.tile(0, 1);
    // A scene without a tile mapping yields an empty function, so callers must test the result
    // before calling it.
    if (!o || !a || !b) return {};
    // The screen steps for one tile along each axis; together they form the 2x2 matrix inverted
    // below.
    const eng::Vec2 u = *a - *o, v = *b - *o;
    const double det = u.x * v.y - u.y * v.x;
    // Parallel or zero-length axes have no inverse, and the division by det below would blow up.
    if (std::abs(det) < 1e-9) return {};
    const eng::Vec2 org = *o;
    // Captured by value, because the returned function outlives these locals.
    return [=](eng::Vec2 p) -> std::optional<eng::Vec2> {
        const eng::Vec2 q = p - org;
        // Cramer's rule: with u = (32, 16) and v = (-32, 16), det is 1024, and q = (0, 32) gives
        // 1024/1024 on both axes, tile (1, 1).
        return eng::Vec2{(q.x * v.y - q.y * v.x) / det, (u.x * q.y - u.y * q.x) / det};
    };
}

bool write_png(const eng::Image& img, const fs::path& p) { return !img.empty() && img.save_png(p.string()); }

// The name is taken by value so that it lives in the coroutine's frame; a reference to the
// caller's temporary would dangle after the first wait.
DevRoutine coll_run(dev_shot& d, std::string name) {
    co_await d._wait(0.5);
    // The world is fetched after the wait, since the scene checked before the start may have gone
    // by now.
    auto w = WalkWorld::live(current(d));
    if (!w) {
        d.fail("dev_shot: the world scene went away before its collision map");
        co_return;
    }
    write_png(walk_runs::coll_map(*w), fs::path(d.dir) / ("coll_" + name + ".png"));
    d.say("COLLMAP " + name);
    d.end(0);
}

// The camera stands on the player at once, so no picture catches it sweeping.
void look_at_player(dev_shot& d) {
    if (auto* wb = dynamic_cast<world_base*>(current(d)); wb && wb->player) wb->cam_f = wb->player->pos_f;
}

DevRoutine spot_run(dev_shot& d, std::vector<walk_runs::Spot> spots, std::optional<eng::Vec2> giant) {
    for (const walk_runs::Spot& s : spots) {
        // A negative preset leaves the current one in force, so such a spot inherits whatever the
        // spot before it set.
        if (s.preset >= 0 && Game.gfx) Game.gfx->set_preset(s.preset);
        Game.clock_h = s.hour;
        if (DevScene* sc = d.scene()) sc->place(s.p);
        look_at_player(d);
        co_await d._wait(1.2);
        co_await d._att_shot("sp_" + s.name);
    }
    // Scenes without this point skip the six extra pictures and go straight to the end.
    if (giant) {
        // Preset and hour are fixed here so that these pictures do not depend on the last spot of
        // the list.
        if (Game.gfx) Game.gfx->set_preset(2);
        Game.clock_h = 10.0;
        static const eng::Vec2 AROUND[6] = {{0, -14}, {-30, -40}, {30, -40}, {0, -70}, {-46, -70}, {0, -110}};
        for (int k = 0; k < 6; ++k) {
            // The offsets are relative: with the point at (500, 400), k = 1 places the player at
            // (470, 360).
            if (DevScene* sc = d.scene()) sc->place(*giant + AROUND[k]);
            look_at_player(d);
            co_await d._wait(1.0);
            co_await d._att_shot("sp_tetua_" + std::to_string(k));
        }
    }
    d.say("SPOTS SELESAI");
    d.end(0);
}

// A true result also promises that sc is not null, which the callers rely on when they dereference
// it unchecked.
bool needs_world(dev_shot& d, DevScene* sc, const DevChoice& c) {
    if (sc && WalkWorld::live(current(d))) return true;
    d.fail("dev_shot: the run " + c.run + " needs a world scene with a player, and that " + dev_shot::NOT_BUILT);
    return false;
}

}  // namespace

bool dev_plans::walk(dev_shot& d, DevScene* sc, const DevChoice& c) {
    if (!needs_world(d, sc, c)) return false;
    auto w = WalkWorld::live(current(d));
    const std::string name = w->name();
    const bool port = name == "Port";
    std::vector<walk_runs::RoutePoint> route;
    std::vector<std::string> missing;
    // A missing point is noted and replaced by zero, so the route can be built in one expression;
    // the check on the list below returns before any such zero is walked.
    auto point = [&](const std::string& key) {
        if (auto p = sc->point(key)) return *p;
        missing.push_back(key);
        return eng::Vec2{};
    };
    auto tile = [&](double ti, double tj) {
        if (auto p = sc->tile(ti, tj)) return *p;
        missing.push_back("t2s");
        return eng::Vec2{};
    };
    eng::Vec2 spawn;
    if (port) {
        spawn = point("spawn_pt");
        route = {{"pier", spawn},
                 {"depot", point("sell_pt")},
                 {"shop", point("shop_pt")},
                 {"plaza", tile(31.0, 16.8)},
                 {"street east", tile(24.0, 21.5)},
                 {"street west", tile(4.0, 21.5)},
                 {"yard", tile(13.0, 18.0)},
                 {"pier end", spawn}};
    } else {
        spawn = point("spawn");
        route = {{"spawn", spawn}, {"home", point("home_pt")}, {"dock", point("dock") + eng::Vec2{-20, -4}}};
    }
    // Must come before the fuzz and the routes; only the first missing name is reported.
    if (!missing.empty()) {
        d.fail("dev_shot: the walk run needs " + missing.front() + " from the scene \"" + name +
               "\", which does not offer it: " + dev_shot::NOT_BUILT);
        return false;
    }
    // The walk, the routes and the map in one go, no frame between.
    std::vector<std::string> lines = walk_runs::fuzz(*w, port ? 300000 : 60000, spawn);
    // Outside the port an empty function goes in place of the tile conversion.
    for (std::string& l : walk_runs::routes(*w, route, port ? tiles_of(*sc) : nullptr)) lines.push_back(std::move(l));
    const walk_runs::Reach r = walk_runs::reach(*w, route.front().p, port ? 2 : 4);
    write_png(r.img, fs::path(d.dir) / ("reach_" + name + ".png"));
    d.say(r.line());
    std::string text;
    // The separator goes before each line but the first, so the text has no trailing newline.
    for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
    std::ofstream f(fs::path(d.dir) / ("walk_" + name + ".txt"), std::ios::binary | std::ios::trunc);
    f << text;
    // Closing first flushes the buffer, so the test below also catches a write that fails only at
    // that point.
    f.close();
    if (!f) {
        d.fail("Cannot write walk results in " + d.dir);
        return false;
    }
    d.end(0);
    return true;
}

bool dev_plans::collmap(dev_shot& d, DevScene* sc, const DevChoice& c) {
    if (!needs_world(d, sc, c)) return false;
    // True means only that the coroutine was started; it ends the run itself, or fails it if the
    // world is gone.
    d.start(coll_run(d, sc->name()));
    return true;
}

bool dev_plans::spots(dev_shot& d, DevScene* sc, const DevChoice& c) {
    if (!needs_world(d, sc, c)) return false;
    dev_shot::stage_flags(dev_shot::met_flags());
    auto w = WalkWorld::live(current(d));
    // An unset variable counts as an empty list.
    const char* env = std::getenv("SPOTS");
    std::vector<std::string> bad;
    auto list = walk_runs::parse_spots(env ? env : "", w->ww(), w->wh(), bad);
    // Rejected entries are reported but do not stop the run.
    for (const std::string& b : bad) d.say(b);
    d.start(spot_run(d, std::move(list), sc->point("giant")));
    return true;
}
