#pragma once
// The "SAVED" badge of the top layer: a small box with a disk icon at the
// right edge, shown for the 1.8 s of Game.saved_flash (not during films).
#include "engine/core/math.hpp"
#include "engine/node/node.hpp"

class SavedBadge : public eng::Node {
public:
    static constexpr double TOP = 232;
    static constexpr double HEIGHT = 13;
    static constexpr double RIGHT_GAP = 8;

    SavedBadge();
    // The box as drawn for a text of this width.
    static eng::Rect2 box(int text_w);
    void _draw(eng::Canvas& c) override;
};
