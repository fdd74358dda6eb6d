#include "synthetic_input.hpp"

#include <SDL.h>

namespace testing_doubles {
namespace {

int only_pushed(void*, SDL_Event* e) {
    switch (e->type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: return e->key.windowID == 0;
        case SDL_TEXTINPUT: return e->text.windowID == 0;
        case SDL_MOUSEMOTION: return e->motion.windowID == 0;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return e->button.windowID == 0;
        case SDL_MOUSEWHEEL: return e->wheel.windowID == 0;
        default: return 1;
    }
}

}  // namespace

SyntheticInputOnly::SyntheticInputOnly() { SDL_SetEventFilter(only_pushed, nullptr); }
SyntheticInputOnly::~SyntheticInputOnly() { SDL_SetEventFilter(nullptr, nullptr); }

}  // namespace testing_doubles
