#pragma once
// The harbour city's street graph for the guide: one point per 8 px cell of
// the map where a body may stand, joined to its standable left and upper
// neighbours. It is built lazily, a row at a time, and a build step stops
// after the first row that ends past its time budget, so the cost spreads
// over frames. Paths run between the graph points nearest to their ends; a
// target that cannot be reached gives the path to the reachable point
// nearest to it.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/math.hpp"

class StreetGraph {
public:
    using StandTest = std::function<bool(eng::Vec2)>;
    // Microseconds of a clock that never goes back.
    using Clock = std::function<int64_t()>;

    // An empty graph for a map of w by h pixels in cells of `step` pixels.
    void reset(int w, int h, int step = 8);
    // Scans rows from where the last step stopped; stops once a row ends
    // `budget_us` or more after the step began. True when every row is in.
    bool build_step(const StandTest& stand, const Clock& now_us, int64_t budget_us);
    bool done() const { return _row >= _rows; }
    int rows_done() const { return _row; }
    int rows() const { return _rows; }
    int cols() const { return _cols; }
    size_t point_count() const { return _count; }
    bool has(int id) const { return id >= 0 && size_t(id) < _in.size() && _in[size_t(id)]; }
    // The cell's point: its middle.
    eng::Vec2 point(int id) const;
    // The graph point nearest to p (plain distance); none in an empty graph.
    std::optional<int> closest(eng::Vec2 p) const;
    // Points from the graph point nearest `from` to the one nearest `to`, or
    // to the reachable point nearest `to` when that one is cut off.
    std::vector<eng::Vec2> path(eng::Vec2 from, eng::Vec2 to) const;
    // The joins of a point (left, up, right, down), for the tests.
    bool joined(int a, int b) const;

    // The default clock: the steady clock in microseconds.
    static int64_t steady_us();

private:
    int _step = 8, _cols = 0, _rows = 0, _row = 0;
    size_t _count = 0;
    std::vector<uint8_t> _in;
};
