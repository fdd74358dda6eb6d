// Side quests: tiers, progress, payment and talent points.
#include "story_fixture.hpp"

using SidesTest = StoryTest;

TEST_F(SidesTest, CounterPastTwoTargetsFinishesBothTiersInOneCheck) {
    // 350 is past the first two targets and short of the third, 800. Both tiers are paid in one
    // go, so the listener gets a single event with the summed 300 coins and 2 points, and the
    // sound plays once.
    Game.stats["picked"] = 350;
    Game.check_goals();

    ASSERT_EQ(sides_done.size(), 1u);
    EXPECT_EQ(sides_done[0], std::make_tuple(std::string("STEADY HANDS"), 300, 2));
    EXPECT_EQ(Game.money, 300);
    EXPECT_EQ(Game.side_tier("harvest"), 2);
    EXPECT_EQ(Game.side_prog("harvest"), (GameCore::Prog{350, 800}));
    EXPECT_EQ(Game.side_goal_text("harvest"), "PICK UP 800 THINGS IN TOTAL");
    EXPECT_EQ(audio.count("goal"), 1);

    // Nothing more is paid until the next target.
    Game.check_goals();
    EXPECT_EQ(sides_done.size(), 1u);
    EXPECT_EQ(Game.money, 300);
}

TEST_F(SidesTest, EveryQuestDoneGivesEighteenTalentPoints) {
    for (const auto& q : GameCore::SIDES) {
        // A quest without tiers has one flag, sq_ and its id; a tiered one has a flag per tier
        // with the index from 0 at the end. They are inserted directly, so the quests count as
        // done without any payment.
        if (q.tiers.empty()) Game.flags.insert("sq_" + q.id);
        for (size_t k = 0; k < q.tiers.size(); ++k) Game.flags.insert("sq_" + q.id + "_" + std::to_string(k));
    }
    EXPECT_EQ(Game.side_tp(), 18);
    for (const auto& q : GameCore::SIDES) EXPECT_TRUE(Game.side_finished(q.id)) << q.id;

    // The last tier stays the target once all are paid.
    Game.stats["earned"] = 123456;
    // The count shown is cut to the target, so 123456 earned reads as 100000.
    EXPECT_EQ(Game.side_prog("trade"), (GameCore::Prog{100000, 100000}));
    const int before = Game.money;
    Game.check_goals();
    EXPECT_TRUE(sides_done.empty());
    EXPECT_EQ(Game.money, before);
}

TEST_F(SidesTest, TierFlagOutOfOrderIsNotCounted) {
    // Tiers are counted as an unbroken run from 0. With tier 0 missing, the flag of tier 1 gives
    // neither a tier nor a point, and the target stays at the first one, 40.
    Game.flags.insert("sq_fell_1");
    EXPECT_EQ(Game.side_tier("fell"), 0);
    EXPECT_EQ(Game.side_tp(), 0);
    EXPECT_EQ(Game.side_prog("fell").need, 40);

    // Filling the gap joins the run: the stray flag then counts.
    Game.stats["felled"] = 45;
    // 45 felled meets the target of 40, so tier 0 is paid: 150 coins and 1 point. The run then
    // reaches over the stray flag to tier 2, with 300 as the next target. The stray tier itself
    // brings no payment.
    Game.check_goals();
    ASSERT_EQ(sides_done.size(), 1u);
    EXPECT_EQ(sides_done[0], std::make_tuple(std::string("WOODCUTTER"), 150, 1));
    EXPECT_EQ(Game.side_tier("fell"), 2);
    EXPECT_EQ(Game.side_prog("fell"), (GameCore::Prog{45, 300}));
}

TEST_F(SidesTest, PackingThenUnpackingDoesNotFinishPack) {
    Game.bag_lv = 10;
    // Twelve rounds are more than the ten boxes the quest asks for, so the test would fail if
    // packing alone were counted. Unpacking takes its box off the count again, and it ends at 0.
    for (int round = 0; round < 12; ++round) {
        fill_bag("banana", 5);
        ASSERT_EQ(Game.pack_items(), 1);
        ASSERT_EQ(Game.unpack_items(), 1);
        Game.basket.clear();
    }
    EXPECT_FALSE(Game.side_finished("pack"));
    EXPECT_EQ(Game.side_prog("pack").have, 0);

    // Ten real boxes finish it, and unpacking afterwards takes nothing back.
    fill_bag("banana", 50);
    // 50 bananas at 5 to a box make 10 boxes. Once the quest is finished the count is frozen, so
    // it still reads 10 after everything is unpacked.
    EXPECT_EQ(Game.pack_items(), 10);
    EXPECT_TRUE(Game.side_finished("pack"));
    ASSERT_EQ(sides_done.size(), 1u);
    EXPECT_EQ(std::get<0>(sides_done[0]), "TIDY CARGO");
    Game.unpack_items();
    EXPECT_EQ(Game.stats.get("packed"), 10);
    EXPECT_TRUE(Game.side_finished("pack"));
}

TEST_F(SidesTest, OnceOnlyQuestsFollowTheirOwnState) {
    EXPECT_EQ(Game.side_prog("mill"), (GameCore::Prog{0, 30}));
    Game.mill_logs = 12;
    EXPECT_EQ(Game.side_prog("mill"), (GameCore::Prog{12, 30}));
    // The flag outranks the wood count: mill_logs is still 12, yet the progress reads full.
    Game.flags.insert("mill");
    EXPECT_EQ(Game.side_prog("mill"), (GameCore::Prog{30, 30}));

    // The crew is full at three workers, though the mill takes five.
    Game.mill_workers = 2;
    EXPECT_EQ(Game.side_prog("crew"), (GameCore::Prog{2, 3}));
    EXPECT_EQ(Game.side_goal_text("crew"), "HIRE 3 WORKERS AT THE MILL");
    Game.mill_workers = 5;
    EXPECT_EQ(Game.side_prog("crew"), (GameCore::Prog{3, 3}));

    EXPECT_EQ(Game.side_prog("elder"), (GameCore::Prog{0, 1}));
    Game.flags.insert("elder");
    EXPECT_EQ(Game.side_prog("elder"), (GameCore::Prog{1, 1}));

    // 20 wood is more than the bridge takes, and the progress is cut to 16. An id that is not
    // known, as with "nothing" below, reads as 0 of 1, which keeps it unfinished and the need
    // above zero.
    Game.bridges["TELUK"] = 20;
    EXPECT_EQ(Game.side_prog("br_TELUK"), (GameCore::Prog{16, 16}));
    EXPECT_EQ(Game.side_prog("br_RIMBA"), (GameCore::Prog{0, 12}));
    EXPECT_EQ(Game.side_prog("nothing"), (GameCore::Prog{0, 1}));
    EXPECT_TRUE(GameCore::side_def("nothing").empty());

    Game.check_goals();
    // mill 150 + crew 200 + elder 800, each announced on its own.
    EXPECT_EQ(Game.money, 1150);
    EXPECT_EQ(sides_done.size(), 3u);
    // The elder tree gives 2 of these points, the mill and the crew the other 2. The full TELUK
    // bridge adds no payment and no event here.
    EXPECT_EQ(Game.side_tp(), 4);
}

TEST_F(SidesTest, MentorIsLockedUntilLevelThreeAndCountsThreeSteps) {
    // All three steps are in place: talents open, dash learned, dash tried. At level 1 the lock
    // still keeps the quest from finishing. The steps are then taken away from the last to the
    // first, and the text names the earliest one that is missing.
    Game.flags.insert("talents");
    Game.talent_lv["dash"] = 1;
    Game.flags.insert("mentor_dash");
    EXPECT_EQ(Game.side_locked("mentor"), 3);
    Game.check_goals();
    EXPECT_FALSE(Game.side_finished("mentor"));

    Game.flags.erase("mentor_dash");
    EXPECT_EQ(Game.side_goal_text("mentor"), "TRY DASH IN THE GROVE");
    Game.talent_lv.clear();
    EXPECT_EQ(Game.side_goal_text("mentor"), "OPEN TALENTS AND LEARN DASH");
    EXPECT_EQ(Game.side_prog("mentor"), (GameCore::Prog{1, 3}));
    Game.flags.erase("talents");
    EXPECT_EQ(Game.side_goal_text("mentor"), "TALK TO PAK DARMA, THEN LEARN AND PRACTICE DASH");

    Game.flags.insert("talents");
    Game.talent_lv["dash"] = 1;
    Game.flags.insert("mentor_dash");
    reach_level(3);
    EXPECT_EQ(Game.side_locked("mentor"), 0);
    Game.check_goals();
    EXPECT_TRUE(Game.side_finished("mentor"));
    EXPECT_EQ(Game.side_prog("mentor"), (GameCore::Prog{3, 3}));
}

TEST_F(SidesTest, GuidableSideQuests) {
    // Not in the guide list, finished, or waiting for the mill.
    EXPECT_FALSE(Game.side_guidable("harvest"));
    EXPECT_TRUE(Game.side_guidable("mill"));
    EXPECT_TRUE(Game.side_guidable("pack"));
    EXPECT_TRUE(Game.side_guidable("elder"));
    EXPECT_FALSE(Game.side_guidable("crew"));
    Game.flags.insert("mill");
    // The mill flag says that it runs, the sq_ flag that its quest is paid. No check runs in this
    // test to turn the first into the second, so both are set by hand.
    Game.flags.insert("sq_mill");
    EXPECT_FALSE(Game.side_guidable("mill"));
    EXPECT_TRUE(Game.side_guidable("crew"));

    // The mentor: level-locked first, then only while talents are closed.
    EXPECT_FALSE(Game.side_guidable("mentor"));
    reach_level(3);
    EXPECT_TRUE(Game.side_guidable("mentor"));
    Game.flags.insert("talents");
    EXPECT_FALSE(Game.side_guidable("mentor"));
}

TEST_F(SidesTest, ElderQuestAtLevelOneGivesTwoPointsToSpend) {
    ASSERT_EQ(Game.level(), 1);
    Game.flags.insert("talents");
    EXPECT_EQ(Game.talent_points(), 0);
    // set_flag runs the check, which finishes the quest at once. At level 1 there are no points
    // from levels, so the total of 2 comes from the quest alone, and with nothing spent the free
    // points and the badge show the same 2.
    Game.set_flag("elder");   // the isles mark the felled elder tree
    ASSERT_EQ(sides_done.size(), 1u);
    EXPECT_EQ(sides_done[0], std::make_tuple(std::string("THE ELDER TREE"), 800, 2));
    EXPECT_EQ(Game.money, 800);
    EXPECT_EQ(Game.talent_total(), 2);
    EXPECT_EQ(Game.talent_points(), 2);
    EXPECT_EQ(Game.talent_badge(), 2);
}
