/*
 * Walks the square once, collecting the values seen in each column, row and block and counting the
 * empty cells, then compares the result with the masks and the KV the board stores. The candidate
 * test in that walk already reads the stored masks, so a wrong mask may be reported first as a
 * candidate fault. Diagonals are not examined, even with Diagonale set.
 */
#pragma once
// The board model's invariants over the active square, checked from scratch. Returns an empty
// text when they hold, else the first broken one.

#include <string>

#include "board/board.hpp"

namespace rastrix::test {

inline std::string brokenInvariant(const Board& b) {
    const int n = b.size();
    const Mask full = fullMask(b.LV());
    Mask cols[MaxVal + 1] = {};
    Mask rows[MaxVal + 1] = {};
    Mask blocks[MaxVal + 1] = {};
    int empty = 0;
    const auto at = [](int x, int y) { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; };
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const TFeld& c = b.Arr[x][y];
            const int blk = b.blockOf(x, y);
            if (c.Value >= 0) {
                if (c.Value > b.LV()) return "value out of range at " + at(x, y);
                if (c.Cand != 0) return "filled cell with candidates at " + at(x, y);
                const Mask bit = bitOf(c.Value);
                if ((cols[x] | rows[y] | blocks[blk]) & bit) return "value twice in a unit at " + at(x, y);
                cols[x] |= bit;
                rows[y] |= bit;
                blocks[blk] |= bit;
            } else {
                if (c.Value != -1) return "odd empty marker at " + at(x, y);
                ++empty;
                // One-way test: a candidate must be missing from all three units, but a missing
                // value need not be a candidate, so boards with struck candidates pass.
                if (c.Cand & ~(b.ArrX[x] & b.ArrY[y] & b.ArrB[blk] & full))
                    return "candidate outside the missing values at " + at(x, y);
            }
        }
    for (int i = 0; i < n; ++i) {
        // The stored mask is the complement of what was seen: a column holding 0 and 4 must list
        // every value except those two.
        if (b.ArrX[i] != (full & ~cols[i])) return "column mask " + std::to_string(i);
        if (b.ArrY[i] != (full & ~rows[i])) return "row mask " + std::to_string(i);
        if (b.ArrB[i] != (full & ~blocks[i])) return "block mask " + std::to_string(i);
    }
    if (b.KV != empty) return "KV " + std::to_string(b.KV) + " but " + std::to_string(empty) + " empty cells";
    return {};
}

}  // namespace rastrix::test
