#pragma once
// The whole-canvas ink rectangle of the top layer: the screen fade of
// travel, sleep and films. Its opacity is Game._fade_alpha, so whoever
// fades tweens that one value. It takes no mouse input.
#include "engine/node/node.hpp"

class FadeRect : public eng::Node {
public:
    FadeRect();
    double alpha() const;
    void _draw(eng::Canvas& c) override;
};
