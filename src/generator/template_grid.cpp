/*
 * Builds and reshapes the grid of givens that a generator run thins out. A run seeds a board, has
 * it completed elsewhere, copies it through mappedTemplate, then swaps lines and blanks cells on
 * the copy. placeTemplate carries the grid back to a board, before each removal test and at the
 * end. The random steps draw from one shared generator, so their order decides what a seed yields.
 */
#include "generator/template_grid.hpp"

#include <algorithm>
#include <iterator>
#include <utility>

#include "generator/generator_random.hpp"

namespace rastrix {

void seedRandomValues(Board& board, Kind kind, GeneratorRandom& random) {
    board.ClrArray(kind);
    const int LV = board.LV();
    for (int k = 0; k < LV * LV + 1; ++k) {
        const int x = random.below(LV);
        const int y = random.below(LV);
        const int v = random.below(LV);
        board.SetValue(x, y, v);
    }
}

TemplateGrid mappedTemplate(const Board& board, int symmetry) {
    TemplateGrid grid;
    grid.LV = board.LV();
    grid.BW = board.BW();
    // A default grid holds zeros, which isGiven would take for values, so every cell starts out
    // cleared.
    for (auto& column : grid.cell) std::fill(std::begin(column), std::end(column), kClearedCell);
    const int LV = board.LV();
    for (int x = 0; x <= LV; ++x)
        for (int y = 0; y <= LV; ++y) {
            const std::int32_t v = board.Arr[x][y].Value;
            switch (symmetry) {
                case 0: grid.cell[x][y] = v; break;
                case 1: grid.cell[y][x] = v; break;
                case 2: grid.cell[LV - x][y] = v; break;
                case 3: grid.cell[x][LV - y] = v; break;
                // With LV 8, the value at (2, 0) in the top row goes to (8, 2) in the right
                // column.
                case 4: grid.cell[LV - y][x] = v; break;
                case 5: grid.cell[y][LV - x] = v; break;
                default: break;
            }
        }
    return grid;
}

// The first index is the column, so swapping two inner arrays moves whole columns; rows have to be
// exchanged cell by cell.
void swapColumns(TemplateGrid& grid, int xa, int xb) { std::swap(grid.cell[xa], grid.cell[xb]); }

void swapRows(TemplateGrid& grid, int ya, int yb) {
    for (int x = 0; x <= grid.LV; ++x) std::swap(grid.cell[x][ya], grid.cell[x][yb]);
}

void swapWithinBands(TemplateGrid& grid, GeneratorRandom& random) {
    const int BW = grid.BW;
    for (int c = 0; c < BW; ++c) {
        int p = random.below(BW);
        int q = random.below(BW);
        // With BW 3 and c = 1, draws 0 and 2 exchange columns 3 and 5, both inside the middle
        // band.
        if (p != q) swapColumns(grid, c * BW + p, c * BW + q);
        p = random.below(BW);
        q = random.below(BW);
        if (p != q) swapRows(grid, c * BW + p, c * BW + q);
    }
}

void clearRandomCells(TemplateGrid& grid, GeneratorRandom& random) {
    for (int k = 0; k < 2 * grid.LV; ++k) {
        const int x = random.below(grid.LV);
        const int y = random.below(grid.LV);
        grid.cell[x][y] = kClearedCell;
    }
}

void placeTemplate(Board& board, Kind kind, const TemplateGrid& grid) {
    board.ClrArray(kind);
    for (int y = 0; y <= grid.LV; ++y)
        for (int x = 0; x <= grid.LV; ++x)
            if (grid.isGiven(x, y)) board.SetValue(x, y, grid.cell[x][y]);
}

}  // namespace rastrix
