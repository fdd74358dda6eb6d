/*
 * Gathers the rule tables into one struct of aliases, so a class that derives from it can use them
 * as its own members. Numbers are compile-time copies, while arrays, maps and vectors are
 * references to the one table in rules or GoalTable. Code that goes through these names and code
 * such as run::item_price that reads rules directly therefore see the same data.
 */
#pragma once
// The rule tables and constants under the names the game reads them by:
// GameCore derives from RuleNames, so `GameCore::PACK` and `Game.TALENTS`
// name the tables of core/rules/ without each caller spelling the namespace.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/rules/characters.hpp"
#include "core/rules/clock.hpp"
#include "core/rules/endings.hpp"
#include "core/rules/goal_table.hpp"
#include "core/rules/items.hpp"
#include "core/rules/land.hpp"
#include "core/rules/levels.hpp"
#include "core/rules/mill.hpp"
#include "core/rules/sides.hpp"
#include "core/rules/story.hpp"
#include "core/rules/tools.hpp"

using rules::BagTier;
using rules::ExtraRow;
using rules::RegionNpc;
using rules::TalentRow;
using rules::ToolTier;

// Holds static members and type aliases and no per-object data, so deriving from it adds no state
// to a run.
struct RuleNames {
    // Flags
    static inline const std::array<const char*, 10>& FLAG_NOTICES = rules::FLAG_NOTICES;

    // Characters
    static inline const std::map<std::string, std::string>& NAMES = rules::NAMES;
    static inline const std::map<std::string, RegionNpc>& REGION_NPC = rules::REGION_NPC;

    // Day clock and hour light
    using EnvKey = rules::EnvKey;
    static constexpr double DAY_SECONDS = rules::DAY_SECONDS;
    // The array length is part of the reference's type, so a table that grows or shrinks must have
    // its length changed here too, or the binding does not compile.
    static constexpr const std::array<double, 4>& SHIFT = rules::SHIFT;
    static constexpr const std::array<EnvKey, 10>& _ENV_KEYS = rules::ENV_KEYS;

    // Bag, items and prices
    static constexpr int PACK = rules::PACK;
    // From this goal on, run::market_ratio pays 3/5 of the base price.
    static constexpr int G_NEWPRICE = rules::G_NEWPRICE;
    static constexpr int FFB_PRICE = rules::FFB_PRICE;
    static inline const std::map<std::string, int>& PRICES = rules::PRICES;
    static inline const std::map<std::string, std::string>& ITEM_NAMES = rules::ITEM_NAMES;
    static inline const std::vector<std::string>& WOOD = rules::WOOD;
    static inline const std::vector<std::string>& ITEM_ORDER = rules::ITEM_ORDER;
    // Indexed by the bag level, which run::bag_cap clamps to the table's ends.
    static inline const std::vector<BagTier>& BAGS = rules::BAGS;

    // Land harm and isle health
    static constexpr const std::array<int, 33>& _HARM_BY_GOAL = rules::HARM_BY_GOAL;
    static inline const std::vector<std::string>& ISLES_NAMED = rules::ISLES_NAMED;
    // The first five names of ISLES_NAMED; BARA and CADAS are not in it.
    static inline const std::vector<std::string>& LAND_ISLES = rules::LAND_ISLES;
    // Shares its index with ISLE_COLORS: run::isle_stage returns 0 for the healthiest isle and 4
    // for the worst.
    static inline const std::array<const char*, 5>& ISLE_STAGE = rules::ISLE_STAGE;
    static inline const std::array<const char*, 5>& ISLE_COLORS = rules::ISLE_COLORS;

    // Experience, levels, ranks and talents
    static constexpr int MAX_LEVEL = rules::MAX_LEVEL;
    static constexpr int TALENT_LEVEL = rules::TALENT_LEVEL;
    static inline const std::array<const char*, 5>& RANKS = rules::RANKS;
    static inline const std::vector<TalentRow>& TALENTS = rules::TALENTS;
    // Partial by design of the lookup: a talent without an entry needs TALENT_LEVEL, so search
    // with find, since at() throws for "dash".
    static inline const std::map<std::string, int>& TALENT_UNLOCK_LEVELS = rules::TALENT_UNLOCK_LEVELS;
    static constexpr const std::array<double, 4>& DASH_COOLDOWN = rules::DASH_COOLDOWN;
    static constexpr const std::array<double, 4>& DASH_STAMINA = rules::DASH_STAMINA;

    // Tools
    static inline const std::vector<ToolTier>& TOOLS = rules::TOOLS;
    static inline const std::vector<ExtraRow>& EXTRAS = rules::EXTRAS;
    static constexpr int SEED_PRICE = rules::SEED_PRICE;
    static constexpr int FSEED_PRICE = rules::FSEED_PRICE;
    // Gives the column to read in _BLADE_TO, whose rows are tool tiers: 0xd9d2c5 maps to 1, and
    // row 1 column 1 recolours it to 0x4fa6b0.
    static inline const std::map<uint32_t, int>& _BLADE = rules::BLADE;
    static inline const std::array<std::array<uint32_t, 3>, 3>& _BLADE_TO = rules::BLADE_TO;

    // Side quests
    using SideQuest = rules::SideQuest;
    using Prog = rules::Prog;
    static constexpr int CREW_NEED = rules::CREW_NEED;
    static inline const std::vector<SideQuest>& SIDES = rules::SIDES;

    // Mill and workers
    static constexpr int MILL_LOGS = rules::MILL_LOGS;
    static constexpr int MILL_RATE = rules::MILL_RATE;
    // Indexed by the workers already hired, so with two at work the next one costs 1600.
    static constexpr const std::array<int, 5>& WORKER_PRICES = rules::WORKER_PRICES;
    static constexpr double WORKER_EVERY = rules::WORKER_EVERY;
    // Stock allowed per worker; run::mill_cap multiplies it by the number hired.
    static constexpr int WORKER_CAP = rules::WORKER_CAP;
    static constexpr int SEED_FROM_FFB = rules::SEED_FROM_FFB;

    // Goals, chapters and bridges
    using GoalRow = ::GoalRow;
    using ChapterRow = ::ChapterRow;
    using NewsRow = rules::NewsRow;
    // NEWS writes 17, 20, 23, 26 and 29 as plain numbers, so moving one of these goals means
    // changing its news row as well.
    static constexpr int G_TELUK = rules::G_TELUK;
    static constexpr int G_PESISIR = rules::G_PESISIR;
    static constexpr int G_RAWA = rules::G_RAWA;
    static constexpr int G_BARA = rules::G_BARA;
    static constexpr int G_ASH = rules::G_ASH;
    static constexpr int G_DRY = rules::G_DRY;
    static constexpr int G_LAST = rules::G_LAST;
    static constexpr int DEED_PRICE = GoalTable::DEED_PRICE;
    static inline const std::array<GoalRow, GoalTable::COUNT>& GOALS = GoalTable::ROWS;
    // Runs parallel to CHAPTER_LEVEL: entry k of both describes the same chapter, so keep their
    // order in step.
    static inline const std::array<ChapterRow, 10>& CHAPTERS = GoalTable::CHAPTERS;
    static constexpr const std::array<int, 10>& CHAPTER_LEVEL = GoalTable::CHAPTER_LEVEL;
    static inline const std::map<std::string, int>& BRIDGE_GOAL = GoalTable::BRIDGE_GOAL;
    static inline const std::map<std::string, int>& BRIDGE_COST = rules::BRIDGE_COST;

    // Story, delivery quota, news and endings
    static constexpr int SETORAN_DAYS = rules::SETORAN_DAYS;
    static constexpr int SETORAN_MARKS = rules::SETORAN_MARKS;
    static constexpr int PULIH_GOAL = rules::PULIH_GOAL;
    // Two rows start at goal 10, so the starting goal is not a unique key.
    static inline const std::array<NewsRow, 9>& NEWS = rules::NEWS;
    static inline const std::vector<std::string>& ENDINGS = rules::ENDINGS;
    static inline const std::map<std::string, std::string>& ENDING_NAMES = rules::ENDING_NAMES;

    // Travel, sleep and hit stop
    static inline const std::vector<std::string>& SIDE_GUIDE = rules::SIDE_GUIDE;
    static constexpr double TRAVEL_FADE = rules::TRAVEL_FADE;
    static constexpr double SLEEP_FADE = rules::SLEEP_FADE;
    static constexpr double HIT_STOP_SCALE = rules::HIT_STOP_SCALE;
};
