#pragma once
// Spots of the isles that the scene plans stand the player on, found in the
// terrain kinds rather than fixed, so a picture keeps showing what it is
// named for when the layout moves: planks of the pier, a beach by shallow water.
#include <optional>
#include <vector>

#include "engine/core/math.hpp"

class Garden;

namespace isles_spots {

// The standable planks (kind 5) nearest a point, within `rmax` pixels.
std::optional<eng::Vec2> planks_near(Garden& g, eng::Vec2 at, double rmax = 60);
// A beach spot nearest a point, within `rmax` pixels: open dry ground
// (kind 2) to stand on, shallow water (kind 3) 30 pixels below and a little
// to the right, and nothing solid 20 pixels above, so the player stands at
// the water's edge with the sea in front, where its reflection falls.
bool is_beach(Garden& g, eng::Vec2 p);
std::optional<eng::Vec2> beach_near(Garden& g, eng::Vec2 at, double rmax = 400);

// The busiest view, staged alike by the busy-frame benchmark and the preset
// cost run, so both measure the same frame.
// The standing trees inside a rectangle.
int trees_in(const Garden& g, const eng::Rect2& view);
// The standing point whose canvas-sized view holds the most trees, on a
// 16 px grid (the first in reading order among equals); near the hut when
// there is none.
eng::Vec2 densest_view(Garden& g);
// Sets up to `n` trees nearest `at` on fire (those within a view of it, so
// every fire is in sight); the indices of those that caught.
std::vector<int> light_fires_near(Garden& g, eng::Vec2 at, int n);

}  // namespace isles_spots
