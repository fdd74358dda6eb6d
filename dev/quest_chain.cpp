// The quest chain played by the rules, for --v21 in the isles.
#include "dev/quest_chain.hpp"

#include "core/game.hpp"
#include "dev/feature_text.hpp"

QuestChain QuestChain::run() {
    QuestChain q;
    Game.goal = 0;
    Game.flags.clear();
    Game.money = 0;
    Game.tool_lv = 0;
    Game.bag_lv = 0;
    Game.basket.clear();
    Game.stats = StatTable{};
    for (const char* k : {"ffb", "log", "earned", "felled", "picked"}) Game.stats[k] = 0;
    auto note = [&q] { q.log.push_back(std::to_string(Game.goal)); };

    Game.set_flag("darma");
    note();
    for (int i = 0; i < 3; ++i) Game.add_item("ffb");
    note();
    // A sale that takes nothing would never empty the bag.
    while (!Game.basket.empty() && Game.sell_one() > 0) {}
    note();
    Game.set_flag("jaya");
    note();

    while (q.trips < MAX_TRIPS && Game.goal < FINAL_GOAL) {
        ++q.trips;
        const int start = Game.goal;
        for (int i = 0; int(Game.basket.size()) < Game.bag_cap(); ++i)
            if (!Game.add_item(start == 5 && i % 2 == 0 ? "log" : "ffb")) break;
        while (!Game.basket.empty() && Game.sell_one() > 0) {}
        const int g = Game.goal;
        if (g == 4 || (g == 8 && Game.tool_lv >= 2)) Game.buy_bag();
        if (g == 6 || g == 8) Game.buy_tool();
        if (g == 8 && Game.bag_lv < 2) Game.buy_bag();
        if (g == 9) Game.pay_deed();
        if (Game.goal != start) q.log.push_back(std::to_string(Game.goal) + "@trip" + std::to_string(q.trips));
    }
    q.goal = Game.goal;
    q.money = Game.money;
    q.earned = Game.stats.get("earned");
    return q;
}

std::string QuestChain::line() const {
    return "questchain " + feature_text::bag_text(log) + " final goal=" + std::to_string(goal) +
           " money=" + std::to_string(money) + " trips=" + std::to_string(trips) + " earned=" + std::to_string(earned);
}
