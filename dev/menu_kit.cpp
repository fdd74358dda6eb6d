// Shared steps of the menu and profile checks: see menu_kit.hpp.
#include "dev/menu_kit.hpp"

#include <cstdio>

#include "core/game.hpp"
#include "dev/dev_routine.hpp"
#include "dev/dev_shot.hpp"
#include "engine/app/app.hpp"
#include "engine/input/input.hpp"
#include "engine/input/sdl_input.hpp"
#include "engine/node/scene_tree.hpp"
#include "hud/hud.hpp"
#include "menus/front_menu.hpp"
#include "seams/cinema_iface.hpp"
#include "story/cinema.hpp"
#include "world/world_base.hpp"

namespace menu_kit {

// Walks from the tree to the current scene to its HUD. The result is null without a tree, without
// a scene, or when the scene is not a world_base, so the helpers here test it before use.
Hud* hud_now() {
    eng::SceneTree* t = Game.tree();
    auto* w = t ? dynamic_cast<world_base*>(t->current_scene()) : nullptr;
    return w ? w->hud : nullptr;
}

FrontMenu* front_menu() {
    Hud* h = hud_now();
    return h ? dynamic_cast<FrontMenu*>(h->front()) : nullptr;
}

void go(const std::string& m) {
    if (Hud* h = hud_now()) h->_front_go(m);
}

std::string menu_now() {
    Hud* h = hud_now();
    return h ? h->menu : std::string("-");
}

// The entries are asked for at each call, so an index holds only for the title menu as it is now.
// Without a front menu the answer is -1 too.
int item_index(const std::string& id) {
    FrontMenu* fm = front_menu();
    if (!fm) return -1;
    const auto items = fm->_title_items();
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].id == id) return int(i);
    return -1;
}

std::string scene_name() {
    eng::SceneTree* t = Game.tree();
    return t && t->current_scene() ? t->current_scene()->name() : std::string("-");
}

bool film_on() { return Game.cinema && Game.cinema->active(); }

DevRoutine skip_film(dev_shot& d) {
    for (int i = 0; i < 30; ++i) {
        // The film is finished before the wait and tested after it, so even a call with no film
        // running waits 0.2 s once.
        if (auto* c = dynamic_cast<Cinema*>(Game.cinema); c && c->active()) c->_finish();
        co_await d._wait(0.2);
        // A finished film may leave the game busy, which keeps the loop going. After 30 rounds,
        // about 6 s, the routine returns anyway.
        if (!film_on() && !Game.is_busy()) break;
    }
}

eng::Vec2 to_window(eng::Vec2 canvas) {
    eng::App* app = eng::App::current();
    return app ? app->devices().canvas_to_window(canvas) : canvas;
}

DevRoutine click(dev_shot& d, eng::Vec2 canvas) {
    // Events carry canvas points, as the engine's own translation of the
    // window's does: the point goes to the window and back through it.
    eng::App* app = eng::App::current();
    const eng::Vec2 p = app ? app->devices().window_to_canvas(to_window(canvas)) : canvas;
    if (eng::Input* in = eng::Input::current()) {
        in->parse_input_event(eng::InputEvent::make_mouse_motion(p));
        in->parse_input_event(eng::InputEvent::make_mouse_button(1, true, p));
    }
    co_await d._wait(0.08);
    // The input is looked up again after the wait, and the release uses the same point as the
    // press.
    if (eng::Input* in = eng::Input::current()) in->parse_input_event(eng::InputEvent::make_mouse_button(1, false, p));
    co_await d._wait(0.08);
    co_await d._wait(0.35);
}

const char* yes(bool b) { return b ? "true" : "false"; }

std::string card_text(const std::optional<ProfileCard>& c) {
    if (!c) return "-";
    char buf[256];
    // The text is cut at 255 characters, play_s is rounded to whole seconds, and an empty ending
    // prints as "-".
    std::snprintf(buf, sizeof buf, "{name=%s day=%d chapter=%d level=%d land=%d play_s=%.0f money=%d ending=%s}",
                  c->name.c_str(), c->day, c->chapter, c->level, c->land, c->play_s, c->money,
                  c->ending.empty() ? "-" : c->ending.c_str());
    return buf;
}

std::string exists_text() {
    std::string s = "[";
    // A comma goes before each entry but the first, as in "[true,false,false]".
    for (int i = 0; i < GameCore::MAX_PROFILES; ++i) s += std::string(i ? "," : "") + yes(Game.profile_exists(i));
    return s + "]";
}

}  // namespace menu_kit
