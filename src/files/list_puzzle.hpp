#pragma once
// Taking one puzzle of a list onto a board, for the session and for the workers that solve a
// list on boards of their own.

#include <string>
#include <string_view>
#include <vector>

#include "board/board.hpp"
#include "board/debug_list.hpp"
#include "files/puzzle_index.hpp"

namespace rastrix {

// The headers in force in front of the puzzle with this number; for a number beyond the list,
// those after its last line, and none for a number below 1.
const HeaderState& headersInFront(const PuzzleIndex& index, int number);

// True when a puzzle line has the form its list asks of a line of the kind in force: the kind's
// length and, in a list of bare lines, only values of the kind and empty marks.
bool fitsListForm(Kind kind, const HeaderState& headers, std::string_view line);

// The board as its list writes a solution line: "|" for an empty cell, "." in a list of bare lines.
std::string listSolutionLine(const Board& board, const HeaderState& headers);

struct ListPuzzleLoad {
    int lineIndex;  // the puzzle's line in the list, -1 when the list has no puzzle of that number
    bool placed;    // false when the line was rejected: nothing placed, the number field keeps its value
};

// Applies the headers in front of the puzzle with this number (the diagonal rule of the last
// diagonal header, off without one; the reset for the kind) and places the givens of its line.
// A missing puzzle, a line that does not fit the list's form (fitsListForm), or, behind a kind
// header, a line that gives a value twice in a row, column or block adds "LoadPuzzleFromList:
// Falsche Vorgaben für Rätsel #" and the number to debug and places nothing.
ListPuzzleLoad loadListPuzzle(Board& board, const TextLines& lines, const PuzzleIndex& index, int number,
                              DebugList& debug);

}  // namespace rastrix
