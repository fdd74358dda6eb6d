// The X11 error guard (see x11_guard.hpp).
#include "engine/app/x11_guard.hpp"

#include <SDL.h>
#include <SDL_syswm.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#if defined(SDL_VIDEO_DRIVER_X11) && __has_include(<X11/Xlib.h>)
#include <X11/Xlib.h>
#include <dlfcn.h>
#define ENG_X11_GUARD 1
#endif

namespace eng::x11_guard {

namespace {

std::atomic<bool> g_lost{false}, g_taken{false}, g_ran{false};
std::atomic<int> g_errors{0};
std::string g_what;
std::function<void()> g_on_lost;

#ifdef ENG_X11_GUARD
using ErrorHandler = int (*)(Display*, XErrorEvent*);
using IOErrorHandler = int (*)(Display*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
using SetIOErrorHandler = IOErrorHandler (*)(IOErrorHandler);
using GetErrorText = int (*)(Display*, int, char*, int);

Window g_window = 0;
GetErrorText g_error_text = nullptr;

int on_error(Display* d, XErrorEvent* e) {
    g_errors.fetch_add(1);
    // The window (or its drawable) is gone: every later call on it fails the same way.
    const bool ours = e->resourceid == g_window || e->error_code == BadWindow || e->error_code == BadDrawable;
    if (ours && !g_lost.load()) {
        char text[160] = "X error";
        if (g_error_text) g_error_text(d, e->error_code, text, int(sizeof text));
        char line[256];
        std::snprintf(line, sizeof line, "%s (request %d.%d, resource 0x%lx)", text, int(e->request_code),
                      int(e->minor_code), (unsigned long)e->resourceid);
        g_what = line;
        g_lost.store(true);
    }
    // Returning goes on; Xlib's own handler would have called exit() here.
    return 0;
}

int on_io_error(Display*) {
    // No X call can work any more, and Xlib ends the process once this
    // returns: save what can be saved, then end without the static
    // destructors that would run under the live frame (quick_exit runs
    // only the handlers registered for it).
    std::fputs("the connection to the X server was lost; the window is gone\n", stderr);
    std::fflush(stderr);
    run_on_lost();
    std::fflush(stdout);
    std::fflush(stderr);
    std::quick_exit(0);
}
#endif

}  // namespace

bool install(SDL_Window* window) {
#ifdef ENG_X11_GUARD
    if (!window) return false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    void* lib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!lib) lib = dlopen("libX11.so", RTLD_NOW | RTLD_NOLOAD);
    if (!lib) return false;
    auto set_error = reinterpret_cast<SetErrorHandler>(dlsym(lib, "XSetErrorHandler"));
    auto set_io_error = reinterpret_cast<SetIOErrorHandler>(dlsym(lib, "XSetIOErrorHandler"));
    g_error_text = reinterpret_cast<GetErrorText>(dlsym(lib, "XGetErrorText"));
    if (!set_error || !set_io_error) return false;
    g_window = info.info.x11.window;
    set_error(on_error);
    set_io_error(on_io_error);
    return true;
#else
    (void)window;
    return false;
#endif
}

bool take_lost(std::string* what) {
    if (!g_lost.load() || g_taken.exchange(true)) return false;
    if (what) *what = g_what;
    return true;
}

bool lost() { return g_lost.load(); }

void set_on_lost(std::function<void()> fn) { g_on_lost = std::move(fn); }

void run_on_lost() {
    // Once: a lost connection may follow a lost window.
    if (g_ran.exchange(true)) return;
    if (g_on_lost) g_on_lost();
}

int error_count() { return g_errors.load(); }

}  // namespace eng::x11_guard
