/*
 * Checks pixel access, blitting, resizing and the PNG code of Image against small pictures whose
 * pixels are known by formula. The PNG tests start from a good encoding and break it in two ways:
 * by changing raw bytes, or by splitting it with chunks_of, rearranging the parts and joining them
 * again with png_of. Since png_of works out lengths and checksums afresh, a rearranged file is
 * wrong in its layout alone. A refused picture must also give a reason through err.
 */
#include "engine/image/image.hpp"

#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "support/temp_dir.hpp"

using eng::Color;
using eng::Image;

namespace {

// A small picture with every pixel different, alpha included.
Image pattern(int w, int h) {
    // Red is the top byte: x * 40, y * 50, x + y, then alpha 255 - 7x - y. Pixel (2, 1) is 80, 50,
    // 3, 240, or 0x503203f0. Each channel has to stay within a byte, so keep x at 6 or less and y
    // at 5 or less.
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
    // Half alpha is 127.5 of 255 and has to be stored as 0x80; dropping the fraction would give
    // 0x7f.
    img.set_pixel(1, 1, Color(0, 0, 1, 0.5f));
    EXPECT_EQ(img.rgba(1, 1), 0x0000ff80u);
}

TEST(Image, BlitClipsAtEveryEdgeAndRegionReadsOutsideAsTransparent) {
    Image dst(4, 4, Color(0, 0, 0, 1));
    Image src = pattern(3, 3);
    dst.blit(src, -1, 2);   // only src (1..2, 0..1) lands, at (0..1, 2..3)
    // dst (0, 2) comes from src (0 + 1, 2 - 2). That source pixel has alpha 248, so equality also
    // shows that blit copies pixels and does not blend them over the black.
    EXPECT_EQ(dst.rgba(0, 2), src.rgba(1, 0));
    EXPECT_EQ(dst.rgba(1, 3), src.rgba(2, 1));
    EXPECT_EQ(dst.rgba(2, 2), 0x000000ffu);
    EXPECT_EQ(dst.rgba(0, 1), 0x000000ffu);
    dst.blit(src, 10, 10);   // fully outside: nothing, no crash

    Image r = src.region(1, 1, 3, 3);
    ASSERT_EQ(r.width(), 3);
    EXPECT_EQ(r.rgba(0, 0), src.rgba(1, 1));
    EXPECT_EQ(r.rgba(1, 1), src.rgba(2, 2));
    // The region keeps its asked size of 3 x 3, though src has just 2 x 2 pixels from (1, 1) on.
    // This pixel reads src (3, 3), which is outside.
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
    // The damage starts after the signature and IHDR, which end at byte 33, and stops before the
    // 12 bytes of IEND. The file therefore still begins and ends like a PNG, and the fault lies in
    // between.
    for (size_t i = 40; i < corrupt.size() - 12; ++i) corrupt[i] ^= 0x5a;
    // A valid signature and header chunk claiming 100000 x 100000 pixels.
    std::vector<uint8_t> huge = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                 0, 1, 0x86, 0xa0, 0, 1, 0x86, 0xa0, 8, 6, 0, 0, 0, 0, 0, 0, 0};
    std::vector<uint8_t> text = {'h', 'e', 'l', 'l', 'o'};
    struct Case { const char* name; std::vector<uint8_t> bytes; } cases[] = {
        {"text", text}, {"truncated", truncated}, {"corrupt", corrupt}, {"huge", huge}, {"empty", {}}};
    // The "empty" case has size 0 and its data() may be a null pointer, so decode_png has to
    // refuse it without reading.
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
    // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
    // before load_png opens the file.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(truncated.data()), long(truncated.size()));
    EXPECT_FALSE(Image::load_png(path, &err));
}

namespace {

// Length and checksum are not kept here, as png_of derives both from these two fields.
struct Chunk {
    std::string type;
    std::vector<uint8_t> data;
};

// CRC-32 as PNG uses it, over the type and the data but not the length. For IEND with no data it
// gives 0xae426082.
uint32_t crc32_of(const std::string& type, const std::vector<uint8_t>& data) {
    uint32_t c = 0xffffffffu;
    auto feed = [&](uint8_t b) {
        c ^= b;
        // 0 - (c & 1) is all ones when the low bit is set and zero otherwise, so the polynomial is
        // applied without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    };
    for (char t : type) feed(uint8_t(t));
    for (uint8_t b : data) feed(b);
    return c ^ 0xffffffffu;
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
}

std::vector<Chunk> chunks_of(const std::vector<uint8_t>& png) {
    std::vector<Chunk> out;
    // Starts after the 8 signature bytes. A chunk takes 12 bytes besides its data: length, type
    // and checksum, 4 each. IHDR with n = 13 at 8 puts the next chunk at 33. n is used as read, so
    // the input must be a well-formed PNG, such as encode_png's own output.
    for (size_t p = 8; p + 12 <= png.size();) {
        const uint32_t n = uint32_t(png[p]) << 24 | uint32_t(png[p + 1]) << 16 | uint32_t(png[p + 2]) << 8 | png[p + 3];
        out.push_back({std::string(png.begin() + long(p) + 4, png.begin() + long(p) + 8),
                       std::vector<uint8_t>(png.begin() + long(p) + 8, png.begin() + long(p + 8 + n))});
        p += 12 + n;
    }
    return out;
}

std::vector<uint8_t> png_of(const std::vector<Chunk>& chunks) {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    for (const auto& c : chunks) {
        put32(out, uint32_t(c.data.size()));
        out.insert(out.end(), c.type.begin(), c.type.end());
        out.insert(out.end(), c.data.begin(), c.data.end());
        put32(out, crc32_of(c.type, c.data));
    }
    return out;
}

}  // namespace

// Files whose chunks are laid out wrong: the worst of them (an empty first
// IDAT) had the decoder copy from a null pointer, which a sanitizer build
// stops at. Each is refused, with its reason, before the decoder runs; odd
// but sound layouts still decode.
TEST(Image, PngChunkLayoutIsCheckedBeforeDecoding) {
    const Image img = pattern(4, 3);
    auto good = img.encode_png();
    ASSERT_TRUE(good);
    const std::vector<Chunk> base = chunks_of(*good);
    ASSERT_GE(base.size(), 3u);
    ASSERT_EQ(base.front().type, "IHDR");
    ASSERT_EQ(base.back().type, "IEND");
    ASSERT_EQ(base[1].type, "IDAT");
    const Chunk ihdr = base.front(), idat = base[1], iend = base.back();
    const Chunk empty_idat{"IDAT", {}}, text{"tEXt", {'k', 0, 'v'}};
    // The cut falls inside the compressed stream, so the picture comes out right only if the
    // decoder joins the data of both chunks.
    Chunk idat_a{"IDAT", {idat.data.begin(), idat.data.begin() + 5}};
    Chunk idat_b{"IDAT", {idat.data.begin() + 5, idat.data.end()}};
    // A sound layout whose header claims a picture far too big to be one of ours.
    Chunk huge = ihdr;
    huge.data[2] = 0x4e;
    huge.data[3] = 0x20;  // 20000 pixels wide

    std::vector<uint8_t> bad_crc = *good;
    // 8 bytes of signature, 8 of length and type and 13 of data put the checksum at byte 29. The
    // table below expects such a file to decode all the same.
    bad_crc[8 + 8 + 13] ^= 0xff;  // IHDR's CRC
    std::vector<uint8_t> long_chunk = *good;
    // IDAT starts at 33, after the signature and the 25 bytes of IHDR; the order asserted above
    // makes this hold. Setting the third length byte to 0x7f claims at least 32512 bytes.
    long_chunk[8 + 25 + 2] = 0x7f;  // IDAT's length, far past the end
    std::vector<uint8_t> giant_chunk = *good;
    giant_chunk[8 + 25] = 0x80;  // beyond the format's 2^31 - 1
    std::vector<uint8_t> trailing = *good;
    trailing.insert(trailing.end(), {'j', 'u', 'n', 'k'});

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* why;  // nullptr: decodes to the picture
    } cases[] = {
        {"as written", *good, nullptr},
        {"data in two chunks", png_of({ihdr, idat_a, idat_b, iend}), nullptr},
        {"empty chunk after the data", png_of({ihdr, idat, empty_idat, iend}), nullptr},
        {"ancillary chunk between", png_of({ihdr, text, idat, iend}), nullptr},
        {"bytes after IEND", trailing, nullptr},
        {"wrong CRC", bad_crc, nullptr},
        {"empty first IDAT", png_of({ihdr, empty_idat, idat, iend}), "empty IDAT"},
        {"only an empty IDAT", png_of({ihdr, empty_idat, iend}), "empty IDAT"},
        {"no IDAT", png_of({ihdr, iend}), "no image data"},
        {"no IEND", png_of({ihdr, idat}), "no IEND"},
        {"chunk before IHDR", png_of({text, ihdr, idat, iend}), "not IHDR"},
        {"second IHDR", png_of({ihdr, ihdr, idat, iend}), "second IHDR"},
        {"short IHDR", png_of({{"IHDR", {0, 0, 0, 4}}, idat, iend}), "not 13"},
        {"length past the end", long_chunk, "past the end"},
        {"length beyond 2^31", giant_chunk, "past the end"},
        {"cut inside a chunk", std::vector<uint8_t>(good->begin(), good->begin() + 50), "past the end"},
        {"chunk type not letters", png_of({ihdr, {"ID\x01T", idat.data}, iend}), "bad chunk type"},
        {"signature only", std::vector<uint8_t>(good->begin(), good->begin() + 8), "cut off"},
        {"bad signature", std::vector<uint8_t>(good->begin() + 1, good->end()), "signature"},
        {"huge picture", png_of({huge, idat, iend}), "size out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string err;
        auto out = Image::decode_png(c.bytes.data(), c.bytes.size(), &err);
        // A null why must be handled before the find below, which needs a real string.
        if (!c.why) {
            ASSERT_TRUE(out) << err;
            EXPECT_EQ(out->bytes(), img.bytes());
            continue;
        }
        EXPECT_FALSE(out);
        EXPECT_NE(err.find(c.why), std::string::npos) << err;
    }

    // From a file, the refusal is logged naming the file.
    std::vector<std::string> logged;
    eng::log::set_sink([&](const eng::log::Entry& e) { logged.push_back(e.message); });
    const std::string path = (test_case_dir("engine_video") / "empty_idat.png").string();
    const auto bytes = png_of({ihdr, empty_idat, idat, iend});
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    std::string err;
    EXPECT_FALSE(Image::load_png(path, &err));
    // The sink refers to the local logged, so it is taken out before the next ASSERT, which could
    // leave the test early with the sink still set.
    eng::log::set_sink(nullptr);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find(path), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find("empty IDAT"), std::string::npos) << logged[0];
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
    // Averaging red (1, 0, 0, 1) with clear black channel by channel gives red 0.5 at alpha 0.5, a
    // dark edge. Weighting colour by alpha keeps red at 1 and lets just the alpha fall, which is
    // what the loop below looks for.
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
    // Without this the test would pass on a resize that makes no half-clear pixels, as the colour
    // checks would not run at all.
    EXPECT_TRUE(saw_partial);
    EXPECT_TRUE(src.resized(0, 3).empty());
    EXPECT_TRUE(Image().resized(3, 3).empty());
}
