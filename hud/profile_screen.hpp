#pragma once
// The profile screen: a read-only summary of the heir (level and
// experience, sell bonus, talents learned, a work log of counters) and four
// cards for the gear carried or still to buy. It has no input of its own:
// the shell's router closes it or leads on to the talents and the backpack.
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/video/canvas.hpp"
#include "ui/hud_screen.hpp"

class Hud;

// One gear card, built anew each frame.
struct GearCard {
    std::string icon;
    std::string name;
    int lv = 0;
    int of = 1;
    bool own = false;
    std::string fx;
    double bar = -1;   // fill 0..1, -1 for no bar
    bool operator==(const GearCard&) const = default;
};

class ProfileScreen : public HudScreen {
public:
    static constexpr eng::Rect2 HEIR{72, 52, 196, 240};
    static constexpr double BAR_W = 180;

    explicit ProfileScreen(Hud& hud) : hud_(hud) {}

    // Blade, carrier, boots and whetstone, top to bottom.
    static std::vector<GearCard> gear_cards();
    static eng::Rect2 card_rect(int k) { return {274, 52.0 + 60 * k, 294, 57}; }
    // The experience line: the bar's fill and its "%d/%d", or "" at the top level.
    static double xp_fill();
    static std::string xp_text();
    // "%d/%d" of the talents learned, with the free points in front while there are some.
    static std::string talents_text();

    void _draw_profile(eng::Canvas& c);
    void draw(eng::Canvas& c) override { _draw_profile(c); }

private:
    void draw_heir(eng::Canvas& c, double off);
    void draw_card(eng::Canvas& c, const eng::Rect2& r, const GearCard& g);

    Hud& hud_;
};
