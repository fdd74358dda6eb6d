#pragma once
// The saved run record: everything the profile save holds of a run, as a
// plain value. Game derives from it, so every field keeps its name
// (Game.money, Game.basket, ...); a reset assigns a fresh RunState, so a new
// field cannot be left out of it. Fields that are not saved (frame counters,
// caches, where the next scene puts the player) stay on Game.
#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/ground_item.hpp"
#include "core/run_keys.hpp"
#include "seams/scene_keys.hpp"
#include "core/setoran_state.hpp"
#include "core/rules/stat_table.hpp"
#include "core/tree_state.hpp"
#include "engine/core/math.hpp"

struct RunState {
    // Scene keys of the two world scenes.
    static inline const std::string& SCENE_GARDEN = SceneKeys::GARDEN;
    static inline const std::string& SCENE_PORT = SceneKeys::PORT;
    // The fourteen counters present from a reset on.
    static constexpr std::array<const char*, 14> DEFAULT_STAT_KEYS = {
        "ffb", "log", "hard", "pine", "stick", "banana", "earned",
        "felled", "picked", "packed", "doused", "wana", "planted", "burned"};
    static StatTable default_stats() {
        StatTable s;
        for (const char* k : DEFAULT_STAT_KEYS) s[k] = 0;
        return s;
    }

    int money = 0;
    std::vector<ItemId> basket;
    int seed_used = 0;
    int tool_lv = 0;
    int tool_dur = 60;                           // the first tool's full durability
    int bag_lv = 0;
    int goal = 0;
    int day = 1;
    double clock_h = 8.0;
    std::string weather = "clear";
    double play_s = 0.0;
    StatTable stats = default_stats();
    std::set<FlagKey> flags;
    std::map<std::string, int> marks;            // goal number as text -> counter at its start
    std::map<std::string, std::string> choices;  // choice id -> "gold" / "green"
    std::optional<SetoranState> setoran;
    std::map<std::string, int> talent_lv;
    std::map<std::string, int> bridges;
    int mill_logs = 0;
    int mill_workers = 0;
    double mill_stock = 0.0;
    std::map<int, int> mill_cargo;
    std::map<TreeKey, TreeState> tree_states;
    bool tree_states_ready = false;              // not saved: present in the save means ready
    std::vector<GroundItem> ground;
    std::set<TreeKey> forest_plots;
    std::vector<TreeKey> planted_at;
    std::string resume_scene = SCENE_GARDEN;
    std::optional<eng::Vec2> resume_position;

    bool operator==(const RunState&) const = default;
};
