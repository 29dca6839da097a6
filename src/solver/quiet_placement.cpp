#include "solver/quiet_placement.hpp"

#include "board/block_edge.hpp"
#include "board/indexing.hpp"

namespace rastrix {

namespace {

using Places = std::array<std::array<std::uint8_t, MaxVal + 1>, MaxVal + 1>;
using BlockCells = std::array<std::array<std::uint32_t, MaxVal + 1>, MaxVal + 1>;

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
    Check(const Board& board, const Places& rowPlaces, const Places& columnPlaces, const BlockCells& blockCells, int x,
          int y, int v)
        : b_(board),
          rowPlaces_(rowPlaces),
          columnPlaces_(columnPlaces),
          blockCells_(blockCells),
          x_(x),
          y_(y),
          x0_(x / bw * bw),
          y0_(y / bw * bw),
          v_(v),
          bit_(bitOf(v)) {}

    bool leavesIdle() const {
        if (b_.Diagonale || b_.KV <= 1) return false;
        // The peers that lose v: none may be down to one value (or none), nor match a
        // neighbour's identical pair or triple. This comes first: the block test below relies
        // on it.
        for (int i = 0; i < n; ++i) {
            if (i != y_ && !peerStaysQuiet(x_, i)) return false;
            if (i != x_ && !peerStaysQuiet(i, y_)) return false;
        }
        for (int j = y0_; j < y0_ + bw; ++j)
            for (int i = x0_; i < x0_ + bw; ++i)
                if (i != x_ && j != y_ && !peerStaysQuiet(i, j)) return false;
        // The placed cell's lines and block lose its other values, and nothing else loses them.
        for (int w : valuesOf(b_.Arr[x_][y_].Cand & ~bit_)) {
            if (at(at(rowPlaces_, y_), w) == 2 || at(at(columnPlaces_, x_), w) == 2) return false;
            if (blockWouldAct(x0_, y0_, w)) return false;
        }
        // The other lines and blocks where a peer loses v.
        for (int i = 0; i < n; ++i) {
            if (i != y_ && holds(b_.ArrY[i], v_) && at(at(rowPlaces_, i), v_) - lostInRow(i) == 1) return false;
            if (i != x_ && holds(b_.ArrX[i], v_) && at(at(columnPlaces_, i), v_) - lostInColumn(i) == 1) return false;
        }
        for (int by = 0; by < n; by += bw)
            for (int bx = 0; bx < n; bx += bw) {
                if ((by == y0_) == (bx == x0_)) continue;  // the placed cell's block, or no peer in it
                if (holds(b_.ArrB[by + bx / bw], v_) && blockWouldAct(bx, by, v_)) return false;
            }
        return true;
    }

private:
    bool isPlaced(int x, int y) const { return x == x_ && y == y_; }
    bool isPeer(int x, int y) const { return x == x_ || y == y_ || (x / bw * bw == x0_ && y / bw * bw == y0_); }
    // Candidates after the placement.
    Mask cand(int x, int y) const {
        if (isPlaced(x, y)) return 0;
        const Mask m = b_.Arr[x][y].Cand;
        return isPeer(x, y) ? m & ~bit_ : m;
    }
    std::uint32_t cellsOf(int bx, int by, int w) const { return at(at(blockCells_, by + bx / bw), w); }

    bool losesV(int x, int y) const { return !isPlaced(x, y) && holds(b_.Arr[x][y].Cand, v_); }

    // Cells of row y != y_ (column x != x_) that lose v: the one in the placed cell's column
    // (row) and, within its block, the others.
    int lostInRow(int y) const {
        if (y / bw * bw != y0_) return losesV(x_, y) ? 1 : 0;
        return countValues((cellsOf(x0_, y0_, v_) >> ((y - y0_) * bw)) & kRowOfBlock);
    }
    int lostInColumn(int x) const {
        if (x / bw * bw != x0_) return losesV(x, y_) ? 1 : 0;
        return countValues((cellsOf(x0_, y0_, v_) >> (x - x0_)) & kColumnOfBlock);
    }

    bool peerStaysQuiet(int x, int y) const {
        if (!losesV(x, y)) return true;
        const Mask m = cand(x, y);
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
        const int x0 = x / bw * bw;
        const int y0 = y / bw * bw;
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
        std::uint32_t columns = 0;
        std::uint32_t rows = 0;
        for (int j = 0; j < bw; ++j) {
            const std::uint32_t inRow = (holding >> (j * bw)) & kRowOfBlock;
            columns |= inRow;
            if (inRow != 0) rows |= std::uint32_t{1} << j;
        }
        const bool oneColumn = isSingle(columns);
        const bool oneRow = isSingle(rows);
        if (oneColumn && oneRow) return true;  // a hidden single
        if (oneColumn) return outsideInColumn(bx, by, bx + lowestValue(columns), w, own) > 0;
        if (oneRow) return outsideInRow(bx, by, by + lowestValue(rows), w, own) > 0;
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
        return at(at(columnPlaces_, x), w) - inBlock - lost;
    }
    int outsideInRow(int bx, int by, int y, int w, bool own) const {
        const int inBlock = countValues((cellsOf(bx, by, w) >> ((y - by) * bw)) & kRowOfBlock);
        int lost = 0;
        if (!own && by == y0_) {  // the placed cell's band: its row and block lose v outside
            if (y == y_) return 0;
            lost = countValues((cellsOf(x0_, y0_, v_) >> ((y - y0_) * bw)) & kRowOfBlock);
        }
        return at(at(rowPlaces_, y), w) - inBlock - lost;
    }

    const Board& b_;
    const Places& rowPlaces_;
    const Places& columnPlaces_;
    const BlockCells& blockCells_;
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
    const int bw = board.BW;
    for (int i = 0; i < n; ++i) {
        at(rowPlaces_, i).fill(0);
        at(columnPlaces_, i).fill(0);
        at(blockCells_, i).fill(0);
    }
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const std::uint32_t inBlock = std::uint32_t{1} << ((y % bw) * bw + x % bw);
            std::array<std::uint32_t, MaxVal + 1>& block = at(blockCells_, board.blockOf(x, y));
            for (int v : valuesOf(board.Arr[x][y].Cand)) {
                ++at(at(rowPlaces_, y), v);
                ++at(at(columnPlaces_, x), v);
                at(block, v) |= inBlock;
            }
        }
}

bool QuietPlacements::leavesLoopIdle(int x, int y, int v) const {
    bool idle = false;
    withBlockEdge(board_->BW, [&]<int bw>() {
        idle = Check<bw>(*board_, rowPlaces_, columnPlaces_, blockCells_, x, y, v).leavesIdle();
    });
    return idle;
}

}  // namespace rastrix
