#pragma once
// The front menu in a world scene of its own, through the real HUD: the
// HUD fixture's tree, input and font, a world that keeps what the title
// backdrop and the resume step ask of it, a user folder of the test's own
// for the settings file and the player slots, and a few helpers that make
// players and read back what the menu drew.
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/config_file.hpp"
#include "menus/front_menu.hpp"
#include "support/hud_fixture.hpp"
#include "support/temp_dir.hpp"
#include "seams/platform_iface.hpp"

// A world scene that records the title backdrop's pointer and pokes, and
// can (or cannot) place a player body.
class MenuWorld : public HudWorld {
public:
    std::optional<eng::Vec2> screen_to_world(eng::Vec2 s) const override { return s + eng::Vec2{1000, 2000}; }
    void attract_pointer(eng::Vec2 s) override { pointers.push_back(s); }
    void attract_poke(eng::Vec2 wp) override { pokes.push_back(wp); }
    bool place_player(eng::Vec2 p) override {
        if (!can_place) return false;
        placed = p;
        return true;
    }
    bool has_player() const override { return can_place; }
    std::vector<eng::Vec2> pointers, pokes;
    std::optional<eng::Vec2> placed;
    bool can_place = true;
};

// The platform account as the settings panel sees it.
struct FakePlatform : PlatformIface {
    void unlock(const std::string&) override {}
    std::string status_text() const override { return status; }
    bool can_sign_in() const override { return can; }
    void sign_in() override { ++sign_ins; }
    std::string user_name() const override { return name; }
    std::string status = "OFFLINE";
    std::string name;
    bool can = false;
    int sign_ins = 0;
};

class MenusTest : public HudTest {
public:
    TempDir user{"menus"};

    void SetUp() override {
        HudTest::SetUp();
        Game.set_user_dir(user.path);
        Game._cfg_skipped = false;
        Game.profile = -1;
        Game.profile_name.clear();
        Game.music_on = Game.sound_on = Game.shake_on = true;
        // Without an application quitting only marks the run as ended.
        Game.no_quit = false;
        Game._quit_done = false;
        tree->register_scene("garden", [] { return std::make_unique<MenuWorld>(); });
        tree->register_scene("port", [] { return std::make_unique<MenuWorld>(); });
        make_menu_world();
    }
    void TearDown() override {
        Game.platform = nullptr;
        Game.tes = nullptr;
        Game.no_quit = false;
        Game._quit_done = false;
        Game.profile = -1;
        Game.profile_name.clear();
        Game.spawn_pos.reset();
        Game.set_user_dir("");
        Game.music_on = Game.sound_on = Game.shake_on = true;
        HudTest::TearDown();
    }

    void make_menu_world() {
        auto w = std::make_unique<MenuWorld>();
        mworld = static_cast<MenuWorld*>(tree->set_scene(std::move(w), "garden"));
        world = mworld;
        hud = world->hud;
    }
    // After a scene change: the world and HUD now current.
    void follow_scene() {
        mworld = dynamic_cast<MenuWorld*>(tree->current_scene());
        world = mworld;
        hud = mworld ? mworld->hud : nullptr;
    }
    FrontMenu& front() const { return *static_cast<FrontMenu*>(hud->front()); }

    // A player saved in slot i (made and saved as the game does), then no
    // player current unless `keep`.
    void make_player(int i, const std::string& name, int day = 1, bool keep = false) {
        Game.profile = i;
        Game.profile_name = name;
        Game._reset_state();
        Game.day = day;
        ASSERT_TRUE(Game.save_game(false));
        if (!keep) {
            Game.profile = -1;
            Game.profile_name.clear();
            Game._reset_state();
        }
    }
    std::string slot_dir(int i) const { return user / ("profiles/p" + std::to_string(i)); }

    // The settings file as written.
    eng::ConfigFile settings_file() {
        eng::ConfigFile cf;
        EXPECT_TRUE(Game.load_safely(cf, Game.settings_path()));
        return cf;
    }
    // The sounds played since the last clear, with their volumes.
    bool played(const std::string& name, double db) const {
        for (const auto& [n, v] : audio.played)
            if (n == name && v == db) return true;
        return false;
    }
    // Opens a front mode through the HUD, as the game does.
    void go(const std::string& m) { hud->_set_menu(m); }
    // A key with the character it types.
    eng::InputEvent type(int k, char ch, bool repeat = false) {
        eng::InputEvent e = feed(eng::InputEvent::make_key(k, true, repeat, char32_t(ch)));
        feed(eng::InputEvent::make_key(k, false));
        return e;
    }
    eng::InputEvent move(eng::Vec2 p) { return feed(eng::InputEvent::make_mouse_motion(p)); }
    eng::InputEvent pad(int b) {
        eng::InputEvent e = feed(eng::InputEvent::make_pad_button(0, b, true));
        feed(eng::InputEvent::make_pad_button(0, b, false));
        return e;
    }

    MenuWorld* mworld = nullptr;
};
