#include "engine/image/image.hpp"

#include <fstream>

#include <gtest/gtest.h>

#include "support/temp_dir.hpp"

using eng::Color;
using eng::Image;

namespace {

// A small picture with every pixel different, alpha included.
Image pattern(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.set_rgba(x, y, (uint32_t(x * 40) << 24) | (uint32_t(y * 50) << 16) | (uint32_t(x + y) << 8) |
                                   uint32_t(255 - x * 7 - y));
    return img;
}

}  // namespace

TEST(Image, PixelsOutsideAreTransparentAndWritesIgnored) {
    Image img(3, 2, Color(1, 0, 0, 1));
    EXPECT_EQ(img.rgba(2, 1), 0xff0000ffu);
    img.set_pixel(-1, 0, Color(0, 1, 0, 1));
    img.set_pixel(3, 0, Color(0, 1, 0, 1));
    img.set_rgba(0, 2, 0x12345678);
    for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, 2}, {0, -1}}) EXPECT_EQ(img.rgba(x, y), 0u) << x << "," << y;
    EXPECT_EQ(img.get_pixel(5, 5), Color(0, 0, 0, 0));
    img.set_pixel(1, 1, Color(0, 0, 1, 0.5f));
    EXPECT_EQ(img.rgba(1, 1), 0x0000ff80u);
}

TEST(Image, BlitClipsAtEveryEdgeAndRegionReadsOutsideAsTransparent) {
    Image dst(4, 4, Color(0, 0, 0, 1));
    Image src = pattern(3, 3);
    dst.blit(src, -1, 2);   // only src (1..2, 0..1) lands, at (0..1, 2..3)
    EXPECT_EQ(dst.rgba(0, 2), src.rgba(1, 0));
    EXPECT_EQ(dst.rgba(1, 3), src.rgba(2, 1));
    EXPECT_EQ(dst.rgba(2, 2), 0x000000ffu);
    EXPECT_EQ(dst.rgba(0, 1), 0x000000ffu);
    dst.blit(src, 10, 10);   // fully outside: nothing, no crash

    Image r = src.region(1, 1, 3, 3);
    ASSERT_EQ(r.width(), 3);
    EXPECT_EQ(r.rgba(0, 0), src.rgba(1, 1));
    EXPECT_EQ(r.rgba(1, 1), src.rgba(2, 2));
    EXPECT_EQ(r.rgba(2, 2), 0u);
    EXPECT_TRUE(src.region(0, 0, 0, 5).empty());
}

TEST(Image, PngRoundTripThroughFileAndMemoryKeepsEveryByte) {
    Image img = pattern(5, 4);
    auto path = (test_case_dir("engine_video") / "round.png").string();
    ASSERT_TRUE(img.save_png(path));
    std::string err;
    auto back = Image::load_png(path, &err);
    ASSERT_TRUE(back) << err;
    EXPECT_EQ(back->width(), 5);
    EXPECT_EQ(back->height(), 4);
    EXPECT_EQ(back->bytes(), img.bytes());

    auto mem = img.encode_png();
    ASSERT_TRUE(mem);
    auto dec = Image::decode_png(mem->data(), mem->size());
    ASSERT_TRUE(dec);
    EXPECT_EQ(dec->bytes(), img.bytes());
}

TEST(Image, SaveToMissingFolderFailsAndLeavesNothing) {
    auto dir = test_case_dir("engine_video");
    Image img = pattern(2, 2);
    EXPECT_FALSE(img.save_png((dir / "no_such" / "x.png").string()));
    EXPECT_FALSE(Image().save_png((dir / "empty.png").string()));
    EXPECT_FALSE(std::filesystem::exists(dir / "empty.png"));
}

TEST(Image, BrokenOrMissingPngIsRefusedWithAReason) {
    auto good = pattern(4, 4).encode_png();
    ASSERT_TRUE(good);
    std::vector<uint8_t> truncated(good->begin(), good->begin() + long(good->size() / 2));
    std::vector<uint8_t> corrupt = *good;
    for (size_t i = 40; i < corrupt.size() - 12; ++i) corrupt[i] ^= 0x5a;
    // A valid signature and header chunk claiming 100000 x 100000 pixels.
    std::vector<uint8_t> huge = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                 0, 1, 0x86, 0xa0, 0, 1, 0x86, 0xa0, 8, 6, 0, 0, 0, 0, 0, 0, 0};
    std::vector<uint8_t> text = {'h', 'e', 'l', 'l', 'o'};
    struct Case { const char* name; std::vector<uint8_t> bytes; } cases[] = {
        {"text", text}, {"truncated", truncated}, {"corrupt", corrupt}, {"huge", huge}, {"empty", {}}};
    for (const auto& c : cases) {
        std::string err;
        auto img = Image::decode_png(c.bytes.data(), c.bytes.size(), &err);
        EXPECT_FALSE(img) << c.name;
        EXPECT_FALSE(err.empty()) << c.name;
    }
    std::string err;
    EXPECT_FALSE(Image::load_png((test_case_dir("engine_video") / "missing.png").string(), &err));
    EXPECT_NE(err.find("missing.png"), std::string::npos) << err;

    auto path = (test_case_dir("engine_video") / "broken.png").string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(truncated.data()), long(truncated.size()));
    EXPECT_FALSE(Image::load_png(path, &err));
}

TEST(Image, NearestResizeRepeatsAndPicksExactPixels) {
    Image src = pattern(2, 2);
    Image up = src.resized(6, 4, Image::Filter::Nearest);
    ASSERT_EQ(up.width(), 6);
    ASSERT_EQ(up.height(), 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(up.rgba(x, y), src.rgba(x / 3, y / 2)) << x << "," << y;

    Image big = pattern(4, 4);
    Image down = big.resized(2, 2, Image::Filter::Nearest);
    // Pixel centres 0.5 and 1.5 of the small image fall on source pixels 1 and 3.
    EXPECT_EQ(down.rgba(0, 0), big.rgba(1, 1));
    EXPECT_EQ(down.rgba(1, 0), big.rgba(3, 1));
    EXPECT_EQ(down.rgba(1, 1), big.rgba(3, 3));
}

TEST(Image, SmoothResizeBlendsWithoutDarkFringes) {
    // Opaque red beside fully transparent black: the blend must stay red, not go brown.
    Image src(4, 1, Color(0, 0, 0, 0));
    src.set_pixel(0, 0, Color(1, 0, 0, 1));
    src.set_pixel(1, 0, Color(1, 0, 0, 1));
    Image out = src.resized(8, 2, Image::Filter::Smooth);
    ASSERT_EQ(out.width(), 8);
    ASSERT_EQ(out.height(), 2);
    EXPECT_EQ(out.rgba(0, 0), 0xff0000ffu);
    bool saw_partial = false;
    for (int x = 0; x < 8; ++x) {
        Color c = out.get_pixel(x, 0);
        if (c.a > 0.05f && c.a < 0.95f) {
            saw_partial = true;
            EXPECT_GT(c.r, 0.9f) << x;
            EXPECT_LT(c.g, 0.05f) << x;
        }
    }
    EXPECT_TRUE(saw_partial);
    EXPECT_TRUE(src.resized(0, 3).empty());
    EXPECT_TRUE(Image().resized(3, 3).empty());
}
