// Experience, levels, ranks and talents.
#include <algorithm>
#include <cstdio>

#include "core/game.hpp"

// Works out talent points on demand as total less spent, so learning a talent adjusts no stored
// balance here. Level 4 with a side_tp of 2 makes a total of 5. talents_open gates learning, the
// badge and the dash record, while _level_watch compares the level with the last one seen and
// passes a rise to _level_gate.
int GameCore::talent_total() const { return level() - 1 + side_tp(); }

int GameCore::talent_points() const { return std::max(0, talent_total() - talent_spent()); }

// A learned talent opens the tree by itself, so a state holding one without the flag still counts
// as open.
bool GameCore::talents_open() const {
    if (has_flag("talents")) return true;
    for (const auto& [id, lv] : talent_lv)
        if (lv > 0) return true;
    return false;
}

// All refusals, including a negative cost, come before the first change. One call raises one
// level, and the goal check precedes the save so that its rewards are saved too.
bool GameCore::learn_talent(const std::string& id) {
    if (!talent_def(id) || !talents_open()) return false;
    if (level() < talent_required_level(id)) return false;
    const int cost = talent_cost(id);
    if (cost < 0 || talent_points() < cost) return false;
    talent_lv[id] = tal(id) + 1;
    check_goals();
    save_game();
    return true;
}

bool GameCore::mentor_ready() const { return !talents_open() && level() >= TALENT_LEVEL && has_flag("darma"); }

void GameCore::record_mentor_dash() {
    if (!talents_open() || has_flag("mentor_dash") || side_finished("mentor")) return;
    set_flag("mentor_dash");
    save_game();
}

int GameCore::talent_badge() const { return talents_open() ? talent_points() : 0; }

// Level 0 and unknown ids give "-". Level 2 of "wide" reads "+20% / +34%".
std::string GameCore::tal_value(const std::string& id, int lv) {
    if (lv <= 0) return "-";
    char buf[64];
    if (id == "dash") {
        // Keeps the index inside the dash tables when the level passes 3.
        const size_t i = size_t(std::clamp(lv, 0, 3));
        const std::string sec = t("SEC");
        std::snprintf(buf, sizeof buf, "%.2f %s / %d", DASH_COOLDOWN[i], sec.c_str(), int(DASH_STAMINA[i]));
    } else if (id == "wide") {
        std::snprintf(buf, sizeof buf, "+%d%% / +%d%%", 10 * lv, 17 * lv);
    } else if (id == "heavy" || id == "combo") {
        std::snprintf(buf, sizeof buf, "+%d", lv);
    } else if (id == "wind") {
        std::snprintf(buf, sizeof buf, "+%d%%", 20 * lv);
    } else if (id == "lucky") {
        std::snprintf(buf, sizeof buf, "%d%%", 8 * lv);
    } else if (id == "reach") {
        std::snprintf(buf, sizeof buf, "+%d%%", 40 * lv);
    } else if (id == "trade") {
        std::snprintf(buf, sizeof buf, "+%d%%", 2 * lv);
    } else if (id == "green") {
        std::snprintf(buf, sizeof buf, "-%d%%", 10 * lv);
    } else {
        return "-";
    }
    return buf;
}

void GameCore::_level_watch() {
    const int lv = level();
    if (lv == _lv_seen) return;
    const int seen = _lv_seen;
    // A seen level of 0 means nothing was compared yet, so the first look is silent, as is a drop.
    // A jump from 3 to 5 gives one notice, for 5.
    if (seen > 0 && lv > seen) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "LEVEL UP - LEVEL %d", lv);
        notice.emit(buf);
        sfx("goal");
        _level_gate(seen, lv);
    }
    _lv_seen = lv;
}
