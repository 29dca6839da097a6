/*
 * Keeps one process-wide atomic count of idle workers, which lending raises and borrowing lowers
 * without a lock.
 */
#include "solver/threads/spare_workers.hpp"

#include <atomic>

namespace rastrix::threads {

namespace {

std::atomic<int> spare{0};

}  // namespace

void lendWorkers(int workers) { spare.fetch_add(workers); }

int borrowWorkers(int wanted) {
    int now = spare.load();
    for (;;) {
        const int taken = wanted < now ? wanted : now;
        // Lent 4, borrowed 3, then 4 taken back leaves -3: nothing can be borrowed until the 3
        // return.
        if (taken <= 0) return 0;
        if (spare.compare_exchange_weak(now, now - taken)) return taken;
    }
}

}  // namespace rastrix::threads
