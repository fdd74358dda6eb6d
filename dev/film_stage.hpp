#pragma once
// The tables and staged states the film runs, the thumbnail run and the
// movie capture share: which films play in what order, the goal each film
// sees, the thumbnail slots, the journal tour and the walk.
#include <string>
#include <utility>
#include <vector>

namespace film_stage {

// Every film in the order the film run plays them.
const std::vector<std::string>& film_list();
// The chapter and ending films that have a journal thumbnail (all but the epilogue).
const std::vector<std::string>& thumb_list();
// The goal at the start of a film's chapter; 32 for every film after the chapters.
int goal_of(const std::string& id);
// Shots skipped after a film's first one before its thumbnail is taken.
int thumb_skips(const std::string& id);

constexpr int FILM_CYCLES = 130;
constexpr int cycle_start(int n) { return 30 + 80 * n; }
constexpr int thumb_slot(int n) { return 20 + 420 * n; }
constexpr int THUMB_END = 20 + 14 * 420 + 40;
// The frame of a thumbnail's picture in a slot started on time.
inline int thumb_frame(int n, const std::string& id) { return thumb_slot(n) + 30 + 70 * thumb_skips(id) + 90 + 4; }

// The early story done and its notices seen; with `bridges`, every bridge mended.
void story_staging(bool bridges = true);
// The film run's state: the three region choices on `path`, the counters
// that wear the isles, the staging flags (bridges as they are).
void film_preset(const std::string& path);
// Clear weather now, without easing.
void clear_weather();

// The journal tour's taps, [frame, action], and the frame it ends.
const std::vector<std::pair<int, std::string>>& log_tour();
constexpr int LOG_END = 1116;

// The walk's legs: the actions held together from a frame.
struct Leg {
    int from;
    std::vector<std::string> actions;
};
const std::vector<Leg>& walk_legs();
constexpr int LEG_HOLD = 70;

}  // namespace film_stage
