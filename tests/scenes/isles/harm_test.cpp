// Land harm on the isles: the stage banners shown once, land banners for an
// isle drying or recovering, which palms die (fixed per palm), the dry
// formula, and the haze strength.
#include <gtest/gtest.h>

#include <set>

#include "support/isles_fixture.hpp"

using eng::Color;
using eng::Vec2;

namespace {
// Goals whose story share puts the harm stage at 1, 2, 3 and 4 with nothing else counted.
constexpr int GOAL_STAGE1 = 12, GOAL_STAGE2 = 15, GOAL_STAGE3 = 20, GOAL_STAGE4 = 28;

void lindung_health(int felled) {
    Game.isle_n0["LINDUNG"] = 100;
    Game.stats[IsleStat::key(IsleStat::FELLED, "LINDUNG")] = felled;   // 0.7 health each
}
}  // namespace

TEST_F(IslesTest, AHarmStageIsAnnouncedOnceAndOnlyTheStageReached) {
    IslesHarm h(w);
    Game.goal = GOAL_STAGE1;
    ASSERT_EQ(Game.harm_stage(), 1);
    h.apply();
    EXPECT_TRUE(w.banners.empty()) << "never at set-up";
    Game.goal = GOAL_STAGE3;
    ASSERT_EQ(Game.harm_stage(), 3);
    ASSERT_TRUE(h.stage_changed());
    h.apply();
    ASSERT_EQ(w.banners.size(), 1u);
    EXPECT_EQ(w.banners[0].title, "THE PALMS ARE DYING");
    EXPECT_EQ(w.banners[0].sub, "KELABU PAYS LESS FOR WHAT IS LEFT");
    EXPECT_EQ(w.banners[0].kind, "warn");
    EXPECT_TRUE(w.banners[0].at_once);
    EXPECT_EQ(w.sounds, std::vector<std::string>{"deny"});
    EXPECT_TRUE(Game.has_flag("hs3"));
    EXPECT_FALSE(Game.has_flag("hs2"));
    EXPECT_DOUBLE_EQ(h.dry(), 0.7);

    // Down, then up to 2 from below: stage 2's banner now shows; 3 never again.
    Game.goal = GOAL_STAGE1;
    h.apply();
    Game.goal = GOAL_STAGE2;
    h.apply();
    ASSERT_EQ(w.banners.size(), 2u);
    EXPECT_EQ(w.banners[1].title, "THE GROUND IS CRACKING");
    Game.goal = GOAL_STAGE3;
    h.apply();
    EXPECT_EQ(w.banners.size(), 2u);

    // A new scene starts at -1 again: no banner for the stage it finds.
    IslesHarm fresh(w);
    Game.goal = GOAL_STAGE4;
    fresh.apply();
    EXPECT_EQ(w.banners.size(), 2u);
}

TEST_F(IslesTest, LandBannersForDryingOnceAndForEveryRecovery) {
    IslesHarm h(w);
    lindung_health(64);
    ASSERT_EQ(Game.isle_health("LINDUNG"), 55);
    h.isle_check();
    ASSERT_EQ(w.banners.size(), 1u);
    EXPECT_EQ(w.banners[0].title, "LINDUNG - DRYING");
    EXPECT_EQ(w.banners[0].sub, "LAND 55/100 - SOIL STRUGGLES TO HOLD RAIN");
    EXPECT_EQ(w.banners[0].kind, "land_dry");
    EXPECT_FALSE(w.banners[0].at_once);

    lindung_health(50);
    ASSERT_EQ(Game.isle_health("LINDUNG"), 65);
    h.isle_check();
    ASSERT_EQ(w.banners.size(), 2u);
    EXPECT_EQ(w.banners[1].title, "LINDUNG IS RECOVERING");
    EXPECT_EQ(w.banners[1].sub, "LAND 65/100");
    EXPECT_EQ(w.banners[1].kind, "land_recover");

    lindung_health(64);
    h.isle_check();
    EXPECT_EQ(w.banners.size(), 2u) << "DRYING was shown already";

    // Isles without trees in this scene are left out.
    Game.stats[IsleStat::key(IsleStat::FELLED, "RIMBA")] = 200;
    h.isle_check();
    EXPECT_EQ(w.banners.size(), 2u);
}

TEST_F(IslesTest, InDeveloperModeLandMarksAreSetButNoBannerShows) {
    struct Quiet : FakeIsles {
        bool land_banners() const override { return false; }
    } q;
    IslesHarm h(q);
    lindung_health(120);   // health 16: stage 4
    h.isle_check();
    EXPECT_TRUE(q.banners.empty());
    EXPECT_TRUE(Game.has_flag("ih_LINDUNG_4"));
}

TEST_F(IslesTest, PalmDeathsAreFixedPerPalmAsTheRiskRisesAndFalls) {
    for (int i = 0; i < 300; ++i) w.add_tree({double(i), 10}, 1 + i % 3, "");
    IslesHarm h(w);
    auto dead = [&] {
        std::set<int> s;
        for (int i = 0; i < 300; ++i)
            if (w.dead_marks[size_t(i)]) s.insert(i);
        return s;
    };
    Game.goal = GOAL_STAGE1;
    h.apply();
    EXPECT_TRUE(dead().empty());
    Game.goal = GOAL_STAGE2;
    h.apply();
    const auto s2 = dead();
    Game.goal = GOAL_STAGE3;
    h.apply();
    const auto s3 = dead();
    Game.goal = GOAL_STAGE4;
    h.apply();
    const auto s4 = dead();
    EXPECT_TRUE(std::includes(s3.begin(), s3.end(), s2.begin(), s2.end()));
    EXPECT_TRUE(std::includes(s4.begin(), s4.end(), s3.begin(), s3.end()));
    EXPECT_NEAR(double(s2.size()) / 300, 0.08, 0.06);
    EXPECT_NEAR(double(s4.size()) / 300, 0.65, 0.1);
    Game.goal = GOAL_STAGE3;
    h.apply();
    EXPECT_EQ(dead(), s3) << "the same palms come back first";

    // A palm on an isle at health 19 has the regional risk 0.35 at harm stage 0.
    EXPECT_DOUBLE_EQ(IslesHarm::dead_risk_of(19), 0.35);
    EXPECT_DOUBLE_EQ(IslesHarm::dead_risk_of(20), 0.12);
    EXPECT_DOUBLE_EQ(IslesHarm::dead_risk_of(40), 0.0);
}

TEST_F(IslesTest, TheDryFormula) {
    EXPECT_DOUBLE_EQ(IslesHarm::isle_dry(82), 0.0);
    EXPECT_DOUBLE_EQ(IslesHarm::isle_dry(100), 0.0);
    EXPECT_DOUBLE_EQ(IslesHarm::isle_dry(46), 0.5);
    EXPECT_DOUBLE_EQ(IslesHarm::isle_dry(10), 1.0);
    EXPECT_DOUBLE_EQ(IslesHarm::isle_dry(0), 1.0);

    const std::vector<garden::IsleRow> isl = {{"A", 0, 0, 100, 50}, {"B", 300, 0, 100, 50}};
    const Color grass = Color::hex("58b548"), soil = Color::hex("a0785a"), sea = Color::hex("2a6fb0");
    // Nothing dry: nothing changes.
    for (Color c : {grass, soil, sea}) {
        const Color o = IslesHarm::dry_pixel(c, {10, 10}, 0.0, isl, {0.0, 0.0});
        EXPECT_FLOAT_EQ(o.r, c.r);
        EXPECT_FLOAT_EQ(o.g, c.g);
        EXPECT_FLOAT_EQ(o.b, c.b);
    }
    // Fully dry: blue water keeps its colour, grass turns to straw.
    const Color w1 = IslesHarm::dry_pixel(sea, {10, 10}, 1.0, isl, {0, 0});
    EXPECT_NEAR(w1.b, sea.b, 1e-6);
    const Color g1 = IslesHarm::dry_pixel(grass, {10, 10}, 1.0, isl, {0, 0});
    const double l = 0.3 * grass.r + 0.59 * grass.g + 0.11 * grass.b;
    EXPECT_NEAR(g1.r, 1.16 * l + 0.10, 1e-5);
    EXPECT_NEAR(g1.b, 0.60 * l + 0.02, 1e-5);
    // Each isle dries by its own value: the point picks its nearest ellipse.
    const Color a = IslesHarm::dry_pixel(grass, {10, 0}, 0.0, isl, {1.0, 0.0});
    const Color b = IslesHarm::dry_pixel(grass, {290, 0}, 0.0, isl, {1.0, 0.0});
    EXPECT_NE(a.g, grass.g);
    EXPECT_FLOAT_EQ(b.g, grass.g);
}

TEST_F(IslesTest, HazeStrength) {
    struct Case { int stage; bool fire; double rain; double want; } cases[] = {
        {0, false, 0, 0}, {2, false, 0, 0.5}, {0, true, 0, 0.4}, {4, true, 0, 1.0}, {4, false, 1.0, 0.4}, {1, true, 0.5, 0.28}};
    for (auto& c : cases) EXPECT_NEAR(IslesHarm::haze_k(c.stage, c.fire, c.rain), c.want, 1e-9);
}
