#include "app/freed_memory.hpp"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/tuning.hpp"

namespace rastrix {

// A search on a big board allocates and frees the same blocks of memory over and over (positions,
// counters, the satisfiability solver's clauses). With the allocator's defaults, blocks from
// 128 KiB up come fresh from the system each time and the top of the heap goes back to it, and
// each page touched again costs a fault. Both limits raised (app/tuning.hpp; measured in
// bench/README.md, "The application").
void keepFreedMemory() {
#if defined(__GLIBC__)
    constexpr int kLargestFromHeap = 32 << 20;  // the allocator's own upper bound for this limit
    constexpr int kTopKept = tuning::kTopOfHeapKept;
    mallopt(M_MMAP_THRESHOLD, kLargestFromHeap);
    mallopt(M_TRIM_THRESHOLD, kTopKept);
#endif
}

}  // namespace rastrix
