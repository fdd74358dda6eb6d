// The isles' systems drawn for real on the baked art: a bridge's gap with
// the sea painted over it and its loose planks, the same bridge mended, and
// trees burning with their flames fitted to their outlines. The pictures are
// kept beside the test's files for a look.
#include "build_paths.hpp"
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/video/canvas.hpp"
#include "engine/video/render_target.hpp"
#include "engine/video/texture.hpp"
#include "scenes/garden_files.hpp"
#include "support/gl_fixture.hpp"
#include "support/isles_fixture.hpp"
#include "support/text_gl_fixture.hpp"

using namespace eng;

namespace {

const std::string ASSETS = std::string(ISLES_DATA_DIR) + "/assets";

void keep(const Image& img, const std::string& name) {
    const char* tmp = std::getenv("ISLES_TEST_TMP");
    if (!tmp || !*tmp) return;
    std::filesystem::create_directories(std::string(tmp) + "/isles_gl");
    img.save_png(std::string(tmp) + "/isles_gl/" + name + ".png");
}

// The fake scene holding the baked world's kinds, background and water mask.
struct BakedIsles : FakeIsles {
    garden::Files files = garden::load_files(ASSETS);
    std::map<std::string, std::pair<Image, Vec2>> pictures;
    bool ok() const { return files.bg && files.water && !files.images.kind.empty(); }
    BakedIsles() {
        if (!ok()) return;
        W = files.data.w;
        H = files.data.h;
        kinds = files.images.kind.bytes();
        rows = files.data.isles;
        bg = *files.bg;
        mask = *files.water;
    }
    void add_gap_picture(const std::string& isle, const Image& img, Vec2 tl) override {
        FakeIsles::add_gap_picture(isle, img, tl);
        pictures[isle] = {img, tl};
    }
    void fade_gap_picture(const std::string& isle) override {
        FakeIsles::fade_gap_picture(isle);
        pictures.erase(isle);
    }
};

}  // namespace

TEST_F(GLTest, ABridgeGapPaintedWithTheSeaAndTheBridgeMended) {
    fresh_game();
    BakedIsles w;
    if (!w.ok()) GTEST_SKIP() << "no baked isles";
    IslesBridges b(w);
    b.scan();
    auto* r = b.find("TELUK");
    ASSERT_TRUE(r);
    ASSERT_FALSE(r->gap.empty());
    const Vec2 tl = (r->mid - Vec2(160, 90)).floor();
    auto bg_tex = Texture::from_image(w.bg.region(int(tl.x), int(tl.y), 320, 180), "bg_crop");
    auto shoot = [&](double time) {
        Canvas c(320, 180);
        RenderTarget rt(320, 180);
        c.push_transform(Transform2D::translate(-tl));
        c.texture(bg_tex, tl);
        for (auto& [isle, pic] : w.pictures) c.texture(Texture::from_image(pic.first, "gap_" + isle), pic.second);
        b.draw_debris(c, time);
        c.pop_transform();
        painter->begin_frame();
        painter->render(c, rt, {true, Color(0, 0, 0, 1)});
        return painter->capture();
    };
    Image gap = shoot(1.0);
    keep(gap, "bridge_gap");
    // The middle of the gap shows the sea, not planks.
    const Vec2 m = r->mid - tl;
    const uint32_t sea = w.pictures.at("TELUK").first.rgba(int(r->mid.x - w.pictures.at("TELUK").second.x),
                                                             int(r->mid.y - w.pictures.at("TELUK").second.y));
    EXPECT_NE(sea, 0u);
    EXPECT_NE(w.bg.rgba(int(r->mid.x), int(r->mid.y)), sea) << "the planks were there";
    int seen_sea = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) seen_sea += px_near(gap, int(m.x) + dx, int(m.y) + dy, sea, 2) ? 1 : 0;
    EXPECT_GE(seen_sea, 5);

    b.finish(*r);
    Image mended = shoot(1.0);
    keep(mended, "bridge_mended");
    EXPECT_TRUE(px_near(mended, int(m.x), int(m.y), w.bg.rgba(int(r->mid.x), int(r->mid.y)), 2));
    // With every bridge mended the water mask is exactly the baked one again.
    EXPECT_EQ(b.bridges.size(), 5u);
    for (auto& other : b.bridges) b.finish(other);
    EXPECT_EQ(w.mask.bytes(), w.files.water->bytes());
}

TEST_F(GLTest, TreesBurningWithFlamesFittedToTheirOutlines) {
    fresh_game();
    auto grass = Image::load_png(ASSETS + "/garden_bg.png");
    if (!grass) GTEST_SKIP() << "no baked isles";
    FakeIsles w;
    w.player = {-500, 0};
    const int kinds[] = {1, 4, 6, 8};
    for (int k = 0; k < 4; ++k) w.add_tree(Vec2(40 + 80 * k, 80), kinds[k]);
    IslesFire f(w, 3);
    std::vector<std::shared_ptr<Texture>> tex;
    for (int k : kinds) {
        auto img = Image::load_png(ASSETS + "/tree_" + std::to_string(k) + ".png");
        ASSERT_TRUE(img) << k;
        f.set_picture(k, *img);
        tex.push_back(Texture::from_image(*img, "tree_" + std::to_string(k)));
    }
    for (int i = 0; i < 4; ++i) f.ignite(i);
    double t = 0;
    for (int n = 0; n < 6 * 60; ++n) f.update(1.0 / 60, t += 1.0 / 60);
    auto ground = Texture::from_image(grass->region(1500, 800, 320, 110), "grass");
    Canvas c(320, 110);
    RenderTarget rt(320, 110);
    c.texture(ground, Vec2(0, 0));
    for (int i = 0; i < 4; ++i) {
        f.draw_tongues(c, i, false);
        const Vec2 foot = w.trees[size_t(i)].pos;
        c.texture_rect(tex[size_t(i)], Rect2(foot.x - 20, foot.y - 52, 40, 56), Rect2(0, 0, 40, 56),
                       Color(1, 1, 1, 1).lerp(Color(0.32f, 0.27f, 0.27f, 1), 0.2f));
        f.draw_tongues(c, i, true);
    }
    f.draw_fire(c, t);
    painter->begin_frame();
    painter->render(c, rt, {true, Color(0, 0, 0, 1)});
    Image img = painter->capture();
    keep(img, "fire");
    // Flame colours stand over each tree.
    for (int i = 0; i < 4; ++i) {
        int hot = 0;
        const Vec2 foot = w.trees[size_t(i)].pos;
        for (int y = int(foot.y) - 50; y < int(foot.y); ++y)
            for (int x = int(foot.x) - 18; x < int(foot.x) + 18; ++x) {
                const Color p = img.get_pixel(x, y);
                hot += (p.r > 0.8f && p.g > 0.3f && p.b < 0.35f) ? 1 : 0;
            }
        EXPECT_GT(hot, 20) << "tree kind " << kinds[i];
    }
}

TEST_F(GameTextGLTest, FireMarkersArrowsAndTheStatusLine) {
    fresh_game();
    auto grass = Image::load_png(ASSETS + "/garden_bg.png");
    if (!grass) GTEST_SKIP() << "no baked isles";
    FakeIsles w;
    // The view is 640 by 360 around (320, 180); the player stands in it.
    w.player = {300, 200};
    w.add_tree({420, 220}, 4);     // on screen, far enough for a marker
    w.add_tree({320, 205}, 4);     // beside the player: no marker
    w.add_tree({1200, 180}, 6);    // off to the east: an arrow badge
    w.add_tree({320, -400}, 8);    // far north: another badge
    IslesFire f(w, 5);
    for (int i = 0; i < 4; ++i) f.ignite(i);
    double t = 0;
    for (int n = 0; n < 120; ++n) f.update(1.0 / 60, t += 1.0 / 60);
    auto ground = Texture::from_image(grass->region(1500, 760, 640, 360), "grass");
    Canvas c(640, 360);
    RenderTarget rt(640, 360);
    c.texture(ground, Vec2(0, 0));
    for (int i = 0; i < 2; ++i) {
        f.draw_tongues(c, i, false);
        f.draw_tongues(c, i, true);
    }
    f.draw_fire(c, t);
    f.draw_arrows(c, Vec2(320, 180), t);
    painter->begin_frame();
    painter->render(c, rt, {true, Color(0, 0, 0, 1)});
    Image img = painter->capture();
    keep(img, "fire_arrows");
    // The status line's box at the top left, 40 px down.
    EXPECT_TRUE(px_near(img, 2, 46, 0x1f1a24ff, 90)) << "the status line's box";
    // A badge disc at the east edge: the off-screen fire's arrow.
    int red = 0;
    for (int y = 150; y < 210; ++y)
        for (int x = 600; x < 640; ++x) {
            const Color p = img.get_pixel(x, y);
            red += (p.r > 0.8f && p.g < 0.5f && p.b < 0.35f) ? 1 : 0;
        }
    EXPECT_GT(red, 20);
}
