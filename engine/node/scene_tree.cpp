/*
 * Drives a tree of nodes frame by frame. step() passes control to the queued calls, the input, the
 * timers and tweens and the nodes, and ends with a safe point where frees and a scene change
 * happen. Node code called on the way may add calls, timers, events or frees, so each queue is
 * moved out before it runs and additions land in a fresh one. Raw node pointers in the queues
 * travel with weak tokens that are checked before the pointer is used. The root owns the scene,
 * while autoloads are only pointed to.
 */
#include "engine/node/scene_tree.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/video/canvas.hpp"

namespace eng {

namespace {

// Trees alive, newest last; current() is the newest.
std::vector<SceneTree*>& live_trees() {
    // A function-local static is built on first use, so a tree made during static initialisation
    // finds it ready. It is also complete before that tree's constructor ends, and so outlives the
    // tree.
    static std::vector<SceneTree*> trees;
    return trees;
}

// The default argument for loc is evaluated at the call, so the log names the place that found the
// error and not this helper.
void tree_error(const char* what, const std::string& detail = "",
                const std::source_location& loc = std::source_location::current()) {
    if (detail.empty()) log_error("scene tree", what, loc);
    else log_error("scene tree", std::string(what) + " \"" + detail + "\"", loc);
}

// Rounds of the end-of-frame queue before the rest waits for the next frame:
// a call that keeps deferring itself must not hang the frame.
constexpr int MAX_DEFER_ROUNDS = 1000;
// Bounds both the safe point loop in step() and the one in flush_frees(). What remains after the
// last round stays queued for the next step.
constexpr int MAX_SAFE_POINT_ROUNDS = 16;

// NaN, infinite and negative deltas become 0: the frame still runs, but no clock moves.
double sane_delta(double d) { return std::isfinite(d) && d > 0 ? d : 0.0; }

}  // namespace

SceneTree::SceneTree() : root_(std::make_unique<Node>("root")) {
    // Listed before the root enters, so current() already gives this tree to code that runs on
    // entering.
    live_trees().push_back(this);
    root_->enter(this);
}

SceneTree::~SceneTree() {
    // Set before any node leaves, so exit code cannot bring in a new scene or autoload while the
    // tree comes apart.
    tearing_down_ = true;
    pending_scene_.clear();
    // Leave in the reverse order of entering: the scene (and whatever else
    // hangs under the root) first, then the autoloads, newest first. The
    // autoloads are not ours and stay alive, merely outside any tree.
    root_->exit();
    while (!autoloads_.empty()) {
        Node* a = autoloads_.back();
        a->exit();
        // Erased by value and not popped, since the exit code may itself have changed the list and
        // back() could now be another node.
        std::erase(autoloads_, a);
        a->autoload_ = false;
    }
    // Nodes are destroyed before the queues and groups are cleared, so a destructor that still
    // reaches the tree finds its containers alive.
    root_.reset();
    deferred_.clear();
    next_frame_.clear();
    timers_.clear();
    waits_.clear();
    tweens_.clear();
    free_queue_.clear();
    groups_.clear();
    std::erase(live_trees(), this);
}

SceneTree* SceneTree::current() {
    auto& t = live_trees();
    return t.empty() ? nullptr : t.back();
}

// --- autoloads ---------------------------------------------------------------

bool SceneTree::add_autoload(Node* n) {
    if (tearing_down_) return false;
    // The parent_ test also refuses a child of a detached subtree, which its parent already owns.
    if (!n || n->tree_ || n->parent_) {
        tree_error("autoload refused (null, or already placed)", n ? n->name() : "");
        return false;
    }
    // Flag and list entry come before enter(), so the node's own entering code already sees itself
    // as an autoload.
    n->autoload_ = true;
    autoloads_.push_back(n);
    n->enter(this);
    return true;
}

bool SceneTree::remove_autoload(Node* n) {
    if (!n || std::find(autoloads_.begin(), autoloads_.end(), n) == autoloads_.end()) return false;
    if (n->tree_) n->exit();
    std::erase(autoloads_, n);
    n->autoload_ = false;
    // runs() skips nodes with this flag, so a leftover one would keep the node idle if it were
    // added again.
    n->queued_free_ = false;
    return true;
}

void SceneTree::remove_autoload_silently(Node* n) {
    // Only compares the pointer and never follows it; no exit code runs.
    std::erase(autoloads_, n);
}

// --- scenes --------------------------------------------------------------------

void SceneTree::register_scene(const std::string& name, Factory f) {
    if (name.empty() || !f) {
        tree_error("scene registration refused", name);
        return;
    }
    // Registering a name again replaces its earlier factory.
    registry_[name] = std::move(f);
}

bool SceneTree::has_scene(const std::string& name) const { return registry_.count(name) != 0; }

// Only records the name, so a node of the current scene can call it without being destroyed under
// its own feet. Outside a step the request waits for the next one.
bool SceneTree::change_scene(const std::string& name) {
    if (tearing_down_) return false;
    if (!has_scene(name)) {
        tree_error("unknown scene", name);
        return false;
    }
    pending_scene_ = name;   // the last request of a frame wins
    return true;
}

Node* SceneTree::set_scene(std::unique_ptr<Node> scene, std::string name) {
    if (tearing_down_) return nullptr;
    // Node code can run while a scene leaves or enters, and a nested swap would change
    // current_scene_ in the middle of the outer one. The refused scene is destroyed with the
    // parameter.
    if (swapping_) {
        tree_error("set_scene while a scene enters or leaves; use change_scene", name);
        return nullptr;
    }
    remove_current_scene();
    if (!scene) return nullptr;
    return install_scene(std::move(scene), std::move(name));
}

Node* SceneTree::set_scene(const std::string& name) {
    if (tearing_down_) return nullptr;
    if (swapping_) {
        tree_error("set_scene while a scene enters or leaves; use change_scene", name);
        return nullptr;
    }
    // Looked up before the old scene goes, so an unknown name leaves it in place. A factory that
    // returns null is noticed only afterwards, and the tree is then left with no scene.
    auto it = registry_.find(name);
    if (it == registry_.end()) {
        tree_error("unknown scene", name);
        return nullptr;
    }
    // Copy the factory: building a scene may register others.
    Factory f = it->second;
    remove_current_scene();
    auto scene = f();
    if (!scene) {
        tree_error("scene factory gave nothing", name);
        current_name_.clear();
        return nullptr;
    }
    return install_scene(std::move(scene), name);
}

void SceneTree::remove_current_scene() {
    // Kept in a local because _node_exited() nulls current_scene_ as the scene leaves.
    if (Node* s = current_scene_) {
        swapping_ = true;
        std::unique_ptr<Node> old;
        if (s->parent_) old = s->parent_->remove_child(s);
        current_scene_ = nullptr;
        old.reset();   // destroyed before anything of the next scene exists
        swapping_ = false;
    }
    current_name_.clear();
    // Drops what the old scene's nodes had queued, so timer_count() and tween_count() stop
    // including it.
    prune_dead();
}

Node* SceneTree::install_scene(std::unique_ptr<Node> scene, std::string name) {
    Node* raw = scene.get();
    // Current before it enters, so its own _enter_tree/_ready can find itself.
    current_scene_ = raw;
    current_name_ = std::move(name);
    swapping_ = true;
    Node* added = root_->add_child_node(std::move(scene));
    swapping_ = false;
    // Undoes the early assignment, so current_scene() does not point to a node the root refused.
    if (!added) {
        current_scene_ = nullptr;
        current_name_.clear();
        return nullptr;
    }
    return raw;
}

void SceneTree::do_scene_change() {
    // Taken and cleared before the swap, so a change_scene() call from the entering scene is kept
    // as a new request and not wiped.
    std::string name = std::move(pending_scene_);
    pending_scene_.clear();
    set_scene(name);
}

// --- frame -------------------------------------------------------------------

void SceneTree::queue_input(const InputEvent& ev) { input_queue_.push_back(ev); }

void SceneTree::step(double delta) {
    if (in_step_) {
        tree_error("step called from inside a step; ignored");
        return;
    }
    in_step_ = true;
    delta = sane_delta(delta);
    // With delta 0.016 and time_scale 0.5, time_ grows by 0.008 and real_time_ by 0.016. A
    // negative or non-finite scale stops scene time. Pause is not looked at here, so both clocks
    // run on through it.
    double scale = std::isfinite(time_scale) && time_scale > 0 ? time_scale : 0.0;
    double scaled = delta * scale;
    ++frame_;
    time_ += scaled;
    real_time_ += delta;

    // 1. Calls made for this frame during the last one.
    {
        // Moved out first, so a call that asks for the next frame again really waits one frame and
        // does not run in this loop.
        auto q = std::move(next_frame_);
        next_frame_.clear();
        run_queue(q);
    }
    // 2. Input.
    {
        // Events queued by a handler wait for the next step. The visiting order is rebuilt for
        // each event, so nodes added by one can receive the next.
        auto evs = std::move(input_queue_);
        input_queue_.clear();
        for (auto& ev : evs) dispatch_input(ev);
    }
    // 3. Timers and tweens, then the per-frame callbacks.
    run_timers(scaled, delta);
    {
        // The whole order is fixed before the first _process, so nodes added during the pass start
        // next frame, and children can come and go without upsetting the walk.
        std::vector<Visit> order;
        for (Node* a : autoloads_) collect(a, ProcessMode::Pausable, order);
        collect(root_.get(), ProcessMode::Pausable, order);
        for (auto& v : order)
            if (runs(v)) v.node->_process(scaled);
    }
    // 4 and 5. The safe point: deferred calls, frees, at most one scene change,
    // then again for whatever those scheduled, until quiet.
    bool changed = false;
    // If round one swaps the scene, round two runs what its _ready deferred. A further
    // change_scene() made there stays pending until the next step, so two scenes that keep
    // requesting each other cannot hang the frame.
    for (int round = 0; round < MAX_SAFE_POINT_ROUNDS; ++round) {
        bool quiet = run_deferred();
        flush_frees();
        if (!changed && !pending_scene_.empty()) {
            do_scene_change();
            changed = true;
            continue;
        }
        // When run_deferred() gave up, another round would only restart the endless deferring.
        // deferred_ is tested again because code run by flush_frees() may have added calls.
        if (!quiet || (deferred_.empty() && free_queue_.empty())) break;
    }
    in_step_ = false;
}

void SceneTree::collect(Node* n, ProcessMode inherited, std::vector<Visit>& out) const {
    // The mode is settled from the top down, and a Disabled node does not cut off its subtree: a
    // child set to Always still runs. Callers start with Pausable, so Inherit never reaches a
    // Visit.
    ProcessMode m = n->mode_ == ProcessMode::Inherit ? inherited : n->mode_;
    out.push_back({n, n->life_token(), m});
    for (auto& c : n->children_) collect(c.get(), m, out);
}

bool SceneTree::runs(const Visit& v) const {
    // Must come first: once the token has expired, v.node may no longer be followed.
    if (v.life.expired()) return false;
    const Node* n = v.node;
    if (n->tree_ != this || n->queued_free_) return false;
    switch (v.mode) {
    case ProcessMode::Disabled: return false;
    case ProcessMode::Always: return true;
    // paused_ is read at each visit, so when one node pauses the tree, the pausable nodes after it
    // are skipped in the same pass.
    default: return !paused_;
    }
}

void SceneTree::dispatch_input(InputEvent& ev) {
    std::vector<Visit> order, part;
    for (Node* a : autoloads_) {
        part.clear();
        collect(a, ProcessMode::Pausable, part);
        // Reversing a parent-first list puts children before parents and later siblings first:
        // root, A, a1, B becomes B, a1, A, root. Each autoload is reversed by itself, so autoloads
        // keep the order they were added in.
        order.insert(order.end(), part.rbegin(), part.rend());
    }
    part.clear();
    collect(root_.get(), ProcessMode::Pausable, part);
    order.insert(order.end(), part.rbegin(), part.rend());
    dispatch_to(order, ev);
}

void SceneTree::dispatch_to(const std::vector<Visit>& order, InputEvent& ev) {
    for (auto& v : order) {
        if (ev.handled) return;
        if (runs(v)) v.node->_input(ev);
    }
}

void SceneTree::run_queue(std::vector<Pending>& q) {
    for (auto& p : q) {
        // An empty weak_ptr also counts as expired, so without the owned flag the tree's own calls
        // would be dropped.
        if (p.owned && p.owner.expired()) continue;
        if (p.fn) p.fn();
    }
}

bool SceneTree::run_deferred() {
    int rounds = 0;
    while (!deferred_.empty()) {
        if (++rounds > MAX_DEFER_ROUNDS) {
            tree_error("deferred calls keep deferring; the rest waits a frame");
            return false;
        }
        // Each round takes one whole batch, and calls deferred by it form the next. A call that
        // defers a second, which defers a third, takes three rounds.
        auto q = std::move(deferred_);
        deferred_.clear();
        run_queue(q);
    }
    return true;
}

void SceneTree::run_timers(double scaled, double real) {
    // Each list is taken out while it runs: callbacks add to the fresh one,
    // and a scene change inside a callback prunes only that.
    {
        auto list = std::move(timers_);
        timers_.clear();
        std::vector<Timer> keep;
        for (auto& t : list) {
            if (t.owner.expired()) continue;   // owner gone: also guards t.node below
            bool ticks = t.real || !t.node || t.node->can_process();
            // A 0.05 s timer stepped by 0.02 goes to 0.03, 0.01 and -0.01 and fires on the third
            // pass; the overshoot is discarded.
            if (ticks) t.left -= t.real ? real : scaled;
            if (t.left <= 0) {
                auto fn = std::move(t.fn);
                if (fn) fn();
            } else {
                keep.push_back(std::move(t));
            }
        }
        // Timers added by callbacks go behind the survivors and first tick in the next step, so
        // timers due together fire in the order they were added.
        keep.insert(keep.end(), std::make_move_iterator(timers_.begin()), std::make_move_iterator(timers_.end()));
        timers_ = std::move(keep);
    }
    {
        auto list = std::move(waits_);
        waits_.clear();
        std::vector<FrameWait> keep;
        for (auto& w : list) {
            if (w.owner.expired()) continue;
            // A wait of 3 counts 2, 1, 0 and fires on the third pass; 1 or less fires on the
            // first. Neither pause nor time scale matters here.
            if (--w.frames <= 0) {
                auto fn = std::move(w.fn);
                if (fn) fn();
            } else {
                keep.push_back(std::move(w));
            }
        }
        keep.insert(keep.end(), std::make_move_iterator(waits_.begin()), std::make_move_iterator(waits_.end()));
        waits_ = std::move(keep);
    }
    {
        auto list = std::move(tweens_);
        tweens_.clear();
        std::vector<TweenEntry> keep;
        for (auto& e : list) {
            // The token is checked before e.owner is followed below.
            if (e.token.expired() || e.tween->finished()) { e.tween->kill(); continue; }
            bool ticks = e.tween->real_time() || e.owner->can_process();
            // advance() returns false once the tween has ended or its owner is gone, and the entry
            // is then dropped at once.
            if (ticks && !e.tween->advance(e.tween->real_time() ? real : scaled)) continue;
            keep.push_back(std::move(e));
        }
        keep.insert(keep.end(), std::make_move_iterator(tweens_.begin()), std::make_move_iterator(tweens_.end()));
        tweens_ = std::move(keep);
    }
}

void SceneTree::flush_frees() {
    // Destroying a node may queue further frees, hence the rounds.
    for (int round = 0; round < MAX_SAFE_POINT_ROUNDS && !free_queue_.empty(); ++round) {
        auto list = std::move(free_queue_);
        free_queue_.clear();
        for (auto& f : list) {
            if (f.life.expired()) continue;   // went with an ancestor already
            Node* n = f.node;
            if (n == root_.get()) {
                // The root stays, and its flag must be cleared or runs() would skip it from then
                // on.
                n->queued_free_ = false;
                continue;
            }
            if (n->autoload_) {
                tree_error("an autoload cannot be freed; use remove_autoload", n->name());
                n->queued_free_ = false;
                continue;
            }
            if (!n->parent_) {
                // Detached and held by whoever took it; not ours to delete.
                n->queued_free_ = false;
                continue;
            }
            // The node leaves the tree while still whole, then dies with its subtree. A descendant
            // later in the list is then found expired above.
            auto owned = n->parent_->remove_child(n);
            owned.reset();
        }
    }
}

void SceneTree::prune_dead() {
    std::erase_if(deferred_, [](const Pending& p) { return p.owned && p.owner.expired(); });
    std::erase_if(next_frame_, [](const Pending& p) { return p.owned && p.owner.expired(); });
    std::erase_if(timers_, [](const Timer& t) { return t.owner.expired(); });
    std::erase_if(waits_, [](const FrameWait& w) { return w.owner.expired(); });
    std::erase_if(tweens_, [](const TweenEntry& e) {
        if (!e.token.expired()) return false;
        e.tween->kill();
        return true;
    });
}

// --- queues ------------------------------------------------------------------

void SceneTree::defer(std::weak_ptr<bool> owner, std::function<void()> fn) {
    deferred_.push_back({std::move(owner), true, std::move(fn)});
}

void SceneTree::next_frame(std::weak_ptr<bool> owner, std::function<void()> fn) {
    next_frame_.push_back({std::move(owner), true, std::move(fn)});
}

void SceneTree::defer(std::function<void()> fn) { deferred_.push_back({{}, false, std::move(fn)}); }

void SceneTree::next_frame(std::function<void()> fn) { next_frame_.push_back({{}, false, std::move(fn)}); }

void SceneTree::add_timer(std::weak_ptr<bool> owner, double seconds, bool real_time, bool pausable_owner_node,
                          Node* owner_node, std::function<void()> fn) {
    // A NaN or positive infinite time would never count down to zero, and the timer would stay in
    // the list. Zero and negative times are accepted and fire on the next pass.
    if (!std::isfinite(seconds)) {
        tree_error("timer with a non-finite time refused");
        return;
    }
    // A null node makes run_timers() tick the timer even while the tree is paused.
    timers_.push_back({std::move(owner), pausable_owner_node ? owner_node : nullptr, seconds, real_time,
                       std::move(fn)});
}

void SceneTree::add_frame_wait(std::weak_ptr<bool> owner, int frames, std::function<void()> fn) {
    waits_.push_back({std::move(owner), frames, std::move(fn)});
}

Tween& SceneTree::create_tween(Node* owner) {
    // Without an owner the tween is bound to the root and keeps going across scene changes.
    if (!owner) owner = root_.get();
    auto tw = std::make_shared<Tween>(owner->alive_token());
    tweens_.push_back({tw, owner, owner->alive_token()});
    // The tween lives on the heap, so the reference survives growth of tweens_, but only while
    // something still holds the tween; the list lets go when it ends.
    return *tw;
}

// --- groups --------------------------------------------------------------------

std::vector<Node*> SceneTree::nodes_in_group(const std::string& g) const {
    auto it = groups_.find(g);
    return it == groups_.end() ? std::vector<Node*>{} : it->second;
}

Node* SceneTree::first_in_group(const std::string& g) const {
    auto it = groups_.find(g);
    return it == groups_.end() || it->second.empty() ? nullptr : it->second.front();
}

void SceneTree::call_group(const std::string& g, const std::function<void(Node*)>& fn) {
    std::vector<NodeRef<Node>> members;
    // Works on a snapshot, so fn may free or remove members, and a node that joins during the loop
    // is not called.
    for (Node* n : nodes_in_group(g)) members.emplace_back(n);
    for (auto& m : members) {
        Node* n = m.get();
        if (n && n->tree_ == this && n->is_in_group(g)) fn(n);
    }
}

void SceneTree::group_erase(const std::string& g, Node* n) {
    auto it = groups_.find(g);
    if (it == groups_.end()) return;
    std::erase(it->second, n);
    if (it->second.empty()) groups_.erase(it);
}

void SceneTree::_node_entered(Node* n) {
    // Members are listed in the order they entered the tree, which decides what first_in_group()
    // returns.
    for (auto& g : n->groups_) groups_[g].push_back(n);
}

void SceneTree::_node_exited(Node* n) {
    for (auto& g : n->groups_) group_erase(g, n);
    // Covers a scene that leaves by another way than remove_current_scene(), such as a queued
    // free.
    if (n == current_scene_) current_scene_ = nullptr;
}

// The node lives on until flush_frees(). The token is needed because its parent may be destroyed
// first and take it along.
void SceneTree::_queue_free(Node* n) { free_queue_.push_back({n, n->life_token()}); }

// --- drawing -------------------------------------------------------------------

namespace {

struct DrawItem { Node* node; int layer; std::weak_ptr<bool> life; };

void collect_draw(Node* n, int inherited, std::vector<DrawItem>& out) {
    // A hidden node hides its whole subtree.
    if (!n->visible) return;
    // Under a parent on layer 5, a child with 0 gets 5 and a child with 7 gets 7, so a child
    // cannot ask for layer 0 there.
    int layer = n->layer != 0 ? n->layer : inherited;
    out.push_back({n, layer, n->life_token()});
    auto& kids = n->children();
    bool sorted = true;
    // Siblings already in z order, such as 0, 0, 1, are walked in place without building a second
    // list; 0, 2, 1 needs the sort.
    for (size_t i = 1; i < kids.size() && sorted; ++i) sorted = kids[i - 1]->z_index <= kids[i]->z_index;
    if (sorted) {
        for (auto& c : kids) collect_draw(c.get(), layer, out);
        return;
    }
    std::vector<Node*> order;
    order.reserve(kids.size());
    for (auto& c : kids) order.push_back(c.get());
    std::stable_sort(order.begin(), order.end(), [](Node* a, Node* b) { return a->z_index < b->z_index; });
    for (Node* c : order) collect_draw(c, layer, out);
}

}  // namespace

void SceneTree::draw(Canvas& c) {
    std::vector<DrawItem> items;
    for (Node* a : autoloads_) collect_draw(a, 0, items);
    collect_draw(root_.get(), 0, items);
    // Stability keeps the collected order within a layer, so a parent is drawn before its children
    // and they appear on top of it.
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) { return a.layer < b.layer; });
    int old_layer = c.layer();
    for (auto& it : items) {
        // An earlier _draw may have destroyed this node.
        if (it.life.expired()) continue;
        c.set_layer(it.layer);
        it.node->_draw(c);
    }
    // Gives the caller back the layer it had set.
    c.set_layer(old_layer);
}

}  // namespace eng
