#pragma once
// The drop-down list of a stepper row (the kit's UI::Dropdown): opened under
// (or, near the canvas bottom, above) the row it belongs to, it unrolls away
// from the row, takes every event while open and calls its action with the
// picked index. It is the one widget that keeps state; its owner reuses it
// for every opening.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/input/input_event.hpp"
#include "engine/video/canvas.hpp"

class Dropdown {
public:
    static constexpr double ITEM_H = 14;
    // The list's bottom stays this far above the canvas bottom.
    static constexpr double BOTTOM_LIMIT = 356;

    void open(const eng::Rect2& r, std::vector<std::string> options, int current, std::function<void(int)> on_pick);
    // Closes with its sound; nothing when already closed.
    void close();
    eng::Rect2 box() const;
    eng::Rect2 _item(int i) const;
    void update(double delta);
    void draw(eng::Canvas& c);
    // True when the list took the event: always while it is open.
    bool input(const eng::InputEvent& ev);
    void _pick(int i);
    // The list stands above its row (it would reach below the limit there).
    bool above() const;
    // The item under a point, -1 for none.
    int item_at(eng::Vec2 p) const;

    bool on = false;
    eng::Rect2 row;
    std::vector<std::string> opts;
    int cur = 0;
    int hi = 0;
    double t = 0.0;
    std::function<void(int)> cb;
};
