/*
 * Builds each value afresh from a const source, filling a local array or dictionary and moving it
 * into the returned variant. Sets and maps are walked in sorted order, so equal contents are
 * entered in the same order.
 */
#include "core/save_values.hpp"

using eng::Variant;
using eng::VariantArray;
using eng::VariantDict;

namespace save_values {

Variant str_list(const std::vector<std::string>& v) {
    VariantArray a;
    a.reserve(v.size());
    for (const auto& s : v) a.emplace_back(s);
    return Variant(std::move(a));
}

Variant true_map(const std::set<std::string>& s) {
    VariantDict d;
    for (const auto& k : s) d.set(k, Variant(true));
    return Variant(std::move(d));
}

Variant choices_dict(const std::map<std::string, std::string>& choices) {
    VariantDict d;
    for (const auto& [k, v] : choices) d.set(k, v);
    return Variant(std::move(d));
}

Variant setoran_dict(const std::optional<SetoranState>& setoran) {
    VariantDict d;
    // A period numbered 0 is real, so absence shows as missing keys, not as zeros.
    if (setoran) {
        d.set("due", setoran->due);
        d.set("need", setoran->need);
        d.set("base", setoran->base);
        d.set("n", setoran->n);
    }
    return Variant(std::move(d));
}

Variant stats_dict(const StatTable& stats) {
    VariantDict d;
    for (const std::string& k : stats.keys()) {
        // The text table decides first: a name found there is stored as text, and get is asked
        // only for the others.
        if (stats.texts().count(k)) d.set(k, stats.text(k));
        else d.set(k, stats.get(k));
    }
    return Variant(std::move(d));
}

}  // namespace save_values
