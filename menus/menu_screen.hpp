#pragma once
// A screen that the front menu opens and hosts (controls, graphics, the
// welcome flow and how-to). The front menu makes each once, with the HUD,
// and from then on opens, ticks, draws and feeds it while its mode is
// shown; the screen draws everything of itself (dimming, panel, ribbon,
// rows, hints and its own drop-down list) and leaves through the HUD's
// _front_go. There is no widget tree: every hit test works out the same
// rectangles as the drawing, from the same values.
#include <map>
#include <optional>
#include <string>

#include "engine/core/math.hpp"
#include "engine/input/input_event.hpp"
#include "engine/video/canvas.hpp"

class UiHost;
class Dropdown;

class MenuScreen {
public:
    explicit MenuScreen(UiHost& h) : hud(h) {}
    virtual ~MenuScreen() = default;

    // Each time the front menu's mode becomes the screen's: focus, tab,
    // clock and transient state start again. The welcome screen is told
    // whether only the how-to part is wanted.
    virtual void open(bool how_only = false) = 0;
    // Every frame while the screen is shown: its clocks, its list's clock.
    virtual void update(double delta) = 0;
    // Focus positions in the current state; up and down wrap over them.
    virtual int count() const = 0;
    virtual void draw(eng::Canvas& c) = 0;
    // An event the front menu did not take itself; handled completely here.
    virtual void input(eng::InputEvent& ev) = 0;
    // Going back: to the settings panel, or one step of the welcome flow.
    virtual void escape() = 0;

    // What the front menu reads for its rule on clicks outside a panel: the
    // panel (none for screens that judge their clicks themselves), the
    // screen's drop-down list and the action that waits for a key.
    virtual std::optional<eng::Rect2> panel() const { return std::nullopt; }
    virtual const Dropdown* drop() const { return nullptr; }
    virtual std::string capturing() const { return ""; }

    UiHost& hud;
    int sel = 0;
    // Seconds since the screen was opened.
    double t = 0.0;
    // Switch knob positions by row id, 0 (off) to 1 (on).
    std::map<std::string, double> _knob;
    // The stepper part under the pointer on the focused stepper row.
    int _hover = 0;
};
