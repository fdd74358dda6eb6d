// The first-run welcome check (--welcome): the welcome screen's language,
// graphics and how-to steps, the title and the player slots, the settings
// and how-to, a new player, the first-minutes coach through its first
// steps, and clicks inside and outside every menu, all by real clicks at
// canvas points. It judges itself: one line a check, then the verdict
// "WELCOME HASIL LULUS" or "WELCOME HASIL GAGAL n".
#include <string>
#include <vector>

#include "core/game.hpp"
#include "dev/dev_plans.hpp"
#include "dev/dev_routine.hpp"
#include "dev/menu_kit.hpp"
#include "dev/test_profiles.hpp"
#include "engine/input/input.hpp"
#include "engine/node/scene_tree.hpp"
#include "hud/backpack.hpp"
#include "hud/hud.hpp"
#include "menus/controls_menu.hpp"
#include "menus/front_menu.hpp"
#include "menus/graphics_menu.hpp"
#include "menus/welcome_menu.hpp"
#include "services/gfx.hpp"
#include "services/input_manager.hpp"
#include "world/player.hpp"
#include "world/world_base.hpp"

using namespace menu_kit;

namespace {

const eng::Vec2 OUTSIDE{8, 200};

struct Verdict {
    int bad = 0;
};

WelcomeMenu* welcome_screen() {
    FrontMenu* fm = front_menu();
    return fm ? dynamic_cast<WelcomeMenu*>(fm->welcome.get()) : nullptr;
}

eng::Vec2 card_centre(int i) {
    WelcomeMenu* w = welcome_screen();
    return w ? w->_card(i).center() : eng::Vec2{};
}

eng::Vec2 button_centre(int k) {
    WelcomeMenu* w = welcome_screen();
    auto r = w ? w->_btn(k) : std::nullopt;
    return r ? r->center() : eng::Vec2{-1, -1};
}

int welcome_step() {
    WelcomeMenu* w = welcome_screen();
    return w ? w->step : -1;
}

world_base* world_now() {
    eng::SceneTree* t = Game.tree();
    return t ? dynamic_cast<world_base*>(t->current_scene()) : nullptr;
}

void set_scheme(const std::string& s) {
    if (Game.inp) Game.inp->set_scheme(s);
}

std::string coach_step() {
    Hud* h = hud_now();
    return h ? h->_co_id : std::string("-");
}

// Where a click keeps each menu open, where one closes it, and what it leaves.
struct MenuClick {
    std::string menu;
    std::function<eng::Vec2()> inside;
    eng::Vec2 outside;
    std::string after;
};

eng::Vec2 list_corner() {
    Hud* h = hud_now();
    HudScreen* s = h ? h->screen(h->menu) : nullptr;
    return s ? s->list_rect().pos : eng::Vec2{};
}

std::vector<MenuClick> menu_clicks() {
    const eng::Vec2 q{HudKit::_QX + 5, HudKit::_QY + 160};
    auto at = [](eng::Vec2 p) { return [p] { return p; }; };
    std::vector<MenuClick> rows = {
        {"pause", at(FrontMenu::PANEL.pos + eng::Vec2{5, 5}), OUTSIDE, ""},
        {"settings",
         [] {
             FrontMenu* fm = front_menu();
             return (fm ? fm->_set_panel().pos : eng::Vec2{}) + eng::Vec2{5, 5};
         },
         OUTSIDE, "pause"},
        {"graphics", at(GraphicsMenu::PANEL.pos + eng::Vec2{4, 60}), {632, 200}, "settings"},
        {"controls", at(ControlsMenu::PANEL.pos + eng::Vec2{4, 60}), OUTSIDE, "settings"},
    };
    for (const char* m : {"shop", "darma", "mill", "pack"})
        rows.push_back({m, [] { return list_corner() + eng::Vec2{4, 24}; }, OUTSIDE, ""});
    for (const char* m : {"profile", "map"}) rows.push_back({m, at(q), OUTSIDE, ""});
    rows.push_back({"bag", at(Backpack::_bag_rect().pos + eng::Vec2{4, 20}), OUTSIDE, ""});
    for (const char* m : {"talents", "quests"}) rows.push_back({m, at(q), OUTSIDE, ""});
    return rows;
}

struct Checks {
    dev_shot& d;
    int bad = 0;
    void ok(const std::string& what, bool yes) {
        d.say(std::string("WELCOME ") + (yes ? "LULUS " : "GAGAL ") + what);
        if (!yes) ++bad;
    }
};

DevRoutine welcome_test(dev_shot& d, bool english_only) {
    co_await d._wait_frames(1);
    Checks c{d};
    // The run plays a first start: its own empty player folder, and no
    // quit while a click lands on a close box.
    TestProfiles::use();
    Game.no_quit = true;
    // The language cards switch the language at once; a click beside them
    // must not skip the welcome.
    go("welcome");
    co_await d._wait(1.2);
    co_await d._att_shot("w1_bahasa");
    co_await click(d, card_centre(0));
    c.ok("bahasa Inggris", Game.lang == "en");
    co_await d._att_shot("w1_bahasa_en");
    if (!english_only) {
        co_await click(d, card_centre(1));
        c.ok("bahasa Indonesia", Game.lang == "id");
    }
    co_await click(d, OUTSIDE);
    c.ok("klik luar tidak melewati sambutan", menu_now() == "welcome" && welcome_step() == 0);
    // The graphics cards set the preset they show; back returns to the
    // language step.
    co_await click(d, button_centre(1));
    co_await d._wait(1.0);
    co_await d._att_shot("w2_grafis");
    for (int i = 0; i < 4; ++i) {
        co_await click(d, card_centre(i));
        c.ok("grafis " + std::to_string(i), Game.gfx && Game.gfx->preset() == i);
    }
    co_await d._wait(0.4);
    co_await d._att_shot("w2_grafis_ultra");
    co_await click(d, button_centre(0));
    c.ok("kembali ke bahasa", welcome_step() == 0);
    // How to play, in every control scheme; its last button ends the
    // welcome on the title, marked as seen.
    co_await click(d, button_centre(1));
    co_await click(d, button_centre(1));
    for (int i = 0; i < 4; ++i) {
        if (i) co_await d._wait(0.75);
        co_await d._att_shot("w3_cara_" + std::to_string(i));
    }
    for (const char* s : {"touch", "pad"}) {
        set_scheme(s);
        co_await d._wait(0.3);
        co_await d._att_shot(std::string("w3_cara_") + s);
    }
    set_scheme("kb");
    co_await click(d, button_centre(1));
    c.ok("selesai -> judul", menu_now() == "title" && Game.welcomed);
    // The player slots: choosing a slot opens the name box, and clicks
    // outside step back one screen at a time.
    co_await d._wait(1.0);
    co_await click(d, FrontMenu::_title_btn(0).center());
    {
        FrontMenu* fm = front_menu();
        c.ok("pilih pemain tanpa kolom nama", menu_now() == "profiles" && fm && !fm->naming());
    }
    co_await d._att_shot("w4_pemain");
    co_await click(d, front_menu() ? front_menu()->_card_rect(1).center() : eng::Vec2{});
    {
        FrontMenu* fm = front_menu();
        c.ok("klik slot -> kolom nama", fm && fm->naming() && fm->name_slot == 1);
    }
    co_await d._att_shot("w5_nama");
    co_await click(d, OUTSIDE);
    {
        FrontMenu* fm = front_menu();
        c.ok("klik luar -> nama batal", fm && !fm->naming() && menu_now() == "profiles");
    }
    co_await click(d, OUTSIDE);
    c.ok("klik luar -> judul", menu_now() == "title");
    // How to play is reached again from the settings, and closes back to them.
    co_await click(d, FrontMenu::_title_btn(2).center());
    co_await d._wait(0.4);
    co_await d._att_shot("w6_pengaturan");
    co_await click(d, front_menu() ? front_menu()->_set_row(7).center() : eng::Vec2{});
    c.ok("buka cara main", menu_now() == "howto");
    co_await d._wait(0.8);
    co_await d._att_shot("w7_cara_main");
    co_await click(d, OUTSIDE);
    c.ok("klik luar -> pengaturan", menu_now() == "settings");
    co_await click(d, OUTSIDE);
    c.ok("klik luar -> judul (2)", menu_now() == "title");
    // A named new player is written to its slot and starts with the opening film.
    co_await click(d, FrontMenu::_title_btn(0).center());
    co_await click(d, front_menu() ? front_menu()->_card_rect(0).center() : eng::Vec2{});
    if (FrontMenu* fm = front_menu()) fm->name_buf = "UJI";
    co_await click(d, {FrontMenu::NAME_BOX.center().x - 46, FrontMenu::NAME_BOX.pos.y + 65});
    {
        const auto card = Game.profile_info(0);
        c.ok("pemain dibuat", card && card->name == "UJI");
    }
    co_await d._wait(1.5);
    co_await skip_film(d);
    co_await d._wait(1.0);
    // The coach asks for a walk first, then points at Pak Darma with the
    // story guide on.
    Game.flags.insert("opening");
    go("");
    co_await d._wait(1.5);
    c.ok("panduan mulai: jalan", coach_step() == "move");
    co_await d._att_shot("g1_jalan");
    if (eng::Input* in = eng::Input::current()) in->action_press("move_right");
    co_await d._wait(1.2);
    if (eng::Input* in = eng::Input::current()) in->action_release("move_right");
    co_await d._wait(0.2);
    co_await d._att_shot("g1_selesai");
    co_await d._wait(2.0);
    c.ok("panduan: Pak Darma + jalur", coach_step() == "darma" && Game.guide == "story");
    co_await d._att_shot("g2_darma");
    // Every menu stays open for a click inside it and closes, to where it
    // came from, for one outside.
    for (const MenuClick& m : menu_clicks()) {
        if (m.menu == "settings" || m.menu == "graphics" || m.menu == "controls") {
            go("pause");
            go("settings");
        }
        if (m.menu != "settings") go(m.menu);
        co_await d._wait(0.5);
        co_await click(d, m.inside());
        c.ok(m.menu + ": klik dalam tetap terbuka", menu_now() == m.menu);
        co_await click(d, m.outside);
        c.ok(m.menu + ": klik luar menutup", menu_now() == m.after);
        go("");
        co_await d._wait(0.3);
    }
    // A click beside the quit question cancels it rather than quitting.
    go("pause");
    co_await d._wait(0.3);
    if (FrontMenu* fm = front_menu()) fm->ask_quit();
    co_await d._wait(0.4);
    co_await click(d, OUTSIDE);
    {
        FrontMenu* fm = front_menu();
        c.ok("dialog keluar: klik luar = batal", fm && !fm->asking() && menu_now() == "pause");
    }
    go("");
    // The coach follows the goals to the first sale: cut, pick up, sail, sell.
    Game.set_flag("darma");
    Game.check_goals();
    co_await d._wait(5.0);
    d.say("WELCOME tujuan=" + std::to_string(Game.goal) + " langkah=" + coach_step());
    c.ok("panduan: tebas", coach_step() == "cut");
    co_await d._att_shot("g3_tebas");
    for (const char* s : {"touch", "pad"}) {
        set_scheme(s);
        co_await d._wait(0.3);
        co_await d._att_shot(std::string("g3_") + s);
    }
    set_scheme("kb");
    if (world_base* w = world_now(); w && w->player) w->_spawn_drop(w->player->pos_f + eng::Vec2{90, 0}, "ffb");
    co_await d._wait(1.6);
    d.say("WELCOME langkah jatuh=" + coach_step());
    for (int i = 0; i < 3; ++i) Game.add_item("ffb");
    Game.stats["picked"] = 3;
    Game.check_goals();
    co_await d._wait(5.5);
    c.ok("panduan: ke kapal", coach_step() == "sail");
    co_await d._att_shot("g4_kapal");
    Game.set_guide("");
    Game.travel(GameCore::SCENE_PORT);
    co_await d._wait(4.0);
    c.ok("panduan: jual", coach_step() == "sell");
    co_await d._att_shot("g5_jual");
    for (int i = 0; i < 3; ++i) Game.sell_one();
    Game.check_goals();
    co_await d._wait(4.0);
    d.say("WELCOME akhir tujuan=" + std::to_string(Game.goal) + " langkah='" + coach_step() + "'");
    co_await d._att_shot("g6_akhir");
    // The player's own folder and the quit are put back before the verdict.
    TestProfiles::finish();
    Game.no_quit = false;
    d.say(c.bad == 0 ? std::string("WELCOME HASIL LULUS") : "WELCOME HASIL GAGAL " + std::to_string(c.bad));
    d.end(0);
}

}  // namespace

bool dev_plans::welcome(dev_shot& d, DevScene*, const DevChoice&) {
    bool english_only = false;
    for (const auto& a : d.args())
        if (a == "--lang=en") english_only = true;
    d.start(welcome_test(d, english_only));
    return true;
}
