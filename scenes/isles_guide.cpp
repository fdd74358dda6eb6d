/*
 * Turns the player's current goal or chosen guide into a point on the map and keeps a walkable
 * route from the player to it. The static lookups work from the caller's Points and the global
 * Game; the route finding asks Host about the terrain and works on one grid of square cells.
 * update() drives the route: it completes the grid, advances an A* search over it, then smooths
 * the result, with both long jobs cut into slices timed by clock_ms. A search needs a complete
 * grid, and its arrays are indexed by the grid's width, so a rebuild has to drop the running
 * search first.
 */
#include "scenes/isles_guide.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "core/game.hpp"
#include "world/world_base.hpp"

using eng::Vec2;

namespace {

// Steady clock, because the slices subtract two readings and a wall clock set back in between
// would stretch a budget.
double now_ms_steady() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Cheapest cost between two cells on an empty grid with eight directions: dx 3, dy 1 gives 3 +
// 0.414 = 3.414, one diagonal and two straight steps. It matches the step costs in search_run, so
// the estimate does not exceed the real cost.
double octile(int dx, int dy) {
    dx = std::abs(dx);
    dy = std::abs(dy);
    return std::max(dx, dy) + (std::sqrt(2.0) - 1.0) * std::min(dx, dy);
}

int bag_count(const std::string& base) { return Game.count_units(base); }

}  // namespace

IslesGuide::IslesGuide(Host& host) : clock_ms(now_ms_steady), _h(host) {}

std::string IslesGuide::isle_name(const std::vector<garden::IsleRow>& rows, Vec2 p) {
    // The squared normalised distance has to be under 9, so a point three radii or more from every
    // isle keeps the default name. On a tie the earlier row wins.
    double best = 9.0;
    std::string name = "LINDUNG";
    for (const auto& r : rows) {
        const double ex = (p.x - r.cx) / std::max(1e-9, r.rx), ey = (p.y - r.cy) / std::max(1e-9, r.ry);
        const double e = ex * ex + ey * ey;
        if (e < best) {
            best = e;
            name = r.name;
        }
    }
    return name.empty() ? "LINDUNG" : name;
}

std::optional<Vec2> IslesGuide::isle_centre(const std::vector<garden::IsleRow>& rows, const std::string& name) {
    for (const auto& r : rows)
        if (r.name == name) return Vec2(r.cx, r.cy);
    return std::nullopt;
}

std::optional<Vec2> IslesGuide::nearest_where(const Points& pts, const std::function<bool(const IslesTree&)>& test) {
    std::optional<Vec2> best;
    double bd = std::numeric_limits<double>::infinity();
    for (const auto& t : pts.trees) {
        if (!test(t)) continue;
        const double d = (t.pos - pts.player).length_squared();
        if (d < bd) {
            bd = d;
            best = t.pos;
        }
    }
    return best;
}

// A story guide gives a point only while goal_locked() is 0. A guide name that matches no case
// gives none, which makes update() drop the path.
std::optional<Vec2> IslesGuide::guide_point(const Points& pts) {
    const std::string& g = Game.guide;
    if (g == "story") return Game.goal_locked() == 0 ? quest_point(pts) : std::nullopt;
    if (g == "darma" || g == "side:mentor") return pts.darma;
    if (g == "side:mill" || g == "side:crew") return pts.mill_door;
    if (g == "side:pack") return pts.bench ? std::optional<Vec2>(*pts.bench + Vec2(0, 6)) : std::nullopt;
    if (g == "side:elder") return pts.ulin ? pts.ulin : pts.elder;
    return std::nullopt;
}

// The order of the tests matters: the first rule that returns settles the goal, and the dock is
// the answer for goals no rule catches. None is a valid result, for instance when no tree passes a
// filter.
std::optional<Vec2> IslesGuide::quest_point(const Points& pts) {
    const int g = Game.goal;
    auto ripe_palm = [&] { return nearest_where(pts, [](const IslesTree& t) { return t.palm() && !t.felled && t.ripe; }); };
    auto forest = [&](const std::string& isle) {
        return nearest_where(pts, [&](const IslesTree& t) { return t.choppable() && (isle.empty() || t.isle == isle); });
    };
    auto stump = [&] { return nearest_where(pts, [](const IslesTree& t) { return t.plantable; }); };
    auto burning = [&](const std::string& isle) {
        return nearest_where(pts, [&](const IslesTree& t) { return t.burning && (isle.empty() || t.isle == isle); });
    };
    auto npc_or_centre = [&](const std::string& id, const std::string& isle) -> std::optional<Vec2> {
        auto it = pts.npcs.find(id);
        if (it != pts.npcs.end()) return it->second;
        return isle_centre(pts.isles, isle);
    };

    if (g == 0 || g == 29) return pts.darma;
    if (g >= 32 && !Game.has_flag("ended")) return std::nullopt;
    if (g == 1) return ripe_palm();
    // The entry for this goal decides alone: if its bridge is already built or not in Points the
    // answer is none, and the rules below are not tried.
    for (const auto& [isle, bg] : Game.BRIDGE_GOAL) {
        if (bg != g) continue;
        for (const auto& b : pts.bridges)
            if (b.isle == isle && !b.built) return b.ga;
        return std::nullopt;
    }
    // A region character that is not placed does not end the lookup; the goal falls through to the
    // rules below.
    for (const auto& [id, row] : Game.REGION_NPC) {
        if (row.goal != g) continue;
        auto it = pts.npcs.find(id);
        if (it != pts.npcs.end()) return it->second;
    }
    if (g == 12) {
        if (auto p = forest("RIMBA")) return p;
        return forest("");
    }
    // With a seed in the bag the target is a plantable spot. Without one, a fixed mill is the
    // target once there is enough ffb, a ripe palm while the basket has room, and the dock
    // otherwise.
    if (g == 14) {
        if (bag_count("seed") <= 0) {
            if (Game.mill_fixed() && pts.mill_door && bag_count("ffb") >= Game.SEED_FROM_FFB) return pts.mill_door;
            if (Game.mill_fixed() && !Game.basket_full()) return ripe_palm();
            return pts.dock;
        }
        return stump();
    }
    if (g == 16) return burning("");
    // Only reached with the "ended" flag set, since the earlier test returned none for these goals
    // without it.
    if (g >= 32) {
        if (bag_count("fseed") > 0)
            if (auto p = stump()) return p;
        return pts.home;
    }
    auto choice = [](const char* k) {
        auto it = Game.choices.find(k);
        return it == Game.choices.end() ? std::string() : it->second;
    };
    if (g == 19 && choice("karang") == "green") {
        if (bag_count("fseed") > 0)
            if (auto p = stump()) return p;
        return npc_or_centre("bahar", "TELUK");
    }
    if (g == 22 && choice("landai") == "green") {
        if (Game.wood_count() > 0) return npc_or_centre("laras", "PESISIR");
        return forest("");
    }
    // Goal 19 or 22 gets here only when its choice is not "green".
    if (g == 19 || g == 22) {
        if (Game.basket_full()) return pts.dock;
        return forest(g == 19 ? "TELUK" : "PESISIR");
    }
    if (g == 25) {
        if (auto p = burning("RAWA")) return p;
        return isle_centre(pts.isles, "RAWA");
    }
    if (g == 28) return pts.home;
    if (g == 2 || g == 5 || g == 7 || g == 9 || g == 13 || g == 15 || g == 30) {
        const int ffb = bag_count("ffb");
        // Sell when the basket is full or the goal's own amount is reached: on goal 2, 3 ffb lead
        // to the dock while 2 still lead to a ripe palm.
        const bool go_sell = Game.basket_full() || (g == 9 && Game.money >= Game.DEED_PRICE) ||
                             (g == 2 && ffb >= 3) || (g == 30 && ffb >= 15) || (g == 5 && Game.wood_count() >= 4);
        if (go_sell) return pts.dock;
        return (g == 5 || g == 13) ? forest("") : ripe_palm();
    }
    return pts.dock;
}

// --- the grid ------------------------------------------------------------------

bool IslesGuide::path_ok(Vec2 p) const {
    const int k = _h.kind_at(p);
    return k != 3 && k != 4 && !_h.in_gap(p) && !_h.solid_at(p);
}

// Outside the grid counts as solid, so neighbour tests at the border need no bounds check of their
// own.
bool IslesGuide::cell_solid(int cx, int cy) const {
    if (cx < 0 || cy < 0 || cx >= _gw || cy >= _gh || _grid.empty()) return true;
    return _grid[static_cast<size_t>(cy) * _gw + cx] != 0;
}

// Clamps to the border cells, so a point off the map still gets a cell: x = -5 floors to -1 and
// becomes 0. cell_open does not clamp and calls such a point blocked.
IslesGuide::Cell IslesGuide::cell_of(Vec2 p) const {
    int cx = static_cast<int>(std::floor(p.x / GCELL)), cy = static_cast<int>(std::floor(p.y / GCELL));
    return {std::clamp(cx, 0, std::max(0, _gw - 1)), std::clamp(cy, 0, std::max(0, _gh - 1))};
}

bool IslesGuide::cell_open(Vec2 p) const {
    const int cx = static_cast<int>(std::floor(p.x / GCELL)), cy = static_cast<int>(std::floor(p.y / GCELL));
    return !cell_solid(cx, cy);
}

bool IslesGuide::build_step(double budget_ms) {
    const double t0 = clock_ms();
    // A negative row means no build is under way, so calling this on a finished grid starts it
    // over. Clearing the signature marks the old result as void until the last row is done.
    if (_astar_row < 0) {
        _gw = std::max(0, _h.world_w() / GCELL);
        _gh = std::max(0, _h.world_h() / GCELL);
        _grid.assign(static_cast<size_t>(_gw) * _gh, 0);
        _astar_row = 0;
        _sig.clear();
    }
    while (_astar_row < _gh) {
        const int y = _astar_row;
        for (int x = 0; x < _gw; ++x) {
            const Vec2 c(GCELL * x + 4, GCELL * y + 4);
            // A cell is solid only if its centre and four points 2 units off diagonally all fail,
            // so a narrow passage that touches one sample stays open.
            const bool solid = !path_ok(c) && !path_ok(c + Vec2(2, 2)) && !path_ok(c - Vec2(2, 2)) &&
                               !path_ok(c + Vec2(2, -2)) && !path_ok(c - Vec2(2, -2));
            _grid[static_cast<size_t>(y) * _gw + x] = solid ? 1 : 0;
        }
        ++_astar_row;
        // The clock is read after a whole row, so every call makes progress even with a budget of
        // 0, and the last row goes straight on to finish the grid.
        if (_astar_row < _gh && clock_ms() - t0 >= budget_ms) return false;
    }
    _astar_row = -1;
    _sig = std::to_string(_h.mended_bridges());
    return true;
}

// Looks through square rings 1 to 6 cells out and takes the first open cell of the nearest ring.
// If there is none it returns the solid cell itself.
IslesGuide::Cell IslesGuide::open_near(Cell c) const {
    if (!cell_solid(c.first, c.second)) return c;
    for (int r = 1; r <= 6; ++r)
        for (int y = c.second - r; y <= c.second + r; ++y)
            for (int x = c.first - r; x <= c.first + r; ++x) {
                if (std::abs(x - c.first) != r && std::abs(y - c.second) != r) continue;
                if (x < 0 || y < 0 || x >= _gw || y >= _gh) continue;
                if (!cell_solid(x, y)) return {x, y};
            }
    return c;
}

void IslesGuide::search_start(Cell s, Cell e, Vec2 to) {
    const size_t n = static_cast<size_t>(_gw) * _gh;
    Search& q = _search;
    q.active = true;
    q.s = s;
    q.e = e;
    q.to = to;
    q.g.assign(n, std::numeric_limits<float>::infinity());
    q.parent.assign(n, -1);
    q.closed.assign(n, 0);
    q.open.clear();
    q.slices = 0;
    const int si = s.second * _gw + s.first;
    q.g[si] = 0;
    // The start is the first best cell, so a path can be read back even if the search gets
    // nowhere. Its parent of -1 ends that chain.
    q.best = si;
    q.best_h = octile(s.first - e.first, s.second - e.second);
    q.open.push_back({q.best_h, si});
}

bool IslesGuide::search_run(double budget_ms) {
    Search& q = _search;
    if (!q.active) return true;
    ++q.slices;
    const double t0 = clock_ms();
    const int ei = q.e.second * _gw + q.e.first;
    static const int DX[8] = {1, -1, 0, 0, 1, -1, 1, -1}, DY[8] = {0, 0, 1, -1, 1, 1, -1, -1};
    auto cmp = [](const std::pair<double, int>& a, const std::pair<double, int>& b) { return a.first > b.first; };
    int n = 0;
    while (!q.open.empty()) {
        std::pop_heap(q.open.begin(), q.open.end(), cmp);
        const int cur = q.open.back().second;
        q.open.pop_back();
        // A cell is pushed again whenever a cheaper way to it turns up, so older entries stay in
        // the heap and are skipped here.
        if (q.closed[cur]) continue;
        q.closed[cur] = 1;
        const int cx = cur % _gw, cy = cur / _gw;
        const double h = octile(cx - q.e.first, cy - q.e.second);
        if (h < q.best_h) {
            q.best_h = h;
            q.best = cur;
        }
        if (cur == ei) {
            q.open.clear();
            break;
        }
        for (int k = 0; k < 8; ++k) {
            const int nx = cx + DX[k], ny = cy + DY[k];
            if (cell_solid(nx, ny)) continue;
            // A diagonal step needs both cells beside it open, otherwise the path would cut across
            // a blocked corner.
            if (k >= 4 && (cell_solid(cx + DX[k], cy) || cell_solid(cx, cy + DY[k]))) continue;
            const int ni = ny * _gw + nx;
            if (q.closed[ni]) continue;
            const float ng = q.g[cur] + static_cast<float>(k >= 4 ? std::sqrt(2.0) : 1.0);
            if (ng < q.g[ni]) {
                q.g[ni] = ng;
                q.parent[ni] = cur;
                q.open.push_back({ng + octile(nx - q.e.first, ny - q.e.second), ni});
                std::push_heap(q.open.begin(), q.open.end(), cmp);
            }
        }
        // The clock is read once per 256 closed cells. Returning false leaves heap, costs and
        // parents in place for the next call to go on from.
        if ((++n & 255) == 0 && clock_ms() - t0 >= budget_ms) return false;
    }
    return true;
}

std::vector<Vec2> IslesGuide::search_path(Vec2 from) const {
    // The cell reached nearest the end (the end itself when it was reached).
    std::vector<Vec2> pts;
    for (int c = _search.best; c >= 0; c = _search.parent[c])
        pts.push_back(Vec2(GCELL * (c % _gw) + 4, GCELL * (c / _gw) + 4));
    std::reverse(pts.begin(), pts.end());
    if (pts.size() >= 2) {
        // The walker may have moved during a sliced search, so the first cell centre gives way to
        // the position now. The exact target is added only within 40 units of the last cell; a
        // target out of reach leaves the path ending at the closest cell found.
        pts.front() = from;
        if (pts.back().distance_to(_search.to) <= 40.0) pts.push_back(_search.to);
    }
    return pts;
}

std::optional<std::vector<Vec2>> IslesGuide::plan_step(Vec2 from, Vec2 to, double budget_ms) {
    if (!grid_ready() || _gw * _gh <= 0) return std::vector<Vec2>{};
    const Cell e = open_near(cell_of(to));
    // Only the end cell decides whether a running search goes on; a changed start does not restart
    // it.
    if (!_search.active || _search.e != e) search_start(open_near(cell_of(from)), e, to);
    if (!search_run(budget_ms)) return std::nullopt;
    _search.active = false;
    return search_path(from);
}

std::vector<Vec2> IslesGuide::plan(Vec2 from, Vec2 to) {
    // Drops a sliced search toward the same end, which would otherwise go on from its old start.
    _search.active = false;
    auto p = plan_step(from, to, std::numeric_limits<double>::infinity());
    return p ? *p : std::vector<Vec2>{};
}

// Samples the inside of the line at steps under 4 units, with 6 units of room on both sides:
// length 20 gives n = 6 and five samples. The ends are not tested, and a line shorter than 4
// passes untested.
bool IslesGuide::clear_line(Vec2 a, Vec2 b) const {
    const double len = (b - a).length();
    const int n = static_cast<int>(len / 4.0) + 1;
    const Vec2 d = (b - a).normalized();
    const Vec2 side = Vec2(-d.y, d.x) * 6.0;
    for (int k = 1; k < n; ++k) {
        const Vec2 p = a + (b - a) * (static_cast<double>(k) / n);
        if (!cell_open(p) || !path_ok(p + side) || !path_ok(p - side)) return false;
    }
    return true;
}

void IslesGuide::update(double delta, std::optional<Vec2> guide_pt, double scene_time) {
    if (Game.guide.empty()) {
        // With no guide set, the grid is built ahead in small slices after the first 3 seconds, so
        // that the first guide need not wait for all of it.
        if (scene_time > 3.0 && (_grid.empty() || _astar_row >= 0)) build_step(BG_BUDGET_MS);
        _guide_path.clear();
        _guide_on.clear();
        _search.active = false;
        return;
    }
    if (Game.guide.rfind("side:", 0) == 0 && !Game.side_guidable(Game.guide.substr(5))) {
        // The path is still there after this return; the next call finds the guide empty and
        // clears it.
        Game.guide.clear();
        return;
    }
    if (!guide_pt) {
        _guide_path.clear();
        return;
    }
    const Vec2 pl = _h.player_pos();
    if (garden::ground_dist(pl, *guide_pt) < 30.0) {
        _h.arrived();
        Game.guide.clear();
        Game.guide_changed.emit();
        _guide_path.clear();
        return;
    }
    _guide_t += delta;
    if (Game.guide != _guide_on) {
        _guide_on = Game.guide;
        // Any value above PLAN_EVERY will do: it makes a new guide plan in this same call.
        _guide_t = 9.0;
    }
    // A running search skips the wait and gets a slice on every call; the pause counts from its
    // last slice.
    if (_guide_t < PLAN_EVERY && !_search.active) return;
    _guide_t = 0.0;
    if (_astar_row >= 0 || _grid.empty() || _sig != std::to_string(_h.mended_bridges())) {
        _search.active = false;
        if (!build_step(PLAN_BUDGET_MS)) {
            // Lets the next call pass the wait and go on with the build. Until the new route is
            // ready the old path stays.
            _guide_t = PLAN_EVERY;
            return;
        }
    }
    auto step = plan_step(pl, *guide_pt, SEARCH_BUDGET_MS);
    if (!step) return;   // it goes on next frame
    auto raw = std::move(*step);
    _guide_path = world_base::smooth_guide(raw, [this](Vec2 a, Vec2 b) { return clear_line(a, b); });
}
