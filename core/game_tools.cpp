// The harvesting blade: wear, repairs, shop purchases and the player sheet.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/game.hpp"

void GameCore::use_tool(int n) {
    if (tool_broken() || n <= 0) return;
    int wear = n;
    // With single blows the first leaves 0.5 owed and wears nothing; the second makes 1.0, wears
    // one and leaves 0.
    if (has_flag("stone")) {
        // The whetstone halves wear; the half steps add up until they make one.
        _wear_rest += n * 0.5;
        wear = int(std::floor(_wear_rest));
        _wear_rest -= wear;
    }
    if (wear <= 0) return;
    tool_dur = std::max(0, tool_dur - wear);
    if (tool_dur == 0) {
        notice.emit("EGREK BROKEN - SEE DARMA OR UJANG");
        sfx("break");
    }
}

// Too few coins buy a partial repair. With full 100, durability 40, cost 30 and 10 coins, 60 * 10
// / 30 restores 20, giving 60. At least one point is restored, and the product is taken in 64 bits
// so it cannot overflow.
bool GameCore::repair() {
    const int cost = repair_cost();
    if (cost == 0 || money <= 0) return false;
    const int full = tool().dur;
    if (money >= cost) {
        money -= cost;
        tool_dur = full;
    } else {
        const int64_t missing = full - tool_dur;
        tool_dur = std::min(full, tool_dur + int(std::max<int64_t>(1, missing * money / cost)));
        money = 0;
    }
    money_changed.emit();
    return true;
}

// Sets durability to half of full, rounded down, rather than adding to it: 75 gives 37. Lack of
// coins does not refuse it.
bool GameCore::field_repair() {
    const int cost = field_repair_cost();
    if (cost == 0) return false;
    money = std::max(0, money - cost);   // short of coins, all of them
    tool_dur = tool().dur / 2;
    money_changed.emit();
    return true;
}

// The level is checked at both ends before it indexes TOOLS. The new blade starts at its own full
// durability, so wear on the old one is dropped.
bool GameCore::buy_tool() {
    if (tool_lv < 0 || tool_lv + 1 >= int(TOOLS.size())) return false;
    const ToolTier& next = TOOLS[size_t(tool_lv + 1)];
    if (money < next.price) return false;
    money -= next.price;
    ++tool_lv;
    tool_dur = next.dur;
    money_changed.emit();
    check_goals();
    return true;
}

bool GameCore::buy_bag() {
    if (bag_lv < 0 || bag_lv + 1 >= int(BAGS.size())) return false;
    const BagTier& next = BAGS[size_t(bag_lv + 1)];
    if (money < next.price) return false;
    money -= next.price;
    ++bag_lv;
    money_changed.emit();
    basket_changed.emit();
    check_goals();
    return true;
}

// The id itself becomes the flag that marks ownership, so a second purchase is refused.
bool GameCore::buy_extra(const std::string& id) {
    auto it = std::find_if(EXTRAS.begin(), EXTRAS.end(), [&](const ExtraRow& e) { return e.id == id; });
    if (it == EXTRAS.end() || has_flag(id) || money < it->price) return false;
    money -= it->price;
    flags.insert(id);
    money_changed.emit();
    return true;
}

// Returns the reason for a refusal, or an empty string on success. Both checks come before any
// change, so a refusal costs nothing.
std::string GameCore::_buy_loose(const std::string& id, int price) {
    if (money < price) return "NOT ENOUGH COINS";
    if (basket_full()) return "YOUR BAG IS FULL";
    money -= price;
    basket.push_back(id);
    money_changed.emit();
    basket_changed.emit();
    return "";
}

std::string GameCore::buy_seed() { return _buy_loose("seed", SEED_PRICE); }

std::string GameCore::buy_fseed() { return _buy_loose("fseed", FSEED_PRICE); }

// Levels above 2 share the sheet of level 2.
std::shared_ptr<eng::Texture> GameCore::player_tex(bool broken) {
    return player_sheets.sheet(std::clamp(tool_lv, 0, 2), broken, assets);
}
