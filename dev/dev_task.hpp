#pragma once
// A check or capture sequence that runs over frames: a coroutine that waits
// on the frames of a FrameClock (`co_await clock.frames(n)`) and on other
// sequences (`co_await other()`, which runs it to its end first). The clock
// is stepped once a frame by whoever owns it; a sequence never outlives it.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

class DevTask {
public:
    struct promise_type {
        std::coroutine_handle<> cont;
        DevTask get_return_object() { return DevTask{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct Final {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto c = h.promise().cont;
                return c ? c : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        Final final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    DevTask() = default;
    explicit DevTask(std::coroutine_handle<promise_type> h) : h_(h) {}
    DevTask(DevTask&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    DevTask& operator=(DevTask&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    DevTask(const DevTask&) = delete;
    DevTask& operator=(const DevTask&) = delete;
    ~DevTask() {
        if (h_) h_.destroy();
    }

    // A sequence started without being waited for: it runs until its first wait.
    void start() {
        if (h_ && !h_.done()) h_.resume();
    }
    bool done() const { return !h_ || h_.done(); }

    // Awaited: runs the sequence, and the awaiting one goes on when it ends.
    bool await_ready() const noexcept { return done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> c) noexcept {
        h_.promise().cont = c;
        return h_;
    }
    void await_resume() const noexcept {}

private:
    std::coroutine_handle<promise_type> h_;
};

// The frames the sequences wait on.
class FrameClock {
public:
    int64_t now() const { return now_; }
    // Resumes every sequence whose wait ends at this frame.
    void step() {
        ++now_;
        std::vector<std::coroutine_handle<>> due;
        for (size_t i = 0; i < waiting_.size();) {
            if (waiting_[i].first <= now_) {
                due.push_back(waiting_[i].second);
                waiting_.erase(waiting_.begin() + long(i));
            } else {
                ++i;
            }
        }
        for (auto h : due) h.resume();
    }
    // Drops every waiting sequence unresumed (their owners destroy them).
    void clear() { waiting_.clear(); }

    struct Wait {
        FrameClock& c;
        int64_t n;
        bool await_ready() const noexcept { return n <= 0; }
        void await_suspend(std::coroutine_handle<> h) { c.waiting_.push_back({c.now_ + n, h}); }
        void await_resume() const noexcept {}
    };
    // n frames from now; none for n of 0 or less.
    Wait frames(int64_t n) { return Wait{*this, n}; }

private:
    int64_t now_ = 0;
    std::vector<std::pair<int64_t, std::coroutine_handle<>>> waiting_;
};
