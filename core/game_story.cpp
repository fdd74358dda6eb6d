// Story choices, the delivery quota of the contract, the morning news, the
// choice of an ending and the tests that films use to pick their shots.
#include <algorithm>
#include <cstdio>

#include "core/game.hpp"

// An empty string means the choice has not been made. redam_fires then takes its middle value, and
// film_ok matches neither path.
std::string GameCore::choice(const std::string& id) const {
    auto it = choices.find(id);
    return it == choices.end() ? std::string() : it->second;
}

void GameCore::set_choice(const std::string& id, const std::string& v) {
    // Only the two paths exist; anything else would count a "ch_" counter
    // that nothing reads and break the goal variants.
    if (v != "gold" && v != "green") return;
    choices[id] = v;
    stats["ch_" + v] += 1;
}

int GameCore::redam_fires() const {
    const std::string c = choice("redam");
    if (c == "gold") return 8;
    if (c == "green") return 4;
    return 6;
}

// Without a recorded "contract_day" the count is 0, and a start later than today also gives 0
// rather than a negative number.
int GameCore::days_since_contract() const {
    const int since = stats.has("contract_day") ? stats.get("contract_day") : day;
    return std::max(0, day - since);
}

// The has_value test lets setoran_text and _setoran_check read through setoran once this returns
// true.
bool GameCore::setoran_on() const {
    return has_flag("setoran") && !has_flag("setoran_end") && !has_flag("seized") && setoran.has_value();
}

// Period 0 with no green choices needs 600; period 3 with two needs 600 + 600 + 300 = 1500. The
// cap of 2800 is reached at period 11 without green choices.
int GameCore::setoran_need(int n) const {
    // Wide sums: a period number from a damaged save must not wrap the need
    // below zero, which would pass every period.
    const long long need = 600LL + 200LL * std::max(0, n) + 150LL * green_count();
    return int(std::min<long long>(2800, need));
}

// Measures how far the "earned" counter has grown since the period began, not the coins in hand.
int GameCore::setoran_got() const {
    if (!setoran) return 0;
    return std::max(0, stats.get("earned") - setoran->base);
}

std::string GameCore::setoran_text() const {
    if (!setoran_on()) return "";
    const int need = setoran->need;
    const int left = setoran->due - day;
    std::string when;
    if (left <= 0) when = "DUE TODAY";
    else if (left == 1) when = "1 DAY LEFT";
    else when = std::to_string(left) + " DAYS LEFT";
    char buf[48];
    std::snprintf(buf, sizeof buf, "SETORAN %d/%d", std::min(setoran_got(), need), need);
    return std::string(buf) + "  " + when;
}

void GameCore::_setoran_start() {
    flags.insert("setoran");
    setoran = SetoranState{day + SETORAN_DAYS, setoran_need(0), stats.get("earned"), 0};
}

// Sleeping calls this after the day has moved on. A period closes once, on or after its due day,
// and the next one opens whatever the result.
void GameCore::_setoran_check() {
    if (!setoran_on() || day < setoran->due) return;
    const int got = setoran_got();
    const int need = setoran->need;
    if (got >= need) {
        stats["setoran_ok"] += 1;
        setoran_event.emit("ok", got);
    } else {
        // With need 800, got 500 and 350 coins, the gap of 300 is paid as a fine and 50 remain.
        // With 200 coins all of them go, and a land mark is added as well.
        const int gap = need - got;
        if (money >= gap) {
            money -= gap;
            stats["fines"] += gap;
            setoran_event.emit("fine", gap);
        } else {
            stats["fines"] += std::max(0, money);
            money = 0;
            stats["land_marks"] += 1;
            if (stats.get("land_marks") >= SETORAN_MARKS) {
                flags.insert("seized");
                setoran_event.emit("seized", gap);
            } else {
                setoran_event.emit("mark", gap);
            }
        }
        money_changed.emit();
    }
    // The base restarts at the current total, so a surplus does not carry over. The due day counts
    // from today, not from the old due day.
    const int n = setoran->n + 1;
    setoran = SetoranState{day + SETORAN_DAYS, setoran_need(n), stats.get("earned"), n};
    save_game();
}

std::vector<std::string> GameCore::news_today() const {
    if (goal < 10) return {};
    // Keeps the last row whose start has been reached; the scan does not stop at a later start, so
    // the rows need no order.
    int last = -1;
    for (int i = 0; i < int(NEWS.size()); ++i)
        if (NEWS[i].from <= goal) last = i;
    if (last < 0) return {};
    // With last at 3, even days show row 3 and odd days row 2; at 0 both show row 0.
    const int pick = (day % 2 == 0) ? last : std::max(0, last - 1);
    return {NEWS[pick].city, NEWS[pick].isle};
}

// The order decides: a recorded ending wins over the flags, and the flags win over the scores.
std::string GameCore::ending_kind() const {
    const std::string fixed = stats.text("ending_k");
    if (std::find(ENDINGS.begin(), ENDINGS.end(), fixed) != ENDINGS.end()) return fixed;
    if (has_flag("sold") || has_flag("seized")) return "gemilang";
    if (green_count() == 0 && green_score() <= 1) return "mati";
    if (green_score() >= 4 && land_avg() >= 40) return "lindung";
    return "setengah";
}

int GameCore::pulih_count() const { return std::max(0, stats.get("fplanted") - stats.get("fplanted_end")); }

int GameCore::give_fseed(int n) {
    int given = 0;
    while (given < n && !basket_full()) {
        basket.push_back("fseed");
        ++given;
    }
    if (given > 0) basket_changed.emit();
    return given;
}

bool GameCore::film_ok(const std::string& cond) const {
    if (cond.empty()) return true;
    if (cond == "bad") return harm_stage() >= 3;
    if (cond == "good") return harm_stage() < 3;
    if (cond == "sold" || cond == "seized") return has_flag(cond);
    // Exactly one underscore makes a choice test: "redam_gold" asks whether choice "redam" is
    // "gold". Any other unknown form passes.
    const auto cut = cond.find('_');
    if (cut != std::string::npos && cond.find('_', cut + 1) == std::string::npos)
        return choice(cond.substr(0, cut)) == cond.substr(cut + 1);
    return true;
}
