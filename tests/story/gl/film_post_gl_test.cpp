// The film's post pass on a real GL context: it builds with the desktop and
// the phone header, and over a striped test picture it tilts the lower rows,
// darkens the corners, and under a card (bokeh 1) blurs and cools the
// picture; the result is opaque.
#include "build_paths.hpp"
#include <gtest/gtest.h>

#include <cmath>

#include "engine/video/canvas.hpp"
#include "engine/video/frame_renderer.hpp"
#include "engine/video/shader.hpp"
#include "story/film_post.hpp"
#include "support/gl_fixture.hpp"

using namespace eng;

namespace {

std::shared_ptr<ShaderProgram> load_post() {
    std::string err;
    auto p = ShaderProgram::load(std::string(ISLES_SOURCE_DIR) + "/shaders", "film_post", &err);
    EXPECT_TRUE(p) << err;
    return p ? p->instance() : nullptr;
}

// Vertical stripes of two colours, 8 canvas pixels wide, under the post rectangle.
Image render(GLPainter& painter, const FilmPostInputs& in) {
    auto mat = load_post();
    if (!mat) return {};
    FilmPost::apply(*mat, in);
    Canvas c(640, 360);
    c.set_layer(0);
    for (int x = 0; x < 640; x += 16) {
        c.rect({double(x), 0, 8, 360}, Color::hex("58b548"));
        c.rect({double(x + 8), 0, 8, 360}, Color::hex("4fa6b0"));
    }
    c.set_layer(97);
    c.set_shader(mat);
    c.rect({0, 0, 640, 360}, Color::hex("1f1a24"));
    c.set_shader(nullptr);
    FrameRenderer fr(FrameRenderer::world_then_screen());
    painter.begin_frame();
    return painter.capture(fr.render(painter, c, 1, Color(0, 0, 0, 1)));
}

// How much the row's colour changes from pixel to pixel: sharp stripes change a lot.
double edge_energy(const Image& img, int y, int x0, int x1) {
    double e = 0;
    for (int x = x0; x < x1; ++x) {
        const Color a = img.get_pixel(x, y), b = img.get_pixel(x + 1, y);
        e += std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
    return e;
}

}  // namespace

TEST_F(GLTest, FilmPostBuildsWithTheDesktopAndThePhoneHeader) {
    auto p = load_post();
    ASSERT_TRUE(p);
    EXPECT_TRUE(painter->prepare(*p)) << painter->last_error();
    GLPainter es("#version 300 es\nprecision highp float;\n");
    if (!es.ok()) GTEST_SKIP() << "this driver takes no GLSL ES 3.00: " << es.last_error();
    es.on_error = [](const std::string&) {};
    EXPECT_TRUE(es.prepare(*p)) << es.last_error();
}

TEST_F(GLTest, FilmPostTiltsVignettesAndBlursAndCoolsUnderACard) {
    FilmPostInputs plain;
    plain.tilt = 0.16;
    plain.bar = 50.0 / 360.0;
    plain.rays = 0.0;
    FilmPostInputs card = plain;
    card.bokeh = 1.0;
    const Image a = render(*painter, plain), b = render(*painter, card);
    ASSERT_EQ(a.width(), 640);
    ASSERT_EQ(b.width(), 640);
    // Opaque everywhere.
    for (int y = 0; y < 360; y += 37)
        for (int x = 0; x < 640; x += 41) EXPECT_FLOAT_EQ(a.get_pixel(x, y).a, 1.0f);
    // The vignette: the corners darker than the middle.
    const Color mid = a.get_pixel(320, 180), corner = a.get_pixel(4, 4);
    EXPECT_LT(corner.g + corner.b, 0.8f * (mid.g + mid.b));
    // The tilt: lower rows are squeezed toward the middle, so near the bottom
    // a stripe edge at the left stands elsewhere than in the untilted picture,
    // while near the top bar it barely moves.
    FilmPostInputs flat = plain;
    flat.tilt = 0.0;
    const Image f = render(*painter, flat);
    auto first_edge = [](const Image& img, int y) {
        const float b0 = img.get_pixel(40, y).b;
        for (int x = 41; x < 120; ++x)
            if (std::abs(img.get_pixel(x, y).b - b0) > 0.12f) return x;
        return -1;
    };
    EXPECT_NE(first_edge(a, 290), -1);
    EXPECT_GE(std::abs(first_edge(a, 290) - first_edge(f, 290)), 3);
    EXPECT_LT(std::abs(first_edge(a, 56) - first_edge(f, 56)), std::abs(first_edge(a, 290) - first_edge(f, 290)))
        << first_edge(a, 56) << " " << first_edge(f, 56) << " " << first_edge(a, 290) << " " << first_edge(f, 290);
    // On the focus line the plain picture keeps its stripes sharp; under a card it blurs.
    EXPECT_GT(edge_energy(a, 180, 200, 440), 1.6 * edge_energy(b, 180, 200, 440));
    // Under a card the picture cools: less red against blue than without.
    const Color am = a.get_pixel(320, 180), bm = b.get_pixel(320, 180);
    EXPECT_LT(bm.r + bm.g + bm.b, am.r + am.g + am.b);
}
