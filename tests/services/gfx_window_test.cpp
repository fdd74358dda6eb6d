// The graphics levels reach the window's drawing: in a 1280x720 window the
// lowest levels draw every pass at the canvas size, the others at the
// window's whole scale. Skipped when no display with OpenGL can be had.
#include <gtest/gtest.h>

#include <memory>

#include "core/game.hpp"
#include "engine/app/app.hpp"
#include "engine/node/scene_tree.hpp"
#include "services/gfx.hpp"

namespace {

TEST(GfxWindow, LowDrawsAtTheCanvasSizeAndTheOthersAtTheWindowsScale) {
    eng::AppOptions o;
    eng::App app(o);
    eng::AppConfig cfg;
    cfg.vsync = false;
    cfg.audio = false;
    cfg.window_w = 1280;
    cfg.window_h = 720;
    app.init(cfg);
    if (app.headless()) GTEST_SKIP() << "no display with OpenGL here";
    auto* g = static_cast<Gfx*>(app.tree().set_scene(std::make_unique<Gfx>(), "gfx"));
    ASSERT_TRUE(g);
    for (int i = 0; i < 2; ++i) app.step_frame(1.0 / 60);
    const int whole = eng::render_scale(app.stretch(), 4);
    if (whole < 2) GTEST_SKIP() << "the screen here holds no 1280x720 window";
    struct Case {
        int preset;
        const char* raise;   // an option set to its highest after the preset
        int scale;
    };
    const Case cases[] = {{0, nullptr, 1}, {1, nullptr, whole}, {3, nullptr, whole}, {0, "water", whole},
                          {0, nullptr, 1}};
    for (const Case& c : cases) {
        g->set_preset(c.preset);
        if (c.raise) g->v[c.raise] = Gfx::MAXV.at(c.raise);   // as the graphics screen writes it
        app.step_frame(1.0 / 60);
        EXPECT_EQ(app.render_scale(), c.scale) << c.preset << (c.raise ? c.raise : "");
        EXPECT_EQ(app.capture().width(), 640) << c.preset;
    }
    app.tree().set_scene(nullptr);
}

}  // namespace
