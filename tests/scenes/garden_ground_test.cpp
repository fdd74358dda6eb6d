// The ground file's reader: a sound file comes back byte for byte, and every
// kind of broken file is refused with its reason, never read past its end.
#include <gtest/gtest.h>

#include <functional>

#include "scenes/garden_ground.hpp"

namespace {

// Kinds cycle 1 to 5 and every third pixel carries the soil bit, so the pattern repeats after 15
// pixels. The 35 pixels of a 7x5 sample thus hold each kind both with and without soil: index 0 is
// kind 1 with soil, index 5 is kind 1 without.
std::vector<uint8_t> sample(int w, int h) {
    std::vector<uint8_t> px(size_t(w) * size_t(h));
    for (size_t i = 0; i < px.size(); ++i) px[i] = uint8_t(1 + i % 5) | (i % 3 == 0 ? garden::GROUND_SOIL_BIT : 0);
    return px;
}

}  // namespace

TEST(GroundFile, ASoundFileReadsBackByteForByte) {
    const std::vector<uint8_t> px = sample(7, 5);
    auto g = garden::decode_ground(garden::encode_ground(7, 5, px));
    ASSERT_TRUE(g);
    EXPECT_EQ(g->w, 7);
    EXPECT_EQ(g->h, 5);
    EXPECT_EQ(g->px, px);
}

TEST(GroundFile, BrokenFilesAreRefusedWithTheirReason) {
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> spoil;
        const char* says;
    };
    // Writes v low byte first, so version 2 at offset 4 becomes 2, 0, 0, 0. The cases below use
    // offset 8 for the width and 12 for the height.
    auto set32 = [](std::vector<uint8_t>& f, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) f[at + size_t(i)] = uint8_t(v >> (8 * i));
    };
    // Each case spoils one thing, and the expected text shows which check refused it. The byte
    // counts are of the body alone: 7x5 needs 35, so one byte less reports 34.
    const Case cases[] = {
        {"empty", [](auto& f) { f.clear(); }, "too short"},
        {"half a header", [](auto& f) { f.resize(9); }, "too short"},
        {"another magic", [](auto& f) { f[0] = 'P'; }, "not a ground file"},
        {"a later version", [&](auto& f) { set32(f, 4, 2); }, "version 2"},
        {"no width", [&](auto& f) { set32(f, 8, 0); }, "out of range"},
        {"a huge height", [&](auto& f) { set32(f, 12, 0x7fffffffu); }, "out of range"},
        {"a short body", [](auto& f) { f.pop_back(); }, "34 bytes for 7x5"},
        {"a long body", [](auto& f) { f.push_back(1); }, "36 bytes for 7x5"},
        {"sides that promise more", [&](auto& f) { set32(f, 8, 70); }, "35 bytes for 70x5"},
    };
    for (const auto& c : cases) {
        // Encoded anew each time, since spoil edits the bytes in place and the decoder is handed
        // them by move.
        std::vector<uint8_t> f = garden::encode_ground(7, 5, sample(7, 5));
        c.spoil(f);
        std::string why;
        EXPECT_FALSE(garden::decode_ground(std::move(f), &why)) << c.name;
        EXPECT_NE(why.find(c.says), std::string::npos) << c.name << ": " << why;
    }
}

TEST(GroundFile, KindsAndSoilComeFromTheTwoPictures) {
    // Pure kind colours in order: grass, open ground, shallow, deep, planks; soil where red beats green.
    const uint8_t kind[] = {0, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 128, 255, 128, 0, 0, 255};
    // Red against green per pixel: 160 over 120 and 134 over 98 give soil, the other three do not.
    const uint8_t bg[] = {90, 180, 70, 255, 160, 120, 90, 255, 40, 90, 180, 255, 30, 60, 90, 255, 134, 98, 70, 255};
    const auto px = garden::ground_from_rgba(kind, bg, 5, 1);
    const std::vector<uint8_t> want = {1, 2 | garden::GROUND_SOIL_BIT, 3, 4, 5 | garden::GROUND_SOIL_BIT};
    EXPECT_EQ(px, want);
}
