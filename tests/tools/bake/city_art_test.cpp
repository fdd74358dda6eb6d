// The harbour city's art as the bake leaves it: every fixed-name image at
// the size and frame count the scene addresses, the people's feet, the
// lamp's base, the trees' standing trunks, the stalls where the scene cuts
// them (the tool shop's the blue one), the cars' head lamps, houses drawn
// to their footprints, painted shadows that only darken, and ground the
// footstep and rain rules read right wherever the player can stand.
#include "build_paths.hpp"
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/image/image.hpp"
#include "scenes/port_data.hpp"

namespace {

const std::string ASSETS = std::string(ISLES_DATA_DIR) + "/assets";

eng::Image load(const std::string& name) {
    std::string err;
    auto img = eng::Image::load_png(ASSETS + "/" + name + ".png", &err);
    EXPECT_TRUE(img.has_value()) << name << ": " << err;
    return img ? *img : eng::Image();
}

bool opaque(const eng::Image& im, int x, int y) { return (im.rgba(x, y) & 0xffu) >= 128u; }
int r_of(uint32_t c) { return int(c >> 24); }
int g_of(uint32_t c) { return int((c >> 16) & 0xff); }
int b_of(uint32_t c) { return int((c >> 8) & 0xff); }
bool is_ink(uint32_t c) { return (c >> 8) == 0x1f1a24u; }

port::Data city() {
    std::ifstream in(ASSETS + "/port.json", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    port::Data d;
    EXPECT_TRUE(port::parse(nlohmann::ordered_json::parse(ss.str(), nullptr, false), d).empty());
    return d;
}

struct Asset {
    const char* name;
    int w, h, frames;
};
const Asset CITY[] = {
    {"port_bg", 1120, 620, 1}, {"port_bg_flat", 1120, 620, 1}, {"port_water", 1120, 620, 1},
    {"pdec_stalls", 168, 149, 1}, {"lamp", 8, 40, 1}, {"car", 336, 40, 6},
    {"ptree_1", 160, 56, 4}, {"ptree_2", 160, 56, 4}, {"ptree_3", 160, 56, 4},
    {"npc_1", 192, 20, 12}, {"npc_2", 192, 20, 12}, {"npc_4", 192, 20, 12}, {"npc_5", 192, 20, 12},
};

TEST(CityArt, EveryImageHasItsSizeAndFrames) {
    for (const Asset& a : CITY) {
        const eng::Image im = load(a.name);
        EXPECT_EQ(im.width(), a.w) << a.name;
        EXPECT_EQ(im.height(), a.h) << a.name;
        const int fw = a.w / a.frames;
        for (int f = 0; f < a.frames; ++f) {
            int n = 0;
            for (int y = 0; y < a.h; ++y)
                for (int x = 0; x < fw; ++x) n += opaque(im, f * fw + x, y);
            EXPECT_GT(n, 0) << a.name << " frame " << f << " is empty";
        }
    }
    // and every picture the data names
    const port::Data d = city();
    for (const auto& e : d.decor) EXPECT_FALSE(load(e.image).empty()) << e.image;
    for (const auto& b : d.buildings) EXPECT_FALSE(load(b.image).empty()) << b.image;
    EXPECT_FALSE(load("port_boat").empty());
}

TEST(CityArt, PeopleStandOnTheirFeet) {
    for (const char* n : {"npc_1", "npc_2", "npc_4", "npc_5"}) {
        const eng::Image im = load(n);
        for (int f = 0; f < 12; ++f) {
            int lowest_body = -1, left = 16, right = -1;
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 16; ++x) {
                    if (!opaque(im, f * 16 + x, y)) continue;
                    if (!is_ink(im.rgba(f * 16 + x, y))) lowest_body = std::max(lowest_body, y);
                    left = std::min(left, x), right = std::max(right, x);
                }
            // shoes on row 18 (the sprite hangs from (8, 18)), the outline under them
            EXPECT_EQ(lowest_body, 18) << n << " frame " << f;
            EXPECT_GE(left, 1) << n << " frame " << f;
            EXPECT_LE(right, 14) << n << " frame " << f;
            // the feet straddle the foot point
            int near_foot = 0;
            for (int x = 4; x <= 12; ++x) near_foot += opaque(im, f * 16 + x, 18);
            EXPECT_GE(near_foot, 3) << n << " frame " << f;
        }
    }
}

TEST(CityArt, LampAndTreesStandWhereTheSceneHangsThem) {
    const eng::Image lamp = load("lamp");
    for (int x = 5; x <= 7; ++x) EXPECT_TRUE(opaque(lamp, x, 39)) << "the post's base at x " << x;
    // the lantern, up where the light goes (30 px above the point)
    int lantern = 0;
    for (int y = 5; y <= 10; ++y)
        for (int x = 3; x <= 6; ++x) lantern += r_of(lamp.rgba(x, y)) > 200 && g_of(lamp.rgba(x, y)) > 180;
    EXPECT_GE(lantern, 6);
    for (const char* n : {"ptree_1", "ptree_2", "ptree_3"}) {
        const eng::Image im = load(n);
        // the trunk stands on the foot (20, 52) in every frame and does not sway
        bool differ = false;
        for (int f = 0; f < 4; ++f) {
            EXPECT_TRUE(opaque(im, f * 40 + 20, 52)) << n << " frame " << f;
            EXPECT_FALSE(opaque(im, f * 40 + 20, 54)) << n << " frame " << f << " hangs below its foot";
            for (int y = 0; y < 56; ++y)
                for (int x = 0; x < 40; ++x) {
                    const uint32_t a = im.rgba(x, y), b = im.rgba(f * 40 + x, y);
                    if (y >= 46) EXPECT_EQ(a, b) << n << " frame " << f << " moves its foot at " << x << ", " << y;
                    differ |= a != b;
                }
        }
        EXPECT_TRUE(differ) << n << " does not sway";
    }
}

TEST(CityArt, StallsAreWhereTheSceneCutsThem) {
    const eng::Image im = load("pdec_stalls");
    struct R {
        int x, y, w, h;
    };
    const R pieces[3] = {{0, 0, 80, 62}, {92, 50, 76, 68}, {47, 113, 38, 36}};
    auto in_piece = [&](int x, int y) {
        for (const R& p : pieces)
            if (x >= p.x && y >= p.y && x < p.x + p.w && y < p.y + p.h) return true;
        return false;
    };
    int outside = 0;
    int blue[3] = {0, 0, 0}, warm[3] = {0, 0, 0}, count[3] = {0, 0, 0};
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x) {
            if (!opaque(im, x, y)) continue;
            if (!in_piece(x, y)) {
                ++outside;
                continue;
            }
            for (int k = 0; k < 3; ++k) {
                const R& p = pieces[k];
                if (x < p.x || y < p.y || x >= p.x + p.w || y >= p.y + p.h) continue;
                ++count[k];
                const uint32_t c = im.rgba(x, y);
                blue[k] += b_of(c) > r_of(c) + 30;
                warm[k] += r_of(c) > b_of(c) + 60;
            }
        }
    EXPECT_EQ(outside, 0) << "pixels the scene's three pieces would leave out";
    for (int k = 0; k < 3; ++k) EXPECT_GT(count[k], 100) << "piece " << k;
    // the goal hint sends the player to "the blue stall": the tool shop's, on the first box
    EXPECT_GT(blue[0], warm[0]) << "the tool shop stall is not blue";
    EXPECT_LT(blue[1], warm[1]) << "the second stall should not read blue as well";
}

TEST(CityArt, CarsFitTheirFramesAndLightTheRoad) {
    const eng::Image im = load("car");
    for (int f = 0; f < 6; ++f) {
        int x0 = 56, x1 = -1, y1 = -1;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 56; ++x)
                if (opaque(im, f * 56 + x, y)) x0 = std::min(x0, x), x1 = std::max(x1, x), y1 = std::max(y1, y);
        // the 14 strips of 4 px cover the frame; the body keeps inside them with room to rock
        EXPECT_GE(x0, 4) << "frame " << f;
        EXPECT_LE(x1, 51) << "frame " << f;
        EXPECT_GE(y1, 36) << "frame " << f << ": wheels on the ground near y 38";
        // head lamps where the east-bound light sits (16, 2 from the point at 28, 28), tail lamps red
        int cream = 0, red = 0;
        for (int y = 26; y <= 34; ++y)
            for (int x = 40; x <= 50; ++x) {
                const uint32_t c = im.rgba(f * 56 + x, y);
                cream += r_of(c) > 230 && g_of(c) > 220 && b_of(c) > 200;
                red += r_of(c) > 200 && g_of(c) < 110 && b_of(c) < 80;
            }
        if (f % 2 == 0) EXPECT_GT(cream, 0) << "frame " << f << " has no head lamps";
        else EXPECT_GT(red, 0) << "frame " << f << " has no tail lamps";
    }
}

TEST(CityArt, HousesAreDrawnToTheirFootprints) {
    const port::Data d = city();
    for (const auto& b : d.buildings) {
        const eng::Image im = load(b.image);
        // the front corner on the ground is the picture's lowest point (its outline a pixel under)
        int lowest = -1;
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x)
                if (opaque(im, x, y)) lowest = y;
        const double front_y = d.t2s(b.ti1, b.tj1).y - b.at.y;
        EXPECT_NEAR(lowest, front_y, 1.6) << b.image;
        // and the pixel just inside the front corner is the house
        const port::Vec fc = d.t2s(b.ti1, b.tj1) - b.at;
        EXPECT_TRUE(opaque(im, int(fc.x), int(fc.y) - 2)) << b.image;
    }
}

TEST(CityArt, GroundReadsRightWhereThePlayerStands) {
    const port::Data d = city();
    const eng::Image bg = load("port_bg"), flat = load("port_bg_flat"), water = load("port_water");
    ASSERT_EQ(bg.width(), d.w);
    int standable = 0, open_water = 0;
    for (int y = 4; y < d.h; y += 8)
        for (int x = 4; x < d.w; x += 8) {
            const port::Vec p{double(x), double(y)};
            const port::Tile t = d.s2t(p);
            if (port::can_stand_fixed(d, p)) {
                ++standable;
                // footsteps: the city is paved, so no walkable pixel may read as grass
                const uint32_t c = bg.rgba(x, y);
                const bool grass = g_of(c) > 1.2 * r_of(c) && g_of(c) > 1.2 * b_of(c);
                EXPECT_FALSE(grass) << "grass footsteps at " << x << ", " << y;
                EXPECT_LE(r_of(water.rgba(x, y)), 25) << "rain would ripple on the pavement at " << x << ", " << y;
            } else if (t.tj > port::OPEN_WATER_TJ && !port::land(t) && std::hypot(x - d.boat.x, y - d.boat.sprite_y) > 60) {
                ++open_water;
                EXPECT_GT(r_of(water.rgba(x, y)), 26) << "no ripples on open water at " << x << ", " << y;
            }
        }
    EXPECT_GT(standable, 1500);
    EXPECT_GT(open_water, 200);
    // painted shadows only darken, and there are some east of every house
    int darker = 0;
    for (int y = 0; y < d.h; ++y)
        for (int x = 0; x < d.w; ++x) {
            const uint32_t a = bg.rgba(x, y), b = flat.rgba(x, y);
            if (a == b) continue;
            ++darker;
            ASSERT_LE(r_of(a) + g_of(a) + b_of(a), r_of(b) + g_of(b) + b_of(b)) << "a shadow lightens " << x << ", " << y;
        }
    EXPECT_GT(darker, 10000);
    for (const auto& b : d.buildings) {
        // a little beyond the +ti side, at mid depth, the house's own shadow lies on the ground
        const port::Vec p = d.t2s(b.ti1 + 0.5, (b.tj0 + b.tj1) / 2);
        if (p.x < 0 || p.y < 0 || p.x >= d.w || p.y >= d.h) continue;
        EXPECT_NE(bg.rgba(int(p.x), int(p.y)), flat.rgba(int(p.x), int(p.y))) << b.image << " casts no painted shadow";
    }
}

}  // namespace
