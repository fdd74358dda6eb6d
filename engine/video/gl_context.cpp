/*
 * Creates an OpenGL context through SDL, on a hidden window of its own or on a window the caller
 * made, and refuses one below version 3.3. Both ways end in a GLContext whose two ownership flags
 * tell the destructor how much to tear down: the context goes in either case, the window and the
 * SDL video subsystem only when they were created here. Failures come back as a null pointer with
 * the reason in err, after undoing what the attempt had set up.
 */
#include "engine/video/gl_context.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>

namespace eng {

namespace {

bool context_is_usable() {
    // A context below 3.3 (some drivers ignore the request) cannot run our shaders.
    int major = 0, minor = 0;
    // Asks the context that is current, so SDL_GL_MakeCurrent must have run before.
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    return major > 3 || (major == 3 && minor >= 3);
}

// One attempt at window plus context. win_out and ctx_out are written on success alone. On failure
// each step unwinds the earlier ones, including a video subsystem started here, which is why
// create_hidden can start SDL again with another driver. A subsystem that was already running is
// left running.
bool try_hidden(int w, int h, std::string& why, bool& owns_video, SDL_Window*& win_out, void*& ctx_out) {
    owns_video = false;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            why = std::string("SDL video: ") + SDL_GetError();
            return false;
        }
        owns_video = true;
    }
    // SDL reads these attributes when it creates the window and the context, so setting them later
    // would have no effect on either.
    GLContext::set_attributes();
    SDL_Window* win = SDL_CreateWindow("gl", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h,
                                       SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!win) {
        why = std::string("SDL window: ") + SDL_GetError();
        if (owns_video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_GLContext ctx = SDL_GL_CreateContext(win);
    if (!ctx) {
        why = std::string("GL context: ") + SDL_GetError();
        SDL_DestroyWindow(win);
        if (owns_video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_GL_MakeCurrent(win, ctx);
    if (!context_is_usable()) {
        why = std::string("GL 3.3 core not available, got ") +
              reinterpret_cast<const char*>(glGetString(GL_VERSION));
        SDL_GL_DeleteContext(ctx);
        SDL_DestroyWindow(win);
        if (owns_video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    win_out = win;
    ctx_out = ctx;
    return true;
}

}  // namespace

GLContext::~GLContext() {
    // Undone in reverse order of creation: the context, then the window it was made for, then the
    // subsystem under both.
    if (ctx_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(ctx_));
    if (window_ && owns_window_) SDL_DestroyWindow(window_);
    if (owns_video_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // Nothing else of SDL in use: let it release its own helpers (D-Bus and the like).
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
}

void GLContext::set_attributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    // Neither depth nor stencil is asked for: GLPainter turns the depth test off and relies on
    // drawing order.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

std::unique_ptr<GLContext> GLContext::create_hidden(int w, int h, std::string* err) {
    std::string why;
    bool owns_video = false;
    SDL_Window* win = nullptr;
    void* ctx = nullptr;
    try_hidden(w, h, why, owns_video, win, ctx);
    // The offscreen driver needs no display; only worth trying when this
    // process started the video subsystem and nobody chose a driver.
    if (!win && !SDL_WasInit(SDL_INIT_VIDEO) && !std::getenv("SDL_VIDEODRIVER")) {
        // The second attempt overwrites why, so the first reason is kept to report both.
        std::string first = why;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        try_hidden(w, h, why, owns_video, win, ctx);
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
        if (!win) why = first + "; offscreen: " + why;
    }
    if (!win) {
        if (err) *err = why;
        return nullptr;
    }
    std::unique_ptr<GLContext> c(new GLContext());
    c->window_ = win;
    c->ctx_ = ctx;
    c->owns_window_ = true;
    c->owns_video_ = owns_video;
    return c;
}

std::unique_ptr<GLContext> GLContext::attach(SDL_Window* window, std::string* err) {
    if (!window) {
        if (err) *err = "no window";
        return nullptr;
    }
    SDL_GLContext ctx = SDL_GL_CreateContext(window);
    if (!ctx) {
        if (err) *err = std::string("GL context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(window, ctx);
    if (!context_is_usable()) {
        if (err) *err = std::string("GL 3.3 core not available, got ") +
                        reinterpret_cast<const char*>(glGetString(GL_VERSION));
        SDL_GL_DeleteContext(ctx);
        return nullptr;
    }
    // Both ownership flags keep their default of false, so destroying this object deletes the
    // context and leaves the caller's window and SDL running.
    std::unique_ptr<GLContext> c(new GLContext());
    c->window_ = window;
    c->ctx_ = ctx;
    return c;
}

void GLContext::make_current() { SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(ctx_)); }

std::string GLContext::renderer() const {
    const GLubyte* s = glGetString(GL_RENDERER);
    return s ? reinterpret_cast<const char*>(s) : "";
}

std::string GLContext::version() const {
    const GLubyte* s = glGetString(GL_VERSION);
    return s ? reinterpret_cast<const char*>(s) : "";
}

bool GLContext::set_swap_interval(int interval) {
    if (SDL_GL_SetSwapInterval(interval) == 0) return true;
    // Only a refused -1 gets a second try with 1; true then means that plain sync is on.
    return interval == -1 && SDL_GL_SetSwapInterval(1) == 0;
}

void GLContext::swap() { SDL_GL_SwapWindow(window_); }

}  // namespace eng
