#pragma once
// The side quests and the ones the guide can point at.
#include <string>
#include <vector>

namespace rules {

struct Prog {
    int have = 0;
    int need = 0;
    bool operator==(const Prog&) const = default;
};

struct SideQuest {
    std::string id;
    std::string name;
    std::string goal;       // "%d" in a tiered text is the current target
    std::string where;
    std::string who;        // the giver's character id
    int coin = 0;           // paid per tier
    int tp = 0;             // talent points per tier
    std::string icon;
    int lv = 0;             // level lock, 0 for none
    std::vector<int> tiers; // targets of a tiered quest, empty otherwise
    std::string stat;       // the counter a tiered quest counts
    bool empty() const { return id.empty(); }
};

inline constexpr int CREW_NEED = 3;

inline const std::vector<SideQuest> SIDES = {
    {"mentor", "PAK DARMA'S LESSON", "TALK TO PAK DARMA, THEN LEARN AND PRACTICE DASH",
     "PAK DARMA, NEXT TO THE HUT ON LINDUNG", "darma", 100, 1, "qi_star", 3, {}, ""},
    {"mill", "THE OLD MILL", "BRING 30 WOOD TO THE OLD MILL", "EAST OF THE HUT ON LINDUNG",
     "darma", 150, 1, "tal_mill", 0, {}, ""},
    {"elder", "THE ELDER TREE", "FIND WHAT CAN FELL THE ELDER TREE",
     "DEEP IN RIMBA. NEK IJAH KNOWS A RIDDLE", "ulin", 800, 2, "qi_tool", 0, {}, ""},
    {"pack", "TIDY CARGO", "PACK 10 BOXES AT THE PACKING BENCH", "THE BENCH NEXT TO THE HUT",
     "darma", 100, 1, "qi_bag", 0, {}, ""},
    {"crew", "A FULL CREW", "HIRE 3 WORKERS AT THE MILL", "THE MILL, ONCE IT RUNS AGAIN",
     "darma", 200, 1, "tal_worker", 0, {}, ""},
    {"harvest", "STEADY HANDS", "PICK UP %d THINGS IN TOTAL", "ANYWHERE ON THE ISLES",
     "darma", 150, 1, "qi_ffb", 0, {100, 300, 800, 2000}, "picked"},
    {"fell", "WOODCUTTER", "FELL %d TREES IN TOTAL", "ANY FOREST TREE",
     "jaya", 150, 1, "qi_tool", 0, {40, 120, 300, 800}, "felled"},
    {"trade", "BIG TRADER", "EARN %d COINS IN TOTAL", "THE DEPOT OR THE MILL",
     "sari", 200, 1, "icon_coin", 0, {5000, 15000, 40000, 100000}, "earned"}};
inline const std::vector<std::string> SIDE_GUIDE = {"mentor", "mill", "pack", "crew", "elder"};

}  // namespace rules
