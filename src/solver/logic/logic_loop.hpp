#pragma once

#include "board/board.hpp"
#include "board/debug_list.hpp"

namespace rastrix::logic {

// Whether the solving loop reports a board it leaves at a dead end (an empty cell without
// candidates), and the puzzle number the report names.
struct DeadEndReport {
    bool silent = false;   // no report: the search that follows the loop deals with dead ends
    int puzzleNumber = 1;  // named in the report
};

// Runs the technique passes in staged iterations, cheapest first, until an iteration places
// nothing, the board is full or 21 iterations have run. Unless the report is silent, a board
// left with an empty cell without candidates is reported with one line in `debug`.
void FastAutoSolve(Board& board, const DeadEndReport& report, DebugList& debug);

// The same loop for callers that never report: the search and the generator's removal test.
// Returns nothing; the outcome is on the board (KV, contradiction()).
// `idle`: a position of the same kind on which the loop changes nothing, the diagonal rule off,
// and which the board narrows; the passes then skip the units that cannot act (techniques.hpp).
void FastAutoSolveSilent(Board& board, const Board* idle = nullptr);

}  // namespace rastrix::logic
