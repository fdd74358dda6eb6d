// The harbour city scene on the baked city: its grid and walk rules, the
// nearest standable point, the quest and guide points, the street graph and
// the guide, the boat, footsteps, and a broken port.json.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "scenes/port_fixture.hpp"
#include "support/temp_dir.hpp"

namespace {

using eng::Vec2;
using port::Tile;

TEST_F(PortTest, GridRoundTripsAndFixedPointsComeFromTheTables) {
    ASSERT_TRUE(start());
    ASSERT_TRUE(city->data_ok);
    for (Tile t : {Tile{0, 0}, Tile{16.0, 18.4}, Tile{27.4, 13.0}, Tile{-8.5, 30.7}, Tile{41.2, 5.1}}) {
        const Tile back = city->s2t(city->t2s(t));
        EXPECT_NEAR(back.ti, t.ti, 1e-9);
        EXPECT_NEAR(back.tj, t.tj, 1e-9);
    }
    EXPECT_EQ(city->t2s(0, 0), Vec2(city->ox + 16, city->oy));
    EXPECT_EQ(city->shop_pt, city->t2s(27.4, 13.0));
    EXPECT_EQ(city->scale_pt, city->t2s(16.0, 18.4) + Vec2(0, -6));
    EXPECT_EQ(city->WW, city->data.w);
    EXPECT_EQ(city->WH, city->data.h);
    EXPECT_EQ(city->name(), "Port");
}

TEST_F(PortTest, TheLandHasItsSteppedWestEdgeQuayAndPier) {
    struct Case {
        Tile t;
        bool land;
        const char* why;
    } cases[] = {
        {{10, 5.0}, false, "north of the main street's building line"},
        {{38.1, 10}, false, "east of the town"},
        {{6.4, 10}, false, "west of the first step"},
        {{6.6, 10}, true, "on the first step"},
        {{2.2, 15}, false, "west of the second step"},
        {{2.4, 15}, true, "on the second step"},
        {{-3.3, 19}, false, "west of the third step"},
        {{-3.1, 19}, true, "on the third step"},
        {{-9, 20}, true, "south of the steps"},
        {{0, 23.3}, true, "the quay edge"},
        {{0, 23.35}, false, "the water off the quay"},
        {{13.5, 30.7}, true, "the pier's head"},
        {{13.5, 30.8}, false, "beyond the pier"},
        {{12.2, 25}, false, "beside the pier"},
        {{14.75, 25}, true, "the pier's east edge"},
    };
    for (const Case& c : cases) EXPECT_EQ(PortScene::_land(c.t), c.land) << c.why;
}

TEST_F(PortTest, WalkRulesRefuseAtTheFirstMatchingRule) {
    ASSERT_TRUE(start());
    stand(city->spawn_pt);
    struct Case {
        Vec2 p;
        int rule;
        const char* why;
    };
    auto T = [&](double ti, double tj) { return city->t2s(ti, tj); };
    const Case cases[] = {
        {{4, 300}, 1, "the west margin"},
        {{500, 10}, 1, "the top margin"},
        {T(13.5, 27), 0, "the pier"},
        {T(13.5, 23.55), 0, "the quay in front of the pier has no bollard"},
        {T(2, 23.2), 0, "the quay edge by a bollard"},
        {T(15, 12), 3, "inside the depot's warehouse"},
        {T(27.4, 11.5), 4, "the tool shop stall"},
        {T(23.6, 12.3), 5, "the plaza's column"},
        {T(31.0, 14.6), 5, "the fountain"},
        {T(6.0, 10.0), 2, "off the west step"},
    };
    for (const Case& c : cases) EXPECT_EQ(city->stand_rule(c.p), c.rule) << c.why;
    // A bollard every 3 tiles along the quay edge, none in front of the pier.
    for (double ti : {-1.0, 2.0, 5.0, 8.0, 11.0, 17.0, 20.0, 35.0}) {
        EXPECT_TRUE(port::on_bollard({ti, 23.55})) << ti;
        EXPECT_TRUE(port::on_bollard({ti + 0.2, 23.55})) << ti;
        EXPECT_FALSE(port::on_bollard({ti + 0.3, 23.55})) << ti;
        EXPECT_FALSE(city->can_stand(T(ti, 23.55))) << ti;
    }
    for (double ti : {12.5, 14.0, 3.5}) EXPECT_FALSE(port::on_bollard({ti, 23.55})) << ti;
    EXPECT_FALSE(port::on_bollard({2.0, 23.2}));
    // The truck's lowest rows and the trees' and lamps' feet are in the walk mask.
    EXPECT_EQ(city->stand_rule(city->data.lamps.front()), 7);
    EXPECT_EQ(city->stand_rule(city->data.trees.front().foot + Vec2(4, 0)), 7);
}

TEST_F(PortTest, CarsBlockOthersButNeverHoldThePlayerInside) {
    ASSERT_TRUE(start());
    PortScene::Car& car = city->cars[0];
    const Vec2 in_car = city->t2s(car.ti + 0.5, car.tj);
    stand(city->spawn_pt);
    EXPECT_EQ(city->stand_rule(in_car), 8);
    EXPECT_TRUE(city->_in_car(in_car));
    // Caught inside it, the player may walk anywhere in and out of it.
    stand(city->t2s(car.ti, car.tj));
    EXPECT_EQ(city->stand_rule(in_car), 0);
    EXPECT_TRUE(city->can_stand(city->t2s(car.ti + 1.5, car.tj)));
}

TEST_F(PortTest, PeopleAtTheirPostsBlockOnlyWhileShown) {
    Game.clock_h = 12.0;
    ASSERT_TRUE(start());
    stand(city->spawn_pt);
    const Vec2 clerk = city->clerk->position;
    EXPECT_EQ(city->stand_rule(clerk + Vec2(2, 1)), 9);
    const Vec2 idler = city->idlers[0]->position;
    EXPECT_EQ(city->stand_rule(idler + Vec2(3, 0)), 9);
    // By night the idlers go home and the depot closes: none of them blocks.
    Game.clock_h = 22.0;
    frames(120);
    EXPECT_FALSE(city->clerk->visible);
    EXPECT_FALSE(city->idlers[0]->visible);
    EXPECT_NE(city->stand_rule(clerk + Vec2(2, 1)), 9);
    EXPECT_NE(city->stand_rule(idler + Vec2(3, 0)), 9);
    // Walkers never block.
    for (const auto& w : city->walkers) EXPECT_NE(city->stand_rule(w.node->position), 9);
}

TEST_F(PortTest, NearestStandFindsARingPointOrFallsBackToTheLanding) {
    ASSERT_TRUE(start());
    const Vec2 land = city->spawn_pt;
    auto near = [&](Vec2 p) { return city->stand_near(p, land, "a test point", PortScene::STAND_RINGS); };
    const Vec2 open = city->spawn_pt + Vec2(1, 0);
    ASSERT_TRUE(city->can_stand(open));
    EXPECT_EQ(near(open), open);
    // Inside the depot's warehouse: the first standable ring point outside it.
    const Vec2 inside = city->t2s(15.7, 12.4);
    const Vec2 got = near(inside);
    EXPECT_TRUE(city->can_stand(got));
    EXPECT_LT((got - inside).length(), 59 * 5 + 1);
    EXPECT_NE(got, land);
    // Far out at sea there is nothing within 59 rings; off the map or not a
    // number goes straight to the landing.
    EXPECT_EQ(near({city->WW - 2.0, city->WH - 2.0}), land);
    EXPECT_EQ(near({NAN, 3}), land);
    EXPECT_EQ(near({1e9, -1e9}), land);
    EXPECT_EQ(near({-1, 40}), land);
}

TEST_F(PortTest, ArrivalPutsThePlayerAtTheLandingOrNearestToTheFilmsPoint) {
    ASSERT_TRUE(start());
    EXPECT_EQ(city->player->pos_f, city->spawn_pt);
    tree->set_scene(nullptr);
    // A point inside a house: the player stands at the nearest standable point.
    port::Data d;
    port::check(Game.read_json("port"), {}, d);
    Game.spawn_pos = d.t2s(15.7, 12.4);
    Game.spawn_tag = "cine";
    ASSERT_TRUE(start());
    EXPECT_TRUE(city->can_stand(city->player->pos_f));
    EXPECT_NE(city->player->pos_f, city->spawn_pt);
    EXPECT_FALSE(Game.spawn_pos.has_value());
    EXPECT_EQ(Game.spawn_tag, "");
}

TEST_F(PortTest, QuestPointFollowsTheGoalTable) {
    ASSERT_TRUE(start());
    enum Want { NONE, SHOP, SELL, BOAT };
    struct Case {
        int goal;
        int money;
        std::vector<std::string> bag;
        double hour;
        int tool_lv, bag_lv;
        Want want;
        const char* why;
    };
    const std::vector<Case> cases = {
        {32, 0, {}, 12, 0, 0, NONE, "all goals done"},
        {14, 0, {"seed"}, 12, 0, 0, BOAT, "goal 14 with seedlings: home to plant them"},
        {14, 0, {}, 12, 0, 0, SHOP, "goal 14 without seedlings: buy them"},
        {14, 0, {"ffb"}, 19.5, 0, 0, SHOP, "goal 14 without seedlings at dusk: the shop is still open"},
        {14, 0, {"ffb"}, 20.0, 0, 0, BOAT, "goal 14 with the shop and the depot closed"},
        {14, 0, {"ffb"}, 6.5, 0, 0, SELL, "goal 14 with the shop closed: sell first"},
        {3, 0, {}, 12, 0, 0, SHOP, "goal 3: meet the tool seller"},
        {4, 300, {}, 12, 0, 0, SHOP, "goal 4 with the big basket's price"},
        {4, 299, {"ffb"}, 12, 0, 0, SELL, "goal 4 short, goods to sell"},
        {4, 299, {}, 12, 0, 0, BOAT, "goal 4 short, nothing to sell"},
        {6, 450, {}, 12, 0, 0, SHOP, "goal 6 with the steel blade's price"},
        {8, 1399, {"log"}, 12, 1, 0, SELL, "goal 8: the master blade first"},
        {8, 900, {}, 12, 2, 1, SHOP, "goal 8 with the blade: the next carrier"},
        {9, 3000, {"ffb"}, 12, 0, 0, SELL, "goal 9 with the deed's price"},
        {9, 100, {}, 12, 0, 0, BOAT, "goal 9 short with nothing to sell"},
        {10, 0, {}, 12, 0, 0, SELL, "the contract"},
        {31, 0, {}, 12, 0, 0, SELL, "the last meeting"},
        {12, 0, {"ffb"}, 12, 0, 0, SELL, "any other goal: sell first"},
        {12, 0, {"ffb"}, 18.0, 0, 0, BOAT, "the depot closes at 18:00 sharp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Game.goal = c.goal;
        Game.money = c.money;
        Game.basket = c.bag;
        Game.clock_h = c.hour;
        Game.tool_lv = c.tool_lv;
        Game.bag_lv = c.bag_lv;
        const auto q = city->quest_point();
        switch (c.want) {
        case NONE: EXPECT_FALSE(q.has_value()) << c.why; break;
        case SHOP: EXPECT_EQ(q, std::optional<Vec2>(city->shop_pt)) << c.why; break;
        case SELL: EXPECT_EQ(q, std::optional<Vec2>(city->sell_pt)) << c.why; break;
        case BOAT: EXPECT_EQ(q, std::optional<Vec2>(city->spawn_pt)) << c.why; break;
        }
    }
}

TEST_F(PortTest, FishAndRipplesOnlyOnOpenWaterClearOfTheBoat) {
    ASSERT_TRUE(start());
    auto T = [&](double ti, double tj) { return city->t2s(ti, tj); };
    EXPECT_TRUE(city->open_water(T(8, 28)));
    EXPECT_FALSE(city->open_water(T(8, 24.5))) << "too close to the quay";
    EXPECT_FALSE(city->open_water(T(13.5, 28))) << "the pier";
    const eng::Rect2 b = city->_boat_box;
    EXPECT_FALSE(city->open_water(b.pos + b.size * 0.5)) << "the boat";
    EXPECT_FALSE(city->open_water({2, double(city->WH) - 2})) << "the map's edge";
    // The city keeps the base's water test: nobody wades here.
    EXPECT_FALSE(city->water_at(T(8, 28)));
    // A click on the title backdrop sparks.
    const size_t parts = city->parts.size();
    city->attract_poke(T(20, 12));
    EXPECT_GT(city->parts.size(), parts);
}

TEST_F(PortTest, FilmPointsAndTourStops) {
    ASSERT_TRUE(start());
    EXPECT_EQ(city->cine_point("harbour"), std::optional<Vec2>(city->spawn_pt + Vec2(0, -30)));
    EXPECT_EQ(city->cine_point("street"), std::optional<Vec2>(city->t2s(14, 7.65)));
    EXPECT_EQ(city->cine_point("plaza"), std::optional<Vec2>(city->t2s(22, 12)));
    EXPECT_EQ(city->cine_point("east"), std::optional<Vec2>(city->t2s(30, 7.65)));
    EXPECT_EQ(city->cine_point("far"), std::optional<Vec2>(city->t2s(36.7, 15)));
    EXPECT_EQ(city->cine_point("shop"), std::optional<Vec2>(city->shop_pt));
    EXPECT_EQ(city->cine_point("depot"), std::optional<Vec2>(city->sell_pt));
    EXPECT_FALSE(city->cine_point("hut").has_value());
    // The developer runs' points.
    EXPECT_EQ(city->dev_point("sell_pt"), std::optional<Vec2>(city->sell_pt));
    EXPECT_EQ(city->dev_point("shop_pt"), std::optional<Vec2>(city->shop_pt));
    EXPECT_EQ(city->dev_point("spawn_pt"), std::optional<Vec2>(city->spawn_pt));
    EXPECT_FALSE(city->dev_point("dock").has_value());
    EXPECT_EQ(city->tile_point(31.0, 12.0), std::optional<Vec2>(city->t2s(31.0, 12.0)));
    const auto stops = city->attract_points();
    ASSERT_EQ(stops.size(), 3u);
    EXPECT_EQ(stops[2], city->spawn_pt + Vec2(0, -24));
}

TEST_F(PortTest, ASideGuideLeadsToTheBoatAndEndsThere) {
    ASSERT_TRUE(start());
    stand(city->t2s(20, 12.6));
    Game.guide = "darma";
    EXPECT_EQ(city->guide_point(), std::optional<Vec2>(city->spawn_pt));
    // The graph is built over some frames, then the path is planned.
    frames(90);
    EXPECT_TRUE(city->_streets.done());
    ASSERT_GE(city->_guide_path.size(), 2u);
    EXPECT_EQ(city->_guide_path.front(), city->player->pos_f);
    EXPECT_EQ(city->_guide_path.back(), city->spawn_pt);
    // Every leg of the smoothed path is walkable.
    for (size_t i = 0; i + 1 < city->_guide_path.size(); ++i)
        EXPECT_TRUE(city->_street_clear(city->_guide_path[i], city->_guide_path[i + 1])) << i;
    // At the boat the guide switches itself off.
    stand(city->spawn_pt + Vec2(10, 0));
    frame();
    EXPECT_EQ(Game.guide, "");
    EXPECT_TRUE(city->_guide_path.empty());
}

TEST_F(PortTest, TheStoryGuideWaitsForTheLevelAndPointsHomeMeanwhile) {
    ASSERT_TRUE(start());
    Game.guide = "story";
    Game.goal = 10;   // needs level 3
    ASSERT_GT(Game.goal_locked(), 0);
    EXPECT_EQ(city->guide_point(), std::optional<Vec2>(city->spawn_pt));
    Game.stats["picked"] = 24;
    ASSERT_EQ(Game.goal_locked(), 0);
    EXPECT_EQ(city->guide_point(), std::optional<Vec2>(city->sell_pt));
    Game.guide = "";
    EXPECT_FALSE(city->guide_point().has_value());
}

TEST_F(PortTest, TheStreetGraphIsBuiltInSlicesUnderItsBudgetOncePerVisit) {
    ASSERT_TRUE(start());
    // A clock that moves 700 us at every reading: each slice ends after the
    // row that takes it to 2 ms, the third.
    int64_t fake = 0;
    city->graph_clock = [&] { return fake += 700; };
    stand(city->t2s(20, 12.6));
    Game.guide = "darma";
    frame();
    EXPECT_EQ(city->_streets.rows_done(), 3);
    frame();
    EXPECT_EQ(city->_streets.rows_done(), 6);
    const int rows = city->_streets.rows();
    EXPECT_EQ(rows, (city->WH + 7) / 8);
    EXPECT_EQ(city->_streets.cols(), (city->WW + 7) / 8);
    frames(rows / 3 + 2);
    EXPECT_TRUE(city->_streets.done());
    const size_t points = city->_streets.point_count();
    EXPECT_GT(points, 1000u);
    // Never rebuilt during the visit, even when the guide stops and starts again.
    Game.guide = "";
    frame();
    Game.guide = "darma";
    frames(30);
    EXPECT_EQ(city->_streets.point_count(), points);
}

TEST(StreetGraph, PathsGoRoundWallsAndEndNearestAnUnreachableTarget) {
    // A 10 by 6 cell map with a wall down column 5, open only in its last row,
    // and a closed pocket at the top right.
    auto stand = [](Vec2 p) {
        const int x = int(p.x) / 8, y = int(p.y) / 8;
        if (x == 5 && y < 5) return false;
        if (x >= 8 && y <= 1) return x == 9 && y == 0;   // (9, 0) alone, walled in
        return true;
    };
    StreetGraph g;
    g.reset(80, 48, 8);
    ASSERT_TRUE(g.build_step(stand, {}, 1000000));
    EXPECT_EQ(g.point_count(), size_t(60 - 5 - 3));
    EXPECT_TRUE(g.joined(0, 1));
    EXPECT_FALSE(g.joined(4 + 0 * 10, 6 + 0 * 10));
    const auto p = g.path({4, 4}, {76, 36});
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p.front(), Vec2(4, 4));
    EXPECT_EQ(p.back(), Vec2(76, 36));
    // Down to the gap in row 5 and back up: never through the wall.
    bool through_gap = false;
    for (Vec2 q : p) {
        EXPECT_TRUE(stand(q));
        through_gap = through_gap || (int(q.x) / 8 == 5 && int(q.y) / 8 == 5);
    }
    EXPECT_TRUE(through_gap);
    for (size_t i = 0; i + 1 < p.size(); ++i) EXPECT_DOUBLE_EQ((p[i + 1] - p[i]).length(), 8.0);
    // The pocket at (9, 0) cannot be reached: the path ends at the nearest point it can.
    const auto q = g.path({4, 4}, {76, 4});
    ASSERT_FALSE(q.empty());
    EXPECT_NE(q.back(), Vec2(76, 4));
    EXPECT_DOUBLE_EQ((q.back() - Vec2(76, 4)).length(), 16.0);
    // An empty graph gives no path, and no closest point for a point that is no point.
    StreetGraph e;
    e.reset(80, 48, 8);
    EXPECT_TRUE(e.path({4, 4}, {20, 20}).empty());
    EXPECT_FALSE(g.closest({NAN, 0}).has_value());
}

TEST_F(PortTest, TheBoatTakesThePlayerHomeToTheDock) {
    ASSERT_TRUE(start());
    frames(3);
    stand(city->spawn_pt);
    use();
    EXPECT_TRUE(Game._busy);
    EXPECT_EQ(Game.spawn_tag, "dock");
    frames(60);
    EXPECT_EQ(tree->current_scene_name(), GameCore::SCENE_GARDEN);
}

TEST_F(PortTest, FootstepsSoundWoodOnThePierAndStoneOrGrassElsewhere) {
    ASSERT_TRUE(start());
    stand(city->t2s(13.5, 27));
    city->player->footfall.emit();
    stand(city->sell_pt);
    city->player->footfall.emit();
    const auto names = audio.names();
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[names.size() - 2], "step_wood");
    EXPECT_TRUE(names.back() == "step_stone" || names.back() == "step_grass");
}

TEST_F(PortTest, TheBackgroundFollowsTheShadowLevel) {
    ASSERT_TRUE(start());
    // Preset 3 has dynamic shadows: the flat picture, shadows cast live.
    EXPECT_EQ(city->bg->texture->name(), Game.tex("port_bg_flat")->name());
    gfx->set_preset(0);
    city->gfx_changed();
    EXPECT_EQ(city->bg->texture->name(), Game.tex("port_bg")->name());
}

// A copy of the baked assets whose port.json a test breaks.
class BrokenPortTest : public PortTest {
public:
    TempDir dir{"broken_port"};
    mutable bool made = false;
    std::string assets_root() const override {
        namespace fs = std::filesystem;
        if (!made) {
            made = true;
            for (const auto& e : fs::directory_iterator(ASSETS))
                if (e.path().filename() != "port.json") fs::create_symlink(e.path(), fs::path(dir.path) / e.path().filename());
        }
        return dir.path;
    }
    void write(const nlohmann::ordered_json& j) {
        std::ofstream(dir / "port.json") << j.dump();
        Game.assets.clear_json();
    }
};

TEST_F(BrokenPortTest, AMalformedPortJsonIsReportedAndThePlayerGoesBackToTheIsles) {
    const auto good = nlohmann::ordered_json::parse(std::ifstream(ASSETS + "/port.json"));
    struct Case {
        const char* why;
        const char* logged;
        std::function<void(nlohmann::ordered_json&)> breaks;
    };
    const std::vector<Case> cases = {
        {"a key missing", "data.spawn", [](auto& j) { j.erase("spawn"); }},
        {"a list of the wrong form", "data.buildings", [](auto& j) { j["buildings"][0] = "pbld_n1"; }},
        {"a decor name reaching out of the assets", "name.decor", [](auto& j) { j["decor"][0][0] = "../../etc/passwd"; }},
        {"no tree frames", "data.tree_frames", [](auto& j) { j["tree_frames"] = 0; }},
        {"a map of the wrong size", "image.port_bg.size", [](auto& j) { j["w"] = 1000; }},
        {"not JSON at all", "data.file", [](auto& j) { j = nlohmann::ordered_json::array(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        auto j = good;
        c.breaks(j);
        write(j);
        logged.clear();
        Game.spawn_tag.clear();
        start();
        ASSERT_TRUE(city);
        EXPECT_FALSE(city->data_ok);
        EXPECT_TRUE(logged_has(c.logged));
        // The empty city is still a world scene for the frame it lasts.
        EXPECT_TRUE(city->hud_iface());
        frames(3);
        EXPECT_EQ(tree->current_scene_name(), GameCore::SCENE_GARDEN);
        EXPECT_EQ(Game.spawn_tag, "dock");
    }
    // The good file builds the city again.
    write(good);
    start();
    ASSERT_TRUE(city);
    EXPECT_TRUE(city->data_ok);
}

}  // namespace

namespace {

// The guide's marker over the tool seller while the goal sends the player to
// him: his name steps clear of it instead of lying under the arrow.
TEST_F(PortTest, TheSellersNameKeepsClearOfTheGuidesMarker) {
    ASSERT_TRUE(start());
    Game.goal = 3;
    Game.clock_h = 12.0;
    ASSERT_EQ(city->quest_point(), std::optional<Vec2>(city->shop_pt));
    // Near enough for his name to show, outside the counter's reach.
    ASSERT_NE(city->keeper, nullptr);
    Vec2 p = city->keeper->position + Vec2{0, 40};
    for (double r = 0; r < 40 && !city->can_stand(p); r += 2) p = city->keeper->position + Vec2{r, 40 + r / 2};
    ASSERT_TRUE(city->can_stand(p));
    stand(p);
    frames(30);
    eng::Canvas first;
    tree->draw(first);
    frame();
    eng::Canvas c;
    tree->draw(c);
    ASSERT_TRUE(city->marker_screen_rect().has_value()) << "the marker is drawn on screen";
    ASSERT_FALSE(city->placed_labels().empty()) << "MANG UJANG's name is drawn";
    for (const eng::Rect2& label : city->placed_labels())
        for (const eng::Rect2& b : city->_name_block)
            EXPECT_FALSE(label.intersects(b)) << "a name at " << label.pos.x << "," << label.pos.y
                                              << " under the marker or a prompt at " << b.pos.x << "," << b.pos.y;
}

}  // namespace
