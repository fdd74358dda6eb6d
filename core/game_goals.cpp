// The rules of the story chain: conditions and progress read off the goal
// table, the goal check that pays and advances, the land deed and the bridges.
#include <algorithm>
#include <cstdio>

#include "core/game.hpp"
#include "seams/cinema_iface.hpp"
#include "seams/platform_iface.hpp"

namespace {

// Moves the story forward by testing the current goal against its rule and, while it holds, paying
// the reward and stepping to the next. goal_step picks the row, _goal_met judges it, and goal_prog
// supplies the count for both the judgement and the text on screen. Some counts run from a mark
// stored when the goal became current. A level requirement halts the chain until _level_gate sees
// it crossed. The deed, the bridges and set_flag change their own state first and then call
// check_goals.
constexpr int GOAL_COUNT = GoalTable::COUNT;

std::string pair_text(int have, int need) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d/%d", have, need);
    return buf;
}

}  // namespace

// Gives the level still to be reached, or 0 when nothing holds the goal back, so callers use it as
// test and number at once. With a need of 5, level 4 gives 5 and level 5 gives 0.
int GameCore::goal_locked() const {
    const int need = goal_need_level(goal);
    return (need > 0 && level() < need) ? need : 0;
}

// The first variant whose choice matches replaces the row of the chain. An index out of range gets
// the empty step, which is static so that the returned reference outlives the call.
const GoalStep& GameCore::goal_step(int g) const {
    static const GoalStep none{{"", 0, "qi_star", ""}, {}};
    if (g < 0 || g >= GOAL_COUNT) return none;
    for (const GoalVariant& v : GoalTable::VARIANTS)
        if (v.goal == g && choice(v.choice) == v.value) return v.step;
    return GoalTable::CHAIN[size_t(g)];
}

int GameCore::_goal_count(const GoalRule& rule) const {
    if (rule.counter == GoalRule::SOLD_WOOD) return sold_wood();
    if (rule.counter == GoalRule::MONEY) return money;
    return stats.get(rule.counter);
}

// -1 means the goal does not count from a mark; callers test the sign before they store or
// subtract.
int GameCore::_mark_src(int g) const {
    const GoalRule& rule = goal_step(g).rule;
    return rule.since ? _goal_count(rule) : -1;
}

// May write to marks, which is why goal_prog and goal_text are not const. With a mark of 12 a
// counter of 15 gives 3; a counter that fell below its mark gives 0.
int GameCore::_since(int g) {
    const int src = _mark_src(g);
    if (src < 0) return 0;
    const std::string key = std::to_string(g);
    auto it = marks.find(key);
    // A save without the mark starts counting now.
    if (it == marks.end()) it = marks.emplace(key, src).first;
    return std::max(0, src - it->second);
}

// {0, 0} stands for a goal without a count. The count is capped at the need, so 14 of 10 reads as
// 10/10.
GameCore::Prog GameCore::goal_prog(int g) {
    const GoalRule& rule = goal_step(g).rule;
    if (rule.need <= 0) return {0, 0};
    // Counting from a goal's own start means nothing before it is current.
    const int have = !rule.since ? _goal_count(rule) : goal < g ? 0 : _since(g);
    return {std::min(rule.need, have), rule.need};
}

int GameCore::goal_price(int g) const {
    if (g < 0 || g >= GOAL_COUNT) return 0;
    const GoalRule& rule = goal_step(g).rule;
    // The blade comes first where a goal asks for both.
    if (rule.tool > tool_lv && rule.tool < int(TOOLS.size())) return TOOLS[size_t(rule.tool)].price;
    // Bags are priced one step at a time: with bag_lv 1 and a goal asking for 3, this is the price
    // of bag 2. The tool above is priced at the asked level directly.
    if (rule.bag > bag_lv && rule.bag < int(BAGS.size())) return BAGS[size_t(std::min(bag_lv + 1, rule.bag))].price;
    return 0;
}

int GameCore::goal_coins_short(int g) const { return std::max(0, goal_price(g) - money); }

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

// The first kind of condition the rule fills in decides: flag, bridge, tool and bag, then count. A
// tool or bag of 0 is not asked for, and a count with no need is never met.
bool GameCore::_goal_met() {
    const GoalRule& rule = goal_step(goal).rule;
    if (!rule.flag.empty()) return has_flag(rule.flag);
    if (!rule.bridge.empty()) return bridge_done(rule.bridge);
    if (!rule.by_count()) return (rule.tool == 0 || tool_lv >= rule.tool) && (rule.bag == 0 || bag_lv >= rule.bag);
    const Prog p = goal_prog(goal);
    return p.need > 0 && p.have >= p.need;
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
    // Lock and condition are read afresh each round, so one call can pay several goals that are
    // already met. It stops at a level lock even if the condition beyond it holds.
    while (goal >= 0 && goal < GOAL_COUNT && goal_locked() == 0 && _goal_met()) {
        const GoalRow row = goal_def(goal);
        money += row.reward;
        const int chapter = chapter_of(goal);
        // The step comes before the signals, so a handler reading goal sees the next one; row and
        // chapter still describe the finished one.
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
        // Only the first day is kept; a value already stored is not overwritten.
        if (goal == 11 && !stats.has("contract_day")) stats["contract_day"] = day;
        if (goal == G_TELUK && !has_flag("setoran")) _setoran_start();
        if (goal >= G_NEWPRICE && has_flag("setoran")) flags.insert("setoran_end");
        // Behind a level lock the film waits, and _level_gate queues it once the level is reached.
        if (goal_locked() == 0) _chapter_film(goal);
        // The mark is taken even if the new goal is locked, so counting starts when the previous
        // goal ends, not when the level is reached.
        if (const int src = _mark_src(goal); src >= 0) marks[std::to_string(goal)] = src;
    }
    _checking_goals = false;
    _check_sides();
}

// Acts only when g is the first goal of a chapter. Ids count from 1, so index 1 queues "ch2",
// unless its cine_ flag is set.
void GameCore::_chapter_film(int g) {
    if (g <= 0 || !cinema) return;
    for (int k = 0; k < int(CHAPTERS.size()); ++k) {
        if (CHAPTERS[k].first != g) continue;
        const std::string id = "ch" + std::to_string(k + 1);
        if (!has_flag("cine_" + id)) cinema->queue(id);
        return;
    }
}

// Fires only on the crossing itself: for a need of 5, going from 4 to 6 passes, from 5 to 6 does
// not. The film is queued before check_goals, which may move goal on.
void GameCore::_level_gate(int old_level, int new_level) {
    if (goal < 0 || goal >= GOAL_COUNT) return;
    const int need = goal_need_level(goal);
    if (need <= 0 || new_level < need || old_level >= need) return;
    quest_unlocked.emit();
    _chapter_film(goal);
    check_goals();
}

// The deed flag bars a second payment. The price leaves before set_flag, whose goal check may add
// a reward, and the save comes last to hold the result of both.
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

// An isle without a goal entry is open. The level lock matters only while the bridge's own goal is
// current; once the chain is past it, the way stays open.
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

// Asks take_wood only for what is missing: with a cost of 20 and 15 given, that is 5. Returns the
// wood taken, or 0 if the bridge is done, closed or has no cost.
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
