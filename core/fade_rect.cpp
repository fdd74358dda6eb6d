/*
 * Lays the ink colour over the game's canvas, reading the shared fade value afresh at each draw.
 */
#include "core/fade_rect.hpp"

#include <algorithm>

#include "core/game.hpp"
#include "engine/video/canvas.hpp"

FadeRect::FadeRect() : eng::Node("fade") {}

double FadeRect::alpha() const { return std::clamp(Game._fade_alpha, 0.0, 1.0); }

void FadeRect::_draw(eng::Canvas& c) {
    const double a = alpha();
    // With no fade, no rectangle is queued.
    if (a <= 0.0) return;
    eng::Color ink = GameCore::INK;
    ink.a = float(a);
    c.rect({0, 0, double(GameCore::VW), double(GameCore::VH)}, ink);
}
