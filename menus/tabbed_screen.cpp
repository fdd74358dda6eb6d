/*
 * Turns a pointer move or left press into a tab, focus or row change. The tab bar is tried before
 * the rows, and the first rectangle under the pointer ends the search.
 */
#include "menus/tabbed_screen.hpp"

#include "core/game.hpp"
#include "ui/input_events.hpp"

void TabbedScreen::_pointer(const eng::InputEvent& ev) {
    const bool click = ui::left_press(ev);
    if (const int i = _tab_bar().at(ev.position); i >= 0) {
        if (click && i != tab) {
            tab = i;
            sel = 0;
            _hover = 0;
            Game.sfx("ui_move");
        }
        return;
    }
    const int n = count();
    for (int k = 1; k < n; ++k) {
        const eng::Rect2 r = _item_rect(k);
        if (!r.has_point(ev.position)) continue;
        if (k != sel) {
            sel = k;
            Game.sfx("ui_move");
        }
        const auto row = _row_at(k);
        if (row && row->kind() == MenuRow::Kind::Stepper) {
            _hover = UI::stepper_hit(r, Game.t(row->text()), ev.position);
            if (click) {
                // Both 2 (the value) and 0 (the rest of the row) open the list, which belongs to
                // the row focused above.
                if (_hover == -1 || _hover == 1) _click_step(row->id, _hover);
                else _open_drop();
            }
        } else {
            _hover = 0;
            if (click) _click_row();
        }
        return;
    }
}
