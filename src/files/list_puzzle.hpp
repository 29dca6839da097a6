#pragma once
// Taking one puzzle of a list onto a board, for the session and for the workers that solve a
// list on boards of their own.

#include <string>
#include <vector>

#include "board/board.hpp"
#include "board/debug_list.hpp"
#include "files/puzzle_index.hpp"

namespace rastrix {

// The headers in force in front of the puzzle with this number; for a number beyond the list,
// those after its last line, and none for a number below 1.
const HeaderState& headersInFront(const PuzzleIndex& index, int number);

struct ListPuzzleLoad {
    int lineIndex;  // the puzzle's line in the list, -1 when the list has no puzzle of that number
    bool placed;    // false when the line was rejected: nothing placed, the number field keeps its value
};

// Applies the headers in front of the puzzle with this number (the diagonal rule of the last
// diagonal header, off without one; the reset for the kind) and places the givens of its line.
// A missing puzzle, a line of the wrong length, or, behind a kind header, a line that gives a
// value twice in a row, column or block adds "LoadPuzzleFromList: Falsche Vorgaben für
// Rätsel #" and the number to debug and places nothing.
ListPuzzleLoad loadListPuzzle(Board& board, const TextLines& lines, const PuzzleIndex& index, int number,
                              DebugList& debug);

}  // namespace rastrix
