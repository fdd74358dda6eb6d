// The old mill: repair with wood, sales at the mill rate, palm seedlings from
// bunches, hired workers and the store of coins they earn.
#include <algorithm>
#include <cmath>

#include "core/game.hpp"

namespace {

// What one worker earns for the store each delivery: a palm bunch at the mill rate.
double worker_pay() { return double(GameCore::PRICES.at("ffb")) * GameCore::MILL_RATE / 100.0; }

}  // namespace

bool GameCore::mill_fixed() const { return has_flag("mill"); }

int GameCore::mill_give_logs() {
    if (mill_fixed()) return 0;
    // An old save can hold all the wood without the running mark (its marks
    // were dropped on load): no wood is missing, so the mill starts now
    // instead of asking for wood it can never take.
    const int got = mill_logs >= MILL_LOGS ? 0 : take_wood(MILL_LOGS - std::max(0, mill_logs));
    if (got <= 0 && mill_logs < MILL_LOGS) return 0;
    mill_logs = std::min(MILL_LOGS, std::max(0, mill_logs) + got);
    if (mill_logs >= MILL_LOGS) {
        flags.insert("mill");
        sfx("goal");
        notice.emit("THE OLD MILL RUNS AGAIN");
    }
    check_goals();
    save_game();
    return got;
}

int GameCore::mill_sell_all() {
    if (!mill_fixed() || !has_sellable()) return 0;
    int total = 0;
    std::vector<ItemId> keep;
    keep.reserve(basket.size());
    for (const auto& id : basket) {
        if (!sellable(id)) {
            keep.push_back(id);
            continue;
        }
        total += item_price(id, MILL_RATE);
        stats[base_id(id)] += units(id);
    }
    basket = std::move(keep);
    money += total;
    stats["earned"] += total;
    basket_changed.emit();
    money_changed.emit();
    check_goals();
    save_game();
    return total;
}

bool GameCore::hire_worker() {
    if (!mill_fixed() || mill_workers >= int(WORKER_PRICES.size())) return false;
    const int price = worker_price();
    if (money < price) return false;
    money -= price;
    ++mill_workers;
    money_changed.emit();
    check_goals();
    save_game();
    return true;
}

int GameCore::mill_collect() {
    // Only whole coins leave the store; the fraction keeps growing there.
    if (!std::isfinite(mill_stock) || mill_stock < 1.0) return 0;
    const int coins = int(std::floor(mill_stock));
    mill_stock -= coins;
    money += coins;
    stats["earned"] += coins;
    money_changed.emit();
    check_goals();
    save_game();
    return coins;
}

int GameCore::worker_income() const {
    return int(std::lround(mill_workers * worker_pay() / WORKER_EVERY * 60.0));
}

std::string GameCore::mill_seedling() {
    if (!mill_fixed()) return "THE MILL IS STILL BROKEN";
    if (count_units("ffb") < SEED_FROM_FFB) return "NEED " + std::to_string(SEED_FROM_FFB) + " PALM BUNCHES";
    const int free_needed = slots_needed_after_take("ffb", SEED_FROM_FFB, 1);
    if (free_needed > 0) return free_bag_slots_text(free_needed);
    if (!take_units("ffb", SEED_FROM_FFB)) return free_bag_slots_text(1);
    basket.push_back("seed");
    basket_changed.emit();
    return "";
}

void GameCore::_mill_tick(double delta) {
    if (!(delta > 0.0)) return;
    workers_live = std::max(0.0, workers_live - delta);
    if (mill_workers <= 0 || !mill_fixed() || workers_live > 0.0 || work_phase() != "work") return;
    const double cap = mill_cap();
    // A store already at or over the cap (the yard's own deliveries can pass
    // it) is left as it is: passive income never takes coins away.
    if (!(mill_stock < cap)) return;
    mill_stock = std::min(cap, mill_stock + delta * mill_workers * worker_pay() / WORKER_EVERY);
}
