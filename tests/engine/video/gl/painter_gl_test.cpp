#include "build_paths.hpp"
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/image/index_file.hpp"
#include "engine/video/canvas.hpp"
#include "engine/video/render_target.hpp"
#include "engine/video/shader.hpp"
#include "engine/video/texture.hpp"
#include "support/gl_fixture.hpp"

using namespace eng;

namespace {

constexpr uint32_t BLUE = 0x0000ffff, RED = 0xff0000ff, GREEN = 0x00ff00ff, WHITE = 0xffffffff,
                   BLACK = 0x000000ff, YELLOW = 0xffff00ff;

std::string shaders_dir() { return std::string(ISLES_SOURCE_DIR) + "/shaders"; }

// 4x2 texture with a different colour in every pixel.
std::shared_ptr<Texture> four_by_two() {
    Image img(4, 2);
    const uint32_t px[8] = {0xff0000ff, 0x00ff00ff, 0x0000ffff, 0xffffffff,
                            0x800000ff, 0x008000ff, 0x000080ff, 0x00000000};
    for (int i = 0; i < 8; ++i) img.set_rgba(i % 4, i / 4, px[i]);
    return Texture::from_image(img, "four_by_two");
}

}  // namespace

TEST_F(GLTest, RectanglesFillExactPixelsBlendClipAndOutline) {
    Canvas c(64, 36);
    RenderTarget rt(64, 36);
    c.rect(Rect2(2, 3, 10, 5), Color(1, 0, 0));
    c.rect(Rect2(20, 0, 8, 8), Color(1, 1, 1));
    c.rect(Rect2(20, 0, 8, 8), Color(0, 0, 0, 0.5f));   // half black over white
    c.push_clip(Rect2(40, 10, 4, 4));
    c.rect(Rect2(30, 0, 34, 36), Color(0, 1, 0));        // only the clip shows
    c.pop_clip();
    c.rect_outline(Rect2(50, 20, 6, 6), Color(1, 1, 0), 1);
    c.set_layer(-1);
    c.rect(Rect2(0, 0, 64, 36), Color(0, 0, 1));          // background, drawn first by layer
    painter->render(c, rt, {true, Color(0, 0, 0, 1)});
    Image img = painter->capture();
    ASSERT_EQ(img.width(), 64);
    ASSERT_EQ(img.height(), 36);
    EXPECT_TRUE(px_near(img, 2, 3, RED));     // top-left pixel of the rectangle, top row first
    EXPECT_TRUE(px_near(img, 11, 7, RED));    // bottom-right pixel
    EXPECT_TRUE(px_near(img, 12, 7, BLUE));
    EXPECT_TRUE(px_near(img, 11, 8, BLUE));
    EXPECT_TRUE(px_near(img, 1, 3, BLUE));
    EXPECT_TRUE(px_near(img, 2, 2, BLUE));
    EXPECT_TRUE(px_near(img, 24, 4, 0x808080ff, 2));
    EXPECT_TRUE(px_near(img, 40, 10, GREEN));
    EXPECT_TRUE(px_near(img, 43, 13, GREEN));
    EXPECT_TRUE(px_near(img, 39, 10, BLUE));
    EXPECT_TRUE(px_near(img, 44, 13, BLUE));
    EXPECT_TRUE(px_near(img, 40, 14, BLUE));
    EXPECT_TRUE(px_near(img, 50, 20, YELLOW));
    EXPECT_TRUE(px_near(img, 55, 25, YELLOW));
    EXPECT_TRUE(px_near(img, 52, 25, YELLOW));
    EXPECT_TRUE(px_near(img, 51, 21, BLUE));   // inside the outline
    EXPECT_TRUE(px_near(img, 56, 25, BLUE));
    // Background shape first (layer -1), then every shape in one run, the clipped one apart.
    EXPECT_EQ(painter->stats().draw_calls, 3);
}

TEST_F(GLTest, PolygonsFillConcaveOutlinesAndLinesAndCircles) {
    Canvas c(64, 36);
    RenderTarget rt(64, 36);
    // An L: the notch at the top right must stay empty.
    c.polygon({{0, 0}, {10, 0}, {10, 20}, {30, 20}, {30, 30}, {0, 30}}, Color(0, 1, 0));
    c.line({40, 5.5}, {60, 5.5}, Color(1, 1, 1), 1);
    c.circle({50, 25}, 6, Color(1, 0, 0));
    painter->render(c, rt, {true, Color(0, 0, 0, 1)});
    Image img = painter->capture();
    EXPECT_TRUE(px_near(img, 1, 1, GREEN));
    EXPECT_TRUE(px_near(img, 9, 19, GREEN));
    EXPECT_TRUE(px_near(img, 29, 29, GREEN));
    EXPECT_TRUE(px_near(img, 20, 10, BLACK));   // the notch
    EXPECT_TRUE(px_near(img, 11, 19, BLACK));
    EXPECT_TRUE(px_near(img, 31, 25, BLACK));
    EXPECT_TRUE(px_near(img, 45, 5, WHITE));
    EXPECT_TRUE(px_near(img, 45, 4, BLACK));
    EXPECT_TRUE(px_near(img, 45, 6, BLACK));
    EXPECT_TRUE(px_near(img, 50, 25, RED));
    EXPECT_TRUE(px_near(img, 54, 25, RED));
    EXPECT_TRUE(px_near(img, 50, 30, RED));
    EXPECT_TRUE(px_near(img, 55, 30, BLACK));   // outside the disc, inside its box
    EXPECT_EQ(painter->stats().draw_calls, 1);
}

TEST_F(GLTest, SpritesSampleNearestWithFlipTintAndTransform) {
    auto tex = four_by_two();
    Canvas c(64, 36);
    RenderTarget rt(64, 36);
    c.texture(tex, {1, 1});                                                     // as is
    c.texture_rect(tex, Rect2(10, 1, 8, 4), Rect2(0, 0, 4, 2), Color(), true, false);   // 2x, flipped h
    c.texture_rect(tex, Rect2(20, 1, 4, 2), Rect2(0, 0, 4, 2), Color(1, 0.5f, 1, 1), false, true);
    c.push_transform(Transform2D::translate({30, 10}) * Transform2D::scale({3, 3}));
    c.texture_rect(tex, Rect2(0, 0, 2, 1), Rect2(1, 0, 2, 1), Color());        // src region
    c.pop_transform();
    c.rect(Rect2(0, 20, 4, 4), Color(1, 1, 0));   // a shape among sprites joins their run
    painter->render(c, rt, {true, Color(0, 0, 0, 1)});
    Image img = painter->capture();
    const Image& src = tex->image();
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_TRUE(px_near(img, 1 + x, 1 + y, src.rgba(x, y) | 0xff)) << "plain " << x << "," << y;
    EXPECT_TRUE(px_near(img, 4, 2, BLACK));   // the transparent texel lets the clear colour through
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            uint32_t want = src.rgba(3 - x / 2, y / 2);
            if ((want & 0xff) == 0) want = BLACK;
            EXPECT_TRUE(px_near(img, 10 + x, 1 + y, want)) << "flip_h " << x << "," << y;
        }
    // Flipped vertically and tinted: the bottom row comes first, green halved.
    EXPECT_TRUE(px_near(img, 20, 1, 0x800000ff));
    EXPECT_TRUE(px_near(img, 21, 1, 0x004000ff));
    EXPECT_TRUE(px_near(img, 21, 2, 0x008000ff));
    EXPECT_TRUE(px_near(img, 23, 2, 0xff80ffff));
    // Source region (1,0)-(3,1) at 3x from (30,10).
    EXPECT_TRUE(px_near(img, 30, 10, GREEN));
    EXPECT_TRUE(px_near(img, 32, 12, GREEN));
    EXPECT_TRUE(px_near(img, 33, 10, BLUE));
    EXPECT_TRUE(px_near(img, 35, 12, BLUE));
    EXPECT_TRUE(px_near(img, 36, 10, BLACK));
    EXPECT_TRUE(px_near(img, 30, 13, BLACK));
    EXPECT_TRUE(px_near(img, 2, 22, YELLOW));
    EXPECT_EQ(painter->stats().draw_calls, 1);
}

TEST_F(GLTest, ShaderEffectReadsThePictureAndEveryUniformKindArrives) {
    std::string err;
    auto invert = ShaderProgram::load(shaders_dir(), "test_invert", &err);
    ASSERT_TRUE(invert) << err;
    ASSERT_TRUE(painter->prepare(*invert)) << painter->last_error();
    invert->set_float("u_amount", 1.0f);

    Canvas c(64, 36);
    RenderTarget rt(64, 36);
    c.rect(Rect2(0, 0, 32, 36), Color(1, 0, 0));
    c.rect(Rect2(32, 0, 32, 36), Color(0, 0.25f, 1));
    c.set_shader(invert);
    c.rect(Rect2(16, 10, 32, 10), Color());   // straddles both halves
    c.set_shader(nullptr);
    painter->render(c, rt, {true, Color(0, 0, 0, 1)});
    Image img = painter->capture();
    EXPECT_TRUE(px_near(img, 15, 15, RED));
    EXPECT_TRUE(px_near(img, 16, 15, 0x00ffffff));   // inverted red
    EXPECT_TRUE(px_near(img, 47, 19, 0xffbf00ff, 2)); // inverted (0, 64, 255)
    EXPECT_TRUE(px_near(img, 48, 15, 0x0040ffff, 2));
    EXPECT_TRUE(px_near(img, 20, 9, RED));
    EXPECT_EQ(painter->stats().screen_copies, 1);

    auto uni = ShaderProgram::load(shaders_dir(), "test_uniforms", &err);
    ASSERT_TRUE(uni) << err;
    ASSERT_TRUE(painter->prepare(*uni)) << painter->last_error();
    Image mask_img(1, 1, Color(0.5f, 0, 0, 1));
    uni->set_sampler("u_mask", Texture::from_image(mask_img));
    uni->set_int("u_pick", 1);
    uni->set_float_array("u_gain", {0.f, 0.f, 2.f});
    uni->set_vec4_array("u_cols", {{1, 0, 0, 1}, {0.25f, 0.5f, 0.125f, 1}});
    uni->set_vec3("u_add", 0, 0, 0.5f);
    uni->set_vec2("u_off", Vec2(100, 0));
    uni->set_vec4("u_scale", 1, 1, 1, 1);
    uni->set_vec2_array("u_pair", {{0.5f, 0.f}, {0.f, 0.25f}});
    uni->set_vec3_array("u_trip", {{0.5f, 0.5f, 0.5f}, {0.f, 0.f, 0.25f}});
    auto tex = four_by_two();
    Canvas d(64, 36);
    // The camera view moves the world by 90: world x < 100 is canvas x < 10.
    d.set_view(Transform2D::translate({-90, 0}));
    d.set_shader(uni);
    d.texture_rect(tex, Rect2(90, 0, 40, 10), Rect2(0, 0, 4, 1), Color());
    painter->render(d, rt, {true, Color(0, 0, 0, 1)});
    img = painter->capture();
    // (mask 0.5 * gain 2 * cols[1] + (0, 0, 0.5)) * scale + (pair[1].y, trip[1].z, 0)
    EXPECT_TRUE(px_near(img, 20, 5, 0x80bfa0ff, 2));
    EXPECT_TRUE(px_near(img, 5, 5, RED));   // left of world x 100: the first texel
}

TEST_F(GLTest, CustomVertexStageAndBrokenShaderFallsBackToSprites) {
    auto wave = ShaderProgram::load(shaders_dir(), "test_wave");
    ASSERT_TRUE(wave);
    wave->set_float("u_shift", 10.f);
    auto broken = ShaderProgram::from_source("broken", "", "this is not glsl");
    Canvas c(64, 36);
    RenderTarget rt(64, 36);
    c.set_shader(wave);
    c.rect(Rect2(0, 0, 4, 4), Color(0, 1, 0));
    c.set_shader(broken);
    c.rect(Rect2(0, 20, 4, 4), Color(1, 0, 0));
    painter->render(c, rt, {true, Color(0, 0, 0, 1)});
    EXPECT_NE(painter->last_error().find("broken"), std::string::npos);
    Image img = painter->capture();
    EXPECT_TRUE(px_near(img, 10, 1, GREEN));
    EXPECT_TRUE(px_near(img, 1, 1, BLACK));
    EXPECT_TRUE(px_near(img, 1, 21, RED));   // drawn plainly rather than lost
}

// A shader that does not build is a SHADER ERROR in the engine log, unless
// the painter's own hook takes it.
TEST_F(GLTest, ShaderFailuresGoToTheLogAsShaderErrorsOrToTheHook) {
    std::vector<log::Entry> logged;
    log::set_sink([&](const log::Entry& e) { logged.push_back(e); });
    // Programs are kept by their source, so each name gets its own broken text.
    auto draw_with = [&](const std::string& name) {
        Canvas c(16, 16);
        RenderTarget rt(16, 16);
        c.set_shader(ShaderProgram::from_source(name, "", "not glsl: " + name));
        c.rect(Rect2(0, 0, 4, 4), Color(1, 0, 0));
        painter->render(c, rt);
    };
    draw_with("bad_logged");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].kind, log::Kind::Shader);
    EXPECT_EQ(logged[0].message.rfind("video: shader bad_logged (fragment): ", 0), 0u) << logged[0].message;
    EXPECT_EQ(painter->last_error_kind(), log::Kind::Shader);

    std::vector<std::string> hooked;
    painter->on_error = [&](const std::string& m) { hooked.push_back(m); };
    draw_with("bad_hooked");
    painter->on_error = nullptr;
    log::set_sink(nullptr);
    EXPECT_EQ(logged.size(), 1u);
    ASSERT_EQ(hooked.size(), 1u);
    EXPECT_NE(hooked[0].find("bad_hooked"), std::string::npos);
}

TEST_F(GLTest, TargetsComposeUprightAndTexturesReuploadOnlyChanges) {
    auto tex = four_by_two();
    RenderTarget world(64, 36);
    Canvas wc(64, 36);
    wc.texture(tex, {0, 0});
    wc.rect(Rect2(0, 30, 64, 6), Color(1, 1, 0));
    painter->render(wc, world, {true, Color(0, 0, 1, 1)});
    EXPECT_EQ(painter->stats().texture_uploads, 1);

    // The world picture stretched 2x into a bigger target keeps its top at the top.
    RenderTarget big(128, 72);
    Canvas bc(64, 36);
    bc.texture(world.texture(), {0, 0});
    painter->render(bc, big);
    Image img = painter->capture();
    ASSERT_EQ(img.width(), 128);
    EXPECT_TRUE(px_near(img, 0, 0, RED));
    EXPECT_TRUE(px_near(img, 1, 1, RED));
    EXPECT_TRUE(px_near(img, 2, 0, GREEN));
    EXPECT_TRUE(px_near(img, 0, 2, 0x800000ff));
    EXPECT_TRUE(px_near(img, 64, 71, YELLOW));
    EXPECT_TRUE(px_near(img, 64, 30, BLUE));
    Image w = painter->capture(world);
    EXPECT_TRUE(px_near(w, 1, 0, GREEN));

    painter->begin_frame();
    tex->update(Image(1, 1, Color(1, 1, 1, 1)), 0, 0);
    painter->render(wc, world);
    EXPECT_EQ(painter->stats().texture_uploads, 0);
    EXPECT_EQ(painter->stats().texture_partial_uploads, 1);
    EXPECT_EQ(painter->stats().texture_bytes, 4);
    w = painter->capture(world);
    EXPECT_TRUE(px_near(w, 0, 0, WHITE));
    EXPECT_TRUE(px_near(w, 1, 0, GREEN));
    painter->begin_frame();
    painter->render(wc, world);
    EXPECT_EQ(painter->stats().texture_partial_uploads + painter->stats().texture_uploads, 0);
}

TEST_F(GLTest, WindowPictureIsLetterboxedAndScaled) {
    // The hidden window is 200x150: a 64x36 canvas fits 3 whole steps (k 3.125).
    Canvas c(64, 36);
    c.rect(Rect2(0, 0, 64, 36), Color(0, 0, 1));
    c.rect(Rect2(0, 0, 1, 1), Color(1, 0, 0));
    c.push_clip(Rect2(60, 30, 4, 6));
    c.rect(Rect2(0, 0, 64, 36), Color(0, 1, 0));
    c.pop_clip();
    StretchResult s = painter->render_to_window(c, 200, 150);
    EXPECT_TRUE(s.integer);
    EXPECT_EQ(s.viewport, (ViewportRect{4, 21, 192, 108}));
    Image img = painter->capture();
    ASSERT_EQ(img.width(), 192);
    ASSERT_EQ(img.height(), 108);
    EXPECT_TRUE(px_near(img, 0, 0, RED));
    EXPECT_TRUE(px_near(img, 2, 2, RED));
    EXPECT_TRUE(px_near(img, 3, 0, BLUE));
    EXPECT_TRUE(px_near(img, 0, 3, BLUE));
    EXPECT_TRUE(px_near(img, 180, 90, GREEN));
    EXPECT_TRUE(px_near(img, 179, 89, BLUE));
    EXPECT_TRUE(px_near(img, 191, 107, GREEN));
}

// A draw-only texture's pixels leave the CPU with the upload and it still
// draws (a later change too); a one-channel mask goes up as GL_R8 and samples
// its value in red, opaque, where the water shader reads it.
TEST_F(GLTest, DrawOnlyTexturesFreeTheirPixelsAndMasksUploadOneByteAPixel) {
    Image pic(4, 2);
    const uint32_t px[8] = {RED, GREEN, BLUE, WHITE, 0x800000ff, 0x008000ff, 0x000080ff, YELLOW};
    for (int i = 0; i < 8; ++i) pic.set_rgba(i % 4, i / 4, px[i]);
    auto drawn = Texture::draw_only(pic, "drawn");
    Image m = Image::one_channel(2, 1);
    m.bytes() = {200, 40};
    auto mask = Texture::from_image(m, "mask");
    Canvas c(64, 36);
    RenderTarget rt(64, 36);
    c.texture(drawn, {1, 1});
    c.texture(mask, {10, 1});
    painter->render(c, rt, {true, Color(0, 0, 0, 1)});
    EXPECT_FALSE(drawn->has_pixels());
    EXPECT_EQ(drawn->width(), 4);
    EXPECT_EQ(painter->stats().texture_bytes, 8 * 4 + 2);
    Image img = painter->capture();
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(px_near(img, 1 + i % 4, 1 + i / 4, px[i])) << i;
    EXPECT_TRUE(px_near(img, 10, 1, 0xc80000ff));
    EXPECT_TRUE(px_near(img, 11, 1, 0x280000ff));

    painter->begin_frame();
    drawn->update(Image(1, 1, Color(1, 1, 1, 1)), 1, 0);
    // Only the changed pixel waits for the GPU, not a canvas of the whole size.
    EXPECT_FALSE(drawn->has_pixels());
    ASSERT_EQ(drawn->patches().size(), 1u);
    painter->render(c, rt, {true, Color(0, 0, 0, 1)});
    EXPECT_TRUE(drawn->patches().empty());
    EXPECT_EQ(painter->stats().texture_partial_uploads, 1);
    EXPECT_FALSE(drawn->has_pixels());
    img = painter->capture();
    EXPECT_TRUE(px_near(img, 1, 1, RED));     // the rest stayed on the GPU
    EXPECT_TRUE(px_near(img, 2, 1, WHITE));
    EXPECT_TRUE(px_near(img, 4, 2, YELLOW));
}

// A picture of few colours held as indices and a palette draws exactly the
// pixels of the RGBA picture it came from, tinted and scaled alike, and
// leaves only its indices on the GPU. A program that samples its texture
// without the palette look-up is told in the log rather than showing
// indices as colours unnoticed.
TEST_F(GLTest, IndexedTexturesDrawExactlyTheirPictureFromAPalette) {
    Image pic(6, 4);
    const uint32_t cols[5] = {0x1d3f5cff, 0x58b548ff, 0xc9a46aff, 0xf6efe080, 0x00000000};
    for (int i = 0; i < 24; ++i) pic.set_rgba(i % 6, i / 6, cols[(i * 7) % 5]);
    auto idx = index_rgba(pic.bytes().data(), 6, 4);
    ASSERT_TRUE(idx);
    auto indexed = Texture::indexed(std::move(*idx), "indexed");
    ASSERT_TRUE(indexed);
    auto plain = Texture::from_image(pic, "plain");
    EXPECT_EQ(indexed->rgba_at(3, 2), pic.rgba(3, 2));
    const Color tint(0.9f, 0.7f, 1.0f, 0.8f);
    Canvas c(64, 36);
    RenderTarget rt(64, 36);
    c.texture_rect(plain, Rect2(0, 0, 12, 8), Rect2(0, 0, 6, 4), tint);
    c.texture_rect(indexed, Rect2(20, 0, 12, 8), Rect2(0, 0, 6, 4), tint);
    painter->render(c, rt, {true, Color(0.2f, 0.1f, 0.3f, 1)});
    EXPECT_FALSE(indexed->has_pixels());
    EXPECT_EQ(painter->stats().texture_bytes, 6 * 4 * 4 + 6 * 4 + 256 * 4);   // RGBA, indices, palette
    Image img = painter->capture();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x) EXPECT_EQ(img.rgba(20 + x, y), img.rgba(x, y)) << x << "," << y;

    std::vector<log::Entry> logged;
    log::set_sink([&](const log::Entry& e) { logged.push_back(e); });
    Canvas raw(16, 16);
    raw.set_shader(ShaderProgram::from_source("raw_sampler", "",
                                              "in vec2 v_uv; uniform sampler2D u_texture; out vec4 frag_color;\n"
                                              "void main() { frag_color = texture(u_texture, v_uv); }"));
    raw.texture(indexed, Vec2(0, 0));
    RenderTarget small(16, 16);
    painter->render(raw, small);
    painter->render(raw, small);
    log::set_sink(nullptr);
    ASSERT_EQ(logged.size(), 1u);   // once per program
    EXPECT_NE(logged[0].message.find("indexed"), std::string::npos) << logged[0].message;
}
