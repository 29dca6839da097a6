/*
 * Finds one completion by depth-first search and writes a finished grid back to a board. The
 * constructor collects the empty cells and records the placed values in one mask per row, column,
 * block and diagonal; the search then works from those masks and the board's candidates, never
 * changing the board itself. A clash among the placed values is remembered and makes the search
 * fail before it starts.
 */
#include "solver/completions.hpp"

#include <vector>

namespace rastrix {

namespace {

// Plain depth-first search over the empty cells in row order.
class RowOrderSearch {
public:
    explicit RowOrderSearch(const Board& b) : b_(b) {
        const int n = b.size();
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const int v = b.Arr[x][y].Value;
                if (v < 0) {
                    cells_.push_back({x, y});
                    continue;
                }
                if (!take(x, y, v)) consistent_ = false;
            }
    }

    bool run(Grid& grid) {
        // On a clash the grid is left untouched; on any later failure it holds the placed values,
        // with -1 in the empty cells.
        if (!consistent_) return false;
        grid.fill(-1);
        for (int y = 0; y < b_.size(); ++y)
            for (int x = 0; x < b_.size(); ++x) grid[index(x, y)] = static_cast<std::int8_t>(b_.Arr[x][y].Value);
        return othersOpen(0) && descend(0, grid);
    }

private:
    struct Cell {
        int x;
        int y;
    };

    // The stride is that of the storage, not of the board: on a 9 x 9 board (2, 1) is 1 * 25 + 2 =
    // 27.
    static int index(int x, int y) { return y * (MaxVal + 1) + x; }
    bool onMain(int x, int y) const { return b_.Diagonale && x == y; }
    bool onAnti(int x, int y) const { return b_.Diagonale && x == b_.LV - y; }

    Mask used(int x, int y) const {
        Mask m = rows_[y] | cols_[x] | blocks_[b_.blockOf(x, y)];
        if (onMain(x, y)) m |= main_;
        if (onAnti(x, y)) m |= anti_;
        return m;
    }

    // Marks v as used by (x, y); false when a unit already holds it.
    bool take(int x, int y, int v) {
        const Mask bit = bitOf(v);
        if ((used(x, y) & bit) != 0) return false;
        toggle(x, y, bit);
        return true;
    }

    // The same call sets and clears, so the bit must be absent from every unit of the cell before
    // placing and present in all of them before undoing.
    void toggle(int x, int y, Mask bit) {
        rows_[y] ^= bit;
        cols_[x] ^= bit;
        blocks_[b_.blockOf(x, y)] ^= bit;
        if (onMain(x, y)) main_ ^= bit;
        if (onAnti(x, y)) anti_ ^= bit;
    }

    // Every cell from the k-th on still has a value left.
    bool othersOpen(std::size_t k) const {
        for (; k < cells_.size(); ++k)
            if ((b_.Arr[cells_[k].x][cells_[k].y].Cand & ~used(cells_[k].x, cells_[k].y)) == 0) return false;
        return true;
    }

    bool descend(std::size_t k, Grid& grid) {
        if (k == cells_.size()) return true;
        const auto [x, y] = cells_[k];
        Mask open = b_.Arr[x][y].Cand & ~used(x, y);
        while (open != 0) {
            const int v = lowestValue(open);
            open &= open - 1;
            toggle(x, y, bitOf(v));
            grid[index(x, y)] = static_cast<std::int8_t>(v);
            // Looking ahead at all later cells cuts a branch as soon as one has no value left.
            if (othersOpen(k + 1) && descend(k + 1, grid)) return true;
            toggle(x, y, bitOf(v));
        }
        grid[index(x, y)] = -1;
        return false;
    }

    const Board& b_;
    std::vector<Cell> cells_;
    Mask rows_[MaxVal + 1] = {};
    Mask cols_[MaxVal + 1] = {};
    Mask blocks_[MaxVal + 1] = {};
    Mask main_ = 0;
    Mask anti_ = 0;
    bool consistent_ = true;
};

}  // namespace

bool firstCompletion(const Board& board, Grid& grid) { return RowOrderSearch(board).run(grid); }

// The grid must be full, since no entry is checked for -1 here.
void fillFrom(Board& board, const Grid& grid) {
    for (int y = 0; y <= board.LV; ++y)
        for (int x = 0; x <= board.LV; ++x)
            if (board.Arr[x][y].Value < 0) board.SetValue(x, y, grid[static_cast<std::size_t>(y * (MaxVal + 1) + x)]);
}

}  // namespace rastrix
