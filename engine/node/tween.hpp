#pragma once
// Tweens: steps run one after another (or side by side after parallel()),
// each easing a value from its start to its end over a duration.
#include <functional>
#include <memory>
#include <vector>

namespace eng {

enum class Ease { Linear, In, Out, InOut, BackOut };
double ease(Ease e, double x);   // x in 0..1

class Tween {
public:
    explicit Tween(std::weak_ptr<bool> owner) : owner_(std::move(owner)) {}
    // Calls set(v) every frame with v eased from `from` to `to` over `seconds`.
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
    // Advances by delta seconds; false once done or the owner is gone.
    bool advance(double delta);
private:
    struct Step {
        std::function<void(double)> set; std::function<void()> fn;
        double from = 0, to = 0, dur = 0, t = 0; Ease e = Ease::Linear; bool with_prev = false; bool done = false;
    };
    std::weak_ptr<bool> owner_;
    std::vector<Step> steps_;
    size_t step_ = 0;
    bool dead_ = false, real_time_ = false, next_parallel_ = false;
};

}  // namespace eng
