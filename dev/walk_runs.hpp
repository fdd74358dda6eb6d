#pragma once
// The walk runs' work, apart from the driver: the seeded random walk with
// its trap test, the walk along fixed routes, the flood-fill reach map, the
// collision map, and the spot list of the environment.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dev/walk_world.hpp"
#include "engine/core/math.hpp"
#include "engine/image/image.hpp"

namespace walk_runs {

// Eight directions in screen axes, y down, from east round by south.
extern const eng::Vec2 DIRS[8];
// One frame of walking in direction d: flattened by 0.75 in y, 1.25 pixels long.
eng::Vec2 walk_step(eng::Vec2 d);
// "(x, y)" rounded to whole pixels.
std::string pt(eng::Vec2 p);

// The random walk: its "INSIDE SOLID" lines in the order found, then the
// summary line. Trapped players go back to `spawn`.
std::vector<std::string> fuzz(WalkWorld& w, int steps, eng::Vec2 spawn);

struct RoutePoint {
    std::string name;
    eng::Vec2 p;
};
// The walk from each point to the next, one line a leg. `tiles` turns a
// world point into fractional tiles for the lines of a leg not reached
// (nothing in a world without tiles).
std::vector<std::string> routes(WalkWorld& w, const std::vector<RoutePoint>& pts,
                                const std::function<std::optional<eng::Vec2>(eng::Vec2)>& tiles = {});

// The flood fill from `start` over cells of `cs` pixels: green where the
// start reaches, red where one could stand but the start does not reach.
struct Reach {
    eng::Image img;
    int reached = 0, cut = 0;
    std::string line() const;
};
Reach reach(WalkWorld& w, eng::Vec2 start, int cs);

// White where one can stand, cells of 2 pixels.
eng::Image coll_map(WalkWorld& w);

// One item of the spot list: name:x,y,hour[,preset].
struct Spot {
    std::string name;
    eng::Vec2 p;
    double hour = 0.0;
    int preset = -1;   // none: the preset before stays
};
// The items of the list in order; each bad one gives a line in `bad` and is left out.
std::vector<Spot> parse_spots(const std::string& text, int ww, int wh, std::vector<std::string>& bad);

}  // namespace walk_runs
