// The baker's parsers and generators: faulty sources are refused with a
// message, good ones give exactly the pixels, text and samples they describe.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/bake/font.hpp"
#include "tools/bake/icons.hpp"
#include "tools/bake/pix.hpp"
#include "tools/bake/synth.hpp"

namespace {

// Holds one entry of each form the tests need: a clear dot, K with six digits, whose alpha becomes
// ff, and W with eight digits and a trailing name. EXPECT is used because an ASSERT cannot return
// from a function that gives a value, so a failed parse is recorded and the palette is still
// returned.
bake::Palette small_palette() {
    bake::Palette p;
    std::string err;
    EXPECT_TRUE(bake::parse_palette(". 00000000\nK 1f1a24\n# comment\nW f6efe0ff CREAM\n", p, err)) << err;
    return p;
}

TEST(PixGrid, FramesSideBySideGiveTheirPixels) {
    bake::PixSheet s;
    std::string err;
    // The size is that of one frame, so with two frames each grid row holds 2 * 2 = 4 letters. The
    // letter q comes from the sheet's own color line, not from the palette, and the blank line at
    // the end must not count as a third row.
    ASSERT_TRUE(bake::parse_pix("# two frames\nsize 2 2\nframes 2\ncolor q 80c0ff\ngrid\nK.Wq\n.KqW\n\n", small_palette(), s, err)) << err;
    EXPECT_EQ(s.img.w, 4);
    EXPECT_EQ(s.img.h, 2);
    EXPECT_EQ(s.img.at(0, 0), 0x1f1a24ffu);
    EXPECT_EQ(s.img.at(1, 0), 0u);
    EXPECT_EQ(s.img.at(2, 0), 0xf6efe0ffu);
    EXPECT_EQ(s.img.at(3, 0), 0x80c0ffffu);
    EXPECT_EQ(s.img.at(1, 1), 0x1f1a24ffu);
}

// Each case breaks one rule, and the refusal is recognised by a fragment of its message, so
// rewording a parser message can fail this test. In "no grid" the row KK stands where a directive
// is expected and is reported as one.
TEST(PixGrid, MalformedGridsAreRefused) {
    struct Case { const char* what; const char* text; const char* msg; };
    const Case cases[] = {
        {"unknown letter", "size 2 1\ngrid\nKZ\n", "'Z'"},
        {"short row", "size 3 2\ngrid\nKKK\nKK\n", "row 2"},
        {"long row", "size 2 1\ngrid\nKKK\n", "expected 2"},
        {"too few rows", "size 2 3\ngrid\nKK\nKK\n", "only 2 rows"},
        {"too many rows", "size 2 1\ngrid\nKK\nKK\n", "more than 1"},
        {"no size", "grid\nKK\n", "size"},
        {"no grid", "size 2 1\nKK\n", "unknown directive"},
        {"bad size", "size 0 4\ngrid\n", "bad size"},
        {"bad colour", "size 1 1\ncolor q 12345\ngrid\nq\n", "bad colour"},
        {"frames not filled", "size 2 1\nframes 2\ngrid\nKK\n", "expected 4"},
        {"unknown animation", "size 1 1\nanim spin\ngrid\nK\n", "spin"},
    };
    for (const auto& c : cases) {
        // A fresh sheet and message for each case, so that text left by an earlier refusal cannot
        // satisfy the check.
        bake::PixSheet s;
        std::string err;
        EXPECT_FALSE(bake::parse_pix(c.text, small_palette(), s, err)) << c.what;
        EXPECT_NE(err.find(c.msg), std::string::npos) << c.what << ": " << err;
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test.
        EXPECT_EQ(err.rfind("line ", 0), 0u) << c.what << ": the message names the line";
    }
}

TEST(PixGrid, PaletteLinesMustBeLetterAndColour) {
    bake::Palette p;
    std::string err;
    // The first line is good and the second has a key of two letters, so the message must count
    // lines from 1 and name the second.
    EXPECT_FALSE(bake::parse_palette("K 1f1a24\nKK 000000\n", p, err));
    EXPECT_NE(err.find("line 2"), std::string::npos) << err;
    EXPECT_FALSE(bake::parse_palette("K 1f1a2x\n", p, err));
}

// Builds one glyph source of exactly ten rows. Rows not given are filled with blank ones, so {}
// makes an empty glyph, and rows past the tenth are dropped.
std::string glyph_block(const std::string& head, const std::vector<std::string>& rows) {
    std::string s = head + "\n";
    for (int y = 0; y < 10; ++y) s += (y < int(rows.size()) ? rows[size_t(y)] : std::string("........")) + "\n";
    return s;
}

TEST(FontSource, WidthsCharsAndRing) {
    // The three ways to name a glyph: a word for the space, the character itself, and a code
    // point. The first and last give their advance; the middle one leaves it to be taken from the
    // pixels.
    const std::string text = glyph_block("glyph space 3", {}) +
                             glyph_block("glyph I", {"........", ".###....", "..#.....", ".###...."}) +
                             glyph_block("glyph U+007F 4", {"........", ".##.....", ".##....."});
    bake::FontSource f;
    std::string err;
    ASSERT_TRUE(bake::parse_font(text, f, err)) << err;
    ASSERT_EQ(f.glyphs.size(), 3u);
    EXPECT_EQ(bake::font_chars(f), std::string(" I\x7f"));
    EXPECT_EQ(f.glyphs[0].width, 3);
    EXPECT_EQ(f.glyphs[1].width, 3);   // rightmost pixel at cell x 3
    EXPECT_EQ(f.glyphs[2].width, 4);   // given
    const bake::Img fill = bake::font_fill_image(f);
    const bake::Img ring = bake::outline_ring(fill, bake::CELL_W);
    EXPECT_EQ(fill.w, 24);
    EXPECT_EQ(fill.h, 10);
    // Cells lie side by side, 8 pixels each, so glyph 1 starts at x 8 and this is the first pixel
    // of its top bar.
    EXPECT_EQ(fill.at(8 + 1, 1), 0xffffffffu);   // white, so drawing tints it
    // The 2x2 block of the last glyph: its ring is the 4x4 square around it.
    int ring_px = 0;
    // The block fills x 17 to 18 and y 1 to 2, so the square around it runs over x 16 to 19 and y
    // 0 to 3: 16 pixels less the 4 filled ones leaves 12.
    for (int y = 0; y < 10; ++y)
        for (int x = 16; x < 24; ++x) ring_px += ring.opaque(x, y);
    EXPECT_EQ(ring_px, 12);
    EXPECT_TRUE(ring.opaque(16, 0));
    EXPECT_TRUE(ring.opaque(19, 3));
    EXPECT_FALSE(ring.opaque(17, 1));
}

TEST(FontSource, CharactersPastTheBasicPlaneTakeFourBytes) {
    // These take two, four and four bytes in UTF-8, the last being the highest code point there
    // is. Three glyphs thus give ten bytes, so the length of font_chars is not a glyph count.
    const std::string text = glyph_block("glyph U+E9 4", {}) + glyph_block("glyph U+1F334 6", {}) +
                             glyph_block("glyph U+10FFFF 5", {});
    bake::FontSource f;
    std::string err;
    ASSERT_TRUE(bake::parse_font(text, f, err)) << err;
    EXPECT_EQ(bake::font_chars(f), std::string("\xc3\xa9\xf0\x9f\x8c\xb4\xf4\x8f\xbf\xbf"));
}

TEST(FontSource, MalformedFontsAreRefused) {
    struct Case { const char* what; std::string text; const char* msg; };
    // The margin cases light column 0, column 7 and row 9 of the cell, which must stay free for
    // the outline. An empty glyph has no pixel to take an advance from, so it must state one. The
    // short block is written out by hand because glyph_block always pads to ten rows.
    const Case cases[] = {
        {"pixel in the left margin", glyph_block("glyph A", {"........", "#......."}), "outside"},
        {"pixel in the bottom margin", glyph_block("glyph A", {"........", "........", "........", "........", "........", "........", "........", "........", "........", "...#...."}), "outside"},
        {"pixel in column 7", glyph_block("glyph A", {"........", ".......#"}), "outside"},
        {"duplicate", glyph_block("glyph A", {"........", ".#......"}) + glyph_block("glyph A", {"........", ".#......"}), "twice"},
        {"empty glyph without width", glyph_block("glyph B", {}), "advance"},
        {"short block", "glyph A\n........\n.#......\n", "fewer than 10"},
        {"wide row", glyph_block("glyph A", {".........", ".#......"}), "8 characters"},
        {"bad character", glyph_block("glyph AB", {"........", ".#......"}), "bad glyph"},
        {"surrogate half", glyph_block("glyph U+D800 4", {}), "bad glyph"},
        {"past U+10FFFF", glyph_block("glyph U+110000 4", {}), "bad glyph"},
        {"nothing", "# only a comment\n", "no glyphs"},
    };
    for (const auto& c : cases) {
        bake::FontSource f;
        std::string err;
        EXPECT_FALSE(bake::parse_font(c.text, f, err)) << c.what;
        EXPECT_NE(err.find(c.msg), std::string::npos) << c.what << ": " << err;
    }
}

TEST(IconStrip, PopsInThenLoopsFromTheStill) {
    // The still is opaque all over, an ink border round a gold middle, so its 256 pixels are the
    // full size that the frame counts below are measured against.
    bake::Img still(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            still.set(x, y, (x == 0 || y == 0 || x == 15 || y == 15) ? 0x1f1a24ffu : 0xf7c552ffu);
    const bake::Img strip = bake::icon_strip(still);
    ASSERT_EQ(strip.w, 384);
    ASSERT_EQ(strip.h, 24);
    // The strip is 16 frames of 24 pixels, 384 in all, so frame f starts at x = 24 * f.
    auto frame = [&](int f) { return strip.crop(f * 24, 0, 24, 24); };
    auto count = [](const bake::Img& im) {
        int n = 0;
        for (uint32_t c : im.px) n += (c & 0xffu) != 0;
        return n;
    };
    // The last appearing frame and the first loop frame are the still, centred.
    for (int f : {7, 8}) {
        const bake::Img fr = frame(f);
        // The margin is (24 - 16) / 2 = 4 pixels on each side. In that margin the still is read
        // outside its bounds, so the comparison relies on Img::at answering there with the same
        // value as the frame's margin.
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) ASSERT_EQ(fr.at(x, y), still.at(x - 4, y - 4)) << f << " " << x << "," << y;
    }
    // Opaque pixels stand for the icon's size: it grows from frame 0 to 3, passes the still's 256
    // by frame 5 and is back to it in frame 7.
    EXPECT_LT(count(frame(0)), count(frame(3)));
    EXPECT_LT(count(frame(3)), 256);
    EXPECT_GT(count(frame(5)), 256);   // overshoot before it settles
    for (int f = 0; f < 16; ++f) EXPECT_GT(count(frame(f)), 0) << f;
    // Nothing leaks across a frame edge: frame columns 0 and 23 stay clear while small.
    for (int y = 0; y < 24; ++y) EXPECT_FALSE(strip.opaque(0, y));
}

TEST(Synth, ParametersAreCheckedAndRenderingRepeats) {
    struct Bad { const char* text; const char* msg; };
    // One faulty line each, matched by a piece of the message. The infinite duration must be
    // refused as a number, before it could become a sample count.
    const Bad bad[] = {
        {"wave organ\n", "wave must be"},
        {"freq -3\n", "out of range"},
        {"freq abc\n", "not a number"},
        {"duration 0.1 0.2\n", "one value"},
        {"loudness 3\n", "unknown key"},
        {"duration inf\n", "not a number"},
    };
    for (const auto& b : bad) {
        bake::SoundParams p;
        std::string err;
        EXPECT_FALSE(bake::parse_sound(b.text, p, err)) << b.text;
        EXPECT_NE(err.find(b.msg), std::string::npos) << b.text << ": " << err;
    }
    bake::SoundParams p;
    std::string err;
    ASSERT_TRUE(bake::parse_sound("wave noise  # crunch\nfreq 900\nnoise 0.3\nduration 0.1\nvolume 0.8\nseed 3\n", p, err)) << err;
    // Noise is the wave where a repeat could differ, so two renders with the same seed must agree
    // sample for sample.
    const auto a = bake::render_sound(p), b = bake::render_sound(p);
    EXPECT_EQ(a.size(), size_t(bake::SAMPLE_RATE / 10));
    EXPECT_EQ(a, b);
    int peak = 0;
    // Widened to int, where even -32768 has an absolute value.
    for (int16_t s : a) peak = std::max(peak, std::abs(int(s)));
    EXPECT_GT(peak, 8000);
    // Volume 0.8 of full scale is 32767 * 8 / 10 = 26213, and one more is allowed for rounding.
    EXPECT_LE(peak, 32767 * 8 / 10 + 1);
    EXPECT_LT(std::abs(int(a.back())), 64);   // released to silence: no click at the end
    const std::string wav = bake::wav_bytes(a);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    // A 44-byte header, then two bytes for each 16-bit sample.
    EXPECT_EQ(wav.size(), 44 + a.size() * 2);
}

}  // namespace
