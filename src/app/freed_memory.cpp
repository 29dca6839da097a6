#include "app/freed_memory.hpp"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace rastrix {

// A search on a big board allocates and frees the same blocks of memory over and over (positions,
// counters, the satisfiability solver's clauses). With the allocator's defaults, blocks from
// 128 KiB up come fresh from the system each time and the top of the heap goes back to it, and
// each page touched again costs a fault. Both limits raised: `rastrix-cli solve P --list --save
// --backtrack --jobs 1` on the sparse 25 x 25 position at 20 % of the eighth alphadoku solution
// (seed 1, bench/pentadoku.sh) takes 9 390 page faults instead of 17 113, with the same peak
// memory (41.6 MiB); three such positions 5.48-5.88 s of processor time against 5.82-6.03 s,
// alternating runs. A top of 16 MiB kept already gave the same fault count; 64 MiB leaves room.
void keepFreedMemory() {
#if defined(__GLIBC__)
    constexpr int kLargestFromHeap = 32 << 20;  // the allocator's own upper bound for this limit
    constexpr int kTopKept = 64 << 20;
    mallopt(M_MMAP_THRESHOLD, kLargestFromHeap);
    mallopt(M_TRIM_THRESHOLD, kTopKept);
#endif
}

}  // namespace rastrix
