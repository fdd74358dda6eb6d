#pragma once
// Nodes alive now, in a tree or not: the engine's object monitor.
#include <cstdint>

namespace eng {
int64_t nodes_alive();
}
