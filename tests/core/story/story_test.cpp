// Choices, the delivery quota, the morning news, endings and film conditions.
#include <limits>

#include "story_fixture.hpp"

using StoryRulesTest = StoryTest;

namespace {

// A running quota period: due on `due`, needing `need`, begun at `base` earned.
void start_period(int due, int need, int base, int n = 0) {
    // The flag and the stored period are both needed: with the flag gone, even a period past its
    // due day is not settled.
    Game.flags.insert("setoran");
    Game.setoran = SetoranState{due, need, base, n};
}

}  // namespace

TEST_F(StoryRulesTest, ChoicesAreRecordedAndCounted) {
    EXPECT_EQ(Game.choice("karang"), "");
    Game.set_choice("karang", "green");
    Game.set_choice("landai", "gold");
    Game.set_choice("redam", "green");
    Game.set_choice("final", "green");
    EXPECT_EQ(Game.choice("karang"), "green");
    // Karang, redam and final were taken green, so this counter includes the final choice.
    EXPECT_EQ(Game.stats.get("ch_green"), 3);
    EXPECT_EQ(Game.stats.get("ch_gold"), 1);
    EXPECT_EQ(Game.green_count(), 2);   // the final choice is not a region choice

    // An unknown colour is refused whole: the earlier gold stays and no counter is made for it.
    Game.set_choice("landai", "purple");
    EXPECT_EQ(Game.choice("landai"), "gold");
    EXPECT_FALSE(Game.stats.has("ch_purple"));
}

TEST_F(StoryRulesTest, DaysSinceContract) {
    Game.day = 12;
    EXPECT_EQ(Game.days_since_contract(), 0);
    Game.stats["contract_day"] = 5;
    EXPECT_EQ(Game.days_since_contract(), 7);
    // 12 - 30 would give -18, but the result is held at 0.
    Game.stats["contract_day"] = 30;   // a broken save
    EXPECT_EQ(Game.days_since_contract(), 0);
}

TEST_F(StoryRulesTest, QuotaNeedsAndCap) {
    // The need is 600 plus 200 times the period number, so number 4 gives 600 + 800 = 1400. Each
    // region taken green adds 150 more.
    EXPECT_EQ(Game.setoran_need(0), 600);
    EXPECT_EQ(Game.setoran_need(4), 1400);
    Game.set_choice("karang", "green");
    EXPECT_EQ(Game.setoran_need(0), 750);
    Game.set_choice("landai", "green");
    Game.set_choice("redam", "green");
    EXPECT_EQ(Game.setoran_need(10), 2800);   // 3050 before the cap
    EXPECT_EQ(Game.setoran_need(11), 2800);
    // 600 + 3 * 200 + 3 * 150 = 1650, which stays under the cap.
    EXPECT_EQ(Game.setoran_need(3), 1650);
    // A damaged save's period number stays at the cap instead of wrapping.
    EXPECT_EQ(Game.setoran_need(std::numeric_limits<int>::max()), 2800);
}

TEST_F(StoryRulesTest, QuotaText) {
    EXPECT_EQ(Game.setoran_text(), "");
    Game.day = 4;
    Game.stats["earned"] = 1400;
    start_period(6, 600, 1000);
    // Progress is earned minus base, 1400 - 1000 = 400, and the days left are due minus day, 6 - 4
    // = 2.
    EXPECT_EQ(Game.setoran_text(), "SETORAN 400/600  2 DAYS LEFT");
    Game.day = 5;
    EXPECT_EQ(Game.setoran_text(), "SETORAN 400/600  1 DAY LEFT");
    Game.day = 6;
    Game.stats["earned"] = 2000;
    // 1000 was earned in the period by now, but the shown progress stops at the need.
    EXPECT_EQ(Game.setoran_text(), "SETORAN 600/600  DUE TODAY");
    Game.setoran->due = 9;
    Game.day = 4;
    EXPECT_EQ(Game.setoran_text(), "SETORAN 600/600  5 DAYS LEFT");
}

TEST_F(StoryRulesTest, SettlingAPeriod) {
    struct Case {
        const char* what;
        int earned_in_period, money;
        std::string kind;
        int amount, money_after, fines, marks, ok;
    };
    // The event's amount is everything earned in the period when the quota is met, otherwise the
    // shortfall, 600 - 400 = 200. Money that covers the shortfall makes it a plain fine, even if 0
    // is left. With only 150 the purse is emptied, fines grows by the 150 really paid, and a land
    // mark is added.
    const std::vector<Case> cases = {
        {"met", 700, 50, "ok", 700, 50, 0, 0, 1},
        {"fine", 400, 500, "fine", 200, 300, 200, 0, 0},
        {"fine exactly", 400, 200, "fine", 200, 0, 200, 0, 0},
        {"mark", 400, 150, "mark", 200, 0, 150, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs once for the whole test, so each case has to clear the game and the recorders
        // itself. The signal connections must come through this reset, since quota_events is
        // filled again below.
        Game._reset_state();
        quota_events.clear();
        money_signals = 0;
        Game.save_requests = 0;
        Game.day = 8;
        Game.money = c.money;
        Game.stats["earned"] = 1000 + c.earned_in_period;
        start_period(8, 600, 1000);
        Game._setoran_check();
        // Ends the test when no event came, because the next line reads element 0.
        ASSERT_EQ(quota_events.size(), 1u);
        EXPECT_EQ(quota_events[0], std::make_pair(c.kind, c.amount));
        EXPECT_EQ(Game.money, c.money_after);
        EXPECT_EQ(Game.stats.get("fines"), c.fines);
        EXPECT_EQ(Game.stats.get("land_marks"), c.marks);
        EXPECT_EQ(Game.stats.get("setoran_ok"), c.ok);
        // A met quota moves no money and so raises no money signal.
        EXPECT_EQ(money_signals, c.kind == "ok" ? 0 : 1);
        EXPECT_EQ(Game.save_requests, 1);
        // The next period starts now, from what has been earned so far.
        ASSERT_TRUE(Game.setoran.has_value());
        // Period 1 needs 600 + 200 = 800 and falls due two days after day 8. Its base is the total
        // earned so far, so a surplus from the closed period does not count towards the new one.
        EXPECT_EQ(Game.setoran->n, 1);
        EXPECT_EQ(Game.setoran->due, 10);
        EXPECT_EQ(Game.setoran->need, 800);
        EXPECT_EQ(Game.setoran->base, 1000 + c.earned_in_period);
    }
}

TEST_F(StoryRulesTest, NothingIsSettledBeforeTheDueDayOrWithoutAQuota) {
    Game.day = 7;
    start_period(8, 600, 0);
    Game._setoran_check();
    EXPECT_TRUE(quota_events.empty());
    // The period stays stored and day 9 is past its due day 8, so only the missing flag can hold
    // the settlement back.
    Game.flags.erase("setoran");
    Game.day = 9;
    Game._setoran_check();
    EXPECT_TRUE(quota_events.empty());
    EXPECT_EQ(Game.save_requests, 0);
}

TEST_F(StoryRulesTest, ThirdMarkSeizesTheLandAndEndsTheQuota) {
    Game.day = 20;
    Game.money = 10;
    // With two marks already and 10 money against a shortfall of 900, the purse cannot pay, and
    // this settlement brings the third mark.
    Game.stats["land_marks"] = 2;
    start_period(20, 900, 0, 3);
    Game._setoran_check();
    ASSERT_EQ(quota_events.size(), 1u);
    EXPECT_EQ(quota_events[0], std::make_pair(std::string("seized"), 900));
    EXPECT_TRUE(Game.has_flag("seized"));
    EXPECT_EQ(Game.stats.get("fines"), 10);
    EXPECT_FALSE(Game.setoran_on());
    EXPECT_EQ(Game.setoran_text(), "");

    // Ten days later a repeated check must not raise a second event or take another fine.
    Game.day = 30;
    Game._setoran_check();
    EXPECT_EQ(quota_events.size(), 1u);
    EXPECT_EQ(Game.ending_kind(), "gemilang");
}

TEST_F(StoryRulesTest, MorningNews) {
    Game.goal = 9;
    EXPECT_TRUE(Game.news_today().empty());
    struct Case { int goal, day; const char* city; const char* isle; };
    // Even and odd days pick different pairs for the same goal, as goal 10 on days 2 and 3 shows.
    // The city's line comes before the isle's.
    for (Case c : {Case{10, 2, "NEW STREET LAMPS IN KELABU", "FEWER BIRDS SING IN THE GROVE"},
                   Case{10, 3, "KELABU OPENS A SECOND PIER", "THE CREEK BEHIND THE HUT RUNS BROWN"},
                   Case{20, 6, "KELABU BUILDS A SEAWALL WITH OUR SAND", "THE WELLS OF PESISIR TASTE OF SALT"},
                   Case{20, 7, "FISH STALLS IN KELABU ARE FULL", "THE BOATS OF TELUK STAY ON THE SAND"},
                   Case{32, 4, "KELABU SAYS IT NO LONGER NEEDS OUR FRUIT", "THE LAST WELL ON LINDUNG IS DRY"}}) {
        Game.goal = c.goal;
        Game.day = c.day;
        EXPECT_EQ(Game.news_today(), (std::vector<std::string>{c.city, c.isle})) << c.goal << " " << c.day;
    }
}

struct EndingCase {
    const char* what;
    std::vector<std::string> greens;   // region choices taken green; the rest gold
    bool elder_felled;
    int marks;
    int burned_each;                   // trees burned on every land isle of 100
    std::vector<std::string> flags;
    const char* expect;
};

class Endings : public StoryTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(Endings, Matrix) {
    const EndingCase& c = GetParam();
    for (const char* id : {"karang", "landai", "redam"}) {
        bool green = std::find(c.greens.begin(), c.greens.end(), id) != c.greens.end();
        Game.set_choice(id, green ? "green" : "gold");
    }
    if (c.elder_felled) Game.flags.insert("elder");
    if (c.marks) Game.stats["land_marks"] = c.marks;
    // The same loss on every land isle makes the land value simply 100 - burned_each, so 55 burned
    // leaves 45.
    for (const auto& isle : GameCore::LAND_ISLES) {
        Game.isle_n0[isle] = 100;
        Game.stats["b_" + isle] = c.burned_each;
    }
    for (const auto& f : c.flags) Game.flags.insert(f);
    EXPECT_EQ(Game.ending_kind(), c.expect);
}

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes, so it has to stay in the namespace of the struct.
void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.what; }

// The first three cases pin the land limit for lindung with every region green: 40 passes and 39
// does not. Two greens are enough without marks, but one mark drops them to setengah. All gold
// with the elder felled gives mati, with or without marks. Sold or seized decides alone, over
// three greens as well as over a state that would otherwise be mati.
INSTANTIATE_TEST_SUITE_P(Cases, Endings, ::testing::Values(
    EndingCase{"all green, land 45", {"karang", "landai", "redam"}, false, 0, 55, {}, "lindung"},
    EndingCase{"all green, land 40", {"karang", "landai", "redam"}, false, 0, 60, {}, "lindung"},
    EndingCase{"all green, land 39", {"karang", "landai", "redam"}, false, 0, 61, {}, "setengah"},
    EndingCase{"two green, elder standing, no marks", {"karang", "redam"}, false, 0, 0, {}, "lindung"},
    EndingCase{"two green, a mark", {"karang", "redam"}, false, 1, 0, {}, "setengah"},
    EndingCase{"all gold, elder felled", {}, true, 0, 0, {}, "mati"},
    EndingCase{"all gold, elder felled, a mark", {}, true, 2, 0, {}, "mati"},
    EndingCase{"all gold, elder standing, no marks", {}, false, 0, 0, {}, "setengah"},
    EndingCase{"one green, elder felled, marks", {"landai"}, true, 1, 0, {}, "setengah"},
    EndingCase{"sold after all green", {"karang", "landai", "redam"}, false, 0, 0, {"sold"}, "gemilang"},
    EndingCase{"seized", {}, true, 3, 90, {"seized"}, "gemilang"}));

TEST_F(StoryRulesTest, EndingStaysOnceReached) {
    // A known stored ending wins over the sold flag, which by itself gives gemilang, as the check
    // after the unknown text shows.
    Game.stats.set_text("ending_k", "lindung");
    Game.flags.insert("sold");
    EXPECT_EQ(Game.ending_kind(), "lindung");
    // An unknown stored text does not count as reached.
    Game.stats.set_text("ending_k", "nonsense");
    EXPECT_EQ(Game.ending_kind(), "gemilang");
    EXPECT_EQ(GameCore::ENDING_NAMES.at("mati"), "ENDING: DEAD LAND");
}

TEST_F(StoryRulesTest, ForestSeedlingsFillFreeSlotsOnly) {
    fill_bag("log", 3);   // 2 of 5 slots free
    // Starts the count here, so that only signals from give_fseed are measured.
    basket_signals = 0;
    // Returns how many fitted, 2 of the 5 asked for. With the bag full it returns 0 and raises no
    // signal.
    EXPECT_EQ(Game.give_fseed(5), 2);
    EXPECT_EQ(Game.count_units("fseed"), 2);
    EXPECT_EQ(basket_signals, 1);
    EXPECT_EQ(Game.give_fseed(5), 0);
    EXPECT_EQ(basket_signals, 1);
}

TEST_F(StoryRulesTest, FilmConditions) {
    Game.set_choice("karang", "green");
    struct Case { const char* cond; bool expect; };
    // An empty condition and words that match no rule pass, so an unknown condition does not hold
    // a film back. A region condition needs that very choice: landai_green fails because nothing
    // was chosen there.
    for (Case c : {Case{"", true}, Case{"good", true}, Case{"bad", false}, Case{"sold", false},
                   Case{"seized", false}, Case{"karang_green", true}, Case{"karang_gold", false},
                   Case{"landai_green", false}, Case{"a_b_c", true}, Case{"sunrise", true}}) {
        EXPECT_EQ(Game.film_ok(c.cond), c.expect) << c.cond;
    }
    Game.goal = 30;   // the story alone puts the land at harm 100
    Game.flags.insert("sold");
    // Good and bad have changed places since the first checks although karang is still green.
    EXPECT_TRUE(Game.film_ok("bad"));
    EXPECT_FALSE(Game.film_ok("good"));
    EXPECT_TRUE(Game.film_ok("sold"));
}
