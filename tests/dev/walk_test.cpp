// The walk runs' work on a small world of walls: the random walk and its
// trap test, the routes, the reach map, the collision map and the spot list.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dev/walk_runs.hpp"

namespace {

// A world of 80 by 40 pixels: solid where the map says '#', each character
// 4 pixels square; a move that would end on a wall does not happen at all.
struct GridWorld : WalkWorld {
    std::vector<std::string> rows;
    eng::Vec2 p{6, 6};
    int moves = 0;
    bool stuck = false;   // every move blocked
    explicit GridWorld(std::vector<std::string> r) : rows(std::move(r)) {}
    std::string name() const override { return "Garden"; }
    eng::Vec2 pos() const override { return p; }
    void set_pos(eng::Vec2 q) override { p = q; }
    void move_by(eng::Vec2 v) override {
        ++moves;
        if (stuck) return;
        // Along a wall, as the player slides.
        if (can_stand(p + v)) p += v;
        else if (can_stand(p + eng::Vec2{v.x, 0})) p.x += v.x;
        else if (can_stand(p + eng::Vec2{0, v.y})) p.y += v.y;
    }
    bool can_stand(eng::Vec2 q) override {
        const int x = int(std::floor(q.x / 4)), y = int(std::floor(q.y / 4));
        if (y < 0 || y >= int(rows.size()) || x < 0 || x >= int(rows[0].size())) return false;
        return rows[y][x] != '#';
    }
    int ww() const override { return int(rows[0].size()) * 4; }
    int wh() const override { return int(rows.size()) * 4; }
};

const std::vector<std::string> ROOMS = {
    "########################",
    "#........#.............#",
    "#........#.............#",
    "#........#...#####.....#",
    "#............#...#.....#",
    "#........#...#...#.....#",
    "#........#...#...#.....#",
    "#........#...#####.....#",
    "#........#.............#",
    "#........#.............#",
    "#........#.............#",
    "########################",
};

TEST(WalkRuns, TheSeededWalkIsRepeatableAndStaysOutOfWalls) {
    GridWorld a(ROOMS), b(ROOMS);
    const auto la = walk_runs::fuzz(a, 9000, {6, 6});
    const auto lb = walk_runs::fuzz(b, 9000, {6, 6});
    EXPECT_EQ(la, lb);
    ASSERT_EQ(la.size(), 1u);   // nothing inside a wall: the summary only
    EXPECT_EQ(la[0].rfind("Garden fuzz: 9000 steps, blocked ", 0), 0u) << la[0];
    EXPECT_NE(la[0].find("trapped spots 0 []"), std::string::npos) << la[0];
    EXPECT_NE(la[0].find(", area ("), std::string::npos);
}

TEST(WalkRuns, AWalkerWithNowhereToGoIsTrappedOnceAPlaceAndGoesBackToTheSpawn) {
    // Every step is blocked, every trap test traps.
    GridWorld w(ROOMS);
    w.stuck = true;
    const auto lines = walk_runs::fuzz(w, 450, {6, 6});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("blocked 100.0%"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("trapped spots 1 [(6, 6)]"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("area (6, 6)..(6, 6)"), std::string::npos) << lines[0];
}

TEST(WalkRuns, APlayerInsideAWallIsReportedAtEachTrapTestButTrappedOnlyOnce) {
    GridWorld w(ROOMS);
    // In the outer wall, and sent back there: every move is blocked.
    w.p = {41, 1};
    const auto lines = walk_runs::fuzz(w, 90, {41, 1});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "INSIDE SOLID at (41, 1)");
    EXPECT_EQ(lines[1], "INSIDE SOLID at (41, 1)");
    EXPECT_NE(lines[2].find("trapped spots 1 [(41, 1)]"), std::string::npos) << lines[2];
}

TEST(WalkRuns, RoutesWalkLegByLegAndAPointInAWallIsNotReached) {
    GridWorld w(ROOMS);
    const std::vector<walk_runs::RoutePoint> pts = {
        {"west", {10, 10}}, {"door", {38, 18}}, {"east", {86, 40}}, {"hollow", {62, 22}}, {"back", {10, 30}}};
    const auto lines = walk_runs::routes(w, pts, [](eng::Vec2 p) { return std::optional<eng::Vec2>(p * 0.25); });
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].rfind("  west -> door: OK in ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("  door -> east: OK in ", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("  east -> hollow: NOT REACHED at (", 0), 0u) << lines[2];
    EXPECT_NE(lines[2].find(" t=("), std::string::npos) << lines[2];
    EXPECT_NE(lines[2].find("in 3000 frames"), std::string::npos) << lines[2];
    // The next leg starts where the last one stopped.
    EXPECT_EQ(lines[3].rfind("  hollow -> back: ", 0), 0u) << lines[3];
}

TEST(WalkRuns, TheReachMapShowsWhatTheStartReachesGreenAndCutOffStandingRed) {
    GridWorld open(ROOMS);
    const auto r = walk_runs::reach(open, {6, 6}, 4);
    ASSERT_EQ(r.img.width(), 24);
    ASSERT_EQ(r.img.height(), 12);
    // The inside of the walled block cannot be reached.
    EXPECT_EQ(r.cut, 9);
    EXPECT_EQ(r.img.rgba(15, 5), 0xFF0000CCu);
    EXPECT_EQ(r.img.rgba(1, 1) >> 8, 0x00FF00u);
    EXPECT_EQ(r.img.rgba(0, 0), 0u);
    EXPECT_EQ(r.line(), "reach: " + std::to_string(r.reached) + " cells reachable, 9 standable but cut off");

    // Walls closed between the rooms: the east room is all red.
    auto closed = ROOMS;
    closed[4][9] = '#';
    GridWorld shut(closed);
    const auto s = walk_runs::reach(shut, {6, 6}, 4);
    EXPECT_EQ(s.reached, 8 * 10);
    EXPECT_EQ(s.cut, 13 * 10 - 25 + 9);
}

TEST(WalkRuns, TheCollisionMapIsHalfTheWorldWhiteWhereOneCanStand) {
    GridWorld w(ROOMS);
    const eng::Image img = walk_runs::coll_map(w);
    ASSERT_EQ(img.width(), 48);
    ASSERT_EQ(img.height(), 24);
    EXPECT_EQ(img.channels(), 1);
    EXPECT_EQ(img.value(0, 0), 0);
    EXPECT_EQ(img.value(3, 3), 255);
    EXPECT_EQ(img.value(18, 3), 0);   // the wall between the rooms
}

TEST(WalkRuns, TheSpotListKeepsGoodItemsAndSaysOneLineForEachBadOne) {
    std::vector<std::string> bad;
    const auto spots = walk_runs::parse_spots(
        "dock:100,50,9.5;;  ; hut:10,20,21,2 ;far:900,10,9;odd:1,2;junk:1,x,3;:1,2,3;../up:1,2,3;"
        "late:1,2,30;pre:1,2,3,7;neg:-1,2,3",
        640, 360, bad);
    ASSERT_EQ(spots.size(), 2u);
    EXPECT_EQ(spots[0].name, "dock");
    EXPECT_EQ(spots[0].p, (eng::Vec2{100, 50}));
    EXPECT_DOUBLE_EQ(spots[0].hour, 9.5);
    EXPECT_EQ(spots[0].preset, -1);
    EXPECT_EQ(spots[1].name, "hut");
    EXPECT_EQ(spots[1].preset, 2);
    ASSERT_EQ(bad.size(), 8u);
    for (const std::string& b : bad) EXPECT_EQ(b.rfind("SPOTS lewati \"", 0), 0u) << b;
    EXPECT_NE(bad[0].find("far:900,10,9"), std::string::npos);
    EXPECT_NE(bad[0].find("di luar dunia"), std::string::npos);
    EXPECT_TRUE(walk_runs::parse_spots("", 640, 360, bad).empty());
}

}  // namespace
