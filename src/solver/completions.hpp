#pragma once
// Completions of a position: full grids that keep every rule of the puzzle (the diagonal rule
// when it is on), agree with every placed value and give each empty cell one of its current
// candidates.

#include <array>
#include <cstdint>

#include "board/board.hpp"

namespace rastrix {

// Values of a full grid, indexed y * 25 + x over the 25 x 25 storage.
using Grid = std::array<std::int8_t, (MaxVal + 1) * (MaxVal + 1)>;

// The first completion in row order with ascending values; false when there is none.
bool firstCompletion(const Board& board, Grid& grid);

// Places every value of `grid` into the empty cells of the board, completing it.
void fillFrom(Board& board, const Grid& grid);

}  // namespace rastrix
