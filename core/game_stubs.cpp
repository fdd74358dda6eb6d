// Stand-ins for operations that live in their own files once written (the
// save writer, translation, breadcrumbs). Each body here is the least that
// keeps the rules honest; delete a stand-in when its real definition lands.
#include "core/game.hpp"

bool GameCore::save_game(bool /*capture_position*/) {
    ++save_requests;
    return true;
}

void GameCore::crumb(const std::string& /*text*/) {}
