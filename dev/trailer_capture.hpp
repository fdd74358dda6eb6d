#pragma once
// Trailer capture: short staged scenes of play for recording a trailer, each
// timed in frames of the engine's fixed rate so that the recording plays at
// true speed. After a showcase state and a fresh scene without hints or
// toasts, either the player is steered by synthetic input (harvesting,
// felling, selling), or a camera glides over the isles, or the world's own
// camera tour runs under a chosen hour and weather; then the game quits.
// Result lines begin "TR" (the scout's "SCOUT").
#include <memory>
#include <string>
#include <vector>

#include "dev/dev_routine.hpp"
#include "engine/core/math.hpp"

class dev_shot;
class Garden;
class Hud;
class world_base;
class player;
struct TreeRecord;

class TrailerCapture {
public:
    // Sets up the capture of a kind ("trailer:world", ...); false when the run cannot go on.
    static bool start(dev_shot& d, const std::string& kind);

    TrailerCapture(dev_shot& d, std::string kind);
    ~TrailerCapture();

    // The frames per second of the capture: the engine's --fixed-fps N
    // anywhere on the command line, else 60.
    static int fps_from(const std::vector<std::string>& args, int fallback);
    // Kinds of the table, and the scene each must start in ("Garden",
    // "Port", "" for any world scene).
    static std::string scene_of(const std::string& kind);
    // The eased point u of the way from a to b: u²(3 − 2u).
    static eng::Vec2 eased(eng::Vec2 a, eng::Vec2 b, double u);
    // The trees in nearest-neighbour order from `start`.
    static std::vector<TreeRecord*> _route(std::vector<TreeRecord*> ts, eng::Vec2 start);
    // Isometric distance: the length of (dx, 2 dy).
    static double iso(eng::Vec2 d);

    dev_shot& d;
    std::string kind;
    int _tf = 20;

private:
    // --- the current scene, looked up afresh (reloads replace it) -------------------
    world_base* _w() const;
    Garden* _isles() const;
    Hud* _hud() const;
    player* _pl() const;

    // --- staging ---------------------------------------------------------------------
    void _tr_state();
    DevRoutine _prepare();
    DevRoutine _reload();
    DevRoutine _tr_quiet();
    void _hide_all();
    void _follow(eng::Vec2 p);

    // --- steering steps --------------------------------------------------------------
    DevRoutine _tr_act(std::string act);
    void _tr_release();
    DevRoutine _goto(eng::Vec2 p, double tmax = 4.0);
    void _aim_at(eng::Vec2 p);
    DevRoutine _tap_combo(int n, double gap = 0.14);
    static int _ripe_left(const TreeRecord& t);
    std::vector<eng::Vec2> _stand_list(const TreeRecord& t, eng::Vec2 from);
    eng::Vec2 _stand_by(const TreeRecord& t, eng::Vec2 from);
    DevRoutine _approach(TreeRecord* t);
    std::vector<TreeRecord*> _cluster(eng::Vec2 centre, double radius, int lo, int hi);

    // --- the kinds -------------------------------------------------------------------
    DevRoutine _run();
    DevRoutine _harvest();
    DevRoutine _chop();
    DevRoutine _sell();
    DevRoutine _outro();
    DevRoutine _ui();
    DevRoutine _speed();
    DevRoutine _tr_scenic(std::string mode);
    DevRoutine _open_ended();
    void _scout();
    void _quit();

    bool approach_ok_ = false;
};
