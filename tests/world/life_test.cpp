// Bursts, particles, floating texts, name tags, the guide path and ambient
// life.
#include "support/world_fixture.hpp"

#include <cmath>

#include "world/player.hpp"

namespace {

// Triggers one effect at a time in a test scene, runs time forward with step() and checks what the
// world then shows: particles, rising texts, name tags, greetings and struck props. Results are
// read in two ways, from the live lists reached through w and from the draw commands recorded by
// draw(), picked out by layer. Ambient life adds particles of its own, so cases that look at parts
// clear the list just before the trigger. The guide path case needs no scene, since smooth_guide
// works on plain points.
TEST_F(WorldTest, EveryBurstKindSpawnsItsParticlesOnItsLayerAndTheyDie) {
    make([](TestWorld& t) { t.empty = true; });
    struct Case { const char* kind; bool low; };
    // The flag says which layer the kind belongs on: true for the world layer, false for the glow
    // layer. The last entry is a name no burst has, and it must still give particles, on the glow
    // layer.
    const Case cases[] = {{"star", false}, {"dust", true},  {"pickup", false}, {"spark", false},
                          {"shock", true}, {"dashpuff", true}, {"coin", false}, {"no such kind", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.kind);
        w->parts.clear();
        w->burst(k.kind, {400, 240});
        ASSERT_FALSE(w->parts.empty());
        for (const Particle& p : w->parts) EXPECT_EQ(p.low, k.low);
        const eng::Canvas c = draw();
        const int layer = k.low ? world_base::LAYER_WORLD : world_base::LAYER_GLOW;
        EXPECT_FALSE(on_layer(c, layer).empty());
        // Four steps of 0.5 s make 2 s. A burst particle still alive would have t near 2.0, while
        // one born after the first step has at most 1.5, so the limit of 1.9 tells them apart.
        step(0.5, 4);
        // Ambient life puts its own rings on the sea meanwhile; the burst's are gone.
        for (const Particle& p : w->parts) EXPECT_LT(p.t, 1.9) << "gone by the end of its life";
    }
}

TEST_F(WorldTest, AGoalDoneBurstsStarsOverThePlayer) {
    make([](TestWorld& t) { t.empty = true; });
    step();
    w->parts.clear();
    // No step runs between the signal and the checks, so the stars are still at the point where
    // they were made, 20 px above the player.
    Game.goal_done.emit("A GOAL", 10);
    ASSERT_FALSE(w->parts.empty());
    for (const Particle& p : w->parts) {
        EXPECT_EQ(p.kind, "star");
        EXPECT_EQ(p.p, (w->player->position + eng::Vec2{0, -20}));
    }
}

TEST_F(WorldTest, TheParticleListHasACeiling) {
    make([](TestWorld& t) { t.empty = true; });
    Particle p;
    p.life = 100;
    // Tries 50 more than fit. The size must stop at the ceiling, and a further call must report
    // the refusal by returning false.
    for (size_t i = 0; i < world_base::MAX_PARTS + 50; ++i) w->add_particle(p);
    EXPECT_EQ(w->parts.size(), world_base::MAX_PARTS);
    EXPECT_FALSE(w->add_particle(p));
}

TEST_F(WorldTest, FloatingTextsRiseAndGoAfterNineTenthsOfASecond) {
    make([](TestWorld& t) { t.empty = true; });
    w->add_float({400, 200}, "+1", GameCore::GOLD);
    step(0.3);
    ASSERT_EQ(w->floats.size(), 1u);
    eng::Canvas c = draw();
    bool drawn = false;
    for (const auto* d : on_layer(c, world_base::LAYER_OVER))
        if (d->kind == eng::DrawKind::Glyph && d->glyph == U'+') drawn = true;
    EXPECT_TRUE(drawn);
    // The age is now 0.3 + 0.61 = 0.91 s, just past the limit. A sum of exactly 0.9 would leave
    // the result to rounding.
    step(0.61);
    EXPECT_TRUE(w->floats.empty());
}

// A scene that puts a name tag and a prompt where the test says.
class TagWorld : public TestWorld {
public:
    std::optional<eng::Vec2> prompt_at;
    eng::Vec2 tag_at;
    void draw_over(eng::Canvas& c) override {
        // The prompt goes first because drawing it records the boxes in _name_block that the name
        // has to keep clear of in the same frame.
        if (prompt_at) draw_key_prompt(c, *prompt_at, "talk");
        draw_name(c, tag_at, "MR Q");
    }
};

TEST_F(WorldTest, NameTagsShowNearThePlayerAndStepAsideForPrompts) {
    auto t = std::make_unique<TagWorld>();
    t->empty = true;
    auto* tw = static_cast<TagWorld*>(tree->set_scene(std::move(t), "tags"));
    // The fixture's helpers work on w, so it has to point at this scene, which was set without
    // make(). The tree owns the scene; both pointers only borrow it.
    w = tw;
    step();
    auto q_drawn = [&] {
        const eng::Canvas c = draw();
        for (const auto* d : on_layer(c, world_base::LAYER_OVER))
            if (d->kind == eng::DrawKind::Glyph && d->glyph == U'Q') return true;
        return false;
    };
    tw->tag_at = tw->player->pos_f + eng::Vec2{30, -30};
    EXPECT_TRUE(q_drawn());
    tw->tag_at = tw->player->pos_f + eng::Vec2{200, 0};
    EXPECT_FALSE(q_drawn()) << "far from the player";
    tw->tag_at = tw->player->pos_f + eng::Vec2{30, -30};
    // Only 4 px from the tag's own point, so the two would overlap if the tag stayed where it was.
    tw->prompt_at = tw->tag_at + eng::Vec2{0, 4};
    // A prompt stands there: the tag moves off it, above or below, rather than under it.
    EXPECT_TRUE(q_drawn());
    ASSERT_EQ(tw->placed_labels().size(), 1u);
    ASSERT_FALSE(tw->_name_block.empty());
    for (const eng::Rect2& b : tw->_name_block) EXPECT_FALSE(tw->placed_labels()[0].intersects(b));
    // This is the top of a label that nothing pushes aside, so any other value shows that the tag
    // gave way.
    EXPECT_NE(tw->placed_labels()[0].pos.y, std::floor(tw->tag_at.y) - 2) << "it moved";
}

TEST_F(WorldTest, SmoothingAGuidePathSkipsEveryCornerAClearLineCanCut) {
    const std::vector<eng::Vec2> path = {{0, 0}, {8, 0}, {16, 0}, {16, 8}, {16, 16}, {24, 16}};
    // Everything clear: straight from the start to the end.
    auto all = world_base::smooth_guide(path, [](eng::Vec2, eng::Vec2) { return true; });
    EXPECT_EQ(all, (std::vector<eng::Vec2>{{0, 0}, {24, 16}}));
    // A wall below the first leg: lines that dip under y 0 before x 16 are not clear.
    auto walled = world_base::smooth_guide(path, [](eng::Vec2 a, eng::Vec2 b) {
        // From (0, 0) the line to (16, 8) is refused, as 0 < 16, 8 > 0 and 16 > 8. Lines starting
        // at (16, 0) all pass. That corner therefore has to stay, and the shortest result is (0,
        // 0), (16, 0), (24, 16).
        return !(a.x < 16 && b.y > 0 && b.x > 8);
    });
    ASSERT_GE(walled.size(), 3u);
    EXPECT_EQ(walled.front(), path.front());
    EXPECT_EQ(walled.back(), path.back());
    // A single point has no line to test, so the null check function must never be called.
    EXPECT_EQ(world_base::smooth_guide({{1, 1}}, nullptr).size(), 1u);
}

TEST_F(WorldTest, PeopleGreetThePlayerOnceWhenNearAndNotOnTheTitleBackdrop) {
    make();
    step();
    ASSERT_FALSE(w->people.empty());
    Node2D* person = w->people[0];
    w->stand_anywhere = true;
    w->player->place(person->position + eng::Vec2{60, 0});
    step(DT, 5);
    EXPECT_EQ(w->life->people()[0].bubble, 0.0);
    w->player->place(person->position + eng::Vec2{20, 0});
    step();
    EXPECT_GT(w->life->people()[0].bubble, 0.0);
    EXPECT_GT(w->life->people()[0].hop, 0.0);
    step(DT, 6);
    EXPECT_LT(static_cast<Sprite2D*>(person->children().front().get())->position.y, 0.0) << "the hop lifts the body";
    // The bubble is drawn on the overlay.
    const eng::Canvas c = draw();
    EXPECT_FALSE(on_layer(c, world_base::LAYER_OVER).empty());
    // Staying near does not greet again.
    step(DT, int(2.5 / DT));
    EXPECT_EQ(w->life->people()[0].bubble, 0.0);
    // On the title backdrop nobody greets.
    w->player->place(person->position + eng::Vec2{80, 0});
    // Time spent out of range puts the first greeting well in the past, so the zero below rests on
    // the attract flag.
    step(10.0);
    Game.attract = true;
    step();
    w->player->place(person->position + eng::Vec2{20, 0});
    step();
    EXPECT_EQ(w->life->people()[0].bubble, 0.0);
}

TEST_F(WorldTest, ASwingMakesPropsInItsArcReact) {
    make([](TestWorld& t) { t.empty = true; });
    Sprite2D* fern = w->add_sprite("tw_crate", {420, 250}, {-8, -13});
    Sprite2D* behind = w->add_sprite("tw_crate", {380, 250}, {-8, -13});
    // The prop is the node that holds the sprite, hence the parent. Props keep the order they are
    // added in, which the indices below rely on.
    w->life->add_prop(static_cast<Node2D*>(fern->parent()), "wood");
    w->life->add_prop(static_cast<Node2D*>(behind->parent()), "rock");
    w->parts.clear();
    // Aimed right from between them: only the one on the right is struck.
    w->life->hit({400, 250}, 0.0, 30, 1.6);
    EXPECT_GT(w->life->props()[0].sway, 0.0);
    EXPECT_EQ(w->life->props()[1].sway, 0.0);
    EXPECT_FALSE(w->parts.empty()) << "chips fly";
}

}  // namespace
