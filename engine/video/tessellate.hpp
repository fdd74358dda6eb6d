#pragma once
// Triangles for the painter's filled polygons: a fan for convex outlines, ear
// clipping for the rest. Works in either winding; repeated closing points and
// collinear points are fine.
#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"

namespace eng {

// Appends index triples into pts to out. False (and nothing appended) for
// fewer than three points or an outline of no area.
bool triangulate_polygon(const std::vector<Vec2>& pts, std::vector<uint32_t>& out);

}  // namespace eng
