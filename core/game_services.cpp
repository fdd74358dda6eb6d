// What Game forwards to its service children.
#include "core/game_program.hpp"
#include "services/crash_log.hpp"

void GameProgram::crumb(const std::string& text) {
    if (crashlog) crashlog->crumb(text);
}
