// Checks of the menus' own screens: the pause menu's questions, the
// settings' language list, the graphics and controls screens, toasts, the
// guide and the story journal's drag (--menutest); and the graphics by hour,
// weather and option in both scenes (--gfxtest). Frame plans with a running
// frame counter; they print what they see and judge nothing.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "core/game.hpp"
#include "dev/dev_plans.hpp"
#include "dev/menu_kit.hpp"
#include "dev/test_profiles.hpp"
#include "engine/app/app.hpp"
#include "engine/node/scene_tree.hpp"
#include "hud/hud.hpp"
#include "hud/log_screen.hpp"
#include "menus/controls_menu.hpp"
#include "menus/front_menu.hpp"
#include "menus/graphics_menu.hpp"
#include "seams/world_scene.hpp"
#include "services/gfx.hpp"
#include "services/input_manager.hpp"

using namespace menu_kit;
using Fn = std::function<void()>;

namespace {

// Null when there is no front menu or its graphics member holds no GraphicsMenu. The steps below
// fetch the screen anew when they run, so no pointer is kept from one step to a later one.
GraphicsMenu* graphics_screen() {
    FrontMenu* fm = front_menu();
    return fm ? dynamic_cast<GraphicsMenu*>(fm->graphics.get()) : nullptr;
}

ControlsMenu* controls_screen() {
    FrontMenu* fm = front_menu();
    return fm ? dynamic_cast<ControlsMenu*>(fm->controls.get()) : nullptr;
}

// The focus position (1 and up) of a graphics row by its id, or 0.
int graphics_row(const std::string& id) {
    GraphicsMenu* gm = graphics_screen();
    if (!gm) return 0;
    // The position depends on the rows listed at this moment, so it is looked up by id at each use
    // instead of being written down as a number.
    const auto rows = gm->_items();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].id == id) return int(i) + 1;
    return 0;
}

// Puts the cursor on the row, then steps it as the player's left (-1) or right (+1) would. _step
// is told the id, so the cursor only has to match for the picture.
void graphics_step(const std::string& id, int dir, int times = 1) {
    GraphicsMenu* gm = graphics_screen();
    if (!gm) return;
    gm->sel = graphics_row(id);
    for (int k = 0; k < times; ++k) gm->_step(id, dir);
}

// -1 stands for a missing graphics service, so the printed lines keep their form without one.
int preset_now() { return Game.gfx ? Game.gfx->preset() : -1; }

// Points into the LogScreen, which owns the journal: use it at once and do not store it. Null when
// the HUD or its log screen is not there.
StoryLog* journal() {
    Hud* h = hud_now();
    auto* ls = h ? h->screen_as<LogScreen>("log") : nullptr;
    return ls ? &ls->_log : nullptr;
}

// Events enter through the log screen's own handler, not the journal's methods, so the drag below
// takes the screen's input path.
void journal_input(eng::InputEvent ev) {
    Hud* h = hud_now();
    if (auto* ls = h ? h->screen_as<LogScreen>("log") : nullptr) ls->_log_input(ev);
}

std::string cell_text(const StoryLog::Cell& c) { return "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")"; }

// Picks by position from the end, as the questions may differ in their number of buttons: with
// three buttons the pick is index 2. Does nothing when no question is open.
void answer_last() {
    FrontMenu* fm = front_menu();
    if (fm && fm->_ask) fm->_ask_pick(int(fm->_ask->btns.size()) - 1);
}

}  // namespace

bool dev_plans::menutest(dev_shot& d, DevScene*, const DevChoice&) {
    // Player files stay out of reach: slot 0 below is one of the run's own
    // folder, and nothing is saved (the questions' save answers write nothing).
    TestProfiles::use();
    Game.dev_save = false;
    // Stays on while the quit and main menu questions are answered below; the last call of the
    // plan turns it off again.
    Game.no_quit = true;
    auto st = d.steps();
    // The gap is in frames after the row before. These helpers hold st by reference and serve only
    // while the plan is built; the functions they queue run after menutest has returned, so those
    // must copy the locals they need, as they do with fm.
    auto call = [&st](int gap, Fn fn) { st.add(gap, "call", std::function<void()>(std::move(fn))); };
    auto shot = [&st](int gap, const std::string& nm) { st.add(gap, "shot", nm); };
    auto fm = [] { return front_menu(); };
    call(10, [] { go("pause"); });
    shot(30, "n1_pause");
    call(2, [fm] {
        if (FrontMenu* f = fm()) f->_set_cur(9);
    });
    shot(20, "n2_pause_quitsel");
    call(2, [fm] {
        if (FrontMenu* f = fm()) f->_activate();
    });
    shot(30, "n3_quit_clean");
    // Answers the first quit question, so that the next step can raise a new one over changed
    // money.
    call(2, [fm] {
        if (FrontMenu* f = fm(); f && f->_ask) f->_ask_pick(1);
    });
    // The 77 added to the money makes a change nobody has saved. The question is asked after it,
    // so it is raised with that change in place, and the line prints what is_dirty says of it.
    call(2, [&d, fm] {
        Game.profile = 0;
        Game.money += 77;
        if (FrontMenu* f = fm()) f->ask_quit();
        d.say(std::string("MENU dirty=") + yes(Game.is_dirty()));
    });
    shot(30, "n4_quit_dirty");
    call(2, [] { answer_last(); });
    call(2, [fm] {
        if (FrontMenu* f = fm()) {
            f->_set_cur(8);
            f->_activate();
        }
    });
    shot(30, "n5_mainmenu_dirty");
    // The open question is answered before the move to the settings, both within one step.
    call(2, [] {
        answer_last();
        go("settings");
    });
    shot(20, "n6_settings");
    call(2, [fm] {
        if (FrontMenu* f = fm()) {
            f->_set_cur(4);
            f->_activate();
        }
    });
    shot(20, "n7_lang_drop");
    // The language list is still open from the picture, so it is closed before the screen changes.
    call(2, [fm] {
        if (FrontMenu* f = fm()) f->drop.close();
        go("graphics");
    });
    call(2, [] {
        if (GraphicsMenu* gm = graphics_screen()) {
            gm->sel = 1;
            gm->_activate();
        }
    });
    shot(20, "n8_quality_drop");
    // The three changes build on each other: the pick sets a preset, two steps left on the shadow
    // row alter one option, and the quality row is then stepped from whatever preset that left.
    // The preset is printed after each, so a wrong turn can be placed.
    call(2, [&d] {
        GraphicsMenu* gm = graphics_screen();
        if (!gm || !Game.gfx) return;
        // The list was opened by the step before; if it did not open, the pick is skipped and the
        // printed preset is the old one.
        if (gm->_drop.on) gm->_drop._pick(3);
        d.say("MENU preset after pick=" + std::to_string(preset_now()));
        graphics_step("shadow", -1, 2);
        d.say("MENU shadow after 2x left=" + std::to_string(Game.gfx->val("shadow")) +
              " preset=" + std::to_string(preset_now()));
        graphics_step("quality", -1);
        d.say("MENU quality from custom left=" + std::to_string(preset_now()));
    });
    shot(20, "n9_after_steps");
    call(2, [] {
        if (GraphicsMenu* gm = graphics_screen()) {
            gm->sel = graphics_row("reset");
            gm->_activate();
        }
    });
    shot(30, "n10_reset_ask");
    // Button 0 answers the reset question. The preset and the detected one are printed side by
    // side for comparison.
    call(2, [&d, fm] {
        if (FrontMenu* f = fm(); f && f->_ask) f->_ask_pick(0);
        d.say("MENU after reset preset=" + std::to_string(preset_now()) +
              " detect=" + std::to_string(Game.gfx ? Game.gfx->detect() : -1));
    });
    shot(20, "n11_after_reset");
    call(2, [] {
        if (GraphicsMenu* gm = graphics_screen()) {
            gm->tab = 0;
            gm->sel = 4;
            gm->_activate();
        }
    });
    shot(20, "n12_fps_drop");
    call(2, [] {
        if (GraphicsMenu* gm = graphics_screen()) gm->_drop.close();
        go("controls");
    });
    // Three steps in one go from the current touch size; the figure printed shows where they end,
    // or -1 without an input manager.
    call(2, [&d] {
        ControlsMenu* cm = controls_screen();
        if (!cm) return;
        cm->_set_tab(1);
        cm->sel = 2;
        for (int k = 0; k < 3; ++k) cm->_step("tsize", -1);
        d.say("MENU tsize after 3x left=" + std::to_string(Game.inp ? Game.inp->touch_size : -1));
    });
    shot(20, "n13_controls_touch");
    call(2, [] { go(""); });
    shot(30, "n14_play_cursor");
    static const char* const NOTICES[] = {"DAY 9",
                                          "THE OLD MILL RUNS AGAIN",
                                          "EGREK BROKEN - SEE DARMA OR UJANG",
                                          "NO MAP HERE",
                                          "GUIDE ON",
                                          "SETORAN MET",
                                          "THE COMMON FOREST IS NOW YOUR GROVE",
                                          "SOMETHING HAPPENED"};
    for (const char* n : NOTICES) {
        // A copy for the queued function, which runs long after this turn of the loop.
        const std::string text = n;
        call(2, [&d, text] {
            Hud* h = hud_now();
            if (!h) return;
            h->toasts._on_notice(text);
            d.say("MENU banner " + text + " kind=" + h->toasts._banner_kind);
        });
        // The picture's name takes the first six characters with spaces made underscores: "THE OLD
        // MILL RUNS AGAIN" gives THE_OL and "DAY 9", being shorter, gives DAY_9. The notices must
        // differ within those six, or two pictures would share a name.
        std::string tag = text.substr(0, 6);
        for (char& c : tag)
            if (c == ' ') c = '_';
        shot(40, "n15_banner_" + tag);
    }
    call(2, [] { Game.set_guide("darma"); });
    shot(90, "n16_guide_path");
    call(2, [&d] {
        Hud* h = hud_now();
        WorldScene* w = h ? h->world() : nullptr;
        // Without a world that can update its guide no line is printed; a world without map points
        // prints 0.
        if (!w || !w->can_update_guide()) return;
        const auto mp = w->map_points();
        d.say("MENU guide pts=" + std::to_string(mp ? mp->guide_path.size() : 0));
    });
    call(2, [] {
        Game.set_guide("");
        go("log");
    });
    shot(40, "n17_log");
    // A drag to the left within one step: pressed at x 400, then six motions at 400, 370, 340,
    // 310, 280 and 250. The first has no relative movement, the other five -30 each, 150 in all.
    // The input manager's pointer is set before each event so that both tell the same place.
    call(2, [] {
        const eng::Vec2 p{400, 100};
        if (Game.inp) Game.inp->pointer = p;
        journal_input(eng::InputEvent::make_mouse_button(1, true, p));
        for (int k = 0; k < 6; ++k) {
            const eng::Vec2 q{400.0 - 30.0 * k, 100};
            if (Game.inp) Game.inp->pointer = q;
            journal_input(eng::InputEvent::make_mouse_motion(q, {k ? -30.0 : 0.0, 0}));
        }
    });
    shot(4, "n18_log_dragging");
    // The button is still down in the picture before; it is let go at x 250, where the last motion
    // ended, so the release adds no movement of its own.
    call(2, [&d] {
        const eng::Vec2 q{250, 100};
        journal_input(eng::InputEvent::make_mouse_button(1, false, q));
        if (StoryLog* lg = journal()) {
            char buf[160];
            std::snprintf(buf, sizeof buf, "MENU log scroll=%.1f sel=%s free=%s", lg->scroll, cell_text(lg->sel).c_str(),
                          yes(lg->free));
            d.say(buf);
        }
    });
    shot(40, "n19_log_after");
    call(2, [&d] {
        if (StoryLog* lg = journal()) {
            lg->move(1, 0);
            d.say("MENU log after next sel=" + cell_text(lg->sel));
        }
    });
    shot(30, "n20_log_next");
    call(2, [] {
        go("");
        TestProfiles::finish();
        Game.no_quit = false;
    });
    st.add(2, "quit", std::string());
    return true;
}

bool dev_plans::gfxtest(dev_shot& d, DevScene* sc, const DevChoice&) {
    if (!sc) {
        d.fail("dev_shot: the graphics test needs a world scene, and none " + dev_shot::NOT_BUILT);
        return false;
    }
    // Both points are checked before the game's state is touched or a row is added, so a refused
    // run leaves nothing half set up.
    const auto home = sc->point("home_pt");
    const auto mill = sc->point("mill_pt");
    if (!home || !mill) {
        d.fail("dev_shot: the graphics test needs the hut and the mill of the isles from the scene \"" + sc->name() +
               "\": the isles scene " + dev_shot::NOT_BUILT);
        return false;
    }
    const eng::Vec2 hut = *home + eng::Vec2{40, 40};
    const eng::Vec2 yard = *mill + eng::Vec2{-30, 50};
    Game.weather = "clear";
    dev_shot::stage_flags(dev_shot::contract_flags());
    Game.goal = 5;
    auto st = d.steps();
    auto call = [&st](int gap, Fn fn) { st.add(gap, "call", std::function<void()>(std::move(fn))); };
    auto shot = [&st](int gap, const std::string& nm) { st.add(gap, "shot", nm); };
    const std::pair<double, const char*> isle_hours[] = {{7.0, "a07"}, {12.0, "b12"}, {17.6, "c17"}, {21.5, "d21"}};
    for (const auto& [h, tag] : isle_hours) {
        st.add(2, "clock", h);
        // A gap of 0 puts the player by the hut in the same frame as the clock change; the picture
        // follows 50 frames later, so each hour takes 52 frames.
        st.add(0, "place", hut);
        shot(50, std::string("g_") + tag);
    }
    st.add(2, "clock", 10.0);
    st.add(0, "call", std::function<void()>([] { Game.weather = "rain"; }));
    shot(90, "g_e_rain");
    st.add(2, "call", std::function<void()>([] { Game.weather = "clear"; }));
    st.add(0, "clock", 9.0);
    st.add(0, "place", yard);
    shot(50, "g_f_mill");
    struct Probe {
        std::chrono::steady_clock::time_point t;
        uint64_t frames = 0;
    };
    // Shared by the two probe steps, which run 120 frames apart and after gfxtest has returned; a
    // local would be gone by then.
    auto probe = std::make_shared<Probe>();
    call(2, [&d, probe] {
        probe->t = std::chrono::steady_clock::now();
        probe->frames = eng::App::current() ? eng::App::current()->frames() : 0;
        const long long us =
            std::chrono::duration_cast<std::chrono::microseconds>(probe->t.time_since_epoch()).count();
        d.say("GFX fps-probe mulai preset=" + std::to_string(preset_now()) + " t0=" + std::to_string(us));
    });
    // Frames counted by the app over the seconds passed on the steady clock: 120 frames in 2
    // seconds print 60.0. No row falls between the two steps, so the driver's own work does not
    // disturb the figure.
    call(120, [&d, probe] {
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - probe->t).count();
        const uint64_t now = eng::App::current() ? eng::App::current()->frames() : 0;
        char buf[96];
        std::snprintf(buf, sizeof buf, "GFX fps=%.1f preset=%d", s > 0 ? double(now - probe->frames) / s : 0.0,
                      preset_now());
        d.say(buf);
    });
    st.add(2, "place", hut);
    call(0, [] {
        go("pause");
        go("settings");
    });
    shot(30, "m1_settings");
    call(2, [] { go("graphics"); });
    shot(30, "m2_effects");
    call(2, [] { graphics_step("quality", -1); });
    shot(30, "m3_effects_lower");
    call(2, [] { graphics_step("shadow", 1); });
    shot(30, "m4_custom");
    call(2, [] {
        if (GraphicsMenu* gm = graphics_screen()) {
            gm->tab = 0;
            gm->sel = 2;
        }
    });
    shot(30, "m5_display");
    // Puts back the tab, the cursor and the starting preset, so the harbour pictures are not taken
    // with the options stepped above.
    call(2, [] {
        if (GraphicsMenu* gm = graphics_screen()) {
            gm->tab = 1;
            gm->sel = 1;
        }
        if (Game.gfx) Game.gfx->set_preset(Game.gfx->start_preset);
        go("");
    });
    call(10, [] { Game.travel(GameCore::SCENE_PORT); });
    const std::pair<double, const char*> port_hours[] = {{8.0, "a08"}, {12.5, "b12"}, {17.4, "c17"}, {21.0, "d21"}};
    bool first = true;
    for (const auto& [h, tag] : port_hours) {
        // The first hour waits 120 frames after the travel, to give the harbour scene time to come
        // up; the later ones follow after 2.
        st.add(first ? 120 : 2, "clock", h);
        first = false;
        shot(50, std::string("p_") + tag);
    }
    st.add(2, "clock", 15.0);
    call(0, [&d] {
        // The scene is asked for again, because sc was the isles' scene and the run has travelled
        // since.
        if (DevScene* s = d.scene())
            if (auto p = s->player_drawn()) s->place(*p + eng::Vec2{160, -60});
    });
    shot(50, "p_e_walk");
    st.add(2, "quit", std::string());
    return true;
}
