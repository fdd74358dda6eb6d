// Creation of the input manager, start-up step 3.
#include "core/game.hpp"

InputManager* GameCore::make_input_manager() {
    if (inp) return inp;
    inp = add_child<InputManager>();
    // settings.cfg keeps its "keys" and "touch" sections.
    _cfg_input = inp;
    connect(inp->scheme_changed, [this](const std::string& s) {
        use_pad = s == "pad";
        use_touch = s == "touch";
    });
    // A phone starts in the touch scheme without a signal.
    use_touch = inp->use_touch();
    use_pad = inp->scheme == "pad";
    return inp;
}
