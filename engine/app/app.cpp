#include "engine/app/app.hpp"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "engine/app/x11_guard.hpp"
#include "engine/io/paths.hpp"
#include "engine/os/command_line.hpp"
#include "engine/video/gl_context.hpp"
#include "engine/video/gl_painter.hpp"
#include "engine/video/gl_warmup.hpp"
#include "engine/video/null_painter.hpp"

namespace eng {
namespace {
App* g_current = nullptr;
}  // namespace

void App::log_line(const std::string& s, log::Kind kind, std::string_view where,
                   const std::source_location& loc) const {
    if (on_error) on_error(s);
    else log_report(kind, where, s, loc);
}

App::App(int argc, const char* const* argv) : App(AppOptions::parse(argc, argv)) {}

App::App(AppOptions options) : opts_(std::move(options)) {
    g_current = this;
    for (const auto& m : opts_.messages) log_line(m, log::Kind::Warning);
    for (const auto& m : opts_.errors) log_line(m, log::Kind::Error);
    // Everything after this reads the command line from one place.
    CommandLine cl;
    cl.set_program(opts_.program);
    for (const auto& a : opts_.args) {
        if (a.engine) cl.add_engine_arg(a.text);
        else cl.add_user_arg(a.text);
    }
    CommandLine::global() = std::move(cl);
    stretch_ = fit_canvas(canvas_.width(), canvas_.height(), canvas_.width(), canvas_.height());
}

App::~App() {
    shutdown();
    if (g_current == this) g_current = nullptr;
}

App* App::current() { return g_current; }

double App::fixed_step() const {
    if (opts_.fixed_fps > 0) return 1.0 / opts_.fixed_fps;
    if (headless()) return HEADLESS_STEP;
    return 0.0;
}

void App::set_fixed_fps(int fps) { opts_.fixed_fps = std::clamp(fps, 0, AppOptions::MAX_FIXED_FPS); }

void App::init(const AppConfig& cfg) {
    if (inited_) return;
    inited_ = true;
    cfg_ = cfg;
    cfg_.canvas_w = std::max(cfg_.canvas_w, 1);
    cfg_.canvas_h = std::max(cfg_.canvas_h, 1);
    canvas_ = Canvas(cfg_.canvas_w, cfg_.canvas_h);
    final_ = Canvas(cfg_.canvas_w, cfg_.canvas_h);
    renderer_.set_passes(cfg_.passes);
    cfg_.render_scale_max = std::max(1, cfg_.render_scale_max);
    vsync_ = cfg_.vsync;
    fps_cap_ = std::max(cfg_.fps_cap, 0);

    if (!opts_.assets_dir.empty()) paths::set_assets_root(opts_.assets_dir);
    else if (!cfg_.assets_dir.empty()) paths::set_assets_root(cfg_.assets_dir);

    // The sound device opens beside the window's set-up, which takes longer.
    std::thread audio_open;
    if (!opts_.headless && cfg_.audio) audio_open = std::thread([this] { audio_.open(); });
    if (!opts_.headless) {
        init_window(cfg_);
        // The window's context is made (or there is none): the driver's second connection goes.
        gl_warmup::finish();
    }
    if (!painter_) painter_ = std::make_unique<NullPainter>();
    update_viewport();

    if (audio_open.joinable()) audio_open.join();
    // No window after all (no display): a run without one is silent.
    if (headless()) audio_.close();
    catch_end_signals();
}

void App::init_window(const AppConfig& cfg) {
    gl_warmup::start();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log_line(std::string("no display (") + SDL_GetError() + "), running headless", log::Kind::Warning);
        no_display_ = true;
        return;
    }
    // Without a display SDL falls back to its window-less drivers by itself;
    // only a run that asks for one by name (SDL_VIDEODRIVER=offscreen, for
    // pictures without a screen) gets a context there, the rest run headless.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    std::string drv = driver ? driver : "";
    if ((drv == "offscreen" || drv == "dummy" || drv == "evdev") && !(asked && *asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        log_line("no display, running headless", log::Kind::Warning);
        no_display_ = true;
        return;
    }
    sdl_video_ = true;
    // Game controllers start after the first frame (see init_pads).
    GLContext::set_attributes();
    int w = std::max(cfg.window_w, cfg.min_w), h = std::max(cfg.window_h, cfg.min_h);
    // A window larger than the desktop would open half off screen.
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        w = std::min(w, std::max(usable.w, cfg.min_w));
        h = std::min(h, std::max(usable.h, cfg.min_h));
    }
    uint32_t flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (cfg.resizable ? uint32_t(SDL_WINDOW_RESIZABLE) : 0u);
    window_ = SDL_CreateWindow(cfg.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        log_line(std::string("cannot open a window (") + SDL_GetError() + "), running headless");
        return;
    }
    // X errors on the window end the run through the ordinary way out,
    // never through Xlib's exit() from inside a frame.
    x11_guard::install(window_);
    std::string err;
    gl_ = GLContext::attach(window_, &err);
    if (!gl_) {
        log_line("no OpenGL 3.3 context (" + err + "), running headless");
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return;
    }
    auto gl_painter = std::make_unique<GLPainter>();
    GLPainter* gp = gl_painter.get();   // the hook lives inside the painter, never longer
    gl_painter->on_error = [this, gp](const std::string& m) { log_line(m, gp->last_error_kind(), "video"); };
    if (!gl_painter->ok()) {
        log_line("the painter's shaders did not build (" + gl_painter->last_error() + "), running headless");
        gl_painter.reset();
        gl_.reset();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return;
    }
    painter_ = std::move(gl_painter);
    SDL_SetWindowMinimumSize(window_, cfg.min_w, cfg.min_h);
    set_vsync(vsync_);
    if (cfg.fullscreen) set_fullscreen(true);
}

void App::init_pads() {
    pads_inited_ = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        log_line(std::string("game controllers unavailable: ") + SDL_GetError(), log::Kind::Warning);
        return;
    }
    // SDL knows most pads already; a mapping file among the assets adds the rest.
    std::string db = paths::resolve_asset("gamecontrollerdb", ".txt");
    std::error_code ec;
    if (!db.empty() && std::filesystem::is_regular_file(db, ec) && devices_.add_pad_mappings(db) < 0)
        log_line("cannot read controller mappings " + db);
}

Node* App::start_scene(const std::string& default_name) {
    std::string name = default_name;
    if (!opts_.scene.empty()) {
        if (tree_.has_scene(opts_.scene)) name = opts_.scene;
        else log_line("engine option --scene: no scene \"" + opts_.scene + "\", starting \"" + default_name + "\"",
                      log::Kind::Warning);
    }
    if (!tree_.has_scene(name)) {
        log_line("no scene \"" + name + "\" to start");
        return nullptr;
    }
    return tree_.set_scene(name);
}

void App::shutdown() {
    // Scene objects may hold players and textures: they go while the sound
    // device and the GL context still exist.
    tree_.set_scene(nullptr);
    painter_.reset();
    gl_.reset();
    // A window destroyed from outside is not destroyed again: SDL's video
    // shutdown puts Xlib's own error handler back before it closes the
    // display, and the late error of that second destroy then ends the
    // process through exit(1). The display goes with the process instead.
    const bool gone = x11_guard::lost();
    if (window_ && !gone) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (!gone) devices_.reset_cursor();
    devices_.close_pads();
    audio_.close();
    if (sdl_video_ && gone) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    else if (sdl_video_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    sdl_video_ = false;
}

void App::quit(int code) {
    quit_ = true;
    exit_code_ = code;
}

namespace {
// Set by the signal handler, read by the frame loop: nothing else is safe to
// do inside a handler.
std::atomic<int> g_end_signal{0};
extern "C" void on_end_signal(int sig) { g_end_signal.store(sig); }
}  // namespace

void App::catch_end_signals() {
    // Installed after SDL's own, which would turn them into a close request
    // that asks the player whether to quit.
    std::signal(SIGTERM, on_end_signal);
    std::signal(SIGINT, on_end_signal);
}

bool App::end_signal_pending() { return g_end_signal.load() != 0; }

int App::run() {
    if (!opts_.ok()) {
        exit_code_ = BAD_OPTION_EXIT_CODE;
        return exit_code_;
    }
    if (!inited_) init();
    const double freq = double(SDL_GetPerformanceFrequency());
    uint64_t last = SDL_GetPerformanceCounter();
    bool first = true;
    while (!quit_) {
        uint64_t start = SDL_GetPerformanceCounter();
        double delta = fixed_step();
        if (delta <= 0.0) {
            delta = first ? 1.0 / 60.0 : std::clamp(double(start - last) / freq, 0.0, MAX_DELTA);
        }
        last = start;
        first = false;
        if (const int sig = g_end_signal.exchange(0)) {
            log_line(std::string("ending on ") + (sig == SIGTERM ? "SIGTERM" : "SIGINT"), log::Kind::Warning);
            terminate_requested.emit();
            if (!quit_) quit(0);
            break;
        }
        step_frame(delta);
        if (quit_) break;
        if (opts_.max_frames > 0 && frames_ >= uint64_t(opts_.max_frames)) {
            std::puts("watchdog");
            std::fflush(stdout);
            exit_code_ = WATCHDOG_EXIT_CODE;
            break;
        }
        pace(start);
    }
    std::fflush(stdout);
    return exit_code_;
}

void App::pace(uint64_t frame_start) {
    if (headless() || fps_cap_ <= 0) return;
    const double freq = double(SDL_GetPerformanceFrequency());
    const uint64_t target = frame_start + uint64_t(freq / fps_cap_);
    // Sleep most of the wait, then spin the last millisecond for accuracy.
    for (;;) {
        uint64_t now = SDL_GetPerformanceCounter();
        if (now >= target) break;
        double left_ms = double(target - now) * 1000.0 / freq;
        if (left_ms > 2.0) SDL_Delay(uint32_t(left_ms - 1.0));
    }
}

void App::step_frame(double delta) {
    if (!inited_) init();
    if (!std::isfinite(delta) || delta < 0) delta = 0;
    pump_events();
    input_.flush_events([this](InputEvent& ev) { tree_.queue_input(ev); });
    tree_.step(delta);
    audio_.update(delta);
    render();
    ++frames_;
    // The pads start once the first picture is up: scanning the devices
    // takes longer than a frame, and pads there already announce themselves
    // with the next frame's events.
    if (sdl_video_ && !pads_inited_) init_pads();
    // The next frame starts now: whatever is parsed from here on (events
    // made between frames, the next pump) is "just" in that frame.
    input_.begin_frame();
}

void App::update_viewport() {
    if (!window_) {
        stretch_ = fit_canvas(canvas_.width(), canvas_.height(), canvas_.width(), canvas_.height());
        devices_.set_viewport({0, 0, double(canvas_.width()), double(canvas_.height())}, canvas_size(), canvas_size());
        return;
    }
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    if (dw <= 0 || dh <= 0) { dw = ww; dh = wh; }
    stretch_ = fit_canvas(dw, dh, canvas_.width(), canvas_.height());
    // Mouse events come in window coordinates, which differ from drawable
    // pixels on high-density screens.
    double kx = dw > 0 ? double(ww) / dw : 1.0, ky = dh > 0 ? double(wh) / dh : 1.0;
    const auto& v = stretch_.viewport;
    devices_.set_viewport({v.x * kx, v.y * ky, v.w * kx, v.h * ky}, canvas_size(), {double(ww), double(wh)});
}

void App::pump_events() {
    if (!sdl_video_) return;
    if (std::string what; x11_guard::take_lost(&what)) {
        // Destroyed by another client: nothing can be shown any more, so
        // there is nobody to ask; the game saves and the run ends.
        log_line("the window was destroyed from outside (" + what + "); the run ends", log::Kind::Warning);
        x11_guard::run_on_lost();
        quit(0);
    }
    batch_.clear();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                close_requested.emit();
                if (quit_on_close) quit(0);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        // SDL_QUIT follows for the last window; answering both would ask twice.
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: focus_changed.emit(true); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // Keys let go while away never report their release.
                        input_.release_all(/*held_by_hand=*/false);
                        focus_changed.emit(false);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        update_viewport();
                        window_resized.emit(e.window.data1, e.window.data2);
                        break;
                    default: break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND: background_changed.emit(true); break;
            case SDL_APP_DIDENTERFOREGROUND: background_changed.emit(false); break;
            default: devices_.translate(e, batch_, &input_); break;
        }
    }
    for (const auto& ev : batch_) input_.parse_input_event(ev);
    batch_.clear();
}

void App::render() {
    canvas_.clear();
    tree_.draw(canvas_);
    painter_->begin_frame();
    int scale = 1;
    if (window_) {
        update_viewport();
        scale = canvas_size_passes_ ? 1 : eng::render_scale(stretch_, cfg_.render_scale_max);
    }
    const RenderTarget& pic = renderer_.render(*painter_, canvas_, scale, cfg_.clear_color);
    if (window_) {
        final_.clear();
        Rect2 whole{0, 0, double(canvas_.width()), double(canvas_.height())};
        final_.texture_rect(pic.texture(), whole, Rect2(0, 0, pic.width(), pic.height()));
        int dw = 0, dh = 0;
        SDL_GL_GetDrawableSize(window_, &dw, &dh);
        RenderOptions win;
        win.clear_color = Color(0, 0, 0, 1);   // the bars around the picture
        stretch_ = painter_->render_to_window(final_, dw, dh, win);
    }
    frame_drawn.emit();
    if (gl_) gl_->swap();
}

Image App::capture_full() {
    if (!painter_ || !renderer_.final_target()) return {};
    return painter_->capture(*renderer_.final_target());
}

Image App::capture() {
    Image full = capture_full();
    const int k = renderer_.scale();
    if (k <= 1 || full.empty()) return full;
    const int w = full.width() / k, h = full.height() / k;
    Image out(w, h);
    const auto& src = full.bytes();
    auto& dst = out.bytes();
    const int n = k * k;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int j = 0; j < k; ++j) {
                const uint8_t* row = src.data() + (size_t(y * k + j) * full.width() + size_t(x * k)) * 4;
                for (int i = 0; i < k * 4; ++i) sum[i & 3] += row[i];
            }
            uint8_t* o = dst.data() + (size_t(y) * w + x) * 4;
            for (int c = 0; c < 4; ++c) o[c] = uint8_t((sum[c] + n / 2) / n);
        }
    return out;
}

void App::set_fullscreen(bool on) {
    if (!window_) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        log_line(std::string("fullscreen refused: ") + SDL_GetError());
    update_viewport();
}

bool App::is_fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP));
}

void App::set_vsync(bool on) {
    vsync_ = on;
    if (gl_) gl_->set_swap_interval(on ? 1 : 0);
}

Vec2 App::window_size() const {
    if (!window_) return canvas_size();
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {double(w), double(h)};
}

void App::set_window_size(int w, int h) {
    if (!window_) return;
    SDL_SetWindowSize(window_, std::max(w, cfg_.min_w), std::max(h, cfg_.min_h));
    update_viewport();
}

void App::set_min_window_size(int w, int h) {
    cfg_.min_w = std::max(w, 1);
    cfg_.min_h = std::max(h, 1);
    if (window_) SDL_SetWindowMinimumSize(window_, cfg_.min_w, cfg_.min_h);
}

Vec2 App::display_size() const {
    if (!window_) return {};
    SDL_DisplayMode mode;
    int idx = SDL_GetWindowDisplayIndex(window_);
    if (SDL_GetDesktopDisplayMode(idx < 0 ? 0 : idx, &mode) != 0) return {};
    return {double(mode.w), double(mode.h)};
}

Rect2 App::display_usable_area() const {
    if (!window_) return {};
    int idx = SDL_GetWindowDisplayIndex(window_);
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(idx < 0 ? 0 : idx, &r) != 0) return {};
    return {double(r.x), double(r.y), double(r.w), double(r.h)};
}

void App::set_window_position(int x, int y) {
    if (window_) SDL_SetWindowPosition(window_, x, y);
}

std::string App::adapter_name() const {
    return gl_ ? gl_->renderer() : std::string();
}

void App::set_title(const std::string& title) {
    cfg_.title = title;
    if (window_) SDL_SetWindowTitle(window_, title.c_str());
}

}  // namespace eng
