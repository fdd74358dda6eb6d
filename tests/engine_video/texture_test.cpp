/*
 * Follows the record a Texture keeps of what still has to be uploaded: the dirty rectangle, the
 * version and size_changed. The tests clear the dirty state first, so that what they read
 * afterwards comes from the update or replace under test. update changes pixels within the present
 * size, while replace may bring a new one.
 */
#include "engine/video/texture.hpp"

#include <gtest/gtest.h>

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
    // The second picture covers 14 to 18 and is cut to 14 to 16. Joined with the first rectangle,
    // (3, 4) to (5, 6), that gives (3, 0) to (16, 6), the right and bottom ends being exclusive.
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
