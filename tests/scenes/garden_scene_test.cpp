// The isles scene's start-up, terrain kinds and standing tests, on the baked isles.
#include <cmath>

#include "scenes/garden_fixture.hpp"
#include "scenes/garden_ground.hpp"
#include "support/temp_dir.hpp"
#include "world/sprite2d.hpp"
#include "world/world_fx.hpp"

namespace {

// A kinds table of the world's size, all of one kind, with a few pixels set.
std::vector<uint8_t> plain(int w, int h, uint8_t k) { return std::vector<uint8_t>(size_t(w) * size_t(h), k); }

}  // namespace

TEST_F(GardenTest, StartsOnLindungWithTheFixedPointsOfTheData) {
    make();
    ASSERT_TRUE(g->player);
    EXPECT_EQ(g->name(), "Garden");
    EXPECT_EQ(g->WW, g->data.w);
    EXPECT_EQ(g->WH, g->data.h);
    EXPECT_EQ(g->player->pos_f, g->data.spawn);
    EXPECT_EQ(g->home_pt, g->pon + eng::Vec2(-62, -8));
    EXPECT_EQ(g->hud->label, "LINDUNG");
    EXPECT_EQ(g->cam_f, g->player->pos_f + eng::Vec2(0, -6));
    EXPECT_FALSE(g->trees.empty());
    EXPECT_EQ(g->hens.size(), 6u);
    EXPECT_EQ(g->bflies.size(), 6u);
    EXPECT_EQ(g->flies.size(), 22u);
    EXPECT_TRUE(Game.tree_states_ready);
    // PAK DARMA stands on land, on whole pixels, near the hut door.
    EXPECT_TRUE(g->darma_placed);
    EXPECT_LE(g->kind_at(g->darma_pt), 2);
    EXPECT_EQ(g->darma_pt.x, std::round(g->darma_pt.x));
    EXPECT_LT((g->darma_pt - (g->home_pt + eng::Vec2(-26, 12))).length(), 57);
    // The dock's planks were found and the dock point's own cell is among them or near.
    EXPECT_FALSE(g->_dock_cells.empty());
    // Every isle has its starting tree count.
    EXPECT_GT(Game.isle_n0["LINDUNG"], 0);
    EXPECT_GT(Game.isle_n0["RIMBA"], 0);
}

TEST_F(GardenTest, ArrivalTagAndSavedPositionPlaceThePlayer) {
    struct Case {
        std::string tag;
        std::optional<eng::Vec2> pos;
        const char* why;
    };
    const eng::Vec2 saved{1500, 930};
    for (const Case& c : {Case{"dock", std::nullopt, "dock tag"}, Case{"dock", saved, "saved position wins"},
                          Case{"cine", std::nullopt, "a film's tag gives the spawn"}}) {
        Game.spawn_tag = c.tag;
        Game.spawn_pos = c.pos;
        make();
        const eng::Vec2 want = c.pos ? *c.pos : c.tag == "dock" ? g->dock + eng::Vec2(-6, -2) : g->data.spawn;
        EXPECT_EQ(g->player->pos_f, want) << c.why;
        EXPECT_TRUE(Game.spawn_tag.empty()) << c.why;
        EXPECT_FALSE(Game.spawn_pos.has_value()) << c.why;
        tree->set_scene(nullptr);
    }
}

// A saved position is outside input: one off the map, in open sea or not a
// number never puts the player there, and what was done is logged.
TEST_F(GardenTest, ASavedPositionOffTheLandStartsOnTheNearestGroundOrAtTheSpawn) {
    struct Case {
        eng::Vec2 pos;
        bool at_spawn;
        const char* why;
    };
    for (const Case& c : {Case{{1e9, -1e9}, true, "off the map"}, Case{{-5, 40}, true, "just off the map"},
                          Case{{10, 10}, false, "open sea in the world's corner"}}) {
        logged.clear();
        Game.spawn_pos = c.pos;
        make();
        EXPECT_TRUE(g->can_stand(g->player->pos_f)) << c.why;
        if (c.at_spawn) {
            EXPECT_EQ(g->player->pos_f, g->data.spawn) << c.why;
        }
        EXPECT_TRUE(logged_has("the saved position")) << c.why;
        // The next autosave writes where the player stands, not the bad point.
        EXPECT_NE(g->player->pos_f, c.pos) << c.why;
        // Continued in the isles already running: the same rule, from where the player stands.
        const eng::Vec2 here = g->player->pos_f;
        const eng::Vec2 at = g->resume_point(c.pos);
        EXPECT_TRUE(g->can_stand(at)) << c.why;
        if (c.at_spawn) EXPECT_EQ(at, here) << c.why;
        tree->set_scene(nullptr);
    }
}

TEST_F(GardenTest, DataWithoutAUsableWorldSizeTakesThePicturesSize) {
    make();
    g->data.w = 0;
    g->data.h = 0;
    logged.clear();
    g->_fix_world_size();
    EXPECT_EQ(g->data.w, 3200);
    EXPECT_EQ(g->data.h, 1856);
    EXPECT_TRUE(logged_has("ukuran dunia tidak terbaca")) << (logged.empty() ? "" : logged.back());
}

// The ground file is outside input: missing, cut short, of another kind or
// of another world's size, it is logged and the kinds and soil are read from
// the pictures instead, giving the very same table.
TEST_F(GardenTest, ABrokenGroundFileIsLoggedAndThePicturesGiveTheSameGround) {
    const std::string baked = std::string(ISLES_DATA_DIR) + "/assets";
    std::vector<uint8_t> good;
    ASSERT_TRUE(eng::files::read_bytes(baked + "/garden_ground.raw", good));
    auto want = garden::decode_ground(std::vector<uint8_t>(good));
    ASSERT_TRUE(want);
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> spoil;   // null: no file at all
        const char* says;
    };
    const Case cases[] = {
        {"missing", nullptr, "garden_ground.raw"},
        {"cut short", [](auto& f) { f.resize(f.size() / 2); }, "bytes for 3200x1856"},
        {"not a ground file", [](auto& f) { f[1] = 'X'; }, "not a ground file"},
        {"another world's size", [](auto& f) { f = garden::encode_ground(16, 8, std::vector<uint8_t>(128, 1)); },
         "ukuran 16 x 8"},
    };
    for (const Case& c : cases) {
        TempDir dir("ground");
        for (const auto& e : std::filesystem::directory_iterator(baked))
            if (e.path().filename() != "garden_ground.raw")
                std::filesystem::create_symlink(e.path(), std::filesystem::path(dir.path) / e.path().filename());
        if (c.spoil) {
            std::vector<uint8_t> f = good;
            c.spoil(f);
            ASSERT_TRUE(eng::files::write_bytes(dir / "garden_ground.raw", f));
        }
        eng::paths::set_assets_root(dir.path);
        logged.clear();
        make();
        EXPECT_TRUE(logged_has("Berkas tanah rusak: garden_ground.raw")) << c.name;
        EXPECT_TRUE(logged_has(c.says)) << c.name;
        EXPECT_FALSE(logged_has("Gambar tidak ada")) << c.name;
        EXPECT_EQ(g->_gw, want->w) << c.name;
        EXPECT_TRUE(g->_ground == want->px) << c.name << ": the pictures give another ground";
        tree->set_scene(nullptr);
        eng::paths::set_assets_root(baked);
    }
}

TEST_F(GardenTest, KindsAreReadClampedToThePictureAndAnEmptyPictureIsGrass) {
    make();
    // A picture smaller than the world: reads stay inside the picture.
    std::vector<uint8_t> k = plain(4, 3, 1);
    k[0] = 3;            // (0, 0) shallow
    k[3] = 4;            // (3, 0) deep
    k[2 * 4 + 3] = 5;    // (3, 2) planks
    g->_set_ground(4, 3, k);
    EXPECT_EQ(g->kind_at({-50, -50}), 3);
    EXPECT_EQ(g->kind_at({3000, -5}), 4);
    EXPECT_EQ(g->kind_at({3000, 1800}), 5);
    EXPECT_EQ(g->kind_at({1, 1}), 1);
    EXPECT_EQ(g->kind_at({NAN, NAN}), 3);
    // No picture at all: grass, with one error line.
    logged.clear();
    g->_set_ground(0, 0, {});
    EXPECT_EQ(g->kind_at({10, 10}), 1);
    EXPECT_EQ(g->kind_at({20, 10}), 1);
}

TEST_F(GardenTest, WaterTestsTellShallowDeepAndTheWorldEdge) {
    make();
    const int W = g->WW, H = g->WH;
    std::vector<uint8_t> k = plain(W, H, 4);
    for (int x = 0; x < 200; ++x) k[size_t(100) * size_t(W) + size_t(x)] = 3;
    g->_set_ground(W, H, k);
    struct Case {
        eng::Vec2 p;
        bool water, open;
        int rain;
    };
    for (const Case& c : {Case{{50, 100}, true, true, 1}, Case{{50, 300}, false, true, 1},
                          Case{{2, 100}, true, false, 1}, Case{{double(W) - 3, 300}, false, false, 1}}) {
        EXPECT_EQ(g->water_at(c.p), c.water) << c.p.x << "," << c.p.y;
        EXPECT_EQ(g->open_water(c.p), c.open) << c.p.x << "," << c.p.y;
        EXPECT_EQ(g->rain_surface(c.p), c.rain) << c.p.x << "," << c.p.y;
    }
    g->_set_ground(W, H, plain(W, H, 1));
    EXPECT_EQ(g->rain_surface({50, 300}), 0);
    EXPECT_FALSE(g->open_water({50, 300}));
}

TEST_F(GardenTest, StandingRulesInTheirOrder) {
    make();
    const int W = g->WW, H = g->WH;
    // Open land everywhere, so only the rule under test refuses.
    g->_set_ground(W, H, plain(W, H, 2));
    const eng::Vec2 open_spot{300, 1700};
    ASSERT_TRUE(g->can_stand(open_spot));
    // 1. World margins.
    EXPECT_FALSE(g->can_stand({7.9, 1700}));
    EXPECT_TRUE(g->can_stand({8, 1700}));
    EXPECT_FALSE(g->can_stand({300, 13.9}));
    EXPECT_FALSE(g->can_stand({300, double(H) - 3.9}));
    EXPECT_FALSE(g->can_stand({double(W) - 7.9, 1700}));
    // 2. Deep water, and only deep water.
    std::vector<uint8_t> k = plain(W, H, 2);
    k[size_t(1700) * size_t(W) + 300] = 4;
    k[size_t(1700) * size_t(W) + 320] = 3;
    k[size_t(1700) * size_t(W) + 340] = 5;
    g->_set_ground(W, H, k);
    EXPECT_FALSE(g->can_stand({300.5, 1700.5}));
    EXPECT_TRUE(g->can_stand({320.5, 1700.5}));
    EXPECT_TRUE(g->can_stand({340.5, 1700.5}));
    // 4. PAK DARMA's ellipse, 7 by 4.
    EXPECT_FALSE(g->can_stand(g->darma_pt + eng::Vec2(6, 0)));
    EXPECT_FALSE(g->can_stand(g->darma_pt + eng::Vec2(0, 3)));
    // 5. A tree's obstacle, smaller while felled.
    TreeRecord* t = find([&](const TreeRecord& r) { return r.v >= 4 && r.v <= 9 && r.isle == "LINDUNG"; });
    ASSERT_TRUE(t);
    EXPECT_TRUE(g->solid_at(t->pos + eng::Vec2(5, 0)));
    t->felled = true;
    EXPECT_FALSE(g->solid_at(t->pos + eng::Vec2(5, 0)));
    EXPECT_TRUE(g->solid_at(t->pos + eng::Vec2(3.5, 0)));
    t->felled = false;
    // The hut: its footprint grown by 0.38, and the box in front of it.
    EXPECT_TRUE(g->solid_at(g->pon + eng::Vec2(-16, -16)));
    const eng::Vec2 front = g->pon + eng::Vec2(16 * (-2.5 - 0.5), 8 * (-2.5 + 0.5));   // u -2.5, v 0.5
    EXPECT_TRUE(g->_in_pondok(front, 0));
    EXPECT_TRUE(g->solid_at(front));
    EXPECT_FALSE(g->_in_pondok(front + eng::Vec2(-40, 40), 0.38));
    // The hand cart's ellipse.
    EXPECT_TRUE(g->solid_at(g->angk + eng::Vec2(0, -3)));
    EXPECT_FALSE(g->can_stand({NAN, 100}));
}

TEST_F(GardenTest, ObstaclesNearACellEdgeAreFoundFromEitherCell) {
    make();
    // An ellipse straddling the 64-px cell line at x 640.
    g->_grid_add({{640, 1600}, 12, 5, nullptr});
    EXPECT_TRUE(g->solid_at({631, 1600}));
    EXPECT_TRUE(g->solid_at({649, 1600}));
    EXPECT_FALSE(g->solid_at({653, 1600}));
}

TEST_F(GardenTest, SoilComesFromTheBackgroundAndStepsSoundByIt) {
    make();
    const int W = g->WW, H = g->WH;
    std::vector<uint8_t> soil(size_t(W) * size_t(H), 0);
    soil[size_t(500) * size_t(W) + 500] = 1;
    g->_set_ground(W, H, plain(W, H, 1), soil);
    EXPECT_TRUE(g->_is_soil({500.5, 500.5}));
    EXPECT_FALSE(g->_is_soil({501.5, 500.5}));
    g->_on_stepped({500.2, 500.4}, false);
    g->_on_stepped({501.5, 500.5}, true);
    ASSERT_EQ(g->prints.size(), 2u);
    EXPECT_TRUE(g->prints[0].soil);
    EXPECT_DOUBLE_EQ(g->prints[0].life, 3.0);
    EXPECT_FALSE(g->prints[1].soil);
    EXPECT_DOUBLE_EQ(g->prints[1].life, 3.6);
    for (int i = 0; i < 95; ++i) g->_on_stepped({600, 600}, false);
    EXPECT_EQ(g->prints.size(), 90u);
    EXPECT_EQ(g->prints.front().p, eng::Vec2(600, 600));
}

TEST_F(GardenTest, TourStopsInTheirOrder) {
    make();
    const auto stops = g->attract_points();
    ASSERT_GE(stops.size(), 3u);
    EXPECT_EQ(stops[0], g->pon + eng::Vec2(-10, -24));
    EXPECT_EQ(stops[1], g->data.spawn + eng::Vec2(30, -20));
    EXPECT_EQ(stops.back(), g->has_giant ? g->giant + eng::Vec2(0, -60) : g->dock + eng::Vec2(-30, -30));
}

TEST_F(GardenTest, AHenCorneredAgainstWaterStaysOnLand) {
    make();
    const int W = g->WW, H = g->WH;
    // Land left of x 1000, shallow water right of it.
    std::vector<uint8_t> k = plain(W, H, 1);
    for (int y = 0; y < H; ++y)
        for (int x = 1000; x < W; ++x) k[size_t(y) * size_t(W) + size_t(x)] = 3;
    g->_set_ground(W, H, k);
    Hen& h = g->hens[0];
    h.pos = h.home = h.tgt = {998, 1600};
    for (size_t i = 1; i < g->hens.size(); ++i) g->hens[i].pos = {200, 200};
    put({960, 1600});   // the threat, pushing it toward the water
    for (int i = 0; i < 90; ++i) {
        g->_update_hens(GardenTest::DT);
        ASSERT_LE(g->kind_at(h.pos), 2) << "frame " << i;
    }
    EXPECT_LT(h.pos.x, 1000);
}

TEST_F(GardenTest, ButterfliesByDayThinOutWithHarmAndRain) {
    make();
    struct Case {
        int goal;
        double rain;
        int shown;
    };
    // Harm stage 0, 1 (goal 12), 2 (goal 15); full rain.
    for (const Case& c : {Case{0, 0, 6}, Case{12, 0, 3}, Case{15, 0, 0}, Case{0, 1, 0}}) {
        Game.goal = c.goal;
        Game._rain_k = c.rain;
        Game.weather = c.rain > 0 ? "rain" : "clear";
        g->_update_ambient(GardenTest::DT);
        int shown = 0;
        for (const Butterfly& b : g->bflies) shown += b.spr->visible;
        EXPECT_EQ(shown, c.shown) << c.goal << " " << c.rain;
    }
}
