#pragma once
// The CONTROLS screen: rebinding the fourteen actions (KEYBOARD), the touch
// options with a small live picture of the on-screen controls (TOUCH), and
// the pad's fixed buttons (GAMEPAD). It keeps no settings of its own: every
// change goes straight into the input manager and is written at once.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "menus/tabbed_screen.hpp"
#include "menus/ui.hpp"

class ControlsMenu : public TabbedScreen {
public:
    static constexpr eng::Rect2 PANEL{56, 30, 528, 292};
    static inline const std::array<std::pair<const char*, const char*>, 3> TABS = {
        {{"kb", "KEYBOARD"}, {"touch", "TOUCH"}, {"pad", "GAMEPAD"}}};
    static inline const std::array<const char*, 3> SIZES = {"SMALL", "MEDIUM", "LARGE"};
    static inline const std::array<const char*, 3> MODE_ORDER = {"auto", "on", "off"};
    static inline const std::array<const char*, 3> MODE_LABELS = {"AUTO", "ALWAYS", "OFF"};
    static constexpr std::array<double, 5> ALPHAS = {0.4, 0.55, 0.7, 0.85, 1.0};
    static constexpr std::array<double, 3> SIZE_K = {0.85, 1.0, 1.2};
    static inline const std::array<std::pair<const char*, const char*>, 10> PAD_ROWS = {{
        {"MOVE", "LEFT STICK / D-PAD"},
        {"SWING", "X / RT"},
        {"USE", "A"},
        {"DASH", "B"},
        {"BACKPACK", "Y"},
        {"QUESTS", "VIEW"},
        {"TALENTS", "LB"},
        {"STORY LOG", "RB"},
        {"PAUSE", "START"},
        {"BACK IN MENUS", "B"},
    }};
    static constexpr double MSG_S = 2.2;
    // How long a refused key shows its message in place of the waiting prompt.
    static constexpr double REFUSED_S = 1.2;
    static constexpr eng::Rect2 PREVIEW{394, 84, 160, 90};

    explicit ControlsMenu(UiHost& h) : TabbedScreen(h, 0) {}

    void open(bool how_only = false) override;
    void update(double delta) override;
    int count() const override;
    void draw(eng::Canvas& c) override;
    void input(eng::InputEvent& ev) override;
    void escape() override;
    std::optional<eng::Rect2> panel() const override { return PANEL; }
    std::string capturing() const override { return _capturing; }

    // The rows of the open tab, values as they stand now.
    std::vector<MenuRow> _items() const;
    static UI::Tabs _tabs();
    UI::Tabs _tab_bar() const override { return _tabs(); }
    static eng::Rect2 _tab_rect(int i);
    // Key row i (0 to 13) of KEYBOARD.
    static eng::Rect2 _row_rect(int i);
    // The rectangle of focus position k (1 and up) on the open tab.
    eng::Rect2 _item_rect(int k) const override;
    // The option texts of a stepper row and the index in force (-1: no list).
    std::pair<std::vector<std::string>, int> _options(const std::string& id) const;
    void _step(const std::string& id, int dir);
    void _set_option(const std::string& id, int i);
    void _open_drop() override;
    void _activate(int dir);
    void _capture(const eng::InputEvent& ev);
    void _say(const std::string& text);
    void _set_tab(int i);
    // The row at focus k, or none for the tab bar and past the end.
    std::optional<MenuRow> _row_at(int k) const override;

    std::string _capturing;
    std::string _msg;
    double _msg_t = 0.0;

private:
    void _keys(const eng::InputEvent& ev);
    void _click_step(const std::string& id, int dir) override { _step(id, dir); }
    void _click_row() override { _activate(0); }
    void _draw_tabs(eng::Canvas& c);
    void _draw_key_row(eng::Canvas& c, const eng::Rect2& r, const MenuRow& row, bool focus);
    void _draw_button(eng::Canvas& c, const eng::Rect2& r, const std::string& label, bool focus);
    void _draw_preview(eng::Canvas& c);
    void _draw_pad(eng::Canvas& c);
    void _draw_foot(eng::Canvas& c);
};
