#pragma once
// The text tables as the build makes them from text/data/*.json, so writers
// edit data, not code. Rows keep the order of the files.
#include <string_view>
#include <utility>
#include <vector>

namespace text_data {

struct DialogRow {
    std::string_view key;
    std::string_view speaker;              // "" for the narrator
    std::vector<std::string_view> pages;   // 1 to 6 pages
};

// English upper-case source text -> Indonesian text, in table order.
extern const std::vector<std::pair<std::string_view, std::string_view>> UI_ID_ROWS;
extern const std::vector<DialogRow> DIALOGS_EN_ROWS;
extern const std::vector<DialogRow> DIALOGS_ID_ROWS;

}  // namespace text_data
