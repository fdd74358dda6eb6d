#pragma once
// The talents screen: the unspent talent points, the tree of the nine
// talents with the state of each, and for the selected one a card with a
// short looping scene of its effect, its value at every level and the button
// that learns or upgrades it. Before the talents are open a locked card
// sends the player to PAK DARMA instead. The first time they are open, a
// three-step coach walks the player through the screen. The rules are
// Game's; this screen shows them and calls learn_talent.
#include <array>
#include <string>

#include "engine/core/math.hpp"
#include "engine/video/canvas.hpp"
#include "ui/hud_screen.hpp"

class Hud;
namespace rules {
struct TalentRow;
}
using rules::TalentRow;

class TalentsScreen : public HudScreen {
public:
    // Node order: dash alone on top, then two rows of four, each node of the
    // second row under the one of the first in its column.
    static constexpr std::array<const char*, 9> _TAL_IDS = {"dash",  "wind",  "reach", "wide", "heavy",
                                                             "combo", "lucky", "green", "trade"};
    static constexpr eng::Rect2 PANEL_HIT{60, 28, 520, 298};
    static constexpr eng::Rect2 HEADER{72, 52, 496, 24};
    static constexpr double LOOP_S = 2.8;
    static constexpr double FLASH_S = 0.3;
    static constexpr double LEARN_MSG_S = 2.0;
    static constexpr int COACH_STEPS = 3;
    static inline const char* const COACH_TEXT[COACH_STEPS] = {
        "THESE ARE YOUR TALENT POINTS. YOU GET ONE EVERY LEVEL, AND MORE FROM SIDE QUESTS.",
        "DASH USES A BUTTON. PASSIVE UPGRADES TAKE EFFECT ONCE LEARNED. PICK ONE TO SEE ITS EFFECT.",
        "PRESS LEARN TO SPEND YOUR POINTS. YOU CAN COME BACK ANY TIME WITH T OR THE PAUSE MENU."};

    explicit TalentsScreen(Hud& hud) : hud_(hud) {}

    // "locked", "level", "max", "can", "owned" or "need".
    static std::string _tal_state(const std::string& id);
    static bool enabled_state(const std::string& state) { return state != "locked" && state != "level"; }
    void _tal_learn(int k);
    void _tal_pick(int k);
    static std::string _tal_id(int k);
    static const TalentRow& _tal_def(int k);
    // The action button's label and whether it is enabled, for node k.
    static std::string button_label(int k);
    static bool button_enabled(int k);
    // Node k after a move, as the keys step through the tree.
    static int step(int k, const std::string& move);
    // Opening through the lesson: node 0 and the coach, unless it ran.
    void guided();
    void _talents_input(eng::InputEvent& ev);

    // Layout, resting.
    static eng::Rect2 _tal_lp() { return {72, 82, 214, 214}; }
    static eng::Vec2 _tal_node(int k);
    static double _tal_node_r(int k) { return k == 0 ? 19 : 16; }
    static eng::Rect2 _tal_rect(int k);
    static eng::Rect2 _tal_dp() { return {292, 82, 276, 214}; }
    static eng::Rect2 _tal_btn() { return {300, 266, 260, 22}; }
    static eng::Rect2 _tal_lock_rect() { return {200, 129, 240, 120}; }
    static eng::Rect2 _tal_guide_btn() { return {240, 215, 160, 20}; }
    // The coach step's spotlight target.
    static eng::Rect2 coach_target(int step);

    // Drawing.
    void _draw_talents(eng::Canvas& c);
    void _draw_tal_locked(eng::Canvas& c, double off);
    void _draw_tal_level_bar(eng::Canvas& c, eng::Vec2 p, double w, int need);
    void _draw_tal_coach(eng::Canvas& c, double off, double now);
    void _tal_preview(eng::Canvas& c, const eng::Rect2& r, const std::string& id, int lv, int owned, double time);
    void _tal_actor(eng::Canvas& c, eng::Vec2 p, int frame, double alpha);
    void _tal_scene_text(eng::Canvas& c, eng::Vec2 p, const std::string& text);
    // Where the coach bubble of a step stands (resting, before the slide).
    static eng::Rect2 coach_bubble(int step, int lines);

    // HudScreen
    void opened() override;
    void draw(eng::Canvas& c) override { _draw_talents(c); }
    void input(eng::InputEvent& ev) override { _talents_input(ev); }

    int _tal_sel = 0;
    int _tal_hover = -1;
    int _tal_coach = -1;
    int64_t _tal_learn_ms = 0;
    int _tal_learn_k = -1;
    int64_t _tal_preview_ms = 0;

private:
    void end_coach();
    void draw_tree(eng::Canvas& c, double off, double t);
    void draw_node(eng::Canvas& c, int k, double off, double t);
    void draw_detail(eng::Canvas& c, double off, double t);
    void draw_button(eng::Canvas& c, double off, double t);
    // Arc of the blade's reach round a centre, in small squares.
    static void arc(eng::Canvas& c, eng::Vec2 ctr, double radius, double a0, double a1, eng::Color col);
    double now_s() const;

    Hud& hud_;
};
