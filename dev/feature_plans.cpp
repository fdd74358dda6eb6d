// Feature plans of the early versions: each stages a state of the isles (or
// of the harbour city, for --v21), walks the player and the menus through a
// few features, takes its pictures and prints what the rules gave, so a run
// can be judged by its lines as well as looked at.
//
// The plans reach into the isles scene and the HUD directly (they stage
// state the way a tester would); each call looks the scene up again, since
// the scene objects belong to whatever scene is current. What the scene
// lacks (no mill, no bridge of RIMBA, no hen) is said in one line and the
// steps that need it do nothing, so the rest of the plan still runs.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "core/game.hpp"
#include "dev/dev_plans.hpp"
#include "dev/feature_text.hpp"
#include "dev/quest_chain.hpp"
#include "hud/backpack.hpp"
#include "hud/hud.hpp"
#include "hud/quest_journal.hpp"
#include "hud/talents_screen.hpp"
#include "scenes/garden.hpp"
#include "scenes/garden_systems.hpp"
#include "world/player.hpp"
#include "world/sprite2d.hpp"
#include "seams/host_iface.hpp"

using eng::Vec2;
using namespace feature_text;

namespace {

using Fn = std::function<void()>;

Garden* isles() { return dynamic_cast<Garden*>(Game._world()); }

// Calls f with the isles scene when it is current (and has its player).
void with_isles(const std::function<void(Garden&)>& f) {
    if (Garden* g = isles(); g && g->player) f(*g);
}

std::string str(const char* s) { return s; }

// The plan runs in the isles only; elsewhere it ends saying so.
bool need_isles(dev_shot& d, const DevChoice& c) {
    if (isles()) return true;
    d.fail("dev_shot: " + c.run + " runs in the isles scene (--scene=garden), not in \"" +
           (d.scene() ? d.scene()->name() : std::string()) + "\"");
    return false;
}

// A row that calls f with the isles scene.
void at(dev_shot& d, int frame, const std::function<void(Garden&)>& f) {
    d.row(frame, "call", Fn([f] { with_isles(f); }));
}
void call(dev_shot& d, int frame, Fn f) { d.row(frame, "call", std::move(f)); }

// The staged bag, shown by the HUD at once.
void set_bag(std::vector<std::string> ids) {
    Game.basket.assign(ids.begin(), ids.end());
    Game.basket_changed.emit();
}

std::vector<std::string> repeat(const std::string& id, int n) { return std::vector<std::string>(size_t(n), id); }

// What the scene lacks, in one line; the plan goes on without it.
void missing(dev_shot& d, const std::string& tag, const std::string& what) {
    d.say(tag + " tidak ada " + what + " di pulau ini; langkahnya dilewati");
}

// The scene's point by name, or the player's own spot with a line saying it is missing.
Vec2 point_or_here(dev_shot& d, Garden& g, const std::string& tag, const std::string& key) {
    if (auto p = g.dev_point(key)) return *p;
    missing(d, tag, key);
    return g.player->pos_f;
}

TreeRecord* tree_at(Garden& g, Vec2 pos) {
    for (TreeRecord& t : g.trees)
        if (t.pos == pos) return &t;
    return nullptr;
}

void close_menu(Garden& g) {
    if (g.hud) g.hud->_set_menu("");
}

}  // namespace

// ===========================================================================
// --v27: bridges, packing, talents, quests, the elder tree, fire, harm, ending
// ===========================================================================

bool dev_plans::v27(dev_shot& d, DevScene*, const DevChoice& c) {
    if (!need_isles(d, c)) return false;
    Game.clock_h = 10.0;
    Game.weather = "clear";
    // The marker of PAK DARMA's talent lesson as well: without it the
    // talents stay locked and the learning below would learn nothing.
    dev_shot::stage_flags(dev_shot::contract_flags(), "talents");
    Game.goal = 11;
    Game.money = 3000;
    Game.tool_lv = 0;
    Game.tool_dur = 100;
    Game.bag_lv = 3;
    Game.stats["earned"] = 9000;
    set_bag(repeat("log", 14));

    // The bridge of RIMBA: the last record of that isle.
    auto rimba = [](Garden& g) -> const BridgeRecord* {
        const BridgeRecord* b = nullptr;
        for (const BridgeRecord& r : g._bridges)
            if (r.isle == "RIMBA") b = &r;
        return b;
    };
    auto gap_standable = [rimba](Garden& g) {
        const BridgeRecord* b = rimba(g);
        return b && g.can_stand((b->ga + b->gb) * 0.5);
    };
    at(d, 5, [&d, rimba](Garden& g) {
        // The gap cells stay with the bridges' system.
        std::string list;
        for (const auto& r : g.sys().bridges->bridges)
            list += " [" + r.isle + ", " + yes(r.built) + ", " + std::to_string(r.gap.size()) + "]";
        d.say("V27 jembatan:" + list);
        if (const BridgeRecord* b = rimba(g)) {
            // On the planks, just short of the gap, facing it.
            const Vec2 toward = b->a - b->ga;
            const double len = std::max(1e-9, std::hypot(toward.x, toward.y));
            g.player->place(b->ga + toward * (10.0 / len));
        } else {
            missing(d, "V27", "jembatan RIMBA");
        }
        Game.input_block_until = 0;
    });
    d.row(40, "shot", str("n01_bridge_broken"));
    at(d, 41, [&d, gap_standable](Garden& g) {
        d.say("V27 site=" + g._site.k + "  gap bisa dipijak=" + yes(gap_standable(g)));
        g._use_site();
        d.say("V27 setor:" + dict(Game.bridges) + " tas=" + std::to_string(Game.basket.size()) +
              " jadi=" + yes(Game.bridge_done("RIMBA")));
    });
    d.row(44, "shot", str("n02_bridge_mending"));
    d.row(90, "shot", str("n03_bridge_mended"));
    at(d, 91, [&d, gap_standable](Garden& g) {
        d.say("V27 setelah sambung: gap bisa dipijak=" + yes(gap_standable(g)) + " goal=" + std::to_string(Game.goal));
    });

    // Packing at the bench.
    at(d, 95, [&d](Garden& g) {
        std::vector<std::string> bag = repeat("ffb", 7);
        for (const auto& id : repeat("log", 5)) bag.push_back(id);
        for (const char* id : {"hard", "pine", "banana"}) bag.push_back(id);
        set_bag(bag);
        if (g.bench) g.player->place(*g.bench + Vec2{0, 22});
        else missing(d, "V27", "bangku kemas");
    });
    d.row(130, "shot", str("n04_bench"));
    at(d, 131, [](Garden& g) { g._use_site(); });
    d.row(150, "shot", str("n05_pack_menu"));
    call(d, 151, [&d] {
        const int before = Game.basket_value();
        const int boxes = Game.pack_items();
        const int after = Game.basket_value();
        d.say("V27 kemas:" + std::to_string(boxes) + " peti  tas=" + bag_text(Game.basket) + " nilai " +
              std::to_string(before) + " -> " + std::to_string(after) + "  unit=" +
              std::to_string(Game.count_units("ffb")) + "/" + std::to_string(Game.count_units("log")));
    });
    d.row(170, "shot", str("n06_pack_done"));
    d.row(171, "tap", str("pause"));

    // The bag with its boxes, and the talents.
    d.row(180, "tap", str("bag"));
    d.row(200, "shot", str("n07_bag_boxes"));
    d.row(201, "tap", str("bag"));
    call(d, 210, [] {
        Game.stats["picked"] = 2000;
        Game.stats["ffb"] = 900;
        Game.stats["felled"] = 120;
    });
    d.row(212, "tap", str("talents"));
    d.row(240, "shot", str("n08_talents"));
    at(d, 241, [&d](Garden& g) {
        if (auto* ts = g.hud ? g.hud->screen_as<TalentsScreen>("talents") : nullptr) {
            ts->_tal_learn(0);
            ts->_tal_learn(0);
            ts->_tal_learn(2);
        }
        d.say("V27 talent: level=" + std::to_string(Game.level()) + " poin=" + std::to_string(Game.talent_points()) +
              " dash lv=" + std::to_string(Game.tal("dash")) + " biaya berikut=" +
              std::to_string(Game.talent_cost("dash")) + " total biaya semua=" + std::to_string(Game.talent_total()));
    });
    d.row(260, "shot", str("n09_talents_learned"));
    d.row(261, "tap", str("talents"));

    // The quest journal, story then side quests.
    d.row(270, "tap", str("quests"));
    d.row(300, "shot", str("n10_quests_story"));
    at(d, 301, [](Garden& g) {
        if (auto* qj = g.hud ? g.hud->screen_as<QuestJournal>("quests") : nullptr) qj->_q_tab = 1;
    });
    d.row(330, "shot", str("n11_quests_side"));
    d.row(331, "tap", str("quests"));

    // The elder tree: the first blade bounces off, NEK IJAH talks, then the
    // master blade fells it. NEK IJAH stands at the tree's lower left, where
    // the player would hide behind her; the player takes the right side
    // instead, facing the trunk the same way mirrored.
    Garden& g0 = *isles();
    const double side = g0.has_giant && g0.can_stand(g0.giant + Vec2{34, 10}) ? 1.0 : -1.0;
    auto to_giant = [&d, side](Garden& g) {
        if (g.has_giant) g.player->place(g.giant + Vec2{34 * side, 10});
        else missing(d, "V27", "pohon tetua");
    };
    at(d, 340, [to_giant](Garden& g) {
        Game.goal = 12;
        to_giant(g);
    });
    d.row(341, "aim", dev_shot::aim_at(-34 * side, -10));
    d.row(380, "shot", str("n12_giant"));
    d.row(381, "tap", str("swing"));
    d.row(392, "shot", str("n13_giant_bounce"));
    at(d, 420, [&d](Garden& g) {
        if (g.ulin_pt) g.player->place(*g.ulin_pt + Vec2{18, 6});
        else missing(d, "V27", "NEK IJAH");
    });
    d.row(450, "shot", str("n14_ulin_prompt"));
    at(d, 451, [](Garden& g) { g._use_site(); });
    d.row(560, "shot", str("n15_ulin_talk"));
    at(d, 561, [](Garden& g) {
        close_menu(g);
        Game.flags.erase("ulin_warn");
        Game.goal = 10;
        g._use_site();
    });
    d.row(670, "shot", str("n16_ulin_riddle"));
    at(d, 671, [to_giant](Garden& g) {
        close_menu(g);
        Game.goal = 12;
        Game.tool_lv = 2;
        Game.tool_dur = 200;
        // Four hit points left: the blows below fell it.
        g.sys().elder->hp = 4;
        Game.stats["elder_hp"] = 4;
        Game.input_block_until = 0;
        to_giant(g);
    });
    d.row(672, "aim", dev_shot::aim_at(-34 * side, -10));
    d.row(690, "tap", str("swing"));
    d.row(702, "tap", str("swing"));
    d.row(712, "shot", str("n17_giant_hit"));
    for (int f : {714, 726, 738, 750}) d.row(f, "tap", str("swing"));
    d.row(830, "shot", str("n18_giant_fallen"));
    at(d, 831, [&d](Garden& g) {
        d.say("V27 tetua tumbang=" + yes(Game.has_flag("elder")) + " hp=" + std::to_string(g.sys().elder->hp) +
              " drop=" + std::to_string(g.drops.size()) + " harm=" + std::to_string(Game.harm()));
    });

    // A fire near home, beaten out with one swing.
    auto fire = std::make_shared<Vec2>(std::numeric_limits<double>::quiet_NaN(), 0.0);
    at(d, 840, [&d, fire](Garden& g) {
        Game.goal = 16;
        for (TreeRecord& t : g.trees) {
            if (t.v < 4 || t.felled) continue;
            const double dist = std::hypot(t.pos.x - g.home_pt.x, t.pos.y - g.home_pt.y);
            if (dist < 90 || dist > 260) continue;
            g._ignite(t);
            *fire = t.pos;
            g.player->place(t.pos + Vec2{-30, 8});
            return;
        }
        missing(d, "V27", "pohon hutan dekat rumah");
    });
    d.row(841, "aim", dev_shot::aim_at(30, -8));
    d.row(959, "shot", str("n19_fire"));
    call(d, 960, [] { Game.input_block_until = 0; });
    d.row(961, "tap", str("swing"));
    d.row(990, "shot", str("n20_fire_out"));
    at(d, 991, [&d, fire](Garden& g) {
        const TreeRecord* t = std::isnan(fire->x) ? nullptr : tree_at(g, *fire);
        d.say("V27 api: burn=" + num(t ? t->burn : 0.0, 1) + " doused=" + std::to_string(Game.stats.get("doused")));
    });

    // Land harm by goal.
    const int goals[4] = {13, 15, 17, 19};
    for (int k = 0; k < 4; ++k) {
        const int goal = goals[k], f = 1000 + 160 * k;
        at(d, f, [&d, goal](Garden& g) {
            Game.goal = goal;
            g.player->place(g.home_pt + Vec2{40, 30});
            d.say("V27 goal " + std::to_string(goal) + " harm=" + std::to_string(Game.harm()) + " tahap=" +
                  std::to_string(Game.harm_stage()) + " pasar=" + num(Game.market(), 2));
        });
        char name[40];
        std::snprintf(name, sizeof name, "n2%d_harm_goal%d", goal - 12, goal);
        d.row(f + 150, "shot", std::string(name));
    }

    // The ending screen, then a walk in the rain.
    at(d, 1640, [](Garden& g) {
        close_menu(g);
        Game.flags.insert("left");
        if (g.hud) g.hud->open_ending();
    });
    d.row(2040, "shot", str("n30_ending"));
    at(d, 2041, [](Garden& g) {
        close_menu(g);
        Game.goal = 5;
        Game.weather = "rain";
        g.player->place(g.home_pt);
    });
    d.row(2540, "press", str("move_right"));
    d.row(2545, "shot", str("n31_rain_move_a"));
    d.row(2565, "shot", str("n32_rain_move_b"));
    d.row(2566, "release", str("move_right"));
    d.row(2570, "quit", str(""));
    return true;
}

// ===========================================================================
// --v25: swing frames, harvest and chop hits
// ===========================================================================

bool dev_plans::v25(dev_shot& d, DevScene*, const DevChoice& c) {
    if (!need_isles(d, c)) return false;
    Garden& g0 = *isles();
    Game.clock_h = 10.0;
    dev_shot::stage_flags(dev_shot::first_steps_flags());
    Game.goal = 5;
    const Vec2 from = g0.player ? g0.player->pos_f : g0.home_pt;
    auto near = [from](const TreeRecord& t, double r) { return std::hypot(t.pos.x - from.x, t.pos.y - from.y) <= r; };
    std::optional<Vec2> palm, tree;
    for (const TreeRecord& t : g0.trees) {
        const bool ripe = t.sl[0] == 2 || t.sl[1] == 2 || t.sl[2] == 2;
        // A palm the first blade cuts in one swing: a bigger one needs more cut
        // power than one swing of it gives, and the swing would show no bunch.
        if (!palm && t.is_palm() && !t.felled && ripe && t.v <= Game.chop_power() && near(t, 500)) palm = t.pos;
        if (!tree && t.hp_max >= 3 && !t.felled && near(t, 700)) tree = t.pos;
    }
    if (!palm) missing(d, "V25", "palem berbuah masak dekat pemain");
    if (!tree) missing(d, "V25", "pohon 3 hp dekat pemain");
    const Vec2 p = palm.value_or(from), t = tree.value_or(from);

    call(d, 10, [p] {
        with_isles([p](Garden& g) { g.player->place(p + Vec2{-20, 7}); });
        Game.input_block_until = 0;
    });
    d.row(11, "aim", dev_shot::aim_at(20, -7));
    d.row(40, "shot", str("a_idle"));
    d.row(41, "press", str("move_right"));
    d.row(47, "shot", str("a_walk"));
    d.row(48, "release", str("move_right"));
    auto drops0 = std::make_shared<size_t>(0);
    at(d, 50, [p, drops0](Garden& g) {
        g.player->place(p + Vec2{-20, 7});
        *drops0 = g.drops.size();
    });
    d.row(60, "tap", str("swing"));
    for (int k = 0; k <= 10; ++k) {
        char name[16];
        std::snprintf(name, sizeof name, "a_sw_%02d", k);
        d.row(61 + 2 * k, "shot", std::string(name));
    }
    at(d, 100, [&d, drops0](Garden& g) {
        d.say("V25 plimo: buah jatuh +" + std::to_string(int(g.drops.size()) - int(*drops0)) +
              "  ayunan selesai=" + yes(!g.player->is_swinging()));
    });
    d.row(101, "place", t + Vec2{20, 7});
    d.row(102, "aim", dev_shot::aim_at(-20, -7));
    d.row(110, "tap", str("swing"));
    d.row(118, "shot", str("a_chop_hit"));
    at(d, 140, [&d, t](Garden& g) {
        const TreeRecord* r = tree_at(g, t);
        d.say("V25 pohon: hp " + std::to_string(r ? r->hp : 0) + "/" + std::to_string(r ? r->hp_max : 0));
    });
    d.row(141, "place", p + Vec2{0, 26});
    d.row(142, "aim", dev_shot::aim_at(0, -26));
    d.row(150, "tap", str("swing"));
    d.row(158, "shot", str("a_up_hit"));
    d.row(180, "quit", str(""));
    return true;
}

// ===========================================================================
// --v24: dock test, hens, bag drop, talents, dash, the mill and the panels
// ===========================================================================

bool dev_plans::v24(dev_shot& d, DevScene*, const DevChoice& c) {
    if (!need_isles(d, c)) return false;
    Game.clock_h = 10.0;
    dev_shot::stage_flags(dev_shot::met_flags(), "mill_seen");
    // Talents open (PAK DARMA's lesson), so the dash learned below can be tried.
    Game.flags.insert("talents");
    Game.goal = 5;
    Game.money = 3000;
    Game.tool_lv = 1;
    Game.tool_dur = 100;
    Game.bag_lv = 2;
    set_bag({"ffb", "ffb", "log", "ffb", "log", "log", "ffb", "log", "log"});
    Game.stats = StatTable{};
    for (auto [k, v] : {std::pair{"ffb", 30}, {"log", 3}, {"earned", 2400}, {"felled", 10}, {"picked", 40}})
        Game.stats[k] = v;

    // Which plank points count as the dock.
    at(d, 5, [&d](Garden& g) {
        const Vec2 keep = g.player->pos_f;
        int planks = 0, near = 0;
        double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
        for (int y = 0; y < g.WH; y += 6) {
            for (int x = 0; x < g.WW; x += 6) {
                const Vec2 p{double(x), double(y)};
                if (g.kind_at(p) != 5) continue;
                ++planks;
                g.player->pos_f = p;
                if (!g._near_dock()) continue;
                ++near;
                x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
            }
        }
        g.player->pos_f = keep;
        const std::string box = near ? "(" + num(x0, 0) + ", " + num(y0, 0) + ", " + num(x1, 0) + ", " + num(y1, 0) + ")"
                                     : std::string("()");
        d.say("V24 papan=" + std::to_string(planks) + " dianggap dermaga=" + std::to_string(near) + " kotak=" + box +
              " dock=" + vec(g.dock) + " sel dermaga=" + std::to_string(g._dock_cells.size()));
    });

    // A hen scared into running; the frames its animation shows meanwhile.
    at(d, 10, [&d](Garden& g) {
        if (g.hens.empty()) missing(d, "V24", "ayam");
        else g.player->place(g.hens.front().pos + Vec2{20, 6});
    });
    auto frames = std::make_shared<std::set<int>>();
    for (int f = 12; f <= 79; ++f)
        at(d, f, [frames](Garden& g) {
            for (const Hen& h : g.hens)
                if (h.panic > 0 && h.spr) frames->insert(h.spr->frame);
        });
    call(d, 80, [&d, frames] {
        std::string s;
        for (int f : *frames) s += " " + std::to_string(f);
        d.say("V24 bingkai ayam saat lari:" + s);
    });

    // The bag: the logs marked and dropped by the mill, then picked up again.
    auto mill = [&d](Garden& g) { return point_or_here(d, g, "V24", "mill_pt"); };
    at(d, 82, [mill](Garden& g) { g.player->place(mill(g) + Vec2{-10, 14}); });
    d.row(140, "shot", str("m_mill_ruin"));
    d.row(141, "tap", str("bag"));
    d.row(170, "shot", str("m_bag"));
    at(d, 171, [](Garden& g) {
        if (auto* bp = g.hud ? g.hud->screen_as<Backpack>("bag") : nullptr) {
            bp->_bag_pick("log");
            bp->_bag_set_amt(9999);
        }
    });
    d.row(185, "shot", str("m_bag_marked"));
    at(d, 186, [](Garden& g) {
        if (auto* bp = g.hud ? g.hud->screen_as<Backpack>("bag") : nullptr) bp->_bag_drop();
    });
    auto bag_line = [&d](const std::string& head) {
        with_isles([&d, head](Garden& g) {
            d.say(head + bag_text(Game.basket) + " di tanah=" + std::to_string(g.drops.size()) +
                  " picked=" + std::to_string(Game.stats.get("picked")));
        });
    };
    call(d, 230, [bag_line] { bag_line("V24 setelah jatuhkan: tas="); });
    d.row(232, "shot", str("m_dropped"));
    at(d, 233, [mill](Garden& g) { g.player->place(mill(g) + Vec2{-120, 60}); });
    at(d, 280, [mill](Garden& g) { g.player->place(mill(g) + Vec2{-10, 14}); });
    call(d, 360, [bag_line] { bag_line("V24 setelah pungut lagi: tas="); });

    // Talents.
    d.row(361, "tap", str("talents"));
    d.row(390, "shot", str("m_talents"));
    at(d, 391, [](Garden& g) {
        if (auto* ts = g.hud ? g.hud->screen_as<TalentsScreen>("talents") : nullptr)
            for (int k : {0, 1, 3}) ts->_tal_learn(k);
    });
    d.row(410, "shot", str("m_talents_learned"));
    call(d, 411, [&d] {
        d.say("V24 talent: poin=" + std::to_string(Game.talent_points()) + " dash=" + yes(Game.has_talent("dash")) +
              " level=" + std::to_string(Game.level()));
    });
    d.row(412, "tap", str("talents"));

    // A dash to the left, measured against the noted start.
    auto dash_from = std::make_shared<Vec2>();
    at(d, 430, [mill, dash_from](Garden& g) {
        g.player->place(mill(g) + Vec2{-60, 40});
        *dash_from = g.player->pos_f;
        Game.input_block_until = 0;
    });
    d.row(440, "press", str("move_left"));
    d.row(441, "tap", str("dash"));
    d.row(448, "shot", str("m_dash"));
    d.row(470, "release", str("move_left"));
    at(d, 471, [&d, dash_from](Garden& g) {
        const Vec2 v = g.player->pos_f - *dash_from;
        d.say("V24 dash: pindah " + num(std::hypot(v.x, v.y), 1) + " px dalam 30 bingkai (jalan biasa ~37)");
    });

    // The mill: mended with logs, then its sale, two workers and their yield.
    at(d, 480, [&d, mill](Garden& g) {
        int given = 0;
        for (int k = 0; k < 4; ++k) {
            set_bag(repeat("log", 12));
            given += Game.mill_give_logs();
        }
        d.say("V24 pabrik: setor=" + std::to_string(given) + " logs=" + std::to_string(Game.mill_logs) +
              " hidup=" + yes(Game.mill_fixed()) + " sisa tas=" + std::to_string(Game.basket.size()));
        set_bag({"ffb", "ffb", "ffb", "log"});
        g.player->place(mill(g) + Vec2{-10, 14});
    });
    d.row(560, "shot", str("m_mill_fixed"));
    at(d, 561, [](Garden& g) {
        if (g.hud) g.hud->open_mill();
    });
    d.row(590, "shot", str("m_mill_menu"));
    call(d, 591, [&d] {
        const int before = Game.money;
        const int got = Game.mill_sell_all();
        const int depot = 3 * Game.item_price("ffb") + Game.item_price("log");
        d.say("V24 jual di pabrik: dapat=" + std::to_string(got) + " (depot=" + std::to_string(depot) + ")  uang " +
              std::to_string(before) + " -> " + std::to_string(Game.money));
        const bool a = Game.hire_worker();
        const bool b = Game.hire_worker();
        d.say("V24 upah: " + yes(a) + " " + yes(b) + " pekerja=" + std::to_string(Game.mill_workers) +
              " uang=" + std::to_string(Game.money) + " per menit=" + std::to_string(Game.worker_income()));
    });
    d.row(610, "shot", str("m_mill_menu2"));
    d.row(611, "tap", str("pause"));
    d.row(1300, "shot", str("m_mill_workers"));
    call(d, 1301, [&d] {
        const double stock = Game.mill_stock;
        const int got = Game.mill_collect();
        d.say("V24 hasil pekerja setelah ~11 dtk: " + num(stock, 1) + " -> ambil " + std::to_string(got) +
              " uang=" + std::to_string(Game.money));
    });

    // The panels, each opened, pictured and closed by its own action.
    struct Panel {
        const char* action;
        int open;
        const char* shot;
        int at;
    };
    for (const Panel& p : {Panel{"quests", 1302, "m_quests", 1330}, Panel{"profile", 1350, "m_profile", 1380},
                           Panel{"map", 1400, "m_map", 1430}, Panel{"pause", 1450, "m_pause", 1480}}) {
        d.row(p.open, "tap", str(p.action));
        d.row(p.at, "shot", str(p.shot));
        d.row(p.at + 1, "tap", str(p.action));
    }
    at(d, 1500, [](Garden& g) {
        if (g.hud) g.hud->open_darma();
    });
    d.row(1530, "shot", str("m_darma"));
    d.row(1531, "tap", str("pause"));
    at(d, 1550, [](Garden& g) {
        if (g.hud) g.hud->talk("mill_fixed");
    });
    d.row(1640, "shot", str("m_talk"));
    d.row(1641, "quit", str(""));
    return true;
}

// ===========================================================================
// --v23: map, profile, isles and the broken tool
// ===========================================================================

bool dev_plans::v23(dev_shot& d, DevScene*, const DevChoice& c) {
    if (!need_isles(d, c)) return false;
    Game.clock_h = 10.0;
    dev_shot::stage_flags(dev_shot::met_flags(), "boots");
    Game.goal = 5;
    Game.money = 640;
    Game.tool_lv = 1;
    Game.tool_dur = 70;
    Game.bag_lv = 1;
    Game.stats = StatTable{};
    for (auto [k, v] : {std::pair{"ffb", 21}, {"log", 3}, {"earned", 1480}, {"felled", 5}, {"picked", 26}})
        Game.stats[k] = v;

    d.row(10, "tap", str("map"));
    d.row(40, "shot", str("k_map"));
    d.row(41, "tap", str("map"));
    d.row(60, "tap", str("profile"));
    d.row(90, "shot", str("k_profile"));
    d.row(91, "tap", str("profile"));
    d.row(110, "shot", str("k_hud"));

    // Four isles, each on the first dry standing ground round its centre.
    for (int k = 1; k <= 4; ++k) {
        const int f = 120 + 80 * (k - 1);
        at(d, f, [&d, k](Garden& g) {
            if (size_t(k) >= g.data.isles.size()) {
                missing(d, "V23", "pulau ke-" + std::to_string(k));
                return;
            }
            const garden::IsleRow& row = g.data.isles[size_t(k)];
            const Vec2 centre{row.cx, row.cy};
            Vec2 at = centre;
            bool found = false;
            for (int r = 0; r < 200 && !found; r += 6) {
                for (int a = 0; a < 8 && !found; ++a) {
                    const double ang = a * M_PI / 4;
                    const Vec2 p = centre + Vec2{r * std::cos(ang), r * std::sin(ang) * 0.5};
                    if (g.can_stand(p) && g.kind_at(p) <= 2) {
                        at = p;
                        found = true;
                    }
                }
            }
            g.player->place(at);
        });
        d.row(f + 70, "shot", "k_isle_" + std::to_string(k));
    }

    // The broken tool: the swing goes through without a cut.
    at(d, 440, [](Garden& g) {
        Game.tool_lv = 2;
        Game.tool_dur = 0;
        g.player->place(g.home_pt + Vec2{10, 22});
    });
    d.row(460, "shot", str("k_broken_idle"));
    d.row(470, "tap", str("swing"));
    d.row(478, "shot", str("k_broken_swing"));
    d.row(490, "shot", str("k_broken"));
    at(d, 491, [&d](Garden& g) {
        TreeRecord* palm = nullptr;
        for (TreeRecord& t : g.trees)
            if (t.is_palm() && !t.felled && (t.sl[0] == 2 || t.sl[1] == 2 || t.sl[2] == 2)) {
                palm = &t;
                break;
            }
        if (!palm) {
            missing(d, "V23", "palem berbuah masak");
        } else {
            auto strike = [&g, palm](int dur) {
                Game.tool_dur = dur;
                const size_t before = g.drops.size();
                g._on_swing_hit(palm->pos + Vec2{0, 10}, -M_PI / 2);
                return int(g.drops.size()) - int(before);
            };
            const int broken = strike(0);
            const int repaired = strike(50);
            d.say("broken swing drops +" + std::to_string(broken) + " / repaired swing drops +" +
                  std::to_string(repaired));
        }
        Game.tool_dur = 0;
        Game.money = 3;
        const bool ok = Game.field_repair();
        d.say("field repair with 3 coins: " + yes(ok) + " dur " + std::to_string(Game.tool_dur) + " money " +
              std::to_string(Game.money));
    });
    call(d, 491, [&d] {
        d.say("fps " + num(Game.host ? Game.host->fps() : 0.0, 0) + " level " + std::to_string(Game.level()) + " xp " +
              std::to_string(Game.xp()));
    });
    d.row(492, "quit", str(""));
    return true;
}

// ===========================================================================
// --v21: the quest chain, the first dialogs, and the harbour shop
// ===========================================================================

bool dev_plans::v21(dev_shot& d, DevScene* sc, const DevChoice&) {
    if (sc && sc->name() == "Port") {
        Game.clock_h = 10.0;
        Game.goal = 5;
        dev_shot::stage_flags(dev_shot::met_flags());
        Game.money = 1300;
        Game.tool_dur = 12;
        auto shop = sc->point("shop_pt");
        if (!shop) missing(d, "v21", "shop_pt");
        else d.row(10, "place", *shop + Vec2{0, 6});
        d.row(90, "shot", str("v_names_port"));
        d.row(91, "tap", str("interact"));
        d.row(115, "shot", str("v_city_shop"));
        for (int f : {116, 120, 124}) d.row(f, "tap", str("move_down"));
        d.row(128, "tap", str("interact"));
        d.row(145, "shot", str("v_city_shop_boots"));
        d.row(146, "quit", str(""));
        return true;
    }
    if (!isles()) {
        d.fail("dev_shot: --v21 runs in the isles or the harbour city, not in \"" + (sc ? sc->name() : "") + "\"");
        return false;
    }
    // The quest chain of the first three chapters, at once, before any frame.
    // It plays on Game's own state; what it leaves (some thousand coins
    // earned, level 10) is put back afterwards, or PAK DARMA would greet a
    // player of level 3 and more with the talent lesson instead of his menu.
    const RunState before = Game;
    d.say(QuestChain::run().line());
    static_cast<RunState&>(Game) = before;

    Game.goal = 5;
    dev_shot::stage_flags(dev_shot::met_flags());
    Game.money = 240;
    Game.tool_lv = 1;
    Game.tool_dur = 10;
    Game.bag_lv = 1;
    Game.stats["log"] = 1;
    d.row(10, "tap", str("quests"));
    d.row(40, "shot", str("v_quests"));
    d.row(41, "tap", str("move_right"));
    d.row(46, "shot", str("v_quests_b"));
    d.row(47, "tap", str("quests"));
    at(d, 50, [&d](Garden& g) {
        if (g.darma_placed) g.player->place(g.darma_pt + Vec2{16, 8});
        else missing(d, "v21", "PAK DARMA");
    });
    d.row(70, "shot", str("v_names_garden"));
    d.row(130, "tap", str("interact"));
    d.row(160, "shot", str("v_darma_menu"));
    d.row(161, "tap", str("move_down"));
    d.row(170, "tap", str("interact"));
    d.row(195, "shot", str("v_darma_repaired"));
    d.row(196, "tap", str("move_up"));
    d.row(205, "tap", str("interact"));
    d.row(250, "shot", str("v_darma_advice"));
    d.row(251, "quit", str(""));
    return true;
}

// ===========================================================================
// --ripehint: the ripening hint by day and night
// ===========================================================================

bool dev_plans::ripehint(dev_shot& d, DevScene*, const DevChoice& c) {
    if (!need_isles(d, c)) return false;
    Game.clock_h = 10.0;
    Game.weather = "clear";
    at(d, 15, [&d](Garden& g) {
        Game.goal = 1;
        dev_shot::stage_flags(dev_shot::first_steps_flags());
        const TreeRecord* best = nullptr;
        double best_nb = 1e18;
        for (const TreeRecord& t : g.trees) {
            if (!t.is_palm() || t.felled || t.dead || g._ripe_eta(t) <= 30) continue;
            if (!g.can_stand(t.pos + Vec2{-16, 8})) continue;
            double nb = 1e18;
            for (const TreeRecord& o : g.trees) {
                if (&o == &t || !o.is_palm() || o.felled || g._ripe_eta(o) > 0) continue;
                const double dist = std::hypot(o.pos.x - t.pos.x, o.pos.y - t.pos.y);
                if (dist > 12) nb = std::min(nb, dist);
            }
            if (nb < best_nb) {
                best_nb = nb;
                best = &t;
            }
        }
        if (!best) return;
        g.player->place(best->pos + Vec2{-34, 14});
        const auto q = g.quest_point();
        d.say("RH tree " + vec(best->pos) + " eta " + num(g._ripe_eta(*best), 1) + " nb " + num(best_nb, 1) + " q " +
              (q ? vec(*q) : std::string("none")));
    });
    d.row(60, "shot", str("rh_1"));
    d.row(61, "clock", 20.5);
    d.row(90, "shot", str("rh_night"));
    d.row(91, "quit", str(""));
    return true;
}
