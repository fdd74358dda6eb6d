/*
 * Checks that a Canvas stamps drawing requests with the state in force when they are recorded:
 * transform, clip, modulate colour and layer. The tests push or set state, issue requests, then
 * read the resulting DrawCmd entries back from commands(). Nothing is painted, so no painter is
 * involved.
 */
#include "engine/video/canvas.hpp"

#include <gtest/gtest.h>

#include "engine/video/camera.hpp"
#include "engine/video/texture.hpp"

using namespace eng;

TEST(Canvas, TransformStackComposesAndPopsBackToTheView) {
    Canvas c;
    Camera2D cam;
    // The view is 640x360 and centred on the position: 420 - 320 and 280 - 180 both give 100.
    cam.set_position({420, 280});   // top-left at (100, 100)
    c.set_view(cam.transform());
    c.push_transform(Transform2D::translate({10, 0}));
    c.push_transform(Transform2D::scale({2, 2}));
    c.rect(Rect2(1, 1, 4, 4), Color());
    const DrawCmd& d = c.commands().back();
    // The last transform pushed applies first: (1, 1) scales to (2, 2), moves to (12, 2), and the
    // view takes it to (-88, -98).
    Vec2 p = d.xform.apply({1, 1});
    EXPECT_DOUBLE_EQ(p.x, 10 + 2 - 100);
    EXPECT_DOUBLE_EQ(p.y, 2 - 100);
    EXPECT_EQ(d.view, cam.transform());
    Vec2 world = d.view.inverse().apply(p);
    EXPECT_DOUBLE_EQ(world.x, 12);
    c.pop_transform();
    c.pop_transform();
    c.pop_transform();   // extra pops stop at the view
    EXPECT_EQ(c.transform(), cam.transform());
    c.clear();
    EXPECT_TRUE(c.transform().is_identity());
    EXPECT_TRUE(c.commands().empty());
}

TEST(Canvas, ClipsIntersectInCanvasPixelsAndModulateMultiplies) {
    Canvas c;
    c.push_transform(Transform2D::translate({100, 50}));
    c.push_clip(Rect2(0, 0, 200, 100));       // canvas (100,50)-(300,150)
    c.push_clip(Rect2(150, -20, 100, 100));   // canvas (250,30)-(350,130)
    c.push_modulate(Color(0.5f, 1, 1, 1));
    c.push_modulate(Color(1, 1, 1, 0.5f));
    c.rect(Rect2(0, 0, 1, 1), Color(1, 0.5f, 1, 1));
    const DrawCmd& d = c.commands().back();
    EXPECT_TRUE(d.clipped);
    // x runs from the larger left edge 250 to the smaller right edge 300, y from 50 to 130, hence
    // 50 by 80.
    EXPECT_EQ(d.clip, Rect2(250, 50, 50, 80));
    EXPECT_EQ(d.color, Color(0.5f, 0.5f, 1, 0.5f));
    c.pop_clip();
    c.pop_modulate();
    c.rect(Rect2(0, 0, 1, 1), Color());
    EXPECT_EQ(c.commands().back().clip, Rect2(100, 50, 200, 100));
    EXPECT_EQ(c.commands().back().color, Color(0.5f, 1, 1, 1));
    // One clip and one modulate are left by now, so the second pop of each meets an empty stack
    // and must change nothing.
    c.pop_clip();
    c.pop_clip();
    c.pop_modulate();
    c.pop_modulate();
    c.rect(Rect2(0, 0, 1, 1), Color());
    EXPECT_FALSE(c.commands().back().clipped);
    EXPECT_EQ(c.commands().back().color, Color());
    // Disjoint clips leave an empty rectangle, not a negative one.
    c.push_clip(Rect2(0, 0, 10, 10));
    // The translation still applies: this clip is canvas (20, -30)-(25, -25), which misses (100,
    // 50)-(110, 60) on both axes.
    c.push_clip(Rect2(-80, -80, 5, 5));
    EXPECT_EQ(c.clip_rect().size, Vec2(0, 0));
}

TEST(Canvas, RequestsKeepLayerShaderAndTheirOwnFields) {
    Canvas c;
    auto tex = Texture::from_image(Image(8, 4), "t");
    c.set_layer(3);
    c.texture(tex, {5, 6}, Color(1, 0, 0, 1));
    c.set_layer(-1);
    c.texture_rect(tex, Rect2(0, 0, 16, 8), Rect2(2, 0, 4, 4), Color(), true, false);
    c.polygon({{0, 0}, {1, 0}}, Color());       // fewer than three points: dropped
    c.texture(nullptr, {0, 0});                  // no texture: dropped
    c.circle({3, 4}, 9, Color());
    c.glyph(tex, Rect2(1, 2, 8, 10), Rect2(0, 0, 8, 10), Color(), U'A');
    ASSERT_EQ(c.commands().size(), 4u);
    const auto& k = c.commands();
    EXPECT_EQ(k[0].layer, 3);
    EXPECT_EQ(k[0].rect, Rect2(5, 6, 8, 4));
    EXPECT_EQ(k[0].src, Rect2(0, 0, 8, 4));
    EXPECT_EQ(k[1].layer, -1);
    EXPECT_TRUE(k[1].flip_h);
    EXPECT_EQ(k[2].kind, DrawKind::Circle);
    // A circle keeps its radius in the width field.
    EXPECT_EQ(k[2].width, 9);
    EXPECT_EQ(k[3].glyph, U'A');
}
