#pragma once
// Puzzles with exactly one completion made from a full grid: cells emptied in random order as
// long as the completion counter still finds only the grid.

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "random_boards.hpp"
#include "search_boards.hpp"
#include "solver/completion_counter.hpp"

namespace rastrix::test {

// The grid (row-major values, edge bw * bw) with up to `tries` cells emptied, in random order,
// each only when the puzzle keeps exactly one completion.
inline Board uniquePuzzle(const std::vector<int>& grid, int bw, bool diagonal, int tries, std::mt19937_64& rng) {
    const int n = bw * bw;
    std::vector<int> values = grid;
    const auto boardOf = [&] {
        Board b;
        b.ClrArray(kindNameOfEdge(bw));
        b.Diagonale = diagonal;
        for (int c = 0; c < n * n; ++c)
            if (values[static_cast<std::size_t>(c)] >= 0) b.SetValue(c % n, c / n, values[static_cast<std::size_t>(c)]);
        b.ValueChanged = false;
        return b;
    };
    std::vector<int> cells(static_cast<std::size_t>(n * n));
    std::iota(cells.begin(), cells.end(), 0);
    std::shuffle(cells.begin(), cells.end(), rng);
    cells.resize(static_cast<std::size_t>(std::min(tries, n * n)));
    CompletionCounter counter;
    for (int c : cells) {
        const int kept = values[static_cast<std::size_t>(c)];
        values[static_cast<std::size_t>(c)] = -1;
        counter.load(boardOf());
        if (counter.count({.limit = 2}).completions != 1) values[static_cast<std::size_t>(c)] = kept;
    }
    return boardOf();
}

// A puzzle under the diagonal rule with one completion, from a random diagonal grid.
inline Board diagonalPuzzle(int bw, std::uint64_t seed, int tries) {
    std::mt19937_64 rng(seed);
    const std::vector<int> grid = diagonalGrid(bw, rng);
    return uniquePuzzle(grid, bw, true, tries, rng);
}

}  // namespace rastrix::test
