#pragma once
// The bag and its items: prices, names, the order the bag lists them in and
// the bag tiers.
#include <map>
#include <string>
#include <vector>

namespace rules {

struct BagTier {
    std::string name;
    int cap = 0;
    int price = 0;
};

inline constexpr int PACK = 5;
inline constexpr int G_NEWPRICE = 30;   // goal from which the depot pays less
inline constexpr int FFB_PRICE = 50;    // base price of a palm bunch (dialogs quote it)

inline const std::map<std::string, int> PRICES = {
    {"ffb", FFB_PRICE}, {"log", 30}, {"hard", 60}, {"pine", 22}, {"stick", 9},
    {"banana", 16}, {"seed", 0}, {"fseed", 0}, {"eseed", 0}};

inline const std::map<std::string, std::string> ITEM_NAMES = {
    {"ffb", "PALM BUNCH"}, {"log", "FOREST LOG"}, {"hard", "IRONWOOD"},
    {"pine", "PINE LOG"}, {"stick", "KINDLING"}, {"banana", "BANANAS"},
    {"seed", "PALM SEEDLING"}, {"fseed", "FOREST SEEDLING"}, {"eseed", "ELDER SEED"}};
inline const std::vector<std::string> WOOD = {"log", "hard", "pine"};

inline const std::vector<std::string> ITEM_ORDER = {
    "eseed", "ffb", "banana", "log", "hard", "pine", "stick", "seed", "fseed"};

inline const std::vector<BagTier> BAGS = {
    {"BASKET", 5, 0},          {"BIG BASKET", 8, 300},     {"CARRY RACK", 12, 900},
    {"CARGO FRAME", 16, 2400}, {"PELGARO PACK", 20, 5200}, {"RATTAN TRUNK", 30, 9000},
    {"HAND CART", 40, 14000},  {"DOUBLE CART", 55, 21000}, {"PONY CART", 70, 30000},
    {"BULLOCK CART", 85, 42000}, {"PELGARO WAGON", 100, 60000}};

}  // namespace rules
