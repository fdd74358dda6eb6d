#pragma once
// The "SAVED" badge surface of the top layer: a whole-canvas node that takes
// no mouse input and draws the badge of the autosave (Game._draw_saved)
// each frame while it shows.
#include "engine/node/node.hpp"

class SavedBadge : public eng::Node {
public:
    SavedBadge();
    void _draw(eng::Canvas& c) override;
};
