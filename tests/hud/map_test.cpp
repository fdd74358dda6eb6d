// The map screen and the minimap: opening with and without map data, the
// default isle, picking by keys, labels and ellipses, the pins, labels and
// legend drawn, and the minimap's window and pulled-in points.
#include "build_paths.hpp"
#include <gtest/gtest.h>

#include "engine/io/paths.hpp"
#include "engine/video/shader.hpp"
#include "hud/map_screen.hpp"
#include "support/hud_fixture.hpp"

namespace {

// A world that hands out map data.
class MapWorld : public HudWorld {
public:
    std::optional<MapPoints> map_points() const override { return mp; }
    std::optional<MapPoints> mp;
};

MapPoints sample_map() {
    MapPoints mp;
    mp.tex = eng::Texture::from_image(eng::Image(400, 232), "map_hd");
    mp.mask = eng::Texture::from_image(eng::Image(400, 232), "map_mask");
    mp.scale = 10;
    mp.player = {1000, 1000};
    mp.home = {1200, 900};
    mp.boat = {300, 1500};
    // Rows: LINDUNG (tracked), an unnamed rock, TELUK (tracked), CADAS (not tracked).
    mp.isles = {{"LINDUNG", 1000, 1000, 600, 400},
                {"", 3000, 500, 100, 100},
                {"TELUK", 2500, 1400, 300, 200},
                {"CADAS", 3500, 1900, 200, 150}};
    return mp;
}

class MapTest : public HudTest {
public:
    MapWorld* mw = nullptr;
    void SetUp() override {
        HudTest::SetUp();
        auto w = std::make_unique<MapWorld>();
        w->map = true;
        w->mp = sample_map();
        mw = static_cast<MapWorld*>(tree->set_scene(std::move(w), "garden"));
        world = mw;
        hud = mw->hud;
        Game.isle_n0["LINDUNG"] = 100;
        Game.isle_n0["TELUK"] = 100;
        Game.stats[IsleStat::key(IsleStat::FELLED, "TELUK")] = 50;   // TELUK at 65
        frame();
    }
    MapScreen& map() { return *hud->map_screen(); }
    MapPoints& mp() { return *mw->mp; }
    void motion(eng::Vec2 p) { feed(eng::InputEvent::make_mouse_motion(p)); }
    // A pin's colour square (5 x 5) at p.
    static bool has_pin(const eng::Canvas& c, eng::Vec2 p, eng::Color col) {
        for (const auto& d : c.commands())
            if (d.kind == eng::DrawKind::Rect && d.rect == eng::Rect2{p.x - 2, p.y - 2, 5, 5} && d.color == col)
                return true;
        return false;
    }
};

}  // namespace

TEST_F(MapTest, OpensOnlyWhereThereIsMapData) {
    {
        hud->land_isle = "TELUK";
        hud->_open_map();
        EXPECT_EQ(hud->menu, "map");
        EXPECT_EQ(map()._map_sel, 1);   // TELUK among LINDUNG, TELUK, CADAS
        EXPECT_EQ(map()._map_sel_t, 0.0);
    }
    {
        hud->_set_menu("");
        hud->land_isle = "NOWHERE";
        hud->_open_map();
        EXPECT_EQ(map()._map_sel, 0);   // the first named isle
    }
    {
        hud->_set_menu("pause");
        mw->map = false;
        audio.played.clear();
        hud->_open_map();
        EXPECT_EQ(hud->menu, "");
        EXPECT_EQ(audio.count("deny"), 1);
        frame();
        eng::Canvas c = drawn();
        EXPECT_TRUE(has_text(c, "NO MAP HERE"));
        EXPECT_TRUE(has_text(c, "THE MAP COVERS THE LINDUNG ISLES"));
    }
}

TEST_F(MapTest, KeysStepThroughTheNamedIslesAndWrap) {
    hud->land_isle = "LINDUNG";
    hud->_open_map();
    press("move_left");
    EXPECT_EQ(map()._map_sel, 2) << "from the first back to the last";
    press("move_right");
    EXPECT_EQ(map()._map_sel, 0) << "from the last on to the first";
    press("move_down");
    EXPECT_EQ(map()._map_sel, 1);
    press("move_up");
    EXPECT_EQ(map()._map_sel, 0);
    EXPECT_EQ(audio.count("ui_move"), 4);
    EXPECT_EQ(hud->menu, "map");
}

TEST_F(MapTest, ThePointerPicksByLabelFirstThenByTheNearestEllipse) {
    hud->land_isle = "LINDUNG";
    hud->_open_map();
    frames(8);
    drawn();   // places the image, the panel done sliding in
    const eng::Vec2 o = map()._map_o;
    EXPECT_EQ(o, (eng::Vec2{120, 48}));
    {
        // Inside TELUK's ellipse.
        map()._map_sel_t = 5;
        motion(o + eng::Vec2{250, 140});
        EXPECT_EQ(map()._map_sel, 1);
        EXPECT_EQ(map()._map_sel_t, 0.0) << "a new pick restarts the bar";
    }
    {
        // Outside every ellipse: nothing changes.
        motion(o + eng::Vec2{390, 5});
        EXPECT_EQ(map()._map_sel, 1);
    }
    {
        // LINDUNG's label lies over TELUK's ellipse when TELUK grows under it:
        // the label wins though TELUK's centre is nearer.
        mp().isles[2] = {"TELUK", 1000, 700, 900, 600};
        const eng::Rect2 r = map()._map_label_rect(mp(), 0);
        motion(r.pos + eng::Vec2{1, 1});
        EXPECT_EQ(map()._map_sel, 0);
    }
    {
        // Clicks pick nothing and leave the map open.
        click(o + eng::Vec2{350, 190});
        EXPECT_EQ(map()._map_sel, 0);
        EXPECT_EQ(hud->menu, "map");
    }
}

TEST_F(MapTest, PinsLabelsAndLegendOnTheDrawnMap) {
    hud->land_isle = "LINDUNG";
    mp().mill = {2000, 800};
    mp().elder = {2200, 1200};
    mp().gaps = {{1500, 1100}};
    mp().quest = eng::Vec2{2600, 1450};
    hud->_open_map();
    frames(8);
    drawn();
    const eng::Vec2 o = map()._map_o;
    eng::Canvas c = drawn();
    EXPECT_TRUE(has_pin(c, o + eng::Vec2{120, 90}, HudKit::ORANGE)) << "home";
    EXPECT_TRUE(has_pin(c, o + eng::Vec2{30, 150}, HudKit::SEA)) << "boat";
    EXPECT_TRUE(has_pin(c, o + eng::Vec2{200, 80}, eng::Color::hex("a878b8"))) << "mill";
    EXPECT_TRUE(has_pin(c, o + eng::Vec2{150, 110}, HudKit::DEEP_RED)) << "broken bridge";
    EXPECT_TRUE(has_pin(c, o + eng::Vec2{220, 120}, HudKit::DARK_GREEN)) << "elder tree";
    EXPECT_TRUE(has_pin(c, o + eng::Vec2{260, 145}, GameCore::GOLD)) << "quest";
    // Labels: the selected one in gold, others cream; the unnamed rock has none.
    ASSERT_TRUE(find_text(c, "LINDUNG"));
    EXPECT_EQ(find_text(c, "LINDUNG")->color, GameCore::GOLD);
    ASSERT_TRUE(find_text(c, "CADAS"));
    EXPECT_EQ(find_text(c, "CADAS")->color, GameCore::CREAM);
    EXPECT_EQ(map()._map_label_rect(mp(), 0).size.y, 21) << "tracked: room for its land bar";
    EXPECT_EQ(map()._map_label_rect(mp(), 3).size.y, 14) << "untracked: the name only";
    EXPECT_EQ(map()._map_label_rect(mp(), 3).size.x, 44) << "short names still get the least width";
    // The line under the map names the selected isle with its stage.
    EXPECT_TRUE(has_text(c, "THRIVING"));
    for (const char* e : {"YOU", "QUEST", "HOME", "BOAT", "MILL", "BROKEN BRIDGE", "ELDER TREE"})
        EXPECT_TRUE(has_text(c, e)) << e;
    EXPECT_FALSE(has_text(c, "FIRE")) << "no fires, no entry";
    // Once felled the elder tree leaves the map and the legend.
    Game.flags.insert("elder");
    c = drawn();
    EXPECT_FALSE(has_pin(c, o + eng::Vec2{220, 120}, HudKit::DARK_GREEN));
    EXPECT_FALSE(has_text(c, "ELDER TREE"));
    // An untracked isle's line is its name alone.
    press("move_left");
    c = drawn();
    EXPECT_FALSE(has_text(c, "THRIVING"));
    for (const char* s : {"TIRED", "DRYING", "BARREN", "DEAD LAND"}) EXPECT_FALSE(has_text(c, s));
}

TEST_F(MapTest, TheImageGoesThroughTheMapProgramWithTheIslesHealth) {
    const auto h = MapScreen::_isle_health_arr(mp());
    EXPECT_EQ(h[0], 100.f);   // LINDUNG, untouched
    EXPECT_EQ(h[1], 100.f);   // the unnamed rock
    EXPECT_EQ(h[2], 65.f);    // TELUK
    EXPECT_EQ(h[3], 100.f);   // CADAS, not tracked
    for (int i = 4; i < 9; ++i) EXPECT_EQ(h[i], 100.f) << "no row";
    // A map screen made where the baked shaders are.
    const std::string root = eng::paths::assets_root();
    eng::paths::set_assets_root(ISLES_DATA_DIR);
    hud->_put_screen("map", std::make_unique<MapScreen>(*hud));
    eng::paths::set_assets_root(root);
    ASSERT_TRUE(map()._map_mini) << "the map program loads from the baked data";
    frame();
    eng::Canvas c = drawn();
    bool seen = false;
    for (const auto& d : c.commands())
        if (d.kind == eng::DrawKind::Texture && d.shader == map()._map_mini) {
            seen = true;
            EXPECT_EQ(d.rect, (eng::Rect2{566, 28, 64, 64}));
        }
    EXPECT_TRUE(seen);
    EXPECT_EQ(map()._map_mini->get_float("u_round_mask"), 1.f);
}

TEST_F(MapTest, TheMinimapWindowStopsAtTheBorderAndPullsFarPointsIn) {
    {
        // Mid-map: the player sits in the middle.
        const eng::Vec2 src = MapScreen::_mini_src(mp());
        EXPECT_EQ(src, (eng::Vec2{68, 68}));
        EXPECT_EQ(MapScreen::_mini_pos(mp(), mp().player), MapScreen::_MINI_C);
    }
    {
        // Near the top-left corner the window stops and the dot moves off centre.
        mp().player = {150, 200};
        EXPECT_EQ(MapScreen::_mini_src(mp()), (eng::Vec2{0, 0}));
        EXPECT_EQ(MapScreen::_mini_pos(mp(), mp().player), (eng::Vec2{581, 48}));
        // And at the far corner.
        mp().player = {3995, 2315};
        EXPECT_EQ(MapScreen::_mini_src(mp()), (eng::Vec2{336, 168}));
    }
    {
        // A far quest lands on the 28 px circle towards it.
        mp().player = {1000, 1000};
        bool edge = false;
        const eng::Vec2 q = MapScreen::_mini_pos(mp(), {3000, 1000}, &edge);
        EXPECT_TRUE(edge);
        EXPECT_NEAR(q.x, 598 + 28, 1e-9);
        EXPECT_NEAR(q.y, 60, 1e-9);
        MapScreen::_mini_pos(mp(), {1100, 1100}, &edge);
        EXPECT_FALSE(edge);
    }
}

TEST_F(MapTest, TheMinimapShowsOnlyInPlayWithAMask) {
    frame();
    EXPECT_TRUE(map()._mini_show);
    hud->_set_menu("pause");
    frame();
    EXPECT_FALSE(map()._mini_show);
    hud->_set_menu("");
    mp().mask.reset();
    frame();
    EXPECT_FALSE(map()._mini_show);
    hud->_open_map();
    frame();
    EXPECT_FALSE(map()._map_show) << "no mask: no image";
}

TEST_F(MapTest, TheLandChipFlashesWhenTheHealthFalls) {
    hud->land_isle = "TELUK";
    frame();
    eng::Canvas c = drawn();
    EXPECT_TRUE(has_text(c, "65"));
    EXPECT_EQ(map()._land_flash, 0.0);
    Game.stats[IsleStat::key(IsleStat::FELLED, "TELUK")] = 60;
    drawn();
    EXPECT_NEAR(map()._land_flash, MapScreen::FLASH_S, 1e-9);
    frames(40);
    EXPECT_EQ(map()._land_flash, 0.0);
    // An untracked isle has no chip.
    hud->land_isle = "CADAS";
    c = drawn();
    EXPECT_FALSE(has_text(c, "100"));
}

TEST(MapStar, TheQuestStarKeepsOffThePlayersPin) {
    const eng::Vec2 q{100, 100};
    const double w = 9, h = 9;
    struct Case {
        const char* name;
        eng::Vec2 player;
        bool above;
    };
    const Case cases[] = {
        {"player far away", {200, 200}, true},
        {"player just above the quest", {100, 88}, false},
        {"player on the quest itself", {100, 100}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const eng::Vec2 s = MapScreen::_star_spot(q, k.player, w, h);
        EXPECT_EQ(s == eng::Vec2(std::floor(q.x - w / 2.0), q.y - 4 - h), k.above);
        const eng::Rect2 star{s.x, s.y - 1, w, h + 1};
        const eng::Rect2 you{k.player.x - 4, k.player.y - 5, 9, 10};
        EXPECT_FALSE(star.intersects(you));
    }
}
