#pragma once
// The quest chain of the first three chapters played by the rules alone, at
// once and without frames: from a fresh start the first steps (PAK DARMA,
// three bunches, their sale, MANG UJANG), then trips of a full bag sold at
// the depot, each followed by the purchases the goals ask for, until the
// deed is paid (goal 10) or the trips run out. It plays on Game's own
// state, which it resets first.
#include <string>
#include <vector>

class QuestChain {
public:
    static constexpr int MAX_TRIPS = 400;
    static constexpr int FINAL_GOAL = 10;

    // What one run gave: the goals reached on the way ("3" for a first step,
    // "5@trip2" for a goal a trip reached), and where it ended.
    std::vector<std::string> log;
    int goal = 0;
    int money = 0;
    int trips = 0;
    int earned = 0;

    static QuestChain run();
    // "questchain [1, 2, 3, 4, 5@trip1, ...] final goal=10 money=... trips=... earned=..."
    std::string line() const;
};
