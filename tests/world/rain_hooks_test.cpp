// The world hash, rain, the hooks' defaults, the capability queries, and
// what dies with a scene.
#include "support/world_fixture.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.hpp"

#include "world/player.hpp"

namespace {

// Each wanted value is a whole number of thousandths. The negative rows matter most: % on a
// negative number gives a negative remainder in C++, which would push the result below 0 and
// change the values.
TEST(WorldHash, IsBitExactAndStaysInRangeForNegativeInputs) {
    // Reference values of the integer formula (positive remainders throughout).
    struct Case { int64_t a, b; double want; };
    const Case cases[] = {
        {0, 0, 0.0},      {1, 0, 0.303},    {0, 1, 0.011},    {-1, 0, 0.712},
        {0, -1, 0.072},   {-1, -1, 0.412},  {12, 3, 0.324},   {77, 77, 0.127},
        {123456, -987654, 0.872}, {int64_t(1) << 31, 5, 0.525},
    };
    for (const Case& k : cases) EXPECT_DOUBLE_EQ(world_base::_hash(k.a, k.b), k.want) << k.a << "," << k.b;
    // The sweep crosses zero on both axes, so every mix of signs is met. ASSERT stops at the first
    // bad value instead of logging thousands.
    for (int64_t a = -300; a <= 300; a += 7)
        for (int64_t b = -40; b <= 40; b += 3) {
            const double v = world_base::_hash(a, b);
            ASSERT_GE(v, 0.0);
            ASSERT_LT(v, 1.0);
        }
}

TEST(WorldRain, DropCountsByStrength) {
    struct Case { double k; int drops; };
    // The counts fit 120 times the square root of the strength, rounded down: 0.25 gives 0.5 * 120
    // = 60, and 0.021 gives 0.145 * 120 = 17. A strength of 0.02 is still dry, anything above 1
    // stays at 120, and NAN counts as no rain.
    const Case cases[] = {{0.0, 0}, {0.02, 0}, {0.021, 17}, {0.25, 60}, {1.0, 120}, {4.0, 120}, {NAN, 0}};
    for (const Case& c : cases) EXPECT_EQ(world_base::rain_drops(c.k), c.drops) << c.k;
}

TEST_F(WorldTest, RainRunsItsDropsSkipsThoseOffScreenAndNoneAtAFiftiethOrLess) {
    make([](TestWorld& t) { t.empty = true; });
    step();
    // Set after the step, because a step takes the strength from the hour and would overwrite it.
    w->_rain_k = 0.25;
    eng::Canvas c = draw();
    EXPECT_EQ(w->_rain_stats.run, 60);
    // Each drop that runs is either drawn or skipped, so the two counters must add up to the run.
    EXPECT_EQ(w->_rain_stats.drawn + w->_rain_stats.skipped, 60);
    EXPECT_GT(w->_rain_stats.drawn, 20);
    EXPECT_FALSE(on_layer(c, world_base::LAYER_RAIN).empty());
    for (const auto* d : on_layer(c, world_base::LAYER_RAIN)) EXPECT_TRUE(d->view.is_identity()) << "screen coordinates";
    w->_rain_k = 0.02;
    c = draw();
    EXPECT_EQ(w->_rain_stats.run, 0);
    EXPECT_TRUE(on_layer(c, world_base::LAYER_RAIN).empty());
}

TEST_F(WorldTest, RainFollowsTheHourAndLandsByTheWaterMask) {
    make([](TestWorld& t) { t.empty = true; });
    // This is the game's strength, not the scene's. The step below carries it into the scene's own
    // _rain_k by way of env().
    Game._rain_k = 0.6;
    step();
    EXPECT_NEAR(w->_rain_k, Game.env().rain, 1e-12);
    // The base form of rain_surface reads the mask: water ripples, land
    // splashes, outside the picture nothing.
    EXPECT_EQ(w->rain_surface({10, 10}), 1);
    EXPECT_EQ(w->rain_surface(test_world::ISLE), 0);
    EXPECT_EQ(w->rain_surface(test_world::POND), 1);
    EXPECT_EQ(w->rain_surface({-1, 10}), -1);
    // The bottom edge is exclusive: y = 480 is already outside the picture.
    EXPECT_EQ(w->rain_surface({10, 480}), -1);
    EXPECT_EQ(w->rain_surface({NAN, 1}), -1);
}

// A scene that overrides nothing.
class BareWorld : public world_base {
public:
    BareWorld(int w = 640, int h = 360) : world_base("Bare"), w_(w), h_(h) {}
    int w_, h_;
    void _ready() override {
        // No picture has this name, so the scene gets no water mask. The rain_surface and
        // water_spr checks further down rely on that.
        setup_world("no_such_bg", w_, h_, "LINDUNG", false);
        update_common(0);
    }
    void _process(double delta) override { update_common(delta); }
};

TEST_F(WorldTest, HooksLeftAloneKeepTheirDefaultsAndMissingOperationsAnswerNo) {
    auto* b = static_cast<BareWorld*>(tree->set_scene(std::make_unique<BareWorld>(), "bare"));
    step();
    EXPECT_TRUE(b->can_stand({1, 1}));
    EXPECT_FALSE(b->water_at({1, 1}));
    EXPECT_FALSE(b->open_water({1, 1}));
    EXPECT_FALSE(b->map_points());
    EXPECT_FALSE(b->has_map());
    EXPECT_FALSE(b->quest_point());
    EXPECT_FALSE(b->guide_point());
    EXPECT_EQ(b->rain_surface({5, 5}), 0) << "no water mask: every drop splashes";
    // The default is a single point 6 px above the player's pos_f, as y grows downward.
    ASSERT_EQ(b->attract_points().size(), 1u);
    EXPECT_EQ(b->attract_points()[0], (b->player->pos_f + eng::Vec2{0, -6}));
    // Nothing is checked afterwards: the default only has to return without failing.
    b->attract_poke({3, 3});
    // What other subsystems ask through the seam.
    WorldScene* s = WorldScene::current(tree.get());
    // ASSERT, because s is dereferenced in the checks that follow.
    ASSERT_EQ(s, b);
    EXPECT_TRUE(s->can_drop_items()) << "every world scene lays items from the bag";
    EXPECT_FALSE(s->can_update_guide());
    EXPECT_FALSE(s->assist_aim({0, 0}));
    EXPECT_FALSE(s->cine_point("hut"));
    EXPECT_FALSE(s->prompt_ms());
    EXPECT_TRUE(s->screen_to_world({0, 0}).has_value());
    EXPECT_NE(s->hud_iface(), nullptr);
    EXPECT_EQ(s->hud_iface()->menu_state(), "");
    EXPECT_FALSE(b->water_spr->visible) << "a missing mask is no water";
    EXPECT_FALSE(b->player->armed);
}

TEST_F(WorldTest, AWorldSizeThatIsNoSizeBecomesTheViewsWithALogLine) {
    std::vector<std::string> logged;
    eng::log::set_sink([&](const eng::log::Entry& e) { logged.push_back(e.message); });
    // One bad side is enough to replace both: {-5, 100} comes out as 640 by 360, not 640 by 100.
    // The last pair is too large rather than too small.
    for (auto [ww, hh] : {std::pair{0, 360}, std::pair{-5, 100}, std::pair{640, 1 << 20}}) {
        auto* b = static_cast<BareWorld*>(tree->set_scene(std::make_unique<BareWorld>(ww, hh), "bare"));
        step();
        EXPECT_EQ(b->WW, 640);
        EXPECT_EQ(b->WH, 360);
        EXPECT_EQ(b->solid_bm.width(), 640);
    }
    // The sink holds a reference to the local list, so it has to be taken off before the test
    // returns.
    eng::log::set_sink(nullptr);
    EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                            [](const std::string& m) { return m.rfind("Ukuran dunia salah", 0) == 0; }),
              3);
}

TEST_F(WorldTest, TimersAndDeferredCallsOfASceneDieWithIt) {
    make();
    int fired = 0;
    // The reference is taken while the scene lives and reads null once it is deleted. The plain
    // pointer w can't tell, so it must not be used after the scene change.
    eng::NodeRef<TestWorld> old(w);
    w->after(0.5, [&] { ++fired; });
    // A timer on a child node has to go as well, not just those on the scene itself.
    w->player->after(0.2, [&] { ++fired; });
    w->burst("star", {100, 100});
    // The same scene anew.
    tree->register_scene("test", [] { return std::make_unique<TestWorld>(); });
    ASSERT_TRUE(tree->change_scene("test"));
    step();
    // Five steps of 0.3 s make 1.5 s, well past both delays, so a timer that outlived its scene
    // would have fired by now.
    step(0.3, 5);
    EXPECT_EQ(fired, 0);
    auto* fresh = static_cast<TestWorld*>(tree->current_scene());
    EXPECT_FALSE(old.get()) << "the old scene is gone";
    EXPECT_TRUE(fresh->parts.empty()) << "particles are the scene's own";
    // The spare 0.1 s covers the single plain step before the five long ones.
    EXPECT_LT(fresh->time, 0.3 * 5 + 0.1) << "its time starts at 0";
}

TEST_F(WorldTest, TheHourTintsTheWorldAndLampsLightOnlyAtNight) {
    make();
    Game.clock_h = 12.0;
    step();
    ASSERT_FALSE(w->lights.empty());
    for (auto& l : w->lights) EXPECT_FALSE(l.light->visible) << "day";
    EXPECT_EQ(w->modulate_node->modulate, Game.env().mul.with_alpha(1));
    Game.clock_h = 23.0;
    step();
    const EnvLight e = Game.env();
    // Makes sure the hour is dark enough for lamps before their energy is checked.
    ASSERT_GT(e.light, 0.02);
    for (auto& l : w->lights) {
        EXPECT_TRUE(l.light->visible);
        // The flicker is two small waves of different speed, so f stays between 0.965 and 1.035.
        // The time is read after the step because the lamps were set with that same time.
        const double f = 1 + 0.02 * std::sin(7 * w->time) + 0.015 * std::sin(13.3 * w->time);
        EXPECT_NEAR(l.light->energy, l.energy * e.light * f, 1e-9);
    }
    EXPECT_EQ(w->modulate_node->modulate, e.mul.with_alpha(1));
    // The glow layer draws the lamps over the tint, untinted.
    eng::Canvas c = draw();
    EXPECT_FALSE(textures_named(c, "world_glow", world_base::LAYER_GLOW).empty());
}

}  // namespace
