#pragma once
// A check that runs over frames, written straight down as a coroutine: it
// waits for frames or for a picture of the frame just drawn, and the
// driver's frame step resumes it. A routine can await another routine (a
// tap with its waits, say); the caller goes on when the callee ends, and an
// exception thrown inside reaches the caller at its co_await.
#include <coroutine>
#include <exception>
#include <utility>

class DevRoutine {
public:
    struct promise_type {
        std::coroutine_handle<> caller;
        std::exception_ptr error;

        DevRoutine get_return_object() { return DevRoutine(Handle::from_promise(*this)); }
        // It starts when the driver (or the awaiting routine) first resumes it.
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct Final {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto c = h.promise().caller;
                return c ? c : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        Final final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    DevRoutine() = default;
    explicit DevRoutine(Handle h) : _h(h) {}
    DevRoutine(DevRoutine&& o) noexcept : _h(std::exchange(o._h, {})) {}
    DevRoutine& operator=(DevRoutine&& o) noexcept {
        if (this != &o) {
            if (_h) _h.destroy();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    DevRoutine(const DevRoutine&) = delete;
    DevRoutine& operator=(const DevRoutine&) = delete;
    ~DevRoutine() {
        if (_h) _h.destroy();
    }

    bool valid() const { return bool(_h); }
    bool done() const { return !_h || _h.done(); }
    Handle handle() const { return _h; }
    std::exception_ptr error() const { return _h ? _h.promise().error : nullptr; }

    // co_await on a routine: it runs now, and the caller goes on after its end.
    bool await_ready() const noexcept { return done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> caller) noexcept {
        _h.promise().caller = caller;
        return _h;
    }
    void await_resume() const {
        if (auto e = error()) std::rethrow_exception(e);
    }

private:
    Handle _h;
};
