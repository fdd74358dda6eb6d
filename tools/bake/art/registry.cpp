#include "tools/bake/art.hpp"

namespace bake::art {

std::vector<Entry>& registry() {
    static std::vector<Entry> entries;  // built during static start-up, before main
    return entries;
}

}  // namespace bake::art
