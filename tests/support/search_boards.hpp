#pragma once
// Positions for testing the search: full grids that keep the diagonal rule too, and sparse
// positions cut from them.

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "random_boards.hpp"

namespace rastrix::test {

// A symmetric permutation of 0 .. n-1 (n = bw * bw) that keeps bands together and maps the
// mirror index n-1-i to the mirror of i's image, so it carries each diagonal onto itself.
inline std::vector<int> mirrorPermutation(int bw, std::mt19937_64& rng) {
    // A permutation p of 0 .. m-1 with p[m-1-i] = m-1-p[i].
    const auto symmetric = [&](int m) {
        std::vector<int> p(static_cast<std::size_t>(m));
        const int half = m / 2;
        std::vector<int> slots(static_cast<std::size_t>(half));
        std::iota(slots.begin(), slots.end(), 0);
        std::shuffle(slots.begin(), slots.end(), rng);
        for (int i = 0; i < half; ++i) {
            const bool flip = (rng() & 1U) != 0;
            const int image = flip ? m - 1 - slots[static_cast<std::size_t>(i)] : slots[static_cast<std::size_t>(i)];
            p[static_cast<std::size_t>(i)] = image;
            p[static_cast<std::size_t>(m - 1 - i)] = m - 1 - image;
        }
        if (m % 2 == 1) p[static_cast<std::size_t>(half)] = half;
        return p;
    };
    const std::vector<int> bands = symmetric(bw);
    std::vector<std::vector<int>> inner(static_cast<std::size_t>(bw));
    for (int k = 0; k < bw; ++k) {
        const int mirror = bw - 1 - k;
        if (k < mirror) {
            std::vector<int> s(static_cast<std::size_t>(bw));
            std::iota(s.begin(), s.end(), 0);
            std::shuffle(s.begin(), s.end(), rng);
            std::vector<int> t(static_cast<std::size_t>(bw));
            for (int j = 0; j < bw; ++j) t[static_cast<std::size_t>(j)] = bw - 1 - s[static_cast<std::size_t>(bw - 1 - j)];
            inner[static_cast<std::size_t>(k)] = s;
            inner[static_cast<std::size_t>(mirror)] = t;
        } else if (k == mirror) {
            inner[static_cast<std::size_t>(k)] = symmetric(bw);
        }
    }
    std::vector<int> perm(static_cast<std::size_t>(bw * bw));
    for (int k = 0; k < bw; ++k)
        for (int j = 0; j < bw; ++j)
            perm[static_cast<std::size_t>(k * bw + j)] =
                bands[static_cast<std::size_t>(k)] * bw + inner[static_cast<std::size_t>(k)][static_cast<std::size_t>(j)];
    return perm;
}

// Whether a row-major grid of edge bw*bw keeps every rule, the diagonal one when asked.
inline bool keepsAllRules(const std::vector<int>& grid, int bw, bool diagonal = true) {
    const int n = bw * bw;
    const auto at = [&](int x, int y) { return grid[static_cast<std::size_t>(y * n + x)]; };
    std::vector<std::vector<int>> units;
    for (int i = 0; i < n; ++i) {
        std::vector<int> row, column, block;
        for (int j = 0; j < n; ++j) {
            row.push_back(at(j, i));
            column.push_back(at(i, j));
            block.push_back(at(i % bw * bw + j % bw, i / bw * bw + j / bw));
        }
        units.push_back(row);
        units.push_back(column);
        units.push_back(block);
    }
    if (diagonal) {
        std::vector<int> main, anti;
        for (int i = 0; i < n; ++i) {
            main.push_back(at(i, i));
            anti.push_back(at(i, n - 1 - i));
        }
        units.push_back(main);
        units.push_back(anti);
    }
    for (auto& unit : units) {
        std::sort(unit.begin(), unit.end());
        for (int i = 0; i < n; ++i)
            if (unit[static_cast<std::size_t>(i)] != i) return false;
    }
    return true;
}

// A random full grid of edge bw*bw (row-major values) that keeps the diagonal rule. The cell
// (x, y) with base-bw digits x = (x1, x0), y = (y1, y0) gets the digits A x + B y, a linear
// map over Z_3 or Z_5, and over GF(2) bit by bit for edge 16; random maps are drawn until the
// grid keeps every rule, then values are relabelled and rows and columns permuted alike by a
// mirror permutation, which keeps the diagonals.
inline std::vector<int> diagonalGrid(int bw, std::mt19937_64& rng) {
    const int n = bw * bw;
    const bool bits = bw == 4;
    const int dims = bits ? 4 : 2;
    const int base = bits ? 2 : bw;
    std::uniform_int_distribution<int> coefficient(0, base - 1);
    std::vector<int> grid(static_cast<std::size_t>(n * n));
    const auto digit = [&](int value, int d) { return bits ? (value >> d) & 1 : (d == 0 ? value % bw : value / bw); };
    for (;;) {
        int a[4][4];
        int b[4][4];
        for (int i = 0; i < dims; ++i)
            for (int j = 0; j < dims; ++j) {
                a[i][j] = coefficient(rng);
                b[i][j] = coefficient(rng);
            }
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                int value = 0;
                for (int i = dims - 1; i >= 0; --i) {
                    int d = 0;
                    for (int j = 0; j < dims; ++j) d += a[i][j] * digit(x, j) + b[i][j] * digit(y, j);
                    value = value * base + d % base;
                }
                grid[static_cast<std::size_t>(y * n + x)] = value;
            }
        if (keepsAllRules(grid, bw)) break;
    }
    std::vector<int> relabel(static_cast<std::size_t>(n));
    std::iota(relabel.begin(), relabel.end(), 0);
    std::shuffle(relabel.begin(), relabel.end(), rng);
    const std::vector<int> perm = mirrorPermutation(bw, rng);
    const bool transpose = (rng() & 1U) != 0;
    std::vector<int> out(static_cast<std::size_t>(n * n));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const int px = perm[static_cast<std::size_t>(transpose ? y : x)];
            const int py = perm[static_cast<std::size_t>(transpose ? x : y)];
            out[static_cast<std::size_t>(y * n + x)] = relabel[static_cast<std::size_t>(grid[static_cast<std::size_t>(py * n + px)])];
        }
    return out;
}

// A grid (diagonal when asked) with all but `keep` cells emptied and `strikes` candidates
// struck at random, which may leave no completion.
inline Board sparsePosition(int bw, int keep, int strikes, bool diagonal, std::mt19937_64& rng) {
    Board b;
    b.ClrArray(kindNameOfEdge(bw));
    b.Diagonale = diagonal;
    const int n = bw * bw;
    const std::vector<int> grid = diagonal ? diagonalGrid(bw, rng) : shuffledGrid(bw, rng);
    std::vector<int> cells(static_cast<std::size_t>(n * n));
    std::iota(cells.begin(), cells.end(), 0);
    std::shuffle(cells.begin(), cells.end(), rng);
    for (int i = 0; i < keep; ++i) {
        const int c = cells[static_cast<std::size_t>(i)];
        b.SetValue(c % n, c / n, grid[static_cast<std::size_t>(c)]);
    }
    std::uniform_int_distribution<int> any(0, n - 1);
    for (int k = 0; k < strikes; ++k) b.Arr[any(rng)][any(rng)].Cand &= BInv[any(rng)];
    b.ValueChanged = false;
    return b;
}

// A position with two completions where the plain search often skips the right values: a grid
// and a second one with two rows of a band exchanged along a cycle, `keep` cells placed (none on
// the cycle), and every empty cell left with only the candidates up to the larger of its two
// grid values, some of the lower ones struck. Wrong low values come first and tend to end in dead
// ends, which makes the search leave cells early.
inline Board decoyPosition(int bw, int keep, bool diagonal, std::mt19937_64& rng) {
    const int n = bw * bw;
    for (;;) {
        const std::vector<int> grid = diagonal ? diagonalGrid(bw, rng) : shuffledGrid(bw, rng);
        std::uniform_int_distribution<int> any(0, n - 1);
        const int r1 = any(rng);
        const int r2 = r1 / bw * bw + (r1 % bw + 1 + static_cast<int>(rng() % static_cast<unsigned>(bw - 1))) % bw;
        std::vector<int> where(static_cast<std::size_t>(n));
        for (int x = 0; x < n; ++x) where[static_cast<std::size_t>(grid[static_cast<std::size_t>(r1 * n + x)])] = x;
        std::vector<int> second = grid;
        std::vector<bool> onCycle(static_cast<std::size_t>(n * n));
        const int start = any(rng);
        int x = start;
        do {
            std::swap(second[static_cast<std::size_t>(r1 * n + x)], second[static_cast<std::size_t>(r2 * n + x)]);
            onCycle[static_cast<std::size_t>(r1 * n + x)] = onCycle[static_cast<std::size_t>(r2 * n + x)] = true;
            x = where[static_cast<std::size_t>(grid[static_cast<std::size_t>(r2 * n + x)])];
        } while (x != start);
        if (!keepsAllRules(second, bw, diagonal)) continue;

        Board b;
        b.ClrArray(kindNameOfEdge(bw));
        b.Diagonale = diagonal;
        std::vector<int> cells;
        for (int c = 0; c < n * n; ++c)
            if (!onCycle[static_cast<std::size_t>(c)]) cells.push_back(c);
        std::shuffle(cells.begin(), cells.end(), rng);
        for (int i = 0; i < keep && i < static_cast<int>(cells.size()); ++i) {
            const int c = cells[static_cast<std::size_t>(i)];
            b.SetValue(c % n, c / n, grid[static_cast<std::size_t>(c)]);
        }
        for (int c = 0; c < n * n; ++c) {
            TFeld& f = b.Arr[c % n][c / n];
            if (f.Value >= 0) continue;
            const int a = grid[static_cast<std::size_t>(c)];
            const int z = second[static_cast<std::size_t>(c)];
            Mask keepMask = fullMask(std::max(a, z)) & ~(rng() & rng() & rng());
            keepMask |= bitOf(a) | bitOf(z);
            f.Cand &= keepMask;
        }
        b.ValueChanged = false;
        return b;
    }
}

}  // namespace rastrix::test
