// The test world drawn for real through the passes: a picture at each
// graphics preset (and by night, and in rain) that is finished and differs
// by level, kept beside the test's files for a look; and shadows that
// overlap darkening the ground once.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/video/frame_renderer.hpp"
#include "support/gl_fixture.hpp"
#include "support/world_fixture.hpp"

namespace {

class WorldShots : public WorldTest {
protected:
    eng::GLPainter* painter = nullptr;
    eng::FrameRenderer fr{eng::FrameRenderer::world_then_screen()};

    void SetUp() override {
        GLWorld& g = GLWorld::get();
        if (!g.ctx) {
            const char* d = std::getenv("DISPLAY");
            if (d && *d) FAIL() << "DISPLAY is set but no GL 3.3 context: " << g.why;
            GTEST_SKIP() << "no display and no GL context; run under xvfb-run";
        }
        ASSERT_TRUE(g.painter->ok()) << g.painter->last_error();
        painter = g.painter.get();
        WorldTest::SetUp();
    }
    void TearDown() override {
        if (painter) WorldTest::TearDown();
    }
    eng::Image shoot(const std::string& name) {
        eng::Canvas c;
        tree->draw(c);
        painter->begin_frame();
        eng::Image img = painter->capture(fr.render(*painter, c, 1, eng::Color(0, 0, 0, 1)));
        if (const char* tmp = std::getenv("ISLES_TEST_TMP"); tmp && *tmp) {
            const std::string dir = std::string(tmp) + "/world_gl";
            std::filesystem::create_directories(dir);
            img.save_png(dir + "/" + name + ".png");
        }
        return img;
    }
    // Share of the sampled world pixels (above the HUD's bottom bar) that differ.
    static double differ(const eng::Image& a, const eng::Image& b) {
        int n = 0, d = 0;
        for (int y = 40; y < 280; y += 2)
            for (int x = 0; x < 640; x += 2) {
                ++n;
                d += a.rgba(x, y) != b.rgba(x, y);
            }
        return double(d) / n;
    }
};

TEST_F(WorldShots, EachLevelLooksFinishedAndLooksItsOwn) {
    make();
    Game.clock_h = 16.5;   // afternoon: long shadows, warm light
    std::vector<eng::Image> shots;
    for (int preset = 0; preset < 4; ++preset) {
        gfx->set_preset(preset);
        step(DT, 20);
        shots.push_back(shoot("preset_" + std::to_string(preset)));
        const eng::Image& img = shots.back();
        ASSERT_EQ(img.width(), 640);
        std::set<uint32_t> colours;
        for (int y = 0; y < img.height(); y += 2)
            for (int x = 0; x < img.width(); x += 2) colours.insert(img.rgba(x, y));
        EXPECT_GT(colours.size(), 60u) << preset;
        EXPECT_EQ(colours.count(0xff00ffff), 0u) << "no program failed (magenta)";
        std::printf("preset %d: %d draw calls, %d groups\n", preset, painter->stats().draw_calls,
                    painter->stats().groups);
    }
    for (int i = 1; i < 4; ++i) EXPECT_GT(differ(shots[i - 1], shots[i]), 0.02) << "preset " << i - 1 << " to " << i;
    // By night and in rain, at the highest level.
    Game.clock_h = 22.5;
    step(DT, 20);
    const eng::Image night = shoot("night_ultra");
    EXPECT_GT(differ(shots[3], night), 0.5);
    Game.clock_h = 11.0;
    Game._rain_k = 1.0;
    step(DT, 20);
    const eng::Image rain = shoot("rain_ultra");
    EXPECT_GT(differ(shots[3], rain), 0.05);
}

TEST_F(WorldShots, OverlappingShadowsDarkenTheGroundOnce) {
    make([](TestWorld& t) { t.empty = true; });
    w->stand_anywhere = true;
    w->player->place({300, 330});
    gfx->set_preset(1);   // hard edges, no post-processing over the ground
    gfx->v["vignette"] = 0;
    const eng::Vec2 a{400, 250}, b{412, 250};
    w->add_shadow_ellipse(a, 10, 4);
    w->add_shadow_ellipse(b, 10, 4);
    step(DT, 3);
    const eng::Image img = shoot("shadow_overlap");
    auto at = [&](eng::Vec2 world) {
        const eng::Vec2 s = w->cam.world_to_screen(world);
        return img.get_pixel(int(s.x), int(s.y));
    };
    const eng::Color none = at({406, 240}), one = at({394, 250}), both = at({406, 250});
    EXPECT_LT(one.g, none.g - 0.1f) << "a shadow darkens";
    EXPECT_NEAR(both.g, one.g, 0.01f) << "two overlapping darken as one";
    EXPECT_NEAR(both.r, one.r, 0.01f);
}

}  // namespace
