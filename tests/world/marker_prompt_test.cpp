// The quest marker and key prompts, read from the recorded overlay layer.
#include "support/world_fixture.hpp"

#include <cmath>

#include "seams/hud_iface.hpp"
#include "world/player.hpp"

namespace {

// Draws a test scene and reads the recorded overlay commands to check where quest markers and key
// prompts land and when they stay away. Drawing also leaves records behind, _busy_pts, _name_block
// and the prompt time, so a check on those has to follow a draw. Marker cases set quest or guide
// on w and call markers(); prompt cases set the text of a scene that draws its prompt from the
// overlay hook. Marker bob and prompt pop-in follow the world's time, which moves between draws
// only when a case steps it.
class MarkerTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        make([](TestWorld& t) { t.empty = true; });
        step();
    }
    // The pointers returned lead into last, which is a member so that they outlive this call. The
    // next call replaces the canvas, so read them before drawing again.
    std::vector<const eng::DrawCmd*> markers() {
        last = draw();
        return textures_named(last, "marker", world_base::LAYER_OVER);
    }
    // The goal that waits for a level the player does not have.
    static void lock_goal() {
        // Takes the first goal that needs more than level 1. The assert after the loop catches the
        // case where no such goal was found or the player already meets its level.
        for (int g = 0; g < 32; ++g)
            if (GameCore::goal_need_level(g) > 1) {
                Game.goal = g;
                break;
            }
        ASSERT_GT(Game.goal_locked(), 0);
    }
    eng::Canvas last;
};

TEST_F(MarkerTest, ATargetWithin30PxOfThePlayerDrawsNothingAndAddsNoBusyPoint) {
    // The offset (20, -20) is about 28.3 px long, just inside the 30 px limit; the (40, 0) used
    // next is outside it.
    w->quest = w->player->pos_f + eng::Vec2{20, -20};
    EXPECT_TRUE(markers().empty());
    EXPECT_TRUE(w->_busy_pts.empty());
    w->quest = w->player->pos_f + eng::Vec2{40, 0};
    auto m = markers();
    ASSERT_EQ(m.size(), 1u);
    ASSERT_EQ(w->_busy_pts.size(), 1u);
    EXPECT_EQ(w->_busy_pts[0], (*w->quest + eng::Vec2{0, -45}));
    // Drawn at the target + (-5, -50 + bob) on whole pixels, pointing down.
    const double bob = std::round(2.0 * std::sin(5.0 * w->time));
    EXPECT_EQ(m[0]->rect.pos, (*w->quest + eng::Vec2{-5, -50 + bob}).round());
    EXPECT_TRUE(m[0]->xform.b == 0 && m[0]->xform.c == 0);
}

TEST_F(MarkerTest, ATargetStraightAboveTheScreenPointsFromTheTopEdge) {
    const eng::Vec2 centre = w->cam.screen_center();
    w->quest = centre + eng::Vec2{0, -600};
    auto m = markers();
    ASSERT_EQ(m.size(), 1u);
    // Rotated by pi about its point on the box 300 by 128 round the centre.
    const eng::Transform2D& t = m[0]->xform;
    EXPECT_NEAR(t.a, -1.0, 1e-9);
    EXPECT_NEAR(t.d, -1.0, 1e-9);
    // The recorded transform includes the camera. Its inverse takes the marker's own origin back
    // to world coordinates, in which centre is given.
    const eng::Vec2 p = w->cam.transform().inverse().apply(t.apply({0, 0}));
    const double bob = std::round(2.0 * std::sin(5.0 * w->time));
    EXPECT_NEAR(p.x, centre.x, 1e-9);
    EXPECT_NEAR(p.y, std::round(centre.y - 128) + bob, 1e-9) << "pulses toward the centre";
    EXPECT_TRUE(w->_busy_pts.empty()) << "an edge pointer is no busy point";
}

TEST_F(MarkerTest, ALockedGoalHidesTheQuestPointButNotTheGuidePoint) {
    lock_goal();
    // At 80 px the target is far enough away to get a marker, so only the locked goal can be
    // hiding it.
    w->quest = w->player->pos_f + eng::Vec2{80, 0};
    EXPECT_TRUE(markers().empty());
    w->guide = w->player->pos_f + eng::Vec2{-90, 10};
    auto m = markers();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(w->_busy_pts.at(0), (*w->guide + eng::Vec2{0, -45})) << "the guide point goes first";
}

TEST_F(MarkerTest, NoMarkerUnderAMenuWhileBusyOrWithTheHudHidden) {
    w->quest = w->player->pos_f + eng::Vec2{80, 0};
    // Shows first that the marker is there at all. Each condition below is undone before the next,
    // so each has to hide the marker alone.
    ASSERT_EQ(markers().size(), 1u);
    w->hud->_set_menu("bag");
    EXPECT_TRUE(markers().empty());
    w->hud->_set_menu("");
    Game._busy = true;
    EXPECT_TRUE(markers().empty());
    Game._busy = false;
    w->hud_node->visible = false;
    EXPECT_TRUE(markers().empty());
}

// A scene that draws one prompt from its overlay hook while asked to.
class PromptWorld : public TestWorld {
public:
    // Unset means no prompt is drawn, while an empty string still draws one, with the key's cap
    // alone.
    std::optional<std::string> text;
    void draw_over(eng::Canvas& c) override {
        if (text) draw_key_prompt(c, {400, 250}, *text);
    }
};

class PromptTest : public WorldTest {
protected:
    PromptWorld* pw = nullptr;
    void SetUp() override {
        WorldTest::SetUp();
        auto p = std::make_unique<PromptWorld>();
        // Has to be set before the scene is handed over, as p is null after the move.
        p->empty = true;
        pw = static_cast<PromptWorld*>(tree->set_scene(std::move(p), "prompt"));
        w = pw;
        step();
    }
    // The scale of the prompt's pop-in this frame (1 when settled).
    double pop_scale() {
        // This draws a frame, so calling it also counts as showing the prompt and keeps its pop-in
        // running.
        eng::Canvas c = draw();
        for (const auto& d : c.commands())
            if (d.layer == world_base::LAYER_OVER && d.kind == eng::DrawKind::Rect) {
                // The box's transform is the camera times the pop-in.
                const eng::Transform2D pop = w->cam.transform().inverse() * d.xform;
                return pop.a;
            }
        return 0.0;
    }
};

TEST_F(PromptTest, APromptPopsInAndSettlesAndPopsAgainAfterAGap) {
    pw->text = "open";
    step();
    const double first = pop_scale();
    EXPECT_LT(first, 1.0);
    // pop_scale() gives 0 when it finds no box, so the lower bound proves that a prompt was drawn.
    EXPECT_GE(first, 0.05);
    for (int i = 0; i < 14; ++i) {
        step();
        // The result is not needed, but the draw is: without it the prompt would go unseen during
        // these steps and pop in again.
        pop_scale();
    }
    EXPECT_DOUBLE_EQ(pop_scale(), 1.0) << "drawn every frame it stays settled";
    pw->text.reset();
    step(0.1, 3);
    draw();
    pw->text = "open";
    step();
    EXPECT_LT(pop_scale(), 1.0) << "0.3 s unseen: it pops in anew";
    // One entry after many drawn frames: the lists are built anew for each frame and do not pile
    // up.
    EXPECT_EQ(w->_name_block.size(), 1u);
    EXPECT_EQ(w->_busy_pts.size(), 1u);
}

TEST_F(PromptTest, AnEmptyPromptIsOnlyTheInteractKeysCap) {
    pw->text = "";
    step();
    eng::Canvas c = draw();
    int glyphs = 0;
    std::u32string drawn;
    for (const auto& d : c.commands())
        if (d.layer == world_base::LAYER_OVER && d.kind == eng::DrawKind::Glyph) {
            ++glyphs;
            drawn += d.glyph;
        }
    EXPECT_EQ(drawn, U"E");
    ASSERT_EQ(w->_name_block.size(), 1u);
    // The cap is 16 px wide and centred on the prompt's x of 400, so it starts at 392.
    EXPECT_EQ(w->_name_block[0], (eng::Rect2{392, 249, 16, 16}));
}

TEST_F(PromptTest, PromptTimeIsKeptForTheTouchUseButton) {
    EXPECT_FALSE(w->prompt_ms().has_value());
    int64_t now = 5000;
    // The clock reads a local by reference, so it has to be taken off again before the test ends.
    Game.tick_source = [&] { return now; };
    pw->text = "open";
    step();
    draw();
    EXPECT_EQ(w->prompt_ms().value(), 5000);
    now = 5120;
    pw->text.reset();
    draw();
    EXPECT_EQ(w->prompt_ms().value(), 5000) << "the last prompt drawn";
    Game.tick_source = nullptr;
}

TEST_F(PromptTest, SinceCountsWithoutGapsOfMoreThanAFifthOfASecond) {
    EXPECT_DOUBLE_EQ(w->_since("a"), 0.0);
    w->time += 0.15;
    EXPECT_NEAR(w->_since("a"), 0.15, 1e-12);
    // The gap is counted from the last call, not the first: 0.19 is under 0.2, so the count runs
    // on to 0.15 + 0.19 = 0.34.
    w->time += 0.19;
    EXPECT_NEAR(w->_since("a"), 0.34, 1e-12);
    w->time += 0.21;
    EXPECT_DOUBLE_EQ(w->_since("a"), 0.0) << "a gap starts it over";
}

}  // namespace
