// Scene walk-throughs and debug pictures: the harbour city tour and its car
// stop (--tour), cars in front of and behind the player and the rain coming
// and going (--wx), the camera trace of the ash film (--cinedbg), walking
// dust and the guide line (--dust), the opening story or the harbour shop
// and the deed (--story), and the title screen over the water (--title).
//
// A plan that does not find what it picks in the scene says in one line
// what is missing and goes on without it, so its other pictures still come.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/game.hpp"
#include "seams/hud_iface.hpp"
#include "dev/dev_plans.hpp"
#include "dev/isles_spots.hpp"
#include "engine/app/monitors.hpp"
#include "engine/node/scene_tree.hpp"
#include "scenes/garden.hpp"
#include "scenes/port_scene.hpp"
#include "story/cinema.hpp"
#include "world/world_base.hpp"
#include "seams/cinema_iface.hpp"

namespace {

using Fn = std::function<void()>;
using eng::Vec2;

std::string str(const char* s) { return s; }

std::string fmt(const char* f, double a) {
    char buf[64];
    std::snprintf(buf, sizeof buf, f, a);
    return buf;
}

std::string pt(Vec2 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", p.x, p.y);
    return buf;
}

std::string yes(bool b) { return b ? "true" : "false"; }

// The current scene node, looked up again each time: a plan outlives scene changes.
eng::Node* current(dev_shot& d) {
    eng::SceneTree* t = d.tree();
    return t ? t->current_scene() : nullptr;
}
PortScene* port_of(dev_shot& d) { return dynamic_cast<PortScene*>(current(d)); }
Garden* isles_of(dev_shot& d) { return dynamic_cast<Garden*>(current(d)); }
world_base* world_of(dev_shot& d) { return dynamic_cast<world_base*>(current(d)); }

// The plan's one line about what the scene lacks; the plan goes on without it.
void missing(dev_shot& d, const std::string& plan, const std::string& what) {
    d.say(plan + ": " + what + " tidak ada di adegan \"" + (d.scene() ? d.scene()->name() : str("")) +
          "\", langkah itu dilewati");
}

// A point of the scene, or the line that says it is missing.
std::optional<Vec2> point(dev_shot& d, DevScene* sc, const std::string& plan, const std::string& key) {
    if (sc)
        if (auto p = sc->point(key)) return p;
    missing(d, plan, key);
    return std::nullopt;
}

std::optional<Vec2> tile(dev_shot& d, DevScene* sc, const std::string& plan, double ti, double tj) {
    if (sc)
        if (auto p = sc->tile(ti, tj)) return p;
    missing(d, plan, "t2s(" + fmt("%.2f", ti) + ", " + fmt("%.2f", tj) + ")");
    return std::nullopt;
}

void place(dev_shot& d, int frame, const std::optional<Vec2>& p) {
    if (p) d.row(frame, "place", *p);
}

}  // namespace

// ---------------------------------------------------------------------------------
// --tour
// ---------------------------------------------------------------------------------

bool dev_plans::tour(dev_shot& d, DevScene* sc, const DevChoice&) {
    Game.clock_h = 10.0;
    // The quay, the houses' row, the plaza, the shop's side of the street, the
    // east end, the west pier and the north walk, in tiles of the city.
    const double spots[7][2] = {{8.0, 14.0},  {14.0, 7.65}, {22.0, 12.0}, {30.0, 7.65},
                                {36.7, 15.0}, {3.0, 20.5},  {20.0, 5.3}};
    for (int i = 0; i < 7; ++i) {
        place(d, 10 + 30 * i, tile(d, sc, "tour", spots[i][0], spots[i][1]));
        d.row(35 + 30 * i, "shot", "c" + std::to_string(i));
    }
    if (!port_of(d) || port_of(d)->cars.empty()) {
        missing(d, "tour", "cars");
    } else {
        // The first car drives east in its lane; the player stands in that
        // lane five tiles ahead of it. Our depot's roof hides the street at
        // tile 15, so car and player stand eight tiles further east, where
        // the street lies open before the houses.
        constexpr double STAND_TI = 23.0, CAR_TI = STAND_TI - 5.0;
        const double lane = PortScene::CAR_ROWS[0].dir > 0 ? port::CAR_TJ_EAST : port::CAR_TJ_WEST;
        const auto stop = tile(d, sc, "tour", STAND_TI, lane);
        d.row(220, "call", Fn([&d, stop] {
                  if (PortScene* p = port_of(d); p && !p->cars.empty()) p->cars[0].ti = CAR_TI;
                  if (stop)
                      if (DevScene* s = d.scene()) s->place(*stop);
              }));
        d.row(340, "call", Fn([&d] {
                  if (PortScene* p = port_of(d); p && !p->cars.empty())
                      d.say("car_block ti=" + fmt("%.2f", p->cars[0].ti) + " v=" + fmt("%.2f", p->cars[0].v) +
                            " gap=" + fmt("%.2f", STAND_TI - p->cars[0].ti));
              }));
        // Out of the lane, on the pavement beside it.
        place(d, 342, tile(d, sc, "tour", STAND_TI, 7.7));
        d.row(460, "call", Fn([&d] {
                  if (PortScene* p = port_of(d); p && !p->cars.empty())
                      d.say("car_go ti=" + fmt("%.2f", p->cars[0].ti) + " v=" + fmt("%.2f", p->cars[0].v));
              }));
    }
    d.row(341, "shot", str("c_car_stop"));
    d.row(461, "shot", str("c_car_go"));
    d.row(465, "quit", str(""));
    return true;
}

// ---------------------------------------------------------------------------------
// --wx
// ---------------------------------------------------------------------------------

namespace {
// Puts car k at a tile position along its lane; a missing car is said once.
void set_car(dev_shot& d, size_t k, double ti) {
    PortScene* p = port_of(d);
    if (p && k < p->cars.size()) p->cars[k].ti = ti;
    else missing(d, "wx", "car " + std::to_string(k));
}
}  // namespace

bool dev_plans::wx(dev_shot& d, DevScene* sc, const DevChoice&) {
    Game.clock_h = 10.0;
    dev_shot::stage_flags(dev_shot::met_flags());
    Game.goal = 5;
    // In front: on the pavement south of the street, the two eastbound cars
    // just behind and beside the player.
    place(d, 10, tile(d, sc, "wx", 20.0, 7.75));
    d.row(60, "call", Fn([&d] {
              set_car(d, 0, 19.2);
              set_car(d, 1, 20.9);
          }));
    d.row(63, "shot", str("x_car_front"));
    // Behind: on the north pavement, an eastbound and the westbound car in front of the player.
    place(d, 70, tile(d, sc, "wx", 20.0, 5.45));
    d.row(120, "call", Fn([&d] {
              set_car(d, 0, 19.2);
              set_car(d, 2, 20.6);
          }));
    d.row(123, "shot", str("x_car_back"));
    d.row(130, "call", Fn([] { Game.weather = "rain"; }));
    d.row(131, "call", Fn([&d] { d.say("f131 " + std::to_string(Game._tick_ms())); }));
    d.row(250, "shot", str("x_rain_a"));
    d.row(450, "shot", str("x_rain_b"));
    d.row(900, "shot", str("x_rain_c"));
    d.row(901, "call", Fn([&d] {
              d.say("f901 " + std::to_string(Game._tick_ms()) + " " + fmt("%.3f", Game._cloud_k) + " " +
                    fmt("%.3f", Game._rain_k));
              Game.weather = "clear";
          }));
    d.row(1100, "shot", str("x_rain_d"));
    d.row(1700, "shot", str("x_rain_e"));
    d.row(1701, "quit", str(""));
    return true;
}

// ---------------------------------------------------------------------------------
// --cinedbg
// ---------------------------------------------------------------------------------

bool dev_plans::cinedbg(dev_shot& d, DevScene*, const DevChoice&) {
    bool ash = false, talk = false;
    for (const auto& a : d.args()) {
        ash = ash || a == "--ash";
        talk = talk || a == "--talk";
    }
    d.row(10, "call", Fn([&d, ash, talk] {
              if (ash) {
                  Game.goal = 29;
                  Game.flags.insert("erupted");
                  Game.flags.insert("ash");
              }
              if (talk) {
                  if (HudIface* h = Game._hud()) {
                      h->talk("ash_morning");
                      h->_set_menu("");
                  } else {
                      missing(d, "cinedbg", "HUD");
                  }
              }
              if (Game.cinema) Game.cinema->play_now("ch9", {});
              else missing(d, "cinedbg", "film player");
          }));
    for (int k = 0; k < 8; ++k) {
        d.row(40 + 60 * k, "call", Fn([&d] {
                  auto* c = dynamic_cast<Cinema*>(Game.cinema);
                  if (!c) return;
                  std::string line = "CDBG active=" + yes(c->active()) + " cam=" + pt(c->cam());
                  if (world_base* w = world_of(d))
                      line += " campos=" + pt(w->cam.position()) + " screen=" + pt(w->cam.screen_center());
                  else
                      line += " campos=- screen=-";
                  line += " a=" + pt(c->_a) + " b=" + pt(c->_b) + " t=" + fmt("%.2f", c->_t);
                  d.say(line);
              }));
    }
    d.row(600, "quit", str(""));
    return true;
}

// ---------------------------------------------------------------------------------
// --dust
// ---------------------------------------------------------------------------------

bool dev_plans::dust(dev_shot& d, DevScene*, const DevChoice&) {
    // Added to whatever markers there are.
    Game.flags.insert("opening");
    Game.flags.insert("darma");
    const char* acts[4] = {"move_down", "move_left", "move_up", "move_right"};
    for (int i = 0; i < 4; ++i) {
        const int b = 60 + 60 * i;
        d.row(b, "press", str(acts[i]));
        for (int k = 0; k < 3; ++k)
            d.row(b + 22 + 6 * k, "shot", "d_" + str(acts[i]) + "_" + std::to_string(k));
        d.row(b + 44, "release", str(acts[i]));
    }
    d.row(300, "call", Fn([&d] {
              const eng::Monitors m = eng::Monitors::read();
              constexpr int64_t MB = 1048576;
              d.say("MEMPROBE static=" + std::to_string(m.static_bytes / MB) + "MB tex=" +
                    std::to_string(m.texture_bytes / MB) + "MB buf=" + std::to_string(m.buffer_bytes / MB) +
                    "MB vid=" + std::to_string(m.video_bytes / MB) + "MB obj=" + std::to_string(m.objects) +
                    " nodes=" + std::to_string(m.nodes));
          }));
    d.row(320, "call", Fn([] { Game.set_guide("side:mill"); }));
    d.row(420, "shot", str("d_guide_long"));
    d.row(425, "quit", str(""));
    return true;
}

// ---------------------------------------------------------------------------------
// --story
// ---------------------------------------------------------------------------------

namespace {

void taps(dev_shot& d, const char* action, int first, int every, int count) {
    for (int i = 0; i < count; ++i) d.row(first + every * i, "tap", str(action));
}

// Advances that read a dialog to its end: each page takes two, one to show
// the page whole while it types and one to turn it (the last one closes),
// and at eight frames apart every page is still typing when its first comes.
// At least `least`, the count the plan was written for.
int reads(const std::string& key, int least) {
    return std::max(least, 2 * int(Game.dialog(key).pages.size()));
}

void story_port(dev_shot& d, DevScene* sc) {
    Game.clock_h = 10.0;
    Game.goal = 3;
    Game.flags = {"opening", "darma", "sari"};
    Game.money = 3600;
    Game.basket.clear();
    Game.basket_changed.emit();
    d.row(20, "shot", str("j0_marker_to_shop"));
    if (auto shop = point(d, sc, "story", "shop_pt")) d.row(21, "place", *shop + Vec2{0, 6});
    d.row(40, "shot", str("j1_shop_bang"));
    d.row(41, "tap", str("interact"));
    d.row(75, "shot", str("j2_jaya_talk"));
    // MANG UJANG's first words are three pages: six advances, the last in
    // frame 116, and the shop he opens after them is up for the next picture.
    taps(d, "interact", 76, 8, std::min(6, reads("jaya_first", 5)));
    d.row(130, "shot", str("j3_shop_after"));
    d.row(131, "tap", str("pause"));
    d.row(140, "call", Fn([] { Game.goal = 9; }));
    place(d, 140, tile(d, sc, "story", 26.0, 21.5));
    d.row(160, "shot", str("e0_marker_to_depot"));
    place(d, 161, point(d, sc, "story", "sell_pt"));
    d.row(180, "shot", str("e1_pay_prompt"));
    d.row(181, "tap", str("interact"));
    d.row(215, "shot", str("e2_deed_talk"));
    // BU WULAN's three pages over the deed: six advances, the last in frame 256.
    taps(d, "interact", 216, 8, std::min(6, reads("deed_paid", 5)));
    d.row(262, "shot", str("e3_ending_in"));
    d.row(360, "shot", str("e4_ending"));
    d.row(361, "tap", str("interact"));
    d.row(380, "shot", str("e5_after"));
    d.row(381, "quit", str(""));
}

void story_isles(dev_shot& d, DevScene* sc) {
    Game.clock_h = 10.0;
    Game.goal = 0;
    Game.flags.clear();
    Game.tool_lv = 0;
    const Vec2 stand{-18, 6};
    std::optional<Vec2> tree;
    if (sc)
        for (const TreeView& t : sc->trees())
            if (t.hp_max == 3 && sc->can_stand(t.pos + stand)) {
                tree = t.pos;
                break;
            }
    if (!tree) missing(d, "story", "pohon dengan hp_max 3");
    d.row(10, "call", Fn([&d] {
              if (HudIface* h = Game._hud()) h->talk("opening");
              else missing(d, "story", "HUD");
          }));
    d.row(50, "shot", str("s1_opening"));
    // Our opening has three pages: six advances close it before the marker picture.
    taps(d, "interact", 51, 8, std::min(6, reads("opening", 5)));
    d.row(100, "shot", str("s2_marker_darma"));
    if (auto darma = point(d, sc, "story", "darma_pt")) d.row(101, "place", *darma + Vec2{16, 8});
    d.row(120, "shot", str("s3_darma_prompt"));
    d.row(121, "tap", str("interact"));
    d.row(170, "shot", str("s4_intro"));
    // Our PAK DARMA speaks five pages: ten advances, the last in frame 243.
    taps(d, "interact", 171, 8, std::min(11, reads("intro", 9)));
    d.row(260, "shot", str("s5_goal_harvest"));
    d.row(261, "call", Fn([] {
              Game.tool_lv = 2;
              Game.tool_dur = 200;
          }));
    if (tree) d.row(261, "place", *tree + stand);
    d.row(262, "aim", dev_shot::aim_at(18, -6));
    d.row(270, "tap", str("swing"));
    d.row(284, "shot", str("s6_master_a"));
    d.row(288, "shot", str("s6_master_b"));
    d.row(294, "shot", str("s6_master_c"));
    d.row(330, "shot", str("s6_master_d"));
    d.row(380, "shot", str("s7_logs"));
    d.row(381, "quit", str(""));
}

}  // namespace

bool dev_plans::story(dev_shot& d, DevScene* sc, const DevChoice&) {
    if (sc && sc->name() == "Port") story_port(d, sc);
    else story_isles(d, sc);
    return true;
}

// ---------------------------------------------------------------------------------
// --title
// ---------------------------------------------------------------------------------

namespace {

// Where the title's reflection is seen: a beach at the water's edge. The
// first such point of the window x 900-1200, y 300-700 lies on RIMBA's east
// coast in the original layout; ours runs north-south there, with the sea
// beside the player and not below, so the search starts on LINDUNG's long
// south beach west of the pier, and takes any beach of the world after it.
std::optional<Vec2> reflection_spot(Garden& g) {
    auto scan = [&g](int x0, int x1, int y0, int y1) -> std::optional<Vec2> {
        for (int y = y0; y < y1; y += 3)
            for (int x = x0; x < x1; x += 3)
                if (isles_spots::is_beach(g, {double(x), double(y)})) return Vec2{double(x), double(y)};
        return std::nullopt;
    };
    if (auto p = isles_spots::beach_near(g, g.dock + Vec2{-150, -20})) return p;
    return scan(0, g._gw, 0, g._gh);
}

}  // namespace

bool dev_plans::title(dev_shot& d, DevScene*, const DevChoice&) {
    d.row(10, "call", Fn([&d] {
              if (HudIface* h = Game._hud()) h->_set_menu("title");
              else missing(d, "title", "HUD");
          }));
    d.row(50, "shot", str("t1_title"));
    d.row(51, "call", Fn([] {
              if (HudIface* h = Game._hud()) h->_set_menu("");
          }));
    d.row(60, "call", Fn([&d] {
              Garden* g = isles_of(d);
              const std::optional<Vec2> p = g ? reflection_spot(*g) : std::nullopt;
              if (!p) {
                  missing(d, "title", "pantai dengan air dangkal di bawahnya");
                  return;
              }
              if (DevScene* s = d.scene()) s->place(*p);
          }));
    d.row(61, "clock", 10.0);
    d.row(90, "shot", str("t2_reflection"));
    d.row(91, "quit", str(""));
    return true;
}
