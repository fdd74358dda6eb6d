// Progress plans of the story's later stretch: the delivery quota, the
// region choices, the endings and the recovery season (--v212); the
// seedling box, the elder tree and its seed, judged as it goes (--v215);
// and a mended bridge, a fire, planting, land health, the level lock and
// the workers' hours (--v210).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/game.hpp"
#include "dev/dev_plans.hpp"
#include "dev/progress_kit.hpp"
#include "hud/backpack.hpp"
#include "hud/hud.hpp"
#include "hud/list_menu.hpp"
#include "hud/report_screen.hpp"
#include "hud/talents_screen.hpp"
#include "scenes/garden.hpp"
#include "scenes/garden_systems.hpp"
#include "world/player.hpp"
#include "seams/cinema_iface.hpp"

using namespace progress;

namespace {

// Turns a literal into a std::string, so the value given to a shot, press, release or quit step
// has that type and not const char*.
std::string str(const char* s) { return s; }

// Guards the three plans. A plan that gets false here must return before it touches Game, so a run
// started in the wrong scene stages nothing and leaves the reason, with the run's own name in it,
// in d.fail.
bool need_isles(dev_shot& d, const DevChoice& c) {
    if (isles(d)) return true;
    d.fail("dev_shot: the run " + c.run + " needs the isles scene (--scene=garden), and the current scene is not it");
    return false;
}

// Formats up to three ints. A format that uses fewer is fine, since printf ignores surplus
// arguments, but a fourth %d or a non-int specifier would read something that was not passed. Text
// beyond 159 characters is cut.
std::string fmt(const char* f, int a, int b = 0, int c = 0) {
    char buf[160];
    std::snprintf(buf, sizeof buf, f, a, b, c);
    return buf;
}

// The player exactly at p, drawn there unrounded, the camera on it at once.
void put_exact(Garden& g, eng::Vec2 p) {
    // The order matters: place_player runs first and the two direct writes come after it, so p
    // wins over whatever place_player left in pos_f and position. The caller must make sure that
    // g.player exists, as it is dereferenced without a test.
    g.place_player(p);
    g.player->pos_f = p;
    g.player->position = p;
}

}  // namespace

// --- the seedling box, the elder tree and its seed, with checks ----------------------

bool dev_plans::v215(dev_shot& d, DevScene* sc, const DevChoice& c) {
    if (!need_isles(d, c) || !sc) return false;
    Game.no_quit = true;
    Game.clock_h = 10.0;
    Game.weather = "clear";
    dev_shot::stage_flags(dev_shot::mill_flags());
    Game.goal = 11;
    Game.tool_lv = 2;
    Game.tool_dur = 900;
    Game.bag_lv = 0;

    // all_ok starts true and can only be turned false, so one failed check decides the final line.
    // harm0 and rimba0 hold the land's state from just before the seed is planted, to be compared
    // with the state just after.
    struct Run {
        bool all_ok = true;
        int harm0 = 0, rimba0 = 0;
    };
    // The steps keep copies of this pointer, so the record outlives this function's return and is
    // shared between steps. A plain local captured by reference would dangle by then.
    auto st = std::make_shared<Run>();
    // Logs each result under a fixed prefix and goes on after a failure, so one run reports all
    // its results. A failure is kept in all_ok for the closing line.
    auto check = [&d, st](const std::string& name, bool cond) {
        d.say(std::string("V215 ") + (cond ? "OK  " : "GAGAL ") + name);
        if (!cond) st->all_ok = false;
    };
    // Counts basket slots whose id matches exactly, unlike Game.count_units, which also looks into
    // boxes: a bag holding one untouched box_seed gives 1 for "box_seed" here, while
    // count_units("seed") is expected to give 5.
    auto count_of = [](const std::string& id) {
        return int(std::count(Game.basket.begin(), Game.basket.end(), id));
    };

    auto s = d.steps();
    s.add(0, "call", Fn([check, count_of] {
              const int cap = Game.bag_cap();
              // Fills the bag to the last slot with one box of seedlings and ffb as ballast. With
              // a capacity of 8 that is one box and seven ffb. The full bag is the point: the
              // checks below ask whether seedlings can still be taken out of the box.
              std::vector<std::string> b = {"box_seed"};
              while (int(b.size()) < cap) b.push_back("ffb");
              // seed_used counts the seedlings already gone from the opened box and lives in Game,
              // not in the box. It is cleared before the bag is staged, as a leftover 2 would make
              // a new box count as three seedlings instead of five.
              Game.seed_used = 0;
              set_bag(b);
              check(fmt("tas penuh %d/%d, bibit=%d", int(Game.basket.size()), cap, Game.count_units("seed")),
                    Game.basket_full() && Game.count_units("seed") == 5);
              // Taking a seedling from the box leaves the box in its slot, so even a full bag
              // should need no slot freed: the answer expected is 0.
              check("tidak minta kosongkan slot", Game.slots_needed_after_take("seed", 1) == 0);
              check("tanam 1 dari peti", Game.take_units("seed", 1));
              check("sisa 4, peti tetap 1 slot", Game.count_units("seed") == 4 && int(Game.basket.size()) == cap &&
                                                      Game.seed_used == 1);
              // Trace of the box: the first take left 4 seedlings with seed_used at 1, and these
              // three leave 1. The results of the takes are not tested here, as the count checked
              // next would show a refused one.
              for (int i = 0; i < 3; ++i) Game.take_units("seed", 1);
              check("sisa 1", Game.count_units("seed") == 1 && Game.seed_box_left() == 1);
              const bool last = Game.take_units("seed", 1);
              // The last seedling must take the box with it: its slot is freed, leaving capacity
              // less one, and seed_used returns to 0. Were it left standing, the next box to be
              // put in the bag would start partly used.
              check("bibit terakhir: peti hilang, slot bebas", last && count_of("box_seed") == 0 &&
                                                                    Game.seed_used == 0 &&
                                                                    int(Game.basket.size()) == cap - 1);
              check("tanpa bibit ditolak", !Game.take_units("seed", 1));

              Game.seed_used = 0;
              // Two boxes hold ten seedlings, and taking two leaves one whole box and one opened
              // box of three. Removing both slots should therefore yield four items: one box_seed
              // and three loose seeds. Five loose seeds would mean that the two already used had
              // come back.
              set_bag({"box_seed", "box_seed"});
              Game.take_units("seed", 2);
              const std::vector<ItemId> out = Game.take_items({0, 1});
              const auto n_of = [&out](const char* id) { return int(std::count(out.begin(), out.end(), id)); };
              check(fmt("buang peti terbuka = sisa isinya saja (%d)", int(out.size())),
                    n_of("box_seed") == 1 && n_of("seed") == 3 && int(out.size()) == 4 && Game.seed_used == 0);

              // A box with two seedlings used must unpack into three loose ones, 5 - 2, and clear
              // seed_used, since no opened box remains for it to describe.
              Game.seed_used = 2;
              set_bag({"box_seed"});
              Game.unpack_items();
              check("buka peti terbuka = 3 bibit",
                    count_of("seed") == 3 && int(Game.basket.size()) == 3 && Game.seed_used == 0);
              set_bag({});
              Game.save_game();
          }));
    s.add(5, "call", Fn([&d, check] {
              Garden* g = isles(d);
              if (!g) return;
              d.say("V215 giant=" + pt(g->giant) + " hp=" + std::to_string(g->sys().elder->hp));
              // A missing elder tree is recorded as a failed check here. The later steps that need
              // the tree just return without a word, so this line is what makes the closing
              // verdict fail instead of passing on checks that did not run.
              if (!g->has_giant) {
                  check("pohon tetua ada", false);
                  return;
              }
              put_exact(*g, g->giant + eng::Vec2{-30, 14});
          }));
    s.add(30, "shot", str("v215_giant_before"));
    s.add(2, "call", Fn([&d, check] {
              Garden* g = isles(d);
              if (!g || !g->has_giant || !g->player) return;
              const eng::Vec2 from = g->player->pos_f;
              // The vertical distance is doubled before the angle is taken. From the spot chosen
              // above the tree lies 30 across and -14 along y, so the aim is atan2(-28, 30), about
              // -43 degrees, where the undoubled distances would give about -25.
              const double aim = std::atan2(2 * (g->giant.y - from.y), g->giant.x - from.x);
              // Stamina is set to exactly 100 before the first strike, so that what is missing
              // afterwards is the cost of that one strike. The check asks for at least GIANT_STAM
              // to be gone, with 0.01 allowed for rounding.
              g->player->stamina = 100;
              g->_hit_giant(from, aim, Game.chop_power());
              int strikes = 1;
              const double spent = 100 - g->player->stamina;
              char buf[64];
              std::snprintf(buf, sizeof buf, "tenaga terkuras %.0f", spent);
              check(buf, g->player->stamina <= 100 - IslesElder::GIANT_STAM + 0.01);
              // Stamina is refilled before each strike, so tiredness plays no part in the count,
              // which starts at 1 for the strike above. The loop ends when the elder flag appears
              // or at 400 strikes, so a tree that does not fall ends in a failed check and not in
              // an endless loop.
              while (!Game.has_flag("elder") && strikes < 400) {
                  g->player->stamina = 100;
                  g->_hit_giant(from, aim, Game.chop_power());
                  ++strikes;
              }
              d.say("V215 pukulan sampai tumbang=" + std::to_string(strikes) +
                    " daya=" + std::to_string(Game.chop_power()));
              check(fmt("butuh banyak pukulan (%d)", strikes), strikes >= 20);
              check("tumbang", Game.has_flag("elder"));
          }));
    s.add(150, "shot", str("v215_giant_fell"));
    // Thirty picks of whatever lies in reach, twice: the seed among the ironwood.
    auto pick_round = [&d] {
        Garden* g = isles(d);
        if (!g) return;
        for (int i = 0; i < 30; ++i) {
            // The site is worked out again before each use, because a pick changes what lies in
            // reach. Sites of another kind are left alone, so the round cannot set off a planting
            // or a talk by accident. The limit of 30 ends the round even if things remain.
            g->_update_sites(0.016);
            if (g->_site.k == "pick") g->_use_site();
        }
    };
    s.add(2, "call", Fn([&d, check, pick_round] {
              Garden* g = isles(d);
              if (!g || !g->has_giant) return;
              // The seed is counted on the ground before anything is picked up, so a wrong number
              // points to the felling and not to the picking.
              int seeds = 0;
              for (const GroundItem& it : Game.ground) seeds += it.id == "eseed" ? 1 : 0;
              check(fmt("biji tetua jatuh (%d)", seeds), seeds == 1);
              // The last entry of BAGS is the highest bag level. With the bag emptied as well, the
              // ironwood lying around is less likely to use up the room before the seed is
              // reached.
              Game.bag_lv = int(GameCore::BAGS.size()) - 1;
              set_bag({});
              put_exact(*g, g->giant + eng::Vec2{0, 14});
              pick_round();
          }));
    s.add(90, "call", Fn(pick_round));
    s.add(90, "shot", str("v215_picked"));
    s.add(2, "call", Fn([&d, st, check] {
              Garden* g = isles(d);
              if (!g || !g->has_giant) return;
              // Both figures must be read before _use_site plants the seed, or there is nothing to
              // compare with. Harm has to drop strictly, while the health of RIMBA may stay as it
              // was, because it must merely not fall.
              st->harm0 = Game.harm();
              st->rimba0 = Game.isle_health("RIMBA");
              d.say("V215 tas=" + bag());
              check("biji tetua terpungut", Game.count_units("eseed") == 1);
              check("biji tetua tidak bisa dijual", !GameCore::sellable("eseed"));
              // The site is refreshed once more, as the one left by the last pick was found before
              // that pick took effect. _use_site then acts on whatever _site holds, even if the
              // check on its kind has failed.
              g->_update_sites(0.016);
              check("tempat tanam biji tetua aktif (" + g->_site.k + ")", g->_site.k == "eseed");
              g->_use_site();
              check("tunas tetua tumbuh", Game.has_flag("elder_sprout") && Game.count_units("eseed") == 0);
              const int harm1 = Game.harm(), rimba1 = Game.isle_health("RIMBA");
              d.say("V215 harm " + std::to_string(st->harm0) + " -> " + std::to_string(harm1) + "  RIMBA " +
                    std::to_string(st->rimba0) + " -> " + std::to_string(rimba1));
              check("kerusakan berkurang", harm1 < st->harm0 && rimba1 >= st->rimba0);
          }));
    s.add(60, "shot", str("v215_sprout"));
    s.add(2, "call", Fn([&d] {
              if (Hud* h = hud(d)) h->_set_menu("bag");
          }));
    s.add(2, "call", Fn([] {
              // seed_used at 2 makes the staged box an opened one with three seedlings left, which
              // is the case the next two pictures are to show.
              Game.seed_used = 2;
              set_bag({"eseed", "box_seed", "ffb", "ffb", "log"});
          }));
    s.add(30, "shot", str("v215_bag"));
    s.add(2, "call", Fn([&d] {
              if (Hud* h = hud(d))
                  // The box: the grid lists kinds in item order, so it is not the second tile.
                  if (auto* b = h->screen_as<Backpack>("bag")) b->_bag_pick("seed");
          }));
    s.add(20, "shot", str("v215_bag_seedbox"));
    s.add(2, "call", Fn([&d] {
              close_menu(d);
              Game.flags.insert("talents");
              Game.stats["picked"] = 600;
              Hud* h = hud(d);
              if (!h) return;
              h->_set_menu("talents");
              if (auto* t = h->screen_as<TalentsScreen>("talents")) {
                  t->_tal_coach = -1;
                  t->_tal_sel = 4;
              }
          }));
    s.add(40, "shot", str("v215_talents"));
    s.add(2, "call", Fn([&d] {
              if (Hud* h = hud(d))
                  if (auto* t = h->screen_as<TalentsScreen>("talents")) t->_tal_sel = 0;
          }));
    s.add(40, "shot", str("v215_talents_dash"));
    s.add(2, "call", Fn([&d] {
              close_menu(d);
              if (Garden* g = isles(d); g && g->has_giant) put_exact(*g, g->giant + eng::Vec2{-60, 60});
          }));
    // Forty press steps in a row keep the key held while the player runs. The picture is queued
    // ahead of the release, so it catches the player in motion and not at rest.
    for (int f = 0; f < 40; ++f) s.add(1, "press", str("move_down"));
    s.add(1, "shot", str("v215_run_down"));
    s.add(1, "release", str("move_down"));
    // The verdict reads all_ok when the step runs, not when it is queued, so it covers the checks
    // of the steps before it. It has to stay the last call ahead of quit.
    s.add(2, "call", Fn([&d, st] { d.say(std::string("V215 SELESAI ") + (st->all_ok ? "SEMUA OK" : "ADA GAGAL")); }));
    s.add(5, "quit", str(""));
    return true;
}

// --- the delivery quota, the region choices, the endings, the recovery season ---------

bool dev_plans::v212(dev_shot& d, DevScene* sc, const DevChoice& c) {
    if (!need_isles(d, c) || !sc) return false;
    Game.clock_h = 10.0;
    Game.weather = "clear";
    dev_shot::stage_flags(dev_shot::mill_flags());
    for (const char* f : {"cine_ch6", "cine_ch7", "cine_ch8", "cine_ch9"}) Game.flags.insert(f);
    Game.goal = 16;
    Game.money = 900;
    Game.tool_lv = 2;
    Game.tool_dur = 200;
    Game.bag_lv = 3;
    Game.stats["picked"] = 3000;
    Game.stats["doused"] = 8;
    set_bag({});
    // Gives each bridge in BRIDGE_COST exactly the wood it costs. This changes the stored wood
    // alone: the scene's own bridge records are brought into line by the first step.
    for (const auto& [isle, cost] : GameCore::BRIDGE_COST) Game.bridges[isle] = cost;

    auto s = d.steps();
    // The quota.
    s.add(0, "call", Fn([&d] {
              // The scene laid its bridges out before the wood was staged:
              // those that now hold all their wood stand mended, as after a load.
              if (Garden* g = isles(d))
                  for (int b = 0; b < int(g->_bridges.size()); ++b)
                      if (!g->_bridges[size_t(b)].built && Game.bridge_done(g->_bridges[size_t(b)].isle))
                          g->_finish_bridge(b);
              Game.flags.insert("m_dummy");
              Game.goal = 16;
              Game.stats["doused"] = 20;
              // The goals are checked while goal is still 16, with the new doused figure in place.
              // Goal is then set to 17 by hand, so the quota starts under goal 17 whatever
              // check_goals did.
              Game.check_goals();
              Game.goal = 17;
              Game._setoran_start();
              d.say("V212 setoran mulai: " + setoran(Game.setoran) + " teks=" + Game.setoran_text());
              if (Garden* g = isles(d)) teleport(d, g->home_pt + eng::Vec2{40, 30});
          }));
    s.add(30, "shot", str("v01_setoran_hud"));
    // PAK BAHAR's choice: the restoring path.
    s.add(1, "call", Fn([&d] {
              Garden* g = isles(d);
              if (!g) return;
              Game.goal = 18;
              teleport(d, npc_point(*g, "bahar") + eng::Vec2{-20, 14});
              // The talk runs first and its dialog is closed, so that the question asked next is
              // the one on screen for the picture and the one _ask_pick answers.
              g->sys().regions->talk_region("bahar");
              close_menu(d);
              g->sys().regions->ask_region("bahar");
          }));
    s.add(30, "shot", str("v02_choice_karang"));
    s.add(1, "call", Fn([&d] {
              // The pick is the index of the option: in all three region questions of this plan 1
              // is the restoring path, and in the last of them 0 is the other one.
              if (Hud* h = hud(d)) h->_ask_pick(1);
          }));
    s.add(20, "shot", str("v03_bahar_green"));
    s.add(1, "call", Fn([&d] {
              close_menu(d);
              if (Hud* h = hud(d)) {
                  // The dialog's closing step, as the player's last page would run it.
                  auto done = std::move(h->talk_box._talk.done);
                  // The callback is moved into a local and the member cleared before the call. It
                  // thus runs once, and if it starts a new dialog with its own closing step, that
                  // step is not wiped out afterwards. The explicit nullptr is needed because a
                  // moved-from callable may be left in any state.
                  h->talk_box._talk.done = nullptr;
                  if (done) done();
              }
              d.say("V212 karang: choice=" + Game.choice("karang") + " goal=" + std::to_string(Game.goal) +
                    " fseed=" + std::to_string(Game.count_units("fseed")) + " teks=" + Game.goal_text() +
                    " need=" + (Game.setoran ? std::to_string(Game.setoran->need) : std::string("none")));
          }));
    s.add(20, "shot", str("v04_goal_green"));
    // A forest seedling on a felled TELUK tree.
    s.add(1, "call", Fn([&d] {
              Garden* g = isles(d);
              if (!g) return;
              // Looks for a standing TELUK tree with v from 4 to 6 and hit points to its name.
              // first_tree gives null when none fits, and the step then logs that and ends, so the
              // later pictures are still taken.
              TreeRecord* t = first_tree(*g, [](const TreeRecord& r) {
                  return r.isle == "TELUK" && r.hp_max > 0 && !r.felled && r.v >= 4 && r.v <= 6;
              });
              if (!t) {
                  d.say("V212 tanam: no forest tree on TELUK");
                  return;
              }
              g->_fell(*t);
              teleport(d, t->pos + eng::Vec2{-18, 10});
              // The site is written by hand instead of being left to _update_sites, so the
              // planting lands on this very tree even if something else lies nearer. The tree must
              // be felled before this, as planting needs a felled one.
              g->_site = InteractSite{};
              g->_site.k = "plant";
              g->_site.t = t;
              d.say("V212 plantable=" + yes(g->_plantable(*t)) + " use_fseed=" + yes(g->_use_fseed()));
              g->_use_site();
              const GameCore::Prog p = Game.goal_prog(19);
              d.say("V212 tanam: fplanted=" + std::to_string(Game.stats.get("fplanted")) +
                    " r_TELUK=" + std::to_string(Game.stats.get("r_TELUK")) + " prog=[" + std::to_string(p.have) +
                    ", " + std::to_string(p.need) + "] felled=" + yes(t->felled));
          }));
    s.add(30, "shot", str("v05_forest_planted"));
    // MBAK LARAS's choice: the restoring path, and her wood.
    s.add(1, "call", Fn([&d] {
              Garden* g = isles(d);
              if (!g) return;
              Game.goal = 21;
              g->sys().regions->ask_region("laras");
          }));
    s.add(20, "shot", str("v06_choice_landai"));
    s.add(1, "call", Fn([&d] {
              Garden* g = isles(d);
              Hud* h = hud(d);
              if (!g || !h) return;
              h->_ask_pick(1);
              close_menu(d);
              Game.flags.insert("m_laras");
              // The bag is a mix: six logs, one pine, one hard and a box of logs. The log line
              // below prints laras_wood beside what is left in the bag, which shows what the talk
              // accepted.
              set_bag({"log", "log", "log", "log", "log", "log", "pine", "hard", "box_log"});
              teleport(d, npc_point(*g, "laras") + eng::Vec2{-20, 14});
              g->sys().regions->talk_region("laras");
              close_menu(d);
              d.say("V212 landai: goal=" + std::to_string(Game.goal) + " laras_wood=" +
                    std::to_string(Game.stats.get("laras_wood")) + " tas=" + bag() + " teks=" + Game.goal_text());
          }));
    // BANG JALI's choice: the restoring path costs more than the player has.
    s.add(20, "call", Fn([&d] {
              Garden* g = isles(d);
              if (!g) return;
              Game.goal = 24;
              Game.money = 120;
              g->sys().regions->ask_region("rawa");
          }));
    s.add(20, "shot", str("v07_choice_redam_locked"));
    s.add(1, "call", Fn([&d] {
              Hud* h = hud(d);
              if (!h) return;
              // The locked option is tried first, and the menu and choice are logged to show
              // whether it was refused. The second pick answers the same question, with no new
              // ask_region in between, so it relies on the refusal leaving the question open.
              h->_ask_pick(1);
              d.say("V212 redam terkunci: menu=" + h->menu + " choice=" + Game.choice("redam"));
              h->_ask_pick(0);
              close_menu(d);
              Game.flags.insert("m_rawa");
              d.say("V212 redam: choice=" + Game.choice("redam") + " money=" + std::to_string(Game.money) +
                    " goal=" + std::to_string(Game.goal) + " teks=" + Game.goal_text());
          }));
    // A quota missed with money to pay it: the fine.
    s.add(10, "call", Fn([&d] {
              Game.money = 5000;
              // Moves the day straight to the due day and runs the check by hand, so no days have
              // to pass in play. Money is raised beforehand, because what the player can pay
              // decides between a fine and a mark.
              if (Game.setoran) Game.day = Game.setoran->due;
              Game._setoran_check();
              d.say("V212 denda: money=" + std::to_string(Game.money) + " fines=" +
                    std::to_string(Game.stats.get("fines")) + " marks=" + std::to_string(Game.stats.get("land_marks")) +
                    " next=" + setoran(Game.setoran));
          }));
    s.add(30, "shot", str("v08_setoran_fine"));
    // Three missed without money: marks, then the land is taken.
    s.add(1, "call", Fn([&d] {
              close_menu(d);
              Game.money = 10;
              for (int i = 0; i < 3; ++i) {
                  // The due day is read anew in each round, since a check can put a new quota in
                  // place of the old. With no quota left, as may be once the land is taken, the
                  // day stays where it is.
                  Game.day = Game.setoran ? Game.setoran->due : Game.day;
                  Game._setoran_check();
              }
              d.say("V212 sita: marks=" + std::to_string(Game.stats.get("land_marks")) +
                    " seized=" + yes(Game.has_flag("seized")) + " on=" + yes(Game.setoran_on()) +
                    " ending=" + Game.ending_kind());
          }));
    s.add(30, "shot", str("v09_setoran_mark"));
    // The endings by the three choices and the elder tree.
    s.add(1, "call", Fn([&d] {
              close_menu(d);
              if (Hud* h = hud(d)) h->toasts._setoran_q.clear();
              // Undoes the seizure and the marks of the step above, so that the endings below turn
              // on the choices and the tree and not on what the quota left behind.
              Game.flags.erase("seized");
              Game.stats["land_marks"] = 0;
              struct Combo {
                  const char *karang, *landai, *redam;
                  bool felled;
              };
              // Four mixes of the three choices, where green is the restoring path, and of the
              // tree felled or standing. Each row rewrites all the choices and sets or erases the
              // elder flag, so no row inherits anything from the one before.
              const Combo combos[] = {{"gold", "gold", "gold", true},
                                      {"green", "green", "gold", false},
                                      {"green", "green", "green", false},
                                      {"green", "gold", "gold", true}};
              for (const Combo& k : combos) {
                  Game.choices = {{"karang", k.karang}, {"landai", k.landai}, {"redam", k.redam}};
                  if (k.felled) Game.flags.insert("elder");
                  else Game.flags.erase("elder");
                  d.say(std::string("V212 akhir ") + k.karang + "," + k.landai + "," + k.redam + "," +
                        (k.felled ? "felled" : "standing") + " score=" + std::to_string(Game.green_score()) +
                        " land=" + std::to_string(Game.land_avg()) + " harm=" + std::to_string(Game.harm()) +
                        " -> " + Game.ending_kind());
              }
              Game.choices = {{"karang", "gold"}, {"landai", "gold"}, {"redam", "gold"}};
              Game.flags.insert("elder");
              // Same choices and felled tree as the first row of the table, but with one land
              // mark. Setting this log line beside that row's shows what the mark alone changes.
              Game.stats["land_marks"] = 1;
              d.say("V212 emas+tebang+tanda -> " + Game.ending_kind() + " score=" + std::to_string(Game.green_score()));
              Game.stats["land_marks"] = 0;
              Game.flags.erase("elder");
              Game.choices = {{"karang", "green"}, {"landai", "gold"}, {"redam", "gold"}};
              // The purse is put aside for two trial purchases, at 500 and at 50, and put back
              // after them. buy_fseed answers with an empty string when the purchase went through
              // and with the reason when it did not, which is why the second line prints the
              // answer itself.
              const int money = Game.money;
              Game.money = 500;
              const std::string ok = Game.buy_fseed();
              d.say(std::string("V212 bibit hutan: ") + (ok.empty() ? "ok" : "gagal") + " uang " +
                    std::to_string(Game.money) + " fseed " + std::to_string(Game.count_units("fseed")));
              Game.money = 50;
              d.say("V212 bibit hutan miskin: " + Game.buy_fseed());
              Game.money = money;
              Game.flags.insert("sold");
              d.say("V212 dijual -> " + Game.ending_kind());
              // The flag is taken back at once, so the report that follows is not drawn up as if
              // the land had been sold. The choices stay at green, gold, gold with the tree
              // standing.
              Game.flags.erase("sold");
          }));
    // The final report.
    s.add(1, "call", Fn([&d] {
              Game.flags.insert("ended");
              // One past the last index of GOALS, so no goal of the list is current any more. The
              // recovery season further down starts from this same state.
              Game.goal = int(GameCore::GOALS.size());
              Game.play_s = 8123.0;
              Game.stats["ffb"] = 640;
              Game.stats["earned"] = 41250;
              if (Hud* h = hud(d)) h->open_report();
          }));
    s.add(90, "shot", str("v10_report"));
    s.add(1, "call", Fn([&d] {
              if (Hud* h = hud(d))
                  if (auto* r = h->screen_as<ReportScreen>("report")) r->save_report();
              d.say("V212 teks laporan:\n" + ReportScreen::report_text());
          }));
    s.add(30, "call", Fn([&d] {
              namespace fs = std::filesystem;
              const std::string dir = ReportScreen::report_dir();
              std::error_code ec;
              std::vector<std::string> names;
              bool opened = false;
              // The error_code forms are used so that a missing folder ends the loop without
              // throwing. An empty folder enters no round but leaves ec clear, so it is logged as
              // an empty list, whereas a folder that cannot be opened is logged as TIDAK ADA.
              for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
                  opened = true;
                  names.push_back(it->path().filename().string());
              }
              if (!ec) opened = true;
              // The order in which a directory is walked is unspecified, so the names are sorted
              // to make the logs of two runs comparable.
              std::sort(names.begin(), names.end());
              d.say("V212 folder laporan: " + dir + " isi=" + (opened ? list(names) : std::string("TIDAK ADA")));
          }));
    // The recovery season after the story.
    s.add(1, "call", Fn([&d] {
              close_menu(d);
              d.say("V212 musim pulih: " + Game.goal_text());
              Garden* g = isles(d);
              Hud* h = hud(d);
              if (!g || !h) return;
              teleport(d, g->home_pt + eng::Vec2{40, 30});
              ListMenu::_darma_advice(*h);
          }));
    s.add(30, "shot", str("v11_darma_pulih"));
    s.add(1, "call", Fn([&d] {
              close_menu(d);
              // The figure is the bag's whole stock of forest seedlings and not the difference
              // made by the advice, so a seedling bought in the endings step is counted in it too.
              d.say("V212 bibit dari darma=" + std::to_string(Game.count_units("fseed")) + " teks=" + Game.goal_text());
          }));
    s.add(20, "shot", str("v12_pulih_hud"));
    s.add(1, "quit", str(""));
    return true;
}

// --- a bridge, a fire, planting, land health, the level lock, the workers' hours ------

namespace {

// Lists the mill workers in their stored order. With vis_only false an entry is the state alone.
// With it true the state is still there and vis is added to one decimal, as in "st vis=1.0", so
// the flag adds to the entry and leaves nothing out.
std::string worker_states(Garden& g, bool vis_only) {
    std::vector<std::string> out;
    for (const IslesMill::Worker& w : g.sys().mill->workers) {
        if (!vis_only) {
            out.push_back(w.st);
            continue;
        }
        char buf[64];
        std::snprintf(buf, sizeof buf, "%s vis=%.1f", w.st.c_str(), w.vis);
        out.push_back(buf);
    }
    return list(out);
}

}  // namespace

bool dev_plans::v210(dev_shot& d, DevScene* sc, const DevChoice& c) {
    if (!need_isles(d, c) || !sc) return false;
    Garden* g0 = isles(d);
    const int b = bridge_of(*g0, "RIMBA", true);
    // All the places the run visits are checked before Game is changed, because later steps use
    // the bridge index and the elder tree without testing them again. need_isles has already made
    // sure that g0 is not null.
    if (b < 0 || !g0->has_mill() || !g0->has_giant || !g0->bench) {
        d.fail("dev_shot: the run --v210 needs a bridge to RIMBA, the mill, the elder tree and the packing bench "
               "of the isles, which this scene has not all placed");
        return false;
    }
    Game.clock_h = 10.0;
    Game.weather = "clear";
    dev_shot::stage_flags(dev_shot::mill_flags());
    Game.goal = 11;
    Game.money = 500;
    Game.tool_lv = 2;
    Game.tool_dur = 200;
    Game.bag_lv = 4;
    Game.mill_logs = GameCore::MILL_LOGS;
    Game.stats["picked"] = 400;
    set_bag({});

    struct Run {
        // Indices into the scene's trees, with -1 for no tree found. The later steps test for a
        // negative value and skip their part, and keeping an index instead of a pointer lets them
        // look the tree up afresh in the scene they fetch.
        int burnt = -1, planted = -1;
    };
    auto st = std::make_shared<Run>();
    auto s = d.steps();
    // The bridge, broken by day and night, then mended.
    s.add(0, "call", Fn([&d, b] {
              Garden* g = isles(d);
              if (!g) return;
              d.say("V210 level=" + std::to_string(Game.level()) + " goal_locked=" +
                    std::to_string(Game.goal_locked()) + " bridges=" + std::to_string(g->_bridges.size()));
              const BridgeRecord& r = g->_bridges[size_t(b)];
              // Goes 34 from r.ga in the direction of r.a and then adds (20, 10). With r.ga at
              // (100, 0) and r.a at (40, 0) that is (66, 0), then (86, 10). The two points must
              // differ for the direction to mean anything.
              teleport(d, r.ga + (r.a - r.ga).normalized() * 34.0 + eng::Vec2{20, 10});
              Game.input_block_until = 0;
          }));
    s.add(50, "shot", str("x01_bridge_broken"));
    s.add(1, "clock", 21.5);
    s.add(30, "shot", str("x02_bridge_night"));
    s.add(1, "call", Fn([&d, b] {
              Garden* g = isles(d);
              if (!g) return;
              Game.clock_h = 10.0;
              const BridgeRecord& r = g->_bridges[size_t(b)];
              const eng::Vec2 mid = (r.ga + r.gb) * 0.5;
              // The same midpoint is tested before and after _finish_bridge within one step, so a
              // change from no to yes can come from nothing but the mending.
              d.say("V210 celah bisa dipijak=" + yes(g->can_stand(mid)));
              g->_finish_bridge(b);
              d.say("V210 setelah sambung: celah bisa dipijak=" + yes(g->can_stand(mid)));
          }));
    s.add(80, "shot", str("x03_bridge_mended"));
    // A fire by day and night, burning down.
    s.add(1, "call", Fn([&d, st] {
              Garden* g = isles(d);
              if (!g) return;
              // The tree must stand on LINDUNG more than 160 away from home, which keeps the blaze
              // clear of it, and have ground beside it where the player can stand, close to where
              // the player is then put.
              TreeRecord* t = first_tree(*g, [g](const TreeRecord& r) {
                  return r.v >= 4 && !r.felled && r.isle == "LINDUNG" && r.pos.distance_to(g->home_pt) > 160 &&
                         g->can_stand(r.pos + eng::Vec2{-40, 14});
              });
              if (!t) {
                  d.say("V210 api: no forest tree on LINDUNG");
                  return;
              }
              st->burnt = t->idx;
              teleport(d, t->pos + eng::Vec2{-46, 16});
              g->_ignite(*t);
          }));
    s.add(150, "shot", str("x04_fire_day"));
    s.add(1, "clock", 21.0);
    s.add(60, "shot", str("x05_fire_night"));
    s.add(1, "call", Fn([&d, st] {
              Garden* g = isles(d);
              Game.clock_h = 10.0;
              if (!g || st->burnt < 0) return;
              // burn is held twice, in the fire system's state and in the tree's record. Both get
              // the same small value so that they agree, and the fire then runs out by itself
              // before the next step reads the outcome.
              g->sys().fire->state(st->burnt).burn = 0.4;
              g->trees[size_t(st->burnt)].burn = 0.4;
          }));
    s.add(90, "call", Fn([&d, st] {
              Garden* g = isles(d);
              if (!g || st->burnt < 0) return;
              const TreeRecord& t = g->trees[size_t(st->burnt)];
              d.say("V210 api padam -> hangus=" + yes(t.charred) + " partikel tersisa=" +
                    std::to_string(g->sys().fire->state(st->burnt).fp.size()) + " dapat ditanam=" + yes(g->_plantable(t)));
          }));
    // A palm seedling on a felled LINDUNG tree.
    s.add(1, "call", Fn([&d, st] {
              Garden* g = isles(d);
              if (!g) return;
              // The burnt tree is left out, so the planting is tried on a tree that was felled and
              // not charred. If no tree was set alight, burnt is -1 and excludes nothing. The spot
              // tested is the same one the player is put on below.
              TreeRecord* t = first_tree(*g, [g, st](const TreeRecord& r) {
                  return r.v >= 4 && !r.felled && r.isle == "LINDUNG" && r.idx != st->burnt &&
                         g->can_stand(r.pos + eng::Vec2{-18, 6});
              });
              if (!t) {
                  d.say("V210 tanam: no forest tree on LINDUNG");
                  return;
              }
              st->planted = t->idx;
              g->_fell(*t);
              set_bag({"seed", "seed"});
              Game.goal = 14;
              teleport(d, t->pos + eng::Vec2{-18, 6});
          }));
    s.add(70, "call", Fn([&d, st] {
              Garden* g = isles(d);
              if (!g || st->planted < 0) return;
              TreeRecord& t = g->trees[size_t(st->planted)];
              // Here the scene itself has had the time since the last step to find the site,
              // unlike the forest planting in v212, which writes it by hand. The kind of site is
              // logged first, since _use_site acts on whatever was found.
              d.say("V210 tanam Lindung: plantable=" + yes(g->_plantable(t)) + " site=" + g->_site.k);
              g->_use_site();
              // t is a reference into the scene's trees, so the v printed here is the value after
              // the planting.
              d.say("V210 setelah tanam: v=" + std::to_string(t.v) + " planted_at=" + list(Game.planted_at) +
                    " p_LINDUNG=" + std::to_string(Game.stats.get("p_LINDUNG")));
          }));
    s.add(40, "shot", str("x06_planted_rimbani"));
    // Land health: RIMBA worn down, then whole again; the map.
    s.add(1, "call", Fn([&d] {
              Garden* g = isles(d);
              if (!g) return;
              Game.stats["f_RIMBA"] = 170;
              Game.stats["p_RIMBA"] = 20;
              Game.stats["b_RIMBA"] = 12;
              // Writing the stats does not tell the scene anything by itself. _isle_check has to
              // follow, here and after the two later changes, for the isles to be looked at again
              // with the new figures.
              g->_isle_check();
              for (const std::string& isle : GameCore::ISLES_NAMED) {
                  // find is used because operator[] would add an entry of 0 for an isle that has
                  // none. Isles without a starting count are passed over, as there is nothing to
                  // measure their health against.
                  auto it = Game.isle_n0.find(isle);
                  if (it == Game.isle_n0.end()) continue;
                  const int h = Game.isle_health(isle);
                  d.say("V210 lahan " + isle + " n0=" + std::to_string(it->second) + " sehat=" + std::to_string(h) +
                        " tahap=" + GameCore::ISLE_STAGE[size_t(GameCore::isle_stage(h))]);
              }
              teleport(d, g->giant + eng::Vec2{-80, 60});
          }));
    s.add(60, "shot", str("x07_wana_degraded"));
    s.add(1, "call", Fn([&d] {
              Garden* g = isles(d);
              if (!g) return;
              for (const char* k : {"f_RIMBA", "p_RIMBA", "b_RIMBA"}) Game.stats[k] = 0;
              g->_isle_check();
          }));
    s.add(30, "shot", str("x08_wana_healthy"));
    s.add(1, "call", Fn([&d] {
              Garden* g = isles(d);
              if (!g) return;
              // LINDUNG is worn down after the RIMBA figures went back to zero, so that the map
              // has two isles in different condition to show.
              Game.stats["f_LINDUNG"] = 60;
              g->_isle_check();
              if (Hud* h = hud(d)) h->_set_menu("map");
          }));
    s.add(20, "shot", str("x09_map_health"));
    s.add(1, "call", Fn([&d] { close_menu(d); }));
    // The level lock on the TELUK chapter, and its lifting.
    s.add(1, "call", Fn([&d] {
              // The level is not set directly but lowered through the stats it grows from. With
              // goal 17 the chapter then asks for more than the player has, and the log gives the
              // level, the level needed and the state of the TELUK bridge together.
              for (const char* k : {"picked", "felled", "earned"}) Game.stats[k] = 0;
              Game.goal = 17;
              d.say("V210 kunci: level=" + std::to_string(Game.level()) + " butuh=" + std::to_string(Game.goal_locked()) +
                    " teks=" + Game.goal_text() + " jembatan TELUK terbuka=" + yes(Game.bridge_open("TELUK")) +
                    " label=" + Game.bridge_lock_text("TELUK"));
              if (Hud* h = hud(d)) h->_set_menu("quests");
          }));
    s.add(25, "shot", str("x10_quest_locked"));
    s.add(1, "call", Fn([&d] {
              close_menu(d);
              Game.input_block_until = 0;
          }));
    s.add(20, "shot", str("x11_tracker_locked"));
    s.add(1, "call", Fn([&d] {
              // Nothing but this stat changes between the two log lines, so any difference in the
              // level, the lock and the bridge comes from it.
              Game.stats["picked"] = 600;
              d.say("V210 naik level: level=" + std::to_string(Game.level()) + " kunci=" +
                    std::to_string(Game.goal_locked()) + " jembatan TELUK terbuka=" + yes(Game.bridge_open("TELUK")));
          }));
    s.add(120, "shot", str("x12_unlocked_banner"));
    s.add(2, "call", Fn([&d] {
              Hud* h = hud(d);
              if (!h) return;
              std::vector<std::string> q;
              for (const BannerEntry& e : h->toasts._banner_q) q.push_back(e.title);
              d.say("V210 banner sekarang=" + h->toasts._banner + " antrean=" + list(q));
          }));
    // The long gap gives the queue logged above time to move on, so this picture can catch a later
    // banner than x12 did.
    s.add(238, "shot", str("x12b_quest_banner"));
    // The workers' hours: resting at dusk, asleep at night, out in the morning.
    s.add(1, "call", Fn([&d] {
              Garden* g = isles(d);
              if (!g) return;
              if (Game.cinema) Game.cinema->restore_pending({});
              Game.goal = 15;
              Game.mill_workers = 3;
              // The clock starts a little before the change of hours and is left to run through
              // the long gap, so the workers go to rest by their own routine and are not placed
              // there. The morning part does the same from 6.95.
              Game.clock_h = 16.9;
              teleport(d, g->mill_pt + eng::Vec2{-40, 40});
          }));
    s.add(900, "call", Fn([&d] {
              if (Garden* g = isles(d))
                  d.say("V210 pekerja sore: jam=" + num(std::round(Game.clock_h * 100) / 100) + " " +
                        worker_states(*g, false));
          }));
    s.add(1, "shot", str("x13_workers_resting"));
    s.add(1, "clock", 22.0);
    s.add(60, "shot", str("x14_workers_asleep"));
    s.add(1, "clock", 6.95);
    s.add(700, "call", Fn([&d] {
              if (Garden* g = isles(d))
                  d.say("V210 pekerja pagi: jam=" + num(std::round(Game.clock_h * 100) / 100) + " " +
                        worker_states(*g, true));
          }));
    s.add(1, "shot", str("x15_workers_morning"));
    s.add(1, "call", Fn([&d] {
              // bench may be unset, so it is tested again before it is dereferenced, although the
              // plan asked for it at the start: the scene is fetched anew here.
              if (Garden* g = isles(d); g && g->bench) teleport(d, *g->bench + eng::Vec2{-10, 24});
          }));
    s.add(40, "shot", str("x16_bench"));
    s.add(1, "quit", str(""));
    return true;
}
