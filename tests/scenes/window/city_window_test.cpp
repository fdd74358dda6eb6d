// A scripted run in a real window (under Xvfb in CI): from the stand-in
// isles' dock by boat to KELABU, a walk up the pier, selling at the depot,
// MANG UJANG's first greeting and a purchase at the tool shop, paying the
// land deed with its end screen, and the boat back to the isles; the last
// meeting, the land sold and the finale's report; and the city by night
// with its counters closed. Keys go
// through SDL's own event queue; each picture is kept under
// ISLES_TEST_TMP/city_window. Skipped when no display can be had.
#include <cmath>
#include <string>
#include <vector>

#include "hud/hud.hpp"
#include "support/test_isle_world.hpp"
#include "scenes/port_scene.hpp"
#include "services/gfx.hpp"
#include "services/input_manager.hpp"
#include "story/cinema.hpp"
#include "support/window_fixture.hpp"
#include "world/player.hpp"
#include "world/sprite2d.hpp"
#include "world/world_fx.hpp"

namespace {

class CityWindow : public WindowTest {
protected:
    CityWindow() : WindowTest("city_window", "Isles city") {}
    void SetUp() override {
        WindowTest::SetUp();
        if (!window_ok()) return;
        Game.clock_h = 10.0;
        // The film player as start-up makes it, so the finale's film runs.
        Game.cinema = Game.add_child<Cinema>();
        TestIsleWorld::register_in(app->tree());
        PortScene::register_in(app->tree());
        ASSERT_TRUE(app->start_scene(GameCore::SCENE_GARDEN));
    }

    world_base* world() { return dynamic_cast<world_base*>(app->tree().current_scene()); }
    PortScene* city() { return dynamic_cast<PortScene*>(app->tree().current_scene()); }
    Hud* hud() { return world() ? world()->hud : nullptr; }

    // Past the input block a closed menu leaves.
    void settle() { frames(20); }
    // Every page of the open dialog, typed out and turned with the use key.
    void read_talk() {
        for (int i = 0; i < 60 && hud() && hud()->menu == "talk"; ++i) {
            frames(6);
            use();
        }
    }
    // A standable point within reach of a counter.
    eng::Vec2 by(eng::Vec2 c, double reach) {
        PortScene* p = city();
        for (double r = 6; r < reach; r += 2)
            for (int k = 0; k < 24; ++k) {
                const double a = k * M_PI / 12.0;
                const eng::Vec2 q = c + eng::Vec2{std::cos(a) * r, std::sin(a) * r * 0.5};
                if (p->can_stand(q) && PortScene::_iso_dist(q, c) < reach - 4 && q.y > c.y) return q;
            }
        ADD_FAILURE() << "nowhere to stand by the counter";
        return c;
    }
};

TEST_F(CityWindow, SailToKelabuSellBuyPayTheDeedAndSailBack) {
    // A run at the deed: coins nearly enough, a bag of bunches to sell.
    Game.goal = 9;
    Game.money = 3100;
    Game.basket = std::vector<std::string>(5, "ffb");
    Game.flags.insert("sari");
    frames(10);
    ASSERT_TRUE(world() && world()->name() == "Garden");

    // 1. At the isles' dock the use key sails.
    world()->place_player({400 - 6, 232 - 2});
    frames(10);
    shot("01_isles_dock");
    use();
    EXPECT_TRUE(Game.is_busy());
    frames(60);
    ASSERT_TRUE(city()) << "the boat did not reach the city";
    ASSERT_TRUE(city()->data_ok);
    EXPECT_EQ(city()->name(), "Port");
    frames(30);
    EXPECT_EQ(world()->player->pos_f, city()->spawn_pt);
    const eng::Image arrive = shot("02_city_landing");
    EXPECT_EQ(hud()->label, "KELABU");
    (void)arrive;

    // 2. A few steps up the pier, by the keys.
    const eng::Vec2 landed = world()->player->pos_f;
    hold(SDL_SCANCODE_W, SDLK_w, 40);
    EXPECT_LT(world()->player->pos_f.y, landed.y - 10) << "the player walks up the pier";
    shot("03_city_pier");

    // The story guide marks the way to the depot through the streets.
    Game.guide = "story";
    frames(40);
    EXPECT_GE(city()->_guide_path.size(), 2u);
    EXPECT_EQ(city()->guide_point(), std::optional<eng::Vec2>(city()->sell_pt));
    shot("03b_city_guide");
    Game.guide = "";

    // 3. The depot: a sale run, one bunch every 0.2 s.
    world()->place_player(by(city()->sell_pt, PortScene::DEPOT_NEAR));
    frames(20);
    shot("04_depot_prompt");
    const int before = Game.money;
    use();
    EXPECT_TRUE(city()->_selling);
    frames(12);
    shot("05_depot_selling");
    frames(90);
    EXPECT_FALSE(city()->_selling);
    EXPECT_TRUE(Game.basket.empty());
    EXPECT_EQ(Game.money, before + 5 * GameCore::FFB_PRICE);
    settle();

    // 4. The tool shop: MANG UJANG's greeting, then the big basket.
    world()->place_player(by(city()->shop_pt, PortScene::SHOP_NEAR));
    frames(20);
    shot("06_shop_prompt");
    use();
    ASSERT_EQ(hud()->menu, "talk");
    frames(90);
    shot("07_jaya_first");
    read_talk();
    frames(4);
    ASSERT_EQ(hud()->menu, "shop");
    EXPECT_TRUE(Game.has_flag("jaya"));
    frames(20);
    shot("08_shop_menu");
    const int bag_lv = Game.bag_lv;
    key(SDL_SCANCODE_S, SDLK_s);
    key(SDL_SCANCODE_S, SDLK_s);
    use();
    EXPECT_EQ(Game.bag_lv, bag_lv + 1) << "the big basket bought";
    frames(10);
    shot("09_shop_bought");
    key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    frames(4);
    if (hud()->menu == "shop") hud()->_set_menu("");
    ASSERT_EQ(hud()->menu, "");
    settle();

    // 5. The deed at the depot: BU WULAN's words, then the end screen.
    ASSERT_GE(Game.money, GameCore::DEED_PRICE);
    world()->place_player(by(city()->sell_pt, PortScene::DEPOT_NEAR));
    frames(20);
    shot("10_deed_prompt");
    use();
    ASSERT_EQ(hud()->menu, "talk");
    frames(60);
    shot("11_deed_talk");
    read_talk();
    frames(10);
    EXPECT_TRUE(Game.has_flag("deed"));
    EXPECT_EQ(hud()->menu, "ending");
    frames(100);
    shot("12_deed_ending");
    for (int i = 0; i < 10 && hud()->menu == "ending"; ++i) {
        use();
        frames(20);
    }
    if (hud()->menu == "ending") hud()->_set_menu("");
    settle();
    shot("13_after_deed");

    // 6. Back to the boat and home.
    world()->place_player(city()->spawn_pt);
    frames(20);
    shot("14_boat_prompt");
    use();
    frames(60);
    ASSERT_TRUE(world());
    EXPECT_EQ(world()->name(), "Garden");
    frames(30);
    shot("15_isles_home");
    EXPECT_LT(std::hypot(world()->player->pos_f.x - 394, world()->player->pos_f.y - 230), 2.0)
        << "the player steps off the boat at the dock";
}

TEST_F(CityWindow, TheLastMeetingSellsTheLandAndEndsInTheFinalReport) {
    Game.goal = GameCore::G_LAST;
    Game.money = 500;
    Game.flags.insert("sari");
    Game.flags.insert("jaya");
    app->tree().change_scene(GameCore::SCENE_PORT);
    frames(4);
    ASSERT_TRUE(city() && city()->data_ok);
    world()->place_player(by(city()->sell_pt, PortScene::DEPOT_NEAR));
    frames(30);
    shot("30_last_prompt");
    use();
    ASSERT_EQ(hud()->menu, "talk");
    frames(60);
    shot("31_sari_last");
    read_talk();
    frames(4);
    // BU WULAN waits for the answer: the big mill's offer.
    ASSERT_EQ(hud()->menu, "ask");
    frames(20);
    shot("32_final_choice");
    use();   // SELL THE LAND, the first card
    EXPECT_EQ(Game.choice("final"), "gold");
    EXPECT_EQ(Game.money, 500 + PortScene::LAND_OFFER);
    ASSERT_EQ(hud()->menu, "talk");
    frames(60);
    shot("33_final_sold");
    read_talk();
    // The finale: the ending film, skipped as a player may skip it, then the report.
    auto* films = dynamic_cast<Cinema*>(Game.cinema);
    ASSERT_TRUE(films);
    for (int i = 0; i < 120 && !films->active(); ++i) frames(1);
    ASSERT_TRUE(films->active());
    EXPECT_EQ(films->playing_id(), "end_gemilang");
    frames(60);
    shot("33b_ending_film");
    films->_finish();
    for (int i = 0; i < 240 && (films->active() || (hud() && hud()->menu != "report")); ++i) frames(1);
    EXPECT_TRUE(Game.has_flag("ended"));
    EXPECT_EQ(Game.stats.text("ending_k"), "gemilang");
    ASSERT_TRUE(hud());
    EXPECT_EQ(hud()->menu, "report");
    frames(90);
    shot("34_final_report");
}

TEST_F(CityWindow, KelabuAtEveryGraphicsLevel) {
    // Painted shadows on the plain background at the low levels, cast ones
    // on the flat background from the medium level up: never both, never none.
    auto gfx = std::make_unique<Gfx>();
    Game.gfx = gfx.get();
    Game.clock_h = 16.5;
    app->tree().change_scene(GameCore::SCENE_PORT);
    frames(4);
    ASSERT_TRUE(city() && city()->data_ok);
    for (int preset = 0; preset < 4; ++preset) {
        gfx->set_preset(preset);
        city()->gx->apply_levels();
        world()->place_player(city()->t2s(22.5, 14.5));
        frames(40);
        EXPECT_EQ(city()->bg->texture->name(), Game.tex(preset >= 1 && Gfx::PRESETS[size_t(preset)][0] >= 2
                                                            ? "port_bg_flat"
                                                            : "port_bg")
                                                   ->name())
            << preset;
        shot("4" + std::to_string(preset) + "_gfx_preset_" + std::to_string(preset));
    }
    // The main street at the highest level: the cars in their lanes, the walkers.
    world()->place_player(city()->t2s(17, 8.3));
    frames(50);
    shot("44_main_street");
    Game.gfx = nullptr;
}

TEST_F(CityWindow, KelabuInIndonesian) {
    Game.lang = "id";
    Game.text_kit.tr.cache.clear();
    Game.goal = 10;
    Game.basket = {"ffb"};
    app->tree().change_scene(GameCore::SCENE_PORT);
    frames(4);
    ASSERT_TRUE(city() && city()->data_ok);
    // The market line, the name tags, the prompt and the plate.
    world()->place_player(by(city()->sell_pt, PortScene::DEPOT_NEAR));
    frames(30);
    shot("50_id_depot");
    // The opening hour over the player at the closed shop.
    Game.clock_h = 21.0;
    world()->place_player(by(city()->shop_pt, PortScene::SHOP_NEAR));
    frames(60);
    shot("51_id_shop_closed");
    // The boat's prompt.
    world()->place_player(city()->spawn_pt);
    frames(20);
    shot("52_id_boat");
}

TEST_F(CityWindow, KelabuByNightWithTheCountersClosed) {
    Game.goal = 3;
    Game.clock_h = 21.5;
    app->tree().change_scene(GameCore::SCENE_PORT);
    frames(4);
    ASSERT_TRUE(city() && city()->data_ok);
    world()->place_player(city()->t2s(24.6, 14.2));
    frames(120);
    // Street life has gone home and the clerk and the keeper with it.
    for (const auto& w : city()->walkers) EXPECT_FALSE(w.node->visible);
    EXPECT_FALSE(city()->keeper->visible);
    shot("20_city_night");
    world()->place_player(by(city()->shop_pt, PortScene::SHOP_NEAR));
    frames(30);
    shot("21_shop_closed");
    // The closed shop refuses the use key: no greeting, no menu.
    use();
    EXPECT_EQ(hud()->menu, "");
    EXPECT_FALSE(Game.has_flag("jaya"));
}

}  // namespace
