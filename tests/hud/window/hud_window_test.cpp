// A scripted run in a real window (under Xvfb in CI): the stand-in isles
// with the real HUD and the baked art, keys pressed through SDL's own event
// queue, and the pictures the player would see: the title, the overlay, a
// typed dialog with PAK DARMA, the goal and level-up toasts, every toast
// kind, and a choice. Each picture is kept under ISLES_TEST_TMP/hud_window.
// Skipped when no display can be had.
#include "hud/map_screen.hpp"
#include "hud/report_screen.hpp"
#include "hud/window/hud_window_fixture.hpp"

namespace {

TEST_F(HudWindow, APlayerMeetsPakDarmaAndGetsToastsAndAChoice) {
    // The first scene of the run opens on the title, over the running sea.
    frames(3);
    ASSERT_EQ(hud->menu, "title");
    EXPECT_TRUE(Game.attract);
    shot("01_title");
    to_play();
    ASSERT_EQ(hud->menu, "");
    frames(40);
    const eng::Image play = shot("02_overlay");
    EXPECT_TRUE(px_is(play, {320, 100}, eng::Color::hex("2b6c8a"))) << "play: the world shows undimmed";

    // PAK DARMA's welcome, typed out.
    frames(15);   // past the close's input block
    use();
    ASSERT_EQ(hud->menu, "talk");
    EXPECT_EQ(hud->talk_box._talk.who, "darma");
    frames(20);
    EXPECT_TRUE(hud->talk_box.typing());
    shot("03_dialog_typing");
    frames(240);
    EXPECT_FALSE(hud->talk_box.typing());
    const eng::Image page = shot("04_dialog_page");
    EXPECT_TRUE(px_is(page, {300, 336}, GameCore::CREAM)) << "the dialog's paper";
    EXPECT_TRUE(px_is(page, {110, 300}, GameCore::INK)) << "the frame's ink edge";
    for (int i = 0; i < 40 && hud->menu == "talk"; ++i) use();
    // The welcome met the first goal.
    EXPECT_EQ(Game.goal, 1);
    EXPECT_EQ(hud->toasts._banner, "GOAL COMPLETE");
    frames(30);
    const eng::Image goal = shot("05_toast_goal");
    ASSERT_TRUE(hud->overlay._toast);
    const eng::Rect2 tr = hud->overlay._toast->rect;
    EXPECT_TRUE(px_is(goal, {tr.pos.x + tr.size.x - 4, tr.pos.y + 4}, HudKit::PAPER)) << "the toast's paper";

    // A level-up, as the frame loop's watch sees it.
    Game.stats["picked"] = 30;
    frames(40);
    EXPECT_EQ(hud->toasts._banner, "REACHED LEVEL 3");
    shot("06_toast_level");

    // A choice with its second option out of reach.
    int picked = -1;
    hud->ask("rawa", "BU WULAN PAYS 600 COINS NOW FOR NEW DRAINS ON RAWA. BANG JALI WANTS TO SHUT THE OLD ONES.",
             {{"DIG NEW DRAINS", "+600 COINS NOW. THE PEAT BURNS HARDER: 8 FIRES.", true},
              {"SHUT THE DRAINS", "PAY 300 COINS FOR THE WORK. WET PEAT: ONLY 4 FIRES.", Game.money >= 300}},
             [&](int k) { picked = k; });
    frames(20);
    const eng::Image ask = shot("07_choice");
    const eng::Rect2 c0 = ChoiceBox::_ask_card(0), c1 = ChoiceBox::_ask_card(1);
    EXPECT_TRUE(px_is(ask, c0.pos + eng::Vec2{3, 3}, HudKit::HIGHLIGHT)) << "the focused card";
    EXPECT_TRUE(px_is(ask, c1.pos + eng::Vec2{3, 3}, HudKit::PAPER));
    key(SDL_SCANCODE_D, SDLK_d);
    EXPECT_EQ(hud->choice._ask_sel, 1);
    use();
    EXPECT_EQ(picked, -1) << "too few coins";
    shot("08_choice_refused");
    key(SDL_SCANCODE_A, SDLK_a);
    use();
    EXPECT_EQ(picked, 0);
    EXPECT_EQ(hud->menu, "");
}

TEST_F(HudWindow, EveryToastKind) {
    frames(3);
    to_play();
    frames(20);
    for (const auto& [kind, style] : HudToasts::_TOAST_STYLE) {
        SCOPED_TRACE(kind);
        hud->toasts._show_banner("A TOAST OF THE KIND " + kind, "ITS SECOND LINE", kind);
        frames(25);
        const eng::Image img = shot("toast_" + kind);
        ASSERT_TRUE(hud->overlay._toast);
        const eng::Rect2 r = hud->overlay._toast->rect;
        EXPECT_TRUE(px_is(img, {r.pos.x + r.size.x - 4, r.pos.y + 4}, HudKit::PAPER));
        EXPECT_TRUE(px_is(img, {r.pos.x + 7, std::floor(r.pos.y + r.size.y / 2)}, style.accent)) << "the badge's edge";
    }
}

// The isles' overlay with a player body and map data, which the stand-in
// scene has not: blade dial, dash, stamina and the minimap's base.
class BodyWorld : public TestIsleWorld {
public:
    std::optional<PlayerGauge> player_gauge() const override { return gauge; }
    bool has_player() const override { return true; }
    bool has_map() const override { return true; }
    PlayerGauge gauge;
};

TEST_F(HudWindow, TheIslesOverlayWithABodyAFullBagAndTheQuota) {
    Game.title_shown = true;
    auto* w = static_cast<BodyWorld*>(app->tree().set_scene(std::make_unique<BodyWorld>(), "garden"));
    hud = w->hud;
    w->gauge.stamina = 64;
    w->gauge.dash_wait = 0.4;
    w->gauge.dash_cost = 14;
    Game.money = 1250;
    Game.basket = {"ffb", "ffb", "log", "box_ffb", "log", "seed", "hard", "stick"};
    Game.bag_lv = 1;
    Game.tool_lv = 1;
    Game.tool_dur = 40;
    Game.talent_lv["dash"] = 1;
    Game.goal = 1;
    Game.guide = "story";
    Game._setoran_start();
    Game.stats["land_marks"] = 1;
    Game.stats["picked"] = 2;
    frames(60);
    const eng::Image a = shot("10_overlay_isles");
    EXPECT_TRUE(px_is(a, PlayOverlay::_MINI_C, GameCore::INK)) << "the minimap's dark base";
    // A broken blade, no dash yet, an overfull bag and a goal waiting for a level.
    Game.tool_dur = 0;
    Game.talent_lv.clear();
    Game.basket.assign(9, "log");
    Game.goal = 10;
    Game.guide.clear();
    w->gauge.stamina = 12;
    frames(60);
    shot("11_overlay_broken");
    EXPECT_EQ(hud->overlay._stam_show, 12);
}

// The isles with map data as the world would hand it: the baked map image
// and mask, the isles' ellipses, pins, a fire, the guide and a quest. The
// clock is held still so the pictures are the same every run.
class MapDataWorld : public BodyWorld {
public:
    std::optional<MapPoints> map_points() const override { return mp; }
    MapPoints mp;
};

TEST_F(HudWindow, TheMapAndTheMinimapAtAFixedTime) {
    Game.title_shown = true;
    int64_t now = 500000;
    Game.tick_source = [&now] { return now; };
    auto* w = static_cast<MapDataWorld*>(app->tree().set_scene(std::make_unique<MapDataWorld>(), "garden"));
    hud = w->hud;
    MapPoints& mp = w->mp;
    mp.tex = Game.tex("map_hd");
    mp.mask = Game.tex("map_mask");
    ASSERT_TRUE(mp.tex && mp.mask);
    mp.scale = 8;
    mp.player = {1500, 900};
    mp.home = {1460, 860};
    mp.boat = {1900, 1010};
    mp.mill = {1180, 760};
    mp.elder = {760, 420};
    mp.gaps = {{1230, 1120}};
    mp.fires = {{2200, 1380}};
    mp.quest = eng::Vec2{2230, 470};
    mp.guide = eng::Vec2{2230, 470};
    mp.guide_path = {{1500, 900}, {1900, 700}, {2230, 470}};
    mp.isles = {{"LINDUNG", 1576, 896, 620, 280}, {"RIMBA", 840, 440, 440, 270}, {"TELUK", 2230, 480, 470, 290},
                {"PESISIR", 880, 1370, 440, 280},  {"RAWA", 2250, 1360, 460, 290}, {"BARA", 2700, 905, 300, 220},
                {"CADAS", 640, 930, 290, 200}};
    for (const auto& isle : GameCore::LAND_ISLES) Game.isle_n0[isle] = 100;
    Game.stats[IsleStat::key(IsleStat::FELLED, "RIMBA")] = 70;   // RIMBA dries to 51
    Game.stats[IsleStat::key(IsleStat::FELLED, "RAWA")] = 110;   // RAWA to 23
    hud->land_isle = "LINDUNG";
    frames(30);
    const eng::Image mini = shot("20_minimap");
    EXPECT_TRUE(px_is(mini, {598 - 35, 60}, GameCore::INK)) << "the rim's outer ink";
    EXPECT_EQ(mini.rgba(629, 91), mini.rgba(633, 93)) << "the image is cut round: its corner shows the world behind";
    hud->_open_map();
    frames(30);
    ASSERT_EQ(hud->menu, "map");
    const eng::Image big = shot("21_map");
    // A frame pixel left of the image, and the image itself is drawn (not the panel's paper).
    EXPECT_TRUE(px_is(big, {117, 100}, GameCore::INK));
    EXPECT_TRUE(px_is(big, {119, 100}, HudKit::FRAME_DARK));
    const eng::Vec2 o = hud->map_screen()->_map_o;
    EXPECT_FALSE(px_is(big, o + eng::Vec2{10, 10}, HudKit::PAPER));
    key(SDL_SCANCODE_D, SDLK_d);
    frames(30);
    shot("22_map_rimba_picked");
    use_frame_clock();
}

// The ending screen and the final report, in both languages, with the
// report saved through the real window's picture into a temporary folder.
TEST_F(HudWindow, TheEndingAndTheReportInBothLanguages) {
    Game.title_shown = true;
    hud = static_cast<BodyWorld*>(app->tree().set_scene(std::make_unique<BodyWorld>(), "garden"))->hud;
    frames(2);
    const std::string docs = std::string(std::getenv("ISLES_TEST_TMP") ? std::getenv("ISLES_TEST_TMP") : "/tmp") +
                             "/hud_window_docs";
    std::filesystem::remove_all(docs);
    std::filesystem::create_directories(docs);
    eng::paths::set_documents_dir_override(docs);
    Game._dev_mode = true;   // no file browser opens
    Game.day = 23;
    Game.stats["ffb"] = 140;
    Game.stats["felled"] = 17;
    Game.stats["earned"] = 5600;
    Game.stats["land_marks"] = 3;
    Game.choices["karang"] = "green";
    Game.flags.insert("ended");
    for (const auto& isle : GameCore::LAND_ISLES) Game.isle_n0[isle] = 100;
    Game.stats[IsleStat::key(IsleStat::FELLED, "RAWA")] = 60;
    for (const char* lang : {"en", "id"}) {
        Game.lang = lang;
        Game.text_kit.tr.clear();
        hud->open_ending();
        frames(90);
        EXPECT_EQ(hud->menu, "ending");
        shot(std::string("30_ending_") + lang);
        hud->_set_menu("");
        hud->open_report();
        frames(150);
        const eng::Image r = shot(std::string("31_report_") + lang);
        EXPECT_FALSE(px_is(r, {10, 300}, GameCore::INK, 0) && px_is(r, {630, 10}, GameCore::INK, 0) &&
                     px_is(r, {320, 150}, GameCore::INK, 0))
            << "the report draws more than its dark cover";
        hud->_set_menu("");
    }
    // Saving in a real window: the picture of the frame, doubled, and the text.
    Game.lang = "en";
    Game.text_kit.tr.clear();
    hud->open_report();
    frames(80);
    auto* rep = dynamic_cast<ReportScreen*>(hud->screen("report"));
    ASSERT_TRUE(rep);
    const std::string base = rep->save_report();
    frames(4);
    auto png = eng::Image::load_png(base + ".png");
    ASSERT_TRUE(png) << base;
    EXPECT_EQ(png->width(), 1280);
    EXPECT_EQ(png->height(), 720);
    EXPECT_TRUE(std::filesystem::exists(base + ".txt"));
    frames(10);
    shot("32_report_saved");
    eng::paths::set_documents_dir_override("");
    Game._dev_mode = false;
}

}  // namespace
