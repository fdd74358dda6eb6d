// Start-up: the services it makes and what the options change.
#include "build_paths.hpp"
#include "support/game_fixture.hpp"

#include "core/fade_rect.hpp"
#include "support/temp_dir.hpp"
#include "engine/io/config_file.hpp"
#include "engine/io/files.hpp"
#include "engine/io/paths.hpp"
#include "engine/node/scene_tree.hpp"
#include "core/saved_badge.hpp"
#include "platform/platform.hpp"
#include "services/audio.hpp"
#include "services/crash_log.hpp"
#include "services/tes.hpp"
#include "services/touch_controls.hpp"
#include "services/gfx.hpp"
#include "story/cinema.hpp"
#include "services/input_manager.hpp"

namespace {

// Start-up against a user folder of its own holding a settings file that
// says music off, English and the ULTRA levels. It ends with the key the
// graphics settings write last, so it reads as whole.
class StartupTest : public ::testing::Test {
protected:
    TempDir dir;
    void SetUp() override {
        Game._end_services();
        fresh_game();
        Game.set_user_dir(dir.path);
        eng::files::write_text(dir / "settings.cfg",
                               "[settings]\nmusic=false\nlang=\"en\"\n\n[graphics]\nshadow=4\nbloom=3\nsun=1\n"
                               "rays=1\nobject=2\nwater=1\nblur=1\ngrade=1\nvignette=1\nbright=100\n");
    }
    void TearDown() override {
        Game._end_services();
        Game.set_user_dir("");
        fresh_game();
    }
};

TEST_F(StartupTest, LangAndGfxOptionsStartInIndonesianAtTheLowestPresetWithoutProfiles) {
    Game.start_up({"--lang=id", "--gfx=0"});
    EXPECT_EQ(Game.lang, "id");
    ASSERT_NE(Game.gfx, nullptr);
    EXPECT_EQ(Game.gfx->preset(), 0);
    EXPECT_EQ(Game.gfx->start_preset, 0);
    // Nothing of the settings file was taken, and nothing will be written over it.
    EXPECT_TRUE(Game.music_on);
    EXPECT_TRUE(Game._cfg_skipped);
    EXPECT_EQ(Game.profile, -1);
    EXPECT_FALSE(Game._dev_mode);
}

TEST_F(StartupTest, WithoutOptionsTheSettingsFileIsRead) {
    Game.start_up({});
    // The engine has no name of its own for the user folder: the game gives it,
    // and players' saves stay where earlier versions put them.
    EXPECT_EQ(eng::paths::app_name(), "isles");
    EXPECT_FALSE(Game.music_on);
    EXPECT_EQ(Game.gfx->preset(), 3);
    EXPECT_EQ(Game.gfx->start_preset, 3);
    EXPECT_FALSE(Game._cfg_skipped);
    EXPECT_EQ(Game._cfg_graphics, static_cast<SettingsSection*>(Game.gfx));
}

// The real services write their own sections after the game's, in this order.
TEST_F(StartupTest, TheSettingsFileHoldsItsFourSectionsInOrder) {
    Game.start_up({});
    Game.save_settings();
    std::string text;
    ASSERT_TRUE(eng::files::read_text(dir / "settings.cfg", text));
    eng::ConfigFile cf;
    ASSERT_TRUE(cf.parse(text));
    EXPECT_EQ(cf.sections(), (std::vector<std::string>{"settings", "keys", "touch", "graphics"}));
    EXPECT_FALSE(cf.get_value("settings", "music", true).as_bool(true));   // what was read comes back
    EXPECT_EQ(cf.get_value("graphics", "shadow").as_int(), 4);
}

TEST_F(StartupTest, LaterOptionsWinAndABadPresetIsIgnored) {
    Game.start_up({"--gfx=2", "--lang=id", "--gfx=x1", "--lang=xx"});
    EXPECT_EQ(Game.lang, "xx");   // taken as given
    EXPECT_EQ(Game.gfx->preset(), 2);
    EXPECT_EQ(Game.gfx->start_preset, 2);
}

TEST_F(StartupTest, MakesEveryServiceAndTheTopLayer) {
    Game.start_up({"--offline"});
    ASSERT_NE(Game.platform, nullptr);
    EXPECT_EQ(Game.platform->status_text(), "OFFLINE");
    EXPECT_NE(dynamic_cast<Cinema*>(Game.cinema), nullptr);
    EXPECT_NE(dynamic_cast<Audio*>(Game.audio), nullptr);
    // The touch controls sit between the HUD and the top layer.
    ASSERT_NE(Game.touch, nullptr);
    EXPECT_EQ(Game.touch->layer, TouchControls::LAYER);
    ASSERT_NE(Game._top, nullptr);
    EXPECT_EQ(Game._top->layer, GameCore::TOP_LAYER);
    // The fade lies under the badge.
    ASSERT_EQ(Game._top->children().size(), 2u);
    EXPECT_EQ(Game._top->children()[0].get(), Game._fade);
    EXPECT_EQ(Game._top->children()[1].get(), Game._saved_ind);
    EXPECT_GE(Game._weather_t, 120.0);
    EXPECT_LE(Game._weather_t, 240.0);
}

// Each step may rely on the ones before it: the services are made in their
// order, and the crash log, first of all, already keeps what later steps log.
TEST_F(StartupTest, ServicesComeInTheirOrderWithTheCrashLogFirst) {
    Game.start_up({"--offline", "--gfx=1"});
    std::vector<const eng::Node*> want = {Game.crashlog, Game.inp,
                                          dynamic_cast<const eng::Node*>(Game.platform), Game.gfx,
                                          Game.touch, dynamic_cast<const eng::Node*>(Game.cinema),
                                          dynamic_cast<const eng::Node*>(Game.audio), Game.tes, Game._top};
    std::vector<const eng::Node*> got;
    for (const auto& c : Game.children()) got.push_back(c.get());
    EXPECT_EQ(got, want);
    ASSERT_FALSE(Game.crashlog->crumbs().empty());
    bool preset_crumb = false;
    for (const auto& c : Game.crashlog->crumbs()) preset_crumb |= c.find("grafis paket 1") != std::string::npos;
    EXPECT_TRUE(preset_crumb);
}

TEST_F(StartupTest, ShotOptionEntersDeveloperMode) {
    Game.start_up({"--shot=out"});
    EXPECT_TRUE(Game._dev_mode);
    EXPECT_TRUE(Game.music_on);
}

TEST(SavedBadge, DrawsOnlyWhileFlashingAndNoFilmPlays) {
    FakeCinema films;
    Game.cinema = &films;
    SavedBadge badge;
    eng::Canvas c;
    Game.saved_flash = 0.0;
    badge._draw(c);
    EXPECT_TRUE(c.commands().empty());
    Game.saved_flash = 1.0;   // full opacity, half way through
    films.playing = true;
    badge._draw(c);
    EXPECT_TRUE(c.commands().empty());
    films.playing = false;
    badge._draw(c);
    ASSERT_FALSE(c.commands().empty());
    EXPECT_EQ(c.commands()[0].rect.pos.y, 232);
    Game.saved_flash = 0.0;
    Game.cinema = nullptr;
}

TEST(FadeRect, CoversTheCanvasByTheFadeValue) {
    FadeRect fade;
    eng::Canvas c;
    Game._fade_alpha = 0.0;
    fade._draw(c);
    EXPECT_TRUE(c.commands().empty());
    Game._fade_alpha = 0.4;
    fade._draw(c);
    ASSERT_EQ(c.commands().size(), 1u);
    EXPECT_EQ(c.commands()[0].rect, eng::Rect2(0, 0, 640, 360));
    EXPECT_NEAR(c.commands()[0].color.a, 0.4, 1e-6);
    Game._fade_alpha = 0.0;
}

}  // namespace

namespace {

// The whole tree drawn once after start-up: the world first, then the fade
// and the badge on the top layer, then the frame-rate line above them.
TEST_F(StartupTest, TopLayersDrawOverTheWorldInTheirOrder) {
    eng::paths::set_assets_root(ISLES_DATA_DIR "/assets");
    // A start-up before this one may have cached the font as missing.
    Game.assets.clear_json();
    Game.assets.clear_textures();
    eng::SceneTree tree;
    tree.add_autoload(&Game);
    Game.start_up({"--offline", "--trlog"});
    EXPECT_TRUE(Game.text_kit.tr.log);
    tree.set_scene(std::make_unique<FakeWorld>(), "garden");
    Game.gfx->show_fps = true;
    Game.saved_flash = 1.0;
    Game._fade_alpha = 0.5;
    eng::Canvas c;
    tree.draw(c);
    std::vector<int> layers;
    for (const auto& cmd : c.commands())
        if (layers.empty() || layers.back() != cmd.layer) layers.push_back(cmd.layer);
    EXPECT_EQ(layers, (std::vector<int>{GameCore::TOP_LAYER, Gfx::LAYER}));
    // The fade covers the canvas before the badge box.
    ASSERT_GE(c.commands().size(), 2u);
    EXPECT_EQ(c.commands()[0].rect, eng::Rect2(0, 0, 640, 360));
    EXPECT_EQ(c.commands()[1].rect.pos.y, 232);
    bool fps_glyph = false;
    for (const auto& cmd : c.commands()) fps_glyph |= cmd.layer == Gfx::LAYER && cmd.kind == eng::DrawKind::Glyph;
    EXPECT_TRUE(fps_glyph);
    Game._fade_alpha = 0.0;
    Game.saved_flash = 0.0;
    tree.set_scene(nullptr);
    tree.remove_autoload(&Game);
    Game._end_services();
    Game.assets.clear_textures();
    Game.assets.clear_json();
    eng::paths::set_assets_root("");
}

}  // namespace
