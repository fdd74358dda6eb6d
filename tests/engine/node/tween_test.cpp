// Tweens: easing values at chosen times, sequential and parallel steps,
// callbacks and intervals, and tweens dying with their owner.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/node/scene_tree.hpp"
#include "engine/node/tween.hpp"

using namespace eng;

struct EaseCase {
    Ease e;
    double x, want;
};

class Easing : public ::testing::TestWithParam<EaseCase> {};

TEST_P(Easing, ValueAt) {
    const auto& c = GetParam();
    EXPECT_NEAR(ease(c.e, c.x), c.want, 1e-9);
}

// InOut is a cubic mirrored at the middle: 4 * 0.25^3 = 0.0625, and at 0.75 it is 1 - 4 * 0.25^3 =
// 0.9375. BackOut may pass 1 on its way but must land on exactly 0 and 1 at its ends. NaN compares
// false with both bounds, so a plain clamp would let it through; it has to come out as 0.
INSTANTIATE_TEST_SUITE_P(Table, Easing, ::testing::Values(
    EaseCase{Ease::Linear, 0.25, 0.25},
    EaseCase{Ease::In, 0.5, 0.125},              // x^3
    EaseCase{Ease::In, 0.1, 0.001},
    EaseCase{Ease::Out, 0.5, 0.875},             // 1-(1-x)^3
    EaseCase{Ease::Out, 0.1, 0.271},
    EaseCase{Ease::InOut, 0.25, 0.0625},
    EaseCase{Ease::InOut, 0.75, 0.9375},
    EaseCase{Ease::BackOut, 0.0, 0.0},
    EaseCase{Ease::BackOut, 0.5, 1.0 - 2.70158 / 8 + 1.70158 / 4},   // overshoots: 1.0876975
    EaseCase{Ease::BackOut, 0.8, 1.0 - 2.70158 * 0.008 + 1.70158 * 0.04},
    EaseCase{Ease::BackOut, 1.0, 1.0},
    // Outside 0..1 is clamped, so no ease runs past its ends.
    EaseCase{Ease::Out, -1.0, 0.0},
    EaseCase{Ease::BackOut, 2.0, 1.0},
    EaseCase{Ease::Linear, std::nan(""), 0.0}));

namespace {

// The scene node is handed to the tree, and the pointer kept here does not own it. The tree must
// be declared before it, because the initializer of scene already calls into the tree.
struct TweenFixture : ::testing::Test {
    SceneTree tree;
    Node* scene = tree.set_scene(std::make_unique<Node>("s"));
    std::vector<std::string> log;
};

}  // namespace

// Elapsed time adds up over the steps: 0.5, then 0.9, where Out gives 1 - 0.1^3 = 0.999, then 1.3,
// which is past the duration and must yield the end value itself.
TEST_F(TweenFixture, PropertyFollowsItsEaseAtChosenTimes) {
    double v = -1;
    scene->create_tween().property([&](double x) { v = x; }, 10, 20, 1.0, Ease::Out);
    tree.step(0.5);
    EXPECT_NEAR(v, 10 + 10 * 0.875, 1e-9);
    tree.step(0.4);
    EXPECT_NEAR(v, 10 + 10 * (1 - 0.001), 1e-9);
    tree.step(0.4);
    EXPECT_EQ(v, 20.0);   // exactly the end, not overshot in time
    tree.step(0.1);
    EXPECT_EQ(tree.tween_count(), 0u);
}

// A step added after parallel() joins the group of the step before it, and the callback waits for
// the longest member of that group. At 0.25 into the group, c is halfway through its 0.5, so In
// gives 0.5^3 = 0.125 of 100.
TEST_F(TweenFixture, SequenceCarriesLeftoverTimeParallelRunsTogether) {
    double a = 0, b = 0, c = 0;
    scene->create_tween()
        .property([&](double x) { a = x; }, 0, 1, 0.5)
        .property([&](double x) { b = x; }, 0, 1, 1.0)
        .parallel()
        .property([&](double x) { c = x; }, 0, 100, 0.5, Ease::In)
        .callback([&] { log.push_back("done"); });
    tree.step(0.75);   // a ends at 0.5; 0.25 goes into the b+c group
    EXPECT_EQ(a, 1.0);
    EXPECT_NEAR(b, 0.25, 1e-9);
    EXPECT_NEAR(c, 100 * 0.125, 1e-9);
    tree.step(0.25);   // c is done, b runs on
    EXPECT_EQ(c, 100.0);
    EXPECT_NEAR(b, 0.5, 1e-9);
    EXPECT_TRUE(log.empty());
    tree.step(0.5);
    EXPECT_EQ(b, 1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"done"}));
}

TEST_F(TweenFixture, IntervalsAndCallbacksInOrder) {
    auto& tw = scene->create_tween();
    tw.callback([&] { log.push_back("start"); })
        .interval(0.3)
        .callback([&] { log.push_back("after 0.3"); })
        .interval(0.3)
        .callback([&] { log.push_back("after 0.6"); });
    // A step of zero length still runs callbacks that are due, up to the first interval with time
    // left.
    tree.step(0.0);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    tree.step(0.29);
    EXPECT_EQ(log.size(), 1u);
    // 0.29 + 0.02 = 0.31 passes the first interval; 0.3 more makes 0.61, past the second at 0.6.
    tree.step(0.02);
    EXPECT_EQ(log.back(), "after 0.3");
    tree.step(0.3);
    EXPECT_EQ(log.back(), "after 0.6");
}

TEST_F(TweenFixture, PausesWithItsOwnerUnlessRealTime) {
    double scene_v = 0, real_v = 0;
    scene->create_tween().property([&](double x) { scene_v = x; }, 0, 1, 1.0);
    scene->create_tween().set_real_time(true).property([&](double x) { real_v = x; }, 0, 1, 1.0);
    tree.set_paused(true);
    tree.time_scale = 0.05;
    tree.step(0.5);
    EXPECT_EQ(scene_v, 0.0);
    EXPECT_NEAR(real_v, 0.5, 1e-9);
    // Only the unpaused step counts for the scene tween, and it is scaled: 0.5 * 0.05 = 0.025. The
    // real-time tween ignores both pause and scale, so it reaches 1.0.
    tree.set_paused(false);
    tree.step(0.5);
    EXPECT_NEAR(scene_v, 0.025, 1e-9);
    EXPECT_EQ(real_v, 1.0);
}

TEST_F(TweenFixture, KillThroughRefAndDeathWithOwner) {
    double v = 0, w = 0;
    auto* a = scene->add_child<Node>("a");
    std::weak_ptr<Tween> ref = scene->create_tween().property([&](double x) { v = x; }, 0, 1, 1.0).ref();
    a->create_tween().property([&](double x) { w = x; }, 0, 1, 1.0);
    tree.step(0.25);
    // The test holds only a weak reference, so the tween must still be alive here or lock() would
    // give null to call kill() on.
    ASSERT_FALSE(ref.expired());
    ref.lock()->kill();
    a->queue_free();
    tree.step(0.25);   // a goes at the end of this frame, after its tween ran once more
    // The value is saved after the frame that freed the owner, so the next step shows whether its
    // tween still writes.
    double w_at_free = w;
    tree.step(0.25);
    EXPECT_NEAR(v, 0.25, 1e-9);
    EXPECT_EQ(w, w_at_free);
    EXPECT_EQ(tree.tween_count(), 0u);
    EXPECT_TRUE(ref.expired());
}

// Both callbacks are due in the same step, and the first removes the node that owns the tween
// while the tween is running. The owner has to be checked again between steps, or the second
// callback would still log.
TEST_F(TweenFixture, CallbackFreeingTheOwnerStopsTheRest) {
    auto* a = scene->add_child<Node>("a");
    a->create_tween()
        .callback([&] { scene->remove_child(a); })
        .callback([&] { log.push_back("after free"); });
    tree.step(0.1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(tree.tween_count(), 0u);
}
