#pragma once
// The quest journal: two tabs of its own, the story goals by chapter and
// the side quests, and a third that opens the story journal. From either of
// its own tabs the player can switch the guide path on to the selected goal
// or side quest, where the current world scene can guide to it.
#include <map>
#include <string>

#include "engine/core/math.hpp"
#include "engine/video/canvas.hpp"
#include "ui/hud_screen.hpp"

class Hud;

class QuestJournal : public HudScreen {
public:
    static constexpr int _S_ROWS = 7;
    static constexpr int CHAPTERS = 10;
    static constexpr int GOALS = 32;
    static constexpr int NAMED_GOALS = 10;   // goals before this are named even when ahead
    static constexpr eng::Rect2 PANEL_HIT{60, 28, 520, 298};
    static inline const std::map<std::string, std::string> _Q_ROLE = {
        {"darma", "GROVE KEEPER"},   {"sari", "PALM TRADER"},   {"jaya", "TOOL SELLER"},
        {"ulin", "FOREST KEEPER"},   {"bahar", "FISHERMAN"},    {"laras", "WELL DIGGER"},
        {"rawa", "PEAT FARMER"},     {"guntur", "MOUNTAIN WATCHER"}};

    explicit QuestJournal(Hud& hud) : hud_(hud) {}

    static int _q_first(int ch);
    static int _q_last(int ch);
    void _q_pick_chapter(int ch);
    static std::pair<int, int> _q_prog(int g);
    static int _side_open();
    bool _world_guides() const;
    bool _story_guidable(int g) const;
    // The selected side quest can be guided to here.
    bool side_guidable() const;
    void _toggle_guide(const std::string& key, const std::string& title);
    // A goal ahead of the player that the journal does not name yet.
    static bool hidden(int g);
    // The side list's window after following the selection.
    void follow_selection();
    void _quests_input(eng::InputEvent& ev);

    // Layout, resting.
    static eng::Rect2 _q_tab_rect(int i) { return {72.0 + 166 * i, 52, 162, 20}; }
    static eng::Rect2 _q_nav_rect(int k);
    static eng::Rect2 _q_card_rect(int k) { return {274, 106.0 + 38 * k, 294, 35}; }
    static eng::Rect2 _s_card_rect(int k) { return {72, 78.0 + 31 * k, 252, 28}; }
    static eng::Rect2 _q_guide_rect() { return {80, 249, 180, 18}; }
    static eng::Rect2 _s_guide_rect() { return {342, 248, 218, 18}; }
    static eng::Rect2 detail_rect() { return {72, 106, 196, 187}; }
    static eng::Rect2 side_detail_rect() { return {334, 78, 234, 214}; }
    static eng::Rect2 scroll_rect() { return {326, 78, 3, 214}; }

    // Drawing.
    void _draw_quests(eng::Canvas& c);
    void _draw_story(eng::Canvas& c, double x, double y, double slide);
    void _draw_sides(eng::Canvas& c, double x, double y, double slide);
    void _guide_button(eng::Canvas& c, const eng::Rect2& r, const std::string& key);
    // The foot's key hints for the tab shown.
    std::string foot() const;

    // HudScreen
    void opened() override;
    void draw(eng::Canvas& c) override { _draw_quests(c); }
    void input(eng::InputEvent& ev) override { _quests_input(ev); }

    int _q_tab = 0;
    int _q_ch = 0;
    int _q_sel = 0;
    int _s_sel = 0;
    int _s_top = 0;

private:
    void switch_tab();
    void step_chapter(int d);
    void draw_tabs(eng::Canvas& c, double slide);
    void draw_portrait(eng::Canvas& c, eng::Vec2 p, const std::string& who, bool hide);
    void guide_interact();

    Hud& hud_;
};
