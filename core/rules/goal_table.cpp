/*
 * Builds the fixed tables of the story: the chain of goals, the steps that replace some of them
 * after a choice, and the chapters that divide the chain. Small helpers each fill one kind of
 * GoalRule, so a table row states its text and its condition side by side. A goal's number is its
 * position in CHAIN, and the variants and chapters refer to goals by that number. The last two
 * tables are computed from CHAIN during static initialisation, so they must stay defined below it.
 */
#include "core/rules/goal_table.hpp"

namespace {

GoalRule flag(const char* f) {
    GoalRule r;
    r.flag = f;
    return r;
}
GoalRule bridge(const char* isle) {
    GoalRule r;
    r.bridge = isle;
    return r;
}
// A tier of 0 is not asked for: owns(0, 1) tests the carrier alone, while owns(2, 2) needs both
// tiers.
GoalRule owns(int tool, int bag) {
    GoalRule r;
    r.tool = tool;
    r.bag = bag;
    return r;
}
// Counted in total, from the start of the run.
GoalRule total(const std::string& counter, int need) {
    // Flag, bridge and tiers keep their empty defaults, which is what makes by_count() true for
    // this rule.
    GoalRule r;
    r.counter = counter;
    r.need = need;
    return r;
}
// Counted from the moment the goal began.
GoalRule since(const std::string& counter, int need) {
    // With need 4000 and a counter at 3200 when the goal begins, the goal is met at 7200, not at
    // 4000.
    GoalRule r = total(counter, need);
    r.since = true;
    return r;
}
// Met by its marker, showing a count beside it.
GoalRule flag_showing(const char* f, const std::string& counter, int need) {
    // Setting the flag turns by_count() false, so reaching the count does not meet the goal; for
    // the deed, holding 3000 coins only fills the display.
    GoalRule r = total(counter, need);
    r.flag = f;
    return r;
}

const std::string& SOLD_WOOD = GoalRule::SOLD_WOOD;

}  // namespace

// Inserting or removing a step shifts every later goal number, so VARIANTS, CHAPTERS and the goal
// numbers in other rule tables must move with it. Too few rows would still compile, leaving empty
// steps at the end. Counts and prices inside the texts are plain words and must be kept equal to
// the rules by hand.
const std::array<GoalStep, GoalTable::COUNT> GoalTable::CHAIN = {{
    {{"TALK TO PAK DARMA BY THE HUT", 0, "qi_talk", "PAK DARMA WAITS IN FRONT OF THE HUT"}, flag("darma")},
    {{"HARVEST 3 RIPE BUNCHES", 0, "qi_ffb", "ANY PALM WITH ORANGE FRUIT ON LINDUNG"}, total("picked", 3)},
    {{"SAIL TO KELABU AND SELL 3 BUNCHES", 50, "icon_coin", "BOAT AT THE PIER, THEN THE PALM DEPOT"},
     total("ffb", 3)},
    {{"MEET MANG UJANG AT THE BLUE STALL", 0, "qi_talk", "BLUE STALL, EAST OF THE DEPOT IN KELABU"}, flag("jaya")},
    {{"BUY THE BIG BASKET", 0, "qi_bag", "MANG UJANG, BLUE STALL - 300 COINS"}, owns(0, 1)},
    {{"CHOP TREES AND SELL 4 WOOD", 100, "qi_log", "ROUND TREES AND PINES ON LINDUNG"}, total(SOLD_WOOD, 4)},
    {{"BUY THE STEEL EGREK", 0, "qi_tool", "MANG UJANG, BLUE STALL - 450 COINS"}, owns(1, 0)},
    {{"EARN 3000 COINS IN TOTAL", 300, "icon_coin", "HARVEST, CHOP AND SELL AT THE DEPOT"}, total("earned", 3000)},
    {{"BUY THE MASTER EGREK AND CARRY RACK", 0, "qi_tool", "MANG UJANG - 1400 AND 900 COINS"}, owns(2, 2)},
    {{"PAY THE LAND DEED TO BU WULAN", 0, "qi_deed", "BU WULAN AT THE PALM DEPOT - 3000 COINS"},
     flag_showing("deed", GoalRule::MONEY, DEED_PRICE)},
    {{"HEAR THE OFFER OF BU WULAN", 0, "qi_talk", "BU WULAN AT THE PALM DEPOT"}, flag("contract")},
    {{"MEND THE BRIDGE TO RIMBA", 0, "qi_log", "BROKEN BRIDGE, NORTH-WEST SHORE OF LINDUNG"}, bridge("RIMBA")},
    {{"FELL 20 TREES IN THE RIMBA FOREST", 150, "qi_tool", "RIMBA ISLE, ACROSS THE MENDED BRIDGE"},
     total("wana", 20)},
    {{"SELL 30 WOOD TO KELABU", 400, "qi_log", "ANY LOGS. THE DEPOT OR THE MILL"}, since(SOLD_WOOD, 30)},
    {{"PLANT 15 PALMS ON THE CLEARED LAND", 300, "qi_ffb",
      "ANY TREE STUMP ON ANY ISLE - SEEDLINGS FROM MANG UJANG OR THE MILL"},
     total("planted", 15)},
    {{"EARN 4000 MORE COINS", 500, "icon_coin", "HARVEST, CHOP, PACK AND SELL"}, since("earned", 4000)},
    {{"BEAT OUT 8 FIRES", 300, "qi_tool", "SWING THE EGREK AT A BURNING TREE"}, since("doused", 8)},
    {{"MEND THE BRIDGE TO TELUK", 0, "qi_log", "BROKEN BRIDGE, NORTH-EAST SHORE OF LINDUNG"}, bridge("TELUK")},
    {{"MEET PAK BAHAR ON TELUK", 0, "qi_talk", "ACROSS THE TELUK BRIDGE"}, flag("m_bahar")},
    {{"FELL 8 TREES ON TELUK", 400, "qi_tool", "THE HILL TREES OF TELUK ISLE"}, since("f_TELUK", 8)},
    {{"MEND THE BRIDGE TO PESISIR", 0, "qi_log", "BROKEN BRIDGE, SOUTH-WEST SHORE OF LINDUNG"}, bridge("PESISIR")},
    {{"MEET MBAK LARAS ON PESISIR", 0, "qi_talk", "ACROSS THE PESISIR BRIDGE"}, flag("m_laras")},
    {{"FELL THE LAST 5 SHORE TREES ON PESISIR", 450, "qi_tool", "THE SHORE TREES OF PESISIR ISLE"},
     since("f_PESISIR", 5)},
    {{"MEND THE BRIDGE TO RAWA", 0, "qi_log", "BROKEN BRIDGE, SOUTH-EAST SHORE OF LINDUNG"}, bridge("RAWA")},
    {{"MEET BANG JALI ON RAWA", 0, "qi_talk", "ACROSS THE RAWA BRIDGE"}, flag("m_rawa")},
    {{"BEAT OUT 6 FIRES ON RAWA", 500, "qi_tool", "THE PEAT OF RAWA ISLE IS BURNING"}, since("d_RAWA", 6)},
    {{"MEND THE BRIDGE TO BARA", 0, "qi_log", "EAST SHORE OF LINDUNG, TOWARDS THE MOUNTAIN"}, bridge("BARA")},
    {{"MEET KAKEK GUNTUR BELOW THE MOUNTAIN", 0, "qi_talk", "BARA ISLE"}, flag("m_guntur")},
    {{"SLEEP THROUGH THE NIGHT OF ASH", 0, "qi_talk", "YOUR HUT ON LINDUNG, AFTER DARK"}, flag("ash")},
    {{"TALK TO PAK DARMA", 0, "qi_talk", "PAK DARMA BY THE HUT"}, flag("dry")},
    {{"SELL 15 BUNCHES AT THE NEW PRICE", 0, "qi_ffb", "WHATEVER STILL RIPENS. THE DEPOT IN KELABU"},
     since("ffb", 15)},
    {{"SEE BU WULAN ONE LAST TIME", 0, "qi_talk", "BU WULAN AT THE PALM DEPOT"}, flag("left")},
}};

// A variant replaces the whole step, reward and rule included. Goal 25 asks for 6 fires in CHAIN,
// 8 under "gold" and 4 under "green"; goals 19 and 22 have a "green" row only, so "gold" leaves
// their CHAIN step in place.
const std::array<GoalVariant, 4> GoalTable::VARIANTS = {{
    {19, "karang", "green",
     {{"PLANT 5 FOREST SEEDLINGS ON STUMPS", 150, "qi_ffb", "ANY STUMP. THE BARE HILLS OF RIMBA SEND THE MUD TO TELUK"},
      since("fplanted", 5)}},
    {22, "landai", "green",
     {{"BRING 10 WOOD TO MBAK LARAS", 150, "qi_log", "MBAK LARAS ON PESISIR BUILDS A SAND FENCE"},
      total("laras_wood", 10)}},
    {25, "redam", "gold",
     {{"BEAT OUT 8 FIRES ON RAWA", 500, "qi_tool", "NEW DRAINS: THE PEAT OF RAWA BURNS HARDER"}, since("d_RAWA", 8)}},
    {25, "redam", "green",
     {{"BEAT OUT 4 FIRES ON RAWA", 300, "qi_tool", "THE DRAINS ARE SHUT. THE PEAT STAYS WET"}, since("d_RAWA", 4)}},
}};

// Both ends are inclusive, and each chapter starts right after the previous one ends, covering
// goals 0 to 31 without gaps. CHAPTER_LEVEL runs parallel by index: the fourth chapter starts at
// goal 10 and needs level 3.
const std::array<ChapterRow, 10> GoalTable::CHAPTERS = {{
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

// Copies of the CHAIN rows only; texts from VARIANTS do not appear here.
const std::array<GoalRow, GoalTable::COUNT> GoalTable::ROWS = [] {
    std::array<GoalRow, COUNT> rows;
    for (int g = 0; g < COUNT; ++g) rows[size_t(g)] = CHAIN[size_t(g)].row;
    return rows;
}();

// Comes out as RIMBA 11, TELUK 17, PESISIR 20, RAWA 23 and BARA 26.
const std::map<std::string, int> GoalTable::BRIDGE_GOAL = [] {
    std::map<std::string, int> out;
    // Goals without a bridge are skipped; if an isle were named twice, emplace would keep the
    // earlier goal.
    for (int g = 0; g < COUNT; ++g)
        if (const std::string& isle = CHAIN[size_t(g)].rule.bridge; !isle.empty()) out.emplace(isle, g);
    return out;
}();
