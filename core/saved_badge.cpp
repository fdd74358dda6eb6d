#include "core/saved_badge.hpp"

#include "core/game.hpp"

SavedBadge::SavedBadge() : eng::Node("saved_badge") {}

void SavedBadge::_draw(eng::Canvas& c) { Game._draw_saved(c); }
