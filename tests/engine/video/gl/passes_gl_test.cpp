// Groups, atlases and render passes with real pixels: overlapping shadows in
// a group darken once, an atlas sprite draws exactly like its own texture,
// post-processing reads the world pass and leaves the screen layers alone,
// and the film pass reads the picture through mipmaps.
#include "build_paths.hpp"
#include <gtest/gtest.h>

#include "engine/video/atlas.hpp"
#include "engine/video/canvas.hpp"
#include "engine/video/frame_renderer.hpp"
#include "engine/video/render_target.hpp"
#include "engine/video/shader.hpp"
#include "engine/video/texture.hpp"
#include "support/gl_fixture.hpp"

using namespace eng;

namespace {

std::string shaders_dir() { return std::string(ISLES_SOURCE_DIR) + "/shaders"; }

Image checker(int w, int h, uint32_t a, uint32_t b) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.set_rgba(x, y, ((x + y) & 1) ? a : b);
    return img;
}

}  // namespace

TEST_F(GLTest, OverlappingShadowsInAGroupDarkenOnce) {
    auto flat = ShaderProgram::load(shaders_dir(), "flat_shadow");
    ASSERT_TRUE(flat);
    Canvas c(64, 36);
    RenderTarget rt(64, 36);
    c.rect(Rect2(0, 0, 64, 36), Color(1, 1, 1));
    // In a group at 0.5: two shadows that overlap in x 20..30.
    c.begin_group(Color(1, 1, 1, 0.5f));
    c.set_shader(flat);
    c.rect(Rect2(10, 5, 20, 10), Color(0, 0, 0));
    c.polygon({{20, 5}, {40, 5}, {40, 15}, {20, 15}}, Color(0, 0, 0));
    c.set_shader(nullptr);
    c.end_group();
    // Outside a group, the same two at 0.5 each: the overlap is darker.
    c.rect(Rect2(10, 20, 20, 10), Color(0, 0, 0, 0.5f));
    c.rect(Rect2(20, 20, 20, 10), Color(0, 0, 0, 0.5f));
    painter->render(c, rt, {true, Color(0, 0, 0, 1)});
    Image img = painter->capture();
    const uint32_t HALF = 0x808080ff;
    EXPECT_TRUE(px_near(img, 12, 8, HALF, 2));
    EXPECT_TRUE(px_near(img, 25, 8, HALF, 2));   // the overlap: one darkening
    EXPECT_TRUE(px_near(img, 38, 8, HALF, 2));
    EXPECT_TRUE(px_near(img, 45, 8, 0xffffffff));
    EXPECT_TRUE(px_near(img, 12, 22, HALF, 2));
    EXPECT_TRUE(px_near(img, 25, 22, 0x404040ff, 2));   // two darkenings without the group
    EXPECT_EQ(painter->stats().groups, 1);

    // The next frame reuses the group's picture: what was drawn there before is gone.
    painter->begin_frame();
    Canvas d(64, 36);
    d.rect(Rect2(0, 0, 64, 36), Color(1, 1, 1));
    d.begin_group(Color(1, 1, 1, 0.5f));
    d.rect(Rect2(50, 25, 4, 4), Color(0, 0, 0));
    d.end_group();
    painter->render(d, rt, {true, Color(0, 0, 0, 1)});
    img = painter->capture();
    EXPECT_TRUE(px_near(img, 25, 8, 0xffffffff));
    EXPECT_TRUE(px_near(img, 51, 26, HALF, 2));
}

TEST_F(GLTest, GroupPicturesKeepStraightColourOverTransparencyAndFollowTheScale) {
    // A half-transparent red member over nothing, composed at full strength,
    // must come out as half red, not darkened toward black.
    Canvas c(32, 18);
    RenderTarget rt(64, 36);   // drawn at twice the canvas size
    c.rect(Rect2(0, 0, 32, 18), Color(0, 0, 1));
    c.begin_group(Color(1, 1, 1, 1));
    c.rect(Rect2(4, 4, 8, 8), Color(1, 0, 0, 0.5f));
    c.end_group();
    c.begin_group(Color(1, 1, 1, 0.5f));
    c.rect(Rect2(20, 4.5, 3, 2), Color(0, 1, 0));   // half a canvas pixel down: whole target pixels
    c.end_group();
    painter->render(c, rt, {true, Color(0, 0, 0, 1)});
    Image img = painter->capture();
    EXPECT_TRUE(px_near(img, 10, 10, 0x800080ff, 2));
    EXPECT_TRUE(px_near(img, 41, 9, 0x008080ff, 2));
    EXPECT_TRUE(px_near(img, 41, 8, 0x0000ffff));
    EXPECT_TRUE(px_near(img, 45, 12, 0x008080ff, 2));
    EXPECT_TRUE(px_near(img, 46, 9, 0x0000ffff));
}

TEST_F(GLTest, AtlasSpritesDrawExactlyLikeTheirOwnTexturesMirroredAndScaled) {
    // Neighbours of strong colours on the page would show if anything bled.
    Image sprite = checker(5, 4, 0x336699ff, 0xffcc00ff);
    sprite.set_rgba(0, 0, 0x00000000);
    AtlasIndex a = AtlasIndex::build({{"n1", Image(5, 4, Color(1, 0, 0, 1))},
                                      {"s", sprite},
                                      {"n2", Image(7, 3, Color(0, 1, 0, 1))}});
    auto view = a.view("s");
    auto own = Texture::from_image(sprite, "s_own");
    ASSERT_TRUE(view);
    auto draw = [&](const std::shared_ptr<Texture>& t) {
        Canvas c(64, 36);
        RenderTarget rt(64, 36);
        c.texture(t, {1, 1});
        c.texture_rect(t, Rect2(10, 1, 15, 12), Rect2(0, 0, 5, 4), Color(), true, false);
        c.texture_rect(t, Rect2(30, 1, 10, 8), Rect2(1, 1, 3, 2), Color(1, 1, 1, 0.5f), false, true);
        c.push_transform(Transform2D::translate({50, 20}) * Transform2D::rotate(0.3));
        c.texture(t, {0, 0});
        c.pop_transform();
        painter->render(c, rt, {true, Color(0, 0, 0, 1)});
        return painter->capture();
    };
    Image want = draw(own), got = draw(view);
    ASSERT_EQ(want.width(), got.width());
    int diff = 0;
    for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 64; ++x) diff += !px_near(got, x, y, want.rgba(x, y));
    EXPECT_EQ(diff, 0);
    // Two sprites of the page in one run.
    Canvas c(64, 36);
    RenderTarget rt(64, 36);
    c.texture(a.view("n1"), {0, 0});
    c.texture(view, {10, 0});
    c.texture(a.view("n2"), {20, 0});
    painter->begin_frame();
    painter->render(c, rt);
    EXPECT_EQ(painter->stats().draw_calls, 1);
}

TEST_F(GLTest, AShaderGivenAnAtlasSpriteAsSamplerSeesTheSpriteAlone) {
    auto uni = ShaderProgram::load(shaders_dir(), "test_uniforms");
    ASSERT_TRUE(uni);
    // The mask sprite is 1x1 half red; the page around it is full green.
    AtlasIndex a = AtlasIndex::build({{"big", Image(30, 30, Color(0, 1, 0, 1))}, {"mask", Image(1, 1, Color(0.5f, 0, 0, 1))}});
    uni->set_sampler("u_mask", a.view("mask"));
    uni->set_int("u_pick", 0);
    uni->set_float_array("u_gain", {0.f, 0.f, 2.f});
    uni->set_vec4_array("u_cols", {{1, 0, 0, 1}, {0, 0, 0, 1}});
    uni->set_vec4("u_scale", 1, 1, 1, 1);
    uni->set_vec2("u_off", Vec2(-100, 0));
    uni->set_vec3("u_add", 0, 0, 0);   // the program may keep values from an earlier draw
    uni->set_vec2_array("u_pair", {{0, 0}, {0, 0}});
    uni->set_vec3_array("u_trip", {{0, 0, 0}, {0, 0, 0}});
    Canvas c(16, 16);
    RenderTarget rt(16, 16);
    c.set_shader(uni);
    c.rect(Rect2(0, 0, 16, 16), Color());
    painter->render(c, rt, {true, Color(0, 0, 0, 1)});
    Image img = painter->capture();
    // cols[0] * gain[2] * mask.r = 1.0 red: the mask's own texel, not the page's centre.
    EXPECT_TRUE(px_near(img, 8, 8, 0xff0000ff, 2));
    EXPECT_TRUE(a.view("mask")->in_atlas());   // the sprite itself stays on its page
}

TEST_F(GLTest, PostProcessingReadsTheWorldPassAndTheScreenLayersStayAsDrawn) {
    auto invert = ShaderProgram::load(shaders_dir(), "test_invert");
    ASSERT_TRUE(invert);
    invert->set_float("u_amount", 1.0f);
    FrameRenderer fr(FrameRenderer::world_then_screen());
    Canvas c(64, 36);
    c.set_layer_view(0, LayerView::Camera);
    c.set_layer_view(2, LayerView::Screen);
    c.set_layer_view(3, LayerView::Camera);
    c.set_layer_view(10, LayerView::Screen);
    c.set_camera(Transform2D::translate({-100, 0}));
    c.set_layer(0);
    c.rect(Rect2(100, 0, 32, 36), Color(1, 0, 0));   // world x 100: canvas x 0
    c.set_layer(2);
    c.set_shader(invert);
    c.rect(Rect2(0, 0, 64, 36), Color());            // the whole picture, inverted
    c.set_shader(nullptr);
    c.set_layer(3);
    c.rect(Rect2(140, 0, 4, 4), Color(0, 0, 1));     // after the post: not inverted
    c.set_layer(10);
    c.rect(Rect2(0, 30, 8, 6), Color(1, 1, 0));      // HUD
    const RenderTarget& pic = fr.render(*painter, c, 2, Color(0, 0, 0, 1));
    EXPECT_EQ(pic.width(), 128);
    Image img = painter->capture(pic);
    EXPECT_TRUE(px_near(img, 10, 10, 0x00ffffff));   // red world, inverted
    EXPECT_TRUE(px_near(img, 100, 20, 0xffffffff));  // black world, inverted
    EXPECT_TRUE(px_near(img, 81, 1, 0x0000ffff));    // layer 3 over the post
    EXPECT_TRUE(px_near(img, 2, 62, 0xffff00ff));    // the HUD
    EXPECT_EQ(painter->stats().screen_copies, 0);    // the world pass was read, not copied
    EXPECT_EQ(fr.drawn(), (std::vector<std::string>{"world", "world_fx", "screen"}));
}

TEST_F(GLTest, TheFilmPassReadsThePictureUnderItThroughMipmaps) {
    // Level 3 of a 64x36 checkerboard of black and white is an even grey.
    auto blur = ShaderProgram::from_source("mip_probe", "", R"(
in vec2 v_screen_uv;
uniform sampler2D u_screen;
out vec4 frag_color;
void main() { frag_color = vec4(textureLod(u_screen, v_screen_uv, 3.0).rgb, 1.0); }
)");
    FrameRenderer fr(FrameRenderer::world_then_screen());
    Canvas c(64, 36);
    c.set_layer(0);
    for (int y = 0; y < 36; ++y)
        for (int x = y & 1; x < 64; x += 2) c.rect(Rect2(x, y, 1, 1), Color(1, 1, 1));
    c.set_layer(97);
    c.set_shader(blur);
    c.rect(Rect2(0, 0, 32, 36), Color());
    const RenderTarget& pic = fr.render(*painter, c, 1, Color(0, 0, 0, 1));
    Image img = painter->capture(pic);
    EXPECT_TRUE(px_near(img, 16, 16, 0x808080ff, 6));
    EXPECT_TRUE(px_near(img, 40, 16, 0xffffffff) || px_near(img, 40, 16, 0x000000ff));   // untouched
    EXPECT_EQ(painter->stats().screen_copies, 1);
}
