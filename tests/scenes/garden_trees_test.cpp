// Trees and palms of the isles: keys, remembered states and their catch-up,
// old saves, ripening and regrowth.
#include <algorithm>

#include "scenes/garden_fixture.hpp"
#include "world/sprite2d.hpp"

namespace {

// Builds the stored state of a felled tree: regrow is what was left to wait when play time stood
// at clock. The slot, timer and fire fields stay unset, so a test that uses it exercises the
// felled side of a state alone.
TreeState stump(double regrow, double clock, bool charred = false, bool bare = false) {
    TreeState s;
    s.stump = true;
    s.regrow = regrow;
    s.clock = clock;
    s.charred = charred;
    s.bare = bare;
    return s;
}

// Kinds 1 to 3 carry the three fruit slots (sl, tm, fruit). The other kinds picked in these tests
// are forest trees, which are felled and regrow instead.
bool is_palm(const TreeRecord& t) { return t.v >= 1 && t.v <= 3; }

}  // namespace

// Saved states find their tree by this key, so the rounding must never change: 412.7 becomes 412,
// where rounding to nearest would give 413 and miss the tree.
TEST(GardenKeys, TreeKeysTruncateBothCoordinates) {
    EXPECT_EQ(Garden::_tree_key({412.7, 387.2}), "412_387");
    EXPECT_EQ(Garden::_tree_key({12, 5.99}), "12_5");
}

TEST_F(GardenTest, EveryStateFormComesBackFromGame) {
    // Find the trees first on a plain start.
    make();
    // A palm the land at its worst keeps dead (the land check at start-up
    // sets every palm's dead mark from the harm, so a saved mark holds only
    // where the land agrees).
    const TreeRecord* palm = find([](const TreeRecord& t) { return is_palm(t) && world_base::_hash(t.idx, 77) < 0.65; });
    const TreeRecord* forest = find([](const TreeRecord& t) { return t.v == 4 && !t.wana; });
    const TreeRecord* other = find([&](const TreeRecord& t) { return t.v == 6 && !t.wana; });
    ASSERT_TRUE(palm && forest && other);
    // The keys are copied out because the records belong to the garden dropped on the next line.
    // In the garden built afterwards the same trees can only be found by key.
    const TreeKey pk = palm->key, fk = forest->key, ok = other->key;
    tree->set_scene(nullptr);

    // The stump below is stored at clock 490, so it has ten seconds to catch up.
    Game.play_s = 500;
    TreeState ps;
    ps.sl = std::array<int, 3>{2, 1, 0};
    ps.tm = std::array<double, 3>{3.0, 7.5, 44.0};
    ps.dead = true;
    Game.tree_states[pk] = ps;
    Game.tree_states[fk] = stump(40, 490, true, false);
    TreeState burning;
    burning.burn = 99;   // clamped to 30
    burning.spread = -4;
    Game.tree_states[ok] = burning;
    Game.tree_states["1_1"] = stump(5, 0);   // no such tree: left as it is
    // Marks the states as filled in, so make() reads them; with false it would work the stumps out
    // from the old counters.
    Game.tree_states_ready = true;
    // Has to be set before make(), since the start-up land check decides the dead mark. The palm's
    // hash below 0.65 is what keeps it dead at this stage.
    Game.goal = 28;   // harm stage 4
    make();
    TreeRecord* p = find([&](const TreeRecord& t) { return t.key == pk; });
    TreeRecord* f = find([&](const TreeRecord& t) { return t.key == fk; });
    TreeRecord* o = find([&](const TreeRecord& t) { return t.key == ok; });
    ASSERT_TRUE(p && f && o);
    EXPECT_EQ(p->sl, (std::array<int, 3>{2, 1, 0}));
    EXPECT_EQ(p->tm, (std::array<double, 3>{3.0, 7.5, 44.0}));
    EXPECT_TRUE(p->dead);
    // The stump caught up the ten seconds of play since its clock.
    EXPECT_TRUE(f->felled);
    EXPECT_TRUE(f->charred);
    EXPECT_FALSE(f->bare);
    // 40 stored, less 500 - 490 seconds of play, leaves 30.
    EXPECT_DOUBLE_EQ(f->regrow, 30.0);
    // The stored clock moves up with the stored wait; left at 490, the next build would take the
    // same ten seconds off again.
    EXPECT_DOUBLE_EQ(Game.tree_states[fk].clock, 500.0);
    EXPECT_EQ(f->stump->modulate, eng::Color(0.34f, 0.3f, 0.32f, 1.0f));
    EXPECT_FALSE(f->base->visible);
    EXPECT_DOUBLE_EQ(o->burn, 30.0);
    EXPECT_DOUBLE_EQ(o->spread, 0.0);
    // The clamped value is written back to Game too, not just held in the live record.
    EXPECT_EQ(*Game.tree_states[ok].burn, 30.0);
    EXPECT_EQ(Game.tree_states.count("1_1"), 1u);
}

TEST_F(GardenTest, BrokenNumbersInAStoredStateCountAsMissing) {
    make();
    const TreeRecord* palm = find([](const TreeRecord& t) { return is_palm(t); });
    const TreeRecord* forest = find([](const TreeRecord& t) { return t.v == 4 && !t.wana; });
    ASSERT_TRUE(palm && forest);
    const TreeKey pk = palm->key, fk = forest->key;
    tree->set_scene(nullptr);
    Game.play_s = 100;
    TreeState ps;
    // Slot stages are clamped to 0..2: 9 becomes 2, -3 becomes 0, and 1 stays.
    ps.sl = std::array<int, 3>{9, -3, 1};
    // NaN and negative timers fall to 0. For infinity the test asks no more than a finite result.
    ps.tm = std::array<double, 3>{NAN, -5.0, INFINITY};
    Game.tree_states[pk] = ps;
    Game.tree_states[fk] = stump(NAN, NAN);
    Game.tree_states_ready = true;
    make();
    TreeRecord* p = find([&](const TreeRecord& t) { return t.key == pk; });
    TreeRecord* f = find([&](const TreeRecord& t) { return t.key == fk; });
    EXPECT_EQ(p->sl, (std::array<int, 3>{2, 0, 1}));
    EXPECT_DOUBLE_EQ(p->tm[0], 0.0);
    EXPECT_DOUBLE_EQ(p->tm[1], 0.0);
    EXPECT_TRUE(std::isfinite(p->tm[2]));
    // A stump without a usable regrowth never regrows.
    EXPECT_TRUE(f->felled);
    // A comparison with NaN is false, so this also fails if the NaN were carried through.
    EXPECT_GE(f->regrow, Garden::NEVER_AT);
}

TEST_F(GardenTest, AStumpCatchesUpTimeAwayAndWaitsForThePlayerToStepBack) {
    make();
    TreeRecord* t = find([](const TreeRecord& r) { return r.v == 4 && !r.wana; });
    ASSERT_TRUE(t);
    const TreeKey key = t->key;
    const eng::Vec2 foot = t->pos;
    t->felled = true;
    t->regrow = 40;
    // Stores the wait together with the play time, which the next build measures the absence from,
    // so it has to come before the scene goes.
    g->_remember_tree(*t);
    // Away for 50 s of play in the harbour city.
    tree->set_scene(nullptr);
    Game.play_s += 50;
    make();
    t = find([&](const TreeRecord& r) { return r.key == key; });
    ASSERT_TRUE(t && t->felled);
    // 40 less 50 stops at 0 instead of going negative. The tree is still felled here: building the
    // garden only catches up the wait, and standing up again is left to the steps, which check the
    // player's distance.
    EXPECT_DOUBLE_EQ(t->regrow, 0.0);
    put(foot + eng::Vec2(20, 0));
    step(3);
    EXPECT_TRUE(t->felled) << "the player stands within 30 px";
    // One pixel past the 30 px limit, with the wait already at 0, so distance is the only thing
    // that changed.
    put(foot + eng::Vec2(31, 0));
    step(2);
    EXPECT_FALSE(t->felled);
    EXPECT_EQ(t->hp, t->hp_max);
    EXPECT_EQ(Game.tree_states.count(key), 0u) << "a standing forest tree has no state";
}

// _remember_tree is called once, yet Game's timers must go on falling with the live ones in each
// later step, so that leaving the garden at any moment loses no ripening.
TEST_F(GardenTest, APalmsStoredTimersAreItsLiveOnes) {
    make();
    TreeRecord* p = find([](const TreeRecord& t) { return is_palm(t) && !t.dead; });
    ASSERT_TRUE(p);
    p->sl = {1, 1, 1};
    p->tm = {50, 60, 70};
    g->_remember_tree(*p);
    step(30);
    ASSERT_TRUE(Game.tree_states[p->key].tm);
    EXPECT_NEAR((*Game.tree_states[p->key].tm)[0], 50 - 30 * GardenTest::DT, 1e-6);
    // In rain twice as fast.
    Game.weather = "rain";
    step(30);
    // 30 dry steps take 30 DT and 30 rainy ones take 60 DT, which makes 90 DT in all.
    EXPECT_NEAR(p->tm[0], 50 - 90 * GardenTest::DT, 1e-6);
    EXPECT_NEAR((*Game.tree_states[p->key].tm)[0], p->tm[0], 1e-9);
}

TEST_F(GardenTest, AnUnripeSlotRipensAndShowsTheRipeBunch) {
    make();
    TreeRecord* p = find([](const TreeRecord& t) { return is_palm(t) && !t.dead; });
    ASSERT_TRUE(p);
    p->sl = {1, 0, 0};
    // The first timer runs out within the six steps below; the 500s keep the other two slots at
    // stage 0, so their bunches stay hidden.
    p->tm = {0.05, 500, 500};
    // The slots were set by hand, so the pictures must be refreshed by hand. The later change from
    // stage 1 to 2 has to refresh them by itself.
    g->_refresh_fruit(*p);
    EXPECT_EQ(p->fruit[0]->texture->name().find("_u") != std::string::npos, true);
    step(6);
    EXPECT_EQ(p->sl[0], 2);
    EXPECT_TRUE(p->fruit[0]->visible);
    EXPECT_NE(p->fruit[0]->texture->name().find("_r"), std::string::npos);
    EXPECT_FALSE(p->fruit[1]->visible);
    // The next stage's time: 80 to 115 s at harm stage 0 without the talent.
    EXPECT_GE(p->tm[0], Garden::RIPEN_MIN);
}

TEST_F(GardenTest, OldSaveForestStumpsComeFromTheCounters) {
    // wana 5, one planted palm, wana_back 1: the planted palm takes the
    // nearest RIMBA tree, and the next three become bare stumps.
    Game.tree_states_ready = false;
    Game.stats["wana"] = 5;
    Game.stats["planted"] = 1;
    Game.stats["wana_back"] = 1;
    make();
    ASSERT_GE(g->_wana_list.size(), 5u);
    ASSERT_EQ(Game.planted_at.size(), 1u);
    const TreeRecord& palm = g->trees[size_t(g->_wana_list[0])];
    EXPECT_EQ(Game.planted_at[0], palm.key);
    EXPECT_EQ(palm.v, 1);
    EXPECT_FALSE(palm.felled);
    // 5 felled, less 1 planted over and 1 grown back, leaves 3 stumps. Index 0 went to the palm,
    // so they take 1 to 3.
    for (size_t i = 1; i <= 3; ++i) {
        const TreeRecord& s = g->trees[size_t(g->_wana_list[i])];
        EXPECT_TRUE(s.felled) << i;
        EXPECT_TRUE(s.bare) << i;
        EXPECT_GE(s.regrow, Garden::NEVER_AT) << i;
        ASSERT_EQ(Game.tree_states.count(s.key), 1u);
        EXPECT_TRUE(Game.tree_states[s.key].bare);
    }
    EXPECT_FALSE(g->trees[size_t(g->_wana_list[4])].felled);
    // Set once the counters are converted, so a later build reads the stored states and does not
    // convert a second time.
    EXPECT_TRUE(Game.tree_states_ready);
}

TEST_F(GardenTest, OldSaveCountsBelowZeroOrPastTheListMakeWhatTheyCan) {
    Game.tree_states_ready = false;
    Game.stats["wana"] = 0;
    // 0 felled less 4 grown back is -4, which must count as no stumps.
    Game.stats["wana_back"] = 4;
    make();
    EXPECT_TRUE(Game.tree_states.empty());
    tree->set_scene(nullptr);
    // The first build left the states marked ready, so both the states and the mark are reset to
    // make the second build convert the counters again.
    Game.tree_states.clear();
    Game.tree_states_ready = false;
    Game.stats["wana"] = 100000;
    Game.stats["wana_back"] = 0;
    make();
    int stumps = 0;
    for (const TreeRecord& t : g->trees) stumps += t.felled;
    // The sum runs over all trees while the limit is the length of the RIMBA list, so a stump made
    // outside that list would show as well.
    EXPECT_EQ(size_t(stumps), g->_wana_list.size());
}

TEST_F(GardenTest, ForestPlotsBuildAsRoundTreesAndPlantedPalmsAsPalms) {
    make();
    const TreeRecord* a = find([](const TreeRecord& t) { return t.v == 8 && !t.wana; });
    const TreeRecord* b = find([](const TreeRecord& t) { return t.v == 6 && !t.wana; });
    ASSERT_TRUE(a && b);
    const TreeKey ak = a->key, bk = b->key;
    tree->set_scene(nullptr);
    // Both lists name trees by key and override the kind the layout gives: 8 builds as 4, and 6
    // builds as 1. That is why the trees are looked up by key below.
    Game.forest_plots.insert(ak);
    Game.planted_at.push_back(bk);
    Game.tree_states_ready = true;
    make();
    const TreeRecord* pa = find([&](const TreeRecord& t) { return t.key == ak; });
    const TreeRecord* pb = find([&](const TreeRecord& t) { return t.key == bk; });
    EXPECT_EQ(pa->v, 4);
    EXPECT_EQ(pa->hp_max, 6);
    EXPECT_EQ(pb->v, 1);
    // A palm has no hit points to chop through; it gets fruit slots instead.
    EXPECT_EQ(pb->hp_max, 0);
    EXPECT_TRUE(pb->fruit[0] != nullptr);
}

TEST_F(GardenTest, RegrowthByHarmAndIsle) {
    make();
    TreeRecord* round = find([](const TreeRecord& t) { return t.v == 4 && !t.wana; });
    TreeRecord* wana = find([](const TreeRecord& t) { return t.v == 4 && t.wana; });
    TreeRecord* banana = find([](const TreeRecord& t) { return t.v == 7 && t.wana; });
    ASSERT_TRUE(round && wana && banana);
    // goal sets the harm stage, and lo and hi bound the wait, ends included. A wait of 1e9 means
    // the tree never regrows.
    struct Case {
        int goal;
        TreeRecord* t;
        double lo, hi;
    };
    // A round tree waits 110 * 2.6 = 286 s times 0.9 to 1.2, so 257.4 to 343.2 s, and twice that
    // at stage 2. On RIMBA a round tree stays down even at stage 0, while a banana there comes
    // back after 128.7 to 171.6 s.
    for (const Case& c : {Case{0, round, 110 * 2.6 * 0.9, 110 * 2.6 * 1.2},
                          Case{15, round, 514.8, 686.4},   // harm stage 2 doubles
                          Case{0, wana, 1e9, 1e9}, Case{0, banana, 55 * 2.6 * 0.9, 55 * 2.6 * 1.2},
                          Case{30, round, 1e9, 1e9}}) {   // harm stage 4: nothing regrows
        Game.goal = c.goal;
        // The wait is drawn at random, so each case is drawn 40 times.
        for (int i = 0; i < 40; ++i) {
            const double r = g->_fell_regrow(*c.t);
            EXPECT_GE(r, c.lo - 1e-9) << c.goal << " " << c.t->v;
            EXPECT_LE(r, c.hi + 1e-9) << c.goal << " " << c.t->v;
        }
    }
    // Game.goal still holds the last case's 30, which confirms that case really ran at stage 4.
    EXPECT_EQ(Game.harm_stage(), 4);
}
