#pragma once
// The board model.
//
// A board is a square of N x N cells (N = 9, 16 or 25) cut into N square blocks of edge
// BW = 3, 4 or 5. Cells are addressed (x, y): x is the column and the first index of Arr,
// y the row. Blocks are numbered row by row: b = (y / BW) * BW + x / BW. Values are 0-based
// (0 .. LV, LV = N - 1); a value set is a Mask with bit v for value v.
//
// Each cell holds its Value (-1 while empty) and its candidate set Cand (0 once filled).
// ArrX, ArrY and ArrB hold the values still missing from each column, row and block.
// KV counts the empty cells; 0 means the board is full. Storage is always 25 x 25, whatever
// the kind; only indices 0 .. LV have meaning. Copying a Board is a complete snapshot.
//
// Invariants kept by SetValue and the narrowing passes, over the active square:
//  - a filled cell has Cand = 0;
//  - an empty cell's Cand is a subset of ArrX[x] & ArrY[y] & ArrB[b];
//  - bit v of ArrX[x] (ArrY[y], ArrB[b]) is clear exactly when v stands in that unit;
//  - no value stands twice in a row, column or block (the diagonals are left to xDoku);
//  - KV is the number of empty cells;
//  - candidates and missing bits are only removed, never added back, except by ClrArray
//    or by restoring a copy.
//
// Names. The board model's fields and operations, the window's controls and handlers, and the
// session's members that mirror them keep the short, partly German names of the program's
// published description, because debug lines, saved files, tests and the window refer to
// them; everything behind them has plain names. Glossary:
//   TFeld            a cell: Value (-1 while empty, else 0 .. LV) and Cand, its candidate mask
//   Arr[x][y]        the cells, x the column ("Spalten"), y the row ("Zeilen")
//   ArrX, ArrY, ArrB the values still missing from each column, row and block ("Blöcke")
//   LV()             the highest value and index in use: 8, 15 or 24
//   BW()             the block edge: 3, 4 or 5
//   FV()             added to a value where the candidate listing prints it: 1 for 9 x 9, so
//                    that it lists 1 .. 9, else 0
//                    (LV, BW and FV are the kind table's facts for the board's Kind; only
//                    ClrArray(Kind) sets them, so they never disagree with kind())
//   KV               the number of empty cells; 0 means the board is full
//   BInv[v]          every bit but bit v: m & BInv[v] removes v from m
//   Diagonale        the diagonal rule: both main diagonals hold every value once
//   ValueChanged     set by every placement; the solving loop clears and reads it
//   ClrArray, SetValue, contradiction, xDoku
//                    reset for a kind, place a value, find a dead end, apply the diagonal rule

#include <cstdint>
#include <string_view>

#include "board/bits.hpp"
#include "board/kinds.hpp"
#include "board/units.hpp"
#include "build/version.hpp"

namespace rastrix {

inline constexpr int MaxVal = 24;
inline constexpr std::string_view Version = build::kCaptionVersion;

struct TFeld {
    std::int32_t Value;
    Mask Cand;
};

struct Board {
    TFeld Arr[MaxVal + 1][MaxVal + 1];
    Mask ArrX[MaxVal + 1];
    Mask ArrY[MaxVal + 1];
    Mask ArrB[MaxVal + 1];
    std::int32_t KV;
    bool Diagonale = false;
    bool ValueChanged = false;

    // An empty 9 x 9 board with the diagonal rule off, as at program start.
    Board();

    // Resets the board for the kind named "sudoku", "tridoku", "tetradoku", "hexadoku" or
    // "pentadoku" (exact case) and returns true; any other name changes nothing and gives false.
    bool ClrArray(std::string_view kindName);
    // Resets the board for the kind: every cell empty with every value possible.
    void ClrArray(Kind kind);

    // True when some empty cell of the active square has no candidate left.
    bool contradiction() const;

    // Places z at (x, y) and removes it from the cell's row, column and block. Ignored without
    // any effect when z is not a candidate of an empty cell or an argument lies outside 0 .. LV.
    void SetValue(int x, int y, int z);

    // The diagonal rule: removes from the empty cells of both main diagonals every value
    // already placed on that diagonal.
    void xDoku();

    Kind kind() const { return kind_; }
    const KindFacts& kindFacts() const { return facts(kind_); }
    // The kind's edge - 1, block edge and candidate offset (see the glossary).
    int LV() const { return highestValue_; }
    int BW() const { return blockEdge_; }
    int FV() const { return candidateOffset_; }
    bool Tridoku() const { return kind_ == Kind::Sudoku; }
    bool Tetradoku() const { return kind_ == Kind::Tetradoku; }
    bool Pentadoku() const { return kind_ == Kind::Pentadoku; }
    int size() const { return highestValue_ + 1; }
    int blockOf(int x, int y) const { return blockAt(x, y, blockEdge_); }
    bool isFilled(int x, int y) const { return Arr[x][y].Value >= 0; }

private:
    Kind kind_ = Kind::Sudoku;
    // Copies of the kind's facts, set by ClrArray(Kind) only.
    std::int32_t highestValue_;
    std::int32_t blockEdge_;
    std::int32_t candidateOffset_;
};

}  // namespace rastrix
