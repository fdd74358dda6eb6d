#pragma once
// Where the isles' big pictures meet the scene data: the numbers the scene
// data's "pondok" and "mill" entries must carry for the hut and mill images
// the bake draws. The world generator writes them from here, and the bake
// test holds the pictures to them.
namespace bake::isles {

// The hut ("pondok"): the picture's size and the pixel that sits on the
// hut's ground point (the data's anchor: top-left = point - anchor).
constexpr int HUT_W = 128, HUT_H = 108;
constexpr int HUT_AX = 62, HUT_AY = 104;

// The mill: two looks side by side, each MILL_FW wide; the foot (the front
// ground corner) sits at (MILL_OX, MILL_OY) of each look, so the data's
// entry is [x, y, MILL_OX, MILL_OY, MILL_FW].
constexpr int MILL_FW = 152, MILL_H = 152;
constexpr int MILL_OX = 88, MILL_OY = 148;

}  // namespace bake::isles
