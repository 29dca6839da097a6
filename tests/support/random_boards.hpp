#pragma once
// Random positions for differential tests: a shuffled full grid of the kind, part of it
// placed, sometimes a few stray values and candidate removals on top.

#include <algorithm>
#include <random>
#include <vector>

#include "board_fixtures.hpp"

namespace rastrix::test {

// A valid full grid: the pattern grid with values relabelled, rows and columns shuffled
// within their bands, and bands shuffled.
inline std::vector<int> shuffledGrid(int bw, std::mt19937_64& rng) {
    const int n = bw * bw;
    std::vector<int> relabel(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) relabel[static_cast<std::size_t>(i)] = i;
    std::shuffle(relabel.begin(), relabel.end(), rng);
    const auto lineOrder = [&] {
        std::vector<int> bands(static_cast<std::size_t>(bw)), order;
        for (int i = 0; i < bw; ++i) bands[static_cast<std::size_t>(i)] = i;
        std::shuffle(bands.begin(), bands.end(), rng);
        for (int band : bands) {
            std::vector<int> inner(static_cast<std::size_t>(bw));
            for (int i = 0; i < bw; ++i) inner[static_cast<std::size_t>(i)] = band * bw + i;
            std::shuffle(inner.begin(), inner.end(), rng);
            order.insert(order.end(), inner.begin(), inner.end());
        }
        return order;
    };
    const std::vector<int> rows = lineOrder();
    const std::vector<int> cols = lineOrder();
    std::vector<int> grid(static_cast<std::size_t>(n * n));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const int sx = cols[static_cast<std::size_t>(x)];
            const int sy = rows[static_cast<std::size_t>(y)];
            grid[static_cast<std::size_t>(y * n + x)] = relabel[static_cast<std::size_t>((sx + bw * (sy % bw) + sy / bw) % n)];
        }
    return grid;
}

inline const char* kindNameOfEdge(int bw) { return bw == 3 ? "sudoku" : bw == 4 ? "tetradoku" : "pentadoku"; }
inline Kind kindOfEdge(int bw) { return bw == 3 ? Kind::Sudoku : bw == 4 ? Kind::Tetradoku : Kind::Pentadoku; }

// A position of the kind with edge bw*bw: `density` of a valid grid placed, plus noise.
inline Board randomPosition(int bw, double density, std::mt19937_64& rng, bool diagonal = false) {
    Board b;
    b.ClrArray(kindNameOfEdge(bw));
    b.Diagonale = diagonal;
    const int n = bw * bw;
    const std::vector<int> grid = shuffledGrid(bw, rng);
    std::vector<int> cells(static_cast<std::size_t>(n * n));
    for (int i = 0; i < n * n; ++i) cells[static_cast<std::size_t>(i)] = i;
    std::shuffle(cells.begin(), cells.end(), rng);
    const int placed = static_cast<int>(density * n * n);
    for (int i = 0; i < placed; ++i) {
        const int c = cells[static_cast<std::size_t>(i)];
        b.SetValue(c % n, c / n, grid[static_cast<std::size_t>(c)]);
    }
    std::uniform_int_distribution<int> any(0, n - 1);
    std::uniform_int_distribution<int> noise(0, 3);
    for (int k = noise(rng); k > 0; --k) b.SetValue(any(rng), any(rng), any(rng));
    for (int k = noise(rng) * 4; k > 0; --k) b.Arr[any(rng)][any(rng)].Cand &= BInv[any(rng)];
    b.ValueChanged = false;
    return b;
}

}  // namespace rastrix::test
