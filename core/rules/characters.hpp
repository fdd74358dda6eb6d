#pragma once
// The characters: display names by id and the region people, with the isle
// and the goal at which the player meets them.
#include <map>
#include <string>

namespace rules {

struct RegionNpc {
    std::string name;
    std::string isle;
    int goal = 0;   // the goal at which the player meets them
};

inline const std::map<std::string, std::string> NAMES = {
    {"darma", "PAK DARMA"}, {"sari", "BU WULAN"}, {"jaya", "MANG UJANG"},
    {"ulin", "NEK IJAH"}, {"bahar", "PAK BAHAR"}, {"laras", "MBAK LARAS"},
    {"rawa", "BANG JALI"}, {"guntur", "KAKEK GUNTUR"}, {"", "LINDUNG"}};

inline const std::map<std::string, RegionNpc> REGION_NPC = {
    {"bahar", {"PAK BAHAR", "TELUK", 18}},
    {"laras", {"MBAK LARAS", "PESISIR", 21}},
    {"rawa", {"BANG JALI", "RAWA", 24}},
    {"guntur", {"KAKEK GUNTUR", "BARA", 27}}};

}  // namespace rules
