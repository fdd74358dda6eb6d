// The worker pool: results come back through their futures from several
// workers at once, a job's exception reaches whoever waits on it, and a pool
// that goes finishes what was queued.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <stdexcept>
#include <thread>

#include "engine/core/job_pool.hpp"

TEST(JobPool, JobsRunOnTheWorkersAndGiveTheirResults) {
    eng::JobPool pool(4);
    EXPECT_EQ(pool.workers(), 4);
    std::vector<std::future<std::thread::id>> ids;
    std::atomic<int> running{0}, most{0};
    for (int i = 0; i < 8; ++i)
        ids.push_back(pool.submit([&] {
            const int now = ++running;
            for (int m = most.load(); now > m && !most.compare_exchange_weak(m, now);) {
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            --running;
            return std::this_thread::get_id();
        }));
    std::set<std::thread::id> seen;
    for (auto& f : ids) seen.insert(f.get());
    EXPECT_EQ(seen.count(std::this_thread::get_id()), 0u);
    // Eight sleeping jobs on four workers overlap.
    EXPECT_GT(most.load(), 1);
    EXPECT_LE(seen.size(), 4u);
    auto sum = pool.submit([] { return 2 + 3; });
    EXPECT_EQ(sum.get(), 5);
}

TEST(JobPool, AJobsExceptionReachesItsFuture) {
    eng::JobPool pool(1);
    auto bad = pool.submit([]() -> int { throw std::runtime_error("broken picture"); });
    auto good = pool.submit([] { return 1; });
    EXPECT_THROW(bad.get(), std::runtime_error);
    EXPECT_EQ(good.get(), 1);
}

TEST(JobPool, APoolThatGoesFinishesItsQueue) {
    std::atomic<int> done{0};
    {
        eng::JobPool pool(2);
        for (int i = 0; i < 20; ++i)
            (void)pool.submit([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                ++done;
            });
    }
    EXPECT_EQ(done.load(), 20);
    EXPECT_GE(eng::JobPool::shared().workers(), 1);
}
