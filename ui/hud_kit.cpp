/*
 * Draws the frames, buttons, boxes and small symbols that the HUD's screens are built from, and
 * keeps the state of their short message, row flash and sparks. A screen usually takes a resting
 * rectangle from _dlg_rect and passes it to _dialog, which returns the rectangle shifted by the
 * open slide; footer and content must be placed on that one or they will not move with the frame.
 * _say sets the message that _dialog_foot then shows in place of the key hints. The timers are
 * only started here and sparks only added, not aged. Text, sounds and textures go through the
 * global Game.
 */
#include "ui/hud_kit.hpp"

#include <algorithm>
#include <cmath>

#include "core/game.hpp"
#include "ui/hud_screen.hpp"
#include "ui/ui_host.hpp"

namespace {
constexpr double PI = 3.14159265358979323846;
}

// Size is limited first, then the position is floored to whole pixels and shifted by dy. The clamp
// keeps 14 pixels free above and 6 below, whatever dy asks for. As h is at most VH - 22, the upper
// bound is at least 16 and never falls below the lower one.
eng::Rect2 HudKit::_dlg_rect(double w, double h, double dy) {
    w = std::min(w, double(GameCore::VW - 16));
    h = std::min(h, double(GameCore::VH - 22));
    const double x = std::floor((GameCore::VW - w) / 2.0);
    double y = std::floor((GameCore::VH - h) / 2.0 + dy);
    y = std::clamp(y, 14.0, std::max(14.0, GameCore::VH - h - 6));
    return {x, y, w, h};
}

// Fast at first, then settling: a clock of 0.5 gives 1 - 0.125 = 0.875. Past 1 the clamp holds the
// result at 1, so an open dialog stays still.
double HudKit::open_ease() const {
    const double t = std::clamp(hud_.open_clock(), 0.0, 1.0);
    return 1.0 - std::pow(1.0 - t, 3);
}

// Uses three rectangles that do not overlap, so a translucent colour is not blended twice. A 10 by
// 6 box with k = 1 becomes an 8 by 6 middle and two 1 by 4 sides. A box too small to lose its
// corners is filled whole.
void HudKit::cut_rect(eng::Canvas& c, const eng::Rect2& r, eng::Color col, double k) {
    if (r.size.x <= 2 * k || r.size.y <= 2 * k) {
        c.rect(r, col);
        return;
    }
    c.rect({r.pos.x + k, r.pos.y, r.size.x - 2 * k, r.size.y}, col);
    c.rect({r.pos.x, r.pos.y + k, k, r.size.y - 2 * k}, col);
    c.rect({r.pos.x + r.size.x - k, r.pos.y + k, k, r.size.y - 2 * k}, col);
}

eng::Rect2 HudKit::_dialog(eng::Canvas& c, const eng::Rect2& r0, const std::string& title, double dim) {
    const double ease = open_ease();
    eng::Rect2 r = r0;
    // The frame starts SLIDE_PX below its place and rises; at an ease of 0.875 it is round(1.25) =
    // 1 pixel low.
    r.pos.y += std::round((1.0 - ease) * SLIDE_PX);
    if (dim > 0) c.rect({0, 0, double(GameCore::VW), double(GameCore::VH)}, GameCore::INK.with_alpha(float(dim * ease)));
    c.rect({r.pos.x + 4, r.pos.y + 3, r.size.x, r.size.y}, GameCore::INK.with_alpha(0.35f));
    const eng::Color layers[4] = {GameCore::INK, FRAME_DARK, FRAME_MID, GameCore::CREAM};
    // Each layer covers the one before except for a rim, leaving 1 pixel of ink, 2 of dark frame
    // and 1 of mid frame around the cream.
    const double insets[4] = {0, 1, 3, 4};
    for (int i = 0; i < 4; ++i) {
        const double k = insets[i];
        cut_rect(c, {r.pos.x + k, r.pos.y + k, r.size.x - 2 * k, r.size.y - 2 * k}, layers[i], 2);
    }
    if (!title.empty()) {
        const double tw = Game.text_width(title);
        // The ribbon leaves 14 pixels on either side of the title but is never narrower than 96: a
        // 40 pixel title gets 96, a 100 pixel one 128.
        const double w = std::max(tw + 28, 96.0);
        const eng::Rect2 rib{std::floor(r.pos.x + (r.size.x - w) / 2), r.pos.y - 5, w, 17};
        c.rect(rib, GameCore::INK);
        c.rect({rib.pos.x + 1, rib.pos.y + 1, w - 2, 15}, BROWN);
        c.rect({rib.pos.x + 1, rib.pos.y + 1, w - 2, 1}, COPPER);
        c.rect({rib.pos.x + 1, rib.pos.y + 15, w - 2, 1}, FRAME_DEEP);
        Game.draw_text_centered(c, rib.center().x, rib.pos.y + 5, title, GameCore::CREAM);
    }
    return r;
}

void HudKit::_dialog_foot(eng::Canvas& c, const eng::Rect2& r, const std::string& hint) {
    const double cx = r.pos.x + r.size.x / 2;
    const double bottom = r.pos.y + r.size.y;
    if (_msg_t > 0) {
        Game.draw_text_centered(c, cx, bottom - 15, _msg, COPPER);
        return;
    }
    if (!hint.empty()) Game.draw_keys(c, cx, bottom - 19, hint, FOOT);
}

void HudKit::_dialog_button(eng::Canvas& c, const eng::Rect2& r0, const std::string& text, bool focus,
                            bool enabled) {
    eng::Rect2 r = r0;
    if (focus) {
        // Only an enabled button sinks. The shift comes before the outline, box and text are
        // drawn, so they all move together.
        if (enabled && UiHost::_pressing()) r.pos.y += 1;
        c.rect_outline(r.grow(1), COPPER);
    } else if (enabled) {
        c.rect({r.pos.x + 1, r.pos.y + r.size.y, r.size.x - 2, 1}, GameCore::INK.with_alpha(0.25f));
    }
    _q_box(c, r, focus ? HIGHLIGHT : PAPER, enabled ? GameCore::INK : GREY);
    Game.draw_text_centered(c, r.center().x, std::floor(r.center().y - 3.5), text, enabled ? GameCore::INK : GREY);
}

std::shared_ptr<eng::Texture> HudKit::_icon(const std::string& name) {
    auto it = _icons.find(name);
    if (it != _icons.end()) return it->second;
    // The result is stored as it comes, so even a null would be kept and not asked for again.
    auto t = Game.tex(name);
    _icons.emplace(name, t);
    return t;
}

std::vector<std::string> HudKit::_wrap(const std::string& text, double width) {
    std::vector<std::string> lines;
    std::string cur;
    size_t start = 0;
    if (text.empty()) return lines;
    // The <= lets a text ending in a space give one last empty word, which keeps that space.
    // Leading spaces are dropped, as an empty cur takes the next word without a separator.
    while (start <= text.size()) {
        size_t sp = text.find(' ', start);
        if (sp == std::string::npos) sp = text.size();
        const std::string word = text.substr(start, sp - start);
        start = sp + 1;
        // Empty words keep the runs of spaces that some texts group with.
        const std::string cand = cur.empty() ? word : cur + " " + word;
        // A word is tested only against a line that already holds something, so one wider than
        // width stands alone and unbroken. If five characters fit, "aa bb cc" gives "aa bb" and
        // "cc".
        if (Game.text_width(cand) > width && !cur.empty()) {
            lines.push_back(cur);
            cur = word;
        } else {
            cur = cand;
        }
    }
    if (!cur.empty()) lines.push_back(cur);
    return lines;
}

// Rows begin 32 pixels below the list's top and leave a gap of at least 3: a pitch of 30 gives 27
// high rows, a pitch of 24 gives 21. Without a screen the list rectangle is empty and the pitch is
// _row_h.
eng::Rect2 HudKit::_row_rect(int i) const {
    HudScreen* s = hud_.screen(hud_.menu_state());
    const eng::Rect2 l = s ? s->list_rect() : eng::Rect2{};
    const double pitch = s ? s->row_pitch() : double(_row_h);
    return {l.pos.x + 12, l.pos.y + 32 + pitch * i, l.size.x - 24, std::min(27.0, pitch - 3)};
}

// Runs from 0 to 1 but overshoots on the way: x = 0.5 already gives about 1.09. Callers must cope
// with values above 1.
double HudKit::_ease_back(double x) {
    const double c1 = 1.70158;
    x = std::clamp(x, 0.0, 1.0);
    const double u = x - 1.0;
    return 1.0 + (c1 + 1.0) * u * u * u + c1 * u * u;
}

void HudKit::_spark(eng::Vec2 p, int n, const std::vector<eng::Color>& cols) {
    std::uniform_real_distribution<double> jitter(-0.15, 0.15), speed(40, 70), life(0.35, 0.5);
    for (int i = 0; i < n; ++i) {
        // Fans the sparks around straight up: for n = 3 the offsets are -1.2, 0 and 1.2 radians,
        // each with a little jitter. The max avoids dividing by zero for a single spark.
        const double a = -PI / 2 + (double(i) / std::max(1, n - 1) - 0.5) * 2.4 + jitter(_rng);
        Spark s;
        s.p = p;
        s.v = eng::Vec2::from_angle(a) * speed(_rng);
        s.life = life(_rng);
        s.c = cols.empty() ? GameCore::GOLD : cols[size_t(i) % cols.size()];
        _sparks.push_back(s);
    }
}

void HudKit::_say(const std::string& msg, bool ok) {
    _msg = msg;
    _msg_t = MSG_S;
    if (ok) {
        _flash_t = FLASH_S;
        // The row is remembered now, so the flash stays on it if the focus moves. A refusal leaves
        // a running flash alone.
        _flash_i = hud_.focused_row();
    }
    Game.sfx(ok ? "buy" : "deny");
}

void HudKit::_q_box(eng::Canvas& c, const eng::Rect2& r, eng::Color fill, eng::Color edge) {
    cut_rect(c, r, edge, 1);
    c.rect({r.pos.x + 1, r.pos.y + 1, r.size.x - 2, r.size.y - 2}, fill);
    // The shade darkens the fill's two lowest rows, and boxes 4 pixels high or less go without.
    if (r.size.y > 4) c.rect({r.pos.x + 1, r.pos.y + r.size.y - 3, r.size.x - 2, 2}, GameCore::INK.with_alpha(0.12f));
}

void HudKit::_q_bar(eng::Canvas& c, double x, double y, double w, double fr, eng::Color col) {
    c.rect({x, y, w, 7}, GameCore::INK);
    c.rect({x + 1, y + 1, w - 2, 5}, SAND);
    // Rounded to whole pixels inside the 1 pixel border: w = 102 at 0.5 fills 50, while a tiny
    // fraction may fill nothing.
    const double fw = std::round((w - 2) * std::clamp(fr, 0.0, 1.0));
    if (fw > 0) c.rect({x + 1, y + 1, fw, 5}, col);
}

void HudKit::_q_lock(eng::Canvas& c, double x, double y, eng::Color col) {
    c.rect({x + 1, y, 5, 1}, col);
    c.rect({x + 1, y, 1, 4}, col);
    c.rect({x + 5, y, 1, 4}, col);
    c.rect({x, y + 4, 7, 5}, col);
}

void HudKit::_q_arrow(eng::Canvas& c, const eng::Rect2& r, int dirx, bool on) {
    _q_box(c, r, on ? HIGHLIGHT : SAND, on ? GameCore::INK : GREY);
    const double cx = r.pos.x + 11, cy = r.pos.y + 10;
    const eng::Color col = on ? GameCore::INK : GREY;
    // Four columns 7, 5, 3 and 1 pixels high form the triangle; dirx of 1 points it right and -1
    // mirrors it. Its place is a fixed offset from the box's corner, not taken from the box's
    // size.
    for (int k = 0; k < 4; ++k) c.rect({cx + dirx * (k - 2), cy - 3 + k, 1, double(7 - 2 * k)}, col);
}

// Only the top edge is returned because the slide changes nothing else; the rest stays at the _Q
// constants.
double HudKit::_big_frame(eng::Canvas& c, const std::string& title) {
    return _dialog(c, {_QX, _QY, _QW, _QH}, title).pos.y;
}
