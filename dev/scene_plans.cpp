// Scene shot plans: the two that run when no switch chose one, a walk
// through the harbour city (selling, the shop, hidden spots, night and rain)
// and one through the isles (harvest, felling, hidden spots, sleep, rain and
// pause); and the window size (--res), full screen (--fs), the eight
// facings (--dirs) and the walkability overlay (--solid), which work in
// either scene. The points and picks are the scenes' own; a scene
// that lacks one ends the run saying which, so no plan takes its pictures
// in the wrong places.
#include <cmath>
#include <cstdio>
#include <optional>
#include <functional>
#include <string>
#include <vector>

#include "core/game.hpp"
#include "dev/dev_shot.hpp"
#include "dev/isles_spots.hpp"
#include "engine/node/scene_tree.hpp"
#include "scenes/garden.hpp"

namespace {

// Points a plan picks, with what the scene could not give noted.
struct Picks {
    explicit Picks(DevScene& s) : sc(s) {}
    DevScene& sc;
    std::vector<std::string> missing;

    eng::Vec2 point(const std::string& key) {
        if (auto p = sc.point(key)) return *p;
        missing.push_back(key);
        return {};
    }
    eng::Vec2 tile(double ti, double tj) {
        if (auto p = sc.tile(ti, tj)) return *p;
        if (missing.empty() || missing.back() != "t2s") missing.push_back("t2s");
        return {};
    }
    // The first tree of the list that passes the test and has standing room
    // at its point + stand.
    template <typename Test>
    eng::Vec2 tree(const std::string& what, eng::Vec2 stand, Test test) {
        for (const TreeView& t : sc.trees())
            if (test(t) && sc.can_stand(t.pos + stand)) return t.pos;
        missing.push_back(what);
        return {};
    }
    std::string list() const {
        std::string s;
        for (const auto& m : missing) s += (s.empty() ? "" : ", ") + m;
        return s;
    }
};

std::string str(const char* s) { return s; }

}  // namespace

bool dev_shot::_plan_port(DevScene& sc) {
    Picks pk(sc);
    const eng::Vec2 sell = pk.point("sell_pt");
    const eng::Vec2 shop = pk.point("shop_pt");
    // Behind the crate stack west of the depot and behind the truck's bed,
    // where they hide the player: our crates and truck stand elsewhere than
    // the points (11.6, 17.2) and (28.6, 20.6), which put the player beside
    // the crates and in front of the truck.
    const eng::Vec2 crates = pk.tile(9.9, 18.2), truck = pk.tile(25.5, 19.0), plaza = pk.tile(31.0, 12.0),
                    west = pk.tile(2.0, 21.5), east = pk.tile(33.0, 12.4);
    if (!pk.missing.empty()) {
        fail("dev_shot: the harbour city plan needs " + pk.list() + " from the scene \"" + sc.name() +
             "\", which does not offer them: the harbour city scene " + NOT_BUILT);
        return false;
    }
    // BU WULAN and JAYA are met already: their first-meeting dialogs would
    // otherwise cover the shop menu and turn the tap on "pause" that closes
    // the menu into one that opens the pause menu over the hidden spots.
    stage_flags(met_flags());
    Game.basket = {"ffb", "ffb", "log", "ffb", "log"};
    Game.basket_changed.emit();
    Game.money = 2000;
    Game.tool_dur = 20;
    Game.clock_h = 10.0;
    // Selling.
    row(20, "shot", str("p1_pier"));
    row(21, "place", sell);
    row(30, "shot", str("p2_sell"));
    row(31, "tap", str("interact"));
    row(53, "shot", str("p2b_vfx"));
    row(57, "shot", str("p2c_vfx"));
    row(62, "shot", str("p2d_vfx"));
    row(110, "shot", str("p3_sold"));
    // The shop.
    row(111, "place", shop);
    row(125, "shot", str("p4_shop_prompt"));
    row(126, "tap", str("interact"));
    row(150, "shot", str("p5_shop_menu"));
    row(151, "tap", str("interact"));
    row(165, "tap", str("move_down"));
    row(175, "tap", str("interact"));
    row(185, "tap", str("move_down"));
    row(195, "tap", str("interact"));
    row(215, "shot", str("p6_bought"));
    row(216, "tap", str("pause"));
    // Hidden spots.
    row(230, "place", crates);
    row(250, "shot", str("p7_behind_crates"));
    row(251, "place", truck);
    row(270, "shot", str("p8_behind_truck"));
    row(271, "place", plaza);
    row(290, "shot", str("p9_plaza"));
    row(291, "place", west);
    row(300, "shot", str("p9b_west"));
    row(301, "place", east);
    row(310, "shot", str("p9c_east"));
    // Night at the closed depot, then rain by day.
    row(311, "clock", 22.0);
    row(311, "place", sell);
    row(340, "shot", str("p10_night_closed"));
    row(341, "call", std::function<void()>([] { Game.weather = "rain"; }));
    row(342, "clock", 12.0);
    row(420, "shot", str("p11_rain"));
    row(421, "quit", str(""));
    return true;
}

bool dev_shot::_plan_isles(DevScene& sc) {
    Picks pk(sc);
    const eng::Vec2 stand{-18, 6};
    const eng::Vec2 tree = pk.tree("a tree of 3 hit points", stand, [](const TreeView& t) { return t.hp_max == 3; });
    const eng::Vec2 palm = pk.tree("a palm with a ripe bunch", stand,
                                   [](const TreeView& t) { return t.palm() && t.ripe(); });
    const eng::Vec2 truck = pk.point("truck"), pon = pk.point("pon"), dock = pk.point("dock"),
                    home = pk.point("home_pt");
    auto* g = dynamic_cast<Garden*>(Node::tree() ? Node::tree()->current_scene() : nullptr);
    // Our pier runs out from the shore to the dock point at its end, so a
    // point left of the dock is in the shallows: the dock picture stands on
    // the planks, on the pier a little shoreward of its end.
    const std::optional<eng::Vec2> on_dock = g ? isles_spots::planks_near(*g, dock + eng::Vec2{0, -24}) : std::nullopt;
    // The rain on the coast: (250, 470) is open sea here; the picture stands
    // on LINDUNG's south beach east of the pier, with the sea in front.
    const std::optional<eng::Vec2> coast = g ? isles_spots::beach_near(*g, dock + eng::Vec2{240, -30}) : std::nullopt;
    if (!on_dock) say("isles: no planks by the dock; the dock picture is taken beside it");
    if (!coast) say("isles: no beach east of the pier; the rain picture is taken at (250, 470)");
    if (!pk.missing.empty()) {
        fail("dev_shot: the isles plan needs " + pk.list() + " from the scene \"" + sc.name() +
             "\", which does not offer them: the isles scene " + NOT_BUILT);
        return false;
    }
    Game.clock_h = 10.0;
    // Harvest, aiming up and to the right for the rest of the plan.
    row(20, "shot", str("g1_start"));
    row(21, "place", palm + stand);
    row(22, "aim", aim_at(18, -6));
    row(30, "tap", str("swing"));
    row(60, "tap", str("swing"));
    row(84, "shot", str("g2a_vfx"));
    row(96, "shot", str("g2b_vfx"));
    row(104, "shot", str("g2c_vfx"));
    row(112, "shot", str("g2d_vfx"));
    row(130, "shot", str("g2_harvest"));
    // Felling.
    row(131, "place", tree + stand);
    row(140, "tap", str("swing"));
    row(150, "shot", str("g3_chop_hp"));
    row(175, "tap", str("swing"));
    row(210, "tap", str("swing"));
    row(236, "shot", str("g4_falling"));
    row(330, "shot", str("g5_stump_logs"));
    // Hidden spots.
    row(331, "place", truck + eng::Vec2{-14, -20});
    row(350, "shot", str("g6_behind_truck"));
    row(351, "place", pon + eng::Vec2{-30, -62});
    row(372, "shot", str("g7_behind_hut"));
    row(373, "place", on_dock.value_or(dock + eng::Vec2{-60, -6}));
    row(392, "shot", str("g8_dock"));
    // Sleep.
    row(393, "clock", 21.0);
    row(394, "place", home);
    row(440, "shot", str("g9_sleep_prompt"));
    row(441, "tap", str("interact"));
    row(600, "shot", str("g10_morning"));
    // Rain on the coast, and the pause menu over a broken blade.
    row(601, "call", std::function<void()>([] { Game.weather = "rain"; }));
    row(602, "place", coast.value_or(eng::Vec2{250, 470}));
    row(700, "shot", str("g11_rain_coast"));
    row(701, "call", std::function<void()>([] { Game.tool_dur = 0; }));
    row(702, "tap", str("pause"));
    row(720, "shot", str("g12_pause"));
    row(721, "quit", str(""));
    return true;
}

std::string dev_shot::_win_text() const {
    const eng::Vec2 win = _window_size();
    return "win " + std::to_string(int(win.x)) + "x" + std::to_string(int(win.y));
}

namespace {
std::string scale_text(double k) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", k);
    return buf;
}
}  // namespace

void dev_shot::_plan_res() {
    row(20, "call", std::function<void()>([this] { say(_win_text() + " scale " + scale_text(Game._stretch.scale)); }));
    row(21, "shot", str("res"));
    row(22, "quit", str(""));
}

void dev_shot::_plan_fs() {
    row(5, "call", std::function<void()>([this] { _full_screen(); }));
    row(60, "shot", str("fs1"));
    row(61, "call", std::function<void()>([this] {
            // The top viewport renders at the canvas's size; the stretch fits it to the window.
            say(_win_text() + " root " + std::to_string(GameCore::VW) + "x" + std::to_string(GameCore::VH) +
                " scale " + scale_text(Game._stretch.scale));
        }));
    row(62, "tap", str("pause"));
    row(80, "shot", str("fs2_pause"));
    row(81, "quit", str(""));
}

void dev_shot::_plan_dirs() {
    // Right, then clockwise round the eight directions.
    const std::vector<std::vector<std::string>> sets = {
        {"move_right"}, {"move_right", "move_down"}, {"move_down"}, {"move_down", "move_left"},
        {"move_left"},  {"move_left", "move_up"},    {"move_up"},   {"move_up", "move_right"}};
    for (int i = 0; i < int(sets.size()); ++i) {
        const int f = 20 + 20 * i;
        for (const auto& a : sets[i]) row(f, "press", a);
        row(f + 11, "shot", "d" + std::to_string(i));
        for (const auto& a : sets[i]) row(f + 14, "release", a);
    }
    row(180, "quit", str(""));
}

bool dev_shot::_plan_solid(DevScene& sc) {
    Picks pk(sc);
    std::vector<eng::Vec2> pts;
    if (sc.name() == "Port") {
        pts = {pk.point("sell_pt"), pk.point("shop_pt") + eng::Vec2{0, 6}, pk.tile(20.0, 21.0), pk.tile(10.0, 9.5),
               pk.tile(30.0, 9.5)};
    } else {
        pts = {pk.point("home_pt") + eng::Vec2{0, 14}, pk.point("truck") + eng::Vec2{0, 24},
               pk.point("dock") + eng::Vec2{-20, -4}};
    }
    if (!pk.missing.empty()) {
        fail("dev_shot: the walkability pictures need " + pk.list() + " from the scene \"" + sc.name() +
             "\", which does not offer them: its scene " + NOT_BUILT);
        return false;
    }
    Game.clock_h = 10.0;
    stage_flags(met_flags());
    Game.goal = 5;
    sc.set_debug_solid(true);
    for (int k = 0; k < int(pts.size()); ++k) {
        // Exactly there, unrounded, to see the walk test at the point itself.
        const eng::Vec2 p = pts[size_t(k)];
        row(10 + 70 * k, "call", std::function<void()>([this, p] {
                if (DevScene* s = _scene()) s->set_player_exact(p);
            }));
        row(70 + 70 * k, "shot", "s_solid_" + std::to_string(k));
    }
    row(80 + 70 * int(pts.size()), "quit", str(""));
    return true;
}
