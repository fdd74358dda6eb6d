// Progress plans: walkability probes in either scene (--probe), the mill
// workers through a day (--work), replanting and the seedling trade
// (--v29) and the TELUK chapter with the late isles (--v28). The plans of
// the quota, choices and endings (--v212), the seedling box and the elder
// tree (--v215) and the land and level lock (--v210) are in
// dev/progress_story.cpp.
//
// Each stages its state in Game before the first frame and then steps by
// rows; a row that needs the scene looks it up as it runs, since a film or
// a voyage may have changed it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/game.hpp"
#include "dev/dev_plans.hpp"
#include "dev/progress_kit.hpp"
#include "engine/os/rng.hpp"
#include "hud/hud.hpp"
#include "hud/list_menu.hpp"
#include "scenes/garden.hpp"
#include "scenes/garden_systems.hpp"
#include "scenes/isles_volcanoes.hpp"
#include "scenes/port_scene.hpp"
#include "story/cinema.hpp"
#include "world/player.hpp"
#include "seams/cinema_iface.hpp"

using namespace progress;

namespace {

// Turns a literal into a std::string before it becomes a row's argument, so the plan table
// receives a string and not a bare char pointer.
std::string str(const char* s) { return s; }

// The plans of the isles end here when the run started elsewhere.
bool need_isles(dev_shot& d, const DevChoice& c) {
    // On failure the run is marked failed here with its reason, so a plan calling this only has to
    // return false and adds no message of its own.
    if (isles(d)) return true;
    d.fail("dev_shot: the run " + c.run + " needs the isles scene (--scene=garden), and the current scene is not it");
    return false;
}

// Sets just the hour and the weather; flags, goal, money and bag are left to each plan. The isles
// half of the probe skips it, because there every point sets its own hour.
void stage_common(double clock) {
    Game.clock_h = clock;
    Game.weather = "clear";
}

// A full turn in radians, used to split the circle into the sixteen probe directions.
constexpr double TAU = 6.283185307179586;

}  // namespace

// --- walkability probes -----------------------------------------------------------

bool dev_plans::probe(dev_shot& d, DevScene* sc, const DevChoice& c) {
    // The city is tried first, so this half runs without the isles and without looking at sc. Row
    // numbers are absolute frames: point i is visited at 10 + 62i and photographed 60 frames
    // later, so the fourth shot falls on 256 and the quit on 258. Another point in the list would
    // need a later quit.
    if (PortScene* ps = city(d)) {
        stage_common(10.0);
        struct P {
            std::string name;
            eng::Vec2 p;
        };
        // Three points are given in tile coordinates and converted to scene pixels by t2s, while
        // shop_front is a pixel offset from shop_pt and so moves with the shop.
        const std::vector<P> pts = {{"shop", ps->t2s(29.0, 16.0)},
                                    {"shop_front", ps->shop_pt + eng::Vec2{-20, 14}},
                                    {"road", ps->t2s(15.0, 6.5)},
                                    {"truck", ps->t2s(26.5, 20.0)}};
        for (int i = 0; i < int(pts.size()); ++i) {
            // A copy, captured by value below, because the row runs long after this loop and the
            // pts vector are gone.
            const P p = pts[size_t(i)];
            d.row(10 + 62 * i, "call", Fn([&d, p] {
                      PortScene* s = city(d);
                      if (!s) return;
                      teleport(d, p.p);
                      const port::Tile t = s->s2t(p.p);
                      d.say("PROBE port " + p.name + " t=(" + num(t.ti) + ", " + num(t.tj) +
                            ") can_stand=" + yes(s->can_stand(p.p)));
                  }));
            d.row(70 + 62 * i, "shot", "port_" + p.name);
        }
        d.row(258, "quit", str(""));
        return true;
    }
    if (!need_isles(d, c) || !sc) return false;
    Garden* g = isles(d);
    // The bench is an optional that is dereferenced for the first probe point, so this test has to
    // come before the list is built.
    if (!g->bench) {
        d.fail("dev_shot: the run --probe needs the packing bench of the isles, which this scene has not placed");
        return false;
    }
    Game.weather = "clear";
    dev_shot::stage_flags(dev_shot::met_flags());
    Game.goal = 5;
    struct P {
        std::string name;
        eng::Vec2 p;
    };
    std::vector<P> pts = {{"bench", *g->bench + eng::Vec2{0, 14}}};
    // Each pond centre yields two points, 60 pixels to its left and 40 above it: (1756, 922) gives
    // (1696, 922) and (1756, 882). With the bench that makes nine points, so the last shot is on
    // 40 + 32 * 8 = 296, two frames before the quit.
    for (eng::Vec2 pond : {eng::Vec2{1756, 922}, eng::Vec2{1246, 702}, eng::Vec2{1126, 1032}, eng::Vec2{2116, 922}}) {
        pts.push_back({"pond_w", pond + eng::Vec2{-60, 0}});
        pts.push_back({"pond_n", pond + eng::Vec2{0, -40}});
    }
    for (int i = 0; i < int(pts.size()); ++i) {
        const P p = pts[size_t(i)];
        d.row(10 + 32 * i, "call", Fn([&d, p, i] {
                  Garden* s = isles(d);
                  if (!s || !s->player) return;
                  // Even indexes are probed at night and odd ones by day. Since the bench is 0 and
                  // the pond points alternate after it, the pond_w points all get 10.0 and the
                  // bench and pond_n points get 21.0.
                  Game.clock_h = i % 2 == 0 ? 21.0 : 10.0;
                  teleport(d, p.p);
                  std::vector<std::string> blocked;
                  // Sixteen directions, 22.5 degrees apart, are walked outward in six steps of 3
                  // pixels. The vertical part is halved, so the reach is an ellipse: direction 0
                  // ends 18 pixels to the side, direction 4 only 9 pixels down.
                  for (int a = 0; a < 16; ++a) {
                      const double ang = a * TAU / 16;
                      const eng::Vec2 step = eng::Vec2{std::cos(ang), 0.5 * std::sin(ang)} * 3.0;
                      for (int k = 1; k <= 6; ++k) {
                          // The player's own _ok test is asked at each step. The first refusal
                          // records the direction and ends it, so an index appears at most once in
                          // the list however many of its steps are blocked.
                          if (!s->player->_ok(p.p + step * double(k))) {
                              blocked.push_back(std::to_string(a));
                              break;
                          }
                      }
                  }
                  d.say("PROBE " + std::to_string(i) + " " + p.name + " at " + pt(p.p) +
                        " kind=" + std::to_string(s->kind_at(p.p)) + " blocked dirs=" + list(blocked));
              }));
        char name[64];
        // The index keeps the file names apart, since pond_w and pond_n each occur four times: the
        // first pond gives p01_pond_w and p02_pond_n, the second p03_pond_w.
        std::snprintf(name, sizeof name, "p%02d_%s", i, p.name.c_str());
        d.row(40 + 32 * i, "shot", std::string(name));
    }
    d.row(298, "quit", str(""));
    return true;
}

// --- the mill workers through a day -------------------------------------------------

namespace {

// One entry per worker, holding its state and visibility, with the position rounded to whole
// pixels added when places is set, as in "carry@120,340 vis=1.0". A state name too long for the
// buffer is cut short by snprintf, not written past its end.
std::string worker_list(Garden& g, bool places) {
    std::vector<std::string> out;
    for (const IslesMill::Worker& w : g.sys().mill->workers) {
        char buf[96];
        if (places)
            std::snprintf(buf, sizeof buf, "%s@%d,%d vis=%.1f", w.st.c_str(), int(std::lround(w.p.x)),
                          int(std::lround(w.p.y)), w.vis);
        else
            std::snprintf(buf, sizeof buf, "%s vis=%.1f", w.st.c_str(), w.vis);
        out.push_back(buf);
    }
    return list(out);
}

// Logs the hour, the work phase and every worker under a tag, so the lines of one run can be
// compared across the day. Without the isles scene it logs nothing.
void worker_states(dev_shot& d, const std::string& tag) {
    Garden* g = isles(d);
    if (!g) return;
    d.say("WORK " + tag + " jam=" + num(std::round(Game.clock_h * 100) / 100) + " fase=" + Game.work_phase() + " " +
          worker_list(*g, true));
}

// What the rows of the work plan and its routine share. pts is filled once before the rounds;
// arrived and stuck start afresh each round, stuck keeping the worst value seen; stock holds the
// mill's stock from before the night measurement.
struct WorkRun {
    std::vector<eng::Vec2> pts;
    std::vector<bool> arrived;
    double stuck = 0;
    double stock = 0;
};

// Each round sends every worker home with a load from a test point, then
// looks every second for twenty seconds at who has put it down and how long
// anyone stood stuck; the next round starts on the frame after.
DevRoutine work_rounds(dev_shot& d, std::shared_ptr<WorkRun> st) {
    // The routine outlives the row that starts it. st is taken by value, so its frame holds its
    // own share of the run's state, and the scene is looked up anew in each round.
    for (int r = 0; r < 4; ++r) {
        Garden* s = isles(d);
        // Without test points the routine ends here, which also keeps the modulo below from
        // dividing by zero.
        if (!s || st->pts.empty()) co_return;
        // Each round starts at the same hour with the menu closed and input unblocked, so time
        // spent in earlier rounds does not carry the workers into another phase of the day.
        Game.clock_h = 8.0;
        close_menu(d);
        Game.input_block_until = 0;
        {
            // The braces end this reference before the first wait. A reference to the mill kept
            // across a co_await could dangle if the scene changed meanwhile, which is why the loop
            // below fetches the mill again.
            IslesMill& m = *s->sys().mill;
            st->arrived.assign(m.workers.size(), false);
            st->stuck = 0;
            for (size_t i = 0; i < m.workers.size(); ++i) {
                IslesMill::Worker& w = m.workers[i];
                w.tree = -1;
                // Rounds move four points along the list and wrap at its end. With four workers
                // and sixteen points, round 0 uses points 0 to 3, round 1 uses 4 to 7 and round 3
                // uses 12 to 15, so each point is tried once.
                w.p = st->pts[(size_t(4 * r) + i) % st->pts.size()];
                w.st = "carry";
                w.load = 1;
                // The load is recorded twice, on the worker and in Game's cargo, and the two must
                // agree. The cargo is indexed by the worker's own number w.i, not by its place in
                // this list.
                Game.mill_cargo[w.i] = 1;
                m.set_goal(w, m.stand_near(m.work_home()));
            }
        }
        for (int k = 1; k <= 20; ++k) {
            // Twenty waits of 60 frames plus the single one closing the round make 1201 frames.
            // The plan's later rows are placed by that sum, so a change to either wait means
            // moving them too.
            co_await d._wait_frames(60);
            s = isles(d);
            if (!s) co_return;
            IslesMill& m = *s->sys().mill;
            // arrived was sized when the round began, so both lengths are checked in case the
            // number of workers has changed since.
            for (size_t i = 0; i < m.workers.size() && i < st->arrived.size(); ++i) {
                // Once set the mark stays set, so a worker that has put its load down and already
                // carries the next one still counts as arrived.
                if (m.workers[i].st != "carry") st->arrived[i] = true;
                st->stuck = std::max(st->stuck, m.workers[i].stuck);
            }
        }
        // No wait lies between the last lookup of s and its use below, so the pointer is still the
        // current one.
        int n = 0;
        for (bool a : st->arrived) n += a ? 1 : 0;
        d.say("WORK ronde " + std::to_string(r) + " sampai=" + std::to_string(n) + "/" +
              std::to_string(s->sys().mill->workers.size()) + " macet_terlama=" +
              num(std::round(st->stuck * 100) / 100) + "s");
        worker_states(d, "ronde" + std::to_string(r));
        co_await d._wait_frames(1);
    }
}

// One film plays at a time: this one starts as soon as the one before has
// faded out, and after `frames` frames at the latest.
DevRoutine play_when_free(dev_shot& d, std::string film, int frames) {
    // The film's name is taken by value because the routine keeps running after the caller's
    // string is gone. With frames at 40, play_now is called on the 40th frame even if the earlier
    // film is still active.
    for (int k = 0; k < frames && Game.cinema && Game.cinema->active(); ++k) co_await d._wait_frames(1);
    if (Game.cinema) Game.cinema->play_now(film, nullptr);
}

}  // namespace

// Takes the workers through morning, the load rounds, lunch, the afternoon, closing time and night
// to the next morning. The rows set the clock just past a change of phase, leave hundreds of
// frames for the workers to react, then log and photograph them. Rows are absolute frames, so a
// longer step pushes back everything after it.
bool dev_plans::work(dev_shot& d, DevScene* sc, const DevChoice& c) {
    if (!need_isles(d, c) || !sc) return false;
    Garden* g = isles(d);
    if (!g->has_mill()) {
        d.fail("dev_shot: the run --work needs the mill of the isles, which this scene has not placed");
        return false;
    }
    stage_common(7.3);
    dev_shot::stage_flags(dev_shot::mill_flags());
    Game.goal = 15;
    Game.mill_logs = GameCore::MILL_LOGS;
    Game.mill_workers = 4;
    // Copied out of the scene here, so the rows below can use the point without holding a pointer
    // to the garden.
    const eng::Vec2 mill = g->mill_pt;

    // Shared ownership, because the rows and the routine use this state after the function has
    // returned.
    auto st = std::make_shared<WorkRun>();

    d.row(10, "place", mill + eng::Vec2{-70, 50});
    d.row(510, "call", Fn([&d] { worker_states(d, "pagi"); }));
    d.row(511, "shot", str("w1_work"));
    // Builds the test points one frame before the rounds start; the routine gives up at once if
    // the list is still empty.
    d.row(512, "call", Fn([&d, st, mill] {
              Garden* s = isles(d);
              if (!s) return;
              // The palms nearest the mill, then random ground round it, all standable.
              std::vector<std::pair<double, eng::Vec2>> palms;
              for (const TreeRecord& t : s->trees) {
                  const double dist = t.pos.distance_to(mill);
                  if (t.is_palm() && !t.felled && dist <= 380) palms.push_back({dist, t.pos});
              }
              // Nearest first, and palms at equal distance keep their order in the tree list, so
              // the same isles give the same points on every run.
              std::stable_sort(palms.begin(), palms.end(),
                               [](const auto& a, const auto& b) { return a.first < b.first; });
              if (palms.size() > 8) palms.resize(8);
              // Each of the at most eight palms offers a spot to its right and one to its left,
              // which gives sixteen points when all can be stood on. Refused spots are made up by
              // the random fill below.
              for (const auto& [dist, p] : palms) {
                  for (eng::Vec2 off : {eng::Vec2{6, 2}, eng::Vec2{-6, 3}})
                      if (s->can_stand(p + off)) st->pts.push_back(p + off);
              }
              // A fixed seed makes the random points repeat from run to run, so the results of two
              // runs can be compared.
              eng::Rng::global().seed(7);
              // Bounded, so ground without room cannot hold the run forever.
              for (int tries = 0; st->pts.size() < 16 && tries < 20000; ++tries) {
                  const eng::Vec2 p = mill + eng::Vec2{eng::Rng::global().randf_range(-360, 360),
                                                       eng::Rng::global().randf_range(-180, 180)};
                  if (s->can_stand(p)) st->pts.push_back(p);
              }
              d.say("WORK titik uji=" + std::to_string(st->pts.size()));
          }));
    // Four rounds from 513, 1201 frames each, watched by a routine.
    d.row(513, "call", Fn([&d, st] { d.start(work_rounds(d, st)); }));
    // Frame 5317 is 513 + 4 * 1201, the first frame after the four rounds. The open menu is logged
    // before it is closed, and the clock then jumps just past noon with 700 frames to go until the
    // lunch report.
    d.row(5317, "call", Fn([&d] {
              Hud* h = hud(d);
              d.say("WORK menu terbuka=" + (h ? h->menu : std::string()));
              close_menu(d);
              Game.clock_h = 12.05;
          }));
    d.row(6017, "call", Fn([&d] {
              worker_states(d, "siang");
              // The line is logged both as the menu builds it and after Game.t, so the text and
              // its translation can be compared.
              const std::string line = ListMenu::_worker_line(4, 5);
              d.say("WORK menu: " + line + " | " + Game.t(line));
          }));
    d.row(6018, "call", Fn([&d] {
              if (Garden* s = isles(d)) teleport(d, s->sys().mill->worker_slot(1) + eng::Vec2{-30, 20});
          }));
    d.row(6048, "shot", str("w2_lunch"));
    d.row(6049, "clock", 13.02);
    d.row(6449, "call", Fn([&d] { worker_states(d, "masuk lagi"); }));
    d.row(6450, "clock", 17.0);
    d.row(7250, "call", Fn([&d] {
              worker_states(d, "sore");
              d.say("WORK menu: " + Game.t(ListMenu::_worker_line(4, 5)));
          }));
    d.row(7251, "shot", str("w3_off"));
    d.row(7252, "call", Fn([] {
              Game.clock_h = 21.2;
              Game.workers_live = 0;
          }));
    d.row(7552, "call", Fn([&d] { worker_states(d, "malam"); }));
    d.row(7553, "shot", str("w4_night"));
    // Measures what the mill gains while the isles scene is not processing: the stock is noted,
    // the scene disabled and the live-worker value cleared, and the row 60 frames later logs the
    // difference.
    d.row(7554, "call", Fn([&d, st] {
              st->stock = Game.mill_stock;
              if (Garden* s = isles(d)) s->set_process_mode(eng::ProcessMode::Disabled);
              Game.workers_live = 0;
          }));
    d.row(7614, "call", Fn([&d, st] {
              d.say("WORK pasif malam bertambah=" + num(std::round((Game.mill_stock - st->stock) * 100) / 100));
              // The scene must be set running again before the next morning's rows, or their
              // report would show the workers where they were frozen.
              if (Garden* s = isles(d)) s->set_process_mode(eng::ProcessMode::Inherit);
          }));
    // Just before seven, so the clock passes the hour by itself during the 500 frames before the
    // last report.
    d.row(7674, "clock", 6.98);
    d.row(8174, "call", Fn([&d] { worker_states(d, "pagi2"); }));
    d.row(8175, "quit", str(""));
    return true;
}

// --- replanting, the mill nursery, fires and the harbour seedling shop ----------------

bool dev_plans::v29(dev_shot& d, DevScene* sc, const DevChoice& c) {
    if (!need_isles(d, c) || !sc) return false;
    Garden* g0 = isles(d);
    if (!g0->has_mill() || !g0->has_giant) {
        d.fail("dev_shot: the run --v29 needs the mill and the elder tree of the isles, which this scene has not placed");
        return false;
    }
    stage_common(10.0);
    dev_shot::stage_flags(dev_shot::mill_flags());
    Game.goal = 14;
    Game.money = 500;
    Game.tool_lv = 2;
    Game.tool_dur = 200;
    Game.bag_lv = 4;
    Game.mill_logs = GameCore::MILL_LOGS;
    // The bag starts empty on purpose: the first attempt at planting has to be made without a
    // seedling.
    set_bag({});

    // The stump is remembered by its index in the garden's trees, not by pointer, so each use
    // looks it up in the scene of that moment. -1 means that no suitable tree was found.
    struct Run {
        int stump = -1;
    };
    auto st = std::make_shared<Run>();
    // A spot just left of the stump, or the origin when there is no isles scene or no stump. It
    // holds st by value, so the copies stored in the rows stay usable after this function returns.
    auto stump_pt = [&d, st]() -> eng::Vec2 {
        Garden* g = isles(d);
        if (!g || st->stump < 0) return {};
        return g->trees[size_t(st->stump)].pos + eng::Vec2{-14, 6};
    };
    // Unlike d.row, which takes absolute frames, each add counts its frames from the step before,
    // so a step put in the middle shifts all the later ones.
    auto s = d.steps();
    s.add(0, "call", Fn([&d, st, stump_pt] {
              Garden* g = isles(d);
              if (!g) return;
              // Finishes the first unbuilt bridge to RIMBA and stops there. Its count in Game is
              // filled in before the scene's own finishing step runs.
              for (int b = 0; b < int(g->_bridges.size()); ++b) {
                  if (g->_bridges[size_t(b)].isle != "RIMBA" || g->_bridges[size_t(b)].built) continue;
                  Game.bridges["RIMBA"] = 12;
                  g->_finish_bridge(b);
                  break;
              }
              // Takes a standing tree that can be felled and lies more than 120 pixels from the
              // elder tree, so the stump is well apart from it.
              TreeRecord* t = first_tree(*g, [g](const TreeRecord& r) {
                  return r.wana && r.hp_max > 0 && !r.felled && r.v != 7 && r.pos.distance_to(g->giant) > 120;
              });
              if (t) {
                  st->stump = t->idx;
                  g->_make_stump(*t);
                  g->_remember_tree(*t);
              }
              d.say("V29 mill_fixed=" + yes(Game.mill_fixed()) + " quest point (tanpa bibit, tanpa tandan)=" +
                    pt(g->quest_point()) + " dock=" + pt(g->dock));
              if (t) teleport(d, stump_pt());
              Game.input_block_until = 0;
          }));
    s.add(40, "shot", str("r01_need_seed"));
    s.add(1, "call", Fn([&d] {
              // The player has stood at the stump for some 40 frames before the site is used, and
              // the planted count is logged right after the attempt.
              if (Garden* g = isles(d)) g->_use_site();
              d.say("V29 tanam tanpa bibit: planted=" + std::to_string(Game.stats.get("planted")));
          }));
    s.add(20, "shot", str("r02_no_seed_float"));
    s.add(1, "call", Fn([&d] {
              Garden* g = isles(d);
              if (!g) return;
              set_bag({"box_ffb", "ffb", "log"});
              d.say("V29 quest point (ada tandan)=" + pt(g->quest_point()) + " mill_pt=" + pt(g->mill_pt));
              teleport(d, g->mill_pt + eng::Vec2{0, 10});
              if (Hud* h = hud(d)) h->open_mill();
          }));
    s.add(30, "shot", str("r03_mill_nursery"));
    s.add(1, "call", Fn([&d] {
              // Each call is stored before the log line is built, because the bag and counts in
              // that line must be read after the call, and the operands of one expression have no
              // fixed order. The second call shows how the nursery answers once the first has used
              // its share of the bag.
              const std::string a = Game.mill_seedling();
              d.say("V29 semai: '" + a + "' tas=" + bag() + " bibit=" + std::to_string(Game.count_units("seed")) +
                    " tandan=" + std::to_string(Game.count_units("ffb")));
              const std::string b = Game.mill_seedling();
              d.say("V29 semai kedua: '" + b + "' tas=" + bag());
          }));
    s.add(20, "shot", str("r04_mill_after"));
    s.add(1, "call", Fn([&d, stump_pt] {
              close_menu(d);
              // The seedling is added to whatever the nursery steps left instead of replacing the
              // bag. Pushing straight into the basket tells no one, so the change signal is sent
              // by hand.
              Game.basket.push_back("seed");
              Game.basket_changed.emit();
              teleport(d, stump_pt());
              Game.input_block_until = 0;
          }));
    s.add(40, "shot", str("r05_plant_prompt"));
    s.add(1, "call", Fn([&d] {
              if (Garden* g = isles(d)) g->_use_site();
              const GameCore::Prog p = Game.goal_prog(14);
              d.say("V29 tanam: planted=" + std::to_string(Game.stats.get("planted")) + " bibit sisa=" +
                    std::to_string(Game.count_units("seed")) + " goal_prog=[" + std::to_string(p.have) + ", " +
                    std::to_string(p.need) + "] harm=" + std::to_string(Game.harm()));
          }));
    s.add(20, "shot", str("r06_planted_banner"));
    s.add(1, "call", Fn([&d] {
              set_bag({"ffb", "seed", "log", "box_seed"});
              std::string prices;
              // Three sales from a bag of four entries, loose seedling and box of seedlings among
              // them; the log then shows what was left and whether any of it still counts as
              // sellable.
              for (int i = 0; i < 3; ++i) prices += (i ? " " : "") + std::to_string(Game.sell_one());
              d.say("V29 jual: " + prices + " sisa=" + bag() + " bisa dijual=" + yes(Game.has_sellable()) +
                    " nilai=" + std::to_string(Game.basket_value()));
              // With nothing but a box in the bag, a single seedling can only come out of that
              // box, so the log shows what remains after taking one.
              set_bag({"box_seed"});
              const bool took = Game.take_units("seed", 1);
              d.say("V29 tanam dari peti: " + yes(took) + " tas=" + bag());
              set_bag({});
          }));
    s.add(1, "call", Fn([&d] {
              Garden* g = isles(d);
              if (!g) return;
              Game.goal = 15;
              // One fire is set far off, between 450 and 900 pixels from home, and one close by,
              // so the arrows for both distances appear in one picture.
              TreeRecord* far = first_tree(*g, [g](const TreeRecord& r) {
                  const double dist = r.pos.distance_to(g->home_pt);
                  return !r.felled && r.isle == "LINDUNG" && dist > 450 && dist < 900;
              });
              TreeRecord* near = nullptr;
              for (TreeRecord& r : g->trees) {
                  const double dist = r.pos.distance_to(g->home_pt);
                  // Trees within 80 pixels of home are passed over, so the fire does not start
                  // right beside the player. Of the rest the nearest wins, and the earlier record
                  // on a tie.
                  if (r.felled || dist <= 80) continue;
                  if (!near || dist < near->pos.distance_to(g->home_pt)) near = &r;
              }
              if (far) g->_ignite(*far);
              if (near) g->_ignite(*near);
              teleport(d, g->home_pt + eng::Vec2{20, 30});
              d.say("V29 api jauh arah=" + (far ? g->_dir_name(far->pos) : std::string("none")) +
                    " dekat arah=" + (near ? g->_dir_name(near->pos) : std::string("none")));
          }));
    s.add(40, "shot", str("r07_fire_arrows"));
    s.add(1, "tap", str("map"));
    s.add(30, "shot", str("r08_map_fires"));
    s.add(1, "tap", str("map"));
    s.add(5, "call", Fn([&d] {
              Garden* g = isles(d);
              if (!g) return;
              // burning() gives indexes into the garden's trees. The fires are put out before the
              // voyage to the city that follows.
              for (int i : g->sys().fire->burning()) g->_douse(g->trees[size_t(i)], false);
          }));
    s.add(10, "call", Fn([] { Game.travel(GameCore::SCENE_PORT); }));
    s.add(120, "call", Fn([&d] {
              // The 120 frames after the travel call leave time for the scene to change. Hour and
              // money are then set again, so the shop is tested from a known 100.
              Game.clock_h = 10.0;
              Game.money = 100;
              if (Hud* h = hud(d)) h->_set_menu("shop");
          }));
    s.add(30, "shot", str("r09_shop_seedling"));
    s.add(1, "call", Fn([&d] {
              std::string answers;
              // Each answer is put in quotes so that an empty one still shows in the log, as ''.
              for (int i = 0; i < 6; ++i) answers += (i ? " " : "") + std::string("'") + Game.buy_seed() + "'";
              d.say("V29 beli 6 bibit (uang 100): " + answers + " uang=" + std::to_string(Game.money) +
                    " bibit=" + std::to_string(Game.count_units("seed")));
              PortScene* p = city(d);
              d.say("V29 quest point kota (punya bibit)=" + (p ? pt(p->quest_point()) : std::string("none")) +
                    " shop=" + (p ? pt(p->shop_pt) : std::string("none")));
          }));
    s.add(20, "shot", str("r10_shop_after"));
    s.add(1, "quit", str(""));
    return true;
}

// --- the TELUK chapter and the late isles ---------------------------------------------

bool dev_plans::v28(dev_shot& d, DevScene* sc, const DevChoice& c) {
    if (!need_isles(d, c) || !sc) return false;
    Garden* g0 = isles(d);
    // bridge_of gives -1 when no record names the isle, so the plan stops here before later steps
    // count on a bridge that is not there.
    if (!g0->has_mill() || bridge_of(*g0, "TELUK") < 0) {
        d.fail("dev_shot: the run --v28 needs the mill and the bridge to TELUK, which this scene has not placed");
        return false;
    }
    stage_common(10.0);
    dev_shot::stage_flags(dev_shot::contract_flags(), "deed");
    Game.goal = GameCore::G_TELUK;
    // The needed level is read from the chapter of the goal set just above, so the goal must come
    // first. Earnings are derived from that level, so a changed chapter level carries over into
    // this plan.
    const int need_lv = GameCore::CHAPTER_LEVEL[size_t(GameCore::chapter_of(Game.goal))];
    Game.stats["earned"] = 4 * GameCore::xp_need(need_lv - 1);
    Game.money = 5000;
    Game.tool_lv = 2;
    Game.tool_dur = 200;
    Game.bag_lv = int(GameCore::BAGS.size()) - 1;
    Game.stats["contract_day"] = 1;
    Game.day = 23;
    {
        // 60 + 25 + 15 makes a bag of 100 entries, for the pictures of a full HUD and bag menu.
        std::vector<std::string> b(60, "ffb");
        b.insert(b.end(), 25, "log");
        b.insert(b.end(), 15, "pine");
        set_bag(b);
    }

    auto s = d.steps();
    // The survey of what the isles hold.
    s.add(0, "call", Fn([&d] {
              Garden* g = isles(d);
              if (!g) return;
              std::vector<std::string> br;
              // The gap cells live with the bridges' system, in the same order.
              const auto& recs = g->sys().bridges->bridges;
              for (size_t i = 0; i < g->_bridges.size(); ++i) {
                  const BridgeRecord& r = g->_bridges[i];
                  const size_t cells = i < recs.size() ? recs[i].gap.size() : r.gap.size();
                  br.push_back("[" + r.isle + ", " + yes(r.built) + ", " + std::to_string(cells) + ", " +
                               whole(r.mid) + "]");
              }
              d.say("V28 jembatan: " + list(br));
              std::vector<std::string> npcs;
              for (const RegionSpot& n : g->_rnpc)
                  npcs.push_back(n.id + " " + whole(n.pt) + " " + n.isle + " " + g->isle_name(n.pt));
              d.say("V28 npc: " + list(npcs));
              std::map<std::string, int> per;
              for (const TreeRecord& t : g->trees) {
                  // Palms are counted apart from other trees, and non-palms with v below 4 are
                  // left out. The keys join isle and kind, as in "LINDUNG_palm", and the map keeps
                  // the log in alphabetical order.
                  if (t.is_palm()) ++per[t.isle + "_palm"];
                  else if (t.v >= 4) ++per[t.isle + "_tree"];
              }
              std::vector<std::string> counts;
              for (const auto& [k, n] : per) counts.push_back(k + "=" + std::to_string(n));
              d.say("V28 pohon per pulau: " + list(counts));
              d.say("V28 goals=" + std::to_string(GameCore::GOALS.size()) + " bab=" +
                    std::to_string(GameCore::CHAPTERS.size()) + " bag cap=" + std::to_string(Game.bag_cap()));
              teleport(d, g->home_pt + eng::Vec2{30, 30});
              Game.input_block_until = 0;
          }));
    s.add(30, "shot", str("q01_hud_bag100"));
    s.add(1, "tap", str("bag"));
    s.add(25, "shot", str("q02_bag_menu"));
    s.add(1, "tap", str("bag"));
    // A bridge still locked by the story, then TELUK's mended with logs.
    s.add(10, "call", Fn([&d] {
              if (Garden* g = isles(d))
                  if (auto p = gap_approach(*g, "PESISIR")) teleport(d, *p);
          }));
    s.add(30, "shot", str("q03_bridge_locked"));
    s.add(1, "call", Fn([&d] {
              Garden* g = isles(d);
              if (!g) return;
              // The site's kind is copied before the site is used, since using it may change what
              // the garden holds as its current site.
              const std::string kind = g->_site.k;
              g->_use_site();
              // Looked up with find, because indexing the map would create an entry for PESISIR
              // and so change the state being reported.
              auto it = Game.bridges.find("PESISIR");
              d.say("V28 jembatan terkunci: site=" + kind + " kayu PESISIR=" +
                    std::to_string(it == Game.bridges.end() ? 0 : it->second));
          }));
    s.add(10, "call", Fn([&d] {
              Garden* g = isles(d);
              if (!g) return;
              set_bag(std::vector<std::string>(20, "log"));
              if (auto p = gap_approach(*g, "TELUK")) teleport(d, *p);
              Game.input_block_until = 0;
          }));
    s.add(20, "call", Fn([&d] {
              if (Garden* g = isles(d)) g->_use_site();
              d.say("V28 karang: jadi=" + yes(Game.bridge_done("TELUK")) + " goal=" + std::to_string(Game.goal));
          }));
    // PAK BAHAR.
    s.add(60, "call", Fn([&d] {
              // npc_point falls back to home for a person who is not placed, so the player then
              // lands near home and the picture shows it.
              if (Garden* g = isles(d)) teleport(d, npc_point(*g, "bahar") + eng::Vec2{-20, 8});
          }));
    s.add(40, "shot", str("q04_bahar_prompt"));
    s.add(1, "call", Fn([&d] {
              if (Garden* g = isles(d)) g->_use_site();
          }));
    s.add(100, "shot", str("q05_bahar_talk"));
    s.add(1, "call", Fn([&d] {
              // The conversation is closed first; then the choice and the flag are set directly
              // instead of by pressing through the dialog, so the outcome does not depend on its
              // timing.
              close_menu(d);
              Game.set_choice("karang", "gold");
              Game.set_flag("m_bahar");
              auto it = Game.marks.find("19");
              d.say("V28 setelah bahar: goal=" + std::to_string(Game.goal) +
                    " mark19=" + std::to_string(it == Game.marks.end() ? -1 : it->second));
          }));
    // One felling on TELUK, and seven more counted.
    s.add(5, "call", Fn([&d] {
              Garden* g = isles(d);
              if (!g) return;
              set_bag({});
              TreeRecord* t =
                  first_tree(*g, [](const TreeRecord& r) { return r.isle == "TELUK" && r.hp_max > 0 && !r.felled; });
              if (!t) return;
              // With one point of health left, a single swing is enough to fell the tree.
              t->hp = 1;
              teleport(d, t->pos + eng::Vec2{-26, 6});
              Game.input_block_until = 0;
          }));
    // The exact reverse of the offset (-26, 6) at which the player was put, so the swing points at
    // the tree. Move one and the other must follow.
    s.add(2, "aim", dev_shot::aim_at(26, -6));
    s.add(14, "tap", str("swing"));
    s.add(60, "call", Fn([&d] {
              const GameCore::Prog p = Game.goal_prog(Game.goal);
              d.say("V28 f_TELUK=" + std::to_string(Game.stats.get("f_TELUK")) + " prog=[" + std::to_string(p.have) +
                    ", " + std::to_string(p.need) + "]");
              // The felling just made plus these seven give eight. The count is written directly,
              // so the goals have to be checked by an explicit call.
              Game.stats["f_TELUK"] += 7;
              Game.check_goals();
              d.say("V28 setelah 8 tebangan Karang: goal=" + std::to_string(Game.goal) + " (harus 20)");
              // Most lines here only report, but this step fails the run unless the bridge is done
              // and the goal has moved on to G_PESISIR.
              if (!Game.bridge_done("TELUK") || Game.goal != GameCore::G_PESISIR) {
                  d.fail("V28: Karang bridge or chapter progression failed");
                  return;
              }
              Game.dev_aim.reset();
          }));
    // KAKEK GUNTUR and the volcanoes.
    s.add(5, "call", Fn([&d] {
              // From here on the goal is set by hand before each stop, so a scene can be shown
              // without playing the goals in between.
              Game.goal = 27;
              if (Garden* g = isles(d)) teleport(d, npc_point(*g, "guntur") + eng::Vec2{-24, 10});
          }));
    s.add(60, "shot", str("q06_volcano_day"));
    s.add(1, "clock", 21.0);
    s.add(40, "shot", str("q07_volcano_night"));
    s.add(1, "clock", 10.0);
    s.add(1, "call", Fn([&d] {
              if (Garden* g = isles(d)) g->_use_site();
          }));
    s.add(100, "shot", str("q08_guntur_talk"));
    s.add(1, "call", Fn([&d] {
              close_menu(d);
              teleport(d, IslesVolcanoes::VOLC.at("CADAS") + eng::Vec2{-110, 40});
          }));
    s.add(40, "shot", str("q09_batu_dormant"));
    s.add(1, "call", Fn([&d] {
              Game.goal = 21;
              if (Garden* g = isles(d)) teleport(d, npc_point(*g, "laras") + eng::Vec2{-22, 10});
          }));
    s.add(40, "shot", str("q10_laras"));
    s.add(1, "call", Fn([&d] {
              Game.goal = 24;
              if (Garden* g = isles(d)) teleport(d, npc_point(*g, "rawa") + eng::Vec2{-22, 10});
          }));
    s.add(40, "shot", str("q11_rawa"));
    // The peat fire of RAWA.
    s.add(1, "call", Fn([&d] {
              Game.goal = 25;
              // Set to zero together with the goal, with 420 frames left before the picture for
              // the fire to appear.
              if (Garden* g = isles(d)) g->sys().fire->gam_cd = 0;
              Game.input_block_until = 0;
          }));
    s.add(420, "shot", str("q12_gambut_fire"));
    s.add(1, "call", Fn([&d] {
              Garden* g = isles(d);
              if (!g) return;
              d.say("V28 api gambut menyala=" + std::to_string(g->sys().fire->burning().size()) +
                    " quest point=" + pt(g->quest_point()));
          }));
    // The swing combo on a LINDUNG tree.
    s.add(5, "call", Fn([&d] {
              Garden* g = isles(d);
              if (!g) return;
              Game.goal = 13;
              TreeRecord* t = first_tree(*g, [g](const TreeRecord& r) {
                  return r.v >= 4 && !r.felled && r.isle == "LINDUNG" && r.pos.distance_to(g->home_pt) > 100;
              });
              if (t) teleport(d, t->pos + eng::Vec2{-30, 6});
              Game.input_block_until = 0;
          }));
    s.add(3, "aim", dev_shot::aim_at(30, -6));
    // The three swings come 14 and 16 frames apart, with a picture between them. The spacing is
    // what makes them a combo, so a step added here must not widen it.
    s.add(20, "tap", str("swing"));   // 1202
    s.add(7, "shot", str("q13_combo1"));
    s.add(7, "tap", str("swing"));    // 1216
    s.add(7, "shot", str("q14_combo2"));
    s.add(9, "tap", str("swing"));    // 1232
    s.add(9, "shot", str("q15_combo3"));
    s.add(30, "aim", PlanArg{});
    // The mill with three workers.
    s.add(5, "call", Fn([&d] {
              // The mill repaired: all its wood in and its running mark.
              Game.mill_logs = GameCore::MILL_LOGS;
              Game.flags.insert("mill");
              Game.mill_workers = 3;
              // Starting from an empty stock, the amount logged after the 900 frames is what came
              // in during that time.
              Game.mill_stock = 0;
              if (Garden* g = isles(d)) teleport(d, g->mill_pt + eng::Vec2{-60, 40});
          }));
    s.add(900, "shot", str("q16_workers"));
    s.add(1, "call", Fn([&d] {
              d.say("V28 pekerja: stok=" + num(Game.mill_stock) + " yard=" + std::to_string(Game.stats.get("yard")));
          }));
    // The ripening hint, the morning news, the ash of the last chapter.
    s.add(1, "call", Fn([&d] {
              if (Garden* g = isles(d)) teleport(d, g->home_pt + eng::Vec2{60, 40});
          }));
    s.add(40, "shot", str("q17_ripen_hint"));
    s.add(1, "call", Fn([] {
              // The goal is set before news_today is called, and the signal is sent by hand so
              // that the news shows without waiting for a morning.
              Game.goal = GameCore::G_PESISIR;
              Game.morning_news.emit(Game.news_today());
          }));
    s.add(30, "shot", str("q18_news"));
    s.add(1, "call", Fn([&d] {
              Game.goal = GameCore::G_DRY;
              Game.flags.insert("erupted");
              Game.flags.insert("ash");
              if (Garden* g = isles(d)) teleport(d, g->home_pt + eng::Vec2{20, 30});
          }));
    s.add(200, "shot", str("q19_ash"));
    s.add(1, "call", Fn([] { Game.input_block_until = 0; }));
    s.add(1, "tap", str("quests"));
    s.add(30, "shot", str("q20_quests_ch10"));
    s.add(1, "tap", str("quests"));
    // Two films, played at once.
    s.add(10, "call", Fn([] {
              if (Game.cinema) Game.cinema->play_now("ch9", nullptr);
          }));
    s.add(70, "shot", str("q21_cine_title"));
    s.add(200, "shot", str("q22_cine_caption"));
    s.add(300, "shot", str("q23_cine_shot2"));
    // Our films wait on their goal card for a press at the end, and one film
    // plays at a time: after its line the first is ended as a press would end
    // it, and the second starts as soon as the first has faded out.
    s.add(300, "call", Fn([&d] {
              d.say("V28 film aktif=" + yes(Game.cinema && Game.cinema->active()));
              // _finish belongs to Cinema and not to the interface Game holds, hence the cast. It
              // yields null for a null pointer or another type, so one test covers both.
              if (auto* c = dynamic_cast<Cinema*>(Game.cinema); c && c->active()) c->_finish();
          }));
    s.add(10, "call", Fn([&d] { d.start(play_when_free(d, "ch6", 40)); }));
    s.add(380, "shot", str("q24_cine_karang"));
    s.add(420, "shot", str("q25_cine_karang_late"));
    s.add(500, "call", Fn([&d] {
              // The scene is fetched again because the films may have changed it, and its name is
              // read only when there is one.
              DevScene* cur = d.scene();
              d.say("V28 film selesai aktif=" + yes(Game.cinema && Game.cinema->active()) +
                    " adegan=" + (cur ? cur->name() : std::string()));
              if (auto* c = dynamic_cast<Cinema*>(Game.cinema); c && c->active()) c->_finish();
          }));
    s.add(30, "shot", str("q26_after_film"));
    s.add(1, "quit", str(""));
    return true;
}
