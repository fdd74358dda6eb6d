#pragma once
// A screen of tabs over rows, as the controls and the graphics screens are:
// the tab bar is focus 0, the rows of the open tab follow, and a stepper row
// has arrows either side and a drop-down list of its options. The pointer
// works alike on both, so it lives here; keys stay each screen's own (their
// rows move differently).
#include <optional>
#include <string>

#include "menus/dropdown.hpp"
#include "menus/menu_row.hpp"
#include "menus/menu_screen.hpp"
#include "menus/ui.hpp"

class TabbedScreen : public MenuScreen {
public:
    TabbedScreen(UiHost& h, int first_tab) : MenuScreen(h), tab(first_tab) {}

    const Dropdown* drop() const override { return &_drop; }

    // The tab bar as drawn.
    virtual UI::Tabs _tab_bar() const = 0;
    // The rectangle of focus position k (1 and up) on the open tab.
    virtual eng::Rect2 _item_rect(int k) const = 0;
    // The row at focus k, or none for the tab bar and past the end.
    virtual std::optional<MenuRow> _row_at(int k) const = 0;
    // Opens the drop-down list of the focused stepper row.
    virtual void _open_drop() = 0;

    int tab;
    Dropdown _drop;

protected:
    // A move or a left press: the tab under it is chosen on a click; a row
    // under it takes the focus, and a click steps it (on an arrow), opens its
    // list (on its value) or activates it.
    void _pointer(const eng::InputEvent& ev);
    // A stepper row stepped by a click on one of its arrows.
    virtual void _click_step(const std::string& id, int dir) = 0;
    // A click on a row that is not a stepper.
    virtual void _click_row() = 0;
};
