#pragma once
// The logical technique passes. Each runs once over the board in a fixed scan order; that order
// decides which cell gets a value and which candidates go, so it is part of each pass's contract.
//
// Each pass may be given `idle`, a position of the same kind on which the pass changes nothing and
// which the board narrows (every cell's candidates a subset of its candidates there). It then
// skips every unit where it could only act through a change since that position, and none of
// the changes can make it act (idle_units.hpp).

#include <array>
#include <cstdint>

#include "board/board.hpp"

namespace rastrix::logic {

// A position on which the passes change nothing, and which cells the board at hand changed
// since: bit x of `rowCells[y]` and bit y of `columnCells[x]` for a cell (x, y) whose candidates
// differ there. The bits are read only until the pass works on a unit; a set bit may be a cell
// that is the same (all bits set: not known).
struct IdlePosition {
    using PerLine = std::array<std::uint32_t, MaxVal + 1>;
    static constexpr PerLine kNotKnown = [] {
        PerLine all{};
        all.fill(~std::uint32_t{0});
        return all;
    }();
    const Board& board;
    PerLine rowCells = kNotKnown;
    PerLine columnCells = kNotKnown;
    // Set by a pass that worked on a unit: only such a pass may have changed the board.
    mutable bool workedOn = false;
};

// Naked and hidden singles of every row and column: row A, then column A, for A = 0 .. LV.
void rowColPass(Board& board, const IdlePosition* idle = nullptr);

// Naked pairs and naked triples of identical sets in every block, then row A and column A.
// Narrows candidates only.
void twinPass(Board& board, const IdlePosition* idle = nullptr);

// Naked and hidden singles of every block, and pointing (a block's only line for a value).
void blockPass(Board& board, const IdlePosition* idle = nullptr);

}  // namespace rastrix::logic
