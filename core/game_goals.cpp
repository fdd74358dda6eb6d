// The story chain: 32 goals in ten chapters, their conditions and progress,
// the goal check that pays and advances, the land deed and the bridges.
#include <algorithm>
#include <cstdio>

#include "core/game.hpp"

const std::array<GameCore::GoalRow, 32> GameCore::GOALS = {{
    {"TALK TO PAK DARMA BY THE HUT", 0, "qi_talk", "PAK DARMA WAITS IN FRONT OF THE HUT"},
    {"HARVEST 3 RIPE BUNCHES", 0, "qi_ffb", "ANY PALM WITH ORANGE FRUIT ON LINDUNG"},
    {"SAIL TO KELABU AND SELL 3 BUNCHES", 50, "icon_coin", "BOAT AT THE PIER, THEN THE PALM DEPOT"},
    {"MEET MANG UJANG AT THE BLUE STALL", 0, "qi_talk", "BLUE STALL, EAST OF THE DEPOT IN KELABU"},
    {"BUY THE BIG BASKET", 0, "qi_bag", "MANG UJANG, BLUE STALL - 300 COINS"},
    {"CHOP TREES AND SELL 4 WOOD", 100, "qi_log", "ROUND TREES AND PINES ON LINDUNG"},
    {"BUY THE STEEL EGREK", 0, "qi_tool", "MANG UJANG, BLUE STALL - 450 COINS"},
    {"EARN 3000 COINS IN TOTAL", 300, "icon_coin", "HARVEST, CHOP AND SELL AT THE DEPOT"},
    {"BUY THE MASTER EGREK AND CARRY RACK", 0, "qi_tool", "MANG UJANG - 1400 AND 900 COINS"},
    {"PAY THE LAND DEED TO BU WULAN", 0, "qi_deed", "BU WULAN AT THE PALM DEPOT - 3000 COINS"},
    {"HEAR THE OFFER OF BU WULAN", 0, "qi_talk", "BU WULAN AT THE PALM DEPOT"},
    {"MEND THE BRIDGE TO RIMBA", 0, "qi_log", "BROKEN BRIDGE, NORTH-WEST SHORE OF LINDUNG"},
    {"FELL 20 TREES IN THE RIMBA FOREST", 150, "qi_tool", "RIMBA ISLE, ACROSS THE MENDED BRIDGE"},
    {"SELL 30 WOOD TO KELABU", 400, "qi_log", "ANY LOGS. THE DEPOT OR THE MILL"},
    {"PLANT 15 PALMS ON THE CLEARED LAND", 300, "qi_ffb",
     "ANY TREE STUMP ON ANY ISLE - SEEDLINGS FROM MANG UJANG OR THE MILL"},
    {"EARN 4000 MORE COINS", 500, "icon_coin", "HARVEST, CHOP, PACK AND SELL"},
    {"BEAT OUT 8 FIRES", 300, "qi_tool", "SWING THE EGREK AT A BURNING TREE"},
    {"MEND THE BRIDGE TO TELUK", 0, "qi_log", "BROKEN BRIDGE, NORTH-EAST SHORE OF LINDUNG"},
    {"MEET PAK BAHAR ON TELUK", 0, "qi_talk", "ACROSS THE TELUK BRIDGE"},
    {"FELL 8 TREES ON TELUK", 400, "qi_tool", "THE HILL TREES OF TELUK ISLE"},
    {"MEND THE BRIDGE TO PESISIR", 0, "qi_log", "BROKEN BRIDGE, SOUTH-WEST SHORE OF LINDUNG"},
    {"MEET MBAK LARAS ON PESISIR", 0, "qi_talk", "ACROSS THE PESISIR BRIDGE"},
    {"FELL THE LAST 5 SHORE TREES ON PESISIR", 450, "qi_tool", "THE SHORE TREES OF PESISIR ISLE"},
    {"MEND THE BRIDGE TO RAWA", 0, "qi_log", "BROKEN BRIDGE, SOUTH-EAST SHORE OF LINDUNG"},
    {"MEET BANG JALI ON RAWA", 0, "qi_talk", "ACROSS THE RAWA BRIDGE"},
    {"BEAT OUT 6 FIRES ON RAWA", 500, "qi_tool", "THE PEAT OF RAWA ISLE IS BURNING"},
    {"MEND THE BRIDGE TO BARA", 0, "qi_log", "EAST SHORE OF LINDUNG, TOWARDS THE MOUNTAIN"},
    {"MEET KAKEK GUNTUR BELOW THE MOUNTAIN", 0, "qi_talk", "BARA ISLE"},
    {"SLEEP THROUGH THE NIGHT OF ASH", 0, "qi_talk", "YOUR HUT ON LINDUNG, AFTER DARK"},
    {"TALK TO PAK DARMA", 0, "qi_talk", "PAK DARMA BY THE HUT"},
    {"SELL 15 BUNCHES AT THE NEW PRICE", 0, "qi_ffb", "WHATEVER STILL RIPENS. THE DEPOT IN KELABU"},
    {"SEE BU WULAN ONE LAST TIME", 0, "qi_talk", "BU WULAN AT THE PALM DEPOT"},
}};

const std::array<GameCore::ChapterRow, 10> GameCore::CHAPTERS = {{
    {"THE INHERITANCE", 0, 2},
    {"TOOLS OF THE TRADE", 3, 6},
    {"THE DEED", 7, 9},
    {"A BIGGER ORDER", 10, 13},
    {"PALMS FOR FOREST", 14, 16},
    {"THE EMPTY NETS", 17, 19},
    {"SAND FOR A SEAWALL", 20, 22},
    {"THE GROUND THAT BURNS", 23, 25},
    {"THE MOUNTAIN REMEMBERS", 26, 28},
    {"THE BILL COMES DUE", 29, 31},
}};

namespace {

constexpr int GOAL_COUNT = 32;

std::string pair_text(int have, int need) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d/%d", have, need);
    return buf;
}

}  // namespace

int GameCore::chapter_of(int g) {
    for (int k = 0; k < int(CHAPTERS.size()); ++k)
        if (CHAPTERS[k].last >= g) return k;
    return int(CHAPTERS.size()) - 1;
}

int GameCore::goal_need_level(int g) {
    for (int k = 0; k < int(CHAPTERS.size()); ++k)
        if (CHAPTERS[k].first == g) return CHAPTER_LEVEL[k];
    return 0;
}

int GameCore::goal_locked() const {
    const int need = goal_need_level(goal);
    return (need > 0 && level() < need) ? need : 0;
}

GameCore::GoalRow GameCore::goal_def(int g) const {
    if (g < 0 || g >= GOAL_COUNT) return {"", 0, "qi_star", ""};
    if (g == 19 && choice("karang") == "green")
        return {"PLANT 5 FOREST SEEDLINGS ON STUMPS", 150, "qi_ffb",
                "ANY STUMP. THE BARE HILLS OF RIMBA SEND THE MUD TO TELUK"};
    if (g == 22 && choice("landai") == "green")
        return {"BRING 10 WOOD TO MBAK LARAS", 150, "qi_log", "MBAK LARAS ON PESISIR BUILDS A SAND FENCE"};
    if (g == 25 && choice("redam") == "gold")
        return {"BEAT OUT 8 FIRES ON RAWA", 500, "qi_tool", "NEW DRAINS: THE PEAT OF RAWA BURNS HARDER"};
    if (g == 25 && choice("redam") == "green")
        return {"BEAT OUT 4 FIRES ON RAWA", 300, "qi_tool", "THE DRAINS ARE SHUT. THE PEAT STAYS WET"};
    return GOALS[g];
}

int GameCore::_mark_src(int g) const {
    switch (g) {
        case 13: return sold_wood();
        case 15: return stats.get("earned");
        case 16: return stats.get("doused");
        case 19: return choice("karang") == "green" ? stats.get("fplanted") : stats.get("f_TELUK");
        case 22: return stats.get("f_PESISIR");
        case 25: return stats.get("d_RAWA");
        case 30: return stats.get("ffb");
        default: return -1;
    }
}

int GameCore::_since(int g) {
    const int src = _mark_src(g);
    if (src < 0) return 0;
    const std::string key = std::to_string(g);
    auto it = marks.find(key);
    // A save without the mark starts counting now.
    if (it == marks.end()) it = marks.emplace(key, src).first;
    return std::max(0, src - it->second);
}

GameCore::Prog GameCore::goal_prog(int g) {
    auto counted = [&](int have, int need) { return Prog{std::min(need, have), need}; };
    // Counting from a goal's own start means nothing before it is current.
    auto since = [&](int need) { return counted(goal < g ? 0 : _since(g), need); };
    switch (g) {
        case 1: return counted(stats.get("picked"), 3);
        case 2: return counted(stats.get("ffb"), 3);
        case 5: return counted(sold_wood(), 4);
        case 7: return counted(stats.get("earned"), 3000);
        case 9: return counted(money, DEED_PRICE);
        case 12: return counted(stats.get("wana"), 20);
        case 13: return since(30);
        case 14: return counted(stats.get("planted"), 15);
        case 15: return since(4000);
        case 16: return since(8);
        case 19: return since(choice("karang") == "green" ? 5 : 8);
        case 22:
            if (choice("landai") == "green") return counted(stats.get("laras_wood"), 10);
            return since(5);
        case 25: return since(redam_fires());
        case 30: return since(15);
        default: return {0, 0};
    }
}

std::string GameCore::goal_text() {
    if (goal >= GOAL_COUNT) {
        if (!has_flag("ended")) return "LINDUNG IS BEHIND YOU";
        const int n = pulih_count();
        if (n >= PULIH_GOAL) return "THE ISLES BREATHE AGAIN";
        return "SEASON OF MENDING: PLANT FOREST SEEDLINGS  " + pair_text(std::min(PULIH_GOAL, n), PULIH_GOAL);
    }
    if (const int lv = goal_locked(); lv > 0) return "REACH LEVEL " + std::to_string(lv) + " TO UNLOCK";
    const GoalRow row = goal_def(goal);
    const Prog p = goal_prog(goal);
    if (p.need > 0) return row.text + "  " + pair_text(p.have, p.need);
    return row.text;
}

std::string GameCore::goal_icon() const {
    if (goal < 0 || goal >= GOAL_COUNT || goal_locked() > 0) return "qi_star";
    return goal_def(goal).icon;
}

bool GameCore::_goal_met() {
    switch (goal) {
        case 0: return has_flag("darma");
        case 3: return has_flag("jaya");
        case 4: return bag_lv >= 1;
        case 6: return tool_lv >= 1;
        case 8: return tool_lv >= 2 && bag_lv >= 2;
        case 9: return has_flag("deed");
        case 10: return has_flag("contract");
        case 11: return bridge_done("RIMBA");
        case 17: return bridge_done("TELUK");
        case 18: return has_flag("m_bahar");
        case 20: return bridge_done("PESISIR");
        case 21: return has_flag("m_laras");
        case 23: return bridge_done("RAWA");
        case 24: return has_flag("m_rawa");
        case 26: return bridge_done("BARA");
        case 27: return has_flag("m_guntur");
        case 28: return has_flag("ash");
        case 29: return has_flag("dry");
        case 31: return has_flag("left");
        default: {
            const Prog p = goal_prog(goal);
            return p.need > 0 && p.have >= p.need;
        }
    }
}

void GameCore::set_flag(const std::string& f) {
    flags.insert(f);
    check_goals();
}

void GameCore::check_goals() {
    // A flag or counter set from inside the chain (a film, a signal handler)
    // may call back in; the running loop already sees it.
    if (_checking_goals) return;
    _checking_goals = true;
    while (goal >= 0 && goal < GOAL_COUNT && goal_locked() == 0 && _goal_met()) {
        const GoalRow row = goal_def(goal);
        money += row.reward;
        const int chapter = chapter_of(goal);
        ++goal;
        if (goal >= GOAL_COUNT || chapter_of(goal) != chapter) {
            const std::string key = chapter + 1 < int(CHAPTERS.size())
                                        ? "CH" + std::to_string(chapter + 1) + "_DONE"
                                        : std::string("THE_END");
            if (platform) platform->unlock(key);
        }
        money_changed.emit();
        goal_done.emit(row.text, row.reward);
        sfx("goal");
        if (goal == 11 && !stats.has("contract_day")) stats["contract_day"] = day;
        if (goal == G_TELUK && !has_flag("setoran")) _setoran_start();
        if (goal >= G_NEWPRICE && has_flag("setoran")) flags.insert("setoran_end");
        if (goal_locked() == 0) _chapter_film(goal);
        if (const int src = _mark_src(goal); src >= 0) marks[std::to_string(goal)] = src;
    }
    _checking_goals = false;
    _check_sides();
}

void GameCore::_chapter_film(int g) {
    if (g <= 0 || !cinema) return;
    for (int k = 0; k < int(CHAPTERS.size()); ++k) {
        if (CHAPTERS[k].first != g) continue;
        const std::string id = "ch" + std::to_string(k + 1);
        if (!has_flag("cine_" + id)) cinema->queue(id);
        return;
    }
}

void GameCore::_level_gate(int old_level, int new_level) {
    if (goal < 0 || goal >= GOAL_COUNT) return;
    const int need = goal_need_level(goal);
    if (need <= 0 || new_level < need || old_level >= need) return;
    quest_unlocked.emit();
    _chapter_film(goal);
    check_goals();
}

bool GameCore::pay_deed() {
    if (money < DEED_PRICE || has_flag("deed")) return false;
    money -= DEED_PRICE;
    money_changed.emit();
    set_flag("deed");
    save_game();
    return true;
}

bool GameCore::bridge_done(const std::string& isle) const {
    auto c = BRIDGE_COST.find(isle);
    if (c == BRIDGE_COST.end()) return true;
    auto b = bridges.find(isle);
    return b != bridges.end() && b->second >= c->second;
}

bool GameCore::bridge_open(const std::string& isle) const {
    auto g = BRIDGE_GOAL.find(isle);
    if (g == BRIDGE_GOAL.end()) return true;
    if (goal == g->second && goal_locked() > 0) return false;
    return goal >= g->second;
}

std::string GameCore::bridge_lock_text(const std::string& isle) const {
    auto g = BRIDGE_GOAL.find(isle);
    if (g != BRIDGE_GOAL.end() && goal == g->second) {
        if (const int lv = goal_locked(); lv > 0) return "REACH LEVEL " + std::to_string(lv);
    }
    return "THE WAY IS STILL CLOSED";
}

int GameCore::bridge_give(const std::string& isle) {
    auto c = BRIDGE_COST.find(isle);
    if (c == BRIDGE_COST.end() || bridge_done(isle) || !bridge_open(isle)) return 0;
    // No entry is made until wood comes: an empty hand changes nothing, not
    // even the saved map.
    auto b = bridges.find(isle);
    const int given = b == bridges.end() ? 0 : std::max(0, b->second);
    const int got = take_wood(c->second - given);
    if (got > 0) {
        bridges[isle] = given + got;
        check_goals();
        save_game();
    }
    return got;
}
