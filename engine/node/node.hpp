#pragma once
// The object tree. A node owns its children; the tree (SceneTree) drives the
// per-frame, input and enter/exit callbacks, pausing by process mode, groups,
// and the deferred queues. Timers and tweens made through a node belong to
// the node and die with it.
//
// Leaving the tree ends everything the node owns: its connections are
// dropped and its pending timers, tweens and deferred calls are cancelled,
// even when the node itself lives on (detached with remove_child).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"

namespace eng {

class SceneTree;
struct InputEvent;
class Canvas;
class Tween;

// Inherit takes the parent's mode; a node at the top (the root, an autoload)
// that inherits counts as Pausable.
enum class ProcessMode { Inherit, Pausable, Always, Disabled };

class Node {
public:
    explicit Node(std::string name = "Node");
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // --- callbacks the tree calls -------------------------------------------
    virtual void _enter_tree() {}     // parents before children
    virtual void _ready() {}          // once, after the first enter, children first
    virtual void _exit_tree() {}      // children before parents
    virtual void _process(double /*delta*/) {}   // delta in scene seconds (time scale applied)
    virtual void _input(InputEvent& /*ev*/) {}   // top node first; set ev.handled to stop it
    // Drawing: nodes that draw override this; the tree calls it once a frame
    // with the canvas already set to the node's layer.
    virtual void _draw(Canvas& /*c*/) {}

    // --- hierarchy -------------------------------------------------------------
    template <typename T, typename... A>
    T* add_child(A&&... a) { return static_cast<T*>(add_child_node(std::make_unique<T>(std::forward<A>(a)...))); }
    Node* add_child_node(std::unique_ptr<Node> child);
    // Detaches without freeing; the caller owns the result (empty if not a child).
    std::unique_ptr<Node> remove_child(Node* child);
    // Frees the node at the end of this frame (after the deferred calls).
    void queue_free();
    bool is_queued_for_deletion() const { return queued_free_; }
    Node* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    Node* find_child(const std::string& name) const;
    // A path of child names separated by '/': "hud/log". Null when any part is missing.
    Node* get_node(const std::string& path) const;
    bool is_ancestor_of(const Node* n) const;
    const std::string& name() const { return name_; }
    void set_name(std::string n) { name_ = std::move(n); }
    bool is_inside_tree() const { return tree_ != nullptr; }
    SceneTree* tree() const { return tree_; }
    // An autoload: a node the tree does not own, kept beside the current scene.
    bool is_autoload() const { return autoload_; }
    // Makes the next enter call _ready again (a node re-added to a fresh tree).
    void request_ready() { ready_done_ = false; }

    // --- pausing ---------------------------------------------------------------
    void set_process_mode(ProcessMode m) { mode_ = m; }
    ProcessMode process_mode() const { return mode_; }
    // The mode after resolving Inherit up the tree (Pausable at the top).
    ProcessMode effective_process_mode() const;
    // True when the node runs under the tree's current pause state.
    bool can_process() const;

    // --- groups ------------------------------------------------------------------
    void add_to_group(const std::string& g);
    void remove_from_group(const std::string& g);
    bool is_in_group(const std::string& g) const;
    const std::vector<std::string>& groups() const { return groups_; }

    // --- connections owned by this node, ended when it leaves the tree --------
    template <typename... A, typename F>
    void connect(Signal<A...>& sig, F&& fn) { own(sig.connect(std::forward<F>(fn))); }
    // A signal of another node: the connection ends when either node leaves
    // the tree, so a detached emitter can no longer reach this node, nor this
    // node's callback outlive its place in the tree.
    template <typename... A, typename F>
    void connect(Node& source, Signal<A...>& sig, F&& fn) {
        Connection c = sig.connect(std::forward<F>(fn));
        if (&source != this) source.own(c.twin());
        own(std::move(c));
    }
    void own(Connection c);

    // --- timers, tweens and waits owned by this node --------------------------
    // These use the node's tree, or the current tree while the node is outside
    // one. Scene-time timers follow pause and time scale of the node; real-time
    // ones tick in real seconds and ignore both.
    void after(double seconds, std::function<void()> fn, bool real_time = false);
    // Runs fn once `frames` frames have passed (1: in the next frame), paused or not.
    void after_frames(int frames, std::function<void()> fn);
    // Calls fn at the end of this frame / at the start of the next frame, if the node still exists.
    void call_deferred(std::function<void()> fn);
    void call_next_frame(std::function<void()> fn);
    // A tween owned by this node (see SceneTree::create_tween). Needs a tree.
    Tween& create_tween();

    // Drawing order inside the tree: nodes with a canvas layer draw on it.
    int layer = 0;        // canvas layer; 0 inherits the parent's layer
    double z_index = 0;   // order among siblings on a layer (lower first; ties keep tree order)
    bool visible = true;  // an invisible node hides its children too

private:
    friend class SceneTree;
    void enter(SceneTree* t);     // enter callbacks, then ready, for this subtree
    void exit();                  // exit callbacks, then cleanup, for this subtree
    void propagate_enter(SceneTree* t);
    void propagate_ready();
    void propagate_exit_callbacks();
    void propagate_exit_cleanup();
    void detach_silently();       // leaves the tree without callbacks (destruction paths)
    SceneTree* timer_tree() const;

    std::string name_;
    Node* parent_ = nullptr;
    SceneTree* tree_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::string> groups_;
    std::vector<Connection> connections_;
    ProcessMode mode_ = ProcessMode::Inherit;
    bool queued_free_ = false;
    bool ready_done_ = false;
    bool autoload_ = false;
    // Renewed each time the node leaves the tree, so what it scheduled before dies.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // Lives exactly as long as the node; lets queues hold the node without owning it.
    std::shared_ptr<bool> life_ = std::make_shared<bool>(true);
public:
    // Weak liveness flag: timers, tweens and deferred calls check it before they run.
    std::weak_ptr<bool> alive_token() const { return alive_; }
    // Expires only when the node is destroyed.
    std::weak_ptr<bool> life_token() const { return life_; }
};

// A pointer to a node that turns null once the node is destroyed: the way to
// hold on to a scene object from outside it (a scene change frees it).
template <typename T = Node>
class NodeRef {
public:
    NodeRef() = default;
    NodeRef(T* n) : n_(n), life_(n ? n->life_token() : std::weak_ptr<bool>{}) {}  // NOLINT: implicit on purpose
    T* get() const { return life_.expired() ? nullptr : n_; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { n_ = nullptr; life_.reset(); }
private:
    T* n_ = nullptr;
    std::weak_ptr<bool> life_;
};

}  // namespace eng
