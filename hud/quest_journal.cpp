/*
 * Runs the quest journal, a menu page with a story tab that goes chapter by chapter and a
 * scrolling tab of side quests. It stores just the open tab, the chapter and the two selections
 * with the list's scroll position; progress, locks and the active guide are read from Game
 * whenever they are needed. Input changes the selection or hands a guide key to Game, and drawing
 * shows the result, with both using the same rectangle helpers and guidable tests. opened() has to
 * run when the page appears, so that it starts at the current goal.
 */
#include "hud/quest_journal.hpp"

#include <algorithm>
#include <cmath>

#include "core/game.hpp"
#include "seams/world_scene.hpp"
#include "engine/input/keys.hpp"
#include "hud/hud.hpp"
#include "ui/hud_fmt.hpp"
#include "ui/input_events.hpp"
#include "services/input_manager.hpp"

namespace {

using ui::left_press;

int width_of(const std::string& s) { return s.empty() ? 0 : std::max(0, Game.text_width(s)); }

eng::Rect2 moved(eng::Rect2 r, double dy) {
    r.pos.y += dy;
    return r;
}

// Without an input manager this is false, so labels fall back to the wording that names no keys.
bool kb_scheme() { return Game.inp && Game.inp->show_keys(); }

// An index out of range gives the nearest end of the table instead of failing. The table itself
// must have at least one row, as the result is a reference into it.
const GameCore::SideQuest& side_at(int i) {
    return GameCore::SIDES[size_t(std::clamp(i, 0, int(GameCore::SIDES.size()) - 1))];
}

// A 16-px check mark (the "done" image) drawn small beside a status word.
void check(eng::Canvas& c, HudKit& kit, double x, double y, float alpha = 1.0f) {
    c.texture_rect(kit._icon("qi_done"), {x, y, 10, 10}, {0, 0, 16, 16}, eng::Color{1, 1, 1, alpha});
}

void divider(eng::Canvas& c, double x, double y, double w) { c.rect({x, y, w, 1}, HudKit::SAND); }

// Wrapped lines from y, each 11 px below the last; the y after them.
double lines(eng::Canvas& c, double x, double y, const std::string& text, double w, eng::Color col) {
    // The text is translated before wrapping, because line breaks depend on the width of the words
    // really shown. Three lines from y 65 return 98, which lets callers place the next heading
    // below a text of varying length.
    for (const auto& l : HudKit::_wrap(Game.t(text), w)) {
        Game.draw_text(c, x, y, l, col);
        y += 11;
    }
    return y;
}

}  // namespace

// ---------------------------------------------------------------------------
// Goals, chapters and guiding
// ---------------------------------------------------------------------------

int QuestJournal::_q_first(int ch) { return GameCore::CHAPTERS[size_t(std::clamp(ch, 0, CHAPTERS - 1))].first; }

int QuestJournal::_q_last(int ch) { return GameCore::CHAPTERS[size_t(std::clamp(ch, 0, CHAPTERS - 1))].last; }

void QuestJournal::_q_pick_chapter(int ch) {
    _q_ch = std::clamp(ch, 0, CHAPTERS - 1);
    const int g = Game.goal;
    // The chapter that holds the current goal opens on that goal, and other chapters open on their
    // first. If a chapter covers goals 4 to 7 and the current goal is 6, 6 is selected; if it is
    // 9, 4 is.
    _q_sel = g >= _q_first(_q_ch) && g <= _q_last(_q_ch) ? g : _q_first(_q_ch);
}

std::pair<int, int> QuestJournal::_q_prog(int g) {
    const GameCore::Prog p = Game.goal_prog(g);
    return {p.have, p.need};
}

int QuestJournal::_side_open() {
    return int(std::count_if(GameCore::SIDES.begin(), GameCore::SIDES.end(),
                             [](const GameCore::SideQuest& s) { return !Game.side_finished(s.id); }));
}

// A true result also means that the world pointer isn't null, which _story_guidable relies on when
// it uses the pointer without a check.
bool QuestJournal::_world_guides() const {
    WorldScene* w = hud_.world();
    return w && w->can_update_guide();
}

bool QuestJournal::_story_guidable(int g) const {
    // Just the current goal can be guided to, and not once the story is finished or while a level
    // lock holds. _world_guides comes last in the test so that the next line may use the world.
    if (g != Game.goal || g >= GOALS || Game.goal_locked() != 0 || !_world_guides()) return false;
    return hud_.world()->quest_point().has_value();
}

bool QuestJournal::side_guidable() const { return _world_guides() && Game.side_guidable(side_at(_s_sel).id); }

// Goals from NAMED_GOALS on keep their text, giver and reward secret until the story reaches them.
// Earlier goals are named even while locked.
bool QuestJournal::hidden(int g) { return g > Game.goal && g >= NAMED_GOALS; }

void QuestJournal::_toggle_guide(const std::string& key, const std::string& title) {
    Game.set_guide(key);
    // Game decides whether the key switches the guide on or off, so the outcome is read back
    // instead of assumed. Switching on closes the journal and queues the banner; switching off
    // leaves the journal open and shows the banner directly.
    if (Game.guide == key) {
        Game.sfx("ui_open");
        hud_._set_menu("");
        hud_.queue_banner("GUIDE ON", title, true, "guide");
    } else {
        Game.sfx("ui_close");
        hud_._show_banner("GUIDE OFF", "", "guide");
    }
}

void QuestJournal::follow_selection() {
    const int n = int(GameCore::SIDES.size());
    _s_sel = std::clamp(_s_sel, 0, n - 1);
    // Moves the scroll position no further than needed to keep the selection in view. With 5 rows,
    // 12 quests and selection 7, _s_top may lie from 3 to 7, so a value of 1 becomes 3 and a value
    // of 5 stays. The inner max keeps a list shorter than the view at 0. Call this after each
    // change of _s_sel.
    _s_top = std::clamp(_s_top, std::max(0, _s_sel - _S_ROWS + 1), std::min(_s_sel, std::max(0, n - _S_ROWS)));
}

// ---------------------------------------------------------------------------
// Input
// ---------------------------------------------------------------------------

void QuestJournal::opened() {
    _q_pick_chapter(GameCore::chapter_of(Game.goal));
    _q_tab = 0;
    _s_sel = 0;
    _s_top = 0;
}

void QuestJournal::switch_tab() {
    // Flips between 0 and 1. The third tab on screen opens another menu and is never stored here.
    _q_tab = 1 - _q_tab;
    Game.sfx("ui_move");
}

void QuestJournal::step_chapter(int d) {
    const int to = std::clamp(_q_ch + d, 0, CHAPTERS - 1);
    // At either end this returns before picking, so the selected goal isn't reset and no sound
    // plays.
    if (to == _q_ch) return;
    _q_pick_chapter(to);
    Game.sfx("ui_move");
}

// One key serves two purposes: it toggles the guide for the selected quest if there is a place to
// lead to, and otherwise changes the tab. The keys built here must match those the draw methods
// give to _guide_button, or the button would show the wrong state.
void QuestJournal::guide_interact() {
    if (_q_tab == 0 && _story_guidable(_q_sel)) {
        _toggle_guide("story", Game.t(Game.goal_def(_q_sel).text));
    } else if (_q_tab == 1 && side_guidable()) {
        const GameCore::SideQuest& s = side_at(_s_sel);
        _toggle_guide("side:" + s.id, Game.t(s.name));
    } else {
        switch_tab();
    }
}

// 0 is the left arrow, 1 the right arrow, and other values give the strip between them, with 4 px
// free on both sides.
eng::Rect2 QuestJournal::_q_nav_rect(int k) {
    if (k == 0) return {72, 78, 22, 22};
    if (k == 1) return {546, 78, 22, 22};
    return {98, 78, 444, 22};
}

// The tests run from general to particular and each handled event returns at once, so one press
// has one effect. Keys come first, then the wheel, and what remains is dropped unless it is a left
// press.
void QuestJournal::_quests_input(eng::InputEvent& ev) {
    const int n = int(GameCore::SIDES.size());
    // The selection and scroll position are brought into range before the branches below use them
    // as indices.
    follow_selection();
    if (Hud::_act(ev, "quests") || Hud::_act(ev, "pause")) {
        hud_._set_menu("");
        return;
    }
    if (Hud::_act(ev, "interact") ||
        (ev.kind == eng::InputKind::Key && ev.pressed && !ev.echo && ev.scan_code == eng::KEY_ENTER)) {
        guide_interact();
        return;
    }
    // Mouse buttons are left out because a click that also counts as a swing has to reach the hit
    // tests below instead of changing the tab.
    if (ev.kind != eng::InputKind::MouseButton && Hud::_act(ev, "swing")) {
        switch_tab();
        return;
    }
    if (_q_tab == 0 && (Hud::_act(ev, "move_left", true) || Hud::_act(ev, "move_right", true))) {
        step_chapter(Hud::_act(ev, "move_left", true) ? -1 : 1);
        return;
    }
    if (Hud::_act(ev, "move_up", true) || Hud::_act(ev, "move_down", true)) {
        const int d = Hud::_act(ev, "move_up", true) ? -1 : 1;
        if (_q_tab == 0) {
            // Up and down stop at the chapter's ends; going to another chapter takes left or
            // right. The sound plays only if the selection really moved.
            const int to = std::clamp(_q_sel + d, _q_first(_q_ch), _q_last(_q_ch));
            if (to != _q_sel) {
                _q_sel = to;
                Game.sfx("ui_move");
            }
        } else {
            const int to = std::clamp(_s_sel + d, 0, n - 1);
            if (to != _s_sel) {
                _s_sel = to;
                Game.sfx("ui_move");
            }
        }
        follow_selection();
        return;
    }
    if (ev.kind == eng::InputKind::Wheel) {
        // A negative y moves down the list. On the story tab the wheel does nothing, but the event
        // still ends here.
        if (_q_tab == 1 && ev.relative.y != 0) {
            _s_sel = std::clamp(_s_sel + (ev.relative.y < 0 ? 1 : -1), 0, n - 1);
            follow_selection();
        }
        return;
    }
    if (!left_press(ev)) return;
    const eng::Vec2 p = ev.position;
    // A press outside the panel closes the journal, so this test must come before those for the
    // things inside it.
    if (!PANEL_HIT.has_point(p)) {
        hud_._set_menu("");
        return;
    }
    for (int i = 0; i < 3; ++i) {
        // The open tab is skipped, so of tabs 0 and 1 just the other one can match, and a plain
        // flip leads to the right one.
        if (!_q_tab_rect(i).has_point(p) || i == _q_tab) continue;
        if (i == 2) hud_._set_menu("log");
        else switch_tab();
        return;
    }
    if (_q_tab == 0) {
        // The guidable test comes first because guide_interact would otherwise change the tab, and
        // because the button is drawn under that same condition.
        if (_story_guidable(_q_sel) && _q_guide_rect().has_point(p)) return guide_interact();
        if (_q_nav_rect(0).has_point(p)) return step_chapter(-1);
        if (_q_nav_rect(1).has_point(p)) return step_chapter(1);
        for (int g = _q_first(_q_ch); g <= _q_last(_q_ch); ++g) {
            if (g != _q_sel && _q_card_rect(g - _q_first(_q_ch)).has_point(p)) {
                _q_sel = g;
                Game.sfx("ui_move");
                return;
            }
        }
    } else {
        if (side_guidable() && _s_guide_rect().has_point(p)) return guide_interact();
        // k is the row on screen and _s_top + k the quest in it. The second condition stops at the
        // end of a list that doesn't fill the view.
        for (int k = 0; k < _S_ROWS && _s_top + k < n; ++k) {
            if (_s_top + k != _s_sel && _s_card_rect(k).has_point(p)) {
                _s_sel = _s_top + k;
                Game.sfx("ui_move");
                follow_selection();
                return;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------

std::string QuestJournal::foot() const {
    if (_q_tab == 0)
        return _story_guidable(_q_sel) ? "A/D CHAPTER   W/S QUEST   E GUIDE   SPACE TAB   Q CLOSE"
                                       : "A/D CHAPTER   W/S QUEST   SPACE TAB   Q CLOSE";
    return side_guidable() ? "W/S QUEST   E GUIDE   SPACE TAB   Q CLOSE" : "W/S QUEST   SPACE TAB   Q CLOSE";
}

void QuestJournal::_draw_quests(eng::Canvas& c) {
    HudKit& kit = hud_.kit;
    const double top = kit._big_frame(c, "QUESTS");
    // How far the frame is from its resting place. Each rectangle drawn inside is moved by it,
    // while the input code tests the resting rectangles.
    const double slide = top - HudKit::_QY;
    draw_tabs(c, slide);
    if (_q_tab == 0) _draw_story(c, HudKit::_QX, top, slide);
    else _draw_sides(c, HudKit::_QX, top, slide);
    kit._dialog_foot(c, {HudKit::_QX, top, HudKit::_QW, HudKit::_QH}, foot());
}

void QuestJournal::draw_tabs(eng::Canvas& c, double slide) {
    for (int i = 0; i < 3; ++i) {
        const eng::Rect2 r = moved(_q_tab_rect(i), slide);
        const bool on = i == _q_tab;
        HudKit::_q_box(c, r, on ? HudKit::HIGHLIGHT : HudKit::SAND, on ? GameCore::INK : HudKit::GREY);
        if (on) c.rect({r.pos.x + 2, r.pos.y + r.size.y - 2, r.size.x - 4, 2}, GameCore::INK);
        std::string label, count, cap;
        if (i == 0) {
            label = "STORY";
            // Goals count from 0, so the index of the current goal is also the number finished.
            // The min holds the count at the total once the story is over.
            count = hud_fmt("%d/%d", std::min(Game.goal, GOALS), GOALS);
        } else if (i == 1) {
            label = "SIDE QUESTS";
            count = std::to_string(_side_open());
        } else {
            label = "STORY LOG";
            if (kb_scheme()) cap = Game.inp->label("story_log");
        }
        const double lw = width_of(label);
        const double cw = !count.empty() ? width_of(count) : !cap.empty() ? Game.cap_width(cap) : 0;
        // Label and count are centred as one piece: 40 px of label and 20 px of count make 40 + 8
        // + 20 = 68, so the label starts 34 px left of the middle. With neither count nor key cap
        // the 8 px gap is dropped too.
        const double total = lw + (cw > 0 ? 8 + cw : 0);
        const double x = std::round(r.center().x - total / 2);
        Game.draw_text(c, x, r.pos.y + 7, label, on ? GameCore::INK : HudKit::MUTED);
        if (!count.empty()) Game.draw_text(c, x + lw + 8, r.pos.y + 7, count, on ? HudKit::COPPER : HudKit::GREY);
        if (!cap.empty()) Game.draw_cap(c, x + lw + 8, r.pos.y + 3, cap);
    }
}

void QuestJournal::draw_portrait(eng::Canvas& c, eng::Vec2 p, const std::string& who, bool hide) {
    HudKit& kit = hud_.kit;
    c.rect({p.x, p.y, 36, 36}, GameCore::INK);
    const eng::Rect2 in{p.x + 2, p.y + 2, 32, 32};
    // A hidden giver gets a lock and an early return, so the face is not even looked up.
    if (hide) {
        c.rect(in, HudKit::SAND);
        HudKit::_q_lock(c, in.pos.x + 12, in.pos.y + 11, HudKit::GREY);
        return;
    }
    c.texture_rect(kit._icon("face_bg"), in, {2, 4, 32, 32});
    c.texture(kit._icon("face_" + who), in.pos);
}

void QuestJournal::_draw_story(eng::Canvas& c, double /*x*/, double /*y*/, double slide) {
    HudKit& kit = hud_.kit;
    const int goal = Game.goal;
    const int first = _q_first(_q_ch), last = _q_last(_q_ch);
    HudKit::_q_arrow(c, moved(_q_nav_rect(0), slide), -1, _q_ch > 0);
    HudKit::_q_arrow(c, moved(_q_nav_rect(1), slide), 1, _q_ch < CHAPTERS - 1);

    // The chapter strip.
    const eng::Rect2 strip = moved(_q_nav_rect(2), slide);
    HudKit::_q_box(c, strip, HudKit::PAPER, HudKit::GREY);
    // For a chapter of goals 4 to 7, it is done from goal 8 on and locked up to goal 3. In between
    // neither is true and the badge shows the chapter's number.
    const bool done = goal > last, locked = goal < first;
    const eng::Rect2 badge{strip.pos.x + 4, strip.pos.y + 3, 16, 16};
    if (done) {
        HudKit::cut_rect(c, badge, HudKit::DARK_GREEN, 1);
        c.texture(kit._icon("qi_done"), badge.pos);
    } else if (locked) {
        HudKit::cut_rect(c, badge, HudKit::GREY, 1);
        HudKit::_q_lock(c, badge.pos.x + 5, badge.pos.y + 3, GameCore::CREAM);
    } else {
        HudKit::cut_rect(c, badge, HudKit::COPPER, 1);
        Game.draw_text_centered(c, badge.center().x, badge.pos.y + 5, std::to_string(_q_ch + 1), GameCore::CREAM);
    }
    const std::string chap = hud_fmt("CHAPTER %d/%d", _q_ch + 1, CHAPTERS);
    const double tx = badge.pos.x + 22;
    Game.draw_text(c, tx, strip.pos.y + 8, chap, locked ? HudKit::MUTED : HudKit::COPPER);
    // Pips are 7 px wide and 9 px apart, and the 2 takes off the gap after the last. The title is
    // then cut to the room that remains before them.
    const double pips_x = strip.pos.x + strip.size.x - 6 - (CHAPTERS * 9 - 2);
    const std::string title =
        locked && _q_ch >= 3 ? std::string("A LATER CHAPTER") : GameCore::CHAPTERS[size_t(_q_ch)].title;
    const double title_x = tx + width_of(chap) + 8;
    Game.draw_text(c, title_x, strip.pos.y + 8, Game.fit_text(title, pips_x - 8 - title_x),
                   locked ? HudKit::MUTED : GameCore::INK);
    for (int i = 0; i < CHAPTERS; ++i) {
        const eng::Rect2 pip{pips_x + 9.0 * i, strip.pos.y + 7, 7, 8};
        const bool cd = goal > _q_last(i), cur = goal >= _q_first(i) && goal <= _q_last(i);
        // The outer rectangle serves as a border that marks the chapter on view, and the inner
        // one, a pixel smaller on each side, shows its progress. The two can differ, as the player
        // may look at a chapter other than the current one.
        c.rect(pip, i == _q_ch ? HudKit::COPPER : GameCore::INK);
        c.rect(pip.grow(-1), cd ? HudKit::GREEN : cur ? HudKit::ORANGE : GameCore::CREAM);
    }

    // The goal cards of the chapter.
    for (int g = first; g <= last; ++g) {
        const eng::Rect2 r = moved(_q_card_rect(g - first), slide);
        const bool is_done = g < goal, cur = g == goal, hide = hidden(g), sel = g == _q_sel;
        if (sel) c.rect_outline(r.grow(2), HudKit::COPPER, 2);
        HudKit::_q_box(c, r, cur ? HudKit::HIGHLIGHT : is_done ? HudKit::SAND : GameCore::CREAM,
                       cur || sel ? GameCore::INK : HudKit::GREY);
        const GameCore::GoalRow row = Game.goal_def(g);
        const eng::Rect2 ib{r.pos.x + 6, r.pos.y + 6, 23, 23};
        const bool lit = cur || is_done;
        HudKit::_q_box(c, ib, lit ? GameCore::CREAM : HudKit::SAND, lit ? GameCore::INK : HudKit::GREY);
        if (hide) {
            HudKit::_q_lock(c, ib.pos.x + 8, ib.pos.y + 7, HudKit::GREY);
        } else {
            auto icon = kit._icon(row.icon);
            c.texture(icon, {std::round(ib.center().x - icon->width() / 2.0), std::round(ib.center().y - icon->height() / 2.0)},
                      eng::Color{1, 1, 1, lit ? 1.0f : 0.4f});
        }
        const double text_x = r.pos.x + 36;
        const bool reward = row.reward > 0 && !hide;
        const std::string rtxt = hud_fmt("+%d", row.reward);
        // The coin starts 14 px left of the amount, and 4 px more keep the title clear of it. A
        // card without a visible reward gives that room to the title.
        const double rw = reward ? width_of(rtxt) + 18 : 0;
        const eng::Color tcol = cur ? GameCore::INK : is_done ? HudKit::MUTED : HudKit::GREY;
        const std::string title_text = hide ? std::string("A LATER TASK") : row.text;
        Game.draw_text(c, text_x, r.pos.y + 7, Game.fit_text(title_text, r.size.x - 44 - rw), tcol);
        const double sy = r.pos.y + 20;
        // The order matters: finished goals first, then a current goal held back by level, then
        // one in progress. What reaches the last branch lies ahead of the current goal.
        if (is_done) {
            check(c, kit, text_x, sy - 2);
            Game.draw_text(c, text_x + 13, sy, "DONE", HudKit::DARK_GREEN);
        } else if (cur && Game.goal_locked() > 0) {
            HudKit::_q_lock(c, text_x, sy - 1, HudKit::COPPER);
            Game.draw_text(c, text_x + 11, sy, hud_fmt("NEEDS LEVEL %d  NOW %d", Game.goal_locked(), Game.level()),
                           HudKit::COPPER);
        } else if (cur) {
            const auto [have, need] = _q_prog(g);
            // A goal without a count has a need of 0, so it shows words instead of dividing by
            // zero.
            if (need > 0) {
                HudKit::_q_bar(c, text_x, sy, 96, double(have) / need, HudKit::ORANGE);
                Game.draw_text(c, text_x + 102, sy, hud_fmt("%d/%d", have, need), HudKit::BROWN);
            } else {
                Game.draw_text(c, text_x, sy, "IN PROGRESS", HudKit::BROWN);
            }
        } else {
            HudKit::_q_lock(c, text_x, sy - 1, HudKit::GREY);
            const int lv = GameCore::goal_need_level(g);
            // A level requirement of 1 or less holds nobody back, so it isn't mentioned.
            Game.draw_text(c, text_x + 11, sy, lv > 1 ? hud_fmt("LOCKED - LEVEL %d", lv) : "LOCKED", HudKit::GREY);
        }
        if (reward) {
            const double vx = r.pos.x + r.size.x - 8 - width_of(rtxt);
            Game.draw_text(c, vx, r.pos.y + 13, rtxt, is_done ? HudKit::GREY : HudKit::COPPER);
            c.texture(kit._icon("icon_coin"), {vx - 14, r.pos.y + 11}, eng::Color{1, 1, 1, is_done ? 0.5f : 1.0f});
        }
    }

    // The detail panel of the selected goal.
    const int gs = std::clamp(_q_sel, 0, GOALS - 1);
    const bool hide = hidden(gs);
    const GameCore::GoalRow row = Game.goal_def(gs);
    const eng::Rect2 d = moved(detail_rect(), slide);
    HudKit::_q_box(c, d, HudKit::PAPER, HudKit::GREY);
    const double dx = d.pos.x + 8, dw = d.size.x - 16;
    Game.draw_text(c, dx, d.pos.y + 7, "QUEST GIVER", HudKit::COPPER);
    const std::string giver = Hud::_Q_GIVER[size_t(gs)];
    draw_portrait(c, {dx, d.pos.y + 18}, giver, hide);
    if (!hide) {
        auto nm = GameCore::NAMES.find(giver);
        // A giver missing from the name table is shown by its key, while a missing role just
        // leaves its line empty.
        Game.draw_text(c, dx + 42, d.pos.y + 26, nm != GameCore::NAMES.end() ? nm->second : giver, GameCore::INK);
        auto role = _Q_ROLE.find(giver);
        if (role != _Q_ROLE.end()) Game.draw_text(c, dx + 42, d.pos.y + 38, role->second, HudKit::GREY);
    }
    divider(c, dx, d.pos.y + 59, dw);
    double y = lines(c, dx, d.pos.y + 65, hide ? "A LATER TASK" : row.text, dw, GameCore::INK);
    Game.draw_text(c, dx, y + 3, "WHERE", HudKit::COPPER);
    lines(c, dx, y + 14, hide ? "FINISH THE TASKS BEFORE IT FIRST" : row.where, dw, HudKit::BROWN);
    if (_story_guidable(gs)) {
        // The arrow hint further down is for a current, unlocked goal that the world can't guide
        // to at the moment. Other goals leave this line blank.
        _guide_button(c, moved(_q_guide_rect(), slide), "story");
    } else if (gs == Game.goal && Game.goal_locked() == 0 && gs < GOALS) {
        Game.draw_text(c, dx, d.pos.y + 148, "FOLLOW THE GOLD ARROW", HudKit::GREY);
    }
    divider(c, dx, d.pos.y + 166, dw);
    Game.draw_text(c, dx, d.pos.y + 173, "REWARD", HudKit::COPPER);
    if (row.reward > 0 && !hide) {
        const std::string rtxt = hud_fmt("+%d", row.reward);
        const double vx = dx + dw - width_of(rtxt);
        Game.draw_text(c, vx, d.pos.y + 173, rtxt, HudKit::COPPER);
        c.texture(kit._icon("icon_coin"), {vx - 14, d.pos.y + 171});
    } else {
        // Stands in for the coins when the goal pays none, and also when it is hidden, so that a
        // secret reward isn't given away.
        Game.draw_text(c, dx + dw - width_of("STORY"), d.pos.y + 173, "STORY", HudKit::BROWN);
    }
}

void QuestJournal::_draw_sides(eng::Canvas& c, double /*x*/, double /*y*/, double slide) {
    HudKit& kit = hud_.kit;
    // Drawing doesn't depend on an input event having come first, so the scroll position is put
    // right here too.
    follow_selection();
    const int n = int(GameCore::SIDES.size());
    for (int k = 0; k < _S_ROWS && _s_top + k < n; ++k) {
        const int i = _s_top + k;
        const GameCore::SideQuest& s = side_at(i);
        const eng::Rect2 r = moved(_s_card_rect(k), slide);
        const bool fin = Game.side_finished(s.id), sel = i == _s_sel;
        if (sel) c.rect_outline(r.grow(2), HudKit::COPPER, 2);
        HudKit::_q_box(c, r, fin ? HudKit::SAND : sel ? HudKit::HIGHLIGHT : HudKit::PAPER,
                       sel || !fin ? GameCore::INK : HudKit::GREY);
        auto icon = kit._icon(s.icon);
        c.texture(icon, {std::round(r.pos.x + 13 - icon->width() / 2.0), std::round(r.pos.y + 14 - icon->height() / 2.0)},
                  eng::Color{1, 1, 1, fin ? 0.5f : 1.0f});
        const double tx = r.pos.x + 26;
        const int tiers = GameCore::side_tiers(s.id);
        std::string tier_txt;
        // Counts finished tiers, while the detail panel names the one being worked on. With one of
        // three tiers finished the card reads 1/3 and the panel STAGE 2/3; with all finished both
        // read 3/3.
        if (tiers > 1) tier_txt = hud_fmt("%d/%d", std::min(Game.side_tier(s.id), tiers), tiers);
        const double tw = tier_txt.empty() ? 0 : width_of(tier_txt) + 8;
        Game.draw_text(c, tx, r.pos.y + 5, Game.fit_text(s.name, r.size.x - 32 - tw), fin ? HudKit::MUTED : GameCore::INK);
        if (!tier_txt.empty())
            Game.draw_text(c, r.pos.x + r.size.x - 6 - width_of(tier_txt), r.pos.y + 5, tier_txt,
                           fin ? HudKit::GREY : HudKit::COPPER);
        const double sy = r.pos.y + 16;
        const int lock = Game.side_locked(s.id);
        // The lock is tested before completion, so a locked quest shows its level whatever its
        // progress.
        if (lock > 0) {
            HudKit::_q_lock(c, tx, sy - 1, HudKit::GREY);
            Game.draw_text(c, tx + 11, sy, hud_fmt("OPENS AT LEVEL %d", lock), HudKit::GREY);
        } else if (fin) {
            check(c, kit, tx, sy - 2);
            Game.draw_text(c, tx + 13, sy, "DONE", HudKit::DARK_GREEN);
        } else {
            const GameCore::Prog p = Game.side_prog(s.id);
            HudKit::_q_bar(c, tx, sy, 110, double(p.have) / std::max(1, p.need), HudKit::ORANGE);
            const std::string pt = hud_fmt("%d/%d", p.have, p.need);
            Game.draw_text(c, r.pos.x + r.size.x - 6 - width_of(pt), sy, pt, HudKit::BROWN);
        }
    }
    if (n > _S_ROWS) {
        const eng::Rect2 track = moved(scroll_rect(), slide);
        c.rect(track, HudKit::SAND);
        // The thumb covers the share of the list in view, and its travel is what the track has
        // left. With a 200 px track, 6 rows and 12 quests it is 100 px tall, and at _s_top 3 it
        // sits 100 * 3 / 6 = 50 px down. The enclosing test keeps n - _S_ROWS above zero.
        const double th = std::round(track.size.y * _S_ROWS / n);
        const double ty = std::round((track.size.y - th) * _s_top / (n - _S_ROWS));
        c.rect({track.pos.x, track.pos.y + ty, track.size.x, th}, HudKit::COPPER);
    }

    // The detail panel of the selected side quest.
    const GameCore::SideQuest& s = side_at(_s_sel);
    const eng::Rect2 d = moved(side_detail_rect(), slide);
    HudKit::_q_box(c, d, HudKit::PAPER, HudKit::GREY);
    const double dx = d.pos.x + 8, dw = d.size.x - 16;
    draw_portrait(c, {dx, d.pos.y + 8}, s.who, false);
    Game.draw_text(c, dx + 42, d.pos.y + 11, Game.fit_text(s.name, dw - 42), GameCore::INK);
    auto nm = GameCore::NAMES.find(s.who);
    Game.draw_text(c, dx + 42, d.pos.y + 23, nm != GameCore::NAMES.end() ? nm->second : s.who, HudKit::BROWN);
    auto role = _Q_ROLE.find(s.who);
    if (role != _Q_ROLE.end()) Game.draw_text(c, dx + 42, d.pos.y + 34, role->second, HudKit::GREY);
    divider(c, dx, d.pos.y + 49, dw);
    double y = lines(c, dx, d.pos.y + 55, Game.side_goal_text(s.id), dw, GameCore::INK);
    Game.draw_text(c, dx, y + 3, "WHERE", HudKit::COPPER);
    y = lines(c, dx, y + 14, s.where, dw, HudKit::BROWN);
    const bool fin = Game.side_finished(s.id);
    const GameCore::Prog p = Game.side_prog(s.id);
    const double by = y + 4;
    const std::string pt = fin ? std::string("DONE") : hud_fmt("%d/%d", p.have, p.need);
    // A long count ("5800/15000") shortens the bar rather than run over it.
    const double bw = std::min(d.size.x - 70, dw - width_of(pt) - 6);
    HudKit::_q_bar(c, dx, by, bw, fin ? 1.0 : double(p.have) / std::max(1, p.need), fin ? HudKit::GREEN : HudKit::ORANGE);
    Game.draw_text(c, dx + dw - width_of(pt), by, pt, fin ? HudKit::DARK_GREEN : HudKit::BROWN);
    const int tiers = GameCore::side_tiers(s.id);
    if (tiers > 1)
        Game.draw_text(c, dx, by + 12, hud_fmt("STAGE %d/%d", std::min(Game.side_tier(s.id) + 1, tiers), tiers),
                       HudKit::GREY);
    const int lock = Game.side_locked(s.id);
    const eng::Rect2 gb = moved(_s_guide_rect(), slide);
    // One spot holds one of three things: the level still needed, the guide button, or a line on
    // why there is no button. A finished quest without a guide leaves it empty.
    if (lock > 0) {
        Game.draw_text(c, dx, gb.pos.y + 5, hud_fmt("OPENS AT LEVEL %d", lock), HudKit::COPPER);
    } else if (side_guidable()) {
        _guide_button(c, gb, "side:" + s.id);
    } else if (!fin) {
        lines(c, dx, gb.pos.y, tiers > 1 ? "NO SINGLE PLACE - IT COUNTS AS YOU PLAY" : "SEE WHERE ABOVE", dw,
              HudKit::GREY);
    }
    divider(c, dx, d.pos.y + d.size.y - 22, dw);
    const double fy = d.pos.y + d.size.y - 15;
    Game.draw_text(c, dx, fy, "REWARD", HudKit::COPPER);
    const std::string tp = hud_fmt("+%d TALENT POINTS", s.tp);
    // The rewards are laid out from right to left. If the right edge is 300 and the talent text
    // 100 px wide, it starts at 200; a 30 px coin amount then starts at 162 and its icon at 148.
    double rx = dx + dw - width_of(tp);
    Game.draw_text(c, rx, fy, tp, HudKit::BROWN);
    if (s.coin > 0) {
        const std::string ct = hud_fmt("+%d", s.coin);
        rx -= 8 + width_of(ct);
        Game.draw_text(c, rx, fy, ct, HudKit::COPPER);
        c.texture(kit._icon("icon_coin"), {rx - 14, fy - 2});
    }
}

void QuestJournal::_guide_button(eng::Canvas& c, const eng::Rect2& r, const std::string& key) {
    const bool on = Game.guide == key;
    if (!on) {
        const double t = double(hud_.now_ms()) / 1000.0;
        // The sine is rounded to a whole step, so the glow stands out 1 or 2 px and changes about
        // every 0.8 seconds. It is drawn before the body, which covers all but its rim, and is
        // left out while the guide is on.
        const double g = 1 + std::round(0.5 + 0.5 * std::sin(4 * t));
        HudKit::cut_rect(c, r.grow(g), HudKit::ORANGE.with_alpha(0.3f), 1);
    }
    const eng::Color body = on ? HudKit::DARK_GREEN : HudKit::ORANGE;
    HudKit::_q_box(c, r, body, GameCore::INK);
    c.rect({r.pos.x + 1, r.pos.y + r.size.y - 3, r.size.x - 2, 2}, GameCore::INK.with_alpha(0.25f));
    // A path: three dots in a zigzag.
    const double x = r.pos.x + 8, y = r.pos.y + 5;
    c.rect({x, y + 6, 2, 2}, GameCore::CREAM);
    c.rect({x + 4, y + 2, 2, 2}, GameCore::CREAM);
    c.rect({x + 8, y + 6, 2, 2}, GameCore::CREAM);
    std::string label;
    if (kb_scheme()) label = on ? "E STOP GUIDE" : "E GUIDE ME THERE";
    else label = on ? "GUIDE IS ON - TAP TO STOP" : "GUIDE ME THERE";
    // The label is centred 6 px right of the middle to make room for the dots on the left.
    Game.draw_keys(c, r.center().x + 6, r.pos.y + 2, label, GameCore::CREAM);
}
