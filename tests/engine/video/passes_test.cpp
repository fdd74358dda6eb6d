// Layers that follow the camera, canvas groups and render passes, as a
// painter sees them: which requests each pass draws, into which target,
// over which picture, and what a group becomes.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/video/camera.hpp"
#include "engine/video/canvas.hpp"
#include "engine/video/draw_geometry.hpp"
#include "engine/video/draw_plan.hpp"
#include "engine/video/frame_renderer.hpp"
#include "engine/video/null_painter.hpp"
#include "engine/video/shader.hpp"
#include "engine/video/texture.hpp"

using namespace eng;

namespace {

// A painter that writes down each render it is asked for.
struct Call {
    int first, last;
    const RenderTarget* target;
    const RenderTarget* under;
    const RenderTarget* screen;
    bool clear;
    ScreenFilter filter;
    std::vector<int> layers;   // of the requests it drew, in order
};

class RecordingPainter : public NullPainter {
public:
    std::vector<Call> calls;
    void render(const Canvas& c, RenderTarget& t, const RenderOptions& o = {}) override {
        NullPainter::render(c, t, o);
        Call k{o.first_layer, o.last_layer, &t, o.under, o.screen, o.clear, o.screen_filter, {}};
        for (uint32_t i : last_plan().order) k.layers.push_back(c.commands()[i].layer);
        calls.push_back(k);
    }
};

void on(Canvas& c, int layer, int n = 1) {
    c.set_layer(layer);
    for (int i = 0; i < n; ++i) c.rect(Rect2(i, 0, 1, 1), Color());
}

}  // namespace

TEST(LayerViews, CameraLayersDrawUnderTheCameraAndScreenLayersInCanvasPixels) {
    Camera2D cam;
    cam.set_position({420, 280});   // the view's corner at (100, 100)
    Canvas c;
    c.set_layer_view(0, LayerView::Camera);
    c.set_layer_view(3, LayerView::Camera);
    c.set_layer_view(5, LayerView::Screen);
    c.set_camera(cam.transform());
    c.set_layer(0);
    c.rect(Rect2(110, 100, 4, 4), Color());
    c.set_layer(5);
    c.rect(Rect2(10, 0, 4, 4), Color());
    c.set_layer(7);   // Keep: the screen view of the layer before it stays
    c.rect(Rect2(10, 0, 4, 4), Color());
    c.set_layer(3);
    c.rect(Rect2(110, 100, 4, 4), Color());
    const auto& k = c.commands();
    ASSERT_EQ(k.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(k[i].xform.apply(k[i].rect.pos), Vec2(10, 0)) << i;
    EXPECT_EQ(k[0].view, cam.transform());
    EXPECT_TRUE(k[1].view.is_identity());

    // The camera moves between frames; the table and the camera outlive clear().
    cam.set_position({430, 280});
    c.set_camera(cam.transform());   // on camera layer 3: applies at once
    c.rect(Rect2(110, 100, 4, 4), Color());
    EXPECT_EQ(c.commands().back().xform.apply({110, 100}), Vec2(0, 0));
    c.clear();
    c.set_layer(3);
    c.rect(Rect2(110, 100, 4, 4), Color());
    EXPECT_EQ(c.commands().back().xform.apply({110, 100}), Vec2(0, 0));
    EXPECT_EQ(c.layer_view(3), LayerView::Camera);
    c.set_layer_view(3, LayerView::Keep);
    EXPECT_EQ(c.layer_view(3), LayerView::Keep);
}

TEST(CanvasGroups, MembersAreMarkedAndTheGroupIsOneCompositeWhereItBegan) {
    auto flat = ShaderProgram::from_source("flat", "", "void main(){}");
    Canvas c;
    c.rect(Rect2(0, 0, 640, 360), Color(0, 1, 0));   // ground
    const int g = c.begin_group(Color(1, 1, 1, 0.5f));
    EXPECT_GT(g, 0);
    c.set_shader(flat);
    c.rect(Rect2(10, 10, 20, 10), Color(0, 0, 0));
    EXPECT_EQ(c.begin_group(), g);   // no nesting: still the same group
    c.polygon({{15, 12}, {40, 12}, {40, 30}}, Color(0, 0, 0));
    c.end_group();
    c.rect(Rect2(50, 5, 10, 10), Color(0, 0, 0));
    c.end_group();
    c.set_shader(nullptr);
    c.rect(Rect2(0, 0, 5, 5), Color(1, 0, 0));       // a sprite over the shadows
    EXPECT_FALSE(c.in_group());
    EXPECT_EQ(c.group_count(), 1);
    const auto& k = c.commands();
    ASSERT_EQ(k.size(), 6u);
    EXPECT_EQ(k[1].kind, DrawKind::Group);
    EXPECT_EQ(k[1].group, g);
    EXPECT_FLOAT_EQ(k[1].color.a, 0.5f);
    for (int i : {2, 3, 4}) EXPECT_EQ(k[size_t(i)].group, g) << i;
    EXPECT_EQ(k[0].group, 0);
    EXPECT_EQ(k[5].group, 0);

    DrawPlan plan;
    plan.build(k);
    ASSERT_EQ(plan.groups.size(), 1u);
    const DrawGroupPlan& gp = plan.groups[0];
    EXPECT_EQ(gp.first_batch, 0u);
    EXPECT_EQ(gp.batch_count, 1u);   // the three members share the flat shader: one run
    // Main runs: ground, the composite, the sprite after it (which may not join the composite).
    EXPECT_EQ(plan.main_first, 1u);
    ASSERT_EQ(plan.batches.size(), 4u);
    EXPECT_EQ(gp.composite_batch, 2u);
    EXPECT_EQ(plan.batches[2].group, g);
    EXPECT_EQ(plan.order, (std::vector<uint32_t>{2, 3, 4, 0, 1, 5}));

    // The composite covers the members' bounds in whole pixels, premultiplied.
    DrawGeometry geo;
    geo.build(k, plan, 640, 360);
    ASSERT_EQ(geo.group_bounds.size(), 1u);
    EXPECT_EQ(geo.group_bounds[0], Rect2(10, 5, 50, 25));
    uint32_t first = geo.idx[geo.batch_first[2]];
    const DrawVertex& v0 = geo.verts[first];
    const DrawVertex& v2 = geo.verts[first + 2];
    EXPECT_FLOAT_EQ(v0.x, 10);
    EXPECT_FLOAT_EQ(v0.y, 5);
    EXPECT_FLOAT_EQ(v2.x, 60);
    EXPECT_FLOAT_EQ(v2.y, 30);
    EXPECT_FLOAT_EQ(v0.u, 10.f / 640);
    EXPECT_FLOAT_EQ(v2.v, 30.f / 360);
    EXPECT_FLOAT_EQ(v0.r, 0.5f);
    EXPECT_FLOAT_EQ(v0.a, 0.5f);

    NullPainter np;
    np.begin_frame();
    RenderTarget rt(640, 360);
    np.render(c, rt);
    EXPECT_EQ(np.stats().draw_calls, 4);
    EXPECT_EQ(np.stats().groups, 1);
}

TEST(CanvasGroups, AnEmptyGroupDrawsNothingAndAGroupBelongsToThePassWhereItBegan) {
    Canvas c;
    c.set_layer(0);
    c.begin_group(Color(1, 1, 1, 0.5f));
    c.end_group();
    c.begin_group(Color(1, 1, 1, 0.5f));
    c.set_layer(12);   // a member on another layer still goes with its group
    c.rect(Rect2(0, 0, 4, 4), Color());
    c.end_group();
    c.set_layer(12);
    c.rect(Rect2(0, 0, 4, 4), Color());
    DrawPlan plan;
    plan.build(c.commands(), INT_MIN, 9);
    ASSERT_EQ(plan.groups.size(), 1u);
    EXPECT_EQ(plan.batches.size(), 2u);   // the member's run and the composite
    EXPECT_EQ(plan.order, (std::vector<uint32_t>{2, 1}));
    plan.build(c.commands(), 10, INT_MAX);
    EXPECT_TRUE(plan.groups.empty());
    EXPECT_EQ(plan.order, (std::vector<uint32_t>{3}));

    // clear() ends an open group and starts the ids again.
    c.begin_group();
    c.clear();
    EXPECT_FALSE(c.in_group());
    EXPECT_EQ(c.begin_group(), 1);
}

TEST(FramePasses, WorldThenScreenDrawEachRangeIntoItsTargetInOrder) {
    RecordingPainter p;
    FrameRenderer fr(FrameRenderer::world_then_screen());
    Canvas c;
    on(c, 10);   // recorded out of order: the HUD first
    on(c, 0, 2);
    on(c, 2);
    on(c, 1);
    on(c, 5);
    on(c, 100);
    on(c, 97);
    p.begin_frame();
    const RenderTarget& pic = fr.render(p, c, 2, Color(0, 0, 0, 1));
    EXPECT_EQ(fr.drawn(), (std::vector<std::string>{"world", "world_fx", "screen", "film"}));
    ASSERT_EQ(p.calls.size(), 4u);
    const RenderTarget* world = fr.target("world");
    const RenderTarget* fx = fr.target("world_fx");
    ASSERT_TRUE(world && fx);
    EXPECT_NE(world, fx);
    EXPECT_EQ(world->width(), 1280);
    EXPECT_EQ(world->height(), 720);
    // world: cleared, layers 0 and 1 only.
    EXPECT_EQ(p.calls[0].layers, (std::vector<int>{0, 0, 1}));
    EXPECT_TRUE(p.calls[0].clear);
    EXPECT_EQ(p.calls[0].under, nullptr);
    // world_fx: its own target over the world, which post-processing reads.
    EXPECT_EQ(p.calls[1].layers, (std::vector<int>{2, 5}));
    EXPECT_EQ(p.calls[1].target, fx);
    EXPECT_EQ(p.calls[1].under, world);
    EXPECT_EQ(p.calls[1].screen, world);
    EXPECT_EQ(p.calls[1].filter, ScreenFilter::Linear);
    // screen and film: on in the same picture, no clear; films read it with mipmaps.
    EXPECT_EQ(p.calls[2].layers, (std::vector<int>{10}));
    EXPECT_EQ(p.calls[2].target, fx);
    EXPECT_FALSE(p.calls[2].clear);
    EXPECT_EQ(p.calls[3].layers, (std::vector<int>{97, 100}));
    EXPECT_EQ(p.calls[3].filter, ScreenFilter::Mipmaps);
    EXPECT_EQ(p.calls[3].screen, nullptr);   // a copy of the picture so far
    EXPECT_EQ(&pic, fx);
    EXPECT_EQ(fr.final_target(), fx);
    EXPECT_EQ(p.stats().renders, 4);
}

TEST(FramePasses, EmptyPassesAreSkippedButAFrameAlwaysEndsInAPicture) {
    struct Case {
        const char* what;
        std::vector<int> layers;
        std::vector<std::string> drawn;
        const char* final_of;
    };
    const Case cases[] = {
        {"a HUD alone", {10, 50}, {"screen"}, "screen"},
        {"the world without effects", {0, 1, 3, 10}, {"world", "world_fx", "screen"}, "world_fx"},
        {"the world and the HUD", {0, 10}, {"world", "screen"}, "world"},
        {"effects over no world", {2}, {"world_fx"}, "world_fx"},
        {"nothing at all", {}, {"film"}, "film"},
    };
    for (const auto& cs : cases) {
        RecordingPainter p;
        FrameRenderer fr(FrameRenderer::world_then_screen());
        Canvas c;
        for (int l : cs.layers) on(c, l);
        fr.render(p, c, 1, Color(0, 0, 0, 1));
        EXPECT_EQ(fr.drawn(), cs.drawn) << cs.what;
        EXPECT_EQ(fr.final_target(), fr.target(cs.final_of)) << cs.what;
        ASSERT_TRUE(fr.final_target()) << cs.what;
        EXPECT_EQ(fr.final_target()->width(), 640) << cs.what;
        // With nothing before it a pass clears, whatever its start.
        EXPECT_TRUE(p.calls.front().clear) << cs.what;
        EXPECT_EQ(p.calls.front().under, nullptr) << cs.what;
    }
    // A continuing pass with no picture before it is skipped with the others:
    // "a HUD alone" drew into the screen pass's own target.
    FrameRenderer fr(FrameRenderer::world_then_screen());
    RecordingPainter p;
    Canvas c;
    on(c, 10);
    fr.render(p, c, 3, Color());
    EXPECT_EQ(fr.target("world"), nullptr);
    EXPECT_EQ(fr.final_target()->width(), 1920);
    EXPECT_EQ(fr.scale(), 3);
}

TEST(FramePasses, OnePassDrawsTheCanvasAsItIs) {
    RecordingPainter p;
    FrameRenderer fr;
    Canvas c;
    on(c, 100);
    on(c, -3);
    on(c, 10);
    fr.render(p, c, 0, Color());   // a scale below 1 is 1
    ASSERT_EQ(p.calls.size(), 1u);
    EXPECT_EQ(p.calls[0].layers, (std::vector<int>{-3, 10, 100}));
    EXPECT_EQ(fr.final_target()->width(), 640);
    fr.set_passes({});   // no passes: one pass of everything
    EXPECT_EQ(fr.passes().size(), 1u);
}
