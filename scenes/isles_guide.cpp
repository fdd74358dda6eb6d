#include "scenes/isles_guide.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <queue>

#include "core/game.hpp"
#include "world/world_base.hpp"

using eng::Vec2;

namespace {

double now_ms_steady() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

double octile(int dx, int dy) {
    dx = std::abs(dx);
    dy = std::abs(dy);
    return std::max(dx, dy) + (std::sqrt(2.0) - 1.0) * std::min(dx, dy);
}

int bag_count(const std::string& base) { return Game.count_units(base); }

}  // namespace

IslesGuide::IslesGuide(Host& host) : clock_ms(now_ms_steady), _h(host) {}

std::string IslesGuide::isle_name(const std::vector<garden::IsleRow>& rows, Vec2 p) {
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

std::optional<Vec2> IslesGuide::guide_point(const Points& pts) {
    const std::string& g = Game.guide;
    if (g == "story") return Game.goal_locked() == 0 ? quest_point(pts) : std::nullopt;
    if (g == "darma" || g == "side:mentor") return pts.darma;
    if (g == "side:mill" || g == "side:crew") return pts.mill_door;
    if (g == "side:pack") return pts.bench ? std::optional<Vec2>(*pts.bench + Vec2(0, 6)) : std::nullopt;
    if (g == "side:elder") return pts.ulin ? pts.ulin : pts.elder;
    return std::nullopt;
}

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
    for (const auto& [isle, bg] : Game.BRIDGE_GOAL) {
        if (bg != g) continue;
        for (const auto& b : pts.bridges)
            if (b.isle == isle && !b.built) return b.ga;
        return std::nullopt;
    }
    for (const auto& [id, row] : Game.REGION_NPC) {
        if (row.goal != g) continue;
        auto it = pts.npcs.find(id);
        if (it != pts.npcs.end()) return it->second;
    }
    if (g == 12) {
        if (auto p = forest("RIMBA")) return p;
        return forest("");
    }
    if (g == 14) {
        if (bag_count("seed") <= 0) {
            if (Game.mill_fixed() && pts.mill_door && bag_count("ffb") >= Game.SEED_FROM_FFB) return pts.mill_door;
            if (Game.mill_fixed() && !Game.basket_full()) return ripe_palm();
            return pts.dock;
        }
        return stump();
    }
    if (g == 16) return burning("");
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

bool IslesGuide::cell_solid(int cx, int cy) const {
    if (cx < 0 || cy < 0 || cx >= _gw || cy >= _gh || _grid.empty()) return true;
    return _grid[static_cast<size_t>(cy) * _gw + cx] != 0;
}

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
            const bool solid = !path_ok(c) && !path_ok(c + Vec2(2, 2)) && !path_ok(c - Vec2(2, 2)) &&
                               !path_ok(c + Vec2(2, -2)) && !path_ok(c - Vec2(2, -2));
            _grid[static_cast<size_t>(y) * _gw + x] = solid ? 1 : 0;
        }
        ++_astar_row;
        if (_astar_row < _gh && clock_ms() - t0 >= budget_ms) return false;
    }
    _astar_row = -1;
    _sig = std::to_string(_h.mended_bridges());
    return true;
}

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

std::vector<IslesGuide::Cell> IslesGuide::astar(Cell s, Cell e) const {
    const int n = _gw * _gh;
    if (n <= 0) return {};
    // A search toward a target it cannot reach would visit every open cell;
    // it stops at this many expansions and takes the best cell found, so one
    // plan never holds a frame up for long.
    constexpr int MAX_EXPANSIONS = 60000;
    std::vector<float> gcost(static_cast<size_t>(n), std::numeric_limits<float>::infinity());
    std::vector<int> parent(static_cast<size_t>(n), -1);
    std::vector<uint8_t> closed(static_cast<size_t>(n), 0);
    using Item = std::pair<double, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    const int si = s.second * _gw + s.first, ei = e.second * _gw + e.first;
    gcost[si] = 0;
    open.push({octile(s.first - e.first, s.second - e.second), si});
    int best = si;
    double best_h = octile(s.first - e.first, s.second - e.second);
    int expanded = 0;
    static const int DX[8] = {1, -1, 0, 0, 1, -1, 1, -1}, DY[8] = {0, 0, 1, -1, 1, 1, -1, -1};
    while (!open.empty()) {
        const int cur = open.top().second;
        open.pop();
        if (closed[cur]) continue;
        closed[cur] = 1;
        const int cx = cur % _gw, cy = cur / _gw;
        const double h = octile(cx - e.first, cy - e.second);
        if (h < best_h) {
            best_h = h;
            best = cur;
        }
        if (cur == ei) break;
        if (++expanded > MAX_EXPANSIONS) break;
        for (int k = 0; k < 8; ++k) {
            const int nx = cx + DX[k], ny = cy + DY[k];
            if (cell_solid(nx, ny)) continue;
            if (k >= 4 && (cell_solid(cx + DX[k], cy) || cell_solid(cx, cy + DY[k]))) continue;
            const int ni = ny * _gw + nx;
            if (closed[ni]) continue;
            const float ng = gcost[cur] + static_cast<float>(k >= 4 ? std::sqrt(2.0) : 1.0);
            if (ng < gcost[ni]) {
                gcost[ni] = ng;
                parent[ni] = cur;
                open.push({ng + octile(nx - e.first, ny - e.second), ni});
            }
        }
    }
    std::vector<Cell> out;
    for (int c = best; c >= 0; c = parent[c]) out.push_back({c % _gw, c / _gw});
    std::reverse(out.begin(), out.end());
    return out;
}

std::vector<Vec2> IslesGuide::plan(Vec2 from, Vec2 to) {
    if (!grid_ready()) return {};
    const Cell s = open_near(cell_of(from)), e = open_near(cell_of(to));
    std::vector<Vec2> pts;
    for (const auto& c : astar(s, e)) pts.push_back(Vec2(GCELL * c.first + 4, GCELL * c.second + 4));
    if (pts.size() >= 2) {
        pts.front() = from;
        if (pts.back().distance_to(to) <= 40.0) pts.push_back(to);
    }
    return pts;
}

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
        if (scene_time > 3.0 && (_grid.empty() || _astar_row >= 0)) build_step(BG_BUDGET_MS);
        _guide_path.clear();
        _guide_on.clear();
        return;
    }
    if (Game.guide.rfind("side:", 0) == 0 && !Game.side_guidable(Game.guide.substr(5))) {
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
        _guide_t = 9.0;
    }
    if (_guide_t < PLAN_EVERY) return;
    _guide_t = 0.0;
    if (_astar_row >= 0 || _grid.empty() || _sig != std::to_string(_h.mended_bridges())) {
        if (!build_step(PLAN_BUDGET_MS)) {
            _guide_t = PLAN_EVERY;
            return;
        }
    }
    auto raw = plan(pl, *guide_pt);
    _guide_path = world_base::smooth_guide(raw, [this](Vec2 a, Vec2 b) { return clear_line(a, b); });
}
