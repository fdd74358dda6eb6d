// Volcanoes (levels, plume and rumble cadence, ash), the region characters'
// choices and their money effects, the film points, and the elder tree's
// hit rules and keeper's dialog keys.
#include <gtest/gtest.h>

#include "support/isles_fixture.hpp"

using eng::Vec2;

TEST_F(IslesTest, VolcanoLevelsPlumeAndRumbleCadence) {
    EXPECT_EQ(IslesVolcanoes::level(), 1);
    Game.goal = 26;
    EXPECT_EQ(IslesVolcanoes::level(), 2);
    Game.flags.insert("erupted");
    EXPECT_EQ(IslesVolcanoes::level(), 3);

    // The rumble bounds are 18 to 34 divided by the level: 9 to 17 at level 2, and at level 3 6 to
    // 34/3 = 11.33, written as 11.34.
    struct Case { int goal; bool erupted; double plume, rlo, rhi; } cases[] = {
        {10, false, 1.1, 18, 34}, {26, false, 0.5, 9, 17}, {28, true, 0.22, 6, 11.34}};
    for (auto& c : cases) {
        // The checks above left "erupted" set, and each case may set it too. Without a fresh game
        // the first case would run at level 3.
        fresh_game();
        Game.goal = c.goal;
        if (c.erupted) Game.flags.insert("erupted");
        FakeIsles fw;
        fw.player = IslesVolcanoes::VOLC.at("BARA") + Vec2(-300, 0);
        IslesVolcanoes v(fw);
        // The timer is set below the 0.01 step so that it runs out inside this one update. What is
        // read afterwards is then the newly drawn wait, not what was left of the old one.
        v.rumble_t = 0.001;
        v.update(0.01, 0);
        // The tolerance of 1e-9 means the plume timer must hold the level's full interval after
        // the update, with nothing of the 0.01 step taken off.
        EXPECT_NEAR(v.plume_t, c.plume, 1e-9);
        EXPECT_GE(v.rumble_t, c.rlo);
        EXPECT_LE(v.rumble_t, c.rhi);
        EXPECT_EQ(fw.rumbles, 1);
    }
}

TEST_F(IslesTest, RumblesAreNotFeltFarAwayOrWhileBusyAndAshFallsOnlyAfterTheEruption) {
    // The case above feels the rumble from 300 px away; at 530 px it must not. The limit lies
    // somewhere between the two.
    w.player = IslesVolcanoes::VOLC.at("BARA") + Vec2(-530, 0);
    IslesVolcanoes v(w);
    v.rumble_t = 0.001;
    v.update(0.01, 0);
    EXPECT_EQ(w.rumbles, 0);
    w.player = IslesVolcanoes::VOLC.at("BARA");
    w.is_busy = true;
    // The timer is wound down again because the first update has already used it up. The player
    // now stands on the volcano itself, so being busy is the one thing that can keep the rumble
    // away.
    v.rumble_t = 0.001;
    v.update(0.01, 0);
    EXPECT_EQ(w.rumbles, 0);
    EXPECT_TRUE(v.ash.empty());
    Game.flags.insert("erupted");
    Game.goal = 27;
    v.update(0.01, 0);
    EXPECT_TRUE(v.ash.empty()) << "only from goal 28";
    Game.goal = 28;
    // One second in 100 small steps, long enough for the flakes to reach the cap. The count must
    // then be exactly MAX_ASH, so flakes may not pile up beyond it.
    for (int i = 0; i < 100; ++i) v.update(0.01, i * 0.01);
    EXPECT_EQ(v.ash.size(), IslesVolcanoes::MAX_ASH);
    EXPECT_TRUE(IslesVolcanoes::in_volcano(IslesVolcanoes::VOLC.at("CADAS") + Vec2(0, -12), 1.0));
    EXPECT_FALSE(IslesVolcanoes::in_volcano(IslesVolcanoes::VOLC.at("CADAS") + Vec2(70, -12), 1.0));
    // The same point 70 px to the side is outside at 1.0 and inside at 1.25, so the last argument
    // widens the footprint.
    EXPECT_TRUE(IslesVolcanoes::in_volcano(IslesVolcanoes::VOLC.at("CADAS") + Vec2(70, -12), 1.25));
}

namespace {
// The whole map is filled with one ground kind, so a character's place depends on the isle rows
// and bridge ends alone. Tests that need another isle add it before they build their IslesRegions.
struct RegionTest : IslesTest {
    void SetUp() override {
        IslesTest::SetUp();
        w.resize(3000, 1200);
        w.fill_rect(0, 0, w.W, w.H, 1);
        w.rows = {{"LINDUNG", 1500, 600, 300, 200}, {"TELUK", 2200, 300, 200, 120},
                  {"PESISIR", 2200, 900, 200, 120}, {"RAWA", 800, 900, 200, 120}};
        // TELUK alone gets a bridge, which makes its character the case beyond a bridge and leaves
        // the others at their isle's centre. The second point is the end on the isle's side.
        w.bridge_end_map["TELUK"] = {{1700, 450}, {1900, 350}};
    }
};
}  // namespace

TEST_F(RegionTest, StandingPointsBeyondTheBridgeOrAtTheIsleCentre) {
    IslesRegions r(w);
    auto bahar = r.region_spot("bahar");
    ASSERT_TRUE(bahar);
    // From the bridge end toward the isle's centre (2200, 300) is (200, -100), of length 223.6. 34
    // px along it is (30.4, -15.2), which gives (1930.4, 334.8) and rounds to (1930, 335).
    const Vec2 want = (Vec2(1900, 350) + (Vec2(200, -100)).normalized() * 34).round();
    EXPECT_EQ(*bahar, want);
    EXPECT_EQ(r.region_spot("laras"), Vec2(2200, 900)) << "no bridge: the isle's centre";
    EXPECT_FALSE(r.region_spot("nobody"));
    r.plan_clearings({1500, 600}, std::nullopt);
    EXPECT_TRUE(r.in_clearing(*bahar + Vec2(0, 16)));
    EXPECT_FALSE(r.in_clearing(*bahar + Vec2(70, 16)));
}

TEST_F(RegionTest, AChoiceIsAskedOnceAndItsMoneyEffectsApply) {
    IslesRegions r(w);
    r.build();
    Game.goal = 24;
    Game.money = 100;
    r.talk_region("rawa");
    ASSERT_EQ(w.talks, std::vector<std::string>{"rawa_meet"});
    // The question comes only when the meeting's dialog closes, so asked is still empty until this
    // call.
    w.close_talk();
    ASSERT_EQ(w.asked.size(), 1u);
    EXPECT_FALSE(w.asked[0].opts[1].enabled) << "SHUT THE DRAINS needs 300 coins";
    EXPECT_TRUE(w.asked[0].opts[0].enabled);
    // Answer 0 pays 600: 100 + 600 = 700 coins. The same 600 goes into the "earned" statistic.
    w.asked[0].cb(0);
    EXPECT_EQ(Game.choices["redam"], "gold");
    EXPECT_EQ(Game.money, 700);
    EXPECT_EQ(Game.stats.get("earned"), 600);
    EXPECT_EQ(w.talks.back(), "rawa_gold");
    w.close_talk();
    EXPECT_TRUE(Game.has_flag("m_rawa"));

    // A second answer (a stale question) changes nothing; and after a load
    // with the choice recorded, the meeting plays the answer, never the question.
    w.asked[0].cb(1);
    EXPECT_EQ(Game.choices["redam"], "gold");
    EXPECT_EQ(Game.money, 700);
    // Taking the flag away while the choice stays recorded makes the state of a save written
    // between the answer and the end of the talk.
    Game.flags.erase("m_rawa");
    Game.goal = 24;
    w.asked.clear();
    // A new object remembers nothing of the first question, so it can know the answer only from
    // Game.choices.
    IslesRegions after_load(w);
    after_load.build();
    after_load.talk_region("rawa");
    EXPECT_EQ(w.talks.back(), "rawa_gold");
    w.close_talk();
    EXPECT_TRUE(w.asked.empty());
    EXPECT_TRUE(Game.has_flag("m_rawa"));
}

TEST_F(RegionTest, GreenAnswersTakeCoinsGiveSeedlingsAndRaiseTheQuota) {
    IslesRegions r(w);
    // Shut the drains: 300 coins, never below 0.
    Game.money = 300;
    // The answer is applied directly, without the dialog. The price equals the purse, 300 - 300 =
    // 0, which is the edge of what can be paid.
    r.region_chosen("rawa", "redam", 1);
    EXPECT_EQ(Game.money, 0);
    // Replant with PAK BAHAR with room for 2: 2 seedlings now, the rest owed.
    Game.bag_lv = 0;
    Game.basket = {"log", "log", "log"};   // 5 slots, 3 used
    Game.setoran = SetoranState{10, 600, 0, 0};
    Game.flags.insert("setoran");
    r.region_chosen("bahar", "karang", 1);
    // "bahar_fs" counts the seedlings handed over so far. With 3 logs in 5 slots only 2 fit, and
    // the later visit brings the count to 2 + 3 = 5, after which nothing is owed.
    EXPECT_EQ(Game.stats.get("bahar_fs"), 2);
    EXPECT_EQ(Game.count_units("fseed"), 2);
    EXPECT_EQ(Game.setoran->need, 750);
    // At goal 19 he hands over up to 3 more.
    Game.goal = 19;
    Game.basket = {};
    r.talk_region("bahar");
    EXPECT_EQ(w.talks.back(), "bahar_seeds");
    EXPECT_EQ(Game.stats.get("bahar_fs"), 5);
    r.talk_region("bahar");
    EXPECT_EQ(w.talks.back(), "bahar_plant");
}

TEST_F(RegionTest, MbakLarasTakesWoodForTheFenceOverTwoVisits) {
    IslesRegions r(w);
    Game.choices["landai"] = "green";
    Game.goal = 22;
    Game.basket = {"log", "log", "log", "log"};
    r.talk_region("laras");
    EXPECT_EQ(Game.stats.get("laras_wood"), 4);
    EXPECT_EQ(w.floats.back(), "+4 WOOD FOR THE FENCE");
    // The first visit took all four logs, so the basket is empty now and he must get the line
    // asking for more, not another float.
    r.talk_region("laras");
    EXPECT_EQ(w.talks.back(), "laras_need");
}

TEST_F(RegionTest, KakekGuntursMarksAndTalks) {
    // The shared set-up has no BARA isle. Its bridge and row have to be there before build(),
    // which places the characters.
    w.bridge_end_map["BARA"] = {{2400, 800}, {2500, 850}};
    w.rows.push_back({"BARA", 2600, 900, 200, 120});
    IslesRegions r(w);
    r.build();
    ASSERT_TRUE(r.npcs.count("guntur"));
    Game.goal = 27;
    EXPECT_TRUE(r.attention("guntur"));
    Game.goal = 28;
    EXPECT_TRUE(r.attention("guntur"));
    r.talk_region("guntur");
    EXPECT_EQ(w.talks.back(), "guntur_ash");
    EXPECT_TRUE(Game.has_flag("g_ash"));
    // The talk itself puts out the mark by setting "g_ash"; the goal is still 28 here.
    EXPECT_FALSE(r.attention("guntur"));
    Game.goal = 10;
    r.talk_region("guntur");
    EXPECT_EQ(w.talks.back(), "guntur_idle");
}

TEST_F(RegionTest, FilmPoints) {
    IslesRegions::CineData d;
    d.home = {100, 100};
    d.dock = {200, 200};
    d.isles = w.rows;
    d.bridge_mid["TELUK"] = {1800, 400};
    // An empty want means the film has no such place. Only TELUK has a bridge midpoint, so
    // "bridge_RAWA" gives none, while "karang", "landai" and "redam" lead to the centres of TELUK,
    // PESISIR and RAWA.
    struct Case { const char* key; std::optional<Vec2> want; } cases[] = {
        {"hut", Vec2(110, 76)}, {"dock", Vec2(160, 170)}, {"mill", std::nullopt}, {"grove", Vec2(260, 140)},
        {"karang", Vec2(2200, 300)}, {"landai", Vec2(2200, 900)}, {"redam", Vec2(800, 900)},
        {"bridge_TELUK", Vec2(1800, 400)}, {"bridge_RAWA", std::nullopt}, {"wana", std::nullopt},
        {"teluk", Vec2(2200, 300)}, {"nowhere", std::nullopt},
        {"volcano", IslesVolcanoes::VOLC.at("BARA") + Vec2(-20, -60)},
        {"volcano_far", IslesVolcanoes::VOLC.at("BARA") + Vec2(-260, 40)}};
    for (auto& c : cases) EXPECT_EQ(IslesRegions::cine_point(c.key, d), c.want) << c.key;
    d.lindung_palms = {{100, 100}, {200, 140}, {2000, 2000}};
    // The first two palms average (150, 120) and the point lies 30 px above that. The palm at
    // (2000, 2000) must be left out, or it would drag the point far away.
    EXPECT_EQ(IslesRegions::cine_point("grove", d), Vec2(150, 90));
}

namespace {
struct ElderTest : IslesTest {
    void SetUp() override {
        IslesTest::SetUp();
        w.fill_rect(0, 0, w.W, w.H, 1);
        // Level 2 is the first at which the blade bites; at level 1 a blow bounces off, as the
        // bounce test shows.
        Game.tool_lv = 2;
    }
};
}  // namespace

TEST_F(ElderTest, HitGeometry) {
    IslesElder e(w);
    e.build(Vec2(200, 200));
    w.range = 40;   // reach + 18 = 58 px on the ground
    w.arc = 0.6;
    // Distance up or down the screen counts double, so 25 px up is 50 and within the 58, while 30
    // px up is 60 and beyond it. Angles are in radians with y growing downward: 0 points right at
    // the tree, 1.57 points down at it from above.
    struct Case { Vec2 from; double aim; bool hit; const char* why; } cases[] = {
        {{150, 200}, 0.0, true, "in reach, aimed at it"},
        {{150, 200}, 3.14, false, "in reach, aimed away"},
        {{185, 200}, 3.14, true, "within 26 px any aim hits"},
        {{142, 200}, 0.0, true, "58 px: just in reach"},
        {{141, 200}, 0.0, false, "59 px: beyond reach + 18"},
        {{200, 175}, 1.57, true, "25 px up is 50 on the ground"},
        {{200, 170}, 1.57, false, "30 px up is 60 on the ground"}};
    for (auto& c : cases) {
        // Stamina is refilled before every case because a tired blow takes off less than the full
        // 3. Hit points are not reset, so each case compares with the value just before its own
        // blow.
        w.stam = 100;
        const int hp = e.hp;
        EXPECT_EQ(e.hit(c.from, c.aim, 3), c.hit) << c.why;
        if (c.hit) {
            EXPECT_EQ(e.hp, hp - 3) << c.why;
        }
    }
}

TEST_F(ElderTest, TheBladeBouncesBelowTheMasterAndATiredPlayerHitsAThird) {
    IslesElder e(w);
    e.build(Vec2(200, 200));
    Game.tool_lv = 1;
    // A bounced blow still returns true, since it did reach the tree; only the hit points stay at
    // 140.
    EXPECT_TRUE(e.hit({190, 200}, 0, 6));
    EXPECT_EQ(e.hp, 140);
    Game.tool_lv = 2;
    w.stam = 50;
    e.hit({190, 200}, 0, 3);
    EXPECT_EQ(e.hp, 137);
    EXPECT_DOUBLE_EQ(w.stam, 41) << "9 stamina a real blow";
    EXPECT_EQ(Game.stats.get("elder_hp"), 137);
    // 8 is one short of the 9 a real blow costs. The blow then takes 3 / 3 = 1 and leaves the
    // stamina alone.
    w.stam = 8;
    e.hit({190, 200}, 0, 3);
    EXPECT_EQ(e.hp, 136) << "tired: a third, at least 1";
    EXPECT_DOUBLE_EQ(w.stam, 8);
    e.hit({190, 200}, 0, 3);
    EXPECT_EQ(std::count(w.floats.begin(), w.floats.end(), "TOO TIRED"), 1) << "once in 3 s";
    e.update(3.0);
    e.hit({190, 200}, 0, 3);
    EXPECT_EQ(std::count(w.floats.begin(), w.floats.end(), "TOO TIRED"), 2);
    // 47 plain blows fell a fresh tree.
    IslesElder f(w);
    // The blows on the first tree were saved in this statistic. Left in place, build() would start
    // the second tree from them and not from 140.
    Game.stats.erase("elder_hp");
    f.build(Vec2(200, 200));
    int n = 0;
    while (!Game.has_flag("elder") && n < 100) {
        w.stam = 100;
        f.hit({190, 200}, 0, 3);
        ++n;
    }
    // 140 / 3 = 46.7, so 46 blows leave 2 hit points and the 47th fells the tree. The limit of 100
    // only keeps a broken rule from looping for ever.
    EXPECT_EQ(n, 47);
    EXPECT_FALSE(f.hit({190, 200}, 0, 3)) << "a felled tree takes no more blows";
}

TEST_F(ElderTest, SavedHitPointsAreClampedAndTheKeepersKeysFollowTheStory) {
    IslesElder e(w);
    // The floor is 1 and not 0, so no saved value can build a standing tree without hit points.
    // The ceiling is the full 140.
    for (auto [saved, want] : std::vector<std::pair<int, int>>{{0, 1}, {-5, 1}, {500, 140}, {70, 70}}) {
        Game.stats["elder_hp"] = saved;
        e.build(Vec2(10, 10));
        EXPECT_EQ(e.hp, want) << saved;
    }
    Game.tool_lv = 1;
    EXPECT_EQ(e.ulin_key(), "ulin_1");
    Game.goal = 12;
    // Asking for the key has a side effect: this call uses up the warning, so the next one with
    // nothing else changed answers differently.
    EXPECT_EQ(e.ulin_key(), "ulin_warn");
    EXPECT_EQ(e.ulin_key(), "ulin_1") << "the warning once";
    Game.flags.insert("elder");
    EXPECT_EQ(e.ulin_key(), "ulin_after");
    Game.basket.push_back("eseed");
    // The order matters: a seed in the basket comes before the line for the felled tree, and
    // planting it takes it out, which is why the second plant_seed() fails.
    EXPECT_EQ(e.ulin_key(), "ulin_seed");
    EXPECT_TRUE(e.plant_seed());
    EXPECT_EQ(e.ulin_key(), "ulin_sprout");
    EXPECT_FALSE(e.plant_seed()) << "no seed left";
}

TEST_F(ElderTest, NekIjahsRecolourTouchesOnlyDarmasGreens) {
    eng::Image img(4, 1);
    img.set_rgba(0, 0, 0x2f8a3eff);
    // Colours are written as red, green, blue, alpha. Alpha 0x40 is 64 of 255, too faint to be
    // recoloured; the last pixel is opaque but is not one of the greens.
    img.set_rgba(1, 0, 0x58b54840);   // faint: kept
    img.set_rgba(2, 0, 0x46b235ff);
    img.set_rgba(3, 0, 0x123456ff);
    IslesElder::recolour_ulin(img);
    EXPECT_EQ(img.rgba(0, 0), 0x7a4a8affu);
    EXPECT_EQ(img.rgba(1, 0), 0x58b54840u);
    EXPECT_EQ(img.rgba(2, 0), 0xa878b8ffu);
    EXPECT_EQ(img.rgba(3, 0), 0x123456ffu);
}

TEST_F(RegionTest, TheFenceGoalIsMetOnTheSecondVisitWithTenWood) {
    IslesRegions r(w);
    Game.choices["landai"] = "green";
    Game.goal = 22;
    Game.bag_lv = 2;   // room for 12
    Game.basket = {"log", "log", "log", "log"};
    r.talk_region("laras");
    // 4 of the 10 logs are in, so the goal may not move yet. The next visit brings 4 + 6 = 10 and
    // moves it within the talk.
    EXPECT_EQ(Game.goal, 22);
    for (int i = 0; i < 6; ++i) Game.basket.push_back("log");
    r.talk_region("laras");
    EXPECT_EQ(Game.stats.get("laras_wood"), 10);
    EXPECT_GT(Game.goal, 22);
    EXPECT_EQ(w.talks.back(), "laras_fence");
}
