/*
 * Computes prices, levels, talent costs, tool wear and land harm from a RunState without changing
 * it. Nothing is cached: a price asks sell_bonus, which asks level, which works out the XP from
 * the counters again. Stored levels and goals are clamped before they index a rule table, so an
 * out-of-range record still gets an entry. Money and harm use whole-number arithmetic, with the
 * rounding placed on purpose at one step of each formula.
 */
#include "core/run_rules.hpp"

#include <algorithm>

#include "core/rules/goal_table.hpp"
#include "core/rules/items.hpp"
#include "core/rules/land.hpp"
#include "core/rules/mill.hpp"

namespace run {

namespace {

const std::string BOX = "box_";

// Searching backwards from position 0 can match only at the start, so "box_" further inside an id
// does not count.
bool is_box(const std::string& id) { return id.rfind(BOX, 0) == 0; }

bool has_flag(const RunState& s, const std::string& f) { return s.flags.count(f) > 0; }

// An unanswered choice gives an empty string, which never equals "green".
std::string choice(const RunState& s, const std::string& id) {
    auto it = s.choices.find(id);
    return it == s.choices.end() ? std::string() : it->second;
}

// The depot's market factor as a ratio, so prices built on it stay exact.
struct Ratio {
    int64_t num, den;
};

// The G_NEWPRICE test comes first, so a goal that passes both tests gets 3/5 and not 5/4.
Ratio market_ratio(int goal) {
    if (goal >= rules::G_NEWPRICE) return {3, 5};
    if (goal >= 10) return {5, 4};
    return {1, 1};
}

}  // namespace

// Prices and land health are products of whole numbers, so exact integers
// keep 62.5 at 62.5 where a double could land just below it.
int64_t round_ratio(int64_t num, int64_t den) {
    // Moves the sign to num, as the halves below rely on a positive den: 5/2 gives 12/4 = 3, and
    // -5/2 gives -3. A zero den yields 0.
    if (den < 0) { num = -num; den = -den; }
    if (den == 0) return 0;
    if (num >= 0) return (2 * num + den) / (2 * den);
    return -((2 * -num + den) / (2 * den));
}

std::string base_id(const std::string& id) { return is_box(id) ? id.substr(BOX.size()) : id; }

int units(const std::string& id) { return is_box(id) ? rules::PACK : 1; }

bool is_item(const std::string& id) { return rules::PRICES.count(base_id(id)) > 0; }

// Refuses just the three seed ids, boxed or loose; an unknown id passes, and item_price then
// values it at 0.
bool sellable(const std::string& id) {
    const std::string b = base_id(id);
    return b != "seed" && b != "fseed" && b != "eseed";
}

int bag_cap(const RunState& s) {
    return rules::BAGS[size_t(std::clamp(s.bag_lv, 0, int(rules::BAGS.size()) - 1))].cap;
}

bool basket_full(const RunState& s) { return int(s.basket.size()) >= bag_cap(s); }

bool has_sellable(const RunState& s) {
    return std::any_of(s.basket.begin(), s.basket.end(), [](const std::string& id) { return sellable(id); });
}

int count_units(const RunState& s, const std::string& base) {
    int n = 0;
    bool seed_box = false;
    for (const auto& id : s.basket) {
        if (id == base) n += 1;
        else if (is_box(id) && base_id(id) == base) {
            n += rules::PACK;
            if (base == "seed") seed_box = true;
        }
    }
    // Taken off once however many seedling boxes are carried, because seed_used is a single
    // counter. Two loose seedlings and a box of five with three used make 2 + 5 - 3 = 4.
    if (seed_box) n -= s.seed_used;
    return n;
}

int wood_count(const RunState& s) {
    int n = 0;
    for (const auto& w : rules::WOOD) n += count_units(s, w);
    return n;
}

int sold_wood(const RunState& s) {
    int n = 0;
    for (const auto& w : rules::WOOD) n += s.stats.get(w);
    return n;
}

int seed_box_left(const RunState& s) {
    const bool carried = std::find(s.basket.begin(), s.basket.end(), "box_seed") != s.basket.end();
    return carried ? rules::PACK - s.seed_used : 0;
}

double market(const RunState& s) {
    const Ratio m = market_ratio(s.goal);
    return double(m.num) / double(m.den);
}

// Below a rate of 100 the market ratio is 1/1, while sell_bonus counts at any rate.
int item_price(const RunState& s, const std::string& id, int rate) {
    auto it = rules::PRICES.find(base_id(id));
    if (it == rules::PRICES.end()) return 0;
    const Ratio m = rate >= 100 ? market_ratio(s.goal) : Ratio{1, 1};
    const int64_t num = int64_t(it->second) * rate * (100 + sell_bonus(s)) * m.num;
    const int64_t den = int64_t(100) * 100 * m.den;
    // Rounds the single unit before multiplying, so a box costs exactly as much as its units sold
    // singly: a unit at 62.5 becomes 63, and a box of five 315.
    return int(round_ratio(num, den) * units(id));
}

int basket_value(const RunState& s, int rate) {
    int sum = 0;
    for (const auto& id : s.basket)
        if (sellable(id)) sum += item_price(s, id, rate);
    return sum;
}

int xp(const RunState& s) {
    return s.stats.get("picked") * 5 + s.stats.get("felled") * 8 + s.stats.get("earned") / 4;
}

// A total, not a step: level 2 needs 40 XP, level 3 needs 120 and level 4 needs 240.
int xp_need(int n) { return 20 * n * (n + 1); }

int level(const RunState& s) {
    const int x = xp(s);
    int lv = 1;
    // Stops at MAX_LEVEL. With 130 XP it passes 40 and 120 but not 240, giving level 3.
    for (int n = 1; n < rules::MAX_LEVEL && x >= xp_need(n); ++n) ++lv;
    return lv;
}

std::string rank(const RunState& s) { return rules::RANKS[size_t(std::min(4, (level(s) - 1) / 6))]; }

// Whole division gives one percent per two levels: level 7 with "trade" at 2 makes 3 + 4 = 7.
int sell_bonus(const RunState& s) { return (level(s) - 1) / 2 + 2 * tal(s, "trade"); }

// Has no upper limit, so callers that index a table with the result must bound it themselves.
int tal(const RunState& s, const std::string& id) {
    auto it = s.talent_lv.find(id);
    return it == s.talent_lv.end() ? 0 : std::max(0, it->second);
}

const rules::TalentRow* talent_def(const std::string& id) {
    for (const auto& row : rules::TALENTS)
        if (row.id == id) return &row;
    return nullptr;
}

int talent_max(const std::string& id) {
    const rules::TalentRow* row = talent_def(id);
    return row ? int(row->costs.size()) : 0;
}

int talent_cost(const RunState& s, const std::string& id) {
    const rules::TalentRow* row = talent_def(id);
    if (!row) return -1;
    const int lv = tal(s, id);
    // The current level indexes the price of the next: "heavy" at level 1 costs 3 points.
    return lv >= int(row->costs.size()) ? -1 : row->costs[size_t(lv)];
}

int talent_spent(const RunState& s) {
    int spent = 0;
    for (const auto& row : rules::TALENTS) {
        // Keeps a stored level above the talent's top from reading past its costs.
        const int lv = std::min(tal(s, row.id), int(row.costs.size()));
        for (int i = 0; i < lv; ++i) spent += row.costs[size_t(i)];
    }
    return spent;
}

int talent_required_level(const RunState& s, const std::string& id) {
    // A talent already learned needs just TALENT_LEVEL for its upgrades, even if its first level
    // unlocked later.
    if (tal(s, id) > 0) return rules::TALENT_LEVEL;
    auto it = rules::TALENT_UNLOCK_LEVELS.find(id);
    return it == rules::TALENT_UNLOCK_LEVELS.end() ? rules::TALENT_LEVEL : it->second;
}

int chop_power(const RunState& s) { return tool(s).chop + tal(s, "heavy"); }

double dash_cooldown(const RunState& s) { return rules::DASH_COOLDOWN[size_t(std::clamp(tal(s, "dash"), 0, 3))]; }

double dash_stamina(const RunState& s) { return rules::DASH_STAMINA[size_t(std::clamp(tal(s, "dash"), 0, 3))]; }

const rules::ToolTier& tool(const RunState& s) {
    return rules::TOOLS[size_t(std::clamp(s.tool_lv, 0, int(rules::TOOLS.size()) - 1))];
}

bool tool_broken(const RunState& s) { return s.tool_dur <= 0; }

std::string tool_icon(const RunState& s) {
    return "icon_egrek_" + std::to_string(std::clamp(s.tool_lv, 0, 2) + 1) + (tool_broken(s) ? "_broken" : "");
}

double swing_cost(const RunState& s) { return tool(s).cost * (tool_broken(s) ? 0.6 : 1.0); }

int repair_cost(const RunState& s) {
    const int64_t missing = tool(s).dur - s.tool_dur;
    if (missing <= 0) return 0;
    const int64_t num = missing * (5 + 3 * std::clamp(s.tool_lv, 0, 2));   // x 0.5 / 5 -> / 10
    // Adding 9 rounds up, and any repair costs at least 5. The first tool at 20 of 60 lacks 40: 40
    // * 5 = 200, so 20 coins.
    return int(std::max<int64_t>(5, (num + 9) / 10));
}

int field_repair_cost(const RunState& s) {
    // Measured against half the durability, so a tool at or above half costs 0. The first tool at
    // 10 lacks 20: 900 / 50 = 18.
    const int64_t missing = tool(s).dur / 2 - s.tool_dur;
    if (missing <= 0) return 0;
    const int64_t num = missing * 9 * (5 + 3 * std::clamp(s.tool_lv, 0, 2));   // x 0.9 / 5 -> / 50
    return int(std::max<int64_t>(5, (num + 49) / 50));
}

int green_count(const RunState& s) {
    int n = 0;
    for (const char* id : {"karang", "landai", "redam"})
        if (choice(s, id) == "green") ++n;
    return n;
}

int harm(const RunState& s) {
    int cut = std::min(14, s.stats.get("felled") / 12);
    // A felled elder tree adds 15, or 7 once the sprout flag is set as well.
    if (has_flag(s, "elder")) cut += has_flag(s, "elder_sprout") ? 7 : 15;
    cut += std::min(8, s.stats.get("planted") / 2);

    int late = 0;
    if (has_flag(s, "contract")) {
        // Without a recorded contract day, today stands in, so the delay counts as zero. Otherwise
        // each two full days add a point, up to 16.
        const int since = s.stats.get("contract_day", s.day);
        late = std::min(16, std::max(0, s.day - since) / 2);
    }
    // Each green choice takes 14 percent off the story's share; whole
    // numbers keep 48 x 0.86 at 41 rather than a float's 41.279999.
    const int story = rules::HARM_BY_GOAL[size_t(std::clamp(s.goal, 0, 32))];
    const int base = int(int64_t(story) * (100 - 14 * green_count(s)) / 100);
    // Two forest seedlings take off one point, up to 20; the final clamp keeps the total from
    // going below 0.
    const int heal = std::min(20, s.stats.get("fplanted") / 2);
    return std::clamp(base + cut + late - heal, 0, 100);
}

int harm_stage(const RunState& s) {
    const int h = harm(s);
    if (h < 15) return 0;
    if (h < 35) return 1;
    if (h < 60) return 2;
    if (h < 85) return 3;
    return 4;
}

// Health runs opposite to harm, so high values give stage 0; each bound belongs to the better
// stage, as 80 is still 0.
int isle_stage(double h) {
    if (h >= 80) return 0;
    if (h >= 60) return 1;
    if (h >= 40) return 2;
    if (h >= 20) return 3;
    return 4;
}

int mill_cap(const RunState& s) { return s.mill_workers * rules::WORKER_CAP; }

int worker_price(const RunState& s) {
    return rules::WORKER_PRICES[size_t(std::clamp(s.mill_workers, 0, int(rules::WORKER_PRICES.size()) - 1))];
}

int chapter_of(int goal) {
    const auto& chapters = GoalTable::CHAPTERS;
    // Takes the first chapter whose last goal is not yet passed, which needs CHAPTERS sorted by
    // ascending goals.
    for (int k = 0; k < int(chapters.size()); ++k)
        if (chapters[size_t(k)].last >= goal) return k;
    return int(chapters.size()) - 1;
}

int goal_need_level(int goal) {
    const auto& chapters = GoalTable::CHAPTERS;
    for (int k = 0; k < int(chapters.size()); ++k)
        if (chapters[size_t(k)].first == goal) return GoalTable::CHAPTER_LEVEL[size_t(k)];
    return 0;
}

}  // namespace run
