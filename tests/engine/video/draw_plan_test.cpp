/*
 * Checks how DrawPlan turns a canvas's commands into batches, and how NullPainter counts the
 * result. build() orders command indices by layer, then neighbours that agree on texture, shader
 * and clip share a run; shapes under the default shader fit in with whatever texture the run has.
 * The fixture gives each test a fresh canvas, textures and shader.
 */
#include "engine/video/draw_plan.hpp"

#include <gtest/gtest.h>

#include "engine/video/null_painter.hpp"
#include "engine/video/shader.hpp"
#include "engine/video/texture.hpp"

using namespace eng;

namespace {
struct PlanFixture : ::testing::Test {
    Canvas c;
    std::shared_ptr<Texture> a = Texture::from_image(Image(4, 4), "a");
    std::shared_ptr<Texture> b = Texture::from_image(Image(4, 4), "b");
    std::shared_ptr<ShaderProgram> fx = ShaderProgram::from_source("fx", "", "void main(){}");
    DrawPlan plan;
    void sprite(const std::shared_ptr<Texture>& t) { c.texture(t, {0, 0}); }
};
}  // namespace

TEST_F(PlanFixture, ShapesJoinTheSpritesAroundThemUnderTheSpriteShader) {
    c.rect(Rect2(0, 0, 10, 10), Color());   // shapes first: the run takes texture a
    sprite(a);
    c.line({0, 0}, {5, 5}, Color());
    sprite(a);
    c.glyph(a, Rect2(0, 0, 8, 10), Rect2(0, 0, 8, 10), Color(), U'x');
    sprite(b);                              // new texture: new run
    c.circle({1, 1}, 3, Color());           // joins b
    plan.build(c.commands());
    ASSERT_EQ(plan.batches.size(), 2u);
    EXPECT_EQ(plan.batches[0].texture, a.get());
    EXPECT_EQ(plan.batches[0].count, 5u);
    EXPECT_EQ(plan.batches[1].texture, b.get());
    EXPECT_EQ(plan.batches[1].count, 2u);
}

TEST_F(PlanFixture, ShaderAndClipChangesCutRuns) {
    sprite(a);
    c.set_shader(fx);
    sprite(a);
    c.rect(Rect2(0, 0, 1, 1), Color());   // a shape under a custom shader samples white: own run
    c.set_shader(nullptr);
    c.push_clip(Rect2(0, 0, 50, 50));
    sprite(a);
    sprite(a);
    c.pop_clip();
    // Only neighbours merge: this sprite matches the first one in texture, shader and clip, yet
    // the clipped pair between them keeps it in a run of its own.
    sprite(a);
    plan.build(c.commands());
    ASSERT_EQ(plan.batches.size(), 5u);
    EXPECT_EQ(plan.batches[1].shader, fx.get());
    EXPECT_EQ(plan.batches[1].texture, a.get());
    EXPECT_EQ(plan.batches[2].texture, nullptr);
    EXPECT_TRUE(plan.batches[3].clipped);
    EXPECT_EQ(plan.batches[3].count, 2u);
    EXPECT_FALSE(plan.batches[4].clipped);
}

TEST_F(PlanFixture, LayersSortStablyAndEmptyGlyphsAreSkipped) {
    c.set_layer(10);
    c.rect(Rect2(0, 0, 1, 1), Color(1, 0, 0));    // 0
    c.set_layer(2);
    c.rect(Rect2(0, 0, 1, 1), Color(0, 1, 0));    // 1
    // The skipped glyph still uses up index 2, since the plan's order holds positions in the
    // command list.
    c.glyph(nullptr, Rect2(), Rect2(), Color(), U'q');   // 2: nothing to draw
    c.set_layer(10);
    c.rect(Rect2(0, 0, 1, 1), Color(0, 0, 1));    // 3
    c.set_layer(2);
    c.rect(Rect2(0, 0, 1, 1), Color(1, 1, 0));    // 4
    plan.build(c.commands());
    // Layer 2 comes before layer 10, and within a layer the recording order stays: 1, 4, then 0,
    // 3.
    EXPECT_EQ(plan.order, (std::vector<uint32_t>{1, 4, 0, 3}));
    ASSERT_EQ(plan.batches.size(), 1u);   // all shapes, one run across layers

    NullPainter np;
    np.begin_frame();
    RenderTarget rt(64, 32);
    np.render(c, rt);
    EXPECT_EQ(np.stats().commands, 4);
    EXPECT_EQ(np.stats().draw_calls, 1);
    Image shot = np.capture();
    EXPECT_EQ(shot.width(), 64);
    EXPECT_EQ(shot.height(), 32);
    auto s = np.render_to_window(c, 1366, 768);
    // 1366 / 640 and 768 / 360 are both about 2.13, so the scale drops to the whole step 2 and the
    // picture is 640 * 2 = 1280 wide.
    EXPECT_EQ(s.scale, 2.0);
    EXPECT_EQ(np.capture().width(), 1280);
    // Draw calls add up over the renders of a frame, one from each here; begin_frame() zeroes them
    // while frames keeps counting.
    EXPECT_EQ(np.stats().draw_calls, 2);
    np.begin_frame();
    EXPECT_EQ(np.stats().draw_calls, 0);
    EXPECT_EQ(np.stats().frames, 2);
}
