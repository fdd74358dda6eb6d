#pragma once
// The play overlay: the thin interface along the canvas edges while the
// player plays (quest card, quota line, clock, place sign, bag, money,
// items, stamina, experience, blade dial, dash button, the minimap's base),
// eased towards the game's values each frame, and the HUD's one drawing pass
// that puts the hint, the toast, the sparks and the open menu on top.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "seams/hud_iface.hpp"
#include "engine/core/math.hpp"
#include "engine/video/canvas.hpp"
#include "hud/hud_toasts.hpp"

class Hud;

class PlayOverlay {
public:
    static constexpr eng::Vec2 _BASKET_POS{14, 296};
    static constexpr eng::Rect2 _BAG_HIT = HudIface::_BAG_HIT;
    static constexpr eng::Rect2 _XP_RECT{236, 341, 168, 10};
    static constexpr eng::Rect2 _TAL_BTN{196, 336, 210, 20};
    static constexpr eng::Vec2 _TOOL_C{602, 318};
    static constexpr eng::Vec2 _DASH_C{566, 344};
    static constexpr double _DASH_RADIUS = 10;
    static constexpr double _DASH_HIT_RADIUS = 13;
    static constexpr eng::Rect2 _MINIMAP{566, 28, 64, 64};
    static constexpr eng::Vec2 _MINI_C{598, 60};
    static constexpr eng::Vec2 _QC_POS{6, 5};
    static constexpr double _QC_H = 32;
    static constexpr double _QC_TEXT_MAX = 188;
    static constexpr double _QC_LINE = 10;   // a second goal line adds this much
    static constexpr double BUMP_S = 0.16;
    static constexpr double HINT_Y = 276, HINT_Y_TOUCH = 44;
    // Emblem image of a place that does not go by its own name.
    static inline const std::map<std::string, std::string> _PLACE_EMBLEM = {
        {"KELABU", "megah"}, {"TELUK", "karang"}, {"PESISIR", "landai"}, {"RAWA", "redam"}, {"CADAS", "bara"}};

    explicit PlayOverlay(Hud& hud) : hud_(hud) {}

    // Easing and effects, the first step of the HUD's frame.
    void _hud_tick(double delta);
    void _qc_tick(double delta);
    void _fx_tick(double delta);
    // The HUD's one drawing pass.
    void _on_draw(eng::Canvas& c);

    void _draw_top(eng::Canvas& c);
    eng::Rect2 _draw_quest_card(eng::Canvas& c);
    // The goal line as the card draws it: one line, or two when it is too wide.
    static std::vector<std::string> _qc_lines(const std::string& text);
    void _draw_place_sign(eng::Canvas& c);
    void _draw_basket(eng::Canvas& c);
    void _draw_xp(eng::Canvas& c);
    void _draw_tool_dial(eng::Canvas& c);
    void _draw_dash_hud(eng::Canvas& c);
    void _draw_sparks(eng::Canvas& c);
    void _draw_minimap(eng::Canvas& c);
    void _draw_hint(eng::Canvas& c);

    // The screen rectangles the overlay's fixed pieces took in the last whole
    // drawing pass; world labels keep out of them.
    const std::vector<eng::Rect2>& held() const { return _held_last; }
    void _hold(const eng::Rect2& r) { _held.push_back(r); }

    // An ink pill with its corner pixels cut.
    static void _pill(eng::Canvas& c, const eng::Rect2& r, double alpha = 0.55);
    // A 5-px ink ring with n dots on it, lit clockwise from the top up to frac.
    static void _ring(eng::Canvas& c, eng::Vec2 centre, double radius, double frac, eng::Color on,
                      eng::Color off, int n = 40);
    eng::Vec2 _dash_at() const;
    // "reg_" and the emblem name of a place.
    static std::string emblem_of(const std::string& place);
    // The opaque pixels' rectangle of an image, measured once.
    eng::Rect2 _art_box(const std::string& name);
    // Money as the overlay writes it: "999", "1,25K".
    static std::string money_text(int v);
    // The experience bar's target: level plus the fraction of the level done.
    static double xp_target();

    std::vector<eng::Rect2> _held, _held_last;
    double _money_show = -1;
    double _xp_show = -1;
    double _stam_show = 100;
    double _stam_flash = 0, _lv_flash = 0, _dur_flash = 0, _tool_kick = 0;
    int _lv_seen = 0;
    int _dur_prev = -1;
    int _money_seen = -1;
    int _bag_seen = -1;
    std::map<std::string, double> _hot{{"quest", 0.0}, {"map", 0.0}, {"bag", 0.0}, {"xp", 0.0}};
    int _qc_goal = -1;
    double _qc_in = 0, _qc_fr = 0, _qc_flash = 0;
    int _qc_last = -1;
    eng::Rect2 _qc_rect;
    eng::Rect2 _qc_guide;
    // The bottom of the card as last drawn, guide pill included.
    double _qc_bottom = 0;
    std::map<std::string, eng::Rect2> _art_boxes;
    // The toast's layout of this frame, while one shows over play.
    std::optional<HudToasts::Layout> _toast;

private:
    Hud& hud_;
};
