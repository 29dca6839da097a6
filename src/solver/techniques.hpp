#pragma once
// The logical technique passes. Each runs once over the board in a fixed scan order; that order
// decides which cell gets a value and which candidates go, so it is part of each pass's contract.
//
// Each pass may be given `idle`, a position of the same kind on which the pass changes nothing and
// which the board narrows (every cell's candidates a subset of its candidates there). It then
// skips every unit where it could only act through a change since that position, and none of
// the changes can make it act (idle_units.hpp).

#include "board/board.hpp"

namespace rastrix {

// Naked and hidden singles of every row and column: row A, then column A, for A = 0 .. LV.
void rowColPass(Board& board, const Board* idle = nullptr);

// Naked pairs and naked triples of identical sets in every block, then row A and column A.
// Narrows candidates only.
void twinPass(Board& board, const Board* idle = nullptr);

// Naked and hidden singles of every block, and pointing (a block's only line for a value).
void blockPass(Board& board, const Board* idle = nullptr);

}  // namespace rastrix
