#pragma once
// The application's tuned values, one row each, with what chose it; the measurements are in
// bench/README.md, "The application".

namespace rastrix::tuning {

// Puzzles of a list a worker takes at a time at most, and the chunks per worker a list is cut
// into where it is long enough: by hand, not measured (small chunks keep the workers busy to the
// end of a list, and the order of its solutions is kept whatever their size).
inline constexpr int kMostPuzzlesPerChunk = 32;
inline constexpr int kChunksPerWorker = 16;
// Workers a list is solved with at most, whatever --jobs asks: by hand, a bound far above the
// machines' cores.
inline constexpr unsigned kMostListWorkers = 256;
// Freed memory the allocator keeps at the top of the heap: 64 MiB; 16 MiB gave the same page
// faults, the default several times more [The application].
inline constexpr int kTopOfHeapKept = 64 << 20;

}  // namespace rastrix::tuning
