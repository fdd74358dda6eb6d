#include "core/saved_badge.hpp"

#include <algorithm>

#include "core/game.hpp"
#include "engine/video/canvas.hpp"

SavedBadge::SavedBadge() : eng::Node("saved_badge") {}

eng::Rect2 SavedBadge::box(int text_w) {
    const double w = text_w + 16;
    return {GameCore::VW - RIGHT_GAP - w, TOP, w, HEIGHT};
}

void SavedBadge::_draw(eng::Canvas& c) {
    // Hidden while no save is flashing and during films.
    const double op = Game._saved_alpha();
    if (op <= 0.0) return;
    const eng::Rect2 b = box(Game.text_width("SAVED"));
    auto with = [op](eng::Color col, double a) {
        col.a = float(a * op);
        return col;
    };
    c.rect(b, with(GameCore::INK, 0.6));
    // The disk: a cream square with an ink shutter at its top and a gold label below.
    const double ix = b.pos.x + 3, iy = b.pos.y + 3;
    c.rect({ix, iy, 7, 7}, with(GameCore::CREAM, 1.0));
    c.rect({ix + 2, iy, 3, 2}, with(GameCore::INK, 1.0));
    c.rect({ix + 1, iy + 4, 5, 3}, with(GameCore::GOLD, 1.0));
    Game.draw_text(c, b.pos.x + 13, b.pos.y + 3, "SAVED", with(GameCore::CREAM, 1.0));
}
