#pragma once
// Story goals the rules name, bridge costs, the delivery quota, the one-shot
// notice flags and the fades of travel, sleep and hit stop.
#include <array>
#include <map>
#include <string>

namespace rules {

struct NewsRow {
    int from = 0;
    std::string city;
    std::string isle;
};

inline constexpr int G_TELUK = 17;
inline constexpr int G_PESISIR = 20;
inline constexpr int G_RAWA = 23;
inline constexpr int G_BARA = 26;
inline constexpr int G_ASH = 28;
inline constexpr int G_DRY = 29;
inline constexpr int G_LAST = 31;

inline const std::map<std::string, int> BRIDGE_COST = {
    {"RIMBA", 12}, {"TELUK", 16}, {"PESISIR", 20}, {"RAWA", 24}, {"BARA", 28}};
inline constexpr int SETORAN_DAYS = 2;
inline constexpr int SETORAN_MARKS = 3;
inline constexpr int PULIH_GOAL = 10;

// One-shot notices that keep a talk or banner from repeating.
inline const std::array<const char*, 10> FLAG_NOTICES = {
    "opening", "mill_seen", "wana_cut", "ulin_warn", "mentor_told",
    "tal_guided", "ash_seen", "g_ash", "pulih_tip", "co_move"};
inline constexpr double TRAVEL_FADE = 0.35;
inline constexpr double SLEEP_FADE = 0.6;
inline constexpr double HIT_STOP_SCALE = 0.05;

// The morning news by the goal it starts at: the city's line and the isle's.
inline const std::array<NewsRow, 9> NEWS = {{
    {10, "KELABU OPENS A SECOND PIER", "THE CREEK BEHIND THE HUT RUNS BROWN"},
    {10, "NEW STREET LAMPS IN KELABU", "FEWER BIRDS SING IN THE GROVE"},
    {13, "KELABU BUYS A FLEET OF CARGO SHIPS", "THE RIMBA SPRING IS LOWER THAN LAST YEAR"},
    {14, "A FURNITURE FACTORY OPENS IN KELABU", "SEEDLINGS DIE ON THE CLEARED LAND"},
    {17, "FISH STALLS IN KELABU ARE FULL", "THE BOATS OF TELUK STAY ON THE SAND"},
    {20, "KELABU BUILDS A SEAWALL WITH OUR SAND", "THE WELLS OF PESISIR TASTE OF SALT"},
    {23, "KELABU SCHOOLS GET NEW BOOKS", "SMOKE HANGS OVER RAWA FOR A WEEK"},
    {26, "KELABU PLANTS ITS OWN PALM GROVES", "ASH FALLS ON THE ROOFS OF LINDUNG"},
    {29, "KELABU SAYS IT NO LONGER NEEDS OUR FRUIT", "THE LAST WELL ON LINDUNG IS DRY"},
}};

}  // namespace rules
