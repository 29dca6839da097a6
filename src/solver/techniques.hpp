#pragma once
// The logical technique passes. Each runs once over the board in a fixed scan order; that order
// decides which cell gets a value and which candidates go, so it is part of each pass's contract.

#include "board/board.hpp"

namespace rastrix {

// Naked and hidden singles of every row and column: row A, then column A, for A = 0 .. LV.
void rowColPass(Board& board);

// Naked pairs and naked triples of identical sets in every block, then row A and column A.
// Narrows candidates only.
void twinPass(Board& board);

// Naked and hidden singles of every block, and pointing (a block's only line for a value).
void blockPass(Board& board);

}  // namespace rastrix
