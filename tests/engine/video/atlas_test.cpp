// Atlas packing and name resolution: every sprite fits, none overlaps another
// with its padding, the padding repeats the sprite's edge, and a name the
// atlas holds resolves to the sprite on its page, drawing the same pixels.
#include "engine/video/atlas.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/job_pool.hpp"
#include "engine/core/log.hpp"
#include "engine/io/paths.hpp"
#include "engine/video/atlas_pack.hpp"
#include "engine/video/canvas.hpp"
#include "engine/video/draw_geometry.hpp"
#include "engine/video/draw_plan.hpp"
#include "engine/video/texture_library.hpp"
#include "support/temp_dir.hpp"

using namespace eng;

namespace {

// A picture in which every pixel differs, so a wrong offset shows.
Image pattern(int w, int h, int seed) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.set_rgba(x, y, (uint32_t(x * 7 + seed) & 0xff) << 24 | (uint32_t(y * 5 + seed * 3) & 0xff) << 16 |
                                   uint32_t(seed & 0xff) << 8 | 0xffu);
    return img;
}

std::vector<PackSize> mixed_sizes(int n, uint32_t seed) {
    std::vector<PackSize> out;
    for (int i = 0; i < n; ++i) {
        seed = seed * 1664525u + 1013904223u;
        int w = 1 + int((seed >> 8) % 120);
        seed = seed * 1664525u + 1013904223u;
        int h = 1 + int((seed >> 8) % 90);
        out.push_back({w, h});
    }
    return out;
}

void expect_sound_packing(const std::vector<PackSize>& sizes, const PackResult& r, int page, int pad) {
    ASSERT_EQ(r.places.size(), sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i) {
        const PackPlace& a = r.places[i];
        ASSERT_GE(a.page, 0) << "sprite " << i << " not placed";
        // The sprite and its padding lie on the page and inside its used size.
        EXPECT_GE(a.x - pad, 0);
        EXPECT_GE(a.y - pad, 0);
        EXPECT_LE(a.x + sizes[i].w + pad, r.pages[size_t(a.page)].w);
        EXPECT_LE(a.y + sizes[i].h + pad, r.pages[size_t(a.page)].h);
        EXPECT_LE(r.pages[size_t(a.page)].w, page);
        EXPECT_LE(r.pages[size_t(a.page)].h, page);
        for (size_t j = i + 1; j < sizes.size(); ++j) {
            const PackPlace& b = r.places[j];
            if (a.page != b.page) continue;
            // Padded cells never overlap: 2 x padding between any two sprites.
            bool apart = a.x + sizes[i].w + pad <= b.x - pad || b.x + sizes[j].w + pad <= a.x - pad ||
                         a.y + sizes[i].h + pad <= b.y - pad || b.y + sizes[j].h + pad <= a.y - pad;
            EXPECT_TRUE(apart) << "sprites " << i << " and " << j << " overlap";
        }
    }
}

}  // namespace

TEST(AtlasPack, EverySpriteFitsWithItsPaddingAndNoneOverlaps) {
    struct Case {
        const char* what;
        std::vector<PackSize> sizes;
        int page, pad;
        size_t pages;   // 0: do not check
    };
    const Case cases[] = {
        {"one", {{16, 16}}, 64, 2, 1},
        {"equal squares fill a page exactly", std::vector<PackSize>(16, PackSize{12, 12}), 64, 2, 1},
        {"one more needs a second page", std::vector<PackSize>(17, PackSize{12, 12}), 64, 2, 2},
        {"a sprite as big as the page allows", {{60, 60}, {4, 4}}, 64, 2, 2},
        {"mixed sizes, no padding", mixed_sizes(200, 1), 512, 0, 0},
        {"mixed sizes", mixed_sizes(300, 7), 1024, 2, 0},
        {"mixed sizes on small pages", mixed_sizes(120, 3), 256, 3, 0},
    };
    for (const auto& cs : cases) {
        SCOPED_TRACE(cs.what);
        PackResult r = pack_rects(cs.sizes, cs.page, cs.page, cs.pad);
        EXPECT_TRUE(r.all_placed);
        expect_sound_packing(cs.sizes, r, cs.page, cs.pad);
        if (cs.pages) {
            EXPECT_EQ(r.pages.size(), cs.pages);
        }
        // The same sizes always pack the same way.
        PackResult again = pack_rects(cs.sizes, cs.page, cs.page, cs.pad);
        for (size_t i = 0; i < cs.sizes.size(); ++i) {
            EXPECT_EQ(again.places[i].page, r.places[i].page);
            EXPECT_EQ(again.places[i].x, r.places[i].x);
            EXPECT_EQ(again.places[i].y, r.places[i].y);
        }
    }
    // Mixed sizes use their pages well: most of the area is sprites.
    auto sizes = mixed_sizes(300, 7);
    PackResult r = pack_rects(sizes, 1024, 1024, 2);
    double used = 0, area = 0;
    for (const auto& s : sizes) used += double(s.w + 4) * (s.h + 4);
    for (const auto& p : r.pages) area += double(p.w) * p.h;
    EXPECT_GT(used / area, 0.8);
}

TEST(AtlasPack, SpritesLargerThanAPageOrEmptyAreLeftOut) {
    PackResult r = pack_rects({{10, 10}, {62, 10}, {0, 5}, {61, 60}}, 64, 64, 2);
    EXPECT_FALSE(r.all_placed);
    EXPECT_EQ(r.places[0].page, 0);
    EXPECT_EQ(r.places[1].page, -1);   // 62 + 2 x 2 > 64
    EXPECT_EQ(r.places[2].page, -1);
    EXPECT_EQ(r.places[3].page, -1);
}

TEST(AtlasPack, PaddingRepeatsTheSpritesEdgePixels) {
    const Image src = pattern(5, 3, 9);
    Image page(11, 9);
    page.blit(src, 3, 3);
    extrude_edges(3, 3, 5, 3, 2, [&](int x, int y) { return page.rgba(x, y); },
                  [&](int x, int y, uint32_t v) { page.set_rgba(x, y, v); });
    for (int y = 1; y < 8; ++y)
        for (int x = 1; x < 10; ++x) {
            int sx = std::clamp(x - 3, 0, 4), sy = std::clamp(y - 3, 0, 2);
            EXPECT_EQ(page.rgba(x, y), src.rgba(sx, sy)) << x << "," << y;
        }
    EXPECT_EQ(page.rgba(0, 0), 0u);   // beyond the padding nothing is touched
    EXPECT_EQ(page.rgba(10, 8), 0u);
}

TEST(AtlasIndex, ViewsGiveTheSpritesOwnPixelsAndDrawFromThePage) {
    std::vector<std::pair<std::string, Image>> imgs = {
        {"tree", pattern(40, 56, 1)}, {"rock", pattern(32, 24, 2)}, {"dot", pattern(1, 1, 3)}};
    AtlasIndex a = AtlasIndex::build(imgs);
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a.page_count(), 1);
    for (const auto& [name, img] : imgs) {
        SCOPED_TRACE(name);
        auto v = a.view(name);
        ASSERT_TRUE(v);
        EXPECT_EQ(v, a.view(name));   // one object per name
        EXPECT_TRUE(v->in_atlas());
        EXPECT_EQ(v->width(), img.width());
        EXPECT_EQ(v->height(), img.height());
        EXPECT_EQ(v->name(), name);
        EXPECT_EQ(v->image().bytes(), img.bytes());
        // On the page the sprite sits at its entry, with its edge repeated around it.
        const auto* e = a.entry(name);
        const Image& pg = v->page()->image();
        EXPECT_EQ(pg.region(e->x, e->y, e->w, e->h).bytes(), img.bytes());
        EXPECT_EQ(pg.rgba(e->x - 1, e->y - 2), img.rgba(0, 0));
        EXPECT_EQ(pg.rgba(e->x + e->w + 1, e->y + e->h), img.rgba(e->w - 1, e->h - 1));
    }
    EXPECT_FALSE(a.view("missing"));

    // Drawn: the request names the sprite; the plan and geometry use the page.
    auto tree = a.view("tree"), rock = a.view("rock");
    Canvas c;
    c.texture_rect(tree, Rect2(100, 50, 40, 56), Rect2(0, 0, 40, 56));
    c.texture_rect(rock, Rect2(0, 0, 16, 12), Rect2(16, 12, 16, 12), Color(), true, false);
    EXPECT_EQ(c.commands()[0].texture, tree);
    DrawPlan plan;
    plan.build(c.commands());
    ASSERT_EQ(plan.batches.size(), 1u);
    EXPECT_EQ(plan.batches[0].texture, tree->page().get());
    DrawGeometry geo;
    geo.build(c.commands(), plan);
    EXPECT_EQ(geo.batch_tex[0], tree->page());
    const double pw = tree->page()->width(), ph = tree->page()->height();
    const auto* e = a.entry("rock");
    const DrawVertex& r0 = geo.verts[4];   // the rock's first corner: mirrored, so u starts at the right
    EXPECT_FLOAT_EQ(r0.u, float((e->x + 32) / pw));
    EXPECT_FLOAT_EQ(r0.v, float((e->y + 12) / ph));
    EXPECT_FLOAT_EQ(r0.ru0, float((e->x + 16) / pw));   // the source rectangle, not mirrored
    EXPECT_FLOAT_EQ(r0.ru1, float((e->x + 32) / pw));
    EXPECT_FLOAT_EQ(r0.rv1, float((e->y + 24) / ph));
}

TEST(AtlasIndex, ChangingAViewsPixelsGivesItATextureOfItsOwn) {
    AtlasIndex a = AtlasIndex::build({{"a", pattern(4, 4, 1)}, {"b", pattern(4, 4, 2)}});
    auto v = a.view("a");
    const Image page_before = v->page()->image();
    v->update(Image(1, 1, Color(1, 0, 0, 1)), 1, 1);
    EXPECT_FALSE(v->in_atlas());
    EXPECT_EQ(v->draw_texture(), v.get());
    EXPECT_EQ(v->image().rgba(1, 1), 0xff0000ffu);
    EXPECT_EQ(v->image().rgba(0, 0), pattern(4, 4, 1).rgba(0, 0));
    EXPECT_TRUE(v->has_dirty());
    EXPECT_EQ(a.view("b")->page()->image().bytes(), page_before.bytes());   // the page is untouched
    EXPECT_TRUE(a.view("b")->in_atlas());
}

namespace {

// An assets folder with one baked-looking atlas and a few files of its own.
struct AtlasFolder : ::testing::Test {
    std::filesystem::path dir;
    AtlasIndex built = AtlasIndex::build({{"ui/coin", pattern(11, 11, 4)}, {"tree_1", pattern(40, 56, 5)}});
    void SetUp() override {
        dir = test_case_dir("engine_video");
        std::filesystem::create_directories(dir / "atlas");
        std::filesystem::create_directories(dir / "ui");
        ASSERT_TRUE(built.page(0)->image().save_png((dir / "atlas" / "page_0.png").string()));
        ASSERT_TRUE(pattern(8, 8, 6).save_png((dir / "own.png").string()));
        ASSERT_TRUE(pattern(11, 11, 4).save_png((dir / "ui" / "coin.png").string()));
        ASSERT_TRUE(pattern(3, 3, 7).save_png((dir / "beyond.png").string()));
    }
    void manifest(const std::string& sprites, const std::string& pages = R"(["atlas/page_0"])") {
        std::ofstream(dir / "atlas" / "index.json")
            << R"({"format": 1, "padding": 2, "pages": )" << pages << R"(, "sprites": {)" << sprites << "}}";
    }
    std::string entry(const std::string& name) {
        const auto* e = built.entry(name);
        return "\"" + name + "\": [0, " + std::to_string(e->x) + ", " + std::to_string(e->y) + ", " +
               std::to_string(e->w) + ", " + std::to_string(e->h) + "]";
    }
};

}  // namespace

TEST_F(AtlasFolder, TheLibraryResolvesAtlasNamesToViewsAndTheRestToFiles) {
    manifest(entry("ui/coin") + ", " + entry("tree_1") +
             R"(, "bad_type": "x", "bad_page": [3, 0, 0, 4, 4], "../up": [0, 0, 0, 4, 4], "short": [0, 1, 2],
                "beyond": [0, 2000, 2000, 3, 3])");
    AtlasIndex idx;
    std::string err;
    ASSERT_TRUE(idx.load_manifest((dir / "atlas" / "index.json").string(), dir.string(), &err)) << err;
    EXPECT_EQ(idx.size(), 3u);   // coin, tree_1 and "beyond", whose rectangle is only found wrong on its page
    EXPECT_EQ(idx.skipped(), 4);

    TextureLibrary lib(dir.string());
    lib.use_atlas(&idx);
    auto coin = lib.get("ui/coin");
    ASSERT_TRUE(coin);
    EXPECT_TRUE(coin->in_atlas());
    EXPECT_EQ(coin->image().bytes(), pattern(11, 11, 4).bytes());
    EXPECT_EQ(lib.get("ui/coin"), coin);
    auto own = lib.get("own");
    ASSERT_TRUE(own);
    EXPECT_FALSE(own->in_atlas());
    // A rectangle off its page is no sprite: the file is used.
    auto beyond = lib.get("beyond");
    ASSERT_TRUE(beyond);
    EXPECT_FALSE(beyond->in_atlas());
    EXPECT_EQ(beyond->width(), 3);
    // Refused names stay refused, atlas or not.
    EXPECT_FALSE(lib.get("../up"));
}

TEST_F(AtlasFolder, BrokenManifestsAndMissingPagesFallBackToFiles) {
    std::vector<log::Entry> logged;
    log::set_sink([&](const log::Entry& e) { logged.push_back(e); });
    AtlasIndex idx;
    std::string err;
    for (const char* text : {"not json", "[1, 2]", R"({"pages": [], "sprites": []})"}) {
        std::ofstream(dir / "atlas" / "index.json") << text;
        EXPECT_FALSE(idx.load_manifest((dir / "atlas" / "index.json").string(), dir.string(), &err)) << text;
        EXPECT_FALSE(err.empty()) << text;
        EXPECT_EQ(idx.size(), 0u);
    }
    manifest(entry("ui/coin"), R"(["atlas/page_9"])");
    ASSERT_TRUE(idx.load_manifest((dir / "atlas" / "index.json").string(), dir.string(), &err));
    EXPECT_FALSE(idx.view("ui/coin"));
    EXPECT_FALSE(idx.view("ui/coin"));   // the page is tried once
    TextureLibrary lib(dir.string());
    lib.use_atlas(&idx);
    auto coin = lib.get("ui/coin");
    ASSERT_TRUE(coin);
    EXPECT_FALSE(coin->in_atlas());
    log::set_sink(nullptr);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].message.find("atlas page 0"), std::string::npos);

    // A page name that would leave the folder never loads.
    manifest(entry("ui/coin"), R"(["../atlas/page_0"])");
    ASSERT_TRUE(idx.load_manifest((dir / "atlas" / "index.json").string(), dir.string(), &err));
    log::set_sink([](const log::Entry&) {});
    EXPECT_FALSE(idx.view("ui/coin"));
    log::set_sink(nullptr);
}

TEST_F(AtlasFolder, TheAssetsIndexFollowsTheAssetsRoot) {
    manifest(entry("tree_1"));
    const std::string old_root = paths::assets_root();
    paths::set_assets_root(dir.string());
    auto t = AtlasIndex::assets().view("tree_1");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->image().bytes(), pattern(40, 56, 5).bytes());
    paths::set_assets_root((dir / "ui").string());   // no manifest there
    EXPECT_EQ(AtlasIndex::assets().size(), 0u);
    paths::set_assets_root(old_root);
}

// Pixels asked of the library for an atlas sprite are the sprite's, cut from
// its page, whole or one channel; a draw-only load of it is the same view.
TEST_F(AtlasFolder, ImagesOfAtlasSpritesComeFromTheirPage) {
    manifest(entry("ui/coin") + ", " + entry("tree_1"));
    AtlasIndex idx;
    std::string err;
    ASSERT_TRUE(idx.load_manifest((dir / "atlas" / "index.json").string(), dir.string(), &err)) << err;
    TextureLibrary lib(dir.string());
    lib.use_atlas(&idx);
    lib.set_size_only(true);
    auto tree = lib.get_draw_only("tree_1");
    ASSERT_TRUE(tree);
    EXPECT_TRUE(tree->in_atlas());
    EXPECT_EQ(tree->width(), 40);
    auto img = lib.image("tree_1");
    ASSERT_TRUE(img);
    EXPECT_EQ(img->bytes(), pattern(40, 56, 5).bytes());
    auto alpha = lib.channel("ui/coin", 3);
    ASSERT_TRUE(alpha);
    const Image want = pattern(11, 11, 4);
    EXPECT_EQ(alpha->value(7, 3), uint8_t(want.rgba(7, 3)));
    EXPECT_EQ(alpha->value(0, 10), uint8_t(want.rgba(0, 10)));
}

TEST_F(AtlasFolder, PagesDecodedAheadOnWorkersAreTheSameAndABrokenOneIsToldOnceByThePage) {
    manifest(entry("ui/coin") + R"(, "lost": [1, 0, 0, 4, 4])", R"(["atlas/page_0", "atlas/page_9"])");
    std::vector<log::Entry> logged;
    log::set_sink([&](const log::Entry& e) { logged.push_back(e); });
    AtlasIndex idx;
    std::string err;
    ASSERT_TRUE(idx.load_manifest((dir / "atlas" / "index.json").string(), dir.string(), &err)) << err;
    JobPool pool(2);
    idx.decode_ahead(pool);
    idx.decode_ahead(pool);   // pages already on their way are not asked for again
    // The workers log nothing: what went wrong is told where the page is asked for.
    EXPECT_TRUE(logged.empty());
    auto coin = idx.view("ui/coin");
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->image().bytes(), pattern(11, 11, 4).bytes());
    EXPECT_FALSE(idx.view("lost"));
    EXPECT_FALSE(idx.page(1));
    log::set_sink(nullptr);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].message.find("atlas page 1"), std::string::npos);
    // A page already loaded is not decoded again.
    idx.decode_ahead(pool);
    EXPECT_EQ(idx.page(0), coin->page());
}
