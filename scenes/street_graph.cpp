/*
 * Marks the map cells where a body can stand and finds shortest walks over them. After reset sizes
 * and clears the grid, repeated build_step calls fill _in row by row until done; path then snaps
 * both ends with closest and searches the marked cells. A cell's id is its row times _cols plus
 * its column and indexes _in, so an id kept across a reset may name another cell. Queries made
 * before the scan ends see just the rows marked so far.
 */
#include "scenes/street_graph.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <limits>

void StreetGraph::reset(int w, int h, int step) {
    _step = std::max(1, step);
    // Rounds up so a partial last cell still counts: width 17 at step 8 gives 3 columns, and the
    // last middle, x = 20, lies past the map, so the stand test can be asked about such points.
    _cols = w > 0 ? (w + _step - 1) / _step : 0;
    _rows = h > 0 ? (h + _step - 1) / _step : 0;
    _row = 0;
    _count = 0;
    _in.assign(size_t(_cols) * size_t(_rows), 0);
}

int64_t StreetGraph::steady_us() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

bool StreetGraph::build_step(const StandTest& stand, const Clock& now_us, int64_t budget_us) {
    if (done() || !stand) return done();
    const Clock& clock = now_us ? now_us : Clock(&StreetGraph::steady_us);
    const int64_t start = clock();
    while (_row < _rows) {
        const int y = _row;
        for (int x = 0; x < _cols; ++x) {
            const eng::Vec2 p{double(_step * x + _step / 2), double(_step * y + _step / 2)};
            if (!stand(p)) continue;
            _in[size_t(y) * size_t(_cols) + size_t(x)] = 1;
            ++_count;
        }
        ++_row;
        // Checked after the row is counted, so even a zero budget adds a row and the scan cannot
        // stall.
        if (clock() - start >= budget_us) break;
    }
    return done();
}

eng::Vec2 StreetGraph::point(int id) const {
    const int x = _cols > 0 ? id % _cols : 0, y = _cols > 0 ? id / _cols : 0;
    return {double(_step * x + _step / 2), double(_step * y + _step / 2)};
}

bool StreetGraph::joined(int a, int b) const {
    if (!has(a) || !has(b)) return false;
    // Compares columns and rows because consecutive ids can wrap: with 10 columns, ids 9 and 10
    // sit at opposite ends of two rows.
    const int ax = a % _cols, ay = a / _cols, bx = b % _cols, by = b / _cols;
    return std::abs(ax - bx) + std::abs(ay - by) == 1;
}

std::optional<int> StreetGraph::closest(eng::Vec2 p) const {
    if (_count == 0 || _cols == 0 || !std::isfinite(p.x) || !std::isfinite(p.y)) return std::nullopt;
    const int cx = std::clamp(int(std::floor(p.x / _step)), 0, _cols - 1);
    const int cy = std::clamp(int(std::floor(p.y / _step)), 0, std::max(0, _rows - 1));
    // Rings of cells round p's cell. A point found in ring r lies within
    // (r + 1) sqrt 2 cells; rings out to that distance may still hold a nearer one.
    std::optional<int> best;
    double best_d = std::numeric_limits<double>::infinity();
    const int max_r = std::max(_cols, _rows);
    int stop_at = max_r;
    for (int r = 0; r <= stop_at && r <= max_r; ++r) {
        for (int y = cy - r; y <= cy + r; ++y) {
            if (y < 0 || y >= _rows) continue;
            const bool edge_row = y == cy - r || y == cy + r;
            for (int x = cx - r; x <= cx + r; x += edge_row ? 1 : 2 * r) {
                if (x >= 0 && x < _cols && _in[size_t(y) * size_t(_cols) + size_t(x)]) {
                    const int id = y * _cols + x;
                    const double d = (point(id) - p).length();
                    if (d < best_d) {
                        best_d = d;
                        best = id;
                    }
                }
                if (r == 0) break;
            }
        }
        // Set once, at the first ring with a hit: a hit in ring 0 gives ceil(1.4143) + 1 = 3, so
        // rings 1 to 3 are still searched.
        if (best && stop_at == max_r) stop_at = int(std::ceil((r + 1) * 1.4143)) + 1;
    }
    return best;
}

std::vector<eng::Vec2> StreetGraph::path(eng::Vec2 from, eng::Vec2 to) const {
    const auto a = closest(from), b = closest(to);
    if (!a || !b) return {};
    // Breadth first over the four joins: every step is one cell long.
    std::vector<int> prev(_in.size(), -2);
    std::deque<int> open{*a};
    // In prev, -2 is a cell not seen yet and -1 the start, where the walk back below ends.
    prev[size_t(*a)] = -1;
    int reached = -1;
    int nearest = *a;
    double nearest_d = (point(*a) - to).length();
    while (!open.empty()) {
        const int id = open.front();
        open.pop_front();
        if (id == *b) {
            reached = id;
            break;
        }
        const double d = (point(id) - to).length();
        if (d < nearest_d) {
            nearest_d = d;
            nearest = id;
        }
        const int x = id % _cols, y = id / _cols;
        const int next[4] = {x > 0 ? id - 1 : -1, y > 0 ? id - _cols : -1, x + 1 < _cols ? id + 1 : -1,
                             y + 1 < _rows ? id + _cols : -1};
        for (int n : next)
            if (n >= 0 && _in[size_t(n)] && prev[size_t(n)] == -2) {
                prev[size_t(n)] = id;
                open.push_back(n);
            }
    }
    // Without a hit on the target the queue has run empty, so nearest was chosen from every cell
    // reachable from the start.
    const int end = reached >= 0 ? reached : nearest;
    std::vector<eng::Vec2> out;
    for (int id = end; id >= 0; id = prev[size_t(id)]) out.push_back(point(id));
    std::reverse(out.begin(), out.end());
    return out;
}
