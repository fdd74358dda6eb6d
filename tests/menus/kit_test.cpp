// The widget kit: the stepper's layout and hit test with its overlaps, its
// arrows at the ends, the switch knob's slide, and the drop-down list's
// placement and input machine.
#include "menus/menus_fixture.hpp"

namespace {

using Kit = MenusTest;

// The right edge is at 300 and the bottom at 74. The expected positions below are counted back
// from that right edge.
const eng::Rect2 ROW{100, 50, 200, 24};
// "ENGLISH" is 7 glyphs of 5 pixels: 41 wide.
const std::string TEXT = "ENGLISH";

// The text starts at 300 - 16 - 41 = 243. The parts overlap on purpose: the left arrow covers 227
// to 242 while the value starts at 240, and the value ends at 287 while the right arrow starts at
// 286. A click in an overlap is therefore decided by the order of the tests.
TEST_F(Kit, TheStepperStandsAtTheRowsRightEnd) {
    const UI::Stepper s = UI::stepper(ROW, TEXT);
    EXPECT_EQ(s.vx, 300 - 16 - 41);
    EXPECT_EQ(s.left, (eng::Rect2{s.vx - 16, 50, 15, 24}));
    EXPECT_EQ(s.value, (eng::Rect2{s.vx - 3, 50, 47, 24}));
    EXPECT_EQ(s.right, (eng::Rect2{286, 50, 14, 24}));
}

TEST_F(Kit, StepperHitsTestTheArrowsFirst) {
    const double vx = 300 - 16 - 41;
    struct Case {
        eng::Vec2 p;
        // -1 and 1 are steps to the left and right, 2 is the value itself and 0 is nothing. The
        // same codes say which part is hovered when the stepper is drawn.
        int want;
        const char* what;
    };
    const Case cases[] = {
        {{vx - 10, 60}, -1, "the left arrow"},
        {{vx - 18, 60}, -1, "the left arrow, grown by two"},
        {{vx + 0.5, 60}, -1, "the value's left end is under the grown arrow"},
        {{vx + 1, 60}, 2, "the value, just past the grown arrow"},
        {{vx + 20, 60}, 2, "the value"},
        {{290, 60}, 1, "the right arrow"},
        {{vx + 44, 60}, 1, "the value's right end is under the grown arrow"},
        {{vx + 40, 60}, 2, "the value, short of the grown arrow"},
        {{150, 60}, 0, "inside the row, away from the stepper"},
        {{vx - 10, 40}, 0, "outside the row, even over a grown arrow"},
        {{301, 60}, 0, "just past the row"},
    };
    // Grown by two, the left arrow reaches from 225 to 244 and the right one from 284 to 302. So
    // 243.5 is still an arrow, 244 is the value because a rectangle's far edge is not part of it,
    // and 301 is nothing although the grown arrow reaches it, because the row is tested too.
    for (const Case& c : cases) EXPECT_EQ(UI::stepper_hit(ROW, TEXT, c.p), c.want) << c.what;
}

TEST_F(Kit, AnArrowThatCannotStepIsSandAndStaysPutWhenHovered) {
    // Collects the left arrow's columns: rectangles one pixel wide that start before the text. The
    // right arrow is made the same way, and the bound on x keeps it out.
    auto arrows = [&](bool can_l, int hover) {
        eng::Canvas c;
        UI::draw_stepper(c, ROW, TEXT, can_l, true, hover);
        std::vector<eng::DrawCmd> out;
        for (const auto& d : c.commands())
            if (d.kind == eng::DrawKind::Rect && d.rect.size.x == 1 && d.rect.pos.x < 300 - 16 - 41) out.push_back(d);
        return out;
    };
    const double vx = 300 - 16 - 41;
    const auto off = arrows(false, -1);
    // Asserted because the columns are indexed below: the first is the tip and the third the back.
    ASSERT_EQ(off.size(), 3u);
    EXPECT_EQ(off[0].color, UI::SAND);
    EXPECT_EQ(off[0].rect.pos.x, vx - 10) << "a refused step does not move the arrow";
    // The arrow's tip column is one pixel, the back one five.
    EXPECT_EQ(off[0].rect.size.y, 1);
    EXPECT_EQ(off[2].rect.size.y, 5);
    const auto hovered = arrows(true, -1);
    EXPECT_EQ(hovered[0].color, UI::RUST);
    EXPECT_EQ(hovered[0].rect.pos.x, vx - 11) << "a hovered arrow moves one pixel outward";
    EXPECT_EQ(arrows(true, 0)[0].color, UI::BROWN);
}

TEST_F(Kit, TheValueIsUnderlinedOnlyWhenHoveredAndDroppable) {
    auto underlined = [&](int hover, bool droppable) {
        eng::Canvas c;
        UI::draw_stepper(c, ROW, TEXT, true, true, hover, UI::RUST, droppable);
        // An underline is recognised by its shape, one pixel high and exactly as wide as the text,
        // 41.
        for (const auto& d : c.commands())
            if (d.kind == eng::DrawKind::Rect && d.rect.size.y == 1 && d.rect.size.x == 41) return true;
        return false;
    };
    EXPECT_TRUE(underlined(2, true));
    EXPECT_FALSE(underlined(2, false));
    EXPECT_FALSE(underlined(1, true));
}

TEST_F(Kit, AFlippedKnobSlidesAThirdOfTheWayAtEachDrawing) {
    std::map<std::string, double> knobs;
    EXPECT_EQ(UI::knob(knobs, "music", false), 0.0) << "a new knob starts where its switch is";
    // Each call covers 35 percent of what is left: 0.35, then 0.35 + 0.65 * 0.35 = 0.5775, then
    // 0.5775 + 0.4225 * 0.35 = 0.725375. The position lives in the map under the switch's name, so
    // reading it also advances it.
    const double want[] = {0.35, 0.5775, 0.725375};
    for (double w : want) EXPECT_NEAR(UI::knob(knobs, "music", true), w, 1e-9);
    for (int i = 0; i < 40; ++i) UI::knob(knobs, "music", true);
    // Easing alone would still be about 0.00000001 short after 43 calls, so the exact 1.0 shows
    // that the knob snaps to its end once it is close.
    EXPECT_EQ(knobs["music"], 1.0) << "it arrives";
    // The knob is drawn 12 pixels further right when on.
    auto knob_x = [](double kn) {
        eng::Canvas c;
        UI::draw_panel_switch(c, ROW, kn);
        // The first cream command is taken to be the knob, so drawing anything else in that colour
        // before it would break this lookup.
        for (const auto& d : c.commands())
            if (d.color == GameCore::CREAM) return d.rect.pos.x;
        return -1.0;
    };
    EXPECT_EQ(knob_x(0), 300 - 36 + 2);
    EXPECT_EQ(knob_x(1), 300 - 36 + 14);
}

TEST_F(Kit, TheListHangsUnderItsRowOrStandsAboveNearTheBottom) {
    Dropdown d;
    // The list is aligned with the row's right end, 200 + 252 = 452, and starts one pixel below
    // its bottom, 124. Its height is two items of 14 and a margin of 3 at the top and bottom.
    d.open({200, 100, 252, 24}, {"ENGLISH", "INDONESIA"}, 1, nullptr);
    // Widest option 9 glyphs: 53 + 30 = 83 wide; two items: 34 high.
    EXPECT_EQ(d.box(), (eng::Rect2{452 - 83, 125, 83, 34}));
    EXPECT_FALSE(d.above());
    EXPECT_EQ(d._item(1), (eng::Rect2{452 - 83 + 3, 125 + 3 + 14, 77, 14}));
    // The box is worked out from the row when asked for, so moving the row is enough. Hung below,
    // the list would end at 324 + 1 + 34 = 359. That still counts as too low, so it stands above
    // with one pixel between.
    d.row = {200, 300, 252, 24};
    EXPECT_TRUE(d.above());
    EXPECT_EQ(d.box().pos.y, 300 - 34 - 1);
    // A narrow list is 70 wide at least.
    d.open({200, 100, 252, 24}, {"A"}, 0, nullptr);
    // One glyph would give 5 + 30 = 35, which the minimum overrides.
    EXPECT_EQ(d.box().size.x, 70);
}

TEST_F(Kit, ACurrentIndexOutsideTheOptionsOpensAtTheNearestEnd) {
    Dropdown d;
    d.open(ROW, {"A", "B", "C"}, 7, nullptr);
    EXPECT_EQ(d.cur, 2);
    EXPECT_EQ(d.hi, 2);
    d.open(ROW, {"A", "B", "C"}, -3, nullptr);
    EXPECT_EQ(d.cur, 0);
}

// The list's input machine: each row is one event on a list of three open
// with B current, and what follows.
TEST_F(Kit, TheListsInputMachine) {
    struct Case {
        const char* what;
        eng::InputEvent ev;
        bool on_after;
        // Compared only while the list stays open, so rows that close it carry the starting index
        // 1 as a filler.
        int hi_after;
        int picked;       // -1: none
        const char* sound;   // "" for none
        double db;
    };
    const eng::Rect2 row{200, 100, 252, 24};
    Dropdown probe;
    // This list is opened with the same row and options as the one in each case, so the points
    // taken from its items fit those too.
    probe.open(row, {"A", "B", "C"}, 1, nullptr);
    const eng::Vec2 item0 = probe._item(0).center(), item2 = probe._item(2).center();
    // One pixel into the box is still inside its margin of 3, so the point is in the list but on
    // no item.
    const eng::Vec2 margin = probe.box().pos + eng::Vec2{1, 1};
    auto act = [](const char* a) { return eng::InputEvent::make_action(a, true); };
    auto keyev = [](int k, bool rep = false) { return eng::InputEvent::make_key(k, true, rep); };
    const Case cases[] = {
        {"hover an item", eng::InputEvent::make_mouse_motion(item0), true, 0, -1, "ui_move", -8},
        {"click an item", eng::InputEvent::make_mouse_button(eng::MOUSE_LEFT, true, item2), false, 1, 2, "ui_move", 0},
        {"click the margin", eng::InputEvent::make_mouse_button(eng::MOUSE_LEFT, true, margin), false, 1, -1, "ui_close",
         -6},
        {"click away", eng::InputEvent::make_mouse_button(eng::MOUSE_LEFT, true, {5, 5}), false, 1, -1, "ui_close", -6},
        {"right click", eng::InputEvent::make_mouse_button(eng::MOUSE_RIGHT, true, item0), false, 1, -1, "ui_close", -6},
        {"wheel up", eng::InputEvent::make_wheel({0, 1}), true, 0, -1, "", 0},
        {"wheel down", eng::InputEvent::make_wheel({0, -1}), true, 2, -1, "", 0},
        {"pause", act("pause"), false, 1, -1, "ui_close", -6},
        {"up", act("move_up"), true, 0, -1, "ui_move", -6},
        {"down", act("move_down"), true, 2, -1, "ui_move", -6},
        {"interact", act("interact"), false, 1, 1, "ui_move", 0},
        {"enter", keyev(eng::KEY_ENTER), false, 1, 1, "ui_move", 0},
        {"keypad enter", keyev(eng::KEY_KP_ENTER), false, 1, 1, "ui_move", 0},
        {"a held enter repeats nothing", keyev(eng::KEY_ENTER, true), true, 1, -1, "", 0},
        {"left is swallowed", act("move_left"), true, 1, -1, "", 0},
        {"a letter is swallowed", keyev(eng::KEY_Q), true, 1, -1, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int picked = -1;
        Dropdown d;
        d.open(row, {"A", "B", "C"}, 1, [&](int i) { picked = i; });
        // Cleared after opening, so that the sound checked is the event's own and a silent event
        // leaves nothing at all.
        audio.played.clear();
        // Events that change nothing must be taken as well, or a letter or a move to the left
        // would reach the screen under the open list.
        EXPECT_TRUE(d.input(c.ev)) << "an open list takes every event";
        EXPECT_EQ(d.on, c.on_after);
        if (c.on_after) {
            EXPECT_EQ(d.hi, c.hi_after);
        }
        EXPECT_EQ(picked, c.picked);
        if (std::string(c.sound).empty()) {
            EXPECT_TRUE(audio.played.empty());
        } else {
            EXPECT_TRUE(played(c.sound, c.db)) << c.sound;
        }
    }
    Dropdown closed;
    EXPECT_FALSE(closed.input(eng::InputEvent::make_action("interact", true))) << "a closed list takes nothing";
}

TEST_F(Kit, TheHighlightKeepsWithinTheListAndStillSoundsAtAnEnd) {
    Dropdown d;
    d.open(ROW, {"A", "B"}, 0, nullptr);
    audio.played.clear();
    // The highlight is clamped and does not wrap, unlike the focus in a question.
    d.input(eng::InputEvent::make_action("move_up", true));
    EXPECT_EQ(d.hi, 0);
    EXPECT_EQ(audio.count("ui_move"), 1);
}

TEST_F(Kit, AClickOnAnItemPicksEvenBeforeTheItemsShow) {
    int picked = -1;
    Dropdown d;
    d.open(ROW, {"A", "B"}, 0, [&](int i) { picked = i; });
    // So short a time leaves the list still unrolling. The item rectangles are those of the full
    // list from the start, so a quick click lands on the option that will appear there.
    d.update(0.02);
    eng::Canvas c;
    d.draw(c);
    for (const auto& cmd : c.commands()) EXPECT_NE(cmd.kind, eng::DrawKind::Glyph) << "no items yet";
    d.input(eng::InputEvent::make_mouse_button(eng::MOUSE_LEFT, true, d._item(1).center()));
    EXPECT_EQ(picked, 1);
}

TEST_F(Kit, TheListUnrollsAwayFromItsRow) {
    Dropdown d;
    d.open({200, 300, 252, 24}, {"A", "B", "C"}, 0, nullptr);
    d.update(0.03);
    eng::Canvas c;
    d.draw(c);
    // The cream body is the third command: shadow, ink rim, body.
    const eng::Rect2 shown = c.commands()[2].rect;
    const eng::Rect2 full = d.box();
    EXPECT_LT(shown.size.y, full.size.y);
    // With three items the full box is 48 high and runs from 251 to 299. The edge at 299, next to
    // the row, stays fixed while the top moves up.
    EXPECT_EQ(shown.pos.y + shown.size.y, full.pos.y + full.size.y) << "above its row it grows upward";
}

}  // namespace
