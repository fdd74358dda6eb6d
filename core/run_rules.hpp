#pragma once
// The rules that read only the run record: prices and the bag, levels, XP
// and talent costs, the tool's wear and repair, land harm and the mill's
// hire price. Free functions over a RunState value, so tests can try them
// on a record without the game object; Game forwards its names to them.
#include <cstdint>
#include <string>

#include "core/rules/levels.hpp"
#include "core/rules/tools.hpp"
#include "core/run_state.hpp"

namespace run {

// --- items and prices --------------------------------------------------------
// The item a box of five holds ("box_ffb" -> "ffb"); other ids stand as they are.
std::string base_id(const std::string& id);
// Units an entry of the bag stands for: five for a box, else one.
int units(const std::string& id);
bool is_item(const std::string& id);
// Seedlings and the elder seed are not for sale.
bool sellable(const std::string& id);
// num / den rounded to the nearest whole number, halves away from zero.
int64_t round_ratio(int64_t num, int64_t den);
int bag_cap(const RunState& s);
bool basket_full(const RunState& s);
bool has_sellable(const RunState& s);
// Units of one item in the bag, the opened seedling box less what was used.
int count_units(const RunState& s, const std::string& base);
int wood_count(const RunState& s);
int sold_wood(const RunState& s);
int seed_box_left(const RunState& s);
// The depot's market factor by the goal reached.
double market(const RunState& s);
// The price of a bag entry at `rate` percent; at 100 and over the market
// factor and the sale bonus apply.
int item_price(const RunState& s, const std::string& id, int rate = 100);
int basket_value(const RunState& s, int rate = 100);

// --- experience, levels and talents -----------------------------------------
int xp(const RunState& s);
// XP that level n + 1 needs.
int xp_need(int n);
int level(const RunState& s);
std::string rank(const RunState& s);
// Percent more on every sale.
int sell_bonus(const RunState& s);
// The learned level of a talent, 0 when not learned.
int tal(const RunState& s, const std::string& id);
// Null for an id that names no talent.
const rules::TalentRow* talent_def(const std::string& id);
int talent_max(const std::string& id);
// Points the next level of a talent costs; -1 at its top or for no talent.
int talent_cost(const RunState& s, const std::string& id);
int talent_spent(const RunState& s);
int talent_required_level(const RunState& s, const std::string& id);
int chop_power(const RunState& s);
double dash_cooldown(const RunState& s);
double dash_stamina(const RunState& s);

// --- the tool ---------------------------------------------------------------------
const rules::ToolTier& tool(const RunState& s);
bool tool_broken(const RunState& s);
std::string tool_icon(const RunState& s);
double swing_cost(const RunState& s);
int repair_cost(const RunState& s);
// The mend in the field, up to half the durability.
int field_repair_cost(const RunState& s);

// --- land, story choices and the mill -------------------------------------------
// Story choices answered "green".
int green_count(const RunState& s);
// Land harm of the isles, 0 to 100.
int harm(const RunState& s);
int harm_stage(const RunState& s);
// The stage of an isle's health (0 thriving to 4 dead land).
int isle_stage(double health);
int mill_cap(const RunState& s);
int worker_price(const RunState& s);

// --- chapters -----------------------------------------------------------------
// The chapter (0-9) a goal belongs to; past the chain, the last one.
int chapter_of(int goal);
// The level a chapter's first goal needs; 0 for any other goal.
int goal_need_level(int goal);

}  // namespace run
