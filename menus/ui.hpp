#pragma once
// The widget kit the front screens share: a value stepper (layout, hit test,
// drawing), an on/off switch with its sliding knob, the drop-down list, and
// a bar of tabs over a screen's rows.
// Everything but the list is a function of a row rectangle and the values
// its screen holds, so the hit tests and the drawing agree by construction.
#include <map>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/video/canvas.hpp"
#include "menus/dropdown.hpp"

class UI {
public:
    UI() = delete;
    using Dropdown = ::Dropdown;

    // Colours of the front screens besides the game's ink, cream and gold.
    static inline const eng::Color RUST = eng::Color::hex("a85a32");
    static inline const eng::Color BROWN = eng::Color::hex("7a3b24");
    static inline const eng::Color GREY = eng::Color::hex("a39c9c");
    static inline const eng::Color SAND = eng::Color::hex("d9d2c5");
    static inline const eng::Color PAPER = eng::Color::hex("efe6d2");
    static inline const eng::Color RED = eng::Color::hex("d9502a");
    static inline const eng::Color GREEN = eng::Color::hex("58b548");
    static inline const eng::Color TRACK_OFF = eng::Color::hex("8a8290");
    static inline const eng::Color TRACK_ON = eng::Color::hex("58b548");
    static inline const eng::Color ROW_HI = eng::Color::hex("f0d9a8");
    // Part of the knob's way to its state covered at each drawing.
    static constexpr double KNOB_STEP = 0.35;

    // Where a stepper puts its parts in row r for the shown text.
    struct Stepper {
        double vx = 0;
        eng::Rect2 left, value, right;
    };
    static Stepper stepper(const eng::Rect2& r, const std::string& text);
    // -1 left arrow, 1 right arrow, 2 the value, 0 nothing (or outside the row).
    static int stepper_hit(const eng::Rect2& r, const std::string& text, eng::Vec2 m);
    static void draw_stepper(eng::Canvas& c, const eng::Rect2& r, const std::string& text, bool can_l, bool can_r,
                             int hover, eng::Color col = RUST, bool droppable = true);
    // The row switch, 26 by 13 at the row's right end, knob 10 by 9.
    static void draw_switch(eng::Canvas& c, const eng::Rect2& r, double kn);
    // The panel switch of the settings and controls screens: 26 by 14, 36
    // pixels before the row's right end and 5 below its top, knob 10 by 10.
    static void draw_panel_switch(eng::Canvas& c, const eng::Rect2& r, double kn);
    // The knob position of a switch row for this drawing: a missing entry
    // starts at the state, then each drawing covers KNOB_STEP of the way.
    static double knob(std::map<std::string, double>& knobs, const std::string& id, bool on);

    // A bar of `count` tabs over a screen's rows, tab i `step` to the right
    // of tab 0 (`first`); a label's top `label_dy` below its tab's.
    struct Tabs {
        eng::Rect2 first;
        double step = 0;
        int count = 0;
        double label_dy = 6;
        eng::Rect2 rect(int i) const { return {first.pos.x + step * i, first.pos.y, first.size.x, first.size.y}; }
        // The tab under m, or -1.
        int at(eng::Vec2 m) const {
            for (int i = 0; i < count; ++i)
                if (rect(i).has_point(m)) return i;
            return -1;
        }
    };
    // The open tab is light with a gold line along its foot, its edge rust
    // while the bar has the focus; the others are shaded.
    static void draw_tabs(eng::Canvas& c, const Tabs& t, const std::vector<std::string>& labels, int open,
                          bool focus);

private:
    static void switch_at(eng::Canvas& c, double x, double y, double h, double knob_h, double kn);
};
