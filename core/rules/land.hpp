/*
 * Supplies tables looked up by position: run::harm takes the story's share of land harm by goal
 * number, and a stage from 0 to 4 selects a label and its matching colour.
 */
#pragma once
// Land harm by goal and the isles' health stages and colours.
#include <array>
#include <string>
#include <vector>

namespace rules {

// run::harm clamps the goal to 0-32 before indexing, so the length must stay 33; goal 17 gives 48.
inline constexpr std::array<int, 33> HARM_BY_GOAL = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    6, 10, 18, 26, 32, 38, 44, 48, 52, 56, 60, 62, 66, 70, 72, 76, 80, 82, 88, 94,
    100, 100, 100};

inline const std::vector<std::string> ISLES_NAMED = {
    "LINDUNG", "RIMBA", "TELUK", "PESISIR", "RAWA", "BARA", "CADAS"};

inline const std::vector<std::string> LAND_ISLES = {
    "LINDUNG", "RIMBA", "TELUK", "PESISIR", "RAWA"};

inline const std::array<const char*, 5> ISLE_STAGE = {
    "THRIVING", "TIRED", "DRYING", "BARREN", "DEAD LAND"};

inline const std::array<const char*, 5> ISLE_COLORS = {
    "58b548", "b5c94a", "f7c552", "f08a2e", "d9502a"};

}  // namespace rules
