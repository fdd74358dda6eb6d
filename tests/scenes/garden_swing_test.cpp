// Swing resolution on the isles: reach and arc, chopping, harvest, felling,
// wear, drops and the save after them.
#include <cmath>

#include "scenes/garden_fixture.hpp"
#include "world/sprite2d.hpp"

namespace {

// Far out at sea, where no other tree and no hen stands.
constexpr eng::Vec2 SEA{120, 1780};

}  // namespace

// Checks what a swing does to trees, palms and hens by calling the scene's hit handler directly
// with an origin and an aim. SetUp builds the scene and then puts in a full level 0 blade, so wear
// can be read as the drop from TOOLS[0].dur. Most tests fetch a tree through lone, which moves it
// out to sea, set its state, swing from its left with aim 0, and read back the tree record and the
// ground items, stats and save requests in Game. Blade, talents and the player's combo step also
// decide the result, so they must be set before the swing.
class GardenSwing : public GardenTest {
public:
    void SetUp() override {
        GardenTest::SetUp();
        make();
        Game.tool_lv = 0;
        Game.tool_dur = GameCore::TOOLS[0].dur;
    }
    // A tree of kind v moved out to sea at p.
    TreeRecord& lone(int v, eng::Vec2 p = SEA, bool wana = false) {
        // The search wants x above 200 and SEA lies at x 120, so a tree already moved out is
        // passed over and a second call with the same v gives another tree.
        TreeRecord* t = find([&](const TreeRecord& r) { return r.v == v && r.wana == wana && r.pos.x > 200 && !r.felled; });
        EXPECT_TRUE(t);
        t->pos = p;
        // The record and its scene node hold separate positions, so both have to move.
        t->node->position = p;
        // Harvest and felling stats are keyed by isle, so this fixes the h_LINDUNG and f_LINDUNG
        // keys read below, wherever the tree first stood.
        t->isle = wana ? "RIMBA" : "LINDUNG";
        return *t;
    }
    void swing(eng::Vec2 origin, double aim) { g->_on_swing_hit(origin, aim); }
    int dur() const { return Game.tool_dur; }
};

TEST_F(GardenSwing, ReachAndArcOfOneSwing) {
    TreeRecord& t = lone(4);
    const eng::Vec2 foot = t.pos + eng::Vec2(0, -2);
    struct Case {
        eng::Vec2 origin;
        double aim;
        bool hit;
        const char* why;
    };
    // Arc and range come from the scene, so the edge cases follow the current tuning. Only the
    // fixed distances, such as 30 px inside the range and 48 px outside it, tie the test to
    // particular values.
    const double arc = g->swing_arc();
    const double r = g->swing_range();
    for (const Case& c : {Case{foot - eng::Vec2(r, 0), 0.0, true, "exactly at the range"},
                          Case{foot - eng::Vec2(r + 0.5, 0), 0.0, false, "just beyond"},
                          Case{foot - eng::Vec2(30, 0), arc, true, "exactly at the arc's edge"},
                          Case{foot - eng::Vec2(30, 0), arc + 0.02, false, "just outside the arc"},
                          Case{foot - eng::Vec2(10, 0), M_PI, true, "12 px or closer: any aim"},
                          Case{foot - eng::Vec2(0, 10), M_PI / 2, true, "vertical offset doubled: 20 px up"},
                          Case{foot - eng::Vec2(0, 24), M_PI / 2, false, "48 px by the ground rule"}}) {
        EXPECT_EQ(g->_reaches(c.origin, c.aim, foot), c.hit) << c.why;
    }
    // Hens: strictly inside, and no 12-px rule.
    EXPECT_FALSE(g->_reaches(foot - eng::Vec2(r, 0), 0.0, foot, false, true));
    EXPECT_FALSE(g->_reaches(foot - eng::Vec2(10, 0), M_PI, foot, false, true));
}

TEST_F(GardenSwing, TwoTreesInOneSwingAreBothChoppedAndWearFour) {
    TreeRecord& a = lone(4, SEA);
    TreeRecord& b = lone(4, SEA + eng::Vec2(0, 6));
    ASSERT_NE(&a, &b);
    const int before = dur();
    // One swing takes 1 of 6 hp from both trees. The wear of 4 is 2 for each tree chopped, not a
    // flat cost per swing.
    swing(SEA + eng::Vec2(-25, 0), 0.0);
    EXPECT_EQ(a.hp, 5);
    EXPECT_EQ(b.hp, 5);
    EXPECT_EQ(before - dur(), 4);
    EXPECT_GT(a.shake, 0.3);
    EXPECT_DOUBLE_EQ(a.hp_show, 2.5);
}

// At chop power 1 this kind needs three cuts. The count goes 1, 2, then back to 0 as slot 0
// empties and three bunches drop. The first two swings wear the blade but leave the ground and the
// save alone.
TEST_F(GardenSwing, APalmsRipeBunchNeedsItsKindsCutAndDropsItsBunches) {
    TreeRecord& p = lone(3);
    p.sl = {2, 2, 2};
    p.dead = false;
    const size_t ground = Game.ground.size();
    const int saves = Game.save_requests;
    const eng::Vec2 o = SEA + eng::Vec2(-20, 0);
    swing(o, 0.0);
    EXPECT_EQ(p.cut, 1);
    EXPECT_EQ(p.sl[0], 2);
    swing(o, 0.0);
    EXPECT_EQ(p.cut, 2);
    EXPECT_EQ(Game.ground.size(), ground);
    EXPECT_EQ(Game.save_requests, saves) << "nothing dropped, nothing saved";
    swing(o, 0.0);
    // Slot 0 first, one bunch worked per swing.
    EXPECT_EQ(p.cut, 0);
    EXPECT_EQ(p.sl, (std::array<int, 3>{0, 2, 2}));
    EXPECT_EQ(Game.ground.size(), ground + 3);
    EXPECT_EQ(Game.ground.back().id, "ffb");
    EXPECT_EQ(Game.stats.get("h_LINDUNG"), 3);
    EXPECT_GT(Game.save_requests, saves);
    ASSERT_EQ(Game.tree_states.count(p.key), 1u);
    EXPECT_EQ((*Game.tree_states[p.key].sl)[0], 0);
    // Three swings of one wear each.
    EXPECT_EQ(GameCore::TOOLS[0].dur - dur(), 3);
}

TEST_F(GardenSwing, APalmWithoutARipeBunchWearsNothing) {
    TreeRecord& p = lone(1);
    // No slot is at 2, the ripe state, so the swing neither counts as a cut nor costs durability.
    p.sl = {1, 0, 0};
    p.dead = false;
    swing(SEA + eng::Vec2(-20, 0), 0.0);
    EXPECT_EQ(dur(), GameCore::TOOLS[0].dur);
    EXPECT_EQ(p.cut, 0);
}

TEST_F(GardenSwing, MasterBladeFellsARoundTreeAndDropsThreeLogs) {
    Game.tool_lv = 2;
    Game.tool_dur = GameCore::TOOLS[2].dur;
    TreeRecord& t = lone(4);
    const size_t ground = Game.ground.size();
    const eng::Vec2 o = SEA + eng::Vec2(-20, 0);
    // The swing gets its origin as an argument, but the fall direction depends on where the player
    // stands, so he is put there too.
    put(o);
    // The level 2 blade takes 3 hp a swing: 6, 3, then felled.
    swing(o, 0.0);
    EXPECT_EQ(t.hp, 3);
    EXPECT_FALSE(t.felled);
    swing(o, 0.0);
    EXPECT_TRUE(t.felled);
    EXPECT_EQ(Game.ground.size(), ground + 3);
    for (size_t i = ground; i < Game.ground.size(); ++i) EXPECT_EQ(Game.ground[i].id, "log");
    // Falling away from the player: to the right.
    EXPECT_EQ(t.fall_side, 1);
    ASSERT_EQ(g->drops.size(), 3u);
    EXPECT_EQ(Game.stats.get("felled"), 1);
    EXPECT_EQ(Game.stats.get("f_LINDUNG"), 1);
    ASSERT_EQ(Game.tree_states.count(t.key), 1u);
    EXPECT_TRUE(Game.tree_states[t.key].stump);
    EXPECT_FALSE(t.occ->on);
    EXPECT_TRUE(t.stump->visible);
    // The fall runs, then the trunk is gone and the stump stays.
    step(45);
    EXPECT_FALSE(t.base->visible);
    EXPECT_TRUE(t.stump->visible);
    // A stump takes no more swings.
    const int d = dur();
    swing(o, 0.0);
    EXPECT_EQ(dur(), d);
}

TEST_F(GardenSwing, FellingOnTheForestIsleLeavesABareStumpForGood) {
    TreeRecord& t = lone(8, SEA, true);
    Game._dev_mode = false;
    // Stops as soon as the tree is down; the test asks only that two swings are enough.
    for (int i = 0; i < 2 && !t.felled; ++i) swing(SEA + eng::Vec2(-20, 0), 0.0);
    ASSERT_TRUE(t.felled);
    EXPECT_TRUE(t.bare);
    EXPECT_GE(t.regrow, Garden::NEVER_AT);
    EXPECT_EQ(Game.stats.get("wana"), 1);
    EXPECT_TRUE(Game.has_flag("wana_cut"));
    // The talk menu is looked for only after the scene has run on a little.
    step(2);
    EXPECT_EQ(g->hud->menu, "talk");
}

TEST_F(GardenSwing, ABurningTreeIsPutOutAndNothingElse) {
    TreeRecord& t = lone(4);
    t.burn = 12;
    // Remembered while burning, so the final lookup shows that putting the fire out also drops the
    // saved state.
    g->_remember_tree(t);
    const int saves = Game.save_requests;
    swing(SEA + eng::Vec2(-20, 0), 0.0);
    EXPECT_EQ(t.burn, 0);
    EXPECT_EQ(t.hp, t.hp_max);
    EXPECT_EQ(dur(), GameCore::TOOLS[0].dur);
    EXPECT_EQ(Game.save_requests, saves);
    EXPECT_EQ(Game.tree_states.count(t.key), 0u);
}

TEST_F(GardenSwing, ADeadPalmOnlyRustles) {
    TreeRecord& p = lone(2);
    // Ripe slots on purpose: being dead must win over having something to cut.
    p.sl = {2, 2, 2};
    p.dead = true;
    swing(SEA + eng::Vec2(-20, 0), 0.0);
    EXPECT_EQ(p.sl, (std::array<int, 3>{2, 2, 2}));
    EXPECT_EQ(dur(), GameCore::TOOLS[0].dur);
    ASSERT_FALSE(g->floats.empty());
    EXPECT_EQ(g->floats.back().text, "DEAD PALM");
}

TEST_F(GardenSwing, ABrokenBladeOnlyShowsTheRepairHint) {
    TreeRecord& t = lone(4);
    Game.tool_dur = 0;
    ASSERT_TRUE(Game.tool_broken());
    swing(SEA + eng::Vec2(-20, 0), 0.0);
    EXPECT_EQ(t.hp, t.hp_max);
    EXPECT_EQ(g->hud->hint, "@TOAST_TOOL REPAIR AT PAK DARMA");
    ASSERT_FALSE(g->floats.empty());
    EXPECT_EQ(g->floats.back().text, "NO BLADE");
}

TEST_F(GardenSwing, TheSwingThatBreaksTheBladeStillCountsAndThrowsIt) {
    TreeRecord& t = lone(4);
    // One point is less than the 2 a chop on this tree wears, yet the chop still takes its full 1
    // hp.
    Game.tool_dur = 1;
    swing(SEA + eng::Vec2(-20, 0), 0.0);
    EXPECT_EQ(t.hp, 5);
    EXPECT_TRUE(Game.tool_broken());
    ASSERT_EQ(g->_blades.size(), 1u);
    // Long enough for the thrown blade to run its course and be removed.
    step(60 * 5);
    EXPECT_TRUE(g->_blades.empty());
}

TEST_F(GardenSwing, SwingsScatterHensInReach) {
    ASSERT_FALSE(g->hens.empty());
    Hen& h = g->hens[0];
    // Origin 20 px to the left with aim 0 puts the hen straight ahead, inside the range.
    g->_on_swing_hit(h.pos - eng::Vec2(20, 0), 0.0);
    EXPECT_DOUBLE_EQ(h.panic, 1.6);
    EXPECT_DOUBLE_EQ(h.hop, 0.3);
}

TEST_F(GardenSwing, ASlamDoublesThePowerAndAddsTheFlowTalent) {
    TreeRecord& p = lone(3);
    p.sl = {2, 0, 0};
    p.dead = false;
    // Step 2 is the slam. It is set by hand, as no combo is played here.
    g->player->step = 2;
    swing(SEA + eng::Vec2(-20, 0), 0.0);
    EXPECT_EQ(p.cut, 2) << "iron blade, chop 1, doubled";
    TreeRecord& t = lone(4, SEA + eng::Vec2(0, 200));
    // Raised only after the palm was cut, so the first result shows the doubling alone. The next
    // slam does 1 x 2 + 1 = 3.
    Game.talent_lv["combo"] = 1;
    ASSERT_EQ(Game.tal("combo"), 1);
    swing(SEA + eng::Vec2(-20, 200), 0.0);
    EXPECT_EQ(t.hp, 6 - 3);
    // Off the slam, the talent adds nothing: the plain chop takes 1, from 3 to 2.
    g->player->step = 0;
    swing(SEA + eng::Vec2(-20, 200), 0.0);
    EXPECT_EQ(t.hp, 2);
}
