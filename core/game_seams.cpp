// Seams of start-up and the frame loop to services whose own code is still
// being written: each body is the least that lets the game run without the
// service. When a service lands, its real definition replaces the stand-in
// here (delete the stand-in in the same change).

#include "core/game.hpp"
