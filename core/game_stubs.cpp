// Stand-ins for rules that live in their own files once written (goals, side
// quests, story choices, quota, the save writer). Each body here is the
// least that keeps the other rules honest; delete a stand-in when its real
// definition lands.
#include "core/game.hpp"

bool GameCore::save_game(bool /*capture_position*/) {
    ++save_requests;
    return true;
}

void GameCore::check_goals() {}

void GameCore::set_flag(const std::string& name) {
    flags.insert(name);
    check_goals();
}

int GameCore::green_count() const {
    int n = 0;
    for (const char* id : {"karang", "landai", "redam"}) {
        auto it = choices.find(id);
        if (it != choices.end() && it->second == "green") ++n;
    }
    return n;
}

int GameCore::side_tp() const { return 0; }

bool GameCore::side_finished(const std::string& /*id*/) const { return false; }

void GameCore::_setoran_check() {}

// Until the translation tables are wired in, every text is its English source.
std::string GameCore::t(const std::string& text) { return text; }
