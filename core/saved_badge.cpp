#include "core/saved_badge.hpp"

#include <algorithm>

#include "core/game.hpp"

SavedBadge::SavedBadge() : eng::Node("saved_badge") {}

void SavedBadge::_draw(eng::Canvas& c) { Game._draw_saved(c); }

void GameCore::_draw_saved(eng::Canvas& ci) {
    if (save_fail_flash > 0.0 && !_film_playing()) {
        // The same place as "SAVED", in warning red, held a few seconds.
        const double a =
            std::clamp(std::min(save_fail_flash / 0.4, (SAVE_FAIL_FLASH_S - save_fail_flash) / 0.2), 0.0, 1.0);
        const double w = text_width("SAVE FAILED") + 8;
        const double x = VW - 8 - w, y = 232;
        ci.push_modulate(eng::Color(1, 1, 1, float(a)));
        ci.rect({x, y, w, 13}, eng::Color::hex("a82a22"));
        draw_text(ci, x + 4, y + 2, "SAVE FAILED", CREAM);
        ci.pop_modulate();
        return;
    }
    const double a = _saved_alpha();
    if (a <= 0.0) return;
    const double w = text_width("SAVED") + 16;
    const double x = VW - 8 - w;
    const double y = 232;
    ci.push_modulate(eng::Color(1, 1, 1, float(a)));
    eng::Color box = INK;
    box.a = 0.6f;
    ci.rect({x, y, w, 13}, box);
    // A small disk: cream body, ink shutter at the top, gold label below.
    ci.rect({x + 3, y + 3, 7, 7}, CREAM);
    ci.rect({x + 5, y + 3, 3, 2}, INK);
    ci.rect({x + 4, y + 6, 5, 3}, GOLD);
    draw_text(ci, x + 13, y + 2, "SAVED", CREAM);
    ci.pop_modulate();
}
