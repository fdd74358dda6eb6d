/*
 * Builds, sizes, draws and answers the rows of four list dialogs, all from the current state of
 * Game. The row builders are called anew for each measurement, drawing and press, so no row list
 * outlives the call that asked for it. A press goes through activate, which remembers the row for
 * held-key repeats, then to the handler for this menu's kind, which changes Game and reports
 * through the kit. Handlers recognise most rows by label, but the first five shop rows by
 * position, so builders and handlers must change together. Dialogs that follow a press are
 * deferred until the menu has been closed.
 */
#include "hud/list_menu.hpp"

#include <algorithm>
#include <cmath>

#include "core/game.hpp"
#include "hud/hud.hpp"
#include "ui/hud_fmt.hpp"
#include "text/lang.hpp"

namespace {

constexpr double PI = 3.14159265358979323846;
const eng::Color LINE_BROWN = eng::Color::hex("866246");
const eng::Color WHITE{1, 1, 1, 1};

int width_of(const std::string& s) { return s.empty() ? 0 : std::max(0, Game.text_width(s)); }

// What one worker earns a minute: a palm bunch at the mill's rate every delivery.
int worker_minute() {
    // The 100.0 turns the product into floating point before the divisions, so fractions last
    // until the final rounding. Dividing by WORKER_EVERY gives earnings per second, and 60 makes
    // that a minute.
    return int(std::lround(GameCore::FFB_PRICE * GameCore::MILL_RATE / 100.0 / GameCore::WORKER_EVERY * 60.0));
}

// An id that base_id changes is a box; loose goods come back unchanged and are not counted.
int boxes_carried() {
    return int(std::count_if(Game.basket.begin(), Game.basket.end(),
                             [](const std::string& id) { return GameCore::base_id(id) != id; }));
}

}  // namespace

ListMenu::ListMenu(Hud& hud, std::string kind) : hud_(hud), kind_(std::move(kind)) {}

// ---------------------------------------------------------------------------
// Rows
// ---------------------------------------------------------------------------

std::vector<ListRow> ListMenu::_rows() const {
    // A kind that is none of the four gives no rows, which the sizing, drawing and activation code
    // all accept.
    if (kind_ == SHOP) return shop_rows();
    if (kind_ == DARMA) return darma_rows();
    if (kind_ == MILL) return mill_rows();
    if (kind_ == PACK) return pack_rows();
    return {};
}

// The order here is a contract with shop_activate: repair, blade and bag are rows 0 to 2 and the
// extras start at row 3. The blade and bag rows stay in place at the top tier, as "BEST", so that
// nothing below them moves up.
std::vector<ListRow> ListMenu::shop_rows() {
    std::vector<ListRow> rows;
    const ToolTier& cur = Game.tool();
    const int cost = Game.repair_cost();
    // Enabled as soon as the player has any money at all, not only when the money covers the whole
    // cost.
    rows.push_back({"REPAIR EGREK", cost > 0 ? std::to_string(cost) : "OK", cost > 0 && Game.money > 0, "icon_repair",
                    hud_fmt("DURABILITY %d/%d", Game.tool_dur, cur.dur)});
    // The clamp keeps the index inside the table even if the stored level is out of range. Icon
    // numbers start at 1 while levels start at 0, so at level 0 the next blade is TOOLS[1] and its
    // icon is icon_egrek_2.
    const int tl = std::clamp(Game.tool_lv, 0, int(GameCore::TOOLS.size()) - 1);
    if (tl + 1 < int(GameCore::TOOLS.size())) {
        const ToolTier& next = GameCore::TOOLS[size_t(tl + 1)];
        rows.push_back({next.name, std::to_string(next.price), Game.money >= next.price,
                        "icon_egrek_" + std::to_string(tl + 2), hud_fmt("DURABILITY %d  CHOP %d", next.dur, next.chop)});
    } else {
        rows.push_back({cur.name, "BEST", false, "icon_egrek_3", "YOU OWN THE BEST EGREK"});
    }
    // Same scheme as the blade, but the icon number stops at 3: level 0 offers icon_bag_2, and
    // levels 1 and up offer icon_bag_3, however many bags the table has.
    const int bl = std::clamp(Game.bag_lv, 0, int(GameCore::BAGS.size()) - 1);
    if (bl + 1 < int(GameCore::BAGS.size())) {
        const BagTier& next = GameCore::BAGS[size_t(bl + 1)];
        rows.push_back({next.name, std::to_string(next.price), Game.money >= next.price,
                        "icon_bag_" + std::to_string(std::min(3, bl + 2)), hud_fmt("HOLDS %d", next.cap)});
    } else {
        rows.push_back({GameCore::BAGS[size_t(bl)].name, "BEST", false, "icon_bag_3", "YOU OWN THE BIGGEST"});
    }
    for (const ExtraRow& e : GameCore::EXTRAS) {
        const bool own = Game.has_flag(e.id);
        rows.push_back({e.name, own ? "OWNED" : std::to_string(e.price), !own && Game.money >= e.price, e.icon, e.text});
    }
    // These two rows exist only from GOAL_SEEDS on and push LEAVE down by two, so shop_activate
    // tells them from LEAVE by label, not by index. A full bag disables them just as a lack of
    // coins does.
    if (Game.goal >= GOAL_SEEDS) {
        const bool room = !Game.basket_full();
        rows.push_back({"PALM SEEDLING", std::to_string(GameCore::SEED_PRICE),
                        Game.money >= GameCore::SEED_PRICE && room, "seed",
                        hud_fmt("IN YOUR BAG %d", Game.count_units("seed"))});
        rows.push_back({"FOREST SEEDLING", std::to_string(GameCore::FSEED_PRICE),
                        Game.money >= GameCore::FSEED_PRICE && room, "fseed",
                        hud_fmt("IN YOUR BAG %d", Game.count_units("fseed"))});
    }
    rows.push_back({"LEAVE", "", true, "", ""});
    return rows;
}

// The mill row comes and goes with the state of the mill, so positions are not fixed and
// darma_activate goes by label. The repair row depends on the cost alone, since a player short of
// money may still press it.
std::vector<ListRow> ListMenu::darma_rows() {
    std::vector<ListRow> rows;
    rows.push_back({"ASK FOR ADVICE", "", true, "icon_talk", "WHAT SHOULD I DO NEXT"});
    const int cost = Game.field_repair_cost();
    rows.push_back({"FIELD REPAIR", cost > 0 ? std::to_string(cost) : "OK", cost > 0, "icon_repair", "PATCH UP TO HALF"});
    if (!Game.mill_fixed()) rows.push_back({"THE OLD MILL", "", true, "tal_mill", "WHAT IS THAT RUIN IN THE EAST"});
    rows.push_back({"LEAVE", "", true, "", ""});
    return rows;
}

std::vector<ListRow> ListMenu::mill_rows() {
    std::vector<ListRow> rows;
    // Until the mill is repaired, log delivery is its only service; selling, hiring, collecting
    // and growing appear once it is fixed.
    if (!Game.mill_fixed()) {
        const int wood = Game.wood_count();
        rows.push_back({"BRING LOGS", hud_fmt("%d/%d", std::max(0, Game.mill_logs), GameCore::MILL_LOGS), wood > 0, "log",
                        hud_fmt("YOU CARRY %d LOGS", wood)});
        rows.push_back({"LEAVE", "", true, "", ""});
        return rows;
    }
    const int worth = Game.basket_value(GameCore::MILL_RATE);
    rows.push_back({"SELL HARVEST HERE", worth > 0 ? hud_fmt("+%d", worth) : "EMPTY", worth > 0, "ffb",
                    hud_fmt("%d PERCENT OF DEPOT PRICE, NO BOAT", GameCore::MILL_RATE)});
    const int wn = Game.mill_workers;
    // A full crew shows "FULL" in place of a price. With nobody hired yet, the second line tells
    // what one worker would earn instead of a crew status.
    const bool full = wn >= WORKERS_MAX;
    rows.push_back({"HIRE A WORKER", full ? "FULL" : std::to_string(Game.worker_price()),
                    !full && Game.money >= Game.worker_price(), "tal_worker",
                    wn <= 0 ? hud_fmt("A WORKER EARNS %d A MINUTE", worker_minute()) : _worker_line(wn, WORKERS_MAX)});
    // Stock builds up in fractions and only whole coins are shown: 12.9 reads as 12. Converting
    // NaN or infinity to int is undefined in C++, so such a stock counts as 0, and a negative one
    // is raised to 0.
    const int stored = std::isfinite(Game.mill_stock) ? int(std::floor(std::max(0.0, Game.mill_stock))) : 0;
    rows.push_back({"COLLECT EARNINGS", stored > 0 ? hud_fmt("+%d", stored) : "EMPTY", stored > 0, "icon_coin",
                    hud_fmt("STORED %d/%d", stored, Game.mill_cap())});
    const int ffb = Game.count_units("ffb");
    const int need = GameCore::SEED_FROM_FFB;
    // Room is only worked out once there are enough bunches. With too few, this stays 0 and the
    // line shows the recipe instead of a bag message; the row is still disabled by the ffb test.
    const int short_by = ffb >= need ? Game.slots_needed_after_take("ffb", need, 1) : 0;
    rows.push_back({"GROW SEEDLINGS", hud_fmt("%d/%d", std::min(need, ffb), need), ffb >= need && short_by == 0, "seed",
                    short_by > 0 ? GameCore::free_bag_slots_text(short_by)
                                 : hud_fmt("%d PALM BUNCHES BECOME 1 SEEDLING", need)});
    rows.push_back({"LEAVE", "", true, "", ""});
    return rows;
}

// The division is done per kind, so leftovers of different kinds never add up to a box. If PACK
// were 5, seven of one kind and four of another would make 1 box, not 2. The kind "fseed" is left
// out here and in pack_rows.
int ListMenu::boxes_to_make() {
    int n = 0;
    for (const auto& kind : GameCore::ITEM_ORDER) {
        if (kind == "fseed") continue;
        n += int(std::count(Game.basket.begin(), Game.basket.end(), kind)) / GameCore::PACK;
    }
    return n;
}

// Opening a box removes one item and adds PACK, a net growth of PACK - 1. If PACK were 5, ten
// items in a bag of 12 would give 10 + 4 - 12 = 2 slots short. Zero means that one box can be
// opened.
int ListMenu::unpack_short() {
    return std::max(0, int(Game.basket.size()) + GameCore::PACK - 1 - Game.bag_cap());
}

std::vector<ListRow> ListMenu::pack_rows() {
    std::vector<ListRow> rows;
    const int make = boxes_to_make();
    rows.push_back({"PACK EVERYTHING", make > 0 ? hud_fmt("+%d", make) : "", make > 0, "tal_pack",
                    hud_fmt("%d OF A KIND BECOME 1 BOX. SAME VALUE", GameCore::PACK)});
    // A kind is listed if the bag holds it loose or boxed. The loose count is capped at PACK for
    // display, so the value reads as progress towards one box, while the line below gives the true
    // numbers.
    for (const auto& kind : GameCore::ITEM_ORDER) {
        if (kind == "fseed") continue;
        const int loose = int(std::count(Game.basket.begin(), Game.basket.end(), kind));
        const int boxes = int(std::count(Game.basket.begin(), Game.basket.end(), "box_" + kind));
        if (loose + boxes == 0) continue;
        auto name = GameCore::ITEM_NAMES.find(kind);
        rows.push_back({name != GameCore::ITEM_NAMES.end() ? name->second : kind,
                        hud_fmt("%d/%d", std::min(loose, GameCore::PACK), GameCore::PACK), loose >= GameCore::PACK, kind,
                        hud_fmt("LOOSE %d   BOXES %d", loose, boxes)});
    }
    // Enabled when at least one box fits once opened, not only when all of them do. Having no
    // boxes is reported ahead of having no room.
    const int boxes = boxes_carried();
    const int short_by = unpack_short();
    rows.push_back({"UNPACK BOXES", "", boxes > 0 && short_by == 0, "icon_bag_1",
                    boxes == 0       ? "NO BOXES IN YOUR BAG"
                    : short_by > 0 ? GameCore::free_bag_slots_text(short_by)
                                   : "UNPACK INTO INDIVIDUAL ITEMS"});
    rows.push_back({"LEAVE", "", true, "", ""});
    return rows;
}

// Any phase other than "work" and "lunch" is shown as off work.
std::string ListMenu::_worker_line(int wn, int wmax) {
    const std::string phase = Game.work_phase();
    if (phase == "work") return hud_fmt("WORKERS %d/%d   +%d A MINUTE UNTIL 17:00", wn, wmax, Game.worker_income());
    if (phase == "lunch") return hud_fmt("WORKERS %d/%d   LUNCH BREAK UNTIL 13:00", wn, wmax);
    return hud_fmt("WORKERS %d/%d   OFF WORK - BACK AT 07:00", wn, wmax);
}

std::string ListMenu::title() const {
    if (kind_ == SHOP) return "TOOL SHOP";
    if (kind_ == DARMA) return "PAK DARMA";
    if (kind_ == MILL) return Game.mill_fixed() ? "PALM MILL" : "OLD MILL";
    if (kind_ == PACK) return "PACKING BENCH";
    return "";
}

// Signs, slashes and words fail, so "+12", "3/5" and "OK" are not numbers. The empty test is
// needed because all_of is true for an empty string.
bool ListMenu::is_number(const std::string& v) {
    return !v.empty() && std::all_of(v.begin(), v.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// ---------------------------------------------------------------------------
// Size
// ---------------------------------------------------------------------------

double ListMenu::_list_w() const {
    // A row needs its left inset (46 with an icon, 16 without), the wider of its two texts, its
    // value plus 30 for the gap and coin, and 8 at the edge. With an icon, texts of 60 and 150 and
    // a value of 30, that is 46 + 150 + 60 + 8 = 264, and the frame is 288 wide. The result lies
    // between 260 and 440.
    double widest = 236;
    for (const ListRow& r : _rows()) {
        const double left = r.icon.empty() ? 16 : 46;
        const double text = std::max(width_of(r.label), width_of(r.line));
        const double value = r.value.empty() ? 0 : width_of(r.value) + 30;
        widest = std::max(widest, left + text + value + 8);
    }
    return std::min(widest + 24, 440.0);
}

// Rows stand 30 px apart; a bench listing every kind the bag can hold would
// run past the canvas's foot at that pitch, so its rows close up to fit.
double ListMenu::row_pitch() const {
    // The 54 is the frame's height beyond its rows, the same figure as in _list_rect, and must
    // change with it; 22 more is kept free of the canvas height. The floor keeps rows on whole
    // pixels, and counting at least one row avoids a division by zero.
    const int n = std::max(1, int(_rows().size()));
    return std::min(double(HudKit::_row_h), std::floor((GameCore::VH - 22 - 54) / double(n)));
}

eng::Rect2 ListMenu::_list_rect() const {
    const double h = double(_rows().size()) * row_pitch() + 54;
    return HudKit::_dlg_rect(_list_w(), h);
}

// ---------------------------------------------------------------------------
// Activation
// ---------------------------------------------------------------------------

void ListMenu::close() { hud_._set_menu(""); }

// The row is remembered before it is acted on, because the action may change its label or value.
// activate_repeat then compares against what the player actually pressed.
void ListMenu::activate(int row) {
    const std::vector<ListRow> rows = _rows();
    if (row >= 0 && row < int(rows.size())) held_ = {rows[size_t(row)].label, rows[size_t(row)].value};
    _activate(row);
}

// Only label and value are compared. A seedling row whose second line goes from 1 to 2 in the bag
// therefore keeps repeating, while a blade row that now names the next tier stops.
void ListMenu::activate_repeat(int row) {
    const std::vector<ListRow> rows = _rows();
    if (row < 0 || row >= int(rows.size())) return;
    if (std::make_pair(rows[size_t(row)].label, rows[size_t(row)].value) != held_) return;
    _activate(row);
}

// The handler gets a reference into this local copy, so the row's text stays valid while the
// handler changes Game. The enabled flag is not checked here; each handler finds its own reason to
// refuse.
void ListMenu::_activate(int i) {
    const std::vector<ListRow> rows = _rows();
    if (i < 0 || i >= int(rows.size())) return;
    const ListRow& row = rows[size_t(i)];
    if (kind_ == SHOP) shop_activate(i, row);
    else if (kind_ == DARMA) darma_activate(row);
    else if (kind_ == MILL) mill_activate(row);
    else if (kind_ == PACK) pack_activate(row);
}

void ListMenu::shop_activate(int i, const ListRow& row) {
    HudKit& kit = hud_.kit;
    // Positions follow the order in shop_rows; a row inserted among the first five needs its case
    // moved here too.
    switch (i) {
        case 0:
            if (Game.repair_cost() == 0) kit._say("NO REPAIR NEEDED", false);
            else if (Game.repair()) kit._say("EGREK REPAIRED", true);
            else kit._say("NOT ENOUGH COINS", false);
            break;
        case 1:
            if (Game.tool_lv + 1 >= int(GameCore::TOOLS.size())) kit._say("ALREADY THE BEST", false);
            else if (Game.buy_tool()) kit._say("NEW EGREK!", true);
            else kit._say("NOT ENOUGH COINS", false);
            break;
        case 2:
            if (Game.bag_lv + 1 >= int(GameCore::BAGS.size())) kit._say("ALREADY THE BEST", false);
            else if (Game.buy_bag()) kit._say("BIGGER BASKET!", true);
            else kit._say("NOT ENOUGH COINS", false);
            break;
        // Row 3 is EXTRAS[0] and row 4 is EXTRAS[1]. A further extra would need its own case, or
        // it would fall into the default branch and close the shop.
        case 3:
        case 4: {
            const std::string& id = GameCore::EXTRAS[size_t(i - 3)].id;
            if (Game.has_flag(id)) kit._say("ALREADY OWNED", false);
            else if (Game.buy_extra(id)) kit._say("GOOD CHOICE!", true);
            else kit._say("NOT ENOUGH COINS", false);
            break;
        }
        default:
            if (row.label == "PALM SEEDLING" || row.label == "FOREST SEEDLING") {
                // Both purchases return an empty string on success, and otherwise the reason,
                // which is shown as it is.
                const std::string why = row.label == "PALM SEEDLING" ? Game.buy_seed() : Game.buy_fseed();
                if (why.empty()) kit._say("SEEDLING IN YOUR BAG", true);
                else kit._say(why, false);
            } else {
                close();
            }
    }
    // The shop saves after every press, leaving included; a save that fails
    // is logged by the writer and the purchase stands.
    Game.save_game();
}

void ListMenu::darma_activate(const ListRow& row) {
    HudKit& kit = hud_.kit;
    if (row.label == "ASK FOR ADVICE") {
        // The menu closes first and the dialog is queued behind it. The lambda holds a pointer to
        // the shell and nothing of this menu or its row, whose text is gone by the time it runs.
        close();
        Hud* h = &hud_;
        hud_.call_deferred([h] { _darma_advice(*h); });
    } else if (row.label == "FIELD REPAIR") {
        const int cost = Game.field_repair_cost();
        if (cost == 0) {
            kit._say("GOOD ENOUGH FOR NOW", false);
            return;
        }
        // Read before the repair, because the payment may change the money. With a cost of 40 and
        // 25 coins, the message is "PAID WHAT YOU COULD".
        const bool short_of = Game.money < cost;
        Game.field_repair();
        kit._say(short_of ? "PAID WHAT YOU COULD" : "PATCHED UP", true);
        Game.save_game();
    } else if (row.label == "THE OLD MILL") {
        close();
        Hud* h = &hud_;
        hud_.call_deferred([h] { h->talk("mill_darma"); });
    } else {
        close();
    }
}

void ListMenu::mill_activate(const ListRow& row) {
    HudKit& kit = hud_.kit;
    const std::string& l = row.label;
    if (l == "BRING LOGS") {
        // Taken before the logs are handed over, so that the press which completes the repair can
        // be told from any other and lead to the dialog instead of a delivery message.
        const bool was_fixed = Game.mill_fixed();
        const int got = Game.mill_give_logs();
        // An old save that already held all the wood starts the mill with
        // nothing handed over: that is the repair too, not "no logs".
        if (!was_fixed && Game.mill_fixed()) {
            close();
            Hud* h = &hud_;
            hud_.call_deferred([h] { h->talk("mill_fixed"); });
        } else if (got <= 0) {
            kit._say("YOU CARRY NO LOGS", false);
        } else {
            kit._say(hud_fmt("%d LOGS DELIVERED", got), true);
        }
    } else if (l == "SELL HARVEST HERE") {
        const int got = Game.mill_sell_all();
        if (got > 0) kit._say(hud_fmt("SOLD FOR %d", got), true);
        else kit._say("NO GOODS TO SELL", false);
    } else if (l == "HIRE A WORKER") {
        // A full crew is tested before the purchase, so that a player with plenty of coins is not
        // told that coins are lacking.
        if (Game.mill_workers >= WORKERS_MAX) kit._say("THE MILL IS FULLY STAFFED", false);
        else if (Game.hire_worker()) kit._say("A NEW WORKER JOINS", true);
        else kit._say("NOT ENOUGH COINS", false);
    } else if (l == "GROW SEEDLINGS") {
        // As with the shop's seedlings, an empty string means success and any other text is the
        // refusal to show.
        const std::string why = Game.mill_seedling();
        if (why.empty()) kit._say("SEEDLING IN YOUR BAG", true);
        else kit._say(why, false);
    } else if (l == "COLLECT EARNINGS") {
        const int got = Game.mill_collect();
        if (got > 0) kit._say(hud_fmt("COLLECTED %d", got), true);
        else kit._say("NOTHING STORED YET", false);
    } else {
        close();
    }
}

void ListMenu::pack_activate(const ListRow& row) {
    HudKit& kit = hud_.kit;
    const std::string& l = row.label;
    // Leaves early so that the focus adjustment at the end does not run for a menu that has just
    // closed.
    if (l == "LEAVE") {
        close();
        return;
    }
    if (l == "PACK EVERYTHING") {
        const int made = Game.pack_items();
        if (made > 0) kit._say(hud_fmt(made == 1 ? "PACKED %d BOX" : "PACKED %d BOXES", made), true);
        else kit._say(hud_fmt("NEED %d OF THE SAME KIND", GameCore::PACK), false);
    } else if (l == "UNPACK BOXES") {
        // Used only when nothing was opened, in which case the figure measured before the attempt
        // still holds.
        const int short_by = unpack_short();
        const int opened = Game.unpack_items();
        if (opened > 0) kit._say(hud_fmt(opened == 1 ? "OPENED %d BOX" : "OPENED %d BOXES", opened), true);
        else if (boxes_carried() > 0) kit._say(GameCore::free_bag_slots_text(short_by), false);
        else kit._say("NO BOXES IN YOUR BAG", false);
    } else {
        // The row carries only its display name, so the item id is looked up in reverse. Names in
        // ITEM_NAMES must therefore differ from each other and from the fixed labels tested above.
        std::string kind;
        for (const auto& [id, name] : GameCore::ITEM_NAMES)
            if (name == l) kind = id;
        const int made = kind.empty() ? 0 : Game.pack_items(kind);
        if (made > 0) kit._say(hud_fmt(made == 1 ? "PACKED %d BOX" : "PACKED %d BOXES", made), true);
        else kit._say(hud_fmt("NEED %d OF THE SAME KIND", GameCore::PACK), false);
    }
    // Rows go when a kind is all packed: the focus stays on the list.
    hud_._sel = std::clamp(hud_._sel, 0, std::max(0, rows() - 1));
}

// A broken tool comes before everything else, then the gift after the ending, and only then advice
// for the current goal.
void ListMenu::_darma_advice(Hud& hud) {
    if (Game.tool_broken()) {
        hud.talk("hint_broken");
        return;
    }
    if (Game.has_flag("ended")) {
        // The count given back picks the dialog: more than 0 uses "darma_pulih", and 0 uses the
        // "_full" one. The count is also passed on to the dialog.
        const int n = Game.give_fseed(5);
        hud.talk(n > 0 ? "darma_pulih" : "darma_pulih_full", nullptr, n);
        return;
    }
    // The advice keys run from the first goal to the last; goal 0 is the
    // welcome, which has no advice of its own.
    const int g = std::clamp(Game.goal, 1, int(GameCore::GOALS.size()));
    std::string key = "hint" + std::to_string(g);
    // At these goals the advice can depend on an earlier choice. If the choice recorded for
    // "karang" were "x", goal 19 would use "hint19x", provided the English dialogs have that key;
    // otherwise the plain "hint19" is used.
    static const std::pair<int, const char*> CHOSEN[] = {{19, "karang"}, {22, "landai"}, {25, "redam"}};
    for (const auto& [at, choice] : CHOSEN) {
        if (g != at) continue;
        const std::string way = Game.choice(choice);
        if (!way.empty() && Lang::dialogs("en").count(key + way)) key += way;
    }
    hud.talk(key);
}

// ---------------------------------------------------------------------------
// Frame tick and drawing
// ---------------------------------------------------------------------------

void ListMenu::opened() {
    // A negative top makes the next update place the bar directly instead of gliding from where it
    // last stood. Clearing held_ keeps a key held since before the opening from repeating a row
    // that was never freshly pressed here.
    _bar_y = -1;
    held_ = {};
}

void ListMenu::update(double /*delta*/) {
    const int n = rows();
    if (n <= 0) return;
    const double target = hud_.kit._row_rect(std::clamp(hud_._sel, 0, n - 1)).pos.y;
    // While the dialog is opening, the bar is pinned to its row, so that gliding starts only after
    // the first 0.3 of _open_t.
    if (_bar_y < 0 || hud_._open_t < 0.3) {
        _bar_y = target;
        return;
    }
    // The step is a share of the remaining distance per call and ignores delta, so the speed
    // follows the frame rate. A 30 px move has 18.6 px left after one call and 11.5 after two, and
    // snaps on the ninth. Without the snap it would only creep closer.
    _bar_y += (target - _bar_y) * BAR_GLIDE;
    if (std::fabs(target - _bar_y) < BAR_SNAP) _bar_y = target;
}

void ListMenu::draw(eng::Canvas& c) {
    HudKit& kit = hud_.kit;
    const std::vector<ListRow> rows = _rows();
    const eng::Rect2 rest = _list_rect();
    const eng::Rect2 f = kit._dialog(c, rest, title(), 0.55);
    // _dialog returns the frame where it is drawn now, which may differ from its resting place.
    // _row_rect gives resting positions, so the bar and the rows add this offset to move with the
    // frame.
    const double slide = f.pos.y - rest.pos.y;
    const double right = f.pos.x + f.size.x;

    // Header line.
    const double hy = f.pos.y + 15;
    // The packing bench deals in bag space, not coins, so its header shows the slots used instead
    // of the money.
    if (kind_ == PACK) {
        Game.draw_text(c, f.pos.x + 16, hy, hud_fmt("CARRYING %d/%d", int(Game.basket.size()), Game.bag_cap()),
                       HudKit::BROWN);
    } else {
        Game.draw_text(c, f.pos.x + 16, hy, "YOUR MONEY", HudKit::GREY);
        const std::string m = Game.money_text();
        const double mx = right - 16 - width_of(m);
        Game.draw_text(c, mx, hy, m, HudKit::COPPER);
        c.texture(kit._icon("icon_coin"), {mx - 14, hy - 2});
    }
    c.rect({f.pos.x + 12, f.pos.y + 27, f.size.x - 24, 1}, HudKit::SAND);

    const int n = int(rows.size());
    const int sel = std::clamp(hud_._sel, 0, std::max(0, n - 1));
    // The focus bar under the focused row.
    if (n > 0) {
        // Drawn before the rows so that their text and icons lie on top. Until update has set a
        // position, the bar uses the row's own.
        eng::Rect2 bar = kit._row_rect(sel);
        bar.pos.y = (_bar_y < 0 ? bar.pos.y : _bar_y) + slide + (Hud::_pressing() ? 1 : 0);
        HudKit::_q_box(c, bar, HudKit::HIGHLIGHT, HudKit::COPPER);
    }
    for (int i = 0; i < n; ++i) {
        eng::Rect2 r = kit._row_rect(i);
        r.pos.y += slide;
        draw_row(c, r, rows[size_t(i)], i, i == sel);
    }
    kit._dialog_foot(c, f, "W/S SELECT   E OK   ESC CLOSE");
}

void ListMenu::draw_row(eng::Canvas& c, const eng::Rect2& r, const ListRow& row, int i, bool focused) {
    HudKit& kit = hud_.kit;
    // The flash fades with its remaining time: with 0.125 of the 0.25 s left, the alpha is 0.6 x
    // 0.5 = 0.3.
    if (kit._flash_t > 0 && kit._flash_i == i)
        c.rect(r, WHITE.with_alpha(float(0.6 * std::clamp(kit._flash_t / FLASH_S, 0.0, 1.0))));
    // The 99 stands for "long ago" and leaves an unfocused row without a hop. On focus the icon
    // follows half a sine wave, 3 px up at 0.12 s and back down at 0.24 s, while the text slides 3
    // px right within 0.14 s and stays there.
    const double since = focused ? hud_._since("list_" + kind_, std::to_string(i)) : 99.0;
    const double hop = since < 0.24 ? std::round(3 * std::sin(PI * since / 0.24)) : 0.0;
    const double nudge = focused ? std::round(3 * std::clamp(since / 0.14, 0.0, 1.0)) : 0.0;
    const bool has_icon = !row.icon.empty();
    if (has_icon) {
        // Rows disabled because there is nothing left to buy or mend keep their full colours; only
        // those that are really out of reach are dimmed.
        const bool lit = row.enabled || row.value == "BEST" || row.value == "OK" || row.value == "OWNED";
        // The box shrinks with the row when the pitch closes up: a 27 px row has the full 23 px
        // box, a 20 px row one of 18.
        const double bs = std::min(23.0, r.size.y - 2);
        const eng::Rect2 box{r.pos.x + 5, r.pos.y + 1 + std::floor((r.size.y - bs) / 2), bs, bs};
        HudKit::_q_box(c, box, lit ? HudKit::SAND : HudKit::GREY, HudKit::FRAME_MID);
        auto tex = kit._icon(row.icon);
        // A size of 16 stands in for the centring when the icon has no image.
        const double iw = tex ? tex->width() : 16, ih = tex ? tex->height() : 16;
        const eng::Vec2 at{std::floor(box.center().x - iw / 2), std::floor(box.center().y - ih / 2) - hop};
        c.texture(tex, at, lit ? eng::Color{1, 1, 1, 1} : eng::Color{0.62f, 0.6f, 0.6f, 0.7f});
    }
    const double tx = (has_icon ? r.pos.x + 34 : r.pos.x + 4) + nudge;
    const eng::Color label_col = row.enabled ? GameCore::INK : HudKit::MUTED;
    // Centred in the row whatever its pitch: 27 px puts the label 4 px down.
    const double mid = r.pos.y + std::floor((r.size.y - 7) / 2);
    // The two lines take 18 px together, the second starting 11 px below the first. In a 27 px row
    // they start 4 and 15 px down.
    const double top = r.pos.y + std::floor((r.size.y - 18) / 2);
    if (row.line.empty()) {
        Game.draw_text(c, tx, mid, row.label, label_col);
    } else {
        Game.draw_text(c, tx, top, row.label, label_col);
        Game.draw_text(c, tx, top + 11, row.line, row.enabled ? LINE_BROWN : HudKit::GREY);
    }
    draw_value(c, r.pos.x + r.size.x - 8, mid, row);
}

void ListMenu::draw_value(eng::Canvas& c, double right, double y, const ListRow& row) {
    const std::string& v = row.value;
    if (v.empty()) return;
    eng::Color col = HudKit::DARK_GREEN;
    bool coin = v[0] == '+';
    // A bare number is a price: copper when the row is enabled, red when it is not. Other values
    // on disabled rows turn grey, except in the shop, where "BEST", "OK" and "OWNED" stay green.
    if (kind_ != PACK && is_number(v)) {
        coin = true;
        col = row.enabled ? HudKit::COPPER : HudKit::DEEP_RED;
    } else if (!row.enabled && kind_ != SHOP) {
        col = HudKit::GREY;
    }
    // The text ends at the right edge and the coin sits 14 px before it, within the 30 px that
    // _list_w reserves beside a value.
    const double x = right - width_of(v);
    Game.draw_text(c, x, y, v, col);
    if (coin) c.texture(hud_.kit._icon("icon_coin"), {x - 14, y - 2});
}
