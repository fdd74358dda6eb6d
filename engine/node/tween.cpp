#include "engine/node/tween.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

double ease(Ease e, double x) {
    if (!(x > 0.0)) x = 0.0;   // also catches NaN
    if (x > 1.0) x = 1.0;
    switch (e) {
    case Ease::Linear: return x;
    case Ease::In: return x * x * x;
    case Ease::Out: { double u = 1.0 - x; return 1.0 - u * u * u; }
    case Ease::InOut:
        if (x < 0.5) return 4.0 * x * x * x;
        { double u = -2.0 * x + 2.0; return 1.0 - u * u * u / 2.0; }
    case Ease::BackOut: {
        double u = x - 1.0;
        return 1.0 + 2.70158 * u * u * u + 1.70158 * u * u;
    }
    }
    return x;
}

Tween& Tween::property(std::function<void(double)> set, double from, double to, double seconds, Ease e) {
    Step s;
    s.set = std::move(set);
    s.from = from;
    s.to = to;
    s.dur = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
    s.e = e;
    s.with_prev = next_parallel_;
    next_parallel_ = false;
    steps_.push_back(std::move(s));
    return *this;
}

Tween& Tween::interval(double seconds) {
    Step s;
    s.dur = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
    s.with_prev = next_parallel_;
    next_parallel_ = false;
    steps_.push_back(std::move(s));
    return *this;
}

Tween& Tween::callback(std::function<void()> fn) {
    Step s;
    s.fn = std::move(fn);
    s.with_prev = next_parallel_;
    next_parallel_ = false;
    steps_.push_back(std::move(s));
    return *this;
}

Tween& Tween::parallel() {
    // The first step has nothing to run beside.
    if (!steps_.empty()) next_parallel_ = true;
    return *this;
}

bool Tween::advance(double delta) {
    if (!std::isfinite(delta) || delta < 0) delta = 0;
    // A group is one step plus the steps marked to run beside it; the group
    // ends when its longest step does, and the rest of the time goes on.
    while (!finished()) {
        if (!owner_alive()) { dead_ = true; return false; }
        size_t end = step_ + 1;
        while (end < steps_.size() && steps_[end].with_prev) ++end;
        double len = 0;
        for (size_t i = step_; i < end; ++i) len = std::max(len, steps_[i].dur);

        group_t_ += delta;
        delta = 0;
        for (size_t i = step_; i < end && !finished(); ++i) {
            if (!owner_alive()) { dead_ = true; return false; }
            // Copy what we call: a callback may add steps and move the vector.
            Step& s = steps_[i];
            if (s.done) continue;
            if (s.fn) {
                s.done = true;
                auto fn = s.fn;
                fn();
            } else if (s.set) {
                bool end_reached = group_t_ >= s.dur;
                double k = end_reached ? 1.0 : ease(s.e, group_t_ / s.dur);
                double v = end_reached ? s.to : s.from + (s.to - s.from) * k;
                if (end_reached) s.done = true;
                auto set = s.set;
                set(v);
            } else if (group_t_ >= s.dur) {
                s.done = true;   // interval
            }
        }
        if (finished()) break;
        if (group_t_ < len) return true;   // group still running
        delta = group_t_ - len;
        group_t_ = 0;
        step_ = end;
    }
    return false;
}

}  // namespace eng
