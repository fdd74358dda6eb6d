#include "engine/video/texture.hpp"

#include <gtest/gtest.h>

#include "engine/video/canvas.hpp"
#include "engine/video/null_painter.hpp"
#include "engine/video/render_target.hpp"

using namespace eng;

TEST(Texture, PartialUpdateGrowsTheDirtyRectangleAndBumpsVersion) {
    auto t = Texture::from_image(Image(16, 16, Color(0, 0, 0, 1)));
    EXPECT_TRUE(t->has_dirty());   // a new texture uploads everything once
    t->clear_dirty();
    uint64_t v0 = t->version;

    t->update(Image(2, 2, Color(1, 0, 0, 1)), 3, 4);
    EXPECT_GT(t->version, v0);
    EXPECT_EQ(t->image().rgba(3, 4), 0xff0000ffu);
    EXPECT_EQ(t->image().rgba(5, 4), 0x000000ffu);
    EXPECT_EQ(t->dirty_x0, 3);
    EXPECT_EQ(t->dirty_y0, 4);
    EXPECT_EQ(t->dirty_x1, 5);
    EXPECT_EQ(t->dirty_y1, 6);

    t->update(Image(4, 4, Color(0, 1, 0, 1)), 14, 0);   // clipped at the right edge
    EXPECT_EQ(t->dirty_x0, 3);
    EXPECT_EQ(t->dirty_y0, 0);
    EXPECT_EQ(t->dirty_x1, 16);
    EXPECT_EQ(t->dirty_y1, 6);
    EXPECT_FALSE(t->size_changed);

    t->clear_dirty();
    uint64_t v1 = t->version;
    t->update(Image(4, 4), 40, 40);   // entirely outside: nothing to send
    EXPECT_FALSE(t->has_dirty());
    EXPECT_EQ(t->version, v1);
}

TEST(Texture, ReplaceTakesANewSizeAndUpdateAtTheOriginDoesNot) {
    auto t = Texture::from_image(Image(4, 4));
    t->clear_dirty();
    t->update(Image(1, 1, Color(1, 1, 1, 1)));
    EXPECT_EQ(t->width(), 4);
    EXPECT_EQ(t->dirty_x1, 1);
    t->clear_dirty();
    t->replace(Image(8, 2, Color(0, 0, 1, 1)));
    EXPECT_EQ(t->width(), 8);
    EXPECT_EQ(t->height(), 2);
    EXPECT_TRUE(t->size_changed);
    EXPECT_EQ(t->dirty_x1, 8);
    EXPECT_EQ(t->dirty_y1, 2);

    auto g = Texture::gpu_only(64, 32);
    EXPECT_TRUE(g->is_gpu_only());
    EXPECT_EQ(g->width(), 64);
    EXPECT_TRUE(g->image().empty());
    g->update(Image(2, 2), 0, 0);   // no CPU pixels to change
    EXPECT_EQ(g->width(), 64);
}

// Pictures that are only drawn hold their pixels until the upload, then only
// their size; a headless run never holds them at all.
TEST(Texture, DrawOnlyTexturesKeepTheirSizeButNotTheirPixels) {
    auto t = Texture::draw_only(Image(6, 4, Color(0, 0, 1, 1)), "bg");
    EXPECT_TRUE(t->is_draw_only());
    EXPECT_TRUE(t->has_pixels());   // until the painter has sent them
    EXPECT_TRUE(t->has_dirty());
    t->release_pixels();             // what the GL painter does after the upload
    EXPECT_FALSE(t->has_pixels());
    EXPECT_TRUE(t->image().empty());
    EXPECT_EQ(t->width(), 6);
    EXPECT_EQ(t->height(), 4);
    // A later change goes up as its own rectangle, clipped to the texture,
    //    and no picture of the whole size comes back for it.
    t->clear_dirty();
    t->update(Image(2, 2, Color(1, 0, 0, 1)), 1, 1);
    t->update(Image(3, 3, Color(0, 1, 0, 1)), 4, 2);
    EXPECT_EQ(t->dirty_x0, 1);
    EXPECT_EQ(t->dirty_x1, 6);
    EXPECT_FALSE(t->has_pixels());
    ASSERT_EQ(t->patches().size(), 2u);
    EXPECT_EQ(t->patches()[0].x, 1);
    EXPECT_EQ(t->patches()[0].img.rgba(0, 0), 0xff0000ffu);
    EXPECT_EQ(t->patches()[1].img.width(), 2);
    EXPECT_EQ(t->patches()[1].img.height(), 2);
    // New pixels of its own make the patches moot.
    t->replace(Image(6, 4));
    EXPECT_TRUE(t->patches().empty());

    auto s = Texture::size_only(3200, 1856, "bg");
    EXPECT_EQ(s->width(), 3200);
    EXPECT_EQ(s->height(), 1856);
    EXPECT_FALSE(s->has_pixels());
    EXPECT_FALSE(s->has_dirty());

    // Plain textures keep theirs: code reads them.
    auto kept = Texture::from_image(Image(2, 2, Color(1, 1, 1, 1)));
    kept->release_pixels();
    EXPECT_TRUE(kept->has_pixels());
    EXPECT_EQ(kept->image().rgba(1, 1), 0xffffffffu);
}

// Drawn by the null painter of a headless run, a draw-only texture lets its
// pixels go as the GL painter's upload would; plain ones keep theirs.
TEST(Texture, TheNullPainterFreesDrawOnlyPixelsWhenItDraws) {
    auto drawn = Texture::draw_only(Image(8, 8, Color(1, 0, 0, 1)));
    auto kept = Texture::from_image(Image(8, 8, Color(1, 0, 0, 1)));
    Canvas c(32, 32);
    RenderTarget rt(32, 32);
    c.texture(drawn, {0, 0});
    c.texture(kept, {8, 0});
    NullPainter np;
    np.render(c, rt);
    EXPECT_FALSE(drawn->has_pixels());
    EXPECT_EQ(drawn->width(), 8);
    EXPECT_TRUE(kept->has_pixels());
}
