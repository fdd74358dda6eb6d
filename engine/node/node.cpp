#include "engine/node/node.hpp"
#include "engine/node/node_count.hpp"

#include <algorithm>
#include <atomic>
#include <deque>

#include "engine/core/log.hpp"
#include "engine/node/scene_tree.hpp"
#include "engine/node/tween.hpp"

namespace eng {

namespace {

void node_error(const std::string& node, const char* what,
                const std::source_location& loc = std::source_location::current()) {
    log_error("node \"" + node + "\"", what, loc);
}

// Children as they are now, with tokens that tell whether each still exists:
// callbacks may add, remove or free children while we walk.
struct ChildRef { Node* node; std::weak_ptr<bool> life; };
std::vector<ChildRef> snapshot(const std::vector<std::unique_ptr<Node>>& kids) {
    std::vector<ChildRef> out;
    out.reserve(kids.size());
    for (auto& c : kids) out.push_back({c.get(), c->life_token()});
    return out;
}

}  // namespace

namespace {
std::atomic<size_t> g_live_nodes{0};
}  // namespace

size_t live_node_count() { return g_live_nodes.load(std::memory_order_relaxed); }

Node::Node(std::string name) : name_(std::move(name)) { g_live_nodes.fetch_add(1, std::memory_order_relaxed); }

Node::~Node() {
    g_live_nodes.fetch_sub(1, std::memory_order_relaxed);
    // The normal ways out (remove_child, queue_free, scene change, the tree's
    // end) leave the tree first with every callback. Reaching here still inside
    // a tree means an autoload in static storage died before its tree, or a
    // parent was destroyed directly: unhook without calling overrides, which
    // are already gone.
    if (tree_) detach_silently();
    children_.clear();
}

// --- hierarchy ---------------------------------------------------------------

Node* Node::add_child_node(std::unique_ptr<Node> child) {
    if (!child) return nullptr;
    if (child.get() == this || child->parent_ || child->tree_ || child->is_ancestor_of(this)) {
        node_error(child->name_, "cannot be added here (already placed, or would form a loop)");
        child.release();   // owned elsewhere; never free what we do not own
        return nullptr;
    }
    Node* raw = child.get();
    raw->parent_ = this;
    children_.push_back(std::move(child));
    if (tree_) raw->enter(tree_);
    return raw;
}

std::unique_ptr<Node> Node::remove_child(Node* child) {
    if (!child || child->parent_ != this) return {};
    // Leave the tree while still a child, so _exit_tree sees its parent.
    if (child->tree_) child->exit();
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const std::unique_ptr<Node>& c) { return c.get() == child; });
    if (it == children_.end()) return {};   // taken away during its own exit
    std::unique_ptr<Node> out = std::move(*it);
    children_.erase(it);
    out->parent_ = nullptr;
    return out;
}

void Node::queue_free() {
    if (queued_free_) return;
    SceneTree* t = timer_tree();
    if (!t) {
        node_error(name_, "queue_free without a tree");
        return;
    }
    queued_free_ = true;
    t->_queue_free(this);
}

Node* Node::find_child(const std::string& name) const {
    // Breadth first, so a direct child wins over a deeper namesake.
    std::deque<const Node*> todo{this};
    while (!todo.empty()) {
        const Node* n = todo.front();
        todo.pop_front();
        for (auto& c : n->children_) {
            if (c->name_ == name) return c.get();
            todo.push_back(c.get());
        }
    }
    return nullptr;
}

Node* Node::get_node(const std::string& path) const {
    const Node* n = this;
    size_t start = 0;
    while (n && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty() && part != ".") {
            const Node* next = nullptr;
            if (part == "..") {
                next = n->parent_;
            } else {
                for (auto& c : n->children_)
                    if (c->name_ == part) { next = c.get(); break; }
            }
            n = next;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Node*>(n);
}

bool Node::is_ancestor_of(const Node* n) const {
    for (const Node* p = n ? n->parent_ : nullptr; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

// --- entering and leaving ----------------------------------------------------

void Node::enter(SceneTree* t) {
    propagate_enter(t);
    if (tree_ == t) propagate_ready();
}

void Node::propagate_enter(SceneTree* t) {
    tree_ = t;
    t->_node_entered(this);
    _enter_tree();
    for (auto& c : snapshot(children_)) {
        if (tree_ != t) return;   // left again during its own callback
        if (!c.life.expired() && c.node->parent_ == this && c.node->tree_ == nullptr)
            c.node->propagate_enter(t);
    }
}

void Node::propagate_ready() {
    for (auto& c : snapshot(children_))
        if (!c.life.expired() && c.node->parent_ == this && c.node->tree_ == tree_) c.node->propagate_ready();
    if (tree_ && !ready_done_) {
        ready_done_ = true;
        _ready();
    }
}

void Node::exit() {
    propagate_exit_callbacks();
    propagate_exit_cleanup();
}

void Node::propagate_exit_callbacks() {
    auto kids = snapshot(children_);
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (!it->life.expired() && it->node->parent_ == this && it->node->tree_) it->node->propagate_exit_callbacks();
    _exit_tree();
}

void Node::own(Connection c) {
    // Handles ended from the other side go, so a long-lived emitter does not
    // collect the twins of every listener that came and went.
    std::erase_if(connections_, [](const Connection& k) { return !k.connected(); });
    connections_.push_back(std::move(c));
}

void Node::propagate_exit_cleanup() {
    for (auto& c : children_)
        if (c->tree_) c->propagate_exit_cleanup();
    if (!tree_) return;
    SceneTree* t = tree_;
    t->_node_exited(this);
    connections_.clear();
    // Everything scheduled under the old token (timers, tweens, deferred
    // calls) now finds it expired and is dropped unrun.
    alive_ = std::make_shared<bool>(true);
    tree_ = nullptr;
}

void Node::detach_silently() {
    for (auto& c : children_)
        if (c->tree_) c->detach_silently();
    if (!tree_) return;
    SceneTree* t = tree_;
    if (autoload_) t->remove_autoload_silently(this);
    t->_node_exited(this);
    connections_.clear();
    alive_ = std::make_shared<bool>(true);
    tree_ = nullptr;
}

// --- pausing -------------------------------------------------------------------

ProcessMode Node::effective_process_mode() const {
    const Node* n = this;
    while (n && n->mode_ == ProcessMode::Inherit) n = n->parent_;
    return n ? n->mode_ : ProcessMode::Pausable;
}

bool Node::can_process() const {
    if (!tree_) return false;
    switch (effective_process_mode()) {
    case ProcessMode::Disabled: return false;
    case ProcessMode::Always: return true;
    default: return !tree_->paused();
    }
}

// --- groups ----------------------------------------------------------------------

void Node::add_to_group(const std::string& g) {
    if (is_in_group(g)) return;
    groups_.push_back(g);
    if (tree_) tree_->groups_[g].push_back(this);
}

void Node::remove_from_group(const std::string& g) {
    auto it = std::find(groups_.begin(), groups_.end(), g);
    if (it == groups_.end()) return;
    groups_.erase(it);
    if (tree_) tree_->group_erase(g, this);
}

bool Node::is_in_group(const std::string& g) const {
    return std::find(groups_.begin(), groups_.end(), g) != groups_.end();
}

// --- timers, tweens and waits ----------------------------------------------------

SceneTree* Node::timer_tree() const { return tree_ ? tree_ : SceneTree::current(); }

void Node::after(double seconds, std::function<void()> fn, bool real_time) {
    SceneTree* t = timer_tree();
    if (!t) { node_error(name_, "timer without a tree"); return; }
    t->add_timer(alive_, seconds, real_time, true, this, std::move(fn));
}

void Node::after_frames(int frames, std::function<void()> fn) {
    SceneTree* t = timer_tree();
    if (!t) { node_error(name_, "frame wait without a tree"); return; }
    t->add_frame_wait(alive_, frames, std::move(fn));
}

void Node::call_deferred(std::function<void()> fn) {
    SceneTree* t = timer_tree();
    if (!t) { node_error(name_, "deferred call without a tree"); return; }
    t->defer(alive_, std::move(fn));
}

void Node::call_next_frame(std::function<void()> fn) {
    SceneTree* t = timer_tree();
    if (!t) { node_error(name_, "next-frame call without a tree"); return; }
    t->next_frame(alive_, std::move(fn));
}

Tween& Node::create_tween() {
    SceneTree* t = timer_tree();
    if (t) return t->create_tween(this);
    node_error(name_, "tween without a tree");
    // A tween that never runs, so callers can still chain on it.
    static std::shared_ptr<Tween> orphan;
    orphan = std::make_shared<Tween>(std::weak_ptr<bool>{});
    return *orphan;
}

}  // namespace eng
