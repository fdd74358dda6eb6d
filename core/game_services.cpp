// What Game forwards to its service children.
#include "core/game.hpp"
#include "services/crash_log.hpp"

void GameCore::crumb(const std::string& text) {
    if (crashlog) crashlog->crumb(text);
}
