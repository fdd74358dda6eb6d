// Menu and profile checks: the front menu's title, player slots, naming,
// deleting, renaming and the old single save's move (--front); players made,
// switched and deleted over and over (--profstress); the title's backdrop
// tour (--attract); the frame rate under each graphics option (--gfxfps).
// They go through the front menu's and the game's own operations, print
// what they find, and make and delete players only in the run's own folder
// (dev/test_profiles.hpp).
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/game.hpp"
#include "dev/dev_plans.hpp"
#include "dev/dev_routine.hpp"
#include "dev/menu_kit.hpp"
#include "dev/test_profiles.hpp"
#include "engine/app/app.hpp"
#include "engine/core/log.hpp"
#include "engine/input/keys.hpp"
#include "hud/hud.hpp"
#include "menus/front_menu.hpp"
#include "engine/node/scene_tree.hpp"
#include "scenes/garden.hpp"
#include "services/gfx.hpp"
#include "world/player.hpp"
#include "world/world_base.hpp"

namespace fs = std::filesystem;
using Fn = std::function<void()>;
using namespace menu_kit;

namespace {

// --- the front test ------------------------------------------------------------------

struct TestPlayer {
    // The save slot, also the index by which the checks read the player back.
    int slot;
    const char* name;
    // felled goes into two counters, f_LINDUNG and f_RIMBA, with the same number.
    int goal, day, felled;
    double play_s;
    // Empty for a story not yet ended; the ending_k entry is then erased rather than stored empty.
    const char* ending;
};

// The first player's name is the one typed into the name box, four letters.
const char* const TYPED = "RARA 7";
// The later steps count on these slots: 1 is deleted, 0 is loaded and renamed, and 2 is the one
// with an ending, so loading 0 and then 2 shows whether ending_k follows the player.
const TestPlayer FRONT_PLAYERS[] = {
    {0, "RARA", 4, 6, 6, 1500, ""},
    {1, "BUDI", 23, 31, 40, 8400, ""},
    {2, "SITI", 33, 52, 70, 13000, "setengah"},
};

// Builds the player in the running game and saves it from there, so the state is reset before the
// fields are set and the slot is chosen before the save. The game is left as this player; the
// caller loads the one it wants afterwards.
void save_test_player(const TestPlayer& p) {
    Game._reset_state();
    Game.profile = p.slot;
    Game.profile_name = p.name;
    Game.goal = p.goal;
    Game.day = p.day;
    Game.play_s = p.play_s;
    Game.stats["f_LINDUNG"] = p.felled;
    Game.stats["f_RIMBA"] = p.felled;
    if (*p.ending) Game.stats.set_text("ending_k", p.ending);
    else Game.stats.erase("ending_k");
    Game.save_game();
}

// The ending of the player now loaded, with "-" for none so that the result line never has an
// empty field.
std::string ending_of_run() {
    const std::string e = Game.stats.text("ending_k");
    return e.empty() ? "-" : e;
}

// The old single save and its endings record, as an older version wrote them.
void write_old_save(const std::string& save, const std::string& meta) {
    std::ofstream s(save, std::ios::binary | std::ios::trunc);
    // The values are distinctive (777, 9, 12, lindung) so that the migrate line shows whether each
    // one came across.
    s << "[game]\nmoney=777\ngoal=9\nday=12\nstats={\"ffb\": 5, \"ending_k\": \"lindung\"}\n\n"
         "[settings]\nmusic=false\n";
    std::ofstream m(meta, std::ios::binary | std::ios::trunc);
    m << "[story]\nendings=[\"lindung\"]\n";
}

// Moves a written old save into the slots and prints what arrived. Clearing the players first
// leaves the slots empty for it, so this has to run after the checks that still need the test
// players.
void front_migrate(dev_shot& d) {
    TestProfiles::delete_all();
    // The old files lie in the run's own folder too, beside the slots and
    // outside them, so a run cut off here leaves nothing in the player's folder.
    const std::string save = TestProfiles::dir() + "_test_old_save.cfg";
    const std::string meta = TestProfiles::dir() + "_test_old_meta.cfg";
    write_old_save(save, meta);
    const bool ok = Game.migrate_old(save, meta);
    // The same move a second time, to show how it answers once the first has dealt with the old
    // files.
    const bool again = Game.migrate_old(save, meta);
    // The money, goal, day and ending printed below are read from the running game, so slot 0 has
    // to be loaded first.
    Game.use_profile(0);
    // Passing an error code keeps the file queries and removals from throwing; a failed query
    // simply reads as false.
    std::error_code ec;
    d.say(std::string("FRONT migrate ok=") + yes(ok) + " again=" + yes(again) + " name=" + Game.profile_name +
          " money=" + std::to_string(Game.money) + " goal=" + std::to_string(Game.goal) +
          " day=" + std::to_string(Game.day) + " ending=" + ending_of_run() +
          " meta=" + yes(fs::exists(Game.profile_dir(0) + "meta.cfg", ec)) +
          " bak=" + yes(fs::exists(save + ".bak", ec)) + " old_left=" + yes(fs::exists(save, ec)));
    fs::remove(save + ".bak", ec);
    fs::remove(meta, ec);
}

}  // namespace

// Lays the whole front test out as rows on fixed frames. Each picture comes some frames after the
// call it shows, so the menu has time to draw, and later rows rely on the page, cursor and active
// player that earlier ones left. The test folder is taken up here, before any row can touch a
// player, and given back at frame 400.
bool dev_plans::front(dev_shot& d, DevScene*, const DevChoice&) {
    TestProfiles::use();
    auto call = [&d](int f, Fn fn) { d.row(f, "call", std::function<void()>(std::move(fn))); };
    auto shot = [&d](int f, const char* nm) { d.row(f, "shot", std::string(nm)); };
    call(10, [] { go("title"); });
    shot(50, "f1_title_empty");
    // The first activation takes the "new" entry and the second acts on the page that opens, both
    // within one frame; the picture at 80 then shows the naming.
    call(52, [] {
        if (FrontMenu* fm = front_menu()) {
            fm->_set_cur(item_index("new"));
            fm->_activate();
            fm->_activate();
        }
    });
    call(60, [] {
        FrontMenu* fm = front_menu();
        if (!fm) return;
        for (const char* c = TYPED; *c; ++c) {
            // The key code is the same for each character; the text to be typed is carried by the
            // last argument.
            eng::InputEvent ev = eng::InputEvent::make_key(eng::KEY_A, true, false, char32_t(*c));
            fm->input(ev);
        }
    });
    shot(80, "f2_naming");
    // The typed name is printed before the naming is cancelled, and cancelling leaves the slots to
    // the three players saved next. Slots 0 and 2 are then read in two ways, as cards without
    // loading and as the running game after loading. Slot 0 is loaded last, so the player deleted
    // further on is not the active one.
    call(81, [&d] {
        if (FrontMenu* fm = front_menu()) {
            d.say("FRONT typed='" + fm->name_buf + "' naming=" + yes(fm->naming()));
            fm->_cancel_naming();
        }
        for (const auto& p : FRONT_PLAYERS) save_test_player(p);
        d.say("FRONT info0=" + card_text(Game.profile_info(0)));
        d.say("FRONT info2=" + card_text(Game.profile_info(2)));
        Game.use_profile(0);
        d.say("FRONT loaded p0 name=" + Game.profile_name + " goal=" + std::to_string(Game.goal) +
              " day=" + std::to_string(Game.day) + " ending=" + ending_of_run());
        Game.use_profile(2);
        d.say("FRONT loaded p2 name=" + Game.profile_name + " goal=" + std::to_string(Game.goal) +
              " ending=" + ending_of_run());
        Game.use_profile(0);
        go("title");
    });
    shot(120, "f3_title");
    call(121, [] { go("profiles"); });
    shot(150, "f4_profiles");
    call(151, [] {
        if (FrontMenu* fm = front_menu()) fm->_set_cur(1);
    });
    shot(175, "f5_profiles_sel");
    // The first _delete only asks; the picture at 190 shows the question and the second call at
    // 191 answers it. The cursor has to stay on slot 1 in between.
    call(176, [] {
        if (FrontMenu* fm = front_menu()) fm->_delete();
    });
    shot(190, "f6_delete_confirm");
    call(191, [&d] {
        if (FrontMenu* fm = front_menu()) fm->_delete();
        d.say(std::string("FRONT after delete p1 exists=") + yes(Game.profile_exists(1)) +
              " active=" + std::to_string(Game.profile));
    });
    shot(215, "f7_after_delete");
    call(216, [] {
        if (FrontMenu* fm = front_menu()) {
            fm->_set_cur(0);
            // Opens the naming on the existing player of slot 0; the new name is put in and
            // accepted at frame 236.
            fm->_start_naming(0, true);
        }
    });
    shot(235, "f8_rename");
    call(236, [&d] {
        if (FrontMenu* fm = front_menu()) {
            fm->name_buf = "PAK TANI";
            fm->_finish_naming();
        }
        // Prints the name from the saved record beside the one in the running game, since a rename
        // of the active player has to reach both. A missing record shows as "-".
        const auto c = Game.profile_info(0);
        d.say("FRONT renamed=" + (c ? c->name : std::string("-")) + " now=" + Game.profile_name);
    });
    call(240, [] { go("title"); });
    call(242, [] { go("settings"); });
    shot(270, "f9_settings");
    call(271, [] { go(""); });
    call(290, [] { go("pause"); });
    shot(320, "f10_pause");
    call(321, [] {
        if (FrontMenu* fm = front_menu()) fm->_set_cur(3);
    });
    shot(345, "f11_pause_tile");
    call(346, [] { go("settings"); });
    shot(370, "f12_pause_settings");
    // Settings was opened from the pause menu this time, so the line printed at 380 tells which
    // page leaving it leads back to.
    call(371, [] {
        if (FrontMenu* fm = front_menu()) fm->_escape();
    });
    call(380, [&d] { d.say("FRONT back to=" + menu_now()); });
    // Activates whatever entry the cursor is on after that return; the menu name printed at 390
    // shows whether play went on.
    call(381, [] {
        if (FrontMenu* fm = front_menu()) fm->_activate();
    });
    call(390, [&d] { d.say("FRONT resumed menu='" + menu_now() + "'"); });
    call(395, [&d] { front_migrate(d); });
    call(400, [&d] {
        // Players are deleted and the leftovers listed while the test folder is still in use,
        // before finish() ends its use.
        TestProfiles::delete_all();
        d.say("FRONT cleanup left=" + exists_text());
        TestProfiles::finish();
    });
    d.row(410, "quit", std::string());
    return true;
}

// --- the profile stress --------------------------------------------------------------

namespace {

// One line of the whole state after each step, in fixed columns so that steps can be compared. A
// missing HUD prints "-" as the menu, while a HUD with no menu open prints an empty pair of
// quotes. Text beyond the buffer's 511 characters is cut.
void ps_log(dev_shot& d, const std::string& tag) {
    char buf[512];
    std::snprintf(buf, sizeof buf, "PS %-22s scene=%s profile=%d name=%s goal=%d menu='%s' film=%s exists=%s",
                  tag.c_str(), scene_name().c_str(), Game.profile, Game.profile_name.c_str(), Game.goal,
                  hud_now() ? hud_now()->menu.c_str() : "-", yes(film_on()), exists_text().c_str());
    d.say(buf);
}

// Makes a player the way the menu does, then logs twice: once while the opening film may still
// play and again after it is skipped. nm is taken by value so that it lives in the coroutine
// across the waits. The menu is fetched anew after each wait, because it may have changed or gone
// by then.
DevRoutine ps_new_from_title(dev_shot& d, std::string nm) {
    go("title");
    co_await d._wait(0.4);
    if (FrontMenu* fm = front_menu()) {
        // A negative index means the title offers no "new" entry. The player is then made from the
        // profiles page, in the first slot that does not exist yet.
        const int item = item_index("new");
        if (item >= 0) {
            fm->_set_cur(item);
            fm->_activate();
            co_await d._wait(0.3);
            if (FrontMenu* f = front_menu()) f->_activate();
        } else {
            go("profiles");
            co_await d._wait(0.3);
            if (FrontMenu* f = front_menu()) {
                for (int i = 0; i < GameCore::MAX_PROFILES; ++i) {
                    if (!Game.profile_exists(i)) {
                        f->_set_cur(i);
                        break;
                    }
                }
                f->_activate();
            }
        }
    }
    co_await d._wait(0.3);
    if (FrontMenu* fm = front_menu()) {
        fm->name_buf = nm;
        fm->_finish_naming();
    }
    co_await d._wait(1.5);
    ps_log(d, "new " + nm);
    co_await skip_film(d);
    co_await d._wait(1.0);
    ps_log(d, "after film " + nm);
}

// Goes through pause, title and profiles in turn rather than loading the slot directly, so each
// switch also exercises leaving a running game. The waits let each page open before the next call
// acts on it.
DevRoutine ps_switch(dev_shot& d, int k) {
    go("pause");
    co_await d._wait(0.3);
    go("title");
    co_await d._wait(0.3);
    go("profiles");
    co_await d._wait(0.3);
    if (FrontMenu* fm = front_menu()) {
        fm->_set_cur(k);
        fm->_activate();
    }
    co_await d._wait(1.5);
    co_await skip_film(d);
    ps_log(d, "switch to " + std::to_string(k));
}

DevRoutine ps_delete(dev_shot& d, int k) {
    go("title");
    co_await d._wait(0.3);
    go("profiles");
    co_await d._wait(0.3);
    if (FrontMenu* fm = front_menu()) {
        fm->_set_cur(k);
        fm->_delete();
    }
    // The pause separates the question from its answer, as the second _delete confirms the first;
    // the cursor set on k has to hold until then.
    co_await d._wait(0.2);
    if (FrontMenu* fm = front_menu()) fm->_delete();
    co_await d._wait(1.5);
    ps_log(d, "delete " + std::to_string(k));
}

// Presses or releases walking and swinging together; without a current input it does nothing.
void hold(bool on) {
    eng::Input* in = eng::Input::current();
    if (!in) return;
    for (const char* a : {"move_right", "swing"}) {
        if (on) in->action_press(a);
        else in->action_release(a);
    }
}

// Three rounds of making, switching and deleting, each starting with slots 0 to 2 emptied by the
// round before. Player A walks and swings for 40 frames before the save, so that there is play to
// store.
DevRoutine prof_stress(dev_shot& d) {
    co_await d._wait_frames(1);
    TestProfiles::use();
    co_await d._wait(1.0);
    for (int round = 0; round < 3; ++round) {
        const std::string n = std::to_string(round);
        d.say("PS ===== ronde " + n);
        co_await ps_new_from_title(d, "TANI A" + n);
        // Pressed again every frame, so nothing that lets go of a held action ends the walk.
        for (int i = 0; i < 40; ++i) {
            hold(true);
            co_await d._wait_frames(1);
        }
        hold(false);
        Game.save_game();
        co_await ps_new_from_title(d, "TANI B" + n);
        co_await ps_new_from_title(d, "TANI C" + n);
        co_await ps_switch(d, 0);
        co_await ps_switch(d, 2);
        // Slot 1 is entered last so that the delete below hits the player being played; slot 0 is
        // then loaded, and player D is made from its pause menu.
        co_await ps_switch(d, 1);
        co_await ps_delete(d, 1);
        co_await ps_switch(d, 0);
        go("pause");
        co_await d._wait(0.3);
        co_await ps_new_from_title(d, "TANI D" + n);
        for (int k = 0; k < 3; ++k) co_await ps_delete(d, k);
        co_await d._wait(1.0);
        ps_log(d, "all deleted");
    }
    TestProfiles::finish();
    // Printed only when every round ran through, so a log without this line belongs to a run that
    // broke off.
    d.say("PS SELESAI tanpa crash");
    d.end(0);
}

}  // namespace

// No quit row is needed: the routine ends the run itself after its last line.
bool dev_plans::profstress(dev_shot& d, DevScene*, const DevChoice&) {
    d.start(prof_stress(d));
    return true;
}

// --- the frame rate under each graphics option ---------------------------------------

bool dev_plans::gfxfps(dev_shot& d, DevScene*, const DevChoice&) {
    // Measures one configuration after another in slots of 200 frames: set at the start, left to
    // settle for 40, then timed over 150. The first is set at frame 20, timed from 60 to 210, and
    // the next is set at 220.
    struct Config {
        std::string name;
        int preset;   // -1: low with one option at its highest
    };
    std::vector<Config> configs = {{"low", 0}};
    for (const char* k : Gfx::KEYS) configs.push_back({k, -1});
    configs.push_back({"high", 2});
    configs.push_back({"ultra", 3});
    d.row(1, "call", std::function<void()>([] {
        Game.clock_h = 12.0;
        Game.weather = "clear";
        if (!Game.gfx) return;
        // With vsync or a frame cap on, the rates would level off at that limit and hide what an
        // option costs. Both are set before apply_display puts them into effect.
        Game.gfx->vsync = false;
        Game.gfx->fps_cap = 0;
        Game.gfx->apply_display();
    }));
    struct Mark {
        std::chrono::steady_clock::time_point t;
        uint64_t frames = 0;
    };
    // Shared by the rows, which run after this function has returned. One mark is enough, since a
    // slot's reading at 190 comes before the next slot's mark at 240.
    auto mark = std::make_shared<Mark>();
    for (size_t n = 0; n < configs.size(); ++n) {
        const int f = 20 + 200 * int(n);
        const Config c = configs[n];
        d.row(f, "call", std::function<void()>([c] {
            if (!Game.gfx) return;
            if (c.preset >= 0) {
                Game.gfx->set_preset(c.preset);
                return;
            }
            // Back to low first, so the option raised in the slot before does not stay up and
            // count against this one. The value is written straight into the table, which is why
            // the change is announced by hand.
            Game.gfx->set_preset(0);
            Game.gfx->v[c.name] = Gfx::MAXV.at(c.name);
            Game.gfx->changed.emit();
        }));
        d.row(f + 40, "call", std::function<void()>([mark] {
            mark->t = std::chrono::steady_clock::now();
            mark->frames = eng::App::current() ? eng::App::current()->frames() : 0;
        }));
        d.row(f + 190, "call", std::function<void()>([&d, mark, c] {
            // Frames counted by the app over the seconds gone by: 150 frames in 2.5 s print as
            // 60.0. The steady clock is not disturbed when the system time is set.
            const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - mark->t).count();
            const uint64_t now = eng::App::current() ? eng::App::current()->frames() : 0;
            char buf[96];
            std::snprintf(buf, sizeof buf, "GFXFPS %-9s %6.1f fps", c.name.c_str(),
                          s > 0 ? double(now - mark->frames) / s : 0.0);
            d.say(buf);
        }));
    }
    // Falls 15 frames after the last reading, so its line is out before the run ends.
    d.row(20 + 200 * int(configs.size()) + 5, "quit", std::string());
    return true;
}


// --- the title's backdrop tour -------------------------------------------------------

namespace {

// Null without a tree or when the current scene is not a world; the helpers below turn that into a
// neutral value instead of failing.
world_base* world_now() {
    eng::SceneTree* t = Game.tree();
    return t ? dynamic_cast<world_base*>(t->current_scene()) : nullptr;
}

bool world_paused() {
    eng::SceneTree* t = Game.tree();
    return t && t->paused();
}

bool player_vis() {
    world_base* w = world_now();
    return w && w->player && w->player->visible;
}

// Counts the nodes of the "att_hide" group as shown first and hidden second; callers rely on that
// order.
std::pair<int, int> att_hide_counts() {
    int shown = 0, hidden = 0;
    if (eng::SceneTree* t = Game.tree())
        for (eng::Node* n : t->nodes_in_group("att_hide")) (n->visible ? shown : hidden) += 1;
    return {shown, hidden};
}

eng::Vec2 cam_now() {
    world_base* w = world_now();
    return w ? w->cam.screen_center() : eng::Vec2{};
}

// Adds up the three sl entries of each tree; 0 without a scene.
int fruit_total(DevScene* sc) {
    int n = 0;
    if (sc)
        for (const TreeView& t : sc->trees()) n += t.sl[0] + t.sl[1] + t.sl[2];
    return n;
}

// The game's state shortly after the title opens, kept to be set against later values.
struct AttNote {
    double clock = 0, play_s = 0;
    int money = 0, fruit = 0;
    eng::Vec2 cam;
};

void poke_at_world(eng::Vec2 wp) {
    if (world_base* w = world_now()) w->attract_poke(wp);
}

// Opens the title over the world, pokes at it, then leaves by way of settings, play and pause,
// printing the state at each stop. The hour is set before the note is taken, so setting it does
// not count as a change in the clock line.
DevRoutine attract_test(dev_shot& d, double hour) {
    co_await d._wait_frames(1);
    Game.clock_h = hour;
    co_await d._wait(0.5);
    go("title");
    co_await d._wait(0.3);
    AttNote note;
    note.clock = Game.clock_h;
    note.money = Game.money;
    note.play_s = Game.play_s;
    note.fruit = fruit_total(d.scene());
    note.cam = cam_now();
    co_await d._wait(2.0);
    co_await d._att_shot("att_1");
    {
        const auto [shown, hidden] = att_hide_counts();
        d.say(std::string("ATT tree_paused=") + yes(world_paused()) + " attract=" + yes(Game.attract) +
              " player_vis=" + yes(player_vis()) + " npc_hidden=" + std::to_string(hidden) +
              " npc_shown=" + std::to_string(shown));
    }
    for (int k = 0; k < 24; ++k) {
        // Covers a grid of 6 columns and 4 rows, x from 260 to 560 and y from 60 to 270: k = 7
        // gives (320, 130). The menu gets each point as a mouse move and the world gets it as a
        // poke, as when a pointer crosses the title.
        const eng::Vec2 p{260.0 + 60.0 * (k % 6), 60.0 + 70.0 * (k / 6)};
        if (FrontMenu* fm = front_menu()) {
            eng::InputEvent ev = eng::InputEvent::make_mouse_motion(p);
            fm->input(ev);
        }
        if (world_base* w = world_now())
            if (auto wp = w->screen_to_world(p)) w->attract_poke(*wp);
        co_await d._wait(0.12);
    }
    if (DevScene* sc = d.scene()) {
        const auto trees = sc->trees();
        // At most three trees are poked, each 30 pixels above its position.
        for (size_t i = 0; i < trees.size() && i < 3; ++i) poke_at_world(trees[i].pos + eng::Vec2{0, -30});
    }
    // The cast gives null for a missing world as well as for another scene, so this step is passed
    // over outside the isles.
    if (auto* g = dynamic_cast<Garden*>(world_now()); g && !g->hens.empty()) poke_at_world(g->hens.front().pos);
    co_await d._wait(6.0);
    co_await d._att_shot("att_2");
    co_await d._wait(8.0);
    co_await d._att_shot("att_3");
    char buf[320];
    // cam_moved is the straight distance between the two camera centres, not the length of the
    // path between them.
    std::snprintf(buf, sizeof buf, "ATT clock %.3f->%.3f money %d->%d play_s %.2f->%.2f fruit %d->%d cam_moved=%.1f",
                  note.clock, Game.clock_h, note.money, Game.money, note.play_s, Game.play_s, note.fruit,
                  fruit_total(d.scene()), (cam_now() - note.cam).length());
    d.say(buf);
    go("settings");
    co_await d._wait(1.0);
    d.say(std::string("ATT settings attract=") + yes(Game.attract) + " paused=" + yes(world_paused()));
    co_await d._att_shot("att_settings");
    go("title");
    co_await d._wait(0.5);
    go("");
    co_await d._wait(2.2);
    co_await d._att_shot("att_back");
    {
        world_base* w = world_now();
        // -1 stands for no world or no player, which a real distance can never be.
        const double to_player = w && w->player ? (cam_now() - w->player->position).length() : -1.0;
        std::snprintf(buf, sizeof buf,
                      "ATT back attract=%s paused=%s player_vis=%s npc_visible=%d cam_to_player=%.1f clock_runs=%s",
                      yes(Game.attract), yes(world_paused()), yes(player_vis()), att_hide_counts().first, to_player,
                      yes(Game.clock_h != note.clock));
        // clock_runs compares with the note from the start of the tour, so it says that the clock
        // has moved since then, not when.
        d.say(buf);
    }
    go("pause");
    co_await d._wait(0.4);
    d.say(std::string("ATT pause paused=") + yes(world_paused()) + " attract=" + yes(Game.attract));
    // The title is reached from a paused game this time, to compare its state with that of the
    // first visit.
    go("title");
    co_await d._wait(3.0);
    co_await d._att_shot("att_from_pause");
    d.say(std::string("ATT pause->title paused=") + yes(world_paused()) + " attract=" + yes(Game.attract) +
          " player_vis=" + yes(player_vis()));
    d.say("ATT SELESAI");
    d.end(0);
}

}  // namespace

// The hour comes from ATT_H when the whole text is a number from 0 to 24: "13.5" is taken, while
// "9h" or "25" brings a warning and the default of 9. Unset and empty both mean 9 without a
// warning.
bool dev_plans::attract(dev_shot& d, DevScene*, const DevChoice&) {
    double hour = 9.0;
    if (const char* e = std::getenv("ATT_H"); e && *e) {
        char* end = nullptr;
        const double h = std::strtod(e, &end);
        if (end && *end == 0 && h >= 0 && h <= 24) hour = h;
        else eng::log::warning("ATT_H wants an hour 0-24, not \"" + std::string(e) + "\"; 9 it is");
    }
    d.start(attract_test(d, hour));
    return true;
}
