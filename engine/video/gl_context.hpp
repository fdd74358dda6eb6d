#pragma once
// An OpenGL 3.3 core context through SDL. Tests and tools make a hidden window
// for it; the app layer sets the attributes before creating its own window and
// then attaches a context to that window.
//
// Without a usable display (no DISPLAY, or the X server refuses GL) the hidden
// kind retries with SDL's "offscreen" video driver, which gives a real context
// on Mesa's llvmpipe.
#include <memory>
#include <string>

struct SDL_Window;

namespace eng {

class GLContext {
public:
    ~GLContext();
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    // Sets the SDL GL attributes (3.3 core, double buffer, 8-bit RGBA, no depth).
    // Call after SDL_Init(SDL_INIT_VIDEO) and before SDL_CreateWindow.
    static void set_attributes();
    // A hidden w x h window with its context, made current. nullptr and the
    // reason when no context can be had.
    static std::unique_ptr<GLContext> create_hidden(int w = 64, int h = 64, std::string* err = nullptr);
    // A context for a window the caller made with SDL_WINDOW_OPENGL (after
    // set_attributes). The window stays the caller's.
    static std::unique_ptr<GLContext> attach(SDL_Window* window, std::string* err = nullptr);

    void make_current();
    SDL_Window* window() const { return window_; }
    // "llvmpipe", "Mesa Intel(R) ..." and so on.
    std::string renderer() const;
    std::string version() const;
    // Sync to the display's refresh: 1 on, 0 off, -1 adaptive (falls back to on).
    bool set_swap_interval(int interval);
    void swap();

private:
    GLContext() = default;
    SDL_Window* window_ = nullptr;
    void* ctx_ = nullptr;
    bool owns_window_ = false;
    bool owns_video_ = false;
};

}  // namespace eng
