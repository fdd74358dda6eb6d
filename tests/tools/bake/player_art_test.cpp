// The player's sheets, the item images and the quest marker as the bake
// leaves them: the sizes and frame layouts the drawing code addresses, the
// feet the sprite hangs from, the previews' crop box, and the blade colours
// the tier recolour looks for.
#include "build_paths.hpp"
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/image/image.hpp"

namespace {

const std::string DATA = ISLES_DATA_DIR;

struct Layout {
    const char* name;
    int w, h;      // the whole image
    int fw, fh;    // one frame (cells left to right, rows top to bottom)
};

constexpr int CELL = 64, SHEET_W = 76 * CELL, SHEET_H = 5 * CELL;

const Layout IMAGES[] = {
    {"player", SHEET_W, SHEET_H, CELL, CELL},
    {"player_unarmed", SHEET_W, SHEET_H, CELL, CELL},
    {"player_broken", SHEET_W, SHEET_H, CELL, CELL},
    {"ffb", 16, 16, 16, 16},     {"log", 16, 16, 16, 16},        {"hard", 16, 16, 16, 16},
    {"pine", 16, 16, 16, 16},    {"stick", 16, 16, 16, 16},      {"banana", 16, 16, 16, 16},
    {"seed", 16, 16, 16, 16},    {"fseed", 16, 16, 16, 16},      {"eseed", 16, 16, 16, 16},
    {"box_ffb", 16, 16, 16, 16}, {"box_log", 16, 16, 16, 16},    {"box_hard", 16, 16, 16, 16},
    {"box_pine", 16, 16, 16, 16}, {"box_stick", 16, 16, 16, 16}, {"box_banana", 16, 16, 16, 16},
    {"box_seed", 16, 16, 16, 16},
    {"marker", 10, 10, 10, 10},
};

const char* SHEETS[] = {"player", "player_unarmed", "player_broken"};

eng::Image load(const std::string& name) {
    std::string err;
    auto img = eng::Image::load_png(DATA + "/assets/" + name + ".png", &err);
    EXPECT_TRUE(img.has_value()) << name << ": " << err;
    return img ? *img : eng::Image();
}

bool opaque(const eng::Image& im, int x, int y) { return (im.rgba(x, y) & 0xffu) >= 128u; }

struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;   // inclusive, relative to the frame
    int count = 0;
    bool empty() const { return count == 0; }
};

Box opaque_box(const eng::Image& im, int fx, int fy, int fw, int fh) {
    Box b;
    for (int y = 0; y < fh; ++y)
        for (int x = 0; x < fw; ++x)
            if (opaque(im, fx + x, fy + y)) {
                b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
                ++b.count;
            }
    return b;
}

TEST(PlayerArt, EveryImageHasItsSizeAndEveryFrameIsDrawn) {
    for (const Layout& l : IMAGES) {
        const eng::Image im = load(l.name);
        ASSERT_EQ(im.width(), l.w) << l.name;
        ASSERT_EQ(im.height(), l.h) << l.name;
        for (int fy = 0; fy < l.h; fy += l.fh)
            for (int fx = 0; fx < l.w; fx += l.fw) {
                const Box b = opaque_box(im, fx, fy, l.fw, l.fh);
                EXPECT_GE(b.count, l.fw >= CELL ? 80 : 20) << l.name << " frame " << fx / l.fw << " row " << fy / l.fh;
                if (l.fw < CELL || b.empty()) continue;
                // a pose that leaves its cell is cut off where the game draws it
                EXPECT_TRUE(b.x0 > 0 && b.y0 > 0 && b.x1 < l.fw - 1 && b.y1 < l.fh - 1)
                    << l.name << " frame " << fx / l.fw << " row " << fy / l.fh << " touches the cell edge";
            }
    }
}

// The body hangs from (30, 52) of the cell: standing and walking, the boots'
// lowest row is that row in every view, and the legs stand round column 30
// (the mirrored cell hangs from column 33, the same pixel seen flipped).
TEST(PlayerArt, FeetStandOnTheAnchorInEveryViewAndBodyFrame) {
    for (const char* s : SHEETS) {
        const eng::Image im = load(s);
        ASSERT_EQ(im.width(), SHEET_W);
        for (int view = 0; view < 5; ++view)
            for (int f = 0; f < 10; ++f) {
                const Box b = opaque_box(im, f * CELL, view * CELL, CELL, CELL);
                EXPECT_EQ(b.y1, 52) << s << " view " << view << " frame " << f;
                int n = 0, sum = 0, lo = CELL, hi = -1;
                for (int y = 47; y <= 52; ++y)
                    for (int x = 0; x < CELL; ++x)
                        if (opaque(im, f * CELL + x, view * CELL + y)) {
                            ++n, sum += x;
                            lo = std::min(lo, x), hi = std::max(hi, x);
                        }
                ASSERT_GT(n, 0) << s << " view " << view << " frame " << f;
                EXPECT_NEAR(double(sum) / n, 30.0, 2.5) << s << " view " << view << " frame " << f;
                // the body is 16 wide round the feet (a carried pole may cross lower)
                if (std::string(s) == "player_unarmed") {
                    EXPECT_GE(lo, 22) << s << " view " << view << " frame " << f;
                    EXPECT_LE(hi, 38) << s << " view " << view << " frame " << f;
                }
            }
    }
}

// The talents and how-to previews cut 56x37 from (4, 21) of the sideways
// idle, walk and first swing frames.
TEST(PlayerArt, SidewaysPreviewFramesFitThePreviewCrop) {
    for (const char* s : SHEETS) {
        const eng::Image im = load(s);
        ASSERT_EQ(im.width(), SHEET_W);
        for (int f = 0; f <= 13; ++f) {
            const Box b = opaque_box(im, f * CELL, 4 * CELL, CELL, CELL);
            EXPECT_GE(b.x0, 4) << s << " frame " << f;
            EXPECT_LE(b.x1, 59) << s << " frame " << f;
            EXPECT_GE(b.y0, 21) << s << " frame " << f;
            EXPECT_LE(b.y1, 57) << s << " frame " << f;
        }
    }
}

// Tiers 1 and 2 recolour the sheet's steel pixels and the light and middle
// blade pixels within 5 of steel, leaving the unarmed body's own pixels
// alone. So: the blade (and its smear) is drawn in exactly those colours,
// every light pixel of it has steel near enough to be recoloured, and the
// body wears none of them.
TEST(PlayerArt, BladeColoursAreExactAndAllReachedByTheTierRecolour) {
    const uint32_t LIGHT = 0xf6efe0ffu, MIDDLE = 0xd9d2c5ffu, STEEL = 0x8497a8ffu;
    const eng::Image armed = load("player"), unarmed = load("player_unarmed");
    ASSERT_EQ(armed.width(), SHEET_W);
    ASSERT_EQ(unarmed.width(), SHEET_W);
    std::vector<uint8_t> steel(size_t(SHEET_W) * SHEET_H, 0);
    int n_light = 0, n_middle = 0, n_steel = 0;
    for (int y = 0; y < SHEET_H; ++y)
        for (int x = 0; x < SHEET_W; ++x) {
            const uint32_t c = armed.rgba(x, y);
            n_light += c == LIGHT;
            n_middle += c == MIDDLE;
            if (c == STEEL) steel[size_t(y) * SHEET_W + size_t(x)] = 1, ++n_steel;
            const uint32_t u = unarmed.rgba(x, y);
            ASSERT_TRUE(u != LIGHT && u != MIDDLE && u != STEEL) << "unarmed body uses a blade colour at " << x << "," << y;
        }
    EXPECT_GT(n_light, 0);
    EXPECT_GT(n_middle, 0);
    EXPECT_GT(n_steel, 0);
    int stranded = 0;
    for (int y = 0; y < SHEET_H; ++y)
        for (int x = 0; x < SHEET_W; ++x) {
            const uint32_t c = armed.rgba(x, y);
            if (c != LIGHT && c != MIDDLE) continue;
            bool near = false;
            for (int dy = -5; dy <= 5 && !near; ++dy)
                for (int dx = -5; dx <= 5 && !near; ++dx) {
                    const int sx = x + dx, sy = y + dy;
                    near = sx >= 0 && sy >= 0 && sx < SHEET_W && sy < SHEET_H && steel[size_t(sy) * SHEET_W + size_t(sx)];
                }
            if (!near && ++stranded <= 5) ADD_FAILURE() << "blade pixel out of the recolour's reach at " << x << "," << y;
        }
    EXPECT_EQ(stranded, 0);
    // the blade shows in the swings and at rest, and the broken and unarmed
    // sheets carry no whole blade
    const eng::Image broken = load("player_broken");
    ASSERT_EQ(broken.width(), SHEET_W);
    int broken_blade = 0;
    for (int y = 0; y < SHEET_H; ++y)
        for (int x = 0; x < SHEET_W; ++x) {
            const uint32_t c = broken.rgba(x, y);
            broken_blade += c == LIGHT || c == MIDDLE || c == STEEL;
        }
    EXPECT_EQ(broken_blade, 0);
}

// The marker is drawn pointing down: its lowest row is the narrow tip at the
// middle, wider rows above it.
TEST(PlayerArt, MarkerPointsDown) {
    const eng::Image m = load("marker");
    ASSERT_EQ(m.width(), 10);
    const Box b = opaque_box(m, 0, 0, 10, 10);
    ASSERT_FALSE(b.empty());
    auto width = [&](int y) {
        int n = 0;
        for (int x = 0; x < 10; ++x) n += opaque(m, x, y);
        return n;
    };
    EXPECT_LE(width(b.y1), 2);
    int widest = 0, widest_y = 0;
    for (int y = b.y0; y <= b.y1; ++y)
        if (width(y) > widest) widest = width(y), widest_y = y;
    EXPECT_LT(widest_y, b.y1 - 2);
    for (int x = 0; x < 10; ++x)
        if (opaque(m, x, b.y1)) {
            EXPECT_TRUE(x == 4 || x == 5) << "tip at " << x;
        }
}

// Items lie on the ground drawn from (-8, -13) of their point, so they must
// reach down to about row 13, not float above it.
TEST(PlayerArt, ItemsRestOnTheirGroundRow) {
    for (const Layout& l : IMAGES) {
        if (l.w != 16) continue;
        const eng::Image im = load(l.name);
        const Box b = opaque_box(im, 0, 0, 16, 16);
        EXPECT_GE(b.y1, 12) << l.name;
        EXPECT_LE(b.y1, 15) << l.name;
    }
}

}  // namespace
