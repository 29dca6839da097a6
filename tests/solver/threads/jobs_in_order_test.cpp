// Jobs run ahead on helper threads, their results taken in the order of the list.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "solver/threads/jobs_in_order.hpp"

namespace rastrix::threads {
namespace {

// A job's result; later jobs take a little longer, so that helpers overtake the taker.
int slowSquare(int job) {
    std::this_thread::sleep_for(std::chrono::microseconds(50 * (job % 4)));
    return job * job;
}

struct Case {
    int jobs;
    int skipAfter;  // after this job the taker skips the next three (-1: never)
    int stopAt;     // the taker stops after this job (-1: takes them all)
};

// Taken: every job in order, save the skipped ones, up to the stop, each with its own result,
// whatever the number of helpers.
TEST(JobsInOrder, TakesEachResultInTheListsOrder) {
    const Case kCases[] = {{0, -1, -1}, {1, -1, -1}, {40, -1, -1}, {40, 5, -1}, {40, 37, -1}, {40, 9, 20}, {40, -1, 0}};
    for (const Case& c : kCases)
        for (int helpers : {0, 1, 3}) {
            std::vector<int> expected;
            for (int job = 0; job < c.jobs; job = job == c.skipAfter ? job + 4 : job + 1) {
                expected.push_back(job);
                if (job == c.stopAt) break;
            }
            std::vector<int> taken;
            std::vector<std::atomic<int>> runs(static_cast<std::size_t>(c.jobs));
            takeInOrder<int>(
                c.jobs, helpers,
                [&](int thread, int job) {
                    EXPECT_GE(thread, 0);
                    EXPECT_LE(thread, helpers);
                    ++runs[static_cast<std::size_t>(job)];
                    return slowSquare(job);
                },
                [&](int job, int result) {
                    EXPECT_EQ(result, job * job);
                    taken.push_back(job);
                    if (job == c.stopAt) return c.jobs;
                    return job == c.skipAfter ? job + 4 : job + 1;
                });
            EXPECT_EQ(taken, expected) << c.jobs << " jobs, " << helpers << " helpers";
            for (int job = 0; job < c.jobs; ++job) EXPECT_LE(runs[static_cast<std::size_t>(job)].load(), 1) << job;
        }
}

// The taker's thread is thread 0; a helper runs jobs on a thread of its own while the taker is
// busy with one.
TEST(JobsInOrder, HelpersRunJobsOnThreadsOfTheirOwn) {
    const std::thread::id taker = std::this_thread::get_id();
    std::atomic<int> onHelpers{0};
    takeInOrder<int>(
        64, 1,
        [&](int thread, int job) {
            EXPECT_EQ(thread == 0, std::this_thread::get_id() == taker);
            if (thread != 0) ++onHelpers;
            // The taker's first job waits for the helper's first (a minute at most).
            for (int i = 0; thread == 0 && onHelpers.load() == 0 && i < 60'000; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return slowSquare(job);
        },
        [](int job, int) { return job + 1; });
    EXPECT_GT(onHelpers.load(), 0);
}

}  // namespace
}  // namespace rastrix::threads
