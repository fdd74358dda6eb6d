// Start-up makes the input manager and, once its scheme is known, the touch
// controls.
#include "core/game.hpp"
#include "engine/app/app.hpp"
#include "engine/input/input.hpp"
#include "services/touch_controls.hpp"
#include "services/input_manager.hpp"

InputManager* GameProgram::make_input_manager() {
    if (inp) return inp;
    inp = add_child<InputManager>();
    // settings.cfg keeps its "keys" and "touch" sections.
    Game._cfg_input = inp;
    connect(inp->scheme_changed, [this](const std::string& s) {
        use_pad = s == "pad";
        use_touch = s == "touch";
    });
    // A phone starts in the touch scheme without a signal.
    use_touch = inp->use_touch();
    use_pad = inp->scheme == "pad";
    return inp;
}

void GameProgram::_start_touch() {
    if (touch) return;
    touch = add_child<TouchControls>();
    eng::App* app = eng::App::current();
    eng::Input* input = app ? &app->input() : eng::Input::current();
    // Connected after the input manager, so a first touch has already
    // switched the scheme when the controls look at it.
    if (input) touch->attach(*input, inp);
}
