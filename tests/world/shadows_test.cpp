// Shadows and the light object: the sun by the hour, what each shadow level
// shows, shapes laid along the sun, and the shadow group.
#include "support/world_fixture.hpp"

#include <algorithm>
#include <cmath>

#include "world/player.hpp"
#include "world/shadow_group.hpp"

namespace {

// The lean says how far a shadow reaches for each pixel of height: negative x is to the left,
// positive y is down the screen. Its length is therefore the length of the shadow.
TEST(WorldSun, ShadowsFallLongLeftInTheMorningShortAtNoonAndLongRightInTheEvening) {
    const world_fx::Sun morning = world_fx::sun_at(7.0, 0.0);
    const world_fx::Sun noon = world_fx::sun_at(12.0, 0.0);
    const world_fx::Sun evening = world_fx::sun_at(17.0, 0.0);
    const world_fx::Sun night = world_fx::sun_at(23.0, 1.0);
    EXPECT_LT(morning.lean.x, -0.5);
    EXPECT_GT(evening.lean.x, 0.5);
    EXPECT_LT(noon.lean.length(), morning.lean.length());
    EXPECT_LT(noon.lean.length(), evening.lean.length());
    for (const auto& s : {morning, noon, evening}) {
        EXPECT_GT(s.lean.y, 0.0) << "toward the viewer, as the art is lit from the upper left";
        EXPECT_DOUBLE_EQ(s.day, 1.0);
    }
    EXPECT_DOUBLE_EQ(night.day, 0.0);
    EXPECT_LT(night.strength, noon.strength);
    EXPECT_GT(world_fx::shadow_alpha(2, noon, 0.0), world_fx::shadow_alpha(2, night, 0.0));
    EXPECT_GT(world_fx::shadow_alpha(2, noon, 0.0), world_fx::shadow_alpha(2, noon, 1.0)) << "clouds soften shadows";
    // Clear noon at level 2 is pinned to an exact value; the checks above only compare one opacity
    // with another.
    EXPECT_DOUBLE_EQ(world_fx::shadow_alpha(2, noon, 0.0), 0.5);
}

struct LevelCase {
    // Each flag says whether at least one enabled shadow of that kind is in the list. False
    // therefore means that none is.
    int preset;   // Gfx preset, or -1 for the shadow level alone at 0
    bool tree_cast, people_cast, box, ellipse, flat;
};

TEST_F(WorldTest, EachShadowLevelShowsItsOwnShadows) {
    make();
    const LevelCase cases[] = {
        {-1, false, false, false, true, true},
        {0, true, false, false, true, true},    // LOW: shadow 1
        {1, true, false, true, true, true},     // MEDIUM: shadow 2
        {2, true, true, true, true, true},      // HIGH: shadow 3
        {3, true, true, true, true, true},      // ULTRA: shadow 4
    };
    for (const LevelCase& k : cases) {
        SCOPED_TRACE(k.preset);
        if (k.preset < 0) {
            gfx->set_preset(0);
            // Comes after set_preset, which sets a shadow level of its own and would undo it.
            gfx->v["shadow"] = 0;
        } else {
            gfx->set_preset(k.preset);
        }
        step();
        bool tree_cast = false, people_cast = false, box = false, ellipse = false, flat = false;
        for (const auto& r : w->gx->shadow_list()) {
            ShadowNode* s = r.get();
            // The list holds references that may have gone null, and shadows that a level turns
            // off stay in it disabled.
            if (!s || !s->enabled) continue;
            if (auto* p = dynamic_cast<ProjectedShadow*>(s)) {
                Sprite2D* c = p->caster.get();
                if (c && c->texture && c->texture->name() == "tw_tree") tree_cast = true;
                // People are the player's sprite and any caster whose texture name starts with
                // npc_.
                if (c == w->player_sprite() || (c && c->texture && c->texture->name().rfind("npc_", 0) == 0))
                    people_cast = true;
            } else if (auto* q = dynamic_cast<ShadowShape*>(s)) {
                (q->kind == ShadowShape::Kind::Flat ? flat : box) = true;
            } else if (dynamic_cast<ShadowEllipse*>(s)) {
                ellipse = true;
            }
        }
        EXPECT_EQ(tree_cast, k.tree_cast);
        EXPECT_EQ(people_cast, k.people_cast);
        EXPECT_EQ(box, k.box);
        EXPECT_EQ(ellipse, k.ellipse);
        EXPECT_EQ(flat, k.flat);
        // Only HIGH and ULTRA have the composite; for the rows -1, 0 and 1 it must be null.
        EXPECT_EQ(w->shadows->composite != nullptr, k.preset >= 2) << "soft edges from HIGH";
    }
}

TEST_F(WorldTest, AtTheLowLevelShadowsKeepOneLeanAndFromMediumTheyFollowTheSun) {
    make();
    gfx->set_preset(0);
    Game.clock_h = 7.0;
    step();
    // A copy, since the next step may write a new lean into the same place.
    const eng::Vec2 low_morning = w->gx->sun.lean;
    Game.clock_h = 17.0;
    step();
    EXPECT_EQ(w->gx->sun.lean, low_morning);
    EXPECT_EQ(low_morning, world_fx::FIXED_LEAN);
    gfx->set_preset(1);
    Game.clock_h = 7.0;
    step();
    const eng::Vec2 m = w->gx->sun.lean;
    Game.clock_h = 17.0;
    step();
    EXPECT_LT(m.x, 0);
    EXPECT_GT(w->gx->sun.lean.x, 0);
    // The projected shadows take the lean.
    for (const auto& r : w->gx->shadow_list())
        if (auto* p = dynamic_cast<ProjectedShadow*>(r.get()))
            if (p->enabled) {
                EXPECT_EQ(p->lean, w->gx->sun.lean);
            }
}

TEST_F(WorldTest, ABoxShadowIsTheHullOfItsFootprintAndTheFootprintMovedByItsHeight) {
    make([](TestWorld& t) { t.empty = true; });
    gfx->set_preset(1);
    Game.clock_h = 17.0;
    // A footprint 40 by 10 px, 20 px high. In the evening the raised copy moves right and down: a
    // lean of (0.5, 0.25) would take the corner (140, 110) to (150, 115). The hull drops that
    // footprint corner, which then lies inside, and keeps (100, 100).
    ShadowShape* box = w->add_shadow_box({{100, 100}, {140, 100}, {140, 110}, {100, 110}}, 20);
    step();
    const eng::Vec2 lean = w->gx->sun.lean;
    ASSERT_GE(box->poly.size(), 4u);
    auto has = [&](eng::Vec2 p) {
        // Compared by distance, as the raised corners come out of floating-point sums.
        return std::any_of(box->poly.begin(), box->poly.end(), [&](eng::Vec2 q) { return (q - p).length() < 1e-9; });
    };
    EXPECT_TRUE(has(eng::Vec2{140, 110} + lean * 20)) << "the far raised corner";
    EXPECT_TRUE(has({100, 100})) << "a footprint corner away from the sun's lean";
    // A solid follows the node it belongs to.
    auto* car = w->ysort->add_child<Node2D>("car");
    car->position = {300, 300};
    // The shape takes over the position of its owner, so its points are given around the car's
    // origin and not in world coordinates.
    ShadowShape* solid = w->gx->add_solid({{-10, 0, 0}, {10, 0, 0}, {0, -5, 12}}, 0, car);
    step();
    EXPECT_EQ(solid->position, (eng::Vec2{300, 300}));
    car->position = {320, 310};
    step();
    EXPECT_EQ(solid->position, (eng::Vec2{320, 310}));
    car->queue_free();
    // queue_free does not delete at once, so two steps leave time for the car to go and for its
    // shadow to notice. The shadow is only switched off, which is why solid can still be read.
    step();
    step();
    EXPECT_FALSE(solid->enabled) << "its owner gone, the shadow goes";
}

TEST_F(WorldTest, ShadowsOutsideTheViewAreNotDrawn) {
    make([](TestWorld& t) { t.empty = true; });
    gfx->set_preset(1);
    ShadowEllipse* near = w->add_shadow_ellipse(w->player->pos_f + eng::Vec2{20, 0}, 40, 3);
    ShadowEllipse* far = w->add_shadow_ellipse({790, 470}, 40, 3);
    // Standing near the top left keeps the view away from the far ellipse at (790, 470).
    w->player->place({100, 100});
    w->stand_anywhere = true;
    step();
    // Counts the grouped polygons whose first point lies 40 px right of the given world x on
    // screen. That point is the ellipse's right end: its centre plus the radius of 40. Only x is
    // compared, so the ellipses need different x positions.
    auto polys_at = [&](double x) {
        const eng::Canvas c = draw();
        int n = 0;
        for (const auto& d : c.commands())
            if (d.kind == eng::DrawKind::Polygon && d.group && !d.points.empty() &&
                std::fabs(d.xform.apply(d.points[0]).x - (d.view.apply({x, 0}).x + 40)) < 1e-6)
                ++n;
        return n;
    };
    EXPECT_EQ(polys_at(near->position.x), 1);
    EXPECT_EQ(polys_at(far->position.x), 0);
}

TEST_F(WorldTest, ThePlayersShadowSitsBesideItAndGoesInWaterFilmsAndTheTour) {
    make();
    step();
    EXPECT_EQ(w->player_shadow->position, (w->player->position + eng::Vec2{3, 0}));
    EXPECT_TRUE(w->player_shadow->visible);
    w->player->place(test_world::POND);
    // Sinking takes time, so the body gets 30 frames in the pond before the shadow is checked, and
    // as many on land to come up again.
    step(DT, 30);
    EXPECT_GE(w->player->sink, 0.3);
    EXPECT_FALSE(w->player_shadow->visible);
    w->player->place(test_world::ISLE);
    step(DT, 30);
    EXPECT_TRUE(w->player_shadow->visible);
    Game.attract = true;
    step();
    EXPECT_FALSE(w->player_shadow->visible);
}

TEST_F(WorldTest, EveryShadowIsDrawnIntoOneGroupLaidOverOnce) {
    make();
    // One preset without soft edges and one with them, since the group is laid over with a shader
    // only in the second case.
    for (int preset : {1, 3}) {
        SCOPED_TRACE(preset);
        gfx->set_preset(preset);
        step();
        eng::Canvas c = draw();
        // The pointers lead into the canvas c, so they are good only within this turn of the loop.
        std::vector<const eng::DrawCmd*> groups;
        for (const auto& d : c.commands())
            if (d.kind == eng::DrawKind::Group) groups.push_back(&d);
        ASSERT_EQ(groups.size(), 1u) << "one shadow picture a frame";
        const eng::DrawCmd& g = *groups[0];
        EXPECT_EQ(g.layer, world_base::LAYER_WORLD);
        // Opacity is applied once, to the finished picture. At 0.5 for each shape, two overlapping
        // shadows would darken the ground by 0.75 instead of 0.5.
        EXPECT_NEAR(g.color.a, w->shadows->alpha, 1e-6) << "laid over at the group's opacity";
        EXPECT_EQ(g.shader != nullptr, preset >= 2) << "soft edges from HIGH";
        int n = 0;
        for (const auto& d : c.commands()) {
            // Shapes and the command that lays them over share the same group value, so the
            // command itself has to be left out.
            if (d.group != g.group || d.kind == eng::DrawKind::Group) continue;
            ++n;
            // Opaque silhouettes in one tint: where two overlap, the picture
            // holds one shadow, never two.
            EXPECT_EQ(d.shader, w->gx->caster_mat);
            EXPECT_NEAR(d.color.r, w->shadows->tint.r, 1e-6);
            EXPECT_NEAR(d.color.a, 1.0, 1e-6);
        }
        // Without a lower limit, an empty group would pass all the checks in the loop.
        EXPECT_GT(n, 20);
    }
}

}  // namespace
