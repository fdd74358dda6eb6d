// Bridges found in a synthetic terrain-kind image: the filters, the gap's
// size and ragged ends, the sea painted over it, and the water mask restored
// exactly when the bridge is mended.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "support/isles_fixture.hpp"

using eng::Vec2;

namespace {

// LINDUNG on the left, TELUK on the right, a channel of deep water between
// them, and a plank bridge `len` long and 12 px wide across it.
void make_world(FakeIsles& w, int len, int y0 = 156) {
    w.resize(190 + len + 200, 320);
    w.fill_ellipse({100, 160}, 90, 80, 1);
    const double tx = 190 + len + 90;
    w.fill_ellipse({tx, 160}, 90, 80, 1);
    w.fill_rect(190, y0, len, 12, 5);
    w.rows = {{"LINDUNG", 100, 160, 90, 80}, {"TELUK", tx, 160, 90, 80}};
    w.bg = eng::Image(w.W, w.H);
    w.mask = eng::Image::one_channel(w.W, w.H);   // as the scene holds it
    for (int y = 0; y < w.H; ++y)
        for (int x = 0; x < w.W; ++x) {
            const int k = w.kind_at(x, y);
            w.bg.set_rgba(x, y, k == 4 ? 0x2a4d6eff : (k == 5 ? 0x866246ff : 0x58b548ff));
            // Water levels that differ pixel to pixel, so a wrong restore shows.
            w.mask.set_rgba(x, y, k == 4 ? 0xc00000ffu : (uint32_t((x * 7 + y * 13) & 0xff) << 24) | 0xffu);
        }
}

std::pair<double, double> gap_extent(const IslesBridges& b, const FakeIsles& w) {
    const int C = (w.W + 3) / 4;
    double lo = 1e9, hi = -1e9;
    for (int k : b.bridges.at(0).gap) {
        lo = std::min(lo, double(k % C) * 4);
        hi = std::max(hi, double(k % C) * 4 + 4);
    }
    return {lo, hi};
}

}  // namespace

TEST_F(IslesTest, ABridgeIsFoundWithItsGapCutAndPainted) {
    make_world(w, 120);
    IslesBridges b(w);
    b.scan();
    ASSERT_EQ(b.bridges.size(), 1u);
    const auto& r = b.bridges[0];
    EXPECT_EQ(r.isle, "TELUK");
    EXPECT_FALSE(r.built);
    EXPECT_NEAR(r.a.x, 190, 0.01) << "the near end is the plank cell nearest LINDUNG's centre";
    EXPECT_NEAR(r.b.x, 306, 0.01);
    EXPECT_TRUE(b.in_gap(r.mid));
    EXPECT_FALSE(b.in_gap(r.a));
    EXPECT_FALSE(b.in_gap(r.b));
    EXPECT_EQ(b.gap_pins(), std::vector<Vec2>{r.mid});
    EXPECT_EQ(w.gap_pictures, 1);
    EXPECT_EQ(w.mask_changes, 1) << "the water takes the painted mask once";
    EXPECT_EQ(r.debris.size(), 3u);
    // The mask under the gap took the value of the sea beside it, in place,
    // and the water was told where.
    EXPECT_EQ(w.mask.rgba(int(r.mid.x), int(r.mid.y)), 0xc00000ffu);
    EXPECT_TRUE(w.last_mask_area.has_point(r.mid));
    EXPECT_EQ(w.mask.channels(), 1);
    // The sea is kept for a later set-up.
    ASSERT_TRUE(w.seas.count("TELUK"));
    EXPECT_EQ(w.seas["TELUK"].colour, 0x2a4d6effu);
}

TEST_F(IslesTest, GapSizesFollowTheBridgeLength) {
    // hf = max(0.17, 10 / len): 2 hf of the length, less up to 5 percent at each ragged end.
    for (int len : {50, 120, 200}) {
        fresh_game();
        FakeIsles fw;
        make_world(fw, len);
        IslesBridges b(fw);
        b.scan();
        ASSERT_EQ(b.bridges.size(), 1u) << len;
        const double L = b.bridges[0].len, hf = std::max(0.17, 10.0 / L);
        auto [lo, hi] = gap_extent(b, fw);
        EXPECT_LE(hi - lo, 2 * hf * L + 8) << len;
        EXPECT_GE(hi - lo, 2 * hf * L - 0.1 * L - 8) << len;
        EXPECT_GE(hi - lo, 16) << len;
    }
}

TEST_F(IslesTest, MendingRestoresTheWaterMaskExactlyAndOpensTheGap) {
    make_world(w, 120);
    const eng::Image before = w.mask;
    IslesBridges b(w);
    b.scan();
    ASSERT_EQ(b.bridges.size(), 1u);
    ASSERT_FALSE(b.wm_keep["TELUK"].empty());
    // The planks' own mask values were overwritten...
    bool changed = false;
    for (auto& k : b.wm_keep["TELUK"]) changed = changed || w.mask.rgba(k.x, k.y) != before.rgba(k.x, k.y);
    EXPECT_TRUE(changed);
    b.finish(b.bridges[0]);
    // ...and every pixel is back as it was, and the water told where.
    EXPECT_EQ(w.mask.bytes(), before.bytes());
    EXPECT_EQ(w.mask_changes, 2);
    EXPECT_TRUE(w.last_mask_area.has_point(b.bridges[0].mid));
    EXPECT_TRUE(b.bridges[0].built);
    EXPECT_FALSE(b.in_gap(b.bridges[0].mid));
    EXPECT_TRUE(b.gap_pins().empty());
    EXPECT_EQ(w.mended_isles, std::vector<std::string>{"TELUK"});
    EXPECT_EQ(w.fades, 1);
    EXPECT_EQ(b.mended(), 1);
    // Finishing twice changes nothing more.
    b.finish(b.bridges[0]);
    EXPECT_EQ(w.mended_isles.size(), 1u);
}

TEST_F(IslesTest, AGapMendedOnceTheMaskLivesOnTheGpuIsPatchedBackExactly) {
    make_world(w, 120);
    const eng::Image before = w.mask;
    IslesBridges b(w);
    b.scan();
    ASSERT_EQ(b.bridges.size(), 1u);
    ASSERT_NE(w.mask.bytes(), before.bytes());
    // Drawn: the scene's mask kept no pixels to write into.
    w.mask_on_gpu = true;
    b.finish(b.bridges[0]);
    EXPECT_EQ(w.mask.bytes(), before.bytes());
    EXPECT_EQ(w.mask_changes, 2);
    EXPECT_TRUE(b.bridges[0].mask_before.empty()) << "the kept rectangle goes with the gap";
}

TEST_F(IslesTest, BridgeFiltersDockShortPatchesAndTwoPatchesToOneIsle) {
    make_world(w, 120);
    // A second, shorter bridge to TELUK lower down: only the longer one stays.
    w.fill_rect(200, 200, 80, 8, 5);
    // A short plank patch (under 30 px) and a dock patch.
    w.fill_rect(30, 20, 20, 8, 5);
    w.fill_rect(100, 280, 60, 8, 5);
    for (int y = 280; y < 288; y += 4)
        for (int x = 100; x < 160; x += 4) w.docks.insert({x >> 2, y >> 2});
    IslesBridges b(w);
    b.scan();
    ASSERT_EQ(b.bridges.size(), 1u);
    EXPECT_NEAR(b.bridges[0].a.y, 158, 4) << "the longer, upper bridge";

    // A bridge mended in the save: no gap, no painting.
    fresh_game();
    FakeIsles w2;
    make_world(w2, 120);
    w2.done_bridges.insert("TELUK");
    IslesBridges b2(w2);
    b2.scan();
    ASSERT_EQ(b2.bridges.size(), 1u);
    EXPECT_TRUE(b2.bridges[0].built);
    EXPECT_TRUE(b2.bridges[0].gap.empty());
    EXPECT_FALSE(b2.in_gap(b2.bridges[0].mid));
    EXPECT_EQ(w2.gap_pictures, 0);
}

TEST_F(IslesTest, NoSeaBesideTheGapPaintsTheDefaultSea) {
    make_world(w, 120);
    // Fill the water above the bridge with shallows: no deep-water samples.
    w.fill_rect(180, 100, 140, 56, 3);
    IslesBridges b(w);
    b.scan();
    ASSERT_EQ(b.bridges.size(), 1u);
    const auto& r = b.bridges[0];
    EXPECT_EQ(w.mask.rgba(int(r.mid.x), int(r.mid.y)), IslesBridges::DEFAULT_SEA_MASK);
}

TEST_F(IslesTest, ABackgroundWithoutPixelsPaintsTheDefaultSeaNotBlack) {
    make_world(w, 120);
    w.bg = eng::Image();   // its pixels left with an earlier upload
    IslesBridges b(w);
    b.scan();
    ASSERT_EQ(b.bridges.size(), 1u);
    const auto& r = b.bridges[0];
    ASSERT_EQ(w.gap_pictures, 1);
    std::set<uint32_t> colours;
    for (int y = 0; y < w.last_gap.height(); ++y)
        for (int x = 0; x < w.last_gap.width(); ++x)
            if (const uint32_t c = w.last_gap.rgba(x, y); c != 0) colours.insert(c);
    EXPECT_EQ(colours, std::set<uint32_t>{IslesBridges::DEFAULT_SEA});
    EXPECT_EQ(w.mask.rgba(int(r.mid.x), int(r.mid.y)), IslesBridges::DEFAULT_SEA_MASK);
}

// A later set-up of the isles finds the background's pixels gone with their
// upload: the gap takes the sea kept from the first one, not the default.
TEST_F(IslesTest, ALaterSetUpPaintsTheSeaKeptFromTheFirst) {
    make_world(w, 120);
    IslesBridges first(w);
    first.scan();
    ASSERT_TRUE(w.seas.count("TELUK"));
    FakeIsles later;
    make_world(later, 120);
    later.bg = eng::Image();
    later.seas = w.seas;
    IslesBridges b(later);
    b.scan();
    ASSERT_EQ(later.gap_pictures, 1);
    std::set<uint32_t> colours;
    for (int y = 0; y < later.last_gap.height(); ++y)
        for (int x = 0; x < later.last_gap.width(); ++x)
            if (const uint32_t c = later.last_gap.rgba(x, y); c != 0) colours.insert(c);
    EXPECT_EQ(colours, std::set<uint32_t>{0x2a4d6effu});
    EXPECT_EQ(later.last_gap.bytes(), w.last_gap.bytes());
    EXPECT_EQ(later.mask.bytes(), w.mask.bytes()) << "the mask painted the same";
}

TEST_F(IslesTest, TheHashGivesValuesInTheUnitRangeAlsoForNegativeLanes) {
    for (int a = -50; a <= 50; ++a)
        for (int b : {7, 13}) {
            const double v = IslesBridges::hash01(a, b);
            EXPECT_GE(v, 0.0);
            EXPECT_LT(v, 1.0);
        }
    EXPECT_NE(IslesBridges::hash01(-3, 7), IslesBridges::hash01(3, 7));
}

// Slanted bridges, as the isles' are: the ragged gap ends must leave no
// plank that touches neither end of the bridge, since no one could reach it.
TEST_F(IslesTest, EveryPlankLeftBesideTheGapTouchesAnEndOfTheBridge) {
    int bridges = 0;
    for (int width = 9; width <= 14; ++width)
        for (int shift = 0; shift < 4; ++shift)
            for (int dir : {1, -1}) {
                fresh_game();
                FakeIsles fw;
                make_world(fw, 160);
                for (int y = 0; y < fw.H; ++y)
                    for (int x = 190; x < 350; ++x)
                        if (fw.kind_at(x, y) == 5) fw.kinds[size_t(y) * fw.W + x] = 4;
                // A band slanting 1 in 2, down or up toward TELUK.
                const int y0 = dir > 0 ? 110 + shift : 200 + shift;
                for (int x = 170; x < 370; ++x)
                    for (int d = 0; d < width; ++d) fw.kinds[size_t(y0 + dir * (x - 170) / 2 + d) * fw.W + x] = 5;
                IslesBridges b(fw);
                b.scan();
                if (b.bridges.size() != 1u) continue;
                ++bridges;
                const auto& r = b.bridges[0];
                const int C = (fw.W + 3) / 4, R = (fw.H + 3) / 4;
                auto plank = [&](int cx, int cy) {
                    return cx >= 0 && cy >= 0 && cx < C && cy < R && fw.kind_at(4 * cx + 2, 4 * cy + 2) == 5 &&
                           !b.in_gap_cell(cx, cy);
                };
                // Flood the planks outside the gap from both ends.
                std::vector<uint8_t> seen(size_t(C) * R, 0);
                std::vector<std::pair<int, int>> stack{{int(r.a.x) / 4, int(r.a.y) / 4}, {int(r.b.x) / 4, int(r.b.y) / 4}};
                while (!stack.empty()) {
                    auto [x, y] = stack.back();
                    stack.pop_back();
                    if (!plank(x, y) || seen[size_t(y) * C + x]) continue;
                    seen[size_t(y) * C + x] = 1;
                    stack.insert(stack.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
                }
                int stray = 0;
                for (int cy = 0; cy < R; ++cy)
                    for (int cx = 0; cx < C; ++cx)
                        if (plank(cx, cy) && !seen[size_t(cy) * C + cx]) ++stray;
                EXPECT_EQ(stray, 0) << "width " << width << " shift " << shift << " dir " << dir;
                EXPECT_FALSE(r.gap.empty());
            }
    EXPECT_GT(bridges, 20);
}
