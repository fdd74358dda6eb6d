// A line of text in the real baked font through the OpenGL painter: every
// pixel must be the fill colour where a glyph is, the outline colour on its
// ring and the background elsewhere.
#include <vector>

#include <gtest/gtest.h>

#include "core/game.hpp"
#include "engine/video/canvas.hpp"
#include "engine/video/render_target.hpp"
#include "support/text_gl_fixture.hpp"

namespace {

// The picture the painter should make, worked out from the font's own cells:
// every outline cell first, then every fill cell, as draw_text orders them.
eng::Image expected_picture(const eng::Canvas& c, int w, int h, eng::Color bg) {
    std::vector<float> px(size_t(w * h) * 3);
    for (int i = 0; i < w * h; ++i) {
        px[size_t(i) * 3] = bg.r;
        px[size_t(i) * 3 + 1] = bg.g;
        px[size_t(i) * 3 + 2] = bg.b;
    }
    for (const auto& d : c.commands()) {
        if (d.kind != eng::DrawKind::Glyph) continue;
        const eng::Image& cell = d.texture->image();
        for (int y = 0; y < int(d.rect.size.y); ++y)
            for (int x = 0; x < int(d.rect.size.x); ++x) {
                int dx = int(d.rect.pos.x) + x, dy = int(d.rect.pos.y) + y;
                if (dx < 0 || dy < 0 || dx >= w || dy >= h) continue;
                eng::Color t = cell.get_pixel(int(d.src.pos.x) + x, int(d.src.pos.y) + y);
                float a = t.a * d.color.a;
                float* p = &px[size_t(dy * w + dx) * 3];
                p[0] = t.r * d.color.r * a + p[0] * (1 - a);
                p[1] = t.g * d.color.g * a + p[1] * (1 - a);
                p[2] = t.b * d.color.b * a + p[2] * (1 - a);
            }
    }
    eng::Image out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float* p = &px[size_t(y * w + x) * 3];
            out.set_pixel(x, y, eng::Color(p[0], p[1], p[2], 1));
        }
    return out;
}

class TextGLTest : public GameTextGLTest {};

TEST_F(TextGLTest, OutlinedLineInBothColoursMatchesTheFontCells) {
    constexpr int W = 160, H = 24;
    const eng::Color bg = eng::Color::hex("3a7ca5");
    eng::Canvas c(W, H);
    eng::RenderTarget rt(W, H);
    const std::string line = "Harvest 12 ripe bunches!";
    Game.draw_text(c, 4, 7, line, GameCore::CREAM, GameCore::INK);
    ASSERT_FALSE(c.commands().empty());
    const eng::Image want = expected_picture(c, W, H, bg);
    painter->render(c, rt, {true, bg});
    const eng::Image got = painter->capture();
    ASSERT_EQ(got.width(), W);
    ASSERT_EQ(got.height(), H);

    keep_picture(got, 4, "gl_text", "outlined_line.png");

    int cream = 0, ink = 0, wrong = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (!px_near(got, x, y, want.rgba(x, y), 2)) {
                if (++wrong <= 5) ADD_FAILURE() << px_near(got, x, y, want.rgba(x, y), 2).message();
            }
            cream += px_near(got, x, y, rgba_of(GameCore::CREAM), 2) ? 1 : 0;
            ink += px_near(got, x, y, rgba_of(GameCore::INK), 2) ? 1 : 0;
        }
    EXPECT_EQ(wrong, 0);
    // Both colours really show: every letter has a body and a ring.
    EXPECT_GT(cream, 20 * 8);
    EXPECT_GT(ink, cream);
    // Nothing above the pen row minus one, nothing left of the first cell.
    for (int x = 0; x < W; ++x) EXPECT_TRUE(px_near(got, x, 5, rgba_of(bg), 2)) << x;
    for (int y = 0; y < H; ++y) EXPECT_TRUE(px_near(got, 2, y, rgba_of(bg), 2)) << y;
    // The text ends where its width says.
    const int end = 4 + Game.text_width(line);
    for (int y = 0; y < H; ++y) EXPECT_TRUE(px_near(got, end + 2, y, rgba_of(bg), 2)) << y;
}

TEST_F(TextGLTest, PlainLineHasNoOutline) {
    constexpr int W = 64, H = 16;
    const eng::Color bg = eng::Color::hex("3a7ca5");
    eng::Canvas c(W, H);
    eng::RenderTarget rt(W, H);
    Game.draw_text(c, 2, 3, "GOLD", GameCore::GOLD);
    painter->render(c, rt, {true, bg});
    const eng::Image got = painter->capture();
    const eng::Image want = expected_picture(c, W, H, bg);
    int gold = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            EXPECT_TRUE(px_near(got, x, y, want.rgba(x, y), 2));
            EXPECT_FALSE(px_near(got, x, y, rgba_of(GameCore::INK), 2));
            gold += px_near(got, x, y, rgba_of(GameCore::GOLD), 2) ? 1 : 0;
        }
    EXPECT_GT(gold, 4 * 8);
}

}  // namespace
