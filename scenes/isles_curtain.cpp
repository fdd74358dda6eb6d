#include "scenes/isles_curtain.hpp"

#include <algorithm>
#include <cmath>

#include "core/game.hpp"
#include "engine/input/input_event.hpp"
#include "engine/video/canvas.hpp"
#include "hud/hud.hpp"
#include "scenes/isles_preload.hpp"

namespace {
// The open sea of the isles' own picture, far from any shore, and its swell.
const eng::Color FAR_SEA = eng::Color::hex("1a4670");
const eng::Color SWELL = eng::Color::hex("1d4c78");
}  // namespace

IslesCurtain::IslesCurtain(std::function<void()> arrive, Hud* hud)
    : eng::Node("IslesCurtain"), _arrive(std::move(arrive)), _hud(hud) {
    // Under the HUD on its layer: the title draws over the still.
    layer = Hud::LAYER;
    z_index = -1;
    // The title pauses the world behind most of its screens; the wait goes on.
    set_process_mode(eng::ProcessMode::Always);
}

double IslesCurtain::alpha() const {
    if (_stage != Stage::Fading) return 1.0;
    return std::clamp(1.0 - _fade / FADE_S, 0.0, 1.0);
}

void IslesCurtain::_hold(bool on) {
    if (_holding == on) return;
    _holding = on;
    // Play has nothing to show before the isles: its HUD waits with them.
    if (_hud) _hud->visible = !on;
}

void IslesCurtain::_process(double delta) {
    if (!std::isfinite(delta) || delta < 0) delta = 0;
    _t += delta;
    switch (_stage) {
        case Stage::Waiting:
            // Play with no menu open; a question or panel over the title (the
            // window's close asks one) still shows and answers.
            _hold(_hud && _hud->menu_state().empty());
            // The title's first picture goes out before the isles' set-up holds a frame.
            if (++_waited < 2 || !IslesPreload::ready()) return;
            _stage = Stage::Built;
            // Set up now; this frame draws the isles (their first uploads) under the still.
            if (_arrive) _arrive();
            return;
        case Stage::Built:
            _hold(false);
            _stage = Stage::Fading;
            return;
        case Stage::Fading:
            _fade += delta;
            if (_fade >= FADE_S) queue_free();
            return;
    }
}

void IslesCurtain::_input(eng::InputEvent& ev) {
    // Nothing of play answers before the isles are there.
    if (_holding) ev.handled = true;
}

void IslesCurtain::_draw(eng::Canvas& c) {
    const double a = alpha();
    if (a <= 0) return;
    const double w = GameCore::VW, h = GameCore::VH;
    c.rect({0, 0, w, h}, FAR_SEA.with_alpha(float(a)));
    // A slow swell, so the still is sea and not a blank.
    for (int row = 0; row < 9; ++row) {
        const double y = 22 + row * 40 + (row % 2) * 9;
        for (int k = 0; k < 6; ++k) {
            const double x = std::fmod(k * 117.0 + row * 53.0 + _t * (4 + row % 3), w + 40) - 20;
            c.rect({std::floor(x), y, 14, 1}, SWELL.with_alpha(float(a)));
        }
    }
    if (!_holding || _stage != Stage::Waiting) return;
    const std::string line = Game.t("LOADING THE ISLES");
    Game.draw_text_centered(c, w / 2, h / 2 - 12, line, GameCore::CREAM);
    const double bw = 120, bx = std::floor(w / 2 - bw / 2), by = std::floor(h / 2 + 2);
    c.rect({bx - 1, by - 1, bw + 2, 6}, GameCore::INK);
    c.rect({bx, by, std::round(bw * IslesPreload::progress()), 4}, GameCore::GOLD);
}
