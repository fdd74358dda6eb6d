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
        // Another test's window mapping over ours takes the focus, and a lost
        // focus lets go of every held key: a scripted hold would end early.
        case SDL_WINDOWEVENT:
            if (e->window.event == SDL_WINDOWEVENT_FOCUS_LOST || e->window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                return e->window.windowID == 0;
            return 1;
        default: return 1;
    }
}

}  // namespace

SyntheticInputOnly::SyntheticInputOnly() { SDL_SetEventFilter(only_pushed, nullptr); }
SyntheticInputOnly::~SyntheticInputOnly() { SDL_SetEventFilter(nullptr, nullptr); }

}  // namespace testing_doubles
