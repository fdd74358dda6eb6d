#pragma once
// The running tree: root, the current scene, scene change by name, pause,
// time scale, timers and tweens, and the two deferred queues.
//
// One frame (step):
//   1. calls queued for the next frame (made during the previous frame)
//   2. input events, top node (last child, deepest) first, until handled
//   3. timers and tweens, then _process of every node that can process
//   4. calls deferred to the end of this frame, in the order they came
//   5. nodes queued for freeing go; a pending scene change happens here
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/node/node.hpp"
#include "engine/node/tween.hpp"

namespace eng {

class SceneTree {
public:
    using Factory = std::function<std::unique_ptr<Node>()>;

    SceneTree();
    ~SceneTree();
    static SceneTree* current();   // the tree made last and still alive

    Node* root() { return root_.get(); }
    Node* current_scene() const { return current_scene_; }

    void register_scene(const std::string& name, Factory f);
    bool has_scene(const std::string& name) const;
    // Replaces the current scene at the safe point at the end of this frame;
    // the old scene and everything it owns goes first. False for an unknown name.
    bool change_scene(const std::string& name);
    // Makes the scene current at once (start-up and tests).
    Node* set_scene(std::unique_ptr<Node> scene);
    const std::string& current_scene_name() const { return current_name_; }

    void set_paused(bool p) { paused_ = p; }
    bool paused() const { return paused_; }
    // Global time scale for hit stops; scene-time timers and deltas follow it.
    double time_scale = 1.0;

    // One frame of `delta` real seconds.
    void step(double delta);
    void dispatch_input(InputEvent& ev);
    // Draws every visible node (layer order, then tree order, then z) on the canvas.
    void draw(Canvas& c);

    std::vector<Node*> nodes_in_group(const std::string& g) const;
    Node* first_in_group(const std::string& g) const;
    uint64_t frame() const { return frame_; }
    double time() const { return time_; }            // scene seconds so far
    double real_time() const { return real_time_; }  // real seconds so far

    // Queues; the owner's liveness is checked before each call.
    void defer(std::weak_ptr<bool> owner, std::function<void()> fn);       // end of this frame
    void next_frame(std::weak_ptr<bool> owner, std::function<void()> fn);  // next frame
    void add_timer(std::weak_ptr<bool> owner, double seconds, bool real_time, bool pausable_owner_node,
                   Node* owner_node, std::function<void()> fn);
    void add_frame_wait(std::weak_ptr<bool> owner, int frames, std::function<void()> fn);
    // A tween bound to its owner node; it stops when the owner leaves.
    Tween& create_tween(Node* owner);

    // Called by nodes as they enter and leave.
    void _node_entered(Node* n);
    void _node_exited(Node* n);
    void _queue_free(Node* n);

private:
    struct Pending { std::weak_ptr<bool> owner; std::function<void()> fn; };
    struct Timer {
        std::weak_ptr<bool> owner; Node* node; double left; bool real; std::function<void()> fn;
    };
    struct FrameWait { std::weak_ptr<bool> owner; int frames; std::function<void()> fn; };

    void process_node(Node* n, double delta);
    void run_queue(std::vector<Pending>& q);
    void flush_frees();

    std::unique_ptr<Node> root_;
    Node* current_scene_ = nullptr;
    std::string current_name_;
    std::string pending_scene_;
    std::map<std::string, Factory> registry_;
    std::map<std::string, std::vector<Node*>> groups_;
    std::vector<Pending> deferred_, next_frame_;
    std::vector<Timer> timers_;
    std::vector<FrameWait> waits_;
    std::vector<std::unique_ptr<Tween>> tweens_;
    std::vector<Node*> free_queue_;
    bool paused_ = false;
    uint64_t frame_ = 0;
    double time_ = 0, real_time_ = 0;
};

}  // namespace eng
