/*
 * Checks pixel access, clipping, resizing and PNG reading and writing of Image, comparing pixels
 * as packed RGBA words or as raw bytes. For malformed input, tests take a good file apart with
 * chunks_of, change or reorder the chunks and rebuild it with png_of, which computes lengths and
 * CRCs anew. make_png builds whole files from generated samples, filtering and compressing them
 * itself, so that the decoder can be compared with stb over many colour types and depths. The
 * generator starts from a fixed seed, so a failing case fails again with the same bytes.
 */
#include "engine/image/image.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>
#include <stb_image.h>
#include <zlib.h>

#include "engine/core/log.hpp"
#include "support/temp_dir.hpp"

using eng::Color;
using eng::Image;

namespace {

// A small picture with every pixel different, alpha included.
Image pattern(int w, int h) {
    Image img(w, h);
    // Red grows with x, green with y, and the packed word has red in its top byte and alpha in its
    // lowest. Pixel (2, 1) is red 80, green 50, blue 3, alpha 240, or 0x503203f0. Keep sizes
    // small, since x * 40 must fit in a byte: x may be 6 at most.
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
    // Each of these three writes is one step outside a picture 3 wide and 2 high, so a wrong bound
    // by one would show.
    img.set_pixel(-1, 0, Color(0, 1, 0, 1));
    img.set_pixel(3, 0, Color(0, 1, 0, 1));
    img.set_rgba(0, 2, 0x12345678);
    for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, 2}, {0, -1}}) EXPECT_EQ(img.rgba(x, y), 0u) << x << "," << y;
    EXPECT_EQ(img.get_pixel(5, 5), Color(0, 0, 0, 0));
    img.set_pixel(1, 1, Color(0, 0, 1, 0.5f));
    // Half alpha is 127.5 of 255 and must round up to 0x80; cutting off the fraction would give
    // 0x7f.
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

    // The region asks for columns and rows 1 to 3, but src ends at 2. The result keeps the size
    // asked for, with a 2 x 2 corner of real pixels and zeros in the last row and column.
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
    // An image without pixels cannot be saved, and the failed call must not leave an empty file
    // behind.
    EXPECT_FALSE(Image().save_png((dir / "empty.png").string()));
    EXPECT_FALSE(std::filesystem::exists(dir / "empty.png"));
}

TEST(Image, BrokenOrMissingPngIsRefusedWithAReason) {
    auto good = pattern(4, 4).encode_png();
    ASSERT_TRUE(good);
    std::vector<uint8_t> truncated(good->begin(), good->begin() + long(good->size() / 2));
    std::vector<uint8_t> corrupt = *good;
    // Byte 40 is the last letter of the second chunk's type: 8 bytes of signature, 25 of IHDR, 4
    // of length, then the letters at 37 to 40. The last 12 bytes, the IEND chunk, stay whole.
    for (size_t i = 40; i < corrupt.size() - 12; ++i) corrupt[i] ^= 0x5a;
    // A valid signature and header chunk claiming 100000 x 100000 pixels.
    std::vector<uint8_t> huge = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                 0, 1, 0x86, 0xa0, 0, 1, 0x86, 0xa0, 8, 6, 0, 0, 0, 0, 0, 0, 0};
    std::vector<uint8_t> text = {'h', 'e', 'l', 'l', 'o'};
    struct Case { const char* name; std::vector<uint8_t> bytes; } cases[] = {
        {"text", text}, {"truncated", truncated}, {"corrupt", corrupt}, {"huge", huge}, {"empty", {}}};
    // The empty case may hand over a null pointer with size 0; it too must come back with a
    // reason.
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
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before load_png opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(truncated.data()), long(truncated.size()));
    EXPECT_FALSE(Image::load_png(path, &err));
}

namespace {

// One PNG chunk without its length and CRC. png_of derives both, so a test may change type or data
// freely.
struct Chunk {
    std::string type;
    std::vector<uint8_t> data;
};

// Computes the CRC a PNG chunk ends with, bit by bit. It covers the type and the data but not the
// length field.
uint32_t crc32_of(const std::string& type, const std::vector<uint8_t>& data) {
    uint32_t c = 0xffffffffu;
    auto feed = [&](uint8_t b) {
        c ^= b;
        // 0u - (c & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is mixed in without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    };
    for (char t : type) feed(uint8_t(t));
    for (uint8_t b : data) feed(b);
    return c ^ 0xffffffffu;
}

// Appends v with its highest byte first, as PNG stores numbers: 13 becomes 0, 0, 0, 13.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
}

// Splits a PNG into its chunks, dropping lengths and CRCs. The input must be a whole, well-formed
// file, because the length n is used as it is read.
std::vector<Chunk> chunks_of(const std::vector<uint8_t>& png) {
    std::vector<Chunk> out;
    // Starts after the 8 signature bytes. A chunk takes 12 bytes besides its data: 4 of length, 4
    // of type and 4 of CRC. An IHDR with 13 data bytes therefore moves p from 8 to 33.
    for (size_t p = 8; p + 12 <= png.size();) {
        const uint32_t n = uint32_t(png[p]) << 24 | uint32_t(png[p + 1]) << 16 | uint32_t(png[p + 2]) << 8 | png[p + 3];
        out.push_back({std::string(png.begin() + long(p) + 4, png.begin() + long(p) + 8),
                       std::vector<uint8_t>(png.begin() + long(p) + 8, png.begin() + long(p + 8 + n))});
        p += 12 + n;
    }
    return out;
}

// The reverse of chunks_of. Chunks are written in the order given, without any check of that
// order, so the tests can build wrong layouts whose lengths and CRCs are still right.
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
    // The cases below rebuild files from just these three chunks, so the encoder must put IHDR
    // first, IDAT next and IEND last.
    ASSERT_GE(base.size(), 3u);
    ASSERT_EQ(base.front().type, "IHDR");
    ASSERT_EQ(base.back().type, "IEND");
    ASSERT_EQ(base[1].type, "IDAT");
    const Chunk ihdr = base.front(), idat = base[1], iend = base.back();
    const Chunk empty_idat{"IDAT", {}}, text{"tEXt", {'k', 0, 'v'}};
    // The cut falls inside the compressed stream, so neither part can be inflated alone; the
    // decoder has to join them.
    Chunk idat_a{"IDAT", {idat.data.begin(), idat.data.begin() + 5}};
    Chunk idat_b{"IDAT", {idat.data.begin() + 5, idat.data.end()}};
    // A sound layout whose header claims a picture far too big to be one of ours.
    Chunk huge = ihdr;
    // IHDR data opens with the width, highest byte first. Bytes 2 and 3 become 0x4e20, which is
    // 20000, while the height stays 3.
    huge.data[2] = 0x4e;
    huge.data[3] = 0x20;  // 20000 pixels wide

    std::vector<uint8_t> bad_crc = *good;
    // 8 bytes of signature, 8 of length and type and 13 of data put the first CRC byte at 29. The
    // table expects this file to decode all the same.
    bad_crc[8 + 8 + 13] ^= 0xff;  // IHDR's CRC
    std::vector<uint8_t> long_chunk = *good;
    // IDAT starts at 33, and this is the third of its four length bytes, so the chunk claims at
    // least 0x7f00, or 32512, bytes.
    long_chunk[8 + 25 + 2] = 0x7f;  // IDAT's length, far past the end
    std::vector<uint8_t> giant_chunk = *good;
    // Setting the top byte makes the length at least 2^31, a value that would turn negative in a
    // signed 32-bit number.
    giant_chunk[8 + 25] = 0x80;  // beyond the format's 2^31 - 1
    std::vector<uint8_t> trailing = *good;
    trailing.insert(trailing.end(), {'j', 'u', 'n', 'k'});

    // The patched copies above serve for faults png_of cannot write, such as a wrong CRC or
    // length. The file cut at 50 bytes ends inside IDAT, whose data starts at byte 41.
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
        // Sound layouts must give the original pixels, not merely succeed.
        if (!c.why) {
            ASSERT_TRUE(out) << err;
            EXPECT_EQ(out->bytes(), img.bytes());
            continue;
        }
        EXPECT_FALSE(out);
        // The reason has to match as well, so that a file refused on other grounds does not pass
        // for the right refusal.
        EXPECT_NE(err.find(c.why), std::string::npos) << err;
    }

    // From a file, the refusal is logged naming the file.
    std::vector<std::string> logged;
    // The sink refers to the local vector, so it may stay in place only while that vector lives.
    eng::log::set_sink([&](const eng::log::Entry& e) { logged.push_back(e.message); });
    const std::string path = (test_case_dir("engine_video") / "empty_idat.png").string();
    const auto bytes = png_of({ihdr, empty_idat, idat, iend});
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    std::string err;
    EXPECT_FALSE(Image::load_png(path, &err));
    // Replaced before the ASSERT below, which leaves the test at once on failure and would
    // otherwise keep a sink that refers to a dead vector.
    eng::log::set_sink(nullptr);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find(path), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find("empty IDAT"), std::string::npos) << logged[0];
}

TEST(Image, NearestResizeRepeatsAndPicksExactPixels) {
    Image src = pattern(2, 2);
    // Three times as wide and twice as high, so each source pixel must fill a block of 3 x 2: x /
    // 3 and y / 2 name its source.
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
    // The corner lies well inside the red half, so blending must leave it exactly as it was.
    EXPECT_EQ(out.rgba(0, 0), 0xff0000ffu);
    // Without this flag the loop would pass even if no pixel were blended at all.
    bool saw_partial = false;
    for (int x = 0; x < 8; ++x) {
        Color c = out.get_pixel(x, 0);
        // Only partly transparent pixels tell anything here: a nearly clear one has too little
        // colour to judge, and an opaque one was not blended with the clear side.
        if (c.a > 0.05f && c.a < 0.95f) {
            saw_partial = true;
            EXPECT_GT(c.r, 0.9f) << x;
            EXPECT_LT(c.g, 0.05f) << x;
        }
    }
    EXPECT_TRUE(saw_partial);
    // A zero width or an empty source gives an empty image instead of a failure.
    EXPECT_TRUE(src.resized(0, 3).empty());
    EXPECT_TRUE(Image().resized(3, 3).empty());
}

// --- decoding into the final pixels ------------------------------------------

namespace {

// A PNG made byte by byte: any colour type and depth, each row's filter
// chosen, the image data cut into several IDAT chunks.
struct PngCase {
    // Names the case in failure messages.
    const char* what;
    // ctype is PNG's colour type: 0 gray, 2 RGB, 3 palette, 4 gray with alpha, 6 RGBA. depth
    // counts bits per sample, not per pixel.
    int w, h, ctype, depth;
    // Must be above zero for colour type 3, where it is used as a divisor, and at most 2^depth so
    // that an index fits its bits.
    int palette = 0;         // entries, for colour type 3
    // Negative means that no tRNS chunk is written.
    int trns = -1;           // palette: alpha entries; gray/RGB: 1 for a colour key
    int idat_parts = 1;
};

// Advances the state it is given and returns it, wrapping at 32 bits. Callers shift the result
// down and use the high bits, because the low bits of such a generator repeat quickly.
uint32_t lcg(uint32_t& s) { return s = s * 1664525u + 1013904223u; }

int samples_of(int ctype) { return ctype == 2 ? 3 : ctype == 4 ? 2 : ctype == 6 ? 4 : 1; }

// Builds a file in four steps: raw rows, a filter on each row, zlib compression, then chunks. The
// same case and seed give the same samples.
std::vector<uint8_t> make_png(const PngCase& c, uint32_t seed = 7) {
    const int bits = samples_of(c.ctype) * c.depth;
    // Rows are padded to whole bytes: 29 gray pixels of 1 bit take (29 + 7) / 8 = 4 bytes.
    const size_t rb = (size_t(c.w) * bits + 7) / 8;
    // The distance to the left neighbour used by the filters. PNG counts it in whole bytes and
    // never below 1, so 1-bit gray uses 1 and 16-bit RGBA uses 8.
    const size_t bpp = std::max(1, bits / 8);
    std::vector<std::vector<uint8_t>> rows(size_t(c.h), std::vector<uint8_t>(rb, 0));
    for (int y = 0; y < c.h; ++y) {
        if (c.ctype == 3) {
            for (int x = 0; x < c.w; ++x) {
                const uint32_t idx = (lcg(seed) >> 16) % uint32_t(c.palette);
                const size_t bit = size_t(x) * c.depth;
                // Packs the leftmost pixel into the highest bits. At 4 bits, pixel 0 is shifted by
                // 4 and pixel 1 by 0. The OR relies on the rows starting as zeros.
                rows[size_t(y)][bit / 8] |= uint8_t(idx << (8 - c.depth - bit % 8));
            }
        } else {
            // Padding bits get random values too; at 29 pixels of 1 bit the last 3 bits belong to
            // no pixel and must not affect the result.
            for (auto& b : rows[size_t(y)]) b = uint8_t(lcg(seed) >> 24);
            // A run of the same colour, so the colour key has pixels to match.
            if (c.w > 2) std::copy_n(rows[size_t(y)].begin(), bpp, rows[size_t(y)].begin() + long(bpp));
        }
    }
    std::vector<uint8_t> filtered;
    for (int y = 0; y < c.h; ++y) {
        // A picture needs five rows to use all five filters; one with four rows stops at filter 3.
        const int f = y % 5;   // every filter, the first row too
        filtered.push_back(uint8_t(f));
        const auto& cur = rows[size_t(y)];
        for (size_t i = 0; i < rb; ++i) {
            // Neighbours come from the raw rows, not the filtered ones, because a decoder has
            // already restored them when it needs them. Those outside the picture count as 0.
            const int a = i >= bpp ? cur[i - bpp] : 0, b = y > 0 ? rows[size_t(y - 1)][i] : 0;
            const int cc = y > 0 && i >= bpp ? rows[size_t(y - 1)][i - bpp] : 0;
            int pred = 0;
            if (f == 1) pred = a;
            if (f == 2) pred = b;
            // The sum is taken in int, so 200 and 100 average to 150 instead of wrapping at 256
            // first.
            if (f == 3) pred = (a + b) / 2;
            if (f == 4) {
                // The Paeth predictor takes the neighbour nearest to a + b - cc. With a = 10, b =
                // 20 and cc = 12, p is 18 and the distances are 8, 2 and 6, so b wins. Ties must
                // go to a, then b, or decoders would restore other bytes.
                const int p = a + b - cc, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - cc);
                pred = pa <= pb && pa <= pc ? a : pb <= pc ? b : cc;
            }
            // The difference wraps modulo 256: 5 with a prediction of 10 is stored as 251, and
            // adding 10 gives 5 again.
            filtered.push_back(uint8_t(cur[i] - pred));
        }
    }
    // zlen goes in as the room available and comes back as the size used, so z has to be cut to it
    // before it is split into chunks.
    uLongf zlen = compressBound(uLong(filtered.size()));
    std::vector<uint8_t> z(zlen);
    compress2(z.data(), &zlen, filtered.data(), uLong(filtered.size()), 6);
    z.resize(zlen);

    std::vector<Chunk> chunks;
    std::vector<uint8_t> ihdr;
    put32(ihdr, uint32_t(c.w));
    put32(ihdr, uint32_t(c.h));
    // The three zeros are the compression method, the filter method and no interlacing; they bring
    // IHDR to its 13 bytes.
    for (int v : {c.depth, c.ctype, 0, 0, 0}) ihdr.push_back(uint8_t(v));
    chunks.push_back({"IHDR", ihdr});
    // The chunk order matters: PNG wants PLTE before tRNS, and both before the image data.
    if (c.ctype == 3) {
        std::vector<uint8_t> pal;
        for (int i = 0; i < c.palette * 3; ++i) pal.push_back(uint8_t(lcg(seed) >> 24));
        chunks.push_back({"PLTE", pal});
    }
    // For gray and RGB, the key holds two bytes per sample, high byte first. The leading 0 suits
    // the 8-bit cases, the only ones here that use a key.
    if (c.trns >= 0) {
        std::vector<uint8_t> t;
        if (c.ctype == 3) {
            // Alpha values wrap within a byte, as entry 7 gets 259 - 256 = 3. Palette entries
            // beyond trns get no value and are opaque.
            for (int i = 0; i < c.trns; ++i) t.push_back(uint8_t(i * 37));
        } else {
            // The key is the first pixel's colour.
            for (int s = 0; s < samples_of(c.ctype); ++s) t.insert(t.end(), {0, rows[0][size_t(s)]});
        }
        chunks.push_back({"tRNS", t});
    }
    // Rounds up so that no bytes are left over: 100 bytes in 9 parts gives 12 each, with 4 in the
    // last.
    const size_t part = (z.size() + size_t(c.idat_parts) - 1) / size_t(c.idat_parts);
    for (size_t p = 0; p < z.size(); p += part)
        chunks.push_back({"IDAT", std::vector<uint8_t>(z.begin() + long(p), z.begin() + long(std::min(z.size(), p + part)))});
    chunks.push_back({"IEND", {}});
    return png_of(chunks);
}

// Decodes with stb to serve as the reference, and returns an empty vector if stb refuses the file.
std::vector<uint8_t> stb_rgba(const std::vector<uint8_t>& png) {
    int w = 0, h = 0, n = 0;
    // The final 4 asks for RGBA whatever the file holds; n receives the file's own channel count
    // and is not needed.
    unsigned char* px = stbi_load_from_memory(png.data(), int(png.size()), &w, &h, &n, 4);
    if (!px) return {};
    std::vector<uint8_t> out(px, px + size_t(w) * size_t(h) * 4);
    stbi_image_free(px);
    return out;
}

// Values follow the field order of PngCase, and those left out keep its defaults. The pictures one
// pixel wide have rows with no left neighbour at all.
const PngCase DECODE_CASES[] = {
    {"RGBA", 33, 11, 6, 8},
    {"RGBA one pixel", 1, 1, 6, 8},
    {"RGBA one column", 1, 9, 6, 8},
    {"RGBA in many IDAT chunks", 17, 13, 6, 8, 0, -1, 9},
    {"RGB", 19, 7, 2, 8},
    {"RGB with a colour key", 19, 7, 2, 8, 0, 1},
    {"gray", 23, 6, 0, 8},
    {"gray with a colour key", 23, 6, 0, 8, 0, 1},
    {"gray and alpha", 15, 8, 4, 8},
    {"palette", 21, 9, 3, 8, 200},
    {"palette, some entries see-through", 21, 9, 3, 8, 40, 12},
    {"palette of 4 bits", 13, 5, 3, 4, 16, 3},
    {"gray of 1 bit", 29, 4, 0, 1},
    {"RGBA of 16 bits", 7, 6, 6, 16},
};

}  // namespace

// The decoder writes straight into the image's pixels; stb, which gave the
// pixels before, is the reference for every colour type, depth and filter.
TEST(ImageDecode, GivesTheSamePixelsAsBeforeForEveryKindOfPng) {
    for (const auto& c : DECODE_CASES) {
        SCOPED_TRACE(c.what);
        const auto png = make_png(c);
        const auto want = stb_rgba(png);
        ASSERT_EQ(want.size(), size_t(c.w) * c.h * 4) << "the test's own PNG is broken";
        auto img = Image::decode_png(png.data(), png.size());
        ASSERT_TRUE(img);
        EXPECT_EQ(img->width(), c.w);
        EXPECT_EQ(img->height(), c.h);
        EXPECT_EQ(img->channels(), 4);
        EXPECT_EQ(img->bytes(), want);
        for (int ch = 0; ch < 4; ++ch) {
            // Each single channel must equal every fourth byte of the reference, starting at ch.
            auto one = Image::decode_png_channel(png.data(), png.size(), ch);
            ASSERT_TRUE(one);
            ASSERT_EQ(one->channels(), 1);
            ASSERT_EQ(one->bytes().size(), size_t(c.w) * c.h);
            size_t wrong = 0;
            // Mismatches are counted, so a broken channel gives one message instead of one for
            // each pixel.
            for (size_t i = 0; i < one->bytes().size(); ++i) wrong += one->bytes()[i] != want[i * 4 + size_t(ch)];
            EXPECT_EQ(wrong, 0u) << "channel " << ch;
        }
        // The function treats each channel differently, so swapped channels would show. With r
        // 200, g 100, b 10 and a 255 it is 250 + 30 + 15 = 295, kept as 39.
        auto mapped = Image::decode_png_mapped(png.data(), png.size(),
                                               [](uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
                                                   return uint8_t((r ^ (g >> 1)) + b * 3 + (a >> 4));
                                               });
        ASSERT_TRUE(mapped);
        size_t wrong = 0;
        for (size_t i = 0; i < mapped->bytes().size(); ++i) {
            const uint8_t* p = &want[i * 4];
            wrong += mapped->bytes()[i] != uint8_t((p[0] ^ (p[1] >> 1)) + p[2] * 3 + (p[3] >> 4));
        }
        EXPECT_EQ(wrong, 0u);
    }
}

// Data that stops short of the last row, a row with an unknown filter and a
// missing palette are refused with a reason by either road, never half decoded.
TEST(ImageDecode, ShortOrBrokenImageDataIsRefused) {
    const PngCase c{"RGBA", 9, 8, 6, 8};
    auto chunks = chunks_of(make_png(c));
    // Recompresses the given rows and puts them in place of the image data. The zlib stream and
    // chunk layout stay valid, so only the rows themselves can be the cause of a refusal.
    auto with_idat = [&](std::vector<uint8_t> raw) {
        uLongf zlen = compressBound(uLong(raw.size()));
        std::vector<uint8_t> z(zlen);
        compress2(z.data(), &zlen, raw.data(), uLong(raw.size()), 6);
        z.resize(zlen);
        auto cs = chunks;
        for (auto& ch : cs)
            if (ch.type == "IDAT") ch.data = z;
        return png_of(cs);
    };
    // Nine pixels of 4 bytes and the filter byte in front make 37 bytes a row.
    const size_t row = 9 * 4 + 1;
    std::vector<uint8_t> short_data(row * 7, 0), bad_filter(row * 8, 0);
    // Overwrites the filter byte of the fourth row; PNG defines only 0 to 4.
    bad_filter[row * 3] = 9;
    for (const auto& png : {with_idat(short_data), with_idat(bad_filter)}) {
        std::string err;
        EXPECT_FALSE(Image::decode_png(png.data(), png.size(), &err));
        EXPECT_FALSE(err.empty());
        EXPECT_FALSE(Image::decode_png_channel(png.data(), png.size(), 3, &err));
    }
    auto no_palette = chunks_of(make_png({"palette", 5, 5, 3, 8, 10}));
    no_palette.erase(no_palette.begin() + 1);   // the PLTE chunk
    const auto png = png_of(no_palette);
    EXPECT_FALSE(Image::decode_png(png.data(), png.size()));
    std::string err;
    // Channels run from 0 to 3. The palette is still missing here, yet the error must speak of the
    // channel.
    EXPECT_FALSE(Image::decode_png_channel(png.data(), png.size(), 4, &err));
    EXPECT_NE(err.find("channel"), std::string::npos) << err;
}

TEST(ImageDecode, OneChannelFilesLoadAndSaveAndReadLikeARedMask) {
    TempDir dir("image_channel");
    const PngCase c{"RGBA", 12, 7, 6, 8};
    const auto png = make_png(c);
    ASSERT_TRUE(eng::files::write_bytes(dir / "m.png", png));
    auto rgba = Image::load_png(dir / "m.png");
    ASSERT_TRUE(rgba);
    auto size = Image::png_size(dir / "m.png");
    ASSERT_TRUE(size);
    EXPECT_EQ(*size, std::make_pair(12, 7));
    auto green = Image::load_channel(dir / "m.png", 1);
    ASSERT_TRUE(green);
    // Green is the second byte from the top of the packed word; the cast drops the red above it.
    EXPECT_EQ(green->value(5, 3), uint8_t(rgba->rgba(5, 3) >> 16));
    // Read back as a GL_R8 texture samples: the value in red, opaque.
    EXPECT_EQ(green->rgba(5, 3), uint32_t(green->value(5, 3)) << 24 | 0xffu);
    // Column 12 is one past the last, and reads as 0.
    EXPECT_EQ(green->value(12, 0), 0);
    // Saved as a gray PNG, it comes back the same.
    ASSERT_TRUE(green->save_png(dir / "g.png"));
    // Gray expands to equal red, green and blue, so channel 0 gives the stored values back.
    auto back = Image::load_channel(dir / "g.png", 0);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->bytes(), green->bytes());
    // Cut, scaled and flipped, it stays one byte a pixel.
    Image part = green->region(2, 1, 4, 3);
    EXPECT_EQ(part.channels(), 1);
    EXPECT_EQ(part.value(0, 0), green->value(2, 1));
    Image big = green->resized(24, 14);
    EXPECT_EQ(big.channels(), 1);
    // Doubled in size, pixel (11, 7) comes from (11 / 2, 7 / 2), which is (5, 3).
    EXPECT_EQ(big.value(11, 7), green->value(5, 3));
    EXPECT_EQ(green->resized(6, 4, Image::Filter::Smooth).bytes().size(), 24u);
    Image rgba_copy = *rgba;
    rgba_copy.blit(*green, 0, 0);   // formats differ: nothing copied
    EXPECT_EQ(rgba_copy.bytes(), rgba->bytes());
    std::string err;
    EXPECT_FALSE(Image::load_channel(dir / "none.png", 0, &err));
    EXPECT_FALSE(Image::png_size(dir / "none.png", &err));
}
