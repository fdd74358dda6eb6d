// Game's maker of the developer run driver for --shot=.
#include "core/game.hpp"
#include "dev/dev_shot.hpp"
#include "engine/app/app.hpp"

std::unique_ptr<eng::Node> GameProgram::_make_dev_shot(const std::string& dir, bool log_on) {
    // Developer runs step at a fixed rate, so their frames and pictures do
    // not depend on the machine; --fixed-fps, when given, names the rate.
    if (eng::App* app = eng::App::current(); app && app->fixed_fps() <= 0) app->set_fixed_fps(dev_shot::FPS);
    return std::make_unique<dev_shot>(dir, log_on);
}
