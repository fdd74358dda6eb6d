/*
 * Lays out, hit-tests and draws the steppers, switches and tabs from a row rectangle and the
 * values passed in. stepper places the value and the left arrow for both stepper_hit and
 * draw_stepper, which must be given the same text, because its width sets where the left arrow
 * goes. The one lasting state is the caller's knob map, which knob advances and the switch drawing
 * gets as a number.
 */
#include "menus/ui.hpp"

#include <cmath>

#include "core/game.hpp"
#include "menus/front_menu.hpp"
#include "ui/hud_kit.hpp"

UI::Stepper UI::stepper(const eng::Rect2& r, const std::string& text) {
    const double w = Game.text_width(text);
    const double right = r.pos.x + r.size.x;
    Stepper s;
    // Placed from the right end: with the row ending at 316 and a text 40 wide, the text starts at
    // 260, the left arrow covers 244 to 259, the value 257 to 303 and the right arrow 302 to 316.
    s.vx = right - 16 - w;
    s.left = {s.vx - 16, r.pos.y, 15, r.size.y};
    s.value = {s.vx - 3, r.pos.y, w + 6, r.size.y};
    s.right = {right - 14, r.pos.y, 14, r.size.y};
    return s;
}

int UI::stepper_hit(const eng::Rect2& r, const std::string& text, eng::Vec2 m) {
    if (!r.has_point(m)) return 0;
    const Stepper s = stepper(r, text);
    // The arrows win where they overlap the ends of the value.
    if (s.left.grow(2).has_point(m)) return -1;
    if (s.right.grow(2).has_point(m)) return 1;
    if (s.value.grow(2).has_point(m)) return 2;
    return 0;
}

void UI::draw_stepper(eng::Canvas& c, const eng::Rect2& r, const std::string& text, bool can_l, bool can_r,
                      int hover, eng::Color col, bool droppable) {
    const Stepper s = stepper(r, text);
    const double ty = r.pos.y + std::floor((r.size.y - 7) / 2);
    if (hover == 2 && droppable) {
        const double w = Game.text_width(text);
        if (w > 0) c.rect({s.vx, ty + 9, w, 1}, col.with_alpha(col.a * 0.6f));
    }
    Game.draw_text(c, s.vx, ty, text, col);
    auto arrow_col = [&](bool can, bool hovered) { return !can ? SAND : (hovered ? RUST : BROWN); };
    const double lx = s.vx - 10 - ((hover == -1 && can_l) ? 1 : 0);
    const double rx = r.pos.x + r.size.x - 6 + ((hover == 1 && can_r) ? 1 : 0);
    const eng::Color lc = arrow_col(can_l, hover == -1), rc = arrow_col(can_r, hover == 1);
    // Columns 1, 3 and 5 pixels tall make a triangle; the right one is built leftwards from its
    // tip.
    for (int k = 0; k < 3; ++k) {
        c.rect({lx + k, ty + 3 - k, 1, double(1 + 2 * k)}, lc);
        c.rect({rx - k, ty + 3 - k, 1, double(1 + 2 * k)}, rc);
    }
}

void UI::switch_at(eng::Canvas& c, double x, double y, double h, double knob_h, double kn) {
    kn = std::clamp(kn, 0.0, 1.0);
    const double w = 26;
    // Ink outline with its corner pixels cut, the track one pixel inside.
    c.rect({x + 1, y, w - 2, h}, GameCore::INK);
    c.rect({x, y + 1, 1, h - 2}, GameCore::INK);
    c.rect({x + w - 1, y + 1, 1, h - 2}, GameCore::INK);
    c.rect({x + 1, y + 1, w - 2, h - 2}, TRACK_OFF.lerp(TRACK_ON, float(kn)));
    // The knob travels 12 pixels: from x + 2 to x + 14, where its 10 pixels end 2 short of the
    // 26-wide outline.
    const double kx = x + 2 + std::round(kn * 12);
    c.rect({kx, y + 2, 10, knob_h}, GameCore::CREAM);
    c.rect({kx, y + 2 + knob_h - 2, 10, 2}, SAND);
}

void UI::draw_switch(eng::Canvas& c, const eng::Rect2& r, double kn) {
    switch_at(c, r.pos.x + r.size.x - 34, r.pos.y + std::floor((r.size.y - 13) / 2), 13, 9, kn);
}

void UI::draw_panel_switch(eng::Canvas& c, const eng::Rect2& r, double kn) {
    switch_at(c, r.pos.x + r.size.x - 36, r.pos.y + 5, 14, 10, kn);
}

double UI::knob(std::map<std::string, double>& knobs, const std::string& id, bool on) {
    const double target = on ? 1.0 : 0.0;
    auto it = knobs.try_emplace(id, target).first;
    // Each call moves the knob, so call it once a drawing: from 0 towards 1 it gives 0.35, then
    // 0.5775, and lands on 1 at the 17th call.
    it->second += (target - it->second) * KNOB_STEP;
    // Close enough is there: the knob stops instead of creeping for ever.
    if (std::fabs(target - it->second) < 1e-3) it->second = target;
    return it->second;
}

void UI::draw_tabs(eng::Canvas& c, const Tabs& t, const std::vector<std::string>& labels, int open, bool focus) {
    for (int i = 0; i < t.count; ++i) {
        const eng::Rect2 r = t.rect(i);
        const bool is_open = i == open;
        HudKit::_q_box(c, r, is_open ? FrontMenu::LIGHT : SAND.lerp(BROWN, 0.25f),
                       is_open && focus ? RUST : GameCore::INK);
        if (is_open) c.rect({r.pos.x + 3, r.pos.y + r.size.y - 4, r.size.x - 6, 2}, GameCore::GOLD);
        if (size_t(i) < labels.size())
            Game.draw_text_centered(c, r.center().x, r.pos.y + t.label_dy, labels[size_t(i)],
                                    is_open ? GameCore::INK : BROWN);
    }
}
