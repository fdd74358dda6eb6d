// The four list menus: their rows over the game's state, what activating a
// row answers, sounds, changes and saves, PAK DARMA's advice, the mill's
// workers line, the bench's focus after a kind is all packed, and the list
// drawn on a recorded canvas.
#include "support/hud_fixture.hpp"
#include "hud/list_menu.hpp"
#include "text/lang.hpp"

namespace {

// Presses rows directly through _activate, without going through input events, so each case can
// name a row by its index. Tests that depend on keys, repeats or focus use the HUD's own input
// instead.
class ListMenus : public HudTest {
public:
    // Clears the recorded sounds after the menu is set, so a sound made by opening is not counted
    // as the answer to a press. No frame is run here. The menu name must belong to a ListMenu.
    ListMenu* open(const std::string& m) {
        hud->_set_menu(m);
        audio.played.clear();
        return hud->screen_as<ListMenu>(m);
    }
    // Activates row i of the open menu; the message it answered and whether it played "buy".
    std::pair<std::string, bool> act(int i) {
        audio.played.clear();
        // With the timer at zero, a message left by an earlier press cannot be mistaken for this
        // one's answer.
        hud->kit._msg_t = 0;
        // The focus moves to the pressed row as it would in play. A test that needs the focus
        // elsewhere has to call _activate itself.
        hud->_sel = i;
        hud->screen_as<ListMenu>(hud->menu)->_activate(i);
        // A timer still at zero means the press said nothing, which is reported as an empty
        // string; this is how leaving a menu shows up.
        const std::string msg = hud->kit._msg_t > 0 ? hud->kit._msg : "";
        return {msg, audio.count("buy") > 0};
    }
    static std::vector<std::string> labels(const std::vector<ListRow>& rows) {
        std::vector<std::string> out;
        for (const auto& r : rows) out.push_back(r.label);
        return out;
    }
};

// Rows are computed from Game alone, so no menu is opened. The tier rows name the next thing to
// buy: tool_lv 0 offers the steel blade and 1 the master one, while at 2 the row stays, disabled,
// with BEST as its value.
TEST_F(ListMenus, ShopRowsFollowTheGame) {
    struct Case {
        const char* name;
        int money, tool_lv, tool_dur, bag_lv, goal, bag_items;
        std::vector<ListRow> want;   // rows compared; the rest only by label
        std::vector<std::string> labels;
    };
    const std::vector<std::string> base = {"REPAIR EGREK", "STEEL EGREK", "BIG BASKET", "WORK BOOTS", "WHETSTONE",
                                           "LEAVE"};
    // Each price is compared with the whole purse on its own: 600 coins enable 450, 300 and 500
    // together, though they could not all be bought, and leave 700 disabled. A whole blade shows
    // OK and turns the repair row off. Seedlings appear at goal 14 and not at 13, and a full bag
    // disables them even when the coins are there.
    const std::vector<Case> cases = {
        {"no coins, worn iron blade",
         0, 0, 20, 0, 5, 0,
         {{"REPAIR EGREK", "20", false, "icon_repair", "DURABILITY 20/60"},
          {"STEEL EGREK", "450", false, "icon_egrek_2", "DURABILITY 120  CHOP 2"},
          {"BIG BASKET", "300", false, "icon_bag_2", "HOLDS 8"},
          {"WORK BOOTS", "500", false, "icon_boots", "WALK FASTER"}},
         base},
        {"30 coins buy the repair share but nothing else",
         30, 0, 60, 0, 5, 0,
         {{"REPAIR EGREK", "OK", false, "icon_repair", "DURABILITY 60/60"},
          {"BIG BASKET", "300", false, "icon_bag_2", "HOLDS 8"}},
         base},
        {"600 coins, goal 13: still no seedlings",
         600, 0, 60, 0, 13, 0,
         {{"STEEL EGREK", "450", true, "icon_egrek_2", "DURABILITY 120  CHOP 2"},
          {"BIG BASKET", "300", true, "icon_bag_2", "HOLDS 8"},
          {"WORK BOOTS", "500", true, "icon_boots", "WALK FASTER"},
          {"WHETSTONE", "700", false, "icon_stone", "EGREK WEARS HALF AS FAST"}},
         base},
        {"goal 14: the seedlings, a full bag disables them",
         600, 2, 220, 10, 14, 100,
         {{"MASTER EGREK", "BEST", false, "icon_egrek_3", "YOU OWN THE BEST EGREK"},
          {"PELGARO WAGON", "BEST", false, "icon_bag_3", "YOU OWN THE BIGGEST"},
          {"PALM SEEDLING", "20", false, "seed", "IN YOUR BAG 0"},
          {"FOREST SEEDLING", "120", false, "fseed", "IN YOUR BAG 0"}},
         {"REPAIR EGREK", "MASTER EGREK", "PELGARO WAGON", "WORK BOOTS", "WHETSTONE", "PALM SEEDLING",
          "FOREST SEEDLING", "LEAVE"}},
        {"goal 14 with room and a carrier on the way",
         600, 1, 120, 1, 14, 0,
         {{"MASTER EGREK", "1400", false, "icon_egrek_3", "DURABILITY 220  CHOP 3"},
          {"CARRY RACK", "900", false, "icon_bag_3", "HOLDS 12"},
          {"PALM SEEDLING", "20", true, "seed", "IN YOUR BAG 0"}},
         {"REPAIR EGREK", "MASTER EGREK", "CARRY RACK", "WORK BOOTS", "WHETSTONE", "PALM SEEDLING",
          "FOREST SEEDLING", "LEAVE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset comes first, so flags, basket and levels of one case cannot reach the next.
        Game._reset_state();
        Game.money = c.money;
        Game.tool_lv = c.tool_lv;
        Game.tool_dur = c.tool_dur;
        Game.bag_lv = c.bag_lv;
        Game.goal = c.goal;
        // Loose logs take one slot each, so 100 of them fill the bag of level 10.
        Game.basket.assign(size_t(c.bag_items), "log");
        const std::vector<ListRow> rows = ListMenu::shop_rows();
        // The full list of labels is compared in order, which also proves that no extra row has
        // appeared. Row numbers used by the other tests rest on this order.
        EXPECT_EQ(labels(rows), c.labels);
        for (const ListRow& w : c.want) {
            auto it = std::find_if(rows.begin(), rows.end(), [&](const ListRow& r) { return r.label == w.label; });
            // A fatal check, because the next line dereferences the iterator. A missing row
            // therefore ends the whole test and not just this case.
            ASSERT_NE(it, rows.end()) << w.label;
            EXPECT_EQ(*it, w) << w.label;
        }
    }
}

// Each case sets up the state, opens the shop, presses one row and checks four things: the
// message, the sound, the state afterwards and the count of save requests.
TEST_F(ListMenus, ShopAnswersEachPressAndSavesAfterEveryOne) {
    struct Case {
        const char* name;
        std::function<void()> setup;
        int row;
        const char* msg;   // "" when the press answered nothing (leaving)
        bool ok;
        std::function<bool()> after;
    };
    // Amounts sit on the edge of each price: 449 is refused for a blade of 450, 699 for a
    // whetstone of 700 and 119 for a seedling of 120, while 500 for the boots leaves exactly 0.
    // Row numbers depend on the goal: row 5 is LEAVE in a fresh game but the palm seedling at goal
    // 14, where the two seedling rows push LEAVE down to 7.
    const std::vector<Case> cases = {
        {"repair with no coins changes nothing",
         [] { Game.money = 0; Game.tool_dur = 20; }, 0, "NOT ENOUGH COINS", false,
         [] { return Game.money == 0 && Game.tool_dur == 20; }},
        {"repair with 30 of 60 coins takes them all for part of it",
         [] { Game.tool_lv = 1; Game.tool_dur = 20; Game.money = 30; }, 0, "EGREK REPAIRED", true,
         [] { return Game.money == 0 && Game.tool_dur > 20 && Game.tool_dur < 120; }},
        {"a whole blade needs no repair",
         [] { Game.money = 100; }, 0, "NO REPAIR NEEDED", false, [] { return Game.money == 100; }},
        {"the next blade",
         [] { Game.money = 500; }, 1, "NEW EGREK!", true, [] { return Game.tool_lv == 1 && Game.money == 50; }},
        {"the next blade out of reach",
         [] { Game.money = 449; }, 1, "NOT ENOUGH COINS", false, [] { return Game.tool_lv == 0 && Game.money == 449; }},
        {"the best blade already",
         [] { Game.tool_lv = 2; Game.tool_dur = 220; Game.money = 5000; }, 1, "ALREADY THE BEST", false,
         [] { return Game.money == 5000; }},
        {"the last carrier",
         [] { Game.bag_lv = 9; Game.money = 60000; }, 2, "BIGGER BASKET!", true,
         [] { return Game.bag_lv == 10 && Game.money == 0 && ListMenu::shop_rows()[2].value == "BEST"; }},
        {"after the last carrier",
         [] { Game.bag_lv = 10; Game.money = 90000; }, 2, "ALREADY THE BEST", false, [] { return Game.money == 90000; }},
        {"boots",
         [] { Game.money = 500; }, 3, "GOOD CHOICE!", true, [] { return Game.has_flag("boots") && Game.money == 0; }},
        {"boots owned",
         [] { Game.money = 900; Game.flags.insert("boots"); }, 3, "ALREADY OWNED", false, [] { return Game.money == 900; }},
        {"whetstone short of coins",
         [] { Game.money = 699; }, 4, "NOT ENOUGH COINS", false, [] { return !Game.has_flag("stone"); }},
        {"a palm seedling",
         [] { Game.goal = 14; Game.money = 25; }, 5, "SEEDLING IN YOUR BAG", true,
         [] { return Game.basket == std::vector<std::string>{"seed"} && Game.money == 5; }},
        {"a seedling into a full bag",
         [] { Game.goal = 14; Game.money = 500; Game.basket.assign(5, "log"); }, 6, "YOUR BAG IS FULL", false,
         [] { return Game.money == 500 && Game.basket.size() == 5; }},
        {"a forest seedling without the coins",
         [] { Game.goal = 14; Game.money = 119; }, 6, "NOT ENOUGH COINS", false, [] { return Game.basket.empty(); }},
        {"leaving", [] {}, 5, "", false, [] { return Game.paused == false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game._reset_state();
        c.setup();
        open("shop");
        // Taken after opening, so only requests made by the press are counted.
        const int saves = Game.save_requests;
        const auto [msg, ok] = act(c.row);
        EXPECT_EQ(msg, c.msg);
        EXPECT_EQ(ok, c.ok);
        // An answered press keeps the shop open, whether it was accepted or refused. Only the
        // silent one, LEAVE, closes it.
        if (std::string(c.msg) != "") {
            EXPECT_EQ(audio.count(c.ok ? "buy" : "deny"), 1);
            EXPECT_EQ(hud->menu, "shop");
        } else {
            EXPECT_EQ(hud->menu, "");
        }
        EXPECT_TRUE(c.after());
        // This covers refusals and LEAVE as well, so a refused purchase still raises the count by
        // one.
        EXPECT_EQ(Game.save_requests, saves + 1) << "the shop saves after every press";
    }
}

TEST_F(ListMenus, MentorPatchesTheBladeForWhateverThePlayerHas) {
    Game.tool_dur = 10;   // iron blade, full 60: below half
    Game.money = 0;
    open("darma");
    ASSERT_EQ(labels(ListMenu::darma_rows()),
              (std::vector<std::string>{"ASK FOR ADVICE", "FIELD REPAIR", "THE OLD MILL", "LEAVE"}));
    int saves = Game.save_requests;
    // With no coins at all the blade still goes from 10 to 30, half of its 60, so an empty purse
    // never blocks this repair.
    EXPECT_EQ(act(1), std::make_pair(std::string("PAID WHAT YOU COULD"), true));
    EXPECT_EQ(Game.tool_dur, 30);
    EXPECT_EQ(Game.save_requests, saves + 1);
    // At half or more there is nothing to patch, and nothing is saved.
    saves = Game.save_requests;
    // The blade now stands at 30, exactly half, and that already counts as enough. Unlike in the
    // shop, a refusal here requests no save.
    EXPECT_EQ(act(1), std::make_pair(std::string("GOOD ENOUGH FOR NOW"), false));
    EXPECT_EQ(Game.save_requests, saves);
    EXPECT_EQ(ListMenu::darma_rows()[1].value, "OK");
    EXPECT_FALSE(ListMenu::darma_rows()[1].enabled);
    Game.tool_dur = 0;
    Game.money = 1000;
    // Read before the press, because the price is worked out from the present blade and the press
    // repairs it.
    const int cost = Game.field_repair_cost();
    EXPECT_EQ(act(1), std::make_pair(std::string("PATCHED UP"), true));
    EXPECT_EQ(Game.money, 1000 - cost);
    // Once the mill runs, PAK DARMA no longer tells of the ruin.
    Game.flags.insert("mill");
    // With the mill row gone, LEAVE moves from index 3 to 2, so a fixed row number is only valid
    // for one state of the mill.
    EXPECT_EQ(labels(ListMenu::darma_rows()), (std::vector<std::string>{"ASK FOR ADVICE", "FIELD REPAIR", "LEAVE"}));
}

// Checks which dialog is chosen and that it opens in two steps: the press closes the menu, and the
// talk box appears when the frame ends.
TEST_F(ListMenus, TheAdviceDialogFollowsTheBladeTheEndingAndTheChoices) {
    struct Case {
        const char* name;
        std::function<void()> setup;
        const char* key;
        int n;   // {N} of the dialog
    };
    // The cases show the order of choice. A broken blade wins over the goal's advice. Otherwise
    // the goal number gives the key, with 0 using hint1 and 40 using hint32. A choice adds its
    // word only where such a dialog exists, so goal 19 has "hint19green" but falls back to
    // "hint19" for gold. After the ending, the free slots decide: 2 logs in 5 slots leave 3.
    const std::vector<Case> cases = {
        {"a broken blade first", [] { Game.goal = 12; Game.tool_dur = 0; }, "hint_broken", 0},
        {"the goal's own advice", [] { Game.goal = 12; }, "hint12", 0},
        {"goal 0 has no advice of its own", [] { Game.goal = 0; }, "hint1", 0},
        {"after the last goal", [] { Game.goal = 40; }, "hint32", 0},
        {"a green way chosen at TELUK", [] { Game.goal = 19; Game.choices["karang"] = "green"; }, "hint19green", 0},
        {"a gold way with no advice of its own", [] { Game.goal = 19; Game.choices["karang"] = "gold"; }, "hint19", 0},
        {"RAWA's gold way", [] { Game.goal = 25; Game.choices["redam"] = "gold"; }, "hint25gold", 0},
        {"a choice of another isle does not count", [] { Game.goal = 22; Game.choices["karang"] = "green"; },
         "hint22", 0},
        {"after the finale, forest seedlings",
         [] { Game.flags.insert("ended"); Game.basket.assign(2, "log"); }, "darma_pulih", 3},
        {"after the finale with a full bag", [] { Game.flags.insert("ended"); Game.basket.assign(5, "log"); },
         "darma_pulih_full", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game._reset_state();
        c.setup();
        open("darma");
        act(0);
        EXPECT_EQ(hud->menu, "") << "the menu closes first";
        // The dialog is not open until this frame has run; reading the talk box before it would
        // see the old pages.
        frame();
        ASSERT_EQ(hud->menu, "talk") << "the advice opens at the end of the frame";
        // The expected text comes from the same dialog table the game reads, so rewording a dialog
        // does not break the test, while choosing the wrong key does.
        const DialogEntry want = Game.dialog(c.key);
        std::vector<std::string> pages;
        // The number is put into the expected pages just as the talk box does it, so the
        // comparison also catches a wrong count.
        for (const auto& p : want.pages) pages.push_back(TalkBox::fill(p, c.n));
        EXPECT_EQ(hud->talk_box._talk.pages, pages);
        EXPECT_EQ(hud->talk_box._talk.who, want.speaker);
        if (std::string(c.key) == "darma_pulih") {
            // The seedlings are really in the basket and not only mentioned: 5 slots less 2 logs
            // gives the 3 that the dialog names.
            EXPECT_EQ(Game.count_units("fseed"), 3);
        }
    }
}

// Follows one mill from ruin to running. The same menu name serves both stages, and the title and
// rows change once the repair is complete.
TEST_F(ListMenus, BringingTheLastLogsRepairsTheMillAndTellsOfIt) {
    Game.mill_logs = 20;
    Game.basket = {"log", "log", "pine", "ffb"};
    open("mill");
    EXPECT_EQ(hud->screen_as<ListMenu>("mill")->title(), "OLD MILL");
    // Pine counts as a log and the palm bunch does not, so this basket of four offers 3.
    EXPECT_EQ(ListMenu::mill_rows()[0], (ListRow{"BRING LOGS", "20/30", true, "log", "YOU CARRY 3 LOGS"}));
    EXPECT_EQ(act(0), std::make_pair(std::string("3 LOGS DELIVERED"), true));
    // The first press brought the mill to 23 of 30 and used up every log. The palm bunch still in
    // the basket does not count, so the second press is refused.
    EXPECT_EQ(act(0), std::make_pair(std::string("YOU CARRY NO LOGS"), false));
    // Boxes count by their contents. Two boxes of five are worth 10 logs, more than the 7 still
    // missing, so this one delivery finishes the repair.
    Game.basket = {"box_log", "box_hard"};
    act(0);
    EXPECT_TRUE(Game.mill_fixed());
    // As with the mentor's advice, the menu closes at once and the dialog follows after the next
    // frame.
    EXPECT_EQ(hud->menu, "");
    frame();
    EXPECT_EQ(hud->menu, "talk");
    EXPECT_EQ(hud->talk_box._talk.pages.size(), Game.dialog("mill_fixed").pages.size());
    // The next visit: the running mill's five rows.
    open("mill");
    EXPECT_EQ(hud->screen_as<ListMenu>("mill")->title(), "PALM MILL");
    EXPECT_EQ(labels(ListMenu::mill_rows()), (std::vector<std::string>{"SELL HARVEST HERE", "HIRE A WORKER",
                                                                         "COLLECT EARNINGS", "GROW SEEDLINGS", "LEAVE"}));
}

// Works through one mill in sequence, so the order of the presses matters: each leaves the basket,
// purse and staff that the next one starts from.
TEST_F(ListMenus, TheRunningMillsRowsAndAnswers) {
    Game.flags.insert("mill");
    Game.money = 500;
    // Full on purpose, so that growing a seedling has to count the slots its bunches give back.
    Game.basket = {"ffb", "ffb", "ffb", "log", "log"};   // full basket of five
    open("mill");
    std::vector<ListRow> rows = ListMenu::mill_rows();
    // The argument 45 is the percentage of the depot price, the same figure the row's text names.
    EXPECT_EQ(rows[0], (ListRow{"SELL HARVEST HERE", "+" + std::to_string(Game.basket_value(45)), true, "ffb",
                               "45 PERCENT OF DEPOT PRICE, NO BOAT"}));
    EXPECT_EQ(rows[1], (ListRow{"HIRE A WORKER", "400", true, "tal_worker", "A WORKER EARNS 45 A MINUTE"}));
    // With no workers there is no storage either, hence 0/0 and a disabled row.
    EXPECT_EQ(rows[2], (ListRow{"COLLECT EARNINGS", "EMPTY", false, "icon_coin", "STORED 0/0"}));
    // Three bunches out, one seedling in: room enough in a full bag.
    EXPECT_EQ(rows[3], (ListRow{"GROW SEEDLINGS", "3/3", true, "seed", "3 PALM BUNCHES BECOME 1 SEEDLING"}));

    int saves = Game.save_requests;
    EXPECT_EQ(act(3), std::make_pair(std::string("SEEDLING IN YOUR BAG"), true));
    EXPECT_EQ(Game.save_requests, saves) << "a grown seedling waits for the next save";
    // The first press used all three bunches, so there is nothing left to grow from.
    EXPECT_EQ(act(3), std::make_pair(std::string("NEED 3 PALM BUNCHES"), false));

    EXPECT_EQ(act(1), std::make_pair(std::string("A NEW WORKER JOINS"), true));
    // The price rises with each worker: the first cost 400 and the second costs 900, so 899 is one
    // coin short. The refusal takes nothing.
    Game.money = 899;
    EXPECT_EQ(act(1), std::make_pair(std::string("NOT ENOUGH COINS"), false));
    EXPECT_EQ(Game.money, 899);
    EXPECT_EQ(Game.mill_workers, 1);
    // Staff is set straight to the limit of five, which replaces the price with FULL and gives a
    // refusal of its own that does not depend on money.
    Game.mill_workers = 5;
    EXPECT_EQ(ListMenu::mill_rows()[1].value, "FULL");
    EXPECT_EQ(act(1), std::make_pair(std::string("THE MILL IS FULLY STAFFED"), false));

    // Earnings build up in fractions but are shown and paid in whole coins: 12.7 gives 12. What
    // may remain is less than one coin, so the second press finds nothing to collect.
    Game.mill_stock = 12.7;
    EXPECT_EQ(ListMenu::mill_rows()[2], (ListRow{"COLLECT EARNINGS", "+12", true, "icon_coin", "STORED 12/2000"}));
    EXPECT_EQ(act(2), std::make_pair(std::string("COLLECTED 12"), true));
    EXPECT_EQ(act(2), std::make_pair(std::string("NOTHING STORED YET"), false));

    saves = Game.save_requests;
    // Has to be read before the sale, which empties the basket of its goods. Selling requests a
    // save, unlike growing a seedling above.
    const int worth = Game.basket_value(45);
    EXPECT_EQ(act(0), std::make_pair("SOLD FOR " + std::to_string(worth), true));
    EXPECT_EQ(Game.save_requests, saves + 1);
    EXPECT_EQ(act(0), std::make_pair(std::string("NO GOODS TO SELL"), false));
}

// The shortage is counted after the exchange and not before it. Taking 3 bunches from the box
// leaves 2 loose and adds 1 seedling, all beside the 4 logs in a bag of five slots.
TEST_F(ListMenus, GrowingSeedlingsSaysHowManySlotsAreShort) {
    Game.flags.insert("mill");
    Game.bag_lv = 0;
    Game.basket = {"box_ffb", "log", "log", "log", "log"};   // a box of five: opening it needs room
    const ListRow row = ListMenu::mill_rows()[3];
    EXPECT_FALSE(row.enabled);
    // The expected line is built by the same helpers the row relies on, so this checks that the
    // row passes the right numbers: 3 bunches out and 1 seedling in.
    EXPECT_EQ(row.line, GameCore::free_bag_slots_text(Game.slots_needed_after_take("ffb", 3, 1)));
}

// Two workers at 45 a minute give the 90 shown during working hours. The day runs from 07:00 to
// 17:00 with a break until 13:00, and 2.0 checks that the hours after midnight count as off work
// just like the evening.
TEST_F(ListMenus, TheWorkersLineFollowsTheWorkingDay) {
    struct Case {
        double hour;
        const char* want;
    };
    Game.flags.insert("mill");
    Game.mill_workers = 2;
    for (const Case c : {Case{9.0, "WORKERS 2/5   +90 A MINUTE UNTIL 17:00"},
                         Case{12.5, "WORKERS 2/5   LUNCH BREAK UNTIL 13:00"},
                         Case{19.0, "WORKERS 2/5   OFF WORK - BACK AT 07:00"},
                         Case{2.0, "WORKERS 2/5   OFF WORK - BACK AT 07:00"}}) {
        SCOPED_TRACE(c.hour);
        Game.clock_h = c.hour;
        EXPECT_EQ(ListMenu::_worker_line(2, 5), c.want);
        // The row takes its text from the same function, so the mill's menu and the helper cannot
        // drift apart.
        EXPECT_EQ(ListMenu::mill_rows()[1].line, c.want);
    }
}

TEST_F(ListMenus, TheBenchPacksKindsAndKeepsTheFocusOnTheList) {
    Game.bag_lv = 3;   // 16 slots
    Game.basket = {"ffb", "ffb", "ffb", "ffb", "ffb", "log", "log", "box_pine"};
    open("pack");
    // A kind gets a row while the bag holds it loose or boxed. Here the pine has no loose piece
    // and is listed only because of its box.
    std::vector<ListRow> rows = ListMenu::pack_rows();
    EXPECT_EQ(labels(rows), (std::vector<std::string>{"PACK EVERYTHING", "PALM BUNCH", "FOREST LOG", "PINE LOG",
                                                       "UNPACK BOXES", "LEAVE"}));
    // The value counts the boxes that can be made now. Five bunches make one, while two logs are
    // too few.
    EXPECT_EQ(rows[0].value, "+1");
    EXPECT_EQ(rows[1], (ListRow{"PALM BUNCH", "5/5", true, "ffb", "LOOSE 5   BOXES 0"}));
    EXPECT_EQ(rows[3], (ListRow{"PINE LOG", "0/5", false, "pine", "LOOSE 0   BOXES 1"}));
    EXPECT_EQ(rows[4], (ListRow{"UNPACK BOXES", "", true, "icon_bag_1", "UNPACK INTO INDIVIDUAL ITEMS"}));
    // Row 2 is the forest log with 2 loose pieces. A kind short of five is refused, and nothing is
    // packed.
    EXPECT_EQ(act(2), std::make_pair(std::string("NEED 5 OF THE SAME KIND"), false));
    // Packing the last loose kind while the last rows are focused.
    hud->_sel = 5;
    audio.played.clear();
    // Called directly, since act would move the focus to row 0 and hide what packing does to it.
    hud->screen_as<ListMenu>("pack")->_activate(0);
    EXPECT_EQ(hud->kit._msg, "PACKED 1 BOX") << "one box is said in the singular";
    EXPECT_EQ(int(ListMenu::pack_rows().size()), 6) << "the bunches stay as their box";
    Game.basket = {"log", "log", "log", "log", "log"};
    // Five logs give four rows, so 3 is the last of them. Packing turns the logs into a box, the
    // kind keeps its row and the focus need not move.
    hud->_sel = 3;
    hud->screen_as<ListMenu>("pack")->_activate(1);
    EXPECT_EQ(labels(ListMenu::pack_rows()), (std::vector<std::string>{"PACK EVERYTHING", "FOREST LOG",
                                                                         "UNPACK BOXES", "LEAVE"}));
    EXPECT_EQ(hud->_sel, 3) << "still on the list";
    Game.basket.clear();
    // An empty bag leaves only PACK EVERYTHING, UNPACK BOXES and LEAVE. Index 3 would point past
    // the end, so even a press that packs nothing must bring the focus back to 2.
    hud->_sel = 3;
    hud->screen_as<ListMenu>("pack")->_activate(0);
    EXPECT_EQ(hud->_sel, 2) << "the rows shrank under the focus";
    // With no kinds listed, the unpack row has moved up to index 1.
    EXPECT_EQ(ListMenu::pack_rows()[1].line, "NO BOXES IN YOUR BAG");
    EXPECT_EQ(act(1), std::make_pair(std::string("NO BOXES IN YOUR BAG"), false));
}

TEST_F(ListMenus, TheBenchSaysOneBoxInTheSingularAndMoreInThePlural) {
    Game.bag_lv = 3;   // 16 slots
    struct Case {
        std::vector<std::string> basket;
        int row;   // 0 packs everything; the row before LEAVE unpacks
        const char* said;
    };
    const std::vector<Case> cases = {
        {std::vector<std::string>(10, "ffb"), 0, "PACKED 2 BOXES"},
        {std::vector<std::string>(5, "log"), 0, "PACKED 1 BOX"},
        {{"box_ffb"}, -2, "OPENED 1 BOX"},
        {{"box_ffb", "box_log"}, -2, "OPENED 2 BOXES"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        Game.basket = c.basket;
        open("pack");
        // A negative number counts from the end, because the unpack row moves with the number of
        // kinds. One boxed kind gives 4 rows and so row 2; two give 5 rows and so row 3. The
        // basket must be set before this is worked out.
        const int row = c.row >= 0 ? c.row : int(ListMenu::pack_rows().size()) + c.row;
        EXPECT_EQ(act(row), std::make_pair(std::string(c.said), true));
    }
}

// A box takes one slot and opens into five pieces. Three logs and five bunches make 8 for a bag of
// 5, so 3 slots are missing.
TEST_F(ListMenus, UnpackingIntoAFullBagSaysHowMuchRoomItNeeds) {
    Game.bag_lv = 0;   // 5 slots
    Game.basket = {"box_ffb", "log", "log", "log"};
    open("pack");
    const ListRow row = ListMenu::pack_rows().end()[-2];
    EXPECT_EQ(row, (ListRow{"UNPACK BOXES", "", false, "icon_bag_1", "FREE 3 BAG SLOTS"}));
    // Pressing the disabled row answers with the same text the row shows. The refusal must leave
    // the box closed, which the four remaining entries confirm.
    EXPECT_EQ(act(int(ListMenu::pack_rows().size()) - 2), std::make_pair(std::string("FREE 3 BAG SLOTS"), false));
    EXPECT_EQ(Game.basket.size(), 4u);
}

// At the usual pitch of 30, eleven rows and 54 px of frame would need 384 px, more than the canvas
// is high. The list has to move its rows closer together instead.
TEST_F(ListMenus, ABenchListingEveryKindStillFitsTheCanvas) {
    Game.bag_lv = 10;
    Game.basket = {"eseed", "ffb", "banana", "log", "hard", "pine", "stick", "seed", "fseed"};
    ListMenu* bench = open("pack");
    const int n = bench->rows();
    ASSERT_EQ(n, 11);
    const eng::Rect2 lr = bench->_list_rect();
    EXPECT_GE(lr.pos.y, 14);
    // The bottom limit is the same margin of 6 px that shifted dialogs are held to.
    EXPECT_LE(lr.pos.y + lr.size.y, GameCore::VH - 6);
    const eng::Rect2 last = hud->kit._row_rect(n - 1);
    // The 22 px below the last row belong to the key hints, so fitting the canvas is not enough.
    EXPECT_LE(last.pos.y + last.size.y, lr.pos.y + lr.size.y - 22) << "the last row ends above the foot";
    EXPECT_GT(hud->kit._row_rect(1).pos.y, hud->kit._row_rect(0).pos.y + hud->kit._row_rect(0).size.y)
        << "rows do not overlap";
    // A short list keeps the full pitch.
    EXPECT_EQ(hud->screen_as<ListMenu>("darma")->row_pitch(), 30);
}

// A held key may repeat a purchase only when the next one is the same thing at the same price.
// Rows that move on to another tier or a higher price need a new press.
TEST_F(ListMenus, AHeldEnterRepeatsASeedlingButNeverTheNextTier) {
    Game.goal = 14;
    // Enough for three carriers in a row, so it is the repeat rule and not an empty purse that
    // stops at one.
    Game.money = 300 + 900 + 2400;
    open("shop");
    hud->_sel = 2;   // the carrier
    key(eng::KEY_ENTER);
    for (int i = 0; i < 5; ++i) key(eng::KEY_ENTER, true);
    EXPECT_EQ(Game.bag_lv, 1) << "one press, one carrier";
    EXPECT_EQ(Game.money, 900 + 2400);
    hud->_sel = 5;   // palm seedlings, the same at the same price
    key(eng::KEY_ENTER);
    for (int i = 0; i < 3; ++i) key(eng::KEY_ENTER, true);
    // One press and three repeats buy 4 seedlings, and 4 * 20 is the 80 coins taken below.
    EXPECT_EQ(Game.count_units("seed"), 4);
    EXPECT_EQ(Game.money, 900 + 2400 - 80);
    // The mill's next worker costs more: a held key hires one.
    Game.flags.insert("mill");
    // Covers two workers, so hiring just one shows that the repeats were ignored.
    Game.money = 400 + 900;
    open("mill");
    hud->_sel = 1;
    key(eng::KEY_ENTER);
    for (int i = 0; i < 3; ++i) key(eng::KEY_ENTER, true);
    EXPECT_EQ(Game.mill_workers, 1);
}

TEST_F(ListMenus, OnlyPakDarmasMenuOpensOverAnother) {
    hud->_set_menu("talk");
    // Tries the three openers in turn through member pointers. Each must leave the open dialog
    // alone; the mentor's menu below is the exception that replaces it.
    for (auto open : {&Hud::open_shop, &Hud::open_mill, &Hud::open_pack}) {
        (hud->*open)();
        EXPECT_EQ(hud->menu, "talk");
    }
    hud->open_darma();
    EXPECT_EQ(hud->menu, "darma");
    // An empty name means no menu is open, and then the shop opens normally.
    hud->_set_menu("");
    hud->open_shop();
    EXPECT_EQ(hud->menu, "shop");
}

// Works the layout out again from the rows and compares it with the screen, so the margins here
// have to change together with those of the menu.
TEST_F(ListMenus, TheListIsSizedToItsWidestRowAndCentred) {
    Game.goal = 5;
    ListMenu* shop = open("shop");
    const std::vector<ListRow> rows = shop->_rows();
    // The starting value is the least inner width; short lists do not get narrower than this.
    double widest = 236;
    for (const auto& r : rows) {
        // A row with an icon starts its text 30 px further in than one without.
        const double left = r.icon.empty() ? 16 : 46;
        const double text = std::max(width_of(r.label), r.line.empty() ? 0 : width_of(r.line));
        // A value needs its own width plus 30 px, and the row ends with 8 px to spare. Only the
        // wider of label and second line counts, because the two are stacked.
        widest = std::max(widest, left + text + (r.value.empty() ? 0 : width_of(r.value) + 30) + 8);
    }
    const eng::Rect2 lr = shop->_list_rect();
    // The frame adds 12 px on each side, and the total is capped at 440 however long the texts
    // are.
    EXPECT_EQ(lr.size.x, std::min(widest + 24, 440.0));
    // Six rows in this state give 6 * 30 + 54 = 234.
    EXPECT_EQ(lr.size.y, rows.size() * 30.0 + 54);
    EXPECT_EQ(lr, HudKit::_dlg_rect(lr.size.x, lr.size.y));
    // Rows start 32 px below the top and follow every 30 px, so row 2 lies at 32 + 60. At 27 px
    // high, each leaves a gap of 3 px before the next.
    EXPECT_EQ(hud->kit._row_rect(2), (eng::Rect2{lr.pos.x + 12, lr.pos.y + 32 + 60, lr.size.x - 24, 27}));
}

TEST_F(ListMenus, TheDrawnListColoursItsValues) {
    // 600 lies between the prices 300 and 700, so one drawing shows both price colours.
    Game.money = 600;
    Game.tool_lv = 2;
    Game.tool_dur = 220;
    Game.goal = 5;
    open("shop");
    frames(12);
    eng::Canvas c = drawn();
    EXPECT_TRUE(has_text(c, "TOOL SHOP"));
    EXPECT_TRUE(has_text(c, "YOUR MONEY"));
    // The row is disabled, yet its value is not greyed: owning the best is good news, and the
    // colour says so.
    EXPECT_EQ(find_text(c, "BEST")->color, HudKit::DARK_GREEN) << "the shop keeps BEST green";
    EXPECT_EQ(find_text(c, "300")->color, HudKit::COPPER) << "a price the money covers";
    EXPECT_EQ(find_text(c, "700")->color, HudKit::DEEP_RED) << "one it does not";
    EXPECT_EQ(find_text(c, "LEAVE")->color, GameCore::INK);
    EXPECT_TRUE(has_text(c, "SELECT")) << "the foot's hints";
    // Every price has its coin just before it.
    const auto price = find_text(c, "300");
    bool coin = false;
    for (const auto& d : c.commands())
        if (d.kind == eng::DrawKind::Texture && d.texture && d.texture->name().find("icon_coin") != std::string::npos &&
            std::fabs(d.rect.pos.x - (price->x - 1 - 14)) < 2)
            coin = true;
    EXPECT_TRUE(coin);
    // The mentor greys a value the row cannot use.
    hud->_set_menu("darma");
    frames(12);
    c = drawn();
    // The blade is whole, so the mentor's repair row shows OK and is disabled. Here that does turn
    // the value grey, unlike BEST in the shop.
    EXPECT_EQ(find_text(c, "OK")->color, HudKit::GREY);
}

}  // namespace
