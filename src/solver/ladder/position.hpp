#pragma once
// The position the ladder works on: the values that stand (givens and correct entries) and the
// candidates that remain in the empty cells.
//
//   value[c]       -1 while cell c (= y * N + x) is empty, else its value 0 .. N-1
//   candidates[c]  the values cell c may still take; 0 once it is filled
//
// Candidates are only ever removed: by a value placed in a peer, or by a step's removals.

#include <cstdint>
#include <span>
#include <vector>

#include "board/bits.hpp"
#include "board/board.hpp"
#include "board/units.hpp"
#include "solver/ladder/step.hpp"

namespace rastrix::ladder {

struct Position {
    Kind kind = Kind::Sudoku;
    bool diagonal = false;
    // The completion counter has shown that the puzzle has exactly one completion; only then
    // do the uniqueness techniques apply.
    bool oneCompletion = false;
    std::vector<std::int8_t> value;
    std::vector<Mask> candidates;

    const KindUnits& units() const { return KindUnits::of(kind); }
    int edge() const { return facts(kind).edge; }
    int cellCount() const { return count(value); }
    bool filled(int cell) const { return at(value, cell) >= 0; }
    int emptyCells() const;
    // An empty cell without candidates, or a value twice in a unit.
    bool broken() const;
};

// The position of the values (cell y * N + x: -1 for empty, else 0 .. N-1): each empty cell's
// candidates are the values that none of its peers holds. Values outside 0 .. N-1 count as empty.
Position positionOf(Kind kind, bool diagonal, std::span<const int> values);
// The position of the board's filled cells, with its kind and diagonal rule.
Position positionOf(const Board& board);

// Places value at cell and removes it from the candidates of the cell's peers.
void place(Position& position, int cell, int value);
// Carries a step out: its placements, then its removals.
void apply(Position& position, const Step& step);

}  // namespace rastrix::ladder
