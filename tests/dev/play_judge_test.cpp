// What the play checks judge: people covered by scenery, a place to stand
// beside someone, the hour in JAM, the worker spots and a round's verdict.
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dev/play_judge.hpp"

using play_judge::Cover;

namespace {

// A Cover is given as its rectangle, the line it is sorted by and whether it is switched on. All
// three must agree before it counts.
TEST(PlayJudge, ScenerySortedInFrontAndNearTheBodyCovers) {
    // A person with the feet at (100, 100): the box is 93..107 by 82..100.
    const eng::Vec2 p{100, 100};
    struct Case {
        const char* what;
        Cover c;
        int want;
    };
    // The box grown by 4 ends at x = 107 + 4 = 111, so a rectangle starting at 110 meets it and
    // one starting at 112 does not. The sort line must lie strictly below the feet: 120 counts,
    // 100 does not.
    const Case cases[] = {
        {"in front, over the body", {{90, 60, 20, 30}, 120, true}, 1},
        {"behind the person (its line above the feet)", {{90, 60, 20, 30}, 90, true}, 0},
        {"on the feet line is not in front", {{90, 60, 20, 30}, 100, true}, 0},
        {"switched off (a felled tree)", {{90, 60, 20, 30}, 120, false}, 0},
        {"3 px right of the box still meets it grown by 4", {{110, 82, 10, 10}, 120, true}, 1},
        {"5 px right of the box does not", {{112, 82, 10, 10}, 120, true}, 0},
        {"an empty rectangle", {{95, 85, 0, 0}, 120, true}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(play_judge::covering({c.c}, p), c.want) << c.what;
    // The result is a count, not a yes or no: the first two cover and the third is behind, which
    // makes 2.
    EXPECT_EQ(play_judge::covering({cases[0].c, cases[4].c, cases[1].c}, p), 2);
}

TEST(PlayJudge, BesideTakesTheFirstStandableRingPointOrFallsBelow) {
    const eng::Vec2 p{200, 200};
    // Only far from the person can one stand: the first ring that reaches out there.
    auto far = [&](eng::Vec2 q) { return q.distance_to(p) >= 27; };
    const eng::Vec2 q = play_judge::beside(p, far);
    EXPECT_TRUE(far(q));
    // The rings are ellipses half as tall as they are wide, so y is doubled to get back the ring's
    // radius.
    const double r = std::hypot(q.x - p.x, 2 * (q.y - p.y));
    EXPECT_NEAR(std::remainder(r, 4.0), 0.0, 1e-6) << "on a ring 4 px from the next";
    // A point on ring r lies between r/2 and r from the person. Ring 24 can never reach the 27
    // that far demands, while on ring 56 every point is at least 28 away, so the answer must lie
    // between 28 and 56.
    EXPECT_GE(r, 28 - 1e-6);
    EXPECT_LE(r, 56 + 1e-6);
    // With nowhere to stand it still returns a point, 14 below the person, without having tested
    // it as standable.
    EXPECT_EQ(play_judge::beside(p, [](eng::Vec2) { return false; }), (eng::Vec2{200, 214}));
}

// Unset and empty text give 10 silently. Text that is not wholly a number, or lies outside 0 to
// 24, also gives 10 but fills in a message; both ends of the range are accepted.
TEST(PlayJudge, TheHourOfJam) {
    struct Case {
        const char* jam;
        double h;
        bool said;
    };
    const Case cases[] = {{nullptr, 10, false}, {"", 10, false}, {"22", 22, false}, {"6.5", 6.5, false},
                          {"0", 0, false},      {"24", 24, false}, {"25", 10, true}, {"-1", 10, true},
                          {"noon", 10, true},  {"9x", 10, true},  {"nan", 10, true}};
    for (const Case& c : cases) {
        std::string bad;
        EXPECT_EQ(play_judge::hour_of(c.jam, bad), c.h) << (c.jam ? c.jam : "(unset)");
        EXPECT_EQ(!bad.empty(), c.said) << (c.jam ? c.jam : "(unset)");
        if (c.said) {
            EXPECT_EQ(bad.rfind("NPC ", 0), 0u) << bad;
        }
    }
}

TEST(PlayJudge, WorkerSpotsArePalmSidesFirstThenRandomAndAllStandable) {
    const eng::Vec2 door{500, 300};
    // Standable everywhere but a band right of each palm, so palms give their left side.
    std::vector<eng::Vec2> palms;
    // The palms run from 300 left of the door to 275 right of it (-300 + 25 * 23), all within the
    // 380 that the spots must keep to.
    for (int k = 0; k < 24; ++k) palms.push_back(door + eng::Vec2{-300.0 + 25 * k, 40});
    palms.push_back(door + eng::Vec2{600, 0});   // too far from the door
    // The band covers the spot 6 right of a palm but not the one 6 left. With palms 25 apart, no
    // neighbour's band reaches that left spot either.
    auto stand = [&](eng::Vec2 q) {
        for (const eng::Vec2& t : palms)
            if (q.x > t.x && q.x < t.x + 8 && std::abs(q.y - t.y) < 4) return false;
        return true;
    };
    // Two generators with one seed, because the first call advances its own; reusing it would not
    // repeat the draw.
    std::mt19937 a(11), b(11);
    const auto spots = play_judge::worker_spots(door, palms, stand, a);
    ASSERT_EQ(spots.size(), 32u);
    EXPECT_EQ(spots, play_judge::worker_spots(door, palms, stand, b)) << "the same seed gives the same spots";
    int sides = 0;
    for (size_t i = 0; i < spots.size(); ++i) {
        EXPECT_TRUE(stand(spots[i]));
        bool beside = false;
        for (const eng::Vec2& t : palms) beside = beside || spots[i] == t + eng::Vec2{-6, 3};
        // Only the first half of the 32 spots must be beside palms. A later random spot may happen
        // to land on one, hence "at least 16" below.
        if (i < 16) EXPECT_TRUE(beside) << i;
        sides += beside ? 1 : 0;
        EXPECT_LE(std::abs(spots[i].x - door.x), 380);
    }
    EXPECT_GE(sides, 16);
    // Nowhere to stand: the search gives up instead of running for ever.
    std::mt19937 c(11);
    EXPECT_TRUE(play_judge::worker_spots(door, palms, [](eng::Vec2) { return false; }, c).empty());
}

// joined returns a test for points, true where a walk in steps of 4 from the start can get to.
// Taking the ford away must cut off the far field and leave the near one as it was.
TEST(PlayJudge, JoinedKeepsToWhatTheStartCanWalkTo) {
    // Two fields split by water at x 50..60, with a ford at y 80..90.
    auto stand = [](eng::Vec2 q) { return !(q.x >= 50 && q.x < 60) || (q.y >= 80 && q.y < 90); };
    const eng::Rect2 box{0, 0, 120, 100};
    const auto here = play_judge::joined({10, 10}, box, 4, stand);
    EXPECT_TRUE(here({30, 50}));
    EXPECT_TRUE(here({100, 10})) << "over the ford";
    EXPECT_FALSE(here({55, 20})) << "in the water";
    EXPECT_FALSE(here({130, 10})) << "outside the box";
    auto no_ford = [](eng::Vec2 q) { return !(q.x >= 50 && q.x < 60); };
    const auto cut = play_judge::joined({10, 10}, box, 4, no_ford);
    EXPECT_TRUE(cut({30, 90}));
    EXPECT_FALSE(cut({100, 10})) << "the far field is cut off";
    // The point asked about is dry land; it is refused because the start itself cannot be stood
    // on.
    EXPECT_FALSE(play_judge::joined({55, 20}, box, 4, stand)({10, 10})) << "a start in the water reaches nothing";
}

TEST(PlayJudge, ARoundPassesOnlyWhenEveryoneArrivedUnstuck) {
    play_judge::Round r;
    r.n = 3;
    // Only changes the printed rate: fps=20 when capped, fps=60 when not.
    r.capped = true;
    r.arrived = {2.04, 3.5, 1.0, 4.26};
    r.stuck_max = 0.4;
    EXPECT_TRUE(r.passed());
    // Times are rounded to one decimal, so 2.04 reads 2.0 and 4.26 reads 4.3, while the stuck time
    // keeps two.
    EXPECT_EQ(r.line(), "WORK2 ronde 3 fps=20 sampai=4/4 waktu=[2.0, 3.5, 1.0, 4.3] macet_terlama=0.40s OK");
    r.stuck_max = 1.6;
    EXPECT_FALSE(r.passed()) << "stuck too long";
    // The limit is inclusive: exactly 1.5 still passes.
    r.stuck_max = 1.5;
    EXPECT_TRUE(r.passed());
    // A negative time marks a worker who did not arrive. It drops out of the count and is printed
    // as -1.
    r.arrived[1] = -1;
    r.capped = false;
    EXPECT_FALSE(r.passed());
    EXPECT_EQ(r.line(), "WORK2 ronde 3 fps=60 sampai=3/4 waktu=[2.0, -1, 1.0, 4.3] macet_terlama=1.50s GAGAL");
    EXPECT_FALSE(play_judge::Round{}.passed()) << "a round without workers proves nothing";
}

}  // namespace
