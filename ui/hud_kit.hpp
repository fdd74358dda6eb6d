#pragma once
// The HUD's drawing kit: the dialog frame and its footer, buttons, the boxes,
// bars, padlocks and arrows of the panels, the cached icons, word wrap, the
// list-row rectangles, the ease-out-back curve, interface sparks and the
// short message a screen shows in its footer. The front screens borrow the
// icons and the wrap.
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/video/canvas.hpp"
#include "engine/video/texture.hpp"

class UiHost;

class HudKit {
public:
    // The big panel of the quest journal, talents, map and player screens.
    static constexpr double _QX = 60, _QY = 34, _QW = 520, _QH = 292;
    // Rows of the list menus stand on this pitch.
    static constexpr int _row_h = 30;
    static constexpr double MSG_S = 1.6;
    static constexpr double FLASH_S = 0.25;
    static constexpr double SLIDE_PX = 10;

    // Interface colours besides the game's ink, cream and gold.
    static inline const eng::Color FRAME_DARK = eng::Color::hex("5e4233");
    static inline const eng::Color FRAME_MID = eng::Color::hex("866246");
    static inline const eng::Color FRAME_DEEP = eng::Color::hex("3d2a26");
    static inline const eng::Color BROWN = eng::Color::hex("7a3b24");
    static inline const eng::Color COPPER = eng::Color::hex("a85a32");
    static inline const eng::Color FOOT = eng::Color::hex("7d7276");
    static inline const eng::Color GREY = eng::Color::hex("a39c9c");
    static inline const eng::Color SAND = eng::Color::hex("d9d2c5");
    static inline const eng::Color PAPER = eng::Color::hex("efe6d2");
    static inline const eng::Color HIGHLIGHT = eng::Color::hex("e8b56b");
    static inline const eng::Color ORANGE = eng::Color::hex("f08a2e");
    static inline const eng::Color GREEN = eng::Color::hex("58b548");
    static inline const eng::Color DARK_GREEN = eng::Color::hex("2f8a3e");
    static inline const eng::Color RED = eng::Color::hex("d9502a");
    static inline const eng::Color DEEP_RED = eng::Color::hex("a82a22");
    static inline const eng::Color TEAL = eng::Color::hex("9ad6c8");
    static inline const eng::Color SEA = eng::Color::hex("4fa6b0");
    static inline const eng::Color MUTED = eng::Color::hex("6b6470");
    static inline const eng::Color DARK = eng::Color::hex("3b3440");
    static inline const eng::Color LIGHT_GREY = eng::Color::hex("cfc6b8");

    // One interface spark: position, velocity (px/s), age and life (s), colour.
    struct Spark {
        eng::Vec2 p, v;
        double t = 0.0;
        double life = 0.4;
        eng::Color c;
    };

    explicit HudKit(UiHost& hud) : hud_(hud) {}

    // A dialog rectangle centred on the canvas, limited to the canvas less
    // its margins and kept on it.
    static eng::Rect2 _dlg_rect(double w, double h, double dy = 0.0);
    // The dialog frame with its open slide, dimming and title ribbon; the
    // rectangle it was drawn at, for the content to follow.
    eng::Rect2 _dialog(eng::Canvas& c, const eng::Rect2& r, const std::string& title, double dim = 0.6);
    // The footer: the short message while it lasts, else the key hints.
    void _dialog_foot(eng::Canvas& c, const eng::Rect2& r, const std::string& hint);
    void _dialog_button(eng::Canvas& c, const eng::Rect2& r, const std::string& text, bool focus,
                        bool enabled = true);
    // The image of that name, loaded on first use and kept for the HUD's life.
    std::shared_ptr<eng::Texture> _icon(const std::string& name);
    // Greedy word wrap at single spaces, measured as the text will be drawn.
    static std::vector<std::string> _wrap(const std::string& text, double width);
    // Row i of the open list menu.
    eng::Rect2 _row_rect(int i) const;
    static double _ease_back(double x);
    void _spark(eng::Vec2 p, int n, const std::vector<eng::Color>& cols);
    void _say(const std::string& msg, bool ok);

    // The shared box: edge with cut corners, fill inside, a shade along the bottom.
    static void _q_box(eng::Canvas& c, const eng::Rect2& r, eng::Color fill, eng::Color edge);
    static void _q_bar(eng::Canvas& c, double x, double y, double w, double fr, eng::Color col);
    static void _q_lock(eng::Canvas& c, double x, double y, eng::Color col);
    static void _q_arrow(eng::Canvas& c, const eng::Rect2& r, int dirx, bool on);
    // The big panel frame; its current top edge, open slide included.
    double _big_frame(eng::Canvas& c, const std::string& title);
    // A filled rectangle with its corners cut by k pixels.
    static void cut_rect(eng::Canvas& c, const eng::Rect2& r, eng::Color col, double k = 1.0);
    // The open animation's ease, 1 - (1 - t)^3 of the shell's open clock.
    double open_ease() const;

    std::string _msg;
    double _msg_t = 0.0;
    double _flash_t = 0.0;
    int _flash_i = 0;
    std::vector<Spark> _sparks;
    std::map<std::string, std::shared_ptr<eng::Texture>> _icons;
    // Seeded, so a run's sparks fly the same way every time.
    std::mt19937 _rng{20240611u};

private:
    UiHost& hud_;
};
