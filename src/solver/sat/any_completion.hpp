#pragma once
// A completion of a position chosen from the position alone: the first model a fresh
// satisfiability solver with fixed settings finds. The same position gives the same completion
// on every run, on any thread and under any load; it need not be the one the search would keep.

#include <atomic>

#include "board/board.hpp"

namespace rastrix::sat {

// Fills the board's empty cells with such a completion and returns true, or, when the position
// has none, leaves the board as it was and returns true. Returns false, the board then as on
// entry, only when *cancel became true.
bool CompleteWithAnyCompletion(Board& board, const std::atomic<bool>* cancel = nullptr);

}  // namespace rastrix::sat
