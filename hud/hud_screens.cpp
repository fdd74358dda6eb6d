// Which object serves each of the HUD's screens: the front menu, the story
// journal, the panels, the list menus, the map, the ending and the final
// report. Each is made here and nowhere else, so a screen replaces one line.
// Also the ways the world opens the list menus, the backpack and the talents.
#include "hud/backpack.hpp"
#include "hud/hud.hpp"
#include "hud/list_menu.hpp"
#include "hud/log_screen.hpp"
#include "hud/map_screen.hpp"
#include "hud/profile_screen.hpp"
#include "hud/quest_journal.hpp"
#include "hud/report_screen.hpp"
#include "hud/talents_screen.hpp"
#include "menus/front_menu.hpp"

void Hud::_make_screens() {
    _front = std::make_unique<FrontMenu>(*this);
    _screens["log"] = std::make_unique<LogScreen>(*this);
    _screens["quests"] = std::make_unique<QuestJournal>(*this);
    _screens["talents"] = std::make_unique<TalentsScreen>(*this);
    // The player and map panels are closed by the router's own rule; the map
    // screen also draws the minimap in play.
    _screens["profile"] = std::make_unique<ProfileScreen>(*this);
    _screens["map"] = std::make_unique<MapScreen>(*this);
    _screens["bag"] = std::make_unique<Backpack>(*this);
    // The list menus are closed by "pause" and a click outside (the router).
    for (const char* m : LISTS) _screens[m] = std::make_unique<ListMenu>(*this, m);
    // The ending is closed by the router's advance rule; the report by its own input.
    _screens["ending"] = std::make_unique<EndingScreen>(*this);
    _screens["report"] = std::make_unique<ReportScreen>(*this);
}

void Hud::open_shop() {
    if (menu.empty()) _set_menu("shop");
}

void Hud::open_darma() { _set_menu("darma"); }

void Hud::open_mill() {
    if (menu.empty()) _set_menu("mill");
}

void Hud::open_pack() {
    if (menu.empty()) _set_menu("pack");
}

void Hud::open_bag_for_seedlings() {
    _set_menu("bag");
    if (auto* bag = screen_as<Backpack>("bag")) bag->_bag_pick("seed");
}

void Hud::open_talents_guided() {
    _set_menu("talents");
    if (auto* tal = screen_as<TalentsScreen>("talents")) tal->guided();
}
