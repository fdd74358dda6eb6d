/*
 * Keeps one list of options hung off a row. Opening stores the row, the texts, the current index
 * and the callback, and box() and _item() work out the geometry from these on demand, so drawing
 * and hit testing share the same rectangles. While open, input() claims each event, moves the
 * highlight hi without touching the chosen cur, and ends in close() or _pick(). Only _pick() runs
 * the callback; close() leaves the choice as it was.
 */
#include "menus/dropdown.hpp"

#include <algorithm>
#include <cmath>

#include "core/game.hpp"
#include "engine/input/keys.hpp"
#include "ui/ui_host.hpp"
#include "menus/ui.hpp"

// A current of -1 becomes 0, the first item. An empty list is handled apart because clamp needs
// its upper bound not below its lower one.
void Dropdown::open(const eng::Rect2& r, std::vector<std::string> options, int current,
                    std::function<void(int)> on_pick) {
    row = r;
    opts = std::move(options);
    cur = opts.empty() ? 0 : std::clamp(current, 0, int(opts.size()) - 1);
    hi = cur;
    cb = std::move(on_pick);
    t = 0.0;
    on = true;
    Game.sfx("ui_open", -4);
}

void Dropdown::close() {
    if (!on) return;
    on = false;
    Game.sfx("ui_close", -6);
}

// Right-aligned with the row and at least 70 wide. Three options give a height of 3 * 14 + 6 = 48;
// under a row at y 320, 16 high, that would run from 337 to 385, past 356, so the box starts at
// 320 - 48 - 1 = 271 instead.
eng::Rect2 Dropdown::box() const {
    double widest = 0;
    for (const auto& o : opts) widest = std::max(widest, double(Game.text_width(o)));
    const double w = std::max(70.0, widest + 30);
    const double h = double(opts.size()) * ITEM_H + 6;
    const double x = row.pos.x + row.size.x - w;
    const double below = row.pos.y + row.size.y + 1;
    if (below + h > BOTTOM_LIMIT) return {x, row.pos.y - h - 1, w, h};
    return {x, below, w, h};
}

bool Dropdown::above() const {
    return box().pos.y < row.pos.y;
}

eng::Rect2 Dropdown::_item(int i) const {
    const eng::Rect2 b = box();
    return {b.pos.x + 3, b.pos.y + 3 + ITEM_H * i, b.size.x - 6, ITEM_H};
}

int Dropdown::item_at(eng::Vec2 p) const {
    for (int i = 0; i < int(opts.size()); ++i)
        if (_item(i).has_point(p)) return i;
    return -1;
}

void Dropdown::update(double delta) { t += delta; }

void Dropdown::draw(eng::Canvas& c) {
    if (!on) return;
    // Cubic ease-out, complete after a ninth of a second; halfway through that time it already
    // stands at 1 - 0.5^3 = 0.875.
    const double e = 1.0 - std::pow(1.0 - std::min(1.0, 9.0 * t), 3);
    const eng::Rect2 full = box();
    const double h = std::max(4.0, std::round(full.size.y * e));
    // It unrolls away from its row: down from the top below it, up from the bottom above it.
    eng::Rect2 shown = full;
    shown.size.y = h;
    if (above()) shown.pos.y = full.pos.y + full.size.y - h;
    c.rect({shown.pos.x + 2, shown.pos.y + 3, shown.size.x, shown.size.y}, GameCore::INK.with_alpha(0.35f));
    c.rect(shown.grow(1), GameCore::INK);
    c.rect(shown, GameCore::CREAM);
    // The items have their final places from the start, so their texts wait until the box is
    // practically full size.
    if (e < 0.99) return;
    for (int i = 0; i < int(opts.size()); ++i) {
        const eng::Rect2 it = _item(i);
        if (i == hi) {
            c.rect(it, UI::ROW_HI);
            c.rect({it.pos.x, it.pos.y, 2, it.size.y}, UI::RUST);
        }
        Game.draw_text(c, it.pos.x + 8, it.pos.y + 4, opts[size_t(i)], i == cur ? UI::RUST : GameCore::INK);
        if (i == cur) {
            // A small tick, six wide, about ten pixels before the item's end.
            const double tx = it.pos.x + it.size.x - 13, ty = it.pos.y + 5;
            c.rect({tx, ty + 2, 1, 2}, UI::RUST);
            c.rect({tx + 1, ty + 3, 1, 2}, UI::RUST);
            c.rect({tx + 2, ty + 2, 1, 2}, UI::RUST);
            c.rect({tx + 3, ty + 1, 1, 2}, UI::RUST);
            c.rect({tx + 4, ty, 1, 2}, UI::RUST);
            c.rect({tx + 5, ty - 1, 1, 2}, UI::RUST);
        }
    }
}

bool Dropdown::input(const eng::InputEvent& ev) {
    if (!on) return false;
    const int n = int(opts.size());
    // Stops at both ends instead of wrapping; the inner max keeps the bounds valid for an empty
    // list.
    auto step = [&](int d) { hi = std::clamp(hi + d, 0, std::max(0, n - 1)); };
    if (ev.kind == eng::InputKind::MouseMotion) {
        const int i = item_at(ev.position);
        // Leaving the items keeps the last highlight, and the sound comes only on a change.
        if (i >= 0 && i != hi) {
            hi = i;
            Game.sfx("ui_move", -8);
        }
    } else if (ev.kind == eng::InputKind::MouseButton && ev.pressed && ev.button == eng::MOUSE_LEFT) {
        // Items answer from the first frame on, before they are drawn.
        const int i = item_at(ev.position);
        if (i >= 0) _pick(i);
        else close();
    } else if (ev.kind == eng::InputKind::MouseButton && ev.pressed && ev.button == eng::MOUSE_RIGHT) {
        close();
    } else if (ev.kind == eng::InputKind::Wheel) {
        if (ev.relative.y > 0) step(-1);
        else if (ev.relative.y < 0) step(1);
    } else if (UiHost::_act(ev, "pause")) {
        close();
    } else if (UiHost::_act(ev, "move_up", true) || UiHost::_act(ev, "move_down", true)) {
        step(UiHost::_act(ev, "move_up", true) ? -1 : 1);
        Game.sfx("ui_move", -6);
    } else if (UiHost::_act(ev, "interact") ||
               (ev.kind == eng::InputKind::Key && ev.pressed && !ev.echo &&
                (ev.scan_code == eng::KEY_ENTER || ev.scan_code == eng::KEY_KP_ENTER ||
                 ev.scan_code == eng::KEY_SPACE))) {
        if (n > 0) _pick(hi);
    }
    // Everything else, the other directions included, stops here.
    return true;
}

void Dropdown::_pick(int i) {
    // Cleared before the callback runs: if that opens the list again, clearing afterwards would
    // shut the new one.
    on = false;
    Game.sfx("ui_move");
    // The action may open the list again; it gets its own copy to run.
    if (auto f = cb) f(i);
}
