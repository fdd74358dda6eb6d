#pragma once
// The HUD: the interface layer of one world scene (layer 10, running while
// the world is paused). It holds the one menu state of the game, `menu`,
// switched only by _set_menu; routes every input event; eases and draws the
// play overlay, toasts, dialogs and choices on one full-canvas surface; and
// hands the other screens their turn (front menu, story journal, panels,
// list menus, ending and report), each through one screen object.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "seams/front_menu_iface.hpp"
#include "seams/hud_iface.hpp"
#include "seams/world_scene.hpp"
#include "engine/input/input_event.hpp"
#include "engine/node/node.hpp"
#include "engine/video/canvas.hpp"
#include "hud/choice_box.hpp"
#include "hud/coach.hpp"
#include "ui/hud_kit.hpp"
#include "ui/ui_host.hpp"
#include "ui/hud_screen.hpp"
#include "hud/hud_toasts.hpp"
#include "hud/play_overlay.hpp"
#include "hud/talk_box.hpp"

class DrawSurface;
class MapScreen;

class Hud : public eng::Node, public UiHost {
public:
    static constexpr int LAYER = 10;
    static inline const std::string CONTROL_HINT = "WASD MOVE   MOUSE AIM   LMB SWING   E USE";
    static inline const std::string PAD_HINT = "STICK MOVE   X SWING   A USE";
    static inline const std::string TOUCH_HINT = "JOYSTICK MOVE   HOLD SWING TO HARVEST   USE TO TALK";
    static constexpr const auto& FRONT = FrontMenuIface::FRONT_STATES;
    static constexpr std::array<const char*, 4> LISTS = {"shop", "darma", "mill", "pack"};
    // Input waits this long after a menu closes, and after a panel opens from play.
    static constexpr int64_t CLOSE_BLOCK_MS = 200;
    static constexpr int64_t PANEL_BLOCK_MS = 250;
    static constexpr double OPEN_RATE = 7.0;
    static constexpr double HINT_S = 9.0;
    static constexpr double ENDING_WAIT_S = 1.2;
    // A left press here keeps the player and map panels open (the big panel
    // and its title ribbon above it).
    static constexpr eng::Rect2 _BIG_PANEL_HIT{60, 28, 520, 298};
    // Where a list menu's click outside starts to close it.
    static constexpr double LIST_OUTSIDE = 8;
    // The quest giver of each story goal.
    static constexpr std::array<const char*, 32> _Q_GIVER = {
        "darma", "darma", "sari", "jaya", "jaya", "sari", "jaya", "sari", "jaya", "sari", "sari",
        "darma", "sari", "sari", "sari", "sari", "darma", "darma", "bahar", "bahar", "sari", "laras",
        "laras", "sari", "rawa", "rawa", "darma", "guntur", "guntur", "darma", "darma", "sari"};

    Hud();
    ~Hud() override;

    // --- the menu state --------------------------------------------------------
    // The title or welcome about to open counts as open already: a film
    // still owed by the save must not start under it in the first frame.
    std::string menu_state() const override { return _front_pending.empty() ? menu : _front_pending; }
    void _set_menu(const std::string& m) override;
    FrontMenuIface* front() override { return _front.get(); }
    void open_log() override { _set_menu("log"); }
    std::vector<eng::Rect2> held_rects() const override { return overlay.held(); }
    void open_report() override;
    void open_ending();
    // The map where the scene has one, else a toast saying there is none.
    void _open_map() override;
    static bool is_front(const std::string& m);
    static bool is_list(const std::string& m);
    // The screen object of a state; null for play, the front states, the
    // dialog and the choice.
    HudScreen* screen(const std::string& m) const override;
    // Puts a screen in place for a state: the real screens as they land, and
    // the developer tools and tests that need one of their own.
    void _put_screen(const std::string& m, std::unique_ptr<HudScreen> s) { _screens[m] = std::move(s); }
    // The screen of a state as its own type; null when another object serves it.
    template <class T>
    T* screen_as(const std::string& m) const {
        return dynamic_cast<T*>(screen(m));
    }

    // --- screens the world opens ------------------------------------------------------
    // The tool shop, the mill and the packing bench open only from play;
    // PAK DARMA's menu opens over whatever is open.
    void open_shop();
    void open_darma();
    void open_mill();
    void open_pack();
    // The backpack with the palm seedlings selected (planting needs a slot).
    void open_bag_for_seedlings();
    // The talents right after PAK DARMA's lesson, with the coach unless it ran.
    void open_talents_guided();

    // --- dialogs, choices and toasts -----------------------------------------------
    void talk(const std::string& key) override { talk(key, nullptr, 0); }
    void talk(const std::string& key, std::function<void()> done, int num = 0) {
        talk_box.talk(key, std::move(done), num);
    }
    void _talk_next() { talk_box._talk_next(); }
    void ask(const std::string& who, const std::string& text, std::vector<ChoiceOption> opts,
             std::function<void(int)> cb) {
        choice.ask(who, text, std::move(opts), std::move(cb));
    }
    void _ask_pick(int k) { choice._ask_pick(k); }
    void queue_banner(const std::string& title, const std::string& sub = "", bool first = false,
                      const std::string& kind = "") {
        toasts.queue_banner(title, sub, first, kind);
    }
    void _show_banner(const std::string& title, const std::string& sub = "", const std::string& kind = "") {
        toasts._show_banner(title, sub, kind);
    }

    // --- small shared operations ------------------------------------------------
    // Marks the event handled, so nothing behind the HUD gets it.
    void _handled(eng::InputEvent& ev) const;
    // The basic control hint in the words of the current scheme; any other unchanged.
    static std::string _scheme_hint(const std::string& hint);
    // Seconds since the value kept under key last changed.
    double _since(const std::string& key, const std::string& v, bool fresh = false);
    // The world scene this HUD belongs to, and its player body's gauges.
    WorldScene* world() const override;
    double open_clock() const override { return _open_t; }
    int focused_row() const override { return _sel; }
    std::optional<PlayerGauge> player() const;
    bool world_has_map() const;
    // The map screen, which also draws the minimap; null when a test put another in its place.
    MapScreen* map_screen() const;
    int64_t now_ms() const;

    // --- node callbacks ------------------------------------------------------------
    void _enter_tree() override;
    void _ready() override;
    void _process(double delta) override;
    void _input(eng::InputEvent& ev) override;
    // The input router: the first rule that matches takes the event.
    void _route(eng::InputEvent& ev);
    // The open menu's screen, drawn last by the overlay.
    void _draw_menu(eng::Canvas& c);

    // --- fields other subsystems read or write ---------------------------------------
    std::string menu;
    std::string _front_pending;   // the front screen the first frame opens
    std::string label;
    std::string land_isle;
    bool show_tool = true;
    std::string hint;
    double _hint_t = HINT_S;
    bool coach_on = false;
    // The coach's current step, "" while its card is off.
    std::string _co_id;

    int _sel = 0;
    double _open_t = 0.0;
    double _end_t = 0.0;
    double _basket_bump = 0.0;
    double _money_bump = 0.0;
    // _since's values: key -> value, and the tick time it was stored at.
    std::map<std::string, std::pair<std::string, int64_t>> _mark;

    HudToasts toasts{*this};
    TalkBox talk_box{*this};
    ChoiceBox choice{*this};
    PlayOverlay overlay{*this};
    Coach coach{*this};

private:
    // Which object serves each screen: the stand-ins until the real ones land.
    void _make_screens();
    void _list_input(eng::InputEvent& ev);
    bool _advance(const eng::InputEvent& ev) const;
    bool _play_panel(eng::InputEvent& ev);

    std::unique_ptr<FrontMenuIface> _front;
    std::map<std::string, std::unique_ptr<HudScreen>> _screens;
    DrawSurface* _surface = nullptr;
};
