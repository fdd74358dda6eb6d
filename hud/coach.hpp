#pragma once
// The first-minutes coach: during the first three goals a small card tells
// the player the one thing to do next, with its keys (or touch controls) and
// six progress marks. The step is worked out afresh every frame from the
// game's state, so the card follows what the player really does; a step done
// celebrates briefly before the next slides in.
#include <array>
#include <map>
#include <optional>
#include <string>

#include "engine/core/math.hpp"
#include "engine/video/canvas.hpp"
#include "hud/hud_toasts.hpp"

class Hud;

class Coach {
public:
    struct Step {
        std::string icon, line, keys, touch;
    };
    static inline const std::map<std::string, Step> COACH = {
        {"move", {"icon_boots", "WALK AROUND FIRST", "WASD MOVE", "USE THE JOYSTICK"}},
        {"darma", {"icon_talk", "FOLLOW THE ARROW TO PAK DARMA", "E TALK WHEN CLOSE", "TAP THE USE BUTTON WHEN CLOSE"}},
        {"cut", {"icon_egrek_1", "CUT THE BRIGHT ORANGE FRUIT", "MOUSE AIM   LMB SWING", "HOLD THE SWING BUTTON"}},
        {"pick", {"ffb", "WALK OVER THE FALLEN FRUIT", "WASD MOVE", "USE THE JOYSTICK"}},
        {"sail", {"toast_map", "BRING THE FRUIT TO THE BOAT", "E SAIL TO KELABU", "TAP THE USE BUTTON WHEN CLOSE"}},
        {"sell", {"icon_coin", "SELL THE FRUIT AT THE DEPOT", "E SELL AT THE SCALE", "TAP THE USE BUTTON WHEN CLOSE"}},
    };
    static constexpr std::array<const char*, 6> COACH_ORDER = {"move", "darma", "cut", "pick", "sail", "sell"};
    static constexpr double DONE_S = 0.9;
    static constexpr double WALK_CAP = 8;
    static constexpr double WALK_NEED = 70;

    explicit Coach(Hud& hud) : hud_(hud) {}

    // The step now, "" for none.
    std::string _coach_step() const;
    void _coach_tick(double dt);
    // The card's top, moved off the quest marker when the card would cover it.
    double _clear_of_marker(const eng::Rect2& card, const std::optional<HudToasts::Layout>& toast) const;
    void _draw_coach(eng::Canvas& c, const std::optional<HudToasts::Layout>& toast);
    // The HUD's hint is one the card stands in for.
    bool _hint_basic() const;
    double _coach_y() const;
    static int order_of(const std::string& step);
    // While the depot the "sell" step sends to is shut, the hour it opens.
    std::optional<double> closed_until() const;
    bool finishing_now() const { return _co_done > 0; }

    double _co_t = 0.0;
    double _co_done = 0.0;
    std::optional<eng::Vec2> _co_from;
    double _co_walk = 0.0;

private:
    Hud& hud_;
};
