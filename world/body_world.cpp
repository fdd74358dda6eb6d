/*
 * Sends a body's sounds to Game, even from a bare world.
 */
#include "world/body_world.hpp"

#include "core/game.hpp"

void BodyWorld::play(const std::string& name, double vol_db) { Game.sfx(name, vol_db); }
