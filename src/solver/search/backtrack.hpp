#pragma once
// The backtracking search that finishes a board the solving loop left open.

#include <atomic>

#include "board/board.hpp"

namespace rastrix::search {

// Completes the board or leaves it exactly as it was. The completion kept is the first one the
// search reaches in its fixed order (a probe pass of single trials, then a deep pass that
// recurses; cells in row order, values ascending, a cell left after its first value that ends
// in a dead end). A full board breaking the diagonal rule counts as a dead end. Where that
// order gives up although the board has a completion, the board is finished with its first
// completion in row order and ascending values.
//
// Returns false only when *cancel became true during the search; the board is then exactly as
// on entry. Keeps no shared state, so boards may be searched on several threads at once.
// A board without empty cells is returned unchanged.
bool Backtrack(Board& board, const std::atomic<bool>* cancel = nullptr);

// The solving loop (FastAutoSolveSilent) and then, when cells remain, Backtrack: the board ends
// as those two calls would leave it (ValueChanged false once the board is full). A board with
// exactly one completion ends with that completion either way, so it is finished with it
// directly, without the solving loop. Returns false, the board then as on entry, only when
// *cancel became true.
bool SolveWithBacktracking(Board& board, const std::atomic<bool>* cancel = nullptr);

// Sets how many values a level's probe pass must ask the counter about before it borrows a lent
// worker to take on some of its cells (see solver/threads/spare_workers.hpp); returns the
// previous setting. For tests and benchmarks.
int setProbesForAHelper(int probes);

}  // namespace rastrix::search
