#pragma once
// The first-run welcome (LANGUAGE, GRAPHICS, HOW TO PLAY, then the title)
// and the HOW TO PLAY screen on its own, opened from the settings panel.
// The screen keeps nothing of its own: the language lives in Game, the
// preset in Game.gfx and the first-run mark is Game.welcomed. The how-to
// cards show small looping scenes; what each shows at a time is worked out
// by _scene_at, a function of the time alone, and drawn from that.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "menus/menu_screen.hpp"

class WelcomeMenu : public MenuScreen {
public:
    static inline const std::array<std::pair<const char*, const char*>, 3> STEPS = {
        {{"LANGUAGE", "mi_lang"}, {"GRAPHICS", "mi_graphics"}, {"HOW TO PLAY", "mi_guide"}}};
    static inline const std::array<const char*, 3> TITLES = {"CHOOSE YOUR LANGUAGE", "CHOOSE THE GRAPHICS",
                                                             "HOW TO PLAY"};
    static inline const std::array<const char*, 3> SUBS = {
        "YOU CAN CHANGE THIS LATER IN SETTINGS", "PICTURES FROM THE GAME: DAY ON THE LEFT, NIGHT ON THE RIGHT",
        "FOUR THINGS TO START WITH"};
    static inline const std::array<std::pair<const char*, const char*>, 2> HELLO = {{{"en", "HELLO!"}, {"id", "HALO!"}}};
    static inline const std::array<std::pair<const char*, const char*>, 4> GFX = {
        {{"LOW", "FOR OLD PHONES AND LAPTOPS"},
         {"MEDIUM", "SUNLIGHT AND LIVING WATER"},
         {"HIGH", "SUN RAYS AND GLOWING LAMPS"},
         {"ULTRA", "BEST LOOK, FOR STRONG DEVICES"}}};
    static inline const std::array<std::pair<const char*, const char*>, 4> HOW = {
        {{"MOVE", "WALK AROUND THE ISLAND"},
         {"HARVEST", "CUT RIPE ORANGE FRUIT, THEN WALK OVER IT"},
         {"TALK AND USE", "STAND CLOSE TO PEOPLE, BOATS AND DOORS"},
         {"SELL", "SAIL TO KELABU AND SELL AT THE DEPOT"}}};
    static inline const std::array<const char*, 4> TOUCH_KEYS = {"JOYSTICK", "SWING BUTTON", "USE BUTTON",
                                                                 "USE BUTTON"};
    static constexpr std::array<double, 4> LOOPS = {4.0, 3.2, 2.8, 2.4};
    // The scenes' picture inside a card.
    static constexpr eng::Rect2 PIC{6, 6, 137, 100};
    static inline const eng::Color GREEN = eng::Color::hex("2f8a3e");
    static inline const eng::Color BEIGE = eng::Color::hex("d8c8a6");

    // What a how-to scene shows at one moment, in picture pixels.
    struct Scene {
        int frame = 0;          // the player sheet's frame
        eng::Vec2 feet;         // the figure's feet
        bool mirror = false;    // walking back
        // MOVE: dust specks behind the feet, with their opacity.
        std::vector<std::pair<eng::Vec2, double>> dust;
        // HARVEST: the ripe bunches still on the palm, the falling or lying
        // bunch, and the "+1" rising once it is picked up.
        bool ripe = false;
        std::optional<eng::Vec2> bunch;
        std::optional<eng::Vec2> plus;
        // TALK AND USE: the person's frame, the sign's lift (none once the
        // bubble shows) and the dots in the bubble.
        int npc_frame = 0;
        std::optional<double> bang;
        int dots = -1;   // -1: no bubble
        // SELL: the flying bunch (as above) and the rising coins.
        std::vector<eng::Vec2> coins;
    };

    explicit WelcomeMenu(UiHost& h) : MenuScreen(h) {}

    void open(bool how_only = false) override;
    void update(double delta) override;
    int count() const override;
    void draw(eng::Canvas& c) override;
    void input(eng::InputEvent& ev) override;
    void escape() override;

    void next();
    void _go(int i);
    void _pick(int i);
    eng::Rect2 _card(int i) const;
    // Button k (0 BACK, 1 forward); none where the step has no such button.
    std::optional<eng::Rect2> _btn(int k) const;
    // The control hint of how-to card i outside the touch scheme.
    std::string _keys_for(int i) const;
    static Scene _scene_at(int card, double t);
    std::string _forward_label() const;

    int step = 0;
    bool only_how = false;
    double st = 0.0;
    int dir = 1;
    int _hov = -1;

private:
    int _btn_at(eng::Vec2 p) const;
    void _draw_bar(eng::Canvas& c);
    void _draw_card(eng::Canvas& c, int i, const eng::Rect2& r, bool selected);
    void _draw_lang(eng::Canvas& c, int i, const eng::Rect2& r, bool selected);
    void _draw_gfx(eng::Canvas& c, int i, const eng::Rect2& r, bool selected);
    void _draw_how(eng::Canvas& c, int i, const eng::Rect2& r);
    void _draw_scene(eng::Canvas& c, int i, eng::Vec2 o);
    void _draw_figure(eng::Canvas& c, eng::Vec2 o, const Scene& s);
    void _draw_flag(eng::Canvas& c, const std::string& code, const eng::Rect2& r);
    void _draw_buttons(eng::Canvas& c);
};
