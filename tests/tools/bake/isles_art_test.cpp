// The isles' sprites as the bake wrote them: every sheet the isles scene
// loads, with the size, frame layout and feet the scene code draws it by,
// and the colours the code depends on (NEK IJAH's recolour, ripe fruit, the
// particles that must match the trees, the fixed light and crater points).
#include "build_paths.hpp"
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/image/image.hpp"
#include "tools/bake/art/isles_anchors.hpp"

namespace {

const std::string DATA = ISLES_DATA_DIR;

eng::Image load(const std::string& name) {
    std::string err;
    auto im = eng::Image::load_png(DATA + "/assets/" + name + ".png", &err);
    EXPECT_TRUE(im.has_value()) << name << ": " << err;
    return im ? *im : eng::Image();
}

bool opaque(const eng::Image& im, int x, int y) { return (im.rgba(x, y) & 0xffu) != 0; }

struct Sheet {
    const char* name;
    int fw, fh, frames;
    int foot_x, foot_y;   // -1: the sprite is centred or sits by its top-left
    int below = 5;        // how far its near edge may reach under the foot (a deep footprint reaches further)
};

// Sizes and feet from the asset manifest (ours where it leaves them open).
const Sheet SHEETS[] = {
    {"tree_1", 40, 56, 4, 20, 52},   {"tree_2", 40, 56, 4, 20, 52},   {"tree_3", 40, 56, 4, 20, 52},
    {"tree_4", 40, 56, 4, 20, 52},   {"tree_5", 40, 56, 4, 20, 52},   {"tree_6", 40, 56, 4, 20, 52},
    {"tree_7", 40, 56, 4, 20, 52},   {"tree_8", 40, 56, 4, 20, 52},   {"tree_9", 40, 56, 4, 20, 52},
    {"tree_10", 40, 56, 4, 20, 52},  {"tree_11", 40, 56, 4, 20, 52},  {"stump", 40, 56, 1, 20, 52},
    {"tree_1_u", 40, 56, 3, -1, -1}, {"tree_2_u", 40, 56, 3, -1, -1}, {"tree_3_u", 40, 56, 3, -1, -1},
    {"tree_1_r", 40, 56, 3, -1, -1}, {"tree_2_r", 40, 56, 3, -1, -1}, {"tree_3_r", 40, 56, 3, -1, -1},
    {"fern", 22, 13, 2, 11, 11},     {"rock", 32, 24, 3, 16, 21},     {"truck", 64, 52, 1, 32, 40, 8},
    {"angkong", 31, 18, 1, 15, 14},  {"garden_boat", 64, 30, 1, -1, -1},
    {"pondok", bake::isles::HUT_W, bake::isles::HUT_H, 1, bake::isles::HUT_AX, bake::isles::HUT_AY},
    {"chicken", 14, 13, 5, 7, 12},   {"chick", 7, 7, 5, 3, 6},        {"butterfly", 5, 4, 2, -1, -1},
    {"butterfly2", 5, 4, 2, -1, -1}, {"giant", 112, 144, 2, 56, 136, 6}, {"elder_sprout", 16, 32, 1, 8, 30},
    {"packbench", 76, 48, 1, 33, 35, 11},
    {"mill", bake::isles::MILL_FW, bake::isles::MILL_H, 2, bake::isles::MILL_OX, bake::isles::MILL_OY},
    {"sawshed", 80, 76, 2, 30, 71},  {"logpile", 48, 36, 4, 4, 31},   {"carry_logs", 14, 8, 1, -1, -1},
    {"volcano", 176, 128, 4, 88, 116, 11},
    {"npc_3", 16, 20, 12, 8, 18},    {"npc_bahar", 16, 20, 12, 8, 18}, {"npc_laras", 16, 20, 12, 8, 18},
    {"npc_rawa", 16, 20, 12, 8, 18}, {"npc_guntur", 16, 20, 12, 8, 18}, {"worker_4", 16, 20, 16, 8, 18},
    {"worker_5", 16, 20, 16, 8, 18},
    {"face_darma", 32, 32, 1, -1, -1}, {"face_ulin", 32, 32, 1, -1, -1},  {"face_bahar", 32, 32, 1, -1, -1},
    {"face_laras", 32, 32, 1, -1, -1}, {"face_rawa", 32, 32, 1, -1, -1},  {"face_guntur", 32, 32, 1, -1, -1},
};

TEST(IslesArt, EverySheetHasItsSizeFramesAndFeet) {
    for (const Sheet& s : SHEETS) {
        SCOPED_TRACE(s.name);
        const eng::Image im = load(s.name);
        ASSERT_EQ(im.width(), s.fw * s.frames);
        ASSERT_EQ(im.height(), s.fh);
        for (int f = 0; f < s.frames; ++f) {
            // Every frame holds a picture, and no pixel is half see-through:
            // the art is hard-edged, the shadow and see-through code read alpha.
            int lowest = -1, count = 0;
            for (int y = 0; y < s.fh; ++y)
                for (int x = 0; x < s.fw; ++x) {
                    const uint32_t a = im.rgba(f * s.fw + x, y) & 0xffu;
                    ASSERT_TRUE(a == 0 || a == 255) << "frame " << f << " at " << x << "," << y;
                    if (a) { lowest = std::max(lowest, y); ++count; }
                }
            ASSERT_GT(count, 0) << "frame " << f << " is empty";
            if (s.foot_x < 0) continue;
            // Standing on its foot: the picture's lowest row is at the foot's
            // row or a few pixels under it (roots, a cast edge), never above.
            EXPECT_GE(lowest, s.foot_y - 1) << "frame " << f << " floats above its foot";
            EXPECT_LE(lowest, s.foot_y + s.below) << "frame " << f << " hangs below its foot";
            // Something of the sprite is near the foot's column at the foot's row.
            bool near = false;
            for (int y = s.foot_y - 4; y <= s.foot_y + 1 && !near; ++y)
                for (int x = s.foot_x - 4; x <= s.foot_x + 4 && !near; ++x)
                    near = x >= 0 && x < s.fw && y >= 0 && y < s.fh && opaque(im, f * s.fw + x, y);
            EXPECT_TRUE(near) << "frame " << f << " has nothing at its foot";
        }
    }
}

TEST(IslesArt, NothingIsCutOffAtAFramesEdge) {
    // A frame's top row and side columns hold nothing but outline (the
    // bottom may hold the feet): a lighter pixel there is a shape that lost
    // its outline, or more, to the edge. Sprites too small for an outline
    // (the butterflies) are left out.
    for (const Sheet& s : SHEETS) {
        if (s.fw < 8) continue;
        SCOPED_TRACE(s.name);
        const eng::Image im = load(s.name);
        for (int f = 0; f < s.frames; ++f) {
            auto clear = [&](int x, int y) {
                const uint32_t c = im.rgba(f * s.fw + x, y);
                const int r = int(c >> 24), g = int((c >> 16) & 0xff), b = int((c >> 8) & 0xff);
                return !(c & 0xffu) || std::max({r, g, b}) < 0x40;
            };
            for (int x = 0; x < s.fw; ++x) EXPECT_TRUE(clear(x, 0)) << s.name << " frame " << f << " top at x " << x;
            for (int y = 0; y < s.fh; ++y) {
                EXPECT_TRUE(clear(0, y)) << s.name << " frame " << f << " left at y " << y;
                EXPECT_TRUE(clear(s.fw - 1, y)) << s.name << " frame " << f << " right at y " << y;
            }
        }
    }
}

// All colours of one frame of a sheet.
std::set<uint32_t> colours(const eng::Image& im, int x0, int w) {
    std::set<uint32_t> c;
    for (int y = 0; y < im.height(); ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (opaque(im, x, y)) c.insert(im.rgba(x, y));
    return c;
}

TEST(IslesArt, PakDarmasShirtHoldsExactlyTheGreensNekIjahsRecolourSwaps) {
    const eng::Image im = load("npc_3");
    ASSERT_EQ(im.width(), 16 * 12);
    const std::set<uint32_t> greens = {0x2f8a3eff, 0x1d5c36ff, 0x58b548ff, 0x46b235ff};
    for (int f = 0; f < 12; ++f) {
        SCOPED_TRACE(f);
        int shirt = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 16; ++x) {
                const uint32_t c = im.rgba(f * 16 + x, y);
                if (!(c & 0xffu)) continue;
                if (greens.count(c)) {
                    ++shirt;
                    // Only the shirt: the torso rows, never the head or the legs.
                    EXPECT_GE(y, 8) << x << "," << y;
                    EXPECT_LE(y, 14) << x << "," << y;
                    continue;
                }
                // Nothing else may be green, or NEK IJAH would keep a green patch.
                const int r = int(c >> 24), g = int((c >> 16) & 0xff), b = int((c >> 8) & 0xff);
                EXPECT_LT(g - std::max(r, b), 24) << "a green outside the recolour at " << x << "," << y;
            }
        // The mid and dark greens always show, and the shirt is a real part of him.
        const std::set<uint32_t> used = colours(im, f * 16, 16);
        EXPECT_TRUE(used.count(0x2f8a3eff));
        EXPECT_TRUE(used.count(0x1d5c36ff));
        EXPECT_GE(shirt, 20);
    }
}

TEST(IslesArt, RipeBunchesAreBrightOrangeAndUnripeOnesAreNot) {
    for (int kind = 1; kind <= 3; ++kind) {
        SCOPED_TRACE(kind);
        const std::string n = "tree_" + std::to_string(kind);
        const eng::Image ripe = load(n + "_r"), unripe = load(n + "_u"), tree = load(n);
        ASSERT_EQ(ripe.width(), 120);
        for (int slot = 0; slot < 3; ++slot) {
            SCOPED_TRACE(slot);
            int orange = 0, px = 0, warm_unripe = 0, still = 0;
            for (int y = 0; y < 56; ++y)
                for (int x = 0; x < 40; ++x) {
                    const uint32_t c = ripe.rgba(slot * 40 + x, y);
                    if (c & 0xffu) {
                        ++px;
                        const int r = int(c >> 24), g = int((c >> 16) & 0xff), b = int((c >> 8) & 0xff);
                        orange += r > 200 && g > 100 && g < 200 && b < 90;
                        // The crown does not move under a bunch: the overlay does not sway.
                        bool same = true;
                        for (int f = 1; f < 4; ++f) same &= tree.rgba(f * 40 + x, y) == tree.rgba(x, y);
                        still += same;
                    }
                    const uint32_t u = unripe.rgba(slot * 40 + x, y);
                    if (u & 0xffu) warm_unripe += int(u >> 24) > 160;
                }
            ASSERT_GT(px, 8);
            EXPECT_GE(orange * 3, px) << "a ripe bunch reads orange at a glance";
            EXPECT_EQ(warm_unripe, 0) << "unripe bunches stay dull";
            EXPECT_GE(still * 10, px * 9) << "the bunch sits where the crown sways";
        }
    }
}

TEST(IslesArt, TreesWearTheColoursTheirParticlesFly) {
    // Leaves fall in 8fd14f, 58b548 and 2f8a3e from every tree; chips fly in
    // b08c62, 866246 and e8b56b from the wood the stump shows.
    for (const char* n : {"tree_1", "tree_2", "tree_3", "tree_4", "tree_6", "tree_7", "tree_8", "tree_9"}) {
        const std::set<uint32_t> c = colours(load(n), 0, 40);
        EXPECT_TRUE(c.count(0x58b548ff)) << n;
        EXPECT_TRUE(c.count(0x2f8a3eff) || c.count(0x8fd14fff)) << n;
    }
    EXPECT_TRUE(colours(load("tree_5"), 0, 40).count(0x2f8a3eff));
    const std::set<uint32_t> stump = colours(load("stump"), 0, 40);
    for (uint32_t chip : {0xb08c62ffu, 0x866246ffu, 0xe8b56bffu}) EXPECT_TRUE(stump.count(chip)) << std::hex << chip;
}

// The topmost opaque row of a frame, or -1.
int top_row(const eng::Image& im, int x0, int w) {
    for (int y = 0; y < im.height(); ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (opaque(im, x, y)) return y;
    return -1;
}

TEST(IslesArt, CrownsFitTheRegionsThePreviewsCut) {
    const eng::Image palm = load("tree_2"), tree = load("tree_4");
    for (int f = 0; f < 4; ++f) {
        EXPECT_GE(top_row(palm, f * 40, 40), 15) << "the talent preview cuts tree_2 from row 15";
        EXPECT_GE(top_row(tree, f * 40, 40), 9) << "the preview cuts tree_4 from row 9";
    }
    // The fire code fits flames to crowns about 46 px above the foot.
    for (const char* n : {"tree_4", "tree_5", "tree_6"}) EXPECT_LE(top_row(load(n), 0, 40), 52 - 38) << n;
}

TEST(IslesArt, LightsAndCratersSitOnTheirPixels) {
    auto warm = [](uint32_t c) {
        const int r = int(c >> 24), g = int((c >> 16) & 0xff), b = int((c >> 8) & 0xff);
        return (c & 0xffu) && r > 200 && g > 150 && b < 140;
    };
    auto warm_near = [&](const eng::Image& im, int cx, int cy, int reach) {
        for (int y = cy - reach; y <= cy + reach; ++y)
            for (int x = cx - reach; x <= cx + reach; ++x)
                if (warm(im.rgba(x, y))) return true;
        return false;
    };
    // The truck's headlamp light at (+26, -2) from its point, the hut lamp at (6, -20).
    EXPECT_TRUE(warm_near(load("truck"), 32 + 26, 40 - 2, 1));
    EXPECT_TRUE(warm_near(load("pondok"), bake::isles::HUT_AX + 6, bake::isles::HUT_AY - 20, 1));
    // The repaired mill's window light at (8, -24), dark in the broken look; its chimney top at (-19, -139).
    const eng::Image mill = load("mill");
    const int fw = bake::isles::MILL_FW, ox = bake::isles::MILL_OX, oy = bake::isles::MILL_OY;
    EXPECT_TRUE(warm_near(mill, fw + ox + 8, oy - 24, 3));
    EXPECT_FALSE(warm_near(mill, ox + 8, oy - 24, 3));
    bool chimney = false;
    for (int y = oy - 141; y <= oy - 137; ++y)
        for (int x = ox - 21; x <= ox - 17; ++x) chimney |= opaque(mill, fw + x, y);
    EXPECT_TRUE(chimney) << "smoke starts at the chimney top";
    // BARA's crater glows at (0, -104) in frames 0-2; the cold CADAS frame does not.
    const eng::Image v = load("volcano");
    for (int f = 0; f < 3; ++f) EXPECT_TRUE(warm_near(v, f * 176 + 88, 116 - 104, 3)) << f;
    EXPECT_FALSE(warm_near(v, 3 * 176 + 88, 116 - 104, 6));
    // The base ellipse (66x22 round (0, -12)) is covered by the cone.
    for (int dx : {-50, 0, 50}) EXPECT_TRUE(opaque(v, 3 * 176 + 88 + dx, 116 - 12)) << dx;
}

TEST(IslesArt, PortraitsCarryTheMarkOfTheirSprites) {
    // Each character's one colour mark shows in both the sprite and the face.
    struct Mark {
        const char* sprite;
        const char* face;
        uint32_t colour;
    };
    const Mark marks[] = {
        {"npc_3", "face_darma", 0x2f8a3eff},     {"npc_bahar", "face_bahar", 0x35908aff},
        {"npc_laras", "face_laras", 0xf0962eff}, {"npc_rawa", "face_rawa", 0xb03e78ff},
        {"npc_guntur", "face_guntur", 0xf7c552ff},
    };
    for (const Mark& m : marks) {
        EXPECT_TRUE(colours(load(m.sprite), 0, 16).count(m.colour)) << m.sprite;
        EXPECT_TRUE(colours(load(m.face), 0, 32).count(m.colour)) << m.face;
    }
    // NEK IJAH's face wears the purple her recoloured sheet gets.
    EXPECT_TRUE(colours(load("face_ulin"), 0, 32).count(0x7a4a8aff));
    // No two marks share a colour, and none is the player's red scarf.
    std::set<uint32_t> seen = {0xa82a22ff, 0xd9502aff};
    for (const Mark& m : marks) EXPECT_TRUE(seen.insert(m.colour).second) << m.sprite;
}

}  // namespace
