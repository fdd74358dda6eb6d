#pragma once
// Keeps X11 errors from ending the program behind the game's back. Xlib's
// own handlers print the error and call exit() from inside whatever X call
// met it (a buffer swap, a window query), which tears the program's static
// objects down under a running frame: a window destroyed by another client
// (a window manager's close gone wrong, a kill tool) then ended in heap
// corruption. With the guard an error on the game's window marks the window
// lost, and the app ends the run through its ordinary way out; a lost
// connection to the X server, after which no X call can work, runs the
// lost-window hook (the game saves) and ends the process through
// quick_exit, without tearing anything down. On any other video driver the guard does nothing.
#include <functional>
#include <string>

struct SDL_Window;

namespace eng::x11_guard {

// Installs the handlers for the window's X display (SDL's own libX11, found
// among the loaded libraries); false when the window is not an X11 one.
bool install(SDL_Window* window);
// True once, after the first X error that named the window or its drawable;
// the error's text in `what`.
bool take_lost(std::string* what = nullptr);
// Whether the window was lost at all (taken or not).
bool lost();
// What the game does when its window is lost (it saves): the app calls it
// before it ends the run, and so does a lost connection before the process ends.
void set_on_lost(std::function<void()> fn);
void run_on_lost();
// The X errors met so far (tests read it).
int error_count();

}  // namespace eng::x11_guard
