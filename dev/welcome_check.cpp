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

// A click whose point is found when the click comes, not when it is queued.
void click_at(DevRoutine& r, std::function<eng::Vec2()> where) {
    r.then([&r, where] { click(r, where()); });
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

}  // namespace

bool dev_plans::welcome(dev_shot& d, DevScene*, const DevChoice&) {
    auto r = DevRoutine::make(d);
    DevRoutine& R = *r;
    auto v = std::make_shared<Verdict>();
    auto ok = [&d, v](const std::string& what, bool yes) {
        d.say(std::string("WELCOME ") + (yes ? "LULUS " : "GAGAL ") + what);
        if (!yes) ++v->bad;
    };
    bool english_only = false;
    for (const auto& a : d.args())
        if (a == "--lang=en") english_only = true;

    // 1.
    R.then([] {
        TestProfiles::use();
        Game.no_quit = true;
    });
    // 2. The language.
    R.then([] { go("welcome"); }).wait(1.2).shot("w1_bahasa");
    click_at(R, [] { return card_centre(0); });
    R.then([ok] { ok("bahasa Inggris", Game.lang == "en"); }).shot("w1_bahasa_en");
    if (!english_only) {
        click_at(R, [] { return card_centre(1); });
        R.then([ok] { ok("bahasa Indonesia", Game.lang == "id"); });
    }
    click(R, OUTSIDE);
    R.then([ok] { ok("klik luar tidak melewati sambutan", menu_now() == "welcome" && welcome_step() == 0); });
    // 3. The graphics.
    click_at(R, [] { return button_centre(1); });
    R.wait(1.0).shot("w2_grafis");
    for (int i = 0; i < 4; ++i) {
        click_at(R, [i] { return card_centre(i); });
        R.then([ok, i] { ok("grafis " + std::to_string(i), Game.gfx && Game.gfx->preset() == i); });
    }
    R.wait(0.4).shot("w2_grafis_ultra");
    click_at(R, [] { return button_centre(0); });
    R.then([ok] { ok("kembali ke bahasa", welcome_step() == 0); });
    // 4. How to play.
    click_at(R, [] { return button_centre(1); });
    click_at(R, [] { return button_centre(1); });
    for (int i = 0; i < 4; ++i) {
        if (i) R.wait(0.75);
        R.shot("w3_cara_" + std::to_string(i));
    }
    for (const char* s : {"touch", "pad"}) {
        const std::string scheme = s;
        R.then([scheme] { set_scheme(scheme); }).wait(0.3).shot("w3_cara_" + scheme);
    }
    R.then([] { set_scheme("kb"); });
    click_at(R, [] { return button_centre(1); });
    R.then([ok] { ok("selesai -> judul", menu_now() == "title" && Game.welcomed); });
    // 5. The title and the player slots.
    R.wait(1.0);
    click(R, FrontMenu::_title_btn(0).center());
    R.then([ok] {
        FrontMenu* fm = front_menu();
        ok("pilih pemain tanpa kolom nama", menu_now() == "profiles" && fm && !fm->naming());
    });
    R.shot("w4_pemain");
    click_at(R, [] {
        FrontMenu* fm = front_menu();
        return fm ? fm->_card_rect(1).center() : eng::Vec2{};
    });
    R.then([ok] {
        FrontMenu* fm = front_menu();
        ok("klik slot -> kolom nama", fm && fm->naming() && fm->name_slot == 1);
    });
    R.shot("w5_nama");
    click(R, OUTSIDE);
    R.then([ok] {
        FrontMenu* fm = front_menu();
        ok("klik luar -> nama batal", fm && !fm->naming() && menu_now() == "profiles");
    });
    click(R, OUTSIDE);
    R.then([ok] { ok("klik luar -> judul", menu_now() == "title"); });
    // 6. The settings and how to play.
    click(R, FrontMenu::_title_btn(2).center());
    R.wait(0.4).shot("w6_pengaturan");
    click_at(R, [] {
        FrontMenu* fm = front_menu();
        return fm ? fm->_set_row(7).center() : eng::Vec2{};
    });
    R.then([ok] { ok("buka cara main", menu_now() == "howto"); });
    R.wait(0.8).shot("w7_cara_main");
    click(R, OUTSIDE);
    R.then([ok] { ok("klik luar -> pengaturan", menu_now() == "settings"); });
    click(R, OUTSIDE);
    R.then([ok] { ok("klik luar -> judul (2)", menu_now() == "title"); });
    // 7. A new player.
    click(R, FrontMenu::_title_btn(0).center());
    click_at(R, [] {
        FrontMenu* fm = front_menu();
        return fm ? fm->_card_rect(0).center() : eng::Vec2{};
    });
    R.then([] {
        if (FrontMenu* fm = front_menu()) fm->name_buf = "UJI";
    });
    click(R, {FrontMenu::NAME_BOX.center().x - 46, FrontMenu::NAME_BOX.pos.y + 65});
    R.then([ok] {
        const auto c = Game.profile_info(0);
        ok("pemain dibuat", c && c->name == "UJI");
    });
    R.wait(1.5);
    skip_film(R);
    R.wait(1.0);
    // 8. The coach's first steps.
    R.then([] {
        Game.flags.insert("opening");
        go("");
    });
    R.wait(1.5).then([ok] { ok("panduan mulai: jalan", coach_step() == "move"); }).shot("g1_jalan");
    R.then([] {
        if (eng::Input* in = eng::Input::current()) in->action_press("move_right");
    });
    R.wait(1.2).then([] {
        if (eng::Input* in = eng::Input::current()) in->action_release("move_right");
    });
    R.wait(0.2).shot("g1_selesai").wait(2.0);
    R.then([ok] { ok("panduan: Pak Darma + jalur", coach_step() == "darma" && Game.guide == "story"); });
    R.shot("g2_darma");
    // 9. Inside and outside every menu.
    for (const MenuClick& m : menu_clicks()) {
        R.then([m] {
            if (m.menu == "settings" || m.menu == "graphics" || m.menu == "controls") {
                go("pause");
                go("settings");
            }
            if (m.menu != "settings") go(m.menu);
        });
        R.wait(0.5);
        click_at(R, m.inside);
        R.then([ok, m] { ok(m.menu + ": klik dalam tetap terbuka", menu_now() == m.menu); });
        click(R, m.outside);
        R.then([ok, m] { ok(m.menu + ": klik luar menutup", menu_now() == m.after); });
        R.then([] { go(""); }).wait(0.3);
    }
    // 10. The quit question.
    R.then([] { go("pause"); }).wait(0.3).then([] {
        if (FrontMenu* fm = front_menu()) fm->ask_quit();
    });
    R.wait(0.4);
    click(R, OUTSIDE);
    R.then([ok] {
        FrontMenu* fm = front_menu();
        ok("dialog keluar: klik luar = batal", fm && !fm->asking() && menu_now() == "pause");
        go("");
    });
    // 11. The coach's next steps, to the first sale.
    R.then([] {
        Game.set_flag("darma");
        Game.check_goals();
    });
    R.wait(5.0).then([&d, ok] {
        d.say("WELCOME tujuan=" + std::to_string(Game.goal) + " langkah=" + coach_step());
        ok("panduan: tebas", coach_step() == "cut");
    });
    R.shot("g3_tebas");
    for (const char* s : {"touch", "pad"}) {
        const std::string scheme = s;
        R.then([scheme] { set_scheme(scheme); }).wait(0.3).shot("g3_" + scheme);
    }
    R.then([] {
        set_scheme("kb");
        if (world_base* w = world_now(); w && w->player) w->_spawn_drop(w->player->pos_f + eng::Vec2{90, 0}, "ffb");
    });
    R.wait(1.6).then([&d] { d.say("WELCOME langkah jatuh=" + coach_step()); });
    R.then([] {
        for (int i = 0; i < 3; ++i) Game.add_item("ffb");
        Game.stats["picked"] = 3;
        Game.check_goals();
    });
    R.wait(5.5).then([ok] { ok("panduan: ke kapal", coach_step() == "sail"); }).shot("g4_kapal");
    R.then([] {
        Game.set_guide("");
        Game.travel(GameCore::SCENE_PORT);
    });
    R.wait(4.0).then([ok] { ok("panduan: jual", coach_step() == "sell"); }).shot("g5_jual");
    R.then([] {
        for (int i = 0; i < 3; ++i) Game.sell_one();
        Game.check_goals();
    });
    R.wait(4.0).then([&d] {
        d.say("WELCOME akhir tujuan=" + std::to_string(Game.goal) + " langkah='" + coach_step() + "'");
    });
    R.shot("g6_akhir");
    // 12.
    R.then([&d, v] {
        TestProfiles::finish();
        Game.no_quit = false;
        d.say(v->bad == 0 ? std::string("WELCOME HASIL LULUS") : "WELCOME HASIL GAGAL " + std::to_string(v->bad));
        d.end(0);
    });
    r->start();
    return true;
}
