// A scripted run of the HUD's panels and list menus in a real window, in
// English and in Indonesian: the quest journal, the backpack, the talents
// with their coach, every preview scene and the locked card, the profile,
// and the tool shop, PAK DARMA, the mill (broken and running) and the
// packing bench. Each opens from play by its key (the list menus as the
// world opens them), is worked by keys and clicks through SDL's own queue,
// and every picture is kept under ISLES_TEST_TMP/hud_window to be looked at.
#include <iostream>

#include "hud/backpack.hpp"
#include "hud/talents_screen.hpp"
#include "hud/window/hud_window_fixture.hpp"

namespace {

// The isles as the panels need them: a body, map data, a ground that takes
// dropped items and a guide planner with the current goal in this scene.
class ScreensWorld : public TestIsleWorld {
public:
    std::optional<PlayerGauge> player_gauge() const override { return PlayerGauge{}; }
    bool has_player() const override { return true; }
    bool has_map() const override { return true; }
    bool can_drop_items() const override { return true; }
    void drop_items(const std::vector<std::string>& ids) override {
        dropped.insert(dropped.end(), ids.begin(), ids.end());
    }
    bool can_update_guide() const override { return true; }
    std::optional<eng::Vec2> quest_point() const override { return eng::Vec2{420, 300}; }
    std::vector<std::string> dropped;
};

class HudScreensWindow : public HudWindow {
protected:
    void begin() {
        Game.title_shown = true;
        auto* w = static_cast<ScreensWorld*>(app->tree().set_scene(std::make_unique<ScreensWorld>(), "garden"));
        world_ = w;
        hud = w->hud;
        Game.money = 1250;
        Game.goal = 5;
        Game.day = 4;
        Game.stats["earned"] = 1450 * 4;   // level 9
        Game.stats["ffb"] = 31;
        Game.stats["log"] = 12;
        Game.stats["felled"] = 9;
        Game.tool_lv = 1;
        Game.tool_dur = 70;
        Game.bag_lv = 1;   // eight slots, ten carried
        Game.basket = {"ffb", "ffb", "log", "box_ffb", "log", "seed", "hard", "stick", "box_seed", "banana"};
        Game.seed_used = 2;
        Game.flags.insert("talents");
        Game.flags.insert("boots");
        frames(20);
    }
    void lang(const std::string& code) {
        Game.lang = code;
        Game.text_kit.tr.clear();
    }
    void esc() { key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE); }
    // Past the input block a closing menu leaves behind.
    void settle() { frames(16); }
    TalentsScreen* tal() { return hud->screen_as<TalentsScreen>("talents"); }

    ScreensWorld* world_ = nullptr;
};

TEST_F(HudScreensWindow, EveryPanelAndListMenuInBothLanguages) {
    begin();
    for (const std::string code : {"en", "id"}) {
        SCOPED_TRACE(code);
        lang(code);
        const std::string L = code + "_";

        // The quest journal: the story tab, then the side quests scrolled down.
        key(SDL_SCANCODE_Q, SDLK_q);
        ASSERT_EQ(hud->menu, "quests");
        frames(12);
        EXPECT_TRUE(px_is(shot(L + "20_quests_story"), {74, 200}, HudKit::PAPER)) << "the detail panel";
        key(SDL_SCANCODE_SPACE, SDLK_SPACE);
        for (int i = 0; i < 7; ++i) key(SDL_SCANCODE_S, SDLK_s);
        frames(4);
        shot(L + "21_quests_sides");
        key(SDL_SCANCODE_Q, SDLK_q);
        EXPECT_EQ(hud->menu, "");
        settle();

        // The backpack: the grid, then the controls with two chosen.
        key(SDL_SCANCODE_B, SDLK_b);
        ASSERT_EQ(hud->menu, "bag");
        frames(12);
        shot(L + "22_bag");
        key(SDL_SCANCODE_D, SDLK_d);
        key(SDL_SCANCODE_E, SDLK_e);
        key(SDL_SCANCODE_D, SDLK_d);
        frames(4);
        shot(L + "23_bag_controls");
        esc();
        EXPECT_EQ(hud->menu, "bag") << "escape steps back to the grid first";
        click({20, 20});
        EXPECT_EQ(hud->menu, "") << "a click well outside closes";
        settle();

        // The talents: the coach on a first visit, step by step.
        Game.flags.erase("tal_guided");
        Game.talent_lv.clear();
        key(SDL_SCANCODE_T, SDLK_t);
        ASSERT_EQ(hud->menu, "talents");
        ASSERT_EQ(tal()->_tal_coach, 0);
        frames(12);
        shot(L + "24_talents_coach1");
        use();
        frames(2);
        shot(L + "25_talents_coach2");
        click({320, 180});
        frames(2);
        shot(L + "26_talents_coach3");
        use();   // learns the dash and ends the coach
        EXPECT_EQ(Game.tal("dash"), 1);
        frames(6);
        shot(L + "27_talents_learned");
        // A talent picked by a click, and the keys through the tree.
        click(TalentsScreen::_tal_node(6));
        EXPECT_EQ(tal()->_tal_sel, 6);
        key(SDL_SCANCODE_W, SDLK_w);
        EXPECT_EQ(tal()->_tal_sel, 2);
        key(SDL_SCANCODE_T, SDLK_t);
        EXPECT_EQ(hud->menu, "");
        settle();

        // The profile, and on from it to the talents.
        key(SDL_SCANCODE_P, SDLK_p);
        ASSERT_EQ(hud->menu, "profile");
        frames(12);
        shot(L + "28_profile");
        key(SDL_SCANCODE_T, SDLK_t);
        EXPECT_EQ(hud->menu, "talents");
        esc();
        settle();

        // The list menus, opened as the world opens them.
        hud->open_shop();
        frames(12);
        shot(L + "30_shop");
        key(SDL_SCANCODE_S, SDLK_s);
        key(SDL_SCANCODE_S, SDLK_s);
        const int money = Game.money;
        key(SDL_SCANCODE_RETURN, SDLK_RETURN);
        EXPECT_EQ(Game.bag_lv, 2) << "the carry rack for 900 coins";
        EXPECT_EQ(Game.money, money - 900);
        frames(3);
        shot(L + "31_shop_bought");
        key(SDL_SCANCODE_RETURN, SDLK_RETURN);
        frames(3);
        shot(L + "32_shop_refused");
        Game.bag_lv = 1;
        Game.money = money;
        esc();
        settle();
        hud->open_darma();
        frames(12);
        shot(L + "33_darma");
        esc();
        settle();
        hud->open_mill();
        frames(12);
        shot(L + "34_mill_broken");
        esc();
        settle();
        Game.flags.insert("mill");
        Game.mill_workers = 2;
        Game.mill_stock = 37.5;
        Game.clock_h = 12.4;
        hud->open_mill();
        frames(12);
        shot(L + "35_mill_running");
        esc();
        Game.flags.erase("mill");
        settle();
        hud->open_pack();
        frames(12);
        shot(L + "36_pack");
        esc();
        settle();

        // The locked talents, before and after the level PAK DARMA waits for.
        const auto learned = Game.talent_lv;
        const int earned = Game.stats["earned"];
        Game.flags.erase("talents");
        Game.talent_lv.clear();
        Game.stats["earned"] = 0;   // level 2, by the trees felled
        key(SDL_SCANCODE_T, SDLK_t);
        frames(12);
        shot(L + "37_talents_locked_low");
        esc();
        settle();
        Game.stats["earned"] = 50 * 4;   // level 3
        key(SDL_SCANCODE_T, SDLK_t);
        use();
        EXPECT_EQ(Game.guide, "darma");
        frames(4);
        shot(L + "38_talents_locked_guide");
        use();
        esc();
        settle();
        Game.flags.insert("talents");
        Game.talent_lv = learned;
        Game.stats["earned"] = earned;
    }
}

TEST_F(HudScreensWindow, EveryTalentsPreviewScene) {
    begin();
    Game.flags.insert("tal_guided");
    Game.talent_lv = {{"dash", 1}, {"wide", 1}, {"reach", 2}};
    key(SDL_SCANCODE_T, SDLK_t);
    ASSERT_EQ(hud->menu, "talents");
    // Through every node of the tree by its keys.
    const std::pair<SDL_Scancode, SDL_Keycode> path[] = {
        {SDL_SCANCODE_UNKNOWN, 0}, {SDL_SCANCODE_S, SDLK_s}, {SDL_SCANCODE_D, SDLK_d}, {SDL_SCANCODE_D, SDLK_d},
        {SDL_SCANCODE_D, SDLK_d},  {SDL_SCANCODE_S, SDLK_s}, {SDL_SCANCODE_A, SDLK_a}, {SDL_SCANCODE_A, SDLK_a},
        {SDL_SCANCODE_A, SDLK_a}};
    const int order[] = {0, 1, 2, 3, 4, 8, 7, 6, 5};
    for (int i = 0; i < 9; ++i) {
        if (path[i].second) key(path[i].first, path[i].second);
        ASSERT_EQ(tal()->_tal_sel, order[i]);
        const std::string id = TalentsScreen::_tal_id(order[i]);
        for (const double t : {0.5, 1.3, 2.6}) {
            tal()->_tal_preview_ms = Game._tick_ms() - int64_t(t * 1000);
            frames(1);
            shot("40_preview_" + id + "_" + std::to_string(int(t * 10)));
        }
    }
    // None of the screens' own pictures is missing from the bake.
    for (const auto& l : logged) {
        if (l.rfind("Gambar tidak ada: ", 0) != 0) continue;
        const std::string name = l.substr(18);
        for (const char* own : {"tal_", "talent_", "icon_", "qi_", "face_", "box_"})
            EXPECT_NE(name.rfind(own, 0), 0u) << l;
        std::cout << "not baked here: " << name << "\n";
    }
}

}  // namespace
