// Experience, levels, ranks and talents.
#include <algorithm>
#include <cstdio>

#include "core/game.hpp"

int GameCore::xp() const {
    return stats.get("picked") * 5 + stats.get("felled") * 8 + stats.get("earned") / 4;
}

int GameCore::xp_need(int n) { return 20 * n * (n + 1); }

int GameCore::level() const {
    const int x = xp();
    int lv = 1;
    for (int n = 1; n < MAX_LEVEL && x >= xp_need(n); ++n) ++lv;
    return lv;
}

std::string GameCore::rank() const { return RANKS[size_t(std::min(4, (level() - 1) / 6))]; }

int GameCore::sell_bonus() const { return (level() - 1) / 2 + 2 * tal("trade"); }

int GameCore::tal(const std::string& id) const {
    auto it = talent_lv.find(id);
    return it == talent_lv.end() ? 0 : std::max(0, it->second);
}

bool GameCore::has_talent(const std::string& id) const { return tal(id) > 0; }

const TalentRow* GameCore::talent_def(const std::string& id) {
    for (const auto& row : TALENTS)
        if (row.id == id) return &row;
    return nullptr;
}

int GameCore::talent_max(const std::string& id) {
    const TalentRow* row = talent_def(id);
    return row ? int(row->costs.size()) : 0;
}

int GameCore::talent_cost(const std::string& id) const {
    const TalentRow* row = talent_def(id);
    if (!row) return -1;
    const int lv = tal(id);
    return lv >= int(row->costs.size()) ? -1 : row->costs[size_t(lv)];
}

int GameCore::talent_spent() const {
    int spent = 0;
    for (const auto& row : TALENTS) {
        const int lv = std::min(tal(row.id), int(row.costs.size()));
        for (int i = 0; i < lv; ++i) spent += row.costs[size_t(i)];
    }
    return spent;
}

int GameCore::talent_total() const { return level() - 1 + side_tp(); }

int GameCore::talent_points() const { return std::max(0, talent_total() - talent_spent()); }

int GameCore::talent_required_level(const std::string& id) const {
    if (tal(id) > 0) return TALENT_LEVEL;
    auto it = TALENT_UNLOCK_LEVELS.find(id);
    return it == TALENT_UNLOCK_LEVELS.end() ? TALENT_LEVEL : it->second;
}

bool GameCore::talents_open() const {
    if (has_flag("talents")) return true;
    for (const auto& [id, lv] : talent_lv)
        if (lv > 0) return true;
    return false;
}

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

std::string GameCore::tal_value(const std::string& id, int lv) {
    if (lv <= 0) return "-";
    char buf[64];
    if (id == "dash") {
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

int GameCore::chop_power() const { return tool().chop + tal("heavy"); }

double GameCore::dash_cooldown() const { return DASH_COOLDOWN[size_t(std::clamp(tal("dash"), 0, 3))]; }

double GameCore::dash_stamina() const { return DASH_STAMINA[size_t(std::clamp(tal("dash"), 0, 3))]; }

void GameCore::_level_watch() {
    const int lv = level();
    if (lv == _lv_seen) return;
    const int seen = _lv_seen;
    if (seen > 0 && lv > seen) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "LEVEL UP - LEVEL %d", lv);
        notice.emit(buf);
        sfx("goal");
        _level_gate(seen, lv);
    }
    _lv_seen = lv;
}
