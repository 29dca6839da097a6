#pragma once
// The backtracking search written out plainly, level by level with a full board copy each, on
// top of the literal solving loop: the oracle for the engine's search. Includes the diagonal
// rule for full boards and, at the top, the first completion in row order where the level
// search gives up although one exists.

#include "board/board.hpp"

namespace rastrix::literal {

// Returns false, the board then undefined, once more than `trialBudget` trial placements were
// needed: that keeps the slow plain search to boards it finishes quickly. With leaveCell false
// a dead end moves on to the cell's next value instead of the next cell: a variant to show that
// a test board depends on that rule.
bool backtrack(Board& b, long trialBudget, bool leaveCell = true);

// The first full grid in row order, values ascending, that keeps every rule and gives each
// empty cell one of its candidates; false (board unchanged) when there is none.
bool completeInRowOrder(Board& b);

// The number of such grids, counted up to `limit`.
int countCompletions(const Board& b, int limit);

}  // namespace rastrix::literal
