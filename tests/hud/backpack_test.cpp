// The backpack: the kinds it lists, the cursor over the grid, the two
// focuses and what closes it, the drop amount, dropping the most recent
// entries onto the ground (or away), an opened box of seedlings, the
// click rules at the panel's edge and the panel drawn.
#include "hud/backpack.hpp"
#include "support/hud_fixture.hpp"

namespace {

class Bag : public HudTest {
public:
    // Opening goes through the HUD as in play. The sounds are cleared afterwards, so a test counts
    // just those made by its own key presses and clicks.
    Backpack* open() {
        hud->_set_menu("bag");
        audio.played.clear();
        return hud->screen_as<Backpack>("bag");
    }
    Backpack* bag() { return hud->screen_as<Backpack>("bag"); }
};

TEST_F(Bag, KindsListKnownItemsInOrderLooseBeforeBoxedThenTheRest) {
    struct Case {
        std::vector<std::string> basket;
        std::vector<Backpack::Kind> want;
    };
    // Loose and boxed goods of one item are separate kinds with their own counts. In the first
    // case the two "ffb" make one kind of 2 and "box_ffb" follows as a kind of 1, although "log"
    // was first in the basket.
    const std::vector<Case> cases = {
        {{"log", "ffb", "box_ffb", "ffb"}, {{"ffb", 2}, {"box_ffb", 1}, {"log", 1}}},
        {{"fseed", "seed", "eseed", "box_seed", "stick"},
         {{"eseed", 1}, {"stick", 1}, {"seed", 1}, {"box_seed", 1}, {"fseed", 1}}},
        // Ids the game does not know go last, in the order they first appear.
        {{"zz", "log", "box_zz", "zz"}, {{"log", 1}, {"zz", 2}, {"box_zz", 1}}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        Game.basket = c.basket;
        EXPECT_EQ(Backpack::_bag_kinds(), c.want);
    }
}

TEST(BagPlaces, AKindATileAndAFaintPlaceForEveryFreeSlotUpToEighteen) {
    struct Case {
        int kinds, entries, cap, want;
    };
    // The results fit kinds plus free slots, held to eighteen, but never fewer than the kinds.
    // With 2 kinds and 3 of 5 slots used that is 2 + 2 = 4; 4 kinds with 30 slots free would be 34
    // and become 18; 22 kinds stay 22.
    for (const Case c : {Case{0, 0, 5, 5},      // the first basket: five places, not eighteen
                         Case{2, 3, 5, 4},      // two kinds in three slots, two slots free
                         Case{1, 5, 5, 1},      // full
                         Case{3, 8, 5, 3},      // over the capacity: the kinds alone
                         Case{4, 10, 40, 18},   // a big carrier: eighteen at most
                         Case{22, 30, 40, 22}}) {
        SCOPED_TRACE(std::to_string(c.kinds) + " kinds, " + std::to_string(c.entries) + "/" + std::to_string(c.cap));
        EXPECT_EQ(Backpack::_bag_places(c.kinds, c.entries, c.cap), c.want);
    }
}

TEST_F(Bag, TheCursorStepsThroughTheGridWithoutWrapping) {
    Game.bag_lv = 3;
    Game.basket = {"eseed", "ffb", "banana", "log", "hard", "pine", "stick", "seed"};   // 8 kinds
    struct Case {
        int from;
        const char* move;
        int to;
    };
    // Up and down move by a row of six, and the result is held between 0 and 7, the last of the 8
    // kinds. So 7 goes up to 1, 1 goes up to 0 instead of -5, and 3 goes down to 7 instead of 9.
    for (const Case c : {Case{3, "move_down", 7}, Case{0, "move_left", 0}, Case{0, "move_right", 1},
                         Case{7, "move_right", 7}, Case{7, "move_up", 1}, Case{1, "move_up", 0}, Case{2, "move_down", 7},
                         Case{5, "move_left", 4}}) {
        SCOPED_TRACE(std::string(c.move) + " from " + std::to_string(c.from));
        open()->_bag_cur = c.from;
        // A value other than 1 is needed to tell a reset amount from one left alone when the
        // cursor can't move.
        bag()->_bag_amt = 3;
        press(c.move);
        EXPECT_EQ(bag()->_bag_cur, c.to);
        EXPECT_EQ(audio.count("ui_move"), c.to != c.from ? 1 : 0);
        EXPECT_EQ(bag()->_bag_amt, c.to != c.from ? 1 : 3) << "a new kind starts at one";
    }
}

TEST_F(Bag, FocusMovesToTheControlsAndBackAndTheRightKeysClose) {
    Game.basket = {"ffb", "ffb"};
    open();
    press("interact");
    // Focus 0 is the grid and 1 the controls for the amount and the drop.
    EXPECT_EQ(bag()->_bag_focus, 1);
    press("pause");
    EXPECT_EQ(bag()->_bag_focus, 0) << "pause steps back to the grid first";
    EXPECT_EQ(hud->menu, "bag");
    press("pause");
    EXPECT_EQ(hud->menu, "");
    open();
    press("interact");
    press("bag");
    EXPECT_EQ(hud->menu, "") << "the bag key closes from the controls at once";
    open();
    press("interact");
    press("move_down");
    EXPECT_EQ(bag()->_bag_focus, 0);
    // An empty bag has no controls to go to.
    Game.basket.clear();
    open();
    press("interact");
    EXPECT_EQ(bag()->_bag_focus, 0);
    EXPECT_EQ(hud->menu, "bag");
}

TEST_F(Bag, TheAmountStaysBetweenOneAndTheCountQuietlyAtItsEnds) {
    Game.basket = {"log", "log", "log"};
    open();
    press("interact");
    // Moving to the controls may have made a sound, so the count starts again here.
    audio.played.clear();
    press("move_right");
    press("move_right");
    EXPECT_EQ(bag()->_bag_amt, 3);
    EXPECT_EQ(audio.count("ui_move"), 2);
    press("move_right");
    EXPECT_EQ(bag()->_bag_amt, 3);
    EXPECT_EQ(audio.count("ui_move"), 2) << "no sound at the limit";
    // The first two presses go from 3 to 1 and sound; the other two are at the limit and stay
    // silent, which makes 4 sounds in all.
    for (int i = 0; i < 4; ++i) press("move_left");
    EXPECT_EQ(bag()->_bag_amt, 1);
    EXPECT_EQ(audio.count("ui_move"), 4);
    press("move_up");
    EXPECT_EQ(bag()->_bag_amt, 3) << "up takes them all";
    EXPECT_EQ(bag()->_bag_amt_t, 0.0);
}

TEST_F(Bag, DroppingGivesUpTheLastOnesPutInAndSaves) {
    struct Case {
        const char* name;
        bool world_drops;
        const char* title;
        const char* sub;
    };
    for (const Case c : {Case{"on the ground", true, "DROPPED 3", "USE TO PICK THEM UP"},
                         Case{"nowhere to lay them", false, "THREW AWAY 3", ""}}) {
        SCOPED_TRACE(c.name);
        world->drops = c.world_drops;
        world->dropped.clear();
        Game.bag_lv = 2;
        // Five bunches and two logs. Taking 3 bunches from the end removes the entries at 6, 5 and
        // 3, and the logs between them keep their places.
        Game.basket = {"ffb", "log", "ffb", "ffb", "log", "ffb", "ffb"};
        open();
        bag()->_bag_cur = 0;   // the bunches
        bag()->_bag_amt = 3;
        bag()->_bag_focus = 1;
        // The count is compared with its value before the drop, as it carries on from one case to
        // the next.
        const int saves = Game.save_requests;
        key(eng::KEY_ENTER);
        EXPECT_EQ(hud->menu, "");
        EXPECT_EQ(Game.basket, (std::vector<std::string>{"ffb", "log", "ffb", "log"})) << "the first two stay";
        EXPECT_EQ(world->dropped, c.world_drops ? std::vector<std::string>(3, "ffb") : std::vector<std::string>{});
        EXPECT_EQ(hud->toasts._banner, c.title);
        EXPECT_EQ(hud->toasts._banner_sub, c.sub);
        EXPECT_EQ(hud->toasts._banner_kind, "inventory");
        EXPECT_EQ(audio.count("thud"), 1);
        EXPECT_EQ(Game.save_requests, saves + 1);
        hud->toasts._banner_t = 0;
    }
}

TEST_F(Bag, AnOpenedSeedBoxLeavesAsTheSeedlingsItStillHolds) {
    Game.basket = {"log", "box_seed"};
    Game.seed_used = 2;
    hud->open_bag_for_seedlings();
    EXPECT_EQ(bag()->_bag_cur, 1) << "the seedlings are selected";
    // Two of the box's five seedlings are used, so three are left. The drop lays down those three
    // as loose seedlings, not a box, and seed_used goes back to 0 because no opened box remains.
    EXPECT_EQ(Backpack::info("box_seed").back(), "OPEN BOX: 3 LEFT");
    bag()->_bag_drop();
    EXPECT_EQ(world->dropped, std::vector<std::string>(3, "seed"));
    EXPECT_EQ(hud->toasts._banner, "DROPPED 3");
    EXPECT_EQ(Game.seed_used, 0);
    EXPECT_EQ(Game.basket, std::vector<std::string>{"log"});
}

TEST_F(Bag, ClicksSelectTilesUseTheControlsAndCloseOnlyWellOutside) {
    Game.bag_lv = 2;
    Game.basket = {"ffb", "ffb", "ffb", "log", "seed"};
    open();
    click(Backpack::_bag_tile(1).center());
    EXPECT_EQ(bag()->_bag_cur, 1);
    // Going back to another tile sets the amount to 1 again, so two clicks on the plus control
    // give 3.
    click(Backpack::_bag_tile(0).center());
    click(Backpack::_bag_ctl(1).center());
    click(Backpack::_bag_ctl(1).center());
    EXPECT_EQ(bag()->_bag_amt, 3);
    click(Backpack::_bag_ctl(0).center());
    EXPECT_EQ(bag()->_bag_amt, 2);
    // The basket has three kinds, on tiles 0 to 2, so tile 4 is one of the faint places.
    click(Backpack::_bag_tile(4).center());
    EXPECT_EQ(bag()->_bag_cur, 0) << "an empty place selects nothing";
    const eng::Rect2 p = Backpack::_bag_rect();
    // The panel has a margin that forgives near misses: 5 outside its left edge keeps the bag
    // open, 7 closes it.
    click({p.pos.x - 5, p.center().y});
    EXPECT_EQ(hud->menu, "bag");
    click({p.pos.x - 7, p.center().y});
    EXPECT_EQ(hud->menu, "");
    open();
    // Control 2 sets the amount to the whole count, here three bunches, and control 3 drops them.
    click(Backpack::_bag_ctl(2).center());
    click(Backpack::_bag_ctl(3).center());
    EXPECT_EQ(hud->toasts._banner, "DROPPED 3") << "all of the selected kind";
}

TEST_F(Bag, ThePanelShowsTheSelectionTheSlotsAndTheRightFoot) {
    Game.bag_lv = 0;
    Game.basket = {"ffb", "ffb", "box_log", "log", "log", "pine", "pine"};   // 7 in 5 slots
    open();
    frames(12);
    eng::Canvas c = drawn();
    EXPECT_TRUE(has_text(c, "BACKPACK"));
    // The used slots are shown as no more than the capacity, with the excess apart: 7 entries in 5
    // slots read as 5/5 and +2. The same 2 is what the player is told to free.
    EXPECT_TRUE(has_text(c, "SLOTS 5/5  +2"));
    EXPECT_EQ(find_text(c, "SLOTS 5/5  +2")->color, HudKit::RED);
    EXPECT_EQ(find_text(c, "FREE 2 BAG SLOTS")->color, HudKit::COPPER);
    EXPECT_TRUE(has_text(c, "PALM BUNCH"));
    EXPECT_TRUE(has_text(c, "X2"));
    EXPECT_TRUE(has_text(c, "DROP 1"));
    EXPECT_TRUE(has_text(c, "CHOOSE"));
    bag()->_bag_cur = 2;   // the box of logs, after the loose ones
    // With nowhere to lay things down, the button has to offer throwing away instead of dropping.
    world->drops = false;
    press("interact");
    // c holds an earlier drawing, so the panel is drawn again after each change before its texts
    // are checked.
    c = drawn();
    EXPECT_TRUE(has_text(c, "BOX OF FOREST LOG"));
    // A box takes one slot but stands for five items, and the panel shows both numbers.
    EXPECT_TRUE(has_text(c, "1 BOX / 5 ITEMS"));
    EXPECT_TRUE(has_text(c, "PRICE PER BOX"));
    EXPECT_TRUE(has_text(c, "THROW AWAY 1"));
    EXPECT_TRUE(has_text(c, "AMOUNT"));
    Game.inp->set_scheme("touch");
    c = drawn();
    EXPECT_TRUE(has_text(c, "TAP AN ITEM, CHOOSE HOW MANY, THEN DROP"));
    // The basket is emptied while the panel is open, so drawing has to cope with a cursor that
    // still points at the third kind.
    Game.basket.clear();
    c = drawn();
    EXPECT_TRUE(has_text(c, "YOUR BAG IS EMPTY"));
}

}  // namespace
