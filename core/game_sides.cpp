// Side quests: eight quests beside the story, five done once and three in
// tiers. Their state is only flags; talent points follow from those flags.
#include <algorithm>

#include "core/game.hpp"

namespace {

std::string tier_flag(const std::string& id, int k) { return "sq_" + id + "_" + std::to_string(k); }

// Puts the number where the table text holds "%d".
std::string fill_number(std::string text, int n) {
    const auto at = text.find("%d");
    if (at != std::string::npos) text.replace(at, 2, std::to_string(n));
    return text;
}

}  // namespace

const GameCore::SideQuest& GameCore::side_def(const std::string& id) {
    static const SideQuest none;
    for (const auto& q : SIDES)
        if (q.id == id) return q;
    return none;
}

int GameCore::side_locked(const std::string& id) const {
    const SideQuest& q = side_def(id);
    return (q.lv > 0 && level() < q.lv) ? q.lv : 0;
}

int GameCore::side_tier(const std::string& id) const {
    const SideQuest& q = side_def(id);
    if (q.tiers.empty()) return has_flag("sq_" + id) ? 1 : 0;
    // Only an unbroken run from the first tier counts: a stray later flag
    // (an old save, a developer run) is ignored until the gap is filled.
    int k = 0;
    while (k < int(q.tiers.size()) && has_flag(tier_flag(id, k))) ++k;
    return k;
}

int GameCore::side_tiers(const std::string& id) {
    const SideQuest& q = side_def(id);
    return q.tiers.empty() ? 1 : int(q.tiers.size());
}

bool GameCore::side_finished(const std::string& id) const { return side_tier(id) >= side_tiers(id); }

GameCore::Prog GameCore::side_prog(const std::string& id) const {
    const SideQuest& q = side_def(id);
    if (!q.tiers.empty()) {
        const int k = std::min(side_tier(id), int(q.tiers.size()) - 1);
        const int need = q.tiers[k];
        return {std::min(need, stats.get(q.stat)), need};
    }
    if (id == "mentor") {
        if (side_finished(id)) return {3, 3};
        const int n = (talents_open() ? 1 : 0) + (has_talent("dash") ? 1 : 0) + (has_flag("mentor_dash") ? 1 : 0);
        return {n, 3};
    }
    if (id == "mill") return {mill_fixed() ? MILL_LOGS : std::min(mill_logs, MILL_LOGS), MILL_LOGS};
    if (id == "elder") return {has_flag("elder") ? 1 : 0, 1};
    if (id == "pack") return {std::min(10, stats.get("packed")), 10};
    if (id == "crew") return {std::min(CREW_NEED, mill_workers), CREW_NEED};
    if (id.rfind("br_", 0) == 0) {
        const std::string isle = id.substr(3);
        auto c = BRIDGE_COST.find(isle);
        if (c != BRIDGE_COST.end()) {
            auto b = bridges.find(isle);
            const int given = b == bridges.end() ? 0 : b->second;
            return {std::clamp(given, 0, c->second), c->second};
        }
    }
    return {0, 1};
}

std::string GameCore::side_goal_text(const std::string& id) const {
    const SideQuest& q = side_def(id);
    if (id == "mentor" && talents_open() && !side_finished(id))
        return has_talent("dash") ? "TRY DASH IN THE GROVE" : "OPEN TALENTS AND LEARN DASH";
    if (!q.tiers.empty()) return fill_number(q.goal, side_prog(id).need);
    return q.goal;
}

int GameCore::side_tp() const {
    int tp = 0;
    for (const auto& q : SIDES) tp += side_tier(q.id) * q.tp;
    return tp;
}

void GameCore::_check_sides() {
    for (const auto& q : SIDES) {
        if (side_locked(q.id) > 0) continue;
        int coin = 0, tp = 0;
        // Several tiers can pass in one check when the counter ran ahead.
        for (int round = 0; round < 8 && !side_finished(q.id); ++round) {
            const Prog p = side_prog(q.id);
            if (p.have < p.need) break;
            flags.insert(q.tiers.empty() ? "sq_" + q.id : tier_flag(q.id, side_tier(q.id)));
            money += q.coin;
            coin += q.coin;
            tp += q.tp;
        }
        if (coin > 0 || tp > 0) {
            money_changed.emit();
            side_done.emit(q.name, coin, tp);
            sfx("goal");
        }
    }
}
