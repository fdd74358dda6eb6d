#pragma once
// The story chain as data: 32 goals in ten chapters. Each goal's row holds
// what the player reads (text, reward, icon, where-hint) beside how the goal
// is met and what it counts, so a goal's need is written in one place and the
// text that states it can be checked against it. A story choice swaps some
// rows for others.
#include <array>
#include <map>
#include <string>

// [text, reward in coins, icon name, where-hint]: what the goal line and the
// journal show.
struct GoalRow {
    std::string text;
    int reward = 0;
    std::string icon;
    std::string where;
    bool operator==(const GoalRow&) const = default;
};

// How a goal is met and the progress it shows. A goal that names a marker, a
// bridge or tiers to own is met by that; any other is met by its count. The
// count (`need` above 0) is what the goal line shows as "have/need".
struct GoalRule {
    // Counters that are not a counter of Game.stats.
    static inline const std::string SOLD_WOOD = "(sold wood)";   // Game.sold_wood()
    static inline const std::string MONEY = "(money)";           // Game.money

    std::string flag;      // met when this marker is set
    std::string bridge;    // met when this isle's bridge is mended
    int tool = 0;          // met when the blade tier reaches this (0: not asked)
    int bag = 0;           // ... and the carrier tier this (0: not asked)
    std::string counter;   // what it counts: a counter of Game.stats, SOLD_WOOD or MONEY
    int need = 0;          // the count it asks for; 0: nothing counted
    bool since = false;    // counted from the goal's start (its mark), not in total

    // Met by its count rather than by a marker, a bridge or a purchase.
    bool by_count() const { return flag.empty() && bridge.empty() && tool == 0 && bag == 0; }
};

// One goal of the chain: what it shows and how it is met.
struct GoalStep {
    GoalRow row;
    GoalRule rule;
};

// A goal that a story choice changes: the step used while the choice holds.
struct GoalVariant {
    int goal = 0;
    std::string choice;   // choice id
    std::string value;    // "gold" or "green"
    GoalStep step;
};

// [title, first goal, last goal]; chapter k opens with the film "ch" + (k + 1).
struct ChapterRow {
    std::string title;
    int first = 0;
    int last = 0;
};

struct GoalTable {
    static constexpr int COUNT = 32;
    static constexpr int DEED_PRICE = 3000;
    static const std::array<GoalStep, COUNT> CHAIN;
    static const std::array<GoalVariant, 4> VARIANTS;
    static const std::array<ChapterRow, 10> CHAPTERS;
    // The level each chapter's first goal needs.
    static constexpr std::array<int, 10> CHAPTER_LEVEL = {1, 1, 1, 3, 5, 6, 8, 9, 10, 11};
    // The rows alone, in chain order.
    static const std::array<GoalRow, COUNT> ROWS;
    // Isle -> the goal whose bridge it is, read off the chain.
    static const std::map<std::string, int> BRIDGE_GOAL;
};
