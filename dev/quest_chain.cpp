// The quest chain played by the rules, for --v21 in the isles.
#include "dev/quest_chain.hpp"

#include "core/game.hpp"
#include "dev/feature_text.hpp"

namespace {

// The chain is a sum worked on the rules, not play: while it runs nobody
// hears its events (the HUD would show its banners over the first pictures
// of the run), no film of the chapters it passes is queued, no sound plays
// and no chapter's achievement reaches the player's account.
class Offstage {
public:
    Offstage() : cinema_(Game.cinema), audio_(Game.audio), platform_(Game.platform) {
        Game.cinema = nullptr;
        Game.audio = nullptr;
        Game.platform = nullptr;
        block(true);
    }
    ~Offstage() {
        block(false);
        Game.cinema = cinema_;
        Game.audio = audio_;
        Game.platform = platform_;
    }
    Offstage(const Offstage&) = delete;
    Offstage& operator=(const Offstage&) = delete;

private:
    void block(bool on) {
        auto one = [&](auto& sig, bool& was) {
            if (on) was = sig.set_blocked(true);
            else sig.set_blocked(was);
        };
        one(Game.basket_changed, was_[0]);
        one(Game.money_changed, was_[1]);
        one(Game.goal_done, was_[2]);
        one(Game.notice, was_[3]);
        one(Game.morning_news, was_[4]);
        one(Game.side_done, was_[5]);
        one(Game.quest_unlocked, was_[6]);
        one(Game.guide_changed, was_[7]);
        one(Game.setoran_event, was_[8]);
    }
    CinemaIface* cinema_;
    AudioIface* audio_;
    PlatformIface* platform_;
    bool was_[9] = {};
};

}  // namespace

QuestChain QuestChain::run() {
    QuestChain q;
    const Offstage offstage;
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
