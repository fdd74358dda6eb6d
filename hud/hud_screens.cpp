// Which object serves each of the HUD's screens. The story journal, the
// panels, the list menus, the ending and the final report are stand-ins
// until their own screens land; each is made here and nowhere else, so a
// real screen replaces one line.
#include "hud/hud.hpp"
#include "hud/stand_in_screen.hpp"
#include "menus/front_menu.hpp"

void Hud::_make_screens() {
    using Look = StandInScreen::Look;
    auto stand_in = [this](const std::string& state, Look look, const std::string& title, const std::string& foot,
                           std::vector<std::string> closers, bool click = false) {
        _screens[state] = std::make_unique<StandInScreen>(*this, look, title, foot, std::move(closers), click);
    };
    _front = std::make_unique<FrontMenu>(*this);
    stand_in("log", Look::Full, "STORY LOG", "ESC CLOSE", {"story_log", "pause", "quests"});
    stand_in("quests", Look::Panel, "QUESTS", "Q OR ESC CLOSE", {"quests", "pause"});
    stand_in("talents", Look::Panel, "TALENTS", "T OR ESC CLOSE", {"talents", "pause"});
    // The player and map panels are closed by the router's own rule.
    stand_in("profile", Look::Panel, "PLAYER", "P OR ESC CLOSE", {});
    stand_in("map", Look::Panel, "MAP", "M OR ESC CLOSE", {});
    stand_in("bag", Look::Dialog, "BACKPACK", "B CLOSE", {"bag", "pause"});
    // The list menus are closed by "pause" and a click outside (the router).
    stand_in("shop", Look::Dialog, "TOOL SHOP", "ESC CLOSE", {});
    stand_in("darma", Look::Dialog, "PAK DARMA", "ESC CLOSE", {});
    stand_in("mill", Look::Dialog, "OLD MILL", "ESC CLOSE", {});
    stand_in("pack", Look::Dialog, "PACKING BENCH", "ESC CLOSE", {});
    // The ending is closed by the router's advance rule.
    stand_in("ending", Look::Dialog, "THE END", "E CONTINUE", {});
    stand_in("report", Look::Dialog, "PELGARO PLIMO - FINAL REPORT", "E CONTINUE", {"interact"}, true);
}
