#pragma once
// The hosted front screens (controls, graphics, welcome) through the real
// front menu: the menus fixture with graphics settings of the test's own
// that the settings file keeps, and a breadcrumb trail that writes nothing.
#include <memory>
#include <sstream>
#include <string>

#include "menus/controls_menu.hpp"
#include "menus/graphics_menu.hpp"
#include "menus/menus_fixture.hpp"
#include "menus/welcome_menu.hpp"
#include "services/crash_log.hpp"
#include "services/gfx.hpp"

class ScreensTest : public MenusTest {
public:
    std::unique_ptr<Gfx> gfx;
    std::unique_ptr<CrashLog> crumbs;

    void SetUp() override {
        MenusTest::SetUp();
        gfx = std::make_unique<Gfx>();
        gfx->set_preset(2);
        Game.gfx = gfx.get();
        Game._cfg_graphics = gfx.get();
        crumbs = std::make_unique<CrashLog>("");
        Game.crashlog = crumbs.get();
        audio.played.clear();
    }
    void TearDown() override {
        Game.crashlog = nullptr;
        Game._cfg_graphics = nullptr;
        Game.gfx = nullptr;
        gfx.reset();
        crumbs.reset();
        MenusTest::TearDown();
    }
    ControlsMenu& controls() { return *static_cast<ControlsMenu*>(front().controls.get()); }
    GraphicsMenu& graphics() { return *static_cast<GraphicsMenu*>(front().graphics.get()); }
    WelcomeMenu& welcome() { return *static_cast<WelcomeMenu*>(front().welcome.get()); }

    // The settings file's text as it stands ("" when there is none).
    std::string settings_text() {
        std::ifstream f(Game.settings_path(), std::ios::binary);
        if (!f) return "";
        std::ostringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
    bool crumbed(const std::string& s) const {
        for (const auto& c : crumbs->crumbs())
            if (c.find(s) != std::string::npos) return true;
        return false;
    }
    // Opens a hosted screen as the settings panel does, from the title.
    void open_screen(const std::string& m) {
        go("title");
        go("settings");
        go(m);
        audio.played.clear();
    }
    eng::InputEvent wheel(eng::Vec2 p) { return feed(eng::InputEvent::make_wheel({0, 1}, p)); }
};
