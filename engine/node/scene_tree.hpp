#pragma once
// The running tree: root, the current scene, scene change by name, pause,
// time scale, timers and tweens, and the two deferred queues.
//
// One frame (step):
//   1. calls queued for the next frame (made during the previous frame)
//   2. input events queued with queue_input, top node (last child, deepest)
//      first, autoloads before the scene, until handled
//   3. timers, frame waits and tweens, then _process of every node that can
//      process: autoloads first, then the root and the scene, in tree order
//   4. calls deferred to the end of this frame, in the order they came
//      (calls deferred by these run in the same pass)
//   5. nodes queued for freeing go; a pending scene change happens here:
//      the old scene leaves and is destroyed, then the new one is made and
//      enters. Calls deferred during this step (a new scene's _ready) run
//      right after it, still in this frame.
// Calls deferred or queued for the next frame outside step() run in the
// next step. Every queued call, timer and tween names an owner; it is dropped
// unrun once that owner has left the tree or been destroyed.
//
// Autoloads are nodes the tree does not own (the game's global object lives
// in static storage). They enter before the scene, process and receive input
// before it, and leave when removed or when the tree is destroyed; their own
// children are owned by them as usual.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/input_event.hpp"
#include "engine/node/node.hpp"
#include "engine/node/tween.hpp"

namespace eng {

class SceneTree {
public:
    using Factory = std::function<std::unique_ptr<Node>()>;

    SceneTree();
    ~SceneTree();
    SceneTree(const SceneTree&) = delete;
    SceneTree& operator=(const SceneTree&) = delete;
    static SceneTree* current();   // the tree made last and still alive

    Node* root() { return root_.get(); }
    Node* current_scene() const { return current_scene_; }

    // --- autoloads ----------------------------------------------------------
    // False when n is null or already inside a tree. The tree never deletes n.
    bool add_autoload(Node* n);
    bool remove_autoload(Node* n);
    const std::vector<Node*>& autoloads() const { return autoloads_; }

    // --- scenes -------------------------------------------------------------
    void register_scene(const std::string& name, Factory f);
    bool has_scene(const std::string& name) const;
    // Replaces the current scene at the safe point at the end of this frame;
    // the old scene and everything it owns goes first. A second request in the
    // same frame replaces the first. False for an unknown name.
    bool change_scene(const std::string& name);
    const std::string& pending_scene() const { return pending_scene_; }
    // Makes the scene current at once (start-up and tests); the old one goes first.
    // Not for use from inside the scene being replaced: use change_scene there.
    Node* set_scene(std::unique_ptr<Node> scene, std::string name = "");
    // The same, built from the registry; null for an unknown name.
    Node* set_scene(const std::string& name);
    // No scene at all.
    Node* set_scene(std::nullptr_t) { return set_scene(std::unique_ptr<Node>{}); }
    const std::string& current_scene_name() const { return current_name_; }

    void set_paused(bool p) { paused_ = p; }
    bool paused() const { return paused_; }
    // Global time scale for hit stops; scene-time timers and deltas follow it.
    double time_scale = 1.0;

    // One frame of `delta` real seconds.
    void step(double delta);
    // Queues an event for step 2 of the next step().
    void queue_input(const InputEvent& ev);
    // Dispatches at once: autoloads (each from its deepest, last node up),
    // then the root's subtree the same way, skipping nodes that cannot process;
    // stops when a node sets ev.handled.
    void dispatch_input(InputEvent& ev);
    // Draws every visible node (layer order, then tree order, then z) on the canvas.
    // Siblings are ordered by z_index (stable); a node's layer is its own
    // when nonzero, else its parent's. The canvas layer is set before each node draws.
    void draw(Canvas& c);

    std::vector<Node*> nodes_in_group(const std::string& g) const;
    Node* first_in_group(const std::string& g) const;
    // Calls fn for each member, skipping those freed or gone from the group meanwhile.
    void call_group(const std::string& g, const std::function<void(Node*)>& fn);
    uint64_t frame() const { return frame_; }
    double time() const { return time_; }            // scene seconds so far
    double real_time() const { return real_time_; }  // real seconds so far

    // Queues; the owner's liveness is checked before each call.
    void defer(std::weak_ptr<bool> owner, std::function<void()> fn);       // end of this frame
    void next_frame(std::weak_ptr<bool> owner, std::function<void()> fn);  // next frame
    // The same for calls that belong to the tree itself, not to a scene object.
    void defer(std::function<void()> fn);
    void next_frame(std::function<void()> fn);
    // With pausable_owner_node the timer counts only while owner_node can
    // process; real-time timers ignore pause and time scale.
    void add_timer(std::weak_ptr<bool> owner, double seconds, bool real_time, bool pausable_owner_node,
                   Node* owner_node, std::function<void()> fn);
    void add_frame_wait(std::weak_ptr<bool> owner, int frames, std::function<void()> fn);
    // A tween bound to its owner node; it stops when the owner leaves. Its
    // first advance comes in the next frame's step 3.
    Tween& create_tween(Node* owner);
    size_t timer_count() const { return timers_.size(); }
    size_t tween_count() const { return tweens_.size(); }

    // Called by nodes as they enter and leave.
    void _node_entered(Node* n);
    void _node_exited(Node* n);
    void _queue_free(Node* n);

private:
    friend class Node;
    struct Pending { std::weak_ptr<bool> owner; bool owned; std::function<void()> fn; };
    struct Timer {
        std::weak_ptr<bool> owner; Node* node; double left; bool real; std::function<void()> fn;
    };
    struct FrameWait { std::weak_ptr<bool> owner; int frames; std::function<void()> fn; };
    struct TweenEntry { std::shared_ptr<Tween> tween; Node* owner; std::weak_ptr<bool> token; };
    struct Visit { Node* node; std::weak_ptr<bool> life; ProcessMode mode; };
    struct FreeEntry { Node* node; std::weak_ptr<bool> life; };

    void collect(Node* n, ProcessMode inherited, std::vector<Visit>& out) const;
    bool runs(const Visit& v) const;
    void dispatch_to(const std::vector<Visit>& order, InputEvent& ev);
    void run_timers(double scaled, double real);
    void run_queue(std::vector<Pending>& q);
    bool run_deferred();   // false when it gave up on a call that keeps deferring
    void flush_frees();
    void do_scene_change();
    void remove_current_scene();
    Node* install_scene(std::unique_ptr<Node> scene, std::string name);
    void prune_dead();
    void group_erase(const std::string& g, Node* n);
    void remove_autoload_silently(Node* n);

    std::unique_ptr<Node> root_;
    std::vector<Node*> autoloads_;
    Node* current_scene_ = nullptr;
    std::string current_name_;
    std::string pending_scene_;
    std::map<std::string, Factory> registry_;
    std::map<std::string, std::vector<Node*>> groups_;
    std::vector<Pending> deferred_, next_frame_;
    std::vector<Timer> timers_;
    std::vector<FrameWait> waits_;
    std::vector<TweenEntry> tweens_;
    std::vector<FreeEntry> free_queue_;
    std::vector<InputEvent> input_queue_;
    bool paused_ = false;
    bool in_step_ = false;
    bool tearing_down_ = false;   // the destructor runs: no new scenes or autoloads
    bool swapping_ = false;       // a scene leaves or enters: set_scene waits for change_scene
    uint64_t frame_ = 0;
    double time_ = 0, real_time_ = 0;
};

}  // namespace eng
