#pragma once
// Key hints drawn for the current control scheme. A hint such as
// "W/S SELECT   E OK   ESC CLOSE" is written once for a keyboard with the
// default keys; its key words become key caps with the current binding's
// label, pad buttons or touch words, or vanish with their group when the
// scheme has no such control; "MOUSE" and "LMB" become a small mouse; a word
// of "@" and an icon name becomes an animated icon.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/video/canvas.hpp"

class Assets;
class InputManager;
class TextKit;

// One piece of a key hint as drawn: kind "cap" (text: the label), "mouse",
// "lmb" (the mouse with its left button lit), "icon" (text: the image name),
// "text" (text: the words) or "gap" (between groups).
struct KeyRun {
    std::string kind;
    std::string text;
    bool operator==(const KeyRun&) const = default;
};

class KeyCaps {
public:
    // Height of a key cap in pixels.
    static constexpr int CAP_H = 14;
    // Words drawn as caps just as written, whatever the scheme.
    static inline const std::vector<std::string> CAP_RAW = {"ENTER", "STICK", "JOYSTICK", "START",
                                                            "VIEW",  "LB",    "RB"};
    // Icons with an animation strip "anim/" + name: one row of sixteen 24 by
    // 24 frames, 0-7 appearing, 8-15 the loop. Other icons are still images.
    static inline const std::vector<std::string> ANIM_ICONS = {
        "toast_bag",  "toast_coin",  "toast_day",   "toast_dry",  "toast_fire", "toast_grove",
        "toast_guide", "toast_heal", "toast_info",  "toast_level", "toast_map", "toast_mill",
        "toast_news", "toast_quest", "toast_tool",  "toast_warn", "qi_done",    "eseed"};

    KeyCaps(TextKit& text, InputManager* const& inp, Assets& assets) : text_(text), inp_(inp), assets_(assets) {}
    KeyCaps(const KeyCaps&) = delete;
    KeyCaps& operator=(const KeyCaps&) = delete;

    // A hint split into runs for the current scheme.
    std::vector<KeyRun> runs(const std::string& hint);
    double width(const std::string& hint);
    // Draws the hint from floor(x - width * align); the width drawn.
    double draw(eng::Canvas& ci, double x, double y, const std::string& hint, eng::Color col, double align = 0.5,
                std::optional<eng::Color> outline = std::nullopt);
    double cap_width(const std::string& label);
    // A key cap, pressed-looking while its key is held; its width.
    double draw_cap(eng::Canvas& ci, double x, double y, const std::string& label, double alpha = 1.0);
    void draw_mouse(eng::Canvas& ci, double x, double y, bool lit, double alpha = 1.0);
    void draw_anim_icon(eng::Canvas& ci, const std::string& name, eng::Vec2 centre, double age, double left = 9.0,
                        double alpha = 1.0);
    // The strip frame an animated icon shows at this age with this time left.
    static int anim_icon_frame(double age, double left);

private:
    double run_width(const KeyRun& r);
    // Width of a text measured raw (no translation, no key rewriting).
    double raw_width(const std::string& text);

    TextKit& text_;
    InputManager* const& inp_;
    Assets& assets_;
};
