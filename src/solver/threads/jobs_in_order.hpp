#pragma once
// Independent jobs whose results are wanted one after another, in the order of a list: the
// calling thread and any helper threads claim the jobs in that order and work ahead, while the
// calling thread takes the results in order and may skip jobs or stop at any of them. What the
// taker sees does not depend on the threads or their timing: the result of each job it takes,
// in order.

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace rastrix::threads {

// Runs jobs 0 .. count - 1: run(thread, job) returns a job's result, on the calling thread
// (thread 0) and on `helpers` more threads (1 .. helpers), each taking the first job nobody has
// claimed. take(job, result) is given the results on the calling thread in the order of the
// jobs, and returns the next job it wants: the one after, a later one (the jobs between are
// left out unless already claimed), or `count` or more to stop. Returns once the taker has
// stopped or taken the last job, and the helpers have ended.
template <class T, class Run, class Take>
void takeInOrder(int count, int helpers, Run run, Take take) {
    if (helpers <= 0 || count <= 0) {  // in turn, without the bookkeeping for other threads
        for (int job = 0; job < count;) job = take(job, run(0, job));
        return;
    }
    // Not a vector: one of bool would pack results that two threads write into shared bytes.
    const std::unique_ptr<T[]> results(new T[static_cast<std::size_t>(count)]);
    const std::unique_ptr<std::atomic<bool>[]> done(new std::atomic<bool>[static_cast<std::size_t>(count)]);
    for (int i = 0; i < count; ++i) done[static_cast<std::size_t>(i)].store(false, std::memory_order_relaxed);
    std::atomic<int> next{0};
    std::atomic<bool> stop{false};
    // Claims and runs the next job; false when there is none to claim.
    const auto runNext = [&](int thread) {
        if (stop.load(std::memory_order_relaxed)) return false;
        const int job = next.fetch_add(1);
        if (job >= count) return false;
        const auto i = static_cast<std::size_t>(job);
        results[i] = run(thread, job);
        done[i].store(true, std::memory_order_release);
        return true;
    };
    std::vector<std::jthread> threads;
    for (int h = 1; h <= helpers; ++h)
        threads.emplace_back([&runNext, h] {
            while (runNext(h)) {
            }
        });
    for (int job = 0; job < count;) {
        const auto i = static_cast<std::size_t>(job);
        while (!done[i].load(std::memory_order_acquire))
            if (!runNext(0)) std::this_thread::yield();
        const int wanted = take(job, results[i]);
        if (wanted >= count) break;
        // Jobs before the wanted one and not yet claimed are left out.
        int claimed = next.load();
        while (claimed < wanted && !next.compare_exchange_weak(claimed, wanted)) {
        }
        job = wanted;
    }
    stop.store(true, std::memory_order_relaxed);
}

}  // namespace rastrix::threads
