/*
 * Fills a new RunState field by field and returns it by value, so a test can change its own record
 * and still compare it with one from a second call.
 */
#pragma once
// A run record with every saved field away from its default, so a round trip
// that drops or mangles any one of them shows.
#include <array>

#include "core/run_state.hpp"

inline RunState full_run_record() {
    RunState r;
    r.money = 1234;
    r.basket = {"ffb", "box_log", "seed"};
    r.seed_used = 2;
    r.tool_lv = 1;
    r.tool_dur = 77;
    r.bag_lv = 3;
    r.goal = 14;
    r.day = 9;
    // The fractions in this record are halves and quarters, which binary floating point holds
    // exactly; 13.5 cut to a whole number would show as 13.
    r.clock_h = 13.5;
    r.weather = "rain";
    r.play_s = 3600.5;
    r.stats["felled"] = 12;
    r.stats["f_RIMBA"] = 7;
    r.stats.set_text("ending_k", "lindung");
    r.flags = {"darma", "deed", "cine_ch1"};
    r.marks = {{"13", 4}, {"15", 9}};
    r.choices = {{"karang", "green"}};
    r.setoran = SetoranState{12, 900, 300, 2};
    r.talent_lv = {{"dash", 2}, {"wind", 5}};
    r.bridges = {{"RIMBA", 12}, {"TELUK", 3}};
    r.mill_logs = 30;
    r.mill_workers = 2;
    r.mill_stock = 120.5;
    r.mill_cargo = {{0, 2}, {1, 0}};
    TreeState stump;
    stump.stump = true;
    stump.regrow = 55.5;
    stump.clock = 3000.0;
    stump.charred = true;
    TreeState palm;
    // The three slots differ, so a reordered or repeated element shows.
    palm.sl = std::array<int, 3>{0, 1, 2};
    palm.tm = std::array<double, 3>{1.5, 2.5, 3.5};
    palm.dead = true;
    palm.burn = 12.0;
    palm.spread = 0.5;
    r.tree_states = {{"412_387", stump}, {"10_20", palm}};
    r.tree_states_ready = true;
    // The two entries carry opposite flags: with equal ones, a loader that swapped the pair would
    // go unnoticed.
    r.ground = {{"log", "garden", 10.5, 20.25, false, true}, {"ffb", "port", 1, 2, true, false}};
    r.forest_plots = {"5_6", "7_8"};
    r.planted_at = {"1_2", "3_4"};
    r.resume_scene = RunState::SCENE_PORT;
    r.resume_position = eng::Vec2{320.0, 180.5};
    return r;
}
