// The HUD shell: start-up, the menu switch, the frame tick, the drawing
// dispatch of open menus and the small shared operations. The input router
// is in hud_router.cpp, the screen objects in hud_screens.cpp.
#include "hud/hud.hpp"

#include <algorithm>
#include <cmath>

#include "core/game.hpp"
#include "engine/input/input.hpp"
#include "engine/input/keys.hpp"
#include "engine/node/scene_tree.hpp"
#include "ui/draw_surface.hpp"
#include "hud/map_screen.hpp"

Hud::Hud() : eng::Node("hud") {
    layer = LAYER;
    // The HUD, like Game, runs on while the world is paused behind a menu.
    set_process_mode(eng::ProcessMode::Always);
    // Developers skip the coach unless they ask to see the welcome.
    coach_on = !Game._dev_mode ||
               std::find(Game.user_args.begin(), Game.user_args.end(), "--welcome") != Game.user_args.end();
    _make_screens();
    auto surface = std::make_unique<DrawSurface>("surface", [this](eng::Canvas& c) { overlay._on_draw(c); });
    _surface = static_cast<DrawSurface*>(add_child_node(std::move(surface)));
}

Hud::~Hud() = default;

// ---------------------------------------------------------------------------
// Start-up
// ---------------------------------------------------------------------------

void Hud::_enter_tree() {
    // Connections end when the HUD leaves the tree, so each entry makes its own.
    connect(Game, Game.basket_changed, [this] { _basket_bump = PlayOverlay::BUMP_S; });
    connect(Game, Game.money_changed, [this] { _money_bump = PlayOverlay::BUMP_S; });
    connect(Game, Game.goal_done, [this](const std::string& text, int reward) { toasts._on_goal_done(text, reward); });
    connect(Game, Game.notice, [this](const std::string& text) { toasts._on_notice(text); });
    connect(Game, Game.quest_unlocked, [this] { toasts._on_quest_unlocked(); });
    connect(Game, Game.side_done,
            [this](const std::string& name, int coins, int tp) { toasts._on_side_done(name, coins, tp); });
    connect(Game, Game.morning_news, [this](const std::vector<std::string>& lines) { toasts._on_morning_news(lines); });
    connect(Game, Game.setoran_event, [this](const std::string& kind, int amount) { toasts._on_setoran(kind, amount); });
    // guide_changed has no listener here: the quest card reads Game.guide each frame.
}

void Hud::_ready() {
    // A new HUD starts in play: a pause left over from the scene before (a
    // scene changed from under an open menu) would hold this world still
    // with no menu to lift it.
    Game.paused = false;
    Game.attract = false;
    if (eng::SceneTree* t = tree()) t->set_paused(false);
    // The first world scene of a run (and the first after the front menu
    // cleared title_shown) opens on the title, or on the first-run welcome.
    if (Game.title_shown || Game._dev_mode) return;
    Game.title_shown = true;
    _front_pending = Game.welcomed ? "title" : "welcome";
    call_deferred([this] {
        const std::string m = _front_pending;
        _front_pending.clear();
        _set_menu(m);
    });
}

// ---------------------------------------------------------------------------
// The menu switch
// ---------------------------------------------------------------------------

bool Hud::is_front(const std::string& m) { return FrontMenuIface::is_front_state(m); }

bool Hud::is_list(const std::string& m) {
    return std::find(LISTS.begin(), LISTS.end(), m) != LISTS.end();
}

HudScreen* Hud::screen(const std::string& m) const {
    auto it = _screens.find(m);
    return it == _screens.end() ? nullptr : it->second.get();
}

void Hud::_set_menu(const std::string& m) {
    eng::SceneTree* t = tree();
    if (!t) return;
    // The screen being left ends what it held (the journal's drag).
    if (HudScreen* s = screen(menu)) s->left();
    menu = m;
    Game.crumb("menu " + (m.empty() ? std::string("tutup") : m));
    // The screen's own resets: journal chapter and tab, backpack cursor,
    // talents selection, story journal, map isle.
    if (HudScreen* s = screen(m)) s->opened();
    if (_front) {
        if (is_front(m)) _front->open(m);
        else _front->close();
    }
    Game.attract = is_front(m) && _front && _front->covers_hud();
    Game.paused = !m.empty();
    // The world runs on behind the title (its camera tour) and stops behind
    // every other menu; the HUD, Game and its services run on.
    t->set_paused(!m.empty() && !Game.attract);
    _sel = 0;
    _open_t = 0.0;
    kit._msg_t = 0.0;
    Game.sfx(m.empty() ? "ui_close" : "ui_open");
    // The key or click that closed the menu must not also act in the world.
    if (m.empty()) Game.input_block_until = now_ms() + CLOSE_BLOCK_MS;
}

void Hud::open_ending() {
    _set_menu("ending");
    _end_t = 0.0;
    Game.sfx("goal");
}

void Hud::open_report() {
    _set_menu("report");
    _end_t = 0.0;
    Game.sfx("goal");
}

void Hud::_open_map() {
    if (!world_has_map()) {
        // The harbour city has no map: say so instead of opening an empty panel.
        if (!menu.empty()) _set_menu("");
        _show_banner("NO MAP HERE", "THE MAP COVERS THE LINDUNG ISLES");
        Game.sfx("deny");
        return;
    }
    _set_menu("map");
}

// ---------------------------------------------------------------------------
// The frame tick
// ---------------------------------------------------------------------------

void Hud::_process(double delta) {
    if (!std::isfinite(delta) || delta < 0) delta = 0;
    overlay._hud_tick(delta);
    coach._coach_tick(delta);
    if (menu == "log") {
        if (HudScreen* s = screen("log")) s->update(delta);
    } else if (is_front(menu) && _front) {
        _front->update(delta);
    }
    if (MapScreen* m = map_screen()) m->_update_map_layers(delta);
    _basket_bump = std::max(0.0, _basket_bump - delta);
    _money_bump = std::max(0.0, _money_bump - delta);
    toasts.decay(delta);
    // Queued toasts, the news and the quota wait for play.
    if (menu.empty()) toasts.pump();
    kit._msg_t = std::max(0.0, kit._msg_t - delta);
    kit._flash_t = std::max(0.0, kit._flash_t - delta);
    _end_t += delta;
    if (menu == "talk") talk_box.tick(delta);
    // The open animation, and the clocks of the other open screens.
    _open_t = std::min(1.0, _open_t + OPEN_RATE * delta);
    if (menu != "log" && !is_front(menu))
        if (HudScreen* s = screen(menu)) s->update(delta);
    if (menu.empty()) _hint_t = std::max(0.0, _hint_t - delta);
    // The surface draws itself every frame.
}

// ---------------------------------------------------------------------------
// Drawing of the open menu
// ---------------------------------------------------------------------------

void Hud::_draw_menu(eng::Canvas& c) {
    if (menu.empty()) return;
    if (menu == "talk") {
        talk_box._draw_talk(c);
        return;
    }
    if (menu == "ask") {
        choice._draw_ask(c);
        return;
    }
    if (is_front(menu)) {
        if (_front) _front->draw(c);
        return;
    }
    // Ending, report, journal, story log, panels and list menus each draw
    // themselves; a state no screen uses ("trailer") shows nothing.
    if (HudScreen* s = screen(menu)) s->draw(c);
}

// ---------------------------------------------------------------------------
// Small shared operations
// ---------------------------------------------------------------------------

void Hud::_handled(eng::InputEvent& ev) const {
    if (is_inside_tree()) ev.handled = true;
}

std::string Hud::_scheme_hint(const std::string& h) {
    if (h != CONTROL_HINT) return h;
    const std::string s = Game._scheme();
    if (s == "pad") return PAD_HINT;
    if (s == "touch") return TOUCH_HINT;
    return h;
}

double Hud::_since(const std::string& key, const std::string& v, bool fresh) {
    const int64_t now = now_ms();
    auto it = _mark.find(key);
    if (it == _mark.end()) {
        // A value met for the first time counts as long settled, unless fresh.
        it = _mark.emplace(key, std::make_pair(v, fresh ? now : now - 99000)).first;
    } else if (it->second.first != v) {
        it->second = {v, now};
    }
    return double(now - it->second.second) / 1000.0;
}

WorldScene* Hud::world() const {
    for (eng::Node* n = parent(); n; n = n->parent())
        if (WorldScene* w = WorldScene::of(n)) return w;
    return nullptr;
}

std::optional<PlayerGauge> Hud::player() const {
    WorldScene* w = world();
    return w ? w->player_gauge() : std::nullopt;
}

MapScreen* Hud::map_screen() const { return dynamic_cast<MapScreen*>(screen("map")); }

bool Hud::world_has_map() const {
    WorldScene* w = world();
    return w && w->has_map();
}

int64_t Hud::now_ms() const { return Game._tick_ms(); }
