#pragma once
// A cheap answer to "would the solving loop change anything after this placement?" for the
// search's trials, which place one value on a position where the loop has nothing left to do.
// On a large board most such placements start nothing, and the loop would spend a full scan of
// every unit on each of them to find that out.
//
// The passes see a unit through its cells' candidates and the values its lines and block still
// miss. A placement changes those only in the placed cell's units and, for its value, in the
// units of the peers that lose it. A unit whose inputs stay does on the new position what it did
// before, nothing, and so does one whose candidates only shrink where no rule looks anew. So only
// the changed units and values are examined, by the rules the passes apply: naked singles, hidden
// singles in lines and blocks, a block's only line for a value, and identical pairs and triples.

#include <array>
#include <cstdint>

#include "board/board.hpp"

namespace rastrix::logic {

class QuietPlacements {
public:
    static constexpr int kLargestBlockEdge = 5;

    // `board`: a position on which the solving loop changes nothing, the diagonal rule off. It
    // must stay as it is while placements are asked about.
    void load(const Board& board);

    // True when the loop would change nothing either once SetValue has placed v at (x, y), an
    // empty cell that allows v; false when it may. The board itself is not changed.
    bool leavesLoopIdle(int x, int y, int v) const;

    // What the check reads of the position: per line and value, which cells allow the value
    // (bit x of a row, bit y of a column), and per block and value, which of its cells allow it
    // (bit j * BW + i for the cell i columns and j rows into the block).
    //
    // Per block and row (column) of the block, the values whose cells there, in the rows that
    // still miss the value, stand in two rows and two columns or more once that row (column)
    // is taken away: the block pass finds no single and no pointing for them then, and the
    // check need not read the block (see bench/README.md, "Logic on 25 x 25").
    struct Tables {
        using PerUnitAndValue = std::array<std::array<std::uint32_t, MaxVal + 1>, MaxVal + 1>;
        using PerBlockAndLine = std::array<std::array<Mask, kLargestBlockEdge>, MaxVal + 1>;
        PerUnitAndValue rowHolders{};
        PerUnitAndValue columnHolders{};
        PerUnitAndValue blockCells{};
        PerBlockAndLine spreadWithoutRow{};
        PerBlockAndLine spreadWithoutColumn{};
    };

private:
    const Board* board_ = nullptr;
    Tables tables_;
};

}  // namespace rastrix::logic
