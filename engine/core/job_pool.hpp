#pragma once
// A small pool of worker threads for work that needs no GL and no game
// state: decoding pictures, building tables. One worker per core (at least
// one); jobs run in the order given. submit() hands back a future to join
// on; the pool finishes its queued jobs before it goes.
//
// Jobs must not log: the log's sink belongs to the main thread. A job
// returns what went wrong and the caller logs it when it takes the result.
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace eng {

class JobPool {
public:
    // workers <= 0: one per core.
    explicit JobPool(int workers = 0);
    ~JobPool();
    JobPool(const JobPool&) = delete;
    JobPool& operator=(const JobPool&) = delete;

    // The pool shared by the whole program, made on first use.
    static JobPool& shared();

    int workers() const { return int(threads_.size()); }

    template <class F>
    auto submit(F&& f) -> std::future<std::invoke_result_t<std::decay_t<F>>> {
        using R = std::invoke_result_t<std::decay_t<F>>;
        auto task = std::make_shared<std::packaged_task<R()>>(std::forward<F>(f));
        std::future<R> done = task->get_future();
        push([task] { (*task)(); });
        return done;
    }

private:
    void push(std::function<void()> job);
    void work();
    std::mutex m_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> queue_;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace eng
