#pragma once
// The global Game as a program that just started leaves it, for a test's set-up
// and tear-down: no services or seams, the run reset (_reset_state), and the
// parts a reset keeps (the running program's switches, the sky, the player
// slot and settings, the save bookkeeping) back at their starting values. A
// test then puts in the fakes it needs.
//
// Services that start-up makes (input manager, touch controls, graphics) are
// freed by Game._end_services(); the text kit and asset caches are left to
// the text fixtures.
#include "core/game.hpp"

inline void fresh_game() {
    // The seams first, so the reset tells no film player of its own.
    static_cast<GameSeams&>(Game) = GameSeams{};
    static_cast<ProfileSeams&>(Game) = ProfileSeams{};
    Game._reset_state();
    static_cast<ProgramState&>(Game) = ProgramState{};
    static_cast<SkyState&>(Game) = SkyState{};
    static_cast<PlayerSlot&>(Game) = PlayerSlot{};
    static_cast<GameSettings&>(Game) = GameSettings{};
    static_cast<SaveBook&>(Game) = SaveBook{};
}
