// The indexed picture file: what the bake writes reads back as the same
// pixels, and anything but a whole file of this version is refused with a
// reason, never read past its end or into colours it does not have.
#include <gtest/gtest.h>

#include <functional>

#include "engine/image/image.hpp"
#include "engine/image/index_file.hpp"

using namespace eng;

namespace {

// 5 x 3 of four colours, one of them see-through.
Image small_picture() {
    // The index formula uses all four colours in the first row alone, in the order 0, 3, 2, 1, 0,
    // so the clear one is included.
    Image img(5, 3);
    const uint32_t cols[4] = {0x1d3f5cff, 0x58b548ff, 0xc9a46aff, 0x00000000};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) img.set_rgba(x, y, cols[(x * 7 + y * 3) % 4]);
    return img;
}

// Follows a pixel through its index to the palette and packs the colour as Image::rgba does.
// Entries are four bytes, so index 2 reads bytes 8 to 11.
uint32_t looked_up(const IndexedPixels& p, int x, int y) {
    const uint8_t* c = &p.palette[size_t(p.px[size_t(y) * size_t(p.w) + size_t(x)]) * 4];
    return uint32_t(c[0]) << 24 | uint32_t(c[1]) << 16 | uint32_t(c[2]) << 8 | c[3];
}

}  // namespace

TEST(IndexFile, APictureOfFewColoursReadsBackPixelForPixel) {
    const Image img = small_picture();
    auto idx = index_rgba(img.bytes().data(), img.width(), img.height());
    ASSERT_TRUE(idx);
    EXPECT_EQ(idx->colours(), 4);
    auto back = decode_indexed(encode_indexed(*idx));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->w, 5);
    ASSERT_EQ(back->h, 3);
    // The palette must keep its order too, since the pixels refer to entries by position.
    EXPECT_EQ(back->palette, idx->palette);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(looked_up(*back, x, y), img.rgba(x, y)) << x << "," << y;
}

TEST(IndexFile, MoreThan256ColoursCannotBeIndexed) {
    // 272 pixels, each with its own colour: the low eight bits of i go to blue and the ninth to
    // green. The first 16 rows hold exactly 256 colours, which the last check uses.
    Image img(16, 17);
    for (int i = 0; i < 16 * 17; ++i) img.set_rgba(i % 16, i / 16, uint32_t(i) << 8 | 0xff);
    std::string why;
    EXPECT_FALSE(index_rgba(img.bytes().data(), 16, 17, &why));
    EXPECT_NE(why.find("256"), std::string::npos) << why;
    // 256 exactly is fine.
    EXPECT_TRUE(index_rgba(img.bytes().data(), 16, 16));
}

TEST(IndexFile, BrokenFilesAreRefusedWithTheirReason) {
    const Image img = small_picture();
    const std::vector<uint8_t> good = encode_indexed(*index_rgba(img.bytes().data(), 5, 3));
    // Writes the lowest byte first, the order of this format's header, unlike PNG.
    auto put32 = [](std::vector<uint8_t>& f, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) f[at + size_t(i)] = uint8_t(v >> (8 * i));
    };
    // Each spoil breaks one thing in a good file. The header has the version at byte 4, width at
    // 8, height at 12 and colour count at 16. A count of 200 is allowed in itself but no longer
    // fits the file's size, and index 4 is one past the four colours.
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> spoil;
        const char* says;
    };
    const Case cases[] = {
        {"empty", [](auto& f) { f.clear(); }, "too short"},
        {"header cut", [](auto& f) { f.resize(12); }, "too short"},
        {"another magic", [](auto& f) { f[0] = 'X'; }, "not an indexed picture"},
        {"another version", [&](auto& f) { put32(f, 4, 2); }, "version 2"},
        {"no width", [&](auto& f) { put32(f, 8, 0); }, "size out of range"},
        {"huge height", [&](auto& f) { put32(f, 12, 1u << 20); }, "size out of range"},
        {"no colours", [&](auto& f) { put32(f, 16, 0); }, "colour count"},
        {"257 colours", [&](auto& f) { put32(f, 16, 257); }, "colour count"},
        {"pixels cut", [](auto& f) { f.pop_back(); }, "bytes for"},
        {"a byte too many", [](auto& f) { f.push_back(0); }, "bytes for"},
        {"more colours than bytes", [&](auto& f) { put32(f, 16, 200); }, "bytes for"},
        {"an index past the palette", [](auto& f) { f.back() = 4; }, "index 4"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that faults do not add up and the decoder may take the
        // buffer over.
        std::vector<uint8_t> f = good;
        c.spoil(f);
        std::string why;
        EXPECT_FALSE(decode_indexed(std::move(f), &why)) << c.name;
        EXPECT_NE(why.find(c.says), std::string::npos) << c.name << ": " << why;
    }
}

// The buffer must hold exactly width x height x channels bytes. Three channels are refused even
// with the matching 18 bytes, and a refusal shows as an empty image.
TEST(IndexFile, AdoptedPixelsMustFitTheirSize) {
    EXPECT_TRUE(Image::adopt(3, 2, 1, std::vector<uint8_t>(6)).channels() == 1);
    EXPECT_EQ(Image::adopt(3, 2, 4, std::vector<uint8_t>(24)).width(), 3);
    EXPECT_TRUE(Image::adopt(3, 2, 1, std::vector<uint8_t>(5)).empty());
    EXPECT_TRUE(Image::adopt(3, 2, 3, std::vector<uint8_t>(18)).empty());
    EXPECT_TRUE(Image::adopt(0, 2, 1, {}).empty());
}
