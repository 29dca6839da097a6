#include "generator/template_grid.hpp"

#include <utility>

#include "generator/generator_random.hpp"

namespace rastrix {

void seedRandomValues(Board& board, std::string_view kindName, GeneratorRandom& random) {
    board.ClrArray(kindName);
    const int LV = board.LV;
    for (int k = 0; k < LV * LV + 1; ++k) {
        const int x = random.below(LV);
        const int y = random.below(LV);
        const int v = random.below(LV);
        board.SetValue(x, y, v);
    }
}

TemplateGrid mappedTemplate(const Board& board, int K) {
    TemplateGrid Arr_H;
    Arr_H.LV = board.LV;
    Arr_H.BW = board.BW;
    for (auto& column : Arr_H.cell) column.fill(kClearedCell);
    const int LV = board.LV;
    for (int x = 0; x <= LV; ++x)
        for (int y = 0; y <= LV; ++y) {
            const std::int32_t v = board.Arr[x][y].Value;
            switch (K) {
                case 0: Arr_H.cell[x][y] = v; break;
                case 1: Arr_H.cell[y][x] = v; break;
                case 2: Arr_H.cell[LV - x][y] = v; break;
                case 3: Arr_H.cell[x][LV - y] = v; break;
                case 4: Arr_H.cell[LV - y][x] = v; break;
                case 5: Arr_H.cell[y][LV - x] = v; break;
                default: break;
            }
        }
    return Arr_H;
}

void swapColumns(TemplateGrid& grid, int xa, int xb) { std::swap(grid.cell[xa], grid.cell[xb]); }

void swapRows(TemplateGrid& grid, int ya, int yb) {
    for (int x = 0; x <= grid.LV; ++x) std::swap(grid.cell[x][ya], grid.cell[x][yb]);
}

void swapWithinBands(TemplateGrid& grid, GeneratorRandom& random) {
    const int BW = grid.BW;
    for (int c = 0; c < BW; ++c) {
        int p = random.below(BW);
        int q = random.below(BW);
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

void placeTemplate(Board& board, std::string_view kindName, const TemplateGrid& grid) {
    board.ClrArray(kindName);
    for (int y = 0; y <= grid.LV; ++y)
        for (int x = 0; x <= grid.LV; ++x)
            if (grid.isGiven(x, y)) board.SetValue(x, y, grid.cell[x][y]);
}

}  // namespace rastrix
