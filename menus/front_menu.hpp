#pragma once
// The front menu: the object behind every front-end screen. The HUD of the
// current world scene makes one and keeps it; while the HUD's menu state is
// a front mode the HUD hands it each frame's update, its drawing and every
// input event. It draws and runs the title, the player slots, the settings
// and the pause panels itself, hosts the controls, graphics and welcome
// screens, and gives them what they share: the order in which input is
// routed, the one modal question, the quit question, leaving with unsaved
// progress, the hint bar, the title ribbon, the message line and the eases.
//
// Its mode changes only through the HUD's _set_menu (or _front_go, the
// same), which calls open() or close(), so the HUD's state and the mode
// always agree. The members are spread over four files: front_menu.cpp (the
// host and its routing), front_menu_ask.cpp (the question), front_menu_title.cpp
// (the title and the player slots) and front_menu_panels.cpp (settings, pause).
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "seams/front_menu_iface.hpp"
#include "core/game.hpp"
#include "engine/core/math.hpp"
#include "menus/dropdown.hpp"
#include "menus/menu_row.hpp"
#include "menus/menu_screen.hpp"
#include "menus/ui.hpp"
#include "menus/virtual_keyboard.hpp"

class UiHost;

class FrontMenu : public FrontMenuIface {
public:
    // One button of the question: its label and what it runs (nothing: it
    // only closes the question). The last button of a question cancels.
    struct AskButton {
        std::string label;
        std::function<void()> action;
    };
    struct Ask {
        std::string title;
        std::string text;
        std::vector<AskButton> btns;
        int sel = 0;
        double t = 0.0;
        // The slot a delete question deletes.
        std::optional<int> del;
    };
    struct TitleItem {
        std::string id, label, icon;
    };
    struct PauseTile {
        const char* id;
        const char* label;
        const char* icon;
        const char* key;
    };
    struct SysButton {
        std::string id, label, icon;
    };
    // [token, label]: the token a word of the input manager's token table or "ENTER".
    using HintPair = std::pair<std::string, std::string>;
    struct HintHit {
        eng::Rect2 r;
        std::string tok;
    };

    static constexpr double OUT_PAD = 10;
    static constexpr double HINT_Y = 345;   // the footer line of key hints
    static constexpr double CARDS_PAD = 16;
    static inline const std::array<const char*, 3> NAV_TOKENS = {"W/S", "A/D", "WASD"};
    static constexpr double MSG_S = 1.8;
    static constexpr double SHAKE_S = 0.3;
    static constexpr double CARD_W = 150, CARD_H = 196;
    static constexpr eng::Rect2 NAME_BOX{190, 128, 260, 96};
    static constexpr eng::Rect2 PANEL{170, 62, 300, 226};
    static constexpr int LANG_TRIES = 10;
    static constexpr std::array<PauseTile, 6> PAUSE_TILES = {{{"quests", "QUESTS", "mi_quest", "Q"},
                                                              {"log", "STORY LOG", "mi_story", "L"},
                                                              {"map", "MAP", "mi_map", "M"},
                                                              {"bag", "BACKPACK", "mi_bag", "B"},
                                                              {"talents", "TALENTS", "mi_talent", "T"},
                                                              {"profile", "PLAYER", "mi_profile", "P"}}};
    static inline const std::map<std::string, std::string> SET_ICONS = {
        {"music", "mi_music"},     {"sound", "mi_sound"},      {"shake", "mi_shake"},
        {"graphics", "mi_graphics"}, {"lang", "mi_lang"},      {"controls", "mi_controls"},
        {"account", "mi_profile"}, {"howto", "mi_guide"},      {"tes", "mi_profiles"}};
    // Colours of the front screens (the game's ink, cream and gold besides).
    static inline const eng::Color FRAME_MID = eng::Color::hex("866246");
    static inline const eng::Color FRAME_DARK = eng::Color::hex("5e4233");
    static inline const eng::Color LIGHT = eng::Color::hex("f3e3c0");
    static inline const eng::Color CANCEL_FILL = eng::Color::hex("e3d6bb");

    explicit FrontMenu(UiHost& h);
    ~FrontMenu() override;

    // --- what the HUD and Game call ------------------------------------------------
    void open(const std::string& m) override;
    void close() override;
    bool covers_hud() const override;
    void update(double delta) override;
    void draw(eng::Canvas& c) override;
    void input(eng::InputEvent& ev) override;
    bool naming() const override { return _naming; }
    void ask_quit() override;
    bool asking() const override { return _ask.has_value(); }

    // --- offered to the screens ---------------------------------------------------------
    // Opens the one question (replacing one that is open), first button focused.
    void ask(const std::string& title, const std::string& text, std::vector<AskButton> btns);
    // Without unsaved progress: save, then go. With it: the question of
    // saving first (go), not saving (discard) or staying.
    void _leave(std::function<void()> go, std::function<void()> discard, const std::string& title);
    // The message line for 1.8 seconds, in place of every hint bar drawn;
    // callers pass it translated.
    void _say(const std::string& s);
    int _lang_idx() const;
    void _set_lang(int i);
    void _ribbon(eng::Canvas& c, double cx, double y, const std::string& text);
    void _hints(eng::Canvas& c, const std::vector<HintPair>& pairs, double y = HINT_Y, bool record = true);
    static double _ease(double x);
    static double _back_ease(double x);
    void _dim_left(eng::Canvas& c, double a);
    std::string _key_label(const std::string& k) const;
    double _key_w(const std::string& k) const;
    double _key_chip(eng::Canvas& c, double x, double y, const std::string& k) const;

    // --- the steps of the host (the developer tools call them too) --------------
    void _activate();
    void _escape();
    int _cur() const;
    void _set_cur(int i);
    int _hit(eng::Vec2 m) const;
    bool _outside(eng::Vec2 m) const;
    int _count() const;
    void _ask_pick(int i);
    // A left press on a recorded hint part runs its token; false when none was hit.
    bool _hint_click(eng::Vec2 m);
    void _hint_do(const std::string& tok);
    // The question's box and button i at rest.
    eng::Rect2 _ask_box() const;
    eng::Rect2 _ask_btn(int i) const;
    // The screen object shown in the current mode, null for the front menu's own.
    MenuScreen* _screen() const;

    // --- the title and the player slots ---------------------------------------------
    std::vector<TitleItem> _title_items() const;
    static eng::Rect2 _title_btn(int i);
    eng::Rect2 _card_rect(int i) const;
    void _resume_player();
    void _switch_to(int i);
    void _discard_to_title();
    void _delete();
    void _delete_now();
    void _start_naming(int i, bool rename);
    void _name_input(const eng::InputEvent& ev);
    void _finish_naming();
    void _cancel_naming();
    void _hide_vkb();
    static std::string _fmt_time(double s);
    // The slot holds a player (its save or the backup is there).
    bool _holds_player(int i) const;
    // Reads the three slots' summaries again (on opening and after a change).
    void _refresh_cards();

    // --- the settings and pause panels ----------------------------------------------
    std::vector<MenuRow> _settings_items() const;
    eng::Rect2 _set_panel() const;
    eng::Rect2 _set_row(int i) const;
    void _lang_step(int d);
    void _lang_drop();
    std::vector<SysButton> _pause_sys() const;
    static eng::Rect2 _resume_rect();
    static eng::Rect2 _tile_rect(int k);
    eng::Rect2 _sys_rect(int k) const;
    void _pause_nav(const eng::InputEvent& ev);

    // --- fields ----------------------------------------------------------------------------
    UiHost& hud;
    std::string mode;
    int sel = 0;
    int card = 0;
    double t = 0.0;
    std::string back = "pause";
    // The name box is open (the interface's naming()).
    bool _naming = false;
    int name_slot = 0;
    bool name_rename = false;
    std::string name_buf;
    double shake = 0.0;
    std::array<double, 3> _lift{};
    std::map<std::string, double> _knob;
    int _hover = 0;
    std::string _msg;
    double _msg_t = 0.0;
    Dropdown drop;
    std::optional<Ask> _ask;
    std::unique_ptr<MenuScreen> controls;
    std::unique_ptr<MenuScreen> graphics;
    std::unique_ptr<MenuScreen> welcome;
    std::vector<HintHit> _hint_hits;
    // The platform's on-screen keyboard; the stand-in unless one is installed.
    VirtualKeyboard* vkb = nullptr;
    // Whether each slot holds a player, and the summary its card shows
    // (none for an empty slot or a save that cannot be read).
    std::array<bool, GameCore::MAX_PROFILES> _slot_used{};
    std::array<std::optional<GameCore::ProfileCard>, GameCore::MAX_PROFILES> _cards;

private:
    void _draw_title(eng::Canvas& c);
    void _plank(eng::Canvas& c, const eng::Rect2& r, double focus, const std::string& label, const std::string& icon);
    void _draw_profiles(eng::Canvas& c);
    void _draw_card(eng::Canvas& c, const eng::Rect2& r, int i, bool focus);
    void _draw_naming(eng::Canvas& c);
    void _draw_settings(eng::Canvas& c);
    void _draw_pause(eng::Canvas& c);
    void _draw_ask(eng::Canvas& c);
    void _ask_input(const eng::InputEvent& ev);
    // Rule 12 of the routing, by mode.
    void _title_nav(const eng::InputEvent& ev);
    void _profiles_nav(const eng::InputEvent& ev);
    void _settings_nav(const eng::InputEvent& ev);
    void _activate_title();
    void _activate_profiles();
    void _activate_settings();
    void _activate_pause();
    // A picture by name, drawn into a square of that size centred on a point.
    void _icon_at(eng::Canvas& c, const std::string& name, eng::Vec2 centre, double size, double alpha = 1.0);
    // A text drawn as written (names): no translation, no key words.
    void _draw_raw(eng::Canvas& c, double x, double y, const std::string& s, eng::Color col, double align = 0.0);
    int _raw_width(const std::string& s);
    // Saves and reports whether the save held (or nothing was to be written).
    bool _save_ok();
    // The three frames of the panels and the question: ink, frame brown, cream.
    void _frame(eng::Canvas& c, const eng::Rect2& r);
    // The scene change that reloads the isles afresh (its HUD opens the title).
    void _reload_isles();
    VirtualKeyboard _vkb_stand_in;
};
