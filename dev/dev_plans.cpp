// The switches' plans by name.
#include "dev/dev_plans.hpp"

#include <map>

// Looks up the exact name that choose put in `run`, so the movie key keeps its equals sign.
// "--res", "--dirs", "--fs", "--solid" and the fallback runs have no entry, because the driver's
// _set_up handles them before it asks here.
DevPlan dev_plans::find(const std::string& run) {
    static const std::map<std::string, DevPlan> table = {
        {"--tour", tour},         {"--wx", wx},
        {"--cinedbg", cinedbg},   {"--dust", dust},
        {"--story", story},       {"--title", title},
        {"--v27", v27},           {"--v25", v25},
        {"--v24", v24},           {"--v23", v23},
        {"--v21", v21},           {"--ripehint", ripehint},
        {"--v212", v212},         {"--v215", v215},
        {"--v210", v210},         {"--probe", probe},
        {"--work", work},         {"--v29", v29},
        {"--v28", v28},           {"--walk", walk},
        {"--collmap", collmap},   {"--spots", spots},
        {"--touchtest", touchtest}, {"--work2", work2},
        {"--toolbreak", toolbreak}, {"--ui10", ui10},
        {"--npcs", npcs},         {"--carbump", carbump},
        {"--toasts", toasts},     {"--front", front},
        {"--profstress", profstress}, {"--attract", attract},
        {"--welcome", welcome},   {"--menutest", menutest},
        {"--gfxfps", gfxfps},     {"--gfxtest", gfxtest},
        {"--stress", stress},     {"--films", films},
        {"--banners", banners},   {"--movie=", movie},
    };
    auto it = table.find(run);
    // Null is an expected answer: _set_up then calls not_built, which fails the run. A new table
    // switch needs an entry here or a branch there.
    return it == table.end() ? nullptr : it->second;
}
