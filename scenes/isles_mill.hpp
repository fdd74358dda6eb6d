#pragma once
// The old mill on LINDUNG, its work yard (saw shed, log pile, packing bench)
// and the hired workers: each walks out in work hours, chops the nearest
// forest tree, carries the logs back and sells them into the mill's stock.
// A worker's load lives in Game.mill_cargo, so it survives saves and scene
// changes. The path search around obstacles is a breadth-first search on a
// bounded box, run at most once per walking goal.
#include <algorithm>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/video/canvas.hpp"
#include "scenes/garden_data.hpp"
#include "scenes/isles_tree_view.hpp"

class IslesMill {
public:
    static constexpr double W_SPEED = 34.0;
    static constexpr double W_REACH = 420.0;
    static constexpr int MAX_PATH_CELLS = 40000;

    class Host {
    public:
        virtual ~Host() = default;
        virtual int world_w() const = 0;
        virtual int world_h() const = 0;
        virtual int kind_at(eng::Vec2 p) const = 0;
        virtual bool can_stand(eng::Vec2 p) const = 0;
        virtual bool solid_at(eng::Vec2 p) const = 0;
        virtual bool in_hut(eng::Vec2 /*p*/, double /*m*/) const { return false; }
        virtual eng::Vec2 player_pos() const = 0;
        virtual int tree_count() const = 0;
        virtual IslesTree tree(int i) const = 0;
        // One blow of a worker: the tree shakes, loses a hit point, shows its bar.
        virtual void worker_blow(int i, bool near_player) = 0;
        // The tree is felled as a worker's felling; answers its drop count.
        virtual int worker_fell(int i) = 0;
        virtual void burst(const std::string& /*kind*/, eng::Vec2 /*p*/) {}
        virtual void sfx(const std::string& /*name*/, double /*db*/) {}
        virtual void float_text(eng::Vec2 /*p*/, const std::string& /*text*/) {}
    };

    // One puff of the scene's shared smoke list: the chimney's, or a fire's (dark).
    struct SmokePuff {
        eng::Vec2 p;
        double t = 0, dx = 0;
        bool dark = false;
    };

    struct Worker {
        eng::Vec2 p, goal;
        std::string st = "rest";
        double wait = 0, k = 0, hit = 0, stuck = 0, bd = 1e9, blk = 0, vis = 1;
        int tree = -1, load = 0, face = 1, i = 0, sd = 1;
        bool up = false, mv = false, pathed = false;
        std::set<int> skip;
        std::string dest = "yard";
        std::vector<eng::Vec2> path;
        int frame = 0;
    };

    IslesMill(Host& host, std::optional<garden::Mill> mill, uint32_t seed = 0x3111);

    // Scene set-up, before the trees: the yard and the bench.
    // truck, cart, home and pon are the scene's fixed points.
    void plan_yard(eng::Vec2 truck, eng::Vec2 cart, eng::Vec2 home, eng::Vec2 pon);
    bool in_yard(eng::Vec2 p) const;
    bool in_mill(eng::Vec2 p, double m) const;
    bool has_mill() const { return _mill.has_value(); }
    bool near_mill(eng::Vec2 p) const;
    int yard_stage() const;

    // Per frame: refresh, workers (outside attract mode), the yard, the chimney
    // and the aging of the shared puff list (which runs without a mill too).
    void update(double delta, bool attract);
    void add_puff(eng::Vec2 p, double age, double drift, bool dark);
    void draw_smoke(eng::Canvas& c) const;
    // The saw shed's frame (it alternates while the mill runs) and the pile's
    // frame (-1 while the pile is hidden).
    int shed_frame() const { return _shed_frame; }
    int pile_frame() const { return _pile_stage > 0 ? std::max(0, _pile_stage - 1) : -1; }
    // Adds worker records up to Game.mill_workers, resuming their loads.
    void refresh_workers();
    void update_worker(Worker& w, double delta);
    bool worker_step(Worker& w, eng::Vec2 to, double delta);
    std::vector<eng::Vec2> worker_path(eng::Vec2 from, eng::Vec2 to) const;
    int worker_target(const Worker& w) const;
    std::optional<eng::Vec2> chop_spot(const Worker& w, int tree) const;
    eng::Vec2 stand_near(eng::Vec2 p, double rmax = 60) const;
    eng::Vec2 work_home() const;
    eng::Vec2 worker_slot(int i) const;
    eng::Vec2 mill_door() const;
    void set_goal(Worker& w, eng::Vec2 to);
    // The status labels (name tags near the player): "LUNCH", "GOING HOME", and the count inside.
    std::vector<std::pair<eng::Vec2, std::string>> status_labels() const;

    eng::Vec2 mill, mill_pt;
    std::optional<eng::Vec2> shed_at, pile_at, bench;
    std::vector<Worker> workers;
    std::vector<SmokePuff> puffs;
    // Searches run (tests and the benchmark read it).
    mutable int path_searches = 0;

private:
    bool yard_free(eng::Vec2 base, const std::vector<eng::Vec2>& pts) const;
    std::optional<eng::Vec2> find_yard(const std::vector<eng::Vec2>& pts, const std::vector<eng::Vec2>& avoid) const;
    void plan_bench();
    void leave_work(Worker& w);
    void sell(Worker& w);
    void unstick(Worker& w);
    double rnd(double a, double b) { return std::uniform_real_distribution<double>(a, b)(_rng); }

    Host& _h;
    std::optional<garden::Mill> _mill;
    std::mt19937 _rng;
    eng::Vec2 _truck, _cart, _home, _pon;
    int _pile_stage = -1;
    int _shed_frame = 0;
    double _shed_t = 0, _saw_t = 0.8, _chimney_t = 0;
};
