// The object tree: lifecycle order, process modes under pause, input order,
// groups, freeing during iteration, connections, autoloads and drawing order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input_event.hpp"
#include "engine/node/scene_tree.hpp"
#include "engine/video/canvas.hpp"

using namespace eng;

namespace {

using Log = std::vector<std::string>;

// Writes every callback it gets into a shared log.
class Probe : public Node {
public:
    // The log is borrowed, not owned. It must outlive the probe, which still writes to it when a
    // tree shuts down.
    Probe(std::string name, Log* log) : Node(std::move(name)), log_(log) {}
    void _enter_tree() override { log_->push_back("enter " + name()); }
    void _ready() override { log_->push_back("ready " + name()); }
    void _exit_tree() override { log_->push_back("exit " + name()); }
    void _process(double) override {
        // Logged before the hook runs, so this entry comes ahead of whatever the hook causes.
        log_->push_back("process " + name());
        if (on_process) on_process();
    }
    void _input(InputEvent& ev) override {
        log_->push_back("input " + name());
        if (eat) ev.handled = true;
    }
    // The layer is read from the canvas, not from the node, so the entry shows what the tree had
    // set at the time of the call.
    void _draw(Canvas& c) override { log_->push_back("draw " + name() + "@" + std::to_string(c.layer())); }
    std::function<void()> on_process;
    bool eat = false;
private:
    Log* log_;
};

Log only(const Log& log, const std::string& prefix) {
    Log out;
    for (auto& l : log)
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

}  // namespace

TEST(NodeLifecycle, EnterParentsFirstReadyChildrenFirstExitChildrenFirst) {
    Log log;
    SceneTree tree;
    auto scene = std::make_unique<Probe>("s", &log);
    auto* a = scene->add_child<Probe>("a", &log);
    a->add_child<Probe>("a1", &log);
    scene->add_child<Probe>("b", &log);
    // The branch was built outside the tree, so nothing has been logged yet. All enter calls run
    // before the first ready, so a _ready can count on the whole branch being inside the tree.
    tree.set_scene(std::move(scene));
    EXPECT_EQ(log, (Log{"enter s", "enter a", "enter a1", "enter b", "ready a1", "ready a", "ready b", "ready s"}));

    log.clear();
    tree.set_scene(nullptr);
    // The exact reverse of the enter order, so a parent is still inside while its children leave.
    EXPECT_EQ(log, (Log{"exit b", "exit a1", "exit a", "exit s"}));
    EXPECT_EQ(tree.current_scene(), nullptr);
}

TEST(NodeLifecycle, ReadyOnlyOnceAcrossReentry) {
    Log log;
    SceneTree tree;
    auto* scene = tree.set_scene(std::make_unique<Node>("s"));
    auto* p = scene->add_child<Probe>("p", &log);
    // remove_child hands ownership to the caller. Holding the result keeps p alive outside the
    // tree; dropping it would destroy p here.
    auto held = scene->remove_child(p);
    ASSERT_TRUE(held);
    EXPECT_FALSE(p->is_inside_tree());
    scene->add_child_node(std::move(held));
    // The second entry brings no second "ready": having been readied belongs to the node, not to
    // its stay in a tree.
    EXPECT_EQ(log, (Log{"enter p", "ready p", "exit p", "enter p"}));
}

TEST(NodeLifecycle, GetNodeAndFindChild) {
    SceneTree tree;
    auto* s = tree.set_scene(std::make_unique<Node>("s"));
    auto* hud = s->add_child<Node>("hud");
    auto* deep = hud->add_child<Node>("log");
    EXPECT_EQ(s->get_node("hud/log"), deep);
    EXPECT_EQ(deep->get_node("../.."), s);
    EXPECT_EQ(s->get_node("hud/none"), nullptr);
    // "log" is a grandchild of s, so find_child looks deeper than the direct children.
    EXPECT_EQ(s->find_child("log"), deep);
    EXPECT_TRUE(s->is_ancestor_of(deep));
    EXPECT_FALSE(deep->is_ancestor_of(s));
}

// --- process modes under pause -----------------------------------------------

struct ModeCase {
    // child_runs is the expected answer for a child with these two modes set along the chain.
    ProcessMode parent, child;
    bool paused;
    bool child_runs;
};

class ProcessModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ProcessModes, ChildRunsAsResolved) {
    const auto& c = GetParam();
    Log log;
    SceneTree tree;
    auto* scene = tree.set_scene(std::make_unique<Node>("s"));
    auto* parent = scene->add_child<Node>("parent");
    // Both modes are set after the nodes entered the tree, so a change has to take effect on a
    // live node.
    parent->set_process_mode(c.parent);
    auto* child = parent->add_child<Probe>("child", &log);
    child->set_process_mode(c.child);
    tree.set_paused(c.paused);
    tree.step(0.016);
    // The child is the one node that logs. If it was not processed, the last entry is still "ready
    // child" from being added, so the comparison is false.
    EXPECT_EQ(!log.empty() && log.back() == "process child", c.child_runs);
    EXPECT_EQ(child->can_process(), c.child_runs);
}

using PM = ProcessMode;
// Only Inherit looks at the parent; any other mode decides for itself. So a Disabled parent stops
// an Inherit child, yet an Always child below it runs, and a Pausable child below an Always parent
// stops in a pause.
INSTANTIATE_TEST_SUITE_P(Table, ProcessModes, ::testing::Values(
    // The root counts as Pausable, so inheriting all the way up pauses.
    ModeCase{PM::Inherit, PM::Inherit, false, true},
    ModeCase{PM::Inherit, PM::Inherit, true, false},
    ModeCase{PM::Pausable, PM::Inherit, true, false},
    ModeCase{PM::Pausable, PM::Always, true, true},
    ModeCase{PM::Always, PM::Inherit, true, true},
    ModeCase{PM::Always, PM::Pausable, true, false},
    ModeCase{PM::Always, PM::Pausable, false, true},
    ModeCase{PM::Disabled, PM::Inherit, false, false},
    ModeCase{PM::Disabled, PM::Always, true, true},
    ModeCase{PM::Inherit, PM::Disabled, false, false},
    ModeCase{PM::Always, PM::Disabled, true, false}));

// --- input -------------------------------------------------------------------

TEST(NodeInput, DeepestLastFirstAndStopsWhenHandled) {
    Log log;
    SceneTree tree;
    auto* s = tree.set_scene(std::make_unique<Probe>("s", &log));
    auto* a = s->add_child<Probe>("a", &log);
    a->add_child<Probe>("a1", &log);
    auto* b = s->add_child<Probe>("b", &log);
    b->add_child<Probe>("b1", &log);
    log.clear();

    InputEvent ev;
    tree.dispatch_input(ev);
    // Tree order is s, a, a1, b, b1, and input runs through it backwards: children before parents,
    // later siblings first.
    EXPECT_EQ(only(log, "input"), (Log{"input b1", "input b", "input a1", "input a", "input s"}));

    log.clear();
    b->eat = true;
    InputEvent ev2;
    tree.dispatch_input(ev2);
    EXPECT_TRUE(ev2.handled);
    // b1 sits deeper and had the event before b marked it handled. After that neither the branch
    // of a nor the scene itself sees it.
    EXPECT_EQ(only(log, "input"), (Log{"input b1", "input b"}));
}

TEST(NodeInput, PausedNodesGetNoInputQueuedEventsComeInStep) {
    Log log;
    SceneTree tree;
    auto* s = tree.set_scene(std::make_unique<Node>("s"));
    s->add_child<Probe>("world", &log);
    auto* hud = s->add_child<Probe>("hud", &log);
    hud->set_process_mode(ProcessMode::Always);
    tree.set_paused(true);
    log.clear();
    InputEvent ev;
    ev.kind = InputKind::Key;
    // queue_input just stores the event, unlike dispatch_input, which delivers at once. The log
    // therefore stays free of input until the step.
    tree.queue_input(ev);
    EXPECT_TRUE(only(log, "input").empty());
    tree.step(0.016);
    // "world" inherits Pausable from the top and is skipped, while "hud" is Always and still hears
    // the key.
    EXPECT_EQ(only(log, "input"), (Log{"input hud"}));
}

// --- groups ------------------------------------------------------------------

TEST(NodeGroups, MembershipFollowsTheTree) {
    SceneTree tree;
    auto* s = tree.set_scene(std::make_unique<Node>("s"));
    auto loose = std::make_unique<Node>("loose");
    loose->add_to_group("enemies");   // remembered while outside the tree
    auto* a = s->add_child<Node>("a");
    a->add_to_group("enemies");
    // The loose node has joined the group but is in no tree, so the tree does not list it until it
    // is added below.
    EXPECT_EQ(tree.nodes_in_group("enemies"), (std::vector<Node*>{a}));
    Node* l = s->add_child_node(std::move(loose));
    EXPECT_EQ(tree.nodes_in_group("enemies"), (std::vector<Node*>{a, l}));
    a->remove_from_group("enemies");
    EXPECT_EQ(tree.first_in_group("enemies"), l);
    l->queue_free();
    // queue_free leaves the node in place until the step reaches its freeing point. Leaving the
    // tree then takes it out of the group list.
    tree.step(0.016);
    EXPECT_TRUE(tree.nodes_in_group("enemies").empty());
    EXPECT_EQ(tree.first_in_group("enemies"), nullptr);
}

TEST(NodeGroups, CallGroupSkipsMembersRemovedOnTheWay) {
    SceneTree tree;
    auto* s = tree.set_scene(std::make_unique<Node>("s"));
    std::vector<Node*> members;
    for (int i = 0; i < 3; ++i) {
        members.push_back(s->add_child<Node>("m" + std::to_string(i)));
        members.back()->add_to_group("lamps");
    }
    std::vector<std::string> called;
    // Three members are listed when the call starts. The first callback destroys m1 and takes m2
    // out of the group, so each member has to be checked again just before its turn; walking a
    // plain copy of the pointers would reach a dead node.
    tree.call_group("lamps", [&](Node* n) {
        called.push_back(n->name());
        if (n == members[0]) s->remove_child(members[1]);   // destroyed at once
        if (n == members[0]) members[2]->remove_from_group("lamps");
    });
    EXPECT_EQ(called, (std::vector<std::string>{"m0"}));
}

TEST(NodeRefs, TurnNullWhenTheNodeGoes) {
    SceneTree tree;
    tree.register_scene("a", [] { return std::make_unique<Node>("a"); });
    // A NodeRef watches a node without owning it, so the scene stays owned by the tree.
    NodeRef<Node> scene = tree.set_scene("a");
    NodeRef<Node> kid = scene->add_child<Node>("kid");
    ASSERT_TRUE(scene && kid);
    // The new scene has the same name but is another object. References are tied to the object, so
    // they turn null instead of moving over to the new "a".
    tree.change_scene("a");
    tree.step(0.016);
    EXPECT_FALSE(scene);
    EXPECT_EQ(kid.get(), nullptr);
    EXPECT_NE(tree.current_scene(), nullptr);
}

// --- freeing -------------------------------------------------------------------

TEST(NodeFree, QueueFreeDuringIterationIsSafeAndWaitsForTheSafePoint) {
    Log log;
    SceneTree tree;
    auto* s = tree.set_scene(std::make_unique<Node>("s"));
    auto* a = s->add_child<Probe>("a", &log);
    auto* b = s->add_child<Probe>("b", &log);
    auto* c = s->add_child<Probe>("c", &log);
    b->add_child<Probe>("b1", &log);
    bool deferred_saw_b = false;
    a->on_process = [&] {
        b->queue_free();   // a later sibling, with a child
        a->queue_free();   // itself
        c->queue_free();
        c->queue_free();   // twice is once
        a->call_deferred([&] {});   // dies with a
        // Owned by s, which is not being freed, so it runs. It sees b inside the tree because
        // deferred calls come before the frees.
        s->call_deferred([&] { deferred_saw_b = b->is_inside_tree(); });
    };
    log.clear();
    tree.step(0.016);
    // Queued nodes skip the rest of this frame's processing, and are still
    // there for the deferred calls.
    EXPECT_EQ(only(log, "process"), (Log{"process a", "process b1"}));
    EXPECT_TRUE(deferred_saw_b);
    // Freed in the order they were queued.
    EXPECT_EQ(only(log, "exit"), (Log{"exit b1", "exit b", "exit a", "exit c"}));
    EXPECT_TRUE(s->children().empty());
    log.clear();
    // Another step shows that nothing is left in the queue and that no dead node is visited.
    tree.step(0.016);
    EXPECT_TRUE(log.empty());
}

TEST(NodeFree, NodeRemovedAndDroppedMidFrameIsSkipped) {
    Log log;
    SceneTree tree;
    auto* s = tree.set_scene(std::make_unique<Node>("s"));
    auto* a = s->add_child<Probe>("a", &log);
    auto* b = s->add_child<Probe>("b", &log);
    // Unlike queue_free, this destroys b in the middle of the processing pass, before its turn.
    // The pass must notice that b is gone rather than follow a pointer collected earlier.
    a->on_process = [&] { s->remove_child(b); };   // destroyed at once
    log.clear();
    tree.step(0.016);
    EXPECT_EQ(only(log, "process"), (Log{"process a"}));
    EXPECT_EQ(s->children().size(), 1u);
}

// --- connections -------------------------------------------------------------

TEST(NodeSignals, ConnectionsEndWhenTheNodeLeaves) {
    SceneTree tree;
    Signal<int> game_signal;   // lives longer than any scene, like the global object's
    auto* s = tree.set_scene(std::make_unique<Node>("s"));
    int hits_a = 0, hits_b = 0;
    auto* a = s->add_child<Node>("a");
    auto* b = s->add_child<Node>("b");
    // Connecting through the node ties the connection to its stay in the tree. The signal knows
    // nothing of nodes and would otherwise call a lambda whose owner has gone.
    a->connect(game_signal, [&](int v) { hits_a += v; });
    b->connect(game_signal, [&](int v) { hits_b += v; });
    game_signal.emit(1);
    EXPECT_EQ(game_signal.connection_count(), 2u);

    auto kept = s->remove_child(a);   // leaves but lives on
    b->queue_free();
    tree.step(0.016);
    game_signal.emit(10);
    // Both totals hold the 1 from the first emit. The 10 reaches neither the node kept alive
    // outside the tree nor the freed one.
    EXPECT_EQ(hits_a, 1);
    EXPECT_EQ(hits_b, 1);
    EXPECT_EQ(game_signal.connection_count(), 0u);
}

namespace {
// The signal is a member, so it dies with the node. Listeners therefore have to be cut off from
// both ends.
struct Emitter : Node {
    using Node::Node;
    Signal<int> hit;
};
}  // namespace

// A listener of another node's signal: whichever of the two leaves the tree
// (even kept alive outside it) ends the connection; the other keeps its own.
TEST(NodeSignals, ConnectionToANodeEndsWhenEitherSideLeaves) {
    SceneTree tree;
    auto* s = tree.set_scene(std::make_unique<Node>("s"));
    for (const char* leaves : {"emitter", "listener"}) {
        SCOPED_TRACE(leaves);
        auto* e = s->add_child<Emitter>("e");
        auto* l = s->add_child<Node>("l");
        Signal<int> other;   // a second signal the listener also hears, owned by no node
        int hits = 0, other_hits = 0;
        // This form also names the node that owns the signal, so the connection ends when either
        // node leaves. The form on the next line is tied to the listener alone.
        l->connect(*e, e->hit, [&](int v) { hits += v; });
        l->connect(other, [&](int v) { other_hits += v; });
        e->hit.emit(1);
        Node* gone = std::string(leaves) == "emitter" ? static_cast<Node*>(e) : l;
        // Keeping the result holds the removed node alive, so e->hit can still be examined and
        // emitted below, whichever side left.
        auto kept = s->remove_child(gone);
        EXPECT_EQ(e->hit.connection_count(), 0u);
        e->hit.emit(10);
        other.emit(5);
        EXPECT_EQ(hits, 1);
        // If the emitter left, the listener is still in the tree and hears the 5. If the listener
        // left, all its connections ended, this one too.
        EXPECT_EQ(other_hits, std::string(leaves) == "emitter" ? 5 : 0);
        kept.reset();
        // Clears the remaining node for the next round. The pointer to the node destroyed above is
        // compared but not followed.
        for (Node* n : {static_cast<Node*>(e), l})
            if (n != gone) s->remove_child(n);
    }
}

TEST(NodeSignals, DisconnectingWhileEmittingIsSafe) {
    SceneTree tree;
    Signal<> sig;
    auto* s = tree.set_scene(std::make_unique<Node>("s"));
    auto* a = s->add_child<Node>("a");
    auto* b = s->add_child<Node>("b");
    int b_hits = 0;
    // a connected first and so is called first. It destroys b while the emit is under way, and the
    // emit must then pass over b's connection although it existed at the start.
    a->connect(sig, [&] { s->remove_child(b); });   // b is destroyed here
    b->connect(sig, [&] { ++b_hits; });
    sig.emit();
    EXPECT_EQ(b_hits, 0);
}

// A listener that frees the node whose signal is being emitted (a panel
// closed from its own button): the emit ends without touching the dead signal,
// and no later listener hears it. Under the sanitizer a touch is a failure.
TEST(NodeSignals, FreeingTheEmitterFromItsOwnSignalIsSafe) {
    SceneTree tree;
    auto* s = tree.set_scene(std::make_unique<Node>("s"));
    for (const char* who : {"another node", "the emitter itself"}) {
        SCOPED_TRACE(who);
        auto* e = s->add_child<Emitter>("e");
        auto* l = s->add_child<Node>("l");
        int first = 0, late = 0;
        // Two routes to the same end: a listener on another node, or the emitter listening to its
        // own signal. In the second, the running callback's own node is destroyed as well.
        Node* frees = std::string(who) == "the emitter itself" ? static_cast<Node*>(e) : l;
        auto drop = [&](int) {
            ++first;
            s->remove_child(e);   // the result is dropped: e is destroyed here
        };
        if (frees == e) e->connect(e->hit, drop);
        else l->connect(*e, e->hit, drop);
        // Connected after drop, so its turn would come once e and its signal are gone. It must not
        // be called, though its listener l is still alive.
        l->connect(*e, e->hit, [&](int) { ++late; });
        e->hit.emit(1);
        EXPECT_EQ(first, 1);
        EXPECT_EQ(late, 0);
        EXPECT_EQ(s->find_child("e"), nullptr);
        s->remove_child(l);
    }
}

// --- autoloads -----------------------------------------------------------------

namespace {
// Like the game's global object: static storage, never owned by a tree.
Log g_auto_log;
// Defined after its log in the same file, so it is constructed later and destroyed earlier, and
// the log exists for its whole life.
Probe g_auto("game", &g_auto_log);
}  // namespace

TEST(Autoload, EntersBeforeSceneProcessesAndHearsFirst) {
    g_auto_log.clear();
    // Makes _ready due again on the next entry. Without it, a repeated run in the same process
    // would miss "ready game", since a node is otherwise readied once.
    g_auto.request_ready();
    {
        SceneTree tree;
        ASSERT_TRUE(tree.add_autoload(&g_auto));
        EXPECT_FALSE(tree.add_autoload(&g_auto));   // once
        // The autoload is already inside the tree, so the child enters and is readied right here,
        // before any scene exists.
        g_auto.add_child<Probe>("game_child", &g_auto_log);
        tree.set_scene(std::make_unique<Probe>("scene", &g_auto_log));
        EXPECT_EQ(g_auto_log, (Log{"enter game", "ready game", "enter game_child", "ready game_child",
                                   "enter scene", "ready scene"}));
        g_auto_log.clear();
        tree.step(0.016);
        EXPECT_EQ(only(g_auto_log, "process"), (Log{"process game", "process game_child", "process scene"}));
        g_auto_log.clear();
        InputEvent ev;
        tree.dispatch_input(ev);
        // The autoload's branch comes before the scene, but within the branch the child still
        // hears the event before its parent.
        EXPECT_EQ(only(g_auto_log, "input"), (Log{"input game_child", "input game", "input scene"}));
        g_auto_log.clear();
        g_auto.eat = true;
        InputEvent ev2;
        tree.dispatch_input(ev2);
        EXPECT_EQ(only(g_auto_log, "input"), (Log{"input game_child", "input game"}));
        g_auto.eat = false;
        g_auto_log.clear();
        // The tree goes while the autoload is attached: the scene leaves first,
        // the autoload leaves but survives.
    }
    // The scene leaves while the autoload is still there, so a scene's _exit_tree can still use
    // it.
    EXPECT_EQ(only(g_auto_log, "exit"), (Log{"exit scene", "exit game_child", "exit game"}));
    EXPECT_FALSE(g_auto.is_inside_tree());
    EXPECT_FALSE(g_auto.is_autoload());
    ASSERT_EQ(g_auto.children().size(), 1u);   // its own children stay its own

    // A new tree takes it again, and its timers from the old tree are gone.
    SceneTree tree2;
    ASSERT_TRUE(tree2.add_autoload(&g_auto));
    EXPECT_EQ(tree2.autoloads().size(), 1u);
    EXPECT_TRUE(tree2.remove_autoload(&g_auto));
    EXPECT_FALSE(tree2.remove_autoload(&g_auto));
    EXPECT_FALSE(g_auto.is_inside_tree());
    // Static storage carries the child over to a repeated run, so it is removed here to leave the
    // object as it was found.
    g_auto.remove_child(g_auto.children().front().get());
}

TEST(Autoload, DestroyedBeforeItsTreeUnhooksItself) {
    Log log;
    SceneTree tree;
    {
        auto game = std::make_unique<Probe>("game", &log);
        // The tree gets a bare pointer and does not own the probe. When the block ends the probe
        // is destroyed, and its destructor has to take itself, its child's group entry and its
        // timer out of the tree.
        tree.add_autoload(game.get());
        game->add_child<Node>("child")->add_to_group("g");
        game->after(1.0, [] { FAIL() << "timer of a destroyed autoload fired"; });
    }
    EXPECT_TRUE(tree.autoloads().empty());
    EXPECT_TRUE(tree.nodes_in_group("g").empty());
    // Goes past the 1.0 second delay, so a timer left behind would fire and fail the test.
    tree.step(2.0);
}

TEST(Autoload, TimersAndPauseFollowTheAutoload) {
    SceneTree tree;
    Node game("game");
    tree.add_autoload(&game);
    int fired = 0;
    game.after(0.5, [&] { ++fired; });
    tree.set_paused(true);
    tree.step(1.0);
    EXPECT_EQ(fired, 0);   // inherits Pausable at the top
    tree.set_paused(false);
    // The paused second counted for nothing, so the timer stands at 0.4 of 0.5 here. The next 0.1
    // reaches the delay exactly, and that is enough to fire.
    tree.step(0.4);
    EXPECT_EQ(fired, 0);
    tree.step(0.1);
    EXPECT_EQ(fired, 1);
    tree.remove_autoload(&game);
}

// --- drawing -------------------------------------------------------------------

TEST(NodeDraw, LayersThenTreeOrderThenZAmongSiblings) {
    Log log;
    SceneTree tree;
    auto* s = tree.set_scene(std::make_unique<Probe>("s", &log));
    auto* hud = s->add_child<Probe>("hud", &log);
    hud->layer = 10;
    hud->add_child<Probe>("hud_text", &log);   // inherits layer 10
    auto* world = s->add_child<Probe>("world", &log);
    auto* far = world->add_child<Probe>("far", &log);
    auto* near = world->add_child<Probe>("near", &log);
    near->z_index = -1;   // before its earlier sibling
    far->add_child<Probe>("far_child", &log);
    auto* hidden = world->add_child<Probe>("hidden", &log);
    // Hides the whole branch: neither this node nor its child appears in the expected log.
    hidden->visible = false;
    hidden->add_child<Probe>("hidden_child", &log);
    auto* film = s->add_child<Probe>("film", &log);
    film->layer = 97;

    Canvas canvas;
    canvas.set_layer(3);
    log.clear();
    tree.draw(canvas);
    // The layer decides first, so "hud" is drawn after "world" although it was added earlier.
    // Within layer 0, z moves "near" ahead of "far", and "far_child" follows its own parent.
    EXPECT_EQ(log, (Log{"draw s@0", "draw world@0", "draw near@0", "draw far@0", "draw far_child@0",
                        "draw hud@10", "draw hud_text@10", "draw film@97"}));
    // Drawing starts its nodes at layer 0 whatever the caller had set, and puts the caller's layer
    // back at the end.
    EXPECT_EQ(canvas.layer(), 3);
}
