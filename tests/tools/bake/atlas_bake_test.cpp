// The bake's atlases: which images the rule takes, that the pages hold each
// sprite's exact pixels with its edge around it, and that the baked data
// folder's atlas covers every image the rule takes and nothing else.
#include "build_paths.hpp"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/image/image.hpp"
#include "tools/bake/atlas.hpp"

namespace fs = std::filesystem;

namespace {

bake::Img picture(int w, int h, uint32_t seed) {
    bake::Img img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.set(x, y, bake::rgba(uint8_t(x * 9 + seed), uint8_t(y * 7), uint8_t(seed), 255));
    return img;
}

}  // namespace

TEST(AtlasRule, SmallPicturesGoInDataAndBigImagesStayOut) {
    struct Case {
        const char* name;
        int w, h;
        bool in;
    };
    const Case cases[] = {
        {"tree_1", 160, 56, true},
        {"anim/toast_bag", 384, 24, true},
        {"font_fill", 560, 10, true},
        {"face_bg", 38, 38, true},
        {"square", 256, 256, true},
        {"one_more_row", 256, 257, false},
        {"long_strip", 1001, 10, false},
        {"player", 4864, 320, false},
        {"garden_bg", 3200, 1800, false},
        {"test_water", 64, 64, false},
        {"garden_kind", 32, 32, false},
        {"map_mask", 40, 23, false},
        {"banners/ch1", 144, 81, false},
        {"story_chain/illustration_3", 480, 80, false},
        {"empty", 0, 4, false},
    };
    for (const auto& c : cases) EXPECT_EQ(bake::atlas_rule(c.name, c.w, c.h), c.in) << c.name;
}

TEST(AtlasBuild, PagesHoldEachSpriteExactlyAndTheManifestSaysWhere) {
    std::vector<std::pair<std::string, bake::Img>> imgs = {
        {"b", picture(20, 30, 1)}, {"a", picture(7, 5, 2)}, {"big_water", picture(8, 8, 3)},
        {"a", picture(7, 5, 9)},   // a second "a": the last one counts, as with the files
        {"c", picture(300, 300, 4)}};
    bake::Atlas at = bake::build_atlas(imgs);
    ASSERT_EQ(at.pages.size(), 1u);
    const auto& sp = at.manifest["sprites"];
    EXPECT_EQ(at.manifest["pages"], nlohmann::json::array({"atlas/page_0"}));
    EXPECT_EQ(at.manifest["padding"], 2);
    ASSERT_EQ(sp.size(), 2u);   // the water mask and the big one stay out
    const bake::Img& pg = at.pages[0];
    for (const auto& [name, want] : {std::pair{"a", picture(7, 5, 9)}, std::pair{"b", picture(20, 30, 1)}}) {
        SCOPED_TRACE(name);
        const auto& e = sp[name];
        ASSERT_EQ(e.size(), 5u);
        int x = e[1], y = e[2], w = e[3], h = e[4];
        EXPECT_EQ(w, want.w);
        EXPECT_EQ(h, want.h);
        for (int j = -2; j < h + 2; ++j)
            for (int i = -2; i < w + 2; ++i)
                ASSERT_EQ(pg.at(x + i, y + j), want.at(std::clamp(i, 0, w - 1), std::clamp(j, 0, h - 1)))
                    << i << "," << j;
    }
    // The order the painters finished in does not change the pages.
    std::vector<std::pair<std::string, bake::Img>> shuffled = {imgs[4], imgs[1], imgs[0], imgs[3], imgs[2]};
    bake::Atlas again = bake::build_atlas(shuffled);
    EXPECT_EQ(again.manifest, at.manifest);
    EXPECT_EQ(again.pages[0].px, at.pages[0].px);
}

// The atlas in the build's data folder against the files beside it.
TEST(BakedAtlas, CoversEveryImageTheRuleTakesWithTheFilesOwnPixels) {
    const fs::path assets = fs::path(ISLES_DATA_DIR) / "assets";
    std::ifstream in(assets / "atlas" / "index.json");
    ASSERT_TRUE(in) << "no atlas manifest in the data folder";
    std::stringstream ss;
    ss << in.rdbuf();
    const auto j = nlohmann::json::parse(ss.str(), nullptr, false);
    ASSERT_TRUE(j.is_object());
    const auto& sprites = j["sprites"];
    std::vector<eng::Image> pages;
    for (const auto& p : j["pages"]) {
        auto img = eng::Image::load_png((assets / (p.get<std::string>() + ".png")).string());
        ASSERT_TRUE(img) << p;
        EXPECT_LE(img->width(), bake::ATLAS_PAGE);
        EXPECT_LE(img->height(), bake::ATLAS_PAGE);
        pages.push_back(std::move(*img));
    }
    std::set<std::string> taken;
    for (const auto& f : fs::recursive_directory_iterator(assets)) {
        if (!f.is_regular_file() || f.path().extension() != ".png") continue;
        std::string name = fs::relative(f.path(), assets).replace_extension("").generic_string();
        if (name.rfind("atlas/", 0) == 0) continue;
        auto img = eng::Image::load_png(f.path().string());
        ASSERT_TRUE(img) << name;
        const bool in_rule = bake::atlas_rule(name, img->width(), img->height());
        EXPECT_EQ(sprites.contains(name), in_rule) << name;
        if (!in_rule || !sprites.contains(name)) continue;
        taken.insert(name);
        const auto& e = sprites[name];
        int page = e[0], x = e[1], y = e[2], w = e[3], h = e[4];
        ASSERT_LT(size_t(page), pages.size()) << name;
        ASSERT_EQ(w, img->width()) << name;
        ASSERT_EQ(h, img->height()) << name;
        EXPECT_EQ(pages[size_t(page)].region(x, y, w, h).bytes(), img->bytes()) << name;
    }
    EXPECT_EQ(taken.size(), sprites.size());   // no sprite without its file
    // The images every build has: the font and the interface icons.
    for (const char* n : {"font_fill", "font_outline", "test_sprite", "toast_bag", "anim/toast_bag"})
        EXPECT_TRUE(sprites.contains(n)) << n;
}
