// Graphics settings: levels, presets, device default, window and frame
// pacing, the settings section and the frame-rate line.
#include "services/gfx.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <thread>

#include "seams/game_iface.hpp"
#include "engine/app/app.hpp"
#include "engine/io/config_file.hpp"
#include "engine/node/scene_tree.hpp"
#include "engine/core/ascii.hpp"
#include "engine/os/system.hpp"
#include "engine/video/canvas.hpp"

namespace {

bool has(const std::string& hay, const char* needle) { return hay.find(needle) != std::string::npos; }

eng::App* app() { return eng::App::current(); }
// Gives null both without an app and when it runs headless, so callers need one null check before
// touching window, adapter or frame settings.
eng::App* display_app() {
    eng::App* a = app();
    return a && !a->headless() ? a : nullptr;
}

// A whole number from the file, or nothing for anything else.
std::optional<int64_t> whole(const eng::Variant* v) {
    // The full 64 bits go back to the caller, who must check the range before narrowing to int.
    if (!v || !v->is_int()) return std::nullopt;
    return v->as_int();
}

}  // namespace

// The levels come through copy_preset rather than set_preset, so building the node leaves no
// breadcrumb and emits no signal.
Gfx::Gfx() : eng::Node("gfx") {
    set_process_mode(eng::ProcessMode::Always);
    layer = LAYER;
    copy_preset(detect());
}

void Gfx::copy_preset(int i) {
    i = std::clamp(i, 0, 3);
    for (size_t k = 0; k < KEYS.size(); ++k) v[KEYS[k]] = PRESETS[i][k];
}

// Looks the name up without inserting it, so an unknown option reads as level 0 and the map stays
// as it was.
int Gfx::val(const std::string& name) const {
    auto it = v.find(name);
    return it == v.end() ? 0 : it->second;
}

bool Gfx::post_on() const {
    for (const char* k : {"bloom", "sun", "rays", "blur", "grade"})
        if (val(k) > 0) return true;
    return bright != 100;
}

// LOW has shadow and vignette at 1 and the rest at 0. Shadow 1 with vignette 0 therefore still
// passes, while shadow 2 or object 1 does not.
bool Gfx::canvas_size_passes() const {
    for (size_t k = 0; k < KEYS.size(); ++k)
        if (val(KEYS[k]) > PRESETS[0][k]) return false;
    return true;
}

// HIGH with bloom raised from 2 to 3 equals no row, since ULTRA also wants shadow 4, so the answer
// is CUSTOM.
int Gfx::preset() const {
    for (int i = 0; i < 4; ++i) {
        bool same = true;
        for (size_t k = 0; k < KEYS.size() && same; ++k) same = val(KEYS[k]) == PRESETS[i][k];
        if (same) return i;
    }
    return CUSTOM;
}

// Changes only the nine levels; cap, vertical sync and brightness stay. The index is clamped
// first, so CUSTOM (4) would apply ULTRA and the breadcrumb names the preset really used.
void Gfx::set_preset(int i) {
    i = std::clamp(i, 0, 3);
    copy_preset(i);
    game().crumb("grafis paket " + std::to_string(i));
    changed.emit();
}

int Gfx::detect_for(bool phone, int cores, const std::string& adapter) {
    // Phones are judged by core count alone. A count of 0, which the standard library may report
    // when it cannot tell, lands on LOW.
    if (phone) return cores >= 8 ? 1 : 0;
    const std::string a = eng::ascii::lower(adapter);
    // No adapter known (no display): draw as a software renderer would.
    if (a.empty()) return 0;
    for (const char* soft : {"llvmpipe", "softpipe", "swiftshader", "swrast", "software", "microsoft basic render"})
        if (has(a, soft)) return 0;
    for (const char* virt : {"virgl", "vmware", "svga3d", "virtualbox", "parallels", "qxl", "virtio"})
        if (has(a, virt)) return 1;
    // A name with both "intel" and "arc" falls through to HIGH, while other Intel names get
    // MEDIUM.
    if (has(a, "intel") && !has(a, "arc")) return 1;
    if (has(a, "radeon graphics") && !has(a, "rx")) return 1;
    return 2;
}

int Gfx::detect() const {
    const bool phone = eng::os::has_feature("mobile");
    const int cores = int(std::thread::hardware_concurrency());
    eng::App* a = display_app();
    return detect_for(phone, cores, a ? a->adapter_name() : std::string());
}

// The cap and vertical sync must be pushed to the app by apply_display. The signal comes last so
// that listeners read the finished state. The window size is left alone.
void Gfx::reset_defaults() {
    copy_preset(detect());
    fps_cap = 0;
    vsync = true;
    show_fps = false;
    bright = 100;
    apply_display();
    game().crumb("grafis dikembalikan ke bawaan");
    changed.emit();
}

// A 1920x1200 screen gets 1280x720, 1600x900 and 1920x1080; 2560x1440 is too wide.
std::vector<WindowSize> Gfx::sizes_for(int screen_w, int screen_h) {
    std::vector<WindowSize> out;
    for (const WindowSize& s : SIZES)
        if (s.w <= screen_w && s.h <= screen_h) out.push_back(s);
    return out;
}

std::vector<WindowSize> Gfx::sizes() const {
    eng::App* a = display_app();
    if (!a) return {};
    const eng::Vec2 d = a->display_size();
    return sizes_for(int(d.x), int(d.y));
}

// The choice is stored before the display checks, so it is saved later even if made in fullscreen
// or without a display.
void Gfx::set_window(WindowSize size) {
    if (size.w < GameIface::VW || size.h < GameIface::VH) return;
    win_size = size;
    _size_chosen = true;
    eng::App* a = display_app();
    if (!a || a->is_fullscreen()) return;
    a->set_window_size(size.w, size.h);
    const eng::Rect2 area = a->display_usable_area();
    if (area.size.x <= 0 || area.size.y <= 0) return;
    const eng::Vec2 p = window_place(size, area);
    a->set_window_position(int(p.x), int(p.y));
}

// A 1280x720 window in a 1920x1040 area starting at (0, 40) lands at (320, 200). Rounding down
// keeps the corner on whole pixels for odd gaps when the area starts on one.
eng::Vec2 Gfx::window_place(WindowSize size, const eng::Rect2& area) {
    if (size.w > area.size.x || size.h > area.size.y) return area.pos;
    return {area.pos.x + std::floor((area.size.x - size.w) / 2.0), area.pos.y + std::floor((area.size.y - size.h) / 2.0)};
}

void Gfx::apply_display() {
    eng::App* a = display_app();
    if (!a) return;
    a->set_fps_cap(fps_cap);
    a->set_vsync(vsync);
}

bool Gfx::is_full() const {
    eng::App* a = display_app();
    return a && a->is_fullscreen();
}

// Only stores values; the cap and vertical sync reach the app through apply_display. Each level is
// judged alone, so shadow 5 is refused without losing the others.
void Gfx::load_cfg(const eng::ConfigFile& cfg) {
    for (const char* k : KEYS) {
        auto lv = whole(cfg.find_value(SECTION, k));
        if (lv && *lv >= 0 && *lv <= MAXV.at(k)) v[k] = int(*lv);
    }
    if (auto f = whole(cfg.find_value(SECTION, "fps_cap"));
        f && std::find(FPS.begin(), FPS.end(), *f) != FPS.end())
        fps_cap = int(*f);
    if (const eng::Variant* vs = cfg.find_value(SECTION, "vsync"); vs && vs->is_bool()) vsync = vs->as_bool();
    if (const eng::Variant* sf = cfg.find_value(SECTION, "show_fps"); sf && sf->is_bool()) show_fps = sf->as_bool();
    if (auto b = whole(cfg.find_value(SECTION, "bright")); b && *b >= BRIGHT_MIN && *b <= BRIGHT_MAX) bright = int(*b);
    auto w = whole(cfg.find_value(SECTION, "win_w"));
    auto h = whole(cfg.find_value(SECTION, "win_h"));
    // Refuse sizes below the canvas or beyond any screen made so far.
    if (w && h && *w >= GameIface::VW && *h >= GameIface::VH && *w <= 16384 && *h <= 16384) {
        win_size = {int(*w), int(*h)};
        _size_chosen = true;
    }
}

void Gfx::save_cfg(eng::ConfigFile& cfg) {
    for (const char* k : KEYS) cfg.set_value(SECTION, k, val(k));
    cfg.set_value(SECTION, "fps_cap", fps_cap);
    cfg.set_value(SECTION, "vsync", vsync);
    cfg.set_value(SECTION, "show_fps", show_fps);
    cfg.set_value(SECTION, "bright", bright);
    // An unchosen size is not written, so the next load does not mistake the default for a choice.
    if (_size_chosen) {
        cfg.set_value(SECTION, "win_w", win_size.w);
        cfg.set_value(SECTION, "win_h", win_size.h);
    }
}

void Gfx::_process(double /*delta*/) {
    // Before this frame is drawn, however the levels were set.
    if (eng::App* a = display_app()) a->set_canvas_size_passes(canvas_size_passes());
    // Real seconds: a hit stop slows delta, not the frames.
    const double now = tree() ? tree()->real_time() : 0.0;
    // The start value -1 marks that no earlier frame exists, so the first call only records the
    // time.
    if (_fps_last >= 0.0 && now > _fps_last) _fps_t += now - _fps_last;
    _fps_last = now;
    ++_fps_frames;
    // Averages over at least half a second: 31 frames in 0.5 s show as 62. The threshold also
    // keeps the divisor above zero.
    if (_fps_t >= 0.5) {
        _fps_shown = int(std::lround(_fps_frames / _fps_t));
        _fps_frames = 0;
        _fps_t = 0;
    }
}

std::string Gfx::fps_text() const { return "FPS " + std::to_string(_fps_shown); }

// Counting in _process goes on while the line is hidden, so switching it on shows a current
// figure.
void Gfx::_draw(eng::Canvas& c) {
    if (!show_fps) return;
    game().draw_fps_label(c, fps_text());
}
