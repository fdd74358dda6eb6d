/*
 * Sets the limits and tables behind the level and talent functions in namespace run. Those compute
 * a level from the run's counters and use the learned level of a talent as an index into its costs
 * or its effect table.
 */
#pragma once
// Levels, ranks and talents.
#include <array>
#include <map>
#include <string>
#include <vector>

namespace rules {

struct TalentRow {
    std::string id;
    std::string name;
    std::string action;        // "" or the input action that learning enables
    std::vector<int> costs;    // points per level; its size is the highest level
    std::string desc;
};

inline constexpr int MAX_LEVEL = 40;
inline constexpr int TALENT_LEVEL = 3;

// Six levels share a rank: run::rank gives index (level - 1) / 6, at most 4, so level 25 and up is
// the last one.
inline const std::array<const char*, 5> RANKS = {
    "NEW HAND", "HARVESTER", "FOREMAN", "PLANTER", "PELGARO"};

inline const std::vector<TalentRow> TALENTS = {
    {"dash", "DASH", "dash", {1, 2, 3}, "UPGRADES SHORTEN COOLDOWN AND COST LESS STAMINA."},
    {"wide", "WIDE SWING", "", {1, 2, 3},
     "THE EGREK REACHES FARTHER AND SWEEPS A WIDER ARC, SO ONE SWING HITS MORE."},
    {"heavy", "HEAVY HAND", "", {2, 3, 4},
     "EVERY CHOP CUTS ONE MORE NOTCH, SO TREES FALL IN FEWER SWINGS."},
    {"combo", "FLOW", "", {1, 2, 3}, "SWING THREE TIMES IN A ROW: THE THIRD BLOW HITS EVEN HARDER."},
    {"wind", "SECOND WIND", "", {1, 1, 2, 2, 3},
     "STAMINA REFILLS FASTER, SO YOU CAN WORK LONGER WITHOUT A BREAK."},
    {"lucky", "LUCKY HARVEST", "", {1, 1, 2, 2, 3}, "EACH CUT HAS A CHANCE TO DROP AN EXTRA BUNCH OR LOG."},
    {"reach", "LONG REACH", "", {1, 1, 2}, "DROPS FLY INTO YOUR BAG FROM FARTHER AWAY."},
    {"trade", "SHARP TRADER", "", {1, 2, 2, 3, 3}, "EVERY SALE AT THE DEPOT OR THE MILL PAYS MORE."},
    {"green", "GREEN THUMB", "", {1, 2, 3}, "PALM FRUIT RIPENS SOONER, SO YOU CAN HARVEST MORE OFTEN."}};

// Talents left out here, such as "dash", fall back to TALENT_LEVEL.
inline const std::map<std::string, int> TALENT_UNLOCK_LEVELS = {
    {"heavy", 4}, {"combo", 4}, {"lucky", 4}, {"green", 5}, {"trade", 5}};
// Indexed by the learned dash level, with 0 for not learned; the first level keeps the starting
// values.
inline constexpr std::array<double, 4> DASH_COOLDOWN = {0.55, 0.55, 0.42, 0.3};
inline constexpr std::array<double, 4> DASH_STAMINA = {14, 14, 12, 10};

}  // namespace rules
