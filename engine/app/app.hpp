#pragma once
// The application: engine options, the window with its OpenGL 3.3 context
// (or a headless run), and the frame loop that drives input, the object
// tree, sound and drawing.
//
// One frame:
//   1. SDL's events are pumped: window events
//      answered here, input events translated (window positions onto the
//      canvas through the current stretch) and parsed into Input
//   2. queued input events go to the tree (after Input::seen, which may
//      mark them handled)
//   3. SceneTree::step(delta)
//   4. the sound device updates (streams, fades, bus changes)
//   5. the tree draws into the canvas; the frame renderer draws it pass by
//      pass (layer ranges, frame_renderer.hpp) into pictures of the canvas
//      size times the window's whole scale, then the last picture is
//      stretched into the window (fit_canvas); frame_drawn is emitted; the
//      buffers swap
//   6. input starts the next frame, so events made between frames count
//      as "just" in the frame that follows
// delta comes from SDL's performance counter, limited to MAX_DELTA; it is a
// fixed 1/N s with --fixed-fps N, and 1/60 s in headless runs.
//
// Headless (--headless, or no display, or no OpenGL): no window, the null
// painter, no sound device; the loop runs as fast as it can.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/app_options.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/core/log.hpp"
#include "engine/core/signal.hpp"
#include "engine/image/image.hpp"
#include "engine/input/input.hpp"
#include "engine/input/sdl_input.hpp"
#include "engine/node/scene_tree.hpp"
#include "engine/video/canvas.hpp"
#include "engine/video/frame_renderer.hpp"
#include "engine/video/painter.hpp"
#include "engine/video/render_target.hpp"
#include "engine/video/stretch.hpp"

struct SDL_Window;

namespace eng {

class GLContext;

struct AppConfig {
    std::string title;          // the window title, given by the program
    int canvas_w = 640, canvas_h = 360;
    int window_w = 1280, window_h = 720;
    int min_w = 640, min_h = 360;
    bool resizable = true;
    bool fullscreen = false;
    bool vsync = true;
    int fps_cap = 0;            // 0: no cap beyond vsync
    bool audio = true;          // open the sound device (never in headless runs)
    std::string assets_dir;     // assets root when --assets is not given ("" leaves it)
    Color clear_color{0, 0, 0, 1};
    // The passes of every frame (frame_renderer.hpp): the world, its
    // post-processing, the screen layers and the film layers.
    std::vector<RenderPass> passes = FrameRenderer::world_then_screen();
    // Pictures are drawn at the window's whole scale of the canvas (so that
    // positions snapped to screen pixels show), at most this: above it, at
    // the largest whole scale that divides the window's, so the stretch
    // stays whole. 1 draws at canvas size and leaves the rest to the stretch.
    int render_scale_max = 4;
};

class App {
public:
    static constexpr double MAX_DELTA = 0.1;
    static constexpr double HEADLESS_STEP = 1.0 / 60.0;
    static constexpr int WATCHDOG_EXIT_CODE = 2;
    // A wrong engine option that stops the run (options().errors) ends it
    // with this code before the first frame.
    static constexpr int BAD_OPTION_EXIT_CODE = 2;

    App(int argc, const char* const* argv);
    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;
    static App* current();   // the App made last and still alive

    const AppOptions& options() const { return opts_; }
    const std::vector<std::string>& user_args() const { return opts_.user_args; }

    // Opens the window (or goes headless), the painter and the sound
    // device. Never fails: anything that cannot start falls back to headless
    // or silence with a log line.
    void init(const AppConfig& cfg = {});
    // Makes the first scene current: the one --scene= names when the tree
    // has it registered, else `default_name` (an unknown --scene= is logged).
    // Null when neither is registered.
    Node* start_scene(const std::string& default_name);
    // Runs frames until quit (or the watchdog); the exit code. With a wrong
    // engine option (options().ok() false) no frame runs at all.
    int run();
    // One frame of `delta` seconds (run calls it; tests drive it directly).
    void step_frame(double delta);
    // Ends the run after the current frame with this exit code.
    void quit(int code = 0);
    bool quitting() const { return quit_; }
    int exit_code() const { return exit_code_; }
    uint64_t frames() const { return frames_; }
    // The delta the next frame gets when the clock is not used, 0 otherwise.
    double fixed_step() const;
    // Steps every later frame by exactly 1/fps s, as --fixed-fps does (a run
    // that must not depend on the machine's speed); 0 goes back to the clock.
    void set_fixed_fps(int fps);
    int fixed_fps() const { return opts_.fixed_fps; }

    bool headless() const { return window_ == nullptr; }
    // A window was wanted (no --headless) but there was no display to open it on.
    bool no_display() const { return no_display_; }
    SceneTree& tree() { return tree_; }
    Input& input() { return input_; }
    SdlInput& devices() { return devices_; }
    AudioDevice& audio() { return audio_; }
    Canvas& canvas() { return canvas_; }
    Painter& painter() { return *painter_; }
    Vec2 canvas_size() const { return {double(canvas_.width()), double(canvas_.height())}; }

    // --- window ---------------------------------------------------------------
    void set_fullscreen(bool on);
    bool is_fullscreen() const;
    void toggle_fullscreen() { set_fullscreen(!is_fullscreen()); }
    void set_vsync(bool on);
    bool vsync() const { return vsync_; }
    void set_fps_cap(int fps) { fps_cap_ = fps > 0 ? fps : 0; }
    int fps_cap() const { return fps_cap_; }
    Vec2 window_size() const;    // the canvas size when headless
    void set_window_size(int w, int h);
    void set_min_window_size(int w, int h);
    Vec2 display_size() const;   // the desktop of the window's display; (0, 0) when headless
    // The part of the window's display that windows may use (without task
    // bars and docks), in screen coordinates; empty when headless.
    Rect2 display_usable_area() const;
    void set_window_position(int x, int y);
    std::string adapter_name() const;   // GL_RENDERER; "" when headless
    void set_title(const std::string& title);
    // Where and how big the canvas shows in the window (drawable pixels).
    const StretchResult& stretch() const { return stretch_; }

    // --- hooks for the game ---------------------------------------------------
    // With quit_on_close the close button ends the run; without it only
    // close_requested is emitted and the game decides.
    bool quit_on_close = true;
    Signal<> close_requested;
    Signal<bool> focus_changed;          // true: gained
    Signal<bool> background_changed;     // true: sent to the background (phones)
    // SIGTERM or SIGINT came (a logout, a shutdown, Ctrl+C): the session is
    // ending and no one will answer a question. Emitted once, at the start of
    // the next frame; the run then ends with exit code 0 unless a handler
    // already quit it.
    Signal<> terminate_requested;
    // The signal handlers that ask for it (init installs them; tests may too).
    static void catch_end_signals();
    // Whether an end signal came and has not been answered yet; for tests.
    static bool end_signal_pending();
    Signal<int, int> window_resized;     // new window size
    // The picture of this frame is complete (capture() gives it) and not yet shown.
    Signal<> frame_drawn;
    // The final picture of the last frame, canvas-sized (a picture drawn at a
    // larger scale is averaged down, each block of scale x scale pixels one).
    Image capture();
    // The same at the scale it was drawn.
    Image capture_full();
    FrameRenderer& renderer() { return renderer_; }
    // The whole scale the last frame was drawn at.
    int render_scale() const { return renderer_.scale(); }
    void set_render_scale_max(int s) { cfg_.render_scale_max = std::max(1, s); }
    // Every pass drawn at the canvas size, whatever the window: only the
    // final picture is stretched. The cheapest frame on a software renderer
    // (a quarter of the pixels in a 1280x720 window), for the lowest levels.
    void set_canvas_size_passes(bool on) { canvas_size_passes_ = on; }
    bool canvas_size_passes() const { return canvas_size_passes_; }
    // Where the app's own log lines go, the painter's included; the engine
    // log (log.hpp) when unset. Refused options were logged before the game
    // could set this: options().messages keeps them.
    std::function<void(const std::string&)> on_error;

private:
    void log_line(const std::string& s, log::Kind kind = log::Kind::Error, std::string_view where = "app",
                  const std::source_location& loc = std::source_location::current()) const;
    void init_window(const AppConfig& cfg);
    void init_pads();
    void pump_events();
    void render();
    void update_viewport();
    void pace(uint64_t frame_start);
    void shutdown();

    AppOptions opts_;
    AppConfig cfg_;
    Input input_;
    SdlInput devices_;
    AudioDevice audio_;
    SceneTree tree_;
    Canvas canvas_;
    Canvas final_;   // the picture stretched into the window
    FrameRenderer renderer_;
    std::unique_ptr<Painter> painter_;
    std::unique_ptr<GLContext> gl_;
    SDL_Window* window_ = nullptr;
    bool sdl_video_ = false;
    bool no_display_ = false;
    bool inited_ = false;
    bool pads_inited_ = false;
    bool quit_ = false;
    int exit_code_ = 0;
    uint64_t frames_ = 0;
    bool vsync_ = true;
    bool canvas_size_passes_ = false;
    int fps_cap_ = 0;
    StretchResult stretch_;
    std::vector<InputEvent> batch_;
};

}  // namespace eng
