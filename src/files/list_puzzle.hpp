#pragma once
// Taking one puzzle of a list onto a board, for the session and for the workers that solve a
// list on boards of their own.

#include <string>
#include <vector>

#include "board/board.hpp"
#include "board/debug_list.hpp"
#include "files/puzzle_index.hpp"

namespace rastrix {

// The headers in force in front of puzzle PNr; for a number beyond the list, those after its
// last line, and none for a number below 1.
const HeaderState& headersInFront(const PuzzleIndex& index, int PNr);

struct ListPuzzleLoad {
    int lineIndex;  // the puzzle's line in the list, -1 when the list has no puzzle PNr
    bool placed;    // false when the line was rejected: nothing placed, the number field keeps its value
};

// Applies the headers in front of puzzle PNr (the diagonal rule of the last diagonal header,
// off without one; the reset for the kind) and places the givens of its line. A missing
// puzzle, a line of the wrong length, or, behind a kind header, a line that gives a value
// twice in a row, column or block adds "LoadPuzzleFromList: Falsche Vorgaben für Rätsel #PNr"
// to debug and places nothing.
ListPuzzleLoad loadListPuzzle(Board& board, const std::vector<std::string>& lines, const PuzzleIndex& index, int PNr,
                              DebugList& debug);

}  // namespace rastrix
