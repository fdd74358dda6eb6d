// The player body and the items on the ground inside a real world scene:
// the scene's standing tests reach the body, the scene's items come back
// when it starts, their nodes stand in the depth-sorted layer with their
// shadows, go when picked up, and the HUD reads the body's gauges.
#include <algorithm>

#include "world/shadow_ellipse.hpp"
#include "world/sprite2d.hpp"
#include "support/world_fixture.hpp"

namespace {

using eng::Vec2;

// The test world with the items updated every frame, as both world scenes do.
class DropWorld : public TestWorld {
public:
    void _process(double delta) override {
        TestWorld::_process(delta);
        if (!Game.attract) _update_drops(delta);
    }
};

class BodyInWorldTest : public WorldTest {
protected:
    DropWorld* dw = nullptr;
    void start() {
        dw = static_cast<DropWorld*>(tree->set_scene(std::make_unique<DropWorld>(), "test"));
        step();   // the deferred restore runs at the end of the first frame
    }
    static GroundItem rec(const std::string& id, const std::string& area, Vec2 at, bool hold) {
        GroundItem g;
        g.id = id;
        g.area = area;
        g.x = at.x;
        g.y = at.y;
        g.hold = hold;
        return g;
    }
    bool in_ysort(const eng::Node* n) const {
        for (const auto& c : dw->ysort->children())
            if (c.get() == n) return true;
        return false;
    }
};

TEST_F(BodyInWorldTest, TheScenesItemsComeBackAsNodesAndGoWhenPickedUp) {
    const Vec2 home = test_world::ISLE + Vec2{0, 20};
    Game.ground.push_back(rec("log", "test", home + Vec2{12, 0}, false));
    Game.ground.push_back(rec("ffb", "test", home + Vec2{-120, 40}, false));   // far off
    Game.ground.push_back(rec("hard", "port", home, false));                   // another scene's
    start();
    ASSERT_EQ(dw->drops.size(), 2u);
    EXPECT_EQ(&dw->drops, &dw->ground_items.drops);
    for (const DropState& d : dw->drops) {
        ASSERT_TRUE(d.node.get());
        EXPECT_TRUE(in_ysort(d.node.get()));
        EXPECT_EQ(d.node->position, Vec2(d.x, d.gy).round());
        ASSERT_TRUE(d.spr.get());
        EXPECT_EQ(d.spr->offset, Vec2(-8, -13));
        ASSERT_TRUE(d.sh.get());
        EXPECT_EQ(d.sh->parent(), dw->shadows);
        EXPECT_DOUBLE_EQ(d.sh->rx, 5.0);
    }
    // The log lies in reach: it flies into the bag, its nodes go, its record too.
    eng::NodeRef<Node2D> log_node = dw->drops[0].node;
    eng::NodeRef<ShadowEllipse> log_shadow = dw->drops[0].sh;
    step(DT, 30);
    EXPECT_EQ(Game.basket, std::vector<ItemId>{"log"});
    EXPECT_FALSE(log_node.get());
    EXPECT_FALSE(log_shadow.get());
    ASSERT_EQ(dw->drops.size(), 1u);
    EXPECT_EQ(dw->drops[0].id, "ffb");
    ASSERT_EQ(Game.ground.size(), 2u);
    EXPECT_EQ(Game.ground[0].id, "ffb");
}

TEST_F(BodyInWorldTest, ItemsFromTheBagLandRoundThePlayerOnStandableGround) {
    start();
    ASSERT_TRUE(dw->can_drop_items());
    dw->drop_items({"seed", "log"});
    ASSERT_EQ(dw->drops.size(), 2u);
    for (const GroundItem& g : Game.ground) {
        EXPECT_EQ(g.area, "test");
        EXPECT_TRUE(dw->can_stand({g.x, g.y}));
    }
    step(DT, 60);
    EXPECT_TRUE(Game.basket.empty());   // held until the player walks away
    std::vector<DropState*> near = dw->_held_near();
    EXPECT_EQ(near.size(), 2u);
    dw->_pick_held();
    step(DT, 20);
    EXPECT_EQ(Game.basket.size(), 2u);
    EXPECT_TRUE(dw->drops.empty());
}

TEST_F(BodyInWorldTest, TheBodyWalksByTheScenesRulesAndTheHudReadsItsGauges) {
    start();
    player* p = dw->player;
    ASSERT_TRUE(p);
    EXPECT_EQ(p->parent(), dw->ysort);
    EXPECT_EQ(dw->player_sprite(), p->sprite());
    // Walk right into the crate's blocking rows: the body slides round it
    // and no probe of it ever stands in them.
    const Vec2 from = TestWorld::CRATE_AT + Vec2{-20, 13};
    p->place(from);
    BodyInput in;
    in.move = {1, 0};
    for (int f = 0; f < 60; ++f) {
        p->tick_with(DT, in);
        for (Vec2 o : player::_BODY) EXPECT_TRUE(dw->can_stand(p->pos_f + o)) << f;
    }
    EXPECT_GT(p->pos_f.x, TestWorld::CRATE_AT.x + 20);
    EXPECT_GT(std::abs(p->pos_f.y - from.y), 2.0);
    EXPECT_EQ(p->position, dw->px_snap(p->pos_f));
    p->stamina = 40;
    const auto g = dw->player_gauge();
    ASSERT_TRUE(g.has_value());
    EXPECT_DOUBLE_EQ(g->stamina, 40);
    EXPECT_DOUBLE_EQ(g->dash_cost, Game.dash_stamina());
    // Into the pond: it wades.
    p->place(test_world::POND);
    for (int f = 0; f < 30; ++f) p->tick_with(DT, {});
    EXPECT_TRUE(p->in_water);
    EXPECT_DOUBLE_EQ(p->sink, 1.0);
}

}  // namespace
