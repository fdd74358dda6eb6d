// The running tree: the order of one frame and its two deferred queues,
// timers on scene and real time, frame waits, and changing scenes by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/input_event.hpp"
#include "engine/node/scene_tree.hpp"

using namespace eng;

namespace {

using Log = std::vector<std::string>;

// Tests fill the two hooks after construction; an empty hook is skipped. The log is borrowed and
// must outlive the node.
class Hooked : public Node {
public:
    Hooked(std::string name, Log* log) : Node(std::move(name)), log_(log) {}
    void _ready() override { if (on_ready) on_ready(); }
    void _exit_tree() override { log_->push_back("exit " + name()); }
    void _process(double) override {
        log_->push_back("process " + name());
        if (on_process) on_process();
    }
    void _input(InputEvent&) override { log_->push_back("input " + name()); }
    std::function<void()> on_process, on_ready;
private:
    Log* log_;
};

}  // namespace

// --- the two deferred queues --------------------------------------------------

TEST(FrameOrder, EndOfFrameThenFreesThenNextFrameBeforeInputAndProcess) {
    Log log;
    SceneTree tree;
    auto* s = tree.set_scene(std::make_unique<Hooked>("s", &log));
    auto* victim = s->add_child<Hooked>("victim", &log);
    int frame = 0;
    static_cast<Hooked*>(s)->on_process = [&] {
        // The hook runs in each frame but schedules in the first one alone, which keeps the second
        // frame's log down to what was left over.
        if (++frame != 1) return;
        s->call_next_frame([&] { log.push_back("next A"); });
        s->call_deferred([&] {
            log.push_back("deferred A");
            // Deferred from a deferred call: still this frame, after A and B.
            s->call_deferred([&] { log.push_back("deferred C"); });
            // Asked for at the very end of the frame, yet it waits for the next one and runs after
            // "next A", which was asked for earlier.
            s->call_next_frame([&] { log.push_back("next B"); });
        });
        s->call_deferred([&] { log.push_back("deferred B"); });
        victim->queue_free();
    };
    tree.step(0.016);
    // The victim, queued for freeing, is not processed again.
    EXPECT_EQ(log, (Log{"process s", "deferred A", "deferred B", "deferred C", "exit victim"}));

    log.clear();
    InputEvent ev;
    tree.queue_input(ev);
    tree.step(0.016);
    // Next-frame calls come before the queued input, and input comes before processing. No
    // deferred entry shows up again, as that queue was emptied in the first frame.
    EXPECT_EQ(log, (Log{"next A", "next B", "input s", "process s"}));
}

TEST(FrameOrder, NextFrameCallsMadeDuringStepOneWaitAnotherFrame) {
    SceneTree tree;
    auto* s = tree.set_scene(std::make_unique<Node>("s"));
    std::vector<uint64_t> frames;
    s->call_next_frame([&] {
        frames.push_back(tree.frame());
        // Made while the next-frame queue is being run. It must not join the current run, so it
        // lands in frame 2; the third step shows that nothing follows.
        s->call_next_frame([&] { frames.push_back(tree.frame()); });
    });
    tree.step(0.016);
    tree.step(0.016);
    tree.step(0.016);
    EXPECT_EQ(frames, (std::vector<uint64_t>{1, 2}));
}

TEST(FrameOrder, SelfDeferringCallCannotHangTheFrame) {
    SceneTree tree;
    auto* s = tree.set_scene(std::make_unique<Node>("s"));
    int runs = 0;
    // The function captures itself by reference, so it has to stay alive while a call to it is
    // pending.
    std::function<void()> again = [&] { ++runs; s->call_deferred(again); };
    s->call_deferred(again);
    tree.step(0.016);   // returns
    EXPECT_GT(runs, 0);
    // One call is always left pending by the one before it. Freeing its owner drops it, before the
    // function it refers to goes out of scope.
    s->queue_free();
    tree.step(0.016);
}

TEST(FrameOrder, CallsOfAFreedNodeAreDropped) {
    SceneTree tree;
    auto* s = tree.set_scene(std::make_unique<Node>("s"));
    auto* a = s->add_child<Node>("a");
    int ran = 0;
    // Runs first of all in the next step: everything of a's is still pending.
    s->call_next_frame([&] { s->remove_child(a); });
    // Four kinds of pending work are owned by a: end of frame, next frame, frame wait and tween.
    // Each must be dropped when its owner is destroyed.
    a->call_deferred([&] { ++ran; });
    a->call_next_frame([&] { ++ran; });
    a->after_frames(1, [&] { ++ran; });
    a->create_tween().callback([&] { ++ran; });
    // Two steps, so that work due in the first frame and work due one frame later would both have
    // had their chance to run.
    tree.step(0.016);
    tree.step(0.016);
    EXPECT_EQ(ran, 0);
}

// --- timers ----------------------------------------------------------------------

TEST(Timers, SceneTimeFollowsPauseAndScaleRealTimeIgnoresBoth) {
    SceneTree tree;
    auto* s = tree.set_scene(std::make_unique<Node>("s"));
    // -1 stands for "not fired yet", as real time never goes below zero here.
    double scene_fired = -1, real_fired = -1;
    s->after(0.1, [&] { scene_fired = tree.real_time(); });
    // The last argument puts the timer on real time, which neither the pause nor the scale slows
    // down.
    s->after(0.1, [&] { real_fired = tree.real_time(); }, true);

    // A hit stop: 5% speed, and the game is paused as well for part of it.
    tree.time_scale = 0.05;
    tree.set_paused(true);
    // The second step brings real time to 0.10, so the real timer fires there while the scene
    // timer has not moved.
    for (int i = 0; i < 3; ++i) tree.step(0.05);   // real 0.15
    EXPECT_NEAR(real_fired, 0.10, 1e-9);
    EXPECT_LT(scene_fired, 0);
    tree.set_paused(false);
    // Ten steps of 0.05 at 5% speed add 0.025 scene seconds, and real time is now 0.65.
    for (int i = 0; i < 10; ++i) tree.step(0.05);   // scene time 0.025 only
    EXPECT_LT(scene_fired, 0);
    tree.time_scale = 1.0;
    // The scene timer goes from 0.025 to 0.075 and then to 0.125, passing 0.1 in the second step,
    // when real time is 0.75.
    for (int i = 0; i < 2; ++i) tree.step(0.05);    // +0.1 scene seconds
    EXPECT_NEAR(scene_fired, 0.75, 1e-9);
    // 0.0075 from the paused steps, 0.025 from the slow ones and 0.1 at full speed. The pause
    // holds back the scene timer but not this clock.
    EXPECT_NEAR(tree.time(), 0.1325, 1e-9);   // scaled seconds, pause or not
}

TEST(Timers, ProcessDeltaFollowsTimeScale) {
    struct Speed : Node {
        double got = 0;
        void _process(double d) override { got = d; }
    };
    SceneTree tree;
    auto* s = static_cast<Speed*>(tree.set_scene(std::make_unique<Speed>()));
    tree.time_scale = 0.05;
    tree.step(0.02);
    EXPECT_DOUBLE_EQ(s->got, 0.001);
}

TEST(Timers, AlwaysOwnerKeepsCountingUnderPause) {
    SceneTree tree;
    auto* s = tree.set_scene(std::make_unique<Node>("s"));
    auto* menu = s->add_child<Node>("menu");
    menu->set_process_mode(ProcessMode::Always);
    int menu_fired = 0, world_fired = 0;
    // A timer follows the process mode of the node that owns it. Both delays are equal, so the
    // mode alone makes the difference under pause.
    menu->after(0.2, [&] { ++menu_fired; });
    s->after(0.2, [&] { ++world_fired; });
    tree.set_paused(true);
    tree.step(0.25);
    EXPECT_EQ(menu_fired, 1);
    EXPECT_EQ(world_fired, 0);
}

TEST(Timers, FrameWaitsCountFramesEvenWhenPaused) {
    SceneTree tree;
    auto* s = tree.set_scene(std::make_unique<Node>("s"));
    std::vector<uint64_t> at;
    s->after_frames(1, [&] { at.push_back(tree.frame()); });
    s->after_frames(3, [&] { at.push_back(tree.frame()); });
    tree.set_paused(true);
    for (int i = 0; i < 4; ++i) tree.step(0.016);
    // A wait of n made before the first step fires in frame n. The pause does not hold it back,
    // unlike a timer measured in scene seconds.
    EXPECT_EQ(at, (std::vector<uint64_t>{1, 3}));
}

// --- scene change -------------------------------------------------------------

namespace {

// A scene that schedules everything a scene can own, and reports what fires.
struct Busy : Node {
    Busy(Log* log, Signal<>* game_sig) : Node("busy"), log_(log), sig_(game_sig) {}
    void _ready() override {
        after(0.05, [this] { log_->push_back("timer"); });
        after(0.05, [this] { log_->push_back("real timer"); }, true);
        connect(*sig_, [this] { log_->push_back("signal"); });
        create_tween().interval(0.01).callback([this] { log_->push_back("tween"); });
        add_child<Node>("kid")->after(0.05, [this] { log_->push_back("kid timer"); });
    }
    void _process(double) override {
        if (change_to.empty()) return;
        // This only files a request. The scene stays in place until the end of the frame, so the
        // calls below are still made by a live node inside the tree.
        tree()->change_scene(change_to);
        // Made in the frame of the change: would come in the next one.
        after_frames(1, [this] { log_->push_back("frame wait"); });
        call_next_frame([this] { log_->push_back("next frame"); });
        after(0.0, [this] { log_->push_back("zero timer"); });
        call_deferred([this] { log_->push_back("deferred"); });   // same frame: still runs
        change_to.clear();
    }
    void _exit_tree() override { log_->push_back("exit busy"); }
    std::string change_to;
    Log* log_;
    Signal<>* sig_;
};

struct Plain : Node {
    // Logs from the constructor, so "make" marks the moment the factory runs. It uses name()
    // because n has already been moved from.
    Plain(std::string n, Log* log) : Node(std::move(n)), log_(log) { log_->push_back("make " + name()); }
    void _ready() override {
        log_->push_back("ready " + name());
        call_deferred([this] { log_->push_back("deferred " + name()); });
    }
    void _exit_tree() override { log_->push_back("exit " + name()); }
    Log* log_;
};

}  // namespace

TEST(SceneChange, OldSceneAndAllItOwnsGoFirstAndNeverFire) {
    Log log;
    // Declared before the tree and so destroyed after it: the scene's connection never outlives
    // its signal.
    Signal<> game_sig;
    SceneTree tree;
    tree.register_scene("busy", [&] { return std::make_unique<Busy>(&log, &game_sig); });
    tree.register_scene("port", [&] { return std::make_unique<Plain>("port", &log); });
    auto* busy = static_cast<Busy*>(tree.set_scene("busy"));
    ASSERT_NE(busy, nullptr);
    EXPECT_EQ(tree.current_scene_name(), "busy");
    EXPECT_GT(tree.timer_count(), 0u);
    busy->change_to = "port";
    // Shorter than the 0.05 timers and the 0.01 tween, so these are still pending when the scene
    // goes and have to be dropped with it.
    tree.step(0.001);

    // The old scene leaves before the new one is even made, so the two never overlap. The deferred
    // call made in the new scene's _ready still runs within this step.
    EXPECT_EQ(log, (Log{"deferred", "exit busy", "make port", "ready port", "deferred port"}));
    EXPECT_EQ(tree.current_scene_name(), "port");
    EXPECT_EQ(tree.current_scene()->name(), "port");
    EXPECT_EQ(tree.timer_count(), 0u);
    EXPECT_EQ(tree.tween_count(), 0u);
    EXPECT_EQ(game_sig.connection_count(), 0u);

    log.clear();
    game_sig.emit();
    // Half a second in ten frames, longer than any delay the old scene had set, so a survivor
    // would show up in the log.
    for (int i = 0; i < 10; ++i) tree.step(0.05);
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST(SceneChange, TwoRequestsInOneFrameChangeOnceLastWins) {
    Log log;
    SceneTree tree;
    tree.register_scene("a", [&] { return std::make_unique<Plain>("a", &log); });
    tree.register_scene("b", [&] { return std::make_unique<Plain>("b", &log); });
    tree.register_scene("c", [&] { return std::make_unique<Plain>("c", &log); });
    tree.set_scene("a");
    // Lets the first scene's own deferred call run, so that it does not mix with the entries
    // checked below.
    tree.step(0.016);
    log.clear();
    EXPECT_TRUE(tree.change_scene("b"));
    EXPECT_TRUE(tree.change_scene("c"));
    EXPECT_FALSE(tree.change_scene("nowhere"));   // refused, the request stands
    EXPECT_EQ(tree.pending_scene(), "c");
    EXPECT_EQ(tree.current_scene_name(), "a");    // nothing before the safe point
    tree.step(0.016);
    // "make b" is missing: a replaced request never reaches its factory.
    EXPECT_EQ(log, (Log{"exit a", "make c", "ready c", "deferred c"}));
    EXPECT_EQ(tree.current_scene_name(), "c");
    EXPECT_TRUE(tree.pending_scene().empty());
    log.clear();
    tree.step(0.016);
    EXPECT_TRUE(log.empty());
}

TEST(SceneChange, RequestFromTheNewScenesReadyWaitsForTheNextFrame) {
    Log log;
    SceneTree tree;
    tree.register_scene("a", [&] { return std::make_unique<Plain>("a", &log); });
    tree.register_scene("hop", [&] {
        auto h = std::make_unique<Hooked>("hop", &log);
        // Runs while the swap to "hop" is under way. Carried out at once it would replace a scene
        // that is just being readied, so it is kept for the next step's swap.
        h->on_ready = [&] { tree.change_scene("a"); };
        return h;
    });
    tree.change_scene("hop");
    tree.step(0.016);
    EXPECT_EQ(tree.current_scene_name(), "hop");
    tree.step(0.016);
    EXPECT_EQ(tree.current_scene_name(), "a");
}

TEST(SceneChange, QueueFreeOfTheSceneLeavesNoCurrentScene) {
    SceneTree tree;
    auto* s = tree.set_scene(std::make_unique<Node>("s"), "s");
    s->queue_free();
    tree.step(0.016);
    // The tree must forget its scene when the node is freed by this route too, or current_scene
    // would return a dead pointer.
    EXPECT_EQ(tree.current_scene(), nullptr);
    EXPECT_TRUE(tree.root()->children().empty());
}

TEST(SceneTreeCurrent, NewestLiveTree) {
    SceneTree outer;
    EXPECT_EQ(SceneTree::current(), &outer);
    {
        SceneTree inner;
        EXPECT_EQ(SceneTree::current(), &inner);
    }
    // Destroying the inner tree gives the place back to the older one that is still alive.
    EXPECT_EQ(SceneTree::current(), &outer);
}

TEST(SceneChange, SetSceneFromInsideASwapOrTheTreesEndIsRefused) {
    Log log;
    auto tree = std::make_unique<SceneTree>();
    tree->register_scene("a", [&] { return std::make_unique<Plain>("a", &log); });
    auto* s = static_cast<Hooked*>(tree->set_scene(std::make_unique<Hooked>("s", &log), "s"));
    struct Leaver : Node {
        // A plain pointer rather than the test's unique_ptr, because reset() empties that one
        // before it runs the tree's destructor, and _exit_tree is called from there.
        SceneTree* t;
        explicit Leaver(SceneTree* tr) : Node("leaver"), t(tr) {}
        void _exit_tree() override {
            // Tries both forms, by name and by node. A scene set here would be put in while the
            // old one is still being taken down, so both must give null.
            EXPECT_EQ(t->set_scene("a"), nullptr);
            EXPECT_EQ(t->set_scene(std::make_unique<Node>("x")), nullptr);
        }
    };
    s->add_child<Leaver>(tree.get());
    // The new scene's _ready may not replace itself either.
    tree->register_scene("greedy", [&] {
        auto h = std::make_unique<Hooked>("greedy", &log);
        h->on_ready = [&] { EXPECT_EQ(tree->set_scene("a"), nullptr); };
        return h;
    });
    // One call covers both refusals: the leaver under "s" tries during the old scene's exit, then
    // "greedy" tries from its own _ready. The swap itself must still succeed.
    ASSERT_NE(tree->set_scene("greedy"), nullptr);
    EXPECT_EQ(tree->current_scene_name(), "greedy");
    // At the tree's end a leaving node can start nothing new.
    tree->current_scene()->add_child<Leaver>(tree.get());
    tree.reset();
    // The constructor of Plain logs "make a", so a count of zero proves that the refused calls did
    // not even run the factory.
    EXPECT_EQ(std::count(log.begin(), log.end(), "make a"), 0);
}
