#pragma once
// The isles' world files read straight from an assets folder, for the tools
// and tests that check or picture them. The isles scene itself fills
// garden::Images from the textures it loads anyway.
#include <optional>
#include <string>
#include <vector>

#include "engine/image/image.hpp"
#include "scenes/garden_data.hpp"

namespace garden {

struct Files {
    Files() = default;
    Files(const Files&) = delete;              // images holds pointers into the pictures below
    Files& operator=(const Files&) = delete;
    Files(Files&&) = default;
    Data data;
    std::vector<Failure> parse_failures;   // garden.json's, plus one per missing image
    std::optional<eng::Image> bg, water, map, mask;   // kept so the Images pointers stay valid
    Images images;
};

// garden.json, garden_kind, garden_bg, garden_water, map_hd and map_mask from
// `dir` (the folder holding them). Missing files give failures named
// "data.file" or "images.<name>.missing" and empty images.
Files load_files(const std::string& dir);

}  // namespace garden
