// Stand-ins for operations that live in their own files once written (the
// breadcrumbs). Each body here is the least that
// keeps the rules honest; delete a stand-in when its real definition lands.
#include "core/game.hpp"

void GameCore::crumb(const std::string& /*text*/) {}
