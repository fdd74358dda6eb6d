// Play checks: parts of the game played through its real operations, each a
// routine over frames that prints its findings under its own tag. --work2,
// --toolbreak and --ui10 judge themselves, --npcs does in the isles; the
// others leave their pictures and lines to be read.
#include <chrono>
#include <cctype>
#include <cstdarg>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "core/game.hpp"
#include "dev/dev_plans.hpp"
#include "dev/play_judge.hpp"
#include "dev/test_profiles.hpp"
#include "engine/app/app.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_event.hpp"
#include "engine/node/scene_tree.hpp"
#include "hud/backpack.hpp"
#include "hud/hud.hpp"
#include "hud/log_screen.hpp"
#include "hud/quest_journal.hpp"
#include "hud/talents_screen.hpp"
#include "menus/controls_menu.hpp"
#include "menus/front_menu.hpp"
#include "scenes/garden.hpp"
#include "scenes/garden_records.hpp"
#include "scenes/garden_systems.hpp"
#include "scenes/port_scene.hpp"
#include "services/input_manager.hpp"
#include "story/cinema.hpp"
#include "world/ambient_life.hpp"
#include "world/node2d.hpp"
#include "world/player.hpp"
#include "world/world_base.hpp"

namespace {

// The current scene as the given kind; a run whose scene went away cannot go on.
template <class T>
T& now(dev_shot& d) {
    // The reference returned is good only until the next wait, since the scene can change between
    // frames. The routines call this again after a co_await and carry over only plain values such
    // as indices.
    eng::Node* cur = d.tree() ? d.tree()->current_scene() : nullptr;
    auto* s = dynamic_cast<T*>(cur);
    if (!s) throw std::runtime_error("the world scene went away in the middle of the run");
    // The player test is compiled only for world_base and kinds derived from it. Behind it, the
    // routines may use w.player without a test of their own.
    if constexpr (std::is_base_of_v<world_base, T>)
        if (!s->player) throw std::runtime_error("the world scene has no player");
    return *s;
}

// The lookup for the plans at the end of the file: it answers null where now() throws, so a plan
// can refuse a run before any routine has started.
template <class T>
T* scene_as(dev_shot& d) {
    eng::Node* cur = d.tree() ? d.tree()->current_scene() : nullptr;
    auto* s = dynamic_cast<T*>(cur);
    return s && s->player ? s : nullptr;
}

// The camera stands on the player at once, so no picture catches it sweeping.
void look_at_player(world_base& w) { w.cam_f = w.player->pos_f; }

std::string pt(eng::Vec2 p) {
    char b[64];
    std::snprintf(b, sizeof b, "(%.0f, %.0f)", p.x, p.y);
    return b;
}

// Separate from menu_kit::yes, which prints "true" and "false"; the lines of these checks use "ya"
// and "tidak".
const char* yes(bool b) { return b ? "ya" : "tidak"; }

// --- people and scenery ------------------------------------------------------------

DevRoutine npc_run(dev_shot& d, double hour) {
    dev_shot::stage_flags(dev_shot::met_flags());
    Game.clock_h = hour;
    co_await d._wait(0.4);
    world_base& w0 = now<world_base>(d);
    const std::string scene = w0.name();
    // Only in the Garden does a covered person count as a failure. In other scenes the number of
    // covers is printed without a verdict.
    const bool judged = scene == "Garden";
    const size_t count = w0.life ? w0.life->people().size() : 0;
    int hidden = 0;
    for (size_t n = 0; n < count; ++n) {
        world_base& w = now<world_base>(d);
        // The count was taken once before the loop, and the waits inside it let the scene change.
        // A shorter list or a missing life ends the loop instead of reading past the end.
        if (!w.life || n >= w.life->people().size()) break;
        const Node2D* node = w.life->people()[n].node.get();
        if (!node) continue;
        const eng::Vec2 p = node->position;
        std::vector<play_judge::Cover> covers;
        // The scene's occluders are copied into the judge's own plain type, so play_judge needs no
        // scene type. They are read afresh for each person because an occluder's on state may
        // differ by then.
        for (const Occluder& o : w.occluders) covers.push_back({o.rect, o.sort_y, o.on});
        const int k = play_judge::covering(covers, p);
        char name[64];
        std::snprintf(name, sizeof name, "npc_%s_%02d", scene.c_str(), int(n));
        const bool bad = judged && k > 0;
        hidden += bad ? 1 : 0;
        d.say("NPC " + std::string(name) + " " + pt(p) + " tertutup=" + std::to_string(k) + (bad ? " GAGAL" : ""));
        // The player is put on a standable spot near the person, as chosen by beside(). The lambda
        // holds w by reference, which is sound because it is used up before the next wait.
        const eng::Vec2 stand = play_judge::beside(p, [&w](eng::Vec2 q) { return w.can_stand(q); });
        w.player->place(stand);
        look_at_player(w);
        co_await d._wait(0.45);
        co_await d._att_shot(name);
    }
    d.say("NPC SELESAI");
    d.end(0);
}

// --- toasts ------------------------------------------------------------------------------

DevRoutine toast_run(dev_shot& d) {
    dev_shot::stage_flags(dev_shot::met_flags());
    Game.clock_h = 10.0;
    co_await d._wait(1.0);
    for (const std::string& kind : HudToasts::TOAST_KINDS) {
        Hud* hud = now<world_base>(d).hud;
        if (!hud) throw std::runtime_error("the scene has no HUD to show toasts on");
        std::string caps = kind;
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which a plain char can hold.
        for (char& ch : caps) ch = char(std::toupper(static_cast<unsigned char>(ch)));
        // Banners still waiting are thrown away first, so that the one shown next is the one in
        // the pictures.
        hud->toasts._banner_q.clear();
        hud->_show_banner("UJI " + caps, "", kind);
        const std::string base = "toast_" + kind + "_";
        // The waits add up: pictures a to d come at least 0.2, 0.4, 1.2 and 1.5 s after the banner
        // is shown.
        static const std::pair<double, const char*> STEPS[4] = {{0.2, "a"}, {0.2, "b"}, {0.8, "c"}, {0.3, "d"}};
        for (const auto& [secs, letter] : STEPS) {
            co_await d._wait(secs);
            co_await d._att_shot(base + letter);
        }
        hud = now<world_base>(d).hud;
        // The timer is set by hand to 0.22 and given one frame, so picture e catches the banner at
        // that point of its time without waiting for it. Afterwards it is set to 0, so the next
        // kind starts without this one.
        hud->toasts._banner_t = 0.22;
        co_await d._wait_frames(1);
        co_await d._att_shot(base + "e");
        now<world_base>(d).hud->toasts._banner_t = 0.0;
    }
    d.say("TOAST SELESAI");
    d.end(0);
}

// --- cars and the player ------------------------------------------------------------------

DevRoutine car_run(dev_shot& d) {
    dev_shot::stage_flags(dev_shot::met_flags());
    Game.clock_h = 10.0;
    co_await d._wait(1.0);
    int dirs = 0, through = 0, trapped = 0;
    const size_t n_cars = now<PortScene>(d).cars.size();
    // Offsets in tiles from the car's own tile position: one tile either way along j and 1.9 tiles
    // either way along i.
    static const eng::Vec2 SIDES[4] = {{0, 1}, {0, -1}, {1.9, 0}, {-1.9, 0}};
    for (size_t ci = 0; ci < n_cars; ++ci) {
        for (const eng::Vec2& side : SIDES) {
            PortScene& ps = now<PortScene>(d);
            const PortScene::Car& car = ps.cars[ci];
            const eng::Vec2 start = ps.t2s(car.ti + side.x, car.tj + side.y);
            // A side where the player cannot stand is skipped before dirs is raised. The "arah"
            // total therefore counts only approaches really tried, and the picture numbers have no
            // gaps.
            if (!ps.can_stand(start)) continue;
            const int dir = dirs++;
            // Both positions are set together, as the player is moved by hand here; the tests
            // below read pos_f.
            ps.player->pos_f = start;
            ps.player->position = start;
            look_at_player(ps);
            bool gone = false;
            // Walks up to 50 frames, one unit a frame, towards the car's centre. The car is looked
            // up in each frame, so the aim follows it if it moves.
            for (int f = 0; f < 50; ++f) {
                PortScene& s = now<PortScene>(d);
                const PortScene::Car& c = s.cars[ci];
                const eng::Vec2 centre = s.t2s(c.ti, c.tj);
                const eng::Vec2 at = s.player->pos_f;
                const eng::Vec2 to = centre - at;
                // Within half a unit of the centre no step is taken, which also keeps normalized()
                // away from a vector of zero length.
                if (to.length() > 0.5) {
                    const eng::Vec2 next = at + to.normalized();
                    // The step is taken only where can_stand allows it, so a car that blocks
                    // properly holds the player outside. Ending up inside one is what the check
                    // looks for.
                    if (s.can_stand(next)) {
                        s.player->pos_f = next;
                        s.player->position = next;
                    }
                }
                s.player->moving = true;
                co_await d._wait_frames(1);
                PortScene& s2 = now<PortScene>(d);
                // Tested after the frame has run, so whatever the game itself did to the player in
                // that frame is included. One hit is enough for this approach.
                if (s2._in_car(s2.player->pos_f)) {
                    gone = true;
                    break;
                }
            }
            through += gone ? 1 : 0;
            // Only the first four approaches are pictured, however many cars there are; the counts
            // cover them all.
            if (dir < 4) co_await d._att_shot("car_" + std::to_string(dir));
            PortScene& s = now<PortScene>(d);
            bool free = false;
            // Looks for a way out in 16 directions, 22.5 degrees apart, each 2 units from the
            // player. For example k=4 gives a quarter turn and tests the point (0, 2) away. The
            // player counts as trapped when none of the 16 can be stood on.
            for (int k = 0; k < 16 && !free; ++k) {
                const double a = 2 * M_PI * k / 16;
                free = s.can_stand(s.player->pos_f + eng::Vec2{std::cos(a), std::sin(a)} * 2.0);
            }
            trapped += free ? 0 : 1;
        }
    }
    d.say("CARTEST arah=" + std::to_string(dirs) + " tembus=" + std::to_string(through) +
          " terjebak=" + std::to_string(trapped));
    d.end(0);
}

// --- the blade breaking -------------------------------------------------------------------

const TreeRecord* ripe_palm(Garden& g) {
    // A palm will do if it stands, is alive and has at least one sl entry equal to 2. The pointer
    // leads into g.trees, so the caller copies what it needs before it waits.
    for (const TreeRecord& t : g.trees) {
        if (!t.is_palm() || t.felled || t.dead) continue;
        for (int s : t.sl)
            if (s == 2) return &t;
    }
    return nullptr;
}

DevRoutine tool_run(dev_shot& d) {
    Game.clock_h = 10.0;
    dev_shot::stage_flags(dev_shot::met_flags());
    int failed = 0;
    for (int lv = 0; lv < 3; ++lv) {
        // With a durability of 1 the first swing is meant to use up the blade, and the second is
        // then made with what is left. Both values are set again for each of the three levels.
        Game.tool_lv = lv;
        Game.tool_dur = 1;
        Garden& g = now<Garden>(d);
        const TreeRecord* palm = ripe_palm(g);
        if (!palm) throw std::runtime_error("no standing palm with a ripe bunch for the blade check");
        // The index outlives the waits where the pointer might not. Later steps use it as the
        // position in trees, so idx must match the order of that list.
        const int idx = palm->idx;
        // The player stands 12 units from the palm on the +y side. The aim of -pi/2 is the
        // direction (0, -1), which points straight back at it.
        g.player->place(palm->pos + eng::Vec2{0, 12});
        look_at_player(g);
        Game.dev_aim = -M_PI / 2;
        const std::string tag = "tb" + std::to_string(lv);
        co_await d._wait(0.5);
        co_await d._att_shot(tag + "_1_utuh");
        now<Garden>(d).player->_start_swing(0);
        co_await d._wait(0.25);
        co_await d._att_shot(tag + "_2_copot");
        co_await d._wait(1.2);
        co_await d._att_shot(tag + "_3_gagang");
        Garden& g2 = now<Garden>(d);
        // A copy of the bunches and the cut count, taken after the first swing has had its effect.
        // The comparison below therefore measures the second swing alone.
        const auto sl = g2.trees[size_t(idx)].sl;
        const int cut = g2.trees[size_t(idx)].cut;
        g2.player->_start_swing(0);
        co_await d._wait(0.12);
        co_await d._att_shot(tag + "_4_ayun");
        co_await d._wait(0.5);
        Garden& g3 = now<Garden>(d);
        const TreeRecord& t = g3.trees[size_t(idx)];
        // Passes only if the tool is broken, the second swing changed neither bunches nor cut
        // count, the player shows -2 as the tool seen, and no swing trail is left in the garden.
        bool ok = Game.tool_broken() && t.sl == sl && t.cut == cut && g3.player->_tool_seen == -2 && g3._trails.empty();
        Game.money = 5000;
        Game.repair();
        co_await d._wait(0.2);
        // After the repair the player must show the tool of this level again. The short wait
        // before it gives the player frames in which to notice the change.
        ok = ok && !Game.tool_broken() && now<Garden>(d).player->_tool_seen == lv;
        failed += ok ? 0 : 1;
        d.say("TOOLBREAK lv=" + std::to_string(lv) + " " + (ok ? "LULUS" : "GAGAL"));
    }
    // Lets go of the forced aim, then sets the durability to 0 so that the profile page is
    // pictured with a used-up tool.
    Game.dev_aim.reset();
    Game.tool_dur = 0;
    if (Hud* hud = now<Garden>(d).hud) hud->_set_menu("profile");
    co_await d._wait(0.6);
    co_await d._att_shot("tb_profil");
    d.say(std::string("HASIL: ") + (failed == 0 ? "LULUS" : "GAGAL"));
    d.end(failed);
}

// --- the mill's carriers ---------------------------------------------------------------------

DevRoutine work_run(dev_shot& d) {
    using clock = std::chrono::steady_clock;
    Game.clock_h = 8.0;
    Game.weather = "clear";
    dev_shot::stage_flags(dev_shot::mill_flags());
    Game.goal = 15;
    Game.mill_logs = Game.MILL_LOGS;
    Game.mill_workers = 4;
    {
        // The braces end the reference to the garden before the wait below. Has_mill() and the
        // mill object are both tested, since the rest of the run uses the mill without asking
        // again.
        Garden& g = now<Garden>(d);
        if (!g.has_mill() || !g.sys().mill) throw std::runtime_error("the isles have no mill for the worker check");
        g.player->place(g.sys().mill->mill_door() + eng::Vec2{-70, 50});
        look_at_player(g);
    }
    co_await d._wait(3.0);
    std::vector<eng::Vec2> spots;
    {
        Garden& g = now<Garden>(d);
        std::vector<eng::Vec2> palms;
        for (const TreeRecord& t : g.trees)
            if (t.is_palm() && !t.felled) palms.push_back(t.pos);
        // A fixed seed, so the same palms and ground give the same spots in each run and a failed
        // round can be repeated.
        std::mt19937 rng(11);
        // Only spots a worker could walk home from: the box of the search, a
        // little wider, flooded from the work base.
        const eng::Vec2 door = g.sys().mill->mill_door();
        // The box reaches 400 units left and right of the door and 220 above and below it, and is
        // flooded in steps of 4. The flood starts at a standable point near the work base, because
        // the base itself may not be one.
        const auto home = play_judge::joined(g.sys().mill->stand_near(g.sys().mill->work_home()),
                                             eng::Rect2{door.x - 400, door.y - 220, 800, 440}, 4,
                                             [&g](eng::Vec2 q) { return g.can_stand(q); });
        spots = play_judge::worker_spots(door, palms, [&g, &home](eng::Vec2 q) { return g.can_stand(q) && home(q); },
                                         rng);
        // Eight rounds of four workers need 32 spots, so that no worker starts twice from the same
        // one.
        if (spots.size() < 32) throw std::runtime_error("fewer than 32 standable spots round the mill");
    }
    eng::App* app = eng::App::current();
    int failed = 0;
    for (int r = 0; r < 8; ++r) {
        // A capped round steps the game by 1/20 s as a slow machine would, not
        // only its drawing: the engine's fixed step follows the cap.
        const bool capped = r % 2 == 1;
        // Frames per second for both the engine's fixed step and the seconds counted below. Odd
        // rounds run at 20, even ones at dev_shot::FPS.
        const int fps = capped ? 20 : dev_shot::FPS;
        if (app) {
            app->set_fps_cap(capped ? 20 : 0);
            app->set_fixed_fps(fps);
        }
        Game.clock_h = 8.0;
        Garden& g = now<Garden>(d);
        if (g.hud) g.hud->_set_menu("");
        IslesMill& mill = *g.sys().mill;
        const eng::Vec2 home = mill.stand_near(mill.work_home());
        for (IslesMill::Worker& w : mill.workers) {
            // Each round takes the next four spots: in round 2 worker 1 gets spot 9, and in round
            // 7 worker 3 gets spot 31. The remainder keeps the index inside the 32 if there are
            // more workers.
            w.p = spots[size_t((4 * r + w.i) % 32)];
            w.tree = -1;
            // Each worker is put in the middle of a delivery, with a load in hand and the matching
            // entry in Game.mill_cargo. The goal is set last, when the worker already stands at
            // the new place.
            w.st = "carry";
            w.load = 1;
            w.vis = 1;
            Game.mill_cargo[w.i] = 1;
            mill.set_goal(w, home);
        }
        play_judge::Round round;
        round.n = r;
        round.capped = capped;
        // -1 means not home yet. A worker who is still out when the round is stopped keeps it.
        round.arrived.assign(mill.workers.size(), -1.0);
        // Seconds of the game's own clock: on a loaded machine the frames
        // come slower than the wall clock, and the workers only walk in frames.
        const auto begun = clock::now();
        for (int f = 0;; ++f) {
            // Game time comes from the frame count: frame 200 is 10 s in a capped round at 20
            // frames a second.
            const double secs = double(f) / fps;
            const double wall = std::chrono::duration<double>(clock::now() - begun).count();
            // A round ends after 60 s of game time. The limit of 240 s on the wall clock is there
            // for a machine so slow that the game time would take too long to pass.
            if (secs > 60 || wall > 240) break;
            // The hour is held at 8 in each frame, so a long round does not drift into another
            // part of the working day.
            Game.clock_h = 8.0;
            IslesMill& m = *now<Garden>(d).sys().mill;
            bool all = true;
            for (const IslesMill::Worker& w : m.workers) {
                const size_t i = size_t(w.i);
                // A worker with no place in the list made at the start of the round is passed over
                // and does not hold the round up.
                if (i >= round.arrived.size()) continue;
                // Only workers still on their way add to the worst stuck value. This comes before
                // the arrival is noted, so the value in the frame of arrival still counts.
                if (round.arrived[i] < 0) round.stuck_max = std::max(round.stuck_max, w.stuck);
                // Leaving the "carry" state is what counts as having arrived; the position is not
                // compared with home.
                if (round.arrived[i] < 0 && w.st != "carry") round.arrived[i] = secs;
                all = all && round.arrived[i] >= 0;
            }
            if (all) break;
            co_await d._wait_frames(1);
        }
        failed += round.passed() ? 0 : 1;
        d.say(round.line());
    }
    if (app) {
        // The last round is a capped one, so the cap and the fixed step are put back here for
        // whatever runs next.
        app->set_fps_cap(0);
        app->set_fixed_fps(dev_shot::FPS);
    }
    d.say("WORK2 HASIL: " + (failed == 0 ? std::string("LULUS") : "GAGAL " + std::to_string(failed)));
    d.end(0);
}

// --- the touch controls ---------------------------------------------------------------------

// Canvas points become event points as the window's stretch maps them: the
// engine hands events on in canvas pixels, so a canvas point is its own.
eng::Vec2 _tw(eng::Vec2 p) { return p; }

// One finger going down or up, sent through the engine's input as an event. The index tells
// fingers apart: the taps and the stick use 0, SWING uses 1.
void _touch(dev_shot& d, int idx, eng::Vec2 p, bool down) {
    if (eng::Input* in = d.input()) in->parse_input_event(eng::InputEvent::make_touch(idx, down, _tw(p)));
}

void _drag(dev_shot& d, int idx, eng::Vec2 p) {
    if (eng::Input* in = d.input()) in->parse_input_event(eng::InputEvent::make_touch_drag(idx, _tw(p)));
}

// The finger goes down and up at the same point, with 0.08 s between so that frames see it held.
// The longer wait afterwards lets the menu react before the caller reads its state.
DevRoutine _tap(dev_shot& d, eng::Vec2 p) {
    _touch(d, 0, p, true);
    co_await d._wait(0.08);
    _touch(d, 0, p, false);
    co_await d._wait(0.35);
}

Hud& hud_of(dev_shot& d) {
    Hud* h = now<world_base>(d).hud;
    if (!h) throw std::runtime_error("the scene has no HUD");
    return *h;
}

FrontMenu& front_of(dev_shot& d) {
    auto* f = dynamic_cast<FrontMenu*>(hud_of(d).front());
    if (!f) throw std::runtime_error("the HUD has no front menu");
    return *f;
}

// May be null, unlike hud_of and front_of, which throw. The steps that use it test it and leave
// out their tap when there is no controls screen.
ControlsMenu* controls_of(dev_shot& d) { return dynamic_cast<ControlsMenu*>(front_of(d).controls.get()); }

std::string menu_of(dev_shot& d) { return hud_of(d).menu; }

DevRoutine touch_run(dev_shot& d) {
    // Comes before anything touches a player, since this run makes a new one; finish() at the end
    // is its counterpart.
    TestProfiles::use();
    InputManager* im = Game.inp;
    if (!im) throw std::runtime_error("no input manager for the touch check");
    // The mode takes effect through apply_touch_mode(), so the two belong together. The end of the
    // run does the same with "auto".
    im->touch_mode = "on";
    im->apply_touch_mode();
    Game.clock_h = 9.0;
    d.say("TT scheme=" + im->scheme + " use_touch=" + yes(Game.use_touch));
    // The front screens.
    hud_of(d)._set_menu("title");
    co_await d._wait(1.5);
    co_await d._att_shot("t_title");
    co_await _tap(d, FrontMenu::_title_btn(2).center());
    d.say("TT after tap settings menu=" + menu_of(d));
    co_await d._att_shot("t_settings");
    {
        FrontMenu& fm = front_of(d);
        const auto rows = fm._settings_items();
        int at = -1;
        // The row is found by its id and not by a fixed number, so the tap still hits when
        // settings are added or reordered.
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].id == "controls") at = int(i);
        if (at < 0) throw std::runtime_error("the settings have no controls row");
        co_await _tap(d, fm._set_row(at).center());
    }
    {
        ControlsMenu* cm = controls_of(d);
        d.say("TT controls menu=" + menu_of(d) + " tab=" + (cm ? std::to_string(cm->tab) : std::string("-")));
    }
    co_await d._att_shot("t_controls_touch");
    // The tabs are visited in the order 0, 2, 1. The run must end on tab 1, the touch page,
    // because the next tap is for its size row.
    co_await _tap(d, ControlsMenu::_tab_rect(0).center());
    co_await d._wait(0.3);
    co_await d._att_shot("t_controls_kb");
    co_await _tap(d, ControlsMenu::_tab_rect(2).center());
    co_await d._att_shot("t_controls_pad");
    co_await _tap(d, ControlsMenu::_tab_rect(1).center());
    if (ControlsMenu* cm = controls_of(d)) co_await _tap(d, cm->_item_rect(2).center());
    // A tap on the middle of a stepper row unrolls its list: the finger picks the next size there.
    if (ControlsMenu* cm = controls_of(d); cm && cm->_drop.on && !cm->_drop.opts.empty())
        co_await _tap(d, cm->_drop._item((cm->_drop.cur + 1) % int(cm->_drop.opts.size())).center());
    d.say("TT size=" + std::to_string(im->touch_size));
    // The rectangle one past the last item belongs to the way back: with six items it is index 6.
    // The settings list below differs, as its way back is the last row itself, at size minus 1.
    if (ControlsMenu* cm = controls_of(d)) co_await _tap(d, cm->_item_rect(int(cm->_items().size())).center());
    d.say("TT back menu=" + menu_of(d));
    {
        FrontMenu& fm = front_of(d);
        co_await _tap(d, fm._set_row(int(fm._settings_items().size()) - 1).center());
    }
    d.say("TT back2 menu=" + menu_of(d));
    // A new player by finger, and into play.
    co_await _tap(d, FrontMenu::_title_btn(0).center());
    co_await d._wait(0.5);
    // NEW GAME opens the player cards with the empty one in focus; a tap on it opens the name box.
    if (menu_of(d) == "profiles" && !front_of(d).naming()) {
        FrontMenu& fm = front_of(d);
        co_await _tap(d, fm._card_rect(fm.card).center());
        co_await d._wait(0.5);
    }
    d.say(std::string("TT naming=") + yes(front_of(d).naming()) + " menu=" + menu_of(d));
    co_await d._att_shot("t_naming");
    {
        eng::Rect2 ok;
        // The place to tap comes from the hint areas the front menu keeps, searched for the ENTER
        // token; if several match, the last one counts.
        for (const FrontMenu::HintHit& h : front_of(d)._hint_hits)
            if (h.tok == "ENTER") ok = h.r;
        co_await _tap(d, ok.center());
    }
    co_await d._wait(2.0);
    co_await d._wait(1.0);
    auto* film = dynamic_cast<Cinema*>(Game.cinema);
    d.say(std::string("TT film active=") + yes(film && film->active()));
    co_await d._att_shot("t_film");
    co_await _tap(d, {600, 14});
    co_await d._wait(0.6);
    // Looked up again because the film may have ended or been replaced during the wait. The first
    // pointer is not carried over.
    film = dynamic_cast<Cinema*>(Game.cinema);
    d.say(std::string("TT film after skip tap active=") + yes(film && film->active()));
    // If the tap did not end the film, it is ended here after the result is printed, so the steps
    // that follow can still be tried.
    if (film && film->active()) film->_finish();
    co_await d._wait(1.0);
    // Taps through the opening talk, one tap for each step of it. The limit of 40 keeps a talk
    // that does not close from holding the run for ever.
    for (int k = 0; k < 40 && menu_of(d) == "talk"; ++k) co_await _tap(d, {320, 200});
    co_await d._wait(0.5);
    {
        char b[160];
        std::snprintf(b, sizeof b, "TT playing menu='%s' profile=%d busy=%s", menu_of(d).c_str(), Game.profile,
                      yes(Game.is_busy()));
        d.say(b);
    }
    co_await d._att_shot("t_play");
    // The stick.
    const eng::Vec2 from = now<world_base>(d).player->pos_f;
    _touch(d, 0, {118, 292}, true);
    co_await d._wait(0.1);
    // The finger slides 4 units at a time from x=118 to x=154 in about half a second. It then
    // stays there for a second, so the player has time to walk before the distance is taken.
    for (int k = 0; k < 10; ++k) {
        _drag(d, 0, {118.0 + 4 * k, 292});
        co_await d._wait(0.05);
    }
    co_await d._wait(1.0);
    co_await d._att_shot("t_joy");
    _touch(d, 0, {158, 292}, false);
    co_await d._wait(0.2);
    {
        char b[64];
        std::snprintf(b, sizeof b, "TT moved=%.1f", now<world_base>(d).player->pos_f.distance_to(from));
        d.say(b);
    }
    // SWING held and let go.
    _touch(d, 1, {602, 318}, true);
    co_await d._wait(0.6);
    {
        eng::Input* in = d.input();
        // Both ends of the chain are printed: whether the touch reached the "swing" action, and
        // whether the player acts on it.
        d.say(std::string("TT swing_pressed=") + yes(in && in->is_action_pressed("swing")) +
              " swinging=" + yes(now<world_base>(d).player->is_swinging()));
    }
    _touch(d, 1, {602, 318}, false);
    co_await d._wait(0.3);
    {
        eng::Input* in = d.input();
        // Without an input object this prints "ya", as nothing can then be pressed.
        d.say(std::string("TT swing_released=") + yes(!(in && in->is_action_pressed("swing"))));
    }
    // Pause, the backpack and the close box.
    co_await _tap(d, {549, 41});
    d.say("TT pause menu=" + menu_of(d));
    co_await d._att_shot("t_pause");
    co_await _tap(d, FrontMenu::_tile_rect(3).center());
    d.say("TT bag menu=" + menu_of(d));
    co_await d._att_shot("t_bag");
    co_await _tap(d, {623, 17});
    d.say("TT after close menu=" + menu_of(d));
    co_await d._wait(0.4);
    // Set only for the one picture and put back straight after, so that the mode is restored with
    // the controls on their usual side.
    im->touch_left = true;
    co_await d._wait(0.3);
    co_await d._att_shot("t_left");
    im->touch_left = false;
    im->touch_mode = "auto";
    im->apply_touch_mode();
    TestProfiles::finish();
    d.say("TT SELESAI");
    d.end(0);
}

// --- talents, the mentor lesson, the guide, the bag and the journal ---------------------------

template <class T>
T& screen_of(dev_shot& d, const std::string& state) {
    // Finds the screen by the menu state it belongs to and by its type. A wrong state name or a
    // wrong type both end in the exception, so callers can use the reference directly.
    T* s = hud_of(d).screen_as<T>(state);
    if (!s) throw std::runtime_error("the HUD has no screen for \"" + state + "\"");
    return *s;
}

void _u_log(dev_shot& d, const std::string& s) { d.say("UI10 " + s); }

// The attribute lets the compiler check the arguments against the format, which a plain variadic
// function would not get.
std::string fmt(const char* f, ...) __attribute__((format(printf, 1, 2)));
std::string fmt(const char* f, ...) {
    // Longer texts are cut at 255 characters.
    char b[256];
    va_list ap;
    va_start(ap, f);
    std::vsnprintf(b, sizeof b, f, ap);
    va_end(ap);
    return b;
}

std::string cell(const StoryLog::Cell& c) { return fmt("(%d, %d)", c.x, c.y); }

bool bag_holds(const std::string& id) {
    for (const auto& it : Game.basket)
        if (it == id) return true;
    return false;
}

// Holds an action for two frames, as a short press of the player's own.
DevRoutine press_two_frames(dev_shot& d, const std::string& action) {
    // Lifts any block on the input first, since a press made while one is running could be ignored
    // and the check would fail for the wrong reason.
    Game.input_block_until = 0;
    if (eng::Input* in = d.input()) in->action_press(action);
    // Two frames, so that game code polling the action has a whole frame in which to see it held
    // before it is let go.
    co_await d._wait_frames(2);
    if (eng::Input* in = d.input()) in->action_release(action);
}

DevRoutine ui10_run(dev_shot& d) {
    TestProfiles::use();
    Game.profile = 0;
    Game.profile_name = "UJI";
    Game.clock_h = 9.0;
    Game.goal = 5;
    Game.bag_lv = 1;
    Game.flags.insert("darma");
    Game.money = 1200;
    Game.stats["picked"] = 10;
    Game.basket = {"ffb", "ffb", "ffb", "log", "log", "box_ffb", "seed", "banana"};
    // The basket was assigned directly, so those who listen for changes have to be told by hand.
    // The same pair of steps returns wherever this run rewrites the basket.
    Game.basket_changed.emit();
    co_await d._wait(1.0);
    co_await d._att_shot("u01_hud");
    // Talents while locked.
    _u_log(d, fmt("lv=%d open=%s mentor=%s", Game.level(), yes(Game.talents_open()), yes(Game.mentor_ready())));
    hud_of(d)._set_menu("talents");
    co_await d._wait(0.6);
    co_await d._att_shot("u02_talents_locked");
    // An attempt that has to be refused at this level. The result is kept, because it is judged
    // only later, together with the other gates.
    const bool refused_locked = !Game.learn_talent("dash");
    _u_log(d, std::string("belajar saat terkunci ditolak=") + yes(refused_locked));
    hud_of(d)._set_menu("");
    // A level up opens them.
    Game.stats["picked"] = 60;
    co_await d._wait(0.4);
    co_await d._att_shot("u03_levelup");
    _u_log(d, fmt("lv=%d mentor=%s side_locked=%d", Game.level(), yes(Game.mentor_ready()), Game.side_locked("mentor")));
    // Leaves enough time after the picture of the level up for the notice of the new side quest to
    // have its turn.
    co_await d._wait(4.2);
    co_await d._att_shot("u04_newside");
    hud_of(d)._set_menu("talents");
    co_await d._wait(0.6);
    co_await d._att_shot("u04b_talents_ready");
    hud_of(d)._set_menu("");
    // The side quest and the guide.
    hud_of(d).toasts._banner_t = 0.0;
    hud_of(d)._set_menu("quests");
    co_await d._wait(0.6);
    co_await d._att_shot("u05_quests");
    {
        // Opens the second tab with its first entry selected by setting the fields, without any
        // input. The screen gets a moment to draw it before the picture.
        QuestJournal& qj = screen_of<QuestJournal>(d, "quests");
        qj._q_tab = 1;
        qj._s_sel = 0;
    }
    co_await d._wait(0.3);
    co_await d._att_shot("u06_sides_mentor");
    _u_log(d, std::string("mentor guidable=") + yes(Game.side_guidable("mentor")));
    screen_of<QuestJournal>(d, "quests")._toggle_guide("side:mentor", "TEST");
    _u_log(d, "guide=" + Game.guide + " menu=" + menu_of(d));
    co_await d._wait(1.2);
    // Looks the garden up at each call, since it is used again after waits. No guide object counts
    // as a path of 0 points.
    auto guide_points = [&d] {
        Garden& g = now<Garden>(d);
        return g.sys().guide ? int(g.sys().guide->path().size()) : 0;
    };
    _u_log(d, fmt("jalur titik=%d", guide_points()));
    co_await d._att_shot("u07_guide_path");
    Game.set_guide("side:mill");
    co_await d._wait(1.0);
    _u_log(d, fmt("jalur pabrik=%d", guide_points()));
    co_await d._att_shot("u08_guide_mill");
    hud_of(d)._open_map();
    co_await d._wait(0.6);
    co_await d._att_shot("u09_map_guide");
    hud_of(d)._set_menu("");
    Game.set_guide("");
    // The talents' coach and the first lesson.
    Game.set_flag("talents");
    hud_of(d).open_talents_guided();
    co_await d._wait(0.6);
    co_await d._att_shot("u10_coach0");
    // The coach's step is set by hand for the pictures of steps 1 and 2. The talent is then
    // learned through the screen's own _tal_learn.
    screen_of<TalentsScreen>(d, "talents")._tal_coach = 1;
    co_await d._wait(0.2);
    co_await d._att_shot("u11_coach1");
    screen_of<TalentsScreen>(d, "talents")._tal_coach = 2;
    co_await d._wait(0.2);
    co_await d._att_shot("u12_coach2");
    screen_of<TalentsScreen>(d, "talents")._tal_learn(0);
    co_await d._wait(0.25);
    co_await d._att_shot("u13_learned");
    _u_log(d, fmt("dash=%d coach=%d mentor_done=%s pts=%d", Game.tal("dash"),
                  screen_of<TalentsScreen>(d, "talents")._tal_coach, yes(Game.side_finished("mentor")),
                  Game.talent_points()));
    // Four things must hold: the early attempt was refused, Dash is at level 1, the lesson is not
    // finished by learning alone, and "trade" is refused. The last is a real attempt to learn, so
    // it stands at the end and is made only if the first three hold.
    if (!(refused_locked && Game.tal("dash") == 1 && !Game.side_finished("mentor") && !Game.learn_talent("trade"))) {
        d.fail("UI10: talent or mentor gate failed");
        // Leaves the routine at once, as the steps below build on this state and would only report
        // errors that follow from this one.
        co_return;
    }
    for (int k : {4, 7, 8}) {
        screen_of<TalentsScreen>(d, "talents")._tal_sel = k;
        co_await d._wait(0.9);
        co_await d._att_shot("u14_tal_" + std::to_string(k));
    }
    hud_of(d)._set_menu("");
    co_await d._wait(0.2);
    // The lesson is done by using Dash.
    co_await press_two_frames(d, "dash");
    co_await d._wait(0.6);
    // The other half of the gate above: the lesson was still open after learning, and one short
    // press of Dash has to close it.
    if (!Game.side_finished("mentor")) {
        d.fail("UI10: using Dash did not complete the lesson");
        co_return;
    }
    _u_log(d, "mentor: practice complete");
    // Dropping a box from the bag.
    Game.bag_lv = 3;
    Game.basket = {"ffb", "ffb", "ffb", "log", "log", "box_ffb", "box_log", "seed", "banana"};
    Game.basket_changed.emit();
    hud_of(d)._set_menu("bag");
    co_await d._wait(0.6);
    co_await d._att_shot("u15_bag");
    {
        Backpack& bp = screen_of<Backpack>(d, "bag");
        // Cursor and focus choose the entry first, then the amount is set for that entry. The
        // check after the drop expects this to have been the "box_ffb".
        bp._bag_cur = 1;
        bp._bag_focus = 1;
        bp._bag_set_amt(1);
    }
    co_await d._wait(0.3);
    co_await d._att_shot("u16_bag_box");
    // Nine at this point. It is compared again after the pickup, when the basket must be back at
    // the same size.
    const size_t bag_before = Game.basket.size();
    screen_of<Backpack>(d, "bag")._bag_drop();
    co_await d._wait(1.5);
    _u_log(d, fmt("drop: tas %d -> %d, ground=%d", int(bag_before), int(Game.basket.size()), int(Game.ground.size())));
    co_await d._att_shot("u17_dropped");
    // The box must have left the basket and be on the ground in both places that keep it: the
    // game's own list and the garden's drops. One entry in each also shows that it was not
    // doubled.
    if (bag_holds("box_ffb") || Game.ground.size() != 1 || now<Garden>(d).drops.size() != 1) {
        d.fail("UI10: box was not dropped from the bag");
        co_return;
    }
    // Picking it up again from the edge of reach.
    {
        Garden& g = now<Garden>(d);
        DropState& dr = g.drops.front();
        // Moves the drop to 39 units beside the player, on the same height. The check above has
        // made sure that drops is not empty.
        dr.x = g.player->pos_f.x + 39;
        dr.gy = g.player->pos_f.y;
        // The stored record gets the same position, so the drop in the scene and the one in the
        // game's list do not disagree.
        if (GroundItem* rec = g.ground_items.record_of(dr)) {
            rec->x = dr.x;
            rec->y = dr.gy;
        }
    }
    co_await d._wait(0.2);
    _u_log(d, "site=" + (now<Garden>(d)._site.k.empty() ? std::string("-") : now<Garden>(d)._site.k) +
                  " at pickup boundary");
    co_await press_two_frames(d, "interact");
    co_await d._wait(1.0);
    _u_log(d, fmt("pick: tas=%d ground=%d drops=%d", int(Game.basket.size()), int(Game.ground.size()),
                  int(now<Garden>(d).drops.size())));
    // The basket must be back at its old size and hold the box, and the ground must be empty. A
    // box that was copied or lost on the way fails one of the three.
    if (Game.basket.size() != bag_before || !bag_holds("box_ffb") || !Game.ground.empty()) {
        d.fail("UI10: box at pickup boundary was not returned to the bag");
        co_return;
    }
    // What lies on the ground lasts through a save and a load.
    hud_of(d)._set_menu("bag");
    {
        Backpack& bp = screen_of<Backpack>(d, "bag");
        bp._bag_pick("log");
        // The basket holds two loose logs, so 9999 asks for far more than there is.
        bp._bag_set_amt(9999);
        bp._bag_drop();
    }
    co_await d._wait(0.8);
    // Taken after the drop and before the save, so the printed line shows the count on both sides
    // of the save and the load.
    const int ground_before = int(Game.ground.size());
    Game.save_game();
    Game._load_save();
    _u_log(d, fmt("simpan/muat ground %d -> %d", ground_before, int(Game.ground.size())));
    hud_of(d)._set_menu("bag");
    // Emptied only after the load, which could otherwise bring the old contents back before the
    // picture of the empty bag.
    Game.basket.clear();
    Game.basket_changed.emit();
    co_await d._wait(0.4);
    co_await d._att_shot("u18_bag_empty");
    hud_of(d)._set_menu("");
    // The journal's next button.
    hud_of(d)._set_menu("log");
    co_await d._wait(0.7);
    co_await d._att_shot("u19_log");
    // A copy of the selected cell, because the tap changes the log's own. The line printed below
    // shows both, before and after.
    const StoryLog::Cell was = screen_of<LogScreen>(d, "log")._log.sel;
    co_await _tap(d, StoryLog::arrow_rect(1).center());
    co_await d._wait(0.4);
    _u_log(d, "log panah kanan: " + cell(was) + " -> " + cell(screen_of<LogScreen>(d, "log")._log.sel));
    co_await d._att_shot("u20_log_next");
    hud_of(d)._set_menu("");
    // Toasts of a finished goal and of a fire.
    hud_of(d).toasts._on_goal_done("PICK 3 BUNCHES", 50);
    co_await d._wait(0.5);
    co_await d._att_shot("u21_goal");
    hud_of(d)._show_banner(Game.t("THE PEAT IS BURNING") + " - " + Game.t("NORTH"),
                           "FOLLOW THE RED ARROW. SWING AT THE FLAMES", "warn");
    co_await d._wait(0.6);
    co_await d._att_shot("u22_warn");
    if (Game.inp) Game.inp->touch_left = true;
    co_await d._wait(0.3);
    co_await d._att_shot("u23_left_dash");
    if (Game.inp) Game.inp->touch_left = false;
    TestProfiles::finish();
    _u_log(d, "SELESAI");
    d.end(0);
}

// The scene a run needs, or its line through `fail`.
bool needs(dev_shot& d, bool ok, const DevChoice& c, const char* scene) {
    // Returns ok unchanged, so a plan can leave at once on false. The line through fail names the
    // run and what it lacks.
    if (ok) return true;
    d.fail("dev_shot: the run " + c.run + " needs " + scene + " with a player, and that " + dev_shot::NOT_BUILT);
    return false;
}

}  // namespace

bool dev_plans::touchtest(dev_shot& d, DevScene*, const DevChoice& c) {
    Hud* h = nullptr;
    if (auto* g = scene_as<Garden>(d)) h = g->hud;
    // The parts are tested from left to right, so h->front() is reached only with a HUD. H stays
    // null when the scene is not a Garden with a player.
    if (!needs(d, h && dynamic_cast<FrontMenu*>(h->front()) && Game.inp, c, "the isles scene, its HUD and front menu"))
        return false;
    d.start(touch_run(d));
    return true;
}

bool dev_plans::work2(dev_shot& d, DevScene*, const DevChoice& c) {
    Garden* g = scene_as<Garden>(d);
    // Tests that there is a scene before has_mill() is asked. The mill object itself is looked at
    // by the routine once it runs.
    if (!needs(d, g && g->has_mill(), c, "the isles scene and its mill")) return false;
    d.start(work_run(d));
    return true;
}

bool dev_plans::toolbreak(dev_shot& d, DevScene*, const DevChoice& c) {
    if (!needs(d, scene_as<Garden>(d) != nullptr, c, "the isles scene")) return false;
    d.start(tool_run(d));
    return true;
}

bool dev_plans::ui10(dev_shot& d, DevScene*, const DevChoice& c) {
    Garden* g = scene_as<Garden>(d);
    // The HUD is asked for here because nearly all steps of the run go through it.
    if (!needs(d, g && g->hud, c, "the isles scene and its HUD")) return false;
    d.start(ui10_run(d));
    return true;
}

bool dev_plans::npcs(dev_shot& d, DevScene*, const DevChoice& c) {
    if (!needs(d, scene_as<world_base>(d) != nullptr, c, "a world scene")) return false;
    std::string bad;
    // The hour comes from the environment variable JAM. A complaint about it is printed, but the
    // run still starts, with the hour that hour_of returned.
    const double h = play_judge::hour_of(std::getenv("JAM"), bad);
    if (!bad.empty()) d.say(bad);
    d.start(npc_run(d, h));
    return true;
}

bool dev_plans::carbump(dev_shot& d, DevScene*, const DevChoice& c) {
    // Cars are read from the PortScene, so no other world scene will do.
    if (!needs(d, scene_as<PortScene>(d) != nullptr, c, "the harbour city")) return false;
    d.start(car_run(d));
    return true;
}

bool dev_plans::toasts(dev_shot& d, DevScene*, const DevChoice& c) {
    // Any world scene with a player is enough to start. Whether it has a HUD is tested inside the
    // routine, for each kind of toast.
    if (!needs(d, scene_as<world_base>(d) != nullptr, c, "a world scene")) return false;
    d.start(toast_run(d));
    return true;
}
