#include <array>

#include "board/indexing.hpp"
#include "board/block_edge.hpp"
#include "solver/logic/idle_units.hpp"
#include "solver/logic/techniques.hpp"
#include "solver/logic/unit_view.hpp"

namespace rastrix::logic {

namespace {

// One block, value by value over the values it missed when its turn came. Scanning the block's
// cells row by row (rows that still miss v only): a cell that is exactly {v} receives v, and
// then no other rule applies to v. Otherwise, of the local columns and rows holding v: one
// column and one row left is a hidden single; one column (or row) alone points, and v leaves
// that column (or row) outside the block. Cell k of the block is (xb + k % bw, yb + k / bw).
// The block edge is a template argument (see block_edge.hpp).
template <int bw>
void blockSingles(Board& b, int xb, int yb, Mask missing) {
    constexpr int lv = bw * bw - 1;
    const std::uint32_t rowOfBlock = (std::uint32_t{1} << bw) - 1;
    // The cells' addresses once, rather than a division for each look at a cell (see
    // bench/README.md, "Logic").
    std::array<TFeld*, toSize(bw * bw)> cells;
    for (int j = 0; j < bw; ++j)
        for (int i = 0; i < bw; ++i) at(cells, j * bw + i) = &b.Arr[xb + i][yb + j];
    const auto cellAt = [&](int k) -> TFeld& { return *at(cells, k); };
    UnitView<bw * bw> view;
    view.build(cellAt);
    forEachValue(missing, [&](int v) {
        std::uint32_t scanned = 0;  // the cells of the rows that still miss v
        for (int j = 0; j < bw; ++j)
            if (holds(b.ArrY[yb + j], v)) scanned |= rowOfBlock << (j * bw);
        const std::uint32_t holding = view.holding(v) & scanned;
        const std::uint32_t only = view.only(v) & scanned;
        const auto refresh = [&] {
            for (std::uint32_t touched = holding; touched != 0; touched &= touched - 1) {
                const int k = lowestValue(touched);
                view.update(k, cellAt(k).Cand);
            }
        };
        if (only != 0) {
            for (std::uint32_t m = only; m != 0; m &= m - 1) {
                const int k = lowestValue(m);
                if (cellAt(k).Cand == bitOf(v)) b.SetValue(xb + k % bw, yb + k / bw, v);
            }
            refresh();
            return;
        }
        Mask columns = 0;
        Mask rows = 0;
        for (int j = 0; j < bw; ++j) {
            const Mask inRow = (holding >> (j * bw)) & rowOfBlock;
            columns |= inRow;
            if (inRow != 0) rows |= bitOf(j);
        }
        const bool oneColumn = isSingle(columns);
        const bool oneRow = isSingle(rows);
        const int lastX = xb + highestValue(columns);
        const int lastY = yb + highestValue(rows);
        if (oneColumn && oneRow) {
            b.SetValue(lastX, lastY, v);
            refresh();
        } else if (oneColumn) {
            const Mask keep = at(BInv, v);
            for (int y = 0; y <= lv; ++y)
                if (y < yb || y >= yb + bw) b.Arr[lastX][y].Cand &= keep;
        } else if (oneRow) {
            const Mask keep = at(BInv, v);
            for (int x = 0; x <= lv; ++x)
                if (x < xb || x >= xb + bw) b.Arr[x][lastY].Cand &= keep;
        }
    });
}

// Whether blockSingles could change the block's board at all: a cell of one candidate (the
// scan decides whether it is a naked single), a value of `missing` in one row and one column
// of the block (a hidden single), or a value in one row (column) of the block that the row
// (column) holds outside it. As blockSingles, it reads only the cells of rows that still miss
// a value. Most blocks change nothing when their turn comes (see bench/README.md, "Logic").
template <int bw>
bool blockMayChange(const Board& b, int xb, int yb, Mask missing) {
    constexpr int n = bw * bw;
    std::array<Mask, toSize(bw)> inRow{};
    std::array<Mask, toSize(bw)> inColumn{};
    for (int j = 0; j < bw; ++j) {
        const Mask rowMisses = b.ArrY[yb + j];
        for (int i = 0; i < bw; ++i) {
            const Mask cand = b.Arr[xb + i][yb + j].Cand;
            if (isSingle(cand)) return true;
            at(inRow, j) |= cand & rowMisses;
            at(inColumn, i) |= cand & rowMisses;
        }
    }
    const auto inOneLine = [](const std::array<Mask, toSize(bw)>& lines) {
        Mask once = 0;
        Mask twice = 0;
        for (const Mask m : lines) {
            twice |= once & m;
            once |= m;
        }
        return once & ~twice;
    };
    const Mask oneRow = inOneLine(inRow) & missing;
    const Mask oneColumn = inOneLine(inColumn) & missing;
    if ((oneRow & oneColumn) != 0) return true;
    for (int j = 0; j < bw; ++j)
        if (const Mask pointing = oneRow & at(inRow, j); pointing != 0)
            for (int x = 0; x < n; ++x)
                if ((x < xb || x >= xb + bw) && (b.Arr[x][yb + j].Cand & pointing) != 0) return true;
    for (int i = 0; i < bw; ++i)
        if (const Mask pointing = oneColumn & at(inColumn, i); pointing != 0)
            for (int y = 0; y < n; ++y)
                if ((y < yb || y >= yb + bw) && (b.Arr[xb + i][y].Cand & pointing) != 0) return true;
    return false;
}

// Every block but those skip(bx, by) leaves out, and those with every value placed, which
// would only build their view (see bench/README.md, "Logic").
template <int bw, class Skip>
void blockPassOver(Board& b, Skip skip) {
    for (int by = 0; by < bw; ++by)
        for (int bx = 0; bx < bw; ++bx)
            if (const Mask missing = b.ArrB[by * bw + bx];
                missing != 0 && !skip(bx, by) && blockMayChange<bw>(b, bx * bw, by * bw, missing))
                blockSingles<bw>(b, bx * bw, by * bw, missing);
}

}  // namespace

// Without an idle position no test is made at all (see bench/README.md, "Logic").
void blockPass(Board& b, const IdlePosition* idle) {
    withBlockEdge(b.BW(), [&]<int bw>() {
        if (idle == nullptr) return blockPassOver<bw>(b, [](int, int) { return false; });
        IdleSkips<bw> skips(*idle);
        blockPassOver<bw>(b, [&](int bx, int by) {
            return skips.block(bx, by, [&](std::uint32_t cells) {
                return blockMayAct<bw>(b, skips.board(), cells, bx * bw, by * bw);
            });
        });
    });
}

}  // namespace rastrix::logic
