#pragma once
// How many nodes are alive now, in a tree or not: a count kept apart from
// node.hpp so the tools that read it (the stress run, the engine's object
// monitor) touch nothing else.
#include <cstddef>

namespace eng {

size_t live_node_count();

}  // namespace eng
