// The bag: items, boxes of five, the opened seedling box, prices and sales.
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "core/game.hpp"

namespace {

// The bag is a flat list of ids with one entry per slot. A box is a single entry, this prefix plus
// the kind it holds, and stands for PACK units, so "box_seed" takes one slot where loose seedlings
// would take five.
const std::string BOX = "box_";

bool is_box(const std::string& id) { return id.rfind(BOX, 0) == 0; }

}  // namespace

// Keeps seed_used, the number of seedlings already drawn from the opened box, meaningful: 0 when
// no seedling box is in the bag, otherwise at most PACK - 1, since a fully drawn box is removed.
void GameCore::_fix_seed_box() {
    if (std::find(basket.begin(), basket.end(), "box_seed") == basket.end()) seed_used = 0;
    seed_used = std::clamp(seed_used, 0, PACK - 1);
}

bool GameCore::add_item(const std::string& id, bool first_pickup) {
    if (basket_full()) return false;
    // Nothing unknown enters the bag; the save drops such ids on load too.
    if (!is_item(id)) return false;
    basket.push_back(id);
    if (id == "eseed") notice.emit("FOUND A RARE ITEM: ELDER SEED");
    if (first_pickup) stats["picked"] += 1;
    basket_changed.emit();
    check_goals();
    return true;
}

// Searches from the end, so the newest sellable entry goes first; an empty string means nothing
// can be sold, which sell_one turns into a price of 0.
std::string GameCore::next_sellable() const {
    for (auto it = basket.rbegin(); it != basket.rend(); ++it)
        if (sellable(*it)) return *it;
    return "";
}

int GameCore::sell_one() {
    const std::string id = next_sellable();
    if (id.empty()) return 0;
    auto it = std::find(basket.rbegin(), basket.rend(), id);
    // A reverse iterator's base() points one past its element, so it is advanced once before
    // conversion to erase the entry that was found.
    basket.erase(std::next(it).base());
    const int price = item_price(id);
    money += price;
    stats["earned"] += price;
    // Sales are counted under the plain kind in units, so a box adds to the same counter as loose
    // items.
    stats[base_id(id)] += units(id);
    basket_changed.emit();
    money_changed.emit();
    check_goals();
    return price;
}

std::vector<ItemId> GameCore::take_items(const std::vector<int>& idxs) {
    // Marking positions first lets out-of-range indexes be ignored and repeated ones count once,
    // and both output lists keep bag order.
    std::vector<bool> take(basket.size(), false);
    for (int i : idxs)
        if (i >= 0 && size_t(i) < basket.size()) take[size_t(i)] = true;
    std::vector<ItemId> out, keep;
    for (size_t i = 0; i < basket.size(); ++i) (take[i] ? out : keep).push_back(basket[i]);
    if (out.empty()) return out;
    basket = std::move(keep);

    // The opened seedling box leaves the bag as the seedlings it still holds.
    const bool box_taken = std::find(out.begin(), out.end(), "box_seed") != out.end();
    const bool box_left = std::find(basket.begin(), basket.end(), "box_seed") != basket.end();
    // With another seedling box left behind, the opened count stays with that one and the taken
    // box goes out whole. Otherwise, with seed_used at 2, the box is replaced by three loose
    // "seed".
    if (seed_used > 0 && box_taken && !box_left) {
        out.erase(std::find(out.begin(), out.end(), "box_seed"));
        out.insert(out.end(), size_t(PACK - seed_used), "seed");
        seed_used = 0;
    }
    _fix_seed_box();
    basket_changed.emit();
    return out;
}

// Returns how many units were taken, which is less than need when the bag runs out.
int GameCore::take_wood(int need) {
    if (need <= 0) return 0;
    auto is_wood = [](const std::string& b) { return std::find(WOOD.begin(), WOOD.end(), b) != WOOD.end(); };
    int taken = 0;
    // Loose wood first, in bag order.
    for (size_t i = 0; i < basket.size() && taken < need;) {
        if (is_wood(basket[i])) { basket.erase(basket.begin() + long(i)); ++taken; }
        else ++i;
    }
    // Then boxes in bag order; a part-used box leaves its rest loose in its place.
    for (size_t i = 0; i < basket.size() && taken < need;) {
        const std::string& id = basket[i];
        if (is_box(id) && is_wood(base_id(id))) {
            // Copied by value, because the erase below invalidates the reference held in id.
            const std::string kind = base_id(id);
            const int supply = std::min(PACK, need - taken);
            taken += supply;
            basket.erase(basket.begin() + long(i));
            basket.insert(basket.begin() + long(i), size_t(PACK - supply), kind);
            // Steps over the loose rest just inserted. With 2 units still needed, a box gives 2
            // and leaves 3 in its place.
            i += size_t(PACK - supply);
        } else {
            ++i;
        }
    }
    if (taken > 0) basket_changed.emit();
    return taken;
}

// Returns how many slots are lacking if n units of base leave and add entries come in. Opening a
// box can make the bag grow, as its unused units become loose entries.
int GameCore::slots_needed_after_take(const std::string& base, int n, int add) const {
    const int entries = int(basket.size());
    const int cap = bag_cap();
    const int loose = int(std::count(basket.begin(), basket.end(), base));
    if (base == "seed") {
        int freed = std::min(loose, n);
        const int owed = n - freed;
        const bool box = std::find(basket.begin(), basket.end(), "box_seed") != basket.end();
        // Seedlings are drawn without spilling the box, so its slot is freed only once the draw
        // empties it: with seed_used 3, owing 2 does, owing 1 does not.
        if (owed > 0 && box && seed_used + owed >= PACK) freed += 1;
        return add > 0 ? std::max(0, entries - freed + add - cap) : 0;
    }
    const int from_box = std::max(0, n - loose);
    // Rounds up to whole boxes. Taking 1 with none loose opens one box: minus 1 entry, plus 4
    // loose, so net is 3.
    const int boxes = (from_box + PACK - 1) / PACK;
    const int net = -std::min(loose, n) - boxes + (boxes * PACK - from_box) + add;
    return net > 0 ? std::max(0, entries + net - cap) : 0;
}

bool GameCore::room_after_take(const std::string& base, int n, int add) const {
    return slots_needed_after_take(base, n, add) == 0;
}

std::string GameCore::free_bag_slots_text(int n) {
    char buf[48];
    std::snprintf(buf, sizeof buf, n == 1 ? "FREE %d BAG SLOT" : "FREE %d BAG SLOTS", n);
    return buf;
}

bool GameCore::take_units(const std::string& base, int n) {
    if (n < 0) return false;
    // Both checks come before any change, so a refusal here leaves the bag untouched.
    if (count_units(base) < n || !room_after_take(base, n)) return false;
    if (n == 0) return true;
    int owed = n;
    auto remove_last = [this](const std::string& id) {
        auto it = std::find(basket.rbegin(), basket.rend(), id);
        if (it == basket.rend()) return false;
        basket.erase(std::next(it).base());
        return true;
    };
    while (owed > 0 && remove_last(base)) --owed;
    const std::string box = BOX + base;
    if (base == "seed") {
        // Seedlings come out of the opened box one at a time.
        while (owed > 0 && std::find(basket.begin(), basket.end(), box) != basket.end()) {
            ++seed_used;
            --owed;
            // An emptied box leaves and the count restarts for the next one: from seed_used 3,
            // owing 4 finishes one box and ends with 2 drawn from another.
            if (seed_used >= PACK) {
                remove_last(box);
                seed_used = 0;
            }
        }
        _fix_seed_box();
        basket_changed.emit();
        return owed == 0;
    }
    while (owed > 0 && remove_last(box)) {
        const int used = std::min(PACK, owed);
        owed -= used;
        basket.insert(basket.end(), size_t(PACK - used), base);
    }
    basket_changed.emit();
    return true;
}

// An empty base packs every kind except the two skipped below. Twelve of a kind become two boxes
// with two left loose; each box turns five slots into one, so no room check is needed.
int GameCore::pack_items(const std::string& base) {
    int made = 0;
    for (const auto& kind : ITEM_ORDER) {
        if (!base.empty() && kind != base) continue;
        if (kind == "fseed" || kind == "eseed") continue;
        while (std::count(basket.begin(), basket.end(), kind) >= PACK) {
            // The earliest five of the kind make the box.
            int left = PACK;
            for (size_t i = 0; i < basket.size() && left > 0;) {
                if (basket[i] == kind) { basket.erase(basket.begin() + long(i)); --left; }
                else ++i;
            }
            basket.push_back(BOX + kind);
            ++made;
        }
    }
    if (made > 0) {
        stats["packed"] += made;
        basket_changed.emit();
        check_goals();
        save_game();
    }
    return made;
}

int GameCore::unpack_items() {
    int opened = 0;
    for (const auto& kind : ITEM_ORDER) {
        const std::string box = BOX + kind;
        while (true) {
            auto it = std::find(basket.begin(), basket.end(), box);
            if (it == basket.end()) break;
            // The opened box is treated as the last one of its kind, so full boxes are unpacked
            // before it and it yields just what it still holds.
            const bool the_opened = kind == "seed" && seed_used > 0 &&
                                    std::count(basket.begin(), basket.end(), box) == 1;
            const int held = the_opened ? PACK - seed_used : PACK;
            // The box's own slot is given back before its contents are counted: with 16 entries
            // and a cap of 20, a full box just fits.
            if (int(basket.size()) - 1 + held > bag_cap()) break;   // this kind stays packed
            basket.erase(it);
            basket.insert(basket.end(), size_t(held), kind);
            if (the_opened) seed_used = 0;
            ++opened;
        }
    }
    if (opened > 0) {
        // Until the "pack" side goal is finished, unpacking takes back packing progress, so
        // packing and unpacking the same items gains nothing; the count stops at 0.
        if (!side_finished("pack")) stats["packed"] = std::max(0, stats.get("packed") - opened);
        basket_changed.emit();
        save_game();
    }
    return opened;
}
