#pragma once
// The GRAPHICS screen: the display (window mode and size, vertical sync,
// frame cap, frame-rate line, brightness) and the effects (a quality preset
// and the nine effect levels). The panel stands at the left and only that
// side is shaded, so the running world beside it is the live preview: every
// change goes straight into Game.gfx and is written at once.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "menus/tabbed_screen.hpp"
#include "menus/ui.hpp"

class GraphicsMenu : public TabbedScreen {
public:
    static constexpr eng::Rect2 PANEL{14, 42, 312, 290};
    static constexpr double ROW_H = 17;
    static inline const std::array<std::pair<const char*, const char*>, 2> TABS = {
        {{"display", "DISPLAY"}, {"effects", "EFFECTS"}}};
    static inline const std::map<std::string, std::vector<std::string>> LEVELS = {
        {"shadow", {"OFF", "LOW", "MEDIUM", "HIGH", "ULTRA"}},
        {"bloom", {"OFF", "LOW", "HIGH", "ULTRA"}},
        {"object", {"OFF", "LOW", "HIGH"}},
        {"water", {"SIMPLE", "DETAILED"}},
        {"blur", {"OFF", "LIGHT", "STRONG"}}};
    static inline const std::array<const char*, 5> QUALITY = {"LOW", "MEDIUM", "HIGH", "ULTRA", "CUSTOM"};
    static inline const std::map<std::string, std::string> INFO = {
        {"quality", "PICK A PACKAGE. LOW IS PLAIN AND RUNS ON ANY PHONE"},
        {"shadow", "SHADOWS FOLLOW THE SUN. HIGH ADDS SOFT EDGES AND PEOPLE SHADOWS"},
        {"bloom", "BRIGHT THINGS GLOW: FIRE, LAMPS, WATER SPARKLE, WHITE WALLS"},
        {"sun", "PATCHES OF SUN AND SHADE ON THE GROUND, AND PASSING CLOUD SHADOWS"},
        {"rays", "SOFT BEAMS OF LIGHT, STRONGEST IN THE MORNING AND EVENING"},
        {"object", "TREES AND HOUSES CATCH THE SUN ON ONE SIDE AND THE LAMPS AT NIGHT"},
        {"water", "SUN GLINTS, MOVING LIGHT AND SKY COLOUR ON THE SEA"},
        {"blur", "THE TOP AND BOTTOM OF THE SCREEN GO SOFT, LIKE A TINY MODEL WORLD"},
        {"grade", "WARMER LIGHT, COOLER SHADE AND RICHER COLOUR THROUGH THE DAY"},
        {"vignette", "DARKER SCREEN CORNERS"},
        {"wmode", "FULLSCREEN OR A WINDOW. ALT + ENTER ALSO SWITCHES"},
        {"wsize", "THE WINDOW SIZE WHEN NOT IN FULLSCREEN"},
        {"vsync", "MATCH THE SCREEN TO STOP TEARING. OFF CAN LOWER INPUT DELAY"},
        {"fps", "LIMIT FRAMES PER SECOND TO SAVE BATTERY AND HEAT"},
        {"showfps", "SHOW FRAMES PER SECOND AT THE BOTTOM OF THE SCREEN"},
        {"bright", "MAKE THE WORLD DARKER OR BRIGHTER"},
        {"reset", "PUT EVERY GRAPHICS SETTING BACK TO THE DEFAULT FOR THIS DEVICE"}};
    // The frame caps offered on phones (0: no cap).
    static constexpr std::array<int, 3> PHONE_FPS = {30, 60, 0};
    static constexpr eng::Rect2 HELP{24, 278, 292, 22};

    explicit GraphicsMenu(UiHost& h) : TabbedScreen(h, 1) {}

    void open(bool how_only = false) override;
    void update(double delta) override;
    int count() const override;
    void draw(eng::Canvas& c) override;
    void input(eng::InputEvent& ev) override;
    void escape() override;
    std::optional<eng::Rect2> panel() const override { return PANEL; }

    static std::vector<int> brights();
    std::vector<MenuRow> _items() const;
    static UI::Tabs _tabs();
    UI::Tabs _tab_bar() const override { return _tabs(); }
    static eng::Rect2 _tab_rect(int i);
    static eng::Rect2 _row_rect(int i);
    // Focus position k (1 and up) on the open tab: a row, or RESET and BACK.
    eng::Rect2 _item_rect(int k) const override;
    std::optional<MenuRow> _row_at(int k) const override;
    std::pair<std::vector<std::string>, int> _options(const std::string& id) const;
    bool _step(const std::string& id, int dir);
    bool _can(const std::string& id, int dir) const;
    void _set_option(const std::string& id, int i);
    void _toggle(const std::string& id);
    void _activate();
    void _open_drop() override;
    // The level pips a row shows left of its arrows (0: none).
    int _pips(const std::string& id) const;


private:
    void _keys(const eng::InputEvent& ev);
    void _click_step(const std::string& id, int dir) override { _step(id, dir); }
    void _click_row() override { _activate(); }
    std::vector<int> _fps_list() const;
    bool _locked(const std::string& id) const;
    std::string _size_text() const;
};
