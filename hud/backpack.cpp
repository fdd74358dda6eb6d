/*
 * Runs the backpack dialog: it groups the basket into kinds, lets the player pick one and an
 * amount, and drops or throws away that many. The kinds are rebuilt from Game.basket on each call
 * and never stored, so the cursor is only an index and is clamped again wherever it is used. Input
 * and drawing share the same rectangle functions, which give the dialog's resting place; drawing
 * adds the offset dy while the panel is moved. _bag_focus decides where keys go: 0 is the grid, 1
 * the amount and drop controls.
 */
#include "hud/backpack.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/game.hpp"
#include "seams/world_scene.hpp"
#include "engine/input/keys.hpp"
#include "hud/hud.hpp"
#include "ui/hud_fmt.hpp"
#include "ui/input_events.hpp"
#include "services/input_manager.hpp"

namespace {

using ui::left_press;

constexpr double PI = 3.14159265358979323846;
const eng::Color HOVER = eng::Color::hex("c9a27a");
const std::string BOX = "box_";

// Searching backwards from position 0 can match only at the start, so this is a prefix test.
bool is_box(const std::string& id) { return id.rfind(BOX, 0) == 0; }

int width_of(const std::string& s) { return s.empty() ? 0 : std::max(0, Game.text_width(s)); }

}  // namespace

// ---------------------------------------------------------------------------
// Kinds and selection
// ---------------------------------------------------------------------------

std::vector<Backpack::Kind> Backpack::_bag_kinds() {
    // Counts each id and notes the order of first appearance. Ids in ITEM_ORDER come first, loose
    // before boxed, so a basket of box_a, a, box_a gives (a, 1), (box_a, 2) if "a" is listed
    // there.
    std::vector<std::string> order;
    std::map<std::string, int> count;
    for (const auto& id : Game.basket) {
        if (!count.count(id)) order.push_back(id);
        ++count[id];
    }
    std::vector<Kind> out;
    std::vector<std::string> placed;
    for (const auto& base : GameCore::ITEM_ORDER) {
        for (const std::string& id : {base, BOX + base}) {
            auto it = count.find(id);
            if (it == count.end()) continue;
            out.emplace_back(id, it->second);
            placed.push_back(id);
        }
    }
    // Ids that ITEM_ORDER does not know still get a tile, after the others and in basket order;
    // without this they would be hidden and could not be dropped.
    for (const auto& id : order)
        if (std::find(placed.begin(), placed.end(), id) == placed.end()) out.emplace_back(id, count[id]);
    return out;
}

// The basket may have shrunk since the cursor was set, so a cursor past the end selects the last
// kind. Only an empty bag gives nothing.
std::optional<Backpack::Kind> Backpack::_bag_sel_kind() const {
    const std::vector<Kind> kinds = _bag_kinds();
    if (kinds.empty()) return std::nullopt;
    return kinds[size_t(std::clamp(_bag_cur, 0, int(kinds.size()) - 1))];
}

// Loose items come before their box in the kinds, so the loose one wins when both are carried.
// With no match the cursor stays where it is.
void Backpack::_bag_pick(const std::string& base) {
    const std::vector<Kind> kinds = _bag_kinds();
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (GameCore::base_id(kinds[i].first) == base) {
            _bag_cur = int(i);
            return;
        }
    }
}

// Keeps the amount between 1 and the number carried. With 5 carried and 5 chosen, asking for 6 is
// clamped back to 5 and returns without a sound. A real change zeroes _bag_amt_t, which restarts
// the pop in draw_controls().
void Backpack::_bag_set_amt(int v) {
    const auto k = _bag_sel_kind();
    const int nv = std::clamp(v, 1, std::max(1, k ? k->second : 1));
    if (nv == _bag_amt) return;
    _bag_amt = nv;
    _bag_amt_t = 0;
    Game.sfx("ui_move");
}

// With no world there is nowhere to lay items, so _bag_drop() throws them away instead.
bool Backpack::_bag_can_drop() const {
    WorldScene* w = hud_.world();
    return w && w->can_drop_items();
}

std::string Backpack::_item_label(const std::string& id) {
    const std::string base = GameCore::base_id(id);
    auto it = GameCore::ITEM_NAMES.find(base);
    std::string name = it != GameCore::ITEM_NAMES.end() ? it->second : base;
    // The name is put in capitals before Game.t() sees it, so that is the form looked up. The
    // unsigned char matters because toupper() is undefined for negative values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return char(std::toupper(ch)); });
    name = Game.t(name);
    return is_box(id) ? Game.t("BOX OF") + " " + name : name;
}

std::vector<std::string> Backpack::info(const std::string& id) {
    // Has to come before the general box test, which would match this id too and give it the
    // packing bench text.
    if (id == "box_seed") {
        std::vector<std::string> s = {"PLANT STRAIGHT FROM THE BOX. IT KEEPS ONE SLOT UNTIL IT IS EMPTY."};
        if (Game.seed_used > 0) s.push_back(hud_fmt("OPEN BOX: %d LEFT", Game.seed_box_left()));
        return s;
    }
    if (is_box(id)) return {"EACH BOX USES ONE SLOT. OPEN AT THE PACKING BENCH."};
    auto it = _BAG_INFO.find(id);
    if (it == _BAG_INFO.end()) return {};
    // The text for this id is a format string, so it must go through hud_fmt() to get its number.
    if (id == "ffb") return {hud_fmt(it->second.c_str(), GameCore::SEED_FROM_FFB)};
    return {it->second};
}

// ---------------------------------------------------------------------------
// Geometry
// ---------------------------------------------------------------------------

eng::Rect2 Backpack::_bag_rect() { return HudKit::_dlg_rect(440, 240); }

// Tiles fill row by row: k % _BAG_COLS is the column and k / _BAG_COLS the row.
eng::Rect2 Backpack::_bag_tile(int k) {
    const eng::Rect2 p = _bag_rect();
    return {p.pos.x + 16 + (k % _BAG_COLS) * PITCH, p.pos.y + 50 + (k / _BAG_COLS) * PITCH, TILE, TILE};
}

// On a panel 440 wide the pane is 440 - 268 = 172 wide and ends at 252 + 172 = 424, leaving a
// margin of 16 on the right.
eng::Rect2 Backpack::_bag_dp() {
    const eng::Rect2 p = _bag_rect();
    return {p.pos.x + 252, p.pos.y + 46, p.size.x - 268, 160};
}

// 0 is minus, 1 plus, 2 all, and any other number the drop button, placed up from the pane's
// bottom edge. Minus spans 8 to 26 and plus 66 to 84 from the left; draw_controls() fits the
// amount box into the gap between them.
eng::Rect2 Backpack::_bag_ctl(int k) {
    const eng::Rect2 d = _bag_dp();
    const double x = d.pos.x, b = d.pos.y + d.size.y, w = d.size.x;
    switch (k) {
        case 0: return {x + 8, b - 48, 18, 16};
        case 1: return {x + 66, b - 48, 18, 16};
        case 2: return {x + 90, b - 48, w - 98, 16};
        default: return {x + 8, b - 26, w - 16, 20};
    }
}

std::string Backpack::carrier_icon() {
    // Two bag levels share an icon: 0 and 1 give icon_bag_1, 2 and 3 give icon_bag_2, and 4 and up
    // stay at icon_bag_3.
    return "icon_bag_" + std::to_string(std::min(3, std::max(0, Game.bag_lv) / 2 + 1));
}

// ---------------------------------------------------------------------------
// Input
// ---------------------------------------------------------------------------

void Backpack::opened() {
    _bag_cur = 0;
    _bag_focus = 0;
    _bag_amt = 1;
    // -1 means that the pointer is over no tile.
    _bag_hover = -1;
}

// A step past either end is clamped, so going down from the last full row can land on the last
// kind. The amount goes back to 1 because the old one was chosen for another kind's count.
void Backpack::move_cursor(int to, int kinds) {
    to = std::clamp(to, 0, std::max(0, kinds - 1));
    if (to == _bag_cur) return;
    _bag_cur = to;
    _bag_amt = 1;
    Game.sfx("ui_move");
}

void Backpack::_bag_input(eng::InputEvent& ev) {
    const std::vector<Kind> kinds = _bag_kinds();
    const int n = int(kinds.size());
    // Later lines index kinds with the cursor, so it is brought into range first. With no kinds it
    // is 0, and each such use checks for an empty list.
    _bag_cur = std::clamp(_bag_cur, 0, std::max(0, n - 1));
    const bool enter = ev.kind == eng::InputKind::Key && ev.pressed && !ev.echo && ev.scan_code == eng::KEY_ENTER;
    // 1. Closing, or from the controls back to the grid.
    const bool is_pause = Hud::_act(ev, "pause");
    // Pause steps back from the controls to the grid before it closes the dialog; the bag key
    // closes it from either focus.
    if (Hud::_act(ev, "bag") || is_pause) {
        if (_bag_focus == 1 && is_pause) {
            _bag_focus = 0;
            Game.sfx("ui_move");
        } else {
            hud_._set_menu("");
        }
        return;
    }
    if (_bag_focus == 1) {
        // 2. The amount and the drop.
        if (Hud::_act(ev, "move_left", true)) return _bag_set_amt(_bag_amt - 1);
        if (Hud::_act(ev, "move_right", true)) return _bag_set_amt(_bag_amt + 1);
        if (Hud::_act(ev, "move_up")) return _bag_set_amt(kinds.empty() ? 1 : kinds[size_t(_bag_cur)].second);
        if (Hud::_act(ev, "move_down")) {
            _bag_focus = 0;
            Game.sfx("ui_move");
            return;
        }
        if (Hud::_act(ev, "interact") || enter) return _bag_drop();
    } else {
        // 3. The grid: no wrapping at its ends.
        if (Hud::_act(ev, "move_left", true)) return move_cursor(_bag_cur - 1, n);
        if (Hud::_act(ev, "move_right", true)) return move_cursor(_bag_cur + 1, n);
        if (Hud::_act(ev, "move_up", true)) return move_cursor(_bag_cur - _BAG_COLS, n);
        if (Hud::_act(ev, "move_down", true)) return move_cursor(_bag_cur + _BAG_COLS, n);
        // An empty bag keeps the focus on the grid, since there would be nothing to set an amount
        // for.
        if ((Hud::_act(ev, "interact") || enter) && n > 0) {
            _bag_focus = 1;
            Game.sfx("ui_move");
            return;
        }
    }
    // 4. The mouse (and touch), in either focus.
    if (ev.kind == eng::InputKind::MouseMotion) {
        // Cleared first, so that leaving the tiles removes the highlight.
        _bag_hover = -1;
        for (int k = 0; k < n; ++k)
            if (_bag_tile(k).has_point(ev.position)) _bag_hover = k;
        return;
    }
    if (!left_press(ev)) return;
    const eng::Vec2 p = ev.position;
    for (int k = 0; k < n; ++k) {
        // Presses get a margin of 2 around the tile that hovering does not have.
        if (!_bag_tile(k).grow(2).has_point(p)) continue;
        // Pressing the tile already selected keeps the amount chosen for it.
        if (k != _bag_cur) {
            _bag_cur = k;
            _bag_amt = 1;
            Game.sfx("ui_move");
        }
        _bag_focus = 0;
        return;
    }
    // The controls act on the selected kind, so they are tested only when there is one; the ALL
    // button indexes kinds directly.
    if (n > 0) {
        if (_bag_ctl(0).grow(2).has_point(p)) return _bag_set_amt(_bag_amt - 1);
        if (_bag_ctl(1).grow(2).has_point(p)) return _bag_set_amt(_bag_amt + 1);
        if (_bag_ctl(2).has_point(p)) return _bag_set_amt(kinds[size_t(_bag_cur)].second);
        if (_bag_ctl(3).has_point(p)) return _bag_drop();
    }
    // A press well outside the panel closes it. One that hits nothing inside it, or within 6 of
    // its edge, is ignored.
    if (!_bag_rect().grow(6).has_point(p)) hud_._set_menu("");
}

// Order matters here: the items leave the basket first, then the world receives them if it can,
// and the game is saved once both have changed.
void Backpack::_bag_drop() {
    const auto k = _bag_sel_kind();
    if (Game.basket.empty() || !k) return;
    const std::string id = k->first;
    // The stored amount is clamped once more against the present count, so no more is asked for
    // than is carried.
    const int n = std::clamp(_bag_amt, 1, k->second);
    // The last ones put in go first.
    std::vector<int> idxs;
    // Walks from the back and collects indexes in falling order: for a, b, a, a and an amount of 2
    // of "a" it gives 3, 2.
    for (int i = int(Game.basket.size()) - 1; i >= 0 && int(idxs.size()) < n; --i)
        if (Game.basket[size_t(i)] == id) idxs.push_back(i);
    const std::vector<ItemId> items = Game.take_items(idxs);
    hud_._set_menu("");
    const bool lay = _bag_can_drop();
    if (lay) hud_.world()->drop_items(items);
    // The banner counts what take_items() returned, not what was asked for.
    const int given = int(items.size());
    if (lay) hud_.queue_banner(hud_fmt("DROPPED %d", given), "USE TO PICK THEM UP", false, "inventory");
    else hud_.queue_banner(hud_fmt("THREW AWAY %d", given), "", false, "inventory");
    Game.sfx("thud");
    Game.save_game();
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------

void Backpack::_draw_bag(eng::Canvas& c) {
    HudKit& kit = hud_.kit;
    const eng::Rect2 rest = _bag_rect();
    const eng::Rect2 f = kit._dialog(c, rest, "BACKPACK");
    // How far the dialog is drawn from its resting place; the tiles, the pane and the controls are
    // shifted by it to move along.
    const double dy = f.pos.y - rest.pos.y;
    const double right = f.pos.x + f.size.x;

    // Header: the carrier and what the bag is worth.
    const int bl = std::clamp(Game.bag_lv, 0, int(GameCore::BAGS.size()) - 1);
    c.texture(kit._icon(carrier_icon()), {f.pos.x + 14, f.pos.y + 10});
    Game.draw_text(c, f.pos.x + 34, f.pos.y + 15, GameCore::BAGS[size_t(bl)].name, GameCore::INK);
    const std::string worth = std::to_string(Game.basket_value());
    // The header's right side is laid out from right to left, so a longer number pushes the coin
    // and the word WORTH along.
    const double wx = right - 16 - width_of(worth);
    Game.draw_text(c, wx, f.pos.y + 15, worth, HudKit::COPPER);
    c.texture(kit._icon("icon_coin"), {wx - 14, f.pos.y + 13});
    Game.draw_text(c, wx - 18 - width_of("WORTH"), f.pos.y + 15, "WORTH", HudKit::GREY);

    // The capacity bar.
    const int entries = int(Game.basket.size()), cap = Game.bag_cap();
    const int over = std::max(0, entries - cap);
    const bool full = entries >= cap;
    // With 20 slots the bar is green up to 14 entries, orange from 15 (three quarters) to 19 and
    // red from 20. Multiplying both sides keeps the test in whole numbers.
    const eng::Color fill = full ? HudKit::RED : entries * 4 < cap * 3 ? HudKit::GREEN : HudKit::ORANGE;
    // The first number stops at the capacity and the excess follows it: 23 entries in 20 slots
    // read "SLOTS 20/20  +3".
    std::string slots = hud_fmt("SLOTS %d/%d", std::min(entries, cap), cap);
    if (over > 0) slots += hud_fmt("  +%d", over);
    const double grid_r = f.pos.x + 16 + _BAG_COLS * PITCH - 4;
    const double sw = width_of(slots);
    Game.draw_text(c, grid_r - sw, f.pos.y + 27, slots, full ? HudKit::RED : HudKit::BROWN);
    // The bar takes the width the label leaves, but at least 20.
    const double bx = f.pos.x + 16, bw = std::max(20.0, grid_r - sw - 8 - bx);
    c.rect({bx, f.pos.y + 27, bw, 7}, GameCore::INK);
    c.rect({bx + 1, f.pos.y + 28, bw - 2, 5}, HudKit::SAND);
    // A capacity of 0 counts as full, which also avoids dividing by zero.
    const double fr = cap > 0 ? std::min(1.0, double(entries) / cap) : 1.0;
    const double fw = std::round((bw - 2) * fr * kit.open_ease());
    if (fw > 0) c.rect({bx + 1, f.pos.y + 28, fw, 5}, fill);
    // One tick between neighbouring slots, so 20 slots get 19. Above 30 slots they are left out,
    // as they would crowd the bar.
    if (cap > 0 && cap <= 30)
        for (int i = 1; i < cap; ++i)
            c.rect({std::round(bx + 1 + (bw - 2) * i / cap), f.pos.y + 28, 1, 5}, GameCore::INK.with_alpha(0.25f));
    if (over > 0) Game.draw_text(c, bx, f.pos.y + 38, GameCore::free_bag_slots_text(over), HudKit::COPPER);

    const std::vector<Kind> kinds = _bag_kinds();
    draw_tiles(c, dy, kinds);
    if (kinds.empty()) {
        const eng::Rect2 box{f.pos.x + 40, f.pos.y + 88, 176, 34};
        HudKit::_q_box(c, box, HudKit::PAPER, HudKit::GREY);
        Game.draw_text_centered(c, box.center().x, box.pos.y + 13, "YOUR BAG IS EMPTY", HudKit::MUTED);
        eng::Rect2 d = _bag_dp();
        d.pos.y += dy;
        HudKit::_q_box(c, d, HudKit::PAPER, HudKit::GREY);
    } else {
        // Clamped here as well, because the basket can change between the last input and this
        // frame.
        const Kind k = kinds[size_t(std::clamp(_bag_cur, 0, int(kinds.size()) - 1))];
        draw_detail(c, dy, k);
        draw_controls(c, dy, k);
    }

    std::string foot = _bag_focus == 1 ? "A/D AMOUNT   W ALL   E DROP   S BACK" : "WASD CHOOSE   E SELECT   B CLOSE";
    // Replaces the key hints when there is no input manager or it says not to show keys.
    if (!(Game.inp && Game.inp->show_keys())) foot = "TAP AN ITEM, CHOOSE HOW MANY, THEN DROP";
    kit._dialog_foot(c, f, foot);
}

// One place for each kind plus one for each free slot, up to PLACES: 3 kinds, 12 entries and 20
// slots give 3 + 8 = 11 if PLACES allows it. More kinds than PLACES still get a tile each.
int Backpack::_bag_places(int kinds, int entries, int cap) {
    const int free = std::max(0, cap - entries);
    return std::max(kinds, std::min(PLACES, kinds + free));
}

void Backpack::draw_tiles(eng::Canvas& c, double dy, const std::vector<Kind>& kinds) {
    HudKit& kit = hud_.kit;
    const int n = int(kinds.size());
    const int cur = std::clamp(_bag_cur, 0, std::max(0, n - 1));
    // The key joins the id and the index, so it changes when the cursor moves and also when
    // another kind comes to lie under it.
    const double since = hud_._since("bag_cur", n > 0 ? kinds[size_t(cur)].first + "#" + std::to_string(cur) : "");
    const int places = _bag_places(n, int(Game.basket.size()), Game.bag_cap());
    for (int k = 0; k < places; ++k) {
        eng::Rect2 r = _bag_tile(k);
        r.pos.y += dy;
        if (k >= n) {
            HudKit::_q_box(c, r, HudKit::SAND.with_alpha(0.45f), HudKit::SAND);
            continue;
        }
        const bool sel = k == cur;
        // The selected tile sits 1 higher and hops after a change: at 0.12 the sine peaks and adds
        // 3, and by 0.24 it is back to 1.
        if (sel) r.pos.y -= 1 + (since < 0.24 ? std::round(3 * std::sin(PI * since / 0.24)) : 0);
        if (sel) c.rect_outline(r.grow(2), HudKit::COPPER, 2);
        else if (k == _bag_hover) c.rect_outline(r.grow(1), HOVER);
        HudKit::_q_box(c, r, sel ? HudKit::HIGHLIGHT : HudKit::PAPER, HudKit::FRAME_MID);
        const std::string& id = kinds[size_t(k)].first;
        auto tex = kit._icon(id);
        const double iw = tex ? tex->width() : 16, ih = tex ? tex->height() : 16;
        c.texture(tex, {std::floor(r.center().x - iw / 2), std::floor(r.center().y - ih / 2) - 2});
        // The count badge.
        const std::string cnt = std::to_string(kinds[size_t(k)].second);
        // The badge is 2 wider than its number on each side and is fixed to the tile's right edge,
        // so longer counts grow to the left.
        const double cw = width_of(cnt) + 4;
        const eng::Rect2 badge{r.pos.x + r.size.x - cw - 1, r.pos.y + r.size.y - 11, cw, 10};
        HudKit::cut_rect(c, badge, GameCore::INK, 1);
        Game.draw_text(c, badge.pos.x + 2, badge.pos.y + 2, cnt, GameCore::CREAM);
        // What an opened box of seedlings still holds, out of five.
        if (id == "box_seed" && Game.seed_used > 0) {
            const int left = Game.seed_box_left();
            // With a PACK of 5 the marks start 3 apart and the last ends at 4 + 12 + 2 = 18,
            // inside the strip that runs from 3 to 19.
            c.rect({r.pos.x + 3, r.pos.y + 3, 16, 4}, GameCore::INK);
            for (int i = 0; i < GameCore::PACK; ++i)
                c.rect({r.pos.x + 4 + i * 3.0, r.pos.y + 4, 2, 2}, i < left ? GameCore::GOLD : HudKit::DARK);
        }
    }
}

void Backpack::draw_detail(eng::Canvas& c, double dy, const Kind& k) {
    HudKit& kit = hud_.kit;
    eng::Rect2 d = _bag_dp();
    d.pos.y += dy;
    HudKit::_q_box(c, d, HudKit::PAPER, HudKit::FRAME_MID);
    const std::string& id = k.first;
    const eng::Rect2 ib{d.pos.x + 6, d.pos.y + 6, 26, 26};
    HudKit::_q_box(c, ib, HudKit::SAND, HudKit::FRAME_MID);
    auto tex = kit._icon(id);
    const double iw = tex ? tex->width() : 16, ih = tex ? tex->height() : 16;
    c.texture(tex, {std::floor(ib.center().x - iw / 2), std::floor(ib.center().y - ih / 2)});

    double y = d.pos.y + 7;
    for (const auto& l : HudKit::_wrap(_item_label(id), d.size.x - 44)) {
        Game.draw_text(c, d.pos.x + 38, y, l, GameCore::INK);
        y += 10;
    }
    std::string qty;
    if (!is_box(id)) {
        qty = hud_fmt("X%d", k.second);
    } else if (id == "box_seed") {
        // The seedlings already taken from the open box are subtracted: 2 boxes of 5 with 3 used
        // read "2 BOXES / 7 SEEDLINGS".
        qty = hud_fmt(k.second == 1 ? "%d BOX / %d SEEDLINGS" : "%d BOXES / %d SEEDLINGS", k.second,
                      k.second * GameCore::PACK - Game.seed_used);
    } else {
        qty = hud_fmt(k.second == 1 ? "%d BOX / %d ITEMS" : "%d BOXES / %d ITEMS", k.second, k.second * GameCore::PACK);
    }
    Game.draw_text(c, d.pos.x + 38, y, qty, HudKit::COPPER);
    // The description starts below both the icon and the quantity. A name of one line puts y at
    // 31, so 38 applies; two lines give 41, which is used as it is.
    y = std::max(d.pos.y + 38, y + 14);

    std::string desc;
    // Each sentence is translated on its own and then joined, so the wrapping runs over the text
    // as it will be shown.
    for (const auto& s : info(id)) desc += (desc.empty() ? "" : " ") + Game.t(s);
    for (const auto& l : HudKit::_wrap(desc, d.size.x - 14)) {
        Game.draw_text(c, d.pos.x + 7, y, l, HudKit::BROWN);
        y += 9;
    }
    if (GameCore::sellable(id) && GameCore::is_item(id)) {
        // 62 up from the bottom puts the price above the amount buttons, whose top is 48 up.
        const double py = d.pos.y + d.size.y - 62;
        Game.draw_text(c, d.pos.x + 7, py, is_box(id) ? "PRICE PER BOX" : "PRICE EACH", HudKit::GREY);
        const std::string price = std::to_string(Game.item_price(id));
        const double px = d.pos.x + d.size.x - 8 - width_of(price);
        Game.draw_text(c, px, py, price, HudKit::COPPER);
        c.texture(kit._icon("icon_coin"), {px - 14, py - 2});
    }
}

void Backpack::draw_controls(eng::Canvas& c, double dy, const Kind& k) {
    HudKit& kit = hud_.kit;
    auto at = [&](int i) {
        eng::Rect2 r = _bag_ctl(i);
        r.pos.y += dy;
        return r;
    };
    const bool ctl = _bag_focus == 1;
    // The same clamp as in _bag_drop(), so the number shown is the number that will be asked for.
    const int amt = std::clamp(_bag_amt, 1, std::max(1, k.second));
    kit._dialog_button(c, at(0), "-", ctl, amt > 1);
    kit._dialog_button(c, at(1), "+", ctl, amt < k.second);
    // ALL is drawn without focus even when the controls have it, because on the keyboard it is the
    // up key and not a stop of its own.
    kit._dialog_button(c, at(2), "ALL", false, amt < k.second);
    // The amount between "-" and "+", popping up after each change.
    const eng::Rect2 m0 = at(0), m1 = at(1);
    const double pop = _bag_amt_t < 0.15 ? 2 : 0;
    // Fills the gap between the two buttons with 2 free on each side: 66 - 8 - 18 - 4 = 36 wide.
    const eng::Rect2 box{m0.pos.x + m0.size.x + 2, m0.pos.y - pop, m1.pos.x - m0.pos.x - m0.size.x - 4, 16};
    HudKit::_q_box(c, box, GameCore::CREAM, GameCore::INK);
    Game.draw_text_centered(c, box.center().x, box.pos.y + 5, std::to_string(amt), GameCore::INK);

    const eng::Rect2 b = at(3);
    if (ctl) {
        const double t = double(hud_.now_ms()) / 1000.0;
        // The rounded sine makes the glow switch between 1 and 2, about once every 1.26 seconds.
        const double glow = 1 + std::round(0.5 + 0.5 * std::sin(5 * t));
        HudKit::cut_rect(c, b.grow(glow), HudKit::ORANGE.with_alpha(0.35f), 1);
    }
    HudKit::_q_box(c, b, ctl ? HudKit::ORANGE : HudKit::HIGHLIGHT, GameCore::INK);
    // Asks the same question as _bag_drop(), so the button says beforehand whether the items will
    // lie in the world or be gone.
    const std::string label = hud_fmt(_bag_can_drop() ? "DROP %d" : "THROW AWAY %d", amt);
    Game.draw_text_centered(c, b.center().x, b.pos.y + 7, label, GameCore::INK);
}
