#pragma once
// Whether a pass may act on a unit of a board that narrows a position on which the pass changes
// nothing (the idle position): every cell's candidates on the board are a subset of its
// candidates there, placed cells included. A false answer is exact: the pass would change nothing
// in that unit. Each rule of a pass acts on what changed since the idle position, so only the
// changed cells and the values they lost are looked at.
//
// A unit is given by cellOf(board, k), its k-th cell, k = 0 .. N - 1, and `cells`, bit k for each
// of its cells that may differ from the idle position (the others are the same).

#include "board/bits.hpp"
#include "board/board.hpp"
#include "solver/logic/techniques.hpp"

namespace rastrix::logic {

// Which units a pass given an idle position passes by. Until the pass has worked on a unit, the
// position's bits hold: a unit without a changed cell has nothing to act on, and in the others
// only the changed cells need a look. A unit worked on may change any other, so from then on
// every cell of a unit is looked at. mayAct(cells) tells whether a unit may act, given the unit's
// cells that may have changed (bit k for its k-th cell); see bench/README.md, "Logic on 25 x 25".
template <int bw>
class IdleSkips {
    static constexpr int n = bw * bw;
    static constexpr std::uint32_t kUnit = (std::uint32_t{1} << n) - 1;
    static constexpr std::uint32_t kRowOfBlock = (std::uint32_t{1} << bw) - 1;

public:
    explicit IdleSkips(const IdlePosition& idle) : idle_(idle) {}

    const Board& board() const { return idle_.board; }
    template <class MayAct>
    bool row(int y, MayAct mayAct) {
        return skip(worked_ ? kUnit : at(idle_.rowCells, y) & kUnit, mayAct);
    }
    template <class MayAct>
    bool column(int x, MayAct mayAct) {
        return skip(worked_ ? kUnit : at(idle_.columnCells, x) & kUnit, mayAct);
    }
    template <class MayAct>
    bool block(int bx, int by, MayAct mayAct) {
        std::uint32_t cells = kUnit;
        if (!worked_) {
            cells = 0;
            for (int j = 0; j < bw; ++j) cells |= ((at(idle_.rowCells, by * bw + j) >> (bx * bw)) & kRowOfBlock) << (j * bw);
        }
        return skip(cells, mayAct);
    }

private:
    template <class MayAct>
    bool skip(std::uint32_t cells, MayAct mayAct) {
        if (cells == 0) return true;
        if (!mayAct(cells)) return true;
        worked_ = true;
        idle_.workedOn = true;
        return false;
    }

    const IdlePosition& idle_;
    bool worked_ = false;
};

// The values the unit's cells lost, or every value (all bits) when a changed cell is down to one
// value (or none): a naked single may act then, and nothing is worth testing further.
template <class CellOf>
Mask lostSinceIdle(const Board& b, const Board& idle, std::uint32_t cells, CellOf cellOf) {
    Mask lost = 0;
    for (int k : valuesOf(cells)) {
        const Mask now = cellOf(b, k).Cand;
        const Mask before = cellOf(idle, k).Cand;
        if (now == before) continue;
        if (withoutLowest(now) == 0 && cellOf(b, k).Value < 0) return ~Mask{0};
        lost |= before & ~now;
    }
    return lost;
}

template <int n, class CellOf>
int placesIn(const Board& b, CellOf cellOf, int v) {
    int count = 0;
    for (int k = 0; k < n; ++k) count += holds(cellOf(b, k).Cand, v) ? 1 : 0;
    return count;
}

// A line's naked and hidden singles over the values it misses: a hidden single needs a value
// whose places changed, a naked single a changed cell.
template <int n, class CellOf>
bool lineMayAct(const Board& b, const Board& idle, std::uint32_t cells, Mask missing, CellOf cellOf) {
    const Mask lost = lostSinceIdle(b, idle, cells, cellOf);
    if (lost == ~Mask{0}) return true;
    for (int v : valuesOf(lost & missing))
        if (placesIn<n>(b, cellOf, v) == 1) return true;
    return false;
}

// The block at (xb, yb) in the block pass, which reads each value it misses over the rows that
// still miss it: singles, and pointing along the one line left to a value. A value no cell of
// the block lost has its places there as on the idle position, where pointing took nothing away.
template <int bw>
bool blockMayAct(const Board& b, const Board& idle, std::uint32_t cells, int xb, int yb) {
    constexpr int n = bw * bw;
    const auto cellOf = [&](const Board& board, int k) -> const TFeld& { return board.Arr[xb + k % bw][yb + k / bw]; };
    const Mask lost = lostSinceIdle(b, idle, cells, cellOf);
    if (lost == ~Mask{0}) return true;
    for (int v : valuesOf(lost & b.ArrB[blockAt(xb, yb, bw)])) {
        Mask columns = 0;
        Mask rows = 0;
        for (int j = 0; j < bw; ++j) {
            if (!holds(b.ArrY[yb + j], v)) continue;
            for (int i = 0; i < bw; ++i)
                if (holds(b.Arr[xb + i][yb + j].Cand, v)) {
                    columns |= bitOf(i);
                    rows |= bitOf(j);
                }
        }
        if (isSingle(columns) && isSingle(rows)) return true;
        if (isSingle(columns)) {
            const int x = xb + lowestValue(columns);
            for (int y = 0; y < n; ++y)
                if ((y < yb || y >= yb + bw) && holds(b.Arr[x][y].Cand, v)) return true;
        } else if (isSingle(rows)) {
            const int y = yb + lowestValue(rows);
            for (int x = 0; x < n; ++x)
                if ((x < xb || x >= xb + bw) && holds(b.Arr[x][y].Cand, v)) return true;
        }
    }
    return false;
}

// The pair pass on a unit: identical pairs and triples. Unchanged cells matched as on the idle
// position, where they took nothing away, and a changed cell only has fewer values to lose; so a
// rule can act only through a changed cell of two or three values that matches another cell.
template <int n, class CellOf>
bool twinsMayAct(const Board& b, const Board& idle, std::uint32_t cells, CellOf cellOf) {
    for (int k : valuesOf(cells)) {
        const Mask now = cellOf(b, k).Cand;
        if (now == cellOf(idle, k).Cand) continue;
        if (withoutLowest(now) == 0 || withoutLowest(withoutLowest(withoutLowest(now))) != 0) continue;
        for (int other = 0; other < n; ++other)
            if (other != k && cellOf(b, other).Cand == now) return true;
    }
    return false;
}

}  // namespace rastrix::logic
