#pragma once
// Where the isles' big pictures meet the scene data: the numbers the scene
// data's "pondok" and "mill" entries must carry for the hut and mill images
// the bake draws. The world generator writes them from here, and the bake
// test holds the pictures to them.
namespace bake::isles {

// The hut ("pondok"): the picture's size and the pixel that sits on the
// hut's ground point (the data's anchor: top-left = point - anchor).
constexpr int HUT_W = 120, HUT_H = 96;
constexpr int HUT_AX = 63, HUT_AY = 92;

// The mill: two looks side by side, each MILL_FW wide; the foot (the front
// ground corner) sits at (MILL_OX, MILL_OY) of each look, so the data's
// entry is [x, y, MILL_OX, MILL_OY, MILL_FW].
constexpr int MILL_FW = 150, MILL_H = 146;
constexpr int MILL_OX = 86, MILL_OY = 142;

}  // namespace bake::isles
