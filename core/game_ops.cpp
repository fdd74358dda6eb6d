// The named operations on the money, the counters, the flags, the language
// and the player slot.
#include <algorithm>

#include "core/game.hpp"
#include "text/lang.hpp"

// Changes money, counters and flags in small steps that neither check goals nor save. The money
// operations emit money_changed after the new balance is set, while the counter operations and
// mark work silently. The profile operations run the ones in Profiles first and then announce
// basket and money.
void GameCore::earn(int coins, bool counts_as_earned) {
    money += coins;
    if (counts_as_earned) stats["earned"] += coins;
    money_changed.emit();
}

bool GameCore::pay(int coins) {
    if (coins < 0 || money < coins) return false;
    money -= coins;
    money_changed.emit();
    return true;
}

// Takes what is there: 50 asked of 30 returns 30 and leaves 0. A negative request takes nothing.
int GameCore::pay_up_to(int coins) {
    const int taken = std::clamp(money, 0, std::max(0, coins));
    money = std::max(0, money - std::max(0, coins));
    money_changed.emit();
    return taken;
}

void GameCore::add_stat(const std::string& key, int n) { stats[key] += n; }

void GameCore::set_stat(const std::string& key, int v) { stats[key] = v; }

void GameCore::set_stat_text(const std::string& key, const std::string& v) { stats.set_text(key, v); }

void GameCore::drop_stat(const std::string& key) { stats.erase(key); }

// Unlike set_flag, this does not run check_goals.
void GameCore::mark(const std::string& flag) { flags.insert(flag); }

bool GameCore::set_lang(const std::string& code) {
    const bool listed = std::any_of(Lang::LANGS.begin(), Lang::LANGS.end(),
                                    [&](const auto& l) { return l.first == code; });
    if (!listed) return false;
    if (code == lang) return true;
    lang = code;
    text_kit.tr.clear();
    save_game();
    return true;
}

void GameCore::use_profile(int i) {
    Profiles::use_profile(i);
    basket_changed.emit();
    money_changed.emit();
}

void GameCore::delete_profile(int i) {
    // Read before the call below, which can change profile to another slot or to -1.
    const bool was_current = i == profile;
    Profiles::delete_profile(i);
    if (was_current && profile >= 0) {
        basket_changed.emit();
        money_changed.emit();
    }
}
