// The GL driver made ready beside the window's set-up (see gl_warmup.hpp).
#include "engine/video/gl_warmup.hpp"

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#if __has_include(<X11/Xlib.h>) && __has_include(<GL/glx.h>)
#include <X11/Xlib.h>
#include <GL/glx.h>
#include <dlfcn.h>
#define ENG_GL_WARMUP 1
#endif

namespace eng::gl_warmup {

namespace {

std::mutex g_mu;
std::condition_variable g_cv;
std::thread g_thread;
bool g_started = false;
bool g_release = false;

#ifdef ENG_GL_WARMUP
// Only where the video system will open an X display and load the usual
// GL library: another driver or library asked for by name is left alone.
bool wanted() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return false;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && *driver && std::strcmp(driver, "x11") != 0) return false;
    return true;
}

const char* gl_library() {
    const char* lib = std::getenv("SDL_OPENGL_LIBRARY");
    return lib && *lib ? lib : "libGL.so.1";
}

void work() {
    // Both libraries stay loaded for the process: the video system loads
    // the same ones by name, so these opens are the ones it then finds.
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    void* gl = x11 ? dlopen(gl_library(), RTLD_NOW | RTLD_LOCAL) : nullptr;
    using OpenDisplay = Display* (*)(const char*);
    using CloseDisplay = int (*)(Display*);
    using DefaultScreenOf = int (*)(Display*);
    using QueryExtensions = const char* (*)(Display*, int);
    auto open_display = x11 ? reinterpret_cast<OpenDisplay>(dlsym(x11, "XOpenDisplay")) : nullptr;
    auto close_display = x11 ? reinterpret_cast<CloseDisplay>(dlsym(x11, "XCloseDisplay")) : nullptr;
    auto default_screen = x11 ? reinterpret_cast<DefaultScreenOf>(dlsym(x11, "XDefaultScreen")) : nullptr;
    auto query = gl ? reinterpret_cast<QueryExtensions>(dlsym(gl, "glXQueryExtensionsString")) : nullptr;
    Display* d = open_display && close_display && default_screen && query ? open_display(nullptr) : nullptr;
    // Asking the screen's GLX extensions loads its driver and sets up the
    // driver's screen; a query, so no X error can come of it.
    if (d) query(d, default_screen(d));
    std::unique_lock lk(g_mu);
    g_cv.wait(lk, [] { return g_release; });
    lk.unlock();
    if (d) close_display(d);
}
#endif

}  // namespace

void start() {
#ifdef ENG_GL_WARMUP
    std::lock_guard lk(g_mu);
    if (g_started || !wanted()) return;
    g_started = true;
    g_release = false;
    g_thread = std::thread(work);
#endif
}

void finish() {
    {
        std::lock_guard lk(g_mu);
        if (!g_started) return;
        g_release = true;
    }
    g_cv.notify_all();
    if (g_thread.joinable()) g_thread.join();
    std::lock_guard lk(g_mu);
    g_started = false;
}

bool running() {
    std::lock_guard lk(g_mu);
    return g_started;
}

}  // namespace eng::gl_warmup
