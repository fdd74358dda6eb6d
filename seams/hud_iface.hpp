#pragma once
// What Game and the film player use of a world scene's HUD. The HUD derives
// from this; a world scene without one answers null.
#include <string>
#include <vector>

#include "engine/core/math.hpp"

class FrontMenuIface;

class HudIface {
public:
    // Hover and click area of the bag in play (opens the backpack); the touch
    // stick leaves it to the click.
    static constexpr eng::Rect2 _BAG_HIT{14, 296, 56, 60};

    virtual ~HudIface() = default;
    // The one menu state of the game: "" while playing, else the open screen.
    virtual std::string menu_state() const = 0;
    virtual void _set_menu(const std::string& m) = 0;
    // The front menu the HUD made; null before it exists.
    virtual FrontMenuIface* front() = 0;
    // The final report after an ending film.
    virtual void open_report() {}
    // Opens a keyed dialog.
    virtual void talk(const std::string& /*key*/) {}
    // The story journal.
    virtual void open_log() {}
    // Screen rectangles the HUD's fixed pieces took in the last frame drawn.
    virtual std::vector<eng::Rect2> held_rects() const { return {}; }
};
