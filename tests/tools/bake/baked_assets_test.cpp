// The files the build baked into the data folder: the font the texts need,
// icon strips and cursors of the sizes the drawing code assumes, the sounds.
#include "build_paths.hpp"
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/image/image.hpp"
#include "tools/bake/font.hpp"
#include "tools/bake/pix.hpp"

namespace {

// DATA is where the baked results are read from and SRC where their sources are; several tests
// below compare one with the other.
const std::string DATA = ISLES_DATA_DIR;
const std::string SRC = ISLES_SOURCE_DIR;

// Reads in binary mode so the bytes arrive unchanged. A file that cannot be opened gives an empty
// string, not an error, so callers find out from their own checks on the content.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Width and height from a PNG's header chunk, or (0, 0) when it is no PNG.
std::pair<int, int> png_size(const std::string& path) {
    const std::string b = slurp(path);
    // The signature takes 8 bytes, the chunk length 4 and the chunk type 4, which puts the width
    // at offset 16 and the height at 20. Asking for 24 bytes first keeps both reads inside the
    // string.
    if (b.size() < 24 || b.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || b.compare(12, 4, "IHDR") != 0) return {0, 0};
    // Each byte passes through uint8_t because char may be signed, and a negative value would
    // spread its sign over the higher bytes. The bytes 00 00 01 80 give 256 + 128 = 384.
    auto be32 = [&](size_t o) {
        return int((uint32_t(uint8_t(b[o])) << 24) | (uint32_t(uint8_t(b[o + 1])) << 16) |
                   (uint32_t(uint8_t(b[o + 2])) << 8) | uint32_t(uint8_t(b[o + 3])));
    };
    return {be32(16), be32(20)};
}

// Loads both sides before each test: the baked font description and the source it was made from. A
// failed ASSERT in SetUp keeps the test body from running, so the tests can use chars and src
// without checking them again.
struct FontFixture : ::testing::Test {
    nlohmann::json j;
    std::string chars;
    bake::FontSource src;
    void SetUp() override {
        // With exceptions turned off, bad or empty text gives a discarded value, which the object
        // check then refuses.
        j = nlohmann::json::parse(slurp(DATA + "/assets/font.json"), nullptr, false);
        ASSERT_TRUE(j.is_object());
        ASSERT_TRUE(j["chars"].is_string());
        chars = j["chars"].get<std::string>();
        std::string err;
        ASSERT_TRUE(bake::parse_font(slurp(SRC + "/assets/src/font/font.txt"), src, err)) << err;
    }
};

TEST_F(FontFixture, CharsAndWidthsMatchOneToOne) {
    ASSERT_TRUE(j["widths"].is_array());
    // The size of chars is in bytes, so one width for each entry holds only while every character
    // of the font is a single byte.
    ASSERT_EQ(j["widths"].size(), chars.size());
    std::set<char> seen;
    for (char c : chars) EXPECT_TRUE(seen.insert(c).second) << "duplicate '" << c << "'";
    for (const auto& w : j["widths"]) {
        ASSERT_TRUE(w.is_number_integer());
        EXPECT_GE(w.get<int>(), 1);
        EXPECT_LE(w.get<int>(), 6);
    }
    // Both pictures are one row of cells, 8 wide and 10 high for each character; 70 characters
    // would make them 560 by 10.
    EXPECT_EQ(png_size(DATA + "/assets/font_fill.png"), std::make_pair(8 * int(chars.size()), 10));
    EXPECT_EQ(png_size(DATA + "/assets/font_outline.png"), std::make_pair(8 * int(chars.size()), 10));
}

TEST_F(FontFixture, FallbackIsAHollowBoxAtTheEnd) {
    ASSERT_EQ(chars.back(), '\x7f');   // a code no text ever holds
    const bake::Glyph& g = src.glyphs.back();
    int px = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 8; ++x) px += g.rows[y][x];
    // The four corners of the box, which spans rows 1 to 7 and columns 1 to 5.
    EXPECT_TRUE(g.rows[1][1] && g.rows[7][5] && g.rows[1][5] && g.rows[7][1]);
    EXPECT_FALSE(g.rows[4][3]);   // hollow
    // Top and bottom rows of 5 pixels, plus the two sides over rows 2 to 6, make 20. With the
    // corners set and the middle clear, the count rules out stray pixels.
    EXPECT_EQ(px, 2 * 5 + 2 * 5);
}

TEST_F(FontFixture, GlyphsKeepTheOutlineMarginAndTheRingHugsThem) {
    const bake::Img fill = bake::font_fill_image(src);
    const bake::Img ring = bake::outline_ring(fill, 8);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < fill.w; ++x) {
            // The column within the glyph's own cell, since the image holds all the glyphs in one
            // row.
            const int cx = x % 8;
            if (fill.opaque(x, y)) {
                EXPECT_TRUE(cx >= 1 && cx <= 6 && y >= 1 && y <= 8) << "glyph " << x / 8 << " at " << cx << "," << y;
                EXPECT_FALSE(ring.opaque(x, y));
            }
            bool touches = false;
            // Looks at the pixel and its eight neighbours, but only inside the same cell, because
            // a ring must not be drawn round a neighbouring glyph. The test for x + dx >= 0 is
            // needed as well: -1 / 8 rounds to 0 in C++, so the column left of the image would
            // pass as part of cell 0.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if ((x + dx) / 8 == x / 8 && x + dx >= 0) touches |= fill.opaque(x + dx, y + dy);
            // Checked in both directions: each clear pixel that touches the glyph is in the ring,
            // and no other pixel is.
            EXPECT_EQ(ring.opaque(x, y), !fill.opaque(x, y) && touches) << x << "," << y;
        }
}

TEST_F(FontFixture, CoversTheCharactersTheGameWrites) {
    // Key names, player names, numbers and the punctuation of the interface.
    const std::string needed = " ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!'()+,-./:?;=[]\\`\"#%&*<>@_";
    for (char c : needed) EXPECT_NE(chars.find(c), std::string::npos) << "missing '" << c << "'";
    // Every text of the tables, as drawing sees it (upper case).
    std::vector<std::string> files;
    std::error_code ec;
    // The error code form does not throw when the folder cannot be opened; it gives the end
    // iterator, and the list stays empty.
    for (const auto& e : std::filesystem::directory_iterator(SRC + "/text/data", ec))
        if (e.path().extension() == ".json") files.push_back(e.path().string());
    for (const std::string& file : files) {
        const std::string text = slurp(file);
        // Empty text is not valid JSON and would fail the check below, so an empty file is passed
        // over.
        if (text.empty()) continue;
        auto t = nlohmann::json::parse(text, nullptr, false);
        ASSERT_FALSE(t.is_discarded()) << file;
        std::set<char> missing;
        // A std::function because the lambda has to call itself. It goes through arrays and
        // objects to any depth; iterating an object yields its values, so keys are not checked.
        std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& v) {
            if (v.is_string()) {
                for (char c : v.get<std::string>()) {
                    // The cast is needed because toupper is undefined for negative values other
                    // than EOF. A lower-case a is looked up as A, so the font needs no small
                    // letters, and a line break needs no glyph.
                    const char u = char(std::toupper(static_cast<unsigned char>(c)));
                    if (chars.find(u) == std::string::npos && c != '\n') missing.insert(u);
                }
            } else if (v.is_structured()) {
                for (const auto& e : v) walk(e);
            }
        };
        walk(t);
        std::string list;
        for (char c : missing) list += (static_cast<unsigned char>(c) < 0x80 ? std::string(1, c) : "\\x" + std::to_string(uint8_t(c)));
        EXPECT_TRUE(missing.empty()) << file << " uses characters the font lacks: " << list;
    }
}

// Shared by the strip tests below. Each name stands for two pictures, the still in assets and its
// strip in assets/anim, so a name added here needs both.
const char* ANIM_ICONS[] = {"toast_bag", "toast_coin", "toast_day", "toast_dry", "toast_fire", "toast_grove",
                            "toast_guide", "toast_heal", "toast_info", "toast_level", "toast_map", "toast_mill",
                            "toast_news", "toast_quest", "toast_tool", "toast_warn", "qi_done", "eseed"};

TEST(BakedImages, IconStripsAndStills) {
    for (const char* n : ANIM_ICONS) {
        EXPECT_EQ(png_size(DATA + "/assets/anim/" + n + ".png"), std::make_pair(384, 24)) << n;
        EXPECT_EQ(png_size(DATA + "/assets/" + n + ".png"), std::make_pair(16, 16)) << n;
    }
    EXPECT_EQ(png_size(DATA + "/assets/test_sprite.png"), std::make_pair(16, 16));
}

TEST(BakedImages, CursorsHaveTheirHotSpotsDrawn) {
    bake::Palette pal;
    std::string err;
    ASSERT_TRUE(bake::parse_palette(slurp(SRC + "/assets/src/palette.txt"), pal, err)) << err;
    bake::PixSheet aim, arrow;
    ASSERT_TRUE(bake::parse_pix(slurp(SRC + "/assets/src/cursor_aim.pix"), pal, aim, err)) << err;
    ASSERT_TRUE(bake::parse_pix(slurp(SRC + "/assets/src/cursor_arrow.pix"), pal, arrow, err)) << err;
    EXPECT_EQ(png_size(DATA + "/assets/cursor_aim.png"), std::make_pair(11, 11));
    // The aim has a fixed size, while the arrow only has to match its source drawing, so the arrow
    // can be redrawn at another size without touching this test.
    EXPECT_EQ(png_size(DATA + "/assets/cursor_arrow.png"), std::make_pair(arrow.img.w, arrow.img.h));
    // The aim hot spot is pixel (5, 5); the cross is symmetric around it.
    EXPECT_TRUE(aim.img.opaque(5, 5));
    // Compares each pixel with the one a half turn away about (5, 5), for example (2, 4) with (8,
    // 6). This looks at the source drawing; of the baked picture only the size is checked here.
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 11; ++x) EXPECT_EQ(aim.img.at(x, y), aim.img.at(10 - x, 10 - y)) << x << "," << y;
    EXPECT_TRUE(arrow.img.opaque(0, 0));   // the arrow's hot spot is its top-left pixel
}

TEST(BakedSounds, EveryNamedSoundIsAWave) {
    for (const char* n : {"ui_move", "ui_open", "ui_close", "deny", "buy", "coin", "goal", "chop"}) {
        const std::string b = slurp(DATA + "/audio/" + n + ".wav");
        // More than the 44 bytes of a header, so there is sound data too. It also has to come
        // first and be fatal, since substr throws when its start lies past the end of the string.
        ASSERT_GT(b.size(), 44u) << n;
        EXPECT_EQ(b.substr(0, 4), "RIFF") << n;
        EXPECT_EQ(b.substr(8, 4), "WAVE") << n;
    }
}

}  // namespace

namespace {

// The decoded pictures, as the game will load them.
eng::Image load(const std::string& name) {
    // A failed load is reported here but does not stop the caller, who gets an empty image. The
    // tests therefore assert the size before they read pixels.
    std::string err;
    auto im = eng::Image::load_png(DATA + "/assets/" + name + ".png", &err);
    EXPECT_TRUE(im.has_value()) << name << ": " << err;
    return im ? *im : eng::Image();
}

TEST(BakedPictures, FontOutlineIsTheRingOfTheWhiteFill) {
    const eng::Image fill = load("font_fill"), outline = load("font_outline");
    ASSERT_FALSE(fill.empty());
    ASSERT_EQ(fill.width(), outline.width());
    ASSERT_EQ(fill.height(), 10);
    // The decoded fill is copied into the baker's own image type, so that outline_ring can work
    // out the expected outline from the pixels of the PNG itself.
    bake::Img f(fill.width(), fill.height());
    for (int y = 0; y < fill.height(); ++y)
        for (int x = 0; x < fill.width(); ++x) {
            const uint32_t c = fill.rgba(x, y);
            EXPECT_TRUE(c == 0u || c == 0xffffffffu) << "fill pixels are white or clear at " << x << "," << y;
            EXPECT_TRUE(outline.rgba(x, y) == 0u || outline.rgba(x, y) == 0xffffffffu);
            f.set(x, y, c);
        }
    const bake::Img ring = bake::outline_ring(f, 8);
    for (int y = 0; y < fill.height(); ++y)
        for (int x = 0; x < fill.width(); ++x) ASSERT_EQ(outline.rgba(x, y), ring.at(x, y)) << x << "," << y;
}

TEST(BakedPictures, IconLoopStartsOnTheStillInThePalette) {
    bake::Palette pal;
    std::string err;
    ASSERT_TRUE(bake::parse_palette(slurp(SRC + "/assets/src/palette.txt"), pal, err)) << err;
    // Only the colours matter here, not their letters. Clear pixels of a still are looked up as
    // well, so the palette must also hold the clear value.
    std::set<uint32_t> game_colours;
    for (const auto& [letter, c] : pal) game_colours.insert(c);
    for (const char* n : ANIM_ICONS) {
        const eng::Image still = load(n), strip = load(std::string("anim/") + n);
        ASSERT_EQ(still.width(), 16) << n;
        ASSERT_EQ(strip.width(), 384) << n;
        // Frame 8, where the loop begins, starts at x 8 * 24 = 192. With the margin of 4 the still
        // covers x 196 to 211 and y 4 to 19 of the strip.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) ASSERT_EQ(strip.rgba(8 * 24 + 4 + x, 4 + y), still.rgba(x, y)) << n;
        // The stills use only palette colours; every outline is INK.
        bool ink = false;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const uint32_t c = still.rgba(x, y);
                EXPECT_TRUE(game_colours.count(c)) << n << " has a colour outside the palette at " << x << "," << y;
                // One ink pixel anywhere in the still is enough to set this; where it lies is not
                // looked at.
                ink |= c == 0x1f1a24ffu;
            }
        EXPECT_TRUE(ink) << n;
        // Every frame, the pop and the shine included, keeps to the palette.
        int off = 0;
        for (int y = 0; y < strip.height(); ++y)
            for (int x = 0; x < strip.width(); ++x) {
                const uint32_t c = strip.rgba(x, y);
                // Clear pixels are skipped whatever their colour bits. The counter comes last in
                // the condition, so it moves only for a wrong colour, and only the first one in
                // each strip is reported. Dividing x by 24 names the frame: x 200 is in frame 8.
                if ((c & 0xffu) != 0 && !game_colours.count(c) && off++ == 0)
                    ADD_FAILURE() << "anim/" << n << " has a colour outside the palette in frame " << x / 24;
            }
    }
}

}  // namespace
