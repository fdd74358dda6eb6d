// The city's depot, shop, deed, contract, last choice and finale, and its
// street life, driven through the use key and the frame on the baked city.
#include <gtest/gtest.h>

#include "scenes/port_fixture.hpp"
#include "story/story_log.hpp"
#include "support/temp_dir.hpp"

namespace {

using eng::Vec2;

class TradeTest : public PortTest {
public:
    void SetUp() override {
        PortTest::SetUp();
        Game.goal = 12;
        ASSERT_TRUE(start());
        frames(2);
    }
    // The use key at the depot (or the shop), past any input block.
    void use_depot() {
        wait_block();
        stand(at_depot());
        frame();
        use();
    }
    void use_shop() {
        wait_block();
        stand(at_shop());
        frame();
        use();
    }
    // Frames until the sale run ends (at most n).
    void sell_out(int n = 600) {
        for (int i = 0; i < n && city->_selling; ++i) frame();
    }
};

TEST_F(TradeTest, ASaleRunSellsFromTheBagsEndOneEvery200msAndSaves) {
    Game.basket = {"ffb", "seed", "log", "ffb"};
    const int saves = Game.save_requests;
    use_depot();
    ASSERT_TRUE(city->_selling);
    frame();
    EXPECT_TRUE(city->player->frozen);
    // The first after 0.1 s, the next 0.2 s later: the last ffb, then the log.
    frames(5);
    EXPECT_EQ(Game.basket.size(), 3u);
    EXPECT_EQ(Game.basket.back(), "log");
    frames(13);
    EXPECT_EQ(Game.basket.back(), "seed");
    sell_out();
    EXPECT_FALSE(city->_selling);
    EXPECT_EQ(Game.basket, std::vector<std::string>{"seed"});
    EXPECT_GT(Game.save_requests, saves);
    EXPECT_EQ(audio.count("coin"), 3);
    // The first run of the game is followed by BU WULAN's talk.
    frame();
    EXPECT_TRUE(Game.has_flag("sari"));
    EXPECT_EQ(city->hud->menu, "talk");
}

TEST_F(TradeTest, ARunEndsWhenASaleTakesNothingFromTheBag) {
    // A bag that puts every sold bunch straight back: the run must not
    // freeze the player for good.
    Game.basket = {"ffb"};
    eng::Connection c = Game.basket_changed.connect([] {
        if (Game.basket.empty()) Game.basket.push_back("ffb");
    });
    use_depot();
    ASSERT_TRUE(city->_selling);
    frames(30);
    EXPECT_FALSE(city->_selling);
    close_talk();   // the first sale's talk
    frame();
    EXPECT_FALSE(city->player->frozen);
    EXPECT_TRUE(logged_has("Penjualan tidak mengambil barang"));
    c.disconnect();
}

TEST_F(TradeTest, ARunBegunBeforeClosingGoesOnPastIt) {
    Game.clock_h = 17.99;
    Game.basket = std::vector<std::string>(6, "ffb");
    use_depot();
    ASSERT_TRUE(city->_selling);
    Game.clock_h = 18.5;
    sell_out();
    EXPECT_TRUE(Game.basket.empty());
    // At 18:00 the use key is refused.
    Game.clock_h = 18.0;
    Game.basket = {"ffb"};
    city->hud->_set_menu("");
    use_depot();
    EXPECT_FALSE(city->_selling);
    EXPECT_GE(audio.count("deny"), 1);
}

TEST_F(TradeTest, AtGoal9TheFirstPressSellsAndTheSecondPaysTheDeed) {
    Game.goal = 9;
    Game.money = 2990;
    Game.basket = {"ffb", "ffb"};
    use_depot();
    ASSERT_TRUE(city->_selling);
    sell_out();
    frame();
    close_talk();   // the first sale's talk
    ASSERT_GE(Game.money, GameCore::DEED_PRICE);
    const int money = Game.money;
    use_depot();
    ASSERT_TRUE(says("deed_paid"));
    EXPECT_FALSE(Game.has_flag("deed"));
    close_talk();
    frame();
    EXPECT_TRUE(Game.has_flag("deed"));
    EXPECT_EQ(Game.money, money - GameCore::DEED_PRICE);
    EXPECT_EQ(city->hud->menu, "ending");
}

TEST_F(TradeTest, AShortPurseOrAPaidDeedGivesNoStarAndNoEndScreen) {
    Game.goal = 9;
    Game.money = 100;
    use_depot();
    EXPECT_TRUE(says("deed_short"));
    close_talk();
    EXPECT_EQ(Game.money, 100);
    EXPECT_FALSE(Game.has_flag("deed"));
    EXPECT_NE(city->hud->menu, "ending");
    // The deed already paid (the goal not yet moved on): pay_deed refuses,
    // so no star, no end screen and nothing taken.
    Game.money = 5000;
    Game.flags.insert("deed");
    Game.goal = 9;
    use_depot();
    const size_t parts = city->parts.size();
    close_talk();
    frames(2);
    EXPECT_EQ(Game.money, 5000);
    EXPECT_NE(city->hud->menu, "ending");
    EXPECT_LE(city->parts.size(), parts);
}

// The text drawn on the overlay layer this frame, glyph by glyph (runs
// joined with a bar).
std::string overlay_text(eng::SceneTree& tree) {
    eng::Canvas c;
    tree.draw(c);
    std::string out;
    double last_y = -1e9;
    for (const auto& d : c.commands()) {
        if (d.kind != eng::DrawKind::Glyph || d.layer != world_base::LAYER_OVER || !d.texture ||
            d.texture->name().find("font_fill") == std::string::npos)
            continue;
        if (d.rect.pos.y != last_y) out += "|";
        last_y = d.rect.pos.y;
        out += char(d.glyph);
    }
    return out;
}

TEST_F(TradeTest, TheDepotPromptSaysWhatTheUseKeyWillDo) {
    struct Case {
        int goal;
        std::vector<std::string> bag;
        int money;
        double hour;
        const char* shows;
        const char* not_shown;
    } cases[] = {
        {12, {"ffb"}, 0, 12, "SELL", "PAY THE DEED"},
        {12, {}, 0, 12, "TALK", "SELL"},
        {9, {}, 100, 12, "PAY THE DEED", "SELL"},
        {9, {"ffb"}, 5000, 12, "SELL", "PAY THE DEED"},
        {10, {"ffb"}, 0, 12, "TALK", "SELL"},   // locked by level: TALK all the same
        {GameCore::G_LAST, {"log"}, 0, 12, "TALK", "SELL"},
        {12, {"ffb"}, 0, 18.5, "DEPOT OPENS 06:00", "SELL"},
    };
    stand(at_depot());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.goal) + " at " + std::to_string(c.hour));
        Game.goal = c.goal;
        Game.basket = c.bag;
        Game.money = c.money;
        Game.clock_h = c.hour;
        frames(2);
        const std::string t = overlay_text(*tree);
        EXPECT_NE(t.find(c.shows), std::string::npos) << t;
        EXPECT_EQ(t.find(c.not_shown), std::string::npos) << t;
    }
    // The market line from goal 10, and the CLOSED sign when the depot is shut.
    Game.goal = 10;
    Game.clock_h = 12;
    frames(2);
    EXPECT_NE(overlay_text(*tree).find("KELABU PAYS 25 PERCENT MORE"), std::string::npos);
    Game.goal = 5;
    frames(2);
    EXPECT_EQ(overlay_text(*tree).find("KELABU PAYS"), std::string::npos);
    Game.clock_h = 19;
    frames(2);
    EXPECT_NE(overlay_text(*tree).find("CLOSED"), std::string::npos);
}

TEST_F(TradeTest, ItemsLaidDownAtTheDepotArePickedUpBeforeTheDepotSells) {
    Game.basket = {"ffb"};
    stand(at_depot());
    frame();
    city->drop_items({"log"});
    frames(60);
    ASSERT_EQ(city->drops.size(), 1u);
    ASSERT_FALSE(city->_held_near().empty());
    use();
    EXPECT_FALSE(city->_selling);
    frames(60);
    EXPECT_TRUE(city->drops.empty());
    EXPECT_NE(std::find(Game.basket.begin(), Game.basket.end(), "log"), Game.basket.end());
    wait_block();
    use();
    EXPECT_TRUE(city->_selling);
}

TEST_F(TradeTest, TheContractWaitsForTheLevelWhileTheDepotStillBuys) {
    Game.goal = 10;
    ASSERT_GT(Game.goal_locked(), 0);
    Game.basket = {"log"};
    use_depot();
    EXPECT_TRUE(city->_selling);
    sell_out();
    frame();
    close_talk();
    use_depot();
    EXPECT_TRUE(says("sari_empty"));
    close_talk();
    EXPECT_FALSE(Game.has_flag("contract"));
    // Once the level is reached the contract comes before any sale.
    Game.stats["picked"] = 24;
    Game.basket = {"log"};
    use_depot();
    EXPECT_FALSE(city->_selling);
    EXPECT_TRUE(says("contract"));
    close_talk();
    EXPECT_TRUE(Game.has_flag("contract"));
}

TEST_F(TradeTest, SellingTheLandPays8000OnceAndNeverCountsAsEarned) {
    Game.goal = GameCore::G_LAST;
    Game.money = 10;
    const int earned = Game.stats.get("earned");
    city->_final_pick(0);
    EXPECT_EQ(Game.money, 8010);
    EXPECT_TRUE(Game.has_flag("sold"));
    EXPECT_EQ(Game.choice("final"), "gold");
    EXPECT_EQ(Game.stats.get("earned"), earned);
    EXPECT_EQ(Game.stats.get("ch_gold"), 1);
    // A second answer (a double click, a repeated dialog) pays nothing more.
    city->_final_pick(0);
    city->_final_pick(1);
    EXPECT_EQ(Game.money, 8010);
    EXPECT_EQ(Game.choice("final"), "gold");
    EXPECT_EQ(Game.stats.get("ch_gold"), 1);
}

TEST_F(TradeTest, TheFinaleQueuesItsFilmBeforeTheSaveThenPlaysIt) {
    TempDir data("city_finale");
    Game.set_user_dir(data.path + "/");
    Game.goal = GameCore::G_LAST;
    Game.stats["fplanted"] = 7;
    Game.stats.set_text("ending_k", "mati");   // stale: judged afresh
    city->_final_pick(0);
    close_talk();   // "final_sold", then the finale
    const std::string film = "end_" + Game.stats.text("ending_k");
    EXPECT_EQ(Game.stats.text("ending_k"), "gemilang");
    // Recorded in the endings record of the profile.
    EXPECT_EQ(StoryLog::_read_record(), std::vector<std::string>{"gemilang"});
    EXPECT_TRUE(Game.has_flag("ended"));
    EXPECT_TRUE(Game.has_flag("left"));
    EXPECT_EQ(Game.stats.get("fplanted_end"), 7);
    EXPECT_GT(Game.goal, GameCore::G_LAST);
    // Queued, then saved, then played on the next frame.
    ASSERT_NE(std::find(films.log.begin(), films.log.end(), "queue:" + film), films.log.end());
    EXPECT_GT(Game.save_requests, films.saves_at_queue);
    frame();
    ASSERT_EQ(films.started, std::vector<std::string>{film});
    // Its end opens the final report through the film player's own step.
    EXPECT_TRUE(films.done);
    Game.set_user_dir("");
}

TEST_F(TradeTest, TheFinalesSaveListsTheFilmAsPending) {
    const int last = Game.save_requests;
    Game.goal = GameCore::G_LAST;
    city->_finale();
    ASSERT_GT(Game.save_requests, last);
    // The film was queued during the finale, before its save.
    ASSERT_FALSE(films.pending.empty());
    EXPECT_GT(Game.save_requests, films.saves_at_queue);
    EXPECT_GE(films.saves_at_queue, last);
    EXPECT_EQ(films.pending.front().rfind("end_", 0), 0u);
    EXPECT_TRUE(films.started.empty());
    frame();
    ASSERT_EQ(films.started.size(), 1u);
    EXPECT_EQ(films.started[0], films.pending.front());
}

TEST_F(TradeTest, TheLastMeetingAfterASeizureGoesStraightToTheFinale) {
    Game.goal = GameCore::G_LAST;
    Game.flags.insert("seized");
    use_depot();
    EXPECT_TRUE(says("sari_last_seized"));
    close_talk();
    frame();
    // No offer: the finale ran.
    EXPECT_NE(city->hud->menu, "ask");
    EXPECT_TRUE(Game.has_flag("ended"));
    EXPECT_EQ(Game.stats.text("ending_k"), "gemilang");
}

TEST_F(TradeTest, TheLastMeetingOffersTheChoiceAndAnEarlierChoiceIsKept) {
    Game.goal = GameCore::G_LAST;
    use_depot();
    close_talk();
    frame();
    ASSERT_EQ(city->hud->menu, "ask");
    ASSERT_EQ(city->hud->choice._ask.opts.size(), 2u);
    EXPECT_EQ(city->hud->choice._ask.opts[0].title, "SELL THE LAND");
    EXPECT_EQ(city->hud->choice._ask.opts[1].title, "KEEP THE LAND");
    city->hud->_ask_pick(1);
    EXPECT_EQ(Game.choice("final"), "green");
    EXPECT_FALSE(Game.has_flag("sold"));
}

TEST_F(TradeTest, TheFirstShopVisitMendsTheBladeThenOpensTheShop) {
    Game.tool_dur = 3;
    use_shop();
    ASSERT_EQ(city->hud->menu, "talk");
    EXPECT_TRUE(says("jaya_first"));
    close_talk();
    frame();
    EXPECT_EQ(Game.tool_dur, Game.tool().dur);
    EXPECT_TRUE(Game.has_flag("jaya"));
    EXPECT_EQ(city->hud->menu, "shop");
    // Later visits open the shop at once; closed at 20:00.
    city->hud->_set_menu("");
    use_shop();
    EXPECT_EQ(city->hud->menu, "shop");
    city->hud->_set_menu("");
    Game.clock_h = 20.0;
    const int deny = audio.count("deny");
    use_shop();
    EXPECT_EQ(city->hud->menu, "");
    EXPECT_EQ(audio.count("deny"), deny + 1);
}

TEST_F(TradeTest, AClosedDialogDoesNotStartTheDepotAgainInTheSameMoment) {
    Game.basket = {};
    use_depot();
    ASSERT_EQ(city->hud->menu, "talk");
    close_talk();
    Game.basket = {"ffb"};
    use();   // within the input block
    EXPECT_FALSE(city->_selling);
}

// ---------------------------------------------------------------------------
// Street life
// ---------------------------------------------------------------------------

TEST_F(TradeTest, ACarStopsDeadBeforeAPlayerInItsLane) {
    PortScene::Car& car = city->cars[0];
    car.ti = 8;
    car.v = PortScene::CAR_SPEED;
    stand(city->t2s(11.2, car.tj));
    frames(60);
    EXPECT_GT(car.ti, 8.0);
    EXPECT_LE(car.ti, 11.2 - 1.3 + 1e-9);
    EXPECT_EQ(car.v, 0.0);
    // A player standing inside the footprint can still walk out.
    stand(city->t2s(car.ti, car.tj));
    EXPECT_TRUE(city->can_stand(city->t2s(car.ti, car.tj + 0.8)));
}

TEST_F(TradeTest, ACarBrakesBehindAnotherOfItsDirectionAndGoesOnOnceTheGapOpens) {
    stand(city->spawn_pt);
    PortScene::Car& a = city->cars[0];
    PortScene::Car& b = city->cars[1];
    a.ti = 10;
    b.ti = 12;
    b.v = 0;
    // b cannot leave while it is held: a brakes to a stop behind it.
    for (int i = 0; i < 60; ++i) {
        b.ti = 12;
        b.v = 0;
        frame();
    }
    EXPECT_EQ(a.v, 0.0);
    EXPECT_LT(a.ti, 12.0);
    const double waited = a.ti;
    frames(90);
    EXPECT_GT(a.ti, waited);
}

TEST_F(TradeTest, CarsWrapRoundAtTheStreetsEnds) {
    stand(city->spawn_pt);
    city->cars[0].ti = 40.99;
    city->cars[2].ti = -8.99;
    frames(3);
    EXPECT_LT(city->cars[0].ti, -8.5);
    EXPECT_GT(city->cars[2].ti, 40.5);
    // Coming back in on open road, they fade in instead of popping up.
    EXPECT_LT(city->cars[0].node->modulate.a, 0.3f);
    frames(60);
    EXPECT_FLOAT_EQ(city->cars[0].node->modulate.a, 1.0f);
}

TEST_F(TradeTest, AMovingPlayerWhoBrushesACarGetsOneHonkEvery3Seconds) {
    PortScene::Car& car = city->cars[2];
    stand(city->t2s(car.ti - 0.5, car.tj + 0.3));
    const int before = audio.count("thud");
    // Walking on the spot beside it for two seconds: one honk.
    in.parse_input_event(eng::InputEvent::make_action("move_down", true));
    for (int i = 0; i < 120; ++i) {
        stand(city->t2s(car.ti - 0.5, car.tj + 0.3));
        frame();
    }
    EXPECT_EQ(audio.count("thud") - before, 1);
    // Past the 3 s the next brush honks again.
    for (int i = 0; i < 70; ++i) {
        stand(city->t2s(car.ti - 0.5, car.tj + 0.3));
        frame();
    }
    in.parse_input_event(eng::InputEvent::make_action("move_down", false));
    EXPECT_EQ(audio.count("thud") - before, 2);
}

TEST_F(TradeTest, AWalkerBlockedForMoreThan1_6SecondsTurnsBack) {
    PortScene::Walker& w = city->walkers[3];   // the main street's north walk
    w.ti = 12;
    w.dir = 1;
    stand(city->t2s(13.2, w.tj));
    frames(30);
    EXPECT_EQ(w.dir, 1);
    EXPECT_GT(w.wt, 0.0);
    frames(90);
    EXPECT_EQ(w.dir, -1);
}

TEST_F(TradeTest, ByNightOrInRainWalkersAndIdlersGoHome) {
    stand(city->spawn_pt);
    Game.clock_h = 21.0;
    frames(90);
    for (const auto& w : city->walkers) EXPECT_FALSE(w.node->visible);
    for (Node2D* n : city->idlers) EXPECT_FALSE(n->visible);
    Game.clock_h = 9.0;
    frames(90);
    for (const auto& w : city->walkers) EXPECT_TRUE(w.node->visible);
    // Heavy rain sends them home by day too; a drizzle does not.
    Game._rain_k = 0.2;
    ASSERT_LT(Game.env().rain, 0.25);
    frames(90);
    for (const auto& w : city->walkers) EXPECT_TRUE(w.node->visible);
    Game._rain_k = 0.6;
    ASSERT_GE(Game.env().rain, 0.25);
    frames(90);
    for (const auto& w : city->walkers) EXPECT_FALSE(w.node->visible);
    for (Node2D* n : city->idlers) EXPECT_FALSE(n->visible);
    // The clerk keeps the depot's hours, rain or not.
    EXPECT_TRUE(city->clerk->visible);
}

TEST_F(TradeTest, BehindTheFrontScreensOnlyTheTreesAndCarsMove) {
    stand(city->spawn_pt);
    Game.basket = {"ffb"};
    Game.attract = true;
    const double walker = city->walkers[0].ti, car = city->cars[0].ti;
    in.parse_input_event(eng::InputEvent::make_action("move_up", true));
    frames(30);
    in.parse_input_event(eng::InputEvent::make_action("move_up", false));
    EXPECT_TRUE(city->player->frozen);
    EXPECT_EQ(city->player->pos_f, city->spawn_pt);
    EXPECT_EQ(city->walkers[0].ti, walker);
    EXPECT_NE(city->cars[0].ti, car);
    // No prompts, no guide and no use key while the tour runs.
    use();
    EXPECT_FALSE(Game._busy);
    Game.attract = false;
    frames(2);
    EXPECT_FALSE(city->player->frozen);
}

TEST_F(TradeTest, StreetTreesCycleWithinTheirSheetsFrames) {
    for (int i = 0; i < 100; ++i) {
        frame(0.05);
        for (const auto& t : city->ptrees) {
            EXPECT_GE(t.spr->frame, 0);
            EXPECT_LT(t.spr->frame, std::min(4, t.spr->hframes));
        }
    }
}

}  // namespace

// The coach sends a new player to the scale, where the goods land: beside its
// platform the depot answers as at the clerk's counter, shut or open.
TEST_F(TradeTest, BesideTheScaleTheDepotAnswersAsAtItsCounter) {
    // Standable points around the scale's platform, away from the clerk's counter.
    std::vector<Vec2> beside;
    const port::Box& box = port::FEET[PortScene::SCALE_FOOT];
    for (double ti = box.ti0 - 0.6; ti <= box.ti1 + 0.6; ti += 0.1)
        for (double tj : {box.tj0 - 0.5, box.tj1 + 0.5}) {
            const Vec2 p = city->t2s(ti, tj);
            if (city->can_stand(p) && PortScene::_iso_dist(p, city->sell_pt) >= PortScene::DEPOT_NEAR) beside.push_back(p);
        }
    for (double tj = box.tj0; tj <= box.tj1; tj += 0.1) {
        const Vec2 p = city->t2s(box.ti0 - 0.5, tj);
        if (city->can_stand(p) && PortScene::_iso_dist(p, city->sell_pt) >= PortScene::DEPOT_NEAR) beside.push_back(p);
    }
    ASSERT_GE(beside.size(), 10u);
    Game.goal = 2;
    Game.basket = {"ffb", "ffb", "ffb"};
    // After hours: the opening time over the player, and "deny".
    Game.clock_h = 20.5;
    for (Vec2 p : beside) {
        stand(p);
        frames(2);
        EXPECT_NE(overlay_text(*tree).find("DEPOT OPENS 06:00"), std::string::npos) << p.x << "," << p.y;
    }
    stand(beside.front());
    wait_block();
    const int deny = audio.count("deny");
    use();
    EXPECT_EQ(audio.count("deny"), deny + 1);
    EXPECT_FALSE(city->_selling);
    // Open: the prompt offers the sale, and the use key sells.
    Game.clock_h = 9.0;
    frames(2);
    EXPECT_NE(overlay_text(*tree).find("SELL"), std::string::npos);
    EXPECT_EQ(overlay_text(*tree).find("DEPOT OPENS"), std::string::npos);
    wait_block();
    use();
    EXPECT_TRUE(city->_selling);
    sell_out();
    EXPECT_EQ(Game.count_units("ffb"), 0);
    // Well away from both, nothing.
    stand(at_shop());
    Game.clock_h = 20.5;
    frames(2);
    EXPECT_EQ(overlay_text(*tree).find("DEPOT OPENS"), std::string::npos);
}
