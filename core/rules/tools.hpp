#pragma once
// The egrek tiers, the shop's extras and seedlings, and the blade colours of
// the tier recolour.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace rules {

struct ToolTier {
    std::string name;
    int dur = 0;        // full durability
    double cost = 0.0;  // stamina per swing
    int chop = 0;       // chop strength
    int price = 0;
};

struct ExtraRow {
    std::string id;
    std::string name;
    int price = 0;
    std::string text;
    std::string icon;
};

inline const std::vector<ToolTier> TOOLS = {
    {"IRON EGREK", 60, 12.0, 1, 0},
    {"STEEL EGREK", 120, 10.0, 2, 450},
    {"MASTER EGREK", 220, 8.0, 3, 1400}};

inline const std::vector<ExtraRow> EXTRAS = {
    {"boots", "WORK BOOTS", 500, "WALK FASTER", "icon_boots"},
    {"stone", "WHETSTONE", 700, "EGREK WEARS HALF AS FAST", "icon_stone"}};
inline constexpr int SEED_PRICE = 20;
inline constexpr int FSEED_PRICE = 120;

// Blade colours of the base sheet -> shade index, and the shades by tier.
inline const std::map<uint32_t, int> BLADE = {
    {0xf6efe0u, 0}, {0xd9d2c5u, 1}, {0x8497a8u, 2}};

inline const std::array<std::array<uint32_t, 3>, 3> BLADE_TO = {{
    {0xf6efe0u, 0xd9d2c5u, 0x8497a8u},
    {0x9ad6c8u, 0x4fa6b0u, 0x2b6c8au},
    {0xf7c552u, 0xf08a2eu, 0xd9502au}}};

}  // namespace rules
