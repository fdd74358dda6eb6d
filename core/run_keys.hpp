#pragma once
// The names the run record is keyed by.
#include <string>

using ItemId = std::string;   // "ffb", "log", ... or "box_" + base id
using StatKey = std::string;  // a counter name of Game.stats
using FlagKey = std::string;  // a marker name of Game.flags
using TreeKey = std::string;  // "412_387": truncated x and y of a tree's foot
