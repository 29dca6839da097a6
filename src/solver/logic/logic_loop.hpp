#pragma once

#include "board/board.hpp"
#include "board/debug_list.hpp"

namespace rastrix::logic {

// What the solving loop reads from the window.
struct LogicOptions {
    bool backtrackSelected = false;  // "Backtracker nutzen" rather than "rein logisch lösen"
    int puzzleNr = 1;                // the puzzle number field, named in the dead-end message
};

// Runs the technique passes in staged iterations, cheapest first, until an iteration places
// nothing, the board is full or 21 iterations have run. In logic mode a board left with an
// empty cell without candidates is reported with one line in `debug`.
void FastAutoSolve(Board& board, const LogicOptions& options, DebugList& debug);

// The same loop for callers that never report: the search and the generator's removal test.
// Returns nothing; the outcome is on the board (KV, contradiction()).
// `idle`: a position of the same kind on which the loop changes nothing, the diagonal rule off,
// and which the board narrows; the passes then skip the units that cannot act (techniques.hpp).
void FastAutoSolveSilent(Board& board, const Board* idle = nullptr);

}  // namespace rastrix::logic
