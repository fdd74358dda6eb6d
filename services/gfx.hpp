#pragma once
// Game.gfx: the graphics settings. Nine effect options with levels, four
// quality presets, the window size, frame-rate cap, vertical sync,
// brightness and the frame-rate line on layer 101. The world's light and
// post-processing read the levels and listen to `changed`; the graphics
// screen writes them; the settings file keeps them in its "graphics" section.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "seams/settings_section.hpp"
#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"
#include "engine/node/node.hpp"

namespace eng { class ConfigFile; }

struct WindowSize {
    int w = 1280;
    int h = 720;
    bool operator==(const WindowSize&) const = default;
};

class Gfx : public eng::Node, public SettingsSection {
public:
    static constexpr int LAYER = 101;
    static constexpr const char* SECTION = "graphics";
    // The option keys in the order of the preset rows.
    static constexpr std::array<const char*, 9> KEYS = {
        "shadow", "bloom", "sun", "rays", "object", "water", "blur", "grade", "vignette"};
    static inline const std::map<std::string, int> MAXV = {
        {"shadow", 4}, {"bloom", 3}, {"sun", 1}, {"rays", 1}, {"object", 2},
        {"water", 1}, {"blur", 2}, {"grade", 1}, {"vignette", 1}};
    // LOW, MEDIUM, HIGH, ULTRA, each the nine levels in KEYS order.
    static constexpr std::array<std::array<int, 9>, 4> PRESETS = {{
        {1, 0, 0, 0, 0, 0, 0, 0, 1},
        {2, 1, 1, 0, 1, 1, 0, 1, 1},
        {3, 2, 1, 1, 2, 1, 1, 1, 1},
        {4, 3, 1, 1, 2, 1, 1, 1, 1}}};
    static constexpr int CUSTOM = 4;
    static constexpr std::array<int, 7> FPS = {30, 60, 90, 120, 144, 240, 0};
    static constexpr std::array<WindowSize, 5> SIZES = {{
        {1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}, {3200, 1800}}};
    static constexpr int BRIGHT_MIN = 70;
    static constexpr int BRIGHT_MAX = 130;

    // Starts at the preset detect() picks for this device.
    Gfx();

    // Option key -> level. The graphics screen writes entries directly and
    // then emits `changed`.
    std::map<std::string, int> v;
    int fps_cap = 0;          // 0: no cap
    bool vsync = true;
    bool show_fps = false;
    int bright = 100;         // percent
    WindowSize win_size;
    // The preset --gfx= asked for at start (3 without it); the graphics test restores it.
    int start_preset = 3;
    eng::Signal<> changed;

    int val(const std::string& name) const;
    // The whole-picture pass has work: bloom, sun, rays, blur or grade above
    // 0, or a brightness other than 100. Without it the world skips the pass
    // (the vignette is a layer of its own).
    bool post_on() const;
    // No level above LOW's: nothing wants the window's finer pixels, so every
    // pass draws at the canvas size and only the final picture is stretched.
    bool canvas_size_passes() const;
    // 0-3 for the preset the levels equal, CUSTOM for any other mix.
    int preset() const;
    void set_preset(int i);
    // The default preset of this device, 0 to 2; no side effects.
    int detect() const;
    static int detect_for(bool phone, int cores, const std::string& adapter);
    void reset_defaults();
    // SIZES that fit the screen in both directions; none without a display.
    std::vector<WindowSize> sizes() const;
    static std::vector<WindowSize> sizes_for(int screen_w, int screen_h);
    void set_window(WindowSize size);
    // Top-left corner of a window of that size in the screen's usable area:
    // centred when it fits there, else at the area's corner.
    static eng::Vec2 window_place(WindowSize size, const eng::Rect2& area);
    bool window_size_chosen() const { return _size_chosen; }
    void apply_display();
    bool is_full() const;

    // The "graphics" section of the settings file. Reading takes only sound
    // values: a level outside 0..MAXV, a cap not in FPS, a brightness outside
    // 70..130 or a size that is not a sane window is left at its present value.
    void load_cfg(const eng::ConfigFile& cfg) override;
    void save_cfg(eng::ConfigFile& cfg) override;

    void _process(double delta) override;
    void _draw(eng::Canvas& c) override;
    // Frames per second as the label shows it (a smoothed figure).
    int fps_shown() const { return _fps_shown; }
    std::string fps_text() const;

private:
    void copy_preset(int i);

    bool _size_chosen = false;
    double _fps_t = 0.0;
    double _fps_last = -1.0;
    int _fps_frames = 0;
    int _fps_shown = 0;
};
