#pragma once

#include "board/board.hpp"

namespace rastrix {

// True when no value stands twice on a main diagonal (empty cells ignored).
bool diagonalsDistinct(const Board& board);

// A full board that keeps every rule of its puzzle, the diagonal rule included when it is on.
inline bool isSolvedGrid(const Board& board) {
    return board.KV == 0 && (!board.Diagonale || diagonalsDistinct(board));
}

}  // namespace rastrix
