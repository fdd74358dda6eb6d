#pragma once
// The run's collections as save values. The save file and the
// unsaved-progress signature build them with the same helpers: a value made
// two ways would make a run that was just saved look unsaved.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/setoran_state.hpp"
#include "core/rules/stat_table.hpp"
#include "engine/io/variant.hpp"

namespace save_values {

eng::Variant str_list(const std::vector<std::string>& v);

// Any map whose values are plain numbers.
template <typename M>
eng::Variant int_map(const M& m) {
    eng::VariantDict d;
    for (const auto& [k, v] : m) d.set(k, eng::Variant(v));
    return eng::Variant(std::move(d));
}

// A set as a dictionary of its members, each true.
eng::Variant true_map(const std::set<std::string>& s);

// Choice id -> "gold" / "green".
eng::Variant choices_dict(const std::map<std::string, std::string>& choices);

// The quota period's four numbers; an empty dictionary when none runs.
eng::Variant setoran_dict(const std::optional<SetoranState>& setoran);

// Every counter by name, numbers and texts alike.
eng::Variant stats_dict(const StatTable& stats);

}  // namespace save_values
