// Which object serves each of the HUD's screens. The front menu, the map, the
// ending and the final report are real; the story journal, the other panels
// and the list menus are stand-ins until their own screens land. Each is made
// here and nowhere else, so a real screen replaces one line.
#include "hud/hud.hpp"
#include "hud/map_screen.hpp"
#include "hud/report_screen.hpp"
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
    // The player and map panels are closed by the router's own rule; the map
    // screen also draws the minimap in play.
    stand_in("profile", Look::Panel, "PLAYER", "P OR ESC CLOSE", {});
    _screens["map"] = std::make_unique<MapScreen>(*this);
    stand_in("bag", Look::Dialog, "BACKPACK", "B CLOSE", {"bag", "pause"});
    // The list menus are closed by "pause" and a click outside (the router).
    stand_in("shop", Look::Dialog, "TOOL SHOP", "ESC CLOSE", {});
    stand_in("darma", Look::Dialog, "PAK DARMA", "ESC CLOSE", {});
    stand_in("mill", Look::Dialog, "OLD MILL", "ESC CLOSE", {});
    stand_in("pack", Look::Dialog, "PACKING BENCH", "ESC CLOSE", {});
    // The ending is closed by the router's advance rule; the report by its own input.
    _screens["ending"] = std::make_unique<EndingScreen>(*this);
    _screens["report"] = std::make_unique<ReportScreen>(*this);
}
