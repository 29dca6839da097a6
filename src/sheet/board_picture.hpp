#pragma once
// What a drawn board shows, cell by cell, independent of where it is drawn: the board window,
// a printed page or a PDF.

#include <vector>

#include "board/board.hpp"

namespace rastrix::sheet {

// Highlights of a cell, combined as bits.
enum CellHighlight : unsigned {
    kPlain = 0,
    kSelected = 1U << 0,
    kClash = 1U << 1,  // the value stands twice in a unit
    kWrong = 1U << 2,  // the entry differs from the solution
    kHint = 1U << 3,   // the cell a hint points to
    kHouse = 1U << 4,      // in the selected cell's row, column, block or diagonal
    kSameValue = 1U << 5,  // holds the selected cell's value
    kHintArea = 1U << 6,   // a cell of the units a hint points to
};

struct PictureCell {
    int value = -1;      // -1: no value shown
    bool given = false;  // a given rather than an entry
    Mask marks = 0;      // small values shown in an open cell
    unsigned highlights = kPlain;
    Mask proofMarks = 0;    // of the marks, those a hint's deduction rests on or places
    Mask removedMarks = 0;  // of the marks, those a hint's deduction removes
};

struct BoardPicture {
    Kind kind = Kind::Sudoku;
    bool diagonal = false;
    int size = 9;
    int blockEdge = 3;
    std::vector<PictureCell> cells;  // row by row: cell (x, y) at y * size + x
    int markedValue = -1;            // marks of this value stand out; -1: none

    PictureCell& at(int x, int y) { return cells[toSize(y * size + x)]; }
    const PictureCell& at(int x, int y) const { return cells[toSize(y * size + x)]; }

    // The board's filled cells as givens, nothing else.
    static BoardPicture givensOf(const Board& board);
};

}  // namespace rastrix::sheet
