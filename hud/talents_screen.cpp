// The talents screen: node states, learning, input, the tree, the detail
// card, the locked card and the coach. The preview scenes are in
// talent_previews.cpp.
#include "hud/talents_screen.hpp"

#include <algorithm>
#include <cmath>

#include "core/game.hpp"
#include "engine/input/keys.hpp"
#include "hud/hud.hpp"
#include "ui/hud_fmt.hpp"
#include "ui/pixel_shapes.hpp"
#include "ui/input_events.hpp"
#include "services/input_manager.hpp"

namespace {

using ui::left_press;

constexpr double PI = 3.14159265358979323846;
const eng::Color LIT = eng::Color::hex("d99a3a");
const eng::Color UNLIT = eng::Color::hex("c9b89a");
const eng::Color HOVER = eng::Color::hex("c9a27a");
const eng::Color MAX_FILL = eng::Color::hex("f7e3a8");
const eng::Color SEL_FILL = eng::Color::hex("f3e3c0");
const eng::Color PIP_EDGE = eng::Color::hex("b8a68a");
const eng::Color FLASH{1.0f, 0.97f, 0.88f, 1.0f};
const eng::Color LOCKED_BG = eng::Color::hex("ddd3bd");
const eng::Color TAG_ACTIVE = eng::Color::hex("e9c48b");
const eng::Color TAG_PASSIVE = eng::Color::hex("d0ddba");
const eng::Color COL_LEARNED = eng::Color::hex("cedfbd");
const eng::Color COL_LEARNED_TEXT = eng::Color::hex("355e39");
const eng::Color COL_NEXT = eng::Color::hex("efd5a8");
const eng::Color COL_EDGE_ON = eng::Color::hex("b7a084");
const eng::Color COL_EDGE = eng::Color::hex("cfc3ac");

// An empty string counts as 0 wide without asking Game, and a negative measurement is raised to 0,
// so the badge and plate widths built on it never drop below their padding.
int width_of(const std::string& s) { return s.empty() ? 0 : std::max(0, Game.text_width(s)); }

// Takes its rectangle by value, so the resting layout stays as it is. Drawing adds the slide
// offset through this; hit tests in the input code use the resting rectangles directly.
eng::Rect2 moved(eng::Rect2 r, double off) {
    r.pos.y += off;
    return r;
}

}  // namespace

// ---------------------------------------------------------------------------
// States and rules
// ---------------------------------------------------------------------------

std::string TalentsScreen::_tal_id(int k) { return _TAL_IDS[size_t(std::clamp(k, 0, 8))]; }

// Dereferences the lookup directly, so each id in _TAL_IDS must have a row in Game's talent table.
// An index outside 0 to 8 is clamped first by _tal_id and gives the nearest end node.
const TalentRow& TalentsScreen::_tal_def(int k) { return *GameCore::talent_def(_tal_id(k)); }

// The order of the tests decides the answer, because several can hold at once: the closed screen
// comes before the player level, and that before cost and points. "owned" and "need" both mean the
// next level can't be paid for; they differ in whether a level has been learned already.
std::string TalentsScreen::_tal_state(const std::string& id) {
    if (!Game.talents_open()) return "locked";
    if (Game.level() < Game.talent_required_level(id)) return "level";
    const int cost = Game.talent_cost(id);
    // A cost of -1 marks the top level and has to be caught before the points are compared: with 0
    // points, 0 >= -1 would hold and a finished talent would show as "can".
    if (cost == -1) return "max";
    if (Game.talent_badge() >= cost) return "can";
    if (Game.tal(id) > 0) return "owned";
    return "need";
}

// Follows _tal_state, so the label and button_enabled agree on the same node. For "locked" the
// label is empty; the tree and its button are not drawn in that state.
std::string TalentsScreen::button_label(int k) {
    const std::string id = _tal_id(k);
    const std::string st = _tal_state(id);
    const int cost = Game.talent_cost(id);
    if (st == "level") return hud_fmt("REQUIRES PLAYER LEVEL %d", Game.talent_required_level(id));
    if (st == "max") return "MAX LEVEL";
    if (st == "can") {
        // The whole format is picked by the number, not just an added S, so cost 1 gives "LEARN -
        // 1 POINT" and cost 2 gives "LEARN - 2 POINTS".
        if (Game.tal(id) == 0) return hud_fmt(cost == 1 ? "LEARN - %d POINT" : "LEARN - %d POINTS", cost);
        return hud_fmt(cost == 1 ? "UPGRADE TO LV %d - %d POINT" : "UPGRADE TO LV %d - %d POINTS", Game.tal(id) + 1,
                       cost);
    }
    if (st == "owned" || st == "need") {
        // With cost 3 and 1 point in hand this gives 2. Both states are reached only when the
        // points are below the cost, so the floor of 1 is just a guard against a zero or negative
        // count.
        const int missing = std::max(1, cost - Game.talent_badge());
        return hud_fmt(missing == 1 ? "NEED %d MORE POINT" : "NEED %d MORE POINTS", missing);
    }
    return "";
}

bool TalentsScreen::button_enabled(int k) { return _tal_state(_tal_id(k)) == "can"; }

double TalentsScreen::now_s() const { return double(hud_.now_ms()) / 1000.0; }

// Goes through the same obstacles as _tal_state, in the same order, but answers each with its own
// message. learn_talent comes last and makes the change; when it returns false the player is told
// the points are short. Everything after that line runs only on success and reads the level
// already raised.
void TalentsScreen::_tal_learn(int k) {
    HudKit& kit = hud_.kit;
    const std::string id = _tal_id(k);
    if (!Game.talents_open()) return kit._say("TALK TO PAK DARMA FIRST", false);
    const int need = Game.talent_required_level(id);
    if (Game.level() < need) return kit._say(hud_fmt("REQUIRES PLAYER LEVEL %d", need), false);
    if (Game.talent_cost(id) == -1) return kit._say("ALREADY AT TOP LEVEL", false);
    if (!Game.learn_talent(id)) return kit._say("NOT ENOUGH TALENT POINTS", false);
    const int64_t now = hud_.now_ms();
    // The flash is keyed by node index, which draw_node compares with its own k, while
    // _tal_learn_k and _tal_learn_ms drive the icon's pop separately.
    kit._flash_i = k;
    kit._flash_t = FLASH_S;
    _tal_learn_ms = now;
    _tal_learn_k = k;
    // The preview shows the level after the owned one, so it starts again from time 0 once that
    // level has changed.
    _tal_preview_ms = now;
    kit._msg = Game.t(_tal_def(k).name) + " - " + Game.t(hud_fmt("LEVEL %d", Game.tal(id)));
    kit._msg_t = LEARN_MSG_S;
    Game.sfx("goal");
    // Input reaches this function only on the coach's last step, since the first two swallow it.
    // The guided mark is set before the save so that the saved game holds it.
    if (_tal_coach >= 0) {
        end_coach();
        Game.save_game();
    }
    // The level is read after learning, so 1 means dash has just been learned for the first time;
    // upgrades don't queue the banner, nor does it appear once the mentor quest is finished.
    if (id == "dash" && Game.tal(id) == 1 && !Game.side_finished("mentor"))
        hud_.queue_banner("PAK DARMA'S LESSON", "TRY DASH IN THE GROVE", false, "quest");
}

// Picking the node already selected does nothing, so a second click on it neither restarts the
// preview nor plays the sound.
void TalentsScreen::_tal_pick(int k) {
    if (k == _tal_sel) return;
    _tal_sel = k;
    _tal_preview_ms = hud_.now_ms();
    Game.sfx("ui_move");
}

// Pure index arithmetic over node 0, the row 1 to 4 and the row 5 to 8. A move that leads nowhere,
// or an unknown name, returns k, which the caller takes as no change.
int TalentsScreen::step(int k, const std::string& move) {
    k = std::clamp(k, 0, 8);
    if (move == "move_left" || move == "move_right") {
        if (k == 0) return 0;
        // The clamp keeps a sideways move inside its row: from 4 to the right, 5 is held to 4, and
        // from 5 to the left, 4 is held to 5.
        const int lo = k <= 4 ? 1 : 5;
        return std::clamp(k + (move == "move_left" ? -1 : 1), lo, lo + 3);
    }
    // Up from 7 gives 3, the node above it, and up again gives 0. Down from 0 lands on 1 whichever
    // column the player came from.
    if (move == "move_up") return k >= 5 ? k - 4 : 0;
    if (move == "move_down") return k == 0 ? 1 : k <= 4 ? k + 4 : k;
    return k;
}

// Used both when the player learns a talent and when the screen is closed during the coach; the
// mark keeps opened() and guided() from starting it again.
void TalentsScreen::end_coach() {
    _tal_coach = -1;
    Game.mark("tal_guided");
}

void TalentsScreen::opened() {
    _tal_sel = 0;
    _tal_hover = -1;
    _tal_preview_ms = hud_.now_ms();
    // A player who has already spent a point gets no coach, even if the mark was never set.
    const bool fresh = Game.talents_open() && !Game.has_flag("tal_guided") && Game.talent_spent() == 0;
    _tal_coach = fresh ? 0 : -1;
}

// Unlike opened(), this asks neither whether the talents are open nor whether points were spent.
// Input and drawing check for open talents themselves before the coach takes part.
void TalentsScreen::guided() {
    _tal_sel = 0;
    if (!Game.has_flag("tal_guided")) _tal_coach = 0;
}

// ---------------------------------------------------------------------------
// Input
// ---------------------------------------------------------------------------

void TalentsScreen::_talents_input(eng::InputEvent& ev) {
    const bool open = Game.talents_open();
    const bool closer = Hud::_act(ev, "talents") || Hud::_act(ev, "pause");
    // The coach's first two steps own the input. It is drawn only over the
    // open tree, so with the talents still closed it has no say.
    if (open && (_tal_coach == 0 || _tal_coach == 1)) {
        // Closing here counts as having seen the coach, so it won't return at the next opening.
        if (closer) {
            end_coach();
            hud_._set_menu("");
        } else if (Hud::_act(ev, "interact") || left_press(ev)) {
            // Counts 0 to 1 to 2. At 2 this block no longer applies, so the normal controls work
            // while the last bubble is still drawn.
            ++_tal_coach;
            Game.sfx("ui_move");
        }
        // Everything else is swallowed too, mouse motion included, so neither the selection nor
        // the hover can change under the first two steps.
        return;
    }
    if (closer) {
        if (_tal_coach >= 0) end_coach();
        hud_._set_menu("");
        return;
    }
    // The tree isn't drawn in this state, so the node and learn handling below must not be
    // reached. Below the required level the guide button does nothing, and a click inside the
    // panel is ignored.
    if (!open) {
        const bool reached = Game.level() >= GameCore::TALENT_LEVEL;
        if (reached && (Hud::_act(ev, "interact") || (left_press(ev) && _tal_guide_btn().has_point(ev.position)))) {
            Game.set_guide("darma");
            Game.sfx("ui_move");
        } else if (left_press(ev) && !PANEL_HIT.has_point(ev.position)) {
            hud_._set_menu("");
        }
        return;
    }
    for (const char* m : {"move_left", "move_right", "move_up", "move_down"}) {
        if (Hud::_act(ev, m, true)) {
            // At the edge of the tree the selection stays, yet the key is still used up by the
            // return below.
            const int to = step(_tal_sel, m);
            if (to != _tal_sel) _tal_pick(to);
            return;
        }
    }
    // Enter is read as a raw key beside the interact action. Echoes are left out, so holding it
    // down can't learn one level after another.
    if (Hud::_act(ev, "interact") ||
        (ev.kind == eng::InputKind::Key && ev.pressed && !ev.echo && ev.scan_code == eng::KEY_ENTER)) {
        _tal_learn(_tal_sel);
        return;
    }
    if (ev.kind == eng::InputKind::MouseMotion) {
        // Cleared on each motion before the search, so the hover ring goes away as soon as the
        // pointer leaves a node.
        _tal_hover = -1;
        for (int k = 0; k < 9; ++k)
            if (_tal_rect(k).has_point(ev.position)) _tal_hover = k;
        return;
    }
    if (!left_press(ev)) return;
    // Clicks get a margin of 2 beyond the square used for hovering. Nodes 1 to 8 have squares 36
    // wide in columns 50 apart, so the margin doesn't make neighbours meet.
    for (int k = 0; k < 9; ++k) {
        if (_tal_rect(k).grow(2).has_point(ev.position)) {
            _tal_pick(k);
            return;
        }
    }
    // A click on the button learns the selected node. Outside the panel a click closes the screen;
    // on any other spot inside it nothing happens.
    if (_tal_btn().has_point(ev.position)) _tal_learn(_tal_sel);
    else if (!PANEL_HIT.has_point(ev.position)) hud_._set_menu("");
}

// ---------------------------------------------------------------------------
// Layout
// ---------------------------------------------------------------------------

eng::Vec2 TalentsScreen::_tal_node(int k) {
    // 179 is the middle of the tree panel: 72 + 214 / 2.
    if (k <= 0) return {179, 116};
    // Nodes k and k + 4 share a column, which draw_tree relies on for its vertical lines: 2 and 6
    // both give column 1 and x 153, at y 186 and 244.
    const int col = (k - 1) % 4;
    return {103.0 + 50.0 * col, k <= 4 ? 186.0 : 244.0};
}

eng::Rect2 TalentsScreen::_tal_rect(int k) {
    const eng::Vec2 p = _tal_node(k);
    // Half the side is the radius plus 2, which takes in the outline. Node 0 has radius 19, so its
    // square is 42 wide and starts at 158, 95.
    const double h = _tal_node_r(k) + 2;
    return {p.x - h, p.y - h, 2 * h, 2 * h};
}

// Shared by the spotlight and the bubble placement, so the two move together. Any step other than
// 0 and 1 points at the button.
eng::Rect2 TalentsScreen::coach_target(int step) {
    switch (step) {
        case 0: return HEADER;
        case 1: return _tal_lp();
        default: return _tal_btn();
    }
}

eng::Rect2 TalentsScreen::coach_bubble(int step, int lines) {
    constexpr double W = 206;
    // Room for the text rows plus a footer. With 3 lines the height is 55: rows start at 7, 18 and
    // 29 and the footer stands at 43. _draw_tal_coach uses the same spacing of 11.
    const double h = 22 + 11.0 * lines;
    const eng::Rect2 t = coach_target(step).grow(4);
    if (step == 0) {
        const double x = std::clamp(std::round(t.center().x - W / 2), 8.0, GameCore::VW - 8 - W);
        // The header grown by 4 ends at y 80, so the bubble starts at 86. It flips above the
        // target only if it would run past the bottom of the view.
        double y = t.pos.y + t.size.y + 6;
        if (y + h > GameCore::VH - 6) y = t.pos.y - 6 - h;
        return {x, y, W, h};
    }
    if (step == 1) {
        // Beside the tree, at x 294, so the bubble covers part of the detail card and leaves the
        // nodes it talks about visible.
        const eng::Rect2 lp = _tal_lp();
        return {lp.pos.x + lp.size.x + 8, lp.pos.y + 40, W, h};
    }
    // Left of the button with the bottoms level at 288. The bubble spans x 76 to 282 and the
    // spotlight starts at 296, so they don't overlap.
    const eng::Rect2 b = _tal_btn();
    return {_tal_lp().pos.x + 4, b.pos.y + b.size.y - h, W, h};
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------

void TalentsScreen::_draw_talents(eng::Canvas& c) {
    HudKit& kit = hud_.kit;
    const double top = kit._big_frame(c, "TALENTS");
    // How far the frame stands from its resting height. Each part drawn below is shifted by this
    // same amount, so the contents travel with the frame.
    const double off = top - HudKit::_QY;
    const double t = now_s();
    const eng::Rect2 frame{HudKit::_QX, top, HudKit::_QW, HudKit::_QH};
    const bool open = Game.talents_open();

    // Header strip: the points badge, its words and the level.
    const eng::Rect2 hs = moved(HEADER, off);
    HudKit::_q_box(c, hs, HudKit::PAPER, HudKit::GREY);
    const int pts = open ? Game.talent_points() : 0;
    const std::string ptxt = std::to_string(pts);
    // Numbers too wide for the smallest badge of 22 widen it, with 5 to spare on each side, and
    // the words after it move right by the same amount.
    const double bw = std::max(22, width_of(ptxt) + 10);
    // Rounding the absolute sine gives 0 or 1, so with points to spend the badge hops by one whole
    // pixel; without points it rests.
    const double bob = pts > 0 ? std::round(std::fabs(std::sin(5 * t))) : 0;
    const eng::Rect2 badge{hs.pos.x + 8, hs.pos.y + 4 - bob, bw, 16};
    HudKit::_q_box(c, badge, pts > 0 ? HudKit::ORANGE : HudKit::SAND, pts > 0 ? GameCore::INK : HudKit::GREY);
    Game.draw_text_centered(c, badge.center().x, badge.pos.y + 5, ptxt, pts > 0 ? GameCore::CREAM : HudKit::GREY);
    Game.draw_text(c, badge.pos.x + bw + 6, hs.pos.y + 9, "TALENT POINTS", GameCore::INK);
    const std::string lv = hud_fmt("LEVEL %d", Game.level());
    Game.draw_text(c, hs.pos.x + hs.size.x - 8 - width_of(lv), hs.pos.y + 9, lv, HudKit::COPPER);

    if (!open) {
        _draw_tal_locked(c, off);
        kit._dialog_foot(c, frame,
                         Game.level() >= GameCore::TALENT_LEVEL ? "E GUIDE ME THERE   T CLOSE" : "T CLOSE");
        return;
    }
    draw_tree(c, off, t);
    draw_detail(c, off, t);
    draw_button(c, off, t);
    kit._dialog_foot(c, frame, "WASD CHOOSE   E LEARN   T CLOSE");
    // Drawn last, because its dimming has to lie over the tree, the card, the button and the
    // footer.
    if (_tal_coach >= 0) _draw_tal_coach(c, off, t);
}

void TalentsScreen::draw_tree(eng::Canvas& c, double off, double t) {
    const eng::Rect2 lp = moved(_tal_lp(), off);
    HudKit::_q_box(c, lp, HudKit::PAPER, HudKit::GREY);
    // The connecting lines: lit once the talent above them is learned.
    const eng::Vec2 n0 = _tal_node(0);
    // The bar stands at y 152, between node 0 at 116 and the first row at 186. All lines are drawn
    // before the nodes, so the discs cover their ends.
    const double bar_y = n0.y + 36;
    const eng::Color dash_col = Game.has_talent("dash") ? LIT : UNLIT;
    c.rect({n0.x - 1, n0.y + off, 3, bar_y - n0.y}, dash_col);
    c.rect({_tal_node(1).x - 1, bar_y - 1 + off, _tal_node(4).x - _tal_node(1).x + 3, 3}, dash_col);
    for (int k = 1; k <= 4; ++k) {
        const eng::Vec2 p = _tal_node(k), q = _tal_node(k + 4);
        c.rect({p.x - 1, bar_y + off, 3, p.y - bar_y}, dash_col);
        // The lower half of a column is lit by the first-row talent above it, not by dash, so each
        // column can differ.
        c.rect({p.x - 1, p.y + off, 3, q.y - p.y}, Game.has_talent(_tal_id(k)) ? LIT : UNLIT);
    }
    for (int k = 0; k < 9; ++k) draw_node(c, k, off, t);
    // The selected talent's name on a plate under the tree.
    const std::string name = _tal_def(_tal_sel).name;
    const double w = width_of(name) + 14;
    // The plate's top works out at 270.5 at rest, hence the rounding where it is used. Pips of the
    // second row end at 267, so it stays clear of them.
    const eng::Rect2 plate{std::round(lp.center().x - w / 2), lp.pos.y + lp.size.y - 19 - 6.5, w, 13};
    c.rect({plate.pos.x, std::round(plate.pos.y), plate.size.x, plate.size.y}, GameCore::INK.with_alpha(0.85f));
    Game.draw_text_centered(c, lp.center().x, std::round(plate.pos.y) + 3, name, GameCore::CREAM);
}

void TalentsScreen::draw_node(eng::Canvas& c, int k, double off, double t) {
    HudKit& kit = hud_.kit;
    const std::string id = _tal_id(k);
    const std::string st = _tal_state(id);
    const bool sel = k == _tal_sel;
    const bool en = enabled_state(st);
    const double r = _tal_node_r(k);
    eng::Vec2 p = _tal_node(k);
    // The selected node is lifted by one pixel. Rings, icon, pips and corner badge are all placed
    // from p, so they rise with it.
    p.y += off - (sel ? 1 : 0);
    // 1. The selection ring, else the hover ring.
    if (sel) pix::ring(c, p, r + 4, 2, HudKit::COPPER);
    else if (k == _tal_hover) pix::ring(c, p, r + 3, 1, HOVER);
    // 2. A halo on what can be learned now, pulsing with a phase per node.
    if (st == "can") {
        // Runs from 0 to 1, which takes the halo from r + 2 to r + 3 and its alpha from 0.55 to
        // 0.9. Adding k keeps the nodes from pulsing in step.
        const double pulse = 0.5 + 0.5 * std::sin(4 * t + k);
        pix::disc(c, p, r + 2 + pulse, GameCore::GOLD.with_alpha(float(0.55 + 0.35 * pulse)));
    }
    // 3. Shadow, outline and fill.
    pix::disc(c, {p.x, p.y + 2}, r + 1, GameCore::INK.with_alpha(0.3f));
    pix::disc(c, p, r + 1, en || sel ? GameCore::INK : HudKit::GREY);
    // A finished talent keeps its own fill even when selected; the ring and the lift still show
    // the selection.
    const eng::Color fill = st == "max" ? MAX_FILL : sel ? SEL_FILL : en ? GameCore::CREAM : HudKit::SAND;
    pix::disc(c, p, r, fill);
    // 4. The learn flash.
    if (kit._flash_t > 0 && kit._flash_i == k)
        pix::disc(c, p, r, FLASH.with_alpha(float(std::clamp(kit._flash_t / FLASH_S, 0.0, 1.0))));
    // 5. The icon, popping when learned and when selected.
    double size = k == 0 ? 28 : 24;
    if (k == _tal_learn_k) {
        const double e = double(hud_.now_ms() - _tal_learn_ms) / 1000.0;
        // Rounding makes this a step: the icon is 2 larger for the first 0.16 seconds and back to
        // normal after that.
        if (e >= 0 && e < 0.32) size += 2 * std::round(1 - e / 0.32);
    }
    if (sel) {
        // Holding the time at 0.24 stops the sine at half a turn, where it is 0, so the icon
        // settles at its normal size. At 0.04 seconds the term is 0.75, which rounds to 1 and adds
        // 2.
        const double s = std::min(0.24, hud_._since("tal_sel", std::to_string(_tal_sel)));
        size += 2 * std::round(1.5 * std::sin(PI * s / 0.24));
    }
    auto icon = kit._icon("tal_" + id);
    // Both pops add even amounts to an even size, so half the size is whole and the icon stays
    // centred without blurring.
    const eng::Rect2 dst{std::round(p.x - size / 2), std::round(p.y - size / 2), size, size};
    c.texture_rect(icon, dst, {0, 0, double(icon->width()), double(icon->height())},
                   eng::Color{1, 1, 1, en ? 1.0f : 0.45f});
    // 6. One pip per level.
    const int n = GameCore::talent_max(id), have = Game.tal(id);
    // Each pip is 4 wide with a gap of 1, so n of them take 5n - 1. For 3 levels that is 14, and
    // the row starts 7 left of the centre.
    const double x0 = std::round(p.x - (5.0 * n - 1) / 2);
    const double py = p.y + r + 3;
    for (int i = 0; i < n; ++i) {
        const eng::Rect2 pip{x0 + 5.0 * i, py, 4, 4};
        c.rect(pip, i < have ? GameCore::INK : PIP_EDGE);
        // An unlearned pip gets the node's own fill in the middle, which makes it look hollow on
        // any state's colour.
        c.rect({pip.pos.x + 1, pip.pos.y + 1, 2, 2}, i < have ? GameCore::GOLD : fill);
    }
    // 7. The corner badge.
    const eng::Vec2 b{std::round(p.x + 0.72 * r), std::round(p.y - 0.72 * r)};
    if (st == "locked" || st == "level") {
        pix::disc(c, b, 5, GameCore::INK);
        c.rect({b.x - 1, b.y - 3, 3, 1}, GameCore::CREAM);
        c.rect({b.x - 1, b.y - 3, 1, 2}, GameCore::CREAM);
        c.rect({b.x + 1, b.y - 3, 1, 2}, GameCore::CREAM);
        c.rect({b.x - 2, b.y - 1, 5, 3}, GameCore::CREAM);
    } else if (st == "can") {
        pix::disc(c, b, 5, HudKit::ORANGE);
        c.rect({b.x - 2, b.y, 5, 1}, GameCore::CREAM);
        c.rect({b.x, b.y - 2, 1, 5}, GameCore::CREAM);
    } else if (st == "max") {
        pix::disc(c, b, 5, HudKit::GREEN);
        // A tick drawn pixel by pixel: one step down to the right, then three up.
        c.rect({b.x - 2, b.y, 1, 1}, GameCore::CREAM);
        c.rect({b.x - 1, b.y + 1, 1, 1}, GameCore::CREAM);
        c.rect({b.x, b.y, 1, 1}, GameCore::CREAM);
        c.rect({b.x + 1, b.y - 1, 1, 1}, GameCore::CREAM);
        c.rect({b.x + 2, b.y - 2, 1, 1}, GameCore::CREAM);
    }
}

void TalentsScreen::draw_detail(eng::Canvas& c, double off, double t) {
    HudKit& kit = hud_.kit;
    const eng::Rect2 dp = moved(_tal_dp(), off);
    HudKit::_q_box(c, dp, HudKit::PAPER, HudKit::GREY);
    const TalentRow& def = _tal_def(_tal_sel);
    const std::string id = def.id;
    const std::string st = _tal_state(id);
    const int slv = Game.tal(id), smx = GameCore::talent_max(id);

    const eng::Rect2 ib{dp.pos.x + 8, dp.pos.y + 8, 30, 30};
    HudKit::_q_box(c, ib, HudKit::SAND, HudKit::FRAME_MID);
    c.texture(kit._icon("tal_" + id), {ib.pos.x + 3, ib.pos.y + 3});
    Game.draw_text(c, dp.pos.x + 44, dp.pos.y + 11, def.name, GameCore::INK);
    const std::string lvt = hud_fmt("LEVEL %d/%d", slv, smx);
    Game.draw_text(c, dp.pos.x + 44, dp.pos.y + 24, lvt, HudKit::COPPER);
    // Only talents with an action have a key to show, and the input manager pointer is checked
    // before it is asked for the label.
    if (!def.action.empty() && Game.inp)
        Game.draw_cap(c, dp.pos.x + 44 + width_of(lvt) + 6, dp.pos.y + 20, Game.inp->label(def.action));
    const bool active = !def.action.empty();
    const std::string tag = active ? "ACTIVE TALENT" : "PASSIVE UPGRADE";
    const double tw = width_of(tag) + 10;
    const eng::Rect2 tr{dp.pos.x + dp.size.x - 8 - tw, dp.pos.y + 9, tw, 13};
    HudKit::cut_rect(c, tr, active ? TAG_ACTIVE : TAG_PASSIVE, 1);
    Game.draw_text(c, tr.pos.x + 5, tr.pos.y + 3, tag, HudKit::BROWN);

    // Below the required level the progress bar takes the place of the description, the preview
    // and the level columns. The button is drawn by the caller and still appears, naming the
    // level.
    if (st == "level") {
        const int need = Game.talent_required_level(id);
        HudKit::_q_lock(c, dp.pos.x + 12, dp.pos.y + 54, HudKit::COPPER);
        Game.draw_text(c, dp.pos.x + 24, dp.pos.y + 56, hud_fmt("REACH LEVEL %d TO UNLOCK", need), HudKit::BROWN);
        _draw_tal_level_bar(c, {std::round(dp.center().x - 88), dp.pos.y + 74}, 176, need);
        return;
    }
    double y = dp.pos.y + 43;
    for (const auto& l : HudKit::_wrap(Game.t(def.desc), dp.size.x - 16)) {
        Game.draw_text(c, dp.pos.x + 8, y, l, HudKit::BROWN);
        y += 9;
    }
    // The preview's lower edge is fixed and its upper edge gives way to the text. Two lines end at
    // offset 61 and leave the start at 62, 82 high; a third moves it to 71 and leaves 73.
    const double y0 = std::max(dp.pos.y + 62, y + 1);
    const double y1 = dp.pos.y + 144;
    const double time = std::max(0.0, double(hud_.now_ms() - _tal_preview_ms) / 1000.0);
    // Shows the next level, or the top one when nothing is left to learn: 0 of 3 previews level 1,
    // and 3 of 3 stays at 3. This and the division below need at least one level.
    _tal_preview(c, {dp.pos.x + 8, y0, 260, y1 - y0}, id, std::clamp(slv + 1, 1, smx), slv, time);

    // One column per level with its value.
    const double cw = std::floor((260 - 3.0 * (smx - 1)) / smx);
    const double cy = dp.pos.y + 151;
    for (int i = 1; i <= smx; ++i) {
        const eng::Rect2 col{dp.pos.x + 8 + (i - 1) * (cw + 3), cy, cw, 24};
        // Only the current level counts as learned here, so lower ones look plain. With nothing
        // learned LV1 is marked as next, and at the top level no column is.
        const bool learned = i == slv, next = i == slv + 1;
        HudKit::_q_box(c, col, learned ? COL_LEARNED : next ? COL_NEXT : GameCore::CREAM,
                       learned || next ? COL_EDGE_ON : COL_EDGE);
        const eng::Color tc = learned ? COL_LEARNED_TEXT : next ? HudKit::COPPER : HudKit::BROWN;
        Game.draw_text_centered(c, col.center().x, col.pos.y + 4, hud_fmt("LV%d", i), tc);
        const std::string v = Game.fit_text(Game.tal_value(id, i), cw - 4);
        Game.draw_text_centered(c, col.center().x, col.pos.y + 14, v, tc);
        if (next) {
            const double tx = std::round(col.center().x);
            // Rows 1, 3 and 5 wide make a small arrowhead pointing up, just above the next level's
            // column.
            for (int j = 0; j < 3; ++j) c.rect({tx - j, col.pos.y - 4 + j, 1.0 + 2 * j, 1}, HudKit::COPPER);
        }
    }
    (void)t;
}

void TalentsScreen::draw_button(eng::Canvas& c, double off, double t) {
    const eng::Rect2 b = moved(_tal_btn(), off);
    const bool en = button_enabled(_tal_sel);
    const std::string label = button_label(_tal_sel);
    if (en) {
        // The glow is 1 or 2 wide around the button, switching with the sine, and must be drawn
        // first so that the button covers its middle.
        const double g = 1 + std::round(0.5 + 0.5 * std::sin(4 * t));
        HudKit::cut_rect(c, b.grow(g), HudKit::ORANGE.with_alpha(0.35f), 1);
        HudKit::_q_box(c, b, HudKit::ORANGE, GameCore::INK);
    } else {
        HudKit::_q_box(c, b, HudKit::SAND, HudKit::GREY);
    }
    Game.draw_text_centered(c, b.center().x, b.pos.y + 8, label, en ? GameCore::CREAM : HudKit::BROWN);
}

void TalentsScreen::_draw_tal_locked(eng::Canvas& c, double off) {
    // Fills the area of both the tree and the detail card, from x 72 to 568, as neither is drawn
    // in this state.
    c.rect({72, 82 + off, 496, 214}, LOCKED_BG);
    const eng::Rect2 card = moved(_tal_lock_rect(), off);
    HudKit::_q_box(c, card, GameCore::CREAM, HudKit::FRAME_MID);
    HudKit::_q_lock(c, std::round(card.center().x - 3.5), card.pos.y + 12, HudKit::COPPER);
    Game.draw_text_centered(c, card.center().x, card.pos.y + 27, "TALENTS ARE LOCKED", GameCore::INK);
    const bool reached = Game.level() >= GameCore::TALENT_LEVEL;
    const std::string msg = reached ? "PAK DARMA IS WAITING AT THE HUT"
                                    : hud_fmt("REACH LEVEL %d, THEN TALK TO PAK DARMA", GameCore::TALENT_LEVEL);
    double y = card.pos.y + 44;
    for (const auto& l : HudKit::_wrap(Game.t(msg), card.size.x - 16)) {
        Game.draw_text_centered(c, card.center().x, y, l, HudKit::BROWN);
        y += 10;
    }
    const eng::Rect2 gb = moved(_tal_guide_btn(), off);
    if (reached) {
        const bool on = Game.guide == "darma";
        HudKit::_q_box(c, gb, on ? HudKit::SAND : HudKit::HIGHLIGHT, GameCore::INK);
        Game.draw_text_centered(c, gb.center().x, gb.pos.y + 7, on ? "GUIDE IS ON" : "GUIDE ME THERE", GameCore::INK);
    } else {
        // The bar stands where the guide button would be, centred on the same spot, since the
        // button has no use before the level is reached.
        _draw_tal_level_bar(c, {gb.center().x - 90, gb.pos.y + 2}, 180, GameCore::TALENT_LEVEL);
    }
}

void TalentsScreen::_draw_tal_level_bar(eng::Canvas& c, eng::Vec2 p, double w, int need) {
    // The divisor is at least 1, so a zero requirement can't divide by zero, and the clamp keeps
    // extra experience from overfilling the bar.
    const double fr = double(Game.xp()) / std::max(1, GameCore::xp_need(need - 1));
    HudKit::_q_bar(c, p.x, p.y, w, std::clamp(fr, 0.0, 1.0), HudKit::ORANGE);
    Game.draw_text_centered(c, p.x + w / 2, p.y + 11, hud_fmt("LEVEL %d/%d", Game.level(), need), HudKit::GREY);
}

void TalentsScreen::_draw_tal_coach(eng::Canvas& c, double off, double t) {
    // Keeps the index within COACH_TEXT whatever the counter holds.
    const int step = std::clamp(_tal_coach, 0, COACH_STEPS - 1);
    const eng::Rect2 g = moved(coach_target(step).grow(4), off);
    const eng::Color dim = GameCore::INK.with_alpha(0.55f);
    const double W = GameCore::VW, H = GameCore::VH;
    // Four strips around the target leave it undimmed. The side strips are only as high as the
    // gap, so no two overlap and the translucent colour is nowhere laid on twice.
    c.rect({0, 0, W, g.pos.y}, dim);
    c.rect({0, g.pos.y + g.size.y, W, H - g.pos.y - g.size.y}, dim);
    c.rect({0, g.pos.y, g.pos.x, g.size.y}, dim);
    c.rect({g.pos.x + g.size.x, g.pos.y, W - g.pos.x - g.size.x, g.size.y}, dim);
    c.rect_outline(g, GameCore::GOLD.with_alpha(float(0.6 + 0.4 * std::sin(5 * t))), 2);

    // The text is wrapped before the bubble is placed, because its height and position depend on
    // the number of lines. 190 is the bubble's width of 206 less 8 on each side.
    const std::vector<std::string> lines = HudKit::_wrap(Game.t(COACH_TEXT[step]), 190);
    const eng::Rect2 b = moved(coach_bubble(step, int(lines.size())), off);
    HudKit::_q_box(c, b, GameCore::CREAM, GameCore::INK);
    c.rect({b.pos.x + 1, b.pos.y + 1, b.size.x - 2, 2}, GameCore::GOLD);
    double y = b.pos.y + 7;
    for (const auto& l : lines) {
        Game.draw_text(c, b.pos.x + 8, y, l, GameCore::INK);
        y += 11;
    }
    const double by = b.pos.y + b.size.y - 12;
    // The total is written into the text and has to change along with COACH_STEPS.
    Game.draw_text(c, b.pos.x + 8, by, hud_fmt("%d/3", step + 1), HudKit::GREY);
    // NEXT is shown on the two steps that a click or the interact key moves on; the last one ends
    // by learning or closing.
    if (step < 2) Game.draw_text(c, b.pos.x + b.size.x - 8 - width_of("NEXT"), by, "NEXT", HudKit::COPPER);
}
