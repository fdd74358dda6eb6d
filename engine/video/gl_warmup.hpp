#pragma once
// The GL driver made ready on a thread of its own while the video system and
// the window start. Loading the driver (for a software renderer, a whole
// compiler), and making its first context, costs a few tens of milliseconds
// the first time in a process and little after: a second connection to the
// X server does that once beside the window's set-up, and stays until the
// window's own context is made, so the driver is not unloaded meanwhile.
//
// Nothing of it is drawn or shown; where there is no X display (or the video
// system was asked for another one) it does nothing.
namespace eng::gl_warmup {

// Starts the work, unless it runs already.
void start();
// The window's context is made: the second connection goes, waiting for the
// work if it is still running. Safe without a start.
void finish();
// start() began work that finish() has not ended yet (for tests).
bool running();

}  // namespace eng::gl_warmup
