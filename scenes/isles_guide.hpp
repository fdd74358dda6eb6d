#pragma once
// Where the isles send the player: the quest point of the current goal, the
// point of the guided target, and a walking path to it planned on a coarse
// grid of the isles. The grid is built in time slices (whole rows at a time)
// so a frame never hitches, and is rebuilt when a bridge is mended.
//
// The scene reaches this through Host (terrain, obstacles, bridges' gaps, the
// player) and fills Points each time it asks for a quest or guide point.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "scenes/garden_data.hpp"
#include "scenes/isles_tree_view.hpp"

class IslesGuide {
public:
    static constexpr int GCELL = 8;
    static constexpr double PLAN_EVERY = 0.35;
    static constexpr double BG_BUDGET_MS = 3.0, PLAN_BUDGET_MS = 6.0;
    // A search that has not ended within this many milliseconds goes on in
    // the next frame (a target it cannot reach has it visit every open cell).
    static constexpr double SEARCH_BUDGET_MS = 2.0;

    class Host {
    public:
        virtual ~Host() = default;
        virtual int world_w() const = 0;
        virtual int world_h() const = 0;
        virtual int kind_at(eng::Vec2 p) const = 0;
        virtual bool in_gap(eng::Vec2 p) const = 0;
        virtual bool solid_at(eng::Vec2 p) const = 0;
        virtual eng::Vec2 player_pos() const = 0;
        virtual int mended_bridges() const = 0;
        // "YOU ARE HERE" over the player, with its sound.
        virtual void arrived() {}
    };

    // What the scene knows of its places; none where it has no such thing.
    struct Bridge {
        std::string isle;
        eng::Vec2 ga;
        bool built = false;
    };
    struct Points {
        eng::Vec2 player, darma, home, dock;
        std::optional<eng::Vec2> mill_door, bench, ulin, elder;
        std::map<std::string, eng::Vec2> npcs;   // placed region characters
        std::vector<garden::IsleRow> isles;
        std::vector<Bridge> bridges;
        std::vector<IslesTree> trees;
    };

    explicit IslesGuide(Host& host);

    // The isle under a point (the scene data's rows, nearest normalised ellipse).
    static std::string isle_name(const std::vector<garden::IsleRow>& rows, eng::Vec2 p);
    static std::optional<eng::Vec2> isle_centre(const std::vector<garden::IsleRow>& rows, const std::string& name);

    // The answers for the current goal and guide of Game.
    static std::optional<eng::Vec2> quest_point(const Points& pts);
    static std::optional<eng::Vec2> guide_point(const Points& pts);
    // Nearest by plain squared distance from the player; the first wins a tie.
    static std::optional<eng::Vec2> nearest_where(const Points& pts, const std::function<bool(const IslesTree&)>& test);

    // Per frame while play runs: keeps the grid and the path up to date.
    // `guide_pt` is the guide point now; scene_time the scene's seconds.
    void update(double delta, std::optional<eng::Vec2> guide_pt, double scene_time);

    // One slice of the grid build; true when the grid is complete.
    bool build_step(double budget_ms);
    // The path between two points on the grid (with the ring search for
    // blocked ends), as cell centres, before smoothing; all in one go.
    std::vector<eng::Vec2> plan(eng::Vec2 from, eng::Vec2 to);
    // The same in slices: starts a search (or goes on with the one running
    // toward the same end) and answers the path once it ended, nothing while
    // it still runs.
    std::optional<std::vector<eng::Vec2>> plan_step(eng::Vec2 from, eng::Vec2 to, double budget_ms);
    bool searching() const { return _search.active; }
    int search_slices() const { return _search.slices; }
    bool clear_line(eng::Vec2 a, eng::Vec2 b) const;
    bool path_ok(eng::Vec2 p) const;

    const std::vector<eng::Vec2>& path() const { return _guide_path; }
    bool grid_ready() const { return !_grid.empty() && _astar_row < 0; }
    int build_row() const { return _astar_row; }
    const std::string& signature() const { return _sig; }
    int cols() const { return _gw; }
    int rows() const { return _gh; }
    bool cell_solid(int cx, int cy) const;
    // The time source of the slices, in milliseconds (tests put a fake one in).
    std::function<double()> clock_ms;

private:
    using Cell = std::pair<int, int>;
    Cell cell_of(eng::Vec2 p) const;
    Cell open_near(Cell c) const;
    struct Search {
        bool active = false;
        Cell s, e;
        eng::Vec2 to;
        std::vector<float> g;
        std::vector<int> parent;
        std::vector<uint8_t> closed;
        std::vector<std::pair<double, int>> open;   // a min-heap on the first
        int best = 0;
        double best_h = 0;
        int slices = 0;
    };
    void search_start(Cell s, Cell e, eng::Vec2 to);
    // Runs the search for up to budget_ms; true when it ended.
    bool search_run(double budget_ms);
    std::vector<eng::Vec2> search_path(eng::Vec2 from) const;
    Search _search;
    bool cell_open(eng::Vec2 p) const;

    Host& _h;
    std::vector<uint8_t> _grid;   // 1 solid
    int _gw = 0, _gh = 0;
    int _astar_row = -1;
    std::string _sig;
    std::vector<eng::Vec2> _guide_path;
    double _guide_t = 0.0;
    std::string _guide_on;
};
