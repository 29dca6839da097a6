#include "solver/quiet_placement.hpp"

#include "board/block_edge.hpp"
#include "board/indexing.hpp"

namespace rastrix {

namespace {

// The position after the placement, read through the one before it.
template <int bw>
class Check {
    static constexpr int n = bw * bw;

public:
    Check(const Board& board, int x, int y, int v)
        : b_(board), x_(x), y_(y), x0_(x / bw * bw), y0_(y / bw * bw), v_(v), bit_(bitOf(v)) {}

    bool leavesIdle() const {
        if (b_.Diagonale || b_.KV <= 1) return false;
        // The peers that lose v: none may be down to one value (or none), nor match a
        // neighbour's identical pair or triple.
        for (int i = 0; i < n; ++i) {
            if (i != y_ && !peerStaysQuiet(x_, i)) return false;
            if (i != x_ && !peerStaysQuiet(i, y_)) return false;
        }
        for (int j = y0_; j < y0_ + bw; ++j)
            for (int i = x0_; i < x0_ + bw; ++i)
                if (i != x_ && j != y_ && !peerStaysQuiet(i, j)) return false;
        // The placed cell's lines and block lose its other values.
        for (int w : valuesOf(b_.Arr[x_][y_].Cand & ~bit_)) {
            if (placesInRow(y_, w) == 1 || placesInColumn(x_, w) == 1) return false;
            if (blockWouldAct(x0_, y0_, w)) return false;
        }
        // The other lines and blocks where a peer loses v.
        for (int i = 0; i < n; ++i) {
            if (i != y_ && losesV(x_, i) && rowWouldAct(i)) return false;
            if (i != x_ && losesV(i, y_) && columnWouldAct(i)) return false;
        }
        for (int j = y0_; j < y0_ + bw; ++j)
            for (int i = x0_; i < x0_ + bw; ++i)
                if (i != x_ && j != y_ && losesV(i, j) && (rowWouldAct(j) || columnWouldAct(i))) return false;
        for (int by = 0; by < n; by += bw)
            for (int bx = 0; bx < n; bx += bw) {
                if ((by == y0_) == (bx == x0_)) continue;  // the placed cell's block, or no peer in it
                if (holds(b_.ArrB[by + bx / bw], v_) && blockLosesV(bx, by) && blockWouldAct(bx, by, v_))
                    return false;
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
    Mask missingInRow(int y) const { return y == y_ ? b_.ArrY[y] & ~bit_ : b_.ArrY[y]; }

    bool losesV(int x, int y) const { return !isPlaced(x, y) && holds(b_.Arr[x][y].Cand, v_); }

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

    int placesInRow(int y, int w) const {
        int places = 0;
        for (int i = 0; i < n; ++i) places += holds(cand(i, y), w) ? 1 : 0;
        return places;
    }
    int placesInColumn(int x, int w) const {
        int places = 0;
        for (int j = 0; j < n; ++j) places += holds(cand(x, j), w) ? 1 : 0;
        return places;
    }
    // Row y (column x) is not the placed cell's, so it still misses what it missed.
    bool rowWouldAct(int y) const { return holds(b_.ArrY[y], v_) && placesInRow(y, v_) == 1; }
    bool columnWouldAct(int x) const { return holds(b_.ArrX[x], v_) && placesInColumn(x, v_) == 1; }

    bool blockLosesV(int bx, int by) const {
        for (int j = by; j < by + bw; ++j)
            for (int i = bx; i < bx + bw; ++i)
                if (losesV(i, j)) return true;
        return false;
    }

    // Whether the block pass would change anything for value w in the block at (bx, by): it
    // reads the block as the pass does, over the rows that still miss w.
    bool blockWouldAct(int bx, int by, int w) const {
        Mask columns = 0;
        Mask rows = 0;
        for (int j = 0; j < bw; ++j) {
            if (!holds(missingInRow(by + j), w)) continue;
            for (int i = 0; i < bw; ++i) {
                const Mask m = cand(bx + i, by + j);
                if (!holds(m, w)) continue;
                if (m == bitOf(w)) return true;  // a naked single
                columns |= bitOf(i);
                rows |= bitOf(j);
            }
        }
        const bool oneColumn = isSingle(columns);
        const bool oneRow = isSingle(rows);
        if (oneColumn && oneRow) return true;  // a hidden single
        if (oneColumn) {  // the block points along that column
            const int lineX = bx + lowestValue(columns);
            for (int j = 0; j < n; ++j)
                if ((j < by || j >= by + bw) && holds(cand(lineX, j), w)) return true;
        } else if (oneRow) {
            const int lineY = by + lowestValue(rows);
            for (int i = 0; i < n; ++i)
                if ((i < bx || i >= bx + bw) && holds(cand(i, lineY), w)) return true;
        }
        return false;
    }

    const Board& b_;
    int x_;
    int y_;
    int x0_;
    int y0_;
    int v_;
    Mask bit_;
};

}  // namespace

bool placementLeavesLoopIdle(const Board& board, int x, int y, int v) {
    bool idle = false;
    withBlockEdge(board.BW, [&]<int bw>() { idle = Check<bw>(board, x, y, v).leavesIdle(); });
    return idle;
}

}  // namespace rastrix
