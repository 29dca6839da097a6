#pragma once
// Whether a unit of a board reads as it does on another position, cell for cell: for passes that
// skip the units that read as they do on a position where the pass changes nothing. A placed
// cell has no candidates, so equal candidates mean equal cells.

#include "board/board.hpp"

namespace rastrix {

template <int bw>
bool sameRowCells(const Board& b, const Board& other, int y) {
    for (int x = 0; x < bw * bw; ++x)
        if (b.Arr[x][y].Cand != other.Arr[x][y].Cand) return false;
    return true;
}

template <int bw>
bool sameColumnCells(const Board& b, const Board& other, int x) {
    for (int y = 0; y < bw * bw; ++y)
        if (b.Arr[x][y].Cand != other.Arr[x][y].Cand) return false;
    return true;
}

// The block whose top left cell is (xb, yb).
template <int bw>
bool sameBlockCells(const Board& b, const Board& other, int xb, int yb) {
    for (int y = yb; y < yb + bw; ++y)
        for (int x = xb; x < xb + bw; ++x)
            if (b.Arr[x][y].Cand != other.Arr[x][y].Cand) return false;
    return true;
}

}  // namespace rastrix
