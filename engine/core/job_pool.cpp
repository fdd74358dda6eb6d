/*
 * Workers sleep on one condition variable and take jobs from the front of a shared queue guarded
 * by one mutex. Submitted work reaches them through push; the destructor raises the stop flag,
 * wakes every worker and joins them once the queue is drained.
 */
#include "engine/core/job_pool.hpp"

#include <algorithm>

namespace eng {

JobPool::JobPool(int workers) {
    if (workers <= 0) workers = int(std::max(1u, std::thread::hardware_concurrency()));
    threads_.reserve(size_t(workers));
    for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { work(); });
}

JobPool::~JobPool() {
    {
        // Set under the mutex, so a worker between testing its wait condition and falling asleep
        // can't miss the wake-up.
        std::lock_guard<std::mutex> lock(m_);
        stop_ = true;
    }
    cv_.notify_all();
    for (auto& t : threads_)
        if (t.joinable()) t.join();
}

JobPool& JobPool::shared() {
    static JobPool pool;
    return pool;
}

void JobPool::push(std::function<void()> job) {
    {
        std::lock_guard<std::mutex> lock(m_);
        queue_.push_back(std::move(job));
    }
    cv_.notify_one();
}

void JobPool::work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> lock(m_);
            cv_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            // Queued jobs still run when the pool is told to stop: someone may wait on them.
            if (queue_.empty()) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        // Run with the mutex released, so other workers can take jobs meanwhile and a job may
        // itself push.
        job();
    }
}

}  // namespace eng
