// The welcome flow and the how-to screen: the steps forwards and back, the
// flow that can only be left forwards, picking a language and a preset (and
// picking the same again writing nothing), the preset the GRAPHICS step
// opens on, START marking the first run done, the how-to screen's ways out,
// the control named on each card by scheme, and the mini scenes as
// functions of time.
#include "menus/screens_fixture.hpp"
#include "text/lang.hpp"

namespace {

using Welcome = ScreensTest;

TEST_F(Welcome, TheFlowIsLeftOnlyForwards) {
    Game.welcomed = false;
    go("welcome");
    auto& w = welcome();
    ASSERT_EQ(w.step, 0);
    EXPECT_EQ(w.count(), int(Lang::LANGS.size()));
    EXPECT_EQ(w._card(0), (eng::Rect2{130, 98, 180, 170}));
    EXPECT_EQ(w._card(1), (eng::Rect2{330, 98, 180, 170}));
    EXPECT_FALSE(w._btn(0).has_value());
    // Escape, the right button and clicks beside the cards change nothing.
    press("pause");
    click({300, 200}, eng::MOUSE_RIGHT);
    click({20, 20});
    click({320, 290});
    EXPECT_EQ(hud->menu, "welcome");
    EXPECT_EQ(w.step, 0);
    // CONTINUE twice, then BACK: the cards come from the left.
    click(w._btn(1)->center());
    EXPECT_EQ(w.step, 1);
    EXPECT_EQ(w.dir, 1);
    EXPECT_EQ(w._card(3), (eng::Rect2{478, 92, 149, 196}));
    press("interact");
    EXPECT_EQ(w.step, 2);
    EXPECT_EQ(w._forward_label(), "START");
    EXPECT_EQ(w._card(0).size.y, 178);
    click(w._btn(0)->center());
    EXPECT_EQ(w.step, 1);
    EXPECT_EQ(w.dir, -1);
    EXPECT_EQ(w.st, 0);
    press("pause");
    EXPECT_EQ(w.step, 0);
    EXPECT_FALSE(Game.welcomed);
}

TEST_F(Welcome, PickingALanguageSwitchesAtOnceAndOnceOnly) {
    go("welcome");
    auto& w = welcome();
    press("move_right");
    EXPECT_EQ(Game.lang, "id");
    EXPECT_EQ(w.sel, 1);
    EXPECT_TRUE(crumbed("bahasa id"));
    EXPECT_EQ(settings_file().find_value("settings", "lang")->as_string(), "id");
    EXPECT_EQ(Game.t("CONTINUE"), Lang::ui("id").at("CONTINUE"));
    // At the end, and a click on the card already picked: nothing written.
    const std::string before = settings_text();
    audio.played.clear();
    press("move_right");
    click(w._card(1).center());
    EXPECT_EQ(settings_text(), before);
    EXPECT_TRUE(audio.played.empty());
    click(w._card(0).center());
    EXPECT_EQ(Game.lang, "en");
}

TEST_F(Welcome, TheGraphicsStepOpensOnThePresetInForceOrTheDevicesOwn) {
    go("welcome");
    auto& w = welcome();
    gfx->set_preset(3);
    w._go(1);
    EXPECT_EQ(w.sel, 3);
    // A mix of no preset: the device's preset shows picked but is not applied...
    gfx->v["shadow"] = 0;
    w._go(1);
    EXPECT_EQ(w.sel, gfx->detect());
    EXPECT_EQ(gfx->preset(), Gfx::CUSTOM);
    // ...until its very card is picked.
    const std::string before = settings_text();
    click(w._card(w.sel).center());
    EXPECT_EQ(gfx->preset(), gfx->detect());
    EXPECT_NE(settings_text(), before);
    // Picking it again does nothing.
    audio.played.clear();
    click(w._card(w.sel).center());
    EXPECT_TRUE(audio.played.empty());
    // Left and right pick the neighbours, stopping at the ends.
    w.sel = 0;
    gfx->set_preset(0);
    press("move_left");
    EXPECT_EQ(gfx->preset(), 0);
    press("move_right");
    EXPECT_EQ(gfx->preset(), 1);
    EXPECT_TRUE(crumbed("grafis paket 1"));
}

TEST_F(Welcome, StartMarksTheFirstRunDoneAndOpensTheTitle) {
    go("welcome");
    auto& w = welcome();
    press("interact");
    press("interact");
    ASSERT_EQ(w.step, 2);
    // A click on a how-to card does nothing.
    click(w._card(1).center());
    EXPECT_EQ(hud->menu, "welcome");
    key(eng::KEY_KP_ENTER);
    EXPECT_TRUE(Game.welcomed);
    EXPECT_EQ(hud->menu, "title");
    EXPECT_TRUE(settings_file().find_value("settings", "welcomed")->as_bool());
}

TEST_F(Welcome, TheHowToScreenGoesBackToTheSettings) {
    enum How { GotIt, Escape, Right, Beside, Space };
    for (How how : {GotIt, Escape, Right, Beside, Space}) {
        SCOPED_TRACE(int(how));
        open_screen("howto");
        auto& w = welcome();
        EXPECT_TRUE(w.only_how);
        EXPECT_EQ(w.step, 2);
        EXPECT_EQ(w._forward_label(), "GOT IT");
        EXPECT_EQ(*w._btn(1), (eng::Rect2{250, 304, 140, 24}));
        EXPECT_FALSE(w._btn(0).has_value());
        click(w._card(2).center());
        ASSERT_EQ(hud->menu, "howto");
        switch (how) {
            case GotIt: click(w._btn(1)->center()); break;
            case Escape: press("pause"); break;
            case Right: click({320, 200}, eng::MOUSE_RIGHT); break;
            case Beside: click({320, 40}); break;
            case Space: key(eng::KEY_SPACE); break;
        }
        EXPECT_EQ(hud->menu, "settings");
    }
}

TEST_F(Welcome, EachCardNamesTheControlOfTheScheme) {
    go("howto");
    auto& w = welcome();
    const std::vector<std::string> kb{"WASD", "LMB HOLD", "E", "E"}, pad{"STICK", "X SWING", "E", "E"};
    for (int i = 0; i < 4; ++i) {
        Game.inp->set_scheme("kb");
        EXPECT_EQ(w._keys_for(i), kb[size_t(i)]);
        Game.inp->set_scheme("pad");
        EXPECT_EQ(w._keys_for(i), pad[size_t(i)]);
    }
    // On a pad the key words become its buttons.
    EXPECT_EQ(Game.key_runs("E"), (std::vector<KeyRun>{{"cap", "A"}}));
}

TEST_F(Welcome, TheMiniScenesAreFunctionsOfTime) {
    using S = WelcomeMenu;
    // MOVE: across in two seconds, back mirrored, a new walk frame every 0.09 s.
    EXPECT_EQ(S::_scene_at(0, 0.0).feet.x, 34);
    EXPECT_EQ(S::_scene_at(0, 1.999).feet.x, 102);
    EXPECT_FALSE(S::_scene_at(0, 1.0).mirror);
    EXPECT_TRUE(S::_scene_at(0, 2.5).mirror);
    EXPECT_EQ(S::_scene_at(0, 3.0).feet.x, 68);
    EXPECT_EQ(S::_scene_at(0, 0.0).frame, 4);
    EXPECT_EQ(S::_scene_at(0, 0.1).frame, 5);
    EXPECT_EQ(S::_scene_at(0, 0.5).frame, 9);
    EXPECT_EQ(S::_scene_at(0, 0.55).frame, 4);
    EXPECT_EQ(S::_scene_at(0, 4.0 + 1.0).feet, S::_scene_at(0, 1.0).feet) << "it loops";
    EXPECT_EQ(S::_scene_at(0, 1.0).dust.size(), 3u);
    // HARVEST: idle, the swing, the fall, the walk to the bunch and the "+1".
    struct H {
        double t;
        int frame;
        bool ripe, bunch, plus;
    };
    for (const H h : {H{0.1, 0, true, false, false}, H{0.3, 1, true, false, false}, H{0.55, 10, true, false, false},
                      H{1.15, 13, false, true, false}, H{1.5, 2, false, true, false}, H{1.75, 4, false, true, false},
                      H{2.2, 2, false, false, true}, H{3.1, 2, false, false, false}}) {
        SCOPED_TRACE(h.t);
        const auto s = S::_scene_at(1, h.t);
        EXPECT_EQ(s.frame, h.frame);
        EXPECT_EQ(s.ripe, h.ripe);
        EXPECT_EQ(s.bunch.has_value(), h.bunch);
        EXPECT_EQ(s.plus.has_value(), h.plus);
    }
    EXPECT_LT(S::_scene_at(1, 1.0).bunch->y, S::_scene_at(1, 1.2).bunch->y) << "the bunch falls";
    EXPECT_EQ(S::_scene_at(1, 1.3).bunch, S::_scene_at(1, 1.6).bunch) << "and lies still";
    EXPECT_EQ(S::_scene_at(1, 2.5).feet.x - S::_scene_at(1, 1.0).feet.x, 14);
    EXPECT_GT(S::_scene_at(1, 2.2).plus->y, S::_scene_at(1, 2.9).plus->y) << "the +1 rises";
    // TALK AND USE: the sign bounces, then the bubble fills dot by dot.
    EXPECT_TRUE(S::_scene_at(2, 0.4).bang.has_value());
    EXPECT_EQ(S::_scene_at(2, 0.4).dots, -1);
    for (const auto& [t, dots] : std::vector<std::pair<double, int>>{{1.25, 0}, {1.4, 1}, {1.6, 2}, {2.0, 3}}) {
        EXPECT_FALSE(S::_scene_at(2, t).bang.has_value()) << t;
        EXPECT_EQ(S::_scene_at(2, t).dots, dots) << t;
    }
    EXPECT_NE(S::_scene_at(2, 0.2).npc_frame, S::_scene_at(2, 0.7).npc_frame);
    // SELL: the bunch flies on its arc, then the coins rise one after another.
    const auto fly0 = S::_scene_at(3, 0.0), fly_mid = S::_scene_at(3, 0.4);
    ASSERT_TRUE(fly0.bunch && fly_mid.bunch);
    EXPECT_EQ(fly_mid.bunch->x - fly0.bunch->x, 16);
    EXPECT_EQ(fly0.bunch->y - fly_mid.bunch->y, 22);
    EXPECT_TRUE(S::_scene_at(3, 0.5).coins.empty());
    EXPECT_EQ(S::_scene_at(3, 0.9).coins.size(), 1u);
    EXPECT_EQ(S::_scene_at(3, 1.2).coins.size(), 3u);
    EXPECT_EQ(S::_scene_at(3, 1.7).coins.size(), 2u) << "the first has risen and gone";
    EXPECT_FALSE(S::_scene_at(3, 1.2).bunch.has_value());
}

}  // namespace

namespace {

TEST_F(Welcome, OnlyTheDevicesPresetSaysBestForYouAndTheTextsFollowTheLanguage) {
    go("welcome");
    press("move_right");   // INDONESIA
    press("interact");
    frames(30);
    auto& w = welcome();
    ASSERT_EQ(w.step, 1);
    const eng::Canvas c = drawn();
    int badges = 0;
    for (const auto& t : texts(c)) {
        if (t.text != Game.t("BEST FOR YOU")) continue;
        ++badges;
        EXPECT_TRUE(w._card(gfx->detect()).grow(4).has_point({t.x, t.y})) << "on the device's card";
    }
    EXPECT_EQ(badges, 1);
    EXPECT_TRUE(has_text(c, Game.t("CHOOSE THE GRAPHICS")));
    EXPECT_TRUE(has_text(c, Lang::ui("id").at("GRAPHICS")));
    EXPECT_FALSE(has_text(c, "CONTINUE"));
}

}  // namespace
