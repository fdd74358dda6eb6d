#pragma once
// Tweens: steps run one after another (or side by side after parallel()),
// each easing a value from its start to its end over a duration.
//
// A tween made by the tree belongs to its owner node: it pauses when the
// owner cannot process (unless it runs on real time) and never runs again
// once the owner has left the tree. Keep a `ref()` to stop it later; the
// reference itself may dangle once the tree drops a finished tween.
#include <functional>
#include <memory>
#include <vector>

namespace eng {

// Linear: x. In: x^3. Out: 1-(1-x)^3. InOut: cubic in, then out.
// BackOut: 1 + 2.70158 (x-1)^3 + 1.70158 (x-1)^2 (overshoots, then settles at 1).
enum class Ease { Linear, In, Out, InOut, BackOut };
double ease(Ease e, double x);   // x in 0..1 (clamped)

class Tween : public std::enable_shared_from_this<Tween> {
public:
    explicit Tween(std::weak_ptr<bool> owner) : owner_(std::move(owner)) {}
    // Calls set(v) every frame with v eased from `from` to `to` over `seconds`;
    // the last call of the step passes exactly `to`.
    Tween& property(std::function<void(double)> set, double from, double to, double seconds,
                    Ease e = Ease::Linear);
    Tween& interval(double seconds);
    Tween& callback(std::function<void()> fn);
    // The next step runs together with the one before it.
    Tween& parallel();
    Tween& set_real_time(bool on) { real_time_ = on; return *this; }
    void kill() { dead_ = true; }
    bool finished() const { return dead_ || step_ >= steps_.size(); }
    bool real_time() const { return real_time_; }
    // Advances by delta seconds; false once done or the owner is gone. Time
    // left over when a step ends carries into the next one.
    bool advance(double delta);
    // A weak handle for stopping the tween later (empty for a tween not made by a tree).
    std::weak_ptr<Tween> ref() { return weak_from_this(); }
private:
    struct Step {
        std::function<void(double)> set; std::function<void()> fn;
        double from = 0, to = 0, dur = 0; Ease e = Ease::Linear; bool with_prev = false; bool done = false;
    };
    bool owner_alive() const { return !owner_.expired(); }
    std::weak_ptr<bool> owner_;
    std::vector<Step> steps_;
    size_t step_ = 0;       // first step of the running group
    double group_t_ = 0;    // time spent in the running group
    bool dead_ = false, real_time_ = false, next_parallel_ = false;
};

}  // namespace eng
