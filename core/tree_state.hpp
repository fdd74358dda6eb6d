#pragma once
#include <array>
#include <optional>

// The remembered state of one changed tree of the isles. A felled tree uses
// the stump fields; a standing one any subset of the optional ones (a tree
// that needs none has no entry at all).
struct TreeState {
    bool stump = false;
    double regrow = 0.0;           // seconds of play until it regrows; 1e9 = never
    double clock = 0.0;            // play_s when regrow was last brought up to date
    bool charred = false;          // saved under the key "char"
    bool bare = false;
    std::optional<std::array<int, 3>> sl;      // palm bunch stages 0-2
    std::optional<std::array<double, 3>> tm;   // palm slot timers
    std::optional<bool> dead;                  // unproductive palm
    std::optional<double> burn;                // fuel seconds left while burning
    std::optional<double> spread;              // seconds to the next spread attempt
    bool operator==(const TreeState&) const = default;
};
