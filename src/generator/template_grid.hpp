#pragma once
// The generator's template and the steps that build it: the random seeding of a board, the
// template taken from the completed board under a symmetry, line swaps within bands and blanks.
// The template is a grid of givens held apart from the board, indexed [x][y] like Board::Arr.
// A value 0 .. LV is a given; a negative value is no given.

#include <cstdint>

#include "board/board.hpp"

namespace rastrix {

class GeneratorRandom;

inline constexpr std::int32_t kClearedCell = -2;

struct TemplateGrid {
    std::int32_t cell[MaxVal + 1][MaxVal + 1] = {};
    int LV = 8;  // the highest index in use, as on the board
    int BW = 3;  // the block edge

    bool isGiven(int x, int y) const { return cell[x][y] >= 0; }
};

// The seeding of a template attempt: resets the board for the kind and makes LV * LV + 1
// placement attempts at a column, row and value each drawn from 0 .. LV - 1. A draw whose cell
// is filled or whose value is no longer a candidate there places nothing.
void seedRandomValues(Board& board, Kind kind, GeneratorRandom& random);

// The values of the board's cells written to the cell that the symmetry (0 .. 5) maps them
// to: 0 unchanged, 1 transposed, 2 mirrored left to right, 3 mirrored top to bottom, 4 turned
// a quarter clockwise, 5 turned a quarter counter-clockwise.
TemplateGrid mappedTemplate(const Board& board, int symmetry);

// Exchange two whole columns (two whole rows) of the template.
void swapColumns(TemplateGrid& grid, int xa, int xb);
void swapRows(TemplateGrid& grid, int ya, int yb);

// For each band in turn, two draws choose two columns of the band to exchange, then two more
// draws two rows; equal draws leave that direction as it is. Every row, column and block keeps
// the values it had as a set.
void swapWithinBands(TemplateGrid& grid, GeneratorRandom& random);

// Clears 2 * LV cells drawn from columns and rows 0 .. LV - 1; a cell may be drawn twice.
void clearRandomCells(TemplateGrid& grid, GeneratorRandom& random);

// Resets the board for the kind and places every given, rows top to bottom, columns left to right.
void placeTemplate(Board& board, Kind kind, const TemplateGrid& grid);

}  // namespace rastrix
