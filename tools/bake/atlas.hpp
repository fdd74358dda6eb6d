#pragma once
// Sprite atlases: the bake packs the small images it makes onto a few pages
// and writes a manifest, so that the game draws sprites of many kinds from
// one texture (engine/video/atlas.hpp reads them back).
//
// The rule, applied to every image the bake writes (pixel grids, drawn art,
// the font): an image goes into an atlas when it has at most 65,536 pixels
// (a 256 x 256 square) and no side longer than 1,000 pixels, unless it is
// data rather than a picture (a name ending in "_water", "_kind" or
// "_mask") or lives in a folder that is loaded whole or rewritten at run
// time ("story_chain/", "banners/"). Big images (backgrounds, the player
// sheets, the map) keep their own textures. The separate files are written
// as before; the manifest only adds a faster way to the same pixels.
//
// Output: data/assets/atlas/page_N.png and data/assets/atlas/index.json
//   {"format": 1, "padding": 2, "pages": ["atlas/page_0", ...],
//    "sprites": {"name": [page, x, y, w, h], ...}}
// Each sprite has a 2-pixel ring of its own edge pixels around it, so
// nothing sampled just past its edge comes from a neighbour.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/video/atlas_pack.hpp"
#include "tools/bake/image.hpp"

namespace bake {

constexpr int ATLAS_PAGE = 1024;
constexpr int ATLAS_PADDING = 2;
constexpr int ATLAS_MAX_PIXELS = 65536;
constexpr int ATLAS_MAX_SIDE = 1000;

inline bool ends_with(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

inline bool atlas_rule(const std::string& name, int w, int h) {
    if (w <= 0 || h <= 0 || w > ATLAS_MAX_SIDE || h > ATLAS_MAX_SIDE) return false;
    if (int64_t(w) * h > ATLAS_MAX_PIXELS) return false;
    for (const char* tail : {"_water", "_kind", "_mask"})
        if (ends_with(name, tail)) return false;
    for (const char* dir : {"story_chain/", "banners/", "atlas/"})
        if (name.rfind(dir, 0) == 0) return false;
    return true;
}

struct Atlas {
    std::vector<Img> pages;
    nlohmann::json manifest;
    std::vector<std::string> left_out;   // images the rule let in that fit no page (none with these limits)
};

// sprites: (name without ".png", image). Names that come twice keep the
// last image, as the files do. Images the rule keeps out are ignored.
inline Atlas build_atlas(const std::vector<std::pair<std::string, Img>>& images, int page = ATLAS_PAGE,
                         int padding = ATLAS_PADDING) {
    std::vector<std::pair<std::string, const Img*>> in;
    for (const auto& [name, img] : images)
        if (atlas_rule(name, img.w, img.h)) in.emplace_back(name, &img);
    // By name, and only the last of equal names, so the packing does not
    // depend on the order the painters finished in.
    std::stable_sort(in.begin(), in.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::pair<std::string, const Img*>> uniq;
    for (size_t i = 0; i < in.size(); ++i)
        if (i + 1 == in.size() || in[i + 1].first != in[i].first) uniq.push_back(in[i]);

    std::vector<eng::PackSize> sizes;
    for (const auto& [name, img] : uniq) sizes.push_back({img->w, img->h});
    eng::PackResult r = eng::pack_rects(sizes, page, page, padding);

    Atlas a;
    for (const auto& p : r.pages) a.pages.emplace_back(std::max(1, p.w), std::max(1, p.h));
    nlohmann::json sprites = nlohmann::json::object();
    for (size_t i = 0; i < uniq.size(); ++i) {
        const eng::PackPlace& pl = r.places[i];
        const Img& img = *uniq[i].second;
        if (pl.page < 0) {
            a.left_out.push_back(uniq[i].first);
            continue;
        }
        Img& pg = a.pages[size_t(pl.page)];
        for (int y = 0; y < img.h; ++y)
            for (int x = 0; x < img.w; ++x) pg.set(pl.x + x, pl.y + y, img.at(x, y));
        eng::extrude_edges(
            pl.x, pl.y, img.w, img.h, padding, [&](int x, int y) { return pg.at(x, y); },
            [&](int x, int y, uint32_t v) { pg.set(x, y, v); });
        sprites[uniq[i].first] = {pl.page, pl.x, pl.y, img.w, img.h};
    }
    nlohmann::json pages = nlohmann::json::array();
    for (size_t p = 0; p < a.pages.size(); ++p) pages.push_back("atlas/page_" + std::to_string(p));
    a.manifest = {{"format", 1}, {"padding", padding}, {"pages", pages}, {"sprites", sprites}};
    return a;
}

}  // namespace bake
