// The welcome flow's pictures: the preset pictures (captured from the game
// and kept as pixel grids) and the how-to grounds come out of the bake at
// the size the cards draw them, opaque, each its own, the night half of a
// preset picture darker than its day half; and the grid writer the capture
// tool uses keeps a picture of few colours exactly and one of many close.
#include "build_paths.hpp"
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/image/image.hpp"
#include "tools/bake/pix.hpp"
#include "tools/gfx_shots/pix_writer.hpp"

namespace {

const std::string ASSETS = std::string(ISLES_DATA_DIR) + "/assets/";

double luma(const eng::Image& im, int x0, int x1) {
    double s = 0;
    int n = 0;
    for (int y = 0; y < im.height(); ++y)
        for (int x = x0; x < x1; ++x) {
            const uint32_t p = im.rgba(x, y);
            s += 0.3 * (p >> 24) + 0.59 * ((p >> 16) & 0xff) + 0.11 * ((p >> 8) & 0xff);
            ++n;
        }
    return s / n;
}

TEST(WelcomePictures, PresetPicturesAndHowToGrounds) {
    std::vector<std::vector<uint32_t>> seen;
    for (const char* kind : {"gfx_", "how_"})
        for (int i = 0; i < 4; ++i) {
            const std::string name = kind + std::to_string(i);
            SCOPED_TRACE(name);
            const auto im = eng::Image::load_png(ASSETS + name + ".png");
            ASSERT_TRUE(im.has_value());
            ASSERT_EQ(im->width(), 137);
            ASSERT_EQ(im->height(), 100);
            std::set<uint32_t> colours;
            std::vector<uint32_t> px;
            for (int y = 0; y < 100; ++y)
                for (int x = 0; x < 137; ++x) {
                    const uint32_t p = im->rgba(x, y);
                    EXPECT_EQ(p & 0xffu, 0xffu) << x << "," << y;
                    colours.insert(p);
                    px.push_back(p);
                }
            EXPECT_GT(colours.size(), 6u) << "a picture, not a flat fill";
            for (const auto& other : seen) EXPECT_NE(px, other) << "every picture is its own";
            seen.push_back(px);
            if (std::string(kind) == "gfx_") {
                EXPECT_LT(luma(*im, 69, 137), 0.8 * luma(*im, 0, 68)) << "night on the right";
            }
        }
}

TEST(WelcomePictures, TheGridWriterKeepsFewColoursAndComesCloseWithMany) {
    struct Case {
        const char* name;
        int colours;
        int tolerance;   // per channel
    };
    for (const Case c : {Case{"few", 40, 0}, Case{"many", 5000, 48}}) {
        SCOPED_TRACE(c.name);
        const int w = 50, h = 100;
        std::vector<uint32_t> px;
        for (int i = 0; i < w * h; ++i) {
            const int k = i % c.colours;
            const uint32_t r = uint32_t((k * 37) % 256), g = uint32_t((k * 11) % 256), b = uint32_t((k / 7) % 256);
            px.push_back((r << 24) | (g << 16) | (b << 8) | 0xffu);
        }
        const std::string text = gfx_shots::pix_text(px, w, h, "a test picture");
        bake::PixSheet sheet;
        std::string err;
        ASSERT_TRUE(bake::parse_pix(text, {}, sheet, err)) << err;
        ASSERT_EQ(sheet.img.w, w);
        ASSERT_EQ(sheet.img.h, h);
        std::set<uint32_t> used;
        int worst = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t a = px[size_t(y * w + x)], b = sheet.img.at(x, y);
                used.insert(b);
                for (int s = 8; s < 32; s += 8)
                    worst = std::max(worst, std::abs(int((a >> s) & 0xff) - int((b >> s) & 0xff)));
            }
        EXPECT_LE(used.size(), gfx_shots::letters().size());
        EXPECT_LE(worst, c.tolerance);
    }
}

}  // namespace
