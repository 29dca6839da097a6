#pragma once
// Solving every puzzle of a list, on a pool of worker threads, with results exactly those of
// solving the puzzles one after the other on one board.
//
// A puzzle with a kind header in front of it starts from a board reset for that kind, so it
// depends on nothing before it but the puzzle number, known in advance from the lines
// the loader accepts; its diagonal rule comes from the headers in front of it. Puzzles without a kind header in front
// (only a list's first puzzles can be such) build on the board the previous puzzle left and
// are solved in order. Results, messages and the board are put together in list order.
//
// A puzzle whose line the loader rejects is neither solved nor searched: the board stays as the
// loader left it and its line stays in the solution list as it stands.

#include <string>
#include <vector>

#include "board/board.hpp"
#include "board/debug_list.hpp"
#include "files/puzzle_format.hpp"
#include "files/puzzle_index.hpp"
#include "files/text_lines.hpp"
#include "app/autosolve_control.hpp"

namespace rastrix {

struct ListSolveJob {
    const TextLines& lines;                 // the list's lines
    const PuzzleIndex& index;               // its puzzles
    int count;                              // puzzles 1 .. count are solved
    bool backtrack;                         // run the search when logic leaves empty cells
    bool save;                              // store each puzzle's solution line
    unsigned jobs;                          // worker threads, 1 = the calling thread alone
    AutosolveControl* control;              // may be null
};

// What the list run left, in list order up to the last puzzle finished before a cancel.
struct ListSolveState {
    Board& board;                     // in: the board on hand; out: as the last finished puzzle left it
    TextLines& solved;                // solution lines stored at their puzzles' line indices
    DebugList& debug;                 // messages appended
    int& puzzleNr;                    // the session's puzzle number
    PuzzleRead& puzzleRead;           // how the loader took the puzzle left on the board
};

struct ListSolveResult {
    int finished = 0;  // puzzles finished, counted from the first
    int unsolved = 0;  // of those, puzzles not solved to a grid that keeps all their givens and rules
    bool cancelled = false;
};

ListSolveResult solveList(const ListSolveJob& job, ListSolveState state);

}  // namespace rastrix
