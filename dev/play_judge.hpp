#pragma once
// What the play checks judge, apart from the live game so tests can give
// their own: who is covered by scenery, where to stand beside someone, the
// hour of the people check, the worker spots round the mill, and a round's
// verdict line.
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace play_judge {

// An occluder as the people check reads it: its rectangle, its sort line
// and the scene's switch.
struct Cover {
    eng::Rect2 rect;
    double sort_y = 0.0;
    bool on = true;
};

// Occluders that would draw over a person standing with the feet at p:
// switched on, sorted in front (their line below the feet) and with a
// rectangle grown by 4 pixels meeting the person's 14 by 18 box.
int covering(const std::vector<Cover>& covers, eng::Vec2 p);

// The first standable point beside p on rings of 20, 24 ... 56 pixels in
// eight directions (the vertical part halved), or 14 pixels below p.
eng::Vec2 beside(eng::Vec2 p, const std::function<bool(eng::Vec2)>& can_stand);

// The hour in JAM: 10 when it is missing or empty; a value that is not an
// hour of 0 to 24 gives 10 and a line in `bad`.
double hour_of(const char* jam, std::string& bad);

// Which points of a box one can walk to from `start`: a flood fill over
// cells of `cell` pixels, each standable at its centre, four ways. Points
// outside the box are never joined.
std::function<bool(eng::Vec2)> joined(eng::Vec2 start, eng::Rect2 box, double cell,
                                      const std::function<bool(eng::Vec2)>& can_stand);

// The 32 points the worker check starts its carriers from: beside the
// standing palms near the mill door (shuffled, at most 16), then random
// standable points round the door. `can_stand` should also refuse points
// cut off from the mill (an isle whose bridge is not built), which no
// worker could be at. Fewer when the search runs out of tries.
std::vector<eng::Vec2> worker_spots(eng::Vec2 door, const std::vector<eng::Vec2>& palms,
                                    const std::function<bool(eng::Vec2)>& can_stand, std::mt19937& rng);

// One round of the worker check: arrival seconds (-1 for none) and the
// longest stuck time; it passes when all arrived and none stuck over 1.5 s.
struct Round {
    int n = 0;
    bool capped = false;
    std::vector<double> arrived;
    double stuck_max = 0.0;
    bool passed() const;
    std::string line() const;
};

}  // namespace play_judge
