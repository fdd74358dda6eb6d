#pragma once
// A suspended routine of the stress tester: a coroutine that starts when
// asked, can wait on another routine (co_await child()), and runs on the
// main thread, resumed by timers of the tester's node. Destroying the
// outermost routine destroys whatever it was waiting on as well, so a
// tester that goes away mid-wait leaves nothing behind.
#include <coroutine>
#include <exception>
#include <utility>

class StressTask {
public:
    struct promise_type {
        std::coroutine_handle<> cont;
        StressTask get_return_object() { return StressTask{Handle::from_promise(*this)}; }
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
    using Handle = std::coroutine_handle<promise_type>;

    StressTask() = default;
    explicit StressTask(Handle h) : h_(h) {}
    StressTask(StressTask&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    StressTask& operator=(StressTask&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    StressTask(const StressTask&) = delete;
    StressTask& operator=(const StressTask&) = delete;
    ~StressTask() {
        if (h_) h_.destroy();
    }

    // The outermost routine: runs until its first wait.
    void start() {
        if (h_ && !h_.done()) h_.resume();
    }
    bool done() const { return !h_ || h_.done(); }

    // Waiting on a routine runs it at once; the waiter goes on when it ends.
    bool await_ready() const noexcept { return done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> waiter) noexcept {
        h_.promise().cont = waiter;
        return h_;
    }
    void await_resume() const noexcept {}

private:
    Handle h_;
};
