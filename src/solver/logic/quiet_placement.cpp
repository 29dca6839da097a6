#include "solver/logic/quiet_placement.hpp"

#include "board/block_edge.hpp"
#include "board/contract.hpp"
#include "board/indexing.hpp"

namespace rastrix::logic {

namespace {

using Tables = QuietPlacements::Tables;

// The rows (bit j) and columns (bit i) of a block in which some of `cells` (bit j * bw + i) stand.
struct BlockLines {
    std::uint32_t rows = 0;
    std::uint32_t columns = 0;
};
BlockLines linesOf(std::uint32_t cells, int bw) {
    const std::uint32_t rowOfBlock = (std::uint32_t{1} << bw) - 1;
    BlockLines lines;
    for (int j = 0; j < bw; ++j) {
        const std::uint32_t inRow = (cells >> (j * bw)) & rowOfBlock;
        lines.columns |= inRow;
        if (inRow != 0) lines.rows |= std::uint32_t{1} << j;
    }
    return lines;
}

// One placement, v at (x, y), read through the position before it and its tables.
template <int bw>
class Check {
    static constexpr int n = bw * bw;
    static constexpr std::uint32_t kRowOfBlock = (std::uint32_t{1} << bw) - 1;
    static constexpr std::uint32_t kColumnOfBlock = [] {
        std::uint32_t m = 0;
        for (int j = 0; j < bw; ++j) m |= std::uint32_t{1} << (j * bw);
        return m;
    }();

public:
    Check(const Board& board, const Tables& tables, int x, int y, int v)
        : b_(board),
          t_(tables),
          x_(x),
          y_(y),
          x0_(blockStart(x, bw)),
          y0_(blockStart(y, bw)),
          v_(v),
          bit_(bitOf(v)) {}

    bool leavesIdle() const {
        if (b_.Diagonale || b_.KV <= 1) return false;
        // The peers that lose v: in the placed cell's row (by column), its column (by row) and
        // the rest of its block (by cell of the block).
        const std::uint32_t rowPeers = at(at(t_.rowHolders, y_), v_) & ~(std::uint32_t{1} << x_);
        const std::uint32_t columnPeers = at(at(t_.columnHolders, x_), v_) & ~(std::uint32_t{1} << y_);
        const std::uint32_t blockPeers = cellsOf(x0_, y0_, v_) & ~(kRowOfBlock << ((y_ - y0_) * bw)) &
                                         ~(kColumnOfBlock << (x_ - x0_));
        // None may be down to one value (or none), nor match a neighbour's identical pair or
        // triple. This comes first: the block test below relies on it.
        for (int x : valuesOf(rowPeers))
            if (!peerStaysQuiet(x, y_)) return false;
        for (int y : valuesOf(columnPeers))
            if (!peerStaysQuiet(x_, y)) return false;
        std::uint32_t blockRows = 0;     // rows of the block, from y0_, where such a peer stands
        std::uint32_t blockColumns = 0;  // and columns, from x0_
        for (int k : valuesOf(blockPeers)) {
            if (!peerStaysQuiet(x0_ + k % bw, y0_ + k / bw)) return false;
            blockRows |= std::uint32_t{1} << (k / bw);
            blockColumns |= std::uint32_t{1} << (k % bw);
        }
        // The placed cell's lines and block lose its other values, and nothing else loses them.
        const int ownBlock = y0_ + x0_ / bw;
        const Mask ownSpread = at(at(t_.spreadWithoutRow, ownBlock), y_ - y0_) |
                               at(at(t_.spreadWithoutColumn, ownBlock), x_ - x0_);
        for (int w : valuesOf(b_.Arr[x_][y_].Cand & ~bit_)) {
            if (twoPlaces(at(at(t_.rowHolders, y_), w)) || twoPlaces(at(at(t_.columnHolders, x_), w))) return false;
            if (!holds(ownSpread, w) && blockWouldAct(x0_, y0_, w)) return false;
        }
        // The other lines and blocks where a peer loses v.
        for (int y : valuesOf(columnPeers | (blockRows << y0_)))
            if (holds(b_.ArrY[y], v_) && isSingle(rowHoldersAfter(y))) return false;
        for (int x : valuesOf(rowPeers | (blockColumns << x0_)))
            if (holds(b_.ArrX[x], v_) && isSingle(columnHoldersAfter(x))) return false;
        std::uint32_t bandBlocks = 0;   // blocks of the placed cell's band, by column of blocks
        std::uint32_t stackBlocks = 0;  // blocks of its stack, by row of blocks
        for (int x : valuesOf(rowPeers))
            if (blockStart(x, bw) != x0_) bandBlocks |= std::uint32_t{1} << (x / bw);
        for (int y : valuesOf(columnPeers))
            if (blockStart(y, bw) != y0_) stackBlocks |= std::uint32_t{1} << (y / bw);
        for (int bx : valuesOf(bandBlocks))
            if (holds(b_.ArrB[y0_ + bx], v_) && !holds(at(at(t_.spreadWithoutRow, y0_ + bx), y_ - y0_), v_) &&
                blockWouldAct(bx * bw, y0_, v_))
                return false;
        for (int by : valuesOf(stackBlocks)) {
            const int block = by * bw + x0_ / bw;
            if (holds(b_.ArrB[block], v_) && !holds(at(at(t_.spreadWithoutColumn, block), x_ - x0_), v_) &&
                blockWouldAct(x0_, by * bw, v_))
                return false;
        }
        return true;
    }

private:
    bool isPlaced(int x, int y) const { return x == x_ && y == y_; }
    bool isPeer(int x, int y) const { return x == x_ || y == y_ || (blockStart(x, bw) == x0_ && blockStart(y, bw) == y0_); }
    // Candidates after the placement.
    Mask cand(int x, int y) const {
        if (isPlaced(x, y)) return 0;
        const Mask m = b_.Arr[x][y].Cand;
        return isPeer(x, y) ? m & ~bit_ : m;
    }
    std::uint32_t cellsOf(int bx, int by, int w) const { return at(at(t_.blockCells, by + bx / bw), w); }
    int rowPlaces(int y, int w) const { return countValues(at(at(t_.rowHolders, y), w)); }
    int columnPlaces(int x, int w) const { return countValues(at(at(t_.columnHolders, x), w)); }

    // Exactly two cells. This and the cells that keep v_ below are tested on the masks rather
    // than counted, which takes a dozen instructions without a popcount instruction (see
    // bench/README.md, "Logic on 25 x 25").
    static bool twoPlaces(std::uint32_t cells) { return cells != 0 && isSingle(withoutLowest(cells)); }
    // The cells of row y != y_ (column x != x_) that keep v_ after the placement: it takes v_ from
    // the one in the placed cell's column (row) or, within the placed cell's block, from all.
    std::uint32_t rowHoldersAfter(int y) const {
        const std::uint32_t holders = at(at(t_.rowHolders, y), v_);
        if (blockStart(y, bw) != y0_) return holders & ~(std::uint32_t{1} << x_);
        return holders & ~(kRowOfBlock << x0_);
    }
    std::uint32_t columnHoldersAfter(int x) const {
        const std::uint32_t holders = at(at(t_.columnHolders, x), v_);
        if (blockStart(x, bw) != x0_) return holders & ~(std::uint32_t{1} << y_);
        return holders & ~(kRowOfBlock << y0_);
    }

    // A peer that loses v.
    bool peerStaysQuiet(int x, int y) const {
        const Mask m = b_.Arr[x][y].Cand & ~bit_;
        if (withoutLowest(m) == 0) return false;  // one value left, or none
        if (withoutLowest(withoutLowest(withoutLowest(m))) != 0) return true;  // four or more
        return !hasTwin(x, y, m);
    }

    // Another cell of one of (x, y)'s units has exactly the candidates m.
    bool hasTwin(int x, int y, Mask m) const {
        for (int i = 0; i < n; ++i) {
            if (i != x && cand(i, y) == m) return true;
            if (i != y && cand(x, i) == m) return true;
        }
        const int x0 = blockStart(x, bw);
        const int y0 = blockStart(y, bw);
        for (int j = y0; j < y0 + bw; ++j)
            for (int i = x0; i < x0 + bw; ++i)
                if ((i != x || j != y) && cand(i, j) == m) return true;
        return false;
    }

    // Whether the block pass would change anything for value w in the block at (bx, by), where
    // w is v or the block is the placed cell's: it reads the block as the pass does, over the
    // rows that still miss w. No cell there holds w alone: one that lost v would have failed
    // the peer test, and any other would have had the pass act before the placement.
    bool blockWouldAct(int bx, int by, int w) const {
        const bool own = bx == x0_ && by == y0_;
        std::uint32_t holding = cellsOf(bx, by, w);
        for (int j = 0; j < bw; ++j) {
            const bool missing = holds(b_.ArrY[by + j], w) && !(by + j == y_ && w == v_);
            if (!missing) holding &= ~(kRowOfBlock << (j * bw));
        }
        if (own) holding &= ~(std::uint32_t{1} << ((y_ - y0_) * bw + (x_ - x0_)));
        else if (by == y0_) holding &= ~(kRowOfBlock << ((y_ - y0_) * bw));
        else holding &= ~(kColumnOfBlock << (x_ - x0_));
        const BlockLines lines = linesOf(holding, bw);
        const bool oneColumn = isSingle(lines.columns);
        const bool oneRow = isSingle(lines.rows);
        if (oneColumn && oneRow) return true;  // a hidden single
        if (oneColumn) return outsideInColumn(bx, by, bx + lowestValue(lines.columns), w, own) > 0;
        if (oneRow) return outsideInRow(bx, by, by + lowestValue(lines.rows), w, own) > 0;
        return false;
    }

    // The cells of column x outside the block at (bx, by) that still allow w after the placement.
    int outsideInColumn(int bx, int by, int x, int w, bool own) const {
        const int inBlock = countValues((cellsOf(bx, by, w) >> (x - bx)) & kColumnOfBlock);
        int lost = 0;
        if (!own && bx == x0_) {  // the placed cell's stack: its column and block lose v outside
            if (x == x_) return 0;
            lost = countValues((cellsOf(x0_, y0_, v_) >> (x - x0_)) & kColumnOfBlock);
        }
        return columnPlaces(x, w) - inBlock - lost;
    }
    int outsideInRow(int bx, int by, int y, int w, bool own) const {
        const int inBlock = countValues((cellsOf(bx, by, w) >> ((y - by) * bw)) & kRowOfBlock);
        int lost = 0;
        if (!own && by == y0_) {  // the placed cell's band: its row and block lose v outside
            if (y == y_) return 0;
            lost = countValues((cellsOf(x0_, y0_, v_) >> ((y - y0_) * bw)) & kRowOfBlock);
        }
        return rowPlaces(y, w) - inBlock - lost;
    }

    const Board& b_;
    const Tables& t_;
    int x_;
    int y_;
    int x0_;
    int y0_;
    int v_;
    Mask bit_;
};

}  // namespace

void QuietPlacements::load(const Board& board) {
    board_ = &board;
    const int n = board.size();
    const int bw = board.BW();
    for (int i = 0; i < n; ++i) {
        at(tables_.rowHolders, i).fill(0);
        at(tables_.columnHolders, i).fill(0);
        at(tables_.blockCells, i).fill(0);
    }
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const std::uint32_t inBlock = std::uint32_t{1} << ((y % bw) * bw + x % bw);
            std::array<std::uint32_t, MaxVal + 1>& block = at(tables_.blockCells, board.blockOf(x, y));
            for (int v : valuesOf(board.Arr[x][y].Cand)) {
                at(at(tables_.rowHolders, y), v) |= std::uint32_t{1} << x;
                at(at(tables_.columnHolders, x), v) |= std::uint32_t{1} << y;
                at(block, v) |= inBlock;
            }
        }
    const std::uint32_t rowOfBlock = (std::uint32_t{1} << bw) - 1;
    std::array<std::uint32_t, kLargestBlockEdge> columnOfBlock{};  // column i of a block's cells
    for (int i = 0; i < bw; ++i)
        for (int j = 0; j < bw; ++j) at(columnOfBlock, i) |= std::uint32_t{1} << (j * bw + i);
    const auto spread = [&](std::uint32_t cells) {
        const BlockLines lines = linesOf(cells, bw);
        return withoutLowest(lines.rows) != 0 && withoutLowest(lines.columns) != 0;
    };
    for (int block = 0; block < n; ++block) {
        const int y0 = block / bw * bw;
        std::array<Mask, kLargestBlockEdge>& withoutRow = at(tables_.spreadWithoutRow, block);
        std::array<Mask, kLargestBlockEdge>& withoutColumn = at(tables_.spreadWithoutColumn, block);
        withoutRow.fill(0);
        withoutColumn.fill(0);
        for (int v = 0; v < n; ++v) {
            std::uint32_t cells = at(at(tables_.blockCells, block), v);
            for (int j = 0; j < bw; ++j)
                if (!holds(board.ArrY[y0 + j], v)) cells &= ~(rowOfBlock << (j * bw));
            if (!spread(cells)) continue;
            for (int line = 0; line < bw; ++line) {
                if (spread(cells & ~(rowOfBlock << (line * bw)))) at(withoutRow, line) |= bitOf(v);
                if (spread(cells & ~at(columnOfBlock, line))) at(withoutColumn, line) |= bitOf(v);
            }
        }
    }
}

bool QuietPlacements::leavesLoopIdle(int x, int y, int v) const {
    // The cell and value are not read on the board: lent workers ask while the search places
    // values on it.
    RASTRIX_ASSERT(board_ != nullptr);
    RASTRIX_ASSERT(x >= 0 && x < board_->size() && y >= 0 && y < board_->size() && v >= 0 && v < board_->size());
    bool idle = false;
    withBlockEdge(board_->BW(), [&]<int bw>() {
        idle = Check<bw>(*board_, tables_, x, y, v).leavesIdle();
    });
    return idle;
}

}  // namespace rastrix::logic
